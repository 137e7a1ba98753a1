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

// The name with its extension replaced by `extensao` (".jpg"), or given it when it has none:
// "grafico.png" -> "grafico.jpg", "grafico" -> "grafico.jpg". Dots in folder names stay.
QString TrocarExtensao(const QString& arquivo, const QString& extensao);

// The viewer's save: type 1 writes a JPEG under the name with ".jpg", type 2 a bitmap under
// the name with ".bmp" (the extension typed is replaced). False with the reason, naming the
// file, when it cannot be written; `arquivoFinal` gets the name used.
bool SalvarGraficoPorTipo(const QImage& imagem, const QString& nome, int tipo, QString* erro,
                          QString* arquivoFinal = nullptr);
