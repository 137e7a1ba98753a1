// orvalis-cli replay run as a process on capture files.
#include "apoio.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstReplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saltos_data();
    void saltos();
    void entradaPadrao();
    void comLog();
    void entradaRuim_data();
    void entradaRuim();

private:
    // The result of one run of the CLI. When the process fails to start, times out or crashes,
    // codigo stays -1.
    struct Resultado {
        int codigo = -1;
        QStringList linhas;  // standard output
        // The raw standard error, kept so entradaRuim can count its lines.
        QByteArray erro;
    };
    // Runs "replay" with the temporary folder as --pasta, feeding entrada through standard input.
    Resultado Rodar(const QStringList& args, const QByteArray& entrada = QByteArray());
    QString Captura(const QByteArray& bytes);

    QTemporaryDir m_pasta;
    // Counter that gives each capture file its own name.
    int m_capturas = 0;
};

// The first line of every successful output, before the jump rows.
static const QString kCabecalho = QStringLiteral("Salto;Tempo Solo;Tempo Ar;Altura;Potência;Potência");

void TstReplay::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    QVERIFY(QFile::exists(QStringLiteral(ORVALIS_CLI)));
}

QString TstReplay::Captura(const QByteArray& bytes)
{
    // The counter is incremented before use, so the files are named captura1.bin, captura2.bin and
    // so on, and no call overwrites an earlier capture.
    const QString caminho = m_pasta.filePath(QStringLiteral("captura%1.bin").arg(++m_capturas));
    QFile f(caminho);
    // A short write aborts the whole test run, since later comparisons would be meaningless.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

TstReplay::Resultado TstReplay::Rodar(const QStringList& args, const QByteArray& entrada)
{
    QProcess p;
    p.start(QStringLiteral(ORVALIS_CLI),
            QStringList{QStringLiteral("--pasta"), m_pasta.path(), QStringLiteral("replay")} + args);
    if (!p.waitForStarted())
        return {};
    // Writes the input, then closes standard input so that a run reading "-" sees the end of its
    // input.
    p.write(entrada);
    p.closeWriteChannel();
    // Waits up to 60 seconds for the run to finish; past that, the default Resultado with codigo
    // -1 is returned.
    if (!p.waitForFinished(60000))
        return {};
    Resultado r;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    r.linhas = saida.split(QLatin1Char('\n'));
    // Drops the empty string left by the final '\n'. When there is no output at all, split gives
    // one empty string, so the list becomes empty.
    if (r.linhas.last().isEmpty())
        r.linhas.removeLast();
    r.erro = p.readAllStandardError();
    return r;
}

void TstReplay::saltos_data()
{
    QTest::addColumn<QStringList>("opcoes");
    QTest::addColumn<QByteArray>("fluxo");
    QTest::addColumn<QStringList>("saltos");

    // Two contact/flight pairs. Each row's last field equals the W field divided by the 70 kg
    // weight, for example 2976.834375 / 70 = 42.5262053571429.
    const QByteArray doisSaltos = Contato(300) + Voo(500) + Contato(200) + Voo(600);
    const QString s1 = QStringLiteral("1;300;500;30,65625;2976,834375;42,5262053571429");
    const QString s2 = QStringLiteral("2;200;600;44,145;3795,6015;54,2228785714286");
    QTest::newRow("padroes") << QStringList{"--peso", "70"} << doisSaltos << QStringList{s1, s2};
    // The weight is accepted with either a comma or a period as the decimal mark.
    QTest::newRow("peso com virgula") << QStringList{"--peso", "70,0"} << doisSaltos << QStringList{s1, s2};
    QTest::newRow("peso com ponto") << QStringList{"--peso", "70.0"} << doisSaltos << QStringList{s1, s2};
    // With --sensor 0 the first jump's ground time is reported as 0; the second jump is unchanged.
    QTest::newRow("sensor 0: primeiro contato ignorado")
        << QStringList{"--peso", "70", "--sensor", "0"} << doisSaltos
        << QStringList{"1;0;500;30,65625;2976,834375;42,5262053571429", s2};
    QTest::newRow("optico") << QStringList{"--peso", "70", "--sistema", "1", "--sensor", "0"}
                            << QByteArray::fromHex("ffffe211")
                            << QStringList{"1;0;500;30,65625;2976,834375;42,5262053571429"};
    // An --alt-max that does not convert rejects every jump, so only the header is printed.
    QTest::newRow("alt-max abc rejeita tudo")
        << QStringList{"--peso", "70", "--alt-max", "abc"} << doisSaltos << QStringList{};
    // Jump 1's height, 30.65625, is below 31, so it is rejected. The accepted jump then shows
    // ground time 500, the rejected flight's duration, and is numbered 1.
    QTest::newRow("alt-min acima do salto 1: contato vai para o salto seguinte")
        << QStringList{"--peso", "70", "--alt-min", "31"} << doisSaltos
        << QStringList{"1;500;600;44,145;3795,6015;54,2228785714286"};
    // Output stops after one jump even though the stream holds two.
    QTest::newRow("num-saltos 1 encerra")
        << QStringList{"--peso", "70", "--num-saltos", "1"} << doisSaltos << QStringList{s1};
    // With --inicio 0, the first contact after the rest counts as 0 ground time.
    QTest::newRow("intervalo, inicio 0: contato depois do descanso vale 0")
        << QStringList{"--peso", "70", "--num-saltos", "5", "--intervalo"} << doisSaltos
        << QStringList{s1, "2;0;600;44,145;3795,6015;54,2228785714286"};
    QTest::newRow("intervalo, inicio 1: contato mantido")
        << QStringList{"--peso", "70", "--num-saltos", "5", "--intervalo", "--inicio", "1"} << doisSaltos
        << QStringList{s1, s2};
    QTest::newRow("intervalo sem num-saltos: nao ha descanso")
        << QStringList{"--intervalo", "--peso", "70"} << doisSaltos << QStringList{s1, s2};
    // The second contact loses its first byte. The expected rows are still s1 and s2, with s2
    // taken from the intact pair that follows.
    QTest::newRow("byte perdido: ressincroniza")
        << QStringList{"--peso", "70"}
        << Contato(300) + Voo(500) + Contato(200).mid(1) + Voo(600) + Contato(200) + Voo(600) << QStringList{s1, s2};
    QTest::newRow("captura vazia") << QStringList{"--peso", "70"} << QByteArray() << QStringList{};
    // A trailing packet with only 3 bytes adds no row.
    QTest::newRow("sobra de 3 bytes") << QStringList{"--peso", "70"} << doisSaltos + QByteArray::fromHex("ffff01")
                                      << QStringList{s1, s2};
}

void TstReplay::saltos()
{
    QFETCH(QStringList, opcoes);
    QFETCH(QByteArray, fluxo);
    QFETCH(QStringList, saltos);
    const Resultado r = Rodar(opcoes + QStringList{Captura(fluxo)});
    QCOMPARE(r.codigo, 0);
    // The output must be exactly the header followed by the expected rows, with nothing else on
    // standard output.
    QCOMPARE(r.linhas, QStringList{kCabecalho} + saltos);
}

void TstReplay::entradaPadrao()
{
    // "-" in place of a file name makes the run read the capture from standard input.
    const Resultado r = Rodar({"--peso", "70", "-"}, Contato(300) + Voo(500));
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.linhas, (QStringList{kCabecalho, "1;300;500;30,65625;2976,834375;42,5262053571429"}));
}

