#pragma once
// Moving a formula written in A1 notation, as a spreadsheet program does when it copies a
// formula to another cell: relative references move, absolute ones ($A$1) stay, texts in
// quotes and sheet names are left alone. A reference moved off the sheet becomes #REF!.
#include <string>

std::string DeslocarFormula(const std::string& formula, int dLinhas, int dColunas);
