/*
 * Builds and runs the main window: the data module, device detection, actions, menus, a toolbar
 * with an interface panel and a clock, and a stacked work area that shows either the logo page or
 * a collection area supplied from outside. Busy-group actions are enabled only while the owner
 * asks for them and the count of open dialogs is zero; while any dialog is open the sensor timer
 * is also paused. Closing goes through the backup decision unless a close is authorized from
 * inside. When the database is not ready, construction stops early and most controls are never
 * built.
 */
#include "app/ui/untPrincipal.h"

#include "app/regrasprincipal.h"
#include "app/ui/frmestatisticas.h"
#include "app/ui/frmparametros.h"
#include "app/ui/frmsobre.h"
#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/ui/estilo.h"
#include "common/ui/frmprogbar.h"
#include "common/untTiposFuncoes.h"
#include "link/deteccao.h"
#include "link/untProtocolo.h"
#include "store/ui/frmcadastro.h"
#include "store/untDM.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {
// Side of each toolbar button, and the height of the interface panel and of the clock, in pixels.
constexpr int kBotao = 42;

// Restores the normal cursor however the scope ends.
struct TCursorOcupado {
    TCursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorOcupado() { Liberar(); }
    // Liberar restores the cursor early, before a modal dialog runs; ativo turns the destructor's
    // later call into a no-op, so each override is restored exactly once.
    void Liberar()
    {
        if (ativo)
            QApplication::restoreOverrideCursor();
        ativo = false;
    }
    bool ativo = true;
};
}  // namespace

TfrmPrincipal::TfrmPrincipal(const QString& pastaDados, QWidget* pai, const TAcessoPorta* acesso) : QMainWindow(pai)
{
    // 1. busy cursor; 2. folders and configuration path
    TCursorOcupado cursor;
    // The folders must be set before the data module, which is created from PastaDados.
    Pastas() = FormarPastas(pastaDados);

    // 3. the data module
    m_dm = std::make_unique<TfrmDM>(Pastas().PastaDados);
    // On failure the constructor returns with m_iniciado false, so closeEvent accepts any close
    // and the destructor does not close the port.
    if (!m_dm->BancoPronto()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(m_dm->MensagemErro()), qPrintable(m_dm->DetalheErro()));
        // The wait cursor is restored first so it does not stay over the message box.
        cursor.Liberar();
        MensagemBox(TextoSemBancoDeDados(), QStringLiteral("Erro"), TTipoMensagem::Erro, mbOK);
        return;
    }

    // 4. pictures and the window's controls
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowIcon(IconeAcao(QStringLiteral("logo")));
    setMinimumSize(1024, 626);
    // When given, acesso replaces the default port access used by detection.
    m_deteccao = new TDeteccao(acesso ? *acesso : TDeteccao::AcessoPadrao(), this);
    CriarAcoes();
    CriarMenus();
    CriarToolbar();
    CriarAreaCentral();
    m_textoStatus = new QLabel(this);
    statusBar()->addWidget(m_textoStatus, 1);
    statusBar()->setSizeGripEnabled(true);
    connect(m_deteccao, &TDeteccao::Atualizado, this, &TfrmPrincipal::AtualizarStatus);
    // The signal's argument is not used; each of the four LED pictures is shown or hidden from the
    // detection's Led state.
    connect(m_deteccao, &TDeteccao::LedMudou, this, [this](int) {
        imSensorVerde->setVisible(m_deteccao->Led().Visivel(ledVerde));
        imSensorAmarelo->setVisible(m_deteccao->Led().Visivel(ledAmarelo));
        imSensorVermelho->setVisible(m_deteccao->Led().Visivel(ledVermelho));
        imSensorCinza->setVisible(m_deteccao->Led().Visivel(ledCinza));
    });

    // 5. version in the caption
    const QString titulo = QStringLiteral("Orvalis [Versão: ") + VersaoPrograma() + QStringLiteral("]");
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    setWindowTitle(titulo);

    // 6. comma decimals and dd/mm/yyyy dates for the whole process
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 7. keys read once
    const TConfigInicial inicial = LerConfigInicial(Configuracao());
    // These values are read from the configuration file only here; the action handlers update
    // Laboratorio and Avaliador later.
    Laboratorio = inicial.Laboratorio;
    Avaliador = inicial.Avaliador;
    ::NomePorta = inicial.Serial;
    BackupCont = inicial.BackupCont;

    // 8. the port list starts empty (the status timer fills it)

    // 9. busy group on, status timer on
    HabilitarAcoes(true);
    HabilitarSensor(true);

    // 10. the shared progress window
    m_progBar = new TfrmProgBar(this);
    // The progress window asks the main window to place it, so it is centered over the work area
    // like the other dialogs.
    m_progBar->Posicionar_ = [this](QWidget* w) { CentralizarDialogo(w); };
    InstalarProgresso(m_progBar);

    // Set only when construction got this far; closeEvent and the destructor check it.
    m_iniciado = true;
}

