// orvalis-cli xlsx, xlsx-unica, xlsx-varias and modelos, run as programs over a real data folder; workbooks read back
// with openpyxl.
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "export/avaliacaoarmazenada.h"
#include "export/exibirplanilha.h"
#include "export/exportarexcel.h"
#include "export/modelosexcel.h"
#include "leitorplanilha.h"
#include "store/untDM.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the orvalis-cli program found beside the test binary, as a separate process, over a data
// folder that initTestCase fills once with one subject and two stored evaluations. Evaluation 1
// has 101 jumps and evaluation 2 has its first three; initTestCase also makes two templates in the
// temporary folder. Each test goes through Cli, which prepends --pasta with that folder and
// collects the exit code and both output streams, then reads the written workbooks back through
// LerPlanilha and Celula. Failure tests check exit code 2, the message and that no file is left
// behind. Three tests also run the program's own exports directly, swapping the global Pastas()
// folders and scripting dialog answers with TDialogosRoteiro.
class TestCliExcel : public QObject {
    Q_OBJECT

private:
    // Holds every file the tests write and is removed with the test object, so rows that reuse a
    // name must clear it themselves.
    QTemporaryDir m_dir;
    // Data folder path with a trailing slash, set in initTestCase and passed after --pasta on
    // every Cli call; tests that need different data open folders of their own instead.
    QString m_dados;
    // Outcome of one program run; codigo stays -1 when the run does not finish in time or ends
    // abnormally, so checks against 0 or 2 then fail.
    struct TSaida {
        int codigo = -1;
        QString saida;
        QString erro;
    };
    // Runs the program synchronously with --pasta and the shared data folder in front, so args
    // start with the subcommand, then its positional arguments and options.
    TSaida Cli(const QStringList& args)
    {
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvalis-cli"),
                QStringList{QStringLiteral("--pasta"), m_dados} + args);
        TSaida s;
        // Waits up to 60 s; on timeout the streams are not read and the empty outcome with codigo
        // -1 is returned.
        if (!p.waitForFinished(60000))
            return s;
        // An exit code means nothing after a crash, hence -1 unless the exit was normal.
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.saida = QString::fromUtf8(p.readAllStandardOutput());
        s.erro = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    // Absolute path inside the temporary folder; the tests also use it to turn template names such
    // as Três.xltx into full paths.
    QString Caminho(const QString& nome) const { return m_dir.filePath(nome); }

private slots:
    void initTestCase();
    void xlsx_data();
    void xlsx();
    void falhas_data();
    void falhas();
    void varias_data();
    void varias();
    void variasFalhas_data();
    void variasFalhas();
    void modelos();
    void modeloExemplo();
    void modeloExemploRecalculado();
    void exportarUltimaAvaliacao();
    void textosInteiros();
};

// Builds the shared fixtures once: the database through TfrmDM, failing with its message and
// detail if it is not ready, then one subject, two evaluations and two templates.
void TestCliExcel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_dados = Caminho(QStringLiteral("dados/"));
    QVERIFY(QDir().mkpath(m_dados));
    // dm only lives in this function; what it stores stays in the folder for the program runs that
    // follow.
    TfrmDM dm(m_dados);
    QVERIFY2(dm.BancoPronto(), qPrintable(dm.MensagemErro() + QLatin1Char(' ') + dm.DetalheErro()));
    TTabela& t = dm.tbAvaliados;
    t.Append();
    t.DefinirValor(QStringLiteral("Avaliado"), 1);
    t.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("JOÃO CONCEIÇÃO"));
    t.DefinirValor(QStringLiteral("Apelido"), QStringLiteral("JÔ"));
    t.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("M"));
    QString erro;
    QVERIFY2(t.Post(&erro), qPrintable(erro));

    // Jump k gets ground time 200+k, flight time 500+k and powers 1000.5+k W and 13.25+k W/kg, so
    // jump 101 reads back as 301, 601 and CalcularAltura(601), and jump 3 has 1003.5 W.
    auto d = std::make_unique<TDados>();
    for (int k = 1; k <= 101; ++k) {
        TSalto& s = d->saltos[k];
        s.Salto = k;
        s.TempoSolo = 200 + k;
        s.TempoAr = 500 + k;
        s.Altura = CalcularAltura(s.TempoAr);
        s.PotenciaW = 1000.5 + k;
        s.PotenciaWKg = 13.25 + k;
    }
    d->contador = 101;
    // The same header is stored twice: as evaluation 1 here and, with only the number and remark
    // changed, as evaluation 2; Sexo M is expected back as MASCULINO.
    TCabecalhoAvaliacao c;
    c.Avaliacao = 1;
    c.Avaliado = 1;
    c.Data = QDate(2026, 3, 9);
    c.Idade = 17;
    c.Sexo = QStringLiteral("M");
    c.Peso = 70.25;
    c.Avaliador = QStringLiteral("ANA");
    c.Obs = QStringLiteral("SEM OBSERVAÇÕES");
    QVERIFY2(dm.GravarAvaliacao(c, *d, &erro), qPrintable(erro));
    // Evaluation 2: three jumps.
    LimparSaltos(*d, 4, MAX_SALTOS);
    // Jumps 1 to 3 keep the values of evaluation 1, with flight times 501 to 503, so the best
    // height of evaluation 2 is CalcularAltura(503).
    d->contador = 3;
    c.Avaliacao = 2;
    c.Obs = QStringLiteral("SEGUNDA");
    QVERIFY2(dm.GravarAvaliacao(c, *d, &erro), qPrintable(erro));

    QString e;
    // Três.xltx has a data sheet named Entrada de dados among other sheets, so exports fill that
    // sheet; SemDados.xltx has only Resumo and makes exports fail for lack of a data sheet.
    QVERIFY2(CriarModelo(Caminho(QStringLiteral("Três.xltx")),
                         {QStringLiteral("Resumo"), QStringLiteral("Entrada de dados"), QStringLiteral("Gráfico")}, &e),
             qPrintable(e));
    QVERIFY2(CriarModelo(Caminho(QStringLiteral("SemDados.xltx")), {QStringLiteral("Resumo")}, &e), qPrintable(e));
}

