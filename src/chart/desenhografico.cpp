// Reading the jump list into the chart record and painting the bar chart.
#include "chart/untGrafico.h"

#include "chart/pixelsgrafico.h"
#include "common/formatos.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QRgb corPreto = kPretoGrafico;
const QRgb corBranco = kBrancoGrafico;
const QRgb corBarra = 0xFF006600;

}  // namespace

// Text sizes are given in points on a 96-dpi screen: 7 pt → 9 px, 10 pt → 13 px.
QFont FonteRotulosGrafico()
{
    // "Courier New" where installed, otherwise its metric twin.
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    f.setPixelSize(9);
    f.setBold(false);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont FonteTituloGrafico()
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(13);
    f.setBold(true);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void DesenharTituloGrafico(QPainter& p, int largura, const QString& titulo)
{
    if (titulo.isEmpty())
        return;
    const QFont antes = p.font();
    const QFont ft = FonteTituloGrafico();
    p.setFont(ft);
    const QFontMetrics m(ft);
    p.drawText(QPoint((largura - m.horizontalAdvance(titulo)) / 2, 5 + m.ascent()), titulo);
    p.setFont(antes);
}

namespace {

// Fonts, metrics and the texts that repeat from draw to draw, made once: a draw during a
// run then allocates nothing but what the painter needs.
struct TContextoDesenho {
    QFont rotulos = FonteRotulosGrafico();
    QFont titulo = FonteTituloGrafico();
    QFontMetrics mRotulos{rotulos};
    QFontMetrics mTitulo{titulo};

    // Category numbers 1..1000, each rendered once, black on transparent, with one pixel
    // of room on every side; pasted over the surface they are the text drawn there.
    QImage categorias[GRAFICO_MAX_VALORES + 1];
    int largCategorias[GRAFICO_MAX_VALORES + 1] = {};

    // The eleven value labels of the last axis drawn.
    double eixoMaximo = 0, eixoMinimo = 0, eixoPasso = 0;
    bool eixoPronto = false;
    QStaticText valores[11];  // [0] Maximo, [i] grid line i, [10] Minimo
    int largValores[11] = {};

    // Heights with two decimals, kept by index while the value stays the same: a draw
    // during a run then rounds only the new jump.
    double brutos[GRAFICO_MAX_VALORES + 1] = {};
    double arredondados[GRAFICO_MAX_VALORES + 1] = {};
    bool arredondado[GRAFICO_MAX_VALORES + 1] = {};

    // Title of the last draw.
    QString tituloTexto;
    QStaticText tituloEstatico;
    int largTitulo = 0;

    static QStaticText Estatico(const QString& texto, const QFont& fonte)
    {
        QStaticText t(texto);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), fonte);
        return t;
    }

    const QImage& Categoria(int k)
    {
        if (categorias[k].isNull()) {
            const QString t = Formatar("%5.0f", static_cast<double>(k)).trimmed();
            largCategorias[k] = mRotulos.horizontalAdvance(t);
            QImage img(largCategorias[k] + 2, mRotulos.height() + 2, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setFont(rotulos);
            p.setPen(QColor::fromRgba(corPreto));
            p.drawStaticText(1, 1, Estatico(t, rotulos));
            p.end();
            categorias[k] = img;
        }
        return categorias[k];
    }

    void Eixo(double maximo, double minimo, double passo)
    {
        if (eixoPronto && maximo == eixoMaximo && minimo == eixoMinimo && passo == eixoPasso)
            return;
        for (int i = 0; i <= 10; ++i) {
            double v;
            if (i == 0)
                v = maximo;
            else if (i == 10)
                v = minimo;
            else
                v = Arredondar2(static_cast<long double>(10 - i) * passo + minimo);
            const QString t = Formatar("%6.2f", v);
            valores[i] = Estatico(t, rotulos);
            largValores[i] = mRotulos.horizontalAdvance(t);
        }
        eixoMaximo = maximo;
        eixoMinimo = minimo;
        eixoPasso = passo;
        eixoPronto = true;
    }

    double Valor2(int k, double bruto)
    {
        if (!arredondado[k] || brutos[k] != bruto) {
            brutos[k] = bruto;
            arredondados[k] = Arredondar2(bruto);
            arredondado[k] = true;
        }
        return arredondados[k];
    }

    void Titulo(const QString& texto)
    {
        if (texto == tituloTexto && !tituloEstatico.text().isEmpty())
            return;
        tituloTexto = texto;
        tituloEstatico = Estatico(texto, titulo);
        largTitulo = mTitulo.horizontalAdvance(texto);
    }
};

TContextoDesenho& Contexto()
{
    static std::unique_ptr<TContextoDesenho> ctx(new TContextoDesenho);
    return *ctx;
}

// Width of the axis top's label, which sets the left margin; kept while the top stays.
int LarguraMaximo(double maximo)
{
    static double ultimo = 0;
    static int largura = -1;
    if (largura < 0 || maximo != ultimo) {
        largura = Contexto().mRotulos.horizontalAdvance(Formatar("%10.2f", maximo).trimmed());
        ultimo = maximo;
    }
    return largura;
}

// Reads jumps inicio..contador of d into the series and rescales every series.
void LerEscalar(TGrafico& g, const TDados& d, int inicio, int plotAltura)
{
    Texy& cat = g.EixoX.Itens[1];
    const int contador = std::clamp<int>(d.contador, 0, MAX_SALTOS);
    const int series = std::clamp<int>(g.EixoY.Quantidade, 0, GRAFICO_MAX_ITENS);
    for (int s = 1; s <= series; ++s) {
        Texy& e = g.EixoY.Itens[s];
        long double hi = e.MaximoDados;
        long double lo = e.MinimoDados;
        for (int j = inicio; j <= contador; ++j) {
            if (e.TipoValor == VALOR_ALTURA && e.NumValores < GRAFICO_MAX_VALORES) {
                const double v = d.saltos[j].Altura;
                e.Valores[++e.NumValores] = v;
                hi = std::max<long double>(hi, v);
                lo = std::min<long double>(lo, v);
            }
            if (s == 1 && cat.Categorias < GRAFICO_MAX_VALORES)
                ++cat.Categorias;
        }
        const TEscalaEixo esc = EscalarEixo(hi, lo, plotAltura);
        e.MaximoDados = esc.MaximoDados;
        e.MinimoDados = esc.MinimoDados;
        e.Maximo = esc.Maximo;
        e.Minimo = esc.Minimo;
        e.Passo = esc.Passo;
        e.Escala = esc.Escala;
    }
    cat.Proximo = contador + 1;
}

void PintarGrafico(QImage& img, const TGrafico& g, const TLayoutGrafico& L)
{
    TContextoDesenho& ctx = Contexto();
    const Texy& serie = g.EixoY.Itens[1];
    const int categorias = g.EixoX.Itens[1].Categorias;
    const int W = img.width();
    const int x0 = L.x0, y0 = L.y0, pw = L.Largura, ph = L.Altura;
    const TPixelsGrafico px(img);
    QPainter p;

    // Width of one category slot and the distance between grid lines.
    const long double xs = static_cast<long double>(pw) / categorias;
    const long double rs = static_cast<long double>(ph) / 10;

    // Frame
    px.Retangulo(x0, y0, x0 + pw - 1, y0 + ph - 1, corPreto);

    // Value labels, right end at x0 - 2
    ctx.Eixo(serie.Maximo, serie.Minimo, serie.Passo);
    p.begin(&img);
    p.setFont(ctx.rotulos);
    p.setPen(QColor::fromRgba(corPreto));
    p.drawStaticText(x0 - 2 - ctx.largValores[0], y0 - 2, ctx.valores[0]);
    for (int i = 1; i <= 9; ++i)
        p.drawStaticText(x0 - 2 - ctx.largValores[i], y0 - 6 + ArredPixel(i * rs), ctx.valores[i]);
    p.drawStaticText(x0 - 2 - ctx.largValores[10], y0 + ph - 10, ctx.valores[10]);
    p.end();

    // Grid, one black pixel in four from x0 + 1
    static const QRgb pontilhado[4] = {corPreto, corBranco, corBranco, corBranco};
    for (int i = 1; i <= 9; ++i)
        px.Pontilhar(x0 + 1, x0 + pw - 2, y0 + ArredPixel(i * rs), pontilhado, 4);

    // Ticks between the slots, then the category labels centred on their slots (the
    // labels darken only, so black ticks come out the same either way round).
    const int yc = y0 + ph;
    for (int k = 1; k <= categorias - 1; ++k) {
        const int xk = x0 + ArredPixel(k * xs);
        px.Preencher(xk, yc - 3, xk, yc + 1, corPreto);
    }
    const int meio = ArredPixel(xs) / 2;
    p.begin(&img);
    for (int k = 1; k <= categorias; ++k) {
        const int xk = k == 1 ? x0 : x0 + ArredPixel((k - 1) * xs);
        const QImage& rotulo = ctx.Categoria(k);
        p.drawImage(xk + meio - ctx.largCategorias[k] / 2 - 1, yc - 1, rotulo);
    }

    // Title
    if (!g.Titulo.isEmpty()) {
        ctx.Titulo(g.Titulo);
        p.setFont(ctx.titulo);
        p.setPen(QColor::fromRgba(corPreto));
        p.drawStaticText((W - ctx.largTitulo) / 2, 5, ctx.tituloEstatico);
    }
    p.end();

    // Bars: width c from the slot (s - c even, so the bar centres exactly); columns
    // x1..x1 + c - 1, rows y..yb - 1; at least two rows high.
    const int s = static_cast<int>(std::floor(xs));
    int c = static_cast<int>(std::ceil(s / 2.5L));
    while ((s - c) % 2 != 0)
        --c;
    if (c <= 0)
        return;
    const int yb = y0 + ph - 1;
    const long double minimoAbs = std::fabs(serie.Minimo);
    const double maximoAbs = std::fabs(serie.Maximo);
    // Every category gets its bar; values not read (a series of another kind) stay 0.
    for (int k = 1; k <= categorias; ++k) {
        const double v = std::fabs(ctx.Valor2(k, serie.Valores[k]));
        int y = yb - ArredPixel((v - minimoAbs) * serie.Escala);
        if (y <= y0)
            y = v == maximoAbs ? y0 : y0 + 1;
        else if (y >= yb - 1)
            y = yb - 2;
        const int sl = x0 + ArredPixel((k - 1) * xs);
        const int sr = x0 + ArredPixel(k * xs);
        const int x1 = sl + (sr - sl - c) / 2;
        px.Preencher(x1, y, x1 + c - 1, yb - 1, corBarra);
    }
}

}  // namespace

