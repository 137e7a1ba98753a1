// The communication dialog end to end: the real window through the action's function, the
// real serial layer and orvalis-sim on a pseudo-terminal. The test succeeds while the
// simulator sends packets and fails with the dialog's message while it is silent.
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "link/deteccao.h"
#include "link/ui/frmconfcom.h"
#include "link/untProtocolo.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class TstFrmConfCOM : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void simuladorEnviando();
    void simuladorMudo();
    void portaEscolhidaPeloTeclado();

private:
    bool IniciarSimulador(const QStringList& cenario);
    // Runs the action; `agir` plays the user inside the modal dialog.
    bool Acao(TDeteccao& deteccao, const std::function<void(TfrmConfCOM&)>& agir);
    void Clicar(TfrmConfCOM& frm, int linha);

    QTemporaryDir m_dir;
    QString m_link;
    QProcess m_sim;
};

// The port's closing pause is replaced by a no-op, and the program's folders are formed under the
// temporary directory, where the "Serial" key these tests read and write also lives.
void TstFrmConfCOM::initTestCase()
{
    DefinirEsperaFechamento([](int) {});
    Pastas() = FormarPastas(m_dir.filePath(QStringLiteral("dados")));
    // Only the path is chosen here; each test's simulator creates the link at this path with -l.
    m_link = m_dir.filePath(QStringLiteral("orvalis-sim0"));
}

void TstFrmConfCOM::cleanup()
{
    // simuladorEnviando leaves the global port open after confirming, so it is closed here, and
    // the simulator is stopped so that the next test can start a new one on the same link path.
    FecharPorta(PortaSerial);
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        m_sim.waitForFinished(5000);
    }
}

bool TstFrmConfCOM::IniciarSimulador(const QStringList& cenario)
{
    m_sim.start(QStringLiteral(ORVALIS_SIM), QStringList{QStringLiteral("-q"), QStringLiteral("-l"), m_link} + cenario);
    if (!m_sim.waitForStarted(5000))
        return false;
    // Polls up to 250 × 20 ms, about 5 s, for the simulator's link, so the dialog does not build
    // its port list before the path exists.
    for (int i = 0; i < 250 && !QFileInfo(m_link).isSymLink(); ++i)
        QThread::msleep(20);
    return QFileInfo(m_link).isSymLink();
}

void TstFrmConfCOM::Clicar(TfrmConfCOM& frm, int linha)
{
    // QVERIFY inside this void helper only returns from the helper on failure, and the calling
    // test goes on.
    QTreeWidgetItem* item = frm.lbPortas->topLevelItem(linha);
    QVERIFY(item);
    const QRect r = frm.lbPortas->visualItemRect(item);
    // Clicks the centre of the row's rectangle in viewport coordinates, so the selection goes
    // through the tree's own mouse handling, as a user's click does.
    QTest::mouseClick(frm.lbPortas->viewport(), Qt::LeftButton, {}, r.center());
}

bool TstFrmConfCOM::Acao(TDeteccao& deteccao, const std::function<void(TfrmConfCOM&)>& agir)
{
    return ExecutarComunicacao(nullptr, deteccao, nullptr, [&](QWidget* w) {
        auto* frm = qobject_cast<TfrmConfCOM*>(w);
        QVERIFY(frm);
        QCOMPARE(frm->stLocalizando->text(), QStringLiteral("Localizando portas... aguarde."));
        // Teste is allowed to start enabled only when a port chosen in an earlier showing is still
        // held in PortaSelecionadaConfCOM.
        QVERIFY(!frm->btTeste->isEnabled() || !PortaSelecionadaConfCOM().isEmpty());
        QVERIFY(!frm->btConfirmar->isEnabled());
        // The wait for the interface shortened from 10 × 1000 ms.
        frm->Conf().PausaMs = 100;
        // With these values the test waits at most 20 × 100 ms = 2000 ms for packets.
        frm->Conf().PausasMax = 20;
        // Queued with a zero delay, so Preencher and the user's steps run once the modal dialog's
        // event loop is running, not before it.
        QTimer::singleShot(0, frm, [frm, agir] {
            frm->Preencher();
            agir(*frm);
        });
    });
}

