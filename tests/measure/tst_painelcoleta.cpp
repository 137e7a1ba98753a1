// The run's display: the live panels' two arrangements, the log panel (its file, its
// buttons) and the values shown back at zero when a run begins.
#include "common/dialogosroteiro.h"
#include "measure/painelcoleta.h"
#include "measure/ui/painelcoleta.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TstPainelColeta : public QObject {
    Q_OBJECT
private slots:
    // The two rows straddle the switch between arrangements: width 964 gives the wide one and 963
    // the narrow one.
    void arranjoDosPaineis_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<QRect>("tempoAr");
        QTest::addColumn<QRect>("potenciaWKg");
        QTest::addColumn<QRect>("altura");
        // Wide: TempoAr and PotenciaWKg are stacked in one column at x 592, and Altura sits beside
        // them at x 784.
        QTest::newRow("largo") << 964 << QRect(592, 10, 182, 134) << QRect(592, 154, 182, 134)
                               << QRect(784, 10, 170, 278);
        // Narrow: the two small panels move to x 400 with height 62, and Altura widens to 361 at x
        // 592.
        QTest::newRow("estreito") << 963 << QRect(400, 82, 182, 62) << QRect(400, 226, 182, 62)
                                  << QRect(592, 10, 361, 278);
    }
    void arranjoDosPaineis()
    {
        QFETCH(int, largura);
        QFETCH(QRect, tempoAr);
        QFETCH(QRect, potenciaWKg);
        QFETCH(QRect, altura);
        const TLayoutPaineis l = CalcularLayoutPaineis(largura);
        QCOMPARE(l.TempoAr, tempoAr);
        QCOMPARE(l.PotenciaWKg, potenciaWKg);
        QCOMPARE(l.Altura, altura);
        // The value label is always 25 less than the panel height, for example 134 - 25 = 109 in
        // the wide arrangement.
        QCOMPARE(l.alturaValor, tempoAr.height() - 25);
    }

    void arquivoDoLog()
    {
        // The name takes the date and the hours and minutes; the seconds (41) are dropped.
        QCOMPARE(NomeArquivoLog(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41))),
                 QStringLiteral("Orvalis-Log-20240305-0907.txt"));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("log.txt"));
        QVERIFY(GravarLinhasLog(arquivo, {QStringLiteral("*** INICIO ***"), QStringLiteral("Peso = 72,5")}));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each line is written followed by '\n'.
        QCOMPARE(f.readAll(), QByteArray("*** INICIO ***\nPeso = 72,5\n"));
        // A folder that does not exist: false, nothing left behind.
        QVERIFY(!GravarLinhasLog(dir.filePath(QStringLiteral("nao/existe.txt")), {QStringLiteral("x")}));
        // On a failed write no folder is created, not even the missing parent.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nao"))));
    }

    // Goes through the log panel's life: showing it, saving through the file dialog, cancelling,
    // clearing, then hiding it and resetting the values shown.
    void painelDeLog()
    {
        QTemporaryDir dir;
        TPainelColeta p;
        p.resize(1024, 560);
        p.show();
        p.Mostrar(true);
        QVERIFY(p.pnLog->isVisibleTo(&p));
        QVERIFY(p.pnLog->isEnabled());
        // The window is 1024 wide, yet with the log shown the panels take the narrow arrangement
        // at x 400. Hidden again, they go back to 592.
        QCOMPARE(p.pnTempoAr->x(), 400);  // the log panel leaves the narrow arrangement
        p.mmLog->appendPlainText(QStringLiteral("*** INICIO ***"));
        p.mmLog->appendPlainText(QStringLiteral("Sensor = 1"));
        const QString arquivo = dir.filePath(QStringLiteral("log.txt"));
        TDialogosRoteiro roteiro;
        roteiro.ResponderTexto(QString());  // cancelled: nothing written
        p.SalvarLog();
        QVERIFY(!QFile::exists(arquivo));
        // The file name suggested to the dialog starts with the log's name pattern.
        QVERIFY(roteiro.Perguntas().last().texto.startsWith(QStringLiteral("Orvalis-Log-")));
        roteiro.ResponderTexto(arquivo);
        // The button path must save the same way SalvarLog does: the memo's lines, each ending in
        // '\n'.
        p.findChild<QPushButton*>(QStringLiteral("btSalvarLog"))->click();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("*** INICIO ***\nSensor = 1\n"));
        p.findChild<QPushButton*>(QStringLiteral("btLimparLog"))->click();
        QVERIFY(p.mmLog->toPlainText().isEmpty());
        p.instPotenciaWKg->setText(QStringLiteral("12,34"));
        p.instErro->setText(QStringLiteral("Altura Máxima"));
        p.Mostrar(false);
        QVERIFY(!p.pnLog->isVisibleTo(&p));
        QVERIFY(!p.pnLog->isEnabled());
        QCOMPARE(p.pnTempoAr->x(), 592);
        // Mostrar(false) resets the values shown: power to 0,00, height to 0,0 and the error label
        // to empty.
        QCOMPARE(p.instPotenciaWKg->text(), QStringLiteral("0,00"));
        QCOMPARE(p.instAltura->text(), QStringLiteral("0,0"));
        QCOMPARE(p.instErro->text(), QString());
    }
};

QTEST_MAIN(TstPainelColeta)
#include "tst_painelcoleta.moc"
