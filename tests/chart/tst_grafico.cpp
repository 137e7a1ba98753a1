// The jump chart: axis arithmetic, pixel geometry, incremental drawing.
#include "chart/untGrafico.h"
#include "common/dados.h"

#include <QtTest>

#include <QFontInfo>
#include <QFontMetrics>

#include <memory>

namespace {

// Opaque ARGB colours compared against QImage::pixel: the frame and grid lines, the background,
// and the bars.
const QRgb preto = 0xFF000000;
const QRgb branco = 0xFFFFFFFF;
const QRgb verde = 0xFF006600;

// A chart record and a jump list of the test's own, filled with heights.
struct TCena {
    std::unique_ptr<TGrafico> g{new TGrafico};
    std::unique_ptr<TDados> d{new TDados};

    // Configures the record for the height chart, then appends the heights in their given order.
    explicit TCena(const QVector<double>& alturas = {})
    {
        ConfigurarGraficoAltura(*g);
        for (double a : alturas)
            Somar(a);
    }
    // The counter is incremented before it is used, so the jumps fill saltos[1..contador] and slot
    // 0 is never written.
    void Somar(double altura)
    {
        const int n = ++d->contador;
        d->saltos[n].Salto = n;
        d->saltos[n].Altura = altura;
    }
    // Each call draws onto a new surface, so the image depends only on the mode, the record and
    // the list.
    QImage Desenhar(int w, int h, int modo = GRAFICO_COMPLETO)
    {
        QImage img = CriarSuperficieGrafico(w, h);
        DesenharGrafico(img, modo, *g, *d);
        return img;
    }
    // The height series is item 1 of the value axis.
    const Texy& Serie() const { return g->EixoY.Itens[1]; }
    TLayoutGrafico Layout(int w, int h) const { return CalcularLayoutGrafico(*g, w, h); }
};

bool TodaBranca(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != branco)
                return false;
    return true;
}

// Green rows of column x, as [top, bottom]; top = -1 when none.
QPair<int, int> Barra(const QImage& img, int x)
{
    int topo = -1, fundo = -1;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) == verde) {
            if (topo < 0)
                topo = y;
            fundo = y;
        }
    return {topo, fundo};
}

int VerdesNaLinha(const QImage& img, int y)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, y) == verde;
    return n;
}

