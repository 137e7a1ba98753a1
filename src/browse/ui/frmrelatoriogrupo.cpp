/*
 * Shows the group report: a filter bar (group, jump type and date range), a bar chart and a table,
 * all fed from one TRelatorioGrupo, with printing and text and workbook export. The constructor
 * builds the widgets, fills the lists and dates with signals blocked, and then calls Atualizar
 * once. After that, every change of group, type or either date calls Atualizar, which reads the
 * report again and pushes it to the table, the chart, the status line and the buttons. Printing
 * and both exports work from m_relatorio as the last Atualizar left it.
 */
#include "browse/ui/frmrelatoriogrupo.h"

#include "browse/exportargrupo.h"
#include "browse/modelogrupo.h"
#include "browse/paginasgrupo.h"
#include "chart/imagemgrafico.h"
#include "chart/untGrafico.h"
#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/ui/estilo.h"
#include "report/documentorelatorio.h"
#include "report/ui/qrstandardpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- chart control

TVistaGraficoGrupo::TVistaGraficoGrupo(QWidget* pai) : QWidget(pai)
{
    setMinimumSize(320, 140);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVistaGraficoGrupo::DefinirGrafico(const TGraficoBarrasH& g)
{
    // Works as the history chart does: the graph is stored and the image marked stale, to be
    // redrawn at the widget's size on the next paint, with 1 as the least width and height.
    m_grafico = g;
    m_valida = false;
    update();
}

const QImage& TVistaGraficoGrupo::Imagem()
{
    if (!m_valida || m_imagem.size() != size()) {
        m_imagem = CriarSuperficieGrafico(std::max(1, width()), std::max(1, height()));
        DesenharGraficoBarrasH(m_imagem, m_grafico);
        m_valida = true;
    }
    return m_imagem;
}

void TVistaGraficoGrupo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Imagem());
}

void TVistaGraficoGrupo::resizeEvent(QResizeEvent*)
{
    m_valida = false;
}

// ---------------------------------------------------------------- window

