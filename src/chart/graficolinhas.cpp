#include "chart/graficolinhas.h"

#include "common/formatos.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QRgb corPreto = 0xFF000000;
const QRgb corBranco = 0xFFFFFFFF;

int Arred(long double x)
{
    const long double r = std::rint(x);
    if (!(r == r))
        return 0;
    return static_cast<int>(std::clamp(r, -1e9L, 1e9L));
}

void Escalar(TGraficoLinhas& g, int plotAltura)
{
    long double hi = 0, lo = 9999;
    for (const TSerieLinha& s : g.Series)
        for (const auto& v : s.Valores)
            if (v) {
                hi = std::max<long double>(hi, *v);
                lo = std::min<long double>(lo, *v);
            }
    if (hi == 0 && (lo == 0 || lo == 9999)) {
        hi = 0.1L;
        lo = 0;
    }
    const TEscalaEixo e = CalcularEscalaEixo(hi, lo);
    g.Maximo = e.Maximo;
    g.Minimo = e.Minimo;
    const long double faixa = static_cast<long double>(g.Maximo) - g.Minimo;
    g.Passo = static_cast<double>(std::fabs(faixa) / 10);
    g.Escala = faixa != 0 ? static_cast<double>(plotAltura / faixa) : 0.0;
}

TLayoutGrafico Layout(const TGraficoLinhas& g, int largura, int altura)
{
    return LayoutGrafico(g.Maximo, !g.Titulo.isEmpty(), largura, altura);
}

void Preencher(QImage& img, int x1, int y1, int x2, int y2, QRgb cor)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, img.width() - 1);
    y2 = std::min(y2, img.height() - 1);
    for (int y = y1; y <= y2; ++y) {
        QRgb* l = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = x1; x <= x2; ++x)
            l[x] = cor;
    }
}

void Retangulo(QImage& img, int x1, int y1, int x2, int y2, QRgb cor)
{
    Preencher(img, x1, y1, x2, y1, cor);
    Preencher(img, x1, y2, x2, y2, cor);
    Preencher(img, x1, y1, x1, y2, cor);
    Preencher(img, x2, y1, x2, y2, cor);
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

    Retangulo(img, x0, y0, x0 + pw - 1, y0 + ph - 1, corPreto);
    // Grid: one black pixel in four from x0 + 1.
    for (int i = 1; i <= 9; ++i) {
        const int y = y0 + Arred(i * rs);
        QRgb* l = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = x0 + 1; x <= x0 + pw - 2; ++x)
            l[x] = (x - x0 - 1) % 4 == 0 ? corPreto : corBranco;
    }
    // Ticks between the slots.
    const int yc = y0 + ph;
    if (xs >= SLOT_MARCA)
        for (int k = 1; k <= n - 1; ++k) {
            const int xk = x0 + Arred(k * xs);
            Preencher(img, xk, yc - 3, xk, yc + 1, corPreto);
        }

    QPainter p(&img);
    p.setFont(rotulos);
    p.setPen(QColor::fromRgba(corPreto));
    // Value labels, right end at x0 - 2, top-left placement as the bar chart's.
    auto rotuloValor = [&](double v, int y) {
        const QString t = Formatar("%6.2f", v);
        p.drawText(QPoint(x0 - 2 - mr.horizontalAdvance(t), y + mr.ascent()), t);
    };
    rotuloValor(g.Maximo, y0 - 2);
    for (int i = 1; i <= 9; ++i)
        rotuloValor(Arredondar2(static_cast<long double>(10 - i) * g.Passo + g.Minimo), y0 - 6 + Arred(i * rs));
    rotuloValor(g.Minimo, y0 + ph - 10);

    // Category labels centred on their slots; when they would touch, every m-th only.
    int larguraMax = 0;
    for (const QString& c : g.Categorias)
        larguraMax = std::max(larguraMax, mr.horizontalAdvance(c));
    const int passo = std::max(1, static_cast<int>(std::ceil((larguraMax + 6) / static_cast<double>(xs))));
    for (int k = 0; k < n; k += passo) {
        const QString& c = g.Categorias.at(k);
        const int xc = x0 + Arred((k + 0.5L) * xs);
        const int x =
            std::clamp(xc - mr.horizontalAdvance(c) / 2, 0, std::max(0, img.width() - mr.horizontalAdvance(c)));
        p.drawText(QPoint(x, yc + mr.ascent()), c);
    }

    // Title, centred; legend at the top right, each entry a short line, its marker and name.
    const int W = img.width();
    if (!g.Titulo.isEmpty()) {
        const QFont ft = FonteTituloGrafico();
        p.setFont(ft);
        p.drawText(QPoint((W - QFontMetrics(ft).horizontalAdvance(g.Titulo)) / 2, 5 + QFontMetrics(ft).ascent()),
                   g.Titulo);
        p.setFont(rotulos);
    }
    int xl = W - 5;
    const int yl = (g.Titulo.isEmpty() ? 0 : 9) + 1;
    for (int s = g.Series.size() - 1; s >= 0; --s) {
        const TSerieLinha& serie = g.Series.at(s);
        xl -= mr.horizontalAdvance(serie.Nome);
        p.setPen(QColor::fromRgba(corPreto));
        p.drawText(QPoint(xl, yl + mr.ascent()), serie.Nome);
        xl -= 22;
        const int ym = yl + mr.height() / 2;
        Preencher(img, xl, ym, xl + 17, ym + 1, serie.Cor);
        Preencher(img, xl + 7, ym - 2, xl + 10, ym + 3, serie.Cor);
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
                Preencher(img, pt.x() - 2, std::max(pt.y() - 2, y0 + 1), pt.x() + 2, std::min(pt.y() + 2, yc - 2),
                          serie.Cor);
            else  // a lone point between gaps still shows
                Preencher(img, pt.x(), pt.y(), pt.x(), pt.y(), serie.Cor);
        }
}

}  // namespace

QPoint PontoGraficoLinhas(const TGraficoLinhas& g, int k, double v)
{
    const TLayoutGrafico& L = g.Layout;
    const int n = std::max<int>(1, g.Categorias.size());
    const long double xs = static_cast<long double>(L.Largura) / n;
    const int x = L.x0 + Arred((k + 0.5L) * xs);
    const int yb = L.y0 + L.Altura - 1;
    const long double a = std::fabs(Arredondar2(v));
    int y = yb - Arred((a - std::fabs(static_cast<long double>(g.Minimo))) * g.Escala);
    y = std::clamp(y, L.y0, yb);
    return QPoint(x, y);
}

void DesenharGraficoLinhas(QImage& superficie, TGraficoLinhas& g)
{
    const int W = superficie.width();
    const int H = superficie.height();
    Escalar(g, H - (g.Titulo.isEmpty() ? 5 : 23) - 15);
    g.Layout = Layout(g, W, H);
    if (superficie.isNull())
        return;
    const QImage::Format f = superficie.format();
    const bool direto =
        f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 || f == QImage::Format_RGB32;
    QImage copia;
    QImage& img = direto ? superficie : (copia = QImage(W, H, QImage::Format_ARGB32_Premultiplied));
    img.fill(corBranco);
    if (!g.Categorias.isEmpty() && g.Layout.Largura > 2 && g.Layout.Altura > 2)
        Pintar(img, g);
    if (!direto)
        superficie = copia.convertToFormat(f);
}
