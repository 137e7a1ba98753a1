// Workbook writer, templates and the export of one evaluation, every file read back with
// openpyxl.
#include "export/formulas.h"
#include "export/untexcel.h"
#include "leitorplanilha.h"

#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/formatos.h"
#include "common/progresso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cstdlib>

namespace {

// Content type that the package's main workbook part must carry in a plain .xlsx; the tests
// compare against it to show that a template (.xltx or .xltm) came out as an ordinary workbook.
const QString kTipoPastaDeTrabalho =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");

// SHA-256 of the whole file, used to prove a file was not touched. An unreadable or missing file
// gives an empty array, so two checks of a file that never existed compare equal, while a file
// created in between would not.
QByteArray Hash(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Creates or truncates the file and writes the given bytes. The tests use it for placeholder
// templates, raw non-zip content and an earlier export that must survive.
void Tocar(const QString& arquivo, const QByteArray& conteudo = "x")
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Progress sink that records what the export reports. The constructor installs it and keeps the
// previous sink; the destructor puts that sink back, so it must live on the stack for exactly the
// span of the call being observed.
class TProgressoGravado : public IProgresso {
public:
    TProgressoGravado() { m_anterior = InstalarProgresso(this); }
    ~TProgressoGravado() override { InstalarProgresso(m_anterior); }
    void Iniciar(const QString& t, int mi, int ma) override
    {
        titulo = t;
        minimo = mi;
        maximo = ma;
        aberto = true;
    }
    // Every position is kept in call order, so a test can check that they never go backwards and
    // where they end.
    void Posicionar(int p) override { posicoes.append(p); }
    void Fechar() override { aberto = false; }
    QString titulo;
    int minimo = -1;
    int maximo = -1;
    bool aberto = false;
    QList<int> posicoes;

private:
    IProgresso* m_anterior = nullptr;
};

class TExibidorGravado : public IExibirPlanilha {
public:
    TExibidorGravado() { m_anterior = InstalarExibidorPlanilha(this); }
    ~TExibidorGravado() override { InstalarExibidorPlanilha(m_anterior); }
    bool Exibir(const QString& arquivo) override
    {
        exibidos.append(arquivo);
        return abre;
    }
    QStringList exibidos;
    bool abre = true;  // false: the desktop has no program for .xlsx

private:
    IExibirPlanilha* m_anterior = nullptr;
};

// Turns a 1-based column and a row into an A1 reference, using letters in base 26 with no zero
// digit. For example, column 28: (28-1)%26=1 gives 'B', then c=(27)/26=1 gives 'A', so the result
// is "AB" plus the row.
QString Referencia(int coluna, int linha)
{
    QString letras;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar('A' + (c - 1) % 26));
    return letras + QString::number(linha);
}

}  // namespace

// All rows share one temporary folder, so each test builds its file names from its own prefix or
// data tag to avoid collisions between rows.
class TestExportExcel : public QObject {
    Q_OBJECT

private:
    // Removed with the test object, which takes every workbook and template written by the tests
    // with it.
    QTemporaryDir m_dir;
    QString Caminho(const QString& nome) const { return m_dir.filePath(nome); }
    // Reads back, failing the test when the file is not a readable workbook.
    QJsonObject Ler(const QString& arquivo)
    {
        QString erro;
        const QJsonObject p = LerPlanilha(arquivo, &erro);
        // An empty object is the only failure signal, so the reason is printed here and callers
        // check isEmpty themselves.
        if (p.isEmpty())
            qWarning("%s", qPrintable(erro));
        return p;
    }
    void ConferirLayout(const QJsonObject& p, const QString& folha, const TAvaliacaoExportada& av);

private slots:
    void initTestCase();
    void listarModelos();
    void versao_data();
    void versao();
    void localizarEntradaDeDados_data();
    void localizarEntradaDeDados();
    void pastaEmBranco_data();
    void pastaEmBranco();
    void numerosSobLocaleComVirgula();
    void modelo_data();
    void modelo();
    void folhaLimpaAntes();
    void deslocarFormula_data();
    void deslocarFormula();
    void formulaCompartilhadaSobrescrita();
    void modeloRecusado_data();
    void modeloRecusado();
    void falhaNaGravacaoPreservaODestino();
    void exportarAvaliacaoExcel_data();
    void exportarAvaliacaoExcel();
};

// Every read-back goes through the python3 interpreter with openpyxl. Checking for it once here
// stops the run with one clear message instead of many failures without a cause. The wait is
// limited to 30 s.
void TestExportExcel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0,
             "/usr/bin/python3 with openpyxl is needed to read the workbooks back");
}

