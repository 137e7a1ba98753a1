// The export of evaluations chosen in the browser: the single workbook, a workbook per
// evaluation (blank or from a template), the model list and the whole flow with its file and
// folder dialogs, progress and notices. Every workbook is read back with openpyxl.
#include "export/exibirplanilha.h"
#include "export/exportarcommodelo.h"
#include "export/exportarexcel.h"
#include "export/pastaunica.h"
#include "export/untexcel.h"
#include "leitorplanilha.h"

#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/progresso.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns a 1-based column and a row into an A1 reference by repeated division in base 26 with no
// zero digit, prepending each letter. For column 28, (28-1)%26=1 gives 'B', then c=27/26=1 gives
// 'A', so Ref(28,5) is "AB5". Column 30 becomes "AD" and column 311 becomes "KY".
QString Ref(int coluna, int linha)
{
    QString letras;
    // The loop stops when c reaches 0, so a column of 0 or less gives no letters and only the row
    // number.
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar('A' + (c - 1) % 26));
    return letras + QString::number(linha);
}

// Evaluations kept in memory, read as the data module would give them.
struct TBancoMemoria {
    // Keyed by evaluation number, so a second Incluir with the same number replaces the first.
    QMap<int, TAvaliacaoExportada> avaliacoes;
    void Incluir(int numero, int saltos) { avaliacoes.insert(numero, AvaliacaoExemplo(numero, saltos)); }
    // The reader captures this and not a copy of the map. It sees later Incluir calls, and the
    // bank must stay alive while the reader is used.
    TLeitorAvaliacao Leitor() const
    {
        return [this](int n, TAvaliacaoExportada* av) {
            // An unknown number returns false and leaves *av untouched. This is how the export
            // code learns that an evaluation could not be read.
            if (!avaliacoes.contains(n))
                return false;
            *av = avaliacoes.value(n);
            return true;
        };
    }
};

// Each call is stored as a line of text, so a test can compare the whole sequence with one
// QCOMPARE. The sequence is the start with its count, one line per evaluation as "i de n", then
// the close.
class TProgressoVariasGravado : public IProgressoVarias {
public:
    void Iniciar(int n) override { eventos << QStringLiteral("iniciar %1").arg(n); }
    void Avaliacao(int i, int n) override { eventos << QStringLiteral("Avaliação (%1 de %2)").arg(i).arg(n); }
    void Fechar() override { eventos << QStringLiteral("fechar"); }
    QStringList eventos;
};

class TProgressoGravado : public IProgresso {
public:
    // Installs itself as the current progress and keeps what it replaced. The destructor puts that
    // back, so these objects must be destroyed in reverse order of creation, as locals are.
    TProgressoGravado() { m_anterior = InstalarProgresso(this); }
    ~TProgressoGravado() override { InstalarProgresso(m_anterior); }
    // Only the title and the maximum are kept, and Posicionar ignores its argument. aberto tells
    // whether Fechar came after Iniciar.
    void Iniciar(const QString& t, int, int ma) override
    {
        titulo = t;
        maximo = ma;
        aberto = true;
    }
    void Posicionar(int) override {}
    void Fechar() override { aberto = false; }
    QString titulo;
    // A maximum of -1 and an empty title both mean Iniciar was never called.
    int maximo = -1;
    bool aberto = false;

private:
    IProgresso* m_anterior = nullptr;
};

class TExibidorGravado : public IExibirPlanilha {
public:
    // Uses the same install-and-restore pattern as TProgressoGravado. While this object lives,
    // every workbook the export code asks to show is recorded here instead of opened, and reported
    // as shown.
    TExibidorGravado() { m_anterior = InstalarExibidorPlanilha(this); }
    ~TExibidorGravado() override { InstalarExibidorPlanilha(m_anterior); }
    bool Exibir(const QString& arquivo) override
    {
        exibidos.append(arquivo);
        return true;
    }
    QStringList exibidos;

private:
    IExibirPlanilha* m_anterior = nullptr;
};

// Lists files only, hidden ones included, sorted by name. Folders are left out, so a folder with a
// workbook's name does not appear, while a leftover hidden file would.
QStringList Arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestExportarComModelo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // An empty object means LerPlanilha failed. The error is printed as a warning so the failing
    // assertion has its cause beside it.
    QJsonObject Ler(const QString& arquivo)
    {
        QString erro;
        const QJsonObject p = LerPlanilha(arquivo, &erro);
        if (p.isEmpty())
            qWarning("%s", qPrintable(erro));
        return p;
    }
    // Fresh folders for templates, documents and exports.
    void NovasPastas(QTemporaryDir& base)
    {
        // These paths are global settings. Each test that calls this gets folders inside its own
        // temporary directory, so one test does not see another's templates or exports.
        Pastas().PastaModelos = base.filePath(QStringLiteral("Modelos/"));
        Pastas().PastaDocumentos = base.filePath(QStringLiteral("Docs/"));
        // Only the templates folder is made here. The exports folder is left to the export code,
        // and exportarComModelo checks that Exportar leaves it in place even after a cancel.
        QDir().mkpath(Pastas().PastaModelos);
    }

private slots:
    void initTestCase();
    void pastaUnicaTitulosAoAparecer();
    void pastaUnica();
    void sessentaSaltos();
    void porAvaliacao_data();
    void porAvaliacao();
    void modeloPorAvaliacao();
    void listaDeModelos_data();
    void listaDeModelos();
    void escolhaSemModelo();
    void exportarComModelo_data();
    void exportarComModelo();
    void modeloRecusado_data();
    void modeloRecusado();
    void falhaAoSalvarMantemAnteriores();
    void semProgramaParaPlanilhas();
    void substituirPerguntado_data();
    void substituirPerguntado();
};

void TestExportarComModelo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every workbook is checked by reading it back through python3 and openpyxl. The whole test
    // case stops here if that import fails or takes longer than 30 seconds.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0,
             "/usr/bin/python3 with openpyxl is needed to read the workbooks back");
}

