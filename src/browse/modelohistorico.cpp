/*
 * Keeps the history lines themselves and formats a cell's text only when a view asks for it;
 * Linhas gives callers back the rows currently shown.
 */
#include "browse/modelohistorico.h"

void TModeloHistorico::DefinirLinhas(const QVector<TLinhaHistorico>& linhas)
{
    // The reset brackets make attached views re-read every row.
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int TModeloHistorico::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_linhas.size();
}

int TModeloHistorico::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_titulos.size();
}

QVariant TModeloHistorico::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || i.row() >= m_linhas.size() || i.column() >= m_titulos.size())
        return QVariant();
    if (papel == Qt::DisplayRole)
        return TextosLinhaHistorico(m_linhas.at(i.row())).at(i.column());
    if (papel == Qt::TextAlignmentRole) {
        const bool texto = i.column() == 1 || i.column() == 2;  // date and jump type
        return int((texto ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant TModeloHistorico::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
