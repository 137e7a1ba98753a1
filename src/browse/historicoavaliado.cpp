/*
 * Loads one athlete and every stored evaluation of theirs into THistoricoAvaliado, then serves the
 * result filtered by jump type, as table texts and as a line chart. Ler reuses one QSqlQuery for
 * four queries in a fixed order: athlete, jump type names, evaluation headers, then the heights of
 * all their jumps. It then computes each evaluation's summary, sorts the evaluations by date and
 * builds the distinct type list. Linhas, NomeTipo and TemTipo only read what Ler stored and never
 * touch the database.
 */
#include "browse/historicoavaliado.h"

#include "browse/resumoavaliacao.h"
#include "common/formatos.h"
#include "store/esquema.h"
#include "store/untDM.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Always returns false, so callers can write return FalhaConsulta(...).
bool FalhaConsulta(const QSqlQuery& q, QString* erro)
{
    if (erro)
        *erro = q.lastError().text();
    return false;
}

}  // namespace

bool THistoricoAvaliado::Ler(TfrmDM& dm, int avaliado, QString* erro)
{
    // Clears the previous results first, so nothing from an earlier athlete survives a new call,
    // even one that fails.
    m_avaliado = TAvaliadoHistorico();
    m_linhas.clear();
    m_tipos.clear();

    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT NomeAval, Apelido, Nascimento, Sexo, Modalidade, Posicao FROM %1 "
                             "WHERE Avaliado = ?")
                  .arg(TabelaQualificada(DefAvaliados())));
    q.addBindValue(avaliado);
    if (!q.exec())
        return FalhaConsulta(q, erro);
    // Only the first matching row is read; no row at all means the athlete does not exist.
    if (!q.next()) {
        if (erro)
            *erro = QStringLiteral("Avaliado %1 não encontrado").arg(avaliado);
        return false;
    }
    m_avaliado.Avaliado = avaliado;
    m_avaliado.Nome = q.value(0).toString();
    m_avaliado.Apelido = q.value(1).toString();
    // Dates are stored as ISO text; an empty or unparseable value gives an invalid QDate, which
    // later sorts first and prints as empty.
    m_avaliado.Nascimento = QDate::fromString(q.value(2).toString(), Qt::ISODate);
    m_avaliado.Sexo = TextoSexo(q.value(3));
    m_avaliado.Modalidade = q.value(4).toString();
    m_avaliado.Posicao = q.value(5).toString();
    // finish releases the result set before the same query object is prepared again.
    q.finish();

    // Filled once and used both for each line's type name and for naming the type list; a code
    // missing from it gives an empty name.
    QHash<int, QString> nomesTipos;
    if (!q.exec(QStringLiteral("SELECT TipoSalto, Nome FROM %1").arg(TabelaQualificada(DefTipoSalto()))))
        return FalhaConsulta(q, erro);
    while (q.next())
        nomesTipos.insert(q.value(0).toInt(), q.value(1).toString());
    q.finish();

    // The headers, then the heights of all their jumps in one walk.
    QHash<int, int> linhaDaAvaliacao;
    q.prepare(QStringLiteral("SELECT Avaliacao, Data, TipoSalto FROM %1 WHERE Avaliado = ?")
                  .arg(TabelaQualificada(DefAvaliacoes())));
    q.addBindValue(avaliado);
    if (!q.exec())
        return FalhaConsulta(q, erro);
    while (q.next()) {
        TLinhaHistorico l;
        l.Avaliacao = q.value(0).toInt();
        l.Data = QDate::fromString(q.value(1).toString(), Qt::ISODate);
        l.TipoSalto = q.value(2).toInt();
        l.NomeTipoSalto = nomesTipos.value(l.TipoSalto);
        // The index is taken before the append, so it equals the line's position in m_linhas,
        // which is how the height query finds its bucket.
        linhaDaAvaliacao.insert(l.Avaliacao, m_linhas.size());
        m_linhas.append(l);
    }
    q.finish();

    // One bucket of jumps per line, in the pre-sort order of m_linhas.
    QVector<QVector<TSaltoResumo>> alturas(m_linhas.size());
    // The athlete's numbers drive lookups by the jumps' key: a join would let the engine walk
    // every jump of the folder instead.
    q.prepare(QStringLiteral("SELECT Avaliacao, Altura FROM %1 WHERE Avaliacao IN "
                             "(SELECT Avaliacao FROM %2 WHERE Avaliado = ?)")
                  .arg(TabelaQualificada(DefResultados()), TabelaQualificada(DefAvaliacoes())));
    q.addBindValue(avaliado);
    // Drops the lines read so far, so no line is left without its statistics.
    if (!q.exec()) {
        m_linhas.clear();
        return FalhaConsulta(q, erro);
    }
    while (q.next()) {
        const auto it = linhaDaAvaliacao.constFind(q.value(0).toInt());
        // A result whose evaluation is not among the headers read is ignored.
        if (it == linhaDaAvaliacao.constEnd())
            continue;
        TSaltoResumo s;
        s.Altura = q.value(1).toDouble();
        alturas[*it].append(s);
    }
    q.finish();
    // This must run before the sort, because the buckets are indexed by the unsorted positions.
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TResumoAvaliacao r = TResumoAvaliacao::Calcular(alturas.at(i));
        TLinhaHistorico& l = m_linhas[i];
        l.Saltos = r.Saltos;
        l.AlturaMax = r.AlturaMax;
        l.AlturaMedia = r.AlturaMedia;
        l.AlturaCV = r.AlturaCV;
    }

    // Date order, then number; an evaluation without a date comes first.
    std::sort(m_linhas.begin(), m_linhas.end(), [](const TLinhaHistorico& a, const TLinhaHistorico& b) {
        // An invalid date sorts before every valid one; two invalid dates compare equal, so their
        // evaluation numbers decide the order.
        if (a.Data != b.Data)
            return !a.Data.isValid() || (b.Data.isValid() && a.Data < b.Data);
        return a.Avaliacao < b.Avaliacao;
    });

    QHash<int, bool> vistos;
    // Walks the lines in sorted order and keeps each jump type code once, at its first occurrence.
    for (const TLinhaHistorico& l : m_linhas) {
        if (vistos.contains(l.TipoSalto))
            continue;
        vistos.insert(l.TipoSalto, true);
        TTipoHistorico t;
        t.Codigo = l.TipoSalto;
        // Code 0 means no type was chosen, and a code absent from the type table means a deleted
        // type; both get a made-up label so the list never shows an empty name.
        if (l.TipoSalto == 0)
            t.Nome = QStringLiteral("(sem tipo)");
        else if (!nomesTipos.contains(l.TipoSalto))
            t.Nome = QStringLiteral("(tipo %1)").arg(l.TipoSalto);
        else
            t.Nome = nomesTipos.value(l.TipoSalto);
        m_tipos.append(t);
    }
    std::sort(m_tipos.begin(), m_tipos.end(), [](const TTipoHistorico& a, const TTipoHistorico& b) {
        const int c = a.Nome.localeAwareCompare(b.Nome);
        // Types sharing a name fall back to the code, so their order is fixed.
        return c != 0 ? c < 0 : a.Codigo < b.Codigo;
    });
    return true;
}

