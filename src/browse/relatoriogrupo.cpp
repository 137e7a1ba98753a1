/*
 * Reads a group report from the database and turns it into rows, texts, a chart and option lists.
 * TRelatorioGrupo::Ler validates the filter and resolves the group and jump-type names. It then
 * keeps each athlete's latest evaluation in the range and gathers that athlete's earlier
 * evaluations of the same type and all of their jumps. Per athlete it summarises the latest jumps
 * and compares them with the nearest earlier best height, then computes the group mean, the
 * deviation and z-scores, and ranks the rows. The free functions format those rows, statistics and
 * chart from a report that Ler has already filled.
 */
#include "browse/relatoriogrupo.h"

#include "browse/resumoavaliacao.h"
#include "common/formatos.h"
#include "store/esquema.h"
#include "store/untDM.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

// Stores the message when the caller asked for one, and always returns false so failing paths can
// `return Falha(...)`.
bool Falha(const QString& texto, QString* erro)
{
    if (erro)
        *erro = texto;
    return false;
}

// An evaluation as the report weighs it.
struct TAvaliacaoGrupo {
    int Avaliacao = 0;
    int Avaliado = 0;
    QDate Data;
    int TipoSalto = 0;
};

// Date order, then number: the order of an athlete's history.
bool Antes(const TAvaliacaoGrupo& a, const TAvaliacaoGrupo& b)
{
    // Evaluations on the same day are ordered by their number, so the higher number counts as the
    // later one.
    if (a.Data != b.Data)
        return a.Data < b.Data;
    return a.Avaliacao < b.Avaliacao;
}

// A row of "SELECT Avaliacao, Avaliado, Data, TipoSalto".
TAvaliacaoGrupo AvaliacaoDaConsulta(const QSqlQuery& q)
{
    TAvaliacaoGrupo a;
    a.Avaliacao = q.value(0).toInt();
    a.Avaliado = q.value(1).toInt();
    // The date column is parsed as ISO text; a value that does not parse leaves an invalid date,
    // which the callers skip.
    a.Data = QDate::fromString(q.value(2).toString(), Qt::ISODate);
    a.TipoSalto = q.value(3).toInt();
    return a;
}

// Joins the codes as "3,7,12" for an SQL IN list; callers only pass non-empty lists, since an
// empty one would make "IN ()".
QString Lista(const QVector<int>& numeros)
{
    QStringList t;
    t.reserve(numeros.size());
    for (int n : numeros)
        t << QString::number(n);
    return t.join(QLatin1Char(','));
}

QString Mascara(const std::optional<double>& v, const QString& m)
{
    return v ? FormatarMascara(*v, m) : QString();
}

// Posição, Avaliado, Nome, Avaliação, Data, Saltos: the same in every form of a row.
QStringList IdentificacaoLinha(const TLinhaGrupo& l)
{
    // Athletes without a best height have Posicao 0, shown as an empty cell rather than "0".
    return {l.Posicao > 0 ? QString::number(l.Posicao) : QString(),
            QString::number(l.Avaliado),
            l.Nome,
            QString::number(l.Avaliacao),
            FormatarData(l.Data),
            QString::number(l.Saltos)};
}

QString Numero(const std::optional<double>& v)
{
    return v ? FloatParaTexto(*v) : QString();
}

}  // namespace

TFiltroGrupo FiltroGrupoPadrao(int grupo, int tipo, const QDate& hoje)
{
    TFiltroGrupo f;
    f.Grupo = grupo;
    f.TipoSalto = tipo;
    // For `hoje` 31/03 the range is 01/03 to 31/03, 31 days counting both ends.
    f.De = hoje.addDays(-30);
    f.Ate = hoje;
    return f;
}

