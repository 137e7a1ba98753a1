/*
 * Runs the evaluations browser. The upper grid lists evaluations, filtered by per-column criteria;
 * the lower grid shows the current evaluation's jumps, with a summary line under it. Moving the
 * upper grid's current row moves the data module's evaluations table, and the jumps grid and the
 * summary follow that table. The selection is counted as none, one or several rows, and
 * RegraSelecao uses that count to decide which buttons are on. Clicking an evaluations heading
 * edits that column's criterion; clicking a jumps heading charts that value in a separate viewer.
 * Posicionar and the Executar hooks, when set, place and run the child dialogs instead of their
 * own exec.
 */
#include "browse/ui/frmconsulta.h"

#include "browse/resumoavaliacao.h"
#include "browse/ui/frmcriterios.h"
#include "browse/ui/frmhistoricoavaliado.h"
#include "browse/ui/frmrelatoriogrupo.h"
#include "browse/ui/imprimiravaliacao.h"
#include "chart/ui/frmvisugrafico.h"
#include "common/dialogos.h"
#include "common/ui/estilo.h"
#include "export/ui/frmexportarexcel.h"
#include "store/modelos.h"
#include "store/untDM.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Drawn behind every cell of a highlighted column.
const QColor kCorDestaque(255, 255, 206);

// Keeps the wait cursor on while the object lives, so every return path restores it.
struct TCursorEspera {
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The jumps grid stops painting while a walk runs and always paints again afterwards.
struct TGradeSuspensa {
    explicit TGradeSuspensa(QWidget* g) : grade(g) { grade->setUpdatesEnabled(false); }
    ~TGradeSuspensa()
    {
        // Updates go back on before update() is called, because a widget with updates off ignores
        // the repaint request.
        grade->setUpdatesEnabled(true);
        grade->update();
    }
    QWidget* grade;
};

// Columns whose field has a criterion (and Avaliacao while any criterion holds) in pale yellow.
class TDelegadoDestaque : public QStyledItemDelegate {
public:
    TDelegadoDestaque(TfrmDM& dm, const TModeloTabela& modelo, QObject* pai)
        : QStyledItemDelegate(pai), m_dm(dm), m_modelo(modelo)
    {
    }

protected:
    // Runs after the base class has filled the option, so the yellow replaces any background the
    // model set. Columns past the model's column list keep their look. The criteria are read at
    // each paint, so a changed criterion shows at the next repaint.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() < m_modelo.Colunas().size()
            && ColunaDestacada(m_dm.Criterios(), m_modelo.Colunas().at(i.column()).Campo))
            o->backgroundBrush = kCorDestaque;
    }

private:
    TfrmDM& m_dm;
    const TModeloTabela& m_modelo;
};

// The indicator column: a small arrow on the current row.
class TIndicador : public QHeaderView {
public:
    explicit TIndicador(QTableView* grade) : QHeaderView(Qt::Vertical, grade), m_grade(grade)
    {
        // Rows are fixed at 20 px and the header is 14 px wide; sectionSizeFromContents returns
        // the same size, so no content can widen it.
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(20);
        setFixedWidth(14);
        setSectionsClickable(false);
    }

protected:
    // Every section gets the button colour and a right and bottom rule. Only the row of the grid's
    // current index also gets a right-pointing triangle, 6 px wide and 10 px tall, centred in the
    // section. The arrow depends on the current row, so the header must be repainted when that row
    // changes, which CorrenteMudou does.
    void paintSection(QPainter* p, const QRect& r, int linha) const override
    {
        p->fillRect(r, palette().button());
        p->setPen(palette().mid().color());
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        if (linha != m_grade->currentIndex().row())
            return;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::black);
        const QPointF c = QRectF(r).center();
        p->drawPolygon(
            QPolygonF({QPointF(c.x() - 3, c.y() - 5), QPointF(c.x() + 3, c.y()), QPointF(c.x() - 3, c.y() + 5)}));
    }
    QSize sectionSizeFromContents(int) const override { return QSize(14, 20); }

