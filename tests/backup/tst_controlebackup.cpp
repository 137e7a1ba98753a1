// The backup dialog's rules without its window: choices, browse checks, start, messages,
// the tables closed and reopened around each operation, and the backup-counter reset.
#include "backup/controlebackup.h"
#include "common/dialogosroteiro.h"
#include "fixturabackup.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// TstControleBackup drives TControleBackup with no window. Its hooks log each call into m_eventos,
// and a TDialogosRoteiro answers and records every dialog. Each test then checks three things
// together: the order of hook calls, the texts and titles of the messages, and the enabled state
// of the start and cancel buttons.
class TstControleBackup : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. It makes a fresh temporary root with a data folder built by
    // CriarPastaDados, installs a new script, and clears the log and both failure flags. Every
    // test therefore starts with hooks that succeed unless it sets a flag itself.
    void init();
    void abrirCriaPastaEPropoeNomes();
    void procurar_data();
    void procurar();
    void caminhoDigitadoNaoHabilita();
    void backupComSucesso();
    void backupRecusado_data();
    void backupRecusado();
    void backupFalhaReabreTabelas();
    void restauracaoRecusadaPeloUsuario();
    void restauracaoComSucesso();
    void restauracaoFalhaReabreTabelas();
    void fecharTabelasFalha();
    void tabelasNaoReabrem_data();
    void tabelasNaoReabrem();

private:
    // The data folder under the current temporary root; NovoControle passes it unless a test gives
    // another folder.
    QString Dados() const { return m_raiz->filePath(QStringLiteral("dados")); }
    // The backups folder sits under docs/ and is not created by init, so
    // abrirCriaPastaEPropoeNomes can see it appear only after Abrir.
    QString Backups() const { return m_raiz->filePath(QStringLiteral("docs/Backups")); }
    // Builds a controller whose four hooks append "fechar", "abrir", "zerar" and "perdidas" to
    // m_eventos. The close and open hooks report failure while m_fecharFalha or m_abrirFalha is
    // set. The controller comes back already opened.
    std::unique_ptr<TControleBackup> NovoControle(const QString& pastaDados = QString());
    // Chooses a file through the browse button, answering the file dialog with `caminho`.
    void Procurar(TControleBackup& c, const QString& caminho);

    // Replacing this pointer in init deletes the previous test's folder tree before the new one is
    // used.
    std::unique_ptr<QTemporaryDir> m_raiz;
    std::unique_ptr<TDialogosRoteiro> m_roteiro;
    // Only NovoControle's hooks write here, so an empty list proves the controller never closed
    // the tables.
    QStringList m_eventos;  // hook calls in order
    // Read by the close hook at call time, so a test may set it after building the controller and
    // before Iniciar.
    bool m_fecharFalha = false;
    bool m_abrirFalha = false;
};

void TstControleBackup::init()
{
    m_raiz = std::make_unique<QTemporaryDir>();
    QString erro;
    QVERIFY2(CriarPastaDados(Dados(), 2, &erro), qPrintable(erro));
    // The old script is destroyed before the new one is built; if the order were reversed, the old
    // one would reinstall its predecessor over the new script.
    m_roteiro.reset();  // the old script reinstalls what it replaced
    m_roteiro = std::make_unique<TDialogosRoteiro>();
    m_eventos.clear();
    m_fecharFalha = false;
    m_abrirFalha = false;
}

std::unique_ptr<TControleBackup> TstControleBackup::NovoControle(const QString& pastaDados)
{
    TGanchosBackup g;
    g.FecharTabelas = [this] {
        m_eventos << QStringLiteral("fechar");
        return !m_fecharFalha;
    };
    g.AbrirTabelas = [this] {
        m_eventos << QStringLiteral("abrir");
        return !m_abrirFalha;
    };
    g.ZerarContador = [this] { m_eventos << QStringLiteral("zerar"); };
    g.TabelasPerdidas = [this] { m_eventos << QStringLiteral("perdidas"); };
    // Abrir runs here, so every test sees the backups folder already created and the dialog in its
    // initial save choice.
    auto c = std::make_unique<TControleBackup>(pastaDados.isEmpty() ? Dados() : pastaDados, Backups(), g);
    c->Abrir();
    return c;
}

void TstControleBackup::Procurar(TControleBackup& c, const QString& caminho)
{
    m_roteiro->ResponderTexto(caminho);
    c.Procurar();
}

