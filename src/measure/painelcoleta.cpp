/*
 * Computes the live panels' rectangles from the client width, and names and writes the log panel's
 * file from a date and time and a list of lines.
 */
#include "measure/painelcoleta.h"

#include <QSaveFile>

QString NomeArquivoLog(const QDateTime& quando)
{
    return QStringLiteral("Orvalis-Log-") + quando.toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(".txt");
}

bool GravarLinhasLog(const QString& caminho, const QStringList& linhas)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves any existing file as it was. Each line, the last one included, ends in \n.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& l : linhas) {
        f.write(l.toUtf8());
        f.write("\n");
    }
    return f.commit();
}

TLayoutPaineis CalcularLayoutPaineis(int larguraCliente)
{
    TLayoutPaineis l;
    // At 964 px and wider: two columns of 134 px panels, with Altura from x 784 and width - 794
    // (1200 gives 406).
    if (larguraCliente > 963) {
        const int h = 134;
        l.TempoSolo = QRect(400, 10, 182, h);
        l.PotenciaW = QRect(400, 154, 182, h);
        l.TempoAr = QRect(592, 10, 182, h);
        l.PotenciaWKg = QRect(592, 154, 182, h);
        l.Altura = QRect(784, 10, qMax(0, larguraCliente - 794), 278);
        l.alturaValor = h - 25;
    } else {
        // Narrower: one column of four 62 px panels, with Altura from x 592 and width - 602 (900
        // gives 298). qMax keeps that width from going below 0.
        const int h = 62;
        l.TempoSolo = QRect(400, 10, 182, h);
        l.TempoAr = QRect(400, 82, 182, h);
        l.PotenciaW = QRect(400, 154, 182, h);
        l.PotenciaWKg = QRect(400, 226, 182, h);
        l.Altura = QRect(592, 10, qMax(0, larguraCliente - 602), 278);
        l.alturaValor = h - 25;
    }
    return l;
}
