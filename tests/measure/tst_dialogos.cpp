// The start, countdown and interval dialogs: LED following, timers, beeps, the questions
// on Cancel, and SHIFT+ESC seen by the application-wide key filter.
#include "common/dialogosroteiro.h"
#include "measure/som.h"
#include "measure/teclado.h"
#include "measure/ui/filtroteclado.h"
#include "measure/ui/frminicio.h"
#include "measure/ui/frmtempintervalo.h"
#include "measure/ui/frmtemporegressivo.h"
#include "measure/ui/somqt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Each slot builds its dialogs on the stack; answers for message boxes are queued with Responder
// before the action that asks, and the recorded questions are compared afterwards.
class TstDialogos : public QObject {
    Q_OBJECT
private slots:
    // LED states 1 to 4 with the label text and the "Iniciar" state each should produce; only 1
    // and 2 allow starting.
    void inicio_segue_led_data()
    {
        QTest::addColumn<int>("led");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("iniciar");
        QTest::newRow("verde") << 1 << "Interface do Orvalis encontrada!" << true;
        QTest::newRow("amarelo") << 2 << "Interface do Orvalis encontrada!" << true;
        QTest::newRow("vermelho") << 3 << "Interface do Orvalis não encontrada!" << false;
        QTest::newRow("cinza") << 4 << "Interface do Orvalis desabilitada!" << false;
    }
    void inicio_segue_led()
    {
        QFETCH(int, led);
        QFETCH(QString, texto);
        QFETCH(bool, iniciar);
        int estado = led;
        // estado is captured by reference, so each tick reads the value the test holds at that
        // moment; setting it to 0 later changes what the next tick sees.
        TfrmInicio d([&] { return estado; });
        QVERIFY(d.tmMiniSensor->isActive());
        QCOMPARE(d.tmMiniSensor->interval(), 500);
        QVERIFY(!d.btIniciar->isEnabled());
        // The tick slot is called directly instead of waiting 500 ms for the timer, which keeps
        // the check immediate and repeatable.
        d.tmMiniSensorTimer();
        QCOMPARE(d.lbInterface->text(), texto);
        QCOMPARE(d.btIniciar->isEnabled(), iniciar);
        // No LED at all: the label stays, "Iniciar" is disabled.
        estado = 0;
        d.tmMiniSensorTimer();
        // The label still holds the text from this row's first tick, e.g. "Interface do Orvalis
        // desabilitada!" for the "cinza" row.
        QCOMPARE(d.lbInterface->text(), texto);
        QVERIFY(!d.btIniciar->isEnabled());
    }

    void inicio_cancelar_pergunta()
    {
        TDialogosRoteiro roteiro;
        TfrmInicio d([] { return 1; });
        d.show();
        // Answers are used in order: Não to the Cancel click keeps the dialog open, then Sim to
        // Escape closes it as Rejected, so two questions are recorded.
        roteiro.Responder(mbNao);
        d.btCancelar->click();
        QVERIFY(d.isVisible());
        roteiro.Responder(mbSim);
        QTest::keyClick(&d, Qt::Key_Escape);  // Escape asks the same question
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(roteiro.Textos(), QStringList({"Interromper Avalição?", "Interromper Avalição?"}));
        QCOMPARE(roteiro.Perguntas().at(0).titulo, QString("Atenção"));
        QVERIFY(!roteiro.HouveInesperada());
    }

