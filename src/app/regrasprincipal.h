#pragma once
// Rules of the main window that need no window: closing and the backup reminder, the
// laboratory and evaluator prompts, the log file name, dialog placement and the layout of
// the live value panels. The window calls these; tests drive them directly.
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class TIniArquivo;

// Number of evaluations saved since the last backup from which "Fechar" suggests one.
constexpr int kLimiteAvisoBackup = 10;

QString TextoAvisoBackup(int contador);

enum class TResultadoFechar { Fechar, FazerBackup };
// "Fechar": writes BackupCont, then, from 10 evaluations on, asks whether to back up now
// (Yes → FazerBackup, the window stays open; No → Fechar).
TResultadoFechar DecidirFechamento(uint8_t contador, TIniArquivo& ini);

// The laboratory prompt (Laboratorio, "Nome do Laboratório:") and the evaluator prompt
// (Avaliador, "Nome do Avaliador:"): the current name is offered, the answer (or, when the
// prompt is cancelled, the current name) is written back and returned.
QString PerguntarLaboratorio(TIniArquivo& ini);
QString PerguntarAvaliador(TIniArquivo& ini);

// "Orvalis-Log-yyyymmdd-hhmm.txt"
QString NomeArquivoLog(const QDateTime& quando);
// Writes the lines as plain UTF-8 text, one per line; false when the file cannot be written.
bool GravarLinhasLog(const QString& caminho, const QStringList& linhas);

// Top-left of a dialog whose centre is at the horizontal centre of the main window's frame
// and at the vertical centre of the work area (below the toolbar, above the status bar);
// halves round to the nearest pixel.
QPoint PosicaoDialogo(const QRect& janela, const QRect& areaUtil, const QSize& dialogo);

// Places of the live value panels for a client area of the given width.
struct TLayoutPaineis {
    QRect TempoSolo, TempoAr, PotenciaW, PotenciaWKg, Altura;
    int alturaValor;  // the value text's height (panel height - 25)
};
TLayoutPaineis CalcularLayoutPaineis(int larguraCliente);
