// Saving, deleting and purging evaluations: each one transaction over the session, so an
// interrupted process leaves an evaluation whole or absent.
#include "store/untDM.h"

#include "common/dados.h"
#include "common/progresso.h"
#include "store/filtrosql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

namespace {

// A savepoint: a transaction of its own outside one, a nested one inside the caller's.
class TPontoSalvo {
public:
    // Issues SAVEPOINT with the given name. SQLite starts a transaction when none is open and
    // nests otherwise. On failure Ok() is false and Erro() keeps the reason; the destructor then
    // does nothing.
    TPontoSalvo(const QSqlDatabase& db, const QString& nome) : m_db(db), m_nome(nome)
    {
        QSqlQuery q(m_db);
        m_ok = q.exec(QStringLiteral("SAVEPOINT ") + m_nome);
        if (!m_ok)
            m_erro = q.lastError();
    }
    // Any savepoint that was opened but neither confirmed nor undone is rolled back here, so an
    // early return in a caller leaves no partial rows.
    ~TPontoSalvo()
    {
        if (m_ok && !m_fechado)
            Desfazer();
    }
    bool Ok() const { return m_ok; }
    QSqlError Erro() const { return m_erro; }
    // RELEASE commits when this is the outermost savepoint and merges into the caller's
    // transaction otherwise. On failure m_fechado stays false, so the destructor still rolls back
    // unless Desfazer is called first.
    bool Confirmar()
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("RELEASE ") + m_nome)) {
            m_erro = q.lastError();
            return false;
        }
        m_fechado = true;
        return true;
    }
    // ROLLBACK TO undoes the work but leaves the savepoint on the stack. The RELEASE after it
    // removes the savepoint and ends the transaction if it was the outer one. Errors of both are
    // ignored. m_fechado keeps the destructor from repeating this.
    void Desfazer()
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO ") + m_nome);
        q.exec(QStringLiteral("RELEASE ") + m_nome);
        m_fechado = true;
    }

private:
    QSqlDatabase m_db;
    QString m_nome;
    bool m_ok = false;
    bool m_fechado = false;
    QSqlError m_erro;
};

// A null value of that type, so the bound parameter is written as NULL.
QVariant Nulo(QMetaType::Type t)
{
    return QVariant(QMetaType(t));
}

// Keeps at most n characters; with n = 5, "ABCDEFG" becomes "ABCDE", and shorter texts pass
// unchanged.
QString Cortar(const QString& s, int n)
{
    return s.size() > n ? s.left(n) : s;
}

// A statement prepared straight on the session's SQLite handle, for the jump and detail
// rows: a thousand rows through QSqlQuery cost several times the SQLite work itself.
class TComando {
public:
    // The error is read before finalize, while the handle still holds it. A null m_st is what
    // makes Ok() false.
    TComando(sqlite3* h, const char* sql) : m_h(h)
    {
        if (sqlite3_prepare_v2(h, sql, -1, &m_st, nullptr) != SQLITE_OK) {
            Notar();
            sqlite3_finalize(m_st);
            m_st = nullptr;
        }
    }
    // Copies are deleted because two copies would finalize the same statement twice.
    ~TComando() { sqlite3_finalize(m_st); }
    TComando(const TComando&) = delete;
    TComando& operator=(const TComando&) = delete;
    bool Ok() const { return m_st != nullptr; }
    // Parameter positions are 1-based, as sqlite3_bind_* expects.
    void Inteiro(int i, int v) { sqlite3_bind_int(m_st, i, v); }
    void Real(int i, double v) { sqlite3_bind_double(m_st, i, v); }
    // An INSERT returns no rows, so one step must end in SQLITE_DONE. The reset lets the loop
    // rebind and run the same statement again. The reset happens even after a failure.
    bool Executar()
    {
        const bool ok = sqlite3_step(m_st) == SQLITE_DONE;
        if (!ok)
            Notar();
        sqlite3_reset(m_st);
        return ok;
    }
    QString CodigoErro() const { return m_codigo; }
    QString TextoErro() const { return m_texto; }

private:
    // Must run right after the failing call, before another call on the handle replaces the
    // connection's last error.
    void Notar()
    {
        m_codigo = QString::number(sqlite3_extended_errcode(m_h));
        m_texto = QString::fromUtf8(sqlite3_errmsg(m_h));
    }

    sqlite3* m_h;
    sqlite3_stmt* m_st = nullptr;
    QString m_codigo;
    QString m_texto;
};

