/*
 * Builds the run's display: a work area whose grid, five value panels and chart are placed by
 * hand, with the log panel laid out beside it. A resize of the work area reaches eventFilter,
 * which calls LayoutPaineis. That method takes the panel rectangles for the current width and
 * sizes each value font to its panel, then emits Redimensionado. Mostrar resets the values, shows
 * the log panel or not, and lays the panels out again. The two log buttons clear the text or write
 * it line by line to a chosen file.
 */
#include "measure/ui/painelcoleta.h"

#include "common/dialogos.h"
#include "common/ui/estilo.h"
#include "measure/painelcoleta.h"
#include "measure/ui/rotuloajustavel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The selectors match the object names that CriarPainelValor gives each panel, title and value, so
// a renamed object loses its style.
const char* kEstiloPainel = "QFrame#painelValor { background: #12362a; border: 1px solid #3f7d63; border-radius: 6px; }"
                            "QLabel#tituloValor { color: #cfe8dc; font-size: 12px; font-weight: bold; }"
                            "QLabel#valor { color: #ffffff; font-weight: bold; }";
}  // namespace

TPainelColeta::TPainelColeta(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("pnColeta"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    m_area = new QWidget(this);
    m_area->setStyleSheet(QString::fromLatin1(kEstiloPainel));
    // The children of m_area have no layout, so this filter's resize handling is the only thing
    // that places them.
    m_area->installEventFilter(this);
    h->addWidget(m_area, 1);

    // Results grid.
    pnResultados = new QFrame(m_area);
    pnResultados->setObjectName(QStringLiteral("pnResultados"));
    grdResultados = new QTableView(pnResultados);
    grdResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResultados->verticalHeader()->hide();
    grdResultados->setAlternatingRowColors(true);
    // All six columns share the grid's fixed width, no sideways scrolling to reach the powers:
    // the first and last take what their titles need, the others share the rest.
    QHeaderView* cabecalho = grdResultados->horizontalHeader();
    cabecalho->setMinimumSectionSize(20);
    cabecalho->setSectionResizeMode(QHeaderView::Stretch);
    // A model can change the number of columns, so the two edge columns are set to fit their
    // contents again each time. The first and last columns take the width their contents need, and
    // the middle ones stretch.
    connect(cabecalho, &QHeaderView::sectionCountChanged, this, [cabecalho](int, int novo) {
        if (novo > 0) {
            cabecalho->setSectionResizeMode(0, QHeaderView::ResizeToContents);
            cabecalho->setSectionResizeMode(novo - 1, QHeaderView::ResizeToContents);
        }
    });
    auto* lr = new QVBoxLayout(pnResultados);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(grdResultados);

    pnTempoSolo = CriarPainelValor(QStringLiteral("Tempo de Solo (ms)"), &instTempoSolo);
    pnTempoAr = CriarPainelValor(QStringLiteral("Tempo de Ar (ms)"), &instTempoAr);
    pnPotenciaW = CriarPainelValor(QStringLiteral("Potência (W)"), &instPotenciaW);
    pnPotenciaWKg = CriarPainelValor(QStringLiteral("Potência (W/Kg)"), &instPotenciaWKg);
    pnAltura = CriarPainelValor(QStringLiteral("Altura (cm)"), &instAltura);
    // A child of the height panel, so it is drawn inside it; LayoutPaineis places it below the
    // value.
    instErro = new TRotuloAjustavel(QString(), pnAltura);
    instErro->setObjectName(QStringLiteral("instErro"));
    instErro->setAlignment(Qt::AlignCenter);
    instErro->setStyleSheet(QStringLiteral("color: #ffb347; font-weight: bold;"));

    pnGfc = new QFrame(m_area);
    pnGfc->setObjectName(QStringLiteral("pnGfc"));
    pnGfc->setStyleSheet(QStringLiteral("QFrame#pnGfc { background: white; border: 1px solid #3f7d63; }"));
    imGfc01 = new QLabel(pnGfc);
    imGfc01->setObjectName(QStringLiteral("imGfc01"));
    imGfc01->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* lg = new QVBoxLayout(pnGfc);
    lg->setContentsMargins(1, 1, 1, 1);
    lg->addWidget(imGfc01);

    // Log panel on the right edge.
    pnLog = new QFrame(this);
    pnLog->setObjectName(QStringLiteral("pnLog"));
    pnLog->setFixedWidth(300);
    pnLog->setStyleSheet(QStringLiteral("QFrame#pnLog { background: #e9efec; }"));
    auto* btLimpar = new QPushButton(IconeAcao(QStringLiteral("limpar")), QStringLiteral("&Limpar"), pnLog);
    auto* btSalvar = new QPushButton(IconeAcao(QStringLiteral("salvar")), QStringLiteral("&Salvar"), pnLog);
    btLimpar->setObjectName(QStringLiteral("btLimparLog"));
    btSalvar->setObjectName(QStringLiteral("btSalvarLog"));
    connect(btLimpar, &QPushButton::clicked, this, &TPainelColeta::LimparLog);
    connect(btSalvar, &QPushButton::clicked, this, &TPainelColeta::SalvarLog);
    mmLog = new QPlainTextEdit(pnLog);
    mmLog->setReadOnly(true);
    mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmLog->setStyleSheet(QStringLiteral("font-family: 'Liberation Mono', monospace; font-size: 11px;"));
    auto* lb = new QHBoxLayout;
    lb->addWidget(btLimpar);
    lb->addWidget(btSalvar);
    auto* ll = new QVBoxLayout(pnLog);
    ll->setContentsMargins(4, 4, 4, 4);
    ll->addLayout(lb);
    ll->addWidget(mmLog, 1);
    // Stays hidden and disabled until Mostrar(true).
    pnLog->hide();
    pnLog->setEnabled(false);
    h->addWidget(pnLog);
}

QFrame* TPainelColeta::CriarPainelValor(const QString& titulo, QLabel** valor)
{
    auto* p = new QFrame(m_area);
    p->setObjectName(QStringLiteral("painelValor"));
    auto* t = new QLabel(titulo, p);
    t->setObjectName(QStringLiteral("tituloValor"));
    // A fixed title spot; only the value label is placed again on each resize.
    t->setGeometry(10, 4, 170, 18);
    auto* v = new TRotuloAjustavel(QStringLiteral("0"), p);
    v->setObjectName(QStringLiteral("valor"));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *valor = v;
    m_paineisValor.append(p);
    return p;
}

bool TPainelColeta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == m_area && ev->type() == QEvent::Resize)
        LayoutPaineis();
    // Never consumes the event; the resize still reaches m_area.
    return QWidget::eventFilter(obj, ev);
}

