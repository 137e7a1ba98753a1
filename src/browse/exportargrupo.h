#pragma once
// The group report as files: the text file in the browser's conventions (";"-separated,
// Windows-1252, CR LF, a heading line, numbers in the general form with a decimal comma) and
// a workbook of one sheet "Grupo" (numbers as numbers, the group's mean and deviation under
// the table). Both are written under a temporary name and put in place only when complete.
#include <QByteArray>
#include <QString>

class TRelatorioGrupo;

// The lines of the table, heading first, as the command line prints them (no line end
// after the last).
QString TextoTabelaGrupo(const TRelatorioGrupo& r, const QString& fimLinha = QStringLiteral("\n"));
QByteArray MontarCsvGrupo(const TRelatorioGrupo& r);
bool GravarCsvGrupo(const TRelatorioGrupo& r, const QString& arquivo, QString* erro);
bool GravarXlsxGrupo(const TRelatorioGrupo& r, const QString& arquivo, QString* erro);
