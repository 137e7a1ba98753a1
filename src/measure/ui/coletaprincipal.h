#pragma once
// The evaluation run attached to the main window: the action "Nova" runs TControleAvaliacao,
// whose window side is this class (its own display of live panels, chart and log, which the
// main window places; the clock, the LED, the port through the event-driven reader, the run
// dialogs, the data module and the workbook export).
//
//   TfrmPrincipal principal;
//   TColetaPrincipal coleta(principal);   // places the display, connects the action "Nova"
#include "link/portaatual.h"
#include "measure/armazemdm.h"
#include "measure/controleavaliacao.h"
#include "measure/tabelatmp.h"
#include "measure/ui/painelcoleta.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class IPrincipalColeta;
class TfrmTempIntervalo;
class TfrmNovaAvaliacao;
class TLeitorColeta;
class QDialog;
class TSomQt;
class QTimer;

class TColetaPrincipal : public QObject, public IJanelaAvaliacao {
    Q_OBJECT
public:
    explicit TColetaPrincipal(IPrincipalColeta& principal, QObject* pai = nullptr);
    ~TColetaPrincipal() override;

    TControleAvaliacao& Controle() { return *m_controle; }
    TTabelaTmp& TabelaTmp() { return m_tabela; }
    TPainelColeta& Painel() { return *m_painel; }
    const QImage& ImagemGrafico() const { return m_imagem; }
    // Arrival calls made by the reader since the program started (benchmarks).
    long long ChamadasLeitura() const { return m_chamadas; }

    // Tests and benchmarks: called with each dialog of the run right before it is shown
    // modally (the new-evaluation dialog, the start, countdown and interval dialogs), so
    // a script can press its buttons or call its timer handlers. Not set in the program.
    std::function<void(QDialog*)> AoMostrarDialogo;

    // --- IJanelaAvaliacao
    void CursorOcupado(bool ocupado) override;
    void HabilitarAcoes(bool ligar) override;
    void HabilitarSensor(bool ligar) override;
    void MostrarLed(int codigo) override;
    int EstadoLed() override;
    void DefinirTextoStatus(const QString& texto) override;
    void DefinirRelogio(const QString& texto) override;
    void MostrarAreaColeta(bool logar) override;
    void ConfigurarGrafico() override;
    void MostrarPainel(TPainel painel, const QString& texto) override;
    void DesenharGraficoIncremental() override;
    void Logar(const QString& linha) override;
    void LimparLog() override;
    void MoverTabelaInicio() override;
    IPortaLeitura* Porta() override;
    void LimparPorta() override;
    void LiberarPorta() override;
    void LigarLeitura(std::function<void()> aoChegar) override;
    void DesligarLeitura() override;
    bool ReconectarPorta() override;
    bool DialogoNovaAvaliacao(TCabecalhoColeta* cab) override;
    bool DialogoInicio() override;
    bool DialogoTempoRegressivo(int segundos) override;
    void CriarIntervalo() override;
    bool DialogoIntervalo(int segundos) override;
    void FecharIntervalo() override;
    void DestruirIntervalo() override;
    IArmazemAvaliacao& Armazem() override { return m_armazem; }
    void ContarBackup() override;
    void ExportarExcel(const TCabecalhoColeta& cab) override;

private:
    int Executar(QDialog* d);
    void RedimensionarGrafico();
    void PintarGrafico();  // the incremental draw asked for since the last paint

    IPrincipalColeta& m_principal;
    QPointer<TPainelColeta> m_painel;  // the run's display, placed in the main window
    TTabelaTmp m_tabela;
    TArmazemDM m_armazem;
    std::unique_ptr<TControleAvaliacao> m_controle;
    TLeitorColeta* m_leitor = nullptr;
    TPortaAtual m_portaAtual;  // what the decoder reads: PortaSerial as it is now
    QPointer<TfrmTempIntervalo> m_intervalo;
    TSomQt* m_som = nullptr;
    QImage m_imagem;
    QTimer* m_tmGrafico = nullptr;  // coalesces the chart draws to the screen's pace
    int m_cursores = 0;
    long long m_chamadas = 0;
};
