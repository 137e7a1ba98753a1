#pragma once
// Countdown before collection: shows the seconds left, beeps during the last five and at
// zero, discards what the interface sends meanwhile and closes with OK at zero.
#include "measure/ui/frmcontagem.h"

class TfrmTempoRegressivo : public TfrmContagem {
    Q_OBJECT
public:
    // `descartar` drops the port's pending bytes (DiscardBuffers on the port when it exists).
    explicit TfrmTempoRegressivo(std::function<void()> descartar, QWidget* pai = nullptr);

    QLabel* const cpTempo = m_tempo;
    QTimer* const tmTempo = m_segundo;  // one second, off until the run switches it on

public slots:
    void tmTempoTimer() { Segundo(); }
};
