// Number and date forms: general form, display masks, printf forms, decimal text input.
#include "common/formatos.h"

#include <QtTest>

// Every row of floatParaTexto expects a comma as the decimal mark, at most 15 significant digits
// and no trailing zeros. Masks use '#' and '0' digit places, show ',' groups as '.', and round
// halves away from zero.
class TstFormatos : public QObject {
    Q_OBJECT
private slots:
    void floatParaTexto_data();
    void floatParaTexto();
    void formatarMascara_data();
    void formatarMascara();
    void formatarPrintf();
    void textoParaFloat_data();
    void textoParaFloat();
    void datas();
};

void TstFormatos::floatParaTexto_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("altura") << 30.65625 << "30,65625";
    QTest::newRow("inteiro") << 70.0 << "70";
    QTest::newRow("duas casas") << 1523.87 << "1523,87";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negativo") << -2.5 << "-2,5";
    QTest::newRow("15 algarismos") << 42.526205357142864 << "42,5262053571429";
    // 0.1 + 0.2 is stored as 0.30000000000000004; rounding to 15 significant digits drops the
    // binary noise and leaves 0,3.
    QTest::newRow("ruido binario some") << 0.1 + 0.2 << "0,3";
    QTest::newRow("um terco") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("15 algarismos inteiros") << 123456789012345.0 << "123456789012345";
    // 1e15 needs 16 integer digits, one more than the 15 kept, so it switches to the E form. A
    // value of 15 digits, as in the row above, stays fixed.
    QTest::newRow("16 algarismos: expoente") << 1e15 << "1E15";
    QTest::newRow("pequeno fixo") << 0.00001 << "0,00001";
    // 0.00001 still prints in fixed form, but 1.5e-7 is printed with an exponent. The switch for
    // small values therefore falls somewhere between these two magnitudes.
    QTest::newRow("pequeno com expoente") << 1.5e-7 << "1,5E-7";
    // Rounding to 15 digits turns the run of nines into a carry through every place: 0,999…9
    // becomes 1, not 1,00….
    QTest::newRow("arredonda para cima no 15o") << 0.9999999999999999 << "1";
}

void TstFormatos::floatParaTexto()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FloatParaTexto(valor), texto);
}

void TstFormatos::formatarMascara_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    QTest::newRow("altura") << 30.65625 << "##0.0"
                            << "30,7";
    QTest::newRow("menor que um") << 0.04 << "##0.0"
                                  << "0,0";
    // 1.25 is exact in binary, so this is a true half: it rounds up to 1,3, and -1.25 goes to -1,3
    // rather than toward zero.
    QTest::newRow("meio sobe") << 1.25 << "##0.0"
                               << "1,3";
    QTest::newRow("meio negativo se afasta do zero") << -1.25 << "##0.0"
                                                     << "-1,3";
    QTest::newRow("potencia") << 2976.834375 << "##0"
                              << "2977";
    QTest::newRow("tempo") << 4113.0 << "###0"
                           << "4113";
    QTest::newRow("zero inteiro") << 0.0 << "###0"
                                  << "0";
    QTest::newRow("milhares") << 1234567.891 << "#,##0.00"
                              << "1.234.567,89";
    QTest::newRow("milhares pequeno") << 999.5 << "#,##0.00"
                                      << "999,50";
    QTest::newRow("cinco casas") << 42.5262 << "##0.00000"
                                 << "42,52620";
    QTest::newRow("zeros a esquerda") << 7.0 << "00"
                                      << "07";
    // 99.96 rounds to 100.0, and the carry adds an integer digit that the '##0' part has room for.
    QTest::newRow("vai um em todas as casas") << 99.96 << "##0.0"
                                              << "100,0";
    // Only the section before ';' is applied to a positive value.
    QTest::newRow("secao negativa ignorada") << 5.0 << "0.0;(0.0)"
                                             << "5,0";
}

