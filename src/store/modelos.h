#pragma once
// Grid models over the data module's tables: the rows come from the table's memory (read
// once per load), so painting never reaches the file. Each model resets when its table's
// rows change; the row number of the model is the table's position (MoveTo / RecNo).
//
// Roles: Qt::DisplayRole gives the text as the grid shows it; headerData gives the column
// title, and for the roles below the field name and the widths.
#include <QAbstractTableModel>
#include <QVector>

class TfrmDM;
class TTabela;

struct TColunaGrade {
    QString Campo;              // field of the table
    QString Titulo;             // column title (the jumps grid's titles have two lines, "\n")
    int LarguraCaracteres = 0;  // display width of the field, 0 = natural
    int LarguraPx = 0;          // width the grid gives the column, 0 = the field's default
};

class TModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Papel {
        PapelCampo = Qt::UserRole + 1,  // headerData: field name of the column
        PapelLarguraCaracteres,         // headerData: display width in characters (0 = natural)
        PapelLarguraPx,                 // headerData: column width in pixels (0 = default)
        PapelValor,                     // data: the stored value (QVariant, null when never written)
    };

    TModeloTabela(TTabela& tabela, QVector<TColunaGrade> colunas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    TTabela& Tabela() const { return m_tabela; }
    const QVector<TColunaGrade>& Colunas() const { return m_colunas; }
    int ColunaDoCampo(const QString& campo) const;  // -1 when the field has no column

private:
    TTabela& m_tabela;
    QVector<TColunaGrade> m_colunas;
    QVector<int> m_indices;  // field index of each column
};

// Evaluations (tbAvaliacoes with lookups, only the rows that pass the filter), 14 columns:
// Avaliação, Avaliado, Apelido, Modalidade, Posição, Grupo, Temporada, Tipo do Salto, Data,
// Idade, Sexo, Peso, Avaliador, Observações.
class TModeloAvaliacoes : public TModeloTabela {
    Q_OBJECT
public:
    explicit TModeloAvaliacoes(TfrmDM& dm, QObject* parent = nullptr);
    static QVector<TColunaGrade> ColunasPadrao();
};

// Jumps of the current evaluation (tbResultados): Salto, Tempo de Solo, Tempo de Ar,
// Altura, Potência (W), Potência (W/Kg).
class TModeloSaltos : public TModeloTabela {
    Q_OBJECT
public:
    explicit TModeloSaltos(TfrmDM& dm, QObject* parent = nullptr);
    static QVector<TColunaGrade> ColunasPadrao();
};

// Athletes (tbAvaliados), every visible field in field order; Sexo as MASCULINO/FEMININO.
class TModeloAvaliados : public TModeloTabela {
    Q_OBJECT
public:
    explicit TModeloAvaliados(TfrmDM& dm, QObject* parent = nullptr);
    static QVector<TColunaGrade> ColunasPadrao();
};

// Groups (tbGrupos): Grupo, Nome, Temporada, Observacao.
class TModeloGrupos : public TModeloTabela {
    Q_OBJECT
public:
    explicit TModeloGrupos(TfrmDM& dm, QObject* parent = nullptr);
    static QVector<TColunaGrade> ColunasPadrao();
};
