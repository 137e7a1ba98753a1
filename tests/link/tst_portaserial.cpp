// The serial port layer against real pseudo-terminals.
#include "link/blockserial.h"
#include "link/leitorcoleta.h"
#include "link/untProtocolo.h"
#include "ptyteste.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Pauses requested from FecharPorta while a test records them.
QList<int> g_pausas;

void RegistrarPausas()
{
    g_pausas.clear();
    DefinirEsperaFechamento([](int ms) { g_pausas << ms; });
}

// Child mode: holds a port open until its standard input closes ("another program").
int SegurarPorta(const QString& caminho)
{
    TBlockSerial* porta = nullptr;
    const bool ok = AbrirPortaInterface(porta, caminho);
    std::cout << (ok ? "aberta" : "falhou") << std::endl;
    std::string linha;
    std::getline(std::cin, linha);
    DefinirEsperaFechamento([](int) {});
    FecharPorta(porta);
    return ok ? 0 : 1;
}

QByteArray LerTudo(TBlockSerial& porta, int quantos)
{
    QByteArray lido(quantos, '\0');
    const int n = porta.ReadBytes(reinterpret_cast<uint8_t*>(lido.data()), quantos);
    lido.resize(n < 0 ? 0 : n);
    return lido;
}

}  // namespace

class TstPortaSerial : public QObject {
    Q_OBJECT

private slots:
    void init() { RegistrarPausas(); }
    void cleanup()
    {
        FecharPorta(PortaSerial);
        DefinirEsperaFechamento(nullptr);
    }

