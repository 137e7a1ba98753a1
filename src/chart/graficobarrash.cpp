/*
 * Draws a horizontal bar chart on a QImage. Escalar picks a round axis top and step from the
 * values and the reference. Pintar then sets the margins, stores the plot rectangle in g.Plot and
 * paints the frame, grid, rows, title and reference line. XBarraH and YBarraH read g.Maximo and
 * g.Plot, so they match the picture only after DesenharGraficoBarrasH has run.
 */
#include "chart/graficobarrash.h"

#include "chart/pixelsgrafico.h"
#include "chart/untGrafico.h"
#include "common/formatos.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A round top for the axis and its step: 1, 2 or 5 times a power of ten, 4 to 10 steps.
void Escalar(TGraficoBarrasH& g)
{
    // This starts at 0, so negative values never lower the top. With 43.1 the power is 10: steps 1
    // and 2 would need 44 and 22 steps, and step 5 needs 9, giving Passo 5 and Maximo 45.
    double maior = 0;
    for (const auto& v : g.Valores)
        if (v)
            maior = std::max(maior, *v);
    if (g.Referencia)
        maior = std::max(maior, *g.Referencia);
    if (maior <= 0) {
        g.Maximo = 1;
        g.Passo = 0.1;
        return;
    }
    const double potencia = std::pow(10.0, std::floor(std::log10(maior)));
    for (double base : {0.1, 0.2, 0.5, 1.0, 2.0}) {
        const double passo = base * potencia;
        // The 1e-9 keeps an exact multiple such as 40 / 5 from rounding up to an extra step
        // through floating-point error.
        if (std::ceil(maior / passo - 1e-9) <= 10) {
            g.Passo = passo;
            g.Maximo = passo * std::max(1.0, std::ceil(maior / passo - 1e-9));
            return;
        }
    }
    g.Passo = 5 * potencia;
    g.Maximo = g.Passo * std::ceil(maior / g.Passo);
}

QString TextoValor(double v)
{
    return FormatarMascara(v, QStringLiteral("##0.0"));
}

