/*
 * A dialog that shows a report document page by page, possibly while it is still being generated.
 * Widget actions call the navigation rules in m_logica, and Sincronizar then copies that state
 * into the labels, the boxes, the buttons, the page view and the thumbnail selection. The
 * document's Progresso and PaginaDisponivel signals feed the progress label, the page count and
 * the thumbnails, which are drawn one per turn of the event loop. Printing goes through
 * PintarDocumento on m_impressora and export through GravarPdf. The window refuses to close while
 * pages are still being generated.
 */
#include "report/ui/qrstandardpreview.h"

#include "common/dialogos.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "report/pintorpagina.h"
#include "report/ui/vistapagina.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QString SEM_IMPRESSORA = QStringLiteral("Não há impressoras instaladas. Impressão desabilitada!");

QToolButton* Botao(const QString& texto, const QString& dica, const QString& nome)
{
    auto* b = new QToolButton;
    b->setText(texto);
    b->setToolTip(dica);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // Without focus, clicking a button leaves the keyboard focus where it was, for example on the
    // page box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TQRStandardPreview::TQRStandardPreview(TDocumentoRelatorio& documento, QWidget* pai)
    : QDialog(pai), m_doc(documento), m_impressora(QPrinter::HighResolution)
{
    // The printer lookups are kept as replaceable functions; VerificarImpressoras calls them only
    // when they are set.
    ListarImpressoras = [] { return QPrinterInfo::availablePrinterNames(); };
    ImpressoraPadrao = [] { return QPrinterInfo::defaultPrinterName(); };
    // The widgets must exist before anything below touches them.
    MontarTela();

    const QString titulo = m_doc.Titulo();
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Visualização de Relatório")
                                    : QStringLiteral("Visualização de Relatório: ") + titulo);
    lbTitulo->setText(titulo);
    // "0%" while pages are still to come; a document already whole shows nothing there.
    lbProgresso->setText(m_doc.Concluida() ? QString() : QStringLiteral("0%"));

    // Both tabs exist for this program's reports: the panel starts collapsed to its tabs,
    // remembering "Páginas".
    m_logica.IniciarAbas(true);
    Tabs->setCurrentIndex(0);
    pnAbas->setCurrentIndex(0);
    pnAbas->setVisible(false);

    // A null result leaves the label as it is; the empty text at 0 or 100 clears it.
    connect(&m_doc, &TDocumentoRelatorio::Progresso, this, [this](int p) {
        const QString t = m_logica.TextoProgresso(p);
        if (!t.isNull())
            lbProgresso->setText(t);
    });
    connect(&m_doc, &TDocumentoRelatorio::PaginaDisponivel, this, &TQRStandardPreview::PaginaDisponivel);

    // Pages generated before the dialog opened are read here; later pages come through
    // PaginaDisponivel.
    m_logica.DefinirTotal(m_doc.NumPaginas(), m_doc.Concluida());
    // Printer setup is offered only once generation has finished; PaginaDisponivel updates this as
    // pages arrive.
    PrintSetup->setEnabled(m_doc.Concluida());
    ZoomFit->setChecked(true);
    QRPreview->DefinirZoom(TModoZoom::Pagina);
    if (m_doc.NumPaginas() > 0)
        m_logica.IrPara(1);
    AtualizarMiniaturas();
    Sincronizar();
    // An application-wide filter sees key and wheel events before any child widget does.
    // eventFilter keeps only the events of this dialog's widgets, and the destructor removes the
    // filter.
    qApp->installEventFilter(this);
}

TQRStandardPreview::~TQRStandardPreview()
{
    qApp->removeEventFilter(this);
}

