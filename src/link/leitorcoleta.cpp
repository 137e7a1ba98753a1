/*
 * Implements the event-driven reader: DefinirPorta rewires the port's signals, and Despertar, the
 * only entry from readyRead and from the re-arm timer, is gated by m_ativo and by m_dentro.
 */
#include "link/leitorcoleta.h"

#include "link/blockserial.h"

TLeitorColeta::TLeitorColeta(TBlockSerial* porta, std::function<void()> porPacote, std::function<bool()> pendente,
                             QObject* pai)
    : QObject(pai), m_porPacote(std::move(porPacote)), m_pendente(std::move(pendente))
{
    // A single-shot timer with zero interval fires on a later pass of the event loop, so other
    // events run between packets.
    m_rearme.setSingleShot(true);
    m_rearme.setInterval(0);
    connect(&m_rearme, &QTimer::timeout, this, &TLeitorColeta::Despertar);
    DefinirPorta(porta);
}

void TLeitorColeta::DefinirPorta(TBlockSerial* porta)
{
    // The old connections are cut first, so a replaced port can neither wake the reader nor report
    // a loss.
    disconnect(m_conDados);
    disconnect(m_conPerda);
    disconnect(m_conDestruida);
    m_porta = porta;
    if (porta) {
        m_conDados = connect(porta, &TBlockSerial::DadosRecebidos, this, &TLeitorColeta::Despertar);
        m_conPerda = connect(porta, &TBlockSerial::PortaPerdida, this, [this] {
            if (m_ativo)
                emit PortaPerdida();
        });
        // Destruction of the port object while armed is reported like a lost port; m_porta, a
        // QPointer, then reads null.
        m_conDestruida = connect(porta, &QObject::destroyed, this, [this] {
            if (m_ativo)
                emit PortaPerdida();
        });
    }
    if (m_ativo)
        m_rearme.start();
}

void TLeitorColeta::Iniciar()
{
    m_ativo = true;
    m_rearme.start();  // whatever is already waiting
}

void TLeitorColeta::Parar()
{
    m_ativo = false;
    m_rearme.stop();
}

bool TLeitorColeta::PacotePendente()
{
    if (m_pendente)
        return m_pendente();
    TBlockSerial* porta = m_porta.data();
    return porta && porta->IsOpen() && porta->BytesWaiting() >= 4;
}

void TLeitorColeta::Despertar()
{
    // A nested wake-up is dropped; the check after porPacote returns covers the data it would have
    // handled.
    if (!m_ativo || m_dentro)
        return;  // a call in progress re-arms itself when it returns
    if (m_porta.isNull()) {
        return;
    }
    if (!PacotePendente())
        return;
    m_dentro = true;
    ++m_chamadas;
    m_porPacote();
    m_dentro = false;
    // Re-arms instead of looping so the event loop runs between packets; the port may have been
    // released or the reader stopped during the call.
    if (m_ativo && !m_porta.isNull() && PacotePendente())
        m_rearme.start();
}