// Splits on ';', skipping empty items, and accepts a comma or a point as the decimal separator.
QVector<double> Alturas(const QString& lista)
{
    QVector<double> r;
    for (const QString& p : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        r.append(QString(p).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    return r;
}

}  // namespace

class TstGrafico : public QObject {
    Q_OBJECT

private slots:
    void eixo_data();
    void eixo();
    void arredondar2_data();
    void arredondar2();
    void configuracao();
    void fontes();
    void valoresAbsurdosNaoTravam_data();
    void valoresAbsurdosNaoTravam();
    void listaVaziaDeixaBranco_data();
    void listaVaziaDeixaBranco();
    void superficiePequenaFicaBranca_data();
    void superficiePequenaFicaBranca();
    void molduraGradeEMargens();
    void semTituloMargemCinco();
    void marcasDasCategorias();
    void umSaltoChegaAoMeio();
    void soZerosDaoBarrasDeDoisPixels();
    void topoDasBarras_data();
    void topoDasBarras();
    void larguraDaFatia_data();
    void larguraDaFatia();
    void incrementalIgualAoCompleto();
    void segundoCompletoSemConfigurar();
    void listaEncurtadaRelidaPorInteiro();
};

// Jump heights read from the list → value axis Minimo..Maximo.
void TstGrafico::eixo_data()
{
    QTest::addColumn<QString>("alturas");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");
    QTest::newRow("41,0 20,5") << "41.0;20.5" << 20.0 << 41.0;
    QTest::newRow("45,1 20,5") << "45.1;20.5" << 20.0 << 46.0;
    QTest::newRow("30,0 alone") << "30.0" << 27.0 << 33.0;
    QTest::newRow("5,3 2,1") << "5.3;2.1" << 1.8 << 5.3;
    QTest::newRow("38,6 31,2") << "38.6;31.2" << 30.0 << 39.0;
    QTest::newRow("62,37 15,0") << "62.37;15.0" << 12.0 << 63.0;
    QTest::newRow("50 0") << "50;0" << 0.0 << 50.0;
    QTest::newRow("only zeros") << "0;0;0" << 0.0 << 0.2;
    QTest::newRow("7,7 0 extended ceiling") << "7.7;0" << 0.0 << 7.8;
    QTest::newRow("7,5 0") << "7.5;0" << 0.0 << 7.5;
    QTest::newRow("order does not matter") << "20.5;30;41.0" << 20.0 << 41.0;
}

void TstGrafico::eixo()
{
    QFETCH(QString, alturas);
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    TCena c(Alturas(alturas));
    c.Desenhar(740, 340);
    QCOMPARE(c.Serie().Minimo, minimo);
    QCOMPARE(c.Serie().Maximo, maximo);
    // Passo is a tenth of the range, rounded to two decimals: for 20..41 it is 2.1. Escala is in
    // pixels per unit: 340 − 23 − 15 = 302 plot rows over the range, so for 20..41 it is 302 / 21
    // ≈ 14.38.
    QCOMPARE(c.Serie().Passo, Arredondar2((static_cast<long double>(maximo) - minimo) / 10));
    QCOMPARE(c.Serie().Escala, static_cast<double>((340 - 23 - 15) / (static_cast<long double>(maximo) - minimo)));
    // The same from the arithmetic alone, as the draw feeds it.
    const QVector<double> v = Alturas(alturas);
    long double hi = *std::max_element(v.begin(), v.end());
    long double lo = *std::min_element(v.begin(), v.end());
    // With all heights 0 the draw raises the top to 0.1, so the axis never has a zero range.
    // CalcularEscalaEixo(0.1, 0) then gives 0..0.2, as the "only zeros" row expects.
    if (hi == 0 && lo == 0)
        hi = 0.1L;
    const TEscalaEixo e = CalcularEscalaEixo(hi, lo);
    QCOMPARE(e.Minimo, minimo);
    QCOMPARE(e.Maximo, maximo);
}

void TstGrafico::arredondar2_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("esperado");
    // 0.125 is exactly representable in binary, so it is a true half and rounds away from zero.
    // 2.675 and 1.005 are stored just below their halves, so they round down.
    QTest::newRow("half away from zero") << 0.125 << 0.13;
    QTest::newRow("negative half") << -0.125 << -0.13;
    QTest::newRow("double just below the half") << 2.675 << 2.67;
    QTest::newRow("1,005 is below the half") << 1.005 << 1.0;
    QTest::newRow("already two decimals") << 62.37 << 62.37;
    QTest::newRow("small") << 0.004 << 0.0;
    QTest::newRow("large") << 123456.789 << 123456.79;
}

void TstGrafico::arredondar2()
{
    QFETCH(double, valor);
    QFETCH(double, esperado);
    QCOMPARE(Arredondar2(valor), esperado);
}

void TstGrafico::configuracao()
{
    TCena c({30, 40});
    // Drawing first fills the record. The two changes below then check that
    // ConfigurarGraficoAltura resets them along with the rest.
    c.Desenhar(740, 340);
    c.g->EixoY.Itens[2].TipoValor = 7;
    c.g->EixoY.Itens[1].Valores[5] = 12;
    ConfigurarGraficoAltura(*c.g);
    QCOMPARE(c.g->TipoGrafico, QStringLiteral("B"));
    QCOMPARE(c.g->Titulo, QStringLiteral("Altura (cm)"));
    QCOMPARE(c.g->EixoX.Quantidade, 1);
    QCOMPARE(c.g->EixoY.Quantidade, 1);
    QCOMPARE(c.Serie().TipoValor, VALOR_ALTURA);
    QCOMPARE(c.Serie().NomeSerie, QStringLiteral("Altura"));
    QCOMPARE(c.Serie().Unidade, QStringLiteral("cm"));
    QCOMPARE(c.Serie().MaximoDados, 0.0);
    QCOMPARE(c.Serie().MinimoDados, 9999.0);
    QCOMPARE(c.Serie().NumValores, 0);
    QCOMPARE(c.Serie().Valores[5], 0.0);
    QCOMPARE(c.g->EixoY.Itens[2].TipoValor, 0);
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 0);
    QCOMPARE(c.g->EixoX.Itens[1].Proximo, 1);

    // Level 4 alone touches only the values in the range asked for.
    c.g->EixoY.Itens[1].Valores[3] = 1;
    c.g->EixoY.Itens[1].Valores[4] = 2;
    c.g->EixoY.Itens[1].MaximoDados = 50;
    // Level 4 with the range 4..4 clears only Valores[4]. Valores[3] and MaximoDados stay as they
    // are.
    LimparGrafico(*c.g, 4, 4, 4);
    QCOMPARE(c.Serie().Valores[3], 1.0);
    QCOMPARE(c.Serie().Valores[4], 0.0);
    QCOMPARE(c.Serie().MaximoDados, 50.0);
    LimparGrafico(*c.g, 4, 5, 4);  // empty range: nothing
    QCOMPARE(c.Serie().Valores[3], 1.0);
}

