// The packet decoder: jumps, state machine, corrections, limits, trace, resynchronisation,
// end of run and random input.
#include "apoio.h"
#include "measure/tabelatmp.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// Lets QList<int> serve as the type of a QTest data column that is read back with QFETCH, as
// tabelaEstados and ressincronizacao do.
Q_DECLARE_METATYPE(QList<int>)

class TstDecodificador : public QObject {
    Q_OBJECT
private slots:
    void saltoExemplo_data();
    void saltoExemplo();
    void tabelaEstados_data();
    void tabelaEstados();
    void limitesTempo_data();
    void limitesTempo();
    void aposIntervalo_data();
    void aposIntervalo();
    void limitesAltura_data();
    void limitesAltura();
    void avisosAltura();
    void linhasDoLog();
    void ressincronizacao_data();
    void ressincronizacao();
    void numSaltosComIntervalos();
    void fimDuranteIntervaloUmaVez();
    void limiteMilSaltos_data();
    void limiteMilSaltos();
    void portaIndisponivel();
    void semColetaOuNoIntervalo();
    void sinalPresencaDesligado();
    void fluxoAleatorio_data();
    void fluxoAleatorio();
};

// Both rows carry a 500 ms flight. The buffer lines in linhasDoLog show the layout: b2 holds the
// low eight bits of the time, and b3 holds the packet type in its high nibble and the top four
// time bits in its low nibble. So F4 11 is a type 1 packet of 500 ms, and E2 11 is 482 ms, which
// the optical +18 correction raises to 500.
void TstDecodificador::saltoExemplo_data()
{
    QTest::addColumn<int>("sistema");
    QTest::addColumn<QByteArray>("pacote");
    QTest::newRow("tapete FF FF F4 11") << 0 << QByteArray::fromHex("fffff411");
    QTest::newRow("optico FF FF E2 11") << 1 << QByteArray::fromHex("ffffe211");
}

void TstDecodificador::saltoExemplo()
{
    QFETCH(int, sistema);
    QFETCH(QByteArray, pacote);
    // Starting with Sensor 0 (in the air) makes the single flight packet jump 1, with a contact
    // time of 0.
    TBancada b;
    TTabelaTmp tabela;
    b.dec.DefinirTabela(&tabela);
    TParametrosColeta p = ParametrosTeste();
    p.Sistema = sistema;
    b.Preparar(p, pacote, 0);
    b.Rodar();

    // Jumps are stored from index 1, so saltos[1] is the first one.
    QCOMPARE(b.registro->contador, 1);
    const TSalto& s = b.registro->saltos[1];
    QCOMPARE(s.Salto, 1);
    QCOMPARE(s.TempoAr, 500);
    QCOMPARE(s.TempoSolo, 0);
    // 30.65625 equals 981 × 0.5² / 8. Every expected height in this file fits the same relation:
    // 101 ms gives 1.250897625 and 4018 ms gives 1979.6977305.
    QCOMPARE(s.Altura, 30.65625);
    QVERIFY(qAbs(s.PotenciaW - 2976.834375) < 1e-9);
    QVERIFY(qAbs(s.PotenciaWKg - 42.5262) < 1e-4);
    // The four raw packet bytes are kept with the jump. b2 differs between the two rows, so it is
    // checked against the packet itself.
    QCOMPARE(int(s.b0), 0xFF);
    QCOMPARE(int(s.b1), 0xFF);
    QCOMPARE(int(s.b2), int(uint8_t(pacote.at(2))));
    QCOMPARE(int(s.b3), 0x11);

    // The panel uses comma decimals: the height with one decimal, W rounded to an integer, W/kg
    // with two decimals. An empty error field means no warning is shown.
    QCOMPARE(b.saida.Painel(TPainel::instTempoSolo), QStringLiteral("0"));
    QCOMPARE(b.saida.Painel(TPainel::instTempoAr), QStringLiteral("500"));
    QCOMPARE(b.saida.Painel(TPainel::instAltura), QStringLiteral("30,7"));
    QCOMPARE(b.saida.Painel(TPainel::instPotenciaW), QStringLiteral("2977"));
    QCOMPARE(b.saida.Painel(TPainel::instPotenciaWKg), QStringLiteral("42,53"));
    QCOMPARE(b.saida.Painel(TPainel::instErro), QString());
    QCOMPARE(b.saida.eventos.count(QStringLiteral("grafico")), 1);
    // A valid jump puts Sensor back to 1 and clears the accumulated contact time.
    QCOMPARE(b.dec.Sensor, 1);
    QCOMPARE(b.dec.vTempoSolo, 0);

    QCOMPARE(tabela.rowCount(), 1);
    // The table row rounds W/kg to one decimal ("42,5"), while the panel shows two.
    const QStringList esperado = {"1", "0", "500", "30,7", "2977", "42,5"};
    for (int c = 0; c < esperado.size(); ++c)
        QCOMPARE(tabela.index(0, c).data().toString(), esperado.at(c));
}

