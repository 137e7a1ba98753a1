/*
 * Runs the dialog in which the user picks an export model for the selected evaluations.
 * TExportarExcel holds the rules, and this code only mirrors them in widgets. The model list is
 * filled on the first showing, each selection change is passed to the logic, and the Exportar
 * button follows its answer. Executar loops: the dialog is shown modally, an accepted choice is
 * exported with the dialog hidden, and a Cancelada outcome from Exportar shows the list again. For
 * several evaluations, a progress window is placed by the same Posicionar callback as the dialog.
 */
#include "export/ui/frmexportarexcel.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/ui/frmprogbar.h"
#include "export/modelosexcel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Outside any namespace: the resource's initialiser is declared where it is called.
static QIcon IconePasta()
{
    // The resource is registered on the first call only; every call then builds a new QIcon from
    // it.
    static bool iniciado = false;
    if (!iniciado) {
        Q_INIT_RESOURCE(exportar);
        iniciado = true;
    }
    return QIcon(QStringLiteral(":/exportar/pastatrabalho.svg"));
}

namespace {

// The window of several evaluations: "Avaliação (i de n)" above a bar.
class TProgressoVariasJanela : public IProgressoVarias {
public:
    // m_janela is built with pai as its parent argument; posicionar is kept so the window can be
    // placed again at each Iniciar.
    TProgressoVariasJanela(QWidget* pai, std::function<void(QWidget*)> posicionar)
        : m_janela(pai), m_posicionar(std::move(posicionar))
    {
    }
    // The bar is prepared for n steps and the label cleared before placing and showing. Events are
    // then processed without user input, so the window paints but clicks elsewhere are not handled
    // during the export.
    void Iniciar(int n) override
    {
        m_janela.Iniciar(n);
        m_janela.lbTexto->clear();
        if (m_posicionar)
            m_posicionar(&m_janela);
        m_janela.show();
        m_janela.raise();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The bar value is i itself, so the bar ends full at i == n when Iniciar was given n.
    void Avaliacao(int i, int n) override
    {
        m_janela.lbTexto->setText(QStringLiteral("Avaliação (%1 de %2)").arg(i).arg(n));
        m_janela.pbProgresso->setValue(i);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void Fechar() override { m_janela.hide(); }

private:
    TfrmProgBarMulti m_janela;
    std::function<void(QWidget*)> m_posicionar;
};

// Passed to Exportar as its busy switch. Qt stacks override cursors, so every Ocupado(true) needs
// its own Ocupado(false) or the wait cursor stays.
void Ocupado(bool ligado)
{
    if (ligado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace

// Title, heading and label texts all come from m_logica, built from the evaluation numbers and the
// reader before any widget exists.
TfrmExportarExcel::TfrmExportarExcel(const QList<int>& avaliacoes, TLeitorAvaliacao ler, QWidget* pai)
    : QDialog(pai), m_logica(avaliacoes, std::move(ler))
{
    setWindowTitle(m_logica.Titulo());
    lbTitulo = new QLabel(m_logica.Cabecalho(), this);
    QFont f = lbTitulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    lbTitulo->setFont(f);
    lbModelo = new QLabel(TExportarExcel::Rotulo(), this);
    lvModelos = new QListWidget(this);
    lvModelos->setViewMode(QListView::IconMode);
    lvModelos->setIconSize(QSize(48, 48));
    lvModelos->setGridSize(QSize(150, 100));
    lvModelos->setResizeMode(QListView::Adjust);
    lvModelos->setMovement(QListView::Static);
    lvModelos->setWordWrap(true);
    lvModelos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvModelos->setMinimumSize(500, 230);
    lbModelo->setBuddy(lvModelos);
    btExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    btExportar->setDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btExportar);
    botoes->addWidget(btCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lbTitulo);
    l->addWidget(lbModelo);
    l->addWidget(lvModelos, 1);
    l->addLayout(botoes);

    // A double click exports just as the button does. Cancelar rejects, which ends exec with
    // Rejected so Executar returns Cancelada.
    connect(lvModelos, &QListWidget::itemSelectionChanged, this, [this] { lvModelosClick(); });
    connect(lvModelos, &QListWidget::itemDoubleClicked, this, [this] { btExportarClick(); });
    connect(btExportar, &QPushButton::clicked, this, [this] { btExportarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Models are loaded only once, so a later showing from Executar's loop keeps the list and its
// selection. After loading, nothing is selected and the button state is taken from the logic, not
// from the widgets.
void TfrmExportarExcel::showEvent(QShowEvent* e)
{
    if (!m_logica.ModelosCarregados()) {
        Ocupado(true);
        m_logica.CarregarModelos(Pastas().PastaModelos);
        const QIcon icone = IconePasta();
        lvModelos->clear();
        for (const QString& item : m_logica.Itens())
            new QListWidgetItem(icone, item, lvModelos);
        lvModelos->clearSelection();
        lvModelos->setCurrentRow(-1);
        btExportar->setEnabled(m_logica.ExportarHabilitado());
        Ocupado(false);
    }
    QDialog::showEvent(e);
    lvModelos->setFocus();
}

// An empty selection is passed as -1, the logic's "no model" position.
void TfrmExportarExcel::lvModelosClick()
{
    const QList<QListWidgetItem*> s = lvModelos->selectedItems();
    m_logica.Escolher(s.isEmpty() ? -1 : lvModelos->row(s.first()));
    btExportar->setEnabled(m_logica.ExportarHabilitado());
}

// With no model chosen, Exportar(false) only produces the notice and the dialog stays open.
// Otherwise accept ends exec and Executar performs the export.
void TfrmExportarExcel::btExportarClick()
{
    if (lvModelos->selectedItems().isEmpty() || m_logica.Posicao() < 0) {
        m_logica.Exportar(false);  // the notice; the button goes off
        btExportar->setEnabled(m_logica.ExportarHabilitado());
        return;
    }
    accept();  // the export runs with the dialog hidden (Executar)
}

// Each pass places the dialog again before exec.
TResultadoExportacao TfrmExportarExcel::Executar()
{
    for (;;) {
        if (Posicionar)
            Posicionar(this);
        if (exec() != QDialog::Accepted)
            return TResultadoExportacao::Cancelada;
        // The progress window exists only when the logic exports several evaluations. It is
        // destroyed at the end of each pass, and Exportar gets nullptr otherwise.
        std::unique_ptr<TProgressoVariasJanela> varias;
        if (m_logica.Varias())
            varias = std::make_unique<TProgressoVariasJanela>(parentWidget(), Posicionar);
        const TResultadoExportacao r = m_logica.Exportar(true, varias.get(), Ocupado);
        // Any outcome other than Cancelada ends the loop; Cancelada shows the model list again.
        if (r != TResultadoExportacao::Cancelada)
            return r;
    }
}

// Both checks run before any window is built: an empty list gives the no-selection error, and an
// unavailable writer shows its notice. The dialog's outcome is not used here.
void ExportarAvaliacoesExcel(TfrmDM& dm, const QList<int>& avaliacoes, QWidget* pai,
                             const std::function<void(QWidget*)>& posicionar)
{
    if (avaliacoes.isEmpty()) {
        MostrarErro(TextoNenhumaSelecionada());
        return;
    }
    QString aviso;
    if (!VerificarPlanilhaDisponivel(&aviso)) {
        MostrarErro(aviso);
        return;
    }
    TfrmExportarExcel d(avaliacoes, LeitorDoBanco(dm), pai);
    d.Posicionar = posicionar;
    d.Executar();
}
