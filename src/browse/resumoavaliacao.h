#pragma once
// An evaluation's summary statistics (common/resumosaltos) from the jumps as stored: the
// rows of the jumps table as it stands, or one evaluation's jumps read from the file.
#include "common/resumosaltos.h"

class QSqlQuery;
class TTabela;
class TfrmDM;

// A jump from a query's row whose columns from `primeira` on are Altura, TempoSolo, TempoAr,
// PotenciaW, PotenciaWKg.
TSaltoResumo SaltoResumoDaConsulta(const QSqlQuery& q, int primeira = 0);

// The rows of a jumps table as it stands (tbResultados: the current evaluation's jumps).
QVector<TSaltoResumo> SaltosDaTabela(const TTabela& tabela);

// The jumps of evaluation `avaliacao`, read from the file whatever the browser's filter
// shows. False with "Avaliação N não encontrada" when there is no such evaluation header,
// or with the engine's text.
bool LerSaltosAvaliacao(TfrmDM& dm, int avaliacao, QVector<TSaltoResumo>* saltos, QString* erro);
