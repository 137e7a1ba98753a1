#pragma once
// Which of the keys that end a run (SHIFT and ESC) are held down right now. The program
// feeds it from an application-wide event filter (measure/ui/filtroteclado.h); tests press
// and release keys on it directly.
#include <functional>

class TEstadoTeclas {
public:
    void Pressionar(int tecla);  // Qt::Key_Shift, Qt::Key_Escape; other keys are ignored
    void Soltar(int tecla);
    void SoltarTodas();  // the program lost the keyboard: nothing is held any more

    bool Shift() const { return m_shift; }
    bool Esc() const { return m_esc; }
    bool ShiftEsc() const { return m_shift && m_esc; }

    // Called once each time SHIFT and ESC become held together (the run's end check).
    void AoShiftEsc(std::function<void()> f) { m_aoShiftEsc = std::move(f); }

private:
    bool m_shift = false;
    bool m_esc = false;
    std::function<void()> m_aoShiftEsc;
};

// The program's one key state.
TEstadoTeclas& EstadoTeclas();