// Which files of a folder are templates, and their order.
void TestExportExcel::listarModelos()
{
    // A folder whose name ends in .xltx must not be listed. The files cover an upper-case
    // extension, .xltm, the rejected .xls, .xlsx and .xlt, a hidden file, a bare "xltx" and an
    // accented name.
    const QString pasta = Caminho(QStringLiteral("Modelos-lista"));
    QVERIFY(QDir().mkpath(pasta + QStringLiteral("/x.xltx")));  // a folder is not a template
    for (const char* nome :
         {"Modelo.XLTX", "b.xltm", "a.xltx", "Modelo.xls", "c.xlsx", "d.xlt", ".oculto.xltx", "xltx", "Ávila.xltx"})
        Tocar(pasta + QLatin1Char('/') + QString::fromUtf8(nome));
    // Starts non-empty to show that ListarModelos replaces the list instead of appending to it.
    QStringList lista{QStringLiteral("sobra")};
    QVERIFY(ListarModelos(lista, pasta));
    // The expected order puts "Ávila" between "a" and "b" and "Modelo" last, which plain
    // code-point order would not do, so the listing must sort ignoring case and accents.
    QCOMPARE(lista, (QStringList{QStringLiteral("a.xltx"), QStringLiteral("Ávila.xltx"), QStringLiteral("b.xltm"),
                                 QStringLiteral("Modelo.XLTX")}));

    // A folder that does not exist lists nothing and still succeeds.
    QVERIFY(ListarModelos(lista, Caminho(QStringLiteral("nao-existe"))));
    // The list filled above is cleared even though the folder is missing.
    QVERIFY(lista.isEmpty());
}

void TestExportExcel::versao_data()
{
    QTest::addColumn<QString>("versao");
    QTest::addColumn<int>("principal");
    QTest::addColumn<bool>("aceita");
    // The rows place the cut between 11 and 12. A text with no readable major version, including
    // "9.0" here, yields 0.
    QTest::newRow("9.0 lê '9.' e vale 0") << "9.0" << 0 << false;
    QTest::newRow("11.0") << "11.0" << 11 << false;
    QTest::newRow("12.0") << "12.0" << 12 << true;
    QTest::newRow("16.0") << "16.0" << 16 << true;
    QTest::newRow("vazia") << "" << 0 << false;
    QTest::newRow("texto") << "xx" << 0 << false;
}

void TestExportExcel::versao()
{
    QFETCH(QString, versao);
    QFETCH(int, principal);
    QFETCH(bool, aceita);
    QCOMPARE(VersaoPrincipal(versao), principal);
    QCOMPARE(VersaoSuportada(versao), aceita);
    QCOMPARE(AvisoDisponibilidade(true, versao), aceita ? QString() : TextoVersaoAntiga());
    QCOMPARE(AvisoDisponibilidade(false, versao), TextoNaoIniciou());
    // The built-in writer is always there: available, no notice.
    QString aviso = QStringLiteral("?");
    QVERIFY(VerificarPlanilhaDisponivel(&aviso));
    QVERIFY(aviso.isEmpty());
}

void TestExportExcel::localizarEntradaDeDados_data()
{
    QTest::addColumn<QStringList>("folhas");  // empty: not a workbook at all
    QTest::addColumn<bool>("lido");
    QTest::addColumn<int>("indice");  // 0: not found
    // Both spellings of the data sheet are present and the expected index is 2. The match
    // therefore ignores case and stops at the first hit, and indices count from 1.
    QTest::newRow("primeira em minúsculas vence")
        << QStringList{"Resumo", "ENTRADA DE DADOS", "Entrada de dados"} << true << 2;
    QTest::newRow("sozinha") << QStringList{"entrada de dados"} << true << 1;
    QTest::newRow("ausente") << QStringList{"Resumo", "Entrada"} << true << 0;
    QTest::newRow("não é pasta de trabalho") << QStringList{} << false << 0;
}

void TestExportExcel::localizarEntradaDeDados()
{
    QFETCH(QStringList, folhas);
    QFETCH(bool, lido);
    QFETCH(int, indice);
    // The data tag goes into the name so each row gets its own template file.
    const QString modelo = Caminho(QStringLiteral("loc-%1.xltx").arg(QTest::currentDataTag()));
    QString erro;
    if (folhas.isEmpty())
        Tocar(modelo, "não é um zip");
    else
        QVERIFY2(CriarModelo(modelo, folhas, &erro), qPrintable(erro));
    // The hash taken before and compared afterwards shows that locating the sheet only reads the
    // template.
    const QByteArray antes = Hash(modelo);

    const TEntradaDeDados e = LocalizarEntradaDeDados(modelo);
    QCOMPARE(e.lido, lido);
    QCOMPARE(e.encontrada, indice > 0);
    QCOMPARE(e.indice, indice);
    // The error text is empty exactly when the file could be read, whether or not the sheet was
    // found.
    QCOMPARE(e.erro.isEmpty(), lido);
    QCOMPARE(Hash(modelo), antes);

    QVERIFY(!LocalizarEntradaDeDados(Caminho(QStringLiteral("sumiu.xltx"))).lido);
}

