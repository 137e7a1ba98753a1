#pragma once
// Pictures of the run dialogs, drawn at run time (no image files to ship).
#include <QPixmap>

// Interface states of the start dialog's sensor picture.
enum class TFiguraSensor { Encontrado, NaoEncontrado, Desabilitado };

QPixmap FiguraSensor(TFiguraSensor estado);
QPixmap FiguraAtleta();   // the start dialog's picture
QPixmap FiguraRelogio();  // the countdowns' picture
