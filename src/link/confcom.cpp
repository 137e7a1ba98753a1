/*
 * Drives the communication dialog without widgets: Mostrar fills the entry list by probing each
 * port, Clicar and Testar change the selection and the enable flags, and each change is reported
 * through AoMudar so the window can redraw. The selected port lives in the function-local static
 * behind PortaSelecionadaConfCOM, so it outlives any one TConfCOM while the program runs.
 * Testar4Bytes opens the port, waits for a recognition packet and shows one message box with the
 * outcome. ExecutarComunicacaoCore brackets a showing: it closes the program's port and stops
 * detection before it, then stores the port and restarts detection after it.
 */
#include "link/confcom.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "link/deteccao.h"
#include "link/permissaoserial.h"
#include "link/untProtocolo.h"

#include <QThread>

namespace {

// Caption of every message box shown from this file.
const QString kComunicacao = QStringLiteral("Comunicação");

}  // namespace

// A function-local static is built on first call, so the selection starts empty and static
// initialisation order plays no part.
QString& PortaSelecionadaConfCOM()
{
    static QString porta;
    return porta;
}

TConfCOM::TConfCOM(const QString& ultimaPorta)
    : m_ultima(ultimaPorta), m_localizando(QStringLiteral("Localizando portas... aguarde."))
{
    // Until a showing selects a port, the test follows the port kept from an earlier one.
    m_teste = !PortaSelecionadaConfCOM().isEmpty();
}

// Cuts at whichever of '*' and ';' comes first, or returns the whole text when neither occurs.
// Example: in "/dev/ttyUSB0*;Disponível" '*' sits at 12 and ';' at 13, so the result is
// "/dev/ttyUSB0".
QString TConfCOM::PortaDaEntrada(const QString& entrada)
{
    int fim = entrada.size();
    for (const QChar c : {QLatin1Char('*'), QLatin1Char(';')}) {
        const int p = entrada.indexOf(c);
        if (p >= 0 && p < fim)
            fim = p;
    }
    return entrada.left(fim);
}

// PortaDaEntrada gets the port back only while the port name itself contains neither '*' nor ';'.
QString TConfCOM::MontarEntrada(const QString& porta, bool ultima, bool disponivel)
{
    return porta + (ultima ? QStringLiteral("*") : QString())
           + (disponivel ? QStringLiteral(";Disponível") : QStringLiteral(";Não disponível"));
}

QString TConfCOM::MensagemSemAbrir(const QString& porta)
{
    return QStringLiteral("Impossível estabelecer Comunicação na porta ") + porta + QStringLiteral(".");
}

QString TConfCOM::MensagemSemInterface()
{
    return QStringLiteral("Porta Serial encontrada, mas Comunicação com Interface não pôde ser "
                          "estabelecida!\rVerifique se a Interface está ligada e os cabos "
                          "conectados corretamente.");
}

QString TConfCOM::MensagemSucesso(const QString& porta)
{
    return QStringLiteral("Comunicação com Interface estabelecida com sucesso na porta ") + porta + QStringLiteral("!");
}

QString TConfCOM::AvisoSemPermissao(const QString& grupo)
{
    return QStringLiteral("Sem permissão para abrir portas seriais. Para entrar no grupo ") + grupo
           + QStringLiteral(", execute num terminal \"sudo usermod -aG ") + grupo
           + QStringLiteral(" $USER\" e depois saia da sessão e entre de novo.");
}

QString TConfCOM::PortaSelecionada() const
{
    return PortaSelecionadaConfCOM();
}

QString TConfCOM::TextoTeste() const
{
    return m_testando ? QStringLiteral("Testando... aguarde") : QStringLiteral("&Teste de Comunicação");
}

void TConfCOM::Mudou()
{
    if (AoMudar)
        AoMudar();
}

void TConfCOM::Mostrar()
{
    // Each showing rebuilds everything, so no entry from an earlier showing survives.
    m_entradas.clear();
    m_portas.clear();
    m_indice = -1;
    m_avisoPermissao.clear();
    // Stays 0 when the last used port is not listed, so the first entry is then selected.
    int lembrada = 0;
    int emUso = -1;
    // The port in use this session (NomePorta, also one given with --porta) is listed and
    // selected; the last used one (the key Serial) keeps its mark.
    const QString atual = NomePorta;
    // With no stored key, the session's port takes its place for listing.
    const QString configurada = m_ultima.isEmpty() ? atual : m_ultima;
    auto listar = [this](const QString& c) { return Listar ? Listar(c) : ListarPortas(c); };
    QStringList portas = listar(configurada);
    // The session's port may be missing from the list found for the configured one; its own list
    // is appended without duplicates, after the configured list.
    if (!atual.isEmpty() && atual != configurada)
        for (const QString& p : listar(atual))
            if (!portas.contains(p))
                portas << p;
    for (const QString& porta : portas) {
        // The last-used mark compares case-insensitively; the in-use match below is exact.
        const bool ultima = !m_ultima.isEmpty() && porta.toUpper() == m_ultima.toUpper();
        if (ultima)
            lembrada = m_entradas.size();
        if (!atual.isEmpty() && porta == atual)
            emUso = m_entradas.size();
        const bool disponivel = PortaDisponivel(porta);
        QString grupo;
        // Only the first port refused for lack of permission yields the warning; PermissaoNegada
        // is not asked for available ports or once a warning exists.
        if (!disponivel && m_avisoPermissao.isEmpty() && PermissaoNegada(porta, &grupo))
            m_avisoPermissao = AvisoSemPermissao(grupo);
        m_entradas << MontarEntrada(porta, ultima, disponivel);
        m_portas << porta;
        // AoMudar runs once per probed port and once more at the end, so the window shows a
        // growing list while slow probes run.
        Mudou();  // each entry appears as soon as it was probed
    }
    if (!m_entradas.isEmpty()) {
        // Preference: the port in use this session, then the last used one, then the first entry.
        m_indice = emUso >= 0 ? emUso : lembrada;
        PortaSelecionadaConfCOM() = m_portas.at(m_indice);
    }
    // When nothing was listed, the static keeps the earlier selection, so the test can stay
    // enabled on a port that is not shown.
    m_teste = !PortaSelecionadaConfCOM().isEmpty();
    m_localizando = QStringLiteral("Portas Seriais localizadas no sistema:");
    if (MostrarLed)
        MostrarLed(ledCinza);
    Mudou();
}

