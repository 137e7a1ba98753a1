/*
 * Draws one report page on a grey work space inside a scroll area. Relayout turns the zoom mode,
 * the paper size and the view size into a scale and sets the scroll ranges. RetanguloPagina places
 * the page either centred or shifted by the scroll values. paintEvent draws from an image of the
 * page that is kept until MostrarPagina, a change of scale or a change of width makes it stale.
 */
#include "report/ui/vistapagina.h"

#include "report/pintorpagina.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {
constexpr int MARGEM = 8;  // px of work space around the page
}

TVistaPagina::TVistaPagina(QWidget* pai) : QAbstractScrollArea(pai)
{
    setObjectName(QStringLiteral("QRPreview"));
    // paintEvent fills the whole viewport itself, so the widget does not fill its own background.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(TPreviewRelatorio::PASSO_VERTICAL);
    horizontalScrollBar()->setSingleStep(TPreviewRelatorio::PASSO_HORIZONTAL);
    // With tracking on, the page follows the scroll bar while it is being dragged, not only when
    // it is released.
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TVistaPagina::MostrarPagina(const TPaginaRelatorio* pagina)
{
    m_pagina = pagina;
    // A new page makes the cached image stale even when the scale stays the same.
    m_imagemValida = false;
    Relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TVistaPagina::DefinirZoom(TModoZoom modo, int percentual)
{
    m_modo = modo;
    m_percentual = percentual;
    Relayout();
    viewport()->update();
}

void TVistaPagina::Relayout()
{
    // With no page, an A4 sheet of 210 by 297 mm is laid out, so the empty view still has a size.
    const QSizeF papel = m_pagina ? m_pagina->papel : QSizeF(210, 297);
    QSize vista = size() - QSize(2 * frameWidth(), 2 * frameWidth());
    // Fit to width leaves room for the vertical scroll bar the tall page will need.
    if (m_modo == TModoZoom::Largura)
        vista.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const double escala = TPreviewRelatorio::Escala(m_modo, m_percentual, papel, vista, logicalDpiX(), MARGEM);
    if (!qFuzzyCompare(escala, m_escala))
        m_imagemValida = false;
    m_escala = escala;
    const int w = qRound(papel.width() * m_escala) + 2 * MARGEM;
    const int h = qRound(papel.height() * m_escala) + 2 * MARGEM;
    // For example, a page 210 mm wide at 3 px/mm is 630 px, plus 16 px of margins, giving 646. In
    // a 500 px viewport the range is 0 to 146. When the page fits, the range is 0 to 0.
    horizontalScrollBar()->setRange(0, qMax(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

QRect TVistaPagina::RetanguloPagina() const
{
    const QSizeF papel = m_pagina ? m_pagina->papel : QSizeF(210, 297);
    const int w = qRound(papel.width() * m_escala);
    const int h = qRound(papel.height() * m_escala);
    // The page is centred only when it fits together with both margins. Otherwise it sits at the
    // margin minus the scroll value. For example, with w 630, a 500 px viewport and scroll 146, x
    // is -138, which leaves 8 px to the right of the page.
    const int x =
        w + 2 * MARGEM < viewport()->width() ? (viewport()->width() - w) / 2 : MARGEM - horizontalScrollBar()->value();
    const int y =
        h + 2 * MARGEM < viewport()->height() ? (viewport()->height() - h) / 2 : MARGEM - verticalScrollBar()->value();
    return QRect(x, y, w, h);
}

void TVistaPagina::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_pagina)
        return;
    const QRect r = RetanguloPagina();
    // The width check also redraws the image when the rectangle no longer matches the cached
    // image.
    if (!m_imagemValida || m_imagem.width() != r.width()) {
        m_imagem = ImagemPagina(*m_pagina, r.width());
        m_imagemValida = true;
    }
    p.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));  // shadow
    p.drawImage(r.topLeft(), m_imagem);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void TVistaPagina::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The Pagina and Largura modes take their scale from the view size, so every resize recomputes
    // the scale and the ranges.
    Relayout();
}

void TVistaPagina::scrollContentsBy(int, int)
{
    // RetanguloPagina reads the scroll values on every paint, so scrolling only needs a full
    // repaint.
    viewport()->update();
}