QImage CriarSuperficieGrafico(int largura, int altura)
{
    QImage img(std::max(largura, 0), std::max(altura, 0), QImage::Format_ARGB32_Premultiplied);
    img.fill(corBranco);
    return img;
}

TLayoutGrafico CalcularLayoutGrafico(const TGrafico& g, int largura, int altura)
{
    return LayoutGrafico(g.EixoY.Itens[1].Maximo, !g.Titulo.isEmpty(), largura, altura);
}

TLayoutGrafico LayoutGrafico(double maximoY, bool comTitulo, int largura, int altura)
{
    TLayoutGrafico L;
    L.Esquerda = LarguraMaximo(maximoY) + 17;
    L.Direita = 5;
    L.Topo = comTitulo ? 23 : 5;
    L.Base = 15;
    L.x0 = L.Esquerda;
    L.y0 = L.Topo;
    L.Largura = largura - L.Esquerda - L.Direita;
    L.Altura = altura - L.Topo - L.Base;
    return L;
}

void DesenharGrafico(QImage& superficie, int modo, TGrafico& g, const TDados& d)
{
    Texy& cat = g.EixoX.Itens[1];
    int inicio;
    if (modo == GRAFICO_INCREMENTAL && cat.Proximo >= 1 && cat.Proximo <= d.contador + 1) {
        inicio = cat.Proximo;
    } else {
        // Full read (also when the list was shortened since the last draw): start the
        // values, extremes and category count over.
        LimparGrafico(g, 3, 1, GRAFICO_MAX_VALORES);
        cat.Categorias = 0;
        inicio = 1;
    }

    // The layout depends on Maximo, which the reading sets; the plot height does not.
    const int W = superficie.width();
    const int H = superficie.height();
    const int ph = H - (g.Titulo.isEmpty() ? 5 : 23) - 15;
    LerEscalar(g, d, inicio, ph);

    PintarSuperficieGrafico(superficie, [&](QImage& img) {
        if (cat.Categorias > 0 && g.EixoY.Quantidade >= 1) {
            const TLayoutGrafico L = CalcularLayoutGrafico(g, W, H);
            if (L.Largura > 0 && L.Altura > 0)
                PintarGrafico(img, g, L);
        }
    });
}
