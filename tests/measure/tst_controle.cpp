// The run control without windows: every way a run ends, the rest intervals, the phase
// changes of the main window, and the closing steps with the save, over a port in memory.
#include "janelafalsa.h"

#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "measure/teclado.h"

#include <QtTest>

// Drives `TControleAvaliacao` over `TJanelaFalsa` and a real `TDecodificador`. Run settings are
// written to the configuration file before each case. `TDialogosRoteiro` answers message boxes in
// the order queued and records their texts.
class TstControle : public QObject {
    Q_OBJECT

    void Parametros(int duracao, int numSaltos, int intervalo, int regressivo = 0)
    {
        TIniArquivo ini = Configuracao();
        ini.GravarInteiro(SecaoParametros(), "Duracao", duracao);
        ini.GravarInteiro(SecaoParametros(), "NumSaltos", numSaltos);
        ini.GravarInteiro(SecaoParametros(), "Intervalo", intervalo);
        ini.GravarInteiro(SecaoParametros(), "TempoRegressivo", regressivo);
    }
    static TCabecalhoColeta Cabecalho()
    {
        TCabecalhoColeta c;
        // Evaluation 7 shows up in the success and failure texts and in the purge.
        c.Avaliacao = 7;
        c.Data = QDate(2026, 3, 14);
        c.Avaliado = 2;
        c.Peso = 70;
        c.Sexo = "M";
        return c;
    }

private slots:
    void initTestCase()
    {
        Pastas() = FormarPastas();
        QVERIFY(!Pastas().ArquivoConfig.isEmpty());
    }
    // Deleting the file before each case keeps one case's settings from leaking into the next.
    void init() { QFile::remove(Pastas().ArquivoConfig); }

