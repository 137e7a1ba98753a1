/*
 * Dialog that shows one register table in a read-only grid, with buttons and grid keys that
 * insert, alter, delete and search rows through the TCadastro it owns. The grid's current row and
 * the table's cursor are kept in step both ways: clicks and selection moves call MoveTo, and after
 * each action SincronizarGrade selects the table's RecNo in the grid. Each action ends with
 * AtualizarBotoes, which enables buttons from what TCadastro allows. The two subclasses supply
 * Editar, which prepares a reusable edit dialog for the current row and runs it modally, or hands
 * it to ExecutarEdicao when that is set.
 */
#include "store/ui/frmcadastro.h"

#include "common/formatos.h"
#include "common/ui/estilo.h"
#include "store/modelos.h"
#include "store/tabela.h"
#include "store/ui/frmnovoavaliado.h"
#include "store/ui/frmnovogrupo.h"
#include "store/untDM.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmCadastro::TfrmCadastro(TfrmDM& dm, TTipoCadastro tipo, QWidget* pai) : QDialog(pai), m_cadastro(dm, tipo)
{
    const bool avaliados = tipo == TTipoCadastro::Avaliados;
    setWindowTitle(avaliados ? QStringLiteral("Cadastro de Avaliados") : QStringLiteral("Cadastro de Grupos"));
    setWindowIcon(IconeAcao(avaliados ? QStringLiteral("avaliados") : QStringLiteral("grupos")));

    grdCadastro = new QTableView(this);
    grdCadastro->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCadastro->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCadastro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCadastro->setAlternatingRowColors(true);
    grdCadastro->verticalHeader()->setDefaultSectionSize(22);
    grdCadastro->verticalHeader()->hide();
    grdCadastro->horizontalHeader()->setHighlightSections(false);
    grdCadastro->horizontalHeader()->setStretchLastSection(true);
    grdCadastro->installEventFilter(this);
    m_cadastro.Abrir();
    if (avaliados)
        m_modelo = new TModeloAvaliados(dm, this);
    else
        m_modelo = new TModeloGrupos(dm, this);
    grdCadastro->setModel(m_modelo);
    AjustarColunas();
    // A click on the row that is already current emits no currentRowChanged, so this handler moves
    // the table cursor as well.
    connect(grdCadastro, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_cadastro.Tabela().MoveTo(i.row());
        AtualizarBotoes();
    });
    connect(grdCadastro->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // The RecNo check skips MoveTo when the change comes from SincronizarGrade, which selects
        // the row the table is already on.
        if (i.isValid() && i.row() != m_cadastro.Tabela().RecNo())
            m_cadastro.Tabela().MoveTo(i.row());
        AtualizarBotoes();
    });

    // Not auto-default, so a focused button does not become the dialog's default and take Enter.
    auto botao = [this](const char* icone, const char* texto) {
        auto* b = new QPushButton(IconeAcao(QString::fromLatin1(icone)), QString::fromUtf8(texto), this);
        b->setAutoDefault(false);
        b->setIconSize(QSize(20, 20));
        b->setMinimumHeight(32);
        return b;
    };
    btInserir = botao("inserir", "&Inserir");
    btAlterar = botao("alterar", "&Alterar");
    btExcluir = botao("excluir", "&Excluir");
    btLocalizar = botao("localizar", "&Localizar");
    btLocalizarProximo = botao("localizarproximo", "Localizar &Próximo");
    btFechar = botao("fechar", "&Fechar");
    // Only Inserir and Fechar start enabled; AtualizarBotoes, run on every show and after each
    // action, sets the others from TCadastro.
    for (QPushButton* b : {btAlterar, btExcluir, btLocalizar, btLocalizarProximo})
        b->setEnabled(false);
    connect(btInserir, &QPushButton::clicked, this, &TfrmCadastro::Inserir);
    connect(btAlterar, &QPushButton::clicked, this, &TfrmCadastro::Alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmCadastro::Excluir);
    connect(btLocalizar, &QPushButton::clicked, this, &TfrmCadastro::Localizar);
    connect(btLocalizarProximo, &QPushButton::clicked, this, &TfrmCadastro::LocalizarProximo);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btInserir, btAlterar, btExcluir, btLocalizar, btLocalizarProximo})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdCadastro, 1);
    l->addLayout(botoes);
    resize(avaliados ? 900 : 720, 480);
    // Opens the grid at the table's current row rather than at the top.
    SincronizarGrade();
}

