// orvalis-sim as a real process, read through the real serial layer.
#include "link/blockserial.h"
#include "link/leitorcoleta.h"
#include "link/untProtocolo.h"
#include "ptyteste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Every test starts this program; ORVALIS_SIM must expand to a string literal naming it.
const QString kSimulador = QStringLiteral(ORVALIS_SIM);

// A running simulator whose port is ready.
class TSimulador {
public:
    // Starts the simulator with --link LINK plus the given arguments and waits until its first
    // stdout line is complete. It returns false if the start or any read wait passes 5 s, or if
    // the line does not begin with "orvalis-sim: porta LINK (". Only that prefix is checked,
    // because the device shown inside the parentheses differs from run to run. A true result means
    // the link exists, so a test may open it.
    bool Iniciar(const QString& link, const QStringList& argumentos)
    {
        // With separate channels, stderr text cannot land in front of the first stdout line that
        // readLine returns.
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        m_proc.start(kSimulador, QStringList{QStringLiteral("--link"), link} + argumentos);
        if (!m_proc.waitForStarted(5000))
            return false;
        // First line: "orvalis-sim: porta LINK (DEVICE)"
        while (!m_proc.canReadLine()) {
            // One readyRead may bring only part of a line, so the loop waits until a whole line is
            // buffered.
            if (!m_proc.waitForReadyRead(5000))
                return false;
        }
        m_primeira = QString::fromUtf8(m_proc.readLine()).trimmed();
        return m_primeira.startsWith(QStringLiteral("orvalis-sim: porta ") + link + QStringLiteral(" ("));
    }
    // Writes the Enter that a simulator started with --esperar waits for before it sends. Tests
    // call it only after opening the port, because opening discards bytes that were already
    // pending and those bytes would be lost.
    void Comecar()
    {
        m_proc.write("\n");
        m_proc.waitForBytesWritten(1000);
    }
    QProcess& Processo() { return m_proc; }
    // A simulator that is still running gets SIGTERM, which also removes its link, and then up to
    // 5 s to exit.
    ~TSimulador()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_proc.processId()), SIGTERM);
            m_proc.waitForFinished(5000);
        }
    }

private:
    QProcess m_proc;
    QString m_primeira;
};

// Reads in 200 ms slices until quantos bytes have arrived, timeoutMs has passed, or the port has
// closed. It returns only the bytes actually read, so a short result means a timeout or a lost
// port. The clock is checked before each slice, so the total time can exceed timeoutMs by up to
// one slice.
QByteArray Ler(TBlockSerial& porta, int quantos, int timeoutMs)
{
    QByteArray b(quantos, '\0');
    int n = 0;
    QElapsedTimer relogio;
    relogio.start();
    while (n < quantos && relogio.elapsed() < timeoutMs && porta.IsOpen())
        n += porta.ReadBytesTimeout(reinterpret_cast<uint8_t*>(b.data()) + n, quantos - n, 200);
    b.resize(n);
    return b;
}

}  // namespace

// Each test runs the simulator as a child process behind a link in a temporary directory and reads
// from it through the shared PortaSerial.
class TstSimulador : public QObject {
    Q_OBJECT

private slots:
    // The close pause does nothing here, so closing ports in these tests does not add a real wait.
    void init()
    {
        DefinirEsperaFechamento([](int) {});
    }
    void cleanup()
    {
        // Runs even after a failed check, so the shared port never stays open into the next test;
        // nullptr brings back the program's own pause.
        FecharPorta(PortaSerial);
        DefinirEsperaFechamento(nullptr);
    }

