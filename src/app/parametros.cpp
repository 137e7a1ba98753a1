#include "app/parametros.h"

#include "common/configuracao.h"
#include "common/formatos.h"
#include "common/iniarquivo.h"

int TFaixaInteiro::DeTexto(const QString& texto) const
{
    int v = 0;
    if (!TextoParaInt(texto, &v))
        return minimo;
    return Limitar(v);
}

TValoresParametros LerParametros(const TIniArquivo& ini)
{
    const QString s = SecaoParametros();
    TValoresParametros v;
    v.Duracao = kFaixaDuracao.Limitar(ini.LerInteiro(s, QStringLiteral("Duracao"), 600));
    v.NumSaltos = kFaixaNumSaltos.Limitar(ini.LerInteiro(s, QStringLiteral("NumSaltos"), 10));
    v.Intervalo = kFaixaIntervalo.Limitar(ini.LerInteiro(s, QStringLiteral("Intervalo"), 10));
    const double min = TextoParaFloatDef(ini.LerTexto(s, QStringLiteral("AlturaMin"), QStringLiteral("1,0")), 1);
    const double max = TextoParaFloatDef(ini.LerTexto(s, QStringLiteral("AlturaMax"), QStringLiteral("100,0")), 100);
    v.AlturaMin = FloatParaTexto(min);
    v.AlturaMax = FloatParaTexto(max);
    v.TempoRegressivo = kFaixaTempoRegressivo.Limitar(ini.LerInteiro(s, QStringLiteral("TempoRegressivo"), 0));
    v.Sistema = ini.LerInteiro(s, QStringLiteral("Sistema"), 0) != 0 ? 1 : 0;
    v.InicioSalto = ini.LerInteiro(s, QStringLiteral("InicioSalto"), 0) != 0 ? 1 : 0;
    v.CalculoPotencia = 0;
    v.ExibirAvisos = ini.LerLogico(s, QStringLiteral("ExibirAvisos"), false);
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
    if (TextoParaFloatDef(v->AlturaMin, -1) < 0) {
        e.campo = TCampoParametro::AlturaMin;
        e.mensagem = QStringLiteral("Altura mínima fora da faixa permitida ou informada incorretamente!");
        return e;
    }
    v->AlturaMax = v->AlturaMax.trimmed();
    return e;
}

void GravarParametros(TIniArquivo& ini, const TValoresParametros& v)
{
    const QString s = SecaoParametros();
    ini.GravarInteiro(s, QStringLiteral("Duracao"), v.Duracao);
    ini.GravarInteiro(s, QStringLiteral("NumSaltos"), v.NumSaltos);
    ini.GravarInteiro(s, QStringLiteral("Intervalo"), v.Intervalo);
    ini.GravarTexto(s, QStringLiteral("AlturaMin"), v.AlturaMin);
    ini.GravarTexto(s, QStringLiteral("AlturaMax"), v.AlturaMax);
    ini.GravarInteiro(s, QStringLiteral("TempoRegressivo"), v.TempoRegressivo);
    ini.GravarInteiro(s, QStringLiteral("Sistema"), v.Sistema);
    ini.GravarInteiro(s, QStringLiteral("InicioSalto"), v.InicioSalto);
    ini.GravarInteiro(s, QStringLiteral("CalculoPotencia"), v.CalculoPotencia);
    ini.GravarLogico(s, QStringLiteral("ExibirAvisos"), v.ExibirAvisos);
}
