// orvalis-cli csv and grafico --avaliacao against a real data folder: the file is the one the
// browser writes, a spreadsheet program's CSV reader gets every field back, the chart is the
// one drawn from the same heights, and bad input leaves one line and no file.
#include "common/formatos.h"
#include "export/avaliacaoarmazenada.h"
#include "export/exportarcsv.h"
#include "fixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// codigo stays -1 when the process did not end normally, e.g. it crashed or was still running
// after the wait.
struct TResultado {
    int codigo = -1;
    QString erro;
};

// Starts the ORVALIS_CLI program and waits up to 60 s. It drops stderr lines starting with
// "QStandardPaths:" and ends every kept line with a newline, so counting newlines counts the
// program's own message lines.
TResultado Rodar(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ORVALIS_CLI), args);
    p.waitForFinished(60000);
    TResultado r;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1String("QStandardPaths:")))
            r.erro += l + QLatin1Char('\n');
    return r;
}

// Holds the CSV delimiter, double quotes and a CRLF break, each of which the export must quote so
// a reader gets the text back whole.
const QString kObs = QStringLiteral("DOR; JOELHO \"ESQ\"\r\nVOLTA EM 2 SEMANAS");

// Everything an export takes from a stored evaluation, as texts.
QStringList Campos(const TAvaliacaoExportada& av)
{
    const TCabecalhoExportacao& c = av.cab;
    QStringList r{QString::number(c.Avaliacao),
                  QString::number(c.Avaliado),
                  QString::number(c.Grupo),
                  c.NomeAval,
                  c.Apelido,
                  c.Modalidade,
                  c.Posicao,
                  c.NomeGrupo,
                  c.Temporada,
                  c.NomeTipoSalto,
                  c.Data.toString(Qt::ISODate),
                  QString::number(c.Idade),
                  c.Sexo,
                  QString::number(c.Peso, 'g', 17),
                  c.Avaliador,
                  c.Obs,
                  c.ObservacaoAvaliado};
    // One text per jump with seven values; the doubles keep 17 significant digits, so any rounding
    // difference between two reads shows up.
    for (const TSalto& s : av.saltos)
        r << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                 .arg(s.Avaliacao)
                 .arg(s.Salto)
                 .arg(s.TempoSolo)
                 .arg(s.TempoAr)
                 .arg(s.Altura, 0, 'g', 17)
                 .arg(s.PotenciaW, 0, 'g', 17)
                 .arg(s.PotenciaWKg, 0, 'g', 17);
    return r;
}

}  // namespace

// One data folder per run, built once in initTestCase and shared by all tests, which only read it.
class TstCliConsulta : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pasta;

private slots:
    void initTestCase()
    {
        m_pasta = m_dir.filePath(QStringLiteral("dados"));
        QVERIFY(QDir().mkpath(m_pasta));
        TfrmDM dm(m_pasta);
        QVERIFY(dm.BancoPronto());
        QVERIFY(PreencherFixture(dm));
        static TDados d;
        SaltosDeTeste(d, 4, 3);
        // Changed from the test value so that one height is exact and easy to check in the chart.
        d.saltos[2].Altura = 41.25;
        TCabecalhoAvaliacao c = Cabecalho(4, 1, 1, 1, 30, QStringLiteral("M"), 70, QDate(2024, 8, 1));
        c.Obs = kObs;
        QString erro;
        QVERIFY2(dm.GravarAvaliacao(c, d, &erro), qPrintable(erro));
        // Evaluation 5: 1000 jumps and one more, written some other way.
        SaltosDeTeste(d, 5, MAX_SALTOS);
        QVERIFY2(dm.GravarAvaliacao(Cabecalho(5, 1, 0, 1, 30, QStringLiteral("M"), 70, QDate(2024, 8, 2)), d, &erro),
                 qPrintable(erro));
        // Written with raw SQL, bypassing GravarAvaliacao, so the stored evaluation 5 has one jump
        // more than it was given.
        QVERIFY(QSqlQuery(dm.Banco())
                    .exec(QStringLiteral(
                        "INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, Altura) VALUES (5, 1001, 30)")));
    }

    void csvComoONavegador();
    void csvLidoComoPlanilha();
    void graficoDaAvaliacao();
    void entradaRuim_data();
    void entradaRuim();
    void avaliacaoLidaSozinha_data();
    void avaliacaoLidaSozinha();
};

void TstCliConsulta::csvComoONavegador()
{
    const QString arq = m_dir.filePath(QStringLiteral("a4.csv"));
    const TResultado r = Rodar({QStringLiteral("--pasta"), m_pasta, QStringLiteral("csv"), QStringLiteral("4"), arq});
    QCOMPARE(r.erro, QString());
    QCOMPARE(r.codigo, 0);
    TfrmDM dm(m_pasta);
    QVERIFY(dm.tbAvaliacoes.FindKey({4}));
    // Compares with MontarCsv of the evaluation after FindKey has selected evaluation 4 in the
    // table.
    QCOMPARE(LerArquivo(arq), MontarCsv(LerAvaliacaoAtual(dm)));
}

void TstCliConsulta::csvLidoComoPlanilha()
{
    const QString arq = m_dir.filePath(QStringLiteral("planilha.csv"));
    QCOMPARE(Rodar({QStringLiteral("--pasta"), m_pasta, QStringLiteral("csv"), QStringLiteral("4"), arq}).codigo, 0);
    // Python's csv module reads it as a spreadsheet program would.
    const QString script = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                          "    linhas = list(csv.reader(f, delimiter=';'))\n"
                                          "print(json.dumps([len(l) for l in linhas] + linhas[1]))\n");
    QProcess p;
    // The reader uses cp1252 and ';' as delimiter. It prints the field count of every line
    // followed by the fields of the line at index 1.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, arq});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QVariantList v = QJsonDocument::fromJson(p.readAllStandardOutput()).array().toVariantList();
    // Field counts of the lines: 14, 14, 0 (empty), 6, 6, then 6 per jump.
    QCOMPARE(v.mid(0, 8), (QVariantList{14, 14, 0, 6, 6, 6, 6, 6}));
    QCOMPARE(v.at(8 + 13).toString(), kObs);
    QCOMPARE(v.at(8 + 1).toString(), QStringLiteral("ANA LIMA"));
}

