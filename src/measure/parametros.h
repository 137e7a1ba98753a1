#pragma once
// Reading the run parameters from the configuration file when a run is prepared.
#include "common/dados.h"

class TIniArquivo;

// Reads Duracao (600), NumSaltos (10), Intervalo (10), TempoRegressivo (0), AlturaMin
// ("1,0") and AlturaMax ("100,0") as texts with a decimal comma (-1 when they do not convert),
// Sistema (0), InicioSalto (0) and ExibirAvisos (false) from section Parametros, and sets the
// power formula to 0. Logar and Peso are left alone (they come from the new-evaluation dialog).
void LerParametrosColeta(const TIniArquivo& ini, TParametrosColeta* p);
