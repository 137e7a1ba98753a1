// The group report's window, opened from the browser on the current evaluation's group and
// type: its lists and dates read the report again, a wrong period is said in the window, and
// its text and workbook exports write the files the user names.
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmrelatoriogrupo.h"
#include "common/dialogosroteiro.h"
#include "fixturagrupo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TstFrmRelatorioGrupo : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmDM> m_dm;

private slots:
    void initTestCase()
    {
        m_dm.reset(new TfrmDM(m_dir.path()));
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        QVERIFY2(PreencherGrupo(*m_dm, &erro), qPrintable(erro));
    }

    void abertoDaConsulta()
    {
        TfrmConsulta c(*m_dm);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QVERIFY(m_dm->tbAvaliacoes.FindKey({4}));
        bool aberto = false, ok = false;
        c.ExecutarRelatorioGrupo = [&](TfrmRelatorioGrupo* r) {
            aberto = true;
            // An evaluation older than a month ends the period on its own day.
            ok = r->cbGrupo->currentData().toInt() == 1 && r->cbTipo->currentData().toInt() == 1
                 && r->edAte->date() == QDate(2025, 3, 20) && r->edDe->date() == QDate(2025, 2, 18)
                 && r->dbGrupo->model()->rowCount() == 3;
            return 0;
        };
        c.btRelatorioGrupo->click();
        QVERIFY(aberto);
        QVERIFY(ok);
    }

    void filtrosLeemDeNovo()
    {
        TfrmRelatorioGrupo r(*m_dm, 1, 1, MAR31);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QCOMPARE(r.dbGrupo->model()->rowCount(), 3);
        QCOMPARE(r.dbGrupo->model()->index(0, 2).data().toString(), QStringLiteral("BIA"));
        QVERIFY(r.lbEstatisticas->text().startsWith(QStringLiteral("Média da Altura Máxima: 35,3 cm")));

        r.cbTipo->setCurrentIndex(r.cbTipo->findData(2));  // SJ: BIA alone
        QCOMPARE(r.dbGrupo->model()->rowCount(), 1);
        QCOMPARE(r.lbEstatisticas->text(),
                 QStringLiteral("Média da Altura Máxima: 29,0 cm    Desvio padrão: –    Avaliados: 1"));

        r.edDe->setDate(QDate(2025, 4, 2));  // after the end
        QCOMPARE(r.dbGrupo->model()->rowCount(), 0);
        QCOMPARE(r.lbEstatisticas->text(),
                 QStringLiteral("A data inicial (02/04/2025) é posterior à final (31/03/2025)"));
        QVERIFY(!r.btImprimir->isEnabled() && !r.btTexto->isEnabled() && !r.btExcel->isEnabled());

        r.edDe->setDate(QDate(2025, 3, 26));  // nothing in it
        QCOMPARE(r.lbEstatisticas->text(), QStringLiteral("Nenhuma avaliação do grupo no período"));
        QVERIFY(!r.btExcel->isEnabled());
        QTest::keyClick(&r, Qt::Key_Escape);
        QVERIFY(!r.isVisible());
    }

    void exportacoes()
    {
        TfrmRelatorioGrupo r(*m_dm, 1, 1, MAR31);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        TDialogosRoteiro roteiro;
        // The extension is added when the name lacks it.
        roteiro.ResponderTexto(m_dir.filePath(QStringLiteral("grupo")));
        r.btTexto->click();
        roteiro.ResponderTexto(m_dir.filePath(QStringLiteral("grupo.xlsx")));
        r.btExcel->click();
        QVERIFY2(!roteiro.HouveInesperada(), qPrintable(roteiro.Textos().join(QLatin1Char('|'))));
        QFile csv(m_dir.filePath(QStringLiteral("grupo.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count('\n'), 4);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("grupo.xlsx"))).size() > 1000);
    }
};

QTEST_MAIN(TstFrmRelatorioGrupo)
#include "tst_frmrelatoriogrupo.moc"
