// The run's results table, the reset of a run and the run parameters read from the file.
#include "common/iniarquivo.h"
#include "measure/parametroscoleta.h"
#include "measure/tabelatmp.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstExecucao : public QObject {
    Q_OBJECT
private slots:
    void tabelaComoModelo();
    void formatosDaTabela_data();
    void formatosDaTabela();
    void reiniciarExecucao();
    void limparSaltosIntervaloVazio();
    void parametrosPadrao();
    void parametrosDoArquivo_data();
    void parametrosDoArquivo();
};

// Sets b0 and b1 to 0xFF so that a reset which skipped an entry would leave it non-zero, and
// TudoZero would then catch it.
static TSalto Salto(int n, int solo, int ar, double altura, double w, double wkg)
{
    TSalto s;
    s.b0 = s.b1 = 0xFF;
    s.Salto = n;
    s.TempoSolo = solo;
    s.TempoAr = ar;
    s.Altura = altura;
    s.PotenciaW = w;
    s.PotenciaWKg = wkg;
    return s;
}

// Appends five rows and checks them against QAbstractItemModelTester, which fails the test on any
// inconsistent model signal or index.
void TstExecucao::tabelaComoModelo()
{
    TTabelaTmp tabela;
    QAbstractItemModelTester tester(&tabela, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Counts emissions of rowsInserted: each Acrescentar must emit it once, so five appends give
    // five signals.
    QSignalSpy inseridas(&tabela, &QAbstractItemModel::rowsInserted);
    for (int i = 1; i <= 5; ++i)
        tabela.Acrescentar(Salto(i, 200, 500, 30.65625, 2976.834375, 42.5262));
    QCOMPARE(inseridas.size(), 5);
    QCOMPARE(tabela.rowCount(), 5);
    QCOMPARE(tabela.columnCount(), 6);
    const QStringList titulos = {"Salto", "T. Solo", "T. Ar", "Altura", "Pot. (W)", "Pot. (W/Kg)"};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(tabela.headerData(c, Qt::Horizontal).toString(), titulos.at(c));
    const QModelIndex i = tabela.index(2, TTabelaTmp::colAltura);
    // The table is read-only: cells can be selected but not edited, and setData refuses the change
    // and leaves the stored value as it was.
    QVERIFY(!(tabela.flags(i) & Qt::ItemIsEditable));
    QVERIFY(tabela.flags(i) & Qt::ItemIsSelectable);
    QVERIFY(!tabela.setData(i, 1.0));
    // EditRole gives the raw double (30.65625), while the display text is rounded (see
    // formatosDaTabela).
    QCOMPARE(i.data(Qt::EditRole).toDouble(), 30.65625);
    QCOMPARE(tabela.index(4, TTabelaTmp::colSalto).data().toString(), QStringLiteral("5"));
    // After Limpar the table must accept rows again, starting from a row count of zero.
    tabela.Limpar();
    QCOMPARE(tabela.rowCount(), 0);
    tabela.Acrescentar(Salto(1, 0, 101, 1.25, 0, 0));
    QCOMPARE(tabela.rowCount(), 1);
}

// Each row puts one value into one column and gives the exact display text. Decimals use a comma,
// Altura and Pot. (W/Kg) show one decimal, and Pot. (W) shows none.
void TstExecucao::formatosDaTabela_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("salto") << int(TTabelaTmp::colSalto) << 12.0 << "12";
    QTest::newRow("tempo solo zero") << int(TTabelaTmp::colTempoSolo) << 0.0 << "0";
    QTest::newRow("tempo ar") << int(TTabelaTmp::colTempoAr) << 4113.0 << "4113";
    QTest::newRow("altura arredonda") << int(TTabelaTmp::colAltura) << 30.65625 << "30,7";
    QTest::newRow("altura pequena") << int(TTabelaTmp::colAltura) << 0.04 << "0,0";
    // 1.25 is exactly representable as a double, so this row tests that a true half rounds up to
    // 1,3.
    QTest::newRow("altura meio sobe") << int(TTabelaTmp::colAltura) << 1.25 << "1,3";
    QTest::newRow("potencia W") << int(TTabelaTmp::colPotenciaW) << 2976.834375 << "2977";
    // Negative power keeps its sign and rounds to the nearest whole watt: -1880.2 becomes -1880.
    QTest::newRow("potencia W negativa") << int(TTabelaTmp::colPotenciaW) << -1880.2 << "-1880";
    QTest::newRow("potencia W/kg") << int(TTabelaTmp::colPotenciaWKg) << 42.526205357 << "42,5";
}

