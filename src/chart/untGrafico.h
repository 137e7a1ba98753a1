#pragma once
// The jump chart: the chart description record (one for the whole program), its set-up and
// the bar chart of jump heights drawn on a 32-bit image.
//
// The three places that draw it:
//   live chart during a run:   ConfigurarGraficoAltura(grafico) at run start, then after every
//                              valid jump DesenharGrafico(imagem, GRAFICO_INCREMENTAL);
//   chart of a stored evaluation: fill `dados`, ConfigurarGraficoAltura(grafico),
//                              DesenharGrafico(imagem, GRAFICO_COMPLETO);
//   printed report:            fill `dados`, ConfigurarGraficoAltura(grafico),
//                              QImage img = CriarSuperficieGrafico(740, 340);
//                              DesenharGrafico(img, GRAFICO_INCREMENTAL).
// DesenharGrafico only paints the image: whoever shows it repaints its widget afterwards.
#include "common/dados.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>

class QPainter;

constexpr int GRAFICO_MAX_ITENS = 20;      // entries per axis
constexpr int GRAFICO_MAX_VALORES = 1000;  // values per entry, the capacity of the jump list
static_assert(GRAFICO_MAX_VALORES == MAX_SALTOS, "one value per jump");

constexpr int GRAFICO_INCREMENTAL = 1;  // read only the jumps added since the previous draw
constexpr int GRAFICO_COMPLETO = 2;     // read the whole jump list again

constexpr int32_t VALOR_ALTURA = 3;  // TipoValor: jump height from the jump list

// One axis entry or value series.
struct Texy {
    int32_t TipoValor = 0;
    QString NomeSerie;
    QString Unidade;
    double Maximo = 0;          // top of the value axis (after a draw)
    double MaximoDados = 0;     // largest value read, two decimals
    double Minimo = 0;          // bottom of the value axis (after a draw)
    double MinimoDados = 9999;  // smallest value read, two decimals
    int32_t Categorias = 0;     // EixoX entry 1: bars read so far
    double Passo = 0;           // value between two grid lines
    double Escala = 0;          // pixels per value unit
    int32_t Proximo = 1;        // EixoX entry 1: next jump to read
    int32_t NumValores = 0;
    double Valores[GRAFICO_MAX_VALORES + 1] = {};  // 1..NumValores, in jump order; 0 unused
};

// An axis: entries 1..Quantidade of Itens are in use (Itens[0] is unused).
struct TEixo {
    int32_t Quantidade = 0;
    Texy Itens[GRAFICO_MAX_ITENS + 1];
};

// The chart description.
struct TGrafico {
    QString TipoGrafico;  // "B" bar chart
    TEixo EixoX;          // categories: only entry 1 is used
    TEixo EixoY;          // value series: entry 1 is the jump heights
    QString Titulo;       // drawn centred above the plot; empty = none
};

// The one chart record of the program.
extern TGrafico grafico;

// Resets the record from `nivel` on (a level includes every higher one):
//  1 kind and title; 2 every entry's kind, names, axis values, counters; 3 extremes of the
//  data read and reading position; 4 values primeiro..ultimo set to 0 (none when ultimo < primeiro).
void LimparGrafico(TGrafico& g, int nivel, int primeiro = 1, int ultimo = GRAFICO_MAX_VALORES);

// Sets the record up as the bar chart of jump heights ("Altura (cm)").
void ConfigurarGraficoAltura(TGrafico& g = grafico);

// Clears `superficie` to white and draws the chart of jumps 1..contador of `d`.
// modo GRAFICO_INCREMENTAL reads only the jumps from EixoX.Itens[1].Proximo on; any other
// value reads them all again. The record is updated in place. A surface too small for the
// margins (or a null image) is left white, the record still being read and scaled.
void DesenharGrafico(QImage& superficie, int modo, TGrafico& g = grafico, const TDados& d = dados);

// A white 32-bit surface for the chart (premultiplied ARGB, the fastest for painting).
QImage CriarSuperficieGrafico(int largura, int altura);

// Fonts of the chart: labels "Courier New" 7 (9 px), title "Arial" 10 bold (13 px); where
// those are not installed, their metric twins Liberation Mono and Liberation Sans.
QFont FonteRotulosGrafico();
QFont FonteTituloGrafico();
// A chart's title centred across `largura`, 5 px from the top; nothing for an empty title.
// The painter's font is left as it was.
void DesenharTituloGrafico(QPainter& p, int largura, const QString& titulo);

// ---- The number rules, exposed for the callers' checks and the tests ----

// x written with two decimals (halves away from zero) and read back.
double Arredondar2(long double x);

// Value axis computed from the largest and smallest value read.
struct TEscalaEixo {
    double Maximo = 0;
    double Minimo = 0;
    double MaximoDados = 0;  // the extremes as stored back (two decimals)
    double MinimoDados = 0;
    double Passo = 0;   // a tenth of the span (set by EscalarEixo)
    double Escala = 0;  // pixels per value unit, 0 for an empty span (set by EscalarEixo)
};
TEscalaEixo CalcularEscalaEixo(long double maior, long double menor);
// The axis of a plot `plotAltura` pixels high, as both charts draw it: nothing read (0 and
// 0, or the 0 and 9999 a search starts from) gives the axis of 0 to 0,1.
TEscalaEixo EscalarEixo(long double maior, long double menor, int plotAltura);

// Plot placement on a surface of largura × altura for the record's current Maximo and title.
struct TLayoutGrafico {
    int Esquerda = 0;  // margins
    int Direita = 0;
    int Topo = 0;
    int Base = 0;
    int x0 = 0;  // plot's top-left corner
    int y0 = 0;
    int Largura = 0;  // plot width and height (may be <= 0 on a tiny surface)
    int Altura = 0;
};
TLayoutGrafico CalcularLayoutGrafico(const TGrafico& g, int largura, int altura);
// The same margins for any chart whose value axis tops at `maximoY` (the line charts too).
TLayoutGrafico LayoutGrafico(double maximoY, bool comTitulo, int largura, int altura);
