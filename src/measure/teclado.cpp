/*
 * Tracks SHIFT and ESC as two flags and fires the callback when a press makes both held.
 */
#include "measure/teclado.h"

#include <Qt>

void TEstadoTeclas::Pressionar(int tecla)
{
    const bool antes = ShiftEsc();
    if (tecla == Qt::Key_Shift)
        m_shift = true;
    else if (tecla == Qt::Key_Escape)
        m_esc = true;
    // Comparing with the state before the press fires only on the transition; a repeated press
    // while both are held does not call again.
    if (!antes && ShiftEsc() && m_aoShiftEsc)
        m_aoShiftEsc();
}

void TEstadoTeclas::Soltar(int tecla)
{
    if (tecla == Qt::Key_Shift)
        m_shift = false;
    else if (tecla == Qt::Key_Escape)
        m_esc = false;
}

void TEstadoTeclas::SoltarTodas()
{
    m_shift = false;
    m_esc = false;
}

TEstadoTeclas& EstadoTeclas()
{
    static TEstadoTeclas estado;
    return estado;
}