// Abrir creates the missing backups folder and starts in save mode with start disabled. Two
// cancelled browses, one per choice, record what each file dialog proposed and leave the path
// empty.
void TstControleBackup::abrirCriaPastaEPropoeNomes()
{
    QVERIFY(!QFileInfo::exists(Backups()));
    auto c = NovoControle();
    QVERIFY(QFileInfo(Backups()).isDir());
    QVERIFY(!c->Restaurar());
    QVERIFY(!c->IniciarHabilitado());
    QVERIFY(c->CancelarHabilitado());
    QCOMPARE(c->TextoCancelar(), QStringLiteral("C&ancelar"));

    Procurar(*c, QString());  // cancelled
    c->EscolherRestaurar();
    Procurar(*c, QString());
    const auto& p = m_roteiro->Perguntas();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].tipo, QStringLiteral("salvar"));
    QCOMPARE(p[0].titulo, QStringLiteral("Salvar"));
    // The proposed save name carries today's date as ddMMyy, e.g. 5 March 2025 gives
    // Orvalis-050325.zip inside the backups folder.
    QCOMPARE(p[0].texto, QDir(Backups()).filePath(QStringLiteral("Orvalis-")
                                                  + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
                                                  + QStringLiteral(".zip")));
    QCOMPARE(p[1].tipo, QStringLiteral("abrir"));
    QCOMPARE(p[1].titulo, QStringLiteral("Restaurar"));
    QCOMPARE(p[1].texto, QDir(Backups()).filePath(QStringLiteral("orvalis.zip")));
    QVERIFY(!c->IniciarHabilitado());
    QVERIFY(c->Caminho().isEmpty());
}

void TstControleBackup::procurar_data()
{
    QTest::addColumn<bool>("restaurar");
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<bool>("habilita");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("salvar em pasta existente") << false << "docs/Backups/novo.zip" << true << "";
    QTest::newRow("salvar com qualquer extensao") << false << "docs/Backups/novo.ZIP" << true << "";
    QTest::newRow("salvar em pasta inexistente")
        << false << "nada/novo.zip" << false << "Caminho não encontrado ou inválido!";
    QTest::newRow("restaurar existente") << true << "dados/orvalis.conf" << true << "";
    QTest::newRow("restaurar inexistente") << true << "docs/Backups/nada.zip" << false << "Arquivo não encontrado!";
}

void TstControleBackup::procurar()
{
    QFETCH(bool, restaurar);
    QFETCH(QString, relativo);
    QFETCH(bool, habilita);
    QFETCH(QString, mensagem);
    auto c = NovoControle();
    if (restaurar)
        c->EscolherRestaurar();
    Procurar(*c, m_raiz->filePath(relativo));
    QCOMPARE(c->Caminho(), m_raiz->filePath(relativo));
    QCOMPARE(c->IniciarHabilitado(), habilita);
    const auto& p = m_roteiro->Perguntas();
    // One prompt is the file dialog itself; a second appears only when an error box follows it.
    QCOMPARE(p.size(), mensagem.isEmpty() ? 1 : 2);
    if (!mensagem.isEmpty()) {
        QCOMPARE(p[1].texto, mensagem);
        QCOMPARE(p[1].titulo, QStringLiteral("Erro"));
    }
    // Switching the choice empties the path and disables the start again.
    if (restaurar)
        c->EscolherSalvar();
    else
        c->EscolherRestaurar();
    QVERIFY(c->Caminho().isEmpty());
    QVERIFY(!c->IniciarHabilitado());
    // Neither browsing nor switching the choice ever calls a hook.
    QVERIFY(m_eventos.isEmpty());
}

// A path set without the browse button is stored but never enables start and shows no dialog.
void TstControleBackup::caminhoDigitadoNaoHabilita()
{
    auto c = NovoControle();
    c->DefinirCaminho(QDir(Backups()).filePath(QStringLiteral("x.zip")));
    QVERIFY(!c->IniciarHabilitado());
    QVERIFY(m_roteiro->Perguntas().isEmpty());
}

void TstControleBackup::backupComSucesso()
{
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("copia.zip"));
    Procurar(*c, zip);
    QVERIFY(c->IniciarHabilitado());
    // Clearing the script drops the browse prompt, so Textos afterwards holds only what Iniciar
    // showed.
    m_roteiro->Limpar();
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos(), QStringList{QStringLiteral("Backup efetuado com sucesso!")});
    QCOMPARE(m_roteiro->Perguntas().first().titulo, QStringLiteral("Atenção"));
    // The counter is reset only after the tables have reopened.
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir"), QStringLiteral("zerar")}));
    QVERIFY(!m_roteiro->HouveInesperada());
    // The written archive lists nine entries.
    QCOMPARE(NomesUnzip(zip).size(), 9);
    // After a success the cancel button turns into close and start is disabled until the next
    // browse.
    QCOMPARE(c->TextoCancelar(), QStringLiteral("&Fechar"));
    QVERIFY(c->CancelarHabilitado());
    QVERIFY(!c->IniciarHabilitado());
    QVERIFY(c->HouveSucesso());
    // A new browse puts the cancel caption back.
    Procurar(*c, zip);
    QCOMPARE(c->TextoCancelar(), QStringLiteral("C&ancelar"));
    QVERIFY(c->IniciarHabilitado());
}

