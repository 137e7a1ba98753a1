#pragma once
// A finished report page: the paper size and the items placed on it, in millimetres from
// the paper's top-left corner.
#include "report/itemrelatorio.h"

#include <QSizeF>
#include <QVector>

struct TPaginaRelatorio {
    QSizeF papel{210, 297};  // mm, A4 portrait
    QVector<TItemRelatorio> itens;

    // True when a text item contains `texto`. Without case sensitivity both are upper-cased
    // in the user's locale first.
    bool ContemTexto(const QString& texto, Qt::CaseSensitivity caso) const;
    // The texts of the page's text items, in drawing order.
    QStringList Textos() const;
    // The first item called `nome`, or nullptr.
    const TItemRelatorio* Item(const QString& nome) const;
};
