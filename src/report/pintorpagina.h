#pragma once
// The one routine that draws a report page, on any painter at any scale: the preview at every
// zoom, the thumbnails, the printer and the PDF writer all show the same page. Text is drawn
// as text (searchable and copyable in a PDF); Liberation Sans stands in for Arial with the
// same metrics, so the millimetre layout holds.
#include "report/paginarelatorio.h"

#include <QImage>
#include <QRectF>

class QPainter;
class QPagedPaintDevice;
class TDocumentoRelatorio;

// Draws `pagina` with its paper's top-left corner at alvo.topLeft(), the paper's width
// filling alvo.width() (the height follows in proportion). Does not paint the paper.
void PintarPagina(QPainter& pintor, const TPaginaRelatorio& pagina, const QRectF& alvo);

// The page as a picture `largura` pixels wide on white paper (height in proportion).
QImage ImagemPagina(const TPaginaRelatorio& pagina, int largura);

// Font of a text item as the painter gets it (pixel size in hundredths of a millimetre).
QFont FonteItem(const TFonteRelatorio& fonte);
constexpr double UNIDADES_POR_MM = 100;

// Draws generated pages de..ate (1-based, kept inside 1..NumPaginas) on a paged device, one
// per sheet: a printer set to full page, or a PDF writer without margins. False with the
// reason when there is nothing to draw or the device cannot be started.
bool PintarDocumento(const TDocumentoRelatorio& documento, QPagedPaintDevice& dispositivo, int de, int ate,
                     QString* erro = nullptr);
