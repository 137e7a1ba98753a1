#pragma once
// A table object of the data module: the rows of one table file read into memory in
// primary-key order, a cursor over them, and the edit buffer of append/edit.
//
//   tb.First(); while (!tb.Eof()) { ... tb.Inteiro("Avaliado") ...; tb.Next(); }
//   tb.Append(); tb.DefinirValor("Avaliado", tb.NovaChave()); ...; if (!tb.Post(&erro)) ...
//
// A detail table (tbResultados, tbDetalhes) holds only the rows of the current evaluation
// of its master (tbAvaliacoes) while the link is on. A table read on demand (tbAvaliacoes)
// reads nothing when it opens: its rows are read the first time the cursor or a row is used,
// and until then its new key comes from the file. A table with filtering on walks only
// the rows its filter accepts. Every failure returns false with the engine's text; a key
// violation also sets the session's key-violation flag.
#include "store/esquema.h"

#include <QDate>
#include <QObject>
#include <QVariant>
#include <QVector>

class TSessao;

// What the data module's save and delete tell a table about rows they wrote or deleted
// themselves, so that the table keeps them in memory without reading its file again.
class ILinhasGravadas {
public:
    // A row written: taken in at its key's place and made current.
    virtual void IncluirLida(QVector<QVariant> linha) = 0;
    // A row deleted, by its key.
    virtual void RetirarLida(const QVariantList& chave) = 0;
    // A detail table: its master's rows changed on file; read again when next used.
    virtual void MarcarDesatualizada() = 0;

protected:
    ~ILinhasGravadas() = default;
};

enum class TEstadoTabela { Fechada, Navegando, Inserindo, Editando };

class TTabela : public QObject, public ILinhasGravadas {
    Q_OBJECT
public:
    TTabela(TSessao* sessao, const TDefTabela& def);

    const TDefTabela& Def() const { return m_def; }
    QString Nome() const { return m_def.Objeto; }  // "tbAvaliados"
    const QVector<TCampo>& Campos() const { return m_def.Campos; }
    int IndiceCampo(const QString& nome) const { return m_def.IndiceCampo(nome); }
    const TCampo& Campo(int indice) const { return m_def.Campos.at(indice); }

    // Open reads the rows (a detail or a table read on demand: when first used); Close drops
    // them (pending changes are cancelled).
    bool Open(QString* erro = nullptr);
    void Close();
    bool Active() const { return m_estado != TEstadoTabela::Fechada; }
    TEstadoTabela Estado() const { return m_estado; }
    // Reads the rows again, keeping the cursor on the same key when it still exists (a table
    // that has not read its rows yet stays so).
    bool Refresh(QString* erro = nullptr);
    // True when the rows are in memory: open and read (a detail: for its master's current row).
    bool LinhasLidas() const { return Active() && !m_desatualizada; }
    // Reads the rows not read yet now. False with the engine's text when the last reading
    // failed (a damaged file): the table then walks no row.
    bool Ler(QString* erro = nullptr);

    // Ordered access by primary key (rows that pass the filter only).
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Last();
    void Next();   // at the last row: Eof becomes true, the cursor stays
    void Prior();  // at the first row: Bof becomes true
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;         // position of the current row, 0-based; -1 when empty
    bool MoveTo(int posicao);  // makes row `posicao` current (grids)

    // Find by key (all key fields, in key order); the cursor moves only when found.
    bool FindKey(const QVariantList& chave);
    // First row, from the top, whose field equals the value (texts without regard to case).
    bool Locate(const QString& campo, const QVariant& valor);

    // Current row (the edit buffer while appending or editing). A null value is an
    // invalid QVariant; dates come as QDate.
    QVariant Valor(const QString& campo) const;
    int Inteiro(const QString& campo) const;    // 0 when null
    double Numero(const QString& campo) const;  // 0 when null
    QString Texto(const QString& campo) const;
    QDate Data(const QString& campo) const;
    bool Nulo(const QString& campo) const { return !Valor(campo).isValid(); }
    // The value as grids show it: the field's display mask, dates "dd/mm/yyyy",
    // Sexo as "MASCULINO"/"FEMININO", lookups cut to their size; empty for null.
    QString TextoExibicao(const QString& campo) const;

    // Rows by position (grids and walks that must not move the cursor).
    QVariant ValorEm(int posicao, int indiceCampo) const;
    // The (first) key of the row at `posicao`, read from the keys alone where the table has
    // them (a table read by pages: a selection of a million rows reads no row); 0 when none.
    int ChaveNaPosicao(int posicao) const;
    QString TextoExibicaoEm(int posicao, int indiceCampo) const;

    // Editing. Append starts a new row (a detail gets its master's Avaliacao); Edit copies
    // the current row into the buffer; Post writes the buffer to the file at once (or into
    // the data module's open transaction) and makes that row current; Cancel drops it.
    void Append();
    bool Edit();
    // Sets a field of the buffer; texts are cut to the field's size (upper case is the
    // windows' business). False outside append/edit or for an unknown/lookup field.
    bool DefinirValor(const QString& campo, const QVariant& valor);
    bool Post(QString* erro = nullptr);
    void Cancel();
    bool Delete(QString* erro = nullptr);  // deletes the current row

    // New key: the last row's key plus one, 1 for an empty table (ignores the filter); asked
    // of the file while the rows are not read.
    int NovaChave() const;

    // The rows of the file whose field `campo` equals `valor`, in key order, read by
    // themselves: the rows in memory (read or not), the cursor and the filter stay as they
    // are. Each row holds the fields by index, as ValorEm gives them (lookups filled).
    bool LerOnde(const QString& campo, const QVariant& valor, QVector<QVector<QVariant>>* linhas,
                 QString* erro = nullptr);
    // The current row (the edit buffer while appending or editing) by field index; empty
    // when there is none.
    QVector<QVariant> LinhaCorrente() const;

