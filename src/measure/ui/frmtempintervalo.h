#pragma once
// Rest interval between two jumps: one instance serves every interval of a run. Shows the
// seconds left, beeps during the last five and at zero, discards what the interface sends
// meanwhile and closes with OK at zero. "Cancelar" asks before interrupting the run.
#include "measure/ui/frmcontagem.h"

class TfrmTempIntervalo : public TfrmContagem {
    Q_OBJECT
public:
    // `descartar` drops the port's pending bytes (LimparPorta on the port).
    explicit TfrmTempIntervalo(std::function<void()> descartar, QWidget* pai = nullptr);

    QLabel* const cpTempoStatus = m_tempo;
    QTimer* const tmInterseg = m_segundo;  // one second, off until the run switches it on

public slots:
    void tmIntersegTimer() { Segundo(); }
    // SHIFT+ESC ends the whole run (the run closes this dialog itself): it asks nothing here.
    void reject() override;
};