private:
    QTableView* m_grade;
};

// Read-only grids that select whole rows, with sorting off. The headings stay clickable because a
// click opens a criterion or a chart instead of sorting.
QTableView* CriarGrade(QWidget* pai)
{
    auto* g = new QTableView(pai);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setAlternatingRowColors(false);
    g->setWordWrap(false);
    g->horizontalHeader()->setHighlightSections(false);
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setSortIndicatorShown(false);
    g->setSortingEnabled(false);
    return g;
}

QPushButton* CriarBotao(const QString& icone, const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(IconeAcao(icone), texto, pai);
    b->setToolTip(dica);
    // With autoDefault off, no button becomes the dialog's default, so Enter in a grid presses
    // none of them.
    b->setAutoDefault(false);
    b->setIconSize(QSize(20, 20));
    b->setMinimumHeight(30);
    return b;
}

}  // namespace

TfrmConsulta::TfrmConsulta(TfrmDM& dm, QWidget* pai) : QDialog(pai), m_consulta(dm), m_dm(dm)
{
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(800, 450);
    PintarFundoPrincipal(this);
    MontarTela();

    // Created after MontarTela and kept hidden until a chart is asked for; its folder starts at
    // m_consulta's PastaExportados.
    m_visu = new TfrmVisuGrafico(this);
    m_visu->PastaInicial = m_consulta.PastaExportados();
    m_visu->hide();
    resize(1000, 640);
}

TfrmConsulta::~TfrmConsulta()
{
    // Deleting a child removes it from the dialog's children, so Qt does not delete it a second
    // time.
    delete m_visu;  // the viewer goes with the browser
    m_visu = nullptr;
}

