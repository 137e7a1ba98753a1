/*
 * Draws pages in hundredths of a millimetre. PintarPagina scales the painter so the paper's width
 * fills the target, then draws each item in order, with PintarTexto fitting text to its box.
 * ImagemPagina paints one page on a white image. PintarDocumento paints a range of pages on a
 * paged device, one sheet per page.
 */
#include "report/pintorpagina.h"

#include "report/documentorelatorio.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

QFont FonteItem(const TFonteRelatorio& fonte)
{
    QFont f;
    f.setFamilies(fonte.familias);
    f.setStyleHint(QFont::SansSerif);
    // Points to millimetres to units: 8 pt is 8 × 25.4 / 72 = 2.82 mm, so 282 units, and never
    // below 1.
    f.setPixelSize(qMax(1, qRound(fonte.pontos * 25.4 / 72.0 * UNIDADES_POR_MM)));
    f.setBold(fonte.negrito);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

QRectF EmUnidades(const QRectF& mm)
{
    return QRectF(mm.x() * UNIDADES_POR_MM, mm.y() * UNIDADES_POR_MM, mm.width() * UNIDADES_POR_MM,
                  mm.height() * UNIDADES_POR_MM);
}

void PintarTexto(QPainter& p, const TItemRelatorio& i)
{
    if (i.texto.isEmpty())
        return;
    QFont f = FonteItem(i.fonte);
    const QRectF r = EmUnidades(i.caixa);
    // TextDontClip lets glyphs reach past the box instead of being cut.
    int flags = i.alinhamento | Qt::TextDontClip;
    if (i.quebrarLinhas) {
        flags |= Qt::TextWordWrap;
        // Lines that would run below the box are drawn smaller until they fit.
        for (int passo = 0; i.encolher && passo < 30 && f.pixelSize() > 1; ++passo) {
            const QRectF ocupado = QFontMetricsF(f).boundingRect(r, flags, i.texto);
            if (ocupado.height() <= r.height() + 1 && ocupado.width() <= r.width() + 1)
                break;
            // Each step shrinks the font by 8 percent, for at most 30 steps: 282 becomes 259, then
            // 238. The loop stops at size 1 or when the wrapped text fits with 1 unit of slack.
            f.setPixelSize(qMax(1, int(f.pixelSize() * 0.92)));
        }
    } else {
        flags |= Qt::TextSingleLine;
        if (i.encolher) {
            const double largura = QFontMetricsF(f).horizontalAdvance(i.texto);
            if (largura > r.width() && r.width() > 0)
                f.setPixelSize(qMax(1, int(f.pixelSize() * r.width() / largura)));
        }
    }
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, flags, i.texto);
}

}  // namespace

void PintarPagina(QPainter& p, const TPaginaRelatorio& pagina, const QRectF& alvo)
{
    if (pagina.papel.width() <= 0 || alvo.width() <= 0)
        return;
    p.save();
    p.translate(alvo.topLeft());
    // Scale from units to target pixels: a 420 px target for 210 mm paper gives 420 / 21000 =
    // 0.02, so one millimetre is 2 px.
    const double s = alvo.width() / (pagina.papel.width() * UNIDADES_POR_MM);
    p.scale(s, s);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                     | QPainter::LosslessImageRendering);
    p.setBrush(Qt::NoBrush);
    for (const TItemRelatorio& i : pagina.itens) {
        switch (i.tipo) {
        case TTipoItem::Texto:
            PintarTexto(p, i);
            break;
        case TTipoItem::Linha:
            p.setPen(QPen(Qt::black, i.espessura * UNIDADES_POR_MM, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(EmUnidades(i.caixa).topLeft(), EmUnidades(i.caixa).bottomRight());
            break;
        case TTipoItem::Retangulo:
            p.setPen(QPen(Qt::black, i.espessura * UNIDADES_POR_MM, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(EmUnidades(i.caixa));
            break;
        case TTipoItem::Imagem:
            if (!i.imagem.isNull())
                p.drawImage(EmUnidades(i.caixa), i.imagem);
            break;
        }
    }
    p.restore();
}

QImage ImagemPagina(const TPaginaRelatorio& pagina, int largura)
{
    if (largura < 1 || pagina.papel.width() <= 0)
        return QImage();
    // The height follows the paper's ratio: 210 px wide on A4 gives 297 px.
    const int altura = qMax(1, qRound(largura * pagina.papel.height() / pagina.papel.width()));
    QImage img(largura, altura, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    PintarPagina(p, pagina, QRectF(0, 0, largura, altura));
    return img;
}

bool PintarDocumento(const TDocumentoRelatorio& documento, QPagedPaintDevice& dispositivo, int de, int ate,
                     QString* erro)
{
    // The range is clamped to the pages there are; a range left empty, as with no pages, fails
    // before the device is started.
    de = qMax(1, de);
    ate = qMin(documento.NumPaginas(), ate);
    if (de > ate) {
        if (erro)
            *erro = QStringLiteral("não há páginas a imprimir");
        return false;
    }
    QPainter p;
    if (!p.begin(&dispositivo)) {
        if (erro)
            *erro = QStringLiteral("o dispositivo de impressão não pôde ser iniciado");
        return false;
    }
    for (int k = de; k <= ate; ++k) {
        const TPaginaRelatorio& pg = documento.Pagina(k);
        // The painter's first sheet already exists, so a new sheet is started only from the second
        // page on.
        if (k > de)
            dispositivo.newPage();
        const double largura = dispositivo.width();
        // Each sheet is filled by width, with the height following that page's own paper ratio.
        PintarPagina(p, pg, QRectF(0, 0, largura, largura * pg.papel.height() / pg.papel.width()));
    }
    if (!p.end()) {
        if (erro)
            *erro = QStringLiteral("a impressão não pôde ser concluída");
        return false;
    }
    return true;
}