void TstReplay::comLog()
{
    const Resultado r =
        Rodar({"--peso", "70", "--log", "--sensor", "0", Captura(Voo(500) + QByteArray::fromHex("00ff0000"))});
    QCOMPARE(r.codigo, 0);
    // With --log the log lines come before the header on standard output, in this exact order.
    const QStringList esperado = {"*** INICIO ***",
                                  "Sensor = 1",
                                  "vTempoSolo = 0",
                                  "**************",
                                  "",
                                  "*** Buffer **",
                                  "b0: 255",
                                  "b1: 255",
                                  "b2: 244",
                                  "b3: 17",
                                  "*************",
                                  "",
                                  "-------------------------",
                                  "bb = 1 / TempoAr",
                                  "Sensor = 0",
                                  "w = 500",
                                  "",
                                  "w > 100",
                                  "",
                                  "Altura := 30,65625",
                                  "Altura Normal",
                                  "",
                                  "TempoAr (w) = 500",
                                  "TempoSolo = 0",
                                  "vTempoSolo := 0:",
                                  "",
                                  "** Salto Válido **",
                                  "Salto: 1",
                                  "*******************",
                                  "",
                                  "Sensor := 1",
                                  "-------------------------",
                                  "",
                                  "*** Buffer **",
                                  "b0: 0",
                                  "b1: 255",
                                  "b2: 0",
                                  "b3: 0",
                                  "*************",
                                  "",
                                  "*NOT b0=$ff and b1=$ff*",
                                  kCabecalho,
                                  "1;0;500;30,65625;2976,834375;42,5262053571429"};
    QCOMPARE(r.linhas, esperado);
}

// Each row is a set of arguments that must be refused. "@captura" and "@pasta" are placeholders
// that entradaRuim swaps for real paths.
void TstReplay::entradaRuim_data()
{
    QTest::addColumn<QStringList>("args");
    const QString ok = QStringLiteral("@captura");
    QTest::newRow("sem peso") << QStringList{ok};
    QTest::newRow("peso zero") << QStringList{"--peso", "0", ok};
    QTest::newRow("peso negativo") << QStringList{"--peso", "-70", ok};
    QTest::newRow("peso nao numerico") << QStringList{"--peso", "setenta", ok};
    // --peso is the last argument and has no value after it.
    QTest::newRow("peso sem valor") << QStringList{ok, "--peso"};
    QTest::newRow("opcao desconhecida") << QStringList{"--peso", "70", "--velocidade", ok};
    QTest::newRow("sistema 2") << QStringList{"--peso", "70", "--sistema", "2", ok};
    QTest::newRow("num-saltos negativo") << QStringList{"--peso", "70", "--num-saltos", "-1", ok};
    QTest::newRow("sem arquivo") << QStringList{"--peso", "70"};
    QTest::newRow("arquivo inexistente") << QStringList{"--peso", "70", "/nao/existe/captura.bin"};
    QTest::newRow("pasta no lugar do arquivo") << QStringList{"--peso", "70", "@pasta"};
    QTest::newRow("dois arquivos") << QStringList{"--peso", "70", ok, ok};
}

void TstReplay::entradaRuim()
{
    QFETCH(QStringList, args);
    // A valid capture is used so that only the arguments decide the refusal.
    const QString captura = Captura(Contato(300) + Voo(500));
    for (QString& a : args) {
        if (a == QLatin1String("@captura"))
            a = captura;
        else if (a == QLatin1String("@pasta"))
            a = m_pasta.path();
    }
    // --log is added so the test also shows that a refused run prints no log lines.
    const Resultado r = Rodar(args + QStringList{"--log"});
    QCOMPARE(r.codigo, 2);
    QCOMPARE(r.linhas, QStringList{});
    // A refused run exits with code 2, writes nothing to standard output and writes exactly one
    // line to standard error.
    QVERIFY2(r.erro.endsWith('\n') && r.erro.count('\n') == 1, r.erro.constData());
}

QTEST_GUILESS_MAIN(TstReplay)
#include "tst_replay.moc"