    void abrirLerDescartarFechar()
    {
        TPtyTeste pty;
        QVERIFY(pty.Valido());
        pty.Escrever("lixo de antes");  // whatever was pending is discarded by the open
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QCOMPARE(PortaSerial->LastError(), 0);
        QVERIFY(PortaSerial->IsOpen());
        QCOMPARE(PortaSerial->BytesWaiting(), 0);

        // Line settings of the interface reach the device.
        termios t{};
        QCOMPARE(tcgetattr(pty.Escravo(), &t), 0);
        QCOMPARE(cfgetispeed(&t), speed_t(B57600));
        QCOMPARE(int(t.c_cflag & CSIZE), int(CS8));
        QCOMPARE(int(t.c_cflag & (PARENB | CSTOPB | CRTSCTS)), 0);
        QCOMPARE(int(t.c_iflag & (IXON | IXOFF)), 0);

        // Bytes are counted and read without an event loop; the read never waits.
        const QByteArray pacotes = Pacote(2, 250) + Pacote(1, 480) + QByteArray("\x12", 1);
        QVERIFY(pty.Escrever(pacotes));
        QTRY_COMPARE(PortaSerial->BytesWaiting(), 9);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(2, 250));
        QCOMPARE(PortaSerial->BytesWaiting(), 5);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(1, 480));
        QCOMPARE(LerTudo(*PortaSerial, 4), QByteArray("\x12", 1));
        QCOMPARE(PortaSerial->LastError(), 0);

        // Discard throws away everything received and not yet read.
        QVERIFY(pty.Escrever(Pacote(2, 100) + Pacote(1, 200)));
        QTRY_COMPARE(PortaSerial->BytesWaiting(), 8);
        QVERIFY(LimparPorta(PortaSerial));
        QCOMPARE(PortaSerial->BytesWaiting(), 0);
        QVERIFY(pty.Escrever(Pacote(1, 321)));
        QTRY_COMPARE(PortaSerial->BytesWaiting(), 4);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(1, 321));

        // Timed read: whole when the bytes come, short with a timeout error when they stop.
        uint8_t b[4] = {0, 0, 0, 0};
        QVERIFY(pty.Escrever(Pacote(2, 77)));
        QCOMPARE(PortaSerial->ReadBytesTimeout(b, 4, 1000), 4);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(b), 4), Pacote(2, 77));
        QCOMPARE(PortaSerial->LastError(), 0);
        QVERIFY(pty.Escrever(QByteArray("\xFF\xFF", 2)));
        QCOMPARE(PortaSerial->ReadBytesTimeout(b, 4, 50), 2);
        QCOMPARE(PortaSerial->LastError(), int(QSerialPort::TimeoutError));

        // A pseudo-terminal has no ring-indicator line: off, and no error.
        QVERIFY(!PortaSerial->RingIndicator());
        QVERIFY(PortaSerial->IsOpen());

        QVERIFY(FecharPorta(PortaSerial));
        QVERIFY(PortaSerial == nullptr);
        QCOMPARE(g_pausas, QList<int>{300});
    }

    // Without an event loop (a dialog that pauses between checks) the count includes what the
    // driver holds, and a read takes it from there.
    void semLacoDeEventos()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        const QByteArray dados = Pacote(2, 11) + Pacote(1, 22) + QByteArray("\xFF", 1);
        QVERIFY(pty.Escrever(dados));
        int n = 0;
        for (int i = 0; i < 400 && n < dados.size(); ++i) {  // the driver moves bytes a moment later
            n = PortaSerial->BytesWaiting();
            if (n < dados.size())
                ::usleep(5000);
        }
        QCOMPARE(n, dados.size());
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(2, 11));
        QCOMPARE(PortaSerial->BytesWaiting(), 5);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(1, 22));
        QCOMPARE(PortaSerial->BytesWaiting(), 1);
    }

    // Reads made from a timer while the port's own notification is pending in the same pass
    // of the event loop: the port stays open and keeps reporting new bytes.
    void leituraConcorrenteComNotificacao()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QSignalSpy chegou(PortaSerial, &TBlockSerial::DadosRecebidos);
        QByteArray recebido, esperado;
        for (int i = 0; i < 200; ++i) {
            const QByteArray p = Pacote(1 + i % 2, i);
            esperado += p;
            QVERIFY(pty.Escrever(p));
            for (int j = 0; j < 400 && PortaSerial->BytesWaiting() < 4; ++j)
                ::usleep(500);
            QTimer::singleShot(0, this, [&] { recebido += LerTudo(*PortaSerial, 4); });
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY(PortaSerial->IsOpen());
        }
        QTRY_COMPARE(recebido, esperado);
        const int antes = chegou.count();
        QVERIFY(pty.Escrever(Pacote(2, 4000)));
        QTRY_VERIFY(chegou.count() > antes);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(2, 4000));
        qInfo("leituras que encontraram a fila vazia: %lld", TBlockSerial::AlarmesRecuperados());
    }

    void configurarLinha_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("bits");
        QTest::addColumn<char>("paridade");
        QTest::addColumn<int>("parada");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("doisStop");
        QTest::newRow("interface") << 57600 << 8 << 'n' << 0 << true << int(B57600) << false;
        QTest::newRow("sonda") << 115200 << 8 << 'n' << 2 << true << int(B115200) << true;
        QTest::newRow("maiuscula") << 9600 << 8 << 'N' << 0 << true << int(B9600) << false;
        QTest::newRow("paridade invalida") << 57600 << 8 << 'x' << 0 << false << 0 << false;
        QTest::newRow("parada invalida") << 57600 << 8 << 'n' << 3 << false << 0 << false;
        QTest::newRow("bits invalidos") << 57600 << 9 << 'n' << 0 << false << 0 << false;
    }
    void configurarLinha()
    {
        QFETCH(int, baud);
        QFETCH(int, bits);
        QFETCH(char, paridade);
        QFETCH(int, parada);
        QFETCH(bool, aceita);
        QFETCH(int, speed);
        QFETCH(bool, doisStop);
        TPtyTeste pty;
        const bool ok = AbrirPorta(PortaSerial, pty.Caminho(), baud, bits, paridade, parada, false, false, 8192);
        QCOMPARE(ok, aceita);
        QVERIFY(PortaSerial != nullptr);  // a failure leaves the object with its error
        if (!aceita) {
            QCOMPARE(PortaSerial->LastError(), int(TBlockSerial::ErroParametro));
            return;
        }
        termios t{};
        QCOMPARE(tcgetattr(pty.Escravo(), &t), 0);
        QCOMPARE(int(cfgetispeed(&t)), speed);
        QCOMPARE((t.c_cflag & CSTOPB) != 0, doisStop);
    }

    void abrirPortaInexistente()
    {
        QVERIFY(!AbrirPortaInterface(PortaSerial, QStringLiteral("/dev/nao-existe-orvalis")));
        QVERIFY(PortaSerial != nullptr);
        QVERIFY(!PortaSerial->IsOpen());
        QCOMPARE(PortaSerial->LastError(), int(QSerialPort::DeviceNotFoundError));
        QVERIFY(!AbrirPortaInterface(PortaSerial, QStringLiteral("COM1")));
        QVERIFY(!PortaSerial->IsOpen());
        QVERIFY(FecharPorta(PortaSerial));
        QVERIFY(g_pausas.isEmpty());  // never opened: no pause
    }

    void filaDeRecepcao_data()
    {
        QTest::addColumn<int>("pedida");
        QTest::addColumn<int>("usada");
        QTest::newRow("4096 sobe") << 4096 << 8192;
        QTest::newRow("0 sobe") << 0 << 8192;
        QTest::newRow("8192") << 8192 << 8192;
        QTest::newRow("16384 fica") << 16384 << 16384;
    }
    void filaDeRecepcao()
    {
        QFETCH(int, pedida);
        QFETCH(int, usada);
        TPtyTeste pty;
        QVERIFY(AbrirPorta(PortaSerial, pty.Caminho(), 57600, 8, 'n', 0, false, false, pedida));
        QCOMPARE(PortaSerial->ReceiveBufferSize(), usada);
    }

    // More than the queue holds, read in one go after a discard: nothing is stuck.
    void filaCheiaContinua()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QByteArray muito;
        for (int i = 0; i < 2500; ++i)
            muito += Pacote(2 - i % 2, i % 4096);  // 10000 bytes > 8192
        // Fill through the event loop until the port holds at least its queue.
        QVERIFY(pty.Escrever(muito.left(4000)));
        QTRY_VERIFY(PortaSerial->BytesWaiting() >= 4000);
        QVERIFY(pty.Escrever(muito.mid(4000, 4000)));
        QTRY_VERIFY(PortaSerial->BytesWaiting() >= 8000);
        QVERIFY(LimparPorta(PortaSerial));
        QVERIFY(pty.Escrever(Pacote(1, 4095)));
        QTRY_COMPARE(PortaSerial->BytesWaiting(), 4);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(1, 4095));
    }

    // More than the receive queue arrives while nobody reads (status timer backed off); a
    // drain packet by packet then empties it, and later bytes are reported again.
    void filaTransbordaEDepoisNotifica()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QSignalSpy chegou(PortaSerial, &TBlockSerial::DadosRecebidos);
        QByteArray muito;
        for (int i = 0; i < 2500; ++i)
            muito += Pacote(2 - i % 2, i % 4096);                  // 10000 bytes: the queue's 8192 and more
        for (int feito = 0; feito < muito.size(); feito += 500) {  // what a line delivers
            QVERIFY(pty.Escrever(muito.mid(feito, 500)));
            QTRY_COMPARE(PortaSerial->BytesWaiting(), feito + 500);
        }
        QByteArray lido;
        while (PortaSerial->BytesWaiting() > 4)
            lido += LerTudo(*PortaSerial, 4);
        lido += LerTudo(*PortaSerial, 4);
        QCOMPARE(lido, muito);
        QCOMPARE(PortaSerial->BytesWaiting(), 0);
        QTest::qWait(20);
        const int antes = chegou.count();
        QVERIFY(pty.Escrever(Pacote(1, 1234)));
        QTRY_VERIFY(chegou.count() > antes);
        QCOMPARE(LerTudo(*PortaSerial, 4), Pacote(1, 1234));
    }

    void aberturaExclusiva_data()
    {
        QTest::addColumn<bool>("primeiroPeloLink");
        QTest::addColumn<bool>("segundoPeloLink");
        QTest::newRow("mesmo caminho") << false << false;
        QTest::newRow("link depois do alvo") << false << true;
        QTest::newRow("alvo depois do link") << true << false;
        QTest::newRow("link duas vezes") << true << true;
    }
    void aberturaExclusiva()
    {
        QFETCH(bool, primeiroPeloLink);
        QFETCH(bool, segundoPeloLink);
        TPtyTeste pty;
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("porta0"));
        QVERIFY(QFile::link(pty.Caminho(), link));

        TBlockSerial* primeira = nullptr;
        TBlockSerial* segunda = nullptr;
        QVERIFY(AbrirPortaInterface(primeira, primeiroPeloLink ? link : pty.Caminho()));
        QVERIFY(!AbrirPortaInterface(segunda, segundoPeloLink ? link : pty.Caminho()));
        QVERIFY(segunda->LastError() != 0);
        QVERIFY(!segunda->IsOpen());
        // The first keeps working.
        QVERIFY(pty.Escrever(Pacote(2, 5)));
        QTRY_COMPARE(primeira->BytesWaiting(), 4);
        // Once released, the port opens again.
        QVERIFY(FecharPorta(primeira));
        QVERIFY(AbrirPortaInterface(segunda, segundoPeloLink ? link : pty.Caminho()));
        FecharPorta(segunda);
    }

    // Reopening through the same variable never leaves the old port open behind it.
    void abrirSobreObjetoExistente()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QCOMPARE(g_pausas, QList<int>{300});
    }

    void fecharPortaPausa_data()
    {
        QTest::addColumn<int>("caso");  // 0 empty variable, 1 never opened, 2 open, 3 lost
        QTest::addColumn<QList<int>>("pausas");
        QTest::newRow("variavel vazia") << 0 << QList<int>{};
        QTest::newRow("nunca aberta") << 1 << QList<int>{};
        QTest::newRow("aberta") << 2 << QList<int>{300};
        QTest::newRow("perdida (ja fechada)") << 3 << QList<int>{};
    }
    void fecharPortaPausa()
    {
        QFETCH(int, caso);
        QFETCH(QList<int>, pausas);
        TPtyTeste pty;
        TBlockSerial* porta = nullptr;
        if (caso == 1) {
            porta = new TBlockSerial;
            porta->OpenDevice(QStringLiteral("/dev/nao-existe-orvalis"));
        } else if (caso >= 2) {
            QVERIFY(AbrirPortaInterface(porta, pty.Caminho()));
        }
        if (caso == 3) {
            pty.FecharMestre();
            QTRY_VERIFY(!porta->IsOpen());
        }
        QVERIFY(FecharPorta(porta));
        QVERIFY(porta == nullptr);
        QCOMPARE(g_pausas, pausas);
    }

    // The program's own pause really waits (a lower bound only).
    void fecharPortaEsperaDeVerdade()
    {
        DefinirEsperaFechamento(nullptr);
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(FecharPorta(PortaSerial));
        QVERIFY(relogio.elapsed() >= 300);
    }

    void portaDisponivel()
    {
        TPtyTeste livre;
        QVERIFY(PortaDisponivel(livre.Caminho()));
        QCOMPARE(g_pausas, QList<int>{300});                         // the probe opened, so it paused before closing
        QVERIFY(AbrirPortaInterface(PortaSerial, livre.Caminho()));  // and it let the port go

        // Held by this program.
        g_pausas.clear();
        QVERIFY(!PortaDisponivel(livre.Caminho()));
        QVERIFY(g_pausas.isEmpty());
        QVERIFY(!PortaDisponivel(QStringLiteral("/dev/nao-existe-orvalis")));
    }

    void portaDisponivelEmUsoPorOutroPrograma()
    {
        TPtyTeste pty;
        QProcess outro;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVALIS_SEGURAR_PORTA"), pty.Caminho());
        outro.setProcessEnvironment(env);
        outro.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(outro.waitForStarted());
        QVERIFY(outro.waitForReadyRead(10000));
        QCOMPARE(outro.readLine().trimmed(), QByteArray("aberta"));

        QVERIFY(!PortaDisponivel(pty.Caminho()));
        QVERIFY(!AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QVERIFY(PortaSerial->LastError() != 0);

        outro.closeWriteChannel();
        QVERIFY(outro.waitForFinished(10000));
        QCOMPARE(outro.exitCode(), 0);
        QVERIFY(PortaDisponivel(pty.Caminho()));
    }

    // The far end disappears: the port closes itself (no spinning on a dead descriptor).
    void extremoDesaparece()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QSignalSpy perdida(PortaSerial, &TBlockSerial::PortaPerdida);
        QSignalSpy dados(PortaSerial, &TBlockSerial::DadosRecebidos);
        pty.FecharMestre();
        QTRY_VERIFY(!PortaSerial->IsOpen());
        QCOMPARE(perdida.count(), 1);
        QCOMPARE(PortaSerial->LastError(), int(TBlockSerial::ErroPortaPerdida));
        QTest::qWait(100);  // nothing fires on a closed port
        QCOMPARE(perdida.count(), 1);
        QCOMPARE(dados.count(), 0);
        QCOMPARE(PortaSerial->BytesWaiting(), 0);
        uint8_t b[4];
        QCOMPARE(PortaSerial->ReadBytes(b, 4), 0);
        QVERIFY(FecharPorta(PortaSerial));
        QVERIFY(g_pausas.isEmpty());
    }

    // Without an event loop, a timed read notices the loss too.
    void extremoDesapareceSemLacoDeEventos()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        pty.FecharMestre();
        uint8_t b[4];
        QCOMPARE(PortaSerial->ReadBytesTimeout(b, 4, 2000), 0);
        QVERIFY(!PortaSerial->IsOpen());
        QVERIFY(PortaSerial->LastError() != 0);
    }

    void listarPortas()
    {
        TPtyTeste pty;
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("orvalis-sim0"));
        QVERIFY(QFile::link(pty.Caminho(), link));

        const QStringList sistema = ListarPortas(QString());
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            QVERIFY(sistema.contains(info.systemLocation()));

        QCOMPARE(ListarPortas(link), sistema + QStringList{link});
        QCOMPARE(ListarPortas(pty.Caminho()), sistema + QStringList{pty.Caminho()});
        QCOMPARE(ListarPortas(dir.filePath(QStringLiteral("sumiu"))), sistema);
        QCOMPARE(ListarPortas(QStringLiteral("COM1")), sistema);
        QCOMPARE(ListarPortas(QStringLiteral("/etc/hostname")), sistema);  // not a device
        if (!sistema.isEmpty())
            QCOMPARE(ListarPortas(sistema.first()), sistema);  // listed once

        // The listed name reopens the same port.
        NomePorta = link;
        QVERIFY(ListarPortas().contains(link));
        QVERIFY(AbrirPortaInterface(PortaSerial, ListarPortas().last()));
        QCOMPARE(PortaSerial->Device(), TBlockSerial::CanonicalizarNome(pty.Caminho()));
        NomePorta = QStringLiteral("COM1");
    }

    void sinalPresencaDesligadoNoLinux() { QVERIFY(!SinalPresenca()); }

    // The collection reader: one call per packet, however the bytes arrive.
    void leitorEntregaCadaPacote()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        QByteArray esperado;
        QByteArray recebido;
        int profundidade = 0, maxProfundidade = 0;
        TLeitorColeta leitor(PortaSerial, [&] {
            maxProfundidade = qMax(maxProfundidade, ++profundidade);
            uint8_t b[4];
            if (PortaSerial->ReadBytes(b, 4) == 4)
                recebido.append(reinterpret_cast<char*>(b), 4);
            // A nested event loop (a dialog) while more bytes arrive: no nested call.
            if (recebido.size() == 40) {
                QEventLoop laco;
                QTimer::singleShot(30, &laco, &QEventLoop::quit);
                laco.exec();
            }
            --profundidade;
        });
        QVERIFY(pty.Escrever(Pacote(2, 1)));  // before arming: handled once armed
        esperado += Pacote(2, 1);
        leitor.Iniciar();
        QTRY_COMPARE(recebido.size(), 4);
        // Bursts, and packets split across writes.
        QByteArray rajada;
        for (int i = 0; i < 300; ++i)
            rajada += Pacote(1 + i % 2, i);
        esperado += rajada;
        QVERIFY(pty.Escrever(rajada));
        const QByteArray partido = Pacote(1, 999);
        esperado += partido;
        QTRY_COMPARE(recebido.size(), 4 + 300 * 4);
        QVERIFY(pty.Escrever(partido.left(3)));
        QTest::qWait(50);
        QCOMPARE(recebido.size(), 4 + 300 * 4);  // 3 bytes are no packet
        QVERIFY(pty.Escrever(partido.mid(3)));
        QTRY_COMPARE(recebido.size(), esperado.size());
        QCOMPARE(recebido, esperado);
        QCOMPARE(leitor.Chamadas(), esperado.size() / 4);
        QCOMPARE(maxProfundidade, 1);

        leitor.Parar();
        QVERIFY(pty.Escrever(Pacote(2, 2)));
        QTest::qWait(50);
        QCOMPARE(leitor.Chamadas(), esperado.size() / 4);
        QCOMPARE(PortaSerial->BytesWaiting(), 4);
    }

    void leitorAvisaPerda()
    {
        TPtyTeste pty;
        QVERIFY(AbrirPortaInterface(PortaSerial, pty.Caminho()));
        TLeitorColeta leitor(PortaSerial, [] {});
        QSignalSpy perda(&leitor, &TLeitorColeta::PortaPerdida);
        leitor.Iniciar();
        pty.FecharMestre();
        QTRY_COMPARE(perda.count(), 1);
        FecharPorta(PortaSerial);  // the reader forgets the released object
        QCOMPARE(perda.count(), 2);
        QVERIFY(leitor.Porta() == nullptr);
    }
};

int main(int argc, char** argv)
{
    const QString segurar = qEnvironmentVariable("ORVALIS_SEGURAR_PORTA");
    QCoreApplication app(argc, argv);
    if (!segurar.isEmpty())
        return SegurarPorta(segurar);
    TstPortaSerial teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_portaserial.moc"
