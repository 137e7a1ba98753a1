#pragma once
// Interface status: the status timer tmSensor lists the ports, keeps the configured port
// open, reconnects it while the interface is not identified and recognises the interface
// passively from the packets it sends. The result is a state (LED code, port label, tool-tip,
// LED panel width) that the main window shows; nothing here draws anything.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>

class IPortaLeitura;

// LED codes.
enum TCorLed : int { ledNenhum = 0, ledVerde = 1, ledAmarelo = 2, ledVermelho = 3, ledCinza = 4 };

// Exactly one of the four pictures is visible (or none).
class TLed {
public:
    // Shows the picture of that code and hides the other three; any other code hides all.
    void MostrarLed(int codigo);
    // Code of the visible picture; grey wins over red, red over yellow, yellow over green;
    // 0 when none is visible.
    int EstadoLed() const;
    bool Visivel(int codigo) const { return codigo >= 1 && codigo <= 4 && m_visivel[codigo - 1]; }
    void DefinirVisivel(int codigo, bool visivel);

private:
    bool m_visivel[4] = {false, false, false, false};
};

// What a status tick needs from the serial layer: the program wires it to its port
// (PortaSerial, NomePorta, ListarPortas, FecharPorta + AbrirPorta).
struct TAcessoPorta {
    std::function<QStringList()> Listar;    // ListarPortas
    std::function<IPortaLeitura*()> Porta;  // the port in use; nullptr when there is none
    std::function<QString()> Nome;          // NomePorta
    std::function<void()> Reconectar;       // FecharPorta, then AbrirPorta with the line settings
    std::function<bool()> SinalPresenca;    // ring indicator is the presence signal
};

class TDeteccao : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervaloInicial = 500;
    static constexpr int kIntervaloReconhecida = 2000;
    static constexpr int kPassoIntervalo = 2000;
    static constexpr int kLimiteIntervalo = 4000;

    explicit TDeteccao(TAcessoPorta acesso, QObject* pai = nullptr);

    // The status timer (500 ms when switched on).
    QTimer& tmSensor() { return m_tmSensor; }
    int Intervalo() const { return m_tmSensor.interval(); }
    bool Ligado() const { return m_tmSensor.isActive(); }

    // Switches the timer on or off with the interval 500 ms; off shows the grey LED.
    void HabilitarSensor(bool ligar);
    // One tick of the status timer (tests call it directly).
    void tmSensorTimer();

    void MostrarLed(int codigo);
    int EstadoLed() const { return m_led.EstadoLed(); }
    const TLed& Led() const { return m_led; }

    // 0 not identified, 1 identified and idle, 2 identified and packets arriving.
    uint8_t EstadoInterface() const { return m_estado; }
    void DefinirEstadoInterface(uint8_t estado) { m_estado = estado; }
    bool InterfaceReconhecida() const { return m_reconhecida; }
    // The communication test succeeded: the interface counts as recognised from now on.
    void MarcarReconhecida() { m_reconhecida = true; }
    const QStringList& ListaPortas() const { return m_listaPortas; }

    // What the toolbar shows.
    const QString& RotuloPorta() const { return m_rotulo; }  // lbCOM
    const QString& Dica() const { return m_dica; }           // lbCOM's tool-tip
    int LarguraLed() const { return m_larguraLed; }          // pnSensorLed width

    // Called on a tick while the interface is recognised and no packet is waiting: the
    // decoder's athlete-on-the-mat state (Sensor) goes to 0. The run wires it.
    std::function<void()> ZerarSensor;

    // A 4-byte packet FF FF xx tx with type t (high nibble of b3) 1 or 2.
    static bool PacoteReconhecimento(const uint8_t* b);

    // The program's port: PortaSerial, NomePorta, ListarPortas(), and FecharPorta followed
    // by AbrirPortaInterface to reconnect.
    static TAcessoPorta AcessoPadrao();

signals:
    void LedMudou(int codigo);
    void Atualizado();  // after every tick: label, tool-tip and LED width may have changed

private:
    TAcessoPorta m_acesso;
    QTimer m_tmSensor;
    TLed m_led;
    QStringList m_listaPortas;
    uint8_t m_estado = 0;
    bool m_reconhecida = false;
    QString m_rotulo;
    QString m_dica;
    int m_larguraLed = 22;
};
