/*
 * The interval dialog: the shared countdown, kept above other windows.
 */
#include "measure/ui/frmtempintervalo.h"

#include "measure/teclado.h"

TfrmTempIntervalo::TfrmTempIntervalo(std::function<void()> descartar, QWidget* pai)
    : TfrmContagem(QStringLiteral("Intervalo"), QStringLiteral("cpTempoStatus"), std::move(descartar), pai)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TfrmTempIntervalo::reject()
{
    // With SHIFT held, an unconfirmed reject does nothing and asks nothing.
    if (!Confirmado() && EstadoTeclas().Shift())
        return;
    TfrmContagem::reject();
}