TfrmPrincipal::~TfrmPrincipal()
{
    // The progress window is removed only while it is still the one installed, so one installed
    // later by other code is left in place.
    if (m_progBar && &Progresso() == static_cast<IProgresso*>(m_progBar))
        InstalarProgresso(nullptr);
    // m_deteccao is null when construction stopped early, hence the check.
    if (m_deteccao)
        m_deteccao->tmSensor().stop();
    // Chart buffer, port, data module, in this order.
    if (LiberarGrafico)
        LiberarGrafico();
    if (m_iniciado)
        FecharPorta(PortaSerial);
    m_dm.reset();
}

// ---------------------------------------------------------------- actions

void TfrmPrincipal::CriarAcoes()
{
    // One row per action: where the pointer is stored, the object name, the icon name, the text,
    // the tip and the shortcut.
    struct TDef {
        QAction** acao;
        const char* nome;
        const char* icone;
        const char* texto;
        const char* dica;
        QKeySequence atalho;
    };
    const TDef defs[] = {
        {&CadAvaliados, "CadAvaliados", "avaliados", "&Avaliados", "Cadastro de Avaliados",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A)},
        {&CadGrupos, "CadGrupos", "grupos", "&Grupos", "Cadastro de Grupos",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G)},
        {&CadLaboratorio, "CadLaboratorio", "laboratorio", "&Laboratório", "Cadastro do Laboratório",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L)},
        {&CadAvaliador, "CadAvaliador", "avaliador", "A&valiador", "Cadastro do Avaliador",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_V)},
        {&NovaAvaliacao, "NovaAvaliacao", "nova", "&Nova", "Nova Avaliação",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N)},
        {&VisualizarAvaliacao, "VisualizarAvaliacao", "visualizar", "&Vizualizar", "Visualizar Avaliações",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V)},
        {&ImportarAvaliados, "ImportarAvaliados", "avaliados", "&Importar Avaliados…",
         "Importa avaliados de uma planilha ou arquivo texto", QKeySequence()},
        {&RelatorioGrupo, "RelatorioGrupo", "imprimir", "&Relatório do Grupo…",
         "Classifica os avaliados de um grupo num período", QKeySequence()},
        {&Comunicacao, "Comunicacao", "comunicacao", "&Comunicação", "Configurar Comunicação",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
        {&Parametros, "Parametros", "parametros", "&Parâmetros", "Parâmetros do Sistema",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)},
        {&Backup, "Backup", "backup", "&Backup", "Backup do Sistema", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B)},
        {&Fechar, "Fechar", "fechar", "&Fechar", "Finalizar o Sistema", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {&Sobre, "Sobre", "sobre", "&Sobre o Orvalis...", "", QKeySequence()},
        {&Estatisticas, "Estatisticas", "sobre", "&Estatísticas…", "O que os números significam", QKeySequence()},
    };
    for (const TDef& d : defs) {
        // Texts and tips hold accented letters and ellipses and are decoded as UTF-8; names and
        // icon names are plain Latin-1.
        auto* a = new QAction(IconeAcao(QString::fromLatin1(d.icone)), QString::fromUtf8(d.texto), this);
        a->setObjectName(QString::fromLatin1(d.nome));
        const QString dica = QString::fromUtf8(d.dica);
        // An empty tip, as for Sobre, falls back to the icon text for the tooltip, while the
        // status tip stays empty.
        a->setToolTip(dica.isEmpty() ? a->iconText() : dica);
        a->setStatusTip(dica);
        if (!d.atalho.isEmpty())
            a->setShortcut(d.atalho);
        // Every action starts disabled; ConectarAcao, or the loop at the end, enables it later.
        a->setEnabled(false);
        *d.acao = a;
    }
    // The busy group: actions held off while a dialog is open or the owner turns actions off;
    // ImportarAvaliados, CadLaboratorio, CadAvaliador, Sobre and Estatisticas are not in it.
    m_grupoOcupado = {CadAvaliados, CadGrupos, NovaAvaliacao, VisualizarAvaliacao, RelatorioGrupo, Comunicacao,
                      Parametros,   Backup,    Fechar};

    ConectarDialogo(CadAvaliados, [this](QWidget* pai) {
        auto* d = new TfrmCadAvaliados(*m_dm, pai);
        // Each registration dialog gets the window's centering routine as its Posicionar callback,
        // for the windows it opens itself.
        d->Posicionar = [this](QWidget* w) { CentralizarDialogo(w); };
        return d;
    });
    ConectarDialogo(CadGrupos, [this](QWidget* pai) {
        auto* d = new TfrmCadGrupos(*m_dm, pai);
        d->Posicionar = [this](QWidget* w) { CentralizarDialogo(w); };
        return d;
    });
    ConectarDialogo(Parametros, [](QWidget* pai) { return new TfrmParametros(pai); });
    ConectarDialogo(Sobre, [](QWidget* pai) { return new TfrmSobre(pai); });
    ConectarDialogo(Estatisticas, [](QWidget* pai) { return new TfrmEstatisticas(pai); });
    ConectarAcao(Fechar, [this] { FecharExecute(); });
    ConectarAcao(CadLaboratorio, [this] { CadLaboratorioExecute(); });
    ConectarAcao(CadAvaliador, [this] { CadAvaliadorExecute(); });
    // Not in the busy group: always enabled.
    for (QAction* a : {CadLaboratorio, CadAvaliador, Sobre, Estatisticas})
        a->setEnabled(true);
}

