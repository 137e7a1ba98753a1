#pragma once
// Rest interval between two jumps: one instance serves every interval of a run. Shows the
// seconds left, beeps during the last five and at zero, discards what the interface sends
// meanwhile and closes with OK at zero. "Cancelar" asks before interrupting the run.
#include "measure/controlecontagem.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TfrmTempIntervalo : public QDialog {
    Q_OBJECT
public:
    // `descartar` drops the port's pending bytes (LimparPorta on the port).
    explicit TfrmTempIntervalo(std::function<void()> descartar, QWidget* pai = nullptr);

    void DefinirSegundos(int segundos);
    int Restante() const { return m_contagem.Restante(); }

    // Closes the dialog while it is shown, without a question (the run ended meanwhile).
    void FecharPorEncerramento();

    QLabel* cpTempoStatus = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancelar = nullptr;
    QTimer* tmInterseg = nullptr;  // one second, off until the run switches it on

public slots:
    void tmIntersegTimer();
    void btCancelarClick();
    void reject() override;

private:
    TContagemRegressiva m_contagem;
    bool m_confirmado = false;
    bool m_encerradoPelaColeta = false;
    bool m_perguntando = false;
};
