#pragma once
// TfrmPrincipal: the program's main window. It forms the folders, opens the data module,
// reads the start-up keys, offers every function through its actions (menu, toolbar,
// shortcuts), shows the interface status and the run's clock, and places the run's display
// (the live values, the results grid, the chart and the log panel, the run's own widget) in
// its work area. It closes only through an enabled "Fechar".
//
// For the run and the windows of later areas:
//   - actions: the public QAction members, or Acao("NovaAvaliacao"); an action becomes
//     available with ConectarAcao (any handler) or ConectarDialogo (a modal window run with
//     the common sequence); until then it stays disabled, also through HabilitarAcoes;
//   - HabilitarAcoes / HabilitarSensor / MostrarLed / EstadoLed / CentralizarDialogo;
//   - for the run, IPrincipalColeta: its display placed and shown, the clock, the status text.
#include "measure/ui/principalcoleta.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QStackedLayout;
class QToolBar;
class QToolButton;
class TDeteccao;
class TfrmDM;
class TfrmProgBar;
struct TAcessoPorta;

class TfrmPrincipal : public QMainWindow, public IPrincipalColeta {
    Q_OBJECT
public:
    // `pastaDados` non-empty replaces the user's data folder (tests, benchmarks).
    // `acesso`, when given, replaces the program's serial port for the status timer.
    explicit TfrmPrincipal(const QString& pastaDados = QString(), QWidget* pai = nullptr,
                           const TAcessoPorta* acesso = nullptr);
    ~TfrmPrincipal() override;

    // False when the data module could not open the tables: the database message was shown
    // and the program must end without showing this window.
    bool Iniciado() const { return m_iniciado; }

    // --- process-wide values read at start-up
    QString Laboratorio;
    QString Avaliador;
    // The port name (key Serial, "COM1" by default) is the global NomePorta of the serial layer.
    uint8_t BackupCont = 0;  // evaluations saved since the last backup (wraps at 256)

    // --- actions
    QAction* CadAvaliados = nullptr;
    QAction* CadGrupos = nullptr;
    QAction* CadLaboratorio = nullptr;
    QAction* CadAvaliador = nullptr;
    QAction* NovaAvaliacao = nullptr;
    QAction* VisualizarAvaliacao = nullptr;
    QAction* Comunicacao = nullptr;
    QAction* Parametros = nullptr;
    QAction* Backup = nullptr;
    QAction* Fechar = nullptr;
    QAction* Sobre = nullptr;
    QAction* Estatisticas = nullptr;
    QAction* RelatorioGrupo = nullptr;
    QAction* ImportarAvaliados = nullptr;
    QAction* Acao(const QString& nome) const;  // by object name, "CadAvaliados" ...

    // Makes an action available with its handler (enabled with the busy group from now on).
    void ConectarAcao(QAction* acao, std::function<void()> executar);
    // Makes a dialog action available: busy cursor, busy group off, status timer off; the
    // window made by `criar`, placed and shown modally; destroyed; busy group and timer on.
    void ConectarDialogo(QAction* acao, std::function<QDialog*(QWidget* pai)> criar);
    // The same sequence for a window made elsewhere; returns its exec() result.
    int ExecutarDialogo(QDialog* dialogo);
    bool Disponivel(QAction* acao) const;

    // Enables or disables the busy group together (available actions only). While a dialog
    // of the window is open the group stays off and the call takes effect when it closes.
    void HabilitarAcoes(bool ligar) override;
    // Status timer on/off (interval 500 ms; off shows the grey LED); likewise held off while
    // a dialog is open.
    void HabilitarSensor(bool ligar) override;
    // Marks a dialog of the window as open for its scope: busy group and status timer off;
    // at its end both go back to what was asked for meanwhile (during a run: still off).
    class TDialogoAberto {
    public:
        explicit TDialogoAberto(TfrmPrincipal& p) : m_p(p) { m_p.AbrirDialogo(); }
        ~TDialogoAberto() { m_p.FecharDialogo(); }
        TDialogoAberto(const TDialogoAberto&) = delete;
        TDialogoAberto& operator=(const TDialogoAberto&) = delete;

