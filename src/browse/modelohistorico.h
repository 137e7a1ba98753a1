#pragma once
// The history table's model: one row per evaluation of the history, the columns and texts
// of TitulosHistorico / TextosLinhaHistorico (numbers right-aligned).
#include "browse/historicoavaliado.h"

#include <QAbstractTableModel>

class TModeloHistorico : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefinirLinhas(const QVector<TLinhaHistorico>& linhas);
    const QVector<TLinhaHistorico>& Linhas() const { return m_linhas; }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVector<TLinhaHistorico> m_linhas;
    QStringList m_titulos = TitulosHistorico();
};
