// The communication setup against pseudo-terminals through the real serial layer: the port
// list with its probes, the selection and enabling rules, the test with every message, and
// the action's sequence (port name, port opened after a test, key Serial).
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "link/confcom.h"
#include "link/deteccao.h"
#include "link/untProtocolo.h"
#include "ptyteste.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TstConfCOM : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void portaDaEntrada_data();
    void portaDaEntrada();
    void listaESelecao();
    void portaGuardadaEntreExibicoes();
    void portaEmUsoSelecionada();
    void teste_data();
    void teste();
    void acaoConfirmadaAposTeste();
    void acaoCanceladaAposTeste();
    void acaoConfirmadaSemTeste();

private:
    std::unique_ptr<TConfCOM> Novo(const QString& ultima);
    void Ocupar(const QString& porta);

    QTemporaryDir m_dir;
    TPtyTeste m_a, m_b;
    std::unique_ptr<TDialogosRoteiro> m_roteiro;
    TBlockSerial* m_ocupante = nullptr;
};

static const QByteArray kPacote("\xFF\xFF\x34\x21", 4);  // type 2, recognised

void TstConfCOM::initTestCase()
{
    DefinirEsperaFechamento([](int) {});
    Pastas() = FormarPastas(m_dir.filePath(QStringLiteral("dados")));
    QVERIFY(m_a.Abrir(m_dir.filePath(QStringLiteral("sim-a"))));
    QVERIFY(m_b.Abrir(m_dir.filePath(QStringLiteral("sim-b"))));
}

void TstConfCOM::init()
{
    PortaSelecionadaConfCOM().clear();
    m_roteiro.reset();
    m_roteiro = std::make_unique<TDialogosRoteiro>();
    NomePorta = QStringLiteral("COM1");
}

void TstConfCOM::cleanup()
{
    FecharPorta(m_ocupante);
    FecharPorta(PortaSerial);
    QVERIFY(!m_roteiro->HouveInesperada());
    m_roteiro.reset();
}

std::unique_ptr<TConfCOM> TstConfCOM::Novo(const QString& ultima)
{
    auto c = std::make_unique<TConfCOM>(ultima);
    c->Listar = [this](const QString&) { return QStringList{m_a.Link(), m_b.Link()}; };
    c->PausaMs = 1;
    c->TimeoutLeituraMs = 50;
    return c;
}

void TstConfCOM::Ocupar(const QString& porta)
{
    QVERIFY(AbrirPortaInterface(m_ocupante, porta));
}

void TstConfCOM::portaDaEntrada_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("porta");
    QTest::newRow("ultima disponivel") << "COM12*;Disponível"
                                       << "COM12";
    QTest::newRow("nao disponivel") << "COM3;Não disponível"
                                    << "COM3";
    QTest::newRow("caminho") << "/tmp/orvalis-sim0*;Disponível"
                             << "/tmp/orvalis-sim0";
    QTest::newRow("dispositivo") << "/dev/ttyUSB0;Disponível"
                                 << "/dev/ttyUSB0";
}

void TstConfCOM::portaDaEntrada()
{
    QFETCH(QString, entrada);
    QFETCH(QString, porta);
    QCOMPARE(TConfCOM::PortaDaEntrada(entrada), porta);
    QCOMPARE(
        TConfCOM::MontarEntrada(porta, entrada.contains(QLatin1Char('*')), !entrada.contains(QStringLiteral("Não"))),
        entrada);
}

void TstConfCOM::listaESelecao()
{
    Ocupar(m_a.Link());  // held by another port object: cannot be opened
    auto c = Novo(m_b.Link());
    QCOMPARE(c->TextoLocalizando(), QStringLiteral("Localizando portas... aguarde."));
    QVERIFY(!c->TesteHabilitado());
    QVERIFY(!c->ConfirmarHabilitado());
    int led = 0;
    c->MostrarLed = [&led](int codigo) { led = codigo; };
    c->Mostrar();
    QCOMPARE(c->Entradas(), (QStringList{m_a.Link() + QStringLiteral(";Não disponível"),
                                         m_b.Link() + QStringLiteral("*;Disponível")}));
    QCOMPARE(c->Indice(), 1);
    QCOMPARE(c->PortaSelecionada(), m_b.Link());
    QVERIFY(c->TesteHabilitado());
    QVERIFY(!c->ConfirmarHabilitado());
    QCOMPARE(c->TextoLocalizando(), QStringLiteral("Portas Seriais localizadas no sistema:"));
    QCOMPARE(led, int(ledCinza));
    QVERIFY(m_roteiro->Perguntas().isEmpty());

    // The selected port again: confirm without a test. Another port: confirm off until a
    // test succeeds; the same one clicked twice: on again.
    c->Clicar(1);
    QVERIFY(c->ConfirmarHabilitado());
    c->Clicar(0);
    QCOMPARE(c->PortaSelecionada(), m_a.Link());
    QVERIFY(c->TesteHabilitado());
    QVERIFY(!c->ConfirmarHabilitado());
    c->Clicar(0);
    QVERIFY(c->ConfirmarHabilitado());

    // Not the last used port in the list: the first entry is selected.
    FecharPorta(m_ocupante);
    auto d = Novo(QStringLiteral("/dev/nada"));
    d->Mostrar();
    QCOMPARE(d->Entradas(),
             (QStringList{m_a.Link() + QStringLiteral(";Disponível"), m_b.Link() + QStringLiteral(";Disponível")}));
    QCOMPARE(d->Indice(), 0);
}

