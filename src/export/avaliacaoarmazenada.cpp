#include "export/avaliacaoarmazenada.h"

#include "store/untDM.h"

#include <QSqlQuery>

TAvaliacaoExportada LerAvaliacaoAtual(TfrmDM& dm)
{
    TAvaliacaoExportada av;
    const TTabelaAvaliacoes& a = dm.tbAvaliacoes;
    TCabecalhoExportacao& c = av.cab;
    c.Avaliacao = a.Inteiro(QStringLiteral("Avaliacao"));
    c.Avaliado = a.Inteiro(QStringLiteral("Avaliado"));
    c.Grupo = a.Inteiro(QStringLiteral("Grupo"));
    // The lookups whole, as stored in the athletes, groups and jump types (the grids show
    // them cut to their size).
    c.NomeAval = a.TextoConsultaInteiro(QStringLiteral("NomeAval"));
    c.Apelido = a.TextoConsultaInteiro(QStringLiteral("Apelido"));
    c.Modalidade = a.TextoConsultaInteiro(QStringLiteral("Modalidade"));
    c.Posicao = a.TextoConsultaInteiro(QStringLiteral("Posicao"));
    c.NomeGrupo = a.TextoConsultaInteiro(QStringLiteral("NomeGrupo"));
    c.Temporada = a.TextoConsultaInteiro(QStringLiteral("Temporada"));
    c.NomeTipoSalto = a.TextoConsultaInteiro(QStringLiteral("NomeTipoSalto"));
    c.Data = a.Data(QStringLiteral("Data"));
    c.Idade = a.Inteiro(QStringLiteral("Idade"));
    c.Sexo = TextoSexo(a.Valor(QStringLiteral("Sexo")));
    c.Peso = a.Numero(QStringLiteral("Peso"));
    c.Avaliador = a.Texto(QStringLiteral("Avaliador"));
    c.Obs = a.Texto(QStringLiteral("Obs"));
    QSqlQuery q(dm.Banco());
    q.prepare(QStringLiteral("SELECT Observacao FROM %1.avaliados WHERE Avaliado = ?").arg(Esquema(DefAvaliados())));
    q.addBindValue(c.Avaliado);
    if (q.exec() && q.next())
        c.ObservacaoAvaliado = q.value(0).toString();

    TTabela& r = dm.tbResultados;
    for (r.First(); !r.Eof(); r.Next()) {
        if (r.Inteiro(QStringLiteral("Avaliacao")) != c.Avaliacao)
            continue;
        TSalto s;
        s.Avaliacao = c.Avaliacao;
        s.Salto = r.Inteiro(QStringLiteral("SeqAmostra"));
        s.TempoSolo = r.Inteiro(QStringLiteral("TempoSolo"));
        s.TempoAr = r.Inteiro(QStringLiteral("TempoAr"));
        s.Altura = r.Numero(QStringLiteral("Altura"));
        s.PotenciaW = r.Numero(QStringLiteral("PotenciaW"));
        s.PotenciaWKg = r.Numero(QStringLiteral("PotenciaWKg"));
        av.saltos.append(s);
    }
    r.First();
    return av;
}

bool LerAvaliacao(TfrmDM& dm, int numero, TAvaliacaoExportada* av)
{
    TTabela& a = dm.tbAvaliacoes;
    if (a.FindKey({numero})) {
        *av = LerAvaliacaoAtual(dm);
        return true;
    }
    if (!a.Filtered())
        return false;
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
    const int ultima = dm.tbAvaliacoes.NovaChave() - 1;
    if (ultima < 1 || !LerAvaliacao(dm, ultima, &av))
        return false;
    return ExportarAvaliacaoExcel(av, nomeModelo);
}