// Deletes the rows whose Avaliacao compares (`operador`) with `valor` from every table of
// `alvos`, all under one savepoint: every table or none.
bool ApagarEmTransacao(const QSqlDatabase& db, const QString& nomePonto, const QStringList& alvos,
                       const QString& operador, int valor, QString* erro)
{
    // The savepoint is opened before any delete. If it failed, the loop stops at the first table
    // with the savepoint's error rather than deleting outside a transaction.
    TPontoSalvo ponto(db, nomePonto);
    QSqlQuery q(db);
    for (const QString& alvo : alvos) {
        // Table names and the operator are spliced into the text; only the key is bound.
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE Avaliacao %2 ?").arg(alvo, operador));
        q.addBindValue(valor);
        if (!ponto.Ok() || !q.exec()) {
            if (erro)
                *erro = ponto.Ok() ? q.lastError().text() : ponto.Erro().text();
            return false;
        }
    }
    // Ends the last DELETE so it is no longer active on the connection when the savepoint is
    // released.
    q.finish();
    if (!ponto.Confirmar()) {
        if (erro)
            *erro = ponto.Erro().text();
        return false;
    }
    return true;
}

// One evaluation's jumps, details and header, under one savepoint.
bool ApagarUmaAvaliacao(const QSqlDatabase& db, int avaliacao, QString* erro)
{
    // For key 42 this runs DELETE ... WHERE Avaliacao = 42 on the jumps, the details and then the
    // header, and commits only if all three succeed.
    return ApagarEmTransacao(
        db, QStringLiteral("excluir_avaliacao"),
        {QStringLiteral("avdados.avdados"), QStringLiteral("avdetalhes.avdetalhes"), QStringLiteral("main.avmestre")},
        QStringLiteral("="), avaliacao, erro);
}

}  // namespace

