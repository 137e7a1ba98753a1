/*
 * Small formatting, folder and version helpers that keep no state between calls.
 */
#include "common/untTiposFuncoes.h"

#include "common/formatos.h"

#include <QStandardPaths>

QString FormatarZeros(double valor, int largura, int decimais)
{
    if (largura <= 0)
        return QString();
    // Zeros go before whatever FormatarFixo returns, so any sign it writes ends up after them; a
    // width of 0 or less gives an empty string.
    const QString texto = QString(largura, QLatin1Char('0')) + FormatarFixo(valor, decimais);
    return texto.right(largura);
}

QString VersaoPrograma()
{
#ifdef ORVALIS_VERSAO
    return QStringLiteral(ORVALIS_VERSAO);
#else
    return QString();
#endif
}

QString PastaEspecial(int csidl)
{
    QString pasta;
    switch (csidl) {
    case CSIDL_APPDATA:
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CSIDL_PERSONAL:
        pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    default:
        break;
    }
    // Trailing '/' are stripped but a lone "/" is kept; any csidl other than the two handled gives
    // an empty path.
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta;
}

QString NomeArquivoSemExtensao(const QString& caminho)
{
    // The last '/', '\\' or ':' ends the folder part; with none, -1 + 1 takes the whole string.
    // "C:\dados\salto.v1.xlsx" gives "salto.v1", and ".perfil" gives an empty name.
    const int barra = qMax(caminho.lastIndexOf(QLatin1Char('/')),
                           qMax(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char(':'))));
    QString nome = caminho.mid(barra + 1);
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0)
        nome.truncate(ponto);
    return nome;
}
