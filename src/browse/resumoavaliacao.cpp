/*
 * Builds jump summaries from two sources: the open jumps table, read row by row through field
 * indexes, or a query on the results table. The query path first checks that the evaluation header
 * exists, then reads that evaluation's jumps in SeqAmostra order. Both paths fill the same five
 * values per jump.
 */
#include "browse/resumoavaliacao.h"

#include "store/untDM.h"

#include <QSqlError>
#include <QSqlQuery>

// Reads five consecutive columns starting at `primeira`. Each value is converted as it comes, so a
// null column gives 0.
TSaltoResumo SaltoResumoDaConsulta(const QSqlQuery& q, int primeira)
{
    TSaltoResumo j;
    j.Altura = q.value(primeira).toDouble();
    j.TempoSolo = q.value(primeira + 1).toInt();
    j.TempoAr = q.value(primeira + 2).toInt();
    j.PotenciaW = q.value(primeira + 3).toDouble();
    j.PotenciaWKg = q.value(primeira + 4).toDouble();
    return j;
}

QVector<TSaltoResumo> SaltosDaTabela(const TTabela& t)
{
    // Field indexes are looked up once and reused for every row, which is read by position.
    const int iAltura = t.IndiceCampo(QStringLiteral("Altura"));
    const int iSolo = t.IndiceCampo(QStringLiteral("TempoSolo"));
    const int iAr = t.IndiceCampo(QStringLiteral("TempoAr"));
    const int iW = t.IndiceCampo(QStringLiteral("PotenciaW"));
    const int iWKg = t.IndiceCampo(QStringLiteral("PotenciaWKg"));
    QVector<TSaltoResumo> s;
    const int n = t.RecordCount();
    s.reserve(n);
    for (int p = 0; p < n; ++p) {
        TSaltoResumo j;
        j.Altura = t.ValorEm(p, iAltura).toDouble();
        j.TempoSolo = t.ValorEm(p, iSolo).toInt();
        j.TempoAr = t.ValorEm(p, iAr).toInt();
        j.PotenciaW = t.ValorEm(p, iW).toDouble();
        j.PotenciaWKg = t.ValorEm(p, iWKg).toDouble();
        s.append(j);
    }
    return s;
}

bool LerSaltosAvaliacao(TfrmDM& dm, int avaliacao, QVector<TSaltoResumo>* saltos, QString* erro)
{
    // The output is cleared first, so it is empty after any false return. `saltos` must not be
    // null, while `erro` may be.
    saltos->clear();
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    // A count is used instead of a row fetch, so a missing header is told apart from an evaluation
    // that has no jumps. The second case returns true with an empty list.
    q.prepare(QStringLiteral("SELECT count(*) FROM %1.%2 WHERE Avaliacao = ?")
                  .arg(Esquema(DefAvaliacoes()), DefAvaliacoes().Tabela));
    q.addBindValue(avaliacao);
    if (!q.exec() || !q.next()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    if (q.value(0).toInt() == 0) {
        if (erro)
            *erro = QStringLiteral("Avaliação %1 não encontrada").arg(avaliacao);
        return false;
    }
    // Releases the count's result before the same query object is prepared again.
    q.finish();
    q.prepare(QStringLiteral("SELECT Altura, TempoSolo, TempoAr, PotenciaW, PotenciaWKg FROM %1.%2 "
                             "WHERE Avaliacao = ? ORDER BY SeqAmostra")
                  .arg(Esquema(DefResultados()), DefResultados().Tabela));
    q.addBindValue(avaliacao);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    while (q.next()) {
        saltos->append(SaltoResumoDaConsulta(q));
    }
    return true;
}
