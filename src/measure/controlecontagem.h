#pragma once
// The count of the two countdowns of a run (before collection and between jumps), without
// the window: the dialogs show Texto() and call Tick() from their one-second timers.
#include <QString>

#include <functional>

// "mm:ss" of a number of seconds: "00:59", "01:00", "59:59"; minutes beyond 99 keep
// their last two digits (6000 s gives "00:00").
QString TextoMinutosSegundos(int segundos);

class TContagemRegressiva {
public:
    // `descartar` drops whatever the interface sent since the last tick (may be empty).
    explicit TContagemRegressiva(std::function<void()> descartar = {}) : m_descartar(std::move(descartar)) {}

    // Sets the seconds left and shows them in full, without a beep.
    void Iniciar(int segundos);
    int Restante() const { return m_restante; }
    const QString& Texto() const { return m_texto; }
    bool Terminada() const { return m_terminada; }

    // One second passed: count down, discard the port, show the time; short beeps from
    // 5 to 1, the long beep at 0. Returns true when the count has reached 0.
    bool Tick();

private:
    std::function<void()> m_descartar;
    int m_restante = 0;
    bool m_terminada = false;
    QString m_texto = QStringLiteral("00:00");
};
