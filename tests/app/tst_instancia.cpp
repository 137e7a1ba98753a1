// One instance per user, with two real processes: a second start asks the running one to
// come forward and ends; after the running one was killed, a new start takes over its stale
// lock and socket.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {
// Wraps one helper process; saida accumulates its standard output across calls, so a line read by
// one Esperar is still found by the next.
struct TProcesso {
    QProcess p;
    QString saida;
    void Iniciar(const QString& pasta)
    {
        // Only standard output is captured; the helper's standard error goes straight to the
        // test's own.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // AUXILIAR names the helper program to start, with the shared folder as its only argument.
        p.start(QStringLiteral(AUXILIAR), {pasta});
    }
    bool Esperar(const QString& linha, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        // Polls in steps of up to 100 ms until the line appears or ms (10 s by default) has
        // elapsed, then reports whether the line was seen.
        while (!saida.contains(linha) && t.elapsed() < ms) {
            p.waitForReadyRead(100);
            saida += QString::fromUtf8(p.readAllStandardOutput());
        }
        return saida.contains(linha);
    }
    ~TProcesso()
    {
        // A helper still running when the wrapper is destroyed is killed and waited for.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
};
}  // namespace

class TstInstancia : public QObject {
    Q_OBJECT
private slots:
    void segundaTrazAPrimeiraETermina()
    {
        QTemporaryDir pasta;
        TProcesso primeira;
        primeira.Iniciar(pasta.path());
        QVERIFY(primeira.Esperar(QStringLiteral("primeira")));

        TProcesso segunda;
        segunda.Iniciar(pasta.path());
        // The second start must end on its own with exit code 3 and print that the running
        // instance answered.
        QVERIFY(segunda.p.waitForFinished(10000));
        QCOMPARE(segunda.p.exitCode(), 3);
        QCOMPARE(QString::fromUtf8(segunda.p.readAllStandardOutput()).trimmed(), QStringLiteral("segunda respondida"));
        // The first instance must report the activation and keep running.
        QVERIFY(primeira.Esperar(QStringLiteral("ativada")));
        QCOMPARE(primeira.p.state(), QProcess::Running);
    }

    void instanciaMortaEhSubstituida()
    {
        QTemporaryDir pasta;
        {
            TProcesso morta;
            morta.Iniciar(pasta.path());
            QVERIFY(morta.Esperar(QStringLiteral("primeira")));
            ::kill(pid_t(morta.p.processId()), SIGKILL);  // leaves its lock and socket behind
            QVERIFY(morta.p.waitForFinished(10000));
        }
        // The killed instance's leftovers (QDir::System also lists sockets) are still in the
        // folder, so the next start faces a stale lock.
        QVERIFY(!QDir(pasta.path()).entryList(QDir::Files | QDir::System).isEmpty());

        TProcesso nova;
        nova.Iniciar(pasta.path());
        // Despite the leftovers, the new start takes the rule and reports "primeira".
        QVERIFY(nova.Esperar(QStringLiteral("primeira")));

        TProcesso outra;
        outra.Iniciar(pasta.path());
        // The instance that took over answers a later start exactly as in the first test: exit
        // code 3 there, "ativada" here.
        QVERIFY(outra.p.waitForFinished(10000));
        QCOMPARE(outra.p.exitCode(), 3);
        QVERIFY(nova.Esperar(QStringLiteral("ativada")));
    }
};

QTEST_GUILESS_MAIN(TstInstancia)
#include "tst_instancia.moc"
