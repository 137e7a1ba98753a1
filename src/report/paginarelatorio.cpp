/*
 * Queries over a page's items: text search, the list of texts and lookup by name, each scanning
 * the items in drawing order.
 */
#include "report/paginarelatorio.h"

#include <QLocale>

bool TPaginaRelatorio::ContemTexto(const QString& texto, Qt::CaseSensitivity caso) const
{
    const QLocale local;
    // A case-insensitive search upper-cases both sides in the locale and then compares exactly;
    // items that are not text, or are empty, are skipped.
    const QString procurado = caso == Qt::CaseSensitive ? texto : local.toUpper(texto);
    for (const TItemRelatorio& i : itens) {
        if (i.tipo != TTipoItem::Texto || i.texto.isEmpty())
            continue;
        const QString t = caso == Qt::CaseSensitive ? i.texto : local.toUpper(i.texto);
        if (t.contains(procurado, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QStringList TPaginaRelatorio::Textos() const
{
    QStringList t;
    for (const TItemRelatorio& i : itens)
        if (i.tipo == TTipoItem::Texto)
            t << i.texto;
    return t;
}

const TItemRelatorio* TPaginaRelatorio::Item(const QString& nome) const
{
    for (const TItemRelatorio& i : itens)
        if (i.nome == nome)
            return &i;
    return nullptr;
}
