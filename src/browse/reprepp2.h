#pragma once
// Continuation page of the evaluation report: the header and evaluation block (its date
// caption reads "Realixada em"), then 40 rows of the jump table, labelled 21 to 60.
#include "report/layoutrelatorio.h"

class TrepRepP2 : public TLayoutRelatorio {
public:
    static constexpr int PRIMEIRO_ROTULO = 21;
    static constexpr int LINHAS = 40;
    TrepRepP2();
};