// Rows 1 to 6 and the jump rows of one evaluation, with their types and formats.
void TestExportExcel::ConferirLayout(const QJsonObject& p, const QString& folha, const TAvaliacaoExportada& av)
{
    // Each read-back cell is a JSON object. The keys checked here are v (value), tipo, rot, h, b
    // and fmt, and a key is missing when openpyxl reported nothing for it.
    auto cel = [&](const QString& ref) { return Celula(p, folha, ref); };
    // Fourteen headings fill A1..N1, and every one must be rotated 90°, centred and bold.
    const QStringList titulos{"Avaliação",  "Avaliado", "Apelido", "Modalidade", "Posição", "Grupo",     "Temporada",
                              "Tipo Salto", "Data",     "Idade",   "Sexo",       "Peso",    "Avaliador", "Observações"};
    for (int c = 1; c <= titulos.size(); ++c) {
        const QJsonObject x = cel(Referencia(c, 1));
        QCOMPARE(x.value("v").toString(), titulos.at(c - 1));
        QCOMPARE(x.value("rot").toInt(), 90);
        QCOMPARE(x.value("h").toString(), QStringLiteral("center"));
        QVERIFY(x.value("b").toBool());
    }
    // O1:T1 empty but formatted like the headings.
    QCOMPARE(cel("T1").value("rot").toInt(), 90);
    QVERIFY(!cel("T1").contains("v"));
    // Row 3 holds the header values. A3 is a centred integer without the heading's bold or
    // rotation.
    QCOMPARE(cel("A3").value("v").toInt(), av.cab.Avaliacao);
    QCOMPARE(cel("A3").value("tipo").toString(), QStringLiteral("int"));
    QCOMPARE(cel("A3").value("h").toString(), QStringLiteral("center"));
    QVERIFY(!cel("A3").contains("b") && !cel("A3").contains("rot"));
    QCOMPARE(cel("B3").value("v").toString(), av.cab.NomeAval);
    QCOMPARE(cel("I3").value("v").toString(), FormatarData(av.cab.Data));
    QCOMPARE(cel("I3").value("tipo").toString(), QStringLiteral("str"));
    QCOMPARE(cel("J3").value("tipo").toString(), QStringLiteral("int"));
    QCOMPARE(cel("K3").value("v").toString(), av.cab.Sexo);
    // Weight is a real number, read back as float.
    QCOMPARE(cel("L3").value("v").toDouble(), av.cab.Peso);
    QCOMPARE(cel("L3").value("tipo").toString(), QStringLiteral("float"));
    QCOMPARE(cel("N3").value("v").toString(), av.cab.Obs);

    // Rows 5 and 6 head the jump table across six columns: row 5 is rotated, and row 6 holds the
    // units in bold without rotation.
    const QStringList linha5{"Salto", "Tempo Solo", "Tempo Ar", "Altura", "Potência", "Potência"};
    const QStringList linha6{"", "(ms)", "(ms)", "(cm)", "(W)", "(W/Kg)"};
    for (int c = 1; c <= 6; ++c) {
        QCOMPARE(cel(Referencia(c, 5)).value("v").toString(), linha5.at(c - 1));
        QCOMPARE(cel(Referencia(c, 6)).value("v").toString(), linha6.at(c - 1));
        QCOMPARE(cel(Referencia(c, 5)).value("rot").toInt(), 90);
        QVERIFY(cel(Referencia(c, 6)).value("b").toBool());
        QVERIFY(!cel(Referencia(c, 6)).contains("rot"));
    }
    // The row-5 rotation reaches M but stops before N.
    QCOMPARE(cel("M5").value("rot").toInt(), 90);
    QVERIFY(!cel("N5").contains("rot"));

    // Jump i goes to row 8+i; row 7 is never written, which the template test relies on when it
    // expects the template's own text there.
    const int n = av.saltos.size();
    for (int i = 0; i < n; ++i) {
        const TSalto& s = av.saltos.at(i);
        const int l = 8 + i;
        QCOMPARE(cel(Referencia(1, l)).value("v").toInt(), s.Salto);
        QCOMPARE(cel(Referencia(1, l)).value("tipo").toString(), QStringLiteral("int"));
        QCOMPARE(cel(Referencia(2, l)).value("v").toInt(), s.TempoSolo);
        QCOMPARE(cel(Referencia(3, l)).value("v").toInt(), s.TempoAr);
        QCOMPARE(cel(Referencia(4, l)).value("v").toDouble(), s.Altura);
        QCOMPARE(cel(Referencia(5, l)).value("v").toDouble(), s.PotenciaW);
        QCOMPARE(cel(Referencia(6, l)).value("v").toDouble(), s.PotenciaWKg);
        // Column B uses five decimals and column D uses thousands grouping with two decimals.
        // Column G stays empty on every jump row.
        QCOMPARE(cel(Referencia(2, l)).value("fmt").toString(), QStringLiteral("##0.00000"));
        QCOMPARE(cel(Referencia(4, l)).value("fmt").toString(), QStringLiteral("#,##0.00"));
        QVERIFY(!cel(Referencia(7, l)).contains("v"));
    }
    // Nothing after the last jump; the formats reach the row after it (8 without jumps).
    const int r = 8 + n;
    QVERIFY(!cel(Referencia(1, r)).contains("v"));
    QCOMPARE(cel(Referencia(2, r)).value("fmt").toString(), QStringLiteral("##0.00000"));
    QCOMPARE(cel(Referencia(13, r)).value("fmt").toString(), QStringLiteral("#,##0.00"));
    QVERIFY(!cel(Referencia(1, r)).contains("fmt"));
    QVERIFY(!cel(Referencia(2, r + 1)).contains("fmt"));

    // Widths of A..M fitted to the written texts: the name column holds the name, a rotated
    // heading alone does not widen its column; N on is left alone.
    const QJsonObject larguras = p.value("larguras").toObject().value(folha).toObject();
    QVERIFY(larguras.value("B").toDouble() >= av.cab.NomeAval.size());
    QVERIFY(larguras.value("I").toDouble() >= 10);
    QVERIFY(larguras.value("M").toDouble() > 0);
    if (n == 0)
        QVERIFY(larguras.value("A").toDouble() < 5);  // "57" under the rotated "Avaliação"
    QVERIFY(!larguras.contains("N") && !larguras.contains("O"));
    // The rotated headings get a row tall enough to read them.
    QVERIFY(p.value("alturas").toObject().value(folha).toObject().value("1").toDouble() > 40);
}