// The layout depends on text widths: the fonts must be the metric-compatible ones, not
// whatever the system falls back to.
void TstGrafico::fontes()
{
    // Either family in each pair is accepted; the size and weight must match exactly.
    const QFontInfo rotulos(FonteRotulosGrafico());
    QVERIFY2(rotulos.family() == QLatin1String("Courier New") || rotulos.family() == QLatin1String("Liberation Mono"),
             qPrintable(rotulos.family()));
    QCOMPARE(rotulos.pixelSize(), 9);
    QVERIFY(!rotulos.bold());
    const QFontInfo titulo(FonteTituloGrafico());
    QVERIFY2(titulo.family() == QLatin1String("Arial") || titulo.family() == QLatin1String("Liberation Sans"),
             qPrintable(titulo.family()));
    QCOMPARE(titulo.pixelSize(), 13);
    QVERIFY(titulo.bold());
}

// Values no jump has: the draw ends and stays inside the surface.
void TstGrafico::valoresAbsurdosNaoTravam_data()
{
    QTest::addColumn<QVector<double>>("alturas");
    QTest::newRow("huge") << QVector<double>{1e300, 30};
    QTest::newRow("beyond a long long") << QVector<double>{3e19, 2e19};
    QTest::newRow("infinite") << QVector<double>{std::numeric_limits<double>::infinity(), 30};
    QTest::newRow("not a number") << QVector<double>{std::numeric_limits<double>::quiet_NaN(), 30};
    QTest::newRow("negative") << QVector<double>{-5, -12.5};
    QTest::newRow("tiny") << QVector<double>{1e-300, 0};
}

void TstGrafico::valoresAbsurdosNaoTravam()
{
    QFETCH(QVector<double>, alturas);
    TCena c(alturas);
    const QImage img = c.Desenhar(400, 200);
    QCOMPARE(img.size(), QSize(400, 200));
    // Every jump becomes a category, even an infinite or NaN one.
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, alturas.size());
}

void TstGrafico::listaVaziaDeixaBranco_data()
{
    QTest::addColumn<int>("modo");
    QTest::newRow("incremental") << GRAFICO_INCREMENTAL;
    QTest::newRow("full") << GRAFICO_COMPLETO;
}

void TstGrafico::listaVaziaDeixaBranco()
{
    QFETCH(int, modo);
    TCena c;
    // The surface starts out red, so an all-white result shows that the draw itself clears the
    // whole image, in either mode, when the list is empty.
    QImage img(300, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    DesenharGrafico(img, modo, *c.g, *c.d);
    QVERIFY(TodaBranca(img));
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 0);
    QCOMPARE(c.g->EixoX.Itens[1].Proximo, 1);
}

void TstGrafico::superficiePequenaFicaBranca_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // The margins are 23 rows above and 15 below, so a height of 38 leaves a plot height of 0. A
    // width of 40 is less than the label margin plus the 5-pixel right margin.
    QTest::newRow("null image") << 0 << 0;
    QTest::newRow("1x1") << 1 << 1;
    QTest::newRow("narrower than the margins") << 40 << 200;
    QTest::newRow("lower than the margins") << 400 << 30;
    QTest::newRow("exactly the margins") << 400 << 38;
}

void TstGrafico::superficiePequenaFicaBranca()
{
    QFETCH(int, w);
    QFETCH(int, h);
    TCena c({30, 41.5, 12});
    QImage img = c.Desenhar(w, h);
    QVERIFY(TodaBranca(img));
    // The record is read and scaled all the same.
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 3);
    // 41.5 lifts the axis top to 42. Proximo 4 is the jump after the three that were read.
    QCOMPARE(c.Serie().Maximo, 42.0);
    QCOMPARE(c.g->EixoX.Itens[1].Proximo, 4);
}

