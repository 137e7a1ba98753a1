#pragma once
// A line chart in the jump chart's look: white surface, black frame, the dotted grid and
// value labels of the height axis (the same axis arithmetic), "Courier New" 7 labels and an
// "Arial" 10 bold title. One slot per category, evenly spaced and labelled below the plot;
// each series is a line through its points at the slots' centres, broken where a category
// has no value. The athlete's history draws its best and mean heights with it.
//
//   TGraficoLinhas g;
//   g.Titulo = "Altura (cm)";
//   g.Categorias = {"10/03/24", "01/05/24"};
//   g.Series = {{"Máxima", COR_LINHA_1, {41.2, 43.0}}, {"Média", COR_LINHA_2, {38.0, 39.5}}};
//   QImage img = CriarSuperficieGrafico(740, 340);
//   DesenharGraficoLinhas(img, g);
#include "chart/untGrafico.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

constexpr QRgb COR_LINHA_1 = 0xFF006600;  // the bars' dark green
constexpr QRgb COR_LINHA_2 = 0xFF1F3F9F;  // dark blue

struct TSerieLinha {
    QString Nome;  // shown in the legend at the top right
    QRgb Cor = COR_LINHA_1;
    QVector<std::optional<double>> Valores;  // one per category; none leaves a gap
};

struct TGraficoLinhas {
    QString Titulo;          // empty = no title (top margin 5)
    QStringList Categorias;  // labels under the slots
    QVector<TSerieLinha> Series;

    // Set by the draw: the value axis and the plot's place on the surface.
    double Maximo = 0;
    double Minimo = 0;
    double Passo = 0;
    double Escala = 0;  // pixels per value unit
    TLayoutGrafico Layout;
};

// Clears the surface to white and draws the chart. No category leaves it white. A surface
// too small for the margins stays white, the axis still being computed.
void DesenharGraficoLinhas(QImage& superficie, TGraficoLinhas& g);

// Where the draw put the point of category k (0-based) at value v: the slot's centre and
// the height of v on the axis (as the bars place their tops).
QPoint PontoGraficoLinhas(const TGraficoLinhas& g, int k, double v);
