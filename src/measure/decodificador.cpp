/*
 * Decodes the interface's packets into jumps. ProcessarPacote checks the port and sets the LED,
 * reads one 4-byte packet and sends it by type to TratarTempoAr or TratarTempoSolo. Those two
 * alternate through Sensor, so the contact time gathered in vTempoSolo pairs with the next flight.
 * A valid flight becomes a jump in RegistrarSalto, which fills the run record, the table and the
 * panels and may start a rest interval. VerificarFim then asks the sink for the end, once. Bad
 * markers lead to Ressincronizar, whose kept bytes PacotePendente and the next read count first.
 * Preparar must run before each run, and IniciarColeta before any packet is read.
 */
#include "measure/decodificador.h"

#include "common/formatos.h"
#include "link/portaleitura.h"
#include "link/untProtocolo.h"
#include "measure/tabelatmp.h"

#include <utility>

namespace {

constexpr uint8_t kMarcador = 0xFF;
constexpr int kLedVerde = 1;
constexpr int kLedAmarelo = 2;
constexpr int kLedVermelho = 3;

// A sink whose methods all do nothing, so m_saida is never null; DefinirSaida(nullptr) goes back
// to it.
ISaidaDecodificador& SaidaNula()
{
    static ISaidaDecodificador nula;
    return nula;
}

// Trimmed in place: the formatted text is not shared, so no second buffer is made.
QString Aparado(QString s)
{
    return std::move(s).trimmed();
}

}  // namespace

// Starts with the null sink, the global run record and the serial layer's presence setting; there
// is no port or table until they are set.
TDecodificador::TDecodificador() : m_saida(&SaidaNula()), m_dados(&dados), m_sinalPresenca(SinalPresenca()) {}

void TDecodificador::DefinirSaida(ISaidaDecodificador* saida)
{
    m_saida = saida ? saida : &SaidaNula();
}

void TDecodificador::Log(const char* linha)
{
    if (Logando())
        m_saida->Logar(QString::fromUtf8(linha));
}

// Used for trace lines with a value, so packet bytes appear as decimal numbers, e.g. a marker byte
// logs as "b0: 255".
void TDecodificador::Log(const char* prefixo, long long valor)
{
    if (Logando())
        m_saida->Logar(QString::fromUtf8(prefixo) + QString::number(valor));
}

void TDecodificador::Preparar(const TParametrosColeta& parametros)
{
    // Parametros is assigned first so that Logando() below already follows the new run's log flag;
    // the power formula is forced to 0 whatever the caller passed.
    Parametros = parametros;
    Parametros.CalculoPotencia = 0;
    Sensor = 1;
    vTempoSolo = 0;
    if (Logando()) {
        m_saida->LimparLog();
        Log("*** INICIO ***");
        Log("Sensor = ", Sensor);
        Log("vTempoSolo = ", vTempoSolo);
        Log("**************");
        Log("");
    }
    SegundosDecorridos = 0;
    TeveIntervalo = false;
    NoIntervalo = false;
    ReiniciarExecucao(*m_dados, m_tabela);
    m_coletaAtiva = false;
    m_fimSolicitado = false;
    m_nRetidos = 0;
}

void TDecodificador::IniciarColeta()
{
    m_coletaAtiva = true;
    m_fimSolicitado = false;
}

void TDecodificador::PararColeta()
{
    m_coletaAtiva = false;
    m_fimSolicitado = true;
}

bool TDecodificador::PacotePendente()
{
    // A port that is missing, closed or in error never counts as pending, whatever bytes are kept.
    if (!m_porta || !m_porta->IsOpen() || m_porta->LastError() != 0)
        return false;
    return m_nRetidos + m_porta->BytesWaiting() >= 4;
}

void TDecodificador::ProcessarPacote()
{
    if (m_fimSolicitado)
        return;  // the run is over: nothing more is read or asked for

    // No usable port: red LED only and nothing is read, but the end check below still runs, so
    // SHIFT+ESC can still end the run.
    if (!m_porta || !m_porta->IsOpen() || m_porta->LastError() != 0) {
        m_saida->MostrarLed(kLedVermelho);
    } else if (m_coletaAtiva && !NoIntervalo) {
        // Not a whole packet yet: the idle call checks the presence line. Once that line is off
        // the port is released and forgotten, so later calls take the red branch above.
        if (m_nRetidos + m_porta->BytesWaiting() < 4) {
            m_saida->MostrarLed(kLedVerde);
            if (m_sinalPresenca && !m_porta->RingIndicator()) {
                m_saida->LiberarPorta();
                m_porta = nullptr;
            }
        } else {
            m_saida->MostrarLed(kLedVerde);
            // Any kept bytes come first and only the rest is read from the port, so a packet split
            // by a resynchronisation is rebuilt whole.
            uint8_t b[4] = {0, 0, 0, 0};
            for (int i = 0; i < m_nRetidos; ++i)
                b[i] = m_retidos[i];
            m_porta->ReadBytes(b + m_nRetidos, 4 - m_nRetidos);
            m_nRetidos = 0;
            if (Logando()) {
                Log("*** Buffer **");
                Log("b0: ", b[0]);
                Log("b1: ", b[1]);
                Log("b2: ", b[2]);
                Log("b3: ", b[3]);
                Log("*************");
                Log("");
            }
            if (b[0] != kMarcador || b[1] != kMarcador) {
                Log("*NOT b0=$ff and b1=$ff*");
                Ressincronizar(b);
            } else {
                // Example: bytes FF FF 2C 11 give w = 1*256 + 44 = 300 and type 1, a flight of 300
                // ms. Types other than 1 and 2 are dropped without a trace line.
                const int w = (b[3] & 0x0F) * 256 + b[2];
                const int tipo = b[3] >> 4;
                if (tipo == 1 || tipo == 2) {
                    if (tipo == 1)
                        TratarTempoAr(w, b);
                    else
                        TratarTempoSolo(w);
                    Log("-------------------------");
                    Log("");
                }
            }
        }
    }
    VerificarFim();
}