// Finds a listed action by object name, ignoring case; it returns null when none matches, and
// matches an action even when it has not been connected.
QAction* TfrmPrincipal::Acao(const QString& nome) const
{
    for (QAction* a : {CadAvaliados, CadGrupos, CadLaboratorio, CadAvaliador, NovaAvaliacao, VisualizarAvaliacao,
                       RelatorioGrupo, ImportarAvaliados, Comunicacao, Parametros, Backup, Fechar, Sobre})
        if (a && a->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void TfrmPrincipal::ConectarAcao(QAction* acao, std::function<void()> executar)
{
    if (!acao)
        return;
    // Earlier triggered connections to this window are removed first, so connecting again replaces
    // the handler instead of adding a second one.
    QObject::disconnect(acao, &QAction::triggered, this, nullptr);
    connect(acao, &QAction::triggered, this, [executar] { executar(); });
    // m_disponiveis holds each connected action once, and AplicarAcoes enables only those. A
    // busy-group action takes the group's current state (on only when actions are asked for and no
    // dialog is open); any other action is enabled at once.
    if (!m_disponiveis.contains(acao))
        m_disponiveis.append(acao);
    // Joins the group's current state.
    if (m_grupoOcupado.contains(acao))
        acao->setEnabled(m_acoesPedidas && m_dialogosAbertos == 0);
    else
        acao->setEnabled(true);
}

void TfrmPrincipal::ConectarDialogo(QAction* acao, std::function<QDialog*(QWidget*)> criar)
{
    // A new dialog is built on each trigger, centered, run modally and deleted once exec returns.
    // The cursor is released before exec so it does not stay over the dialog.
    ConectarAcao(acao, [this, criar] {
        TCursorOcupado cursor;
        TDialogoAberto aberto(*this);
        QDialog* d = criar(this);
        CentralizarDialogo(d);
        cursor.Liberar();
        d->exec();
        delete d;
    });
}

// Same steps as ConectarDialogo for a dialog the caller owns: it is not deleted here, and exec's
// result is returned.
int TfrmPrincipal::ExecutarDialogo(QDialog* dialogo)
{
    TCursorOcupado cursor;
    TDialogoAberto aberto(*this);
    CentralizarDialogo(dialogo);
    cursor.Liberar();
    return dialogo->exec();
}

bool TfrmPrincipal::Disponivel(QAction* acao) const
{
    // True once the action has gone through ConectarAcao.
    return m_disponiveis.contains(acao);
}

void TfrmPrincipal::HabilitarAcoes(bool ligar)
{
    // Records the owner's request; the state applied also depends on how many dialogs are open.
    m_acoesPedidas = ligar;
    AplicarAcoes();
}

void TfrmPrincipal::AplicarAcoes()
{
    // Example: actions asked for with one dialog open gives ligar false, so the whole group is
    // off; after the last close only the actions in m_disponiveis come back on.
    const bool ligar = m_acoesPedidas && m_dialogosAbertos == 0;
    for (QAction* a : m_grupoOcupado)
        a->setEnabled(ligar && m_disponiveis.contains(a));
}

void TfrmPrincipal::HabilitarSensor(bool ligar)
{
    // The request is always recorded; while a dialog is open it is applied only when FecharDialogo
    // runs.
    m_sensorPedido = ligar;
    if (m_dialogosAbertos == 0)
        m_deteccao->HabilitarSensor(ligar);
}

// A dialog of the main window holds the busy group and the status timer off while it is
// open; closing it gives back what its owner (idle window, run) asks for meanwhile, never
// more: a dialog opened during a run leaves the run's state as it was.
void TfrmPrincipal::AbrirDialogo()
{
    // Post-increment: going from 0 to 1 applies the change, while 1 to 2 returns at once, so
    // nested dialogs act only at the outermost one.
    if (m_dialogosAbertos++ > 0)
        return;
    AplicarAcoes();
    if (m_sensorPedido)
        m_deteccao->HabilitarSensor(false);
}

void TfrmPrincipal::FecharDialogo()
{
    // A close with the count already at zero is ignored, so the count never goes below zero; only
    // the close that reaches zero restores state.
    if (m_dialogosAbertos == 0 || --m_dialogosAbertos > 0)
        return;
    AplicarAcoes();
    // The sensor restarts only if it is still requested, so a stop requested while the dialog was
    // open stays in effect.
    if (m_sensorPedido)
        m_deteccao->HabilitarSensor(true);
}

void TfrmPrincipal::MostrarLed(int codigo)
{
    m_deteccao->MostrarLed(codigo);
}

int TfrmPrincipal::EstadoLed() const
{
    return m_deteccao->EstadoLed();
}

void TfrmPrincipal::CadLaboratorioExecute()
{
    TIniArquivo ini = Configuracao();
    Laboratorio = PerguntarLaboratorio(ini);
}

void TfrmPrincipal::CadAvaliadorExecute()
{
    // Unlike CadLaboratorioExecute, this handler counts as an open dialog for as long as
    // PerguntarAvaliador is asking.
    TDialogoAberto aberto(*this);
    TIniArquivo ini = Configuracao();
    Avaliador = PerguntarAvaliador(ini);
}

// ---------------------------------------------------------------- closing

QString TfrmPrincipal::TextoSemBancoDeDados()
{
    // The lines are separated by carriage returns.
    return QStringLiteral("Ocorreu um erro ao acessar o Banco de Dados!\r"
                          "Execute este programa com privilégios de Administrador.\r"
                          "O programa será encerrado.");
}

void TfrmPrincipal::EncerrarSemTabelas()
{
    // A second report that arrives while the first is being handled does nothing.
    if (m_encerrandoSemTabelas)
        return;
    m_encerrandoSemTabelas = true;
    HabilitarAcoes(false);
    HabilitarSensor(false);
    MensagemBox(TextoSemBancoDeDados(), QStringLiteral("Erro"), TTipoMensagem::Erro, mbOK);
    // Once the dialog that found the tables gone has closed, the window closes: the program
    // ends without the backup question (the counter is not written).
    QTimer::singleShot(0, this, [this] {
        m_fechamentoAutorizado = true;
        close();
        m_fechamentoAutorizado = false;
    });
}

bool TfrmPrincipal::PodeFecharAgora()
{
    TIniArquivo ini = Configuracao();
    // When a backup is due, closing is refused. The Backup action is triggered if it is enabled;
    // if it is disabled, nothing else happens.
    if (DecidirFechamento(BackupCont, ini) == TResultadoFechar::FazerBackup) {
        if (Backup->isEnabled())
            Backup->trigger();
        return false;
    }
    return true;
}

void TfrmPrincipal::FecharExecute()
{
    if (!PodeFecharAgora())
        return;
    // close calls closeEvent synchronously, so the flag is needed only for this call and is reset
    // right after.
    m_fechamentoAutorizado = true;
    close();
    m_fechamentoAutorizado = false;
}

void TfrmPrincipal::closeEvent(QCloseEvent* ev)
{
    // A window whose construction stopped early, or a close authorized from inside, is accepted
    // without any question.
    if (!m_iniciado || m_fechamentoAutorizado) {
        ev->accept();
        return;
    }
    // Closing is granted only while "Fechar" is enabled (no dialog open, no run going).
    // The window's own close button goes the same way as "Fechar", so the evaluations
    // counted since the last backup reach the file and the reminder is not skipped.
    if (Fechar->isEnabled() && PodeFecharAgora()) {
        ev->accept();
        return;
    }
    // During a run the window stays open, and the user is told why.
    if (!m_acoesPedidas)
        DefinirTextoStatus(TextoFecharDuranteAvaliacao());
    // In every other case (a dialog open, a backup due, or a run going) the window stays open.
    ev->ignore();
}

QString TfrmPrincipal::TextoFecharDuranteAvaliacao()
{
    return QStringLiteral("Encerre a avaliação (SHIFT+ESC) antes de fechar o programa");
}

void TfrmPrincipal::TrazerParaFrente()
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- placement

void TfrmPrincipal::CentralizarDialogo(QWidget* dialogo) const
{
    // A null dialog is ignored.
    if (!dialogo)
        return;
    // A window its owner sized already (the chart viewer at the browser's size) keeps it.
    if (!dialogo->testAttribute(Qt::WA_Resized))
        dialogo->adjustSize();
    // The work area in screen coordinates: from the bottom of the toolbar to the top of the
    // status bar.
    const QWidget* area = centralWidget() ? centralWidget() : this;
    // The area's origin mapped to the screen, together with its size, gives the work rectangle in
    // global coordinates.
    const QRect util(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect moldura = dialogo->frameGeometry();
    // The larger of the frame and client sizes is used, since before first show the frame may not
    // yet include the decorations.
    const QSize tam(qMax(moldura.width(), dialogo->width()), qMax(moldura.height(), dialogo->height()));
    // PosicaoDialogo works out the position from the main window's frame, the work area and the
    // dialog's size.
    dialogo->move(PosicaoDialogo(frameGeometry(), util, tam));
}

// ---------------------------------------------------------------- menus and toolbar

void TfrmPrincipal::CriarMenus()
{
    QMenu* cadastros = menuBar()->addMenu(QStringLiteral("&Cadastros"));
    cadastros->addAction(CadAvaliados);
    cadastros->addAction(ImportarAvaliados);
    cadastros->addAction(CadGrupos);
    cadastros->addAction(CadLaboratorio);
    cadastros->addAction(CadAvaliador);
    cadastros->addSeparator();
    cadastros->addAction(Fechar);
    QMenu* avaliacoes = menuBar()->addMenu(QStringLiteral("&Avaliações"));
    avaliacoes->addAction(NovaAvaliacao);
    avaliacoes->addAction(VisualizarAvaliacao);
    avaliacoes->addAction(RelatorioGrupo);
    QMenu* config = menuBar()->addMenu(QStringLiteral("C&onfigurações"));
    config->addAction(Comunicacao);
    config->addAction(Parametros);
    config->addSeparator();
    config->addAction(Backup);
    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->addAction(Estatisticas);
    ajuda->addAction(Sobre);
    // Tooltips are not shown inside the menus; the status tips still reach the status bar.
    for (QMenu* m : {cadastros, avaliacoes, config, ajuda})
        m->setToolTipsVisible(false);
}

void TfrmPrincipal::CriarToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Ferramentas"));
    m_toolbar->setObjectName(QStringLiteral("tbPrincipal"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // No context menu, so the toolbar cannot be hidden from a right click.
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto botao = [this](QAction* a) {
        m_toolbar->addAction(a);
        // widgetForAction gives the button the toolbar made for the action; the cast skips any
        // other kind of widget.
        if (auto* b = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(a))) {
            b->setFixedSize(kBotao, kBotao);
            b->setToolTipDuration(10000);
        }
    };
    botao(CadAvaliados);
    botao(CadGrupos);
    m_toolbar->addSeparator();
    botao(NovaAvaliacao);
    botao(VisualizarAvaliacao);
    m_toolbar->addSeparator();
    botao(Comunicacao);
    botao(Parametros);
    m_toolbar->addSeparator();
    botao(Backup);
    m_toolbar->addSeparator();
    botao(Fechar);

    // The spacer keeps the status panel and the clock at the right edge on every resize.
    auto* espacador = new QWidget(m_toolbar);
    espacador->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(espacador);
    m_toolbar->addSeparator();

    // Interface status panel: caption, port label, LED.
    auto* pnSensor = new QFrame(m_toolbar);
    pnSensor->setObjectName(QStringLiteral("pnSensor"));
    pnSensor->setFixedHeight(kBotao);
    pnSensor->setStyleSheet(
        QStringLiteral("QFrame#pnSensor { background: #f4f7f5; border: 1px solid #b9c9c0; border-radius: 4px; }"
                       "QLabel#lbInterface { color: #1d4e3c; font-size: 9px; font-weight: bold; letter-spacing: 1px; }"
                       "QLabel#lbCOM { color: #1d2b25; font-weight: bold; }"));
    auto* lbInterface = new QLabel(QStringLiteral("INTERFACE"), pnSensor);
    lbInterface->setObjectName(QStringLiteral("lbInterface"));
    lbCOM = new QLabel(QStringLiteral("  Não ident."), pnSensor);
    lbCOM->setObjectName(QStringLiteral("lbCOM"));
    lbCOM->setMinimumWidth(118);
    lbCOM->setToolTipDuration(10000);
    pnSensorLed = new QWidget(pnSensor);
    pnSensorLed->setFixedSize(22, 22);
    // The four LED pictures sit at the same spot inside a 22x22 widget and start hidden; the
    // LedMudou handler shows the ones the detection marks visible.
    auto led = [this](const char* nome) {
        auto* im = new QLabel(pnSensorLed);
        im->setPixmap(Figura(QString::fromLatin1(nome), QSize(20, 20)));
        im->setGeometry(1, 1, 20, 20);
        im->setToolTipDuration(10000);
        im->hide();
        return im;
    };
    imSensorVerde = led("led_verde");
    imSensorAmarelo = led("led_amarelo");
    imSensorVermelho = led("led_vermelho");
    imSensorCinza = led("led_cinza");
    auto* gs = new QGridLayout(pnSensor);
    gs->setContentsMargins(6, 2, 6, 2);
    gs->setHorizontalSpacing(4);
    gs->setVerticalSpacing(0);
    gs->addWidget(lbInterface, 0, 0, 1, 2);
    gs->addWidget(pnSensorLed, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    gs->addWidget(lbCOM, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_toolbar->addWidget(pnSensor);
    m_toolbar->addSeparator();

    cpRelogio = new QLabel(QStringLiteral("00:00"), m_toolbar);
    cpRelogio->setObjectName(QStringLiteral("cpRelogio"));
    cpRelogio->setAlignment(Qt::AlignCenter);
    cpRelogio->setFixedSize(96, kBotao);
    cpRelogio->setStyleSheet(
        QStringLiteral("QLabel#cpRelogio { background: #12362a; color: #7dffb0; border-radius: 4px;"
                       " font-family: 'Liberation Mono', monospace; font-size: 24px; font-weight: bold; }"));
    m_toolbar->addWidget(cpRelogio);
}

void TfrmPrincipal::AtualizarStatus()
{
    lbCOM->setText(m_deteccao->RotuloPorta());
    lbCOM->setToolTip(m_deteccao->Dica());
    // The LED area takes its width from detection, so it can be wider than a single 20-pixel
    // picture.
    pnSensorLed->setFixedSize(m_deteccao->LarguraLed(), 22);
    for (QLabel* im : {imSensorVermelho, imSensorAmarelo, imSensorVerde})
        im->setToolTip(m_deteccao->Dica());
    // While no interface has answered, the idle window says where to choose the port; the
    // hint leaves once one answers, and never replaces another text (the run's, say).
    const QString dica = TextoInterfaceNaoIdentificada();
    // The interface counts as missing only while its state is 0 and it has not been recognized.
    const bool semInterface = m_deteccao->EstadoInterface() == 0 && !m_deteccao->InterfaceReconhecida();
    // Example: idle window, empty status and no interface gives the hint; once an interface
    // answers, the hint is removed only if it is still the text shown.
    if (semInterface && m_acoesPedidas && TextoStatus().isEmpty())
        DefinirTextoStatus(dica);
    else if (!semInterface && TextoStatus() == dica)
        DefinirTextoStatus(QString());
}

QString TfrmPrincipal::TextoInterfaceNaoIdentificada()
{
    return QStringLiteral("Interface não identificada: escolha a porta em Configurações › Comunicação.");
}

// ---------------------------------------------------------------- work area

void TfrmPrincipal::CriarAreaCentral()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnPrincipal"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, CorFundoPrincipal());
    central->setPalette(pal);
    // The stacked layout's first page is the logo; ColocarAreaColeta adds the collection area as
    // another page.
    m_areaCentral = new QStackedLayout(central);
    m_areaCentral->setContentsMargins(0, 0, 0, 0);

    // Logo shown while idle.
    m_paginaLogo = new QWidget(central);
    auto* margem = new QVBoxLayout(m_paginaLogo);
    margem->setContentsMargins(10, 10, 10, 10);
    pnLogo = new QFrame(m_paginaLogo);
    pnLogo->setObjectName(QStringLiteral("pnLogo"));
    margem->addWidget(pnLogo);
    auto* vl = new QVBoxLayout(pnLogo);
    vl->addStretch(1);
    auto* logo = new QLabel(pnLogo);
    logo->setPixmap(Figura(QStringLiteral("logo"), QSize(220, 220)));
    logo->setAlignment(Qt::AlignCenter);
    auto* nome = new QLabel(QStringLiteral("Orvalis"), pnLogo);
    nome->setAlignment(Qt::AlignCenter);
    nome->setStyleSheet(QStringLiteral("color: #f4f7f5; font-size: 40px; font-weight: bold; letter-spacing: 6px;"));
    auto* sub = new QLabel(QStringLiteral("Avaliação de saltos verticais"), pnLogo);
    sub->setAlignment(Qt::AlignCenter);
    sub->setStyleSheet(QStringLiteral("color: #9cc9b3; font-size: 16px;"));
    vl->addWidget(logo);
    vl->addSpacing(8);
    vl->addWidget(nome);
    vl->addWidget(sub);
    vl->addStretch(1);
    m_areaCentral->addWidget(m_paginaLogo);

    setCentralWidget(central);
}

void TfrmPrincipal::ColocarAreaColeta(QWidget* area)
{
    m_areaColeta = area;
    m_areaCentral->addWidget(area);
}

void TfrmPrincipal::MostrarAreaColeta(bool mostrar)
{
    // With no collection area set, or mostrar false, the logo page is shown.
    QWidget* pagina = mostrar && m_areaColeta ? m_areaColeta.data() : m_paginaLogo;
    m_areaCentral->setCurrentWidget(pagina);
    // Laid out at once: the run sizes its chart to the area right after this.
    if (m_areaCentral->geometry().isValid())
        pagina->setGeometry(m_areaCentral->geometry());
}

void TfrmPrincipal::ConectarNovaAvaliacao(std::function<void()> executar)
{
    // Lets the owner supply the NovaAvaliacao handler, which replaces any earlier one.
    ConectarAcao(NovaAvaliacao, std::move(executar));
}

void TfrmPrincipal::ExecutarParametros(QWidget* pai)
{
    // The dialog lives on the stack and is destroyed when this returns; it gets no wait cursor and
    // does not count as an open dialog.
    TfrmParametros p(pai);
    CentralizarDialogo(&p);
    p.exec();
}

void TfrmPrincipal::DefinirRelogio(const QString& texto)
{
    cpRelogio->setText(texto);
}

void TfrmPrincipal::DefinirTextoStatus(const QString& texto)
{
    m_textoStatus->setText(texto);
    // repaint draws the text now, so it shows even while a long task keeps the event loop busy.
    m_textoStatus->repaint();
}

QString TfrmPrincipal::TextoStatus() const
{
    return m_textoStatus->text();
}
