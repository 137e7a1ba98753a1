#pragma once
// Application-wide event filter that keeps EstadoTeclas() up to date: every key press and
// release of SHIFT and ESC in any window, auto-repeat included; everything is released
// when the program loses the keyboard. It never consumes an event.
#include <QObject>

class TFiltroTeclado : public QObject {
public:
    explicit TFiltroTeclado(QObject* pai = nullptr) : QObject(pai) {}
    // Installs one filter on the application (idempotent).
    static void Instalar();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
