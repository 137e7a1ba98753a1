// The roster import window: the columns' fields as matched and changed by the user, the
// outcome of every row, Cancelar writing nothing and Importar writing the new rows after the
// question about the refused ones.
#include "common/dialogosroteiro.h"
#include "common/configuracao.h"
#include "export/ui/frmimportaravaliados.h"
#include "store/ui/frmnovaavaliacao.h"
#include "store/untDM.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

class TstFrmImportarAvaliados : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    static TTabelaImportada Tabela()
    {
        return LerCsvImportado("Nome;Sexo;Nascimento;Time\nAna;F;01/01/2001;A\nBia;?;01/01/2002;B\n"
                               "Caio;M;01/01/2003;C\n");
    }

private slots:
    void initTestCase() { Pastas().ArquivoConfig = m_dir.filePath(QStringLiteral("orvalis.conf")); }

    void colunasEResultados()
    {
        TfrmDM dm(m_dir.path());
        TfrmImportarAvaliados f(dm, Tabela(), QStringLiteral("rol.csv"), QDate(2026, 12, 13));
        QCOMPARE(f.cbCampos.size(), 4);
        QCOMPARE(f.cbCampos.at(3)->currentText(), QStringLiteral("(ignorar)"));  // "Time" matches nothing
        QCOMPARE(f.lbContagem->text(), QStringLiteral("2 novo(s), 0 já cadastrado(s), 1 recusado(s)"));
        QCOMPARE(f.grLinhas->item(1, 1)->text(), QStringLiteral("recusado"));
        // The user reads the team column as the sport.
        f.cbCampos.at(3)->setCurrentIndex(f.cbCampos.at(3)->findText(QStringLiteral("Modalidade")));
        QCOMPARE(f.grLinhas->item(0, 5)->text(), QStringLiteral("A"));

        f.cbGrupo->setCurrentIndex(1);
        f.btCancelar->click();
        QCOMPARE(dm.tbAvaliados.RecordCount(), 0);
        QCOMPARE(LerGrupoPadraoNovaAvaliacao(Configuracao()), 0);
    }

    void importarPerguntaPelasRecusadas()
    {
        TfrmDM dm(m_dir.path());
        dm.tbGrupos.Append();
        dm.tbGrupos.DefinirValor(QStringLiteral("Grupo"), 5);
        dm.tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("SUB-17"));
        QString erro;
        QVERIFY2(dm.tbGrupos.Post(&erro), qPrintable(erro));
        TfrmImportarAvaliados f(dm, Tabela(), QStringLiteral("rol.csv"), QDate(2026, 12, 13));
        f.cbGrupo->setCurrentIndex(f.cbGrupo->findData(5));
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbNao);
        f.btImportar->click();
        QCOMPARE(dm.tbAvaliados.RecordCount(), 0);
        roteiro.Responder(mbSim);
        roteiro.Responder(mbOK);
        f.btImportar->click();
        QVERIFY(!roteiro.HouveInesperada());
        QCOMPARE(roteiro.Textos().at(2), QStringLiteral("2 avaliado(s) importado(s)."));
        QCOMPARE(f.Gravadas(), 2);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // The group chosen is where the next new evaluation starts.
        QCOMPARE(LerGrupoPadraoNovaAvaliacao(Configuracao()), 5);
        TfrmNovaAvaliacao nova(dm);
        QCOMPARE(nova.cpGrupo->currentText(), QStringLiteral("5"));
    }
};

QTEST_MAIN(TstFrmImportarAvaliados)
#include "tst_frmimportaravaliados.moc"