void TfrmConsulta::MontarTela()
{
    // ---- upper panel: the evaluations
    auto* superior = new QWidget(this);
    superior->setMinimumHeight(180);
    lbAvaliacoes = CriarFaixaTitulo(QStringLiteral("Avaliações"), superior);
    btImprimir = CriarBotaoFerramenta(QStringLiteral("imprimir"), QStringLiteral("Imprimir Avaliação..."), superior);
    btExpExcel =
        CriarBotaoFerramenta(QStringLiteral("excel"), QStringLiteral("Exportar Avaliação para o Excel..."), superior);
    btExpTxt = CriarBotaoFerramenta(QStringLiteral("texto"), QStringLiteral("Exportar Avaliação para arquivo Texto..."),
                                    superior);
    btFechar = CriarBotaoFerramenta(QStringLiteral("fechar"), QStringLiteral("Fechar Consulta..."), superior);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {btImprimir, btExpExcel, btExpTxt})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(btFechar);
    barra->addSpacing(2);

    dbAvaliacoes = CriarGrade(superior);
    dbAvaliacoes->setObjectName(QStringLiteral("dbAvaliacoes"));
    // Several evaluations may be selected at once for export or deletion. The indicator header
    // replaces the row numbers.
    dbAvaliacoes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbAvaliacoes->setVerticalHeader(new TIndicador(dbAvaliacoes));
    m_modeloAvaliacoes = new TModeloAvaliacoes(m_dm, this);
    dbAvaliacoes->setModel(m_modeloAvaliacoes);
    dbAvaliacoes->setItemDelegate(new TDelegadoDestaque(m_dm, *m_modeloAvaliacoes, dbAvaliacoes));
    // The grid sends its key events and its viewport sends its mouse releases through eventFilter.
    dbAvaliacoes->installEventFilter(this);
    dbAvaliacoes->viewport()->installEventFilter(this);

    btSelecionarTodas = CriarBotao(QStringLiteral("selecionar"), QStringLiteral("Selecionar &Todas"),
                                   QStringLiteral("Seleciona todas as avaliações... (CTRL+T)"), superior);
    btExcluirAvaliacao = CriarBotao(QStringLiteral("excluir"), QStringLiteral("E&xcluir Avaliação"),
                                    QStringLiteral("Exclui a Avaliação selecionada..."), superior);
    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(0, 0, 0, 0);
    rodape->addWidget(btSelecionarTodas);
    rodape->addStretch(1);
    rodape->addWidget(btExcluirAvaliacao);
    rodape->addSpacing(8);

    auto* ls = new QVBoxLayout(superior);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(lbAvaliacoes);
    ls->addLayout(barra);
    ls->addWidget(dbAvaliacoes, 1);
    ls->addLayout(rodape);

    // ---- lower panel: the jumps of the current evaluation
    auto* inferior = new QWidget(this);
    inferior->setMinimumHeight(180);
    lbResultados = CriarFaixaTitulo(QStringLiteral("Resultados"), inferior);
    dbResultados = CriarGrade(inferior);
    dbResultados->setObjectName(QStringLiteral("dbResultados"));
    dbResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    dbResultados->verticalHeader()->hide();
    dbResultados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 20 px rows, the same height as the evaluations grid's indicator rows.
    dbResultados->verticalHeader()->setDefaultSectionSize(20);
    // Two-line titles, each line centred.
    dbResultados->horizontalHeader()->setFixedHeight(32);
    dbResultados->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_modeloSaltos = new TModeloSaltos(m_dm, this);
    dbResultados->setModel(m_modeloSaltos);
    btEditarDados = CriarBotao(QStringLiteral("recalcular"), QStringLiteral("Recalcular Potências"),
                               QStringLiteral("Recalcula os valores de Potência pela Altura..."), inferior);
    btHistorico = CriarBotao(QStringLiteral("visualizar"), QStringLiteral("Histórico do Avaliado"),
                             QStringLiteral("Mostra todas as avaliações do avaliado desta avaliação..."), inferior);
    btRelatorioGrupo = CriarBotao(QStringLiteral("imprimir"), QStringLiteral("Relatório do Grupo"),
                                  QStringLiteral("Classifica os avaliados do grupo desta avaliação..."), inferior);
    // One line of statistics of the current evaluation's jumps, under its grid.
    lbResumo = new QLabel(inferior);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    lbResumo->setWordWrap(true);
    lbResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette pr = lbResumo->palette();
    pr.setColor(QPalette::WindowText, Qt::white);
    lbResumo->setPalette(pr);
    auto* li = new QVBoxLayout(inferior);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(lbResultados);
    li->addWidget(dbResultados, 1);
    li->addWidget(lbResumo);
    auto* rodapeInf = new QHBoxLayout;
    rodapeInf->addWidget(btEditarDados);
    rodapeInf->addWidget(btHistorico);
    rodapeInf->addWidget(btRelatorioGrupo);
    rodapeInf->addStretch(1);
    li->addLayout(rodapeInf);

    // The lower panel keeps at least 180 px: the splitter cannot squeeze it further.
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(superior);
    Splitter->addWidget(inferior);
    // Any extra height goes three fifths to the evaluations and two fifths to the jumps.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { dbResultados->viewport()->update(); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(Splitter);

    // Buttons that follow the selection start off; select all, recalculation and close are on.
    for (QWidget* w : {static_cast<QWidget*>(btImprimir), static_cast<QWidget*>(btExpExcel),
                       static_cast<QWidget*>(btExpTxt), static_cast<QWidget*>(btExcluirAvaliacao)})
        w->setEnabled(false);

    connect(btImprimir, &QToolButton::clicked, this, &TfrmConsulta::btImprimirClick);
    connect(btExpExcel, &QToolButton::clicked, this, &TfrmConsulta::btExpExcelClick);
    connect(btExpTxt, &QToolButton::clicked, this, &TfrmConsulta::btExpTxtClick);
    connect(btFechar, &QToolButton::clicked, this, &TfrmConsulta::btFecharClick);
    connect(btSelecionarTodas, &QPushButton::clicked, this, &TfrmConsulta::SelecionarTodas);
    connect(btExcluirAvaliacao, &QPushButton::clicked, this, &TfrmConsulta::btExcluirAvaliacaoClick);
    connect(btEditarDados, &QPushButton::clicked, this, &TfrmConsulta::btEditarDadosClick);
    connect(btHistorico, &QPushButton::clicked, this, &TfrmConsulta::btHistoricoClick);
    connect(btRelatorioGrupo, &QPushButton::clicked, this, &TfrmConsulta::btRelatorioGrupoClick);
    // Only a double click in the NomeAval column opens the history; a double click on any other
    // column does nothing.
    connect(dbAvaliacoes, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == m_modeloAvaliacoes->ColunaDoCampo(QStringLiteral("NomeAval")))
            btHistoricoClick();
    });
    // The summary follows the jumps table; a recalculation's many posts cost one update.
    auto pedirResumo = [this] {
        // m_resumoPendente merges every request made before the event loop runs again into one
        // AtualizarResumo call. For example, a recalculation that changes ten jumps posts ten
        // changes, but the summary is computed once.
        if (m_resumoPendente)
            return;
        m_resumoPendente = true;
        QTimer::singleShot(0, this, &TfrmConsulta::AtualizarResumo);
    };
    connect(&m_dm.tbResultados, &TTabela::DepoisDeMudar, this, pedirResumo);
    connect(m_modeloSaltos, &QAbstractItemModel::dataChanged, this, pedirResumo);
    connect(m_modeloSaltos, &QAbstractItemModel::modelReset, this, pedirResumo);
    // The first summary is computed right away, before any change arrives.
    AtualizarResumo();
    connect(dbAvaliacoes->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmConsulta::dbAvaliacoesTitleClick);
    connect(dbResultados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmConsulta::dbResultadosTitleClick);
    // The current row drives the table's position, and selection changes drive the buttons.
    connect(dbAvaliacoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { CorrenteMudou(atual.row()); });
    connect(dbAvaliacoes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { AplicarRegraSelecao(); });
}