// The rows trace a two-state machine. With Sensor 1, only a contact packet (type 2) counts: its
// time is added to vTempoSolo and Sensor becomes 0. With Sensor 0, only a flight packet (type 1)
// counts. A flight of at most 100 ms is added to vTempoSolo and sets Sensor 1. A longer flight
// records a jump with vTempoSolo as its contact time, clears vTempoSolo and sets Sensor 1.
void TstDecodificador::tabelaEstados_data()
{
    QTest::addColumn<int>("sensorInicial");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<int>("sensorFinal");
    QTest::addColumn<int>("vTempoSolo");
    QTest::addColumn<QList<int>>("temposSolo");  // one entry per recorded jump

    QTest::newRow("no tapete, contato: soma e sobe") << 1 << Contato(300) << 0 << 300 << QList<int>{};
    QTest::newRow("no tapete, voo: ignorado") << 1 << Voo(500) << 1 << 0 << QList<int>{};
    QTest::newRow("no ar, voo curto: soma ao contato") << 0 << Voo(100) << 1 << 100 << QList<int>{};
    QTest::newRow("no ar, voo valido: salto") << 0 << Voo(101) << 1 << 0 << QList<int>{0};
    QTest::newRow("no ar, contato: ignorado") << 0 << Contato(300) << 0 << 0 << QList<int>{};
    QTest::newRow("dois contatos: o segundo e ignorado")
        << 1 << Contato(300) + Contato(200) << 0 << 300 << QList<int>{};
    QTest::newRow("dois voos: o segundo e ignorado") << 0 << Voo(500) + Voo(600) << 1 << 0 << QList<int>{0};
    // 200 + 50 + 100 = 350. The short flight lies between two contacts, and all three make up the
    // contact time of the 500 ms jump.
    QTest::newRow("voo curto entra no contato do salto")
        << 1 << Contato(200) + Voo(50) + Contato(100) + Voo(500) << 1 << 0 << QList<int>{350};
    // Sensor 0 ignores contact packets, so the leading 300 is dropped and jump 1 gets a contact
    // time of 0.
    QTest::newRow("inicio no ar: primeiro contato ignorado, salto 1 com contato 0")
        << 0 << Contato(300) + Voo(500) << 1 << 0 << QList<int>{0};
    // Packets of types 0 and 3 neither change Sensor nor add to vTempoSolo.
    QTest::newRow("tipos 0 e 3: nada muda") << 1 << Pacote(3, 300) + Pacote(0, 300) << 1 << 0 << QList<int>{};
    QTest::newRow("ciclos") << 1 << Contato(210) + Voo(480) + Contato(190) + Voo(520) << 1 << 0 << QList<int>{210, 190};
}

void TstDecodificador::tabelaEstados()
{
    QFETCH(int, sensorInicial);
    QFETCH(QByteArray, fluxo);
    QFETCH(int, sensorFinal);
    QFETCH(int, vTempoSolo);
    QFETCH(QList<int>, temposSolo);
    TBancada b;
    b.Preparar(ParametrosTeste(), fluxo, sensorInicial);
    b.Rodar();
    QCOMPARE(b.dec.Sensor, sensorFinal);
    QCOMPARE(b.dec.vTempoSolo, vTempoSolo);
    QCOMPARE(b.TemposSolo(), temposSolo);
    // Every stream here ends on a packet boundary, so no partial bytes may stay held back.
    QCOMPARE(b.dec.BytesRetidos(), 0);
}

// Times are 12 bits (0 to 4095). A contact of 2048 or more counts as 0. In the optical system
// (Sistema 1) a contact loses 18 ms, or becomes 0 when it is 17 or less: 18 gives 0, 19 gives 1
// and 2047 gives 2029. A flight gains 18 ms, so 82 becomes 100 (not a jump) and 83 becomes 101 (a
// jump).
void TstDecodificador::limitesTempo_data()
{
    QTest::addColumn<int>("sistema");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<int>("vTempoSolo");  // after the stream
    QTest::addColumn<int>("saltos");
    QTest::addColumn<double>("altura");  // of jump 1, when there is one

    QTest::newRow("contato 2047") << 0 << Contato(2047) << 2047 << 0 << 0.0;
    QTest::newRow("contato 2048 conta zero") << 0 << Contato(2048) << 0 << 0 << 0.0;
    QTest::newRow("contato 4095 conta zero") << 0 << Contato(4095) << 0 << 0 << 0.0;
    QTest::newRow("optico contato 17") << 1 << Contato(17) << 0 << 0 << 0.0;
    QTest::newRow("optico contato 18") << 1 << Contato(18) << 0 << 0 << 0.0;
    QTest::newRow("optico contato 19") << 1 << Contato(19) << 1 << 0 << 0.0;
    QTest::newRow("optico contato 2047") << 1 << Contato(2047) << 2029 << 0 << 0.0;
    QTest::newRow("optico contato 2048") << 1 << Contato(2048) << 0 << 0 << 0.0;
    // Contato(0) first moves Sensor to 0. The 100 ms flight is not over 100, so it joins the
    // contact total instead of making a jump.
    QTest::newRow("voo 100 nao e salto") << 0 << Contato(0) + Voo(100) << 100 << 0 << 0.0;
    QTest::newRow("voo 101 e salto") << 0 << Contato(0) + Voo(101) << 0 << 1 << 1.250897625;
    QTest::newRow("optico voo 82 (100)") << 1 << Contato(18) + Voo(82) << 100 << 0 << 0.0;
    QTest::newRow("optico voo 83 (101)") << 1 << Contato(18) + Voo(83) << 0 << 1 << 1.250897625;
}

