#include "chart/graficolinhas.h"

#include "chart/pixelsgrafico.h"
#include "common/formatos.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

void Escalar(TGraficoLinhas& g, int plotAltura)
{
    long double hi = 0, lo = 9999;
    for (const TSerieLinha& s : g.Series)
        for (const auto& v : s.Valores)
            if (v) {
                hi = std::max<long double>(hi, *v);
                lo = std::min<long double>(lo, *v);
            }
    const TEscalaEixo e = EscalarEixo(hi, lo, plotAltura);
    g.Maximo = e.Maximo;
    g.Minimo = e.Minimo;
    g.Passo = e.Passo;
    g.Escala = e.Escala;
}

TLayoutGrafico Layout(const TGraficoLinhas& g, int largura, int altura)
{
    return LayoutGrafico(g.Maximo, !g.Titulo.isEmpty(), largura, altura);
}

// Width of a slot in pixels below which points lose their markers and slots their ticks.
constexpr double SLOT_MARCADOR = 7;
constexpr double SLOT_MARCA = 3;

void Pintar(QImage& img, const TGraficoLinhas& g)
{
    const TLayoutGrafico& L = g.Layout;
    const int x0 = L.x0, y0 = L.y0, pw = L.Largura, ph = L.Altura;
    const int n = g.Categorias.size();
    const long double xs = static_cast<long double>(pw) / n;
    const long double rs = static_cast<long double>(ph) / 10;
    const QFont rotulos = FonteRotulosGrafico();
    const QFontMetrics mr(rotulos);

    const TPixelsGrafico px(img);
    px.Retangulo(x0, y0, x0 + pw - 1, y0 + ph - 1, kPretoGrafico);
    // Grid: one black pixel in four from x0 + 1.
    static const QRgb pontilhado[4] = {kPretoGrafico, kBrancoGrafico, kBrancoGrafico, kBrancoGrafico};
    for (int i = 1; i <= 9; ++i)
        px.Pontilhar(x0 + 1, x0 + pw - 2, y0 + ArredPixel(i * rs), pontilhado, 4);
    // Ticks between the slots.
    const int yc = y0 + ph;
    if (xs >= SLOT_MARCA)
        for (int k = 1; k <= n - 1; ++k) {
            const int xk = x0 + ArredPixel(k * xs);
            px.Preencher(xk, yc - 3, xk, yc + 1, kPretoGrafico);
        }

    QPainter p(&img);
    p.setFont(rotulos);
    p.setPen(QColor::fromRgba(kPretoGrafico));
    // Value labels, right end at x0 - 2, top-left placement as the bar chart's.
    auto rotuloValor = [&](double v, int y) {
        const QString t = Formatar("%6.2f", v);
        p.drawText(QPoint(x0 - 2 - mr.horizontalAdvance(t), y + mr.ascent()), t);
    };
    rotuloValor(g.Maximo, y0 - 2);
    for (int i = 1; i <= 9; ++i)
        rotuloValor(Arredondar2(static_cast<long double>(10 - i) * g.Passo + g.Minimo), y0 - 6 + ArredPixel(i * rs));
    rotuloValor(g.Minimo, y0 + ph - 10);

    // Category labels centred on their slots; when they would touch, every m-th only.
    int larguraMax = 0;
    for (const QString& c : g.Categorias)
        larguraMax = std::max(larguraMax, mr.horizontalAdvance(c));
    const int passo = std::max(1, static_cast<int>(std::ceil((larguraMax + 6) / static_cast<double>(xs))));
    for (int k = 0; k < n; k += passo) {
        const QString& c = g.Categorias.at(k);
        const int xc = x0 + ArredPixel((k + 0.5L) * xs);
        const int x =
            std::clamp(xc - mr.horizontalAdvance(c) / 2, 0, std::max(0, img.width() - mr.horizontalAdvance(c)));
        p.drawText(QPoint(x, yc + mr.ascent()), c);
    }

    // Title, centred; legend at the top right, each entry a short line, its marker and name.
    const int W = img.width();
    DesenharTituloGrafico(p, W, g.Titulo);
    int xl = W - 5;
    const int yl = (g.Titulo.isEmpty() ? 0 : 9) + 1;
    for (int s = g.Series.size() - 1; s >= 0; --s) {
        const TSerieLinha& serie = g.Series.at(s);
        xl -= mr.horizontalAdvance(serie.Nome);
        p.setPen(QColor::fromRgba(kPretoGrafico));
        p.drawText(QPoint(xl, yl + mr.ascent()), serie.Nome);
        xl -= 22;
        const int ym = yl + mr.height() / 2;
        px.Preencher(xl, ym, xl + 17, ym + 1, serie.Cor);
        px.Preencher(xl + 7, ym - 2, xl + 10, ym + 3, serie.Cor);
        xl -= 12;
    }

    // Lines, then the markers over them.
    p.setClipRect(QRect(x0 + 1, y0, pw - 2, ph));
    // A dense chart (slots of a few pixels) draws thin plain lines: smoothing a thousand
    // wide segments costs far more and shows nothing at that density.
    const bool denso = xs < SLOT_MARCADOR;
    p.setRenderHint(QPainter::Antialiasing, !denso);
    for (const TSerieLinha& serie : g.Series) {
        QPen caneta(QColor::fromRgba(serie.Cor), denso ? 1 : 2);
        caneta.setJoinStyle(Qt::RoundJoin);
        caneta.setCapStyle(Qt::RoundCap);
        p.setPen(caneta);
        // Segment by segment: stroking one long path costs far more than its segments.
        QVector<QLineF> segmentos;
        segmentos.reserve(n);
        bool aberto = false;
        QPointF anterior;
        for (int k = 0; k < n && k < serie.Valores.size(); ++k) {
            const auto& v = serie.Valores.at(k);
            if (!v) {
                aberto = false;
                continue;
            }
            const QPointF pt = PontoGraficoLinhas(g, k, *v) + QPointF(0.5, 0.5);
            if (aberto)
                segmentos.append(QLineF(anterior, pt));
            anterior = pt;
            aberto = true;
        }
        p.drawLines(segmentos);
    }
    p.end();
    const bool marcadores = xs >= SLOT_MARCADOR || n == 1;
    for (const TSerieLinha& serie : g.Series)
        for (int k = 0; k < n && k < serie.Valores.size(); ++k) {
            const auto& v = serie.Valores.at(k);
            if (!v)
                continue;
            const QPoint pt = PontoGraficoLinhas(g, k, *v);
            if (marcadores)
                px.Preencher(pt.x() - 2, std::max(pt.y() - 2, y0 + 1), pt.x() + 2, std::min(pt.y() + 2, yc - 2),
                             serie.Cor);
            else  // a lone point between gaps still shows
                px.Preencher(pt.x(), pt.y(), pt.x(), pt.y(), serie.Cor);
        }
}

}  // namespace

QPoint PontoGraficoLinhas(const TGraficoLinhas& g, int k, double v)
{
    const TLayoutGrafico& L = g.Layout;
    const int n = std::max<int>(1, g.Categorias.size());
    const long double xs = static_cast<long double>(L.Largura) / n;
    const int x = L.x0 + ArredPixel((k + 0.5L) * xs);
    const int yb = L.y0 + L.Altura - 1;
    const long double a = std::fabs(Arredondar2(v));
    int y = yb - ArredPixel((a - std::fabs(static_cast<long double>(g.Minimo))) * g.Escala);
    y = std::clamp(y, L.y0, yb);
    return QPoint(x, y);
}

void DesenharGraficoLinhas(QImage& superficie, TGraficoLinhas& g)
{
    const int W = superficie.width();
    const int H = superficie.height();
    Escalar(g, H - (g.Titulo.isEmpty() ? 5 : 23) - 15);
    g.Layout = Layout(g, W, H);
    PintarSuperficieGrafico(superficie, [&](QImage& img) {
        if (!g.Categorias.isEmpty() && g.Layout.Largura > 2 && g.Layout.Altura > 2)
            Pintar(img, g);
    });
}