TfrmCadastro::~TfrmCadastro() = default;

// Columns as wide as their contents, within reason; the last one takes the rest. Measured
// again when the window first shows: before that the grid has no height, so only its first
// rows were measured (long names further down were cut) and the style's font was not final.
// After an insert or an alteration the columns only widen to a longer text (the first row
// of a list that was empty when the window opened, say); a width the user chose stays.
void TfrmCadastro::AjustarColunas(bool soAlargar)
{
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const int antes = grdCadastro->columnWidth(c);
        grdCadastro->resizeColumnToContents(c);
        // Padded by 12 and kept between 70 and 300: contents of 40 px give 70, 250 give 262, 400
        // give 300. With soAlargar a column the user widened to 350 stays 350 when 262 is
        // measured.
        const int largura = qBound(70, grdCadastro->columnWidth(c) + 12, 300);
        grdCadastro->setColumnWidth(c, soAlargar ? qMax(antes, largura) : largura);
    }
}

void TfrmCadastro::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Only the first show remeasures; later shows keep whatever widths the user set.
    if (!m_colunasAjustadas) {
        m_colunasAjustadas = true;
        // activate() gives the grid its real height first, so resizeColumnToContents sees more
        // than the first few rows.
        if (layout())
            layout()->activate();
        AjustarColunas();
    }
    // Button states and focus are refreshed on every show, not only the first.
    AtualizarBotoes();
    grdCadastro->setFocus();
}

void TfrmCadastro::PosicionarEdicao(QWidget* w)
{
    // Without a Posicionar callback the edit dialog keeps Qt's default placement.
    if (Posicionar)
        Posicionar(w);
}

void TfrmCadastro::AtualizarBotoes()
{
    btAlterar->setEnabled(m_cadastro.PodeAlterar());
    btExcluir->setEnabled(m_cadastro.PodeExcluir());
    btLocalizar->setEnabled(m_cadastro.PodeLocalizar());
    btLocalizarProximo->setEnabled(m_cadastro.PodeLocalizar());
}

void TfrmCadastro::SincronizarGrade()
{
    TTabela& t = m_cadastro.Tabela();
    // An empty table leaves the selection alone; a negative RecNo on a non-empty table is taken as
    // row 0.
    const int linha = t.IsEmpty() ? -1 : qMax(0, t.RecNo());
    if (linha < 0)
        return;
    const QModelIndex i = m_modelo->index(linha, 0);
    // setCurrentIndex emits currentRowChanged; its handler finds the row equal to RecNo and only
    // refreshes buttons, unless RecNo was negative, in which case it moves the table to row 0.
    grdCadastro->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdCadastro->scrollTo(i);
}

void TfrmCadastro::Inserir()
{
    // TCadastro calls back into Editar(true); afterwards the grid follows wherever the table
    // cursor ended up and columns only widen for a longer text.
    m_cadastro.Inserir([this] { return Editar(true); });
    AjustarColunas(true);
    SincronizarGrade();
    AtualizarBotoes();
}

void TfrmCadastro::Alterar()
{
    m_cadastro.Alterar([this] { return Editar(false); });
    AjustarColunas(true);
    SincronizarGrade();
    AtualizarBotoes();
}

void TfrmCadastro::Excluir()
{
    // No column measuring after a delete, so widths stay as they were.
    m_cadastro.Excluir();
    SincronizarGrade();
    AtualizarBotoes();
}

void TfrmCadastro::Localizar()
{
    m_cadastro.Localizar();
    SincronizarGrade();
    AtualizarBotoes();
}

void TfrmCadastro::LocalizarProximo()
{
    m_cadastro.LocalizarProximo();
    SincronizarGrade();
    AtualizarBotoes();
}