// Sheet to read: a blank workbook gets one sheet named after the evaluation, while the template
// keeps its own Entrada de dados sheet.
void TestCliExcel::xlsx_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("folha");
    QTest::newRow("em branco") << ""
                               << "Orvalis-Avaliação 1";
    QTest::newRow("modelo") << "Três.xltx"
                            << "Entrada de dados";
}

// The workbook of a stored evaluation: header with its lookups, and its jumps.
void TestCliExcel::xlsx()
{
    QFETCH(QString, modelo);
    QFETCH(QString, folha);
    // Named after the row tag, so the two rows leave separate files.
    const QString arquivo = Caminho(QStringLiteral("saida-%1.xlsx").arg(QTest::currentDataTag()));
    QStringList args{QStringLiteral("xlsx"), QStringLiteral("1"), arquivo};
    if (!modelo.isEmpty())
        args << QStringLiteral("--modelo") << Caminho(modelo);
    const TSaida s = Cli(args);
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QString erro;
    const QJsonObject p = LerPlanilha(arquivo, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    QVERIFY(p.value("folhas").toArray().contains(folha));
    QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 1);
    QCOMPARE(Celula(p, folha, "B3").value("v").toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
    QCOMPARE(Celula(p, folha, "C3").value("v").toString(), QStringLiteral("JÔ"));
    QCOMPARE(Celula(p, folha, "I3").value("v").toString(), QStringLiteral("09/03/2026"));
    QCOMPARE(Celula(p, folha, "K3").value("v").toString(), QStringLiteral("MASCULINO"));
    QCOMPARE(Celula(p, folha, "L3").value("v").toDouble(), 70.25);
    QCOMPARE(Celula(p, folha, "N3").value("v").toString(), QStringLiteral("SEM OBSERVAÇÕES"));
    // Jump k lands on row 7+k, so jump 101 is on row 108 with ground time 200+101=301 and flight
    // time 500+101=601, and row 109 stays empty.
    QCOMPARE(Celula(p, folha, "A108").value("v").toInt(), 101);
    QCOMPARE(Celula(p, folha, "B108").value("v").toInt(), 301);
    QCOMPARE(Celula(p, folha, "C108").value("v").toInt(), 601);
    QCOMPARE(Celula(p, folha, "D108").value("v").toDouble(), CalcularAltura(601));
    QVERIFY(!Celula(p, folha, "A109").contains("v"));
}

// ARQ is replaced by falha.xlsx in the temporary folder, and names ending in .xltx are made
// absolute there, so nada.xltx names a template that does not exist.
void TestCliExcel::falhas_data()
{
    QTest::addColumn<QStringList>("args");  // ARQ stands for the target file
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("avaliação inexistente") << QStringList{"xlsx", "99", "ARQ"} << "Avaliação 99 não encontrada";
    QTest::newRow("modelo sem planilha de dados")
        << QStringList{"xlsx", "1", "ARQ", "--modelo", "SemDados.xltx"} << TextoSemEntradaDeDados();
    // A missing template is expected to report the same text as a template without a data sheet.
    QTest::newRow("modelo ausente") << QStringList{"xlsx", "1", "ARQ", "--modelo", "nada.xltx"}
                                    << TextoSemEntradaDeDados();
    QTest::newRow("pasta de destino ausente")
        << QStringList{"xlsx", "1", "nao/existe/ARQ"} << "Erro ao salvar a planilha do Excel!";
    // Malformed arguments end with the subcommand's usage line and no export attempt.
    QTest::newRow("número inválido") << QStringList{"xlsx", "um", "ARQ"} << "uso: xlsx";
    QTest::newRow("modelo sem nome") << QStringList{"xlsx", "1", "ARQ", "--modelo"} << "uso: xlsx";
}

// Errors: the message on standard error, exit 2, and no file at FILE (an earlier one stays).
void TestCliExcel::falhas()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mensagem);
    const QString arquivo = Caminho(QStringLiteral("falha.xlsx"));
    // Every row uses the same file name, so a leftover from an earlier row is removed before
    // checking that none is created.
    QFile::remove(arquivo);
    for (QString& a : args) {
        // The part before ARQ is kept, so nao/existe/ARQ becomes a path under a missing folder.
        if (a.contains(QLatin1String("ARQ")))
            a = Caminho(QString(a).replace(QLatin1String("ARQ"), QStringLiteral("falha.xlsx")));
        else if (a.endsWith(QLatin1String(".xltx")))
            a = Caminho(a);
    }
    const TSaida s = Cli(args);
    QCOMPARE(s.codigo, 2);
    QVERIFY2(s.erro.contains(mensagem), qPrintable(s.erro));
    QVERIFY(!QFile::exists(arquivo));

    // An earlier file of that name is left as it was.
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // A second run, now over a file that already exists, must fail the same way.
    QCOMPARE(Cli(args).codigo, 2);
    QFile f(arquivo);
    // In the missing-folder row the target is not arquivo, so the content check only covers the
    // other rows.
    if (!args.join(QLatin1Char(' ')).contains(QLatin1String("nao/existe"))) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
    }
    // Neither run may leave a hidden file starting with .falha at the top of the temporary folder.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".falha*")}, QDir::Files | QDir::Hidden), QStringList());
}

