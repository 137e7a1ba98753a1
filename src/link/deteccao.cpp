/*
 * Computes the interface status that the toolbar shows. TLed records which of four LED pictures is
 * visible. Each tick of TDeteccao's timer reads the port through the TAcessoPorta callbacks,
 * updates the interface state and the recognition flag, derives label, tool-tip, LED width and
 * timer interval from that state, and emits Atualizado. MostrarLed emits LedMudou only when the
 * reported LED really changes.
 */
#include "link/deteccao.h"

#include "link/portaleitura.h"
#include "link/untProtocolo.h"

void TLed::MostrarLed(int codigo)
{
    // A code outside 1..4, ledNenhum included, matches no slot and hides every picture.
    for (int i = 0; i < 4; ++i)
        m_visivel[i] = (i + 1 == codigo);
}

int TLed::EstadoLed() const
{
    // DefinirVisivel can leave several pictures visible; this scan order decides which code is
    // reported.
    for (int codigo : {ledCinza, ledVermelho, ledAmarelo, ledVerde})
        if (m_visivel[codigo - 1])
            return codigo;
    return ledNenhum;
}

void TLed::DefinirVisivel(int codigo, bool visivel)
{
    if (codigo >= 1 && codigo <= 4)
        m_visivel[codigo - 1] = visivel;
}

TDeteccao::TDeteccao(TAcessoPorta acesso, QObject* pai)
    : QObject(pai), m_acesso(std::move(acesso)), m_rotulo(QStringLiteral("  Não ident."))
{
    m_tmSensor.setInterval(kIntervaloInicial);
    connect(&m_tmSensor, &QTimer::timeout, this, &TDeteccao::tmSensorTimer);
}

void TDeteccao::HabilitarSensor(bool ligar)
{
    // Both switching on and switching off reset the interval, undoing the back-off of failed
    // ticks.
    m_tmSensor.setInterval(kIntervaloInicial);
    if (ligar) {
        m_tmSensor.start();
    } else {
        m_tmSensor.stop();
        MostrarLed(ledCinza);
    }
}

void TDeteccao::MostrarLed(int codigo)
{
    const int antes = m_led.EstadoLed();
    m_led.MostrarLed(codigo);
    if (m_led.EstadoLed() != antes)
        emit LedMudou(m_led.EstadoLed());
}

bool TDeteccao::PacoteReconhecimento(const uint8_t* b)
{
    // The type is the high nibble of the fourth byte: FF FF 00 1A has type 1 and passes, FF FF 00
    // 3A has type 3 and fails. The third byte is not checked.
    const int tipo = b[3] >> 4;
    return b[0] == 0xFF && b[1] == 0xFF && (tipo == 1 || tipo == 2);
}

void TDeteccao::tmSensorTimer()
{
    m_listaPortas = m_acesso.Listar ? m_acesso.Listar() : QStringList();
    // Without a SinalPresenca callback presence counts as unused, and the ring indicator is then
    // not required anywhere below.
    const bool presenca = m_acesso.SinalPresenca && m_acesso.SinalPresenca();

    if (m_listaPortas.isEmpty()) {
        m_estado = 0;
    } else {
        IPortaLeitura* porta = m_acesso.Porta ? m_acesso.Porta() : nullptr;
        // A missing, closed or erroring port gives state 0, which leads to Reconectar further
        // down.
        if (!porta || !porta->IsOpen() || porta->LastError() != 0) {
            m_estado = 0;
        } else if (porta->BytesWaiting() > 4 && (!presenca || porta->RingIndicator())) {
            // Drain whole packets, leaving up to 4 bytes queued; any recognition packet
            // identifies the interface. A read that returns nothing ends the drain, so a
            // failing port never holds the tick.
            while (porta->BytesWaiting() > 4) {
                uint8_t b[4] = {0, 0, 0, 0};
                if (porta->ReadBytes(b, 4) <= 0)
                    break;
                if (PacoteReconhecimento(b)) {
                    m_estado = 2;
                    m_reconhecida = true;
                }
            }
        } else if (m_reconhecida) {
            // Runs on each tick where the interface was recognised but no more than 4 bytes wait.
            // States 1 and 2 become 1, or 0 when presence is required and the ring line is down; a
            // state of 0 stays 0.
            if (ZerarSensor)
                ZerarSensor();
            if (m_estado == 1 || m_estado == 2)
                m_estado = (!presenca || porta->RingIndicator()) ? 1 : 0;
        }
    }

    const QString nome = m_acesso.Nome ? m_acesso.Nome() : QString();
    if (m_estado == 0) {
        if (!m_listaPortas.isEmpty()) {
            m_rotulo = QStringLiteral(" Não Ident.");
            m_larguraLed = 22;
            m_dica = QStringLiteral("Interface do Orvalis não identificada! Verifique a Comunicação...");
            if (m_acesso.Reconectar)
                m_acesso.Reconectar();
        } else {
            m_rotulo = QStringLiteral(" Sem COM");
            m_larguraLed = 22;
            m_dica = QStringLiteral("Portas Seriais não encontradas!");
        }
        MostrarLed(ledVermelho);
        // Back-off on failure: from 500 ms the interval becomes 2500 and then 4500 ms and stays
        // there, since it grows only while below 4000.
        if (m_tmSensor.interval() < kLimiteIntervalo)
            m_tmSensor.setInterval(m_tmSensor.interval() + kPassoIntervalo);
    } else {
        // Every identified state sets the interval back to 2000 ms.
        m_tmSensor.setInterval(kIntervaloReconhecida);
        m_rotulo = QStringLiteral("    ") + nome;
        m_larguraLed = 24;
        m_dica = QStringLiteral("Interface do Orvalis conectada a ") + nome + QStringLiteral("!");
        MostrarLed(m_estado == 1 ? ledAmarelo : ledVerde);
    }
    emit Atualizado();
}

TAcessoPorta TDeteccao::AcessoPadrao()
{
    // The callbacks read PortaSerial and NomePorta at each call, so later reassignments of those
    // globals are seen.
    TAcessoPorta a;
    a.Listar = [] { return ListarPortas(); };
    a.Porta = []() -> IPortaLeitura* { return PortaSerial; };
    a.Nome = [] { return NomePorta; };
    a.Reconectar = [] {
        FecharPorta(PortaSerial);
        AbrirPortaInterface(PortaSerial, NomePorta);
    };
    a.SinalPresenca = [] { return SinalPresenca(); };
    return a;
}
