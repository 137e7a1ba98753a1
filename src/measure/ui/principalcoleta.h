#pragma once
// IPrincipalColeta: what the run needs of the window that hosts it (the main window): a
// place for the run's display, the action that starts a run, the busy group, the status
// timer and LED, the status text and the clock, dialog placement and the parameters dialog,
// the data module and the interface detection, the evaluator and the backup count.
#include <QString>
#include <functional>

class QWidget;
class TDeteccao;
class TfrmDM;

class IPrincipalColeta {
public:
    virtual ~IPrincipalColeta() = default;

    virtual QWidget* Janela() = 0;  // the parent of the run's dialogs
    virtual TfrmDM& DM() = 0;
    virtual TDeteccao& Deteccao() = 0;
    // Makes the action "Nova" available with the run's handler.
    virtual void ConectarNovaAvaliacao(std::function<void()> executar) = 0;
    // Takes the run's display into the work area, hidden until MostrarAreaColeta(true).
    virtual void ColocarAreaColeta(QWidget* area) = 0;
    // The run's display in the work area, or the idle picture back.
    virtual void MostrarAreaColeta(bool mostrar) = 0;
    virtual void HabilitarAcoes(bool ligar) = 0;
    virtual void HabilitarSensor(bool ligar) = 0;
    virtual void MostrarLed(int codigo) = 0;
    virtual int EstadoLed() const = 0;
    virtual void DefinirTextoStatus(const QString& texto) = 0;
    virtual void DefinirRelogio(const QString& texto) = 0;
    virtual void CentralizarDialogo(QWidget* dialogo) const = 0;
    // The system's parameters dialog over `pai`, modal.
    virtual void ExecutarParametros(QWidget* pai) = 0;
    // The evaluator of the evaluation just begun (kept for the next one).
    virtual void DefinirAvaliador(const QString& avaliador) = 0;
    // One more evaluation saved since the last backup.
    virtual void ContarBackup() = 0;
};