void Pintar(QImage& img, TGraficoBarrasH& g)
{
    const QFont rotulos = FonteRotulosGrafico();
    const QFontMetrics mr(rotulos);
    const int W = img.width(), H = img.height();
    const int n = g.Categorias.size();

    int larguraRotulo = 0;
    for (const QString& c : g.Categorias)
        larguraRotulo = std::max(larguraRotulo, mr.horizontalAdvance(c));
    larguraRotulo = std::min(larguraRotulo, W / 3);
    // A reference adds one text line above the plot for its legend. The right margin holds the
    // value printed past a full-length bar.
    const int topo = (g.Titulo.isEmpty() ? 5 : 23) + (g.Referencia ? mr.height() : 0);
    const int esquerda = larguraRotulo + 8;
    const int direita = mr.horizontalAdvance(QStringLiteral("000,0")) + 8;
    const int base = mr.height() + 6;
    g.Plot = QRect(esquerda, topo, W - esquerda - direita, H - topo - base);
    // g.Plot is already set when a surface too small returns here, so XBarraH and YBarraH still
    // answer.
    if (g.Plot.width() < 3 || g.Plot.height() < 3)
        return;
    const int x0 = g.Plot.left(), y0 = g.Plot.top(), pw = g.Plot.width(), ph = g.Plot.height();

    const TPixelsGrafico px(img);
    px.Retangulo(x0, y0, x0 + pw - 1, y0 + ph - 1, kPretoGrafico);
    QPainter p(&img);
    p.setFont(rotulos);
    p.setPen(QColor::fromRgba(kPretoGrafico));
    // Vertical dotted grid at every step, its value under the plot.
    const int passos = std::max(1, static_cast<int>(std::lround(g.Maximo / g.Passo)));
    for (int i = 0; i <= passos; ++i) {
        const double v = i * g.Passo;
        const int x = XBarraH(g, v);
        if (i > 0 && i < passos)
            for (int y = y0 + 1; y < y0 + ph - 1; y += 4)
                px.Preencher(x, y, x, y, kPretoGrafico);
        const QString t = TextoValor(v);
        p.drawText(QPoint(x - mr.horizontalAdvance(t) / 2, y0 + ph + 3 + mr.ascent()), t);
    }

    // Rows: a bar two thirds of the row high, the name left of the plot, the value at the end.
    const double linha = static_cast<double>(ph) / std::max(1, n);
    const int alturaBarra = std::clamp(static_cast<int>(linha * 2 / 3), 1, 24);
    for (int k = 0; k < n; ++k) {
        const int yc = YBarraH(g, k);
        // When rows are shorter than the text, only every m-th row is named, where m is the text
        // height over the row height, rounded up. Rows of 5 px under a 12 px text name rows 0, 3,
        // 6 and so on.
        if (linha >= mr.height() - 2 || k % std::max(1, static_cast<int>(std::ceil(mr.height() / linha))) == 0) {
            const QString nome = mr.elidedText(g.Categorias.at(k), Qt::ElideRight, larguraRotulo);
            p.drawText(QPoint(esquerda - 4 - mr.horizontalAdvance(nome), yc - mr.height() / 2 + mr.ascent()), nome);
        }
        // A category past the end of Valores counts as having no value. Zero and negative values
        // draw no bar.
        const auto& v = k < g.Valores.size() ? g.Valores.at(k) : std::nullopt;
        if (!v || *v <= 0)
            continue;
        const int x2 = std::min(XBarraH(g, *v), x0 + pw - 2);
        const int y1 = std::max(y0 + 1, yc - alturaBarra / 2);
        const int y2 = std::min(y0 + ph - 2, y1 + alturaBarra - 1);
        px.Preencher(x0 + 1, y1, x2, y2, COR_BARRA_H);
        if (linha >= mr.height() - 2) {
            const QString t = TextoValor(*v);
            p.drawText(QPoint(x2 + 3, yc - mr.height() / 2 + mr.ascent()), t);
        }
    }

    DesenharTituloGrafico(p, W, g.Titulo);
    if (g.Referencia) {
        const int xr = XBarraH(g, *g.Referencia);
        px.Preencher(xr, y0 + 1, xr + 1, y0 + ph - 2, COR_REFERENCIA_H);
        // Legend at the top right: a short line and the name with the value.
        const QString legenda = g.NomeReferencia + QStringLiteral(": ") + TextoValor(*g.Referencia);
        const int xl = W - 5 - mr.horizontalAdvance(legenda);
        const int yl = topo - mr.height();
        p.drawText(QPoint(xl, yl + mr.ascent()), legenda);
        const int ym = yl + mr.height() / 2;
        px.Preencher(xl - 22, ym, xl - 5, ym + 1, COR_REFERENCIA_H);
    }
}

}  // namespace

int XBarraH(const TGraficoBarrasH& g, double v)
{
    if (g.Maximo <= 0)
        return g.Plot.left();
    const double f = std::clamp(v / g.Maximo, 0.0, 1.0);
    // Values map linearly from 0..Maximo onto the plot's first..last column. With left 100, width
    // 501 and Maximo 45, the value 22.5 lands on column 350.
    return g.Plot.left() + static_cast<int>(std::lround(f * (g.Plot.width() - 1)));
}

int YBarraH(const TGraficoBarrasH& g, int k)
{
    // Rows split the plot height evenly and k returns its middle: a height of 100 with 4
    // categories puts row 1 at top + 37.
    const double linha = static_cast<double>(g.Plot.height()) / std::max<int>(1, g.Categorias.size());
    return g.Plot.top() + static_cast<int>((k + 0.5) * linha);
}

void DesenharGraficoBarrasH(QImage& superficie, TGraficoBarrasH& g)
{
    Escalar(g);
    PintarSuperficieGrafico(superficie, [&](QImage& img) {
        if (!g.Categorias.isEmpty())
            Pintar(img, g);
    });
}