    // Leaving before collection: nothing is saved or asked, the window is idle again.
    void cancelamentos_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("graficos");
        // The chart is configured after the new evaluation is confirmed, so 0 only when that
        // dialog is refused.
        QTest::newRow("nova avaliação") << "nova" << QStringList() << 0;
        QTest::newRow("início") << "inicio" << QStringList() << 1;
        QTest::newRow("interface vermelha")
            << "vermelho"
            << QStringList{"Equipamento não encontrado ou com problemas.\rVerifique a porta de comunicação!"} << 1;
        QTest::newRow("contagem regressiva") << "regressivo" << QStringList() << 1;
    }
    void cancelamentos()
    {
        QFETCH(QString, onde);
        QFETCH(QStringList, mensagens);
        QFETCH(int, graficos);
        Parametros(600, 10, 10, 5);
        TDialogosRoteiro roteiro;
        TJanelaFalsa j;
        j.cabecalho = Cabecalho();
        // Each row refuses exactly one dialog; every other one is accepted.
        j.respostaNova = onde != "nova";
        j.respostaInicio = onde != "inicio";
        j.respostaRegressivo = onde != "regressivo";
        if (onde == "vermelho") {
            j.led = 3;
            roteiro.Responder(mbOK);
        }
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        c.NovaAvaliacaoExecute();
        QCOMPARE(c.Fase(), TFaseColeta::Ocioso);
        QCOMPARE(roteiro.Textos(), mensagens);
        QVERIFY(j.acoes);
        QVERIFY(j.sensor);
        QVERIFY(!j.leituraLigada);
        QVERIFY(!c.tmTeste().isActive());
        QCOMPARE(j.graficosConfigurados, graficos);
        QCOMPARE(j.areaColeta, onde != "nova");
        QCOMPARE(j.armazem.gravacoes, 0);
        // The countdown dialog is reached only with `TempoRegressivo` 5 and every earlier dialog
        // accepted.
        QCOMPARE(j.regressivoSegundos, onde == "regressivo" ? 5 : -1);
        QVERIFY(!roteiro.HouveInesperada());
    }

    // NumSaltos 3, rest 10 s: rests after jumps 1 and 2 only; what the athlete does during a
    // rest is not recorded; the run ends right after jump 3 and is saved once.
    void fim_pelo_numero_de_saltos()
    {
        Parametros(600, 3, 10);
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        TProgressoTeste progresso;
        TJanelaFalsa j;
        j.cabecalho = Cabecalho();
        j.respostaInicio = true;
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        // No wait after saving, so the test runs without delay.
        c.PausaFinalSalvar = 0;
        int intervalos = 0;
        // Runs inside the rest dialog, which itself runs inside the arrival callback that
        // `Bombear` invoked.
        j.durante_intervalo = [&](int s) {
            ++intervalos;
            // `QCOMPARE` returns on failure, which needs a void function, so the check is wrapped
            // in a lambda of its own.
            [&] { QCOMPARE(s, 10); }();
            // The athlete keeps jumping during the rest: nothing of it counts.
            j.porta.Salto(150, 600);
            j.Bombear();
            // Equal to the rests so far: jumps made during a rest add nothing.
            [&] { QCOMPARE(dec.Dados()->contador, intervalos); }();
            return true;
        };
        bool correu = false;
        // `NovaAvaliacaoExecute` returns while still collecting, and this runs when `QTRY_VERIFY`
        // processes events.
        QTimer::singleShot(0, [&] {
            correu = true;
            j.porta.Salto(200, 500);  // jump 1: contact 200 ms, flight 500 ms
            j.Bombear();              // jump 1, then the first rest
            j.porta.Salto(300, 400);  // after the rest, on the mat: contact counts 0
            j.Bombear();              // jump 2, second rest
            j.porta.Pacote(2, 250);
            j.porta.Pacote(1, 90);  // a flight of 90 ms is no jump: adds to contact
            j.porta.Pacote(2, 100);
            // The third jump reaches `NumSaltos`, which turns reading off, so `Bombear` stops
            // before the following packets.
            j.porta.Pacote(1, 450);   // jump 3 ends the run in the same call
            j.porta.Salto(100, 500);  // never read
            j.Bombear();
        });
        c.NovaAvaliacaoExecute();
        QCOMPARE(c.Fase(), TFaseColeta::Coletando);
        QVERIFY(j.leituraLigada);
        QVERIFY(c.tmTeste().isActive());
        QVERIFY(!j.sensor);
        QCOMPARE(j.status, TControleAvaliacao::TextoColetando());
        QTRY_VERIFY(correu);
        QCOMPARE(c.Fase(), TFaseColeta::Ocioso);

        QCOMPARE(intervalos, 2);
        QCOMPARE(j.intervalosCriados, 1);
        QCOMPARE(j.intervalosDestruidos, 1);
        QCOMPARE(j.armazem.gravacoes, 1);
        QCOMPARE(int(j.armazem.saltosGravados.size()), 3);
        const auto& s = j.armazem.saltosGravados;
        QCOMPARE(s[0].TempoSolo, 200);
        QCOMPARE(s[0].TempoAr, 500);
        QCOMPARE(s[1].TempoSolo, 0);
        QCOMPARE(s[1].TempoAr, 400);
        // After the second rest the 250 ms contact counts 0, then the 90 ms flight and 100 ms
        // contact add up to 190.
        QCOMPARE(s[2].TempoSolo, 0 + 90 + 100);
        QCOMPARE(s[2].TempoAr, 450);
        // Height is t²·1.22625/10000 with t in ms: 500 ms gives 30.65625.
        QCOMPARE(s[0].Altura, 500 * 500 * 1.22625 / 10000);
        QCOMPARE(j.armazem.cabGravado.Avaliacao, 7);
        QCOMPARE(roteiro.Textos(), QStringList({"Salvar esta Avaliação?", "Avaliação 7 foi salva com sucesso!"}));
        QCOMPARE(roteiro.Perguntas().at(1).titulo, QString("Orvalis"));
        QCOMPARE(j.backups, 1);
        QCOMPARE(j.exportacoes, 0);
        QVERIFY(j.acoes && j.sensor && !j.leituraLigada && !c.tmTeste().isActive());
        QVERIFY(j.status.isEmpty());
        QVERIFY(j.eventos.contains("tabela-inicio"));
        QCOMPARE(progresso.eventos.first(), QString("iniciar Salvando... 0..100"));
        QCOMPARE(progresso.eventos.last(), QString("fechar"));
        // The panel shows the last jump, 450 ms: 24.83…, with one decimal and a comma.
        QCOMPARE(j.paineis[int(TPainel::instAltura)], QString("24,8"));
        QVERIFY(!roteiro.HouveInesperada());
    }

    // An end while the rest dialog is open (duration, SHIFT+ESC, the dialog's Cancel): the
    // dialog closes first, the run ends and is offered for saving exactly once.
    void fim_durante_intervalo_data()
    {
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("duração") << "duracao";
        QTest::newRow("SHIFT+ESC") << "shiftesc";
        QTest::newRow("Cancelar confirmado") << "cancelar";
    }
    void fim_durante_intervalo()
    {
        QFETCH(QString, gatilho);
        // Duration 3, five jumps, rest 10 s: the first jump opens a rest, and the end has to
        // happen inside it.
        Parametros(3, 5, 10);
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        TProgressoTeste progresso;
        TJanelaFalsa j;
        j.cabecalho = Cabecalho();
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        c.PausaFinalSalvar = 0;
        j.durante_intervalo = [&](int) {
            if (gatilho == "duracao") {
                for (int i = 0; i < 5; ++i)
                    c.tmTesteTimer();  // the third tick ends the run; later ticks do nothing
            } else if (gatilho == "shiftesc") {
                EstadoTeclas().Pressionar(Qt::Key_Shift);
                EstadoTeclas().Pressionar(Qt::Key_Escape);
                // Called twice while both keys are held; the checks after the run show it is still
                // saved exactly once.
                c.AoChegarDados();
                c.AoChegarDados();
                EstadoTeclas().SoltarTodas();
            } else {
                // False is the dialog's Cancel.
                return false;
            }
            // These checks run while the dialog is still open: the code has closed it once,
            // reading is off, and nothing is saved yet.
            [&] { QCOMPARE(j.fechamentos, 1); }();
            [&] { QVERIFY(!j.leituraLigada); }();
            [&] { QCOMPARE(j.armazem.gravacoes, 0); }();  // saving waits for the dialog
            return true;
        };
        QTimer::singleShot(0, [&] {
            j.porta.Salto(200, 500);
            j.Bombear();
        });
        c.NovaAvaliacaoExecute();
        QTRY_COMPARE(c.Fase(), TFaseColeta::Ocioso);
        QCOMPARE(j.intervalosMostrados, 1);
        QCOMPARE(j.intervalosDestruidos, 1);
        QCOMPARE(j.armazem.gravacoes, 1);
        QCOMPARE(roteiro.Textos(), QStringList({"Salvar esta Avaliação?", "Avaliação 7 foi salva com sucesso!"}));
        // The clock moved only when ticks ended the run; the other two ends come before any tick.
        QCOMPARE(j.relogio, gatilho == "duracao" ? QString("00:03") : QString("00:00"));
        QVERIFY(j.acoes && j.sensor);
        // Anything arriving later changes nothing.
        j.porta.Salto(200, 500);
        c.AoChegarDados();
        c.tmTesteTimer();
        // After the run is idle, a late packet and tick leave one jump and one save.
        QCOMPARE(dec.Dados()->contador, 1);
        QCOMPARE(j.armazem.gravacoes, 1);
    }

    // "Não" to the save: the jumps stay on screen and the status says they were not stored,
    // until the next evaluation is confirmed; from then the clock shows 00:00, not the time
    // of the run before, while the start dialog waits.
    void naoSalvaDitoAteAProxima()
    {
        // Rest 0, so no rest dialog is shown.
        Parametros(3, 5, 0);
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbNao);
        TProgressoTeste progresso;
        TJanelaFalsa j;
        j.cabecalho = Cabecalho();
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        c.PausaFinalSalvar = 0;
        QTimer::singleShot(0, [&] {
            j.porta.Salto(200, 500);
            j.Bombear();
            for (int i = 0; i < 3; ++i)
                c.tmTesteTimer();
        });
        c.NovaAvaliacaoExecute();
        QTRY_COMPARE(c.Fase(), TFaseColeta::Ocioso);
        QCOMPARE(roteiro.Textos(), QStringList{"Salvar esta Avaliação?"});
        QCOMPARE(j.armazem.gravacoes, 0);
        QCOMPARE(j.status, TControleAvaliacao::TextoNaoSalva());
        QCOMPARE(j.relogio, QString("00:03"));

        // The second run is refused at the start dialog; the clock is captured while that dialog
        // is open.
        j.respostaInicio = false;
        QString relogioNoInicio;
        j.aoDialogoInicio = [&] { relogioNoInicio = j.relogio; };
        c.NovaAvaliacaoExecute();
        QCOMPARE(relogioNoInicio, QString("00:00"));
        // The not-saved status is cleared once the next evaluation is confirmed, even though its
        // start is refused.
        QCOMPARE(j.status, QString());
    }

    // A run without jumps ends by duration; "Yes" gets the refusal, and the window is usable.
    void sem_saltos_recusa_e_volta_ao_ocioso()
    {
        Parametros(1, 10, 10);
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        TJanelaFalsa j;
        j.cabecalho = Cabecalho();
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        c.NovaAvaliacaoExecute();
        QCOMPARE(c.Fase(), TFaseColeta::Coletando);
        // Duration 1: this single tick ends the run.
        c.tmTesteTimer();
        QCOMPARE(c.Fase(), TFaseColeta::Ocioso);
        QCOMPARE(roteiro.Textos(),
                 QStringList({"Salvar esta Avaliação?",
                              "Avaliação não pode ser salva!\rÉ necessário haver ao menos um salto"}));
        // The refusal comes after "Sim", because no jump was recorded.
        QCOMPARE(c.UltimoResultado(), TResultadoSalvar::Recusada);
        QCOMPARE(j.armazem.gravacoes, 0);
        QVERIFY(j.acoes && j.sensor && !j.cursor);
        QCOMPARE(j.relogio, QString("00:01"));
    }

    // The save at the end of a run: declined, key violation with one repeat, other failure.
    void salvar_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("violacoes");
        QTest::addColumn<bool>("falhar");
        QTest::addColumn<int>("gravacoes");
        QTest::addColumn<int>("purgas");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("textos");
        const QString q = "Salvar esta Avaliação?", ok = "Avaliação 7 foi salva com sucesso!";
        QTest::newRow("não") << int(mbNao) << 0 << false << 0 << 0 << int(TResultadoSalvar::NaoSalva) << QStringList{q};
        // One violation: the write is refused, evaluation 7 is purged, and the repeat succeeds, so
        // 2 writes and 1 purge.
        QTest::newRow("violação, repetida")
            << int(mbSim) << 1 << false << 2 << 1 << int(TResultadoSalvar::Salva) << QStringList{q, ok};
        // Two violations: both writes are refused and the error text of the store is shown.
        QTest::newRow("violação duas vezes")
            << int(mbSim) << 2 << false << 2 << 2 << int(TResultadoSalvar::Falhou)
            << QStringList{q, "A Avaliação 7 não foi salva!\nUNIQUE constraint failed"};
        // A failure other than a key violation is not repeated and nothing is purged.
        QTest::newRow("outra falha") << int(mbSim) << 0 << true << 1 << 0 << int(TResultadoSalvar::Falhou)
                                     << QStringList{q, "A Avaliação 7 não foi salva!\ndisk I/O error"};
    }
    void salvar()
    {
        QFETCH(int, resposta);
        QFETCH(int, violacoes);
        QFETCH(bool, falhar);
        QFETCH(int, gravacoes);
        QFETCH(int, purgas);
        QFETCH(int, resultado);
        QFETCH(QStringList, textos);
        TDialogosRoteiro roteiro;
        roteiro.Responder(resposta);
        roteiro.Responder(mbOK);
        TProgressoTeste progresso;
        TArmazemTeste armazem;
        armazem.violacoesAInjetar = violacoes;
        armazem.falhar = falhar;
        TDados d;
        // `Salto` is set on all ten so the store's loop walks every jump.
        for (int k = 1; k <= 10; ++k) {
            d.saltos[k].Salto = k;
            d.saltos[k].TempoAr = 400;
        }
        d.contador = 10;
        int backups = 0, exportacoes = 0;
        TSalvamento s(armazem);
        s.pausaFinalMs = 0;
        s.contarBackup = [&] { ++backups; };
        s.exportarExcel = [&](const TCabecalhoColeta&) { ++exportacoes; };
        TCabecalhoColeta cab = Cabecalho();
        cab.ExportarAutoExcel = true;
        // Tests the save on its own, without the window or the decoder.
        QCOMPARE(int(SalvarComRepeticao(s, cab, d)), resultado);
        QCOMPARE(armazem.gravacoes, gravacoes);
        QCOMPARE(armazem.purgas, purgas);
        if (purgas)
            QCOMPARE(armazem.purgadoDe, 7);
        QCOMPARE(roteiro.Textos(), textos);
        // The violation flag is cleared whatever the outcome.
        QVERIFY(!armazem.ViolacaoChave());
        QVERIFY(!progresso.aberto);  // never left open, whatever happened
        const bool salva = resultado == int(TResultadoSalvar::Salva);
        QCOMPARE(backups, salva ? 1 : 0);
        QCOMPARE(exportacoes, salva ? 1 : 0);
        if (salva) {
            // One window for both attempts; 10 jumps: 10, 20, ..., 100.
            QCOMPARE(progresso.eventos.count(QString("iniciar Salvando... 0..100")), 1);
            // Ten positions come from the write, followed by a final 100 and the close.
            QCOMPARE(progresso.eventos.mid(progresso.eventos.size() - 12),
                     QStringList({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "100", "fechar"}));
        }
    }

    void relogio_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("3599") << 3599 << "59:59";
        QTest::newRow("6000") << 6000 << "00:00";
    }
    void relogio()
    {
        QFETCH(int, segundos);
        QFETCH(QString, texto);
        TJanelaFalsa j;
        TDecodificador dec;
        TControleAvaliacao c(j, dec);
        // Set directly, so `AtualizarRelogio` both returns it and formats the clock text from it.
        dec.SegundosDecorridos = segundos;
        QCOMPARE(c.AtualizarRelogio(), segundos);
        QCOMPARE(j.relogio, texto);
    }
};

QTEST_GUILESS_MAIN(TstControle)
#include "tst_controle.moc"
