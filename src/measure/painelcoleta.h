#pragma once
// Rules of the run's display that need no window: the places of the live value panels and
// the log panel's file (its proposed name, writing its lines). The display calls these;
// tests drive them directly.
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

// "Orvalis-Log-yyyymmdd-hhmm.txt"
QString NomeArquivoLog(const QDateTime& quando);
// Writes the lines as plain UTF-8 text, one per line; false when the file cannot be written.
bool GravarLinhasLog(const QString& caminho, const QStringList& linhas);

// Places of the live value panels for a client area of the given width.
struct TLayoutPaineis {
    QRect TempoSolo, TempoAr, PotenciaW, PotenciaWKg, Altura;
    int alturaValor;  // the value text's height (panel height - 25)
};
TLayoutPaineis CalcularLayoutPaineis(int larguraCliente);