void TstDecodificador::limitesTempo()
{
    QFETCH(int, sistema);
    QFETCH(QByteArray, fluxo);
    QFETCH(int, vTempoSolo);
    QFETCH(int, saltos);
    QFETCH(double, altura);
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.Sistema = sistema;
    // Starting on the mat (Sensor 1) lets the leading contact of each row count.
    b.Preparar(p, fluxo, 1);
    b.Rodar();
    QCOMPARE(b.dec.vTempoSolo, vTempoSolo);
    QCOMPARE(b.registro->contador, saltos);
    if (saltos) {
        QVERIFY(qAbs(b.registro->saltos[1].Altura - altura) < 1e-12);
        // Both jump rows end on a corrected flight of exactly 101 ms.
        QCOMPARE(b.registro->saltos[1].TempoAr, 101);
    }
}

// With InicioSalto 0, the first contact after each rest is forced to 0. With 1 it is kept. Each
// case writes its own log line.
void TstDecodificador::aposIntervalo_data()
{
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("contatoSalto2");
    QTest::addColumn<QString>("linha");
    QTest::newRow("inicio sobre o tapete") << 0 << 0 << "Teve Intervalo (Inicio Sobre Tapete) => w := 0";
    QTest::newRow("inicio fora do tapete") << 1 << 250 << "Teve Intervalo (Inicio Fora do Tapete) => w mantido";
}

void TstDecodificador::aposIntervalo()
{
    QFETCH(int, inicio);
    QFETCH(int, contatoSalto2);
    QFETCH(QString, linha);
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.InicioSalto = inicio;
    p.NumSaltos = 5;
    p.TempoIntervalo = 10;
    p.Logar = true;
    // Jump 1 (rest follows), then a contact after the rest, a second jump, and one more
    // contact that the rule must not touch.
    b.Preparar(p, Contato(300) + Voo(500) + Contato(250) + Voo(500) + Contato(220), 1);
    // The rest callback records how many LED entries existed when the rest began, so the entry
    // just before it can be checked.
    int leds = 0;
    b.saida.aoIntervalo = [&] { leds = b.saida.leds.size(); };
    b.Rodar();
    // With InicioSalto 0, the 250 ms contact after rest 1 becomes 0 and jump 2 gets that contact
    // time.
    QCOMPARE(b.TemposSolo(), (QList<int>{300, contatoSalto2}));
    QCOMPARE(b.saida.eventos.filter(QStringLiteral("intervalo")),
             (QStringList{QStringLiteral("intervalo 1"), QStringLiteral("intervalo 2")}));
    QCOMPARE(b.saida.leds.at(leds - 1), 2);  // yellow just before the rest
    QCOMPARE(b.saida.log.count(linha), 2);   // the contacts after rests 1 and 2
    // The contact that follows a rest clears TeveIntervalo. The final 220 ms contact follows rest
    // 2, so it ends as 0 or 220 depending on InicioSalto.
    QCOMPARE(b.dec.TeveIntervalo, false);
    QCOMPARE(b.dec.vTempoSolo, inicio == 0 ? 0 : 220);
}

