// The chart record, its resets and set-up, and the value-axis arithmetic.
// The axis arithmetic runs in extended precision (long double) on purpose: a two-decimal
// maximum whose double lies just above the decimal value (7,7) ceils one step higher
// (axis top 7,80), and the axes drawn so far depend on it.
#include "chart/untGrafico.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

TGrafico grafico;

namespace {

void LimparItem(Texy& e, int nivel, int primeiro, int ultimo)
{
    if (nivel <= 2) {
        e.TipoValor = 0;
        e.NomeSerie.clear();
        e.Unidade.clear();
        e.Maximo = 0;
        e.Minimo = 0;
        e.Passo = 0;
        e.Escala = 0;
        e.Categorias = 0;
        e.Proximo = 1;
        e.NumValores = 0;
    }
    if (nivel <= 3) {
        e.MaximoDados = 0;
        e.MinimoDados = 9999;
        e.Proximo = 1;
        e.NumValores = 0;
    }
    if (primeiro < 1)
        primeiro = 1;
    if (ultimo > GRAFICO_MAX_VALORES)
        ultimo = GRAFICO_MAX_VALORES;
    if (ultimo >= primeiro)
        std::memset(&e.Valores[primeiro], 0, sizeof(double) * static_cast<size_t>(ultimo - primeiro + 1));
}

// Integers of the axis arithmetic, kept inside the range of a long long so that a value
// far beyond any jump (or not a number) cannot overflow a conversion.
constexpr long double LIMITE_INTEIRO = 1e18L;

long long Inteiro(long double x)
{
    if (!(x == x))
        return 0;
    return static_cast<long long>(std::clamp(x, -LIMITE_INTEIRO, LIMITE_INTEIRO));
}

// Round half to even, the rounding of the floating-point unit.
long long Arred(long double x)
{
    return Inteiro(std::rint(x));
}

}  // namespace

void LimparGrafico(TGrafico& g, int nivel, int primeiro, int ultimo)
{
    if (nivel <= 1) {
        g.TipoGrafico.clear();
        g.Titulo.clear();
    }
    for (int i = 1; i <= GRAFICO_MAX_ITENS; ++i) {
        LimparItem(g.EixoX.Itens[i], nivel, primeiro, ultimo);
        LimparItem(g.EixoY.Itens[i], nivel, primeiro, ultimo);
    }
}

void ConfigurarGraficoAltura(TGrafico& g)
{
    LimparGrafico(g, 1, 1, GRAFICO_MAX_VALORES);
    g.TipoGrafico = QStringLiteral("B");
    g.Titulo = QStringLiteral("Altura (cm)");
    g.EixoX.Quantidade = 1;
    g.EixoY.Quantidade = 1;
    Texy& serie = g.EixoY.Itens[1];
    serie.TipoValor = VALOR_ALTURA;
    serie.NomeSerie = QStringLiteral("Altura");
    serie.Unidade = QStringLiteral("cm");
}

double Arredondar2(long double x)
{
    if (!std::isfinite(x))
        return static_cast<double>(x);
    // 18 significant digits of the extended value, then halves away from zero at the
    // second decimal, as the value is written with two decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", x);
    const char* p = buf;
    bool negativo = false;
    if (*p == '-') {
        negativo = true;
        ++p;
    }
    char dig[24];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            dig[n++] = *p;
    const int expoente = *p ? std::atoi(p + 1) : 0;
    // Digits kept: those down to the second decimal, i.e. expoente + 3 of them.
    const int manter = expoente + 3;
    if (manter < 0)
        return negativo ? -0.0 : 0.0;
    long double inteiro = 0;  // the kept digits as an integer (value × 100)
    for (int i = 0; i < manter && i < n; ++i)
        inteiro = inteiro * 10 + (dig[i] - '0');
    for (int i = n; i < manter; ++i)
        inteiro *= 10;
    if (manter < n && dig[manter] >= '5')
        inteiro += 1;
    // Written as text and read back, so the double is the one nearest the decimal value.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%s%.0Lf", negativo ? "-" : "", inteiro);
    const size_t len = std::strlen(texto);
    char decimal[72];
    const size_t semSinal = negativo ? len - 1 : len;
    if (semSinal <= 2) {
        std::snprintf(decimal, sizeof decimal, "%s0.%02d", negativo ? "-" : "", std::atoi(texto + (negativo ? 1 : 0)));
    } else {
        std::memcpy(decimal, texto, len - 2);
        decimal[len - 2] = '.';
        decimal[len - 1] = texto[len - 2];
        decimal[len] = texto[len - 1];
        decimal[len + 1] = '\0';
    }
    return std::strtod(decimal, nullptr);
}

TEscalaEixo CalcularEscalaEixo(long double maior, long double menor)
{
    TEscalaEixo r;
    // The extremes with two decimals, stored as doubles.
    r.MaximoDados = Arredondar2(maior);
    r.MinimoDados = Arredondar2(menor);
    long double mx = r.MaximoDados;
    long double mn = r.MinimoDados;
    if (mn < 0)
        mn = 0;
    // Multiplier: 100 when both integer parts are single digits, else 10.
    const auto umDigito = [](long double v) {
        const long double t = std::trunc(v);
        return t >= 0 && t <= 9;
    };
    const long long m = umDigito(mx) && umDigito(mn) ? 100 : 10;
    if (Arred(mx - mn) == 1) {
        mx = mx * m;
        mn = mn * m;
    } else {
        mx = std::ceil(mx * m);
        mn = std::floor(mn * m);
    }
    // Bring the bottom down to a round fraction of the top.
    if (mn != 0 && mx != 0) {
        long long p = Inteiro(std::floor(mn * 100 / mx));
        p = (p / 10) * 10 + (p % 10 >= 5 ? 5 : 0);
        mn = p * mx / 100;
        long long n = Inteiro(std::floor(mn));
        if (n % m != 0)
            n -= ((n % 10) + 10) % 10;  // down to the multiple of 10 below
        mn = n;
    }
    // The span is a whole number of ten grid steps.
    // (At most nine steps; past 2^64 adding one changes nothing, hence the bound.)
    for (int passos = 0; passos < 10 && Arred(mx - mn) % 10 != 0; ++passos)
        mx = mx + 1;
    if (mn == mx) {
        mx = mx + mx / 10;
        mn = mn - mn / 10;
    }
    r.Maximo = Arredondar2(mx / m);
    r.Minimo = Arredondar2(mn / m);
    return r;
}

TEscalaEixo EscalarEixo(long double maior, long double menor, int plotAltura)
{
    if (maior == 0 && (menor == 0 || menor == 9999)) {
        maior = 0.1L;
        menor = 0;
    }
    TEscalaEixo r = CalcularEscalaEixo(maior, menor);
    const long double faixa = static_cast<long double>(r.Maximo) - r.Minimo;
    r.Passo = static_cast<double>(std::fabs(faixa) / 10);
    r.Escala = faixa != 0 ? static_cast<double>(plotAltura / faixa) : 0.0;
    return r;
}
