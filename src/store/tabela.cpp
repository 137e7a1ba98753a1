/*
 * Keeps one table's rows in memory in key order, with a list of the row indices that pass the
 * filter and a cursor that is a position in that list. Reading is lazy: a table marked stale reads
 * its rows in Sincronizar, which every cursor or value accessor calls first. A detail table
 * follows its master's Avaliacao value through the master's CursorMudou and DepoisDeMudar signals.
 * A table read by pages first holds only its keys and fills each 256-row page when one of its rows
 * is touched. Editing goes through a buffer that Post writes with SQL and then merges into the
 * rows, and each change to rows or cursor is wrapped in AntesDeMudar, DepoisDeMudar and
 * CursorMudou.
 */
#include "store/tabela.h"

#include "common/formatos.h"
#include "store/filtrosql.h"
#include "store/sessao.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

TTabela::TTabela(TSessao* sessao, const TDefTabela& def) : m_sessao(sessao), m_def(def)
{
    setObjectName(def.Objeto);
}

// Keeps the message as the table's last error and copies it out only when the caller passed a
// pointer; it always returns false so callers can return its result directly.
bool TTabela::Falha(QString* erro, const QString& texto)
{
    m_erro = texto;
    if (erro)
        *erro = texto;
    return false;
}

// ---- reading ---------------------------------------------------------------------------

namespace {
// A table read by pages reads PAGINA_LINHAS rows at a time and keeps MAX_PAGINAS pages.
constexpr int PAGINA_LINHAS = 256;
// A paged table therefore holds about 64 × 256 = 16384 read rows at most; every other row is an
// empty placeholder.
constexpr int MAX_PAGINAS = 64;
}  // namespace

QVariant TTabela::Converter(const TCampo& c, const QVariant& v) const
{
    return ConverterValor(c, v);
}

// Brings a value to the field's type: null or invalid gives an invalid value, Numero gives a
// double, and Data takes a QDate, ISO text or TextoParaData text. Texto is cut to Tamanho when
// that is positive, for example "abcde" with Tamanho 3 gives "abc". Any other type is read as an
// integer, with TextoParaInt as fallback, and anything unreadable becomes invalid.
QVariant ConverterValor(const TCampo& c, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (c.Tipo) {
    case TTipoCampo::Numero:
        return v.toDouble();
    case TTipoCampo::Data: {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? v : QVariant();
        const QString s = v.toString();
        // ISO form is tried first and the application's own text form only if that fails; a date
        // neither form accepts is stored as null.
        QDate d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid())
            d = TextoParaData(s);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TTipoCampo::Texto: {
        QString s = v.toString();
        if (c.Tamanho > 0 && s.size() > c.Tamanho)
            s.truncate(c.Tamanho);
        return s;
    }
    default: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok) {
            int i = 0;
            if (TextoParaInt(v.toString(), &i))
                return i;
            return QVariant();
        }
        return static_cast<int>(n);
    }
    }
}

// AntesDeLer(true) may veto the read. A standalone table reads all rows, or only keys when paged,
// and a detail with no master row gets no rows without touching the file.
bool TTabela::Carregar(QVector<TLinha>* linhas, QString* erro)
{
    if (!AntesDeLer(true, erro))
        return false;
    if (!m_mestre)
        return m_porPaginas ? CarregarChaves(linhas, erro) : LerLinhas(QString(), {}, linhas, erro);
    if (!m_temChaveMestre) {
        linhas->clear();
        return true;
    }
    return LerLinhas(QStringLiteral("Avaliacao = ?"), {m_chaveMestre}, linhas, erro);
}

// The SELECT lists only stored fields and always orders by the key, so rows arrive in the key
// order that PosicaoDaChave's binary search and the page merges rely on. For example, stored
// fields A and B with key A give "SELECT A, B FROM s.t ORDER BY A".
QString TTabela::Selecao(const QString& onde) const
{
    QStringList colunas;
    for (const TCampo& c : m_def.CamposArmazenados())
        colunas << c.Nome;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2.%3").arg(colunas.join(QStringLiteral(", ")), Esquema(m_def), m_def.Tabela);
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde;
    return sql + QStringLiteral(" ORDER BY ") + m_def.Chave.join(QStringLiteral(", "));
}

bool TTabela::LerLinhas(const QString& onde, const QVariantList& valores, QVector<TLinha>* linhas, QString* erro)
{
    const QVector<TCampo> armazenados = m_def.CamposArmazenados();
    // destino[i] is the full-row index of the i-th selected column; fields that are not stored
    // stay invalid until Calcular runs.
    QVector<int> destino;
    for (const TCampo& c : armazenados)
        destino << m_def.IndiceCampo(c.Nome);
    QSqlQuery q(m_sessao->Banco());
    q.setForwardOnly(true);
    if (!q.prepare(Selecao(onde)))
        return Falha(erro, q.lastError().text());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return Falha(erro, q.lastError().text());
    // Cleared only after prepare and exec succeed, so those failures leave the caller's vector as
    // it was.
    linhas->clear();
    const int n = m_def.Campos.size();
    while (q.next()) {
        TLinha l(n);
        for (int i = 0; i < destino.size(); ++i)
            l[destino[i]] = Converter(armazenados.at(i), q.value(i));
        Calcular(l);
        linhas->append(std::move(l));
    }
    // next() returns false both at the end and on a failure; only lastError tells them apart, and
    // rows read before a failure stay in the vector.
    if (q.lastError().isValid())
        return Falha(erro, q.lastError().text());
    return true;
}

