// The status tick over the program's own port (PortaSerial, NomePorta) with orvalis-sim
// linked at the configured path: green when packets arrive, yellow on the next silent tick,
// red when the simulator stops, and green again once it comes back.
#include "link/deteccao.h"
#include "link/untProtocolo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
void IniciarSim(QProcess& p, const QString& link, const QString& cenario)
{
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(ORVALIS_SIM),
            {QStringLiteral("-q"), QStringLiteral("-l"), link, QStringLiteral("--esperar-leitor"), cenario});
}

// Ticks every `espera` ms (the port sees its events meanwhile) until the LED shows `cor`.
bool TicarAte(TDeteccao& d, int cor, int ms, int espera = 100)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        d.tmSensorTimer();
        if (d.EstadoLed() == cor)
            return true;
        QTest::qWait(espera);
    }
    return false;
}
}  // namespace

class TstDeteccaoSim : public QObject {
    Q_OBJECT
private slots:
    void verdeAmareloVermelhoEReconexao()
    {
        const QString link = QDir::tempPath() + QStringLiteral("/orvalis-sim-tst-")
                             + QString::number(QCoreApplication::applicationPid());
        QProcess sim;
        // Packets once the reader has settled, then silence.
        IniciarSim(sim, link, QStringLiteral("pausa 300; pacote 1 500; pacote 2 300"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(link), 10000);
        NomePorta = link;
        TDeteccao d(TDeteccao::AcessoPadrao());
        QVERIFY(d.ListaPortas().isEmpty());
        d.HabilitarSensor(true);

        d.tmSensorTimer();  // not identified yet: opens the port
        QCOMPARE(d.EstadoLed(), int(ledVermelho));
        QVERIFY(PortaSerial && PortaSerial->IsOpen());
        QVERIFY(d.ListaPortas().contains(link));
        QTRY_VERIFY_WITH_TIMEOUT(PortaSerial->BytesWaiting() >= 8, 10000);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoLed(), int(ledVerde));
        QCOMPARE(d.Intervalo(), 2000);
        QCOMPARE(d.RotuloPorta(), QStringLiteral("    ") + link);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoLed(), int(ledAmarelo));

        sim.terminate();
        QVERIFY(sim.waitForFinished(10000));
        QVERIFY(TicarAte(d, ledVermelho, 10000));

        QProcess volta;
        IniciarSim(volta, link, QStringLiteral("repetir 0 { pacote 1 450; pausa 250 }"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(link), 10000);
        // Each tick at state 0 reopens the port; a tick that finds more than one packet waiting
        // recognises the interface (the real timer is backed off to 4.5 s by then).
        QVERIFY(TicarAte(d, ledVerde, 15000, 700));
        QCOMPARE(d.Intervalo(), 2000);
        FecharPorta(PortaSerial);
        volta.terminate();
        volta.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TstDeteccaoSim)
#include "tst_deteccao_sim.moc"