void TConfCOM::Clicar(int indice)
{
    // Ignored during a test. An out-of-range index keeps the current selection but still
    // recomputes both flags.
    if (m_testando)
        return;
    const QString anterior = PortaSelecionadaConfCOM();
    if (!m_entradas.isEmpty() && indice >= 0 && indice < m_entradas.size()) {
        m_indice = indice;
        PortaSelecionadaConfCOM() = m_portas.at(indice);
    }
    m_teste = !PortaSelecionadaConfCOM().isEmpty();
    // Confirmar is enabled by clicking the port already selected; clicking another one disables it
    // until that one is clicked again or tested.
    m_confirmar = PortaSelecionadaConfCOM() == anterior;
    Mudou();
}

bool TConfCOM::Testar4Bytes(const QString& porta)
{
    TBlockSerial* teste = nullptr;
    // FecharPorta runs on this failure path too; an explanation from PermissaoNegada, when there
    // is one, replaces the generic message.
    if (!AbrirPortaInterface(teste, porta)) {
        FecharPorta(teste);
        const QString permissao = MensagemPermissaoPorta(porta);
        MensagemBox(permissao.isEmpty() ? MensagemSemAbrir(porta) : permissao, kComunicacao, TTipoMensagem::Erro, mbOK);
        return false;
    }
    LimparPorta(teste);
    // Without an injected Pausar the calling thread sleeps; with the defaults the wait lasts at
    // most 10 × 1000 ms before the final read.
    const auto pausar = Pausar ? Pausar : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    int pausas = 0;
    while (teste->BytesWaiting() < 4 && pausas < PausasMax) {
        pausar(PausaMs);
        ++pausas;
    }
    uint8_t b[4] = {0, 0, 0, 0};
    const int lidos = teste->ReadBytesTimeout(b, 4, TimeoutLeituraMs);
    // When the presence signal is in use the ring-indicator line must also be up; otherwise only
    // the bytes count.
    const bool presente = !SinalPresenca() || teste->RingIndicator();
    // Only the first four bytes read after LimparPorta are checked, so a recognition packet that
    // arrives after other bytes fails the test.
    const bool ok = presente && lidos == 4 && TDeteccao::PacoteReconhecimento(b);
    FecharPorta(teste);
    if (!ok) {
        MensagemBox(MensagemSemInterface(), kComunicacao, TTipoMensagem::Erro, mbOK);
        return false;
    }
    MensagemBox(MensagemSucesso(porta), kComunicacao, TTipoMensagem::Informacao, mbOK);
    return true;
}

void TConfCOM::Testar()
{
    if (m_testando)
        return;
    const QString porta = PortaSelecionadaConfCOM();
    // Set and published before the blocking test so the window can show the busy text; it also
    // makes a nested Testar or Clicar return at once.
    m_testando = true;
    Mudou();
    if (Testar4Bytes(porta)) {
        m_testeOk = true;
        if (AoTesteOk)
            AoTesteOk();
        // A successful test enables Confirmar whatever was clicked.
        m_confirmar = true;
    }
    m_testando = false;
    m_teste = false;  // a new click on a port enables it again
    Mudou();
}

bool ExecutarComunicacaoCore(TDeteccao& deteccao, const std::function<void(bool)>& habilitarAcoes,
                             const std::function<bool(TConfCOM&)>& mostrar)
{
    // The shared port is closed and detection stopped before the dialog, so the test can open the
    // port itself and no tick reads it meanwhile.
    FecharPorta(PortaSerial);
    deteccao.DefinirEstadoInterface(0);
    deteccao.HabilitarSensor(false);
    if (habilitarAcoes)
        habilitarAcoes(false);

    TIniArquivo ini = Configuracao();
    bool confirmado = false;
    {
        // The stored key only marks and preselects the last used port; the lambdas keep a
        // reference to deteccao, which is valid because conf is destroyed at the end of this
        // block.
        TConfCOM conf(ini.LerTexto(SecaoParametros(), QStringLiteral("Serial"), QString()));
        conf.MostrarLed = [&deteccao](int codigo) { deteccao.MostrarLed(codigo); };
        conf.AoTesteOk = [&deteccao] { deteccao.DefinirEstadoInterface(1); };
        confirmado = mostrar(conf);
        if (confirmado) {
            NomePorta = conf.PortaSelecionada();
            // EstadoInterface was set to 0 above and the timer is off, so 1 here means AoTesteOk
            // ran during this showing; a confirmed port without a successful test is stored but
            // left closed.
            if (deteccao.EstadoInterface() == 1 && AbrirPortaInterface(PortaSerial, NomePorta))
                deteccao.MarcarReconhecida();
        }
    }
    // Written on cancel as well; NomePorta is then unchanged, so the key takes the session's port.
    ini.GravarTexto(SecaoParametros(), QStringLiteral("Serial"), NomePorta);

    if (habilitarAcoes)
        habilitarAcoes(true);
    // Restarts the timer at 500 ms, so the status is looked at again soon after the dialog.
    deteccao.HabilitarSensor(true);
    return confirmado;
}