void TstGrafico::molduraGradeEMargens()
{
    TCena c({30});
    const QImage img = c.Desenhar(740, 340);
    const TLayoutGrafico L = c.Layout(740, 340);
    // With a title the top margin is 23, and Altura is 340 − 23 − 15 = 302.
    QCOMPARE(L.Topo, 23);
    QCOMPARE(L.Base, 15);
    QCOMPARE(L.Direita, 5);
    QCOMPARE(L.Altura, 302);
    // A single 30 gives the axis 27..33, so the widest value label is the top one, "33,00". The
    // left margin is that label's width plus 17.
    const int larguraTexto = QFontMetrics(FonteRotulosGrafico()).horizontalAdvance(QStringLiteral("33,00"));
    QCOMPARE(L.Esquerda, larguraTexto + 17);
    QCOMPARE(L.Largura, 740 - L.Esquerda - 5);
    // x1 and y1 are the inclusive last column and row of the frame.
    const int x0 = L.x0, y0 = L.y0, x1 = x0 + L.Largura - 1, y1 = y0 + L.Altura - 1;

    // Frame: the four sides black, nothing black just outside the right and top sides.
    for (int x = x0; x <= x1; ++x) {
        QCOMPARE(img.pixel(x, y1), preto);
        if (x < 300 || x > 460)  // the title sits above the middle
            QCOMPARE(img.pixel(x, y0 - 1), branco);
    }
    for (int y = y0; y <= y1; ++y) {
        QCOMPARE(img.pixel(x0, y), preto);
        QCOMPARE(img.pixel(x1, y), preto);
        // The column just right of the frame is white, which shows that Largura counts the frame's
        // right side.
        QCOMPARE(img.pixel(x1 + 1, y), branco);
    }
    QCOMPARE(img.pixel(x0, y0), preto);
    QCOMPARE(img.pixel(x1, y0), preto);

    // Grid: nine lines at y0 + Round(i × ph / 10), one black pixel in four from x0 + 1.
    // The single bar covers the lower half, so check the columns left of it.
    const QPair<int, int> barra = Barra(img, (x0 + x1) / 2);
    int linhas = 0;
    for (int y = y0 + 1; y < y1; ++y) {
        bool temPreto = false;
        for (int x = x0 + 1; x < x1; ++x)
            temPreto |= img.pixel(x, y) == preto;
        if (!temPreto)
            continue;
        ++linhas;
        const int i = linhas;
        // ph / 10 = 30.2, so line i sits at y0 + Round(i × 30.2): rows y0 + 30, y0 + 60, y0 + 91
        // and so on. 3 × 30.2 = 90.6 rounds to 91.
        QCOMPARE(y, y0 + qRound(i * 30.2));
        for (int x = x0 + 1; x <= x1 - 1; ++x) {
            if (y >= barra.first && img.pixel(x, y) == verde)
                continue;
            // The grid is dotted: black at x0 + 1, x0 + 5, x0 + 9 and so on, white between.
            QCOMPARE(img.pixel(x, y), (x - x0 - 1) % 4 == 0 ? preto : branco);
        }
    }
    QCOMPARE(linhas, 9);
    // Value labels left of the frame, the title centred above it.
    bool rotulo = false;
    for (int y = 0; y < img.height() && !rotulo; ++y)
        for (int x = 0; x < x0 - 1 && !rotulo; ++x)
            rotulo = img.pixel(x, y) != branco;
    QVERIFY(rotulo);
    // Column x0 − 1 stays blank between the labels and the frame.
    for (int y = y0 + 1; y < y1; ++y)  // labels end at x0 - 2
        QCOMPARE(img.pixel(x0 - 1, y), branco);
    bool titulo = false;
    for (int y = 5; y < 20 && !titulo; ++y)
        for (int x = 300; x < 440 && !titulo; ++x)
            titulo = img.pixel(x, y) != branco;
    QVERIFY(titulo);
}

void TstGrafico::semTituloMargemCinco()
{
    TCena c({30, 20});
    c.g->Titulo.clear();
    const QImage img = c.Desenhar(500, 200);
    const TLayoutGrafico L = c.Layout(500, 200);
    // With an empty title the top margin drops from 23 to 5, and the frame starts on row 5.
    QCOMPARE(L.Topo, 5);
    QCOMPARE(L.y0, 5);
    QCOMPARE(img.pixel(L.x0 + 10, 5), preto);
    // Nothing drawn above the frame but the top value label, which lies left of it.
    for (int y = 0; y < 5; ++y)
        for (int x = L.x0; x < 500; ++x)
            QCOMPARE(img.pixel(x, y), branco);
}

