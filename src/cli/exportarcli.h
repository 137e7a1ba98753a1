#pragma once
// What the workbook subcommands of several evaluations share: the list of numbers, the
// checks made before anything is written, and the one-line failure texts.
#include "export/exportarcommodelo.h"

// "12,15,19" → {12, 15, 19}; false for an empty list or anything but positive numbers.
bool LerNumerosAvaliacoes(const QString& texto, QList<int>* numeros);
// The tables open and every evaluation exists; otherwise false with the tables' message or
// "Avaliação N não encontrada". `ler` then reads the stored evaluations.
bool AbrirAvaliacoes(TfrmDM& dm, const QList<int>& numeros, TLeitorAvaliacao* ler, QString* erro);
// The folder exists (it is created when missing) and a file can be made in it.
bool ConferirPastaGravavel(const QString& pasta, QString* erro);
QString TextoFalhaCli(const TFalhaExportacao& falha);
