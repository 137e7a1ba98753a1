/*
 * Clears a chart surface to white and runs the painting callback on it in a 32-bit format.
 */
#include "chart/pixelsgrafico.h"

void PintarSuperficieGrafico(QImage& superficie, const std::function<void(QImage&)>& pintar)
{
    if (superficie.isNull())
        return;
    const QImage::Format f = superficie.format();
    if (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 || f == QImage::Format_RGB32) {
        superficie.fill(kBrancoGrafico);
        pintar(superficie);
        return;
    }
    QImage copia(superficie.width(), superficie.height(), QImage::Format_ARGB32_Premultiplied);
    copia.fill(kBrancoGrafico);
    pintar(copia);
    // Converted back so the caller's surface keeps its own format.
    superficie = copia.convertToFormat(f);
}
