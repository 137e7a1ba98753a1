/*
 * Builds and runs the window that previews a roster read from a file before its athletes are
 * written. Each file column gets a combo box of importable fields, preset from CasarTitulos' match
 * of its heading. Any change reruns Julgar, which judges every row again through JulgarImportacao
 * and refills the grid, the counts and the Importar button. Importar hands the judged rows to
 * GravarImportacao. The chosen group is saved in the configuration only when that succeeds and
 * something was written. ImportarAvaliados ties the file dialog, the reading and the window
 * together.
 */
#include "export/ui/frmimportaravaliados.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/iniarquivo.h"
#include "common/ui/estilo.h"
#include "store/esquema.h"
#include "store/untDM.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

// The table is held by value in m_tabela, so Julgar can judge it again at any time. m_hoje is the
// date every judgement uses.
TfrmImportarAvaliados::TfrmImportarAvaliados(TfrmDM& dm, const TTabelaImportada& tabela, const QString& arquivo,
                                             const QDate& hoje, QWidget* pai)
    : QDialog(pai), m_dm(dm), m_tabela(tabela), m_hoje(hoje)
{
    setObjectName(QStringLiteral("frmImportarAvaliados"));
    setWindowTitle(QStringLiteral("Importar Avaliados"));
    setMinimumSize(760, 460);
    PintarFundoPrincipal(this);
    // Labels use white text over the background set by PintarFundoPrincipal.
    QPalette branco = palette();
    branco.setColor(QPalette::WindowText, Qt::white);

    // Only the file name is shown, followed by the encoding found when the file was read.
    lbArquivo =
        new QLabel(QStringLiteral("Arquivo: %1 (%2)").arg(QFileInfo(arquivo).fileName(), tabela.Codificacao), this);
    lbArquivo->setPalette(branco);

    // One list per column: the field it fills, as matched from its heading.
    auto* colunas = new QGridLayout;
    // casados.value(c) yields a default value instead of failing when the match list is shorter
    // than the headings.
    const QVector<TCampoImportado> casados = CasarTitulos(tabela.Titulos);
    for (int c = 0; c < tabela.Titulos.size(); ++c) {
        // A blank heading is shown by its 1-based position, e.g. the third column as "(coluna 3)".
        auto* titulo = new QLabel(tabela.Titulos.at(c).trimmed().isEmpty() ? QStringLiteral("(coluna %1)").arg(c + 1)
                                                                           : tabela.Titulos.at(c).trimmed(),
                                  this);
        titulo->setPalette(branco);
        auto* cb = new QComboBox(this);
        cb->setObjectName(QStringLiteral("cbCampo%1").arg(c + 1));
        // Each item's data is the field as an int, which Julgar reads back with currentData;
        // Ignorar is always the first item.
        cb->addItem(NomeCampoImportado(TCampoImportado::Ignorar), int(TCampoImportado::Ignorar));
        for (TCampoImportado campo : CamposImportaveis())
            cb->addItem(NomeCampoImportado(campo), int(campo));
        cb->setCurrentIndex(cb->findData(int(casados.value(c))));
        // The signal is connected after the preset index, so building the boxes runs no judgement;
        // the constructor's single Julgar at the end covers them all.
        connect(cb, &QComboBox::currentIndexChanged, this, &TfrmImportarAvaliados::Julgar);
        colunas->addWidget(titulo, 0, c);
        colunas->addWidget(cb, 1, c);
        // cbCampos is in file column order, which Julgar relies on when it builds the field list.
        cbCampos << cb;
    }

    // Read-only, selected by whole rows, with seven columns in the same order as the texts Julgar
    // puts in each row.
    grLinhas = new QTableWidget(this);
    grLinhas->setObjectName(QStringLiteral("grLinhas"));
    grLinhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grLinhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grLinhas->verticalHeader()->hide();
    grLinhas->verticalHeader()->setDefaultSectionSize(20);
    grLinhas->setColumnCount(7);
    grLinhas->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Resultado"), QStringLiteral("Nome"),
                                         QStringLiteral("Nascimento"), QStringLiteral("Sexo"),
                                         QStringLiteral("Modalidade"), QStringLiteral("Motivo")});
    grLinhas->horizontalHeader()->setStretchLastSection(true);

    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // Data 0 stands for no group; btImportarClick saves a group only when the data is above 0.
    cbGrupo->addItem(QStringLiteral("(nenhum)"), 0);
    // If the query fails, only "(nenhum)" is offered. A group's label is its name, followed by "
    // (temporada)" when the season is not blank.
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT Grupo, Nome, Temporada FROM %1 WHERE Grupo > 0 ORDER BY Nome, Grupo")
                   .arg(TabelaQualificada(DefGrupos()))))
        while (q.next()) {
            const QString temporada = q.value(2).toString().trimmed();
            cbGrupo->addItem(q.value(1).toString()
                                 + (temporada.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(temporada)),
                             q.value(0).toInt());
        }
    auto* lbGrupo = new QLabel(QStringLiteral("&Grupo da próxima avaliação:"), this);
    lbGrupo->setPalette(branco);
    lbGrupo->setBuddy(cbGrupo);

    lbContagem = new QLabel(this);
    lbContagem->setObjectName(QStringLiteral("lbContagem"));
    lbContagem->setPalette(branco);
    btImportar = new QPushButton(QStringLiteral("&Importar"), this);
    btImportar->setObjectName(QStringLiteral("btImportar"));
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lbContagem, 1);
    botoes->addWidget(lbGrupo);
    botoes->addWidget(cbGrupo);
    botoes->addWidget(btImportar);
    botoes->addWidget(btCancelar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(CriarFaixaTitulo(QStringLiteral("Importar Avaliados"), this));
    l->addWidget(lbArquivo);
    l->addLayout(colunas);
    l->addWidget(grLinhas, 1);
    l->addLayout(botoes);

    connect(btImportar, &QPushButton::clicked, this, &TfrmImportarAvaliados::btImportarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 600);
    Julgar();
}

