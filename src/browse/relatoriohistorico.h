#pragma once
// The printed history of an athlete: on every page the laboratory, the title, the date and
// the athlete's data with the jump type shown; on the first page the chart of best and mean
// height and the first rows of the table, on the following pages the rest of the table.
//
//   TDocumentoRelatorio doc;
//   MontarRelatorioHistorico(doc, historico, TODOS_OS_TIPOS, laboratorio);
//   doc.Gerar(); GravarPdf(doc, arquivo, &erro);
#include <QString>

class TDocumentoRelatorio;
class THistoricoAvaliado;

// Table rows on the first page (under the chart) and on each following page.
constexpr int HISTORICO_LINHAS_P1 = 29;
constexpr int HISTORICO_LINHAS_P2 = 47;

// "Orvalis-Historico" + the athlete's code: the document's title and the PDF's proposed name.
QString TituloRelatorioHistorico(int avaliado);
// Pages for a table of n rows (at least 1).
int PaginasRelatorioHistorico(int linhas);

// Builds the document (layouts filled, not yet generated) for the evaluations of jump type
// `tipo` (TODOS_OS_TIPOS for all).
void MontarRelatorioHistorico(TDocumentoRelatorio& doc, const THistoricoAvaliado& historico, int tipo,
                              const QString& laboratorio);