// Reads matching rows into the caller's vector without touching this table's own rows, filter or
// cursor. A closed table, or a field that is unknown or not stored, fails with a message before
// any SQL is run.
bool TTabela::LerOnde(const QString& campo, const QVariant& valor, QVector<QVector<QVariant>>* linhas, QString* erro)
{
    const int i = IndiceCampo(campo);
    if (!Active())
        return Falha(erro, QStringLiteral("Tabela %1 fechada").arg(m_def.Objeto));
    if (i < 0 || !m_def.Campos.at(i).Armazenado)
        return Falha(erro, QStringLiteral("%1 não tem o campo %2").arg(m_def.Objeto, campo));
    if (!AntesDeLer(false, erro))
        return false;
    // The SQL uses the definition's field name rather than the caller's text.
    return LerLinhas(m_def.Campos.at(i).Nome + QStringLiteral(" = ?"), {valor}, linhas, erro);
}

QVariantList TTabela::ChaveDaLinha(const TLinha& l) const
{
    QVariantList k;
    for (const QString& c : m_def.Chave)
        k << l.at(m_def.IndiceCampo(c));
    return k;
}

// Reads only the first key column, one empty placeholder row per key; m_chaves stays parallel to
// the rows, so index i of one is the key of index i of the other.
bool TTabela::CarregarChaves(QVector<TLinha>* linhas, QString* erro)
{
    QVector<int> chaves;
    QString motivo;
    if (!LerInteiros(
            m_sessao->Banco(),
            QStringLiteral("SELECT %1 FROM %2.%3 ORDER BY %1").arg(m_def.Chave.first(), Esquema(m_def), m_def.Tabela),
            {}, &chaves, &motivo))
        return Falha(erro, motivo);
    linhas->clear();
    linhas->resize(chaves.size());  // empty rows: read with their page when used
    m_chaves = std::move(chaves);
    m_paginas.clear();
    return true;
}

// Runs after m_linhas is replaced. It keeps m_chaves only if it still has one key per row, and
// rebuilds m_paginas from pages whose first row is filled. With 600 rows, rows 0, 256 and 512 are
// checked, which are pages 0, 1 and 2.
void TTabela::AjustarChaves() const
{
    if (!m_porPaginas)
        return;
    if (m_chaves.size() != m_linhas.size())
        m_chaves.clear();  // a failed reading: no rows, no keys
    if (m_linhas.isEmpty())
        m_chaves.clear();
    m_paginas.clear();
    for (int i = 0; i < m_linhas.size(); i += PAGINA_LINHAS)
        if (!m_linhas.at(i).isEmpty())
            m_paginas.append(i / PAGINA_LINHAS);
}

// Fills the page holding linha when that row is an empty placeholder. With linha 600 the page is
// 2, primeira is 512 and ultima is min(size, 768) - 1. Rows of the page are read by the key range
// of its first and last rows, then matched to the keys in one ordered walk.
void TTabela::Garantir(int linha) const
{
    if (!m_porPaginas || linha < 0 || linha >= m_linhas.size() || !m_linhas.at(linha).isEmpty())
        return;
    const int pagina = linha / PAGINA_LINHAS;
    const int primeira = pagina * PAGINA_LINHAS;
    const int ultima = std::min<int>(m_linhas.size(), primeira + PAGINA_LINHAS) - 1;
    // Const accessors call this, so it reads through non-const methods and fills the cached rows
    // in place.
    auto* eu = const_cast<TTabela*>(this);
    QVector<TLinha> lidas;
    QString erro;
    // When AntesDeLer refuses or the read fails, lidas stays empty and every row of the page falls
    // to the key-only branch below.
    if (eu->AntesDeLer(false, &erro))
        eu->LerLinhas(m_def.Chave.first() + QStringLiteral(" BETWEEN ? AND ?"),
                      {m_chaves.at(primeira), m_chaves.at(ultima)}, &lidas, &erro);
    const int ik = m_def.IndiceCampo(m_def.Chave.first());
    int j = 0;
    for (int i = primeira; i <= ultima; ++i) {
        // Both lists are in key order, so j only moves forward. Rows read that match no key are
        // skipped, and keys with no row read get the placeholder below.
        while (j < lidas.size() && lidas.at(j).at(ik).toInt() < m_chaves.at(i))
            ++j;
        if (j < lidas.size() && lidas.at(j).at(ik).toInt() == m_chaves.at(i)) {
            m_linhas[i] = std::move(lidas[j++]);
        } else {
            // Gone from the file meanwhile (or unreadable): the key alone.
            TLinha so(m_def.Campos.size());
            so[ik] = m_chaves.at(i);
            m_linhas[i] = std::move(so);
        }
    }
    // The newest page goes to the end, so eviction from the front drops the pages read longest
    // ago.
    m_paginas.append(pagina);
    // Beyond the bound the oldest pages are forgotten, never the current row's nor this one.
    const int atual = m_pos >= 0 && m_pos < m_visiveis.size() ? m_visiveis.at(m_pos) / PAGINA_LINHAS : -1;
    // k moves only past protected pages; a removal shifts the next page to k. The loop ends once
    // the count is back at the bound or every remaining page is protected.
    for (int k = 0; m_paginas.size() > MAX_PAGINAS && k < m_paginas.size();) {
        const int velha = m_paginas.at(k);
        if (velha == atual || velha == pagina) {
            ++k;
            continue;
        }
        m_paginas.removeAt(k);
        const int fim = std::min<int>(m_linhas.size(), (velha + 1) * PAGINA_LINHAS);
        for (int i = velha * PAGINA_LINHAS; i < fim; ++i)
            m_linhas[i] = TLinha();
    }
}