// Jumps are read from index 1 onward until a Salto of 0 or MAX_SALTOS; index 0 is not used. If
// saltos[1..3] are filled and saltos[4].Salto is 0, then n = 3.
bool TfrmDM::GravarAvaliacao(const TCabecalhoAvaliacao& cab, const TDados& d, QString* erro, IProgresso* progresso)
{
    auto falhar = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    int n = 0;
    while (n < MAX_SALTOS && d.saltos[n + 1].Salto != 0)
        ++n;
    if (n == 0)
        return falhar(QStringLiteral("Avaliação não pode ser salva!\rÉ necessário haver ao menos um salto"));
    if (!m_abertas)
        return falhar(QStringLiteral("As tabelas estão fechadas."));
    // Pending edits of the three tables are cancelled before the file is written underneath them.
    for (TTabela* t : {static_cast<TTabela*>(&tbAvaliacoes), &tbResultados, &tbDetalhes})
        t->Cancel();

    QSqlDatabase db = Banco();
    // One savepoint covers the jumps, the details and the header. Every failure path below undoes
    // it, so nothing of a half-written evaluation is kept.
    TPontoSalvo ponto(db, QStringLiteral("gravar_avaliacao"));
    if (!ponto.Ok())
        return falhar(ponto.Erro().text());
    // Records the engine's native code in the session, undoes the savepoint and returns false with
    // the query's text.
    auto recusar = [&](const QSqlQuery& q) {
        m_sessao.NotarErro(q.lastError().nativeErrorCode());
        const QString texto = q.lastError().text();
        ponto.Desfazer();
        return falhar(texto);
    };

    // The jump and detail inserts use SQLite's own interface, so another engine cannot save at
    // all.
    sqlite3* h = ManipuladorSqlite(db);
    if (!h) {
        ponto.Desfazer();
        return falhar(QStringLiteral("A sessão não é um banco SQLite."));
    }
    auto recusarComando = [&](const TComando& c) {
        m_sessao.NotarErro(c.CodigoErro());
        const QString texto = c.TextoErro();
        ponto.Desfazer();
        return falhar(texto);
    };
    {
        // Each statement is prepared once and rebound for every jump. The corrected times
        // TempoSoloCor and TempoArCor are written as NULL.
        TComando salto(h, "INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, TempoSolo, TempoSoloCor, TempoAr, "
                          "TempoArCor, Altura, PotenciaW, PotenciaWKg, B0, B1, B2, B3) "
                          "VALUES (?, ?, ?, NULL, ?, NULL, ?, ?, ?, ?, ?, ?, ?)");
        if (!salto.Ok())
            return recusarComando(salto);
        TComando detalhe(h, "INSERT INTO avdetalhes.avdetalhes (Avaliacao, SeqAmostra) VALUES (?, ?)");
        if (!detalhe.Ok())
            return recusarComando(detalhe);
        // Starts at -1 so the first computed percentage is always reported.
        int posicao = -1;
        for (int k = 1; k <= n; ++k) {
            const TSalto& s = d.saltos[k];
            salto.Inteiro(1, cab.Avaliacao);
            salto.Inteiro(2, s.Salto);
            salto.Inteiro(3, s.TempoSolo);
            salto.Inteiro(4, s.TempoAr);
            salto.Real(5, s.Altura);
            salto.Real(6, s.PotenciaW);
            salto.Real(7, s.PotenciaWKg);
            salto.Inteiro(8, s.b0);
            salto.Inteiro(9, s.b1);
            salto.Inteiro(10, s.b2);
            salto.Inteiro(11, s.b3);
            if (!salto.Executar())
                return recusarComando(salto);
            detalhe.Inteiro(1, cab.Avaliacao);
            detalhe.Inteiro(2, s.Salto);
            if (!detalhe.Executar())
                return recusarComando(detalhe);
            // The progress moves when its percentage does, not once per row.
            const int p = std::clamp((k + 1) * 100 / n - 10, 0, 100);
            // With n = 10, jump 1 gives 20 - 10 = 10 and jump 10 gives 100. With n = 100, jump 1
            // gives 2 - 10 = -8, which the clamp raises to 0.
            if (progresso && p != posicao)
                progresso->Posicionar(posicao = p);
        }
    }
    const TDefTabela& def = DefAvaliacoes();
    // Field sizes come from the header table's definition. The same cut texts go both to the file
    // and to the row kept in memory, so the two agree.
    auto tam = [&def](const char* campo) { return def.Campos.at(def.IndiceCampo(QLatin1String(campo))).Tamanho; };
    const QString sexo = Cortar(cab.Sexo, tam("Sexo"));
    const QString avaliador = Cortar(cab.Avaliador, tam("Avaliador"));
    const QString obs = Cortar(cab.Obs, tam("Obs"));
    QSqlQuery mestre(db);
    // The header is inserted after its jumps, inside the same savepoint. Protocolo is written as
    // NULL.
    if (!mestre.prepare(QStringLiteral("INSERT INTO main.avmestre (Avaliacao, Avaliado, Grupo, Protocolo, TipoSalto, "
                                       "Data, Idade, Sexo, Peso, Avaliador, Obs) "
                                       "VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)")))
        return recusar(mestre);
    mestre.addBindValue(cab.Avaliacao);
    mestre.addBindValue(cab.Avaliado);
    mestre.addBindValue(cab.Grupo);
    mestre.addBindValue(cab.TipoSalto);
    // A valid date is stored as ISO text; an invalid one is stored as a typed NULL.
    mestre.addBindValue(cab.Data.isValid() ? QVariant(cab.Data.toString(Qt::ISODate)) : Nulo(QMetaType::QString));
    mestre.addBindValue(cab.Idade);
    mestre.addBindValue(sexo);
    mestre.addBindValue(cab.Peso);
    mestre.addBindValue(avaliador);
    mestre.addBindValue(obs);
    if (!mestre.exec())
        return recusar(mestre);
    mestre.finish();
    // A failed RELEASE leaves the savepoint open, so it is undone explicitly before reporting.
    if (!ponto.Confirmar()) {
        const QString texto = ponto.Erro().text();
        ponto.Desfazer();
        return falhar(texto);
    }

    // The new header joins the rows in memory and becomes current; its jumps are read
    // when the details are next used.
    QVector<QVariant> linha(def.Campos.size());
    // The row follows the definition's field order. Fields not set here, such as Protocolo, the
    // lookups, and Data when invalid, stay as null QVariants.
    auto pos = [&def](const char* campo) { return def.IndiceCampo(QLatin1String(campo)); };
    linha[pos("Avaliacao")] = cab.Avaliacao;
    linha[pos("Avaliado")] = cab.Avaliado;
    linha[pos("Grupo")] = cab.Grupo;
    linha[pos("TipoSalto")] = cab.TipoSalto;
    if (cab.Data.isValid())
        linha[pos("Data")] = cab.Data;
    linha[pos("Idade")] = cab.Idade;
    linha[pos("Sexo")] = sexo;
    linha[pos("Peso")] = cab.Peso;
    linha[pos("Avaliador")] = avaliador;
    linha[pos("Obs")] = obs;
    Linhas(tbAvaliacoes).IncluirLida(linha);
    Linhas(tbResultados).MarcarDesatualizada();
    Linhas(tbDetalhes).MarcarDesatualizada();
    return true;
}