void TQRStandardPreview::MontarTela()
{
    setObjectName(QStringLiteral("TQRStandardPreview"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Tool bar
    auto* barra = new QToolBar;
    ZoomFit = Botao(QStringLiteral("Página inteira"), QStringLiteral("Ajustar à página"), QStringLiteral("ZoomFit"));
    ZoomWidth = Botao(QStringLiteral("Largura"), QStringLiteral("Ajustar à largura"), QStringLiteral("ZoomWidth"));
    Zoom100 = Botao(QStringLiteral("100%"), QStringLiteral("Tamanho real"), QStringLiteral("Zoom100"));
    PrintSetup =
        Botao(QStringLiteral("Impressora"), QStringLiteral("Configurar impressora..."), QStringLiteral("PrintSetup"));
    btPrint = Botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."), QStringLiteral("btPrint"));
    btExpPDF = Botao(QStringLiteral("PDF"), QStringLiteral("Exportar para arquivo PDF"), QStringLiteral("btExpPDF"));
    ExitButton = Botao(QStringLiteral("Fechar"), QStringLiteral("Fechar"), QStringLiteral("ExitButton"));
    auto* zoom = new QButtonGroup(this);
    zoom->setExclusive(true);
    for (QToolButton* b : {ZoomFit, ZoomWidth, Zoom100}) {
        b->setCheckable(true);
        zoom->addButton(b);
        barra->addWidget(b);
    }
    barra->addSeparator();
    barra->addWidget(PrintSetup);
    barra->addWidget(btPrint);
    barra->addSeparator();
    barra->addWidget(btExpPDF);
    barra->addSeparator();
    barra->addWidget(ExitButton);
    // Printing starts disabled; VerificarImpressoras enables it when the dialog is shown and a
    // printer exists.
    btPrint->setEnabled(false);
    raiz->addWidget(barra);

    // Side panel: tabs at its left edge, then the thumbnails or the search.
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnLateral"));
    auto* lp = new QHBoxLayout(painel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(0);
    Tabs = new QTabBar;
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->setShape(QTabBar::RoundedWest);
    Tabs->addTab(QStringLiteral("Páginas"));
    Tabs->addTab(QStringLiteral("Pesquisa"));
    Tabs->setFocusPolicy(Qt::NoFocus);
    auto* colunaAbas = new QVBoxLayout;
    colunaAbas->addWidget(Tabs);
    colunaAbas->addStretch();
    lp->addLayout(colunaAbas);
    pnAbas = new QStackedWidget;
    ThumbGrid = new QListWidget;
    ThumbGrid->setObjectName(QStringLiteral("ThumbGrid"));
    ThumbGrid->setViewMode(QListView::ListMode);
    ThumbGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ThumbGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnAbas->addWidget(ThumbGrid);
    auto* pesquisa = new QWidget;
    auto* lpq = new QVBoxLayout(pesquisa);
    lpq->setContentsMargins(2, 4, 2, 2);
    auto* grupo = new QGroupBox(QStringLiteral("Pesquisar por..."));
    auto* lg = new QVBoxLayout(grupo);
    lg->setContentsMargins(4, 4, 4, 4);
    auto* linha = new QHBoxLayout;
    cpPesquisa = new QLineEdit;
    cpPesquisa->setObjectName(QStringLiteral("cpPesquisa"));
    btPesquisar = Botao(QStringLiteral("Ir"), QStringLiteral("Pesquisar..."), QStringLiteral("btPesquisar"));
    btPesquisar->setEnabled(false);
    linha->addWidget(cpPesquisa);
    linha->addWidget(btPesquisar);
    lg->addLayout(linha);
    cpDiferMaMi = new QCheckBox(QStringLiteral("Diferenciar maiúsc./minúsc."));
    cpDiferMaMi->setObjectName(QStringLiteral("cpDiferMaMi"));
    QFont menor = cpDiferMaMi->font();  // the whole caption within the 195 px panel
    menor.setPointSizeF(menor.pointSizeF() * 0.78);
    cpDiferMaMi->setFont(menor);
    lg->addWidget(cpDiferMaMi);
    lpq->addWidget(grupo);
    SearchResultBox = new QListWidget;
    SearchResultBox->setObjectName(QStringLiteral("SearchResultBox"));
    SearchResultBox->setEnabled(false);
    lpq->addWidget(SearchResultBox, 1);
    pnAbas->addWidget(pesquisa);
    lp->addWidget(pnAbas, 1);
    painel->setMinimumWidth(TPreviewRelatorio::LARGURA_ABAS);

    QRPreview = new TVistaPagina;
    m_divisor = new QSplitter(Qt::Horizontal);
    m_divisor->addWidget(painel);
    m_divisor->addWidget(QRPreview);
    m_divisor->setStretchFactor(1, 1);
    // Neither side may collapse, so the tabs stay clickable.
    m_divisor->setCollapsible(0, false);
    m_divisor->setCollapsible(1, false);
    // The panel starts collapsed to its tabs; the preview takes the rest, since only it stretches.
    m_divisor->setSizes({TPreviewRelatorio::LARGURA_ABAS, 1000});
    raiz->addWidget(m_divisor, 1);

    // Navigation bar, centred in the bottom bar.
    pnPaginas = new QWidget;
    pnPaginas->setObjectName(QStringLiteral("pnPaginas"));
    auto* ln = new QHBoxLayout(pnPaginas);
    ln->setContentsMargins(2, 2, 2, 2);
    btFirst = Botao(QStringLiteral("|<"), QStringLiteral("Primeira página"), QStringLiteral("btFirst"));
    btPrev = Botao(QStringLiteral("<"), QStringLiteral("Pagina anterior"), QStringLiteral("btPrev"));
    btNext = Botao(QStringLiteral(">"), QStringLiteral("Próxima página"), QStringLiteral("btNext"));
    btLast = Botao(QStringLiteral(">|"), QStringLiteral("Última página"), QStringLiteral("btLast"));
    cpPagNum = new QLineEdit;
    cpPagNum->setObjectName(QStringLiteral("cpPagNum"));
    cpPagNum->setMaxLength(5);
    // Up to five digits, possibly none; an empty box counts as -1 in CaixaAlterada.
    cpPagNum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), cpPagNum));
    cpPagNum->setFixedWidth(48);
    cpPagNum->setAlignment(Qt::AlignCenter);
    cpTotalPag = new QLineEdit;
    cpTotalPag->setObjectName(QStringLiteral("cpTotalPag"));
    cpTotalPag->setReadOnly(true);
    cpTotalPag->setFixedWidth(48);
    cpTotalPag->setAlignment(Qt::AlignCenter);
    cpTotalPag->setFocusPolicy(Qt::NoFocus);
    ln->addWidget(btFirst);
    ln->addWidget(btPrev);
    ln->addWidget(cpPagNum);
    auto* de = new QLabel(QStringLiteral("de"));
    de->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ln->addWidget(de);
    ln->addWidget(cpTotalPag);
    ln->addWidget(btNext);
    ln->addWidget(btLast);
    pnPaginas->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(pnPaginas);
    rodape->addStretch();
    raiz->addLayout(rodape);

    // Status bar: progress, page information, title.
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    lbProgresso = new QLabel;
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));
    lbProgresso->setFixedWidth(40);
    lbProgresso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbInformacao = new QLabel;
    lbInformacao->setObjectName(QStringLiteral("lbInformacao"));
    lbInformacao->setFixedWidth(120);
    lbTitulo = new QLabel;
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    status->addWidget(lbProgresso);
    status->addWidget(lbInformacao);
    status->addWidget(lbTitulo, 1);
    raiz->addWidget(status);

    // Wiring
    connect(ZoomFit, &QToolButton::clicked, this, [this] { QRPreview->DefinirZoom(TModoZoom::Pagina); });
    connect(ZoomWidth, &QToolButton::clicked, this, [this] { QRPreview->DefinirZoom(TModoZoom::Largura); });
    connect(Zoom100, &QToolButton::clicked, this, [this] { QRPreview->DefinirZoom(TModoZoom::Percentual, 100); });
    connect(PrintSetup, &QToolButton::clicked, this, &TQRStandardPreview::ConfigurarImpressora);
    connect(btPrint, &QToolButton::clicked, this, &TQRStandardPreview::Imprimir);
    connect(btExpPDF, &QToolButton::clicked, this, &TQRStandardPreview::ExportarPdf);
    connect(ExitButton, &QToolButton::clicked, this, &QDialog::close);
    connect(btFirst, &QToolButton::clicked, this, [this] {
        m_logica.Primeira();
        Sincronizar();
    });
    connect(btPrev, &QToolButton::clicked, this, [this] {
        m_logica.Anterior();
        Sincronizar();
    });
    connect(btNext, &QToolButton::clicked, this, [this] {
        m_logica.Proxima();
        Sincronizar();
    });
    connect(btLast, &QToolButton::clicked, this, [this] {
        m_logica.Ultima();
        Sincronizar();
    });
    // textEdited fires only on the user's edits, not on setText, so Sincronizar writing the box
    // does not feed back into the rule.
    connect(cpPagNum, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_logica.CaixaAlterada(t);
        Sincronizar();
    });
    // The filter selects the whole page number when the box gets focus.
    cpPagNum->installEventFilter(this);
    // tabBarClicked gives -1 for a click that misses every tab; CliqueAba ignores it.
    connect(Tabs, &QTabBar::tabBarClicked, this, &TQRStandardPreview::CliqueAba);
    connect(cpPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { btPesquisar->setEnabled(!t.isEmpty()); });
    connect(cpPesquisa, &QLineEdit::returnPressed, this, [this] {
        // Enter searches only when the button is enabled, that is, when text has been typed.
        if (btPesquisar->isEnabled())
            Pesquisar();
    });
    connect(btPesquisar, &QToolButton::clicked, this, &TQRStandardPreview::Pesquisar);
    auto irParaLinha = [this](QListWidgetItem* item) {
        if (item)
            IrParaPagina(TPreviewRelatorio::PaginaDaLinha(item->text()));
    };
    connect(SearchResultBox, &QListWidget::itemClicked, this, irParaLinha);
    connect(SearchResultBox, &QListWidget::itemDoubleClicked, this, irParaLinha);
    connect(ThumbGrid, &QListWidget::currentRowChanged, this, [this](int linha) {
        // Selections made by the code set m_selecionandoMiniatura and are ignored here; row 0 is
        // page 1.
        if (!m_selecionandoMiniatura && linha >= 0)
            IrParaPagina(linha + 1);
    });
}

