// The backup window over the real data module: its controls follow the rules, and a
// restore made while the data module is open closes its tables, swaps the files and
// reopens them with the restored data.
#include "backup/ui/frmbackup.h"
#include "common/dialogosroteiro.h"
#include "fixturabackup.h"
#include "store/untDM.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Exercises TfrmBackup as a real window. One test uses only a counter hook over a plain data
// folder; the other wires the hooks to an open TfrmDM through GanchosBackupDM.
class TstFrmBackup : public QObject {
    Q_OBJECT

private slots:
    void controlesSeguemAsRegras();
    void restauracaoComBancoAberto();
};

void TstFrmBackup::controlesSeguemAsRegras()
{
    QTemporaryDir raiz;
    const QString dados = raiz.filePath(QStringLiteral("dados"));
    QString erro;
    QVERIFY2(CriarPastaDados(dados, 2, &erro), qPrintable(erro));
    const QString backups = raiz.filePath(QStringLiteral("Backups"));
    int zerados = 0;
    TGanchosBackup g;
    // Only the counter hook is set, so the count shows how many successful operations reset it.
    g.ZerarContador = [&zerados] { ++zerados; };
    TfrmBackup frm(dados, backups, g);
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Backup"));
    QVERIFY(frm.rbSalvar->isChecked());
    QVERIFY(!frm.btIniciar->isEnabled());
    QCOMPARE(frm.btCancelar->text(), QStringLiteral("C&ancelar"));

    // Created after the window is shown and before the first click, so it answers the file dialog
    // that btAbrir opens.
    TDialogosRoteiro roteiro;
    const QString zip = QDir(backups).filePath(QStringLiteral("copia.zip"));
    roteiro.ResponderTexto(zip);
    QTest::mouseClick(frm.btAbrir, Qt::LeftButton);
    QCOMPARE(frm.cpCaminho->text(), zip);
    QVERIFY(frm.btIniciar->isEnabled());
    QTest::mouseClick(frm.btIniciar, Qt::LeftButton);
    QCOMPARE(roteiro.Textos().last(), QStringLiteral("Backup efetuado com sucesso!"));
    QCOMPARE(frm.btCancelar->text(), QStringLiteral("&Fechar"));
    QVERIFY(frm.btCancelar->isEnabled());
    QVERIFY(!frm.btIniciar->isEnabled());
    // Exactly one reset for the one successful backup.
    QCOMPARE(zerados, 1);
    QVERIFY(QFileInfo::exists(zip));

    // The other choice empties the path; a typed path enables nothing.
    QTest::mouseClick(frm.rbRestaurar, Qt::LeftButton);
    QVERIFY(frm.rbRestaurar->isChecked());
    QVERIFY(frm.cpCaminho->text().isEmpty());
    // Typed text reaches the controller, which gets Caminho equal to zip, but typing never enables
    // start.
    QTest::keyClicks(frm.cpCaminho, zip);
    QVERIFY(!frm.btIniciar->isEnabled());
    QCOMPARE(frm.Controle().Caminho(), zip);
    // Saves a picture of the window only when ORVALIS_RETRATO names a file.
    if (!qEnvironmentVariableIsEmpty("ORVALIS_RETRATO"))
        frm.grab().save(qEnvironmentVariable("ORVALIS_RETRATO"));
    // With no operation running, the cancel button closes the window.
    QTest::mouseClick(frm.btCancelar, Qt::LeftButton);
    QVERIFY(!frm.isVisible());
    QVERIFY(!roteiro.HouveInesperada());
}

void TstFrmBackup::restauracaoComBancoAberto()
{
    QTemporaryDir raiz;
    const QString dados = raiz.filePath(QStringLiteral("dados/"));
    QVERIFY(QDir().mkpath(dados));
    TfrmDM dm(dados);
    QVERIFY2(dm.BancoPronto(), qPrintable(dm.MensagemErro() + dm.DetalheErro()));
    const QString zip = raiz.filePath(QStringLiteral("copia.zip"));
    // The tables are closed around EfetuarBackup and reopened afterwards, so the archive is made
    // from the files while nothing holds them open.
    QVERIFY(dm.FecharTabelas());
    QVERIFY(EfetuarBackup(dados, zip).Ok());
    QVERIFY(dm.AbrirTabelas());

    // A new athlete after the backup.
    QString erro;
    // This athlete exists only after the backup; the count of one must drop to zero once the
    // restore swaps the files back.
    dm.tbAvaliados.Append();
    dm.tbAvaliados.DefinirValor(QStringLiteral("Avaliado"), 1);
    dm.tbAvaliados.DefinirValor(QStringLiteral("Nome"), QStringLiteral("DEPOIS DO BACKUP"));
    QVERIFY2(dm.tbAvaliados.Post(&erro), qPrintable(erro));
    QCOMPARE(dm.tbAvaliados.RecordCount(), 1);

    TDialogosRoteiro roteiro;
    int zerados = 0;
    // GanchosBackupDM makes the window close and reopen dm's own tables around the restore, and
    // adds the counter lambda as the reset hook.
    TfrmBackup frm(dados, raiz.filePath(QStringLiteral("Backups")), GanchosBackupDM(dm, [&zerados] { ++zerados; }));
    QTest::mouseClick(frm.rbRestaurar, Qt::LeftButton);
    roteiro.ResponderTexto(zip);
    QTest::mouseClick(frm.btAbrir, Qt::LeftButton);
    roteiro.Responder(mbSim);
    QTest::mouseClick(frm.btIniciar, Qt::LeftButton);
    QCOMPARE(roteiro.Textos().last(), QStringLiteral("Backup restaurado com sucesso!"));
    QCOMPARE(zerados, 1);
    // After the restore, dm is open again and reads the restored files, not the data it had
    // before.
    QVERIFY(dm.TabelasAbertas());
    QCOMPARE(dm.tbAvaliados.RecordCount(), 0);
}

// Needs a GUI application because the window is shown and clicked.
QTEST_MAIN(TstFrmBackup)
#include "tst_frmbackup.moc"