bool TRelatorioGrupo::Ler(TfrmDM& dm, const TFiltroGrupo& filtro, QString* erro)
{
    // Everything is reset before any check, so a failed read leaves an empty report with the
    // filter that was asked for and no stale rows from a previous read.
    m_filtro = filtro;
    m_linhas.clear();
    m_media.reset();
    m_dp.reset();
    m_nomeGrupo.clear();
    m_nomeTipo = QStringLiteral("Todos os tipos");

    if (!filtro.De.isValid() || !filtro.Ate.isValid())
        return Falha(QStringLiteral("Informe as datas inicial e final"), erro);
    if (filtro.De > filtro.Ate)
        return Falha(QStringLiteral("A data inicial (%1) é posterior à final (%2)")
                         .arg(FormatarData(filtro.De), FormatarData(filtro.Ate)),
                     erro);

    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    auto falhaConsulta = [&]() { return Falha(q.lastError().text(), erro); };

    q.prepare(QStringLiteral("SELECT Nome FROM %1 WHERE Grupo = ?").arg(TabelaQualificada(DefGrupos())));
    q.addBindValue(filtro.Grupo);
    if (!q.exec())
        return falhaConsulta();
    if (!q.next())
        return Falha(QStringLiteral("Grupo %1 não encontrado").arg(filtro.Grupo), erro);
    m_nomeGrupo = q.value(0).toString();
    // Each query is finished before `q` runs the next, releasing the previous result set.
    q.finish();

    QHash<int, QString> nomesTipos;
    if (!q.exec(QStringLiteral("SELECT TipoSalto, Nome FROM %1").arg(TabelaQualificada(DefTipoSalto()))))
        return falhaConsulta();
    while (q.next())
        nomesTipos.insert(q.value(0).toInt(), q.value(1).toString());
    q.finish();
    if (filtro.TipoSalto != GRUPO_TODOS_OS_TIPOS) {
        if (!nomesTipos.contains(filtro.TipoSalto))
            return Falha(QStringLiteral("Tipo de salto %1 não encontrado").arg(filtro.TipoSalto), erro);
        m_nomeTipo = nomesTipos.value(filtro.TipoSalto);
    }

    // The group's evaluations in the range: each athlete's latest.
    QString sql = QStringLiteral("SELECT Avaliacao, Avaliado, Data, TipoSalto FROM %1 "
                                 "WHERE Grupo = ? AND Data >= ? AND Data <= ?")
                      .arg(TabelaQualificada(DefAvaliacoes()));
    // The type condition and its bound value are added together, keeping the placeholders and
    // addBindValue calls in the same order.
    if (filtro.TipoSalto != GRUPO_TODOS_OS_TIPOS)
        sql += QStringLiteral(" AND TipoSalto = ?");
    q.prepare(sql);
    q.addBindValue(filtro.Grupo);
    // Dates are bound as ISO text, so the range comparison is made on the stored text, which
    // orders like the dates only in that form.
    q.addBindValue(filtro.De.toString(Qt::ISODate));
    q.addBindValue(filtro.Ate.toString(Qt::ISODate));
    if (filtro.TipoSalto != GRUPO_TODOS_OS_TIPOS)
        q.addBindValue(filtro.TipoSalto);
    if (!q.exec())
        return falhaConsulta();
    QHash<int, TAvaliacaoGrupo> ultima;  // by athlete
    while (q.next()) {
        const TAvaliacaoGrupo a = AvaliacaoDaConsulta(q);
        // Rows whose date does not parse take no part in choosing the latest evaluation.
        if (!a.Data.isValid())
            continue;
        // Keeps one evaluation per athlete, replacing it whenever a row comes later by date, then
        // by number.
        auto it = ultima.find(a.Avaliado);
        if (it == ultima.end())
            ultima.insert(a.Avaliado, a);
        else if (Antes(*it, a))
            *it = a;
    }
    q.finish();
    // No evaluation in the range is a success with an empty report: no rows, no mean and no
    // deviation.
    if (ultima.isEmpty())
        return true;

    // Athletes are processed by code, so rows that tie completely in the ranking below still come
    // out in a fixed order.
    QVector<int> atletas = ultima.keys().toVector();
    std::sort(atletas.begin(), atletas.end());

    // Names, and every evaluation of those athletes (for the previous one of the same type).
    QHash<int, QString> nomes;
    if (!q.exec(QStringLiteral("SELECT Avaliado, NomeAval FROM %1 WHERE Avaliado IN (%2)")
                    .arg(TabelaQualificada(DefAvaliados()), Lista(atletas))))
        return falhaConsulta();
    while (q.next())
        nomes.insert(q.value(0).toInt(), q.value(1).toString());
    q.finish();

    QHash<int, QVector<TAvaliacaoGrupo>> anteriores;  // by athlete: same type, before the latest
    if (!q.exec(QStringLiteral("SELECT Avaliacao, Avaliado, Data, TipoSalto FROM %1 WHERE Avaliado IN (%2)")
                    .arg(TabelaQualificada(DefAvaliacoes()), Lista(atletas))))
        return falhaConsulta();
    while (q.next()) {
        const TAvaliacaoGrupo a = AvaliacaoDaConsulta(q);
        const TAvaliacaoGrupo& u = ultima.value(a.Avaliado);
        // Earlier evaluations are taken from the athlete's whole history, not limited to the group
        // or the date range, but only of the latest evaluation's type and strictly before it.
        if (a.TipoSalto == u.TipoSalto && a.Data.isValid() && Antes(a, u))
            anteriores[a.Avaliado].append(a);
    }
    q.finish();

    // The jumps of the latest evaluations and of the earlier ones they may be weighed against.
    QVector<int> avaliacoes;
    for (const TAvaliacaoGrupo& u : ultima)
        avaliacoes << u.Avaliacao;
    // Each athlete's earlier list is sorted oldest first, so the search below can walk it from the
    // end toward the past.
    for (auto& lista : anteriores) {
        std::sort(lista.begin(), lista.end(), Antes);
        for (const TAvaliacaoGrupo& a : lista)
            avaliacoes << a.Avaliacao;
    }
    QHash<int, QVector<TSaltoResumo>> saltos;
    if (!q.exec(QStringLiteral("SELECT Avaliacao, Altura, TempoSolo, TempoAr, PotenciaW, PotenciaWKg FROM %1 "
                               "WHERE Avaliacao IN (%2)")
                    .arg(TabelaQualificada(DefResultados()), Lista(avaliacoes))))
        return falhaConsulta();
    while (q.next()) {
        // Jumps are grouped by evaluation number, and an evaluation with no results gets an empty
        // list from `saltos.value`.
        saltos[q.value(0).toInt()].append(SaltoResumoDaConsulta(q, 1));
    }
    q.finish();

    for (int atleta : atletas) {
        const TAvaliacaoGrupo& u = ultima.value(atleta);
        const TResumoAvaliacao r = TResumoAvaliacao::Calcular(saltos.value(u.Avaliacao));
        TLinhaGrupo l;
        l.Avaliado = atleta;
        l.Nome = nomes.value(atleta);
        l.Avaliacao = u.Avaliacao;
        l.Data = u.Data;
        l.TipoSalto = u.TipoSalto;
        l.Saltos = r.Saltos;
        l.AlturaMax = r.AlturaMax;
        l.AlturaMedia = r.AlturaMedia;
        l.AlturaCV = r.AlturaCV;
        l.IfrMax = r.IfrMax;
        l.PotenciaKgMax = r.PotenciaKgMax;
        // The nearest earlier evaluation of the type that has a best height.
        const QVector<TAvaliacaoGrupo> lista = anteriores.value(atleta);
        // Runs only when the latest evaluation has a best height. It walks from the most recent
        // earlier evaluation and stops at the first that has a best height; those without one are
        // passed over.
        for (int i = lista.size() - 1; i >= 0 && l.AlturaMax; --i) {
            const TResumoAvaliacao a = TResumoAvaliacao::Calcular(saltos.value(lista.at(i).Avaliacao));
            if (!a.AlturaMax)
                continue;
            l.AvaliacaoAnterior = lista.at(i).Avaliacao;
            l.VariacaoCm = *l.AlturaMax - *a.AlturaMax;
            // The percentage needs a non-zero earlier height; 42 against 40 gives +2 cm and +5%,
            // while against 0 only the centimetres are set.
            if (*a.AlturaMax != 0)
                l.VariacaoPct = 100.0 * (*l.AlturaMax - *a.AlturaMax) / *a.AlturaMax;
            break;
        }
        m_linhas.append(l);
    }

    // Group statistics of the best heights, then each athlete's z-score.
    QVector<double> melhores;
    for (const TLinhaGrupo& l : m_linhas)
        if (l.AlturaMax)
            melhores << *l.AlturaMax;
    if (!melhores.isEmpty()) {
        double soma = 0;
        for (double v : melhores)
            soma += v;
        // The mean covers only athletes with a best height, so rows without one do not pull it
        // down.
        m_media = soma / melhores.size();
    }
    if (melhores.size() >= 2) {
        double q2 = 0;
        for (double v : melhores)
            q2 += (v - *m_media) * (v - *m_media);
        // Sample deviation over n - 1. Heights 40, 42 and 44 give a mean of 42, a deviation of
        // sqrt(8 / 2) = 2 and z-scores of -1, 0 and 1.
        m_dp = std::sqrt(q2 / (melhores.size() - 1));
        // When every height is equal the deviation is 0 and no z-score is set, which avoids a
        // division by zero.
        if (*m_dp > 0)
            for (TLinhaGrupo& l : m_linhas)
                if (l.AlturaMax)
                    l.EscoreZ = (*l.AlturaMax - *m_media) / *m_dp;
    }

    // Rank: best height first, equal heights share a place (1, 2, 2, 4) and go by name.
    std::sort(m_linhas.begin(), m_linhas.end(), [](const TLinhaGrupo& a, const TLinhaGrupo& b) {
        // Rows with a height come before rows without, and rows without a height are then ordered
        // only by name and code.
        if (a.AlturaMax.has_value() != b.AlturaMax.has_value())
            return a.AlturaMax.has_value();
        if (a.AlturaMax && *a.AlturaMax != *b.AlturaMax)
            return *a.AlturaMax > *b.AlturaMax;
        const int c = a.Nome.localeAwareCompare(b.Nome);
        return c != 0 ? c < 0 : a.Avaliado < b.Avaliado;
    });
    for (int i = 0; i < m_linhas.size(); ++i) {
        TLinhaGrupo& l = m_linhas[i];
        if (!l.AlturaMax)
            continue;
        // Each row compares itself with the row above. Heights 45, 42, 42 and 40 give places 1, 2,
        // 2 and 4, and the first row without a height keeps 0 even after a ranked row.
        l.Posicao = (i > 0 && m_linhas.at(i - 1).AlturaMax == l.AlturaMax) ? m_linhas.at(i - 1).Posicao : i + 1;
    }
    return true;
}