int TQRStandardPreview::Executar()
{
    // Opens filling the screen's free area (a window manager may refuse to maximise a
    // dialog, so its size is set as well as its state).
    if (const QScreen* tela = screen()) {
        const QRect livre = tela->availableGeometry();
        // The available area less the window's decoration, so the outer frame fits. With 1920 ×
        // 1040 available and a frame adding 8 × 31, the client area is 1912 × 1009.
        resize(livre.size() - (frameGeometry().size() - size()));
        move(livre.topLeft());
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

int TQRStandardPreview::LarguraPainel() const
{
    // value(0) gives 0 if the splitter reports no sizes.
    return m_divisor->sizes().value(0);
}

void TQRStandardPreview::Sincronizar()
{
    lbInformacao->setText(m_logica.TextoInformacao());
    lbTitulo->setText(m_doc.Titulo());
    // Writing only on a difference keeps a box the user is typing in from being reset to the same
    // text.
    if (cpPagNum->text() != m_logica.TextoCaixaPagina())
        cpPagNum->setText(m_logica.TextoCaixaPagina());
    cpTotalPag->setText(m_logica.TextoTotalPaginas());
    const TBotoesNavegacao b = m_logica.Botoes();
    btFirst->setEnabled(b.primeira);
    btPrev->setEnabled(b.anterior);
    btNext->setEnabled(b.proxima);
    btLast->setEnabled(b.ultima);
    const int atual = m_logica.Atual();
    // The view changes only for a different page that has already been generated; m_paginaExibida
    // records the page the view shows.
    if (atual != m_paginaExibida && atual >= 1 && atual <= m_doc.NumPaginas()) {
        m_paginaExibida = atual;
        QRPreview->MostrarPagina(&m_doc.Pagina(atual));
        if (atual <= ThumbGrid->count()) {
            // The flag keeps this row change from calling IrParaPagina back.
            m_selecionandoMiniatura = true;
            ThumbGrid->setCurrentRow(atual - 1);
            m_selecionandoMiniatura = false;
        }
    }
}

void TQRStandardPreview::IrParaPagina(int n)
{
    if (m_logica.IrPara(n))
        Sincronizar();
}

void TQRStandardPreview::PaginaDisponivel(int)
{
    m_logica.DefinirTotal(m_doc.NumPaginas(), m_doc.Concluida());
    // The first page to arrive is shown at once, before the user has moved.
    if (m_paginaExibida == 0 && m_doc.NumPaginas() > 0)
        m_logica.IrPara(1);
    // Refreshes the page box and the count shown, even when the current page did not change.
    m_logica.Atualizar();
    PrintSetup->setEnabled(m_doc.Concluida());
    AtualizarMiniaturas();
    Sincronizar();
}

void TQRStandardPreview::AtualizarMiniaturas()
{
    const int n = m_doc.NumPaginas();
    // While generating, the last page generated gets no row: 3 pages so far give 2 rows, and 3
    // once finished; never fewer than 1.
    const int linhas = qMax(1, m_doc.Concluida() ? n : n - 1);
    const int coluna = qMax(40, ThumbGrid->viewport()->width() - 4);
    // A new column width invalidates every picture drawn, so drawing starts again from the first
    // row.
    if (coluna != m_larguraMiniaturas) {
        m_larguraMiniaturas = coluna;
        m_miniaturasDesenhadas = 0;
    }
    m_selecionandoMiniatura = true;
    while (ThumbGrid->count() < linhas) {
        auto* item = new QListWidgetItem(QString::number(ThumbGrid->count() + 1));
        // The placeholder height comes from the A4 ratio: a 195 px column gives (195 − 20) × 297 /
        // 210 = 247.5, rounded to 248, plus 8 = 256.
        item->setSizeHint(QSize(coluna, qRound((coluna - 20) * 297.0 / 210.0) + 8));
        ThumbGrid->addItem(item);
    }
    while (ThumbGrid->count() > linhas)
        delete ThumbGrid->takeItem(ThumbGrid->count() - 1);
    if (m_paginaExibida >= 1 && m_paginaExibida <= ThumbGrid->count())
        ThumbGrid->setCurrentRow(m_paginaExibida - 1);
    m_selecionandoMiniatura = false;
    // Pictures are drawn one per turn of the event loop, after the page view.
    if (!m_miniaturaAgendada && m_miniaturasDesenhadas < qMin(linhas, n)) {
        m_miniaturaAgendada = true;
        QTimer::singleShot(0, this, &TQRStandardPreview::DesenharProximaMiniatura);
    }
}

void TQRStandardPreview::DesenharProximaMiniatura()
{
    // Cleared first, so AtualizarMiniaturas can queue again once this step is done.
    m_miniaturaAgendada = false;
    const int k = m_miniaturasDesenhadas;
    // Rows may have been removed, or pages cleared, since this step was queued.
    if (k >= ThumbGrid->count() || k >= m_doc.NumPaginas())
        return;
    const int coluna = m_larguraMiniaturas;
    const TPaginaRelatorio& pg = m_doc.Pagina(k + 1);
    // The page image is 20 px narrower than the cell, leaving 10 px on each side; the page number
    // goes at the top left.
    const QImage pagina = ImagemPagina(pg, qMax(1, coluna - 20));
    QPixmap celula(coluna, pagina.height() + 8);
    celula.fill(Qt::transparent);
    {
        QPainter p(&celula);
        p.drawImage(10, 4, pagina);
        p.setPen(Qt::gray);
        p.drawRect(10, 4, pagina.width() - 1, pagina.height() - 1);
        p.setPen(Qt::black);
        p.drawText(QPoint(1, 14), QString::number(k + 1));
    }
    QListWidgetItem* item = ThumbGrid->item(k);
    // The icon size follows the cell, so the list shows the picture at full size.
    ThumbGrid->setIconSize(celula.size());
    QIcon icone(celula);
    icone.addPixmap(celula, QIcon::Selected);  // the selection marks the cell, not the page
    item->setIcon(icone);
    item->setText(QString());
    item->setSizeHint(celula.size());
    ++m_miniaturasDesenhadas;
    // The chain continues until every row with a generated page has its picture.
    if (m_miniaturasDesenhadas < qMin(ThumbGrid->count(), m_doc.NumPaginas())) {
        m_miniaturaAgendada = true;
        QTimer::singleShot(0, this, &TQRStandardPreview::DesenharProximaMiniatura);
    }
}

void TQRStandardPreview::CliqueAba(int indice)
{
    if (indice < 0)
        return;
    const int largura = m_logica.CliqueAba(indice);
    pnAbas->setCurrentIndex(m_logica.AbaLembrada());
    pnAbas->setVisible(m_logica.PainelAberto());
    QList<int> tamanhos = m_divisor->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    // The splitter's total width is kept: the panel gets its new width and the preview gets the
    // rest, at least 1 px.
    m_divisor->setSizes({largura, qMax(1, total - largura)});
    if (m_logica.PainelAberto() && m_logica.AbaLembrada() == 0)
        QTimer::singleShot(0, this, &TQRStandardPreview::AtualizarMiniaturas);
}

void TQRStandardPreview::Pesquisar()
{
    SearchResultBox->setEnabled(true);
    SearchResultBox->clear();
    const Qt::CaseSensitivity caso = cpDiferMaMi->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    bool habilitar = false;
    const QStringList linhas = TPreviewRelatorio::LinhasPesquisa(m_doc.Pesquisar(cpPesquisa->text(), caso), &habilitar);
    SearchResultBox->addItems(linhas);
    // The list is enabled only when pages were found; otherwise the not-found line stays greyed
    // out.
    SearchResultBox->setEnabled(habilitar);
}

void TQRStandardPreview::VerificarImpressoras()
{
    const QStringList impressoras = ListarImpressoras ? ListarImpressoras() : QStringList();
    if (impressoras.isEmpty()) {
        btPrint->setEnabled(false);
        btPrint->setToolTip(SEM_IMPRESSORA);
        return;
    }
    QString nome = m_impressora.printerName();
    // The printer chosen before is kept while it is still installed; otherwise the default is
    // used, or else the first one listed.
    if (nome.isEmpty() || !impressoras.contains(nome)) {
        nome = ImpressoraPadrao ? ImpressoraPadrao() : QString();
        if (nome.isEmpty() || !impressoras.contains(nome))
            nome = impressoras.first();
        m_impressora.setPrinterName(nome);
    }
    btPrint->setEnabled(true);
    btPrint->setToolTip(QStringLiteral("Imprimir em ") + nome + QStringLiteral("..."));
}

void TQRStandardPreview::ConfigurarImpressora()
{
    VerificarImpressoras();
    if (!btPrint->isEnabled()) {
        MostrarErro(QStringLiteral("Não há impressoras instaladas!"));
        return;
    }
    QPrintDialog dialogo(&m_impressora, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The dialog's range is limited to the pages only once all of them have been generated.
    if (m_doc.Concluida()) {
        dialogo.setMinMax(1, m_doc.NumPaginas());
        m_impressora.setFromTo(1, m_doc.NumPaginas());
    }
    if (dialogo.exec() == QDialog::Accepted)
        btPrint->setToolTip(QStringLiteral("Imprimir em ") + m_impressora.printerName() + QStringLiteral("..."));
}

void TQRStandardPreview::Imprimir()
{
    if (!btPrint->isEnabled())
        return;
    int de = 1, ate = m_doc.NumPaginas();
    // A range from the printer dialog is used when it names a first page, and a last page of 0
    // means up to the end. PintarDocumento clamps the range to the pages there are.
    if (m_impressora.printRange() == QPrinter::PageRange && m_impressora.fromPage() > 0) {
        de = m_impressora.fromPage();
        ate = m_impressora.toPage() > 0 ? m_impressora.toPage() : ate;
    }
    // Full page makes the device's width the paper's width, which is what PintarDocumento scales
    // each sheet to.
    m_impressora.setFullPage(true);
    m_impressora.setDocName(m_doc.Titulo());
    QString erro;
    // The wait cursor is restored whether painting succeeds or fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = PintarDocumento(m_doc, m_impressora, de, ate, &erro);
    QApplication::restoreOverrideCursor();
    if (!ok)
        MostrarErro(QStringLiteral("Erro ao imprimir o relatório!\rDetalhes: ") + erro);
}

void TQRStandardPreview::ExportarPdf()
{
    QString pasta = m_pastaExportacao;
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    const QString nome = m_doc.Titulo() + QStringLiteral(".pdf");
    const QString proposto = pasta.isEmpty() ? nome : QDir(pasta).filePath(nome);
    QString arquivo = Dialogos().SalvarArquivo(QStringLiteral("Exportar como"), proposto,
                                               QStringLiteral("Portable Document Format (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    // A name typed without an extension gets .pdf; a name with another extension is kept as typed.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = GravarPdf(m_doc, arquivo, &erro);
    QApplication::restoreOverrideCursor();
    if (!ok)
        MostrarErro(QStringLiteral("Erro ao exportar o relatório para o arquivo PDF!\r")
                    + QDir::toNativeSeparators(arquivo) + QStringLiteral("\rDetalhes: ") + erro);
}

void TQRStandardPreview::SetaCima()
{
    QScrollBar* v = QRPreview->verticalScrollBar();
    const int antes = m_logica.Atual();
    const int nova = m_logica.SetaCima(v->value(), v->maximum());
    // Sincronizar shows any new page before the scroll value is applied, so the value lands on the
    // page now shown.
    Sincronizar();
    if (m_logica.Atual() != antes)
        QRPreview->verticalScrollBar()->setValue(nova);
    else
        v->setValue(nova);
}

void TQRStandardPreview::SetaBaixo()
{
    QScrollBar* v = QRPreview->verticalScrollBar();
    const int nova = m_logica.SetaBaixo(v->value(), v->maximum());
    Sincronizar();
    // When the step crossed to the next page, the returned 0 puts that page's top in view.
    v->setValue(nova);
}

bool TQRStandardPreview::TeclaTratada(int tecla, Qt::KeyboardModifiers mods)
{
    const bool ctrl = mods & Qt::ControlModifier;
    switch (tecla) {
    case Qt::Key_Escape:
        // Escape goes through close(), so closeEvent can still refuse while pages are being
        // generated.
        close();
        return true;
    case Qt::Key_PageUp:
        // Ctrl with Page Up or Page Down jumps to the first or last page; without Ctrl, the keys
        // move one page.
        if (ctrl)
            m_logica.Primeira();
        else
            m_logica.Anterior();
        Sincronizar();
        return true;
    case Qt::Key_PageDown:
        if (ctrl)
            m_logica.Ultima();
        else
            m_logica.Proxima();
        Sincronizar();
        return true;
    case Qt::Key_Home:
        m_logica.Primeira();
        Sincronizar();
        return true;
    case Qt::Key_End:
        m_logica.Ultima();
        Sincronizar();
        return true;
    case Qt::Key_Up:
        SetaCima();
        return true;
    case Qt::Key_Down:
        SetaBaixo();
        return true;
    default:
        return false;
    }
}

bool TQRStandardPreview::eventFilter(QObject* alvo, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(alvo);
    // Only events of this dialog and its descendants are taken, since the filter is installed on
    // the whole application.
    const bool nosso = w && (w == this || isAncestorOf(w));
    if (nosso && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (TeclaTratada(k->key(), k->modifiers()))
            return true;
    } else if (nosso && e->type() == QEvent::Wheel) {
        // Every wheel event, whatever its size, becomes one arrow step, and it is consumed so the
        // view does not also scroll by itself.
        const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (dy > 0)
            SetaCima();
        else if (dy < 0)
            SetaBaixo();
        return true;
    } else if (alvo == cpPagNum && e->type() == QEvent::FocusIn) {
        // Selecting on the next turn of the event loop lets the focus change finish first.
        QTimer::singleShot(0, cpPagNum, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(alvo, e);
}

void TQRStandardPreview::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Sincronizar();
    // The printer list is checked on every show, so printing follows the printers installed at
    // that moment.
    VerificarImpressoras();
}

void TQRStandardPreview::closeEvent(QCloseEvent* e)
{
    // While pages are still being generated the close is refused; reject below does the same for
    // the dialog's other ways of closing.
    if (m_doc.EmGeracao()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TQRStandardPreview::reject()
{
    if (m_doc.EmGeracao())
        return;
    QDialog::reject();
}
