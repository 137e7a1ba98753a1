/*
 * Fills the run parameters from section Parametros of the configuration file, each key with its
 * own default when it is missing.
 */
#include "measure/parametros.h"

#include "common/configuracao.h"
#include "common/iniarquivo.h"

void LerParametrosColeta(const TIniArquivo& ini, TParametrosColeta* p)
{
    const QString s = SecaoParametros();
    p->Duracao = ini.LerInteiro(s, QStringLiteral("Duracao"), 600);
    p->NumSaltos = ini.LerInteiro(s, QStringLiteral("NumSaltos"), 10);
    // The field TempoIntervalo is read from the key Intervalo.
    p->TempoIntervalo = ini.LerInteiro(s, QStringLiteral("Intervalo"), 10);
    p->TempoRegressivo = ini.LerInteiro(s, QStringLiteral("TempoRegressivo"), 0);
    p->AlturaMin = TextoParaAlturaLimite(ini.LerTexto(s, QStringLiteral("AlturaMin"), QStringLiteral("1,0")));
    p->AlturaMax = TextoParaAlturaLimite(ini.LerTexto(s, QStringLiteral("AlturaMax"), QStringLiteral("100,0")));
    p->Sistema = ini.LerInteiro(s, QStringLiteral("Sistema"), 0);
    p->InicioSalto = ini.LerInteiro(s, QStringLiteral("InicioSalto"), 0);
    p->ExibirAvisos = ini.LerLogico(s, QStringLiteral("ExibirAvisos"), false);
    // The power formula is set to 0 whatever the file holds; Logar and Peso are not touched.
    p->CalculoPotencia = 0;
}