TfrmRelatorioGrupo::TfrmRelatorioGrupo(TfrmDM& dm, int grupo, int tipo, const QDate& hoje, QWidget* pai)
    : QDialog(pai), m_dm(dm)
{
    setObjectName(QStringLiteral("frmRelatorioGrupo"));
    setWindowTitle(QStringLiteral("Relatório do Grupo"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(820, 480);
    PintarFundoPrincipal(this);
    // MontarTela runs first so the lists and dates exist and are already connected to Atualizar;
    // the fills below must therefore run with signals blocked.
    MontarTela();

    QVector<TOpcaoGrupo> grupos, tipos;
    QString erro;
    LerOpcoesGrupo(dm, &grupos, &tipos, &erro);
    // The blockers last to the end of the constructor, so adding items, choosing the start entries
    // and setting both dates trigger no read; the single direct Atualizar() below reads once with
    // the final filter.
    const QSignalBlocker b1(cbGrupo), b2(cbTipo), b3(edDe), b4(edAte);
    for (const TOpcaoGrupo& g : grupos)
        cbGrupo->addItem(g.Nome, g.Codigo);
    cbTipo->addItem(QStringLiteral("Todos os tipos"), GRUPO_TODOS_OS_TIPOS);
    for (const TOpcaoGrupo& t : tipos)
        cbTipo->addItem(t.Nome, t.Codigo);
    // findData gives -1 for an unregistered group or type, which max turns into entry 0: the first
    // group, or all types. With no groups at all the list stays at index -1.
    cbGrupo->setCurrentIndex(std::max(0, cbGrupo->findData(grupo)));
    cbTipo->setCurrentIndex(std::max(0, cbTipo->findData(tipo)));
    // Only the two dates are taken from the default filter; group and type come from the lists
    // above.
    const TFiltroGrupo f = FiltroGrupoPadrao(grupo, tipo, hoje);
    edDe->setDate(f.De);
    edAte->setDate(f.Ate);
    resize(1100, 680);
    Atualizar();
}

void TfrmRelatorioGrupo::MontarTela()
{
    lbTitulo = CriarFaixaTitulo(QStringLiteral("Relatório do Grupo"), this);
    btImprimir =
        CriarBotaoFerramenta(QStringLiteral("imprimir"), QStringLiteral("Imprimir Relatório do Grupo..."), this);
    btTexto = CriarBotaoFerramenta(QStringLiteral("texto"), QStringLiteral("Exportar para arquivo texto..."), this);
    btExcel = CriarBotaoFerramenta(QStringLiteral("excel"), QStringLiteral("Exportar para Excel..."), this);
    btFechar = CriarBotaoFerramenta(QStringLiteral("fechar"), QStringLiteral("Fechar Relatório do Grupo..."), this);

    QPalette branco = palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    // Each label is the buddy of its field, so its & shortcut moves the focus to that field.
    auto rotulo = [&](const QString& texto, QWidget* buddy) {
        auto* l = new QLabel(texto, this);
        l->setPalette(branco);
        l->setBuddy(buddy);
        return l;
    };
    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->setMinimumContentsLength(22);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->setMinimumContentsLength(18);
    auto data = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    edDe = data("edDe");
    edAte = data("edAte");

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {btImprimir, btTexto, btExcel})
        barra->addWidget(b);
    barra->addSpacing(12);
    barra->addWidget(rotulo(QStringLiteral("&Grupo:"), cbGrupo));
    barra->addWidget(cbGrupo);
    barra->addWidget(rotulo(QStringLiteral("&Tipo do Salto:"), cbTipo));
    barra->addWidget(cbTipo);
    barra->addWidget(rotulo(QStringLiteral("&De:"), edDe));
    barra->addWidget(edDe);
    barra->addWidget(rotulo(QStringLiteral("&Até:"), edAte));
    barra->addWidget(edAte);
    barra->addStretch(1);
    barra->addWidget(btFechar);
    barra->addSpacing(2);

    imGrafico = new TVistaGraficoGrupo(this);
    imGrafico->setObjectName(QStringLiteral("imGrafico"));
    dbGrupo = new QTableView(this);
    dbGrupo->setObjectName(QStringLiteral("dbGrupo"));
    dbGrupo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrupo->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrupo->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGrupo->setWordWrap(false);
    dbGrupo->verticalHeader()->hide();
    dbGrupo->verticalHeader()->setDefaultSectionSize(20);
    dbGrupo->horizontalHeader()->setHighlightSections(false);
    m_modelo = new TModeloGrupo(this);
    dbGrupo->setModel(m_modelo);
    dbGrupo->horizontalHeader()->setStretchLastSection(true);

    lbEstatisticas = new QLabel(this);
    lbEstatisticas->setObjectName(QStringLiteral("lbEstatisticas"));
    lbEstatisticas->setPalette(branco);
    QFont fe = lbEstatisticas->font();
    fe.setBold(true);
    lbEstatisticas->setFont(fe);

    auto* baixo = new QWidget(this);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(dbGrupo, 1);
    lb->addWidget(lbEstatisticas);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(imGrafico);
    Splitter->addWidget(baixo);
    // The chart and the table with its status line share extra height equally; neither can be
    // dragged shut.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(lbTitulo);
    l->addLayout(barra);
    l->addWidget(Splitter, 1);

    connect(cbGrupo, &QComboBox::currentIndexChanged, this, &TfrmRelatorioGrupo::Atualizar);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TfrmRelatorioGrupo::Atualizar);
    connect(edDe, &QDateEdit::dateChanged, this, &TfrmRelatorioGrupo::Atualizar);
    connect(edAte, &QDateEdit::dateChanged, this, &TfrmRelatorioGrupo::Atualizar);
    connect(btImprimir, &QToolButton::clicked, this, &TfrmRelatorioGrupo::btImprimirClick);
    connect(btTexto, &QToolButton::clicked, this, &TfrmRelatorioGrupo::btTextoClick);
    connect(btExcel, &QToolButton::clicked, this, &TfrmRelatorioGrupo::btExcelClick);
    connect(btFechar, &QToolButton::clicked, this, &QDialog::reject);
}

