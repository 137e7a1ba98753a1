#pragma once
// Fills a workbook template (.xltx/.xltm) with one sheet's cells and writes the result as a
// normal workbook (.xlsx). The template is copied, never changed. In the copy:
// - the data sheet gets the written cells (inline texts, numbers) with its own styles, to
//   which the sheet's formats are added; cells never written keep what they hold;
// - every other sheet stays as it was, except that formula cells lose their cached values;
// - the package becomes a workbook (content type; a macro project is dropped, an .xlsx
//   cannot carry one), the calculation chain is removed and the workbook is recalculated
//   when it is opened (fullCalcOnLoad, automatic calculation), its data sheet active.
#include "export/planilha.h"

#include <QString>

class TEscritorModelo {
public:
    // `indiceFolha`: the data sheet, from 1 in the workbook's sheet order. The workbook is
    // written under a temporary name beside `arquivo` and renamed into place when complete;
    // on failure (with the reason) nothing is left at `arquivo`'s place. `falhaNoModelo`, when
    // given, tells a template that cannot be read (true) from a target that cannot be written.
    static bool Gravar(const QString& modelo, int indiceFolha, const TPlanilha& folha, const QString& arquivo,
                       QString* erro, bool* falhaNoModelo = nullptr);
};