// A paged table answers from m_chaves, so no page is read; the list then holds only the first key
// column, which Comparar matches against a longer key by that column alone.
QVariantList TTabela::ChaveEm(int linha) const
{
    if (m_porPaginas && linha >= 0 && linha < m_chaves.size())
        return {m_chaves.at(linha)};
    return ChaveDaLinha(m_linhas.at(linha));
}

// Returns the first row whose key is not less than chave, or the row count when every key is less.
// With keys 1, 3, 5, a search for 4 gives 2, the insert point, and a search for 3 gives 1.
int TTabela::PosicaoDaChave(const QVariantList& chave) const
{
    int lo = 0, hi = m_linhas.size();
    while (lo < hi) {
        const int meio = (lo + hi) / 2;
        if (Comparar(ChaveEm(meio), chave) < 0)
            lo = meio + 1;
        else
            hi = meio;
    }
    return lo;
}

// For paged tables the first key column goes into m_chaves at the same index, keeping both lists
// parallel.
void TTabela::InserirLinha(int linha, TLinha l)
{
    if (m_porPaginas)
        m_chaves.insert(linha, l.at(m_def.IndiceCampo(m_def.Chave.first())).toInt());
    m_linhas.insert(linha, std::move(l));
}

void TTabela::RemoverLinha(int linha)
{
    if (m_porPaginas)
        m_chaves.removeAt(linha);
    m_linhas.removeAt(linha);
}

// Compares element by element as 64-bit integers, and only as far as the shorter list, so {5}
// equals {5, 2}; a value that is not numeric counts as 0.
int TTabela::Comparar(const QVariantList& a, const QVariantList& b) const
{
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        const qlonglong x = a.at(i).toLongLong();
        const qlonglong y = b.at(i).toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Rebuilds m_visiveis as ascending row indices, which PosicaoDaLinha's lower_bound needs. A
// filtered paged table keeps rows whose key ChavesAceitas accepts; if it returns false, every row
// stays visible. An unpaged filtered table asks Aceitar for each row.
void TTabela::ReaplicarFiltro() const
{
    auto* eu = const_cast<TTabela*>(this);
    m_visiveis.clear();
    m_visiveis.reserve(m_linhas.size());
    QVector<int> aceitas;
    if (m_porPaginas && m_filtrado && eu->ChavesAceitas(&aceitas)) {
        // Both in key order: one walk.
        int j = 0;
        for (int i = 0; i < m_chaves.size() && j < aceitas.size(); ++i) {
            while (j < aceitas.size() && aceitas.at(j) < m_chaves.at(i))
                ++j;
            if (j < aceitas.size() && aceitas.at(j) == m_chaves.at(i))
                m_visiveis.append(i);
        }
        return;
    }
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!m_filtrado || m_porPaginas || eu->Aceitar(i))
            m_visiveis.append(i);
}

// Does nothing unless the table is open and stale. The flag is cleared first, so a call back into
// this table during the read returns at once instead of reading again. A detail first takes its
// master's current Avaliacao value.
void TTabela::Sincronizar() const
{
    if (!m_desatualizada || m_estado == TEstadoTabela::Fechada)
        return;
    m_desatualizada = false;
    if (m_mestre) {
        const TLinha* lm = m_mestre->Active() ? m_mestre->LinhaAtual() : nullptr;
        const int im = m_mestre->IndiceCampo(QStringLiteral("Avaliacao"));
        m_temChaveMestre = lm != nullptr;
        m_chaveMestre = lm ? lm->at(im).toInt() : 0;
    }
    QVector<TLinha> linhas;
    QString erro;
    auto* eu = const_cast<TTabela*>(this);
    // A failed read leaves the table open but empty.
    if (!eu->Carregar(&linhas, &erro))
        linhas.clear();
    // Empty after a good read, so a later successful read clears an earlier failure that Ler
    // reports.
    m_falhaLeitura = erro;
    m_linhas = std::move(linhas);
    AjustarChaves();
    ReaplicarFiltro();
    m_pos = m_visiveis.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.isEmpty();
    // A key left by IncluirLida puts the cursor on that row once it is read; the key is dropped
    // whether or not it was found.
    if (!m_chavePendente.isEmpty()) {
        for (int p = 0; p < m_visiveis.size(); ++p)
            if (Comparar(ChaveEm(m_visiveis.at(p)), m_chavePendente) == 0) {
                m_pos = p;
                m_bof = m_eof = false;
                break;
            }
        m_chavePendente.clear();
    }
}

// Slot for the master's CursorMudou and DepoisDeMudar. Nothing is read here: a real change drops
// this table's pending edit, marks it stale and records the new master key for Sincronizar.
void TTabela::MestreMoveu()
{
    if (m_estado == TEstadoTabela::Fechada)
        return;
    // A master that has not read its rows yet: this table reads when it is next used.
    if (MestreSemLinhas()) {
        if (!m_desatualizada)
            MarcarDesatualizada();
        return;
    }
    const TLinha* lm = m_mestre->Active() ? m_mestre->LinhaAtual() : nullptr;
    const int chave = lm ? lm->at(m_mestre->IndiceCampo(QStringLiteral("Avaliacao"))).toInt() : 0;
    // The master signals on every move and change, but when it still has a row with the same
    // Avaliacao, for example after editing another field, this table keeps its rows.
    if (!m_desatualizada && (lm != nullptr) == m_temChaveMestre && chave == m_chaveMestre)
        return;
    emit AntesDeMudar();
    if (m_estado != TEstadoTabela::Navegando)
        Cancel();
    m_desatualizada = true;
    m_temChaveMestre = lm != nullptr;
    m_chaveMestre = chave;
    emit DepoisDeMudar();
    emit CursorMudou();
}

