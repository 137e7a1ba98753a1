#pragma once
// The printed group report: on every page the laboratory, the title, the date, the group, the
// jump type and the period; on the first page the chart of the best heights, then the table,
// continued on further pages as needed; under the last row the group's mean and deviation.
//
//   TDocumentoRelatorio doc;
//   MontarRelatorioGrupo(doc, relatorio, laboratorio);
//   doc.Gerar(); GravarPdf(doc, arquivo, &erro);
#include <QString>

class TDocumentoRelatorio;
class TRelatorioGrupo;

// "Orvalis-Grupo" + the group's code: the document's title and the PDF's proposed name.
QString TituloRelatorioGrupo(int grupo);
// Table rows on the first page (under a chart for `linhas` athletes) and on each following one.
int LinhasGrupoP1(int linhas);
constexpr int GRUPO_LINHAS_P2 = 46;
int PaginasRelatorioGrupo(int linhas);

void MontarRelatorioGrupo(TDocumentoRelatorio& doc, const TRelatorioGrupo& relatorio, const QString& laboratorio);
