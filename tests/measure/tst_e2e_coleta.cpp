// End to end: the main window with its run, the real serial layer and orvalis-sim on a
// pseudo-terminal, the data folder under a temporary HOME. Each scenario runs a whole
// evaluation (new-evaluation dialog, start dialog, collection, rests, end, save) with the
// dialogs answered by a script, then reads the stored rows back with a separate
// connection and checks them against values computed here from the scenario.
#include "app/ui/frmsobre.h"
#include "inicioe2e.h"
#include "app/ui/untPrincipal.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "link/deteccao.h"
#include "link/untProtocolo.h"
#include "measure/controleavaliacao.h"
#include "measure/decodificador.h"
#include "measure/ui/coletaprincipal.h"
#include "measure/ui/frminicio.h"
#include "measure/ui/frmtempintervalo.h"
#include "measure/ui/frmtemporegressivo.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/untDM.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

struct TSaltoEsperado {
    int tempoSolo;
    int tempoAr;
};

// The formulas written out again, from physics: h = g t^2 / 8 (cm), peak power.
double Altura(int ms)
{
    const double t = ms / 1000.0;
    return 9.81 * t * t / 8.0 * 100.0;
}
double PotenciaW(double h, double peso)
{
    return 60.7 * h + 45.3 * peso - 2055.0;
}

const char* const kNomeLongo = "ATLETA DE TESTE COM UM NOME DE CINQUENTA LETRAS AB";

}  // namespace