// Any previous master is dropped first, which makes RemoverMestre reload the table in full, and
// then the table is marked stale so the first use reads only the new master's rows.
void TTabela::DefinirMestre(TTabela* mestre)
{
    if (m_mestre == mestre)
        return;
    RemoverMestre();
    emit AntesDeMudar();
    m_mestre = mestre;
    connect(mestre, &TTabela::CursorMudou, this, &TTabela::MestreMoveu);
    connect(mestre, &TTabela::DepoisDeMudar, this, &TTabela::MestreMoveu);
    m_desatualizada = true;
    emit DepoisDeMudar();
}

// Turns the table into a standalone one and, if open, reads all its rows at once. A failed read is
// silent and keeps the previous rows; the cursor goes to the first visible row.
void TTabela::RemoverMestre()
{
    if (!m_mestre)
        return;
    emit AntesDeMudar();
    disconnect(m_mestre, nullptr, this, nullptr);
    m_mestre = nullptr;
    m_desatualizada = false;
    if (m_estado != TEstadoTabela::Fechada) {
        QVector<TLinha> linhas;
        if (Carregar(&linhas, nullptr))
            m_linhas = std::move(linhas);
        AjustarChaves();
        ReaplicarFiltro();
        m_pos = m_visiveis.isEmpty() ? -1 : 0;
        m_eof = m_visiveis.isEmpty();
        m_bof = true;
    }
    emit DepoisDeMudar();
}

// An open table returns true unchanged. A detail table, or one read on demand, reads when first
// used; otherwise rows are read now and a failure leaves the table closed and returns false. The
// on-demand path only prepares the SELECT so a wrong column fails at open time.
bool TTabela::Open(QString* erro)
{
    if (Active())
        return true;
    emit AntesDeMudar();
    m_estado = TEstadoTabela::Navegando;
    m_linhas.clear();
    m_chaves.clear();
    m_paginas.clear();
    m_visiveis.clear();
    m_chavePendente.clear();
    m_falhaLeitura.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    if (m_mestre) {
        m_desatualizada = true;  // read when first used
    } else if (m_sobDemanda) {
        // Read when first used; the statement is checked against the file now.
        QSqlQuery q(m_sessao->Banco());
        if (!q.prepare(Selecao(QString()))) {
            Falha(erro, q.lastError().text());
            m_estado = TEstadoTabela::Fechada;
            emit DepoisDeMudar();
            return false;
        }
        m_desatualizada = true;
    } else {
        QVector<TLinha> linhas;
        if (!Carregar(&linhas, erro)) {
            m_estado = TEstadoTabela::Fechada;
            emit DepoisDeMudar();
            return false;
        }
        m_linhas = std::move(linhas);
        AjustarChaves();
        ReaplicarFiltro();
        m_pos = m_visiveis.isEmpty() ? -1 : 0;
        m_eof = m_visiveis.isEmpty();
    }
    emit DepoisDeMudar();
    emit CursorMudou();
    return true;
}

// Drops any pending edit along with the rows. A master link stays connected, and MestreMoveu
// ignores it while closed.
void TTabela::Close()
{
    if (!Active())
        return;
    emit AntesDeMudar();
    m_buffer.clear();
    m_estado = TEstadoTabela::Fechada;
    m_linhas.clear();
    m_chaves.clear();
    m_paginas.clear();
    m_visiveis.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    emit DepoisDeMudar();
    emit CursorMudou();
}

// A detail re-reads and keeps the cursor's position number if it is still in range. A standalone
// table keeps the current row by key; if that row is gone, the old position is clamped, so
// position 7 in a result of 5 visible rows becomes 4. A closed table fails.
bool TTabela::Refresh(QString* erro)
{
    if (!Active())
        return Falha(erro, QStringLiteral("Tabela %1 fechada").arg(m_def.Objeto));
    if (MestreSemLinhas()) {
        MarcarDesatualizada();  // read with its master's rows, when they are
        return true;
    }
    if (m_mestre) {
        emit AntesDeMudar();
        if (m_estado != TEstadoTabela::Navegando)
            Cancel();
        const int pos = RecNo();
        m_desatualizada = true;
        Sincronizar();
        if (pos >= 0 && pos < m_visiveis.size())
            m_pos = pos;
        emit DepoisDeMudar();
        emit CursorMudou();
        return true;
    }
    if (m_desatualizada)
        return true;  // nothing read yet: the rows are read when first used
    QVector<TLinha> linhas;
    // The read comes before any signal, so a failed read returns with rows, cursor and the earlier
    // read failure unchanged.
    if (!Carregar(&linhas, erro))
        return false;
    m_falhaLeitura.clear();
    emit AntesDeMudar();
    if (m_estado != TEstadoTabela::Navegando)
        Cancel();
    // The current key is taken from the old rows before they are replaced.
    const TLinha* atual = LinhaAtual();
    const QVariantList chave = atual ? ChaveDaLinha(*atual) : QVariantList();
    const int posAntiga = m_pos;
    m_linhas = std::move(linhas);
    AjustarChaves();
    ReaplicarFiltro();
    m_pos = -1;
    if (!chave.isEmpty()) {
        for (int p = 0; p < m_visiveis.size(); ++p)
            if (Comparar(ChaveEm(m_visiveis.at(p)), chave) == 0) {
                m_pos = p;
                break;
            }
    }
    if (m_pos < 0 && !m_visiveis.isEmpty())
        m_pos = std::clamp(posAntiga, 0, int(m_visiveis.size()) - 1);
    m_eof = m_visiveis.isEmpty();
    // A cursor that has found a row is neither at eof nor at bof.
    m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
    return true;
}

