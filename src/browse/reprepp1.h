#pragma once
// First page of the evaluation report: the header and evaluation block, the height chart in
// its frame and the first 20 rows of the jump table.
#include "report/layoutrelatorio.h"

class TrepRepP1 : public TLayoutRelatorio {
public:
    static constexpr int LINHAS = 20;
    TrepRepP1();
};
