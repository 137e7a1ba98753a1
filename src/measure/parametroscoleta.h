#pragma once
// Reading the run parameters from the configuration file when a run is prepared.
#include "common/dados.h"

class TIniArquivo;

// Reads section Parametros through its key table (common/parametrosgravados: the keys and
// their values when missing); the heights become numbers from texts with a decimal comma (-1
// when they do not convert) and the power formula is 0. Logar and Peso are left alone (they
// come from the new-evaluation dialog).
void LerParametrosColeta(const TIniArquivo& ini, TParametrosColeta* p);