void TstCliConsulta::graficoDaAvaliacao()
{
    const QString a = m_dir.filePath(QStringLiteral("av.png"));
    const QString b = m_dir.filePath(QStringLiteral("alt.png"));
    const TResultado r =
        Rodar({QStringLiteral("--pasta"), m_pasta, QStringLiteral("grafico"), QStringLiteral("--avaliacao"),
               QStringLiteral("4"), QStringLiteral("--largura"), QStringLiteral("500"), a});
    QCOMPARE(r.erro, QString());
    QCOMPARE(r.codigo, 0);
    // Heights of evaluation 4 as saved: 400+40+1 ms of flight for jump 1, 41,25 cm, 443 ms for jump 3.
    const QString alturas =
        QStringList{FloatParaTexto(CalcularAltura(441)), QStringLiteral("41,25"), FloatParaTexto(CalcularAltura(443))}
            .join(QLatin1Char(';'));
    // The second chart is drawn straight from the same heights, written with decimal commas and
    // joined by ';'. Both images must match pixel for pixel.
    QCOMPARE(Rodar({QStringLiteral("grafico"), QStringLiteral("--alturas"), alturas, QStringLiteral("--largura"),
                    QStringLiteral("500"), b})
                 .codigo,
             0);
    const QImage ia(a), ib(b);
    // A width of 500 gives a 500×340 image.
    QCOMPARE(ia.size(), QSize(500, 340));
    QCOMPARE(ia, ib);
}

void TstCliConsulta::entradaRuim_data()
{
    // Arguments beginning with "saida" or "nao/" are later placed inside a fresh temporary folder,
    // so any file the program leaves behind can be detected.
    QTest::addColumn<QStringList>("args");
    const QString f = QStringLiteral("saida");
    QTest::newRow("csv: unknown evaluation") << QStringList{"csv", "99", f + ".csv"};
    QTest::newRow("csv: not a number") << QStringList{"csv", "4a", f + ".csv"};
    QTest::newRow("csv: zero") << QStringList{"csv", "0", f + ".csv"};
    QTest::newRow("csv: no file") << QStringList{"csv", "4"};
    QTest::newRow("csv: unwritable path") << QStringList{"csv", "4", "nao/existe/" + f + ".csv"};
    QTest::newRow("chart: unknown evaluation") << QStringList{"grafico", "--avaliacao", "99", f + ".png"};
    QTest::newRow("chart: not a number") << QStringList{"grafico", "--avaliacao", "x", f + ".png"};
    QTest::newRow("chart: 1001 jumps") << QStringList{"grafico", "--avaliacao", "5", f + ".png"};
    QTest::newRow("chart: heights and evaluation")
        << QStringList{"grafico", "--avaliacao", "4", "--alturas", "30", f + ".png"};
    QTest::newRow("chart: unwritable path") << QStringList{"grafico", "--avaliacao", "4", "nao/existe/" + f + ".png"};
}

// Every bad input must end with exit code 2 and exactly one line on stderr. It must leave the
// output folder empty, hidden entries included.
void TstCliConsulta::entradaRuim()
{
    QFETCH(QStringList, args);
    QTemporaryDir saida;
    QStringList todos{QStringLiteral("--pasta"), m_pasta};
    for (const QString& a : args)
        todos << (a.startsWith(QLatin1String("saida")) || a.startsWith(QLatin1String("nao/")) ? saida.filePath(a) : a);
    const TResultado r = Rodar(todos);
    QCOMPARE(r.codigo, 2);
    QCOMPARE(r.erro.count(QLatin1Char('\n')), 1);
    QCOMPARE(QDir(saida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TstCliConsulta::avaliacaoLidaSozinha_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("nome longo, com grupo, sem tipo") << 2;
    QTest::newRow("tipo que nunca existiu") << 3;
    QTest::newRow("observação com quebras") << 4;
    QTest::newRow("1001 saltos") << 5;
    // Evaluation 9 is not stored, so both reads must report not found.
    QTest::newRow("inexistente") << 9;
}

// Before the evaluations are in memory (the run's export after a save, the command line) one
// evaluation is read alone from the file; it is the same as the browser's from the rows read.
void TstCliConsulta::avaliacaoLidaSozinha()
{
    // The first LerAvaliacao must leave the table's rows unread while the table reports five
    // evaluations. The second read, made after RecordCount, must agree on found or not and match
    // field by field.
    QFETCH(int, numero);
    TfrmDM dm(m_pasta);
    TAvaliacaoExportada sozinha, daTabela;
    const bool achou = LerAvaliacao(dm, numero, &sozinha);
    QCOMPARE(achou, numero != 9);
    QVERIFY(!dm.tbAvaliacoes.LinhasLidas());
    QCOMPARE(dm.tbAvaliacoes.RecordCount(), 5);
    QCOMPARE(LerAvaliacao(dm, numero, &daTabela), achou);
    if (achou)
        QCOMPARE(Campos(sozinha), Campos(daTabela));
}

// Runs without a GUI: the program under test is a separate process, and images are compared only
// as files.
QTEST_GUILESS_MAIN(TstCliConsulta)
#include "tst_cliconsulta.moc"
