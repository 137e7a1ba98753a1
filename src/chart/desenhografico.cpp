// Reading the jump list into the chart record and painting the bar chart.
#include "untGrafico.h"

#include "formatos.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QRgb corPreto = 0xFF000000;
const QRgb corBranco = 0xFFFFFFFF;
const QRgb corBarra = 0xFF006600;

// Text sizes are given in points on a 96-dpi screen: 7 pt → 9 px, 10 pt → 13 px.
QFont FonteRotulos()
{
    // "Courier New" where installed, otherwise its metric twin.
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    f.setPixelSize(9);
    f.setBold(false);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont FonteTitulo()
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(13);
    f.setBold(true);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

long long Arred(long double x)
{
    return std::llrint(x);
}

// Fonts, metrics and the texts that repeat from draw to draw, made once: a draw during a
// run then allocates nothing but what the painter needs.
struct TContextoDesenho {
    QFont rotulos = FonteRotulos();
    QFont titulo = FonteTitulo();
    QFontMetrics mRotulos{rotulos};
    QFontMetrics mTitulo{titulo};
    int ascRotulos = mRotulos.ascent();
    int ascTitulo = mTitulo.ascent();
    QBrush pontilhado;  // one black pixel, three white

    // Category numbers 1..1000, laid out once.
    QStaticText categorias[GRAFICO_MAX_VALORES + 1];
    int largCategorias[GRAFICO_MAX_VALORES + 1] = {};
    bool categoriaPronta[GRAFICO_MAX_VALORES + 1] = {};

    // The eleven value labels of the last axis drawn.
    double eixoMaximo = 0, eixoMinimo = 0, eixoPasso = 0;
    bool eixoPronto = false;
    QStaticText valores[11];  // [0] Maximo, [i] grid line i, [10] Minimo
    int largValores[11] = {};

    // Title of the last draw.
    QString tituloTexto;
    QStaticText tituloEstatico;
    int largTitulo = 0;

    TContextoDesenho()
    {
        QImage padrao(4, 1, QImage::Format_ARGB32_Premultiplied);
        padrao.setPixel(0, 0, corPreto);
        padrao.setPixel(1, 0, corBranco);
        padrao.setPixel(2, 0, corBranco);
        padrao.setPixel(3, 0, corBranco);
        pontilhado = QBrush(padrao);
    }

    QStaticText Estatico(const QString& texto, const QFont& fonte)
    {
        QStaticText t(texto);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), fonte);
        return t;
    }

    void Categoria(int k)
    {
        if (categoriaPronta[k])
            return;
        const QString t = Formatar("%5.0f", static_cast<double>(k)).trimmed();
        categorias[k] = Estatico(t, rotulos);
        largCategorias[k] = mRotulos.horizontalAdvance(t);
        categoriaPronta[k] = true;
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

int LarguraMaximo(double maximo)
{
    return Contexto().mRotulos.horizontalAdvance(Formatar("%10.2f", maximo).trimmed());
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
        if (hi == 0 && (lo == 0 || lo == 9999)) {
            hi = 0.1L;
            lo = 0;
        }
        const TEscalaEixo esc = CalcularEscalaEixo(hi, lo);
        e.MaximoDados = esc.MaximoDados;
        e.MinimoDados = esc.MinimoDados;
        e.Maximo = esc.Maximo;
        e.Minimo = esc.Minimo;
        const long double faixa = static_cast<long double>(e.Maximo) - e.Minimo;
        e.Passo = static_cast<double>(std::fabs(faixa) / 10);
        e.Escala = faixa != 0 ? static_cast<double>(plotAltura / faixa) : 0.0;
    }
    cat.Proximo = contador + 1;
}

void Retangulo(QPainter& p, int x1, int y1, int x2, int y2, QRgb cor)
{
    const QColor c = QColor::fromRgba(cor);
    p.fillRect(x1, y1, x2 - x1 + 1, 1, c);
    p.fillRect(x1, y2, x2 - x1 + 1, 1, c);
    p.fillRect(x1, y1, 1, y2 - y1 + 1, c);
    p.fillRect(x2, y1, 1, y2 - y1 + 1, c);
}