QVector<TLinhaHistorico> THistoricoAvaliado::Linhas(int tipo) const
{
    if (tipo == TODOS_OS_TIPOS)
        return m_linhas;
    QVector<TLinhaHistorico> r;
    for (const TLinhaHistorico& l : m_linhas)
        if (l.TipoSalto == tipo)
            r.append(l);
    return r;
}

QString THistoricoAvaliado::NomeTipo(int tipo) const
{
    if (tipo == TODOS_OS_TIPOS)
        return QStringLiteral("Todos os tipos");
    for (const TTipoHistorico& t : m_tipos)
        if (t.Codigo == tipo)
            return t.Nome;
    // An unknown code gives an empty name.
    return QString();
}

bool THistoricoAvaliado::TemTipo(int tipo) const
{
    if (tipo == TODOS_OS_TIPOS)
        return true;
    for (const TTipoHistorico& t : m_tipos)
        if (t.Codigo == tipo)
            return true;
    return false;
}

QStringList TitulosHistorico()
{
    return {QStringLiteral("Avaliação"), QStringLiteral("Data"),          QStringLiteral("Tipo do Salto"),
            QStringLiteral("Saltos"),    QStringLiteral("Altura Máxima"), QStringLiteral("Altura Média"),
            QStringLiteral("CV %")};
}

QStringList TextosLinhaHistorico(const TLinhaHistorico& l)
{
    auto mascara = [](const std::optional<double>& v, const QString& m) {
        // An absent value becomes an empty cell text.
        return v ? FormatarMascara(*v, m) : QString();
    };
    return {FormatarInteiro(l.Avaliacao, QStringLiteral("####0")),
            l.Data.isValid() ? FormatarData(l.Data) : QString(),
            l.NomeTipoSalto,
            QString::number(l.Saltos),
            mascara(l.AlturaMax, QStringLiteral("##0.0")),
            mascara(l.AlturaMedia, QStringLiteral("##0.0")),
            mascara(l.AlturaCV, QStringLiteral("##0.00"))};
}

TGraficoLinhas GraficoHistorico(const QVector<TLinhaHistorico>& linhas, const QString& titulo)
{
    TGraficoLinhas g;
    // A title of "CMJ" gives "CMJ - Altura (cm)".
    g.Titulo = titulo.isEmpty() ? QStringLiteral("Altura (cm)") : titulo + QStringLiteral(" - Altura (cm)");
    TSerieLinha maxima{QStringLiteral("Altura Máxima"), COR_LINHA_1, {}};
    TSerieLinha media{QStringLiteral("Altura Média"), COR_LINHA_2, {}};
    for (const TLinhaHistorico& l : linhas) {
        // An invalid date still gets its slot with an empty label, so the categories stay aligned
        // with both series.
        g.Categorias << (l.Data.isValid() ? l.Data.toString(QStringLiteral("dd/MM/yy")) : QString());
        maxima.Valores << l.AlturaMax;
        media.Valores << l.AlturaMedia;
    }
    g.Series = {maxima, media};
    return g;
}
