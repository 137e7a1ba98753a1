/*
 * Converts group report lines to their texts once, in DefinirLinhas, and serves them to views as a
 * flat table whose columns are the group titles.
 */
#include "browse/modelogrupo.h"

void TModeloGrupo::DefinirLinhas(const QVector<TLinhaGrupo>& linhas)
{
    // The reset brackets make attached views drop their old rows and re-read the new ones.
    beginResetModel();
    m_textos.clear();
    for (const TLinhaGrupo& l : linhas)
        m_textos << TextosLinhaGrupo(l);
    endResetModel();
}

int TModeloGrupo::rowCount(const QModelIndex& pai) const
{
    // A valid parent has no children, which keeps the table flat.
    return pai.isValid() ? 0 : m_textos.size();
}

int TModeloGrupo::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_titulos.size();
}

QVariant TModeloGrupo::data(const QModelIndex& i, int papel) const
{
    // The column check uses the titles, relying on each row's text list being at least as long.
    if (!i.isValid() || i.row() >= m_textos.size() || i.column() >= m_titulos.size())
        return QVariant();
    if (papel == Qt::DisplayRole)
        return m_textos.at(i.row()).at(i.column());
    if (papel == Qt::TextAlignmentRole) {
        const bool texto = i.column() == 2 || i.column() == 4;  // name and date
        return int((texto ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant TModeloGrupo::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