    void regressivo_ate_zero()
    {
        TSomRegistro som;
        int descartes = 0;
        // The callback runs once per tick; three ticks from 3 s give descartes == 3.
        TfrmTempoRegressivo d([&] { ++descartes; });
        QVERIFY(!d.tmTempo->isActive());
        d.DefinirSegundos(3);
        QCOMPARE(d.cpTempo->text(), QString("00:03"));
        // Construction leaves the timer stopped (checked above), so the test starts it.
        d.tmTempo->start();
        d.show();
        // Trace from 00:03: tick to 00:02 with a short beep, tick to 00:01 with a short beep, tick
        // to zero with a long beep, then the dialog accepts and stops its timer.
        d.tmTempoTimer();
        QCOMPARE(d.cpTempo->text(), QString("00:02"));
        d.tmTempoTimer();
        QCOMPARE(d.cpTempo->text(), QString("00:01"));
        QVERIFY(d.isVisible());
        d.tmTempoTimer();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.tmTempo->isActive());
        QCOMPARE(descartes, 3);
        QCOMPARE(som.Tocados(), QStringList({"bipp.wav", "bipp.wav", "bipg.wav"}));
    }

    void intervalo_cancelar_nao_continua_sim_interrompe()
    {
        TDialogosRoteiro roteiro;
        TfrmTempIntervalo d({});
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.cpTempoStatus->text(), QString("00:00"));
        d.DefinirSegundos(10);
        d.tmInterseg->start();
        d.show();
        // Não leaves the dialog shown and its timer running, so the next tick counts 10 down to
        // 00:09; the later Sim rejects it.
        roteiro.Responder(mbNao);
        d.btCancelar->click();
        QVERIFY(d.isVisible());
        QVERIFY(d.tmInterseg->isActive());
        d.tmIntersegTimer();
        QCOMPARE(d.cpTempoStatus->text(), QString("00:09"));
        roteiro.Responder(mbSim);
        d.btCancelar->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(roteiro.Textos(), QStringList({"Interromper Avaliação?", "Interromper Avaliação?"}));
    }

    // "Interromper Avaliação?" stops the count while it waits (its timer is off): "Não"
    // starts it again from where it stood, "Sim" interrupts the run.
    void contagem_parada_durante_a_pergunta_data()
    {
        QTest::addColumn<bool>("intervalo");
        QTest::addColumn<int>("resposta");
        QTest::newRow("intervalo, sim") << true << int(mbSim);
        QTest::newRow("intervalo, não") << true << int(mbNao);
        QTest::newRow("regressivo, sim") << false << int(mbSim);
        QTest::newRow("regressivo, não") << false << int(mbNao);
    }
    void contagem_parada_durante_a_pergunta()
    {
        QFETCH(bool, intervalo);
        QFETCH(int, resposta);
        TSomRegistro som;
        TDialogosRoteiro roteiro;
        TfrmTempIntervalo di({});
        TfrmTempoRegressivo dr({});
        // The dialog, button, timer and label are picked once so one body checks both dialog
        // types.
        QDialog* d = intervalo ? static_cast<QDialog*>(&di) : &dr;
        QPushButton* cancelar = intervalo ? di.btCancelar : dr.btCancelar;
        QTimer* timer = intervalo ? di.tmInterseg : dr.tmTempo;
        QLabel* tempo = intervalo ? di.cpTempoStatus : dr.cpTempo;
        intervalo ? di.DefinirSegundos(2) : dr.DefinirSegundos(2);
        timer->start();
        bool parado = false;
        // Runs while the question is open, so parado records whether the count's timer was stopped
        // at that moment.
        roteiro.AoPerguntar = [&](const TPerguntaRegistrada&) { parado = !timer->isActive(); };
        roteiro.Responder(resposta);
        // Delayed by 0 ms so the click happens inside exec's event loop, where the question is
        // asked.
        QTimer::singleShot(0, cancelar, [cancelar] { cancelar->click(); });
        if (resposta == mbNao)
            QTimer::singleShot(50, d, [d] { d->accept(); });
        QCOMPARE(d->exec(), resposta == mbSim ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QVERIFY(parado);
        // Sim leaves the timer stopped; Não starts it again.
        QCOMPARE(timer->isActive(), resposta == mbNao);
        QCOMPARE(tempo->text(), QString("00:02"));
        QCOMPARE(roteiro.Textos(), QStringList({"Interromper Avaliação?"}));
        QVERIFY(!roteiro.HouveInesperada());
    }

    // The run ended (duration, SHIFT+ESC) while the question was open: the dialog was closed
    // by the run, and the late "Sim" does not end it a second time.
    void intervalo_encerrado_pela_coleta_durante_a_pergunta()
    {
        TDialogosRoteiro roteiro;
        TfrmTempIntervalo d({});
        d.DefinirSegundos(10);
        // The dialog is closed by the run while its question is open, so exec returns Accepted
        // even though the answer is Sim.
        roteiro.AoPerguntar = [&](const TPerguntaRegistrada&) { d.FecharPorEncerramento(); };
        roteiro.Responder(mbSim);
        QTimer::singleShot(0, d.btCancelar, [&] { d.btCancelar->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // One dialog serves every interval of a run; the run may close it from inside its loop.
    void intervalo_reutilizado_e_fechado_pela_coleta()
    {
        TSomRegistro som;
        TfrmTempIntervalo d({});
        d.DefinirSegundos(2);
        d.tmInterseg->start();
        // Both ticks run inside exec: 2 to 1 with a short beep, then zero with a long beep, which
        // accepts and ends exec.
        QTimer::singleShot(0, &d, [&] {
            d.tmIntersegTimer();
            d.tmIntersegTimer();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(som.Tocados(), QStringList({"bipp.wav", "bipg.wav"}));
        // Reuse: DefinirSegundos shows the new value at once, and the timer must be started again
        // because reaching zero stopped it.
        d.DefinirSegundos(10);
        QCOMPARE(d.cpTempoStatus->text(), QString("00:10"));
        d.tmInterseg->start();
        // FecharPorEncerramento both accepts the dialog and stops its timer, as the next checks
        // show.
        QTimer::singleShot(0, &d, [&] { d.FecharPorEncerramento(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(!d.tmInterseg->isActive());
    }

    // The player never waits for a sound and never depends on a sound device (there is
    // none here): beeps in a row, and a missing file, all return.
    void som_qt_nao_espera()
    {
        // The player plays these files from the test binary's folder, so both must exist there.
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/bipp.wav"));
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/bipg.wav"));
        TSomQt som;
        // InstalarSom returns the player it replaced, which is put back at the end so later tests
        // keep it.
        ISom* anterior = InstalarSom(&som);
        // Five short beeps and one long one; the check is only that each call returns.
        for (int i = 0; i < 6; ++i)
            Som().Tocar(i < 5 ? SomBipCurto() : SomBipLongo());
        Som().Tocar("nao-existe.wav");
        InstalarSom(anterior);
    }

    void filtro_shift_esc()
    {
        // The filter must be installed before the key presses so they update EstadoTeclas whatever
        // widget has focus.
        TFiltroTeclado::Instalar();
        TDialogosRoteiro roteiro;
        QLineEdit campo;
        campo.show();
        // Key events are sent only after the window is exposed, so they reach a shown widget.
        QVERIFY(QTest::qWaitForWindowExposed(&campo));
        int chamadas = 0;
        // The callback fires exactly once for the Shift press followed by Shift+Escape.
        EstadoTeclas().AoShiftEsc([&] { ++chamadas; });
        QTest::keyPress(&campo, Qt::Key_Shift);
        QVERIFY(EstadoTeclas().Shift());
        QTest::keyPress(&campo, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(EstadoTeclas().ShiftEsc());
        QCOMPARE(chamadas, 1);

        // Held SHIFT: Escape in the interval dialog leaves the ending to the run, no question.
        TfrmTempIntervalo d({});
        d.DefinirSegundos(10);
        d.show();
        // With SHIFT+ESC held, reject() neither closes the dialog nor asks a question.
        d.reject();
        QVERIFY(d.isVisible());
        QVERIFY(roteiro.Perguntas().isEmpty());

        // Both keys are released so the shared key state is clear for later tests.
        QTest::keyRelease(&campo, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyRelease(&campo, Qt::Key_Shift);
        QVERIFY(!EstadoTeclas().Shift() && !EstadoTeclas().Esc());
        // Clears the callback, which captures the local chamadas that goes out of scope here.
        EstadoTeclas().AoShiftEsc({});
    }
};

QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
