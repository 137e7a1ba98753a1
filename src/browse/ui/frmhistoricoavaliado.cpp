/*
 * Shows one athlete's history as a chart over a table, both fed with the same rows for the jump
 * type picked in cbTipo. The constructor reads the whole history once into m_historico.
 * cbTipoChange then asks it for the rows of the current type and hands them to the table model and
 * to the chart control, and the print, copy and save buttons act on that type. The chart control
 * keeps its drawing in an image that is rebuilt only when its rows or its size change, and that
 * same image is what gets copied and saved.
 */
#include "browse/ui/frmhistoricoavaliado.h"

#include "browse/modelohistorico.h"
#include "browse/ui/imprimirhistorico.h"
#include "chart/imagemgrafico.h"
#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/ui/estilo.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- chart control

TVistaGraficoHistorico::TVistaGraficoHistorico(QWidget* pai) : QWidget(pai)
{
    setMinimumSize(320, 160);
    // The image is made at the widget's size and covers every pixel, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only stores the rows, marks the image stale and schedules a repaint; the drawing itself happens
// in Imagem() at the next paint, copy or save.
void TVistaGraficoHistorico::DefinirLinhas(const QVector<TLinhaHistorico>& linhas, const QString& titulo)
{
    m_linhas = linhas;
    m_titulo = titulo;
    m_valida = false;
    update();
}

const QImage& TVistaGraficoHistorico::Imagem()
{
    // Rebuilds when stale or when the widget's size no longer matches the cached image; a zero
    // width or height becomes 1, so an image is always produced.
    if (!m_valida || m_imagem.size() != size()) {
        m_imagem = CriarSuperficieGrafico(std::max(1, width()), std::max(1, height()));
        TGraficoLinhas g = GraficoHistorico(m_linhas, m_titulo);
        DesenharGraficoLinhas(m_imagem, g);
        m_valida = true;
    }
    return m_imagem;
}

void TVistaGraficoHistorico::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Imagem());
}

void TVistaGraficoHistorico::resizeEvent(QResizeEvent*)
{
    m_valida = false;
}

// ---------------------------------------------------------------- window

TfrmHistoricoAvaliado::TfrmHistoricoAvaliado(TfrmDM& dm, int avaliado, int tipo, QWidget* pai)
    : QDialog(pai), m_dm(dm)
{
    setObjectName(QStringLiteral("frmHistoricoAvaliado"));
    setWindowTitle(QStringLiteral("Histórico do Avaliado"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(800, 450);
    PintarFundoPrincipal(this);
    m_carregado = m_historico.Ler(dm, avaliado, &m_erro);
    MontarTela();
    // One trend line of one jump type: the type of the evaluation it was opened from.
    const int indice = cbTipo->findData(tipo);
    // findData returns -1 for a type the athlete lacks and 0 only for the all-types entry, which
    // is already current, so only a real type changes the selection; that change fires
    // cbTipoChange again.
    if (indice > 0)
        cbTipo->setCurrentIndex(indice);
    resize(1000, 640);
}

void TfrmHistoricoAvaliado::MontarTela()
{
    lbTitulo = CriarFaixaTitulo(QStringLiteral("Histórico do Avaliado"), this);
    btImprimir = CriarBotaoFerramenta(QStringLiteral("imprimir"), QStringLiteral("Imprimir Histórico..."), this);
    btAreaTransf = CriarBotaoFerramenta(QStringLiteral("copiar"),
                                        QStringLiteral("Exportar gráfico para Área de Transferência..."), this);
    btSalvar = CriarBotaoFerramenta(QStringLiteral("salvar"), QStringLiteral("Exportar gráfico para arquivo..."), this);
    btFechar = CriarBotaoFerramenta(QStringLiteral("fechar"), QStringLiteral("Fechar Histórico..."), this);

    const TAvaliadoHistorico& a = m_historico.Avaliado();
    // Example: athlete 12 with no nickname, a sport and no position gives the number, a dash and
    // the name, then the separator and the sport; an empty part brings no separator with it.
    QStringList partes{QStringLiteral("%1 - %2").arg(a.Avaliado).arg(a.Nome)};
    if (!a.Apelido.isEmpty())
        partes.last() += QStringLiteral(" (%1)").arg(a.Apelido);
    for (const QString& p : {a.Modalidade, a.Posicao})
        if (!p.isEmpty())
            partes << p;
    lbAvaliado = new QLabel(partes.join(QStringLiteral("   ·   ")), this);
    lbAvaliado->setObjectName(QStringLiteral("lbAvaliado"));
    QFont fa = lbAvaliado->font();
    fa.setBold(true);
    lbAvaliado->setFont(fa);
    QPalette pl = lbAvaliado->palette();
    pl.setColor(QPalette::WindowText, Qt::white);
    lbAvaliado->setPalette(pl);

    auto* lbTipo = new QLabel(QStringLiteral("&Tipo do Salto:"), this);
    lbTipo->setPalette(pl);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // Entry 0 is the all-types choice; each of the athlete's types follows it, with its code as
    // the item data that TipoAtual reads back.
    cbTipo->addItem(m_historico.NomeTipo(TODOS_OS_TIPOS), TODOS_OS_TIPOS);
    for (const TTipoHistorico& t : m_historico.Tipos())
        cbTipo->addItem(t.Nome, t.Codigo);
    cbTipo->setMinimumContentsLength(24);
    lbTipo->setBuddy(cbTipo);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {btImprimir, btAreaTransf, btSalvar})
        barra->addWidget(b);
    barra->addSpacing(16);
    barra->addWidget(lbTipo);
    barra->addWidget(cbTipo);
    barra->addStretch(1);
    barra->addWidget(btFechar);
    barra->addSpacing(2);

    imGrafico = new TVistaGraficoHistorico(this);
    imGrafico->setObjectName(QStringLiteral("imGrafico"));
    dbHistorico = new QTableView(this);
    dbHistorico->setObjectName(QStringLiteral("dbHistorico"));
    dbHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    dbHistorico->setWordWrap(false);
    dbHistorico->verticalHeader()->hide();
    dbHistorico->verticalHeader()->setDefaultSectionSize(20);
    dbHistorico->horizontalHeader()->setHighlightSections(false);
    m_modelo = new TModeloHistorico(this);
    dbHistorico->setModel(m_modelo);
    const int larguras[] = {80, 90, 240, 60, 110, 110, 80};
    for (int c = 0; c < 7; ++c)
        dbHistorico->setColumnWidth(c, larguras[c]);
    dbHistorico->horizontalHeader()->setStretchLastSection(true);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(imGrafico);
    Splitter->addWidget(dbHistorico);
    // Extra height is shared 3 to 2, so of 500 spare pixels the chart gets 300 and the table 200;
    // neither pane can be dragged shut.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(lbTitulo);
    l->addWidget(lbAvaliado);
    l->addLayout(barra);
    l->addWidget(Splitter, 1);

    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TfrmHistoricoAvaliado::cbTipoChange);
    connect(btImprimir, &QToolButton::clicked, this, &TfrmHistoricoAvaliado::btImprimirClick);
    connect(btAreaTransf, &QToolButton::clicked, this, &TfrmHistoricoAvaliado::btAreaTransfClick);
    connect(btSalvar, &QToolButton::clicked, this, &TfrmHistoricoAvaliado::btSalvarClick);
    connect(btFechar, &QToolButton::clicked, this, &QDialog::reject);
    // Called directly because the signal was connected after the list was filled, so no index
    // change has reached it yet; this first fill shows all types.
    cbTipoChange();
}