// Deletes one evaluation under its own savepoint. Only its key is then taken out of the rows in
// memory, instead of reloading them.
bool TfrmDM::ExcluirAvaliacao(int avaliacao, QString* erro)
{
    if (!m_abertas) {
        if (erro)
            *erro = QStringLiteral("As tabelas estão fechadas.");
        return false;
    }
    for (TTabela* t : {static_cast<TTabela*>(&tbAvaliacoes), &tbResultados, &tbDetalhes})
        t->Cancel();
    if (!ApagarUmaAvaliacao(Banco(), avaliacao, erro))
        return false;
    Linhas(tbAvaliacoes).RetirarLida({avaliacao});
    Linhas(tbResultados).MarcarDesatualizada();
    Linhas(tbDetalhes).MarcarDesatualizada();
    return true;
}

// Each evaluation gets its own savepoint, so a failure or a stop keeps the ones already deleted.
// passo receives the count done so far (1-based). If it returns false, the loop stops with erro
// cleared, which tells a cancel apart from a failure.
bool TfrmDM::ExcluirAvaliacoes(const QList<int>& avaliacoes, const std::function<bool(int)>& passo, QString* erro)
{
    if (!m_abertas) {
        if (erro)
            *erro = QStringLiteral("As tabelas estão fechadas.");
        return false;
    }
    for (TTabela* t : {static_cast<TTabela*>(&tbAvaliacoes), &tbResultados, &tbDetalhes})
        t->Cancel();
    bool ok = true;
    // The header keys are reloaded afterward when no transaction is open or when every deletion
    // succeeded.
    for (int i = 0; ok && i < avaliacoes.size(); ++i) {
        ok = ApagarUmaAvaliacao(Banco(), avaliacoes.at(i), erro);
        if (ok && passo && !passo(i + 1)) {
            if (erro)
                erro->clear();
            ok = false;
        }
    }
    // The rows in memory follow the file once: the evaluations' keys read again.
    if (!EmTransacao() || ok)
        tbAvaliacoes.Refresh();
    Linhas(tbResultados).MarcarDesatualizada();
    Linhas(tbDetalhes).MarcarDesatualizada();
    return ok;
}

// Runs VACUUM on the schema that holds the table. It is refused while a transaction is open, where
// SQLite cannot vacuum. The table's rows are then reread.
bool TfrmDM::CompactarTabela(TTabela& tabela, QString* erro)
{
    if (!m_abertas || m_transacao) {
        if (erro)
            *erro = m_transacao ? QStringLiteral("Não é possível compactar durante uma transação.")
                                : QStringLiteral("As tabelas estão fechadas.");
        return false;
    }
    tabela.Cancel();
    QSqlQuery q(Banco());
    if (!q.exec(QStringLiteral("VACUUM ") + Esquema(tabela.Def()))) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    return tabela.Refresh(erro);
}

// Deletes every evaluation with key n or above from the three tables under one savepoint. With n =
// 500, keys 1 to 499 remain.
bool TfrmDM::PurgarAvaliacoes(int n, QString* erro)
{
    if (!m_abertas || m_transacao) {
        if (erro)
            *erro = m_transacao ? QStringLiteral("Não é possível expurgar durante uma transação.")
                                : QStringLiteral("As tabelas estão fechadas.");
        return false;
    }
    for (TTabela* t : {&tbResultados, &tbDetalhes, static_cast<TTabela*>(&tbAvaliacoes)})
        t->Cancel();
    if (!ApagarEmTransacao(Banco(), QStringLiteral("expurgar"),
                           {QStringLiteral("avdetalhes.avdetalhes"), QStringLiteral("avdados.avdados"),
                            QStringLiteral("main.avmestre")},
                           QStringLiteral(">="), n, erro))
        return false;
    // Compaction runs only after the deletion has committed. If a compaction fails, the function
    // returns false, but the deletion stays.
    for (TTabela* t : {&tbDetalhes, &tbResultados, static_cast<TTabela*>(&tbAvaliacoes)})
        if (!CompactarTabela(*t, erro))
            return false;
    LigarDetalhes();
    tbAvaliacoes.SetFiltered(true);
    return true;
}