// Each path passes the browse check but is refused by Iniciar: one has an upper-case extension,
// one has no extension, and one is in a folder deleted after browsing.
void TstControleBackup::backupRecusado_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("ZIP") << "docs/Backups/copia.ZIP"
                         << "Nome de arquivo inválido!\rArquivo deve ter extensão .zip";
    QTest::newRow("sem extensao") << "docs/Backups/copia"
                                  << "Nome de arquivo inválido!\rArquivo deve ter extensão .zip";
    QTest::newRow("pasta sumiu") << "docs/Sumiu/copia.zip"
                                 << "Caminho não encontrado ou inválido!";
}

void TstControleBackup::backupRecusado()
{
    QFETCH(QString, relativo);
    QFETCH(QString, mensagem);
    auto c = NovoControle();
    // The folder exists while browsing so the path is accepted, and is removed before Iniciar so
    // only the start can find it missing.
    QVERIFY(QDir().mkpath(m_raiz->filePath(QStringLiteral("docs/Sumiu"))));
    Procurar(*c, m_raiz->filePath(relativo));
    QVERIFY(c->IniciarHabilitado());
    QVERIFY(QDir(m_raiz->filePath(QStringLiteral("docs/Sumiu"))).removeRecursively());
    m_roteiro->Limpar();
    // A Retrato of the whole root taken before Iniciar must equal the one after, proving a refused
    // start writes nothing anywhere.
    const auto antes = Retrato(m_raiz->path());
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos(), QStringList{mensagem});
    QCOMPARE(m_roteiro->Perguntas().first().titulo, QStringLiteral("Atenção"));
    QVERIFY(m_eventos.isEmpty());  // the tables were never closed
    // A refused start disables Iniciar until a new browse, while cancel stays usable.
    QVERIFY(!c->IniciarHabilitado());
    QVERIFY(c->CancelarHabilitado());
    QCOMPARE(Retrato(m_raiz->path()), antes);
}

// A data folder with nothing in it makes the archive step fail after the tables were closed. The
// tables are still reopened, the counter is not reset, and start stays enabled with its cancel
// caption so the user can retry.
void TstControleBackup::backupFalhaReabreTabelas()
{
    const QString vazia = m_raiz->filePath(QStringLiteral("vazia"));
    QVERIFY(QDir().mkpath(vazia));
    auto c = NovoControle(vazia);
    Procurar(*c, QDir(Backups()).filePath(QStringLiteral("copia.zip")));
    m_roteiro->Limpar();
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos(), QStringList{QStringLiteral("Erro ao efetuar backup. Tente novamente!!")});
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir")}));
    QVERIFY(c->IniciarHabilitado());
    QVERIFY(c->CancelarHabilitado());
    QCOMPARE(c->TextoCancelar(), QStringLiteral("C&ancelar"));
    QVERIFY(!c->HouveSucesso());
}

// An evaluation is added after the backup, so the restore would lose data and must ask first.
// Answering no closes no table, changes no file and disables start.
void TstControleBackup::restauracaoRecusadaPeloUsuario()
{
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("copia.zip"));
    QVERIFY(EfetuarBackup(Dados(), zip).Ok());
    c->EscolherRestaurar();
    Procurar(*c, zip);
    QString erro;
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    const auto antes = Retrato(Dados());
    m_roteiro->Limpar();
    m_roteiro->Responder(mbNao);
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos(),
             QStringList{QStringLiteral("Os dados acrescentados após o último Backup serão perdidos. "
                                        "Deseja realmente continuar?")});
    // The confirmation offers yes and no; the script's mbNao answers it.
    QCOMPARE(m_roteiro->Perguntas().first().botoes, mbSim | mbNao);
    QVERIFY(m_eventos.isEmpty());
    QVERIFY(c->CancelarHabilitado());
    QVERIFY(!c->IniciarHabilitado());
    QCOMPARE(Retrato(Dados()), antes);
}

