// Interface status: the status tick over the real serial layer and a pseudo-terminal that
// plays the interface, the LED codes and the backing-off interval.
#include "link/deteccao.h"
#include "link/untProtocolo.h"
#include "ptyteste.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// One port as the status tick sees it: a pseudo-terminal whose slave the tick opens.
struct TCenario {
    TPtyTeste pty;
    TBlockSerial* porta = nullptr;
    QStringList lista{QStringLiteral("/dev/ttyS0")};
    bool presenca = false;
    int reconexoes = 0;
    int zerouSensor = 0;

    TAcessoPorta Acesso()
    {
        TAcessoPorta a;
        a.Listar = [this] { return lista; };
        a.Porta = [this]() -> IPortaLeitura* { return porta; };
        a.Nome = [this] { return pty.Caminho(); };
        a.Reconectar = [this] {
            ++reconexoes;
            FecharPorta(porta);
            AbrirPortaInterface(porta, pty.Caminho());
        };
        a.SinalPresenca = [this] { return presenca; };
        return a;
    }
    ~TCenario() { FecharPorta(porta); }

    // Writes on the interface's side and waits until the port sees every byte.
    void Enviar(const QByteArray& bytes)
    {
        const int antes = porta ? porta->BytesWaiting() : 0;
        QVERIFY(pty.Escrever(bytes));
        QTRY_COMPARE(porta->BytesWaiting(), antes + bytes.size());
    }
};

QByteArray Pacotes(int tipo, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += Pacote(tipo, 300 + i);
    return b;
}
}  // namespace

