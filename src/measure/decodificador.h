#pragma once
// The packet decoder: turns the interface's 4-byte packets into jumps.
//
// One TDecodificador holds the decoder state, the run parameters and pointers to the run
// record, the results table, the port it reads and the sink it reports to. The run control
// calls ProcessarPacote() for as long as collection lasts (one packet at most per call); the
// status timer may set Sensor to 0 before collection begins; the replay tool and the tests
// drive it the same way over bytes held in memory.
//
// Packet: FF FF lo t|hi  — w = (hi & 0x0F) * 256 + lo (ms), type t = b3 >> 4:
//   1 = a flight of w ms has just ended, 2 = a contact of w ms has just ended.
// A packet whose markers are wrong is dropped and the decoder resynchronises on the next
// FF FF, keeping at most 3 bytes between calls.
#include "common/dados.h"

#include <QString>
#include <cstdint>

class IPortaLeitura;
class TTabelaTmp;

// The six live value labels of the main window.
enum class TPainel { instTempoSolo, instTempoAr, instAltura, instErro, instPotenciaW, instPotenciaWKg };

// Where the decoder reports. Every method has an empty default so a sink overrides only what
// it shows. All calls come from the thread that calls ProcessarPacote().
class ISaidaDecodificador {
public:
    virtual ~ISaidaDecodificador() = default;
    // Interface LED: 1 green, 2 yellow, 3 red. Called on every decoder call (keep it cheap).
    virtual void MostrarLed(int /*cor*/) {}
    // Text of one live value label.
    virtual void MostrarPainel(TPainel /*painel*/, const QString& /*texto*/) {}
    // A valid jump was appended: draw one more bar on the live chart.
    virtual void DesenharGraficoIncremental() {}
    // One trace line for the log panel (only while the run's log flag is on).
    virtual void Logar(const QString& /*linha*/) {}
    // The log panel is emptied (when a run with the log flag on is prepared).
    virtual void LimparLog() {}
    // A rest interval after a valid jump. Returns when the rest is over or the run was
    // ended. While it runs, the run sets NoIntervalo and keeps calling ProcessarPacote().
    virtual void ExecutarIntervalo() {}
    // The run must end (number of jumps reached, 1000 jumps, or SHIFT+ESC). Requested at
    // most once per collection.
    virtual void EncerrarAvaliacao() {}
    // True while SHIFT and ESC are both held down.
    virtual bool ShiftEscPressionados() { return false; }
    // The presence signal went off: close and release the port (FecharPorta). The decoder
    // forgets its port afterwards.
    virtual void LiberarPorta() {}
};

class TDecodificador {
public:
    TDecodificador();

    // --- wiring (null port = no port object; null table = no results table)
    void DefinirPorta(IPortaLeitura* porta) { m_porta = porta; }
    IPortaLeitura* Porta() const { return m_porta; }
    void DefinirSaida(ISaidaDecodificador* saida);
    void DefinirDados(TDados* d) { m_dados = d ? d : &dados; }  // default: the global run record
    TDados* Dados() const { return m_dados; }
    void DefinirTabela(TTabelaTmp* tabela) { m_tabela = tabela; }
    TTabelaTmp* Tabela() const { return m_tabela; }
    // Whether the ring-indicator line is the interface's presence signal; starts as the
    // serial layer's SinalPresenca() (never on Linux).
    void DefinirSinalPresenca(bool emUso) { m_sinalPresenca = emUso; }

    // --- run parameters (fixed for the run; Logar and Peso come from the new-evaluation dialog)
    TParametrosColeta Parametros;

    // --- decoder state
    int Sensor = 1;              // 1 on the mat (next: contact time), 0 in the air (next: flight time)
    int vTempoSolo = 0;          // ms of contact gathered for the jump being built
    double AlturaAtual = 0;      // height of the last flight over 100 ms, valid or not
    bool TeveIntervalo = false;  // a rest took place and no contact time was accepted since
    bool NoIntervalo = false;    // the rest-interval dialog is open: no packet is read
    int SegundosDecorridos = 0;  // whole seconds since collection began (the run timer counts)

    // Prepares a run: takes the parameters, Sensor 1, vTempoSolo 0, the start trace (when the
    // log flag is on, after LimparLog), contador 0, every jump entry cleared, SegundosDecorridos
    // 0, TeveIntervalo and NoIntervalo false, the results table emptied, carried bytes dropped.
    void Preparar(const TParametrosColeta& parametros);

    // Collection is active while the run timer runs: IniciarColeta when it is switched on,
    // PararColeta when the run ends (whatever ended it). After PararColeta, or once the decoder
    // has asked for the end, further calls read nothing and ask for nothing.
    void IniciarColeta();
    void PararColeta();
    bool ColetaAtiva() const { return m_coletaAtiva; }
    bool FimSolicitado() const { return m_fimSolicitado; }

    // One idle call: reads at most one packet and runs the end check.
    void ProcessarPacote();

    // True when a call could read a whole packet now (at least 4 bytes waiting, counting the
    // bytes kept from a resynchronisation). One queue-length query.
    bool PacotePendente();
    int BytesRetidos() const { return m_nRetidos; }
    // Drops the bytes kept from a resynchronisation (call it with LimparPorta).
    void DescartarBytesRetidos() { m_nRetidos = 0; }

private:
    void TratarTempoAr(int w, const uint8_t* b);
    void TratarTempoSolo(int w);
    void RegistrarSalto(int w, const uint8_t* b);
    void MostrarAviso(const char* erro);
    void Ressincronizar(const uint8_t* b);
    void VerificarFim();

    bool Logando() const { return Parametros.Logar; }
    void Log(const char* linha);
    void Log(const char* prefixo, long long valor);

    IPortaLeitura* m_porta = nullptr;
    ISaidaDecodificador* m_saida;
    TDados* m_dados;
    TTabelaTmp* m_tabela = nullptr;
    bool m_sinalPresenca;
    bool m_coletaAtiva = false;
    bool m_fimSolicitado = false;
    uint8_t m_retidos[3] = {0, 0, 0};
    int m_nRetidos = 0;
};

// The program's decoder (the run control, the status timer and the main window share it).
TDecodificador& Decodificador();