    // Filtering (tbAvaliacoes and tbDetalhes have it on after opening).
    bool Filtered() const { return m_filtrado; }
    void SetFiltered(bool ligado);
    void AplicarFiltro();  // judges every row again

    // Master-detail link by Avaliacao.
    void DefinirMestre(TTabela* mestre);
    void RemoverMestre();
    TTabela* Mestre() const { return m_mestre; }

    QString UltimoErro() const { return m_erro; }

signals:
    // The set of rows is about to change / has changed (grids reset their models).
    void AntesDeMudar();
    void DepoisDeMudar();
    // The current row moved (details follow their master).
    void CursorMudou();

protected:
    using TLinha = QVector<QVariant>;
    // Reads the rows of the file (detail: of the master's evaluation) in key order.
    bool Carregar(QVector<TLinha>* linhas, QString* erro);
    // Before rows are read: `todas` for the table's own rows (Open, Refresh, a detail's),
    // false for LerOnde (tbAvaliacoes reads its lookup tables here).
    virtual bool AntesDeLer(bool /*todas*/, QString* /*erro*/) { return true; }
    // Reads the rows of the file that `onde` ("Campo = ?", empty for all) accepts with
    // `valores` bound, in key order.
    bool LerLinhas(const QString& onde, const QVariantList& valores, QVector<TLinha>* linhas, QString* erro);
    // Rows read on demand (set by the table before it opens).
    void LerSobDemanda() { m_sobDemanda = true; }
    // Rows read by pages (a table read on demand with one whole-number key): reading takes
    // the keys alone; a row is read with the page of rows around it when it is first used,
    // and a bounded number of pages stays in memory. The filter then asks ChavesAceitas.
    void LerPorPaginas() { m_porPaginas = true; }
    // The keys the filter accepts, in key order, for a table read by pages; false when the
    // filter accepts every row.
    virtual bool ChavesAceitas(QVector<int>* /*chaves*/) { return false; }
    // The row at index `linha` of m_linhas read (a table read by pages reads its page now).
    void Garantir(int linha) const;
    // Reads the rows not yet read (a detail: for its master's current row).
    void Sincronizar() const;
    // Fills the computed fields of one row (lookups).
    virtual void Calcular(TLinha&) const {}
    // The filter; true by default.
    virtual bool Aceitar(int /*linha*/) { return true; }

    TSessao* m_sessao;
    const TDefTabela& m_def;
    mutable QVector<TLinha> m_linhas;  // every row read, in key order
    mutable QVector<int> m_visiveis;   // rows that pass the filter, in key order

    bool Falha(QString* erro, const QString& texto);
    void ReaplicarFiltro() const;
    QVariantList ChaveDaLinha(const TLinha& l) const;

private:
    QString Selecao(const QString& onde) const;
    // Rows the data module wrote or deleted itself, kept in memory without reading again.
    void IncluirLida(TLinha l) override;
    void RetirarLida(const QVariantList& chave) override;
    void MarcarDesatualizada() override;
    bool ComecarMudancaLida();

    bool MestreSemLinhas() const { return m_mestre && m_mestre->Active() && m_mestre->m_desatualizada; }
    bool EmEdicao() const { return m_estado == TEstadoTabela::Inserindo || m_estado == TEstadoTabela::Editando; }
    void SairDaEdicao();
    void MestreMoveu();
    int Comparar(const QVariantList& a, const QVariantList& b) const;
    int PosicaoDaLinha(int linha) const;
    const TLinha* LinhaAtual() const;
    QVariant Converter(const TCampo& c, const QVariant& v) const;

    TEstadoTabela m_estado = TEstadoTabela::Fechada;
    mutable int m_pos = -1;
    mutable bool m_eof = true;
    mutable bool m_bof = true;
    bool m_filtrado = false;
    TLinha m_buffer;
    QVariantList m_chaveEditada;
    TTabela* m_mestre = nullptr;
    bool m_sobDemanda = false;
    bool m_porPaginas = false;
    mutable QVector<int> m_chaves;  // read by pages: the key of each row of m_linhas
    // Read by pages: the pages read, oldest first (a row taken in or out since shifts the
    // rows after it by one; forgetting a page then clears a range one row off, which only
    // means a row is read again).
    mutable QVector<int> m_paginas;
    bool CarregarChaves(QVector<TLinha>* linhas, QString* erro);
    void AjustarChaves() const;  // after m_linhas is replaced
    QVariantList ChaveEm(int linha) const;
    int PosicaoDaChave(const QVariantList& chave) const;  // where the key is or would go
    void InserirLinha(int linha, TLinha l);
    void RemoverLinha(int linha);
    mutable bool m_desatualizada = false;  // rows not yet read (a detail: since its master moved)
    mutable QVariantList m_chavePendente;  // not read yet: the row to make current once read
    mutable QString m_falhaLeitura;        // why the last reading on first use failed
    mutable int m_chaveMestre = 0;
    mutable bool m_temChaveMestre = false;
    QString m_erro;
};

// A stored value as a table reads it for field `c` (dates from ISO or dd/mm/yyyy text, texts
// cut to their size, whole numbers from their text); null stays null.
QVariant ConverterValor(const TCampo& c, const QVariant& v);
// A value as the grids show it; `temLinha`: there is a row to show (the sex text is empty
// only without one).
QString ExibirCampo(const TCampo& c, const QVariant& v, bool temLinha = true);