void TstExecucao::formatosDaTabela()
{
    QFETCH(int, coluna);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    // Every field starts at zero. Only the column under test gets the value, and the default
    // branch covers colPotenciaWKg.
    TSalto s = Salto(1, 0, 0, 0, 0, 0);
    switch (coluna) {
    case TTabelaTmp::colSalto:
        s.Salto = int(valor);
        break;
    case TTabelaTmp::colTempoSolo:
        s.TempoSolo = int(valor);
        break;
    case TTabelaTmp::colTempoAr:
        s.TempoAr = int(valor);
        break;
    case TTabelaTmp::colAltura:
        s.Altura = valor;
        break;
    case TTabelaTmp::colPotenciaW:
        s.PotenciaW = valor;
        break;
    default:
        s.PotenciaWKg = valor;
        break;
    }
    TTabelaTmp tabela;
    tabela.Acrescentar(s);
    QCOMPARE(tabela.index(0, coluna).data().toString(), texto);
}

// Checks every field of a TSalto, including the byte fields and Avaliacao, so a partial reset is
// caught.
static bool TudoZero(const TSalto& s)
{
    return s.b0 == 0 && s.b1 == 0 && s.b2 == 0 && s.b3 == 0 && s.Avaliacao == 0 && s.Salto == 0 && s.Altura == 0
           && s.TempoSolo == 0 && s.TempoAr == 0 && s.PotenciaW == 0 && s.PotenciaWKg == 0;
}

// Fills all MAX_SALTOS entries, the table and the counter, then checks that ReiniciarExecucao
// zeroes them all. The check covers entries 0 through MAX_SALTOS inclusive.
void TstExecucao::reiniciarExecucao()
{
    auto d = std::make_unique<TDados>();
    TTabelaTmp tabela;
    QAbstractItemModelTester tester(&tabela, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 1; i <= MAX_SALTOS; ++i) {
        d->saltos[i] = Salto(i, 100, 500, 30.0, 2000, 30);
        // Avaliacao is set to a non-zero value so the reset is seen to clear it too.
        d->saltos[i].Avaliacao = 7;
        tabela.Acrescentar(d->saltos[i]);
    }
    d->saltos[0].Altura = 1;  // even a stray entry 0 is cleared
    d->contador = MAX_SALTOS;
    ReiniciarExecucao(*d, &tabela);
    QCOMPARE(d->contador, 0);
    for (int i = 0; i <= MAX_SALTOS; ++i)
        QVERIFY2(TudoZero(d->saltos[i]), qPrintable(QString::number(i)));
    QCOMPARE(tabela.rowCount(), 0);
    // A null table pointer is accepted; only the data is reset.
    ReiniciarExecucao(*d, nullptr);  // without a table
    QCOMPARE(d->contador, 0);
}

void TstExecucao::limparSaltosIntervaloVazio()
{
    auto d = std::make_unique<TDados>();
    for (int i = 1; i <= 10; ++i)
        d->saltos[i] = Salto(i, 1, 2, 3, 4, 5);
    // Start 5 is past end 4, an empty range, so no entry may change.
    LimparSaltos(*d, 5, 4);
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(d->saltos[i].Salto, i);
    // The range is inclusive at both ends: entries 3 and 4 are cleared, while 2 and 5 next to them
    // keep their values.
    LimparSaltos(*d, 3, 4);
    QVERIFY(TudoZero(d->saltos[3]) && TudoZero(d->saltos[4]));
    QCOMPARE(d->saltos[5].Salto, 5);
    QCOMPARE(d->saltos[2].Salto, 2);
}

