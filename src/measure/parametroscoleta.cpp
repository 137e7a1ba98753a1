/*
 * Copies the run parameters from the stored-parameter table into TParametrosColeta, converting the
 * two height texts and forcing the power formula to 0.
 */
#include "measure/parametroscoleta.h"

#include "common/parametrosgravados.h"

void LerParametrosColeta(const TIniArquivo& ini, TParametrosColeta* p)
{
    const TParametrosGravados g = LerParametrosGravados(ini);
    p->Duracao = g.Duracao;
    p->NumSaltos = g.NumSaltos;
    p->TempoIntervalo = g.Intervalo;
    p->TempoRegressivo = g.TempoRegressivo;
    p->AlturaMin = TextoParaAlturaLimite(g.AlturaMin);
    p->AlturaMax = TextoParaAlturaLimite(g.AlturaMax);
    p->Sistema = g.Sistema;
    p->InicioSalto = g.InicioSalto;
    p->ExibirAvisos = g.ExibirAvisos;
    p->CalculoPotencia = 0;
}
