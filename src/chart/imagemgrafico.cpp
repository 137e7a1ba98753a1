#include "chart/imagemgrafico.h"

#include <QFileInfo>
#include <QSaveFile>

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