// ---------------------------------------------------------------- selection

void TfrmConsulta::CorrenteMudou(int linha)
{
    // A row of -1 (no current index) leaves the table where it is. The row the table is already on
    // is not moved to again, so SincronizarAtual setting the grid to RecNo causes no second move.
    if (linha >= 0 && linha != m_dm.tbAvaliacoes.RecNo())
        m_dm.tbAvaliacoes.MoveTo(linha);
    // Repaints the indicator so the arrow follows the new current row.
    dbAvaliacoes->verticalHeader()->viewport()->update();
}

int TfrmConsulta::ContarSelecionadas() const
{
    // Returns 0, 1 or 2, where 2 stands for any count above one. A range over several rows ends
    // the count at once. Single-row ranges count as one only while they all lie on the same row.
    int primeira = -1;
    for (const QItemSelectionRange& r : dbAvaliacoes->selectionModel()->selection()) {
        if (!r.isValid() || r.isEmpty())
            continue;
        if (r.height() > 1)
            return 2;
        if (primeira < 0)
            primeira = r.top();
        else if (r.top() != primeira)
            return 2;
    }
    return primeira < 0 ? 0 : 1;
}

QList<int> TfrmConsulta::AvaliacoesSelecionadas() const
{
    // One flag per model row merges overlapping ranges, so each evaluation appears once, in grid
    // order. Rows past the model's row count are ignored.
    std::vector<bool> marcadas(size_t(m_modeloAvaliacoes->rowCount()), false);
    for (const QItemSelectionRange& r : dbAvaliacoes->selectionModel()->selection())
        for (int linha = r.top(); linha <= r.bottom() && linha < int(marcadas.size()); ++linha)
            marcadas[size_t(linha)] = true;
    const TTabela& t = m_dm.tbAvaliacoes;
    QList<int> numeros;
    for (size_t i = 0; i < marcadas.size(); ++i)
        if (marcadas[i])
            numeros << t.ChaveNaPosicao(int(i));  // the keys alone: no row is read
    return numeros;
}