bool LerOpcoesGrupo(TfrmDM& dm, QVector<TOpcaoGrupo>* grupos, QVector<TOpcaoGrupo>* tipos, QString* erro)
{
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    // Both lists are cleared before the queries; if the type query fails, `grupos` is already
    // filled.
    grupos->clear();
    tipos->clear();
    if (!q.exec(QStringLiteral("SELECT Grupo, Nome, Temporada FROM %1").arg(TabelaQualificada(DefGrupos()))))
        return Falha(q.lastError().text(), erro);
    while (q.next()) {
        const QString temporada = q.value(2).toString().trimmed();
        // A season of only blanks counts as none, so the group shows its bare name.
        grupos->append(
            {q.value(0).toInt(),
             q.value(1).toString() + (temporada.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(temporada))});
    }
    q.finish();
    if (!q.exec(QStringLiteral("SELECT TipoSalto, Nome FROM %1").arg(TabelaQualificada(DefTipoSalto()))))
        return Falha(q.lastError().text(), erro);
    while (q.next())
        tipos->append({q.value(0).toInt(), q.value(1).toString()});
    // Both lists go by name in the locale's order, with the code breaking ties between equal
    // names.
    for (QVector<TOpcaoGrupo>* lista : {grupos, tipos})
        std::sort(lista->begin(), lista->end(), [](const TOpcaoGrupo& a, const TOpcaoGrupo& b) {
            const int c = a.Nome.localeAwareCompare(b.Nome);
            return c != 0 ? c < 0 : a.Codigo < b.Codigo;
        });
    return true;
}