// Keeps the tail of a packet with wrong markers from the first place where the next packet
// can start (FF FF, or a last FF whose partner is still in the queue), so that packet is read
// whole by the next call.
void TDecodificador::Ressincronizar(const uint8_t* b)
{
    // Example: 12 FF FF 05 keeps FF FF 05 (inicio 1); 12 34 56 FF keeps FF; 12 FF 34 56 keeps
    // nothing, since its FF has no FF after it. The i == 3 test comes first, so b[4] is never
    // read.
    int inicio = 4;
    for (int i = 1; i < 4; ++i) {
        if (b[i] == kMarcador && (i == 3 || b[i + 1] == kMarcador)) {
            inicio = i;
            break;
        }
    }
    m_nRetidos = 4 - inicio;
    for (int i = 0; i < m_nRetidos; ++i)
        m_retidos[i] = b[inicio + i];
}

void TDecodificador::TratarTempoAr(int w, const uint8_t* b)
{
    Log("-------------------------");
    Log("bb = 1 / TempoAr");
    // With Sensor 1 the decoder already has the athlete on the mat, so a flight packet now is
    // ignored and the state is unchanged.
    if (Sensor == 1) {
        Log("Sensor = 1");
        return;
    }
    Log("Sensor = 0");
    Log("w = ", w);
    Log("");
    if (Parametros.Sistema == 1) {
        w += 18;
        Log("Sistema = 1 (Óptico) => w := w + 18");
        Log("w = ", w);
        Log("");
    }
    // Flights of 100 ms or less are not jumps: their time is added to the contact being built.
    // With Sistema 1, a raw 82 ms becomes 100 and still counts as contact.
    if (w <= 100) {
        vTempoSolo += w;
        Log("w <= 100");
        Log("vTempoSolo (+w) := ", vTempoSolo);
    } else {
        AlturaAtual = CalcularAltura(w);
        Log("w > 100");
        Log("");
        if (Logando())
            m_saida->Logar(QStringLiteral("Altura := ") + FloatParaTexto(AlturaAtual));
        // The error label is cleared before the checks, so a message from an earlier flight does
        // not stay over a valid one.
        m_saida->MostrarPainel(TPainel::instErro, QString());
        if (AlturaAtual < Parametros.AlturaMin) {
            Log("Erro - Altura Minima");
            if (Parametros.ExibirAvisos)
                MostrarAviso("Altura Mínima");
        } else if (AlturaAtual > Parametros.AlturaMax) {
            Log("Erro - Altura Maxima");
            // The maximum-height warning is not shown before the first valid jump (contador 0). In
            // both error cases vTempoSolo is kept, so that contact carries over to the next
            // flight.
            if (Parametros.ExibirAvisos && m_dados->contador != 0)
                MostrarAviso("Altura Máxima");
        } else {
            Log("Altura Normal");
            RegistrarSalto(w, b);
        }
    }
    Log("Sensor := 1");
    // Whatever the outcome of the flight, the next packet expected is a contact time.
    Sensor = 1;
}

void TDecodificador::MostrarAviso(const char* erro)
{
    m_saida->MostrarPainel(TPainel::instTempoSolo, QStringLiteral("0"));
    m_saida->MostrarPainel(TPainel::instTempoAr, QStringLiteral("0"));
    m_saida->MostrarPainel(TPainel::instAltura, QStringLiteral("Erro"));
    m_saida->MostrarPainel(TPainel::instErro, QString::fromUtf8(erro));
    m_saida->MostrarPainel(TPainel::instPotenciaW, QStringLiteral("0"));
    m_saida->MostrarPainel(TPainel::instPotenciaWKg, QStringLiteral("0,00"));
}

