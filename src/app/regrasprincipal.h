#pragma once
// Rules of the main window that need no window: closing and the backup reminder, the
// laboratory and evaluator prompts and dialog placement. The window calls these; tests
// drive them directly.
#include <QRect>
#include <QString>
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

// Top-left of a dialog whose centre is at the horizontal centre of the main window's frame
// and at the vertical centre of the work area (below the toolbar, above the status bar);
// halves round to the nearest pixel.
QPoint PosicaoDialogo(const QRect& janela, const QRect& areaUtil, const QSize& dialogo);
