#pragma once
// Reads workbooks back with a real reader (/usr/bin/python3 + openpyxl, ler_planilha.py) and
// builds template fixtures (criar_modelo.py).
#include "export/exportaravaliacao.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The JSON of ler_planilha.py; an empty object (and *erro) when the file cannot be read.
QJsonObject LerPlanilha(const QString& arquivo, QString* erro);
// Builds a template with criar_modelo.py; false (and *erro) on failure.
bool CriarModelo(const QString& arquivo, const QStringList& argumentos, QString* erro);
// One cell of a sheet of LerPlanilha's result (empty when the cell has nothing).
QJsonObject Celula(const QJsonObject& planilha, const QString& folha, const QString& ref);

// An evaluation with `n` jumps of predictable values.
TAvaliacaoExportada AvaliacaoExemplo(int numero, int n, const QString& nome = QStringLiteral("JOÃO DA SILVA"));
