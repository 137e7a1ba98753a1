/*
 * Counts a countdown down one second per Tick, formats its text and beeps. Example: Iniciar(5) and
 * five Ticks give "00:04" to "00:01" with short beeps, then the long beep at 0. The text stays
 * "00:01", since the 0 branch leaves it alone. Ticks after the end change nothing.
 */
#include "measure/controlecontagem.h"

#include "common/untTiposFuncoes.h"
#include "measure/som.h"

QString TextoMinutosSegundos(int s)
{
    if (s < 0)
        s = 0;
    if (s < 60)
        return QStringLiteral("00:") + FormatarZeros(s, 2, 0);
    return FormatarZeros(s / 60, 2, 0) + QLatin1Char(':') + FormatarZeros(s % 60, 2, 0);
}

void TContagemRegressiva::Iniciar(int segundos)
{
    m_restante = segundos;
    m_terminada = false;
    m_texto = TextoMinutosSegundos(segundos);
}

bool TContagemRegressiva::Tick()
{
    if (m_terminada)
        return true;
    --m_restante;
    if (m_descartar)
        m_descartar();
    if (m_restante > 60) {
        m_texto = TextoMinutosSegundos(m_restante);
    } else if (m_restante <= 0) {
        Som().Tocar(SomBipLongo());
        m_terminada = true;
    } else {
        m_texto = TextoMinutosSegundos(m_restante);
        if (m_restante < 6)
            Som().Tocar(SomBipCurto());
    }
    return m_terminada;
}