void TestExportExcel::pastaEmBranco_data()
{
    // 0, 1, 100 and 101 jumps, with accented and upper-case names to check that text keeps its
    // characters.
    QTest::addColumn<int>("saltos");
    QTest::addColumn<QString>("nome");
    QTest::newRow("sem saltos") << 0 << "ANA";
    QTest::newRow("um salto") << 1 << "JOÃO DA SILVA";
    QTest::newRow("100 saltos") << 100 << "JOSÉ";
    QTest::newRow("101 saltos") << 101 << "ÇÃO ÊÍÓÚ àèìòù ñ";
}

void TestExportExcel::pastaEmBranco()
{
    QFETCH(int, saltos);
    QFETCH(QString, nome);
    // Evaluation 57 names the sheet and fills A3; the same object is later checked cell by cell.
    const TAvaliacaoExportada av = AvaliacaoExemplo(57, saltos, nome);
    const QString arquivo = Caminho(QStringLiteral("branco-%1.xlsx").arg(saltos));
    QString erro;
    // A default-constructed choice means no template, so the writer builds a one-sheet workbook
    // itself.
    QVERIFY2(GravarPlanilhaAvaliacao(av, TModeloEscolhido(), arquivo, &erro), qPrintable(erro));
    const QJsonObject p = Ler(arquivo);
    QVERIFY(!p.isEmpty());
    QCOMPARE(p.value("folhas").toArray().size(), 1);
    QCOMPARE(p.value("folhas").toArray().at(0).toString(), QStringLiteral("Orvalis-Avaliação 57"));
    ConferirLayout(p, QStringLiteral("Orvalis-Avaliação 57"), av);
    // Even the blank workbook must carry the plain-workbook content type.
    QCOMPARE(p.value("pacote").toObject().value("tipoWorkbook").toString(), kTipoPastaDeTrabalho);
    // No temporary file is left beside the workbook.
    QCOMPARE(QDir(m_dir.path()).entryList(QStringList{QStringLiteral(".branco-*")}, QDir::Hidden | QDir::Files),
             QStringList());
}

