#pragma once
// Printing an athlete's history: the report (athlete header, chart, table; more pages when
// the table is longer) shown in the report preview, from which the user prints, saves a PDF
// or closes. Returns when the preview closes; false when nothing was shown.
class QWidget;
class THistoricoAvaliado;

bool ImprimirHistorico(const THistoricoAvaliado& historico, int tipo, QWidget* pai = nullptr);
