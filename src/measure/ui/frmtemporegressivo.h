#pragma once
// Countdown before collection: shows the seconds left, beeps during the last five and at
// zero, discards what the interface sends meanwhile and closes with OK at zero.
#include "measure/controlecontagem.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TfrmTempoRegressivo : public QDialog {
    Q_OBJECT
public:
    // `descartar` drops the port's pending bytes (DiscardBuffers on the port when it exists).
    explicit TfrmTempoRegressivo(std::function<void()> descartar, QWidget* pai = nullptr);

    // Seconds to count; shows them in full without a beep. The timer stays off.
    void DefinirSegundos(int segundos);
    int Restante() const { return m_contagem.Restante(); }

    QLabel* cpTempo = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancelar = nullptr;
    QTimer* tmTempo = nullptr;  // one second, off until the run switches it on

public slots:
    void tmTempoTimer();
    void btCancelarClick();
    void reject() override;

private:
    TContagemRegressiva m_contagem;
    bool m_confirmado = false;
    bool m_perguntando = false;
};