// The program runs with a locale whose decimal separator is a comma; numbers must still be
// written in the file's own notation.
void TestExportExcel::numerosSobLocaleComVirgula()
{
    // Builds a Portuguese locale into a private folder with localedef, because the system may not
    // ship one. The test is skipped when that fails.
    const QString locais = Caminho(QStringLiteral("locales"));
    QDir().mkpath(locais);
    QProcess gerar;
    gerar.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
                                              QStringLiteral("UTF-8"), locais + QStringLiteral("/pt_BR.UTF-8")});
    if (!gerar.waitForFinished(60000) || !QFileInfo(locais + QStringLiteral("/pt_BR.UTF-8")).isDir())
        QSKIP("no Portuguese locale can be built here (localedef)");
    // glibc looks up locales under LOCPATH, which makes the locale just built loadable by
    // setlocale.
    qputenv("LOCPATH", QFile::encodeName(locais));
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string anterior = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "pt_BR.UTF-8")) {
        // LOCPATH is undone before skipping so later tests run with the normal locale search.
        qunsetenv("LOCPATH");
        QSKIP("the Portuguese locale does not load");
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 35.25);
    const QString amostra = QString::fromLatin1(buf);

    TAvaliacaoExportada av = AvaliacaoExemplo(3, 2);
    av.saltos[0].Altura = 35.25;
    const QString branco = Caminho(QStringLiteral("locale-branco.xlsx"));
    const QString modelo = Caminho(QStringLiteral("locale-modelo.xltx"));
    const QString preenchido = Caminho(QStringLiteral("locale-modelo.xlsx"));
    QString erro;
    const bool okBranco = GravarPlanilhaAvaliacao(av, TModeloEscolhido(), branco, &erro);
    // The template is built under "C" so that only the writer and PrepararModelo run under the
    // comma locale.
    std::setlocale(LC_ALL, "C");
    QVERIFY2(CriarModelo(modelo, {QStringLiteral("Entrada de dados")}, &erro), qPrintable(erro));
    std::setlocale(LC_ALL, "pt_BR.UTF-8");
    TModeloEscolhido m;
    QVERIFY2(PrepararModelo(modelo, &m, &erro), qPrintable(erro));
    const bool okModelo = GravarPlanilhaAvaliacao(av, m, preenchido, &erro);
    // Restored before any check, because a failing QVERIFY returns at once and would otherwise
    // leave every later test in the comma locale.
    std::setlocale(LC_ALL, anterior.c_str());
    qunsetenv("LOCPATH");
    QCOMPARE(amostra, QStringLiteral("35,25"));  // the locale really writes commas
    QVERIFY2(okBranco && okModelo, qPrintable(erro));

    for (const QString& arquivo : {branco, preenchido}) {
        const QJsonObject p = Ler(arquivo);
        const QString folha = p.value("folhas").toArray().at(0).toString();
        // D8 is the first jump's height and F9 the second jump's power per kilogram. They must
        // read back as the same numbers from both the blank workbook and the filled template.
        QCOMPARE(Celula(p, folha, "D8").value("v").toDouble(), 35.25);
        QCOMPARE(Celula(p, folha, "L3").value("v").toDouble(), 61.5);
        QCOMPARE(Celula(p, folha, "F9").value("v").toDouble(), av.saltos[1].PotenciaWKg);
    }
}

void TestExportExcel::modelo_data()
{
    QTest::addColumn<QString>("extensao");
    QTest::addColumn<QStringList>("opcoes");
    // Everything after the sheet names is an option for CriarModelo. The rows combine a
    // calculation chain with relative part targets, or with macros and absolute targets.
    QTest::newRow("xltx, alvos relativos") << "xltx" << QStringList{"--relativo", "--calcchain"};
    QTest::newRow("xltm com macros, alvos absolutos") << "xltm" << QStringList{"--macro", "--calcchain"};
}

// A template's data sheet receives the evaluation; the rest of the workbook stays, and the
// result is a plain workbook that recalculates.
void TestExportExcel::modelo()
{
    QFETCH(QString, extensao);
    QFETCH(QStringList, opcoes);
    // The name holds a space and an accent, so paths with such characters are covered too.
    const QString modelo = Caminho(QStringLiteral("Três folhas.") + extensao);
    QString erro;
    QVERIFY2(CriarModelo(modelo, QStringList{"Resumo", "Entrada de dados", "Gráfico"} + opcoes, &erro),
             qPrintable(erro));
    const QByteArray antes = Hash(modelo);
    const QJsonObject original = Ler(modelo);
    QVERIFY(original.value("pacote").toObject().value("formulasComValor").toInt() > 0);

    const TAvaliacaoExportada av = AvaliacaoExemplo(12, 101);
    TModeloEscolhido m;
    QVERIFY2(PrepararModelo(modelo, &m, &erro), qPrintable(erro));
    // The data sheet is the second of three, counted from 1.
    QCOMPARE(m.indiceEntrada, 2);
    const QString arquivo = Caminho(QStringLiteral("modelo-%1.xlsx").arg(extensao));
    QVERIFY2(GravarPlanilhaAvaliacao(av, m, arquivo, &erro), qPrintable(erro));
    // Writing works on a copy: the template's bytes are unchanged.
    QCOMPARE(Hash(modelo), antes);

    const QJsonObject p = Ler(arquivo);
    QVERIFY(!p.isEmpty());
    QCOMPARE(p.value("folhas").toArray(), original.value("folhas").toArray());
    // The read-back "ativa" counts from 0, so 1 is the sheet whose 1-based indiceEntrada is 2.
    QCOMPARE(p.value("ativa").toInt(), 1);  // the data sheet is the active one
    const QString dados = QStringLiteral("Entrada de dados");
    ConferirLayout(p, dados, av);
    // The data sheet keeps its own styles under the added formats, and what was never written.
    QVERIFY(Celula(p, dados, "A1").value("i").toBool());
    QCOMPARE(Celula(p, dados, "A7").value("v").toString(), QStringLiteral("linha 7"));
    QCOMPARE(Celula(p, dados, "Z50").value("v").toString(), QStringLiteral("manter"));
    // Column Z lies outside the fitted A..M range, so its template width of 30 survives.
    QCOMPARE(p.value("larguras").toObject().value(dados).toObject().value("Z").toDouble(), 30.0);
    // The other sheets: same cells, same formulas.
    for (const QString& folha : {QStringLiteral("Resumo"), QStringLiteral("Gráfico")})
        QCOMPARE(p.value("celulas").toObject().value(folha), original.value("celulas").toObject().value(folha));
    // The formula on another sheet that points at D8 of the data sheet is kept as written.
    QCOMPARE(Celula(p, "Resumo", "B2").value("v").toString(), QStringLiteral("='Entrada de dados'!D8*2"));

    const QJsonObject pacote = p.value("pacote").toObject();
    QCOMPARE(pacote.value("tipoWorkbook").toString(), kTipoPastaDeTrabalho);
    // The calculation chain is dropped and a full recalculation on load is requested, with no
    // manual mode and no cached results. Even the .xltm source yields a file without VBA.
    QVERIFY(!pacote.value("calcChain").toBool());
    QVERIFY(pacote.value("fullCalcOnLoad").toBool());
    QVERIFY(!pacote.value("calcManual").toBool());
    QCOMPARE(pacote.value("formulasComValor").toInt(), 0);
    QVERIFY(!pacote.value("vba").toBool());
}