void PintarGrafico(QPainter& p, const TGrafico& g, int W, const TLayoutGrafico& L)
{
    TContextoDesenho& ctx = Contexto();
    const Texy& serie = g.EixoY.Itens[1];
    const int categorias = g.EixoX.Itens[1].Categorias;
    const int x0 = L.x0, y0 = L.y0, pw = L.Largura, ph = L.Altura;

    // F1
    const long double xs = static_cast<long double>(pw) / categorias;
    const long double rs = static_cast<long double>(ph) / 10;

    // F2 frame
    Retangulo(p, x0, y0, x0 + pw - 1, y0 + ph - 1, corPreto);

    // F3 value labels, right end at x0 - 2
    p.setFont(ctx.rotulos);
    p.setPen(QColor::fromRgba(corPreto));
    ctx.Eixo(serie.Maximo, serie.Minimo, serie.Passo);
    p.drawStaticText(x0 - 2 - ctx.largValores[0], y0 - 2, ctx.valores[0]);
    for (int i = 1; i <= 9; ++i)
        p.drawStaticText(x0 - 2 - ctx.largValores[i], y0 - 6 + static_cast<int>(Arred(i * rs)), ctx.valores[i]);
    p.drawStaticText(x0 - 2 - ctx.largValores[10], y0 + ph - 10, ctx.valores[10]);

    // F4 grid, stippled from x0 + 1
    p.setBrushOrigin(x0 + 1, 0);
    for (int i = 1; i <= 9; ++i) {
        const int y = y0 + static_cast<int>(Arred(i * rs));
        if (pw - 2 > 0)
            p.fillRect(x0 + 1, y, pw - 2, 1, ctx.pontilhado);
    }

    // F5 category labels and ticks
    const int meio = static_cast<int>(Arred(xs)) / 2;
    const int yc = y0 + ph;
    const QColor preto = QColor::fromRgba(corPreto);
    ctx.Categoria(1);
    p.drawStaticText(x0 + meio - ctx.largCategorias[1] / 2, yc, ctx.categorias[1]);
    for (int k = 1; k <= categorias - 1; ++k) {
        const int xk = x0 + static_cast<int>(Arred(k * xs));
        p.fillRect(xk, y0 + ph - 3, 1, 5, preto);
        ctx.Categoria(k + 1);
        p.drawStaticText(xk + meio - ctx.largCategorias[k + 1] / 2, yc, ctx.categorias[k + 1]);
    }

    // F6 title
    if (!g.Titulo.isEmpty()) {
        ctx.Titulo(g.Titulo);
        p.setFont(ctx.titulo);
        p.drawStaticText((W - ctx.largTitulo) / 2, 5, ctx.tituloEstatico);
    }

    // B1-B3 bars
    const int s = static_cast<int>(std::floor(xs));
    int c = static_cast<int>(std::ceil(s / 2.5L));
    while ((s - c) % 2 != 0)
        --c;
    const int yb = y0 + ph - 1;
    const long double minimoAbs = std::fabs(serie.Minimo);
    const double maximoAbs = std::fabs(serie.Maximo);
    const QColor verde = QColor::fromRgba(corBarra);
    const int n = std::min<int>(categorias, serie.NumValores);
    for (int k = 1; k <= n; ++k) {
        const double v = std::fabs(Arredondar2(serie.Valores[k]));
        int y = yb - static_cast<int>(Arred((v - minimoAbs) * serie.Escala));
        if (y <= y0)
            y = v == maximoAbs ? y0 : y0 + 1;
        else if (y >= yb - 1)
            y = yb - 2;
        const int sl = x0 + static_cast<int>(Arred((k - 1) * xs));
        const int sr = x0 + static_cast<int>(Arred(k * xs));
        const int x1 = sl + (sr - sl - c) / 2;
        if (c > 0)
            p.fillRect(x1, y, c, yb - y, verde);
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
    TLayoutGrafico L;
    L.Esquerda = LarguraMaximo(g.EixoY.Itens[1].Maximo) + 17;
    L.Direita = 5;
    L.Topo = g.Titulo.isEmpty() ? 5 : 23;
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

    if (superficie.isNull())
        return;
    QPainter p(&superficie);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 0, W, H, QColor::fromRgba(corBranco));
    if (cat.Categorias <= 0 || g.EixoY.Quantidade < 1)
        return;
    const TLayoutGrafico L = CalcularLayoutGrafico(g, W, H);
    if (L.Largura <= 0 || L.Altura <= 0)
        return;
    PintarGrafico(p, g, W, L);
}
