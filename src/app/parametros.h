#pragma once
// The run parameters as the parameters dialog reads, checks and writes them. No widgets:
// the dialog only moves these values in and out of its boxes.
#include <QString>

class TIniArquivo;

struct TFaixaInteiro {
    int minimo;
    int maximo;
    int Limitar(int v) const { return v < minimo ? minimo : v > maximo ? maximo : v; }
    // A text that is not a whole number counts as the minimum; out of range goes to the bound.
    int DeTexto(const QString& texto) const;
};

constexpr TFaixaInteiro kFaixaDuracao{1, 3600};
constexpr TFaixaInteiro kFaixaNumSaltos{1, 100};
constexpr TFaixaInteiro kFaixaIntervalo{0, 600};
constexpr TFaixaInteiro kFaixaTempoRegressivo{0, 300};

struct TValoresParametros {
    int Duracao = 600;
    int NumSaltos = 10;
    int Intervalo = 10;
    int TempoRegressivo = 0;
    QString AlturaMin = QStringLiteral("1");
    QString AlturaMax = QStringLiteral("100");
    int Sistema = 0;          // 0 Tapete, 1 Optico
    int InicioSalto = 0;      // 0 on the mat, 1 off the mat
    int CalculoPotencia = 0;  // always peak power
    bool ExibirAvisos = false;
};

// Values as the dialog shows them when it opens (boxes limited to their ranges, heights in
// the shortest decimal form, 1 and 100 when unreadable, choices as 0 or 1).
TValoresParametros LerParametros(const TIniArquivo& ini);

// Typing in a height box: a point is entered as the comma.
QString DigitarAltura(const QString& texto);
// Leaving a height box: 0 or more rewritten with two decimals ("1,00"); anything else "0,00".
QString NormalizarAltura(const QString& texto);

enum class TCampoParametro { Nenhum, Duracao, NumSaltos, AlturaMin };
struct TErroParametros {
    TCampoParametro campo = TCampoParametro::Nenhum;
    QString mensagem;
    bool Ok() const { return campo == TCampoParametro::Nenhum; }
};

// The checks of "Confirmar", in order; trims both height texts.
TErroParametros ValidarParametros(TValoresParametros* v);

// Writes every key in the dialog's order: Duracao, NumSaltos, Intervalo, AlturaMin,
// AlturaMax, TempoRegressivo, Sistema, InicioSalto, CalculoPotencia, ExibirAvisos.
void GravarParametros(TIniArquivo& ini, const TValoresParametros& v);
