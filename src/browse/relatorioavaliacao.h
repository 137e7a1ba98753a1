#pragma once
// The printed report of one stored evaluation: the first page (TrepRepP1) and as many
// continuation pages (TrepRepP2, 40 jumps each) as its jumps need, assembled into a report
// document for the preview, the printer or a PDF file.
//
//   TDocumentoRelatorio doc;
//   QString erro;
//   if (!MontarRelatorioAvaliacao(doc, dm, numero, laboratorio, &erro)) { MostrarErro(erro); return; }
//   doc.Gerar(); GravarPdf(doc, arquivo, &erro);
#include "export/exportaravaliacao.h"

#include <QString>

class TDocumentoRelatorio;
class TfrmDM;

// "Orvalis-Avaliação" + number: the document's title and the PDF's proposed name.
QString TituloRelatorioAvaliacao(int avaliacao);
// Pages of an evaluation of n jumps: 1 up to 20, then one more for every 40 (0 jumps: 1).
int PaginasRelatorioAvaliacao(int saltos);
// The failure of the assembly.
QString TextoErroCriarRelatorio();  // "Erro ao criar relatório!"

// Builds the document of `av` (layouts filled, not yet generated). Loads the jumps into the
// program's jump list and draws the chart with the program's chart record, as the chart
// viewer does. False with TextoErroCriarRelatorio() when the pages do not come out as the
// jumps need; the document is then left empty.
bool MontarRelatorioAvaliacao(TDocumentoRelatorio& doc, const TAvaliacaoExportada& av, const QString& laboratorio,
                              QString* erro = nullptr);

// The same for evaluation `numero` of the data module, read through the one header routine.
// False with "Avaliação N não encontrada" when there is no such evaluation.
bool MontarRelatorioAvaliacao(TDocumentoRelatorio& doc, TfrmDM& dm, int numero, const QString& laboratorio,
                              QString* erro = nullptr);
