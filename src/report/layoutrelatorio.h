#pragma once
// A one-page layout: the page setting and the bands, stacked from the top margin down, each
// holding items placed from its own top-left corner. The program fills the named labels and
// pictures, then the engine turns the layout into a page.
//
//   TLayoutRelatorio l;
//   TBanda& topo = l.AdicionarBanda(QStringLiteral("topo"), 20);
//   topo.itens << TItemRelatorio::Texto({0, 0, 50, 4}, QString(), Qt::AlignLeft, 8, false, "cpNome");
//   l.DefinirTexto(QStringLiteral("cpNome"), nome);
//   TPaginaRelatorio p = l.GerarPagina(QDateTime::currentDateTime());
#include "report/paginarelatorio.h"

#include <QDateTime>
#include <QMarginsF>
#include <QString>
#include <QVector>

struct TBanda {
    QString nome;
    double altura = 0;  // mm
    QVector<TItemRelatorio> itens;
};

class TLayoutRelatorio {
public:
    TLayoutRelatorio() = default;
    virtual ~TLayoutRelatorio() = default;

    QSizeF papel{210, 297};             // A4 portrait
    QMarginsF margens{10, 10, 10, 10};  // mm
    int copias = 1;

    // Printable area (inside the margins), mm.
    QSizeF AreaUtil() const;

    TBanda& AdicionarBanda(const QString& nome, double altura);
    const QVector<TBanda>& Bandas() const { return m_bandas; }
    TBanda* Banda(const QString& nome);

    // Sets the text or the picture of every item called `nome`; false when there is none.
    bool DefinirTexto(const QString& nome, const QString& texto);
    bool DefinirImagem(const QString& nome, const QImage& imagem);
    // Text of the first item called `nome` (empty when none).
    QString Texto(const QString& nome) const;

    // The page: bands stacked from the top margin, items moved onto the paper, system date
    // ("dd/mm/yyyy") and time ("hh:mm:ss") taken from `agora`.
    TPaginaRelatorio GerarPagina(const QDateTime& agora) const;

private:
    QVector<TBanda> m_bandas;
};
