#pragma once
// Saving a chart image to a file: PNG, Windows bitmap or JPEG (quality 100), chosen by the
// file's extension or by the caller. The file is written beside its target and renamed over
// it only when complete, so a failure leaves any earlier file as it was.
#include <QImage>
#include <QString>

enum class TFormatoImagem { Png, Bmp, Jpg };

// Format named by the file's extension (.png, .bmp, .jpg; any letter case); false for others.
bool FormatoPorExtensao(const QString& arquivo, TFormatoImagem* formato);

// Writes the image; on failure returns false with a one-line Portuguese reason in *erro.
bool GravarImagemGrafico(const QImage& imagem, const QString& arquivo, TFormatoImagem formato, QString* erro);
