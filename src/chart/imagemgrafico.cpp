/*
 * Writes chart images to disk. The format comes from the file's extension or from a type number,
 * and the path's extension is replaced to match. Writing goes through QSaveFile, so the target is
 * replaced only once the whole image has been written and committed.
 */
#include "chart/imagemgrafico.h"

#include <QFileInfo>
#include <QSaveFile>

// Only png, bmp and jpg are accepted, in any case. Anything else, "jpeg" included, returns false
// and leaves *formato unchanged.
bool FormatoPorExtensao(const QString& arquivo, TFormatoImagem* formato)
{
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == QLatin1String("png"))
        *formato = TFormatoImagem::Png;
    else if (ext == QLatin1String("bmp"))
        *formato = TFormatoImagem::Bmp;
    else if (ext == QLatin1String("jpg"))
        *formato = TFormatoImagem::Jpg;
    else
        return false;
    return true;
}

bool GravarImagemGrafico(const QImage& imagem, const QString& arquivo, TFormatoImagem formato, QString* erro)
{
    const char* nome = "PNG";
    // -1 leaves the quality to Qt's default; JPEG is written at 100.
    int qualidade = -1;
    QImage saida = imagem;
    if (formato != TFormatoImagem::Png) {
        // Bitmaps and JPEG carry no transparency: the opaque pixels as they are.
        saida = imagem.convertToFormat(QImage::Format_RGB32);
        nome = formato == TFormatoImagem::Bmp ? "BMP" : "JPEG";
        if (formato == TFormatoImagem::Jpg)
            qualidade = 100;
    }
    QSaveFile arq(arquivo);
    if (!arq.open(QIODevice::WriteOnly)) {
        *erro = QStringLiteral("não foi possível criar ") + arquivo + QStringLiteral(": ") + arq.errorString();
        return false;
    }
    if (!saida.save(&arq, nome, qualidade)) {
        // Cancelling discards the partly written data, so an existing file at that path stays as
        // it was.
        arq.cancelWriting();
        *erro = QStringLiteral("não foi possível gravar a imagem em ") + arquivo;
        return false;
    }
    if (!arq.commit()) {
        *erro = QStringLiteral("não foi possível gravar ") + arquivo + QStringLiteral(": ") + arq.errorString();
        return false;
    }
    return true;
}

QString TrocarExtensao(const QString& arquivo, const QString& extensao)
{
    // Only '/' counts as a separator. "a/b.png" gives barra 1 and ponto 3, so ".jpg" replaces
    // ".png". "a/.x" gives ponto 2, which is not past barra + 1, so it becomes "a/.x.jpg".
    const int barra = arquivo.lastIndexOf(QLatin1Char('/'));
    const int ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    const bool temExtensao = ponto > barra + 1;
    return (temExtensao ? arquivo.left(ponto) : arquivo) + extensao;
}

bool SalvarGraficoPorTipo(const QImage& imagem, const QString& nome, int tipo, QString* erro, QString* arquivoFinal)
{
    // Type 2 writes a bitmap; every other value writes JPEG.
    const bool bmp = tipo == 2;
    const QString arquivo = TrocarExtensao(nome, bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
    if (arquivoFinal)
        *arquivoFinal = arquivo;
    QString motivo;
    if (GravarImagemGrafico(imagem, arquivo, bmp ? TFormatoImagem::Bmp : TFormatoImagem::Jpg, &motivo))
        return true;
    // The reason starts with a lowercase word, so its first letter is raised for display on its
    // own.
    if (erro)
        *erro = motivo.left(1).toUpper() + motivo.mid(1);  // names the file
    return false;
}
