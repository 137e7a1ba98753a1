// The main window: start-up with and without a configuration file, the database failure,
// the busy group and the actions that wait for later windows, closing and the backup
// reminder, the laboratory and evaluator prompts, dialog placement, the run's display in the
// work area (its live panels at the window's sizes), the progress windows and the interface
// status display.
#include "app/regrasprincipal.h"
#include "app/ui/frmestatisticas.h"
#include "app/ui/untPrincipal.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/iniarquivo.h"
#include "common/ui/frmprogbar.h"
#include "common/untTiposFuncoes.h"
#include "link/deteccao.h"
#include "link/untProtocolo.h"
#include "measure/ui/painelcoleta.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

namespace {
// Builds port access whose listing always returns no ports, so detection finds no serial port.
// This is the " Sem COM" state checked in statusNaBarra.
TAcessoPorta SemPortas()
{
    TAcessoPorta a;
    a.Listar = [] { return QStringList(); };
    return a;
}

// Replaces the whole file with the bytes given. The file is closed when f goes out of scope.
void Gravar(const QString& caminho, const QByteArray& texto)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}
}  // namespace

// init creates a new temporary folder for every test and data row, so each window starts with an
// empty data folder. The previous folder is removed when m_dir is replaced.
class TstPrincipal : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // This path is not created by init. The window creates it, except in falhaDoBancoDeDados,
    // where a plain file is put there first.
    QString m_dados;
    // Every window gets a pointer to this member. It belongs to the test object, so it outlives
    // each window.
    TAcessoPorta m_acesso = SemPortas();

    // Returns the window in a unique_ptr so a test can destroy it partway through, as
    // inicioSemArquivoDeConfiguracao does with reset().
    std::unique_ptr<TfrmPrincipal> Nova()
    {
        auto p = std::make_unique<TfrmPrincipal>(m_dados, nullptr, &m_acesso);
        return p;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dados = m_dir->filePath(QStringLiteral("dados"));
    }

    void inicioSemArquivoDeConfiguracao()
    {
        TDialogosRoteiro roteiro;
        auto p = Nova();
        QVERIFY(p->Iniciado());
        QVERIFY(roteiro.Perguntas().isEmpty());
        QCOMPARE(p->Laboratorio, QString());
        QCOMPARE(p->Avaliador, QString());
        // With no file, the port name is the default "COM1" and the backup counter is 0.
        QCOMPARE(NomePorta, QStringLiteral("COM1"));
        QCOMPARE(int(p->BackupCont), 0);
        QCOMPARE(p->windowTitle(), QStringLiteral("Orvalis [Versão: ") + VersaoPrograma() + "]");
        QCOMPARE(p->minimumSize(), QSize(1024, 626));
        QVERIFY(p->Deteccao().Ligado());
        // Detection is already running at start-up with a 500 ms interval. The label keeps its
        // unidentified text until the first tick.
        QCOMPARE(p->Deteccao().Intervalo(), 500);
        QCOMPARE(p->lbCOM->text(), QStringLiteral("  Não ident."));
        QCOMPARE(p->cpRelogio->text(), QStringLiteral("00:00"));
        QCOMPARE(p->TextoStatus(), QString());
        // The first tick finds no interface: the status says where to choose the port.
        p->Deteccao().tmSensorTimer();
        QCOMPARE(p->TextoStatus(), TfrmPrincipal::TextoInterfaceNaoIdentificada());
        // Once the interface is marked as recognised, the next tick clears the status text.
        p->Deteccao().MarcarReconhecida();
        p->Deteccao().tmSensorTimer();
        QCOMPARE(p->TextoStatus(), QString());
        // Ajuda › Estatísticas…: always there, with the formulas and their sources.
        QVERIFY(p->Estatisticas->isEnabled());
        QCOMPARE(p->Estatisticas->text(), QStringLiteral("&Estatísticas…"));
        // The statistics window is built by itself. Its text is only checked for the listed
        // fragments.
        TfrmEstatisticas estatisticas;
        const QString texto = estatisticas.cpTexto->toPlainText();
        for (const char* trecho : {"1,22625", "60,7", "Sayers", "Bosco", "Hopkins", "Flanagan", "Escore z"})
            QVERIFY2(texto.contains(QString::fromUtf8(trecho)), trecho);
        auto* painel = new TPainelColeta;  // the run's display, placed: hidden while idle
        p->ColocarAreaColeta(painel);
        QVERIFY(!painel->isVisibleTo(p.get()));
        QVERIFY(p->pnLogo->isVisibleTo(p.get()));
        // The tables exist, the configuration file was not written.
        QVERIFY(QFile::exists(m_dados + QStringLiteral("/avaliados.db")));
        // The configuration file is the one in the data folder, as inicioComArquivo shows, and
        // starting up does not create it.
        QVERIFY(!QFile::exists(Pastas().ArquivoConfig));
        // While the window exists, Progresso() is its progress window. After the window is
        // destroyed, Progresso() still returns an object, so callers never need the window.
        QCOMPARE(&Progresso(), static_cast<IProgresso*>(p->ProgBar()));
        p.reset();
        QVERIFY(&Progresso() != nullptr);
    }

    void inicioComArquivo()
    {
        // The data folder must exist before the configuration file can be written into it.
        QDir().mkpath(m_dados);
        // The section and the first key are in lower case, so reading must ignore case.
        Gravar(m_dados + QStringLiteral("/orvalis.conf"),
               "[parametros]\nlaboratorio=LAB DE BIOMECÂNICA\nAvaliador=JOÃO\n"
               "Serial=/tmp/orvalis-sim0\nBackupCont=300\n");
        auto p = Nova();
        QCOMPARE(p->Laboratorio, QStringLiteral("LAB DE BIOMECÂNICA"));
        QCOMPARE(p->Avaliador, QStringLiteral("JOÃO"));
        QCOMPARE(NomePorta, QStringLiteral("/tmp/orvalis-sim0"));
        // The counter is stored in 8 bits (see the uint8_t cast in fecharEAvisoDeBackup). The 300
        // from the file becomes 300 − 256 = 44.
        QCOMPARE(int(p->BackupCont), 44);
    }

    // The data folder cannot hold the tables: the database message, then no window.
    void falhaDoBancoDeDados()
    {
        // A plain file sits where the data folder should be, so the database tables cannot be
        // created.
        Gravar(m_dados, "não é uma pasta");
        TDialogosRoteiro roteiro;
        // Queues the OK answer for the single error box.
        roteiro.Responder(mbOK);
        TfrmPrincipal p(m_dados, nullptr, &m_acesso);
        QVERIFY(!p.Iniciado());
        QCOMPARE(roteiro.Perguntas().size(), 1);
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Erro"));
        QCOMPARE(roteiro.Perguntas().first().texto,
                 QStringLiteral("Ocorreu um erro ao acessar o Banco de Dados!\r"
                                "Execute este programa com privilégios de Administrador.\r"
                                "O programa será encerrado."));
        // No override cursor may remain after the failed start-up.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(p.close());  // nothing holds it open
    }

    void grupoOcupadoEAcoesFuturas()
    {
        auto p = Nova();
        // Three groups of actions. The first is enabled at start and follows HabilitarAcoes. The
        // second starts disabled until its window is connected. The third ignores HabilitarAcoes.
        const QStringList disponiveis{"CadAvaliados", "CadGrupos", "Parametros", "Fechar"};
        const QStringList futuras{"NovaAvaliacao", "VisualizarAvaliacao", "Comunicacao", "Backup"};
        const QStringList foraDoGrupo{"CadLaboratorio", "CadAvaliador", "Sobre"};
        for (const QString& n : disponiveis)
            QVERIFY2(p->Acao(n)->isEnabled(), qPrintable(n));
        for (const QString& n : futuras)
            QVERIFY2(!p->Acao(n)->isEnabled(), qPrintable(n));
        p->HabilitarAcoes(false);
        for (const QString& n : disponiveis + futuras)
            QVERIFY2(!p->Acao(n)->isEnabled(), qPrintable(n));
        for (const QString& n : foraDoGrupo)
            QVERIFY2(p->Acao(n)->isEnabled(), qPrintable(n));
        p->HabilitarAcoes(true);
        // A later window makes its action available; it then follows the group.
        int chamadas = 0;
        // Connecting a handler enables the action. From then on, HabilitarAcoes switches it along
        // with the group.
        p->ConectarAcao(p->Backup, [&chamadas] { ++chamadas; });
        QVERIFY(p->Backup->isEnabled());
        p->HabilitarAcoes(false);
        QVERIFY(!p->Backup->isEnabled());
        p->HabilitarAcoes(true);
        // Triggering while the group is enabled runs the connected handler exactly once.
        p->Backup->trigger();
        QCOMPARE(chamadas, 1);
    }

    // Each row gives the action name with its menu text, status tip and shortcut. "Sobre" has no
    // tip and no shortcut.
    void acoesTextosEAtalhos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QKeySequence>("atalho");
        QTest::newRow("avaliados") << "CadAvaliados"
                                   << "&Avaliados"
                                   << "Cadastro de Avaliados" << QKeySequence("Shift+Ctrl+A");
        QTest::newRow("grupos") << "CadGrupos"
                                << "&Grupos"
                                << "Cadastro de Grupos" << QKeySequence("Shift+Ctrl+G");
        QTest::newRow("laboratório") << "CadLaboratorio"
                                     << "&Laboratório"
                                     << "Cadastro do Laboratório" << QKeySequence("Shift+Ctrl+L");
        QTest::newRow("avaliador") << "CadAvaliador"
                                   << "A&valiador"
                                   << "Cadastro do Avaliador" << QKeySequence("Shift+Ctrl+V");
        QTest::newRow("nova") << "NovaAvaliacao"
                              << "&Nova"
                              << "Nova Avaliação" << QKeySequence("Ctrl+Alt+N");
        QTest::newRow("visualizar") << "VisualizarAvaliacao"
                                    << "&Vizualizar"
                                    << "Visualizar Avaliações" << QKeySequence("Ctrl+Alt+V");
        QTest::newRow("comunicação") << "Comunicacao"
                                     << "&Comunicação"
                                     << "Configurar Comunicação" << QKeySequence("Ctrl+Alt+C");
        QTest::newRow("parâmetros") << "Parametros"
                                    << "&Parâmetros"
                                    << "Parâmetros do Sistema" << QKeySequence("Ctrl+Alt+P");
        QTest::newRow("backup") << "Backup"
                                << "&Backup"
                                << "Backup do Sistema" << QKeySequence("Ctrl+Alt+B");
        QTest::newRow("fechar") << "Fechar"
                                << "&Fechar"
                                << "Finalizar o Sistema" << QKeySequence("Ctrl+F");
        QTest::newRow("sobre") << "Sobre"
                               << "&Sobre o Orvalis..."
                               << "" << QKeySequence();
    }
    void acoesTextosEAtalhos()
    {
        QFETCH(QString, nome);
        QFETCH(QString, texto);
        QFETCH(QString, dica);
        QFETCH(QKeySequence, atalho);
        auto p = Nova();
        QAction* a = p->Acao(nome);
        // Checking the pointer first turns an unknown name into a test failure instead of a crash.
        QVERIFY(a);
        QCOMPARE(a->text(), texto);
        QCOMPARE(a->statusTip(), dica);
        QCOMPARE(a->shortcut(), atalho);
    }

    // The reminder appears when the counter is 10 or more, which is checked at 10 and at 255, the
    // top of the 8-bit range. Answering Sim runs the backup and keeps the window open. Answering
    // Não closes it.
    void fecharEAvisoDeBackup_data()
    {
        QTest::addColumn<int>("contador");
        QTest::addColumn<int>("resposta");  // 0: no question expected
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<bool>("fezBackup");
        QTest::newRow("9 fecha sem perguntar") << 9 << 0 << true << false;
        QTest::newRow("10 e Não fecha") << 10 << int(mbNao) << true << false;
        QTest::newRow("10 e Sim faz o backup") << 10 << int(mbSim) << false << true;
        QTest::newRow("255 e Não") << 255 << int(mbNao) << true << false;
    }
    void fecharEAvisoDeBackup()
    {
        QFETCH(int, contador);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(bool, fezBackup);
        auto p = Nova();
        p->show();
        bool backup = false;
        // The handler stands in for a backup. It records that it ran and resets the counter, as a
        // successful backup does.
        p->ConectarAcao(p->Backup, [&] {
            backup = true;
            p->BackupCont = 0;  // a successful backup starts the count again
        });
        p->BackupCont = uint8_t(contador);
        TDialogosRoteiro roteiro;
        // An answer is queued only when a question is expected. The 9 row must close without
        // asking anything.
        if (resposta)
            roteiro.Responder(resposta);
        p->Fechar->trigger();
        QCOMPARE(p->isVisible(), !fecha);
        QCOMPARE(backup, fezBackup);
        // The stored counter equals the value before the question, even in the Sim row where the
        // handler sets it to 0. So the counter is written before the backup runs.
        QCOMPARE(Configuracao().LerInteiro(SecaoParametros(), "BackupCont", -1), contador);
        if (resposta) {
            QCOMPARE(roteiro.Perguntas().size(), 1);
            const TPerguntaRegistrada& q = roteiro.Perguntas().first();
            QCOMPARE(q.titulo, QStringLiteral("Orvalis - Aviso de Backup"));
            QCOMPARE(q.botoes, int(mbSim | mbNao));
            QCOMPARE(q.texto, QStringLiteral("Foram salvas %1 novas Avaliações desde o último Backup!\r"
                                             "Aconselhamos que sejam feitos backups regulares da Base de Dados.\r"
                                             "Deseja realizar um novo Backup agora?")
                                  .arg(contador));
        } else {
            QVERIFY(roteiro.Perguntas().isEmpty());
        }
        if (fezBackup) {
            // After the backup the next "Fechar" closes at once.
            roteiro.Limpar();
            p->Fechar->trigger();
            QVERIFY(!p->isVisible());
            QVERIFY(roteiro.Perguntas().isEmpty());
        }
    }

    // Closing by the window is refused while "Fechar" is disabled (a run, a dialog); while
    // it is enabled it goes through "Fechar" (counter stored, reminder shown).
    void fecharPelaJanela()
    {
        auto p = Nova();
        p->show();
        // Disabling the group stands for a run or an open dialog, when closing must be refused.
        p->HabilitarAcoes(false);
        TDialogosRoteiro roteiro;
        QVERIFY(!p->close());
        QVERIFY(p->isVisible());
        QVERIFY(roteiro.Perguntas().isEmpty());
        // The refusal is shown in the status text, not in a message box.
        QCOMPARE(p->TextoStatus(), TfrmPrincipal::TextoFecharDuranteAvaliacao());
        p->HabilitarAcoes(true);
        // A count of 12 triggers the reminder. The queued Não lets the window close, and 12 is
        // stored.
        p->BackupCont = 12;
        roteiro.Responder(mbNao);
        p->close();
        QVERIFY(!p->isVisible());
        QCOMPARE(roteiro.Perguntas().size(), 1);
        QCOMPARE(Configuracao().LerInteiro(SecaoParametros(), "BackupCont", -1), 12);
    }

    // A dialog action: group off, timer off (grey LED) while the window is open; both on after.
    void acaoDeDialogo()
    {
        auto p = Nova();
        bool grupoDurante = true;
        bool timerDurante = true;
        int ledDurante = 0;
        // The factory receives the parent and returns the dialog. trigger() returns only after the
        // dialog closes, so the zero-delay timer fires while it is open and captures the state at
        // that moment.
        p->ConectarDialogo(p->Backup, [&](QWidget* pai) {
            auto* d = new QDialog(pai);
            // Using d as the context ties the timer to the dialog, so the callback cannot run
            // after d is gone.
            QTimer::singleShot(0, d, [&, d] {
                grupoDurante = p->Fechar->isEnabled();
                timerDurante = p->Deteccao().Ligado();
                ledDurante = p->EstadoLed();
                d->reject();
            });
            return d;
        });
        p->Backup->trigger();
        QVERIFY(!grupoDurante);
        QVERIFY(!timerDurante);
        QCOMPARE(ledDurante, int(ledCinza));
        QVERIFY(p->Fechar->isEnabled());
        QVERIFY(p->Deteccao().Ligado());
        // Detection comes back with its original 500 ms interval.
        QCOMPARE(p->Deteccao().Intervalo(), 500);
    }

    void laboratorioEAvaliador()
    {
        auto p = Nova();
        TDialogosRoteiro roteiro;
        // Queues the text the prompt will return. The recorded question supplies the title and
        // label checked next.
        roteiro.ResponderTexto(QStringLiteral("LAB A"));
        p->CadLaboratorio->trigger();
        QCOMPARE(p->Laboratorio, QStringLiteral("LAB A"));
        QCOMPARE(roteiro.Perguntas().last().titulo, QStringLiteral("Confirmação de Parâmetros"));
        QCOMPARE(roteiro.Perguntas().last().texto, QStringLiteral("Nome do Laboratório:"));
        roteiro.ResponderTexto(QString());  // cancelled: the current name is kept and written
        p->CadLaboratorio->trigger();
        QCOMPARE(p->Laboratorio, QStringLiteral("LAB A"));
        // The laboratory name is written to the configuration file even when the prompt is
        // cancelled and the name stays the same.
        QCOMPARE(Configuracao().LerTexto(SecaoParametros(), "Laboratorio", "?"), QStringLiteral("LAB A"));

        roteiro.ResponderTexto(QStringLiteral("MARIA"));
        p->CadAvaliador->trigger();
        QCOMPARE(p->Avaliador, QStringLiteral("MARIA"));
        QCOMPARE(roteiro.Perguntas().last().texto, QStringLiteral("Nome do Avaliador:"));
        QCOMPARE(Configuracao().LerTexto(SecaoParametros(), "Avaliador", "?"), QStringLiteral("MARIA"));
        // After the prompts, the group and detection are enabled again.
        QVERIFY(p->Fechar->isEnabled());
        QVERIFY(p->Deteccao().Ligado());
    }

    // The longest texts each live panel shows must fit whole in both arrangements (the narrow
    // one comes when the log panel takes 300 pixels of a window at its minimum width).
    void valoresLongosCabem_data()
    {
        QTest::addColumn<QSize>("janela");
        QTest::addColumn<bool>("logar");
        QTest::addColumn<int>("esquerdaTempoAr");
        // esquerdaTempoAr is the x position of the airtime panel inside the collection panel. It
        // stays at 592 in every wide arrangement and drops to 400 only in the narrow one.
        QTest::newRow("largo") << QSize(1280, 800) << false << 592;
        QTest::newRow("largo no minimo") << QSize(1024, 626) << false << 592;
        QTest::newRow("largo com log") << QSize(1400, 800) << true << 592;
        QTest::newRow("estreito com log") << QSize(1024, 626) << true << 400;
    }
    void valoresLongosCabem()
    {
        QFETCH(QSize, janela);
        QFETCH(bool, logar);
        QFETCH(int, esquerdaTempoAr);
        auto p = Nova();
        auto* painel = new TPainelColeta;
        p->ColocarAreaColeta(painel);
        p->resize(janela);
        p->show();
        // Waiting for exposure makes the layout use the real window size before any geometry is
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // Shows the collection panel in place of the logo. Mostrar then decides whether the log
        // panel is visible.
        p->MostrarAreaColeta(true);
        painel->Mostrar(logar);
        // Processes pending events so the layouts settle before sizes are read.
        QApplication::processEvents();
        QVERIFY(painel->isVisible());
        QVERIFY(!p->pnLogo->isVisible());
        QCOMPARE(painel->pnLog->isVisible(), logar);
        QCOMPARE(painel->width(), p->centralWidget()->width());  // the whole work area
        QCOMPARE(painel->pnTempoAr->x(), esquerdaTempoAr);
        // Each label gets the longest texts it can show: four digits for times and watts, a
        // negative value for power, "Erro" for height and both limit messages for the error label.
        const QList<QPair<QLabel*, QStringList>> casos = {
            {painel->instTempoSolo, {QStringLiteral("9999")}},
            {painel->instTempoAr, {QStringLiteral("4113")}},
            {painel->instPotenciaW, {QStringLiteral("9999"), QStringLiteral("-999")}},
            {painel->instPotenciaWKg, {QStringLiteral("99,99"), QStringLiteral("-9,99")}},
            {painel->instAltura, {QStringLiteral("100,0"), QStringLiteral("Erro")}},
            {painel->instErro, {QStringLiteral("Altura Máxima"), QStringLiteral("Altura Mínima")}},
        };
        for (const auto& [rotulo, textos] : casos) {
            // The label must lie wholly inside its parent, or its text would be clipped even if it
            // fits the label.
            QVERIFY(rotulo->parentWidget()->rect().contains(rotulo->geometry()));
            for (const QString& t : textos) {
                rotulo->setText(t);
                const QFontMetrics m(rotulo->font());
                // The text's width and line height at the label's own font must fit within the
                // contents rectangle. On failure, the message reports the text, the available size
                // and the pixel size.
                QVERIFY2(m.horizontalAdvance(t) <= rotulo->contentsRect().width()
                             && m.height() <= rotulo->contentsRect().height(),
                         qPrintable(QStringLiteral("\"%1\" in %2x%3 at %4 px")
                                        .arg(t)
                                        .arg(rotulo->contentsRect().width())
                                        .arg(rotulo->contentsRect().height())
                                        .arg(rotulo->font().pixelSize())));
            }
        }
    }

    void posicaoDosDialogos()
    {
        // The area is 640 high starting at 100, so its vertical centre is 100 + 320. The dialog
        // top is that centre minus 101, which is half of 201 rounded up. The same rounding gives
        // 512 − 151 for the 301-wide x.
        QCOMPARE(PosicaoDialogo(QRect(0, 0, 1024, 768), QRect(0, 100, 1024, 640), QSize(301, 201)),
                 QPoint(512 - 151, 100 + 320 - 101));
        auto p = Nova();
        p->resize(1200, 800);
        p->show();
        QDialog d(p.get());
        d.resize(300, 200);
        // The dialog is centred vertically on the work area and horizontally on the window frame.
        // A 2-pixel tolerance allows for rounding and decorations.
        p->CentralizarDialogo(&d);
        const QWidget* area = p->centralWidget();
        const QPoint centroArea = area->mapToGlobal(area->rect().center());
        const QPoint centroDialogo = d.geometry().center();
        QVERIFY(qAbs(centroDialogo.y() - centroArea.y()) <= 2);
        QVERIFY(qAbs(d.frameGeometry().center().x() - p->frameGeometry().center().x()) <= 2);
    }

    void janelasDeProgresso()
    {
        auto p = Nova();
        // The window's own progress window is the one that Progresso() reaches.
        TfrmProgBar* b = p->ProgBar();
        QCOMPARE(b->windowTitle(), QStringLiteral("Gerando gráfico..."));
        QCOMPARE(b->pbProgresso->size(), QSize(180, 24));
        // Iniciar shows the window with the given title and range. Posicionar moves the bar, and
        // Fechar hides the window again.
        Progresso().Iniciar(QStringLiteral("Salvando..."), 0, 100);
        QVERIFY(b->isVisible());
        QCOMPARE(b->windowTitle(), QStringLiteral("Salvando..."));
        Progresso().Posicionar(40);
        QCOMPARE(b->pbProgresso->value(), 40);
        Progresso().Fechar();
        QVERIFY(!b->isVisible());

        TfrmProgBarMulti m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Exportando..."));
        QVERIFY(!m.lbCriando->isVisibleTo(&m));
        QCOMPARE(m.lbCriando->text(), QStringLiteral("Criando Pasta de trabalho"));
        // After five steps on a count of 3, the bar reads 3, the count given to Iniciar.
        m.Iniciar(3);
        for (int i = 0; i < 5; ++i)
            m.Avancar();
        QCOMPARE(m.pbProgresso->value(), 3);
        // The "Criando" label starts hidden and appears only through MostrarCriando.
        m.MostrarCriando(true);
        QVERIFY(m.lbCriando->isVisibleTo(&m));
    }

    // A second start asks the running window to come forward: restored when minimised.
    void trazerParaFrente()
    {
        auto p = Nova();
        p->showMinimized();
        QVERIFY(p->isMinimized());
        // A minimised window is restored and left visible.
        p->TrazerParaFrente();
        QVERIFY(!p->isMinimized());
        QVERIFY(p->isVisible());
    }

    // The toolbar shows what a tick found; MostrarLed leaves one picture visible.
    void statusNaBarra()
    {
        auto p = Nova();
        p->resize(1280, 800);
        p->show();
        // With no ports listed, the tick sets the label to " Sem COM", puts the same tooltip on
        // the label and the red image, and makes the LED red.
        p->Deteccao().tmSensorTimer();
        QCOMPARE(p->lbCOM->text(), QStringLiteral(" Sem COM"));
        QCOMPARE(p->lbCOM->toolTip(), QStringLiteral("Portas Seriais não encontradas!"));
        QCOMPARE(p->imSensorVermelho->toolTip(), QStringLiteral("Portas Seriais não encontradas!"));
        QCOMPARE(p->EstadoLed(), int(ledVermelho));
        QVERIFY(p->imSensorVermelho->isVisibleTo(p.get()));
        // MostrarLed shows the picture of the chosen colour and hides the others.
        p->MostrarLed(ledVerde);
        QVERIFY(p->imSensorVerde->isVisibleTo(p.get()));
        QVERIFY(!p->imSensorVermelho->isVisibleTo(p.get()));
        // Turning the sensor off makes the LED grey and shows only the grey picture.
        p->HabilitarSensor(false);
        QCOMPARE(p->EstadoLed(), int(ledCinza));
        QVERIFY(p->imSensorCinza->isVisibleTo(p.get()));
        QVERIFY(!p->imSensorVerde->isVisibleTo(p.get()));
    }
};

QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
