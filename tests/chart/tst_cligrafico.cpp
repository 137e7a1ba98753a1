// orvalis-cli grafico: the chart written to an image file, and bad input refused.
#include <QtTest>

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Holds the exit code, which is -1 unless the process exits normally, and the standard error lines
// that are kept, each ending in a newline.
struct TResultado {
    int codigo = -1;
    QString erro;
};

// Runs the command-line program with exactly these arguments and waits up to 60 seconds for it.
// Only standard error is kept, because these tests judge the command by the file it writes, its
// exit code and its message.
TResultado Rodar(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ORVALIS_CLI), args);
    p.waitForFinished(60000);
    TResultado r;
    // A crash yields -1, so it can never match the 0 or 2 that the tests expect.
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Qt's own start-up notices are not the command's.
    for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1String("QStandardPaths:")))
            r.erro += l + QLatin1Char('\n');
    return r;
}

}  // namespace

class TstCliGrafico : public QObject {
    Q_OBJECT

private slots:
    void pngLidoDeVolta();
    void listaVaziaBranca();
    void formatos_data();
    void formatos();
    void entradaRuim_data();
    void entradaRuim();
};

void TstCliGrafico::pngLidoDeVolta()
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("g.png"));
    const TResultado r =
        Rodar({QStringLiteral("grafico"), QStringLiteral("--alturas"), QStringLiteral("30,0;25,5;41,2"), arq});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.erro, QString());
    QImage img(arq);
    QCOMPARE(img.size(), QSize(740, 340));
    // Frame bottom line, a green bar above it, a white corner.
    const int yb = 340 - 15 - 1;
    int pretos = 0, verdes = 0;
    for (int x = 0; x < 740; ++x) {
        pretos += img.pixel(x, yb) == 0xFF000000;
        verdes += img.pixel(x, yb - 1) == 0xFF006600;
    }
    // The frame line spans almost the whole width, less the label margin. The three bars together
    // must show more than 150 green pixels on the row above the frame line.
    QVERIFY(pretos > 600);
    QVERIFY(verdes > 3 * 50);
    QCOMPARE(img.pixel(739, 339), 0xFFFFFFFFu);

    // Size options; --pasta before the subcommand is ignored.
    const TResultado r2 = Rodar({QStringLiteral("--pasta"), dir.path(), QStringLiteral("grafico"),
                                 QStringLiteral("--largura"), QStringLiteral("300"), QStringLiteral("--altura"),
                                 QStringLiteral("120"), QStringLiteral("--alturas"), QStringLiteral("30.5;20"), arq});
    // This list uses a decimal point where the first run used a comma, so exit 0 here shows that
    // both separators are accepted.
    QCOMPARE(r2.codigo, 0);
    QCOMPARE(QImage(arq).size(), QSize(300, 120));
}

void TstCliGrafico::listaVaziaBranca()
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("v.png"));
    // An empty --alturas list still succeeds: the image is written at the default size and is
    // entirely white.
    QCOMPARE(Rodar({QStringLiteral("grafico"), QStringLiteral("--alturas"), QString(), arq}).codigo, 0);
    // Converting to ARGB32 makes the pixel comparison independent of how the file stores colour.
    const QImage img = QImage(arq).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), QSize(740, 340));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixel(x, y), 0xFFFFFFFFu);
}

void TstCliGrafico::formatos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("formato");
    QTest::newRow("png") << "g.png" << QByteArray("png");
    QTest::newRow("bmp") << "g.bmp" << QByteArray("bmp");
    QTest::newRow("jpg") << "g.jpg" << QByteArray("jpeg");
    QTest::newRow("upper-case extension") << "G.JPG" << QByteArray("jpeg");
}

