#pragma once
// The evaluation run, from the action "Nova" to the save: the new-evaluation dialog, the
// preparation of the run, the start dialog and the countdown, collection (the decoder fed
// by the port's arrival events, the one-second timer tmTeste and the clock), the rest
// intervals, every way a run ends, and the closing steps with the save.
//
// The class holds no widget: whatever it shows or asks goes through IJanelaAvaliacao,
// which the main window's glue implements (measure/ui/coletaprincipal.h) and tests fake.
// It is also the decoder's sink and forwards the live values to the window.
#include "measure/decodificador.h"
#include "measure/salvar.h"

#include <QObject>
#include <QTimer>

class IPortaLeitura;

// What the run needs from the main window, its port and its dialogs.
class IJanelaAvaliacao {
public:
    virtual ~IJanelaAvaliacao() = default;

    // --- main window
    virtual void CursorOcupado(bool ocupado) = 0;
    virtual void HabilitarAcoes(bool ligar) = 0;
    virtual void HabilitarSensor(bool ligar) = 0;  // status timer (off: grey LED)
    virtual void MostrarLed(int codigo) = 0;
    virtual int EstadoLed() = 0;
    virtual void DefinirTextoStatus(const QString& texto) = 0;
    virtual void DefinirRelogio(const QString& texto) = 0;
    // The live area: logo hidden, grid and panels shown with zeroed values, chart cleared
    // to white, the log panel shown exactly when `logar`.
    virtual void MostrarAreaColeta(bool logar) = 0;
    virtual void ConfigurarGrafico() = 0;  // the chart of jump heights for the new run
    virtual void MostrarPainel(TPainel painel, const QString& texto) = 0;
    virtual void DesenharGraficoIncremental() = 0;
    virtual void Logar(const QString& linha) = 0;
    virtual void LimparLog() = 0;
    virtual void MoverTabelaInicio() = 0;  // the grid's cursor to the first row

    // --- the interface's port
    virtual IPortaLeitura* Porta() = 0;  // nullptr when there is no port object
    virtual void LimparPorta() = 0;      // drop everything received and not yet read
    virtual void LiberarPorta() = 0;     // presence signal lost: close and release it
    // Calls `aoChegar` whenever a whole packet waits (arrival events, re-armed while more
    // wait); DesligarLeitura stops it. Neither ever polls in a loop.
    virtual void LigarLeitura(std::function<void()> aoChegar) = 0;
    virtual void DesligarLeitura() = 0;
    // The port was lost during the run: reopen it (the configured port) and read from it
    // again. True when it is open again; tried once a second while it stays lost.
    virtual bool ReconectarPorta() { return false; }

    // --- dialogs (modal; true = OK)
    // The new-evaluation dialog with its kept entries; fills the header on OK.
    virtual bool DialogoNovaAvaliacao(TCabecalhoColeta* cab) = 0;
    virtual bool DialogoInicio() = 0;
    virtual bool DialogoTempoRegressivo(int segundos) = 0;
    virtual void CriarIntervalo() = 0;                // one per run
    virtual bool DialogoIntervalo(int segundos) = 0;  // shows it, timer on; false = Cancel
    virtual void FecharIntervalo() = 0;               // closes it while shown (run ended)
    virtual void DestruirIntervalo() = 0;

    // --- saving
    virtual IArmazemAvaliacao& Armazem() = 0;
    virtual void ContarBackup() = 0;
    virtual void ExportarExcel(const TCabecalhoColeta& cab) = 0;
};

// Phases of a run.
enum class TFaseColeta { Ocioso, NovaAvaliacao, Preparada, Regressiva, Coletando, Intervalo, Encerrando };

class TControleAvaliacao : public QObject, public ISaidaDecodificador {
    Q_OBJECT
public:
    explicit TControleAvaliacao(IJanelaAvaliacao& janela, TDecodificador& decodificador, QObject* pai = nullptr);
    ~TControleAvaliacao() override;

    // Handler of the action "Nova": the whole run, returning when it is over (or when the
    // dialogs were cancelled). Modal dialogs run nested loops meanwhile.
    void NovaAvaliacaoExecute();

    // Reads the run parameters from the configuration file and resets the run state.
    void PrepararColeta();
    // The collection steps after the start dialog and the countdown (tests call it).
    void IniciarColeta();

    // Tick of tmTeste (one second while collecting): clock, duration, and one decoder call
    // (posted) so the LED and the presence signal are checked even when nothing arrives.
    void tmTesteTimer();
    // Refreshes the clock and returns SegundosDecorridos.
    int AtualizarRelogio();
    // Called when the port has a whole packet (and after SHIFT+ESC): one decoder call per
    // waiting packet, in batches of at most 64 packets or 10 ms.
    void AoChegarDados();
    // The interface's port disappeared during collection (cable pulled, device gone): the
    // red LED and, in the status bar, how to end and save; the run goes on, and the port
    // is reopened once a second until it comes back ("Coletando..." again).
    void AoPerderPorta();
    bool PortaPerdida() const { return m_portaPerdida; }

    TFaseColeta Fase() const { return m_fase; }
    QTimer& tmTeste() { return m_tmTeste; }
    const TCabecalhoColeta& Cabecalho() const { return m_cab; }
    TCabecalhoColeta& Cabecalho() { return m_cab; }
    TDecodificador& Decodificador_() { return m_dec; }
    TResultadoSalvar UltimoResultado() const { return m_ultimoResultado; }
    // Decoder calls made for arriving packets since this object exists (benchmarks).
    long long ChamadasDecodificador() const { return m_chamadas; }
    int PausaFinalSalvar = 100;  // ms the full progress bar stays (tests: 0)

    // --- the decoder's sink
    void MostrarLed(int cor) override { m_janela.MostrarLed(cor); }
    void MostrarPainel(TPainel p, const QString& t) override { m_janela.MostrarPainel(p, t); }
    void DesenharGraficoIncremental() override { m_janela.DesenharGraficoIncremental(); }
    void Logar(const QString& linha) override { m_janela.Logar(linha); }
    void LimparLog() override { m_janela.LimparLog(); }
    void ExecutarIntervalo() override;
    void EncerrarAvaliacao() override;
    bool ShiftEscPressionados() override;
    void LiberarPorta() override { m_janela.LiberarPorta(); }

    static QString TextoColetando();
    static QString TextoInterfacePerdida();
    static QString TextoEquipamentoNaoEncontrado();
    static QString TextoNaoSalva();  // the status after "Não" to the save question

private:
    void PararColeta();
    void Finalizar();
    void Reabilitar();

    IJanelaAvaliacao& m_janela;
    TDecodificador& m_dec;
    ISaidaDecodificador* m_saidaAnterior = nullptr;
    QTimer m_tmTeste;
    TCabecalhoColeta m_cab;
    TFaseColeta m_fase = TFaseColeta::Ocioso;
    bool m_intervaloAberto = false;
    bool m_encerrarAposIntervalo = false;
    bool m_shiftEscPedido = false;
    bool m_portaPerdida = false;
    long long m_chamadas = 0;
    TResultadoSalvar m_ultimoResultado = TResultadoSalvar::NaoSalva;
};
