#pragma once
// tbAvaliacoes: the evaluation headers with their lookup fields (athlete, group and jump
// type, read once per load into memory) and the evaluation filter of the criteria list.
// It reads its rows on demand: opening the data module reads none (the browser reads them
// when it opens); one evaluation alone is read with LerOnde.
#include "store/criterios.h"
#include "store/tabela.h"

#include <QHash>

class TTabelaAvaliacoes : public TTabela {
    Q_OBJECT
public:
    TTabelaAvaliacoes(TSessao* sessao, TCriterios* criterios);

    // Reads the lookup tables again and recomputes the lookup fields (after a change to
    // athletes, groups or jump types, or a reopening), then filters again; rows not read yet
    // only forget the lookups read for LerOnde.
    bool AtualizarConsultas(QString* erro = nullptr);

    // The whole text a lookup field ("NomeAval", "NomeGrupo", ...) finds for the current row,
    // never cut to the field's size (grids, filter, listing, exports and reports all carry
    // the stored texts whole). Empty when nothing is found.
    QString TextoConsultaInteiro(const QString& campo) const;
    // The same for a row read by LerOnde.
    QString TextoConsultaInteiro(const QString& campo, const QVector<QVariant>& linha) const;

    // Judges every row with the current criteria; returns the entries ("nome=valor") that
    // were removed as invalid meanwhile.
    QStringList Filtrar();

    // The filter for one row (by index in the rows read). An entry whose operand is not
    // valid for its field (a non-integer on an integer field, a non-number on Peso, a
    // non-date on Data for =, >=, <=) is removed from the list, and the row is judged on
    // the remaining entries; an unknown operator digit leaves the row accepted.
    bool FiltroAvaliacoes(int linha);

    // What is wrong with a criterion "nome=valor", in one line; empty when it is sound: an
    // unknown field, no operator digit 0-4, or an operand the field cannot take (the filter
    // removes such an operand; a command line refuses it).
    static QString ErroCriterio(const QString& nome, const QString& valor);
    // The criteria's field names ("tbAvaliacoesIdade", ...), in the table's order.
    static QStringList CamposCriterio();

signals:
    void CriterioRemovido(const QString& entrada);

protected:
    // The rows read again read their lookups again; one row read alone reuses them until
    // AtualizarConsultas says they changed.
    bool AntesDeLer(bool todas, QString* erro) override { return (!todas && m_consultasLidas) || LerConsultas(erro); }
    void Calcular(TLinha& l) const override;
    bool Aceitar(int linha) override { return FiltroAvaliacoes(linha); }
    // The rows are read by pages: the filter runs in SQL, with the same rules.
    bool ChavesAceitas(QVector<int>* chaves) override;

private:
    bool LerConsultas(QString* erro);
    struct TConsulta {
        QHash<int, QVector<QString>> valores;  // key -> result fields
    };
    QHash<QString, TConsulta> m_consultas;  // lookup table -> its rows
    struct TPlanoConsulta {
        int campo = 0;      // lookup field
        int chave = 0;      // its key field
        int resultado = 0;  // index of the result among the lookup table's values
        const TConsulta* consulta = nullptr;
    };
    QVector<TPlanoConsulta> m_plano;
    bool m_consultasLidas = false;
    static QString ValorConsulta(const TPlanoConsulta& p, const QVariant& chave);
    TCriterios* m_criterios;
    QStringList m_removidos;
    // Entry of each field (by field index) for the criteria revision m_revisaoCache.
    QVector<QString> m_entradas;
    int m_revisaoCache = -1;
};

// The criteria's rules, shared by the row-by-row judge and the SQL filter (filtrosql):
// a text criterion (lookups, texts): 0 equal, 1 starts with, 2 contains, 3 at least, 4 at
// most; case does not count for the first three, whichever side it is typed on (Ç = ç).
bool TextoAtendeCriterio(int op, const QString& valor, const QString& operando);
// Whether `operando` is one the field can take with operator `op`: whole numbers and decimal
// numbers whatever the operator, dates for equal and the orderings; texts and lookups take
// any. The filter removes a criterion that fails; the command line refuses it.
bool OperandoValidoCriterio(const TCampo& c, int op, const QString& operando);
