#pragma once
// The group report's table model: one row per athlete, the columns and texts of TitulosGrupo /
// TextosLinhaGrupo (the name and the date left-aligned, numbers right-aligned).
#include "browse/relatoriogrupo.h"

#include <QAbstractTableModel>

class TModeloGrupo : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefinirLinhas(const QVector<TLinhaGrupo>& linhas);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVector<QStringList> m_textos;
    QStringList m_titulos = TitulosGrupo();
};
