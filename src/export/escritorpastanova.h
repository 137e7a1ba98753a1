#pragma once
// Writes sheets into a new workbook (.xlsx), in order, the first one active.
#include "export/planilha.h"

#include <QList>
#include <QString>

class TEscritorPastaNova {
public:
    // The workbook is written under a temporary name beside `arquivo` and renamed into place
    // when complete. False with the reason when anything fails; `arquivo` is then untouched.
    static bool Gravar(const QList<const TPlanilha*>& folhas, const QString& arquivo, QString* erro);
    static bool Gravar(const TPlanilha& folha, const QString& arquivo, QString* erro)
    {
        return Gravar(QList<const TPlanilha*>{&folha}, arquivo, erro);
    }
};