void TDecodificador::RegistrarSalto(int w, const uint8_t* b)
{
    TDados& d = *m_dados;
    // Entries are filled from index 1, since contador is incremented before use; each jump's
    // number equals its index.
    if (d.contador >= MAX_SALTOS)
        return;  // the list is full; the end check stops the run
    d.contador += 1;
    TSalto& s = d.saltos[d.contador];
    s.b0 = b[0];
    s.b1 = b[1];
    s.b2 = b[2];
    s.b3 = b[3];
    s.Salto = d.contador;
    s.TempoAr = w;
    s.TempoSolo = vTempoSolo;
    s.Altura = AlturaAtual;

    Log("");
    Log("TempoAr (w) = ", w);
    Log("TempoSolo = ", vTempoSolo);
    Log("vTempoSolo := 0:");
    Log("");
    // This jump consumes the gathered contact; the next jump starts gathering from 0.
    vTempoSolo = 0;

    const TPotencia p = CalcularPotencia(s.Altura, Parametros.Peso);
    s.PotenciaW = p.W;
    s.PotenciaWKg = p.WKg;

    // With no table set, the jump is still recorded in the run record and shown on the panels.
    if (m_tabela)
        m_tabela->Acrescentar(s);

    m_saida->MostrarPainel(TPainel::instTempoSolo, Aparado(Formatar("%6d", s.TempoSolo)));
    m_saida->MostrarPainel(TPainel::instTempoAr, Aparado(Formatar("%6d", s.TempoAr)));
    m_saida->MostrarPainel(TPainel::instAltura, Aparado(Formatar("%6.1f", s.Altura)));
    m_saida->MostrarPainel(TPainel::instPotenciaW, Aparado(Formatar("%6.0f", s.PotenciaW)));
    m_saida->MostrarPainel(TPainel::instPotenciaWKg, Aparado(Formatar("%6.2f", s.PotenciaWKg)));

    m_saida->DesenharGraficoIncremental();

    Log("** Salto Válido **");
    Log("Salto: ", d.contador);
    Log("*******************");
    Log("");

    // No rest after the jump that ends the run (NumSaltos, or the full list).
    if (Parametros.TempoIntervalo > 0 && d.contador > 0 && d.contador < Parametros.NumSaltos
        && d.contador < MAX_SALTOS) {
        Log("INTERVALO: TempoIntervalo > 0 and dados.contador > 0 and dados.contador < NumSaltos");
        // Yellow LED for the rest. ExecutarIntervalo returns only when the rest is over, and
        // TeveIntervalo is set after it returns, for the next contact time.
        m_saida->MostrarLed(kLedAmarelo);
        m_saida->ExecutarIntervalo();
        TeveIntervalo = true;
    }
}

void TDecodificador::TratarTempoSolo(int w)
{
    Log("-------------------------");
    Log("bb = 2 / TempoSolo");
    if (Sensor == 0) {
        Log("Sensor = 0");
        return;
    }
    Log("Sensor = 1");
    Log("w = ", w);
    // Contacts of 2048 ms or more count as 0. With Sistema 1, 18 is taken off with a floor of 0:
    // 30 gives 12, 10 gives 0.
    if (w >= 2048) {
        Log("(w >= 2048) => w := 0");
        w = 0;
    }
    if (Parametros.Sistema == 1) {
        Log("(Sistema = 1) => ((w>17) => w := w-18 / w := 0)");
        w = w > 17 ? w - 18 : 0;
        Log("w = ", w);
    }
    // First contact after a rest: with InicioSalto 0 it is discarded, otherwise it is kept; either
    // way the flag is spent here.
    if (TeveIntervalo) {
        if (Parametros.InicioSalto == 0) {
            Log("Teve Intervalo (Inicio Sobre Tapete) => w := 0");
            w = 0;
        } else {
            Log("Teve Intervalo (Inicio Fora do Tapete) => w mantido");
        }
        TeveIntervalo = false;
    }
    // Contact times add up until a valid flight consumes them. Example: a 150 ms contact, a 60 ms
    // flight and another 150 ms contact give 360.
    vTempoSolo += w;
    Sensor = 0;
    Log("vTempoSolo (+w) := ", vTempoSolo);
    Log("Sensor := 0");
}

void TDecodificador::VerificarFim()
{
    if (m_fimSolicitado)
        return;  // already asked (during a rest interval, say): the run ends once
    const int contador = m_dados->contador;
    // NumSaltos 0 means there is no count limit. MAX_SALTOS ends the run in any case, and
    // ShiftEscPressionados is asked on every call that gets this far.
    const bool fim = (Parametros.NumSaltos != 0 && contador >= Parametros.NumSaltos) || contador >= MAX_SALTOS
                     || m_saida->ShiftEscPressionados();
    if (fim) {
        // The flag is set before the sink is told, so a call made while EncerrarAvaliacao runs
        // returns at once.
        m_fimSolicitado = true;
        m_saida->EncerrarAvaliacao();
    }
}

TDecodificador& Decodificador()
{
    // Function-local static: it is built on first use, then shared by every caller.
    static TDecodificador decodificador;
    return decodificador;
}