// ---- cursor ----------------------------------------------------------------------------

int TTabela::RecordCount() const
{
    // Counts visible rows, so filtered-out rows are excluded; the first call on a stale table
    // reads it.
    Sincronizar();
    return m_visiveis.size();
}

// Reads the current row's page if needed. The pointer is into the row store and is invalid after
// any later insert, removal or reload.
const TTabela::TLinha* TTabela::LinhaAtual() const
{
    Sincronizar();
    if (m_pos < 0 || m_pos >= m_visiveis.size())
        return nullptr;
    Garantir(m_visiveis.at(m_pos));
    return &m_linhas.at(m_visiveis.at(m_pos));
}

// Moving the cursor drops a pending insert or edit, as leaving the row does.
void TTabela::SairDaEdicao()
{
    Sincronizar();
    if (EmEdicao())
        Cancel();
}

void TTabela::First()
{
    SairDaEdicao();
    // bof is set even on a table that has rows, as in a cursor just opened.
    m_pos = m_visiveis.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visiveis.isEmpty();
    emit CursorMudou();
}

void TTabela::Last()
{
    SairDaEdicao();
    // An empty table gives -1, so the cursor has no row.
    m_pos = m_visiveis.size() - 1;
    m_eof = true;
    m_bof = m_visiveis.isEmpty();
    emit CursorMudou();
}

void TTabela::Next()
{
    SairDaEdicao();
    // On the last row Next only sets eof; the position stays and no CursorMudou is emitted. Prior
    // works the same way at the first row.
    if (m_pos + 1 < m_visiveis.size()) {
        ++m_pos;
        m_eof = m_bof = false;
        emit CursorMudou();
    } else {
        m_eof = true;
    }
}

void TTabela::Prior()
{
    SairDaEdicao();
    if (m_pos > 0) {
        --m_pos;
        m_eof = m_bof = false;
        emit CursorMudou();
    } else {
        m_bof = true;
    }
}

bool TTabela::Eof() const
{
    Sincronizar();
    // An empty table is always both at eof and at bof.
    return m_eof || m_visiveis.isEmpty();
}

bool TTabela::Bof() const
{
    Sincronizar();
    return m_bof || m_visiveis.isEmpty();
}

int TTabela::RecNo() const
{
    Sincronizar();
    // A zero-based position among visible rows, or -1 when none are visible.
    return m_visiveis.isEmpty() ? -1 : m_pos;
}

// A position out of range returns false and leaves the cursor and any pending edit as they were; a
// valid one drops the edit even when it is the same position.
bool TTabela::MoveTo(int posicao)
{
    Sincronizar();
    if (posicao < 0 || posicao >= m_visiveis.size())
        return false;
    if (EmEdicao())
        Cancel();
    m_pos = posicao;
    m_eof = m_bof = false;
    emit CursorMudou();
    return true;
}

// Maps a row index to its visible position by binary search over ascending m_visiveis, or -1 when
// the filter hides that row.
int TTabela::PosicaoDaLinha(int linha) const
{
    const auto it = std::lower_bound(m_visiveis.begin(), m_visiveis.end(), linha);
    if (it != m_visiveis.end() && *it == linha)
        return int(it - m_visiveis.begin());
    return -1;
}

// Binary search over visible rows, which are in key order; a paged table compares m_chaves and
// reads no page. A partial key matches the first row found by its leading columns.
bool TTabela::FindKey(const QVariantList& chave)
{
    Sincronizar();
    int lo = 0, hi = m_visiveis.size() - 1;
    while (lo <= hi) {
        const int meio = (lo + hi) / 2;
        const int c = Comparar(ChaveEm(m_visiveis.at(meio)), chave);
        if (c == 0)
            return MoveTo(meio);
        if (c < 0)
            lo = meio + 1;
        else
            hi = meio - 1;
    }
    return false;
}

// Scans visible rows from the first, reading each page it passes, and moves to the first match.
// The search value is first converted to the field's type, so "12" finds 12 in an integer field.
// Text is compared case-insensitively with the caller's own text, and an invalid value matches
// only another invalid value.
bool TTabela::Locate(const QString& campo, const QVariant& valor)
{
    Sincronizar();
    const int idx = IndiceCampo(campo);
    if (idx < 0)
        return false;
    const TCampo& c = m_def.Campos.at(idx);
    const QVariant alvo = Converter(c, valor);
    for (int p = 0; p < m_visiveis.size(); ++p) {
        Garantir(m_visiveis.at(p));
        const QVariant v = m_linhas.at(m_visiveis.at(p)).at(idx);
        bool igual;
        if (!alvo.isValid() || !v.isValid())
            igual = !alvo.isValid() && !v.isValid();
        else if (c.Tipo == TTipoCampo::Texto)
            igual = v.toString().compare(valor.toString(), Qt::CaseInsensitive) == 0;
        else if (c.Tipo == TTipoCampo::Data)
            igual = v.toDate() == alvo.toDate();
        else if (c.Tipo == TTipoCampo::Numero)
            igual = v.toDouble() == alvo.toDouble();
        else
            igual = v.toLongLong() == alvo.toLongLong();
        if (igual)
            return MoveTo(p);
    }
    return false;
}

// ---- values ----------------------------------------------------------------------------