void TstGrafico::marcasDasCategorias()
{
    TCena c({30, 25, 40, 35, 28, 33, 31});
    const QImage img = c.Desenhar(740, 340);
    const TLayoutGrafico L = c.Layout(740, 340);
    // With 7 categories each slot is Largura / 7 wide. Tick k sits at the rounded right edge of
    // slot k, so 6 ticks separate the 7 slots.
    const long double xs = static_cast<long double>(L.Largura) / 7;
    // yc is the first row below the frame, whose bottom line is yc − 1.
    const int yc = L.y0 + L.Altura;
    for (int k = 1; k <= 6; ++k) {
        const int xk = L.x0 + static_cast<int>(std::llrint(k * xs));
        // Each tick is one pixel wide and five tall: two rows inside the plot, the frame line, and
        // two rows below it.
        for (int y = yc - 3; y <= yc + 1; ++y)
            QCOMPARE(img.pixel(xk, y), preto);
        QCOMPARE(img.pixel(xk, yc - 4), branco);
        QCOMPARE(img.pixel(xk, yc + 2), branco);
        QCOMPARE(img.pixel(xk - 1, yc + 1), branco);
        QCOMPARE(img.pixel(xk + 1, yc + 1), branco);
    }
    // No tick before the first slot or after the last: only the frame's corner there.
    QCOMPARE(img.pixel(L.x0, yc + 1), branco);
    QCOMPARE(img.pixel(L.x0 + L.Largura - 1, yc + 1), branco);
    // A category label below each slot, between its ticks.
    for (int k = 1; k <= 7; ++k) {
        const int sl = L.x0 + static_cast<int>(std::llrint((k - 1) * xs));
        const int sr = L.x0 + static_cast<int>(std::llrint(k * xs));
        bool texto = false;
        // Each label is looked for strictly between the ticks, from sl + 2 to sr − 2.
        for (int y = yc + 2; y < 340 && !texto; ++y)
            for (int x = sl + 2; x < sr - 1 && !texto; ++x)
                texto = img.pixel(x, y) != branco;
        QVERIFY2(texto, qPrintable(QString::number(k)));
    }
}

void TstGrafico::umSaltoChegaAoMeio()
{
    TCena c({30.0});
    const QImage img = c.Desenhar(740, 340);
    const TLayoutGrafico L = c.Layout(740, 340);
    // A single 30 is the middle of 27..33, so the bar rises half of the 302 rows.
    QCOMPARE(c.Serie().Minimo, 27.0);
    QCOMPARE(c.Serie().Maximo, 33.0);
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 1);
    const int yb = L.y0 + L.Altura - 1;
    const int meio = L.x0 + L.Largura / 2;
    const QPair<int, int> b = Barra(img, meio);
    QCOMPARE(b.first, yb - L.Altura / 2);  // ph 302: 151 pixels above the base line
    QCOMPARE(b.second, yb - 1);
    QCOMPARE(img.pixel(meio, yb), preto);
    // Width: s = 688 → c = Ceil(275,2) = 276, centred in the slot.
    const int s = L.Largura;
    int largura = qCeil(s / 2.5);
    // The width shrinks until slot minus bar is even, so the bar centres exactly. For a 689-pixel
    // slot, Ceil(275.6) = 276 leaves 413, which is odd, so the width becomes 275 with 207 pixels
    // on each side.
    while ((s - largura) % 2)
        --largura;
    QCOMPARE(VerdesNaLinha(img, yb - 1), largura);
    QCOMPARE(img.pixel(L.x0 + (s - largura) / 2, yb - 1), verde);
    QCOMPARE(img.pixel(L.x0 + (s - largura) / 2 - 1, yb - 1), branco);
    // No ticks with one category.
    for (int x = L.x0; x < L.x0 + L.Largura; ++x)
        if (std::abs(x - meio) > 10)
            QCOMPARE(img.pixel(x, L.y0 + L.Altura + 1), branco);
}