// The port in use this session (NomePorta, a --porta path the system does not list) is
// listed and selected when the dialog opens; the last used one keeps its mark.
void TstConfCOM::portaEmUsoSelecionada()
{
    NomePorta = m_a.Link();
    auto c = std::make_unique<TConfCOM>(m_b.Link());
    c->Listar = [this](const QString& configurada) {
        QStringList l{m_b.Link()};
        if (configurada == m_a.Link())
            l << configurada;  // a link is listed only when it is the port asked about
        return l;
    };
    c->Mostrar();
    QCOMPARE(c->Entradas(),
             (QStringList{m_b.Link() + QStringLiteral("*;Disponível"), m_a.Link() + QStringLiteral(";Disponível")}));
    QCOMPARE(c->Indice(), 1);
    QCOMPARE(c->PortaSelecionada(), m_a.Link());
}

void TstConfCOM::portaGuardadaEntreExibicoes()
{
    auto c = Novo(QString());
    c->Mostrar();
    c->Clicar(1);
    QCOMPARE(c->PortaSelecionada(), m_b.Link());
    // A later showing without ports keeps the port chosen before, and the test with it.
    auto d = std::make_unique<TConfCOM>(QString());
    d->Listar = [](const QString&) { return QStringList(); };
    d->Mostrar();
    QVERIFY(d->Entradas().isEmpty());
    QCOMPARE(d->Indice(), -1);
    QCOMPARE(d->PortaSelecionada(), m_b.Link());
    QVERIFY(d->TesteHabilitado());
    PortaSelecionadaConfCOM().clear();
    auto e = std::make_unique<TConfCOM>(QString());
    e->Listar = d->Listar;
    e->Mostrar();
    QVERIFY(!e->TesteHabilitado());
}

void TstConfCOM::teste_data()
{
    QTest::addColumn<QByteArray>("antes");    // sent before the test starts (discarded)
    QTest::addColumn<QByteArray>("durante");  // sent while the test waits
    QTest::addColumn<bool>("ocupada");
    QTest::addColumn<int>("resultado");  // 0 success, 1 no interface, 2 cannot open
    QTest::newRow("interface envia") << QByteArray() << kPacote << false << 0;
    QTest::newRow("tipo 1") << QByteArray() << QByteArray("\xFF\xFF\x00\x10", 4) << false << 0;
    QTest::newRow("muda") << QByteArray() << QByteArray() << false << 1;
    QTest::newRow("so antes do teste") << kPacote << QByteArray() << false << 1;
    QTest::newRow("bytes estranhos") << QByteArray() << QByteArray("\x01\x02\x03\x04", 4) << false << 1;
    QTest::newRow("tipo 3") << QByteArray() << QByteArray("\xFF\xFF\x00\x30", 4) << false << 1;
    QTest::newRow("meio pacote") << QByteArray() << QByteArray("\xFF\xFF", 2) << false << 1;
    QTest::newRow("porta ocupada") << QByteArray() << kPacote << true << 2;
}