    // Every command of the scenario arrives byte for byte, in order.
    void cenarioByteAByte()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("orvalis-sim0"));
        TSimulador sim;
        // With --esperar nothing is sent before sim.Comecar(), and --sair makes the process exit
        // by itself when the scenario ends.
        QVERIFY(sim.Iniciar(link,
                            {QStringLiteral("-v"), QStringLiteral("0"), QStringLiteral("--esperar"),
                             QStringLiteral("--sair"), QStringLiteral("-q"), QStringLiteral("salto 250 480"),
                             QStringLiteral("pacote 3 7; bytes FF 00 12"), QStringLiteral("repetir 2 { salto 0 4095 }"),
                             QStringLiteral("ar 101"), QStringLiteral("pausa 5"), QStringLiteral("solo 2048")}));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(AbrirPortaInterface(PortaSerial, link));
        sim.Comecar();
        // Tracing the scenario: salto gives Pacote(2,·)+Pacote(1,·); pacote 3 7 gives one packet;
        // bytes gives 3 raw bytes; repetir 2 gives two salto pairs; ar and solo give one packet
        // each; pausa gives none. That is 2+1+4+1+1 = 9 packets, and 9×4 + 3 = 39 bytes, which
        // matches the summary checked below.
        const QByteArray esperado = Pacote(2, 250) + Pacote(1, 480) + Pacote(3, 7) + QByteArray("\xFF\x00\x12", 3)
                                    + Pacote(2, 0) + Pacote(1, 4095) + Pacote(2, 0) + Pacote(1, 4095) + Pacote(1, 101)
                                    + Pacote(2, 2048);
        QCOMPARE(Ler(*PortaSerial, esperado.size(), 10000), esperado);
        QVERIFY(sim.Processo().waitForFinished(10000));
        QCOMPARE(sim.Processo().exitCode(), 0);
        // readAll returns stdout only, because the channels are kept separate.
        QVERIFY(sim.Processo().readAll().contains("9 pacotes enviados (39 bytes)"));
        // The simulator removes its link when it exits.
        QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());  // removed on exit
    }

    void cenarioDeArquivoEAtalhos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QByteArray>("entrada");  // scenario on standard input
        QTest::addColumn<QByteArray>("esperado");
        // One salto adds two packets: Pacote(2,·) with the first value, then Pacote(1,·) with the
        // second.
        const QByteArray salto = Pacote(2, 200) + Pacote(1, 500);
        // Covers # comments, braces on lines of their own, trailing comments and a 0x-prefixed hex
        // run, which must yield the three bytes FF FF 11.
        const QByteArray arquivo("# comentario\nrepetir 2\n{\n  salto 200 500   # um salto\n}\nbytes 0xFFFF 11\n");
        QTest::newRow("atalhos") << QStringList{QStringLiteral("--saltos"),    QStringLiteral("3"),
                                                QStringLiteral("--solo"),      QStringLiteral("200"),
                                                QStringLiteral("--ar"),        QStringLiteral("500"),
                                                QStringLiteral("--intervalo"), QStringLiteral("0")}
                                 << QByteArray() << salto + salto + salto;
        QTest::newRow("arquivo") << QStringList{QStringLiteral("-c"), QStringLiteral("ARQUIVO")} << arquivo
                                 << salto + salto + QByteArray("\xFF\xFF\x11", 3);
        QTest::newRow("entrada padrao") << QStringList{QStringLiteral("-c"), QStringLiteral("-")} << arquivo
                                        << salto + salto + QByteArray("\xFF\xFF\x11", 3);
        QTest::newRow("repetir tudo") << QStringList{QStringLiteral("-r"), QStringLiteral("3"),
                                                     QStringLiteral("salto 200 500")}
                                      << QByteArray() << salto + salto + salto;
    }
    void cenarioDeArquivoEAtalhos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QByteArray, entrada);
        QFETCH(QByteArray, esperado);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        QStringList args = argumentos;
        // A row that names ARQUIVO gets the path of a file in the temporary directory, written
        // with the row's entrada.
        const int i = args.indexOf(QStringLiteral("ARQUIVO"));
        if (i >= 0) {
            args[i] = dir.filePath(QStringLiteral("cenario.txt"));
            QFile f(args[i]);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f closes when this block ends, so the file is complete before the simulator reads
            // it.
            f.write(entrada);
        }
        const bool pelaEntrada = args.contains(QStringLiteral("-"));
        // The scenario on standard input: start when the port is configured instead of on Enter.
        args << QStringLiteral("--sair") << QStringLiteral("-q") << QStringLiteral("-v") << QStringLiteral("0")
             << (pelaEntrada ? QStringLiteral("--esperar-leitor") : QStringLiteral("--esperar"));
        TSimulador sim;
        // When stdin carries the scenario, no Enter can be sent after it. Closing the write
        // channel gives the simulator its end of input, and --esperar-leitor makes it start once
        // the port is configured. The first output line shows that the link is already in place.
        if (pelaEntrada) {
            sim.Processo().start(kSimulador, QStringList{QStringLiteral("--link"), link} + args);
            QVERIFY(sim.Processo().waitForStarted(5000));
            sim.Processo().write(entrada);
            sim.Processo().closeWriteChannel();
            QVERIFY(sim.Processo().waitForReadyRead(5000));
            QVERIFY(QFileInfo(link).isSymLink());
        } else {
            QVERIFY(sim.Iniciar(link, args));
        }
        QVERIFY(AbrirPortaInterface(PortaSerial, link));
        // Only Enter mode needs the start signal, and it must come after the open.
        if (!pelaEntrada)
            sim.Comecar();
        QCOMPARE(Ler(*PortaSerial, esperado.size(), 10000), esperado);
        QVERIFY(sim.Processo().waitForFinished(10000));
        QCOMPARE(sim.Processo().exitCode(), 0);
    }

    // Every row must end with exit code 2, a stderr message containing the expected text, empty
    // stdout and no link left behind.
    void errosDeCenario_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("bloco aberto") << QStringList{QStringLiteral("repetir 2 {")} << QStringLiteral("faltou '}'");
        QTest::newRow("w grande") << QStringList{QStringLiteral("salto 5000 1")} << QStringLiteral("linha 1");
        QTest::newRow("comando") << QStringList{QStringLiteral("solo 10"), QStringLiteral("voar 3")}
                                 << QStringLiteral("linha 2 (\"voar 3\")");
        QTest::newRow("hex") << QStringList{QStringLiteral("bytes XZ")} << QStringLiteral("XZ");
        QTest::newRow("bloco vazio") << QStringList{QStringLiteral("repetir 0 { }")} << QStringLiteral("bloco vazio");
        QTest::newRow("chave solta") << QStringList{QStringLiteral("}")} << QStringLiteral("'}'");
        QTest::newRow("opcao") << QStringList{QStringLiteral("--voar")} << QStringLiteral("--voar");
        QTest::newRow("velocidade") << QStringList{QStringLiteral("-v"), QStringLiteral("rapido")}
                                    << QStringLiteral("--velocidade");
        QTest::newRow("arquivo") << QStringList{QStringLiteral("-c"), QStringLiteral("/nao/existe.txt")}
                                 << QStringLiteral("/nao/existe.txt");
    }
    void errosDeCenario()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        QProcess p;
        p.start(kSimulador, QStringList{QStringLiteral("--link"), link} + argumentos);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(mensagem), qPrintable(mensagem));
        // Errors are found before anything is printed to stdout.
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    void ajuda()
    {
        QProcess p;
        p.start(kSimulador, {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 0);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* parte : {"--link", "--saltos", "--taxa-maxima", "--silencio", "repetir", "Exemplos"})
            QVERIFY2(texto.contains(QLatin1String(parte)), parte);
    }

    // The link: a stale one is replaced, another kind of file is left alone, SIGTERM removes it.
    void linkDaPorta()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        // The link points to a device that does not exist; the simulator must replace it rather
        // than fail.
        QVERIFY(QFile::link(QStringLiteral("/dev/pts/nao-existe"), link));
        {
            TSimulador sim;
            QVERIFY(sim.Iniciar(link, {QStringLiteral("--silencio")}));
            QVERIFY(QFileInfo(link).isSymLink());
            QVERIFY(QFileInfo(link).exists());
            ::kill(pid_t(sim.Processo().processId()), SIGTERM);
            QVERIFY(sim.Processo().waitForFinished(5000));
            QCOMPARE(sim.Processo().exitStatus(), QProcess::NormalExit);
            QCOMPARE(sim.Processo().exitCode(), 0);
            QVERIFY(!QFileInfo(link).isSymLink());
        }
        const QString arquivo = dir.filePath(QStringLiteral("comum"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("dados");
        }
        QProcess p;
        // A regular file at the link path is refused with exit code 1, and its contents stay the
        // same.
        p.start(kSimulador, {QStringLiteral("--link"), arquivo, QStringLiteral("--silencio")});
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 1);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("dados"));
    }

    // Silent mode: the port is there and lists, nothing arrives.
    void silencioListaEAbre()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        TSimulador sim;
        QVERIFY(sim.Iniciar(link, {QStringLiteral("--silencio")}));
        QVERIFY(ListarPortas(link).contains(link));
        QVERIFY(PortaDisponivel(link));
        QVERIFY(AbrirPortaInterface(PortaSerial, link));
        uint8_t b[4];
        // A timed read that gets nothing leaves the port open, so silence is not treated as a lost
        // port.
        QCOMPARE(PortaSerial->ReadBytesTimeout(b, 4, 300), 0);
        QVERIFY(PortaSerial->IsOpen());
    }

    // The reader delivers every packet of a long fast scenario.
    void leitorComSimulador()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        TSimulador sim;
        // saltos 2000 150 450 sends 2000 pairs, 4000 packets in all, that alternate between
        // Pacote(2,150) and Pacote(1,450).
        QVERIFY(sim.Iniciar(link, {QStringLiteral("-v"), QStringLiteral("0"), QStringLiteral("--esperar"),
                                   QStringLiteral("-q"), QStringLiteral("saltos 2000 150 450")}));
        QVERIFY(AbrirPortaInterface(PortaSerial, link));
        long long pacotes = 0, errados = 0;
        TLeitorColeta leitor(PortaSerial, [&] {
            uint8_t b[4];
            // A short read is neither counted nor checked. Chamadas reaches 4000 together with
            // pacotes only if every call found a whole packet.
            if (PortaSerial->ReadBytes(b, 4) != 4)
                return;
            const QByteArray lido(reinterpret_cast<char*>(b), 4);
            // Even counts expect the first packet of a pair and odd counts the second, so any loss
            // or reordering shows up as errados.
            if (lido != (pacotes % 2 == 0 ? Pacote(2, 150) : Pacote(1, 450)))
                ++errados;
            ++pacotes;
        });
        leitor.Iniciar();
        sim.Comecar();
        QTRY_COMPARE_WITH_TIMEOUT(pacotes, 4000LL, 20000);
        QCOMPARE(errados, 0LL);
        QCOMPARE(leitor.Chamadas(), 4000LL);
    }

    // The simulator stops while the port is open: the port closes itself.
    void simuladorEncerrado()
    {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("sim"));
        TSimulador sim;
        QVERIFY(sim.Iniciar(link, {QStringLiteral("--silencio")}));
        QVERIFY(AbrirPortaInterface(PortaSerial, link));
        QSignalSpy perdida(PortaSerial, &TBlockSerial::PortaPerdida);
        ::kill(pid_t(sim.Processo().processId()), SIGTERM);
        QVERIFY(sim.Processo().waitForFinished(5000));
        QTRY_VERIFY(!PortaSerial->IsOpen());
        QCOMPARE(perdida.count(), 1);
        QVERIFY(!ListarPortas(link).contains(link));
    }
};

// Builds a QCoreApplication, with no GUI, and runs the test slots in order.
QTEST_GUILESS_MAIN(TstSimulador)
#include "tst_simulador.moc"