// A sheet marked to be emptied first replaces everything the data sheet held, while the
// other sheets stay.
void TestExportExcel::folhaLimpaAntes()
{
    const QString modelo = Caminho(QStringLiteral("limpar.xltx"));
    QString erro;
    QVERIFY2(CriarModelo(modelo, {QStringLiteral("Resumo"), QStringLiteral("Entrada de dados")}, &erro),
             qPrintable(erro));
    // limparAntes asks the writer to empty the target sheet before writing. Arguments are (row,
    // column): (2,2) is B2 and (3,2) is B3, and the format range 3,2..3,2 covers B3 alone.
    TPlanilha p;
    p.limparAntes = true;
    p.EscreverTexto(2, 2, QStringLiteral("só isto"));
    p.EscreverNumero(3, 2, 1.5);
    p.FormatoNumero(3, 2, 3, 2, QStringLiteral("#,##0.00"));
    const QString arquivo = Caminho(QStringLiteral("limpar.xlsx"));
    // Calls the template writer directly with the 1-based sheet index 2.
    QVERIFY2(TEscritorModelo::Gravar(modelo, 2, p, arquivo, &erro), qPrintable(erro));
    const QJsonObject r = Ler(arquivo);
    const QJsonObject dados = r.value("celulas").toObject().value("Entrada de dados").toObject();
    // Only the two written cells remain; whatever the template held on that sheet is gone.
    QCOMPARE(dados.keys(), (QStringList{"B2", "B3"}));
    QCOMPARE(dados.value("B3").toObject().value("fmt").toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(Celula(r, "Resumo", "A1").value("v").toString(), QStringLiteral("Resumo de Resumo"));
    // The sheet index must name a worksheet of the template.
    QVERIFY(!TEscritorModelo::Gravar(modelo, 3, p, Caminho(QStringLiteral("limpar2.xlsx")), &erro));
    QVERIFY(!QFile::exists(Caminho(QStringLiteral("limpar2.xlsx"))));
}

void TestExportExcel::deslocarFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("colunas");
    QTest::addColumn<QString>("esperada");
    // Relative parts move and $-fixed parts stay. In "$D$8+D$8+$D8", moved 2 rows and 1 column,
    // D$8 gets column E and $D8 gets row 10.
    QTest::newRow("relativa") << "D8*2" << 2 << 0 << "D10*2";
    QTest::newRow("absolutas ficam") << "$D$8+D$8+$D8" << 2 << 1 << "$D$8+E$8+$D10";
    QTest::newRow("intervalo") << "SUM(A1:B2)" << 2 << 1 << "SUM(B3:C4)";
    QTest::newRow("folha entre aspas") << "'Entrada de dados'!D8" << 1 << 0 << "'Entrada de dados'!D9";
    QTest::newRow("folha sem aspas") << "Resumo!B2+Sheet1!A1" << 0 << 1 << "Resumo!C2+Sheet1!B1";
    // Text inside double quotes is not a reference, and neither are function names ending in
    // digits such as LOG10.
    QTest::newRow("texto fica") << "\"A1\"&A1" << 1 << 0 << "\"A1\"&A2";
    QTest::newRow("função com dígitos") << "LOG10(A1)+ATAN2(B1,C1)" << 1 << 0 << "LOG10(A2)+ATAN2(B2,C2)";
    // Moving A1 up one row leaves the sheet, so it becomes #REF! while B2 becomes B1.
    QTest::newRow("fora da folha") << "A1+B2" << -1 << 0 << "#REF!+B1";
}

void TestExportExcel::deslocarFormula()
{
    QFETCH(QString, formula);
    QFETCH(int, linhas);
    QFETCH(int, colunas);
    QFETCH(QString, esperada);
    // The function works on std::string, so the QString data is converted both ways.
    QCOMPARE(QString::fromStdString(DeslocarFormula(formula.toStdString(), linhas, colunas)), esperada);
}