bool UltimaAvaliacaoGrupo(TfrmDM& dm, int* grupo, int* tipo)
{
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    // The highest evaluation number counts as the latest, whatever its date. Nothing is written
    // through the pointers unless a row is found.
    if (!q.exec(QStringLiteral("SELECT Grupo, TipoSalto FROM %1 ORDER BY Avaliacao DESC LIMIT 1")
                    .arg(TabelaQualificada(DefAvaliacoes())))
        || !q.next())
        return false;
    *grupo = q.value(0).toInt();
    *tipo = q.value(1).toInt();
    return true;
}

QString TRelatorioGrupo::TextoPeriodo() const
{
    return FormatarData(m_filtro.De) + QStringLiteral(" a ") + FormatarData(m_filtro.Ate);
}

QStringList TitulosGrupo()
{
    return {QStringLiteral("Posição"),
            QStringLiteral("Avaliado"),
            QStringLiteral("Nome"),
            QStringLiteral("Avaliação"),
            QStringLiteral("Data"),
            QStringLiteral("Saltos"),
            QStringLiteral("Altura Máxima"),
            QStringLiteral("Altura Média"),
            QStringLiteral("CV %"),
            QStringLiteral("IFR Máximo"),
            QStringLiteral("Potência Máxima (W/Kg)"),
            QStringLiteral("Variação (cm)"),
            QStringLiteral("Variação (%)"),
            QStringLiteral("Escore z")};
}