void TstFrmConfCOM::simuladorEnviando()
{
    QVERIFY(IniciarSimulador({QStringLiteral("repetir 0 { salto 150 300; pausa 100 }")}));
    Configuracao().GravarTexto(SecaoParametros(), QStringLiteral("Serial"), m_link);
    // NomePorta is set to a name absent from the list, so the selected entry comes from the
    // "Serial" key, which the list marks with '*'.
    NomePorta = QStringLiteral("COM1");
    TDeteccao deteccao(TAcessoPorta{});
    TDialogosRoteiro roteiro;
    const bool r = Acao(deteccao, [&](TfrmConfCOM& frm) {
        QCOMPARE(frm.stLocalizando->text(), QStringLiteral("Portas Seriais localizadas no sistema:"));
        const auto achados = frm.lbPortas->findItems(m_link + QStringLiteral("*"), Qt::MatchExactly, 0);
        QCOMPARE(achados.size(), 1);
        QCOMPARE(achados.first()->text(1), QStringLiteral("Disponível"));
        QCOMPARE(frm.lbPortas->headerItem()->text(0), QStringLiteral("Porta"));
        QCOMPARE(frm.lbPortas->headerItem()->text(1), QStringLiteral("Disponibilidade"));
        QCOMPARE(frm.lbPortas->currentItem(), achados.first());
        // "Disponibilidade" shows whole, also after the window is fitted as the main window
        // places it.
        frm.adjustSize();
        const int largura = QFontMetrics(frm.lbPortas->font()).horizontalAdvance(QStringLiteral("Não disponível"));
        // QTRY is used because the column is fitted only after the layout events from adjustSize
        // have been processed.
        QTRY_VERIFY(frm.lbPortas->columnWidth(1) >= largura);
        QVERIFY(frm.lbPortas->header()->sectionPosition(1) + frm.lbPortas->columnWidth(1)
                <= frm.lbPortas->viewport()->width());
        QVERIFY(frm.btTeste->isEnabled());
        QCOMPARE(frm.btTeste->text(), QStringLiteral("&Teste de Comunicação"));
        if (!qEnvironmentVariableIsEmpty("ORVALIS_RETRATO"))
            frm.grab().save(qEnvironmentVariable("ORVALIS_RETRATO"));
        QTest::mouseClick(frm.btTeste, Qt::LeftButton);
        // The script records the message box instead of showing it, and exactly one text, the
        // success message, is expected.
        QCOMPARE(roteiro.Textos(), QStringList{TConfCOM::MensagemSucesso(m_link)});
        QVERIFY(!frm.btTeste->isEnabled());
        QVERIFY(frm.btConfirmar->isEnabled());
        QTest::mouseClick(frm.btConfirmar, Qt::LeftButton);
    });
    QVERIFY(r);
    // Confirming after a successful test takes the tested port as NomePorta, leaves it open and
    // recognised, and writes it to the "Serial" key.
    QCOMPARE(NomePorta, m_link);
    QVERIFY(PortaSerial && PortaSerial->IsOpen());
    QVERIFY(deteccao.InterfaceReconhecida());
    QCOMPARE(Configuracao().LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()), m_link);
    // The port is the simulator's: its packets arrive on it.
    QTRY_VERIFY_WITH_TIMEOUT(PortaSerial->BytesWaiting() >= 4, 3000);
}

void TstFrmConfCOM::simuladorMudo()
{
    QVERIFY(IniciarSimulador({QStringLiteral("--silencio")}));
    Configuracao().GravarTexto(SecaoParametros(), QStringLiteral("Serial"), m_link);
    NomePorta = QStringLiteral("/dev/anterior");
    TDeteccao deteccao(TAcessoPorta{});
    TDialogosRoteiro roteiro;
    const bool r = Acao(deteccao, [&](TfrmConfCOM& frm) {
        const auto achados = frm.lbPortas->findItems(m_link + QStringLiteral("*"), Qt::MatchExactly, 0);
        QCOMPARE(achados.size(), 1);
        // The starred row is the one already selected, so clicking it again turns Confirmar on
        // without a test.
        Clicar(frm, frm.lbPortas->indexOfTopLevelItem(achados.first()));
        QVERIFY(frm.btConfirmar->isEnabled());  // the port already selected
        QTest::mouseClick(frm.btTeste, Qt::LeftButton);
        QCOMPARE(roteiro.Textos(), QStringList{TConfCOM::MensagemSemInterface()});
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Comunicação"));
        // The button gets its caption back once the failed test ends.
        QCOMPARE(frm.btTeste->text(), QStringLiteral("&Teste de Comunicação"));
        QTest::mouseClick(frm.btCancelar, Qt::LeftButton);
    });
    QVERIFY(!r);
    // Cancelling keeps the old NomePorta and no open port, and the key is rewritten with that
    // name, replacing m_link.
    QCOMPARE(NomePorta, QStringLiteral("/dev/anterior"));
    QVERIFY(!PortaSerial);
    QVERIFY(!deteccao.InterfaceReconhecida());
    QCOMPARE(Configuracao().LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()),
             QStringLiteral("/dev/anterior"));
}

// Arrows in the list choose a port as a click does: "Teste de Comunicação" comes on, and
// "Confirmar" waits for the test of the new port.
void TstFrmConfCOM::portaEscolhidaPeloTeclado()
{
    TConfCOM conf{QString()};
    conf.Listar = [](const QString&) { return QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyS1")}; };
    conf.Pausar = [](int) {};
    TfrmConfCOM frm(conf);
    frm.show();
    frm.Preencher();
    QCOMPARE(frm.lbPortas->topLevelItemCount(), 2);
    frm.lbPortas->setFocus();
    // Home first, so that Down always moves from row 0 to row 1, whatever row was current.
    QTest::keyClick(frm.lbPortas, Qt::Key_Home);
    QTest::keyClick(frm.lbPortas, Qt::Key_Down);
    QCOMPARE(frm.lbPortas->indexOfTopLevelItem(frm.lbPortas->currentItem()), 1);
    // The keyboard choice reaches both the TConfCOM and the global selection kept between
    // showings.
    QCOMPARE(conf.Indice(), 1);
    QCOMPARE(PortaSelecionadaConfCOM(), QStringLiteral("ttyS1"));
    QVERIFY(frm.btTeste->isEnabled());
    QVERIFY(!frm.btConfirmar->isEnabled());
}

// QTEST_MAIN rather than the GUI-less variant, because these tests show real widgets and click on
// them.
QTEST_MAIN(TstFrmConfCOM)
#include "tst_frmconfcom.moc"
