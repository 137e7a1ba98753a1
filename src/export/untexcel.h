#pragma once
// Workbook exports: the writer of new workbooks and of templates, the templates folder, the
// availability of the writer, the workbook of one evaluation and the way a saved workbook is
// shown to the user.
#include "escritormodelo.h"      // TEscritorModelo: a template's data sheet filled, saved as .xlsx
#include "escritorpastanova.h"   // TEscritorPastaNova: new workbooks
#include "exibirplanilha.h"      // IExibirPlanilha, ExibidorPlanilha(), InstalarExibidorPlanilha()
#include "exportaravaliacao.h"   // TAvaliacaoExportada, GravarPlanilhaAvaliacao, ExportarAvaliacaoExcel
#include "modelosexcel.h"             // ListarModelos, LocalizarEntradaDeDados, VerificarPlanilhaDisponivel
#include "planilha.h"            // TPlanilha: cells, formats and widths of one sheet