QStringList TextosLinhaGrupo(const TLinhaGrupo& l)
{
    const QString altura = QStringLiteral("##0.0");
    const QString indice = QStringLiteral("##0.00");
    return IdentificacaoLinha(l)
           + QStringList{Mascara(l.AlturaMax, altura),
                         Mascara(l.AlturaMedia, altura),
                         Mascara(l.AlturaCV, indice),
                         Mascara(l.IfrMax, indice),
                         Mascara(l.PotenciaKgMax, QStringLiteral("###0.00")),
                         l.VariacaoCm ? (*l.VariacaoCm > 0 ? QStringLiteral("+") : QString())
                                            + FormatarMascara(*l.VariacaoCm, altura)
                                      : QString(),
                         l.VariacaoPct ? (*l.VariacaoPct > 0 ? QStringLiteral("+") : QString())
                                             + FormatarMascara(*l.VariacaoPct, QStringLiteral("##0.0"))
                                       : QString(),
                         Mascara(l.EscoreZ, indice)};
}

QStringList CamposLinhaGrupo(const TLinhaGrupo& l)
{
    return IdentificacaoLinha(l) + QStringList{Numero(l.AlturaMax),   Numero(l.AlturaMedia),   Numero(l.AlturaCV),
                                               Numero(l.IfrMax),      Numero(l.PotenciaKgMax), Numero(l.VariacaoCm),
                                               Numero(l.VariacaoPct), Numero(l.EscoreZ)};
}

QString TextoEstatisticasGrupo(const TRelatorioGrupo& r)
{
    const QString altura = QStringLiteral("##0.0");
    // An absent mean or deviation prints as "–"; the deviation is absent with fewer than two
    // heights.
    return QStringLiteral("Média da Altura Máxima: %1    Desvio padrão: %2    Avaliados: %3")
        .arg(r.Media() ? FormatarMascara(*r.Media(), altura) + QStringLiteral(" cm") : QStringLiteral("–"),
             r.DesvioPadrao() ? FormatarMascara(*r.DesvioPadrao(), altura) + QStringLiteral(" cm")
                              : QStringLiteral("–"))
        .arg(r.Linhas().size());
}

TGraficoBarrasH GraficoGrupo(const TRelatorioGrupo& r)
{
    TGraficoBarrasH g;
    g.Titulo = r.NomeTipo() + QStringLiteral(" - Altura Máxima (cm)");
    for (const TLinhaGrupo& l : r.Linhas()) {
        g.Categorias << l.Nome;
        // Athletes without a best height still get a category with no value, keeping the bars in
        // rank order.
        g.Valores << l.AlturaMax;
    }
    g.Referencia = r.Media();
    g.NomeReferencia = QStringLiteral("Média do grupo");
    return g;
}

int AlturaGraficoGrupo(int atletas, int minimo)
{
    // 55 plus 16 per bar, never under `minimo`: 12 athletes need 247, while 5 need 135 and get
    // 200.
    return std::max(minimo, 23 + 12 + 20 + 16 * atletas);
}
