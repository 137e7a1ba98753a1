#pragma once
// Number and date forms of the program: comma as decimal separator, "dd/mm/yyyy" dates.
// Every window, export and tool formats through these functions.
#include <QDate>
#include <QString>

// Fixed notation with `decimais` decimals and a decimal comma: FormatarFixo(2.5, 2) == "2,50".
QString FormatarFixo(double valor, int decimais);

// printf-style format of one number, written with a decimal comma: Formatar("%6.1f", 30.656) == "  30,7".
QString Formatar(const char* formato, double valor);
QString Formatar(const char* formato, int valor);

// General form: at most 15 significant digits, no trailing zeros, decimal comma
// (30,65625; 70; 1523,87). Very large or very small magnitudes use an exponent (1,5E-7).
QString FloatParaTexto(double valor);

// Display mask of the grids and reports ("##0.0", "###0", "#,##0.00", "##0.00000"):
// '0' forces a digit, '#' shows one when needed, '.' places the decimal comma and a ','
// before it groups thousands with '.'. Halves round away from zero.
QString FormatarMascara(double valor, const QString& mascara);

// Decimal text with a comma (blanks around it allowed; no thousands separators).
// Returns false, leaving *valor alone, when the text is not a number.
bool TextoParaFloat(const QString& texto, double* valor);
double TextoParaFloatDef(const QString& texto, double padrao);
// As TextoParaFloat, also taking a point as the decimal separator (command-line input).
bool TextoParaFloatLivre(const QString& texto, double* valor);

// Integer text (blanks around it allowed). Returns false when the text is not an integer.
bool TextoParaInt(const QString& texto, int* valor);
int TextoParaIntDef(const QString& texto, int padrao);

QString FormatarData(const QDate& data);    // "dd/mm/yyyy"
QDate TextoParaData(const QString& texto);  // invalid QDate when the text is not a date
