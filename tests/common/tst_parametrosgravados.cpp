// The run parameters' key table: each key read under its name, the value a missing or
// unreadable key takes, and the same key written back.
#include "common/iniarquivo.h"
#include "common/parametrosgravados.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each data row gives a key, the text written for it under [Parametros], and the text that key
// must have after a full read and write back. A null `gravado` leaves the key out of the file.
class TstParametrosGravados : public QObject {
    Q_OBJECT
private slots:
    void chave_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("gravado");  // null: the key is not in the file
        QTest::addColumn<QString>("lido");
        // A default-constructed QString is null. Rows that pass `falta` are the ones whose key
        // line is skipped by the isNull() check in chave().
        const QString falta;
        QTest::newRow("Duracao") << "Duracao"
                                 << "45"
                                 << "45";
        QTest::newRow("Duracao ausente") << "Duracao" << falta << "600";
        // Text that is not a number in Duracao reads as 600, the same value as a missing key. So
        // Duracao is parsed as a number and falls back when parsing fails.
        QTest::newRow("Duracao não numérica") << "Duracao"
                                              << "abc"
                                              << "600";
        QTest::newRow("NumSaltos") << "NumSaltos"
                                   << "3"
                                   << "3";
        QTest::newRow("NumSaltos ausente") << "NumSaltos" << falta << "10";
        // A written zero comes back as 0 and not as the missing-key default of 10, so zero counts
        // as a real value here.
        QTest::newRow("Intervalo zero") << "Intervalo"
                                        << "0"
                                        << "0";
        QTest::newRow("Intervalo ausente") << "Intervalo" << falta << "10";
        // Heights keep the comma decimal form on the round trip, and the missing-key defaults come
        // back with one decimal ("1,0", "100,0").
        QTest::newRow("AlturaMin") << "AlturaMin"
                                   << "2,5"
                                   << "2,5";
        QTest::newRow("AlturaMin ausente") << "AlturaMin" << falta << "1,0";
        // Unlike Duracao, an unreadable AlturaMax comes back unchanged. This key is carried as
        // text, not parsed.
        QTest::newRow("AlturaMax texto como está") << "AlturaMax"
                                                   << "x"
                                                   << "x";
        QTest::newRow("AlturaMax ausente") << "AlturaMax" << falta << "100,0";
        QTest::newRow("TempoRegressivo") << "TempoRegressivo"
                                         << "5"
                                         << "5";
        QTest::newRow("TempoRegressivo ausente") << "TempoRegressivo" << falta << "0";
        QTest::newRow("Sistema") << "Sistema"
                                 << "1"
                                 << "1";
        QTest::newRow("InicioSalto") << "InicioSalto"
                                     << "1"
                                     << "1";
        QTest::newRow("InicioSalto ausente") << "InicioSalto" << falta << "0";
        QTest::newRow("CalculoPotencia ausente") << "CalculoPotencia" << falta << "0";
        QTest::newRow("ExibirAvisos") << "ExibirAvisos"
                                      << "1"
                                      << "1";
        QTest::newRow("ExibirAvisos ausente") << "ExibirAvisos" << falta << "0";
    }
    // The expected value is checked only in the file written by GravarParametrosGravados, so each
    // row tests the reader and the writer together. The "?" default makes a key the writer left
    // out show as "?", which matches no expected value.
    void chave()
    {
        QFETCH(QString, chave);
        QFETCH(QString, gravado);
        QFETCH(QString, lido);
        // The folder and both files are removed when the row ends, so each row starts empty.
        QTemporaryDir pasta;
        QFile f(pasta.filePath("entrada.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Parametros]\n");
        if (!gravado.isNull())
            f.write((chave + '=' + gravado + '\n').toUtf8());
        // The file is closed before TIniArquivo opens it, so the written bytes are on disk when it
        // is read.
        f.close();
        const TParametrosGravados p = LerParametrosGravados(TIniArquivo(f.fileName()));
        TIniArquivo saida(pasta.filePath("saida.conf"));
        GravarParametrosGravados(saida, p);
        QCOMPARE(saida.LerTexto("Parametros", chave, "?"), lido);
    }
};

QTEST_MAIN(TstParametrosGravados)
#include "tst_parametrosgravados.moc"
