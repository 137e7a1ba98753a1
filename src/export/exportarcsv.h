#pragma once
// The text export of one evaluation: a semicolon-separated file in Windows-1252 with CR LF
// line ends, a header block (the evaluation's values) and one line per jump.
//
//   Avaliação;Avaliado;...;Observações      titles
//   57;ANA LIMA;...;SEM OBSERVAÇÕES          the evaluation
//                                            (empty)
//   Salto;Tempo Solo;Tempo Ar;Altura;Potência;Potência
//   ;(ms);(ms);(cm);(W);(W/Kg)
//   1;210;512;32,14;2587,3;36,96            one line per jump (stored times)
//
// Numbers in the general form with a decimal comma. A text holding ';', '"', CR or LF is
// written between double quotes with its inner quotes doubled, as spreadsheet programs read
// it; other texts go as they are.
#include <QByteArray>
#include <QString>

struct TAvaliacaoExportada;
class IProgresso;

// One text field of a semicolon-separated line: quoted only when it must be.
QString CampoCsv(const QString& texto);

// Windows-1252 bytes of the text; a character that code page lacks becomes '?'.
QByteArray ParaWindows1252(const QString& texto);

// The whole file of `av`, as bytes.
QByteArray MontarCsv(const TAvaliacaoExportada& av);

// Proposed name of the file of evaluation n: "Orvalis-Avaliação57" (no extension).
QString NomeArquivoCsv(int avaliacao);

// Writes the file of `av` to `arquivo` under a temporary name, renamed into place only when
// complete: on failure nothing is left under `arquivo` (an earlier file stays as it was) and
// *erro names the file and the reason. The progress, when given, runs over 0..(jumps + 25).
bool GravarCsv(const TAvaliacaoExportada& av, const QString& arquivo, QString* erro, IProgresso* progresso = nullptr);