void TstConfCOM::teste()
{
    QFETCH(QByteArray, antes);
    QFETCH(QByteArray, durante);
    QFETCH(bool, ocupada);
    QFETCH(int, resultado);
    auto c = Novo(m_a.Link());
    c->Mostrar();
    c->Clicar(1);  // another port: confirm off
    QVERIFY(!c->ConfirmarHabilitado());
    const QString porta = m_b.Link();
    if (ocupada)
        Ocupar(porta);
    if (!antes.isEmpty()) {
        QVERIFY(m_b.Escrever(antes));
        QTest::qWait(20);
    }
    int pausas = 0;
    c->Pausar = [&](int) {
        if (++pausas == 3 && !durante.isEmpty())
            m_b.Escrever(durante);
        QThread::msleep(5);  // the pseudo-terminal hands the bytes over asynchronously
    };
    QStringList legendas;
    c->AoMudar = [&] { legendas << c->TextoTeste(); };
    int ok = 0;
    c->AoTesteOk = [&ok] { ++ok; };
    c->Testar();

    QCOMPARE(legendas.first(), QStringLiteral("Testando... aguarde"));
    QCOMPARE(c->TextoTeste(), QStringLiteral("&Teste de Comunicação"));
    QVERIFY(!c->TesteHabilitado());
    const auto& p = m_roteiro->Perguntas();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].titulo, QStringLiteral("Comunicação"));
    const QString esperado[] = {TConfCOM::MensagemSucesso(porta), TConfCOM::MensagemSemInterface(),
                                TConfCOM::MensagemSemAbrir(porta)};
    QCOMPARE(p[0].texto, esperado[resultado]);
    QCOMPARE(ok, resultado == 0 ? 1 : 0);
    QCOMPARE(c->TesteOk(), resultado == 0);
    QCOMPARE(c->ConfirmarHabilitado(), resultado == 0);
    // The silent port waited the whole count of pauses; a port that answered stopped early.
    if (resultado == 1 && durante.isEmpty())
        QCOMPARE(pausas, c->PausasMax);
    if (resultado == 0)
        QVERIFY(pausas >= 3 && pausas < c->PausasMax);
    // The test's port object was released: the port opens again.
    if (!ocupada)
        QVERIFY(PortaDisponivel(porta));
}

void TstConfCOM::acaoConfirmadaAposTeste()
{
    TDeteccao deteccao(TAcessoPorta{});
    QList<bool> acoes;
    Configuracao().GravarTexto(SecaoParametros(), QStringLiteral("Serial"), m_a.Link());
    const bool r = ExecutarComunicacaoCore(
        deteccao, [&acoes](bool l) { acoes << l; },
        [&](TConfCOM& c) {
            c.Listar = [this](const QString&) { return QStringList{m_a.Link(), m_b.Link()}; };
            c.PausaMs = 1;
            c.Pausar = [this](int) {
                m_b.Escrever(kPacote);
                QThread::msleep(5);
            };
            c.Mostrar();
            [&] { QCOMPARE(c.PortaSelecionada(), m_a.Link()); }();
            c.Clicar(1);
            c.Testar();
            [&] { QCOMPARE(deteccao.EstadoInterface(), uint8_t(1)); }();
            return c.ConfirmarHabilitado();
        });
    QVERIFY(r);
    QCOMPARE(acoes, (QList<bool>{false, true}));
    QCOMPARE(NomePorta, m_b.Link());
    QVERIFY(PortaSerial && PortaSerial->IsOpen());
    QVERIFY(deteccao.InterfaceReconhecida());
    QVERIFY(deteccao.Ligado());
    QCOMPARE(Configuracao().LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()), m_b.Link());
}

void TstConfCOM::acaoCanceladaAposTeste()
{
    TDeteccao deteccao(TAcessoPorta{});
    NomePorta = QStringLiteral("/dev/antiga");
    Configuracao().GravarTexto(SecaoParametros(), QStringLiteral("Serial"), QStringLiteral("/dev/outra"));
    const bool r = ExecutarComunicacaoCore(deteccao, nullptr, [&](TConfCOM& c) {
        c.Listar = [this](const QString&) { return QStringList{m_a.Link()}; };
        c.PausaMs = 1;
        c.Pausar = [this](int) {
            m_a.Escrever(kPacote);
            QThread::msleep(5);
        };
        c.Mostrar();
        c.Testar();
        return false;
    });
    QVERIFY(!r);
    QCOMPARE(NomePorta, QStringLiteral("/dev/antiga"));
    QVERIFY(!PortaSerial);
    QVERIFY(!deteccao.InterfaceReconhecida());
    // The key is written in every case, with the name in use.
    QCOMPARE(Configuracao().LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()),
             QStringLiteral("/dev/antiga"));
}

void TstConfCOM::acaoConfirmadaSemTeste()
{
    TDeteccao deteccao(TAcessoPorta{});
    Configuracao().GravarTexto(SecaoParametros(), QStringLiteral("Serial"), m_a.Link());
    const bool r = ExecutarComunicacaoCore(deteccao, nullptr, [&](TConfCOM& c) {
        c.Listar = [this](const QString&) { return QStringList{m_a.Link(), m_b.Link()}; };
        c.Mostrar();
        c.Clicar(0);
        return c.ConfirmarHabilitado();
    });
    QVERIFY(r);
    QCOMPARE(NomePorta, m_a.Link());
    QVERIFY(!PortaSerial);  // the status timer's next tick opens it
    QVERIFY(deteccao.Ligado());
    QCOMPARE(Configuracao().LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()), m_a.Link());
}

QTEST_GUILESS_MAIN(TstConfCOM)
#include "tst_confcom.moc"