void TfrmConsulta::AplicarRegraSelecao()
{
    const TEstadoSelecao e = RegraSelecao(ContarSelecionadas());
    btImprimir->setEnabled(e.Imprimir);
    btExpExcel->setEnabled(e.ExpExcel);
    btExpTxt->setEnabled(e.ExpTxt);
    btSelecionarTodas->setEnabled(e.SelecionarTodas);
    btExcluirAvaliacao->setEnabled(e.Excluir);
    // The delete button's label and tip change with the count, as RegraSelecao returns them.
    btExcluirAvaliacao->setText(e.TextoExcluir);
    btExcluirAvaliacao->setToolTip(e.DicaExcluir);
}

// Puts the grid's current row (selected alone) on the table's current evaluation.
void TfrmConsulta::SincronizarAtual()
{
    const int linha = m_dm.tbAvaliacoes.IsEmpty() ? -1 : m_dm.tbAvaliacoes.RecNo();
    // With no evaluation there is no row, so the selection is only cleared.
    if (linha < 0) {
        dbAvaliacoes->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex i = m_modeloAvaliacoes->index(linha, 0);
    // setCurrentIndex fires currentRowChanged, but CorrenteMudou finds the table already on that
    // row.
    dbAvaliacoes->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dbAvaliacoes->scrollTo(i);
}

void TfrmConsulta::SelecionarTodas()
{
    // Ctrl+A and Ctrl+T reach here even while the button is off, so this check stops them too.
    if (!btSelecionarTodas->isEnabled())
        return;
    TCursorEspera cursor;
    const QModelIndex atual = dbAvaliacoes->currentIndex();
    // Updates stay off while the selection is replaced, so the grid repaints once.
    dbAvaliacoes->setUpdatesEnabled(false);
    const int n = m_modeloAvaliacoes->rowCount();
    if (n > 0) {
        // Every row that passes the filter, as one range.
        const QItemSelection todas(m_modeloAvaliacoes->index(0, 0),
                                   m_modeloAvaliacoes->index(n - 1, m_modeloAvaliacoes->columnCount() - 1));
        dbAvaliacoes->selectionModel()->select(todas, QItemSelectionModel::ClearAndSelect);
    } else {
        dbAvaliacoes->selectionModel()->clearSelection();
    }
    // The current index is put back with NoUpdate, so the selection is untouched and the current
    // evaluation stays the same.
    if (atual.isValid())
        dbAvaliacoes->selectionModel()->setCurrentIndex(atual, QItemSelectionModel::NoUpdate);
    dbAvaliacoes->setUpdatesEnabled(true);
    // This runs after selectionChanged has already called AplicarRegraSelecao, so it overrides
    // that result. The button stays off until the next selection change.
    btSelecionarTodas->setEnabled(false);
}

// ---------------------------------------------------------------- showing

void TfrmConsulta::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Only the first show adjusts the columns, because AjustarColunas needs the viewport widths
    // the grids have once the dialog is shown.
    if (m_colunasAjustadas)
        return;
    AjustarColunas();
    m_colunasAjustadas = true;
    if (!m_dm.tbAvaliacoes.IsEmpty()) {
        SincronizarAtual();
        AplicarRegraSelecao();
        // Select all is offered from the start only when there is something to select.
        btSelecionarTodas->setEnabled(true);
    }
    dbAvaliacoes->setFocus();
}

void TfrmConsulta::resizeEvent(QResizeEvent* ev)
{
    QDialog::resizeEvent(ev);
    // Before the first show the viewport widths are not yet meaningful, so resizes are ignored
    // until then.
    if (m_colunasAjustadas)
        AjustarColunas();
}

namespace {
constexpr int kLarguraMaximaConteudo = 360;  // px: one long remark does not take the grid
}