// SAIDA is replaced by a folder made for each row; arquivos lists, sorted, every file expected
// there afterwards and nothing more.
void TestCliExcel::varias_data()
{
    QTest::addColumn<QStringList>("args");      // SAIDA stands for the target folder
    QTest::addColumn<QStringList>("arquivos");  // files in SAIDA afterwards
    QTest::addColumn<QString>("folha");
    // The list order 2,1 is kept in the single workbook: evaluation 2 on row 2, evaluation 1 on
    // row 3.
    QTest::newRow("única") << QStringList{"xlsx-unica", "2,1", "SAIDA/todas.xlsx"} << QStringList{"todas.xlsx"}
                           << "Entrada de Dados";
    // Without a template the sheet of each workbook is named Avaliação plus the number; the one
    // read here belongs to evaluation 2.
    QTest::newRow("várias em branco") << QStringList{"xlsx-varias", "2,1", "SAIDA"}
                                      << QStringList{"Orvalis-Avaliação1.xlsx", "Orvalis-Avaliação2.xlsx"}
                                      << "Avaliação 2";
    QTest::newRow("várias com modelo") << QStringList{"xlsx-varias", "2", "SAIDA", "--modelo", "Três.xltx"}
                                       << QStringList{"Orvalis-Avaliação2.xlsx"} << "Entrada de dados";
}