// n[0], n[1] and n[2] are shown as new, already registered and refused, so the outcome values must
// be 0, 1 and 2 in that order. For rows Novo, Novo and Recusado the text is "2 novo(s), 0 já
// cadastrado(s), 1 recusado(s)".
QString TfrmImportarAvaliados::TextoContagem() const
{
    int n[3] = {0, 0, 0};
    for (const TLinhaImportada& l : m_linhas)
        ++n[int(l.Resultado)];
    return QStringLiteral("%1 novo(s), %2 já cadastrado(s), %3 recusado(s)").arg(n[0]).arg(n[1]).arg(n[2]);
}

void TfrmImportarAvaliados::Julgar()
{
    QVector<TCampoImportado> campos;
    for (QComboBox* cb : cbCampos)
        campos << TCampoImportado(cb->currentData().toInt());
    // Every row is judged afresh from the whole table, and the grid's rows are replaced, not
    // patched.
    m_linhas = JulgarImportacao(m_dm, m_tabela, campos, m_hoje);
    grLinhas->setRowCount(m_linhas.size());
    // Green, grey and red, indexed by the outcome value just as the counts are.
    static const QColor cores[] = {QColor(0xD8, 0xF0, 0xD8), QColor(0xF0, 0xF0, 0xF0), QColor(0xF8, 0xD8, 0xD8)};
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaImportada& l = m_linhas.at(i);
        const QStringList textos{QString::number(l.Linha),
                                 TextoResultadoImportacao(l.Resultado),
                                 l.Nome,
                                 l.Nascimento.isValid() ? FormatarData(l.Nascimento) : QString(),
                                 l.Sexo,
                                 l.Modalidade,
                                 l.Motivo};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            item->setBackground(cores[int(l.Resultado)]);
            grLinhas->setItem(i, c, item);
        }
    }
    // Columns are fitted after all items are set, so widths reflect the current judgement.
    grLinhas->resizeColumnsToContents();
    lbContagem->setText(TextoContagem());
    // Importar is enabled only when at least one row is new; already registered and refused rows
    // alone leave nothing to write.
    bool novos = false;
    for (const TLinhaImportada& l : m_linhas)
        novos = novos || l.Resultado == TResultadoImportacao::Novo;
    btImportar->setEnabled(novos);
}

// The confirmation is asked only when refused rows exist; declining it leaves the window open with
// nothing written.
void TfrmImportarAvaliados::btImportarClick()
{
    int recusadas = 0, novas = 0;
    for (const TLinhaImportada& l : m_linhas) {
        recusadas += l.Resultado == TResultadoImportacao::Recusado;
        novas += l.Resultado == TResultadoImportacao::Novo;
    }
    if (recusadas > 0
        && !Perguntar(QStringLiteral("%1 linha(s) recusada(s) não serão importadas. Importar os %2 novos avaliados?")
                          .arg(recusadas)
                          .arg(novas)))
        return;
    QString erro;
    // GravarImportacao sets m_gravadas. On failure the error is shown after the "Nenhum avaliado
    // foi importado" line and the window stays open for another try.
    if (!GravarImportacao(m_dm, m_linhas, &m_gravadas, &erro)) {
        MostrarErro(QStringLiteral("Nenhum avaliado foi importado:\r") + erro);
        return;
    }
    // The group is remembered only when one was chosen and at least one athlete was written.
    if (const int grupo = cbGrupo->currentData().toInt(); grupo > 0 && m_gravadas > 0) {
        TIniArquivo ini = Configuracao();
        GravarGrupoPadraoNovaAvaliacao(ini, grupo);
    }
    Informar(QStringLiteral("%1 avaliado(s) importado(s).").arg(m_gravadas), QStringLiteral("Importar Avaliados"));
    // accept comes after the message, so ImportarAvaliados sees Accepted together with the final
    // m_gravadas.
    accept();
}

// An empty path means the file dialog was cancelled. A read failure shows its error and opens no
// window. The result is true only when the window was accepted and rows were written.
bool ImportarAvaliados(TfrmDM& dm, const QString& pastaInicial, QWidget* pai)
{
    const QString arquivo = Dialogos().AbrirArquivo(QStringLiteral("Importar Avaliados"), pastaInicial,
                                                    QStringLiteral("Planilhas e textos (*.xlsx *.csv *.txt)"));
    if (arquivo.isEmpty())
        return false;
    TTabelaImportada tabela;
    QString erro;
    if (!LerTabelaImportada(arquivo, &tabela, &erro)) {
        MostrarErro(erro);
        return false;
    }
    TfrmImportarAvaliados f(dm, tabela, arquivo, QDate::currentDate(), pai);
    return f.exec() == QDialog::Accepted && f.Gravadas() > 0;
}