void TfrmConsulta::AjustarColunas()
{
    const QFontMetrics fm = dbAvaliacoes->fontMetrics();
    const auto& colunas = m_modeloAvaliacoes->Colunas();
    int soma = 0;
    for (int c = 0; c < colunas.size(); ++c) {
        int px = colunas.at(c).LarguraPx;
        // For example, with LarguraPx 0, LarguraCaracteres 8, a '0' 7 px wide and a 50 px title,
        // the width is max(56, 50) + 12 = 68 px. A column with no character count is treated as 10
        // characters wide.
        if (px <= 0) {
            // The field's own width: its characters or its title, whichever is wider.
            const int caracteres = colunas.at(c).LarguraCaracteres > 0 ? colunas.at(c).LarguraCaracteres : 10;
            px = qMax(fm.horizontalAdvance(QLatin1Char('0')) * caracteres, fm.horizontalAdvance(colunas.at(c).Titulo))
                 + 12;
        }
        // Never narrower than its heading or the whole texts it shows (lookups are carried
        // whole); the user may still narrow a column by hand.
        dbAvaliacoes->resizeColumnToContents(c);  // the rows in view
        px = qMax(px, qMin(dbAvaliacoes->columnWidth(c), kLarguraMaximaConteudo));
        const QFontMetrics fh = dbAvaliacoes->horizontalHeader()->fontMetrics();
        px = qMax(px, fh.horizontalAdvance(colunas.at(c).Titulo) + 16);
        // The last column takes what is left of the viewport after the others and a 44 px margin,
        // so the columns fill the width. For example, a 900 px viewport, 700 px for the others and
        // a last column of 100 px gives 900 - 44 - 700 - 100 = 56 more, so 156 px. With nothing
        // left, the column keeps its own width.
        if (c == colunas.size() - 1) {
            const int folga = dbAvaliacoes->viewport()->width() - 44 - soma - px;
            if (folga > 0)
                px += folga;
        }
        dbAvaliacoes->setColumnWidth(c, px);
        soma += px;
    }
    // Each jumps column gets a sixth of the viewport less 44 px, but at least 40 px and never less
    // than its heading's size hint. For example, a 644 px viewport gives 100 px.
    const int largura = dbResultados->viewport()->width() - 44;
    for (int c = 0; c < m_modeloSaltos->columnCount(); ++c)
        dbResultados->setColumnWidth(
            c, qMax(qMax(40, qRound(largura / 6.0)), dbResultados->horizontalHeader()->sectionSizeHint(c)));
}

// ---------------------------------------------------------------- keys and clicks

bool TfrmConsulta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == dbAvaliacoes) {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // Both shortcuts are consumed, so the grid's own select-all never runs.
            if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_A || k->key() == Qt::Key_T)) {
                SelecionarTodas();
                return true;
            }
            // Any other key press repaints the rows, so the highlighting follows keyboard moves.
            dbAvaliacoes->viewport()->update();
        } else if (ev->type() == QEvent::KeyRelease) {
            // By key or mouse release the selection has settled, so the buttons are computed again
            // then as well.
            AplicarRegraSelecao();
        }
    } else if (obj == dbAvaliacoes->viewport() && ev->type() == QEvent::MouseButtonRelease) {
        AplicarRegraSelecao();
    }
    return QDialog::eventFilter(obj, ev);
}