void TstExecucao::parametrosPadrao()
{
    QTemporaryDir pasta;
    TParametrosColeta p;
    // Every field is preset to 77 so that each default below is seen to be written, not just left
    // over from construction.
    p.Duracao = p.NumSaltos = p.TempoIntervalo = p.TempoRegressivo = p.Sistema = p.InicioSalto = 77;
    p.AlturaMin = p.AlturaMax = 77;
    p.ExibirAvisos = true;
    p.CalculoPotencia = 1;
    p.Logar = true;
    p.Peso = 81.5;
    // Reading a file that does not exist must yield the defaults: 600, 10, 10, 0, 1.0, 100.0, 0,
    // 0, false, 0.
    LerParametrosColeta(TIniArquivo(pasta.filePath(QStringLiteral("nao-existe.conf"))), &p);
    QCOMPARE(p.Duracao, 600);
    QCOMPARE(p.NumSaltos, 10);
    QCOMPARE(p.TempoIntervalo, 10);
    QCOMPARE(p.TempoRegressivo, 0);
    QCOMPARE(p.AlturaMin, 1.0);
    QCOMPARE(p.AlturaMax, 100.0);
    QCOMPARE(p.Sistema, 0);
    QCOMPARE(p.InicioSalto, 0);
    QCOMPARE(p.ExibirAvisos, false);
    QCOMPARE(p.CalculoPotencia, 0);
    // Not from the file: the new-evaluation dialog sets them.
    QCOMPARE(p.Logar, true);
    QCOMPARE(p.Peso, 81.5);
}

void TstExecucao::parametrosDoArquivo_data()
{
    // The raw file bytes are written as they are, so the line endings and case are tested exactly.
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QList<double>>(
        "esperado");  // Duracao NumSaltos Intervalo Regressivo Min Max Sistema Inicio Avisos
    // The section and key names match whatever their case. CRLF line endings are read, and comma
    // decimals such as 12,5 convert.
    QTest::newRow("valores, secao em minusculas")
        << QByteArray("[parametros]\r\nduracao=30\r\nNUMSALTOS=3\r\nIntervalo=0\r\nTempoRegressivo=5\r\n"
                      "AlturaMin=12,5\r\nAlturaMax=60,25\r\nSistema=1\r\nInicioSalto=1\r\nExibirAvisos=1\r\n")
        << QList<double>{30, 3, 0, 5, 12.5, 60.25, 1, 1, 1};
    // A height that does not convert reads as -1. A period decimal such as 1.0 counts as not
    // converting, while the integer fields keep their defaults.
    QTest::newRow("alturas que nao convertem")
        << QByteArray("[Parametros]\nAlturaMin=abc\nAlturaMax=1.0\n") << QList<double>{600, 10, 10, 0, -1, -1, 0, 0, 0};
    // An integer value that is bad or empty falls back to its default, and so does a word such as
    // "sim" for a flag. A line with no '=' is ignored.
    QTest::newRow("inteiros que nao convertem")
        << QByteArray("[Parametros]\nDuracao=x\nNumSaltos=\nExibirAvisos=sim\nlixo sem igual\n")
        << QList<double>{600, 10, 10, 0, 1, 100, 0, 0, 0};
    // Keys under any other section are ignored, so all values stay at their defaults.
    QTest::newRow("outra secao") << QByteArray("[Outra]\nDuracao=5\n")
                                 << QList<double>{600, 10, 10, 0, 1, 100, 0, 0, 0};
}

void TstExecucao::parametrosDoArquivo()
{
    QFETCH(QByteArray, texto);
    QFETCH(QList<double>, esperado);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("orvalis.conf"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    TParametrosColeta p;
    LerParametrosColeta(TIniArquivo(caminho), &p);
    // The values are gathered as doubles in the same order as the expected list, so a single
    // QCOMPARE reports every field.
    const QList<double> lido = {double(p.Duracao),         double(p.NumSaltos),   double(p.TempoIntervalo),
                                double(p.TempoRegressivo), p.AlturaMin,           p.AlturaMax,
                                double(p.Sistema),         double(p.InicioSalto), double(p.ExibirAvisos)};
    QCOMPARE(lido, esperado);
}

QTEST_GUILESS_MAIN(TstExecucao)
#include "tst_execucao.moc"
