#include "common/dados.h"

#include "common/formatos.h"

#include <cstring>

TDados dados;

void LimparSaltos(TDados& d, int primeiro, int ultimo)
{
    if (primeiro < 0)
        primeiro = 0;
    if (ultimo > MAX_SALTOS)
        ultimo = MAX_SALTOS;
    for (int i = primeiro; i <= ultimo; ++i)
        d.saltos[i] = TSalto();
}

double CalcularAltura(int tempoArMs)
{
    const int32_t quadrado = tempoArMs * tempoArMs;  // exact as an integer
    // Extended precision for the product and the division, then stored as a double.
    return static_cast<double>(static_cast<long double>(quadrado) * 1.22625L / 10000.0L);
}

TPotencia CalcularPotencia(double alturaCm, double pesoKg)
{
    TPotencia p;
    p.W = 60.7 * alturaCm + 45.3 * pesoKg - 2055;
    p.WKg = p.W / pesoKg;
    return p;
}

double TextoParaAlturaLimite(const QString& texto)
{
    return TextoParaFloatDef(texto, -1.0);
}