QVariant TTabela::Valor(const QString& campo) const
{
    const int idx = IndiceCampo(campo);
    if (idx < 0)
        return QVariant();
    if (EmEdicao())
        return m_buffer.value(idx);
    const TLinha* l = LinhaAtual();
    return l ? l->at(idx) : QVariant();
}

int TTabela::Inteiro(const QString& campo) const
{
    return Valor(campo).toInt();
}

double TTabela::Numero(const QString& campo) const
{
    return Valor(campo).toDouble();
}

QString TTabela::Texto(const QString& campo) const
{
    const QVariant v = Valor(campo);
    // Dates come back in the application's date format rather than QVariant's own text.
    if (v.typeId() == QMetaType::QDate)
        return FormatarData(v.toDate());
    return v.toString();
}

QDate TTabela::Data(const QString& campo) const
{
    return Valor(campo).toDate();
}

// The Sexo field is picked by name and shown through TextoSexo whenever there is a row, even if
// its value is invalid. Numbers without a Formato use FloatParaTexto, and integers pass their
// Formato, empty or not, to FormatarInteiro.
QString ExibirCampo(const TCampo& c, const QVariant& v, bool temLinha)
{
    if (c.Nome == QLatin1String("Sexo"))
        return temLinha ? TextoSexo(v) : QString();
    if (!v.isValid())
        return QString();
    switch (c.Tipo) {
    case TTipoCampo::Data:
        return FormatarData(v.toDate());
    case TTipoCampo::Numero:
        return c.Formato.isEmpty() ? FloatParaTexto(v.toDouble()) : FormatarMascara(v.toDouble(), c.Formato);
    case TTipoCampo::Texto:
        return v.toString();
    default:
        return FormatarInteiro(v.toLongLong(), c.Formato);
    }
}

// Forces a pending read and reports a failure Sincronizar kept; an empty result still succeeds.
bool TTabela::Ler(QString* erro)
{
    if (!Active())
        return Falha(erro, QStringLiteral("Tabela %1 fechada").arg(m_def.Objeto));
    Sincronizar();
    if (!m_falhaLeitura.isEmpty())
        return Falha(erro, m_falhaLeitura);
    return true;
}

// A copy: the buffer during an edit, an empty vector when there is no row.
QVector<QVariant> TTabela::LinhaCorrente() const
{
    if (EmEdicao())
        return m_buffer;
    const TLinha* l = LinhaAtual();
    return l ? *l : TLinha();
}

QString TTabela::TextoExibicao(const QString& campo) const
{
    const int idx = IndiceCampo(campo);
    if (idx < 0)
        return QString();
    const bool temLinha = EmEdicao() || LinhaAtual() != nullptr;
    return ExibirCampo(m_def.Campos.at(idx), Valor(campo), temLinha);
}

// Random access by visible position that reads the row's page as needed; anything out of range
// gives an invalid value.
QVariant TTabela::ValorEm(int posicao, int indiceCampo) const
{
    Sincronizar();
    if (posicao < 0 || posicao >= m_visiveis.size() || indiceCampo < 0 || indiceCampo >= m_def.Campos.size())
        return QVariant();
    Garantir(m_visiveis.at(posicao));
    return m_linhas.at(m_visiveis.at(posicao)).at(indiceCampo);
}

// The first key column as an integer, 0 when out of range. The size check falls back to the row
// itself when AjustarChaves has dropped the keys.
int TTabela::ChaveNaPosicao(int posicao) const
{
    Sincronizar();
    if (posicao < 0 || posicao >= m_visiveis.size())
        return 0;
    const int linha = m_visiveis.at(posicao);
    if (m_porPaginas && linha < m_chaves.size())
        return m_chaves.at(linha);
    return m_linhas.at(linha).at(IndiceCampo(m_def.Chave.first())).toInt();
}

QString TTabela::TextoExibicaoEm(int posicao, int indiceCampo) const
{
    if (indiceCampo < 0 || indiceCampo >= m_def.Campos.size())
        return QString();
    return ExibirCampo(m_def.Campos.at(indiceCampo), ValorEm(posicao, indiceCampo),
                       posicao >= 0 && posicao < RecordCount());
}

// ---- editing ---------------------------------------------------------------------------

void TTabela::Append()
{
    // Starts a blank buffer with every field invalid; a detail with a master row sets Avaliacao in
    // advance. The cursor does not move, a closed table does nothing, and a pending edit is
    // replaced without being written.
    Sincronizar();
    if (!Active())
        return;
    m_buffer = TLinha(m_def.Campos.size());
    if (m_mestre && m_temChaveMestre)
        m_buffer[IndiceCampo(QStringLiteral("Avaliacao"))] = m_chaveMestre;
    m_chaveEditada.clear();
    m_estado = TEstadoTabela::Inserindo;
}

bool TTabela::Edit()
{
    if (EmEdicao())
        return true;
    const TLinha* l = LinhaAtual();
    if (!l)
        return Falha(nullptr, QStringLiteral("Não há registro atual em %1").arg(m_def.Objeto));
    m_buffer = *l;
    // The original key is kept so the UPDATE finds the row even if key fields are changed.
    m_chaveEditada = ChaveDaLinha(*l);
    m_estado = TEstadoTabela::Editando;
    return true;
}

bool TTabela::DefinirValor(const QString& campo, const QVariant& valor)
{
    if (m_estado != TEstadoTabela::Inserindo && m_estado != TEstadoTabela::Editando)
        return false;
    const int idx = IndiceCampo(campo);
    if (idx < 0 || !m_def.Campos.at(idx).Armazenado)
        return false;
    // The value is converted to the field's type; fields that are not stored are refused, as is
    // any call outside an insert or edit.
    m_buffer[idx] = Converter(m_def.Campos.at(idx), valor);
    return true;
}