// Evaluations of 1, 3 and 2 jumps: the headings of jump 1 come with the first, those of jumps 2
// and 3 with the second; the third adds none.
void TestExportarComModelo::pastaUnicaTitulosAoAparecer()
{
    TPastaUnica u;
    // Finalizar is called after each Acrescentar, so each grid it returns must already hold the
    // headings for what was added so far. A missing cell reads as an empty string.
    const auto titulo = [&u](int salto) {
        const TCelula* c = u.Finalizar().Celula(1, TPastaUnica::PrimeiraColunaSalto(salto));
        return c ? c->valor.texto : QString();
    };
    u.Acrescentar(AvaliacaoExemplo(1, 1));
    QCOMPARE(titulo(1), QStringLiteral("[1] Tempo Solo (ms)"));
    QCOMPARE(titulo(2), QString());
    u.Acrescentar(AvaliacaoExemplo(2, 3));
    QCOMPARE(titulo(2), QStringLiteral("[2] Tempo Solo (ms)"));
    QCOMPARE(titulo(3), QStringLiteral("[3] Tempo Solo (ms)"));
    u.Acrescentar(AvaliacaoExemplo(3, 2));
    // MaiorSalto follows the largest jump count seen, which is 3, and not the count of the last
    // evaluation added, which is 2.
    QCOMPARE(u.MaiorSalto(), 3);
    QCOMPARE(u.Avaliacoes(), 3);
}

// The file of that export, read back: rows, jump blocks, formats, sheet name.
void TestExportarComModelo::pastaUnica()
{
    TBancoMemoria banco;
    banco.Incluir(4, 1);
    banco.Incluir(9, 3);
    banco.Incluir(2, 2);
    const QString arquivo = m_dir.filePath(QStringLiteral("unica.xlsx"));
    TFalhaExportacao falha;
    QList<int> vistos;
    // The callback gets the 1-based position and the evaluation read there. The pairs (1,4), (2,9)
    // and (3,2) show that rows follow the order of the list, not the numbers.
    QVERIFY(GravarPastaUnica({4, 9, 2}, banco.Leitor(), arquivo, &falha,
                             [&vistos](int i, const TAvaliacaoExportada& av) { vistos << i << av.cab.Avaliacao; }));
    QCOMPARE(vistos, (QList<int>{1, 4, 2, 9, 3, 2}));
    const QJsonObject p = Ler(arquivo);
    QVERIFY(!p.isEmpty());
    const QString f = QStringLiteral("Entrada de Dados");
    QCOMPARE(p.value("folhas").toArray(), QJsonArray{f});

    const QStringList titulos{"Avaliação", "Avaliado", "Nome",      "Apelido",    "Modalidade",
                              "Posição",   "Grupo",    "Temporada", "Tipo Salto", "Data",
                              "Idade",     "Sexo",     "Peso",      "Avaliador",  "Observações"};
    // The first 15 columns hold the header headings, bold and turned 90 degrees.
    for (int c = 1; c <= 15; ++c) {
        const QJsonObject t = Celula(p, f, Ref(c, 1));
        QCOMPARE(t.value("v").toString(), titulos.at(c - 1));
        QVERIFY(t.value("b").toBool());
        QCOMPARE(t.value("rot").toInt(), 90);
    }
    const QStringList salto{"Tempo Solo (ms)", "Tempo Ar (ms)", "Altura (cm)", "Potência (W)", "Potência (W/Kg)"};
    for (int n = 1; n <= 3; ++n)
        for (int k = 0; k < 5; ++k) {
            // Jump n starts at column 5n+11. Jump 1 fills columns 16 to 20, jump 2 fills 21 to 25
            // and jump 3 fills 26 to 30.
            const QJsonObject t = Celula(p, f, Ref(5 * n + 11 + k, 1));
            QCOMPARE(t.value("v").toString(), QStringLiteral("[%1] ").arg(n) + salto.at(k));
            QVERIFY(t.value("b").toBool());
            QCOMPARE(t.value("rot").toInt(), 90);
        }
    QVERIFY(!Celula(p, f, Ref(31, 1)).contains("v"));  // no jump 4

    // Rows in export order, header values then the jumps of each.
    const int ordem[] = {4, 9, 2};
    const int saltos[] = {1, 3, 2};
    for (int r = 0; r < 3; ++r) {
        // Row 1 holds the headings, so the evaluation at position r sits on row r+2.
        const int linha = r + 2;
        const TAvaliacaoExportada av = AvaliacaoExemplo(ordem[r], saltos[r]);
        QCOMPARE(Celula(p, f, Ref(1, linha)).value("v").toInt(), ordem[r]);
        QCOMPARE(Celula(p, f, Ref(2, linha)).value("v").toInt(), av.cab.Avaliado);
        QCOMPARE(Celula(p, f, Ref(3, linha)).value("v").toString(), av.cab.NomeAval);
        QCOMPARE(Celula(p, f, Ref(10, linha)).value("v").toString(), QStringLiteral("09/03/2026"));
        QCOMPARE(Celula(p, f, Ref(11, linha)).value("v").toInt(), 16);
        QCOMPARE(Celula(p, f, Ref(12, linha)).value("v").toString(), QStringLiteral("FEMININO"));
        QCOMPARE(Celula(p, f, Ref(13, linha)).value("v").toDouble(), 61.5);
        QCOMPARE(Celula(p, f, Ref(15, linha)).value("v").toString(), av.cab.Obs);
        for (int n = 1; n <= 3; ++n) {
            const int c = 5 * n + 11;
            // An evaluation with fewer jumps leaves the blocks of the jumps it lacks empty, not
            // filled with zeros.
            if (n > saltos[r]) {
                for (int k = 0; k < 5; ++k)
                    QVERIFY2(!Celula(p, f, Ref(c + k, linha)).contains("v"), qPrintable(Ref(c + k, linha)));
                continue;
            }
            const TSalto& s = av.saltos.at(n - 1);
            QCOMPARE(Celula(p, f, Ref(c, linha)).value("v").toInt(), s.TempoSolo);
            QCOMPARE(Celula(p, f, Ref(c + 1, linha)).value("v").toInt(), s.TempoAr);
            QCOMPARE(Celula(p, f, Ref(c + 2, linha)).value("v").toDouble(), s.Altura);
            QCOMPARE(Celula(p, f, Ref(c + 3, linha)).value("v").toDouble(), s.PotenciaW);
            QCOMPARE(Celula(p, f, Ref(c + 4, linha)).value("v").toDouble(), s.PotenciaWKg);
            QCOMPARE(Celula(p, f, Ref(c + 2, linha)).value("fmt").toString(), QStringLiteral("#,##0.00"));
        }
    }
    // The number format covers the block up to the row after the last evaluation.
    QCOMPARE(Celula(p, f, Ref(30, 5)).value("fmt").toString(), QStringLiteral("#,##0.00"));
    // Three evaluations fill rows 2 to 4, so the check on AD5 above lands on the row after the
    // last one. Column 13 (Peso) holds 61.5 but gets no number format, because the format covers
    // only the jump blocks.
    QVERIFY(!Celula(p, f, Ref(13, 2)).contains("fmt"));
    // Column widths are keyed by column letter. Ref(30,1) is "AD1", which chopped becomes "AD",
    // the last jump column.
    const QJsonObject larguras = p.value("larguras").toObject().value(f).toObject();
    QVERIFY(larguras.contains("C"));
    QVERIFY(larguras.contains(Ref(30, 1).chopped(1)));
}