// A column filled with one shared formula whose first cell is overwritten by the jumps: the
// cells below keep their formulas (the package would be broken otherwise).
void TestExportExcel::formulaCompartilhadaSobrescrita()
{
    // "--compartilhada" fills column G with one shared formula. Jump rows 8 and 9 clear G there,
    // since column 7 stays empty on jump rows.
    const QString modelo = Caminho(QStringLiteral("compartilhada.xltx"));
    QString erro;
    QVERIFY2(CriarModelo(modelo, {QStringLiteral("Entrada de dados"), QStringLiteral("--compartilhada")}, &erro),
             qPrintable(erro));
    TModeloEscolhido m;
    QVERIFY2(PrepararModelo(modelo, &m, &erro), qPrintable(erro));
    const QString arquivo = Caminho(QStringLiteral("compartilhada.xlsx"));
    QVERIFY2(GravarPlanilhaAvaliacao(AvaliacaoExemplo(4, 2), m, arquivo, &erro), qPrintable(erro));
    const QJsonObject p = Ler(arquivo);
    const QString folha = QStringLiteral("Entrada de dados");
    QVERIFY(!Celula(p, folha, "G8").contains("v"));
    QVERIFY(!Celula(p, folha, "G9").contains("v"));
    // Rows 10..12 must now hold their own formulas, each moved to its row: G10 is =D10*2.
    for (int l = 10; l <= 12; ++l)
        QCOMPARE(Celula(p, folha, QStringLiteral("G%1").arg(l)).value("v").toString(), QStringLiteral("=D%1*2").arg(l));
    // No shared formula may remain in the result; each one is expanded into plain formulas.
    QCOMPARE(p.value("pacote").toObject().value("formulasCompartilhadas").toInt(), 0);
}

void TestExportExcel::modeloRecusado_data()
{
    // An empty value means no file is created at all.
    QTest::addColumn<QString>("conteudo");  // "folhas:..." builds a template; otherwise raw bytes
    QTest::newRow("sem planilha de dados") << "folhas:Resumo,Entrada";
    QTest::newRow("não é pasta de trabalho") << "texto qualquer";
    QTest::newRow("arquivo ausente") << "";
}

// A template that cannot be used: the notice, and nothing written.
void TestExportExcel::modeloRecusado()
{
    QFETCH(QString, conteudo);
    // The global folder settings are pointed into a private temporary base. The trailing slash
    // lets names be appended directly.
    QTemporaryDir base;
    Pastas().PastaModelos = base.filePath(QStringLiteral("Modelos/"));
    Pastas().PastaDocumentos = base.filePath(QStringLiteral("Docs/"));
    QDir().mkpath(Pastas().PastaModelos);
    const QString modelo = Pastas().PastaModelos + QStringLiteral("ruim.xltx");
    QString erro;
    if (conteudo.startsWith(QLatin1String("folhas:")))
        QVERIFY2(CriarModelo(modelo, conteudo.mid(7).split(QLatin1Char(',')), &erro), qPrintable(erro));
    else if (!conteudo.isEmpty())
        Tocar(modelo, conteudo.toUtf8());
    const QByteArray antes = Hash(modelo);

    // Scripted dialogs: the first message is answered with OK, and every text shown is recorded.
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbOK);
    TExibidorGravado exibidor;
    QVERIFY(!ExportarAvaliacaoExcel(AvaliacaoExemplo(5, 3), QStringLiteral("ruim.xltx")));
    // The three kinds of unusable template all produce the same single notice.
    QCOMPARE(roteiro.Textos(), QStringList{TextoSemEntradaDeDados()});
    QCOMPARE(roteiro.Perguntas().at(0).titulo, QStringLiteral("Orvalis"));
    QVERIFY(!roteiro.HouveInesperada());
    QVERIFY(exibidor.exibidos.isEmpty());
    // Nothing at all is written to the exports folder, hidden files included.
    QVERIFY(QDir(Pastas().PastaExportados()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(Hash(modelo), antes);
}

// A failure in the middle of writing leaves the earlier file of that name as it was, and no
// temporary file.
void TestExportExcel::falhaNaGravacaoPreservaODestino()
{
    const QString pasta = Caminho(QStringLiteral("falha"));
    QDir().mkpath(pasta);
    // "--quebrado" gives a template that PrepararModelo accepts but that makes the write fail
    // partway through.
    const QString modelo = pasta + QStringLiteral("/quebrado.xltx");
    QString erro;
    QVERIFY2(CriarModelo(modelo, {QStringLiteral("Entrada de dados"), QStringLiteral("--quebrado")}, &erro),
             qPrintable(erro));
    TModeloEscolhido m;
    QVERIFY2(PrepararModelo(modelo, &m, &erro), qPrintable(erro));  // the workbook itself reads
    const QString arquivo = pasta + QStringLiteral("/Orvalis-Avaliação5.xlsx");
    // An earlier file under the target name, whose bytes must survive the failed write.
    Tocar(arquivo, "anterior");
    erro.clear();
    QVERIFY(!GravarPlanilhaAvaliacao(AvaliacaoExemplo(5, 3), m, arquivo, &erro));
    QVERIFY(!erro.isEmpty());
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
    // Two files remain, the template and the untouched earlier file, so no temporary file was
    // left.
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A target folder that does not exist: a clear failure, nothing created.
    erro.clear();
    QVERIFY(!GravarPlanilhaAvaliacao(AvaliacaoExemplo(5, 3), TModeloEscolhido(),
                                     pasta + QStringLiteral("/nao/existe.xlsx"), &erro));
    // For a missing folder the error text must name the path that could not be used.
    QVERIFY(erro.contains(QStringLiteral("nao")));
}

void TestExportExcel::exportarAvaliacaoExcel_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("abre");
    // The blank-workbook choice is passed as its display text. The template case names the file in
    // upper case, and the last row simulates a desktop that cannot open .xlsx.
    QTest::newRow("em branco, exibir") << TextoPastaEmBranco() << int(mbSim) << true;
    QTest::newRow("em branco, não exibir") << TextoPastaEmBranco() << int(mbNao) << true;
    QTest::newRow("modelo em maiúsculas, exibir") << "MODELO.XLTX" << int(mbSim) << true;
    QTest::newRow("exibir sem programa para .xlsx") << TextoPastaEmBranco() << int(mbSim) << false;
}