void TstGrafico::soZerosDaoBarrasDeDoisPixels()
{
    TCena c({0, 0, 0, 0});
    const QImage img = c.Desenhar(600, 300);
    const TLayoutGrafico L = c.Layout(600, 300);
    const int yb = L.y0 + L.Altura - 1;
    const long double xs = static_cast<long double>(L.Largura) / 4;
    for (int k = 1; k <= 4; ++k) {
        // The bar's centre is the midpoint of slot k, (k − 0.5) × xs from x0.
        const int centro = L.x0 + static_cast<int>(std::llrint((k - 0.5L) * xs));
        const QPair<int, int> b = Barra(img, centro);
        // On the 0..0.2 axis a 0 still gives a bar two rows tall, on rows yb − 2 and yb − 1.
        QCOMPARE(b.first, yb - 2);
        QCOMPARE(b.second, yb - 1);
    }
}

// The bar reaches the frame's top line only when its rounded height is the axis top;
// a bar rounding to the top otherwise stops one pixel below it.
void TstGrafico::topoDasBarras_data()
{
    QTest::addColumn<QString>("alturas");
    QTest::addColumn<int>("barra");
    QTest::addColumn<int>("topoRelativo");  // bar's top row minus y0; -1 = compute from the scale
    QTest::newRow("41,0 is Maximo") << "41.0;40.96;20.5" << 1 << 0;
    QTest::newRow("40,96 rounds to the top") << "41.0;40.96;20.5" << 2 << 1;
    QTest::newRow("41,004 rounds to Maximo") << "41.004;20.5" << 1 << 0;
    QTest::newRow("45,1 below 46") << "45.1;20.5" << 1 << -1;
    QTest::newRow("7,7 below 7,80") << "7.7;0" << 1 << -1;
    QTest::newRow("7,5 is the top") << "7.5;0" << 1 << 0;
}

void TstGrafico::topoDasBarras()
{
    QFETCH(QString, alturas);
    QFETCH(int, barra);
    QFETCH(int, topoRelativo);
    const QVector<double> v = Alturas(alturas);
    TCena c(v);
    const QImage img = c.Desenhar(740, 340);
    const TLayoutGrafico L = c.Layout(740, 340);
    const long double xs = static_cast<long double>(L.Largura) / v.size();
    const int centro = L.x0 + static_cast<int>(std::llrint((barra - 0.5L) * xs));
    const QPair<int, int> b = Barra(img, centro);
    const int yb = L.y0 + L.Altura - 1;
    if (topoRelativo < 0) {
        // The expected top comes from the rounded height. For 45.1 on 20..46 the scale is 302 /
        // 26, so 25.1 × 11.615 ≈ 291.5 rounds to 292 rows, and the top is yb − 292 = y0 + 9.
        const double h = Arredondar2(v.at(barra - 1));
        const int esperado =
            yb - static_cast<int>(std::llrint((h - static_cast<long double>(c.Serie().Minimo)) * c.Serie().Escala));
        QVERIFY(esperado > L.y0);
        QCOMPARE(b.first, esperado);
    } else {
        QCOMPARE(b.first - L.y0, topoRelativo);
    }
    QCOMPARE(b.second, yb - 1);
}

// Plot widths giving category slots of a given width; bar widths from the slot.
void TstGrafico::larguraDaFatia_data()
{
    QTest::addColumn<int>("fatia");
    QTest::addColumn<int>("barra");
    QTest::newRow("2 pixels: no bar") << 2 << 0;
    QTest::newRow("1 pixel: 1-pixel bar") << 1 << 1;
    QTest::newRow("3 pixels") << 3 << 1;
    QTest::newRow("5 pixels") << 5 << 1;
    QTest::newRow("6 pixels") << 6 << 2;
    QTest::newRow("10 pixels") << 10 << 4;
}