int TfrmHistoricoAvaliado::TipoAtual() const
{
    // An empty list has index -1, which is read as all types.
    return cbTipo->currentIndex() < 0 ? TODOS_OS_TIPOS : cbTipo->currentData().toInt();
}

QImage TfrmHistoricoAvaliado::ImagemGrafico() const
{
    return imGrafico->Imagem();
}

void TfrmHistoricoAvaliado::cbTipoChange()
{
    const QVector<TLinhaHistorico> linhas = m_historico.Linhas(TipoAtual());
    m_modelo->DefinirLinhas(linhas);
    imGrafico->DefinirLinhas(linhas, cbTipo->currentText() + QStringLiteral(" - ") + m_historico.Avaliado().Nome);
    // With no rows there is nothing to print, copy or save, so those three buttons follow whether
    // the type has rows.
    const bool temLinhas = !linhas.isEmpty();
    btImprimir->setEnabled(temLinhas);
    btAreaTransf->setEnabled(temLinhas);
    btSalvar->setEnabled(temLinhas);
    if (temLinhas)
        dbHistorico->scrollToBottom();  // the latest evaluations first in view
}

void TfrmHistoricoAvaliado::btImprimirClick()
{
    // Fechar is disabled for as long as ImprimirHistorico runs and enabled again when it returns.
    btFechar->setEnabled(false);
    ImprimirHistorico(m_historico, TipoAtual(), this);
    btFechar->setEnabled(true);
}

void TfrmHistoricoAvaliado::btAreaTransfClick()
{
    // The cached image is converted to RGB32, an opaque 32-bit format, before it goes on the
    // clipboard.
    QGuiApplication::clipboard()->setImage(ImagemGrafico().convertToFormat(QImage::Format_RGB32));
}

void TfrmHistoricoAvaliado::btSalvarClick()
{
    // 1 preselects the first filter (PNG); after the dialog, 2 means the JPEG filter was chosen.
    int tipo = 1;
    // Example: athlete 12 with no PastaInicial gives the bare name Historico-12.png; with a folder
    // set, that folder and a slash come first.
    const QString proposto = (PastaInicial.isEmpty() ? QString() : PastaInicial + QLatin1Char('/'))
                             + QStringLiteral("Historico-%1.png").arg(m_historico.Avaliado().Avaliado);
    const QString nome =
        Dialogos().SalvarArquivoTipo(QStringLiteral("Salvar gráfico como"), proposto,
                                     QStringLiteral("PNG (*.png);;JPEG (*.jpg)"), &tipo, QStringLiteral("png"));
    if (nome.isEmpty())
        return;
    const bool jpeg = tipo == 2;
    // TrocarExtensao is given the extension of the chosen type, and GravarImagemGrafico the
    // matching format, so both follow the filter rather than the typed name.
    const QString arquivo = TrocarExtensao(nome, jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    QString erro;
    if (!GravarImagemGrafico(ImagemGrafico(), arquivo, jpeg ? TFormatoImagem::Jpg : TFormatoImagem::Png, &erro))
        MostrarErro(erro);
}