class TstDeteccao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DefinirEsperaFechamento([](int) {});  // the closing pause is not under test here
    }

    void ledMostraUmaFiguraEEstadoDaPrioridade_data()
    {
        QTest::addColumn<QList<int>>("visiveis");
        QTest::addColumn<int>("estado");
        QTest::newRow("nenhuma") << QList<int>{} << 0;
        QTest::newRow("verde") << QList<int>{1} << 1;
        QTest::newRow("amarelo vence verde") << QList<int>{1, 2} << 2;
        QTest::newRow("vermelho vence amarelo") << QList<int>{2, 3} << 3;
        QTest::newRow("cinza vence todos") << QList<int>{1, 2, 3, 4} << 4;
    }
    void ledMostraUmaFiguraEEstadoDaPrioridade()
    {
        QFETCH(QList<int>, visiveis);
        QFETCH(int, estado);
        TLed led;
        for (int c : visiveis)
            led.DefinirVisivel(c, true);
        QCOMPARE(led.EstadoLed(), estado);
        // MostrarLed leaves exactly the one asked for; any other code hides all four.
        for (int c = 1; c <= 4; ++c) {
            led.MostrarLed(c);
            for (int o = 1; o <= 4; ++o)
                QCOMPARE(led.Visivel(o), o == c);
            QCOMPARE(led.EstadoLed(), c);
        }
        led.MostrarLed(7);
        QCOMPARE(led.EstadoLed(), 0);
    }

    void semPortasFicaVermelhoSemReconectar()
    {
        TCenario c;
        c.lista.clear();
        TDeteccao d(c.Acesso());
        QCOMPARE(d.RotuloPorta(), QStringLiteral("  Não ident."));
        d.HabilitarSensor(true);
        QCOMPARE(d.Intervalo(), 500);
        QList<int> intervalos;
        for (int i = 0; i < 3; ++i) {
            d.tmSensorTimer();
            intervalos << d.Intervalo();
        }
        QCOMPARE(intervalos, (QList<int>{2500, 4500, 4500}));
        QCOMPARE(d.RotuloPorta(), QStringLiteral(" Sem COM"));
        QCOMPARE(d.Dica(), QStringLiteral("Portas Seriais não encontradas!"));
        QCOMPARE(d.EstadoLed(), int(ledVermelho));
        QCOMPARE(d.LarguraLed(), 22);
        QCOMPARE(c.reconexoes, 0);
    }

    // The first tick finds no port open: red, " Não Ident.", reconnects (opens the port).
    // Packets then turn it green at 2000 ms, and the next silent tick yellow.
    void reconheceQuandoChegamPacotesEFicaAmareloNoSilencio()
    {
        TCenario c;
        QVERIFY(c.pty.Valido());
        TDeteccao d(c.Acesso());
        int zerou = 0;
        d.ZerarSensor = [&zerou] { ++zerou; };
        d.HabilitarSensor(true);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(0));
        QCOMPARE(d.RotuloPorta(), QStringLiteral(" Não Ident."));
        QCOMPARE(d.Dica(), QStringLiteral("Interface do Orvalis não identificada! Verifique a Comunicação..."));
        QCOMPARE(d.EstadoLed(), int(ledVermelho));
        QCOMPARE(d.Intervalo(), 2500);
        QCOMPARE(c.reconexoes, 1);
        QVERIFY(c.porta && c.porta->IsOpen());

        // Five bytes holding one recognition packet: read, one byte stays queued.
        c.Enviar(Pacote(1, 500) + QByteArray(1, char(0xFF)));
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(2));
        QVERIFY(d.InterfaceReconhecida());
        QCOMPARE(d.EstadoLed(), int(ledVerde));
        QCOMPARE(d.Intervalo(), 2000);
        QCOMPARE(c.porta->BytesWaiting(), 1);
        QCOMPARE(d.RotuloPorta(), QStringLiteral("    ") + c.pty.Caminho());
        QCOMPARE(d.Dica(), QStringLiteral("Interface do Orvalis conectada a ") + c.pty.Caminho() + QStringLiteral("!"));
        QCOMPARE(d.LarguraLed(), 24);
        QCOMPARE(zerou, 0);

        // Exactly four bytes waiting are not drained: identified and idle, Sensor to 0.
        c.Enviar(QByteArray(3, char(0x00)));
        QCOMPARE(c.porta->BytesWaiting(), 4);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(1));
        QCOMPARE(d.EstadoLed(), int(ledAmarelo));
        QCOMPARE(c.porta->BytesWaiting(), 4);
        QCOMPARE(zerou, 1);
        QCOMPARE(d.Intervalo(), 2000);
        QCOMPARE(c.reconexoes, 1);
    }

    // Packets of type 3 are drained without changing the state, recognised or not.
    void pacotesTipo3NaoMudamOEstado()
    {
        TCenario c;
        TDeteccao d(c.Acesso());
        d.tmSensorTimer();  // opens the port
        QVERIFY(c.porta && c.porta->IsOpen());
        c.Enviar(Pacotes(3, 6) + QByteArray(2, char(0xFF)));
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(0));
        QVERIFY(!d.InterfaceReconhecida());
        QCOMPARE(d.EstadoLed(), int(ledVermelho));
        QCOMPARE(d.Intervalo(), 4500);
        QCOMPARE(c.reconexoes, 2);  // state 0 reconnects every tick

        c.Enviar(Pacote(2, 180) + QByteArray(1, char(0x01)));  // a contact packet: recognised
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(2));
        c.Enviar(Pacotes(3, 5));
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(2));
        QCOMPARE(d.EstadoLed(), int(ledVerde));
        QCOMPARE(c.porta->BytesWaiting(), 1);  // 21 bytes drained down to at most 4
    }

    // Presence signal in use with the ring-indicator line off (a pseudo-terminal has none):
    // an identified interface drops to state 0, red, and the port is reopened.
    void sinalDePresencaDesligadoDerrubaOEstado()
    {
        TCenario c;
        TDeteccao d(c.Acesso());
        d.tmSensorTimer();
        c.Enviar(Pacote(1, 400) + QByteArray(1, char(0)));
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(2));
        c.presenca = true;
        const int antes = c.reconexoes;
        d.tmSensorTimer();
        QCOMPARE(d.EstadoInterface(), uint8_t(0));
        QCOMPARE(d.EstadoLed(), int(ledVermelho));
        QCOMPARE(c.reconexoes, antes + 1);
        QCOMPARE(d.Intervalo(), 4000);  // from 2000: +2000 once, then it stays
        for (int i = 0; i < 3; ++i) {
            d.tmSensorTimer();
            QCOMPARE(d.EstadoLed(), int(ledVermelho));
            QCOMPARE(d.Intervalo(), 4000);
        }
    }

    // The far end goes away: the port closes, the tick reports red and keeps reconnecting;
    // a new interface on the same path is recognised again.
    void reconectaQuandoAInterfaceVolta()
    {
        auto* pty = new TPtyTeste;
        const QString caminhoLigacao = QDir::tempPath() + QStringLiteral("/orvalis-tst-deteccao");
        QFile::remove(caminhoLigacao);
        QVERIFY(QFile::link(pty->Caminho(), caminhoLigacao));
        TBlockSerial* porta = nullptr;
        int reconexoes = 0;
        TAcessoPorta a;
        a.Listar = [] { return QStringList{QStringLiteral("/dev/ttyS0")}; };
        a.Porta = [&porta]() -> IPortaLeitura* { return porta; };
        a.Nome = [&] { return caminhoLigacao; };
        a.Reconectar = [&] {
            ++reconexoes;
            FecharPorta(porta);
            AbrirPortaInterface(porta, caminhoLigacao);
        };
        TDeteccao d(a);
        d.tmSensorTimer();
        QVERIFY(porta && porta->IsOpen());
        QVERIFY(pty->Escrever(Pacote(1, 350) + QByteArray(1, 0)));
        QTRY_COMPARE(porta->BytesWaiting(), 5);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoLed(), int(ledVerde));

        delete pty;  // the interface is gone
        QTRY_VERIFY(!porta->IsOpen() || porta->LastError() != 0 || porta->BytesWaiting() == 0);
        QTRY_VERIFY_WITH_TIMEOUT((d.tmSensorTimer(), d.EstadoLed() == ledVermelho), 5000);

        // A new interface behind the same link.
        pty = new TPtyTeste;
        QFile::remove(caminhoLigacao);
        QVERIFY(QFile::link(pty->Caminho(), caminhoLigacao));
        d.tmSensorTimer();  // state 0: reconnects to the new device
        QVERIFY(porta && porta->IsOpen());
        QVERIFY(pty->Escrever(Pacote(2, 120) + QByteArray(1, 0)));
        QTRY_COMPARE(porta->BytesWaiting(), 5);
        d.tmSensorTimer();
        QCOMPARE(d.EstadoLed(), int(ledVerde));
        QCOMPARE(d.Intervalo(), 2000);
        FecharPorta(porta);
        delete pty;
        QFile::remove(caminhoLigacao);
    }

    void desligarMostraCinzaEVoltaA500()
    {
        TCenario c;
        c.lista.clear();
        TDeteccao d(c.Acesso());
        QSignalSpy led(&d, &TDeteccao::LedMudou);
        d.HabilitarSensor(true);
        d.tmSensorTimer();
        d.tmSensorTimer();
        QCOMPARE(d.Intervalo(), 4500);
        d.HabilitarSensor(false);
        QVERIFY(!d.Ligado());
        QCOMPARE(d.Intervalo(), 500);
        QCOMPARE(d.EstadoLed(), int(ledCinza));
        d.HabilitarSensor(true);
        QVERIFY(d.Ligado());
        QCOMPARE(d.Intervalo(), 500);
        QCOMPARE(led.count(), 2);  // red once (not again on the second tick), then grey
    }
};

QTEST_GUILESS_MAIN(TstDeteccao)
#include "tst_deteccao.moc"
