// orvalis-cli resumo and historico over a real data folder: the exact lines, the jump-type
// choice, the chart file read back, and the one-line failures with exit code 2.
#include "fixturahistorico.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Holds one run of the command-line program: its exit code, and standard output and error decoded
// as UTF-8. A crash or other abnormal end leaves codigo at -1, so it can never match the 0 or 2
// the tests expect.
struct TSaida {
    int codigo = -1;
    QString out;
    QString err;
};

// All test functions share one temporary folder, which initTestCase fills once. Every run of the
// program reads the same evaluations, so the expected lines below are fixed text.
class TstCliHistorico : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Puts --pasta and the shared folder before the given arguments, waits up to 60 s for the
    // program to finish, and then reads both streams in full.
    TSaida Rodar(const QStringList& args)
    {
        QProcess p;
        // ORVALIS_CLI must expand to a string literal, because QStringLiteral only accepts
        // literals. It is the program started here.
        p.start(QStringLiteral(ORVALIS_CLI), QStringList{QStringLiteral("--pasta"), m_dir.path()} + args);
        p.waitForFinished(60000);
        TSaida s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

private slots:
    void initTestCase()
    {
        // The data module is opened on the shared folder and must report a ready database before
        // PreencherHistorico writes the evaluations. Its error text becomes the failure message.
        TfrmDM dm(m_dir.path());
        QVERIFY(dm.BancoPronto());
        QString erro;
        QVERIFY2(PreencherHistorico(dm, &erro), qPrintable(erro));
    }

    void resumo()
    {
        // The fixture's heights show how the statistics are derived. The mean of 30, 32 and 34 is
        // 32. The sample deviation is sqrt((4+0+4)/2) = 2. The CV is 2/32 = 6,25 %, printed with a
        // decimal comma.
        const TSaida s = Rodar({QStringLiteral("resumo"), QStringLiteral("1")});
        QCOMPARE(s.err, QString());
        QCOMPARE(s.codigo, 0);
        // 30, 32, 34 cm, contacts of 200 ms, flights of 500 ms, powers never written (0).
        QCOMPARE(s.out, QStringLiteral("saltos;3\naltura_max;34\naltura_media;32\naltura_dp;2\naltura_cv;6,25\n"
                                       "tempo_ar_medio;500\ntempo_solo_medio;200\npotencia_max;0\npotencia_media;0\n"
                                       "potencia_kg_max;0\npotencia_kg_media;0\nifr_max;1,7\nifr_medio;1,6\n"
                                       "indice_fadiga;\n"));
    }

    void historico_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("saida");
        // This header row starts every case. A case with no matching evaluation prints only this
        // row.
        const QString titulo = QStringLiteral("Avaliação;Data;Tipo do Salto;Saltos;Altura Máxima;Altura Média;CV %\n");
        // Rows come in date order. The CV shows how each row is worked out: heights 27 and 25
        // (mean 26) give sqrt(2)/26 = 5,439…%. A single jump (evaluation 3) or zero heights
        // (evaluation 5) leave the CV empty.
        QTest::newRow("todos") << QStringList{"historico", "1"}
                               << titulo
                                      + "2;05/01/2025;SALTO AGACHADO;2;27;26;5,43928293220421\n"
                                        "5;01/02/2025;;2;0;0;\n"
                                        "1;10/03/2025;SALTO CONTRAMOVIMENTO;3;34;32;6,25\n"
                                        "3;10/03/2025;SALTO AGACHADO;1;28;28;\n"
                                        "6;10/03/2025;;2;33;32;4,41941738241592\n";
        // --tipo keeps only the rows of that jump type; here that is SALTO AGACHADO.
        QTest::newRow("um tipo") << QStringList{"historico", "1", "--tipo", "2"}
                                 << titulo
                                        + "2;05/01/2025;SALTO AGACHADO;2;27;26;5,43928293220421\n"
                                          "3;10/03/2025;SALTO AGACHADO;1;28;28;\n";
        // An athlete with no evaluation of the chosen type is not an error: the output is the
        // header alone, with exit code 0.
        QTest::newRow("tipo sem avaliações dela") << QStringList{"historico", "2", "--tipo", "2"} << titulo;
    }
    void historico()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, saida);
        const TSaida s = Rodar(args);
        QCOMPARE(s.err, QString());
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, saida);
    }

    void graficoEmArquivo()
    {
        // The chart goes inside the temporary folder, so it is removed together with the folder.
        const QString arquivo = m_dir.filePath(QStringLiteral("historico.png"));
        const TSaida s =
            Rodar({QStringLiteral("historico"), QStringLiteral("1"), QStringLiteral("--grafico"), arquivo});
        QCOMPARE(s.codigo, 0);
        QImage img(arquivo);
        // No --largura or --altura is passed, so this is the size the program draws by default.
        QCOMPARE(img.size(), QSize(740, 340));
        int verdes = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                verdes += (img.pixel(x, y) | 0xFF000000u) == 0xFF006600u;
        QVERIFY(verdes > 100);  // the line of the best heights with its markers
    }

    void falhas_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro");
        QTest::newRow("avaliação desconhecida") << QStringList{"resumo", "99"} << "Avaliação 99 não encontrada";
        QTest::newRow("resumo sem número") << QStringList{"resumo", "x"} << "uso: resumo N (número da avaliação)";
        QTest::newRow("avaliado desconhecido") << QStringList{"historico", "99"} << "Avaliado 99 não encontrado";
        QTest::newRow("tipo desconhecido")
            << QStringList{"historico", "1", "--tipo", "5"} << "Tipo de salto 5 não encontrado";
        // A second number is no second athlete: the usage, not "Avaliado 2 não encontrado".
        QTest::newRow("dois avaliados")
            << QStringList{"historico", "1", "2"}
            << "uso: historico ATLETA [--tipo CODIGO] [--grafico ARQUIVO] [--largura W] [--altura H] [--pdf ARQUIVO]";
        QTest::newRow("gráfico de extensão errada") << QStringList{"historico", "1", "--grafico", "a.gif"}
                                                    << "o gráfico deve terminar em .png, .bmp ou .jpg: a.gif";
    }
    void falhas()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        const TSaida s = Rodar(args);
        // Each failure ends with exit code 2, nothing on standard output and one line on standard
        // error. trimmed() drops the trailing newline before the comparison.
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.out, QString());
        QCOMPARE(s.err.trimmed(), QStringLiteral("orvalis-cli: ") + erro);
    }
};

QTEST_GUILESS_MAIN(TstCliHistorico)
#include "tst_clihistorico.moc"