// Several evaluations: the single workbook in the given order, or a workbook per evaluation.
void TestCliExcel::varias()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, arquivos);
    QFETCH(QString, folha);
    // One folder per data tag, so no row sees another row's files.
    const QString saida = Caminho(QStringLiteral("varias-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(saida));
    for (QString& a : args) {
        a.replace(QLatin1String("SAIDA"), saida);
        if (a.endsWith(QLatin1String(".xltx")))
            a = Caminho(a);
    }
    const TSaida s = Cli(args);
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QVERIFY(s.erro.isEmpty());
    QStringList vistos;
    // Recursing and including hidden entries makes any stray or temporary file show up and fail
    // the comparison.
    QDirIterator it(saida, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        vistos << QDir(saida).relativeFilePath(it.next());
    vistos.sort();
    QCOMPARE(vistos, arquivos);
    QString erro;
    // Reads the workbook whose name holds 2.xlsx, which is evaluation 2's, or the first file when
    // none matches, as with todas.xlsx.
    const QString lido = arquivos.filter(QStringLiteral("2.xlsx")).value(0, arquivos.first());
    const QJsonObject p = LerPlanilha(saida + QLatin1Char('/') + lido, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    // The single workbook has one line per evaluation from row 2, header columns A to O, then five
    // columns per jump: jump 3 spans Z to AD, so AC holds 1000.5+3=1003.5, and jump 4 starts at AE
    // with 200+4=204.
    if (args.first() == QLatin1String("xlsx-unica")) {
        QCOMPARE(Celula(p, folha, "A2").value("v").toInt(), 2);
        QCOMPARE(Celula(p, folha, "C2").value("v").toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
        QCOMPARE(Celula(p, folha, "O2").value("v").toString(), QStringLiteral("SEGUNDA"));
        QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 1);
        QCOMPARE(Celula(p, folha, "AC2").value("v").toDouble(), 1003.5);  // jump 3, W
        QVERIFY(!Celula(p, folha, "AE2").contains("v"));                  // no jump 4 in evaluation 2
        QCOMPARE(Celula(p, folha, "AE3").value("v").toInt(), 204);        // jump 4 of evaluation 1
    } else {
        // The per-evaluation workbooks use the xlsx layout, with jump k on row 7+k, so the three
        // jumps of evaluation 2 end on row 10.
        QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 2);
        QCOMPARE(Celula(p, folha, "C3").value("v").toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
        QCOMPARE(Celula(p, folha, "A10").value("v").toInt(), 3);
        QVERIFY(!Celula(p, folha, "A11").contains("v"));
    }
}

// Whole file contents, or an empty array when the file cannot be opened, so a missing file never
// equals the expected text.
static QByteArray LerArquivoInteiro(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SAIDA becomes a fresh temporary folder that already holds one empty file named arquivo;
// EXISTENTE is a marker, dropped before the run, that first creates an old
// Orvalis-Avaliação2.xlsx.
void TestCliExcel::variasFalhas_data()
{
    QTest::addColumn<QStringList>("args");  // SAIDA: an empty folder
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("única, avaliação inexistente")
        << QStringList{"xlsx-unica", "1,99", "SAIDA/u.xlsx"} << "Avaliação 99 não encontrada";
    QTest::newRow("várias, avaliação inexistente")
        << QStringList{"xlsx-varias", "1,99", "SAIDA"} << "Avaliação 99 não encontrada";
    QTest::newRow("modelo sem planilha de dados")
        << QStringList{"xlsx-varias", "1,2", "SAIDA", "--modelo", "SemDados.xltx"} << TextoSemEntradaDeDados();
    // Unlike xlsx, xlsx-varias with a missing template reports that the data sheet could not be
    // opened.
    QTest::newRow("modelo ausente") << QStringList{"xlsx-varias", "1,2", "SAIDA", "--modelo", "nada.xltx"}
                                    << "Erro ao abrir a planilha Entrada de dados";
    QTest::newRow("única, pasta ausente")
        << QStringList{"xlsx-unica", "1,2", "SAIDA/nao/u.xlsx"} << "Erro ao salvar a Pasta de trabalho!";
    // Points at the empty file that each row creates.
    QTest::newRow("várias, destino é um arquivo")
        << QStringList{"xlsx-varias", "1,2", "SAIDA/arquivo"} << "O destino não é uma pasta";
    // An empty item in the list, as in 1,,2, is a usage error.
    QTest::newRow("lista inválida") << QStringList{"xlsx-varias", "1,,2", "SAIDA"} << "uso: xlsx-varias";
    // The folder is not made, as the program's dialog does not make it.
    QTest::newRow("várias, pasta ausente")
        << QStringList{"xlsx-varias", "1,2", "SAIDA/nao/existe"} << "Pasta não encontrada: ";
    // A workbook there already is not replaced unless asked.
    QTest::newRow("várias, arquivo existente")
        << QStringList{"xlsx-varias", "1,2", "SAIDA", "--modelo", "Três.xltx", "EXISTENTE"}
        << "o arquivo já existe (use --substituir para substituí-lo): ";
    QTest::newRow("sem destino") << QStringList{"xlsx-unica", "1"} << "uso: xlsx-unica";
}

// One line on standard error, exit 2, nothing written.
void TestCliExcel::variasFalhas()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mensagem);
    // A fresh folder per row, removed when the row ends.
    QTemporaryDir saida;
    {
        QFile f(saida.filePath(QStringLiteral("arquivo")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // removeAll both detects the marker and drops it, so the program never sees it.
    const bool existente = args.removeAll(QStringLiteral("EXISTENTE")) > 0;
    const QString velho = saida.filePath(QStringLiteral("Orvalis-Avaliação2.xlsx"));
    if (existente) {
        QFile f(velho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    for (QString& a : args) {
        a.replace(QLatin1String("SAIDA"), saida.path());
        if (a.endsWith(QLatin1String(".xltx")))
            a = Caminho(a);
    }
    const TSaida s = Cli(args);
    QCOMPARE(s.codigo, 2);
    // The refusal names the existing file and leaves its bytes untouched.
    if (existente) {
        QVERIFY2(s.erro.contains(velho), qPrintable(s.erro));
        QCOMPARE(LerArquivoInteiro(velho), QByteArray("anterior"));
        // Removed so that the rerun with --substituir can be checked for a new file.
        QVERIFY(QFile::remove(velho));
        // With --substituir it is replaced.
        args << QStringLiteral("--substituir");
        const TSaida s2 = Cli(args);
        QVERIFY2(s2.codigo == 0, qPrintable(s2.erro));
        // A real workbook is far larger than the eight-byte placeholder; both written workbooks
        // are then removed so the final listing holds only arquivo.
        QVERIFY(QFileInfo(velho).size() > 1000);
        QVERIFY(QFile::remove(velho));
        QVERIFY(QFile::remove(saida.filePath(QStringLiteral("Orvalis-Avaliação1.xlsx"))));
    }
    // These checks apply to the first run: the expected message, exactly one line on standard
    // error, and nothing in the folder but the original arquivo.
    QVERIFY2(s.erro.contains(mensagem), qPrintable(s.erro));
    QCOMPARE(s.erro.count(QLatin1Char('\n')), 1);
    QCOMPARE(QDir(saida.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("arquivo")});
}

// Lists template files: the folder named x.xltx and the .xls file are left out, the extension
// matches whatever its case, and the order ignores case, giving a.xltx, b.xltm, Modelo.XLTX one
// per line.
void TestCliExcel::modelos()
{
    const QString pasta = Caminho(QStringLiteral("Modelos"));
    QVERIFY(QDir().mkpath(pasta + QStringLiteral("/x.xltx")));
    for (const char* nome : {"Modelo.XLTX", "b.xltm", "a.xltx", "Modelo.xls"}) {
        QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const TSaida s = Cli({QStringLiteral("modelos"), pasta});
    QCOMPARE(s.codigo, 0);
    QCOMPARE(s.saida, QStringLiteral("a.xltx\nb.xltm\nModelo.XLTX\n"));
    // A folder that does not exist prints nothing; only the output is checked here, not the exit
    // code.
    QCOMPARE(Cli({QStringLiteral("modelos"), Caminho(QStringLiteral("nenhuma"))}).saida, QString());
    // A second folder argument is a usage error.
    QCOMPARE(Cli({QStringLiteral("modelos"), pasta, pasta}).codigo, 2);
}

// The example template the program ships: an export fills its data sheet and leaves the
// summary's formulas and its chart of the heights in place, to be recalculated on opening.
void TestCliExcel::modeloExemplo()
{
    // The shipped template is looked up in Modelos beside the test binary.
    const QString modelo = QCoreApplication::applicationDirPath() + QStringLiteral("/Modelos/Modelo Resumo.xltx");
    QVERIFY2(QFile::exists(modelo), qPrintable(modelo));
    const QString arquivo = Caminho(QStringLiteral("exemplo.xlsx"));
    const TSaida s = Cli({QStringLiteral("xlsx"), QStringLiteral("1"), arquivo, QStringLiteral("--modelo"), modelo});
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QString erro;
    const QJsonObject p = LerPlanilha(arquivo, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    // Exactly the template's two sheets in its order; the data sheet is filled as in the blank
    // export, with the name in B3 and the height of jump 101 in D108.
    QCOMPARE(p.value("folhas").toArray(), QJsonArray({"Resumo", "Entrada de dados"}));
    const QString dados = QStringLiteral("Entrada de dados");
    QCOMPARE(Celula(p, dados, "B3").value("v").toString(), QStringLiteral("JOÃO CONCEIÇÃO"));
    QCOMPARE(Celula(p, dados, "D108").value("v").toDouble(), CalcularAltura(601));
    // Rows 8 to 1007 of column D hold up to 1000 heights, starting at the row of jump 1.
    const QString faixa = QStringLiteral("'Entrada de dados'!$D$8:$D$1007");
    // Summary cells and the formulas they must still hold: count, best and mean of the heights,
    // each blank when there are none, and standard deviation over mean, blank below two heights.
    const struct {
        const char* celula;
        QString formula;
    } formulas[] = {
        {"B9", QStringLiteral("=COUNT(%1)").arg(faixa)},
        {"B10", QStringLiteral("=IF(COUNT(%1)=0,\"\",MAX(%1))").arg(faixa)},
        {"B11", QStringLiteral("=IF(COUNT(%1)=0,\"\",AVERAGE(%1))").arg(faixa)},
        {"B13", QStringLiteral("=IF(COUNT(%1)<2,\"\",STDEV(%1)/AVERAGE(%1))").arg(faixa)},
    };
    for (const auto& f : formulas)
        QCOMPARE(Celula(p, QStringLiteral("Resumo"), f.celula).value("v").toString(), f.formula);
    // pacote describes the file package: full recalculation on load is set, no formula carries a
    // stored value, and the chart part is kept.
    const QJsonObject pacote = p.value("pacote").toObject();
    QVERIFY(pacote.value("fullCalcOnLoad").toBool());
    QCOMPARE(pacote.value("formulasComValor").toInt(), 0);
    QVERIFY(pacote.value("partes").toArray().contains(QStringLiteral("xl/charts/chart1.xml")));
}

// The example template gives the right header and statistics whichever path filled it: the
// export after a run and `xlsx` (14 columns, the name under "Avaliado"), the browser's export
// and `xlsx-varias` (15 columns, the code under "Avaliado", the name under "Nome"). Each
// workbook is recomputed by a real spreadsheet program and its summary read back.
void TestCliExcel::modeloExemploRecalculado()
{
    const QString pastaModelos = QCoreApplication::applicationDirPath() + QStringLiteral("/Modelos/");
    const QString modelo = pastaModelos + QStringLiteral("Modelo Resumo.xltx");
    QVERIFY2(QFile::exists(modelo), qPrintable(modelo));
    QTemporaryDir tmp;
    const QString saidas = tmp.filePath(QStringLiteral("saidas"));
    QVERIFY(QDir().mkpath(saidas));
    // The keys are also the file names in saidas; each value is the evaluation that the Resumo
    // sheet of that workbook must show.
    QMap<QString, int> avaliacao;  // workbook -> the evaluation it holds

    // orvalis-cli xlsx and xlsx-varias.
    TSaida s = Cli({QStringLiteral("xlsx"), QStringLiteral("1"), saidas + QStringLiteral("/cli-xlsx.xlsx"),
                    QStringLiteral("--modelo"), modelo});
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    avaliacao.insert(QStringLiteral("cli-xlsx"), 1);
    const QString varias = tmp.filePath(QStringLiteral("varias"));
    QVERIFY(QDir().mkpath(varias));
    s = Cli({QStringLiteral("xlsx-varias"), QStringLiteral("1"), varias, QStringLiteral("--modelo"), modelo});
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    // xlsx-varias names its file itself, so the workbook of evaluation 1 is copied next to the
    // others under its key.
    QVERIFY(
        QFile::copy(varias + QStringLiteral("/Orvalis-Avaliação1.xlsx"), saidas + QStringLiteral("/cli-varias.xlsx")));
    avaliacao.insert(QStringLiteral("cli-varias"), 1);

    // The program's two exports, over the same data folder.
    {
        TfrmDM dm(m_dados);
        QVERIFY(dm.BancoPronto());
        QVERIFY(dm.LerAvaliacoes());
        // Keeps the global folders to restore them after the exports, which write under docs in
        // the temporary folder and take templates from the shipped folder.
        const auto pastas = Pastas();
        Pastas().PastaDocumentos = tmp.filePath(QStringLiteral("docs/"));
        Pastas().PastaModelos = pastaModelos;
        // Supplies the answers the exports' dialogs would otherwise ask for.
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbNao);  // "Deseja exibir a Planilha exportada?"
        QVERIFY(ExportarAvaliacaoExcel(dm, QStringLiteral("Modelo Resumo.xltx")));  // after a run: the last saved
        // After a run the last saved evaluation, here evaluation 2, is exported under the
        // exported-files folder.
        QVERIFY(QFile::copy(Pastas().PastaExportados() + QStringLiteral("/Orvalis-Avaliação2.xlsx"),
                            saidas + QStringLiteral("/apos-avaliacao.xlsx")));
        avaliacao.insert(QStringLiteral("apos-avaliacao"), 2);

        // The browser's export of evaluation 1, reading from the database.
        TExportarExcel e({1}, LeitorDoBanco(dm));
        e.CarregarModelos(pastaModelos);
        e.Escolher(1);  // the first template after the blank workbook
        // The path answers the save dialog; No then declines to open the result.
        roteiro.ResponderTexto(saidas + QStringLiteral("/consulta.xlsx"));
        roteiro.Responder(mbNao);
        // Exportar(true) must report Concluida; its workbook is the one written to consulta.xlsx.
        QCOMPARE(e.Exportar(true), TResultadoExportacao::Concluida);
        avaliacao.insert(QStringLiteral("consulta"), 1);
        // Restores the global folders for the tests that follow.
        Pastas() = pastas;
    }

    // Recomputed and read back as text by the spreadsheet program (its first sheet, Resumo).
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + tmp.filePath(QStringLiteral("perfil")),
                     QStringLiteral("--headless"),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                     QStringLiteral("--outdir"),
                     tmp.filePath(QStringLiteral("csv"))};
    // All four workbooks go to one soffice run, which writes csv/<key>.csv for each; the profile
    // folder under the temporary folder keeps it apart from any user profile.
    for (const QString& nome : avaliacao.keys())
        args << saidas + QLatin1Char('/') + nome + QStringLiteral(".xlsx");
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), args);
    // Up to three minutes for converting all four.
    QVERIFY2(soffice.waitForFinished(180000), "soffice did not finish");
    QCOMPARE(soffice.exitCode(), 0);
    for (auto it = avaliacao.constBegin(); it != avaliacao.constEnd(); ++it) {
        QFile f(tmp.filePath(QStringLiteral("csv/") + it.key() + QStringLiteral(".csv")));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QMap<QString, QString> resumo;  // label -> value, as the sheet shows them
        const QString texto = QString::fromUtf8(f.readAll());
        // Each row becomes label to value from its first two comma-separated fields; shorter rows
        // are skipped.
        for (const QString& linha : texto.split(QLatin1Char('\n'))) {
            const QStringList partes = linha.trimmed().split(QLatin1Char(','));
            if (partes.size() >= 2)
                resumo.insert(partes.at(0), partes.at(1));
        }
        // Evaluation 1 has 101 jumps with a longest flight time of 601 ms; evaluation 2 has 3
        // jumps with 503 ms.
        const bool primeira = it.value() == 1;
        // A failure message shows the workbook key and the whole CSV text.
        const QString caso = it.key() + QLatin1Char('\n') + texto;
        QVERIFY2(resumo.value(QStringLiteral("Avaliação")) == QString::number(it.value()), qPrintable(caso));
        QVERIFY2(resumo.value(QStringLiteral("Avaliado")) == QStringLiteral("JOÃO CONCEIÇÃO"), qPrintable(caso));
        QVERIFY2(resumo.value(QStringLiteral("Data")) == QStringLiteral("09/03/2026"), qPrintable(caso));
        // No jump type was stored, so the summary shows it blank.
        QVERIFY2(resumo.value(QStringLiteral("Tipo de salto")).isEmpty(), qPrintable(caso));
        // The stored 70.25 shows with one decimal.
        QVERIFY2(resumo.value(QStringLiteral("Peso (kg)")) == QStringLiteral("70.3"), qPrintable(caso));  // as shown
        QVERIFY2(resumo.value(QStringLiteral("Saltos")) == (primeira ? QStringLiteral("101") : QStringLiteral("3")),
                 qPrintable(caso));
        const double melhor = CalcularAltura(primeira ? 601 : 503);
        // The best height is shown with two decimals and compared with CalcularAltura of the
        // longest flight time, formatted the same way.
        QVERIFY2(resumo.value(QStringLiteral("Melhor altura (cm)")) == QString::number(melhor, 'f', 2),
                 qPrintable(caso));
    }
}

// The export after a save takes the evaluation just saved, also when the evaluation filter
// hides it, and leaves the jumps table on its first row.
void TestCliExcel::exportarUltimaAvaliacao()
{
    // A data folder of its own, so these two evaluations stay out of the shared data.
    const QString pasta = Caminho(QStringLiteral("ultima/"));
    QVERIFY(QDir().mkpath(pasta));
    TfrmDM dm(pasta);
    QVERIFY(dm.BancoPronto());
    auto d = std::make_unique<TDados>();
    QString erro;
    // Evaluation n gets n+1 jumps with flight time 400+10n+k: evaluation 2 has 421, 422 and 423,
    // so its jump 3, on row 10, reads 423.
    for (int n = 1; n <= 2; ++n) {
        // Clears from index 0 so that no jumps from the previous round remain.
        LimparSaltos(*d, 0, MAX_SALTOS);
        for (int k = 1; k <= n + 1; ++k) {
            d->saltos[k].Salto = k;
            d->saltos[k].TempoAr = 400 + 10 * n + k;
            d->saltos[k].Altura = CalcularAltura(d->saltos[k].TempoAr);
        }
        d->contador = n + 1;
        TCabecalhoAvaliacao c;
        c.Avaliacao = n;
        c.Data = QDate(2026, 1, n);
        c.Sexo = QStringLiteral("F");
        c.Obs = QStringLiteral("AV %1").arg(n);
        QVERIFY2(dm.GravarAvaliacao(c, *d, &erro), qPrintable(erro));
    }
    // The remark filter leaves a single evaluation visible, as checked next; the export must still
    // find evaluation 2.
    dm.Criterios().Definir(QStringLiteral("tbAvaliacoesObs"), QStringLiteral("0AV 1"));
    dm.AplicarFiltro();
    QCOMPARE(dm.tbAvaliacoes.RecordCount(), 1);

    Pastas().PastaDocumentos = Caminho(QStringLiteral("docs/"));
    Pastas().PastaModelos = Caminho(QStringLiteral("Modelos/"));
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbNao);
    // TextoPastaEmBranco chooses the blank workbook, whose sheet is named after the evaluation.
    QVERIFY(ExportarAvaliacaoExcel(dm, TextoPastaEmBranco()));
    const QString arquivo = Pastas().PastaExportados() + QStringLiteral("/Orvalis-Avaliação2.xlsx");
    const QJsonObject p = LerPlanilha(arquivo, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    const QString folha = QStringLiteral("Orvalis-Avaliação 2");
    QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 2);
    QCOMPARE(Celula(p, folha, "K3").value("v").toString(), QStringLiteral("FEMININO"));
    QCOMPARE(Celula(p, folha, "N3").value("v").toString(), QStringLiteral("AV 2"));
    QCOMPARE(Celula(p, folha, "C10").value("v").toInt(), 423);
    QVERIFY(!Celula(p, folha, "A11").contains("v"));
    QCOMPARE(dm.tbAvaliacoes.RecordCount(), 1);  // the filter is as it was
    // Afterwards the results table sits on its first row, or on -1 when it has no rows.
    QCOMPARE(dm.tbResultados.RecNo(), dm.tbResultados.IsEmpty() ? -1 : 0);
}

// Lookup texts longer than the grid shows (20 characters) reach every export whole: the
// command line and the export after a save read the same header.
void TestCliExcel::textosInteiros()
{
    const QString pasta = Caminho(QStringLiteral("longos/"));
    QVERIFY(QDir().mkpath(pasta));
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE ALBUQUERQU");  // 50
    const QString modalidade = QStringLiteral("ATLETISMO - SALTO EM DISTÂNCIA E SALTO TRIPLO 2026");
    const QString posicao = QStringLiteral("SALTADORA PRINCIPAL DA EQUIPE ADULTA FEMININA B");
    const QString grupo = QStringLiteral("SELEÇÃO ESTADUAL DE ATLETISMO FEMININO - SUB 23");
    const QString temporada = QStringLiteral("TEMPORADA DE COMPETIÇÕES NACIONAIS 2026/2027");
    const QString tipo = QStringLiteral("SALTO COM CONTRAMOVIMENTO, BRAÇOS LIVRES");  // 40
    // Both lengths are asserted so the test keeps proving that texts well past 20 characters
    // arrive whole.
    QCOMPARE(nome.size(), 50);
    QCOMPARE(tipo.size(), 40);
    QString erro;
    {
        TfrmDM dm(pasta);
        QVERIFY(dm.BancoPronto());
        TTabela& a = dm.tbAvaliados;
        a.Append();
        a.DefinirValor(QStringLiteral("Avaliado"), 1);
        a.DefinirValor(QStringLiteral("NomeAval"), nome);
        a.DefinirValor(QStringLiteral("Apelido"), QStringLiteral("CIDA DO SALTO"));
        a.DefinirValor(QStringLiteral("Modalidade"), modalidade);
        a.DefinirValor(QStringLiteral("Posicao"), posicao);
        a.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("F"));
        QVERIFY2(a.Post(&erro), qPrintable(erro));
        TTabela& g = dm.tbGrupos;
        g.Append();
        g.DefinirValor(QStringLiteral("Grupo"), 1);
        g.DefinirValor(QStringLiteral("Nome"), grupo);
        g.DefinirValor(QStringLiteral("Temporada"), temporada);
        QVERIFY2(g.Post(&erro), qPrintable(erro));
        TTabela& t = dm.tbTipoSalto;
        t.Append();
        t.DefinirValor(QStringLiteral("Nome"), tipo);
        QVERIFY2(t.Post(&erro), qPrintable(erro));
        // The jump-type code is read back after Post and stored in the header.
        const int codigoTipo = t.Inteiro(QStringLiteral("TipoSalto"));

        auto d = std::make_unique<TDados>();
        for (int k = 1; k <= 2; ++k) {
            d->saltos[k].Salto = k;
            d->saltos[k].TempoAr = 450 + k;
            d->saltos[k].Altura = CalcularAltura(d->saltos[k].TempoAr);
        }
        d->contador = 2;
        TCabecalhoAvaliacao c;
        c.Avaliacao = 1;
        c.Avaliado = 1;
        c.Grupo = 1;
        c.TipoSalto = codigoTipo;
        c.Data = QDate(2026, 5, 4);
        c.Sexo = QStringLiteral("F");
        c.Peso = 61.5;
        c.Avaliador = QStringLiteral("AVALIADORA COM NOME BEM MAIOR QUE VINTE");
        QVERIFY2(dm.GravarAvaliacao(c, *d, &erro), qPrintable(erro));
        // The grid shows the whole stored name, as the workbook carries it.
        QCOMPARE(dm.tbAvaliacoes.Texto(QStringLiteral("NomeAval")), nome);

        // Exports into a docs folder of its own; dm goes out of scope at the end of the block,
        // before the program runs over the same folder.
        Pastas().PastaDocumentos = Caminho(QStringLiteral("docs-longos/"));
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbNao);
        QVERIFY(ExportarAvaliacaoExcel(dm, TextoPastaEmBranco()));
    }
    // Pastas() keeps the folders set inside the block, so the automatic export is found here.
    const QString automatica = Pastas().PastaExportados() + QStringLiteral("/Orvalis-Avaliação1.xlsx");
    const QString linha = Caminho(QStringLiteral("longos.xlsx"));
    // Run directly rather than through Cli, because Cli always targets the shared data folder.
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvalis-cli"),
            {QStringLiteral("--pasta"), pasta, QStringLiteral("xlsx"), QStringLiteral("1"), linha});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    const QString folha = QStringLiteral("Orvalis-Avaliação 1");
    // Columns B to H of row 3, in order: name, nickname, modality, position, group, season, jump
    // type; M holds the evaluator.
    const QStringList esperado{nome, QStringLiteral("CIDA DO SALTO"), modalidade, posicao, grupo, temporada, tipo};
    QJsonObject planilhas[2];
    for (int i = 0; i < 2; ++i) {
        planilhas[i] = LerPlanilha(i == 0 ? automatica : linha, &erro);
        QVERIFY2(!planilhas[i].isEmpty(), qPrintable(erro));
        const char* colunas[] = {"B3", "C3", "D3", "E3", "F3", "G3", "H3"};
        for (int c = 0; c < 7; ++c)
            QCOMPARE(Celula(planilhas[i], folha, colunas[c]).value("v").toString(), esperado.at(c));
        QCOMPARE(Celula(planilhas[i], folha, "M3").value("v").toString(),
                 QStringLiteral("AVALIADORA COM NOME BEM MAIOR QUE VINTE"));
    }
    // Beyond the lookup texts, both exports must give the same sheet names and the same cells.
    QCOMPARE(planilhas[0].value("folhas"), planilhas[1].value("folhas"));
    QCOMPARE(planilhas[0].value("celulas"), planilhas[1].value("celulas"));
}

QTEST_GUILESS_MAIN(TestCliExcel)
#include "tst_cliexcel.moc"
