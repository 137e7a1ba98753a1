#pragma once
// Writes a report document as an A4 PDF whose texts stay text. The file is written under a
// temporary name beside its target and renamed over it only when whole, so a failure never
// leaves half a file under the chosen name and an earlier file stays as it was.
#include <QString>

class TDocumentoRelatorio;

// The generated pages of `documento` (generate them first). False with a one-line reason.
bool GravarPdf(const TDocumentoRelatorio& documento, const QString& arquivo, QString* erro = nullptr);