void TfrmRelatorioGrupo::Atualizar()
{
    TFiltroGrupo f;
    // An empty list has index -1, which gives group 0 and all types; with no group at all, though,
    // the read below is skipped.
    f.Grupo = cbGrupo->currentIndex() < 0 ? 0 : cbGrupo->currentData().toInt();
    f.TipoSalto = cbTipo->currentIndex() < 0 ? GRUPO_TODOS_OS_TIPOS : cbTipo->currentData().toInt();
    f.De = edDe->date();
    f.Ate = edAte->date();
    QString erro;
    bool ok = false;
    // With no groups nothing is read, and this text takes the place of the statistics.
    if (cbGrupo->count() == 0) {
        erro = QStringLiteral("Nenhum grupo cadastrado");
    } else {
        // The wait cursor is restored as soon as Ler returns, whether it succeeded or not.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = m_relatorio.Ler(m_dm, f, &erro);
        QApplication::restoreOverrideCursor();
    }
    // On failure the report is reset, so the table, the chart and any later export never show the
    // rows of an earlier filter.
    if (!ok)
        m_relatorio = TRelatorioGrupo();
    m_modelo->DefinirLinhas(m_relatorio.Linhas());
    imGrafico->DefinirGrafico(GraficoGrupo(m_relatorio));
    if (!ok)
        lbEstatisticas->setText(erro);
    else if (m_relatorio.Linhas().isEmpty())
        lbEstatisticas->setText(QStringLiteral("Nenhuma avaliação do grupo no período"));
    else
        lbEstatisticas->setText(TextoEstatisticasGrupo(m_relatorio));
    // Columns are resized after every read, since names and values change with the filter.
    dbGrupo->resizeColumnsToContents();
    // Printing and both exports need a successful read with at least one row; an error or an empty
    // period disables all three.
    const bool temLinhas = ok && !m_relatorio.Linhas().isEmpty();
    btImprimir->setEnabled(temLinhas);
    btTexto->setEnabled(temLinhas);
    btExcel->setEnabled(temLinhas);
}

QString TfrmRelatorioGrupo::ArquivoProposto(const QString& extensao) const
{
    // Example: with no PastaInicial the file goes to the exported-files folder, named by
    // TituloRelatorioGrupo for the group in the report's own filter, followed by the extension,
    // such as .csv.
    const QString pasta = PastaInicial.isEmpty() ? Pastas().PastaExportados() : PastaInicial;
    return pasta + QLatin1Char('/') + TituloRelatorioGrupo(m_relatorio.Filtro().Grupo) + extensao;
}

void TfrmRelatorioGrupo::btImprimirClick()
{
    TDocumentoRelatorio doc;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The document is built under a wait cursor from the current report and the laboratory name in
    // the initial configuration.
    MontarRelatorioGrupo(doc, m_relatorio, LerConfigInicial(Configuracao()).Laboratorio);
    QApplication::restoreOverrideCursor();
    doc.IniciarGeracao();
    // Fechar stays disabled while the preview runs and is enabled again when Executar returns; the
    // preview is also given the folder to export to.
    btFechar->setEnabled(false);
    TQRStandardPreview preview(doc, this);
    preview.DefinirPastaExportacao(PastaInicial.isEmpty() ? Pastas().PastaExportados() : PastaInicial);
    preview.Executar();
    btFechar->setEnabled(true);
}

void TfrmRelatorioGrupo::btTextoClick()
{
    const QString nome =
        Dialogos().SalvarArquivo(QStringLiteral("Exportar para arquivo texto"), ArquivoProposto(QStringLiteral(".csv")),
                                 QStringLiteral("Arquivo texto (*.csv)"));
    if (nome.isEmpty())
        return;
    QString erro;
    // The chosen name is passed through TrocarExtensao with .csv before writing; a failure shows
    // the message and leaves the window open.
    if (!GravarCsvGrupo(m_relatorio, TrocarExtensao(nome, QStringLiteral(".csv")), &erro))
        MostrarErro(erro);
}

void TfrmRelatorioGrupo::btExcelClick()
{
    const QString nome =
        Dialogos().SalvarArquivo(QStringLiteral("Exportar para Excel"), ArquivoProposto(QStringLiteral(".xlsx")),
                                 QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"));
    if (nome.isEmpty())
        return;
    QString erro;
    // The same as the text export, with .xlsx and the workbook writer.
    if (!GravarXlsxGrupo(m_relatorio, TrocarExtensao(nome, QStringLiteral(".xlsx")), &erro))
        MostrarErro(erro);
}

// Today's date sets the end of the default period; the window lives on the stack and is destroyed
// when exec() returns.
void MostrarRelatorioGrupo(TfrmDM& dm, int grupo, int tipo, QWidget* pai)
{
    TfrmRelatorioGrupo f(dm, grupo, tipo, QDate::currentDate(), pai);
    f.exec();
}
