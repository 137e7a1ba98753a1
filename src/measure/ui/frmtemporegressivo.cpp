/*
 * The pre-collection countdown: the shared countdown with its own title.
 */
#include "measure/ui/frmtemporegressivo.h"

TfrmTempoRegressivo::TfrmTempoRegressivo(std::function<void()> descartar, QWidget* pai)
    : TfrmContagem(QStringLiteral("Tempo Regressivo"), QStringLiteral("cpTempo"), std::move(descartar), pai)
{
}
