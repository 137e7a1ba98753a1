/*
 * Builds TAvaliacaoExportada values from the data module's tables. Cabecalho and Salto map one
 * stored row to a struct by field name. LerAvaliacaoAtual pairs the current evaluation with its
 * jumps by scanning tbResultados, and LerAvaliacao positions the table on a given number (or reads
 * that row alone) before doing the same. The export after a save finds the last number and hands
 * the result to the other ExportarAvaliacaoExcel.
 */
#include "export/avaliacaoarmazenada.h"

#include "store/untDM.h"

#include <QSqlQuery>

namespace {

using TLinha = QVector<QVariant>;

// The header of an evaluation row of tbAvaliacoes (fields by index), with the lookups whole,
// as stored in the athletes, groups and jump types (the grids show them cut to their size).
TCabecalhoExportacao Cabecalho(TfrmDM& dm, const TLinha& linha)
{
    const TTabelaAvaliacoes& a = dm.tbAvaliacoes;
    // QVector::value gives an invalid QVariant for an index out of range, so a field the table
    // lacks reads as 0, an invalid date or empty text.
    auto v = [&](const char* campo) { return linha.value(a.IndiceCampo(QLatin1String(campo))); };
    auto inteiro = [&](const char* campo) { return a.TextoConsultaInteiro(QLatin1String(campo), linha); };
    TCabecalhoExportacao c;
    c.Avaliacao = v("Avaliacao").toInt();
    c.Avaliado = v("Avaliado").toInt();
    c.Grupo = v("Grupo").toInt();
    c.NomeAval = inteiro("NomeAval");
    c.Apelido = inteiro("Apelido");
    c.Modalidade = inteiro("Modalidade");
    c.Posicao = inteiro("Posicao");
    c.NomeGrupo = inteiro("NomeGrupo");
    c.Temporada = inteiro("Temporada");
    c.NomeTipoSalto = inteiro("NomeTipoSalto");
    c.Data = v("Data").toDate();
    c.Idade = v("Idade").toInt();
    c.Sexo = TextoSexo(v("Sexo"));
    c.Peso = v("Peso").toDouble();
    c.Avaliador = v("Avaliador").toString();
    c.Obs = v("Obs").toString();
    // The athlete's note is not in the evaluation row; it stays empty when the query fails or
    // finds no such athlete.
    QSqlQuery q(dm.Banco());
    q.prepare(QStringLiteral("SELECT Observacao FROM %1.avaliados WHERE Avaliado = ?").arg(Esquema(DefAvaliados())));
    q.addBindValue(c.Avaliado);
    if (q.exec() && q.next())
        c.ObservacaoAvaliado = q.value(0).toString();
    return c;
}

// A jump row of tbResultados (fields by index).
TSalto Salto(const TTabela& r, const TLinha& linha)
{
    auto v = [&](const char* campo) { return linha.value(r.IndiceCampo(QLatin1String(campo))); };
    TSalto s;
    s.Avaliacao = v("Avaliacao").toInt();
    // The jump number comes from the stored SeqAmostra.
    s.Salto = v("SeqAmostra").toInt();
    s.TempoSolo = v("TempoSolo").toInt();
    s.TempoAr = v("TempoAr").toInt();
    s.Altura = v("Altura").toDouble();
    s.PotenciaW = v("PotenciaW").toDouble();
    s.PotenciaWKg = v("PotenciaWKg").toDouble();
    return s;
}

}  // namespace

TAvaliacaoExportada LerAvaliacaoAtual(TfrmDM& dm)
{
    TAvaliacaoExportada av;
    av.cab = Cabecalho(dm, dm.tbAvaliacoes.LinhaCorrente());
    TTabela& r = dm.tbResultados;
    // Every row of the jumps table is visited and kept by evaluation number, in the table's order;
    // the scan moves the table's cursor, hence the reset after it.
    for (r.First(); !r.Eof(); r.Next()) {
        const TSalto s = Salto(r, r.LinhaCorrente());
        if (s.Avaliacao == av.cab.Avaliacao)
            av.saltos.append(s);
    }
    r.First();
    return av;
}

bool LerAvaliacao(TfrmDM& dm, int numero, TAvaliacaoExportada* av)
{
    TTabelaAvaliacoes& a = dm.tbAvaliacoes;
    if (!a.LinhasLidas()) {
        // The evaluations are not in memory (no browser has needed them): this one alone.
        QVector<TLinha> cabecalho, saltos;
        const QString campo = QStringLiteral("Avaliacao");
        // Both reads must succeed and the header row must exist; an evaluation with no jumps still
        // succeeds with an empty list.
        if (!a.LerOnde(campo, numero, &cabecalho) || cabecalho.isEmpty()
            || !dm.tbResultados.LerOnde(campo, numero, &saltos))
            return false;
        av->cab = Cabecalho(dm, cabecalho.first());
        av->saltos.clear();
        for (const TLinha& l : saltos)
            av->saltos.append(Salto(dm.tbResultados, l));
        return true;
    }
    // FindKey sees only the rows the filter lets through, hence the second attempt below.
    if (a.FindKey({numero})) {
        *av = LerAvaliacaoAtual(dm);
        return true;
    }
    if (!a.Filtered())
        return false;
    // The filter is lifted only for the search and the read, and put back whether or not the
    // evaluation was found.
    a.SetFiltered(false);
    const bool achou = a.FindKey({numero});
    if (achou)
        *av = LerAvaliacaoAtual(dm);
    a.SetFiltered(true);
    return achou;
}

bool ExportarAvaliacaoExcel(TfrmDM& dm, const QString& nomeModelo)
{
    TAvaliacaoExportada av;
    // The next key minus one is taken as the last saved number: NovaChave() 43 gives 42; below 1
    // there is nothing to export.
    const int ultima = dm.tbAvaliacoes.NovaChave() - 1;
    if (ultima < 1 || !LerAvaliacao(dm, ultima, &av))
        return false;
    return ExportarAvaliacaoExcel(av, nomeModelo);
}