void TfrmConsulta::dbAvaliacoesTitleClick(int coluna)
{
    const auto& colunas = m_modeloAvaliacoes->Colunas();
    // A heading past the model's column list does nothing.
    if (coluna < 0 || coluna >= colunas.size())
        return;
    dbAvaliacoes->viewport()->update();
    const QString campo = colunas.at(coluna).Campo;
    TfrmCriterios d(this);
    d.cpCampo->setText(colunas.at(coluna).Titulo);
    const TCriterioCampo atual = CriterioDoCampo(m_dm.Criterios(), campo);
    // An existing criterion for this field prefills the dialog's choice and value.
    if (atual.Existe) {
        d.cpCriterio->setCurrentIndex(atual.Codigo);
        d.cpValor->setText(atual.Valor);
    }
    if (Posicionar)
        Posicionar(&d);
    if (ExecutarCriterios)
        ExecutarCriterios(&d);
    else
        d.exec();
    // EditarCriterio gets the dialog's result, choice and value, and returns the criteria it
    // dropped, as entries split at '='. The filter may have changed the rows, so the grid is set
    // again to the table's current evaluation.
    const QStringList removidas =
        m_consulta.EditarCriterio(campo, d.Resultado(), d.cpCriterio->currentIndex(), d.cpValor->text());
    SincronizarAtual();
    AplicarRegraSelecao();
    dbAvaliacoes->viewport()->update();
    for (const QString& entrada : removidas) {
        // The character right after the first '=' is left out of the value. The name's
        // tbAvaliacoes prefix is stripped to find the column, whose title is shown; the raw name
        // is shown when no column has that field.
        const QString nome = entrada.section(QLatin1Char('='), 0, 0);
        const QString valor = entrada.section(QLatin1Char('='), 1).mid(1);
        const int c = m_modeloAvaliacoes->ColunaDoCampo(nome.mid(QStringLiteral("tbAvaliacoes").size()));
        const QString titulo = c >= 0 ? colunas.at(c).Titulo : nome;
        Avisar(QStringLiteral("\"%1\" não é um valor válido para o campo %2.\rO critério foi removido.")
                   .arg(valor, titulo));
    }
}

void TfrmConsulta::dbResultadosTitleClick(int coluna)
{
    // Only headings 1 to 5 chart; column 0 and any later column do nothing.
    if (coluna < 1 || coluna > 5)
        return;  // only the value columns chart
    // The viewer is sized and placed only while hidden, so an open viewer keeps the size and place
    // the user gave it.
    if (!m_visu->isVisible()) {
        // Sized to the browser (the main window's work area) and placed over it.
        m_visu->resize(size());
        if (Posicionar)
            Posicionar(m_visu);
    }
    QString erro;
    bool ok;
    {
        TCursorEspera cursor;
        TGradeSuspensa suspensa(dbResultados);
        ok = DesenharGraficoAvaliacao(m_dm, m_visu->Superficie(), &erro);
    }
    // On failure only the message shows; the viewer keeps what it had.
    if (!ok) {
        Avisar(erro);
        return;
    }
    // The jumps just charted, kept for the redraws of a resized viewer.
    auto saltos = std::make_shared<TDados>(dados);
    m_visu->Redesenhar = [saltos](QImage& superficie) { DesenharGraficoSaltos(*saltos, superficie); };
    m_visu->MostrarGrafico();
}

// ---------------------------------------------------------------- buttons

void TfrmConsulta::btImprimirClick()
{
    // With no evaluations there is nothing to print.
    if (m_dm.tbAvaliacoes.IsEmpty())
        return;
    // The browser stays open under the preview until the preview is closed.
    btFechar->setEnabled(false);
    {
        TGradeSuspensa suspensa(dbResultados);
        ImprimirAvaliacao(m_dm, this);
    }
    btFechar->setEnabled(true);
}

void TfrmConsulta::btExpExcelClick()
{
    // The keys are taken before the export starts moving tbAvaliacoes.
    const QList<int> numeros = AvaliacoesSelecionadas();
    const int atual = m_dm.tbAvaliacoes.RecNo();
    {
        // The export makes each evaluation current in turn: the jumps grid stays still meanwhile.
        TGradeSuspensa suspensa(dbResultados);
        ExportarAvaliacoesExcel(m_dm, numeros, this, Posicionar);
        // Back on the evaluation the user was on (the selection stays), its first jump.
        if (atual >= 0)
            m_dm.tbAvaliacoes.MoveTo(atual);
        m_dm.tbResultados.First();
    }
}

void TfrmConsulta::btExpTxtClick()
{
    if (m_dm.tbAvaliacoes.IsEmpty())
        return;
    // As with printing, close stays off while the export runs.
    btFechar->setEnabled(false);
    {
        TGradeSuspensa suspensa(dbResultados);
        m_consulta.ExportarTexto();
    }
    btFechar->setEnabled(true);
}

void TfrmConsulta::btFecharClick()
{
    close();
}

