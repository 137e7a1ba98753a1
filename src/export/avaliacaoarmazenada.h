#pragma once
// The evaluations of the data module as every export and report reads them: the one place
// that gives an evaluation's header (lookups with their stored texts whole) and its jumps.
#include "export/exportaravaliacao.h"

class TfrmDM;

// The current evaluation of dm.tbAvaliacoes with its lookups (whole, not cut to the grid's
// size) and its jumps (ascending jump number, stored times).
TAvaliacaoExportada LerAvaliacaoAtual(TfrmDM& dm);

// Evaluation `numero`, also when the evaluation filter hides it. While the evaluations table
// has not read its rows, this evaluation alone is read from the file and the table stays
// unread; otherwise the table is left on it when the filter shows it. False when there is no
// such evaluation.
bool LerAvaliacao(TfrmDM& dm, int numero, TAvaliacaoExportada* av);

// The export after a run's save: the evaluation just saved (the highest number, whatever the
// filter shows) into the exports folder, blank or from the template `nomeModelo`
// (TextoPastaEmBranco() or a template file name). The jumps table is left on its first row.
// False when nothing was written (the notice has been shown).
bool ExportarAvaliacaoExcel(TfrmDM& dm, const QString& nomeModelo);