// Jump 60 lands in columns 311 to 315.
void TestExportarComModelo::sessentaSaltos()
{
    TBancoMemoria banco;
    // Sixty jumps put the last block at 5*60+11 = 311 through 315, far past the single-letter
    // columns.
    banco.Incluir(1, 60);
    // An evaluation with no jumps still gets its row, row 3, with nothing from column 16 on.
    banco.Incluir(2, 0);
    const QString arquivo = m_dir.filePath(QStringLiteral("sessenta.xlsx"));
    TFalhaExportacao falha;
    QVERIFY(GravarPastaUnica({1, 2}, banco.Leitor(), arquivo, &falha));
    const QJsonObject p = Ler(arquivo);
    const QString f = QStringLiteral("Entrada de Dados");
    const TSalto s = banco.avaliacoes.value(1).saltos.last();
    QCOMPARE(Celula(p, f, Ref(311, 1)).value("v").toString(), QStringLiteral("[60] Tempo Solo (ms)"));
    QCOMPARE(Celula(p, f, Ref(315, 1)).value("v").toString(), QStringLiteral("[60] Potência (W/Kg)"));
    QCOMPARE(Celula(p, f, Ref(311, 2)).value("v").toInt(), s.TempoSolo);
    QCOMPARE(Celula(p, f, Ref(315, 2)).value("v").toDouble(), s.PotenciaWKg);
    // Column 316 would begin jump 61.
    QVERIFY(!Celula(p, f, Ref(316, 1)).contains("v"));
    QCOMPARE(Celula(p, f, Ref(1, 3)).value("v").toInt(), 2);  // the evaluation without jumps
    QVERIFY(!Celula(p, f, Ref(16, 3)).contains("v"));
}

void TestExportarComModelo::porAvaliacao_data()
{
    QTest::addColumn<int>("saltos");
    // Each row runs porAvaliacao with evaluation 57 holding that many jumps. 0 gives a workbook
    // with no jump rows.
    QTest::newRow("sem saltos") << 0;
    QTest::newRow("20 saltos") << 20;
    QTest::newRow("21 saltos") << 21;
}