// An invalid value becomes a typed null for the driver, and dates are written as ISO text.
static QVariant ParaSql(const TCampo& c, const QVariant& v)
{
    if (!v.isValid())
        return QVariant(c.Tipo == TTipoCampo::Numero                                ? QMetaType(QMetaType::Double)
                        : c.Tipo == TTipoCampo::Texto || c.Tipo == TTipoCampo::Data ? QMetaType(QMetaType::QString)
                                                                                    : QMetaType(QMetaType::Int));
    if (c.Tipo == TTipoCampo::Data)
        return v.toDate().toString(Qt::ISODate);
    return v;
}

// Writes the buffer with INSERT or UPDATE, then merges it into the rows in key order. A failed
// write notes its native code in the session and leaves the edit state and buffer as they were for
// another try. Outside an edit it does nothing and returns true.
bool TTabela::Post(QString* erro)
{
    if (m_estado != TEstadoTabela::Inserindo && m_estado != TEstadoTabela::Editando)
        return true;
    const QVector<TCampo> armazenados = m_def.CamposArmazenados();
    // A key field needs a value (SQLite would number an integer key by itself).
    for (const QString& k : m_def.Chave) {
        const int i = IndiceCampo(k);
        // Only AutoInc key fields may be empty here.
        if (m_def.Campos.at(i).Tipo != TTipoCampo::AutoInc && !m_buffer.at(i).isValid())
            return Falha(erro, QStringLiteral("O campo %1 de %2 deve ter valor.").arg(k, m_def.Objeto));
    }
    const QString alvo = Esquema(m_def) + QLatin1Char('.') + m_def.Tabela;
    QSqlQuery q(m_sessao->Banco());
    QVariantList valores;
    if (m_estado == TEstadoTabela::Inserindo) {
        QStringList cols, marcas;
        for (const TCampo& c : armazenados) {
            const QVariant& v = m_buffer.at(IndiceCampo(c.Nome));
            // An empty AutoInc field is left out of the INSERT so SQLite numbers it; lastInsertId
            // then fills it below.
            if (c.Tipo == TTipoCampo::AutoInc && !v.isValid())
                continue;
            cols << c.Nome;
            marcas << QStringLiteral("?");
            valores << ParaSql(c, v);
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(alvo, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    } else {
        QStringList sets, onde;
        for (const TCampo& c : armazenados) {
            sets << c.Nome + QStringLiteral(" = ?");
            valores << ParaSql(c, m_buffer.at(IndiceCampo(c.Nome)));
        }
        for (int i = 0; i < m_def.Chave.size(); ++i) {
            onde << m_def.Chave.at(i) + QStringLiteral(" = ?");
            valores << m_chaveEditada.at(i);
        }
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(alvo, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND "))));
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        m_sessao->NotarErro(q.lastError().nativeErrorCode());
        return Falha(erro, q.lastError().text());
    }
    for (const TCampo& c : armazenados)
        if (c.Tipo == TTipoCampo::AutoInc && !m_buffer.at(IndiceCampo(c.Nome)).isValid())
            m_buffer[IndiceCampo(c.Nome)] = q.lastInsertId().toInt();

    emit AntesDeMudar();
    TLinha nova = m_buffer;
    Calcular(nova);
    // The old row is removed by its original key and the new one is inserted at its own key's
    // place, so a changed key moves the row to its correct position.
    if (m_estado == TEstadoTabela::Editando) {
        const int i = PosicaoDaChave(m_chaveEditada);
        if (i < m_linhas.size() && Comparar(ChaveEm(i), m_chaveEditada) == 0)
            RemoverLinha(i);
    }
    const QVariantList chave = ChaveDaLinha(nova);
    // A detail row posted with a different Avaliacao is written but leaves this table's rows.
    const bool pertence =
        !m_mestre || (m_temChaveMestre && nova.at(IndiceCampo(QStringLiteral("Avaliacao"))).toInt() == m_chaveMestre);
    int linha = -1;
    if (pertence) {
        linha = PosicaoDaChave(chave);
        InserirLinha(linha, std::move(nova));
    }
    m_buffer.clear();
    m_chaveEditada.clear();
    m_estado = TEstadoTabela::Navegando;
    ReaplicarFiltro();
    // The cursor goes to the posted row if the filter shows it; otherwise it stays, clamped to the
    // visible rows.
    const int p = linha >= 0 ? PosicaoDaLinha(linha) : -1;
    if (p >= 0)
        m_pos = p;
    else
        m_pos = std::min(m_pos, int(m_visiveis.size()) - 1);
    if (m_pos < 0 && !m_visiveis.isEmpty())
        m_pos = 0;
    m_eof = m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
    return true;
}

// Discards the buffer only; nothing in memory or in the file changes.
void TTabela::Cancel()
{
    if (EmEdicao())
        m_estado = TEstadoTabela::Navegando;
    m_buffer.clear();
    m_chaveEditada.clear();
}

// Deletes the current row by its key after dropping any pending edit. The cursor keeps its
// position number, so it lands on the next row, or on the new last row when the deleted one was
// last: with 3 visible rows, deleting at position 2 leaves position 1.
bool TTabela::Delete(QString* erro)
{
    if (m_estado != TEstadoTabela::Navegando)
        Cancel();
    const TLinha* l = LinhaAtual();
    if (!l)
        return Falha(erro, QStringLiteral("Não há registro atual em %1").arg(m_def.Objeto));
    const QVariantList chave = ChaveDaLinha(*l);
    QStringList onde;
    for (const QString& c : m_def.Chave)
        onde << c + QStringLiteral(" = ?");
    QSqlQuery q(m_sessao->Banco());
    q.prepare(QStringLiteral("DELETE FROM %1.%2 WHERE %3")
                  .arg(Esquema(m_def), m_def.Tabela, onde.join(QStringLiteral(" AND "))));
    for (const QVariant& v : chave)
        q.addBindValue(v);
    if (!q.exec()) {
        m_sessao->NotarErro(q.lastError().nativeErrorCode());
        return Falha(erro, q.lastError().text());
    }
    emit AntesDeMudar();
    RemoverLinha(m_visiveis.at(m_pos));
    ReaplicarFiltro();
    if (m_pos >= m_visiveis.size())
        m_pos = m_visiveis.size() - 1;
    m_eof = m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
    return true;
}

// Returns the highest first-key value plus one, or 1 when there are no rows; keys 1, 4, 9 give 10.
// A stale standalone table asks the file for max() instead of reading every row. Otherwise the
// last row in memory is the highest, filter or not, and a paged table takes it from m_chaves.
int TTabela::NovaChave() const
{
    if (m_desatualizada && !m_mestre && Active()) {
        QSqlQuery q(m_sessao->Banco());
        if (q.exec(QStringLiteral("SELECT max(%1) FROM %2.%3").arg(m_def.Chave.first(), Esquema(m_def), m_def.Tabela))
            && q.next())
            return q.value(0).toInt() + 1;
    }
    Sincronizar();
    if (m_linhas.isEmpty())
        return 1;
    return ChaveEm(m_linhas.size() - 1).first().toInt() + 1;
}

void TTabela::SetFiltered(bool ligado)
{
    m_filtrado = ligado;
    AplicarFiltro();
}

// A stale standalone table is filtered when its rows are read. Otherwise the current row is kept
// if it still passes, else the cursor goes to the first visible row.
void TTabela::AplicarFiltro()
{
    if (!Active() || (m_desatualizada && !m_mestre))
        return;  // rows not read yet: filtered when they are
    Sincronizar();
    emit AntesDeMudar();
    const TLinha* atual = LinhaAtual();
    const int linhaAtual = atual ? m_visiveis.at(m_pos) : -1;
    ReaplicarFiltro();
    const int p = linhaAtual >= 0 ? PosicaoDaLinha(linhaAtual) : -1;
    m_pos = p >= 0 ? p : (m_visiveis.isEmpty() ? -1 : 0);
    m_eof = m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
}

// Before a row the data module wrote or deleted itself is taken in: a closed table ignores it,
// a detail table reads again when its master next moves (false for both); otherwise a
// pending insert or edit is dropped and the change announced (true).
bool TTabela::ComecarMudancaLida()
{
    if (!Active())
        return false;
    if (m_mestre) {
        MarcarDesatualizada();
        return false;
    }
    if (m_desatualizada)
        return false;  // not read yet: the file's rows are read with the rest
    SairDaEdicao();
    emit AntesDeMudar();
    return true;
}

// Takes in a row the data module wrote: a row with the same key is replaced, otherwise the row is
// inserted at its key's place, and the cursor goes to it if the filter shows it. A stale
// standalone table only remembers the key for Sincronizar.
void TTabela::IncluirLida(TLinha l)
{
    if (!m_mestre && m_desatualizada && Active())
        m_chavePendente = ChaveDaLinha(l);  // current once the rows are read, as if read now
    if (!ComecarMudancaLida())
        return;
    Calcular(l);
    const QVariantList chave = ChaveDaLinha(l);
    const int linha = PosicaoDaChave(chave);
    if (linha < m_linhas.size() && Comparar(ChaveEm(linha), chave) == 0)
        m_linhas[linha] = std::move(l);
    else
        InserirLinha(linha, std::move(l));
    ReaplicarFiltro();
    const int p = PosicaoDaLinha(linha);
    // When the row is hidden the cursor is clamped: position -1 with 3 visible rows becomes 0, and
    // an empty result gives -1.
    m_pos = p >= 0 ? p : std::min(std::max(m_pos, 0), int(m_visiveis.size()) - 1);
    m_eof = m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
}

// Takes out a row the data module deleted, by key; a key absent from the rows changes nothing but
// the filter pass. The cursor keeps its position number, clamped to the visible rows, and a
// pending key for the same row is forgotten.
void TTabela::RetirarLida(const QVariantList& chave)
{
    if (!m_chavePendente.isEmpty() && Comparar(m_chavePendente, chave) == 0)
        m_chavePendente.clear();
    if (!ComecarMudancaLida())
        return;
    const int i = PosicaoDaChave(chave);
    if (i < m_linhas.size() && Comparar(ChaveEm(i), chave) == 0)
        RemoverLinha(i);
    ReaplicarFiltro();
    if (m_pos >= m_visiveis.size())
        m_pos = m_visiveis.size() - 1;
    if (m_pos < 0 && !m_visiveis.isEmpty())
        m_pos = 0;
    m_eof = m_bof = m_visiveis.isEmpty();
    emit DepoisDeMudar();
    emit CursorMudou();
}

// Only an open detail table is affected. Its pending edit is dropped and reading waits for the
// next use, while the signals let its own detail tables follow through MestreMoveu.
void TTabela::MarcarDesatualizada()
{
    if (!Active() || !m_mestre)
        return;
    emit AntesDeMudar();
    if (m_estado != TEstadoTabela::Navegando)
        Cancel();
    m_desatualizada = true;
    emit DepoisDeMudar();
    emit CursorMudou();
}
