#pragma once
// A horizontal bar chart in the jump chart's look: white surface, black frame, dotted grid,
// "Courier New" 7 labels and an "Arial" 10 bold title. One bar per category from the top
// down, its label left of the plot and its value at its end; the value axis runs from 0 to a
// round maximum with labels under the plot; an optional reference value (a group's mean) is
// drawn as a vertical line across the bars, named in the legend at the top right.
//
//   TGraficoBarrasH g;
//   g.Titulo = "CMJ - Altura Máxima (cm)";
//   g.Categorias = {"ANA LIMA", "BRUNO COSTA"};
//   g.Valores = {43.1, 38.0};
//   g.Referencia = 40.55; g.NomeReferencia = "Média";
//   QImage img = CriarSuperficieGrafico(740, AlturaGraficoGrupo(2));
//   DesenharGraficoBarrasH(img, g);
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

constexpr QRgb COR_BARRA_H = 0xFF006600;       // the bars' dark green
constexpr QRgb COR_REFERENCIA_H = 0xFFC00000;  // dark red

struct TGraficoBarrasH {
    QString Titulo;  // empty = no title
    QStringList Categorias;
    QVector<std::optional<double>> Valores;  // one per category; none draws no bar
    std::optional<double> Referencia;
    QString NomeReferencia;

    // Set by the draw: the axis's top, the step between grid lines and the plot's place.
    double Maximo = 0;
    double Passo = 0;
    QRect Plot;
};

// Clears the surface to white and draws the chart. No category leaves it white.
void DesenharGraficoBarrasH(QImage& superficie, TGraficoBarrasH& g);

// Where the draw put the end of a bar of value v (x) and the centre of category k's row (y).
int XBarraH(const TGraficoBarrasH& g, double v);
int YBarraH(const TGraficoBarrasH& g, int k);
