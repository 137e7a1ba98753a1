/*
 * Group form over a TTabela row, built here with its own buttons and layout. On each show it loads
 * the current row's code, name, season and remarks and focuses the name. Confirming needs a
 * non-blank name, writes name, season and remarks into the row and accepts, leaving the post or
 * cancel to the caller; Cancel rejects. Enter in an editable box is handled by EnterParaProximo.
 */
#include "store/ui/untNovoGrupo.h"

#include "app/ui/estilo.h"
#include "dialogos.h"
#include "store/ui/campomaiusculo.h"
#include "tabela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Returns the column's size by name, or 0 when the table has no such column.
int Tamanho(const TTabela& t, const char* campo)
{
    const int i = t.IndiceCampo(QString::fromLatin1(campo));
    return i >= 0 ? t.Campo(i).Tamanho : 0;
}
}  // namespace

TfrmNovoGrupo::TfrmNovoGrupo(TTabela& tabela, QWidget* pai) : QDialog(pai), m_tabela(tabela)
{
    setWindowTitle(QStringLiteral("Novo Grupo"));
    cpGrupo = new QLineEdit(this);
    // The code is read-only and gets no focus, so it can be neither edited nor tabbed into.
    cpGrupo->setReadOnly(true);
    cpGrupo->setFocusPolicy(Qt::NoFocus);
    cpGrupo->setFixedWidth(90);
    cpNome = new TCampoMaiusculo(Tamanho(tabela, "Nome"), this);
    cpTemporada = new TCampoMaiusculo(Tamanho(tabela, "Temporada"), this);
    cpObservacao = new TCampoMaiusculo(Tamanho(tabela, "Observacao"), this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), cpGrupo);
    f->addRow(QStringLiteral("Nome"), cpNome);
    f->addRow(QStringLiteral("Temporada"), cpTemporada);
    f->addRow(QStringLiteral("Observação"), cpObservacao);
    btConfirmar = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&Inserir"), this);
    btCancelar = new QPushButton(IconeAcao(QStringLiteral("cancelar")), QStringLiteral("C&ancelar"), this);
    // With auto-default off, a focused button does not become the dialog's default, so Enter in a
    // box is not taken as a button click.
    btConfirmar->setAutoDefault(false);
    btCancelar->setAutoDefault(false);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmNovoGrupo::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(btConfirmar);
    b->addWidget(btCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addSpacing(6);
    l->addLayout(b);
    // The width is fixed at 480 and the height is the one the layout asks for.
    resize(480, sizeHint().height());
    for (QWidget* w : std::initializer_list<QWidget*>{cpNome, cpTemporada, cpObservacao})
        w->installEventFilter(this);
}

void TfrmNovoGrupo::CarregarLinha()
{
    // The code is shown here but never written back on confirmation.
    cpGrupo->setText(m_tabela.Texto(QStringLiteral("Grupo")));
    cpNome->setText(m_tabela.Texto(QStringLiteral("Nome")));
    cpTemporada->setText(m_tabela.Texto(QStringLiteral("Temporada")));
    cpObservacao->setText(m_tabela.Texto(QStringLiteral("Observacao")));
}

void TfrmNovoGrupo::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    CarregarLinha();
    cpNome->setFocus(Qt::OtherFocusReason);
}

void TfrmNovoGrupo::btConfirmarClick()
{
    // The name is trimmed, so spaces alone count as empty.
    if (cpNome->text().trimmed().isEmpty()) {
        cpNome->setFocus(Qt::OtherFocusReason);
        Avisar(QStringLiteral("O Nome deve ser informado!"));
        return;
    }
    m_tabela.DefinirValor(QStringLiteral("Nome"), cpNome->text());
    m_tabela.DefinirValor(QStringLiteral("Temporada"), cpTemporada->text());
    m_tabela.DefinirValor(QStringLiteral("Observacao"), cpObservacao->text());
    accept();
}

bool TfrmNovoGrupo::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter on a filtered box is consumed here; other events go to QDialog.
    if (EnterParaProximo(obj, ev))
        return true;
    return QDialog::eventFilter(obj, ev);
}