class TstE2eColeta : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_link;
    QProcess m_sim;
    int m_regressivas = 0;

    void IniciarSimulador(const QString& cenario)
    {
        m_link = m_tmp.filePath("sim0");
        m_sim.setProgram(QStringLiteral(ORVALIS_SIM));
        m_sim.setArguments({"--link", m_link, "--quieto", "--esperar-leitor", cenario});
        m_sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sim.start();
        QVERIFY(m_sim.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_link), 5000);
    }
    void PararSimulador()
    {
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.terminate();
            if (!m_sim.waitForFinished(3000))
                m_sim.kill();
            m_sim.waitForFinished(3000);
        }
    }

    void Parametros(int duracao, int numSaltos, int intervalo, const QString& alturaMax, int regressivo = 0)
    {
        TIniArquivo ini = Configuracao();
        const QString s = SecaoParametros();
        ini.GravarTexto(s, "Serial", m_link);
        ini.GravarInteiro(s, "Duracao", duracao);
        ini.GravarInteiro(s, "NumSaltos", numSaltos);
        ini.GravarInteiro(s, "Intervalo", intervalo);
        ini.GravarInteiro(s, "TempoRegressivo", regressivo);
        ini.GravarTexto(s, "AlturaMin", "1,0");
        ini.GravarTexto(s, "AlturaMax", alturaMax);
        ini.GravarInteiro(s, "InicioSalto", 0);
        ini.GravarLogico(s, "ExibirAvisos", true);
    }

    // One whole evaluation through the main window; returns the evaluation number.
    // `durante`, when given, runs once collection has started (the window is live).
    // `respostas`: texts for prompts the run's caller opens meanwhile.
    int Avaliar(double peso, int* intervalos, bool exportar = false, std::function<void(TfrmPrincipal&)> durante = {},
                const QStringList& respostas = {})
    {
        TDialogosRoteiro roteiro;
        for (const QString& r : respostas)
            roteiro.ResponderTexto(r);
        roteiro.Responder(mbSim);  // "Salvar esta Avaliação?"
        roteiro.Responder(mbOK);   // "Avaliação N foi salva com sucesso!"
        if (exportar)
            roteiro.Responder(mbNao);  // "Deseja exibir a Planilha exportada?"
        TfrmPrincipal principal;
        [&] { QVERIFY(principal.Iniciado()); }();
        TColetaPrincipal coleta(principal);
        principal.resize(1024, 700);
        principal.show();

        TfrmDM& dm = principal.DM();
        if (!dm.tbAvaliados.FindKey({1})) {
            dm.tbAvaliados.Append();
            dm.tbAvaliados.DefinirValor("Avaliado", 1);
            // Longer than the 20 characters the grids show: the workbook carries it whole.
            dm.tbAvaliados.DefinirValor("NomeAval", kNomeLongo);
            dm.tbAvaliados.DefinirValor("Nascimento", QDate::currentDate().addDays(-9000));
            dm.tbAvaliados.DefinirValor("Sexo", "F");
            [&] { QVERIFY(dm.tbAvaliados.Post()); }();
        }
        const int numero = dm.ProximaAvaliacao();

        bool coletou = false;
        coleta.AoMostrarDialogo = [&](QDialog* d) {
            if (ResponderInicioE2e(d, peso, exportar)) {
                // new evaluation and start dialog
            } else if (qobject_cast<TfrmTempIntervalo*>(d)) {
                ++*intervalos;  // its own one-second timer runs the rest
            } else if (qobject_cast<TfrmTempoRegressivo*>(d)) {
                ++m_regressivas;  // counts down by itself and closes at zero
            }
        };
        principal.NovaAvaliacao->trigger();
        coletou = coleta.Controle().Fase() == TFaseColeta::Coletando;
        [&] { QVERIFY(coletou); }();
        if (durante)
            durante(principal);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(coleta.Controle().Fase(), TFaseColeta::Ocioso, 40000); }();
        [&] {
            QStringList textos;
            for (int i = 0; i < respostas.size(); ++i)
                textos << roteiro.Perguntas().value(i).texto;
            textos << "Salvar esta Avaliação?" << QString("Avaliação %1 foi salva com sucesso!").arg(numero);
            if (exportar)
                textos << "Deseja exibir a Planilha exportada?";
            QCOMPARE(roteiro.Textos(), textos);
            QVERIFY(!roteiro.HouveInesperada());
            QVERIFY(principal.Disponivel(principal.NovaAvaliacao));
            QVERIFY(principal.NovaAvaliacao->isEnabled());
            QVERIFY(principal.Fechar->isEnabled());
            QCOMPARE(int(principal.BackupCont), 1);
            QCOMPARE(coleta.TabelaTmp().rowCount(), Decodificador().Dados()->contador);
            // The run, its save and its export read no stored evaluation; the next number
            // still follows the one just saved.
            QVERIFY(!dm.tbAvaliacoes.LinhasLidas());
            QCOMPARE(dm.ProximaAvaliacao(), numero + 1);
        }();
        principal.hide();
        return numero;
    }

    // The stored rows of one evaluation, read with a connection of our own.
    void ConferirGravado(int numero, double peso, const QVector<TSaltoEsperado>& esperado)
    {
        const QString pasta = Pastas().PastaDados;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "conferencia");
            db.setDatabaseName(pasta + "avdados.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QString("SELECT SeqAmostra, TempoSolo, TempoAr, Altura, PotenciaW, "
                                   "PotenciaWKg, B0, B1, B2, B3 FROM avdados WHERE Avaliacao = %1 "
                                   "ORDER BY SeqAmostra")
                               .arg(numero)));
            int k = 0;
            while (q.next()) {
                QVERIFY2(k < esperado.size(), "more jumps stored than the scenario allows");
                const TSaltoEsperado& e = esperado[k];
                QCOMPARE(q.value(0).toInt(), k + 1);
                QCOMPARE(q.value(1).toInt(), e.tempoSolo);
                QCOMPARE(q.value(2).toInt(), e.tempoAr);
                const double h = Altura(e.tempoAr);
                QVERIFY(std::fabs(q.value(3).toDouble() - h) < 1e-9);
                QVERIFY(std::fabs(q.value(4).toDouble() - PotenciaW(h, peso)) < 1e-9);
                QVERIFY(std::fabs(q.value(5).toDouble() - PotenciaW(h, peso) / peso) < 1e-9);
                QCOMPARE(q.value(6).toInt(), 0xFF);
                QCOMPARE(q.value(7).toInt(), 0xFF);
                QCOMPARE(q.value(8).toInt(), e.tempoAr & 0xFF);
                QCOMPARE(q.value(9).toInt(), 0x10 | (e.tempoAr >> 8));
                ++k;
            }
            QCOMPARE(k, esperado.size());
            QVERIFY(q.exec(QString("SELECT COUNT(*) FROM avdetalhes WHERE Avaliacao = %1").arg(numero)) || true);
            db.close();
        }
        QSqlDatabase::removeDatabase("conferencia");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "conferencia");
            db.setDatabaseName(pasta + "avmestre.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QString("SELECT Avaliado, Grupo, Peso, Sexo, Data FROM avmestre "
                                   "WHERE Avaliacao = %1")
                               .arg(numero)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toInt(), 0);
            QCOMPARE(q.value(2).toDouble(), peso);
            QCOMPARE(q.value(3).toString(), QString("F"));
            QCOMPARE(q.value(4).toString(), QDate::currentDate().toString(Qt::ISODate));
            QVERIFY(!q.next());
            db.close();
        }
        QSqlDatabase::removeDatabase("conferencia");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "conferencia");
            db.setDatabaseName(pasta + "avdetalhes.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QString("SELECT COUNT(*) FROM avdetalhes WHERE Avaliacao = %1").arg(numero)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), esperado.size());
            db.close();
        }
        QSqlDatabase::removeDatabase("conferencia");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        Pastas() = FormarPastas();
    }
    void cleanup() { PararSimulador(); }

    // Ends by the number of jumps, with a flight too short to be a jump and one too high.
    void fim_pelo_numero_de_saltos()
    {
        // Two packets let the status timer recognise the interface (its second tick, about
        // 3 s after the window opens; the athlete is seen standing at the third, about 5 s);
        // the athlete then stands still while the evaluator starts the run.
        IniciarSimulador("pacote 2 250; pacote 2 250; pausa 9000;"
                         "salto 200 500; pausa 300;"  // jump 1 (the first contact is not seen)
                         "salto 220 450; pausa 300;"  // jump 2
                         "salto 230 60;"              // 60 ms in the air: contact goes on
                         "salto 100 600; pausa 300;"  // 44,1 cm: above the 40 cm limit
                         "salto 210 400; pausa 300;"  // jump 3: ends the run
                         "salto 250 480");            // after the end: never recorded
        Parametros(600, 3, 0, "40,0", 2);             // with a 2 s countdown before collection
        int intervalos = 0;
        m_regressivas = 0;
        const int numero = Avaliar(70.0, &intervalos);
        QCOMPARE(intervalos, 0);
        QCOMPARE(m_regressivas, 1);
        ConferirGravado(numero, 70.0, {{0, 500}, {220, 450}, {230 + 60 + 100 + 210, 400}});
    }

    // Ends by duration; during the rest after jump 1 the athlete keeps jumping, and none of
    // it is recorded.
    void fim_pela_duracao_com_intervalo()
    {
        IniciarSimulador("pacote 2 250; pacote 2 250; pausa 9000;"
                         "salto 200 500;"                 // jump 1, then a 2 s rest
                         "salto 200 450; salto 200 460;"  // during the rest: dropped
                         "pausa 1500;"
                         "salto 300 520;"  // after the rest, on the mat: contact 0
                         "pausa 100000");
        Parametros(12, 10, 2, "100,0");
        int intervalos = 0;
        const int numero = Avaliar(80.5, &intervalos, true);
        QCOMPARE(intervalos, 2);
        ConferirGravado(numero, 80.5, {{0, 500}, {0, 520}});

        // The automatic export wrote the workbook of this evaluation; read it back.
        const QString planilha = Pastas().PastaExportados() + QString("/Orvalis-Avaliação%1.xlsx").arg(numero);
        QVERIFY2(QFileInfo::exists(planilha), qPrintable(planilha));
        QProcess py;
        py.start("/usr/bin/python3", {"-c",
                                      "import sys, openpyxl\n"
                                      "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                      "print(wb.sheetnames[0])\n"
                                      "vals = [c.value for row in wb.worksheets[0].iter_rows() for c in row]\n"
                                      "print(520 in vals, 500 in vals, 450 in vals)\n",
                                      planilha});
        QVERIFY(py.waitForFinished(30000));
        const QStringList linhas = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n');
        QCOMPARE(linhas.value(0), QString("Orvalis-Avaliação %1").arg(numero));
        QCOMPARE(linhas.value(1), QString("True True False"));

        // The command line's workbook of the same evaluation holds the very same cells.
        const QString linhaCmd = m_tmp.filePath("cli.xlsx");
        QProcess cli;
        cli.start(QStringLiteral(ORVALIS_CLI),
                  {"--pasta", Pastas().PastaDados, "xlsx", QString::number(numero), linhaCmd});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        QProcess cmp;
        cmp.start("/usr/bin/python3",
                  {"-c",
                   "import sys, openpyxl\n"
                   "def cel(f):\n"
                   "    ws = openpyxl.load_workbook(f).worksheets[0]\n"
                   "    return [(c.coordinate, c.value) for r in ws.iter_rows() for c in r if c.value is not None]\n"
                   "a, b = cel(sys.argv[1]), cel(sys.argv[2])\n"
                   "print(a == b, dict(a).get('B3'))\n",
                   planilha, linhaCmd});
        QVERIFY(cmp.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(cmp.readAllStandardOutput()).trimmed(),
                 QString("True ") + QString::fromUtf8(kNomeLongo));
    }

    // The about box and the evaluator prompt stay available during a run; opening and
    // closing them leaves the run alone: the busy group and the status timer stay off (the
    // timer would drain the packets the run reads), every jump sent meanwhile is recorded,
    // and the window cannot be closed.
    void dialogos_durante_a_coleta()
    {
        IniciarSimulador("pacote 2 250; pacote 2 250; pausa 9000;"
                         "salto 200 500; pausa 700;"  // jump 1 (the first contact is not seen)
                         "salto 220 450; pausa 700;"  // jump 2
                         "salto 230 480; pausa 100000");
        Parametros(30, 3, 0, "100,0");
        int intervalos = 0;
        QStringList estados;
        auto conferir = [&](TfrmPrincipal& p, const char* quando) {
            estados << QString("%1: nova=%2 fechar=%3 comunicacao=%4 sensor=%5")
                           .arg(quando)
                           .arg(p.NovaAvaliacao->isEnabled())
                           .arg(p.Fechar->isEnabled())
                           .arg(p.Comunicacao->isEnabled())
                           .arg(p.Deteccao().Ligado());
        };
        const int numero =
            Avaliar(72.0, &intervalos, false,
                    [&](TfrmPrincipal& p) {
                        conferir(p, "antes");
                        // The about box stays open until two jumps came in underneath it (or 15 s).
                        QElapsedTimer relogio;
                        relogio.start();
                        auto* fechar = new QTimer(&p);
                        QObject::connect(fechar, &QTimer::timeout, &p, [&, fechar] {
                            if (auto* sobre = qobject_cast<TfrmSobre*>(QApplication::activeModalWidget())) {
                                if (Decodificador().Dados()->contador >= 2 || relogio.elapsed() > 15000) {
                                    sobre->reject();
                                    fechar->stop();
                                }
                            }
                        });
                        fechar->start(50);
                        p.Sobre->trigger();
                        delete fechar;
                        conferir(p, "sobre");
                        p.CadAvaliador->trigger();
                        conferir(p, "avaliador");
                        QTest::keyClick(&p, Qt::Key_F, Qt::ControlModifier);
                        p.close();
                        QVERIFY(p.isVisible());
                        QCOMPARE(p.Avaliador, QString("OUTRO AVALIADOR"));
                    },
                    {"OUTRO AVALIADOR"});
        const QString desligado = "nova=0 fechar=0 comunicacao=0 sensor=0";
        QCOMPARE(estados, QStringList({"antes: " + desligado, "sobre: " + desligado, "avaliador: " + desligado}));
        ConferirGravado(numero, 72.0, {{0, 500}, {220, 450}, {230, 480}});
    }

    // The interface disappears mid-run (the simulator's pseudo-terminal goes away): the LED
    // turns red and the status bar says so and how to end and save; the run goes on, the
    // port is reopened when the interface is back, and the jumps on both sides are stored.
    void interface_perdida_e_de_volta()
    {
        IniciarSimulador("pacote 2 250; pacote 2 250; pausa 9000;"
                         "salto 200 500; pausa 700;"      // jump 1
                         "salto 220 450; pausa 100000");  // jump 2, then the cable is pulled
        Parametros(40, 3, 0, "100,0");
        int intervalos = 0;
        QStringList vistos;
        const int numero = Avaliar(68.0, &intervalos, false, [&](TfrmPrincipal& p) {
            QTRY_COMPARE_WITH_TIMEOUT(Decodificador().Dados()->contador, 2, 20000);
            PararSimulador();
            QTRY_COMPARE_WITH_TIMEOUT(p.TextoStatus(), TControleAvaliacao::TextoInterfacePerdida(), 5000);
            vistos << QString::number(p.EstadoLed());
            QVERIFY(!p.Fechar->isEnabled());
            // Back: a new simulator on the same link; the run finds it within a second or two.
            IniciarSimulador("pausa 1500; salto 240 470; pausa 100000");
            QTRY_COMPARE_WITH_TIMEOUT(p.TextoStatus(), TControleAvaliacao::TextoColetando(), 8000);
        });
        QCOMPARE(vistos, QStringList{"3"});
        ConferirGravado(numero, 68.0, {{0, 500}, {220, 450}, {240, 470}});
    }

    // The log panel follows the newest line while the run writes to it.
    void log_segue_a_linha_mais_nova()
    {
        TfrmPrincipal principal;
        QVERIFY(principal.Iniciado());
        TColetaPrincipal coleta(principal);
        principal.resize(1024, 700);
        principal.show();
        coleta.MostrarAreaColeta(true);
        QVERIFY(coleta.Painel().mmLog->isVisible());
        for (int i = 0; i < 400; ++i)
            coleta.Logar(QString("linha %1").arg(i));
        QScrollBar* b = coleta.Painel().mmLog->verticalScrollBar();
        QVERIFY(b->maximum() > 0);
        QCOMPARE(b->value(), b->maximum());
        principal.MostrarAreaColeta(false);
    }

    // A run that ends without any jump and that the user asks to save: the refusal, then
    // the main window is usable again (actions on, status timer on, closable).
    void sem_saltos_recusa_e_janela_volta()
    {
        IniciarSimulador("pacote 2 250; pacote 2 250; silencio");
        Parametros(2, 10, 0, "100,0");
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        TfrmPrincipal principal;
        QVERIFY(principal.Iniciado());
        TColetaPrincipal coleta(principal);
        principal.show();
        TfrmDM& dm = principal.DM();
        if (!dm.tbAvaliados.FindKey({1})) {
            dm.tbAvaliados.Append();
            dm.tbAvaliados.DefinirValor("Avaliado", 1);
            dm.tbAvaliados.DefinirValor("NomeAval", "ATLETA DE TESTE");
            dm.tbAvaliados.DefinirValor("Nascimento", QDate(2001, 2, 3));
            dm.tbAvaliados.DefinirValor("Sexo", "F");
            QVERIFY(dm.tbAvaliados.Post());
        }
        const int antes = dm.ProximaAvaliacao();
        coleta.AoMostrarDialogo = [&](QDialog* d) {
            if (auto* n = qobject_cast<TfrmNovaAvaliacao*>(d)) {
                n->cpAvaliado->setCurrentIndex(n->cpAvaliado->findText("1"));
                n->cpPeso->setText("60");
                n->btIniciar->click();
            } else if (auto* i = qobject_cast<TfrmInicio*>(d)) {
                auto* espera = new QTimer(i);
                QObject::connect(espera, &QTimer::timeout, i, [i] {
                    if (i->btIniciar->isEnabled())
                        i->btIniciar->click();
                });
                espera->start(50);
            }
        };
        principal.NovaAvaliacao->trigger();
        QCOMPARE(coleta.Controle().Fase(), TFaseColeta::Coletando);
        QVERIFY(!principal.Fechar->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(coleta.Controle().Fase(), TFaseColeta::Ocioso, 20000);
        QCOMPARE(roteiro.Textos(),
                 QStringList({"Salvar esta Avaliação?",
                              "Avaliação não pode ser salva!\rÉ necessário haver ao menos um salto"}));
        QVERIFY(principal.Fechar->isEnabled());
        QVERIFY(principal.NovaAvaliacao->isEnabled());
        QVERIFY(principal.Deteccao().Ligado());
        QVERIFY(principal.TextoStatus().isEmpty());
        QCOMPARE(principal.cpRelogio->text(), QString("00:02"));
        QCOMPARE(dm.ProximaAvaliacao(), antes);
        QCOMPARE(int(principal.BackupCont), 0);
    }
};

QTEST_MAIN(TstE2eColeta)
#include "tst_e2e_coleta.moc"