void TstGrafico::larguraDaFatia()
{
    QFETCH(int, fatia);
    QFETCH(int, barra);
    QVector<double> v;
    // 20 + (i × 7) mod 23 gives 40 heights between 20 and 42.
    for (int i = 0; i < 40; ++i)
        v.append(20 + (i * 7) % 23);
    TCena c(v);
    // The first draw fills the record and its axis, since the left margin depends on the label
    // widths. The layout is then read at width 0 to get only the margins.
    c.Desenhar(10, 10);
    const TLayoutGrafico base = c.Layout(0, 340);
    // The margins plus fatia pixels per category make Largura exactly fatia × 40.
    const int w = base.Esquerda + base.Direita + fatia * v.size();
    const QImage img = c.Desenhar(w, 340);
    const TLayoutGrafico L = c.Layout(w, 340);
    QCOMPARE(L.Largura, fatia * v.size());
    const int yb = L.y0 + L.Altura - 1;
    // The width rule from umSaltoChegaAoMeio reproduces each row. For 6, Ceil(2.4) = 3 leaves 3,
    // which is odd, so the width is 2. For 2, Ceil(0.8) = 1 leaves 1, which is odd, so the width
    // is 0.
    QCOMPARE(VerdesNaLinha(img, yb - 1), barra * v.size());
    if (barra > 0) {
        // Each slot holds its bar centred: (fatia - barra) / 2 pixels before it.
        for (int k = 0; k < v.size(); ++k) {
            // For fatia 10 and a bar of 4, the bar starts 3 pixels into its slot.
            const int x1 = L.x0 + k * fatia + (fatia - barra) / 2;
            QCOMPARE(img.pixel(x1, yb - 1), verde);
            QCOMPARE(img.pixel(x1 + barra - 1, yb - 1), verde);
        }
    }
}

void TstGrafico::incrementalIgualAoCompleto()
{
    // Heights that widen the axis both ways as the run goes on.
    const QVector<double> v = {30.0, 25.5, 41.2, 7.7, 55.0, 55.0, 0.0, 62.37, 3.14159, 48.8};
    TCena vivo;
    QImage imgVivo = CriarSuperficieGrafico(700, 300);
    for (double a : v) {
        vivo.Somar(a);
        // One incremental draw after each added jump, onto the same surface, must end identical to
        // a single full draw of all the jumps, even though 7.7, 0 and 62.37 each widen the axis
        // along the way.
        DesenharGrafico(imgVivo, GRAFICO_INCREMENTAL, *vivo.g, *vivo.d);
    }
    TCena completo(v);
    const QImage imgCompleto = completo.Desenhar(700, 300);
    QCOMPARE(imgVivo, imgCompleto);
    QCOMPARE(vivo.Serie().NumValores, v.size());
    QCOMPARE(vivo.g->EixoX.Itens[1].Categorias, v.size());
    QCOMPARE(vivo.Serie().Maximo, completo.Serie().Maximo);
    QCOMPARE(vivo.Serie().Minimo, completo.Serie().Minimo);
    // The printed report draws once incrementally right after the set-up.
    TCena relatorio(v);
    // The first draw after set-up is incremental here, and it must match the full draw.
    QCOMPARE(relatorio.Desenhar(700, 300, GRAFICO_INCREMENTAL), imgCompleto);
    // An incremental draw with nothing new changes nothing.
    DesenharGrafico(imgVivo, GRAFICO_INCREMENTAL, *vivo.g, *vivo.d);
    QCOMPARE(imgVivo, imgCompleto);
    QCOMPARE(vivo.Serie().NumValores, v.size());
}

void TstGrafico::segundoCompletoSemConfigurar()
{
    TCena c({30, 35, 40});
    const QImage primeira = c.Desenhar(600, 300);
    // A second full draw without set-up must not count the jumps twice: Categorias and NumValores
    // stay at 3.
    const QImage segunda = c.Desenhar(600, 300);
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 3);
    QCOMPARE(c.Serie().NumValores, 3);
    QCOMPARE(segunda, primeira);
    // A stored evaluation loaded over the same list: every bar follows the new heights.
    c.d->saltos[2].Altura = 31.5;
    c.d->saltos[3].Altura = 33.333;
    TCena outra({30, 31.5, 33.333});
    QCOMPARE(c.Desenhar(600, 300), outra.Desenhar(600, 300));
    QVERIFY(c.Desenhar(600, 300) != primeira);
}

void TstGrafico::listaEncurtadaRelidaPorInteiro()
{
    TCena c({30, 35, 40, 45});
    c.Desenhar(600, 300, GRAFICO_INCREMENTAL);
    // The list shrinks below what the last incremental draw had read. The next incremental draw
    // must reread the whole list and equal a new chart of the two remaining jumps.
    LimparSaltos(*c.d, 3, 4);
    c.d->contador = 2;
    const QImage img = c.Desenhar(600, 300, GRAFICO_INCREMENTAL);
    TCena certo({30, 35});
    QCOMPARE(img, certo.Desenhar(600, 300));
    QCOMPARE(c.g->EixoX.Itens[1].Categorias, 2);
}

QTEST_MAIN(TstGrafico)
#include "tst_grafico.moc"
