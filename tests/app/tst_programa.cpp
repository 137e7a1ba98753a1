// The real program under a temporary HOME: a second start asks the running one to come
// forward and ends at once without a window of its own.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

    // While the program runs, its data folder is its own: a second program over the same
    // folder under another runtime folder (so the single-instance lock does not see it) is
    // refused before it opens anything, and a restore from the command line changes nothing.
    // A backup from the command line is fine at any time.
    void pastaDeDadosEmUso()
    {
        const QString dados = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                  .filePath(QStringLiteral("Brevan/Orvalis1/"));
        QProcess primeiro;
        primeiro.setProcessChannelMode(QProcess::ForwardedChannels);
        primeiro.start(QStringLiteral(ORVALIS_PROGRAMA));
        QVERIFY(primeiro.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dados + QStringLiteral("avmestre.db")), 15000);
        // The lock is the first program's (a killed one may have left an old lock file).
        auto dono = [&] {
            qint64 pid = 0;
            QString host, app;
            QLockFile(dados + QStringLiteral("orvalis.lock")).getLockInfo(&pid, &host, &app);
            return pid;
        };
        QTRY_COMPARE_WITH_TIMEOUT(dono(), primeiro.processId(), 15000);

        QTemporaryDir outroRuntime;
        QProcess segundo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), outroRuntime.path());
        segundo.setProcessEnvironment(env);
        segundo.start(QStringLiteral(ORVALIS_PROGRAMA));
        QVERIFY(segundo.waitForStarted());
        QString erros;
        QElapsedTimer t;
        t.start();
        while (!erros.contains(QStringLiteral("em uso")) && t.elapsed() < 15000) {
            segundo.waitForReadyRead(200);
            erros += QString::fromUtf8(segundo.readAllStandardError());
        }
        QVERIFY2(erros.contains(QStringLiteral("A pasta de dados está em uso pelo Orvalis")), qPrintable(erros));
        segundo.kill();
        segundo.waitForFinished(10000);

        const QString zip = QDir(QDir::tempPath()).filePath(QStringLiteral("orvalis-programa-%1.zip").arg(::getpid()));
        QProcess cli;
        cli.start(QStringLiteral(ORVALIS_CLI), {QStringLiteral("backup"), zip});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QDateTime mudou = QFileInfo(dados + QStringLiteral("avmestre.db")).lastModified();
        cli.start(QStringLiteral(ORVALIS_CLI), {QStringLiteral("restaurar"), zip});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 2);
        QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("em uso pelo Orvalis")));
        QCOMPARE(QFileInfo(dados + QStringLiteral("avmestre.db")).lastModified(), mudou);
        QCOMPARE(primeiro.state(), QProcess::Running);
        primeiro.kill();
        QVERIFY(primeiro.waitForFinished(10000));

        // Killed: its lock is left behind and taken over by the next writer.
        QVERIFY(QFile::exists(dados + QStringLiteral("orvalis.lock")));
        cli.start(QStringLiteral(ORVALIS_CLI), {QStringLiteral("restaurar"), zip});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QFile::remove(zip);
    }

    // The program's own command line: help and version answer without a window; anything
    // else unknown is refused with the usage on standard error.
    void linhaDeComando_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erros");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "uso: orvalis"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "--porta CAMINHO"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Orvalis 1.0.0.0"
                                   << "";
        QTest::newRow("desconhecida") << QStringList{"--abrir"} << 2 << ""
                                      << "orvalis: opção desconhecida: --abrir";
        QTest::newRow("porta sem valor") << QStringList{"--porta"} << 2 << ""
                                         << "--porta pede um valor";
        QTest::newRow("argumento solto") << QStringList{"dados.db"} << 2 << ""
                                         << "argumento inesperado: dados.db";
    }
    void linhaDeComando()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, saida);
        QFETCH(QString, erros);
        QTemporaryDir vazia;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), vazia.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVALIS_PROGRAMA), args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), codigo);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (!saida.isEmpty())
            QVERIFY2(out.contains(saida), qPrintable(out));
        if (codigo == 0) {
            QVERIFY2(err.isEmpty(), qPrintable(err));
        } else {
            QVERIFY(out.isEmpty());
            QVERIFY2(err.contains(erros), qPrintable(err));
            QVERIFY2(err.contains(QStringLiteral("uso: orvalis")), qPrintable(err));
        }
        // Nothing was started: not even the data folder exists.
        QCOMPARE(QDir(vazia.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