void TPainelColeta::LayoutPaineis()
{
    const int largura = m_area->width();
    const int altura = m_area->height();
    // The rectangles depend on the width alone; the height only matters to the chart and the
    // height panel.
    const TLayoutPaineis l = CalcularLayoutPaineis(largura);
    pnTempoSolo->setGeometry(l.TempoSolo);
    pnTempoAr->setGeometry(l.TempoAr);
    pnPotenciaW->setGeometry(l.PotenciaW);
    pnPotenciaWKg->setGeometry(l.PotenciaWKg);
    pnAltura->setGeometry(l.Altura);
    // Each value sized so that its longest usual text fits whole in either arrangement; the
    // four small panels share one size. A longer text still shrinks on its own.
    QFont negrito = instTempoSolo->font();
    negrito.setBold(true);
    // 8 px margin on each side, the same x offset of 8 at which the values are placed.
    const int larguraPequeno = pnTempoSolo->width() - 16;
    QFont f = negrito;
    // Starts at 60% of the value height and never goes above 16 px less than that... with
    // alturaValor 50 the limit is 30 px, with 20 it is raised to 16. The size then drops until
    // each sample fits in the panel width less 4 px.
    f.setPixelSize(TRotuloAjustavel::TamanhoQueCabe(
        negrito, {QStringLiteral("9999"), QStringLiteral("-999"), QStringLiteral("99,99")}, larguraPequeno - 4,
        qMax(16, l.alturaValor * 6 / 10)));
    for (QFrame* p : m_paineisValor) {
        // Found by the object name CriarPainelValor gave the value label.
        QLabel* v = p->findChild<QLabel*>(QStringLiteral("valor"));
        if (p == pnAltura) {
            const int larguraValor = qMax(0, p->width() - 16);
            QFont fa = negrito;
            // For a 200 px high panel the limit is 90 px, then it shrinks until "100,0" fits the
            // panel width; it never goes below 14 px and never above 160.
            fa.setPixelSize(TRotuloAjustavel::TamanhoQueCabe(negrito, {QStringLiteral("100,0")}, larguraValor - 4,
                                                             qMin(160, qMax(20, p->height() * 45 / 100)), 14));
            v->setFont(fa);
            v->setAlignment(Qt::AlignCenter);
            // The value starts at y 24 and ends 40 px above the bottom of the panel; instErro
            // takes the 30 px from 38 px above the bottom.
            v->setGeometry(8, 24, larguraValor, p->height() - 64);
            QFont fe = negrito;
            fe.setPixelSize(TRotuloAjustavel::TamanhoQueCabe(
                negrito, {QStringLiteral("Altura Máxima"), QStringLiteral("Altura Mínima")}, larguraValor - 4, 18, 8));
            instErro->setFont(fe);
            instErro->setGeometry(8, p->height() - 38, larguraValor, 30);
        } else {
            v->setFont(f);
            v->setGeometry(8, 22, larguraPequeno, l.alturaValor);
        }
    }
    // The grid keeps a fixed 380 by 278 spot at the top left, whatever the width.
    pnResultados->setGeometry(10, 10, 380, 278);
    // 298 is the grid's 10 + 278 plus a 10 px gap; the chart takes the rest of the width and
    // height less 10 px margins, clamped to zero on a small area.
    pnGfc->setGeometry(10, 298, qMax(0, largura - 20), qMax(0, altura - 308));
    // Emitted after every panel is placed, so that listeners can work with the final sizes.
    emit Redimensionado();
}

