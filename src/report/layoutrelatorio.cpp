/*
 * A layout keeps its bands in order. The setters find items by name across every band. GerarPagina
 * copies the items into a page, shifting each band below the one before and filling in the date
 * and time fields.
 */
#include "report/layoutrelatorio.h"

#include "common/formatos.h"

QSizeF TLayoutRelatorio::AreaUtil() const
{
    return QSizeF(papel.width() - margens.left() - margens.right(), papel.height() - margens.top() - margens.bottom());
}

TBanda& TLayoutRelatorio::AdicionarBanda(const QString& nome, double altura)
{
    TBanda b;
    b.nome = nome;
    b.altura = altura;
    m_bandas.append(b);
    // The reference points into m_bandas, so adding another band may invalidate it.
    return m_bandas.last();
}

TBanda* TLayoutRelatorio::Banda(const QString& nome)
{
    for (TBanda& b : m_bandas)
        if (b.nome == nome)
            return &b;
    return nullptr;
}

bool TLayoutRelatorio::DefinirTexto(const QString& nome, const QString& texto)
{
    bool achou = false;
    for (TBanda& b : m_bandas)
        for (TItemRelatorio& i : b.itens)
            if (i.nome == nome) {
                i.texto = texto;
                achou = true;
            }
    return achou;
}

bool TLayoutRelatorio::DefinirImagem(const QString& nome, const QImage& imagem)
{
    bool achou = false;
    for (TBanda& b : m_bandas)
        for (TItemRelatorio& i : b.itens)
            if (i.nome == nome && i.tipo == TTipoItem::Imagem) {
                i.imagem = imagem;
                achou = true;
            }
    return achou;
}

QString TLayoutRelatorio::Texto(const QString& nome) const
{
    for (const TBanda& b : m_bandas)
        for (const TItemRelatorio& i : b.itens)
            if (i.nome == nome)
                return i.texto;
    return QString();
}

TPaginaRelatorio TLayoutRelatorio::GerarPagina(const QDateTime& agora) const
{
    TPaginaRelatorio p;
    p.papel = papel;
    double y = margens.top();
    for (const TBanda& b : m_bandas) {
        const QPointF origem(margens.left(), y);
        for (const TItemRelatorio& i : b.itens) {
            // The item is copied, so generating a page leaves the layout untouched and can be
            // repeated.
            TItemRelatorio c = i;
            c.caixa.translate(origem);
            if (c.campo == TCampoSistema::Data)
                c.texto = FormatarData(agora.date());
            else if (c.campo == TCampoSistema::Hora)
                c.texto = agora.time().toString(QStringLiteral("hh:mm:ss"));
            p.itens.append(c);
        }
        // With margins of 10 and bands of 20 and 30 mm, the bands start at y = 10 and y = 30.
        y += b.altura;
    }
    return p;
}
