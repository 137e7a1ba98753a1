// The countdowns' count, beeps and port discards, the clock text, and the SHIFT+ESC state.
#include "measure/controlecontagem.h"
#include "measure/som.h"
#include "measure/teclado.h"

#include <QtTest>

// Checks `TextoMinutosSegundos`, `TContagemRegressiva` and `TEstadoTeclas` directly.
// `TSomRegistro` supplies the list of sound files played, which the tests compare.
class TstContagem : public QObject {
    Q_OBJECT
private slots:
    void texto_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("7") << 7 << "00:07";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("75") << 75 << "01:15";
        QTest::newRow("3599") << 3599 << "59:59";
        // Minutes keep two digits, so 6000 s, which is 100 min, shows as 00:00.
        QTest::newRow("6000 loses the hundreds") << 6000 << "00:00";
    }
    void texto()
    {
        QFETCH(int, segundos);
        QFETCH(QString, texto);
        QCOMPARE(TextoMinutosSegundos(segundos), texto);
    }

    // Each row: seconds counted; then per tick "text/beep" ("-" no beep, "p" short, "g" long).
    void contagem_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QStringList>("ticks");
        // Each tick lowers the time shown, except the last, which stays at 00:01 with the long
        // beep and ends the count. Short beeps come only from 5 s down.
        QTest::newRow("3 s") << 3 << "00:03" << QStringList{"00:02/p", "00:01/p", "00:01/g"};
        QTest::newRow("1 s") << 1 << "00:01" << QStringList{"00:01/g"};
        // The first tick, at 6 s, is silent; the short beeps begin at 00:05.
        QTest::newRow("7 s") << 7 << "00:07" << QStringList{"00:06/-", "00:05/p", "00:04/p", "00:03/p",
                                                            "00:02/p", "00:01/p", "00:01/g"};
        QTest::newRow("75 s, first ticks") << 75 << "01:15" << QStringList{"01:14/-", "01:13/-"};
        QTest::newRow("61 s") << 61 << "01:01" << QStringList{"01:00/-", "00:59/-"};
    }
    void contagem()
    {
        QFETCH(int, segundos);
        QFETCH(QString, inicial);
        QFETCH(QStringList, ticks);
        TSomRegistro som;
        int descartes = 0;
        // The callback is the port discard; the loop expects one call per tick.
        TContagemRegressiva c([&] { ++descartes; });
        c.Iniciar(segundos);
        QCOMPARE(c.Texto(), inicial);
        QVERIFY(som.Tocados().isEmpty());
        for (int i = 0; i < ticks.size(); ++i) {
            som.Limpar();
            // True only on the tick with the long beep, per the rows above.
            const bool fim = c.Tick();
            const QStringList esperado = ticks[i].split('/');
            QCOMPARE(c.Texto(), esperado[0]);
            const QString bip = som.Tocados().isEmpty()                    ? "-"
                                : som.Tocados() == QStringList{"bipp.wav"} ? "p"
                                : som.Tocados() == QStringList{"bipg.wav"} ? "g"
                                                                           : som.Tocados().join(',');
            QCOMPARE(bip, esperado[1]);
            QCOMPARE(fim, esperado[1] == "g");
            QCOMPARE(descartes, i + 1);  // every tick discards what the interface sent
        }
    }

    void contagem_75_sem_bip_ate_5()
    {
        TSomRegistro som;
        TContagemRegressiva c;
        c.Iniciar(75);
        // 69 ticks from 75 s leave 6 s on the clock, with no beep so far.
        for (int i = 0; i < 69; ++i)
            c.Tick();
        QCOMPARE(c.Texto(), QString("00:06"));
        QVERIFY(som.Tocados().isEmpty());
        c.Tick();
        QCOMPARE(c.Texto(), QString("00:05"));
        QCOMPARE(som.Tocados(), QStringList{"bipp.wav"});
    }

    void contagem_terminada_nao_repete()
    {
        TSomRegistro som;
        TContagemRegressiva c;
        c.Iniciar(1);
        QVERIFY(c.Tick());
        // A second `Tick` after the end still reports the end but adds no beep.
        QVERIFY(c.Tick());
        QCOMPARE(som.Tocados(), QStringList{"bipg.wav"});  // one long beep, never two
    }

    void shift_esc()
    {
        TEstadoTeclas t;
        int chamadas = 0;
        // The callback fires when both keys become held, not on every key press.
        t.AoShiftEsc([&] { ++chamadas; });
        t.Pressionar(Qt::Key_Escape);
        QVERIFY(!t.ShiftEsc());
        t.Pressionar(Qt::Key_Shift);
        QVERIFY(t.ShiftEsc());
        QCOMPARE(chamadas, 1);
        // Escape is already held, so pressing it again is not a new combination.
        t.Pressionar(Qt::Key_Escape);  // auto-repeat of a held key: no second call
        QCOMPARE(chamadas, 1);
        // Releasing either key clears the combination. With Shift still held, pressing Escape
        // again fires a second time.
        t.Soltar(Qt::Key_Escape);
        QVERIFY(!t.ShiftEsc());
        t.Pressionar(Qt::Key_Escape);
        QCOMPARE(chamadas, 2);
        t.SoltarTodas();
        QVERIFY(!t.Shift() && !t.Esc());
    }
};

QTEST_GUILESS_MAIN(TstContagem)
#include "tst_contagem.moc"
