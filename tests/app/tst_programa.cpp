// The real program under a temporary HOME: a second start asks the running one to come
// forward and ends at once without a window of its own.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

class TstPrograma : public QObject {
    Q_OBJECT
private slots:
    void segundoInicioTerminaLogo()
    {
        const QString trava = QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                                  .filePath(QStringLiteral("orvalis-%1.lock").arg(::getuid()));
        QVERIFY(!QFile::exists(trava));
        QProcess primeiro;
        primeiro.setProcessChannelMode(QProcess::ForwardedChannels);
        primeiro.start(QStringLiteral(ORVALIS_PROGRAMA));
        QVERIFY(primeiro.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 15000);
        // The window is up once the data folder holds its tables.
        const QString dados = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                  .filePath(QStringLiteral("Brevan/Orvalis1/avmestre.db"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dados), 15000);

        QProcess segundo;
        segundo.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer t;
        t.start();
        segundo.start(QStringLiteral(ORVALIS_PROGRAMA));
        QVERIFY(segundo.waitForFinished(10000));
        QCOMPARE(segundo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segundo.exitCode(), 0);
        QCOMPARE(primeiro.state(), QProcess::Running);

        primeiro.kill();
        QVERIFY(primeiro.waitForFinished(10000));
        // Killed: its lock stays behind, and the next start takes it over.
        QProcess terceiro;
        terceiro.setProcessChannelMode(QProcess::ForwardedChannels);
        terceiro.start(QStringLiteral(ORVALIS_PROGRAMA));
        QVERIFY(terceiro.waitForStarted());
        QVERIFY(!terceiro.waitForFinished(3000));  // runs: it is the instance now
        terceiro.kill();
        terceiro.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