// Both limits are inclusive. As the row names state, TextoParaAlturaLimite reads comma decimals
// and yields -1 for text it cannot convert. A minimum of -1 accepts every height, and a maximum of
// -1 rejects every jump. The dotted "40.0" is not converted, so the 30.65625 jump passes.
void TstDecodificador::limitesAltura_data()
{
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("maximo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("erroLog");
    // Flight of 500 ms: 30.65625 cm exactly.
    QTest::newRow("igual ao minimo") << "30,65625"
                                     << "100,0" << true << "";
    QTest::newRow("igual ao maximo") << "1,0"
                                     << "30,65625" << true << "";
    QTest::newRow("abaixo do minimo") << "30,65626"
                                      << "100,0" << false << "Erro - Altura Minima";
    QTest::newRow("acima do maximo") << "1,0"
                                     << "30,65624" << false << "Erro - Altura Maxima";
    QTest::newRow("minimo abc vale -1") << "abc"
                                        << "100,0" << true << "";
    QTest::newRow("maximo abc vale -1") << "1,0"
                                        << "abc" << false << "Erro - Altura Maxima";
    QTest::newRow("minimo com ponto nao converte") << "40.0"
                                                   << "100,0" << true << "";
}

void TstDecodificador::limitesAltura()
{
    QFETCH(QString, minimo);
    QFETCH(QString, maximo);
    QFETCH(bool, valido);
    QFETCH(QString, erroLog);
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.AlturaMin = TextoParaAlturaLimite(minimo);
    p.AlturaMax = TextoParaAlturaLimite(maximo);
    p.Logar = true;
    b.Preparar(p, Contato(180) + Voo(500), 1);
    b.Rodar();
    QCOMPARE(b.registro->contador, valido ? 1 : 0);
    // The height is computed and kept in AlturaAtual even when the jump is rejected.
    QCOMPARE(b.dec.AlturaAtual, 30.65625);
    QCOMPARE(b.dec.Sensor, 1);
    // A rejected jump keeps its contact time for the next valid one.
    QCOMPARE(b.dec.vTempoSolo, valido ? 0 : 180);
    // Each outcome writes exactly one status line to the log: the matching error, or "Altura
    // Normal".
    if (!valido)
        QCOMPARE(b.saida.log.count(erroLog), 1);
    else
        QCOMPARE(b.saida.log.count(QStringLiteral("Altura Normal")), 1);
}

// With ExibirAvisos on, a jump below the minimum shows "Altura Mínima", zeroes the other panel
// fields and shows "Erro" as the height. A warning above the maximum appears only once a jump has
// already been recorded. With warnings off the field stays null. By the same relation, heights are
// 11.03625 for 300 ms, 30.65625 for 500 ms and 44.145 for 600 ms.
void TstDecodificador::avisosAltura()
{
    struct Caso {
        const char* nome;
        bool avisos;
        QByteArray fluxo;  // from the air
        double min, max;
        QString erro;  // instErro at the end; null = no warning shown
    };
    const QList<Caso> casos = {
        {"minimo com avisos", true, Voo(300), 20.0, 100.0, QStringLiteral("Altura Mínima")},
        {"minimo sem avisos", false, Voo(300), 20.0, 100.0, QString()},
        {"primeiro voo acima do maximo: sem aviso", true, Voo(600), 1.0, 40.0, QString()},
        {"acima do maximo depois de um salto", true, Voo(500) + Contato(200) + Voo(600), 1.0, 40.0,
         QStringLiteral("Altura Máxima")},
        {"maximo sem avisos depois de um salto", false, Voo(500) + Contato(200) + Voo(600), 1.0, 40.0, QString()},
    };
    for (const Caso& c : casos) {
        TBancada b;
        TParametrosColeta p = ParametrosTeste();
        p.ExibirAvisos = c.avisos;
        p.AlturaMin = c.min;
        p.AlturaMax = c.max;
        // Every stream starts in the air, so the first flight is judged directly.
        b.Preparar(p, c.fluxo, 0);
        b.Rodar();
        QVERIFY2(b.saida.Painel(TPainel::instErro) == c.erro, c.nome);
        if (!c.erro.isNull()) {
            QCOMPARE(b.saida.Painel(TPainel::instTempoSolo), QStringLiteral("0"));
            QCOMPARE(b.saida.Painel(TPainel::instTempoAr), QStringLiteral("0"));
            QCOMPARE(b.saida.Painel(TPainel::instAltura), QStringLiteral("Erro"));
            QCOMPARE(b.saida.Painel(TPainel::instPotenciaW), QStringLiteral("0"));
            QCOMPARE(b.saida.Painel(TPainel::instPotenciaWKg), QStringLiteral("0,00"));
        } else {
            QVERIFY2(b.saida.Painel(TPainel::instAltura) != QStringLiteral("Erro"), c.nome);
        }
    }
}

// Optical system, with a rest after each jump while fewer than 5 are recorded. Contact 300 becomes
// 282. Flight 482 becomes 500, which is jump 1 and triggers a rest. The next contact, 282, is
// zeroed by the after-rest rule. Flight 50 becomes 68 and joins the contact total. The following
// 500 ms flight is ignored because Sensor is 1. Bytes 00 FF 00 00 fail the marker check. Contact
// 2048 counts as 0. Flight 4000 becomes 4018 and exceeds the maximum, so vTempoSolo stays 68.
void TstDecodificador::linhasDoLog()
{
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.Sistema = 1;
    p.NumSaltos = 5;
    p.TempoIntervalo = 10;
    p.Logar = true;
    const QByteArray fluxo = Contato(300) + Voo(482) + Contato(300) + Voo(50) + Voo(500)
                             + QByteArray::fromHex("00ff0000") + Contato(2048) + Voo(4000) + Pacote(3, 0);
    b.Preparar(p, fluxo, 1);
    b.Rodar();
    // Builds the dump written for every 4-byte packet read, marker-checked or not.
    auto buffer = [](int b0, int b1, int b2, int b3) {
        return QStringList{"*** Buffer **",
                           QStringLiteral("b0: %1").arg(b0),
                           QStringLiteral("b1: %1").arg(b1),
                           QStringLiteral("b2: %1").arg(b2),
                           QStringLiteral("b3: %1").arg(b3),
                           "*************",
                           ""};
    };
    // Closes each block for a type 1 or type 2 packet.
    const QStringList fecho = {"-------------------------", ""};
    QStringList e = {"*** INICIO ***", "Sensor = 1", "vTempoSolo = 0", "**************", ""};
    e << buffer(255, 255, 44, 33)
      << QStringList{"-------------------------",
                     "bb = 2 / TempoSolo",
                     "Sensor = 1",
                     "w = 300",
                     "(Sistema = 1) => ((w>17) => w := w-18 / w := 0)",
                     "w = 282",
                     "vTempoSolo (+w) := 282",
                     "Sensor := 0"}
      << fecho;
    e << buffer(255, 255, 226, 17)
      << QStringList{"-------------------------",
                     "bb = 1 / TempoAr",
                     "Sensor = 0",
                     "w = 482",
                     "",
                     "Sistema = 1 (Óptico) => w := w + 18",
                     "w = 500",
                     "",
                     "w > 100",
                     "",
                     "Altura := 30,65625",
                     "Altura Normal",
                     "",
                     "TempoAr (w) = 500",
                     "TempoSolo = 282",
                     "vTempoSolo := 0:",
                     "",
                     "** Salto Válido **",
                     "Salto: 1",
                     "*******************",
                     "",
                     "INTERVALO: TempoIntervalo > 0 and dados.contador > 0 and dados.contador < NumSaltos",
                     "Sensor := 1"}
      << fecho;
    e << buffer(255, 255, 44, 33)
      << QStringList{"-------------------------",
                     "bb = 2 / TempoSolo",
                     "Sensor = 1",
                     "w = 300",
                     "(Sistema = 1) => ((w>17) => w := w-18 / w := 0)",
                     "w = 282",
                     "Teve Intervalo (Inicio Sobre Tapete) => w := 0",
                     "vTempoSolo (+w) := 0",
                     "Sensor := 0"}
      << fecho;
    e << buffer(255, 255, 50, 16)
      << QStringList{"-------------------------",
                     "bb = 1 / TempoAr",
                     "Sensor = 0",
                     "w = 50",
                     "",
                     "Sistema = 1 (Óptico) => w := w + 18",
                     "w = 68",
                     "",
                     "w <= 100",
                     "vTempoSolo (+w) := 68",
                     "Sensor := 1"}
      << fecho;
    // A flight that arrives while Sensor is 1 logs only its header and the sensor state.
    e << buffer(255, 255, 244, 17) << QStringList{"-------------------------", "bb = 1 / TempoAr", "Sensor = 1"}
      << fecho;
    // A packet without the FF FF marker logs this single line, with no closing separator.
    e << buffer(0, 255, 0, 0) << QStringList{"*NOT b0=$ff and b1=$ff*"};
    e << buffer(255, 255, 0, 40)
      << QStringList{"-------------------------",
                     "bb = 2 / TempoSolo",
                     "Sensor = 1",
                     "w = 2048",
                     "(w >= 2048) => w := 0",
                     "(Sistema = 1) => ((w>17) => w := w-18 / w := 0)",
                     "w = 0",
                     "vTempoSolo (+w) := 68",
                     "Sensor := 0"}
      << fecho;
    e << buffer(255, 255, 160, 31)
      << QStringList{"-------------------------",
                     "bb = 1 / TempoAr",
                     "Sensor = 0",
                     "w = 4000",
                     "",
                     "Sistema = 1 (Óptico) => w := w + 18",
                     "w = 4018",
                     "",
                     "w > 100",
                     "",
                     "Altura := 1979,6977305",
                     "Erro - Altura Maxima",
                     "Sensor := 1"}
      << fecho;
    // The final type 3 packet logs only its buffer dump.
    e << buffer(255, 255, 0, 48);

    const QStringList& l = b.saida.log;
    // Compares line by line first, so a mismatch reports the exact line. The sizes are compared
    // afterwards.
    for (int i = 0; i < qMin(l.size(), e.size()); ++i)
        QVERIFY2(l.at(i) == e.at(i),
                 qPrintable(QStringLiteral("linha %1: \"%2\" em vez de \"%3\"").arg(i + 1).arg(l.at(i), e.at(i))));
    QCOMPARE(l.size(), e.size());

    // The same run with the log flag off writes nothing.
    TBancada semLog;
    p.Logar = false;
    semLog.Preparar(p, fluxo, 1);
    semLog.Rodar();
    QVERIFY(semLog.saida.log.isEmpty());
    // Jump 1 is still recorded when logging is off.
    QCOMPARE(semLog.registro->contador, 1);
}

void TstDecodificador::ressincronizacao_data()
{
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<QList<int>>("temposAr");
    QTest::addColumn<QList<int>>("temposSolo");
    QTest::addColumn<int>("erros");  // "*NOT ..." lines

    // From the air: jump 500, contact 300, jump 600, contact 250, jump 400.
    const QByteArray c300 = Contato(300);
    // Takes the packet by value and returns it with byte i removed.
    auto sem = [](QByteArray p, int i) { return p.remove(i, 1); };
    const QByteArray antes = Voo(500);
    const QByteArray depois = Voo(600) + Contato(250) + Voo(400);
    // The stream starts in the air, so jump 1 always has a contact time of 0.
    QTest::newRow("fluxo integro") << antes + c300 + depois << QList<int>{500, 600, 400} << QList<int>{0, 300, 250}
                                   << 0;
    // A lost byte costs the damaged packet and, at worst, the one after it; the rest is read whole.
    QTest::newRow("perdido b0") << antes + sem(c300, 0) + depois << QList<int>{500, 400} << QList<int>{0, 250} << 1;
    // Losing the 300 ms contact leaves Sensor at 1 after jump 500, so the 600 ms flight is
    // ignored. Contact 250 then makes 400 a jump with a contact time of 250.
    QTest::newRow("perdido b1") << antes + sem(c300, 1) + depois << QList<int>{500, 400} << QList<int>{0, 250} << 1;
    QTest::newRow("perdido b2") << antes + sem(c300, 2) + depois << QList<int>{500, 400} << QList<int>{0, 250} << 1;
    QTest::newRow("perdido b3") << antes + sem(c300, 3) + depois << QList<int>{500, 400} << QList<int>{0, 250} << 1;
    // One stray zero byte costs a single marker error, and every jump survives.
    QTest::newRow("byte extra 00") << antes + c300 + QByteArray(1, '\0') + depois << QList<int>{500, 600, 400}
                                   << QList<int>{0, 300, 250} << 1;
    QTest::newRow("tres bytes extras") << antes + c300 + QByteArray::fromHex("123456") + depois
                                       << QList<int>{500, 600, 400} << QList<int>{0, 300, 250} << 1;
    // Eleven junk bytes give three marker errors before the stream realigns.
    QTest::newRow("lixo longo") << antes + c300 + QByteArray(11, char(0x55)) + depois << QList<int>{500, 600, 400}
                                << QList<int>{0, 300, 250} << 3;
    // An extra FF forms false markers with the next packet's bytes: that packet is lost.
    QTest::newRow("byte extra FF") << antes + c300 + QByteArray(1, char(0xFF)) + depois << QList<int>{500, 400}
                                   << QList<int>{0, 300} << 1;
}

void TstDecodificador::ressincronizacao()
{
    QFETCH(QByteArray, fluxo);
    QFETCH(QList<int>, temposAr);
    QFETCH(QList<int>, temposSolo);
    QFETCH(int, erros);
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    // Logging must be on so the marker errors can be counted.
    p.Logar = true;
    b.Preparar(p, fluxo, 0);
    b.Rodar();
    QCOMPARE(b.TemposAr(), temposAr);
    QCOMPARE(b.TemposSolo(), temposSolo);
    QCOMPARE(b.saida.log.count(QStringLiteral("*NOT b0=$ff and b1=$ff*")), erros);
}

// From the mat, packets alternate contact and flight, so jump n is recorded on call 2n. NumSaltos
// 3 ends the run on call 6, with rests after jumps 1 and 2 only.
void TstDecodificador::numSaltosComIntervalos()
{
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.NumSaltos = 3;
    p.TempoIntervalo = 10;
    QByteArray fluxo;
    for (int i = 0; i < 5; ++i)
        fluxo += Contato(200) + Voo(500);
    b.Preparar(p, fluxo, 1);
    // Call by call: the end comes in the very call that records jump 3.
    int chamadaFim = -1;
    // The loop stops when no packet is pending; 20 calls is only an upper bound.
    for (int chamada = 1; chamada <= 20 && b.dec.PacotePendente(); ++chamada) {
        const int antes = b.registro->contador;
        b.dec.ProcessarPacote();
        if (b.saida.fins == 1 && chamadaFim < 0) {
            chamadaFim = chamada;
            QCOMPARE(antes, 2);
            QCOMPARE(b.registro->contador, 3);
        }
    }
    QCOMPARE(chamadaFim, 6);
    QCOMPARE(b.saida.eventos.filter(QRegularExpression(QStringLiteral("^(intervalo|fim)"))),
             (QStringList{QStringLiteral("intervalo 1"), QStringLiteral("intervalo 2"), QStringLiteral("fim 3")}));
    QCOMPARE(b.registro->contador, 3);
    QCOMPARE(b.saida.fins, 1);
    // No jump slot past the end is written.
    QCOMPARE(b.registro->saltos[4].Salto, 0);
}

void TstDecodificador::fimDuranteIntervaloUmaVez()
{
    // The run keeps calling the decoder while the rest dialog is open; SHIFT+ESC pressed
    // meanwhile ends the run once, and the rest's return does not end it again.
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    p.NumSaltos = 10;
    p.TempoIntervalo = 10;
    b.Preparar(p, Contato(200) + Voo(500) + Contato(200) + Voo(500), 1);
    int lidosNoIntervalo = -1;
    // Stands in for the caller, which keeps calling the decoder while the rest dialog is open.
    b.saida.aoIntervalo = [&] {
        b.dec.NoIntervalo = true;
        const int antes = b.porta->BytesWaiting();
        b.dec.ProcessarPacote();
        b.saida.shiftEsc = true;
        b.dec.ProcessarPacote();
        b.dec.ProcessarPacote();
        lidosNoIntervalo = antes - b.porta->BytesWaiting();
        b.dec.NoIntervalo = false;
    };
    b.Rodar();
    // While NoIntervalo is set, the three calls consume no bytes, yet the end check still fires.
    QCOMPARE(lidosNoIntervalo, 0);
    QCOMPARE(b.saida.fins, 1);
    QCOMPARE(b.registro->contador, 1);
    // No contact was read after the rest, so the flag is still set.
    QCOMPARE(b.dec.TeveIntervalo, true);
    // After the end, a further call neither records the pending jump nor signals the end again.
    b.dec.ProcessarPacote();
    QCOMPARE(b.saida.fins, 1);
    QCOMPARE(b.registro->contador, 1);
}

// With NumSaltos 0 there is no count limit and no rest, since contador < NumSaltos never holds.
// With 5000, rests follow jumps 1 to 999, and none follows 1000 because the run ends there.
void TstDecodificador::limiteMilSaltos_data()
{
    QTest::addColumn<int>("numSaltos");
    QTest::addColumn<int>("intervalos");
    QTest::newRow("sem limite de saltos") << 0 << 0;
    QTest::newRow("NumSaltos acima de 1000") << 5000 << 999;
}

void TstDecodificador::limiteMilSaltos()
{
    QFETCH(int, numSaltos);
    QFETCH(int, intervalos);
    TBancada b;
    TTabelaTmp tabela;
    b.dec.DefinirTabela(&tabela);
    TParametrosColeta p = ParametrosTeste();
    p.NumSaltos = numSaltos;
    p.TempoIntervalo = 10;
    QByteArray fluxo;
    for (int i = 0; i < 1100; ++i)
        fluxo += Contato(200) + Voo(400 + i % 100);
    b.Preparar(p, fluxo, 1);
    b.Rodar();
    // The run stops at 1000 jumps whatever NumSaltos says.
    QCOMPARE(b.registro->contador, 1000);
    QCOMPARE(b.saida.fins, 1);
    QCOMPARE(b.saida.eventos.last(), QStringLiteral("fim 1000"));
    QCOMPARE(b.saida.eventos.filter(QStringLiteral("intervalo")).size(), intervalos);
    QCOMPARE(tabela.rowCount(), 1000);
    QCOMPARE(b.registro->saltos[1000].Salto, 1000);
    // Whatever the caller does next, nothing more is recorded.
    for (int i = 0; i < 10; ++i)
        b.dec.ProcessarPacote();
    QCOMPARE(b.registro->contador, 1000);
    QCOMPARE(b.saida.fins, 1);
}

namespace {
// A memory port whose open state, error code and ring indicator are fixed at construction, so that
// port-failure cases can be fed to the decoder.
class TPortaComDefeito : public TPortaMemoria {
public:
    // `b` must outlive the port.
    TPortaComDefeito(const QByteArray& b, bool aberta, int erro, bool ri)
        : TPortaMemoria(reinterpret_cast<const uint8_t*>(b.constData()), int(b.size())), m_aberta(aberta), m_erro(erro),
          m_ri(ri)
    {
    }
    bool IsOpen() const override { return m_aberta; }
    int LastError() const override { return m_erro; }
    bool RingIndicator() override { return m_ri; }

private:
    bool m_aberta;
    int m_erro;
    bool m_ri;
};
}  // namespace

// The three cases are a null port, a closed port and a nonzero error. In each, every call lights
// LED 3 and reads nothing.
void TstDecodificador::portaIndisponivel()
{
    const QByteArray fluxo = Contato(200) + Voo(500);
    struct Caso {
        const char* nome;
        bool existe, aberta;
        int erro;
    };
    const QList<Caso> casos = {{"sem porta", false, true, 0}, {"fechada", true, false, 0}, {"com erro", true, true, 5}};
    for (const Caso& c : casos) {
        TBancada b;
        b.Preparar(ParametrosTeste(), QByteArray(), 0);
        // The ring indicator is set on, so the presence signal takes no part here.
        TPortaComDefeito porta(fluxo, c.aberta, c.erro, true);
        b.dec.DefinirPorta(c.existe ? &porta : nullptr);
        for (int i = 0; i < 3; ++i)
            b.dec.ProcessarPacote();
        QVERIFY2(b.saida.leds == (QList<int>{3, 3, 3}), c.nome);
        // Not a byte of the stream was consumed.
        QVERIFY2(porta.BytesWaiting() == fluxo.size(), c.nome);
        QVERIFY2(b.saida.fins == 0, c.nome);
        b.saida.shiftEsc = true;  // the end check still runs
        b.dec.ProcessarPacote();
        QVERIFY2(b.saida.fins == 1, c.nome);
    }
}

// After PararColeta, a call reads nothing and does not end the run. NoIntervalo also skips reading
// and lights no LED. Each normal call reads one 4-byte packet and lights LED 1.
void TstDecodificador::semColetaOuNoIntervalo()
{
    TBancada b;
    TParametrosColeta p = ParametrosTeste();
    // Starting in the air, the contact is ignored and the flight becomes jump 1.
    b.Preparar(p, Contato(200) + Voo(500), 0);
    b.dec.PararColeta();
    b.dec.ProcessarPacote();
    QCOMPARE(b.porta->BytesWaiting(), 8);
    QCOMPARE(b.saida.fins, 0);

    b.dec.IniciarColeta();
    b.dec.NoIntervalo = true;
    b.dec.ProcessarPacote();
    QCOMPARE(b.porta->BytesWaiting(), 8);
    QVERIFY(b.saida.leds.isEmpty());
    b.dec.NoIntervalo = false;
    b.dec.ProcessarPacote();
    QCOMPARE(b.porta->BytesWaiting(), 4);
    QCOMPARE(b.saida.leds, QList<int>{1});
    b.dec.ProcessarPacote();
    b.dec.ProcessarPacote();  // nothing waits: green, nothing read
    QCOMPARE(b.saida.leds, (QList<int>{1, 1, 1}));
    QCOMPARE(b.registro->contador, 1);
}

void TstDecodificador::sinalPresencaDesligado()
{
    // Where the ring indicator is the presence signal, losing it with nothing waiting closes
    // the port; from then on the LED is red. On Linux the signal is never in use.
    for (bool emUso : {false, true}) {
        TBancada b;
        b.Preparar(ParametrosTeste(), QByteArray(), 0);
        const QByteArray voo = Voo(500);
        // The ring indicator is off, which only matters when the presence signal is in use.
        TPortaComDefeito porta(voo, true, 0, false);
        b.dec.DefinirPorta(&porta);
        b.dec.DefinirSinalPresenca(emUso);
        b.dec.ProcessarPacote();  // reads the packet: the signal is not looked at
        // With the signal in use, this call emits "liberar" and drops the port, though it still
        // lights LED 1. The next call finds no port and lights 3.
        b.dec.ProcessarPacote();  // nothing waits
        b.dec.ProcessarPacote();
        QCOMPARE(b.registro->contador, 1);
        QCOMPARE(b.saida.eventos.count(QStringLiteral("liberar")), emUso ? 1 : 0);
        QCOMPARE(b.saida.leds, emUso ? (QList<int>{1, 1, 3}) : (QList<int>{1, 1, 1}));
        QCOMPARE(b.dec.Porta() == nullptr, emUso);
    }
}

// The seeds are fixed, so every run of a row sees the same stream.
void TstDecodificador::fluxoAleatorio_data()
{
    QTest::addColumn<quint32>("semente");
    for (quint32 s : {1u, 7u, 42u, 1234u, 99991u, 31337u})
        QTest::newRow(qPrintable(QStringLiteral("semente %1").arg(s))) << s;
}

void TstDecodificador::fluxoAleatorio()
{
    QFETCH(quint32, semente);
    QRandomGenerator g(semente);
    // Random bytes with many real-looking packets mixed in, so that jumps do happen.
    QByteArray fluxo;
    // About 120000 bytes. Each step has a 30% chance of 1 to 5 junk bytes, a 60% chance of a
    // flight or contact packet, and a 10% chance of a packet of any type from 0 to 15. Times range
    // from 0 to 4095.
    while (fluxo.size() < 120000) {
        const int r = int(g.bounded(10));
        if (r < 3) {
            for (int i = int(g.bounded(1, 6)); i > 0; --i)
                fluxo.append(char(g.bounded(256)));
        } else {
            const int tipo = r < 9 ? 1 + int(g.bounded(2)) : int(g.bounded(16));
            fluxo += Pacote(tipo, int(g.bounded(4096)));
        }
    }
    TBancada b;
    TTabelaTmp tabela;
    b.dec.DefinirTabela(&tabela);
    TParametrosColeta p = ParametrosTeste();
    // The parameters come from the same generator, so each seed also fixes the configuration.
    p.Sistema = int(g.bounded(2));
    p.InicioSalto = int(g.bounded(2));
    p.AlturaMin = g.bounded(30.0);
    p.AlturaMax = p.AlturaMin + g.bounded(200.0);
    p.TempoIntervalo = int(g.bounded(2)) * 10;
    p.Logar = semente % 2;
    b.Preparar(p, fluxo, int(g.bounded(2)));
    b.Rodar();

    const TDados& d = *b.registro;
    // At least one jump is expected with these seeds.
    QVERIFY(d.contador >= 1);
    QVERIFY(d.contador <= 1000);
    QCOMPARE(tabela.rowCount(), d.contador);
    QCOMPARE(d.saltos[0].Salto, 0);
    for (int i = 1; i <= d.contador; ++i) {
        const TSalto& s = d.saltos[i];
        QCOMPARE(s.Salto, i);
        QVERIFY(s.Altura >= p.AlturaMin && s.Altura <= p.AlturaMax);
        // 4095 + 18 is the largest raw flight time plus the optical correction.
        QVERIFY(s.TempoAr > 100 && s.TempoAr <= 4095 + 18);
        QVERIFY(s.TempoSolo >= 0);
        QCOMPARE(int(s.b0), 0xFF);
        // Every recorded jump comes from a type 1 packet whose marker starts with FF.
        QCOMPARE(int(s.b3) >> 4, 1);
        QCOMPARE(tabela.Linha(i - 1).Salto, i);
    }
    // Slots past the count stay at 0, up to MAX_SALTOS.
    for (int i = d.contador + 1; i <= MAX_SALTOS; ++i)
        QCOMPARE(d.saltos[i].Salto, 0);
    QVERIFY(b.saida.fins <= 1);
    // With these parameters, the end is signalled exactly when the 1000-jump cap is reached, and
    // never more than once.
    QCOMPARE(b.saida.fins == 1, d.contador == 1000);
}

// Builds a main that runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstDecodificador)
#include "tst_decodificador.moc"
