#pragma once
// Workbook exports: the writer of new workbooks and of templates, the templates folder, the
// availability of the writer, the workbook of one evaluation and the way a saved workbook is
// shown to the user.
//
//   // after a run's save (the evaluation just saved, blank or into a template):
//   ExportarAvaliacaoExcel(dm, nomeModelo);
//
//   // any sheet, built in memory and written in one pass:
//   TPlanilha p;
//   p.nome = "Avaliação 3";
//   p.EscreverTexto(1, 1, "Salto");  p.Negrito(1, 1, 1, 6);  p.AjustarColunas(1, 6, 1, 9);
//   TEscritorPastaNova::Gravar(p, arquivo, &erro);                     // new workbook
//   TEscritorModelo::Gravar(modelo, indiceEntrada, p, arquivo, &erro);  // into a template
//
//   // evaluations chosen in the browser (the dialog TfrmExportarExcel runs this):
//   ExportarComModelo(pedido);               // asks for the destination, writes, offers to show
//   GravarPastaUnica(numeros, LeitorDoBanco(dm), arquivo, &falha);    // asking nothing
//
// Every write runs under the "C" locale and goes to a temporary file renamed into place.
#include "export/avaliacaoarmazenada.h"  // LerAvaliacao, LerAvaliacaoAtual, ExportarAvaliacaoExcel(TfrmDM&, …)
#include "export/escritormodelo.h"       // TEscritorModelo: a template's data sheet filled, saved as .xlsx
#include "export/escritorpastanova.h"    // TEscritorPastaNova: new workbooks (one or more sheets)
#include "export/exibirplanilha.h"       // IExibirPlanilha, ExibidorPlanilha(), InstalarExibidorPlanilha()
#include "export/exportaravaliacao.h"    // TAvaliacaoExportada, MontarPlanilhaAvaliacao, GravarPlanilhaAvaliacao
#include "export/exportarcommodelo.h"    // ExportarComModelo, GravarPastaUnica, GravarPorAvaliacao, the model list
#include "export/exportarexcel.h"        // TExportarExcel: the export dialog's rules
#include "export/modelosexcel.h"         // ListarModelos, LocalizarEntradaDeDados, VerificarPlanilhaDisponivel
#include "export/pastaunica.h"           // TPastaUnica: the single workbook of several evaluations
#include "export/planilha.h"             // TPlanilha: cells, formats and widths of one sheet