void TstFormatos::formatarMascara()
{
    QFETCH(double, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QCOMPARE(FormatarMascara(valor, mascara), texto);
}

void TstFormatos::formatarPrintf()
{
    QCOMPARE(Formatar("%6.1f", 30.65625), QStringLiteral("  30,7"));
    QCOMPARE(Formatar("%6.0f", 2976.834375), QStringLiteral("  2977"));
    QCOMPARE(Formatar("%6.2f", 42.526205357), QStringLiteral(" 42,53"));
    QCOMPARE(Formatar("%6d", 500), QStringLiteral("   500"));
    // -0.04 rounds to zero at one decimal place, but the minus sign is kept. The width of 6 counts
    // the sign and the comma.
    QCOMPARE(Formatar("%6.1f", -0.04), QStringLiteral("  -0,0"));
    QCOMPARE(FormatarFixo(2.5, 2), QStringLiteral("2,50"));
    QCOMPARE(FormatarFixo(1.0, 0), QStringLiteral("1"));
}

void TstFormatos::textoParaFloat_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ok");
    // ok is the strict result, which accepts only a comma as the decimal mark. okLivre is the
    // looser parser, which also takes a point.
    QTest::addColumn<bool>("okLivre");  // TextoParaFloatLivre (also a point)
    QTest::addColumn<double>("valor");
    QTest::newRow("virgula") << "1,0" << true << true << 1.0;
    QTest::newRow("ponto") << "1.0" << false << true << 1.0;
    QTest::newRow("letras") << "abc" << false << false << 0.0;
    QTest::newRow("vazio") << "" << false << false << 0.0;
    QTest::newRow("brancos em volta") << " 72,5 " << true << true << 72.5;
    QTest::newRow("negativo") << "-3,25" << true << true << -3.25;
    QTest::newRow("so decimais") << ",5" << true << true << 0.5;
    // Neither parser accepts a '.' thousands group, so a value written with one is rejected
    // outright instead of being misread.
    QTest::newRow("milhares nao") << "1.000,5" << false << false << 0.0;
    QTest::newRow("duas virgulas") << "1,0,0" << false << false << 0.0;
    QTest::newRow("lixo no fim") << "12,5kg" << false << false << 0.0;
    QTest::newRow("so sinal") << "-" << false << false << 0.0;
    QTest::newRow("expoente") << "1,5E3" << true << true << 1500.0;
    // 1E999 is beyond the range of a double; both parsers reject it rather than yield infinity.
    QTest::newRow("infinito nao") << "1E999" << false << false << 0.0;
}

void TstFormatos::textoParaFloat()
{
    QFETCH(QString, texto);
    QFETCH(bool, ok);
    QFETCH(bool, okLivre);
    QFETCH(double, valor);
    // Seeding with 123 shows whether a failed parse wrote to the output.
    double v = 123.0;
    QCOMPARE(TextoParaFloat(texto, &v), ok);
    QCOMPARE(v, ok ? valor : 123.0);  // left alone on failure
    double l = 123.0;
    QCOMPARE(TextoParaFloatLivre(texto, &l), okLivre);
    QCOMPARE(l, okLivre ? valor : 123.0);
    // TextoParaFloatDef follows the strict parser: a point-decimal text gives the default.
    QCOMPARE(TextoParaFloatDef(texto, -1.0), ok ? valor : -1.0);
}

void TstFormatos::datas()
{
    // Dates are dd/MM/yyyy, and a null date formats as an empty string. Impossible dates such as
    // 31/02 and ISO text are both invalid. TextoParaIntDef trims spaces but rejects a comma.
    QCOMPARE(FormatarData(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    QCOMPARE(FormatarData(QDate()), QString());
    QCOMPARE(TextoParaData(QStringLiteral("07/03/2026")), QDate(2026, 3, 7));
    QVERIFY(!TextoParaData(QStringLiteral("31/02/2026")).isValid());
    QVERIFY(!TextoParaData(QStringLiteral("2026-03-07")).isValid());
    QCOMPARE(TextoParaIntDef(QStringLiteral(" 42 "), 0), 42);
    QCOMPARE(TextoParaIntDef(QStringLiteral("4,2"), -1), -1);
}

QTEST_GUILESS_MAIN(TstFormatos)
#include "tst_formatos.moc"