void TPainelColeta::Mostrar(bool logar)
{
    pnLog->setVisible(logar);
    pnLog->setEnabled(logar);
    instTempoSolo->setText(QStringLiteral("0"));
    instTempoAr->setText(QStringLiteral("0"));
    instPotenciaW->setText(QStringLiteral("0"));
    // Each zero is in the format of its own value: whole numbers, two decimals for W/Kg and one
    // for the height.
    instPotenciaWKg->setText(QStringLiteral("0,00"));
    instAltura->setText(QStringLiteral("0,0"));
    instErro->clear();
    // Without this, the panels would be laid out for the width m_area had before the log panel
    // changed.
    layout()->activate();  // the width the log panel leaves, before the panels take it
    LayoutPaineis();
}

// ---------------------------------------------------------------- log panel

void TPainelColeta::LimparLog()
{
    mmLog->clear();
}

void TPainelColeta::SalvarLog()
{
    const QString proposto = NomeArquivoLog(QDateTime::currentDateTime());
    const QString caminho =
        Dialogos().SalvarArquivo(QStringLiteral("Salvar Log"), proposto, QStringLiteral("Texto (*.txt)"));
    // An empty path means the save dialog was cancelled; nothing is written and no error is shown.
    if (caminho.isEmpty())
        return;
    // Written one line per row of the log text.
    if (!GravarLinhasLog(caminho, mmLog->toPlainText().split(QLatin1Char('\n'))))
        MostrarErro(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
}
