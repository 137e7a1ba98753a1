/*
 * Converts between the stored parameter record and the values the dialog edits. On the way in,
 * each integer is clamped to its kFaixa range and the heights are rewritten. On the way out, every
 * field is copied back one by one. ValidarParametros sits between the two: it checks the edited
 * values in a fixed order and returns the first problem. It trims the heights in place, so
 * GravarParametros writes the trimmed text.
 */
#include "app/parametros.h"

#include "common/formatos.h"
#include "common/parametrosgravados.h"

int TFaixaInteiro::DeTexto(const QString& texto) const
{
    int v = 0;
    // Unreadable text gives the minimum without clamping; with kFaixaDuracao, "abc" gives 1 and
    // "5000" gives 3600.
    if (!TextoParaInt(texto, &v))
        return minimo;
    return Limitar(v);
}

TValoresParametros LerParametros(const TIniArquivo& ini)
{
    const TParametrosGravados g = LerParametrosGravados(ini);
    TValoresParametros v;
    v.Duracao = kFaixaDuracao.Limitar(g.Duracao);
    v.NumSaltos = kFaixaNumSaltos.Limitar(g.NumSaltos);
    v.Intervalo = kFaixaIntervalo.Limitar(g.Intervalo);
    // The height goes through a number and back, so stored text is rewritten in FloatParaTexto's
    // form; text that can't be read becomes 1 or 100.
    v.AlturaMin = FloatParaTexto(TextoParaFloatDef(g.AlturaMin, 1));
    v.AlturaMax = FloatParaTexto(TextoParaFloatDef(g.AlturaMax, 100));
    v.TempoRegressivo = kFaixaTempoRegressivo.Limitar(g.TempoRegressivo);
    v.Sistema = g.Sistema != 0 ? 1 : 0;
    v.InicioSalto = g.InicioSalto != 0 ? 1 : 0;
    // The stored CalculoPotencia is ignored; it is always read as 0.
    v.CalculoPotencia = 0;
    v.ExibirAvisos = g.ExibirAvisos;
    return v;
}

QString DigitarAltura(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString NormalizarAltura(const QString& texto)
{
    // -1 marks text that can't be read, so it ends up as "0,00" like a negative number.
    const double v = TextoParaFloatDef(texto, -1);
    if (v >= 0)
        return Formatar("%4.2f", v).trimmed();
    return QStringLiteral("0,00");
}

TErroParametros ValidarParametros(TValoresParametros* v)
{
    TErroParametros e;
    if (v->Duracao < 1) {
        e.campo = TCampoParametro::Duracao;
        e.mensagem = QStringLiteral("Duração fora da faixa permitida ou informada incorretamente!");
        return e;
    }
    if (v->NumSaltos < 0) {
        e.campo = TCampoParametro::NumSaltos;
        e.mensagem = QStringLiteral("Número de Saltos fora da faixa permitida ou informada incorretamente!");
        return e;
    }
    v->AlturaMin = v->AlturaMin.trimmed();
    // Any readable minimum of 0 or more passes here; the comparison with the maximum comes last.
    if (TextoParaFloatDef(v->AlturaMin, -1) < 0) {
        e.campo = TCampoParametro::AlturaMin;
        e.mensagem = QStringLiteral("Altura mínima fora da faixa permitida ou informada incorretamente!");
        return e;
    }
    v->AlturaMax = v->AlturaMax.trimmed();
    // A minimum at or above the maximum would refuse every jump of the next run.
    const double minimo = TextoParaFloatDef(v->AlturaMin, -1);
    // A maximum that can't be read becomes -1, so every valid minimum is at or above it and the
    // pair is refused.
    const double maximo = TextoParaFloatDef(v->AlturaMax, -1);
    // Examples: min "50", max "100" passes; min "100", max "100" fails, naming both as "100,00".
    if (minimo >= maximo) {
        e.campo = TCampoParametro::AlturaMin;
        e.mensagem = QStringLiteral("A Altura mínima (%1 cm) deve ser menor que a Altura máxima (%2 cm)!")
                         .arg(NormalizarAltura(v->AlturaMin), NormalizarAltura(v->AlturaMax));
    }
    return e;
}

void GravarParametros(TIniArquivo& ini, const TValoresParametros& v)
{
    // Fields are copied unclamped; the ranges apply only when LerParametros reads them back.
    TParametrosGravados g;
    g.Duracao = v.Duracao;
    g.NumSaltos = v.NumSaltos;
    g.Intervalo = v.Intervalo;
    g.AlturaMin = v.AlturaMin;
    g.AlturaMax = v.AlturaMax;
    g.TempoRegressivo = v.TempoRegressivo;
    g.Sistema = v.Sistema;
    g.InicioSalto = v.InicioSalto;
    g.CalculoPotencia = v.CalculoPotencia;
    g.ExibirAvisos = v.ExibirAvisos;
    GravarParametrosGravados(ini, g);
}