bool TfrmCadastro::eventFilter(QObject* obj, QEvent* ev)
{
    // Key presses and releases in the grid are handled here before QTableView sees them.
    if (obj == grdCadastro && (ev->type() == QEvent::KeyPress || ev->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const int tecla = k->key();
        const bool acao =
            tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Insert || tecla == Qt::Key_Delete;
        // F3 is not among these keys, so its release passes through to the view.
        if (ev->type() == QEvent::KeyRelease)
            return acao;  // the release of these keys is swallowed
        // Enter alters the current row; with NoEditTriggers the view would not edit in place
        // anyway.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Alterar();
            return true;
        }
        if (tecla == Qt::Key_Insert) {
            Inserir();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            Excluir();
            return true;
        }
        // Ctrl+F3 continues the last search; F3 alone or with any other modifier starts a new one.
        if (tecla == Qt::Key_F3) {
            if (k->modifiers() & Qt::ControlModifier)
                LocalizarProximo();
            else
                Localizar();
            return true;
        }
    }
    // Every other key and event keeps its normal handling, so arrows and paging still move the
    // grid cursor.
    return QDialog::eventFilter(obj, ev);
}

// ---------------------------------------------------------------- athletes

TfrmCadAvaliados::TfrmCadAvaliados(TfrmDM& dm, QWidget* pai) : TfrmCadastro(dm, TTipoCadastro::Avaliados, pai)
{
    setObjectName(QStringLiteral("frmCadAvaliados"));
    // One edit dialog, bound to tbAvaliados and owned by this window, is reused for every insert
    // and alteration.
    frmNovoAvaliado = new TfrmNovoAvaliado(dm.tbAvaliados, this);
}

TfrmCadAvaliados::~TfrmCadAvaliados() = default;

bool TfrmCadAvaliados::Editar(bool inserindo)
{
    TfrmNovoAvaliado& d = *frmNovoAvaliado;
    TTabela& t = Cadastro().Tabela();
    // On insert the date and sex start blank; on alter they are taken from the table's current
    // row.
    if (inserindo) {
        d.setWindowTitle(QStringLiteral("Novo Avaliado"));
        d.btConfirmar->setText(QStringLiteral("&Inserir"));
        d.DefinirData(QString());
        d.cpSexo->setCurrentIndex(-1);
    } else {
        d.setWindowTitle(QStringLiteral("Alterar Avaliado"));
        d.btConfirmar->setText(QStringLiteral("&Alterar"));
        const QDate nasc = t.Data(QStringLiteral("Nascimento"));
        d.DefinirData(nasc.isValid() ? FormatarData(nasc) : QString());
        // Index 0 stands for F; any other stored value, empty included, selects index 1.
        d.cpSexo->setCurrentIndex(t.Texto(QStringLiteral("Sexo")) == QLatin1String("F") ? 0 : 1);
    }
    d.CarregarLinha();
    // With ExecutarEdicao set the dialog is neither placed nor shown; the callback's answer stands
    // for the dialog's result.
    if (ExecutarEdicao)
        return ExecutarEdicao(d);
    PosicionarEdicao(&d);
    // The result goes back through the lambda in Inserir or Alterar to TCadastro.
    return d.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- groups

TfrmCadGrupos::TfrmCadGrupos(TfrmDM& dm, QWidget* pai) : TfrmCadastro(dm, TTipoCadastro::Grupos, pai)
{
    setObjectName(QStringLiteral("frmCadGrupos"));
    frmNovoGrupo = new TfrmNovoGrupo(dm.tbGrupos, this);
}

TfrmCadGrupos::~TfrmCadGrupos() = default;

bool TfrmCadGrupos::Editar(bool inserindo)
{
    TfrmNovoGrupo& d = *frmNovoGrupo;
    // Groups need only caption and button text set; the rest follows the same path as athletes.
    d.setWindowTitle(inserindo ? QStringLiteral("Novo Grupo") : QStringLiteral("Alterar Grupo"));
    d.btConfirmar->setText(inserindo ? QStringLiteral("&Inserir") : QStringLiteral("&Alterar"));
    d.CarregarLinha();
    if (ExecutarEdicao)
        return ExecutarEdicao(d);
    PosicionarEdicao(&d);
    return d.exec() == QDialog::Accepted;
}