void TstCliGrafico::formatos()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, formato);
    QTemporaryDir dir;
    const QString arq = dir.filePath(nome);
    QCOMPARE(Rodar({QStringLiteral("grafico"), QStringLiteral("--alturas"), QStringLiteral("30;40"), arq}).codigo, 0);
    QImageReader leitor(arq);
    // The reader must name the format that matches the extension, whatever its case. For .jpg that
    // name is "jpeg".
    QCOMPARE(leitor.format(), formato);
    const QImage img = leitor.read();
    QCOMPARE(img.size(), QSize(740, 340));
    if (formato == "jpeg") {
        // Quality 100: every entry of every quantisation table (DQT segment) is 1.
        QFile f(arq);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        int tabelas = 0;
        // 0xFF 0xDB marks a DQT segment. tam is its big-endian length, which counts its own two
        // bytes but not the marker, so the tables run from i + 4 up to i + 2 + tam. One 8-bit
        // table gives tam = 2 + 1 + 64 = 67.
        for (int i = b.indexOf("\xFF\xDB"); i >= 0; i = b.indexOf("\xFF\xDB", i + 2)) {
            const int tam = (uchar(b[i + 2]) << 8) | uchar(b[i + 3]);
            for (int j = i + 4; j < i + 2 + tam;) {
                // The high nibble of each table's first byte sets the entry size: 0 means 64
                // one-byte entries, anything else means 64 two-byte entries.
                const bool dezesseis = (uchar(b[j]) >> 4) != 0;
                ++j;
                for (int k = 0; k < 64; ++k) {
                    const int q = dezesseis ? (uchar(b[j]) << 8 | uchar(b[j + 1])) : uchar(b[j]);
                    QCOMPARE(q, 1);
                    j += dezesseis ? 2 : 1;
                }
                ++tabelas;
            }
        }
        // Requiring at least one table means a file with no DQT segment fails instead of passing
        // without any check.
        QVERIFY(tabelas >= 1);
    }
    // Even through JPEG the frame stays dark and the corner light.
    QVERIFY(qGray(img.pixel(200, 340 - 16)) < 60);
    QVERIFY(qGray(img.pixel(739, 339)) > 240);
}

// entradaRuim turns "ARQ" into the path of a file that already holds bytes, and any other argument
// starting with ARQ into the rest of that argument inside the temporary folder.
void TstCliGrafico::entradaRuim_data()
{
    QTest::addColumn<QStringList>("args");
    const QString f = QStringLiteral("ARQ");
    // 1000 copies of "30;" followed by "31" makes 1001 heights.
    const QString mil = QStringLiteral("30;").repeated(1000) + QStringLiteral("31");
    QTest::newRow("height not a number") << QStringList{"--alturas", "30,0;abc", f};
    QTest::newRow("negative height") << QStringList{"--alturas", "30,0;-2", f};
    QTest::newRow("empty item") << QStringList{"--alturas", "30,0;;20", f};
    QTest::newRow("1001 heights") << QStringList{"--alturas", mil, f};
    QTest::newRow("width 0") << QStringList{"--alturas", "30", "--largura", "0", f};
    QTest::newRow("height not an integer") << QStringList{"--alturas", "30", "--altura", "12,5", f};
    QTest::newRow("huge width") << QStringList{"--alturas", "30", "--largura", "100000", f};
    QTest::newRow("other extension") << QStringList{"--alturas", "30", "ARQ.gif"};
    QTest::newRow("no extension") << QStringList{"--alturas", "30", "ARQsem"};
    QTest::newRow("no --alturas") << QStringList{f};
    QTest::newRow("no file") << QStringList{"--alturas", "30"};
    QTest::newRow("unknown option") << QStringList{"--alturas", "30", "--cor", "x", f};
    QTest::newRow("two files") << QStringList{"--alturas", "30", f, f};
    QTest::newRow("folder missing") << QStringList{"--alturas", "30", "ARQnao/existe/g.png"};
}

void TstCliGrafico::entradaRuim()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString existente = dir.filePath(QStringLiteral("existente.png"));
    {
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    for (QString& a : args) {
        if (a == QLatin1String("ARQ"))
            a = existente;
        else if (a.startsWith(QLatin1String("ARQ")))
            a = dir.filePath(a.mid(3));
    }
    args.prepend(QStringLiteral("grafico"));
    const TResultado r = Rodar(args);
    // Every refusal exits with 2 and prints exactly one line, prefixed with the program's name.
    QCOMPARE(r.codigo, 2);
    QCOMPARE(r.erro.count(QLatin1Char('\n')), 1);
    QVERIFY(r.erro.startsWith(QLatin1String("orvalis-cli: ")));
    // Nothing written: the existing file keeps its bytes and no other file appears.
    QFile f(existente);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antes"));
    // The folder must still hold only the file written above, so no refused case, not even the
    // .gif or the extensionless name, may create a file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("existente.png")});
}

QTEST_MAIN(TstCliGrafico)
#include "tst_cligrafico.moc"