    private:
        TfrmPrincipal& m_p;
    };
    int DialogosAbertos() const { return m_dialogosAbertos; }
    void MostrarLed(int codigo) override;
    int EstadoLed() const override;
    TDeteccao& Deteccao() override { return *m_deteccao; }

    // Places a dialog centred over the area below the toolbar.
    void CentralizarDialogo(QWidget* dialogo) const override;

    TfrmDM& DM() override { return *m_dm; }
    TfrmProgBar* ProgBar() const { return m_progBar; }

    // --- what the run needs of this window (IPrincipalColeta)
    QWidget* Janela() override { return this; }
    void ConectarNovaAvaliacao(std::function<void()> executar) override;
    void ExecutarParametros(QWidget* pai) override;
    void DefinirAvaliador(const QString& avaliador) override { Avaliador = avaliador; }
    void ContarBackup() override { BackupCont = static_cast<uint8_t>(BackupCont + 1); }
    void DefinirRelogio(const QString& texto) override;

    // --- the work area: the idle picture, or the run's display once placed and shown
    QFrame* pnLogo = nullptr;
    void ColocarAreaColeta(QWidget* area) override;
    void MostrarAreaColeta(bool mostrar) override;

    // --- interface status and the run's clock in the toolbar
    QLabel* cpRelogio = nullptr;  // run clock, "00:00"
    QLabel* lbCOM = nullptr;
    QWidget* pnSensorLed = nullptr;
    QLabel* imSensorVerde = nullptr;
    QLabel* imSensorAmarelo = nullptr;
    QLabel* imSensorVermelho = nullptr;
    QLabel* imSensorCinza = nullptr;

    // The simple status-bar text (empty when idle).
    void DefinirTextoStatus(const QString& texto) override;
    QString TextoStatus() const;

    // Called first when the window is destroyed (the chart frees its drawing buffer).
    std::function<void()> LiberarGrafico;

    // The running instance was asked to come forward by a second start.
    void TrazerParaFrente();

    // The tables could not be opened again (after a backup or a restore): the start-up
    // message of a missing database, then the window closes and the program ends, as when
    // the tables cannot be opened at start.
    void EncerrarSemTabelas();
    bool EncerrandoSemTabelas() const { return m_encerrandoSemTabelas; }
    static QString TextoSemBancoDeDados();
    // The status text when the window is closed during a run.
    static QString TextoFecharDuranteAvaliacao();
    // The status text while no interface has been identified since the start.
    static QString TextoInterfaceNaoIdentificada();

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    void CriarAcoes();
    void CriarMenus();
    void CriarToolbar();
    void CriarAreaCentral();
    void AtualizarStatus();
    void FecharExecute();
    bool PodeFecharAgora();
    void CadLaboratorioExecute();
    void CadAvaliadorExecute();
    void AplicarAcoes();
    void AbrirDialogo();
    void FecharDialogo();

    bool m_iniciado = false;
    bool m_fechamentoAutorizado = false;
    bool m_acoesPedidas = false;  // what HabilitarAcoes last asked for
    bool m_sensorPedido = false;  // what HabilitarSensor last asked for
    int m_dialogosAbertos = 0;
    bool m_encerrandoSemTabelas = false;
    std::unique_ptr<TfrmDM> m_dm;
    TDeteccao* m_deteccao = nullptr;
    TfrmProgBar* m_progBar = nullptr;
    QToolBar* m_toolbar = nullptr;
    QStackedLayout* m_areaCentral = nullptr;  // the idle picture or the run's display
    QWidget* m_paginaLogo = nullptr;
    QPointer<QWidget> m_areaColeta;
    QLabel* m_textoStatus = nullptr;
    QList<QAction*> m_grupoOcupado;
    QList<QAction*> m_disponiveis;
};
