#pragma once
// The parts the pages of the evaluation report share: the header with the evaluation block,
// and the jump table (titles, units and rows of named cells). Positions in millimetres from
// the top-left corner of the band.
#include "report/layoutrelatorio.h"

struct TCabecalhoExportacao;
struct TSalto;

// Header (0 to 18.5 mm) and evaluation block (21 to 67.5 mm). `legendaData` is the date
// caption ("Realizada em" on the first page).
void AdicionarCabecalhoAvaliacao(TBanda& banda, const QString& legendaData);

// Fills the evaluation block's value labels and the evaluator.
void PreencherCabecalhoAvaliacao(TLayoutRelatorio& layout, const TCabecalhoExportacao& cab);

// Jump table: a rule at `y`, the bold titles, a rule, the unit line and `linhas` rows of
// cells named from `primeiroRotulo` on (cpSalto21, cpTempoSolo21, ...), the first row
// 11 mm below `y`, one every 4.2 mm.
void AdicionarTabelaSaltos(TBanda& banda, double y, int primeiroRotulo, int linhas);

// Row geometry of the table, for the layouts and their checks.
constexpr double TABELA_PRIMEIRA_LINHA = 11.0;  // mm below the table's top rule
constexpr double TABELA_PASSO = 4.2;            // mm, 16 px

// The six cell names of row `rotulo` (01..60), in column order.
QStringList NomesCelulas(int rotulo);
// The six cell texts of the jump in position n: n, "%6d", "%6d", "%8.1f", "%8.0f", "%8.2f".
QStringList TextosCelulas(const TSalto& salto, int n);

// The summary block under the last page's jump table: "Resumo" and the summary's groups in
// two columns, from `y` down (RESUMO_ALTURA mm), texts named cpResumo1, cpResumo2...
constexpr double RESUMO_ALTURA = 18.6;
void AdicionarResumoSaltos(TBanda& b, double y, const QStringList& grupos);
