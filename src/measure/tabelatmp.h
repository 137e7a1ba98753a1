#pragma once
// TabelaTmp: the results of the run in progress, one row per valid jump, for the main
// window's grid. It mirrors the jump list and is never stored. Rows are appended by the
// decoder and removed only when a run is prepared; the user cannot edit them.
#include "common/dados.h"

#include <QAbstractTableModel>
#include <vector>

class TTabelaTmp : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColuna { colSalto, colTempoSolo, colTempoAr, colAltura, colPotenciaW, colPotenciaWKg, kColunas };

    explicit TTabelaTmp(QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    // DisplayRole: the column's display form ("##0", "###0", "##0.0"); EditRole: the value
    // (int or double); TextAlignmentRole: right-aligned.
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Appends one row with the jump's Salto, TempoSolo, TempoAr, Altura, PotenciaW, PotenciaWKg.
    void Acrescentar(const TSalto& salto);
    // Deletes every row (room for 1000 rows stays reserved).
    void Limpar();

    int Quantidade() const { return static_cast<int>(m_linhas.size()); }
    const TSalto& Linha(int i) const { return m_linhas[static_cast<size_t>(i)]; }

    static QString Titulo(int coluna);
    static QString Mascara(int coluna);

private:
    std::vector<TSalto> m_linhas;
};

// Resets the run: contador 0, every entry of the jump list (0 to 1000) cleared, every row
// of the results table (when there is one) deleted.
void ReiniciarExecucao(TDados& d, TTabelaTmp* tabela);