// The backup is taken with two evaluations in the folder. Two more are added, making four, and the
// restore must bring the folder back to the same Retrato as at backup time, with two evaluations
// again.
void TstControleBackup::restauracaoComSucesso()
{
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("copia.zip"));
    QVERIFY(EfetuarBackup(Dados(), zip).Ok());
    const auto naBackup = Retrato(Dados());
    QString erro;
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    QCOMPARE(ContarAvaliacoes(Dados()).first, 4);
    c->EscolherRestaurar();
    Procurar(*c, zip);
    m_roteiro->Limpar();
    m_roteiro->Responder(mbSim);
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos().last(), QStringLiteral("Backup restaurado com sucesso!"));
    // Two texts: the yes/no confirmation and the success message.
    QCOMPARE(m_roteiro->Textos().size(), 2);
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir"), QStringLiteral("zerar")}));
    QCOMPARE(Retrato(Dados()), naBackup);
    QCOMPARE(ContarAvaliacoes(Dados()).first, 2);
    QCOMPARE(c->TextoCancelar(), QStringLiteral("&Fechar"));
    QVERIFY(!c->IniciarHabilitado());
}

void TstControleBackup::restauracaoFalhaReabreTabelas()
{
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("ruim.zip"));
    // An archive holding one avmestre.db entry whose contents are junk bytes, so opening it as a
    // restore fails.
    QVERIFY(CriarZip(zip, {{QStringLiteral("avmestre.db"), QByteArray("lixo")}}));
    c->EscolherRestaurar();
    Procurar(*c, zip);
    const auto antes = Retrato(Dados());
    m_roteiro->Limpar();
    m_roteiro->Responder(mbSim);
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos().last(), QStringLiteral("Erro ao restaurar backup. Tente novamente!!"));
    // The failed restore still reopens the tables, skips the counter reset and leaves the data
    // folder as it was.
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir")}));
    QCOMPARE(Retrato(Dados()), antes);
    QVERIFY(c->IniciarHabilitado());
    QVERIFY(c->CancelarHabilitado());

    // The archive vanished after it was chosen: the start says so and touches nothing.
    QVERIFY(QFile::remove(zip));
    // Cleared so the second Iniciar's hook calls are checked on their own.
    m_eventos.clear();
    m_roteiro->Limpar();
    m_roteiro->Responder(mbSim);
    c->Iniciar();
    QCOMPARE(m_roteiro->Textos().last(), QStringLiteral("Arquivo não encontrado!"));
    QCOMPARE(m_roteiro->Perguntas().last().titulo, QStringLiteral("Atenção"));
    QVERIFY(m_eventos.isEmpty());
}

// When closing the tables fails, no archive is written, yet the open hook is still called. There
// is no reset and no success, and start stays enabled.
void TstControleBackup::fecharTabelasFalha()
{
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("copia.zip"));
    Procurar(*c, zip);
    m_fecharFalha = true;
    m_roteiro->Limpar();
    c->Iniciar();
    QVERIFY(!QFileInfo::exists(zip));
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir")}));
    QVERIFY(c->IniciarHabilitado());
    QVERIFY(c->CancelarHabilitado());
    QVERIFY(!c->HouveSucesso());
}

// The tables do not open again after the operation (its numbered message was shown by the
// hook): nothing claims success, the counter stays, and the program is told to end.
void TstControleBackup::tabelasNaoReabrem_data()
{
    QTest::addColumn<bool>("restaurar");
    QTest::newRow("backup") << false;
    QTest::newRow("restauração") << true;
}

// Backup asks no question, so an answer is queued only for the restore. The "sucesso" check is
// case-sensitive and runs over every text shown.
void TstControleBackup::tabelasNaoReabrem()
{
    QFETCH(bool, restaurar);
    auto c = NovoControle();
    const QString zip = QDir(Backups()).filePath(QStringLiteral("copia.zip"));
    if (restaurar) {
        QVERIFY(EfetuarBackup(Dados(), zip).Ok());
        c->EscolherRestaurar();
    }
    Procurar(*c, zip);
    m_roteiro->Limpar();
    if (restaurar)
        m_roteiro->Responder(mbSim);
    m_abrirFalha = true;
    c->Iniciar();
    for (const QString& t : m_roteiro->Textos())
        QVERIFY2(!t.contains(QStringLiteral("sucesso")), qPrintable(t));
    // The lost-tables hook runs right after the failed reopen, and the counter hook is skipped.
    QCOMPARE(m_eventos, (QStringList{QStringLiteral("fechar"), QStringLiteral("abrir"), QStringLiteral("perdidas")}));
    QVERIFY(c->TabelasPerdidas());
    QVERIFY(!c->HouveSucesso());
    QVERIFY(!c->IniciarHabilitado());
    QCOMPARE(c->TextoCancelar(), QStringLiteral("C&ancelar"));
}

// No window is ever shown: every dialog is answered by the script.
QTEST_GUILESS_MAIN(TstControleBackup)
#include "tst_controlebackup.moc"