// A blank workbook per evaluation: the sheet "Avaliação N", the header in rows 1 to 3, the jump
// headings in rows 5 and 6, one row per jump from row 8, and the formats.
void TestExportarComModelo::porAvaliacao()
{
    QFETCH(int, saltos);
    TBancoMemoria banco;
    banco.Incluir(57, saltos);
    // Each data row writes to its own folder, so the file check sees only that row's workbook.
    const QString pasta = m_dir.filePath(QStringLiteral("por-%1").arg(saltos));
    QVERIFY(QDir().mkpath(pasta));
    TFalhaExportacao falha;
    QVERIFY(GravarPorAvaliacao({57}, banco.Leitor(), TModeloEscolhido(), pasta, QString(), &falha));
    // With a default TModeloEscolhido the workbook is blank. It is named Orvalis-Avaliação
    // followed by the number, and a "Resumo" sheet follows the data sheet.
    QCOMPARE(Arquivos(pasta), QStringList{QStringLiteral("Orvalis-Avaliação57.xlsx")});
    const QJsonObject p = Ler(pasta + QStringLiteral("/Orvalis-Avaliação57.xlsx"));
    const QString f = QStringLiteral("Avaliação 57");
    QCOMPARE(p.value("folhas").toArray(), (QJsonArray{f, QStringLiteral("Resumo")}));
    const QJsonObject celulas = p.value("celulas").toObject().value(f).toObject();

    // The summary sheet agrees with the jumps written on the data sheet: their count and the
    // best height, as numbers; nothing where there is no jump.
    QCOMPARE(Celula(p, "Resumo", "A1").value("v").toString(), QStringLiteral("Estatística"));
    QCOMPARE(Celula(p, "Resumo", "A3").value("v").toString(), QStringLiteral("Altura máxima"));
    QCOMPARE(Celula(p, "Resumo", "B2").value("v").toDouble(), double(saltos));
    // Starts below any height so the first jump read replaces it. With no jumps the loop does not
    // run, and B3 must be empty instead.
    double maior = -1;
    // Jump rows start at row 8, and the height is in column D.
    for (int r = 8; r < 8 + saltos; ++r)
        maior = std::max(maior, Celula(p, f, QStringLiteral("D%1").arg(r)).value("v").toDouble());
    if (saltos > 0)
        QCOMPARE(Celula(p, "Resumo", "B3").value("v").toDouble(), maior);
    else
        QVERIFY(Celula(p, "Resumo", "B3").value("v").toVariant().isNull());
    QCOMPARE(Celula(p, "Resumo", "C3").value("v").toString(), QStringLiteral("cm"));

    QCOMPARE(Celula(p, f, "A1").value("v").toString(), QStringLiteral("Avaliação"));
    QCOMPARE(Celula(p, f, "C1").value("v").toString(), QStringLiteral("Nome"));
    QCOMPARE(Celula(p, f, "O1").value("v").toString(), QStringLiteral("Observações"));
    for (const char* ref : {"A1", "O1"}) {
        QCOMPARE(Celula(p, f, ref).value("rot").toInt(), 90);
        QCOMPARE(Celula(p, f, ref).value("h").toString(), QStringLiteral("center"));
        QVERIFY(Celula(p, f, ref).value("b").toBool());
    }
    // Row 3 holds the evaluation's header values, under the headings of row 1.
    QCOMPARE(Celula(p, f, "A3").value("v").toInt(), 57);
    QCOMPARE(Celula(p, f, "B3").value("v").toInt(), 7);
    QCOMPARE(Celula(p, f, "C3").value("v").toString(), QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(Celula(p, f, "J3").value("v").toString(), QStringLiteral("09/03/2026"));
    QCOMPARE(Celula(p, f, "M3").value("v").toDouble(), 61.5);
    QCOMPARE(Celula(p, f, "A5").value("v").toString(), QStringLiteral("Salto"));
    QCOMPARE(Celula(p, f, "F5").value("rot").toInt(), 90);
    QCOMPARE(Celula(p, f, "F6").value("v").toString(), QStringLiteral("(W/Kg)"));
    QVERIFY(Celula(p, f, "F6").value("b").toBool());
    // The jump block is six columns wide (A to F), so G5 stays empty.
    QVERIFY(!Celula(p, f, "G5").contains("v"));

    int ultima = 0;  // last row holding a value
    for (auto it = celulas.begin(); it != celulas.end(); ++it)
        if (it.value().toObject().contains("v"))
            ultima = std::max(ultima, it.key().mid(it.key().indexOf(QRegularExpression("[0-9]"))).toInt());
    // Without jumps the last value is on heading row 6. With n jumps, jump k sits on row 7+k, so
    // 20 jumps end on row 27.
    QCOMPARE(ultima, saltos == 0 ? 6 : 7 + saltos);
    if (saltos > 0) {
        const TSalto& s = banco.avaliacoes.value(57).saltos.last();
        // The last jump is on row 7+n, with its own number in column A.
        const int r = 7 + saltos;
        QCOMPARE(Celula(p, f, Ref(1, r)).value("v").toInt(), saltos);
        QCOMPARE(Celula(p, f, Ref(2, r)).value("v").toInt(), s.TempoSolo);
        QCOMPARE(Celula(p, f, Ref(4, r)).value("v").toDouble(), s.Altura);
        QCOMPARE(Celula(p, f, Ref(4, r)).value("fmt").toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(Celula(p, f, Ref(6, r)).value("fmt").toString(), QStringLiteral("#,##0.00"));
        // Tempo Solo in column B is a whole number and has no format. Only columns D and F carry
        // two decimals.
        QVERIFY(!Celula(p, f, Ref(2, r)).contains("fmt"));
    }
    // The formats start at row 8 also without jumps.
    QCOMPARE(Celula(p, f, "D8").value("fmt").toString(), QStringLiteral("#,##0.00"));
}

// A template per evaluation: the data sheet emptied first, the other sheets with their
// formulas kept (without stale results), recalculated when opened.
void TestExportarComModelo::modeloPorAvaliacao()
{
    const QString modelo = m_dir.filePath(QStringLiteral("Resumo e gráfico.xltx"));
    QString erro;
    // The data sheet is second in this list. The "--calcchain" entry goes in with the sheet names,
    // and the output is later checked to have no calc chain.
    QVERIFY2(CriarModelo(modelo, {"Resumo", "Entrada de dados", "Gráfico", "--calcchain"}, &erro), qPrintable(erro));
    TModeloEscolhido m;
    QVERIFY2(PrepararModelo(modelo, &m, &erro), qPrintable(erro));
    // indiceEntrada is 2 for the data sheet placed second.
    QCOMPARE(m.indiceEntrada, 2);
    TBancoMemoria banco;
    banco.Incluir(3, 4);
    banco.Incluir(8, 2);
    const QString pasta = m_dir.filePath(QStringLiteral("modelo"));
    QVERIFY(QDir().mkpath(pasta));
    TFalhaExportacao falha;
    // Both evaluations get a workbook from the same prepared template, and their names sort as 3
    // then 8.
    QVERIFY(GravarPorAvaliacao({3, 8}, banco.Leitor(), m, pasta, QString(), &falha));
    QCOMPARE(Arquivos(pasta), (QStringList{"Orvalis-Avaliação3.xlsx", "Orvalis-Avaliação8.xlsx"}));

    const QJsonObject p = Ler(pasta + QStringLiteral("/Orvalis-Avaliação8.xlsx"));
    QCOMPARE(p.value("folhas").toArray(), (QJsonArray{"Resumo", "Entrada de dados", "Gráfico"}));
    const QString f = QStringLiteral("Entrada de dados");
    QCOMPARE(Celula(p, f, "A1").value("v").toString(), QStringLiteral("Avaliação"));
    QVERIFY(!Celula(p, f, "A1").value("i").toBool());  // the template's format went with its value
    // In this layout row 7 lies between the headings and the first jump, so A7 and Z50 must hold
    // nothing from the template. Evaluation 8 has 2 jumps, so its data ends on row 9.
    QVERIFY(!Celula(p, f, "A7").contains("v"));
    QVERIFY(!Celula(p, f, "Z50").contains("v"));
    QCOMPARE(Celula(p, f, "A3").value("v").toInt(), 8);
    // D9 is row 7+2, jump 2 of evaluation 8, which is why saltos.at(1) is used.
    QCOMPARE(Celula(p, f, "D9").value("v").toDouble(), banco.avaliacoes.value(8).saltos.at(1).Altura);
    // The formula is read back as text, so it was kept. formulasComValor being 0 below shows no
    // cached result was kept with it.
    QCOMPARE(Celula(p, "Resumo", "B2").value("v").toString(), QStringLiteral("='Entrada de dados'!D8*2"));
    QCOMPARE(Celula(p, "Gráfico", "A1").value("v").toString(), QStringLiteral("Resumo de Gráfico"));
    const QJsonObject pacote = p.value("pacote").toObject();
    // With fullCalcOnLoad set, manual calculation off and no calc chain, the spreadsheet program
    // recomputes everything on opening.
    QVERIFY(pacote.value("fullCalcOnLoad").toBool());
    QVERIFY(!pacote.value("calcManual").toBool());
    QVERIFY(!pacote.value("calcChain").toBool());
    QCOMPARE(pacote.value("formulasComValor").toInt(), 0);
    // The content type is a workbook's (.sheet.main), not a template's, so the .xlsx opens as an
    // ordinary document.
    QCOMPARE(pacote.value("tipoWorkbook").toString(),
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
}

void TestExportarComModelo::listaDeModelos_data()
{
    QTest::addColumn<int>("avaliacoes");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<int>("primeiroModelo");
    // With one evaluation the blank workbook comes first and the templates start at position 1.
    // With several, "Pasta de trabalho Única" takes position 1 and the templates start at 2.
    QTest::newRow("uma") << 1 << QStringList{"Pasta de trabalho em branco (Padrão)", "a", "b", "Modelo"} << 1;
    QTest::newRow("várias") << 3
                            << QStringList{"Pasta de trabalho em branco (Padrão)", "Pasta de trabalho Única", "a", "b",
                                           "Modelo"}
                            << 2;
}

// The model list for one and for several evaluations, and what each position means.
void TestExportarComModelo::listaDeModelos()
{
    QFETCH(int, avaliacoes);
    QFETCH(QStringList, itens);
    QFETCH(int, primeiroModelo);
    QTemporaryDir base;
    NovasPastas(base);
    // The folder holds two .xltx files (one in capitals), one .xltm and one .xls. The expected
    // lists show the .xls left out, the extensions dropped and the names sorted without regard to
    // case: "a", "b", "Modelo".
    for (const char* nome : {"Modelo.XLTX", "b.xltm", "a.xltx", "Modelo.xls"}) {
        QFile f(Pastas().PastaModelos + QLatin1String(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QList<int> numeros;
    for (int i = 1; i <= avaliacoes; ++i)
        numeros << i;
    TExportarExcel e(numeros, TBancoMemoria().Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    QCOMPARE(e.Itens(), itens);
    // The blank workbook is chosen by default, and export is enabled.
    QCOMPARE(e.Posicao(), 0);
    QVERIFY(e.ExportarHabilitado());

    QCOMPARE(EscolhaNaPosicao(0, avaliacoes, e.Modelos()).tipo, TEscolhaModelo::EmBranco);
    QCOMPARE(EscolhaNaPosicao(1, avaliacoes, e.Modelos()).tipo,
             avaliacoes > 1 ? TEscolhaModelo::Unica : TEscolhaModelo::Modelo);
    const TEscolhaModelo primeiro = EscolhaNaPosicao(primeiroModelo, avaliacoes, e.Modelos());
    QCOMPARE(primeiro.tipo, TEscolhaModelo::Modelo);
    // Positions map to file names with their extension, so the first template is "a.xltx" and the
    // last is "Modelo.XLTX".
    QCOMPARE(primeiro.modelo, QStringLiteral("a.xltx"));
    const TEscolhaModelo ultimo = EscolhaNaPosicao(itens.size() - 1, avaliacoes, e.Modelos());
    QCOMPARE(ultimo.modelo, QStringLiteral("Modelo.XLTX"));
    // Both one past the end and -1 give Invalida.
    QCOMPARE(EscolhaNaPosicao(itens.size(), avaliacoes, e.Modelos()).tipo, TEscolhaModelo::Invalida);
    QCOMPARE(EscolhaNaPosicao(-1, avaliacoes, e.Modelos()).tipo, TEscolhaModelo::Invalida);
}

// "Exportar" with nothing chosen: the notice, the button off, nothing asked or written.
void TestExportarComModelo::escolhaSemModelo()
{
    QTemporaryDir base;
    NovasPastas(base);
    TBancoMemoria banco;
    banco.Incluir(1, 2);
    TExportarExcel e({1}, banco.Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    // -1 stands for no item chosen and turns the button off. Choosing 0 turns it back on.
    e.Escolher(-1);
    QVERIFY(!e.ExportarHabilitado());
    e.Escolher(0);
    QVERIFY(e.ExportarHabilitado());
    TDialogosRoteiro roteiro;
    // Scripted answer for the notice. TDialogosRoteiro records each dialog it is shown, in order.
    roteiro.Responder(mbOK);
    // With false as its argument, Exportar takes the no-choice branch even after Escolher(0). It
    // shows the notice, turns the button off again and returns SemModelo.
    QCOMPARE(e.Exportar(false), TResultadoExportacao::SemModelo);
    QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Nenhum modelo selecionado!")});
    QVERIFY(!e.ExportarHabilitado());
    // Either the exports folder was never made or it holds nothing.
    QVERIFY(!QDir(Pastas().PastaExportados()).exists() || Arquivos(Pastas().PastaExportados()).isEmpty());
}

void TestExportarComModelo::exportarComModelo_data()
{
    QTest::addColumn<QList<int>>("avaliacoes");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("destino");       // answer to the file or folder dialog; "" cancels
    QTest::addColumn<QStringList>("arquivos");  // files in the destination folder afterwards
    QTest::addColumn<QString>("folha");         // sheet of the first file
    QTest::addColumn<bool>("pergunta");         // "Deseja exibir ..." asked

    // Templates listed: "Boletim.xltx", "Resumo.xltx" (positions 1, 2 with one evaluation;
    // 2, 3 with several).
    QTest::newRow("uma, em branco, nome sem extensão")
        << QList<int>{5} << 0 << "saida/minha" << QStringList{"minha.xlsx"} << "Avaliação 5" << true;
    // With one evaluation, position 1 is Boletim, whose data sheet "Entrada de dados" comes first.
    // "b.xlsx" already has its extension, while the row above shows ".xlsx" added to "minha".
    QTest::newRow("uma, primeiro modelo")
        << QList<int>{5} << 1 << "saida/b.xlsx" << QStringList{"b.xlsx"} << "Entrada de dados" << true;
    // An empty answer cancels the save dialog, so nothing follows.
    QTest::newRow("uma, cancelada") << QList<int>{5} << 0 << "" << QStringList{} << "" << false;
    // Única with 7, 5, 6 gives one file under the typed name, with rows kept in that order.
    QTest::newRow("várias, única") << QList<int>{7, 5, 6} << 1 << "saida/todas.xlsx" << QStringList{"todas.xlsx"}
                                   << "Entrada de Dados" << true;
    // Several evaluations in blank workbooks give one file per evaluation, named by its number. No
    // question to show them is asked.
    QTest::newRow("várias, em branco") << QList<int>{7, 5, 6} << 0 << "saida"
                                       << QStringList{"Orvalis-Avaliação5.xlsx", "Orvalis-Avaliação6.xlsx",
                                                      "Orvalis-Avaliação7.xlsx"}
                                       << "Avaliação 5" << false;
    // With several evaluations, position 3 is Resumo.xltx. Its data sheet is second and in
    // capitals, "ENTRADA DE DADOS", and it is still found and used.
    QTest::newRow("várias, último modelo")
        << QList<int>{7, 5} << 3 << "saida" << QStringList{"Orvalis-Avaliação5.xlsx", "Orvalis-Avaliação7.xlsx"}
        << "ENTRADA DE DADOS" << false;
    QTest::newRow("várias, pasta cancelada") << QList<int>{7, 5} << 0 << "" << QStringList{} << "" << false;
    // Cancelling the Única save dialog writes nothing, just as cancelling the folder does.
    QTest::newRow("várias, única cancelada") << QList<int>{7, 5} << 1 << "" << QStringList{} << "" << false;
}

// The whole flow: the dialog asked (its title, proposal, filter or text), the progress, the
// files written, the question to show the workbook, and nothing at all after a cancel.
void TestExportarComModelo::exportarComModelo()
{
    QFETCH(QList<int>, avaliacoes);
    QFETCH(int, posicao);
    QFETCH(QString, destino);
    QFETCH(QStringList, arquivos);
    QFETCH(QString, folha);
    QFETCH(bool, pergunta);
    QTemporaryDir base;
    NovasPastas(base);
    QString erro;
    QVERIFY2(CriarModelo(Pastas().PastaModelos + QStringLiteral("Boletim.xltx"), {"Entrada de dados", "Resumo"}, &erro),
             qPrintable(erro));
    QVERIFY2(CriarModelo(Pastas().PastaModelos + QStringLiteral("Resumo.xltx"), {"Resumo", "ENTRADA DE DADOS"}, &erro),
             qPrintable(erro));
    TBancoMemoria banco;
    // Evaluation 5 has 3 jumps, 6 has none and 7 has 25, so Única needs a heading for jump 25.
    banco.Incluir(5, 3);
    banco.Incluir(6, 0);
    banco.Incluir(7, 25);
    const QString saida = base.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(saida));
    const bool varias = avaliacoes.size() > 1;
    // Única exists only with several evaluations, at position 1.
    const bool unica = varias && posicao == 1;

    TExportarExcel e(avaliacoes, banco.Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    e.Escolher(posicao);
    TDialogosRoteiro roteiro;
    // The text answer goes to the file or folder dialog, as a path inside the test's temporary
    // directory. An empty string cancels.
    roteiro.ResponderTexto(destino.isEmpty() ? QString() : base.filePath(destino));
    roteiro.Responder(mbSim);
    // Created before the progress recorders. As locals, they are destroyed in reverse order, and
    // each one restores what it replaced.
    TExibidorGravado exibidor;
    TProgressoGravado progresso;
    TProgressoVariasGravado progressoVarias;
    QList<bool> ocupado;
    // The callback records the busy state, expected to turn on before the work and off after it.
    const TResultadoExportacao r = e.Exportar(true, &progressoVarias, [&ocupado](bool b) { ocupado << b; });
    QCOMPARE(r, destino.isEmpty() ? TResultadoExportacao::Cancelada : TResultadoExportacao::Concluida);

    // The destination dialog.
    QVERIFY(!roteiro.Perguntas().isEmpty());
    const TPerguntaRegistrada& d = roteiro.Perguntas().first();
    const QString exportados = Pastas().PastaExportados();
    // The exports folder exists after Exportar even when the dialog was cancelled.
    QVERIFY(QDir(exportados).exists());
    if (varias && !unica) {
        QCOMPARE(d.tipo, QStringLiteral("pasta"));
        QCOMPARE(d.titulo, QStringLiteral("Exportar Amostragens..."));
        QCOMPARE(d.rotulo, QStringLiteral("Mais de uma Amostragem foi selecionada para exportação.\r\n"
                                          "Os arquivos serão nomeados automaticamente...\r\n\r\n"
                                          "Selecione a pasta onde deseja salvá-los:"));
        // cleanPath on both sides means a trailing slash in the settings does not matter.
        QCOMPARE(QDir::cleanPath(d.texto), QDir::cleanPath(exportados));
    } else {
        QCOMPARE(d.tipo, QStringLiteral("salvar"));
        const QString proposto = unica
                                     ? QStringLiteral("Orvalis-Avaliações-") + QDate::currentDate().toString("yyyyMMdd")
                                     : QStringLiteral("Orvalis-Avaliação5");
        QCOMPARE(QDir::cleanPath(d.texto), QDir::cleanPath(exportados + QLatin1Char('/') + proposto));
        QCOMPARE(d.rotulo, QStringLiteral("Pasta de Trabalho do Excel (*.xlsx)"));
    }
    QCOMPARE(Arquivos(saida), arquivos);
    // The exports folder only serves as the dialog's starting point. The files go wherever the
    // answer points.
    QVERIFY(Arquivos(exportados).isEmpty());
    // A cancel stops after the one dialog, with no busy state and no progress of either kind.
    if (destino.isEmpty()) {
        QCOMPARE(roteiro.Perguntas().size(), 1);
        QVERIFY(ocupado.isEmpty());
        QVERIFY(progressoVarias.eventos.isEmpty());
        QVERIFY(progresso.titulo.isEmpty());
        return;
    }
    QCOMPARE(ocupado, (QList<bool>{true, false}));
    // Several evaluations, Única included, report through IProgressoVarias: the start with the
    // count, one line per evaluation, then the close. The single progress stays unused.
    if (varias) {
        QStringList esperado{QStringLiteral("iniciar %1").arg(avaliacoes.size())};
        for (int i = 1; i <= avaliacoes.size(); ++i)
            esperado << QStringLiteral("Avaliação (%1 de %2)").arg(i).arg(avaliacoes.size());
        esperado << QStringLiteral("fechar");
        QCOMPARE(progressoVarias.eventos, esperado);
        QVERIFY(progresso.titulo.isEmpty());
    } else {
        // One evaluation uses the global progress, titled "Exportando...", with maximum 3 here,
        // and closed at the end.
        QCOMPARE(progresso.titulo, QStringLiteral("Exportando..."));
        QCOMPARE(progresso.maximo, 3);
        QVERIFY(!progresso.aberto);
        QVERIFY(progressoVarias.eventos.isEmpty());
    }
    // The first text is the destination dialog. What follows are the notices and questions after
    // writing.
    const QStringList perguntas = roteiro.Textos().mid(1);
    QStringList esperadas;
    if (varias && !unica)  // several workbooks: how many and where
        esperadas << TextoArquivosGravados(avaliacoes.size(), base.filePath(destino));
    if (pergunta)
        esperadas << QStringLiteral("Deseja exibir a Planilha exportada?");
    QCOMPARE(perguntas, esperadas);
    if (pergunta) {
        // The show question carries the Orvalis caption. After Sim, the first written file is
        // handed to the shower.
        QCOMPARE(roteiro.Perguntas().last().titulo, QStringLiteral("Orvalis"));
        QCOMPARE(exibidor.exibidos, QStringList{saida + QLatin1Char('/') + arquivos.first()});
    } else {
        QVERIFY(exibidor.exibidos.isEmpty());
    }
    const QJsonObject p = Ler(saida + QLatin1Char('/') + arquivos.first());
    QVERIFY(p.value("folhas").toArray().contains(folha));
    if (unica) {
        // Única rows follow the chosen order, 7 on row 2 and 5 on row 3. Column 136 = 5*25+11
        // starts jump 25, which comes from evaluation 7.
        QCOMPARE(Celula(p, folha, "A2").value("v").toInt(), 7);
        QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 5);
        QCOMPARE(Celula(p, folha, Ref(5 * 25 + 11, 1)).value("v").toString(), QStringLiteral("[25] Tempo Solo (ms)"));
    } else {
        // The first file by name belongs to evaluation 5. Its number is on A3, and A10 holds 3,
        // the number of its last jump on row 7+3.
        QCOMPARE(Celula(p, folha, "A3").value("v").toInt(), 5);
        QCOMPARE(Celula(p, folha, "A10").value("v").toInt(), 3);
    }
}

void TestExportarComModelo::modeloRecusado_data()
{
    QTest::addColumn<QString>("conteudo");  // "folhas:..." builds a template; otherwise raw bytes
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("perguntas");  // the folder is asked only after the lookup succeeded
    // "Entrada" alone is not taken as the data sheet. The only dialog is the notice, and no folder
    // is asked.
    QTest::newRow("sem planilha de dados") << "folhas:Resumo,Entrada" << TextoSemEntradaDeDados() << 1;
    // A file that is not a workbook fails when opened, so the notice is the one dialog.
    QTest::newRow("não é pasta de trabalho") << "texto qualquer" << TextoErroAbrirModelo() << 1;
    // The data sheet is found, so the folder is asked first and the notice comes after, making two
    // dialogs.
    QTest::newRow("planilha de dados ilegível") << "folhas:Entrada de dados,--quebrado" << TextoErroAbrirModelo() << 2;
}

// A template that cannot be used: its notice (caption Orvalis), no destination asked when
// the data sheet is missing, nothing written.
void TestExportarComModelo::modeloRecusado()
{
    QFETCH(QString, conteudo);
    QFETCH(QString, mensagem);
    QFETCH(int, perguntas);
    QTemporaryDir base;
    NovasPastas(base);
    const QString modelo = Pastas().PastaModelos + QStringLiteral("ruim.xltx");
    QString erro;
    // "folhas:" has 7 characters, so mid(7) leaves the comma-separated sheet names.
    if (conteudo.startsWith(QLatin1String("folhas:")))
        QVERIFY2(CriarModelo(modelo, conteudo.mid(7).split(QLatin1Char(',')), &erro), qPrintable(erro));
    else {
        // Any other content is written as raw bytes under a template's name.
        QFile f(modelo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toUtf8());
    }
    TBancoMemoria banco;
    banco.Incluir(5, 3);
    banco.Incluir(6, 2);
    const QString saida = base.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(saida));
    TExportarExcel e({5, 6}, banco.Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    // With two evaluations, position 2 is the first template, here the only one, "ruim.xltx".
    e.Escolher(2);
    TDialogosRoteiro roteiro;
    roteiro.ResponderTexto(saida);
    roteiro.Responder(mbOK);
    TProgressoVariasGravado progressoVarias;
    QCOMPARE(e.Exportar(true, &progressoVarias), TResultadoExportacao::Falhou);
    const TPerguntaRegistrada ultima = roteiro.Perguntas().last();
    // startsWith is used because the notice may add details after its fixed text.
    QVERIFY2(ultima.texto.startsWith(mensagem), qPrintable(ultima.texto));
    QCOMPARE(ultima.titulo, QStringLiteral("Orvalis"));
    QCOMPARE(roteiro.Perguntas().size(), perguntas);
    QVERIFY(Arquivos(saida).isEmpty());
    // Progress may never have started, but if it did it must end closed.
    if (!progressoVarias.eventos.isEmpty())
        QCOMPARE(progressoVarias.eventos.last(), QStringLiteral("fechar"));
}

// A save that fails part-way: its notice with the details; the workbooks saved before it stay,
// an earlier file under the failing name stays as it was, and no temporary file is left.
void TestExportarComModelo::falhaAoSalvarMantemAnteriores()
{
    QTemporaryDir base;
    NovasPastas(base);
    TBancoMemoria banco;
    banco.Incluir(5, 3);
    banco.Incluir(6, 2);
    const QString saida = base.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(saida));
    // A folder under the second file's name: that save cannot replace it.
    QVERIFY(QDir().mkpath(saida + QStringLiteral("/Orvalis-Avaliação6.xlsx")));
    TExportarExcel e({5, 6}, banco.Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    e.Escolher(0);
    TDialogosRoteiro roteiro;
    roteiro.ResponderTexto(saida);
    roteiro.Responder(mbSim);  // "1 arquivos já existem em ... Substituir?"
    // OK answers the error notice that closes the failed export.
    roteiro.Responder(mbOK);
    TProgressoVariasGravado progressoVarias;
    QCOMPARE(e.Exportar(true, &progressoVarias), TResultadoExportacao::Falhou);
    // The replace question counts the folder that carries a workbook name as one existing file.
    QCOMPARE(roteiro.Textos().value(1), TextoSubstituirArquivos(1, saida));
    const QString texto = roteiro.Perguntas().last().texto;
    // The notice starts with the fixed text followed by the details, and ends with the advice
    // sentence.
    QVERIFY2(texto.startsWith(QStringLiteral("Erro ao salvar a Pasta de trabalho!\r\nDetalhes: ")), qPrintable(texto));
    QVERIFY(texto.endsWith(QStringLiteral("se o OneDrive está pausado ou se o arquivo já está aberto.")));
    QCOMPARE(progressoVarias.eventos.last(), QStringLiteral("fechar"));
    // Only evaluation 5's workbook remains. Arquivos hides the folder and lists hidden files too,
    // so a leftover temporary file would show here.
    QCOMPARE(Arquivos(saida), QStringList{QStringLiteral("Orvalis-Avaliação5.xlsx")});
    // The surviving file still reads back as a workbook.
    QVERIFY(!Ler(saida + QStringLiteral("/Orvalis-Avaliação5.xlsx")).isEmpty());
}

// No application is registered for workbooks (here: not even the desktop's lookup): showing
// one fails, so the caller says so, instead of "opening" it into nothing.
void TestExportarComModelo::semProgramaParaPlanilhas()
{
    QTemporaryDir base;
    const QString arquivo = base.filePath(QStringLiteral("a.xlsx"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Exibir only needs an existing file with a workbook's name to try.
        f.write("PK");
    }
    const QByteArray path = qgetenv("PATH");
    // PATH now points at a folder with no programs, so no opener can be found.
    qputenv("PATH", base.path().toLocal8Bit());
    TExibirPlanilhaDesktop desktop;
    const bool exibida = desktop.Exibir(arquivo);
    // PATH is restored before the assertion, since a failing QVERIFY returns at once and would
    // leave it changed for later tests.
    qputenv("PATH", path);
    QVERIFY(!exibida);
}

// Workbooks of an earlier export in the chosen folder: asked once; "Não" writes nothing.
void TestExportarComModelo::substituirPerguntado_data()
{
    QTest::addColumn<int>("resposta");
    // The answers are cast to int to fit the data column.
    QTest::newRow("não") << int(mbNao);
    QTest::newRow("sim") << int(mbSim);
}

void TestExportarComModelo::substituirPerguntado()
{
    QFETCH(int, resposta);
    QTemporaryDir base;
    NovasPastas(base);
    TBancoMemoria banco;
    banco.Incluir(1, 2);
    banco.Incluir(3, 2);
    banco.Incluir(5, 2);
    const QString saida = base.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(saida));
    // Two of the three names already exist, each holding the 8 bytes of "anterior".
    for (const char* nome : {"Orvalis-Avaliação1.xlsx", "Orvalis-Avaliação5.xlsx"}) {
        QFile f(saida + QLatin1Char('/') + QString::fromUtf8(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    TExportarExcel e({1, 3, 5}, banco.Leitor());
    e.CarregarModelos(Pastas().PastaModelos);
    e.Escolher(0);
    TDialogosRoteiro roteiro;
    roteiro.ResponderTexto(saida);
    // After the folder answer, this goes to the replace question. mbOK is kept for the notice
    // listing the files written.
    roteiro.Responder(resposta);
    roteiro.Responder(mbOK);
    TProgressoVariasGravado progressoVarias;
    const TResultadoExportacao r = e.Exportar(true, &progressoVarias);
    // The question is asked once, with the count 2 and the folder.
    QCOMPARE(roteiro.Textos().value(1), TextoSubstituirArquivos(2, saida));
    if (resposta == mbNao) {
        QCOMPARE(r, TResultadoExportacao::Cancelada);
        // After Não there are only the folder and the question, the result is Cancelada, and both
        // earlier files keep their 8 bytes.
        QCOMPARE(roteiro.Perguntas().size(), 2);
        QCOMPARE(Arquivos(saida), (QStringList{"Orvalis-Avaliação1.xlsx", "Orvalis-Avaliação5.xlsx"}));
        QCOMPARE(QFileInfo(saida + QStringLiteral("/Orvalis-Avaliação1.xlsx")).size(), 8);
        return;
    }
    QCOMPARE(r, TResultadoExportacao::Concluida);
    QCOMPARE(roteiro.Textos().value(2), TextoArquivosGravados(3, saida));
    QCOMPARE(Arquivos(saida).size(), 3);
    // After Sim all three are written, and the earlier 8-byte file is replaced by a full workbook.
    QVERIFY(QFileInfo(saida + QStringLiteral("/Orvalis-Avaliação1.xlsx")).size() > 1000);
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, so the tests run with no GUI.
QTEST_GUILESS_MAIN(TestExportarComModelo)
#include "tst_exportarcommodelo.moc"