// The automatic export: the exports folder is created, an earlier file is replaced without a
// question, the progress runs, and the workbook is shown only on Yes.
void TestExportExcel::exportarAvaliacaoExcel()
{
    QFETCH(QString, modelo);
    QFETCH(int, resposta);
    QFETCH(bool, abre);
    QTemporaryDir base;
    Pastas().PastaModelos = base.filePath(QStringLiteral("Modelos/"));
    Pastas().PastaDocumentos = base.filePath(QStringLiteral("Docs/"));
    QDir().mkpath(Pastas().PastaModelos);
    QString erro;
    // The data sheet name is upper case here, and it is still found by the case-insensitive match.
    QVERIFY2(CriarModelo(Pastas().PastaModelos + QStringLiteral("MODELO.XLTX"),
                         {QStringLiteral("Resumo"), QStringLiteral("ENTRADA DE DADOS")}, &erro),
             qPrintable(erro));
    const bool emBranco = modelo == TextoPastaEmBranco();
    const QString arquivo = Pastas().PastaExportados() + QStringLiteral("/Orvalis-Avaliação57.xlsx");
    // In the blank rows the exports folder is not created beforehand, so the export itself must
    // create it.
    if (!emBranco) {  // an earlier export of that number is replaced without asking
        QDir().mkpath(Pastas().PastaExportados());
        Tocar(arquivo, "anterior");
    }

    TDialogosRoteiro roteiro;
    roteiro.Responder(resposta);
    TExibidorGravado exibidor;
    exibidor.abre = abre;
    TProgressoGravado progresso;
    const TAvaliacaoExportada av = AvaliacaoExemplo(57, 30);
    // The export reports success even when the viewer cannot open the file.
    QVERIFY(ExportarAvaliacaoExcel(av, modelo));

    QStringList textos{QStringLiteral("Deseja exibir a Planilha exportada?")};
    if (!abre)  // the user learns where the file is
        textos << QStringLiteral("Erro ao ativar o MS Excel!\rA planilha foi salva em:\r") + arquivo;
    QCOMPARE(roteiro.Textos(), textos);
    QCOMPARE(roteiro.Perguntas().at(0).titulo, QStringLiteral("Orvalis"));
    // The question offers Yes and No; only Yes leads to the viewer being called.
    QCOMPARE(roteiro.Perguntas().at(0).botoes, int(mbSim | mbNao));
    QCOMPARE(exibidor.exibidos, resposta == mbSim ? QStringList{arquivo} : QStringList());
    QCOMPARE(progresso.titulo, QStringLiteral("Exportando para Excel..."));
    QCOMPARE(progresso.minimo, 0);
    // The range is the 30 jumps plus 25 further steps. The positions must rise monotonically, end
    // at the maximum, and the dialog must be closed at the end.
    QCOMPARE(progresso.maximo, 30 + 25);
    QCOMPARE(progresso.posicoes.last(), 30 + 25);
    QVERIFY(std::is_sorted(progresso.posicoes.begin(), progresso.posicoes.end()));
    QVERIFY(!progresso.aberto);

    const QJsonObject p = Ler(arquivo);
    QVERIFY(!p.isEmpty());
    // The blank workbook names its sheet after the evaluation, while a template keeps its own
    // data-sheet name.
    const QString folha = emBranco ? QStringLiteral("Orvalis-Avaliação 57") : QStringLiteral("ENTRADA DE DADOS");
    QCOMPARE(p.value("folhas").toArray().contains(folha), true);
    ConferirLayout(p, folha, av);
    // Exactly one file remains: the earlier export was replaced in place and no temporary file
    // stayed.
    QCOMPARE(QDir(Pastas().PastaExportados()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestExportExcel)
#include "tst_exportexcel.moc"