void TfrmConsulta::btExcluirAvaliacaoClick()
{
    const QList<int> numeros = AvaliacoesSelecionadas();
    // If nothing is selected, or nothing was deleted, the grid is left as it is. Otherwise the
    // rows have shifted, so the grid is set again to the table's current evaluation.
    if (numeros.isEmpty())
        return;
    const QList<int> excluidas = m_consulta.ExcluirAvaliacoes(numeros);
    if (excluidas.isEmpty())
        return;
    SincronizarAtual();
    AplicarRegraSelecao();
}

void TfrmConsulta::btEditarDadosClick()
{
    // The grid stays suspended for the whole recalculation; its many jump changes reach the
    // summary as one update through pedirResumo.
    TGradeSuspensa suspensa(dbResultados);
    m_consulta.RecalcularPotencias();
}

// ---------------------------------------------------------------- summary and history

void TfrmConsulta::AtualizarResumo()
{
    // The flag is cleared first, so any change after this point schedules a fresh update.
    m_resumoPendente = false;
    const bool temAvaliacao = !m_dm.tbAvaliacoes.IsEmpty();
    btHistorico->setEnabled(temAvaliacao);
    btRelatorioGrupo->setEnabled(temAvaliacao);
    // Computed from every row of tbResultados as it stands; the text is empty when there is no
    // evaluation.
    lbResumo->setText(temAvaliacao ? TResumoAvaliacao::Calcular(SaltosDaTabela(m_dm.tbResultados)).Linha() : QString());
}

void TfrmConsulta::btHistoricoClick()
{
    if (m_dm.tbAvaliacoes.IsEmpty()) {
        Avisar(QStringLiteral("Pelo menos uma avaliação deve ser selecionada!"));
        return;
    }
    std::unique_ptr<TfrmHistoricoAvaliado> h;
    {
        TCursorEspera cursor;
        // Opens on the current evaluation's Avaliado and TipoSalto. The wait cursor lasts only
        // while the dialog loads, not while it runs.
        h.reset(new TfrmHistoricoAvaliado(m_dm, m_dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliado")),
                                          m_dm.tbAvaliacoes.Inteiro(QStringLiteral("TipoSalto")), this));
    }
    // If loading fails, only the error is shown and no dialog opens.
    if (!h->Carregado()) {
        MostrarErro(h->Erro());
        return;
    }
    h->PastaInicial = m_consulta.PastaExportados();
    // Sized to the browser, like the chart viewer.
    h->resize(size());
    if (Posicionar)
        Posicionar(h.get());
    if (ExecutarHistorico)
        ExecutarHistorico(h.get());
    else
        h->exec();
}

void TfrmConsulta::btRelatorioGrupoClick()
{
    if (m_dm.tbAvaliacoes.IsEmpty()) {
        Avisar(QStringLiteral("Pelo menos uma avaliação deve ser selecionada!"));
        return;
    }
    // The last 30 days; for an older evaluation the 30 days up to its own, so that it is in
    // the report.
    const QDate hoje = QDate::currentDate();
    const QDate data = m_dm.tbAvaliacoes.Valor(QStringLiteral("Data")).toDate();
    // For example, an evaluation 45 days old gives its own date as the end, while one 10 days old
    // gives today. An invalid date also gives today.
    const QDate fim = data.isValid() && data < hoje.addDays(-30) ? data : hoje;
    std::unique_ptr<TfrmRelatorioGrupo> r;
    {
        TCursorEspera cursor;
        // The report covers the current evaluation's Grupo and TipoSalto up to that end date.
        r.reset(new TfrmRelatorioGrupo(m_dm, m_dm.tbAvaliacoes.Inteiro(QStringLiteral("Grupo")),
                                       m_dm.tbAvaliacoes.Inteiro(QStringLiteral("TipoSalto")), fim, this));
    }
    r->PastaInicial = m_consulta.PastaExportados();
    r->resize(size());
    if (Posicionar)
        Posicionar(r.get());
    if (ExecutarRelatorioGrupo)
        ExecutarRelatorioGrupo(r.get());
    else
        r->exec();
}
