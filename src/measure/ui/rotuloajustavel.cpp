/*
 * Gives a label a font size that fits its text. TamanhoQueCabe searches downward, one pixel at a
 * time, for the largest size at which every sample fits. paintEvent uses it to draw a text that is
 * too wide in a smaller font. It does not change the label's own font.
 */
#include "measure/ui/rotuloajustavel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

TRotuloAjustavel::TRotuloAjustavel(const QString& texto, QWidget* pai) : QLabel(texto, pai) {}

int TRotuloAjustavel::TamanhoQueCabe(QFont fonte, const QStringList& amostras, int largura, int maximo, int minimo)
{
    // With maximo 20 and minimo 8 it tries 20 down to 9; if none fits it returns 8 without testing
    // it.
    int tamanho = qMax(minimo, maximo);
    for (; tamanho > minimo; --tamanho) {
        fonte.setPixelSize(tamanho);
        const QFontMetrics m(fonte);
        bool cabe = true;
        for (const QString& a : amostras)
            cabe = cabe && m.horizontalAdvance(a) <= largura;
        if (cabe)
            break;
    }
    return tamanho;
}

void TRotuloAjustavel::paintEvent(QPaintEvent* ev)
{
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString t = text();
    // A text that fits, or an empty text, is drawn normally by QLabel.
    if (t.isEmpty() || fontMetrics().horizontalAdvance(t) <= area.width()) {
        QLabel::paintEvent(ev);
        return;
    }
    QFont f = font();
    // A font set in points reports a pixel size of -1, so the resolved size is used as the start.
    const int atual = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    f.setPixelSize(TamanhoQueCabe(f, {t}, area.width(), atual));
    QPainter p(this);
    p.setFont(f);
    style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), t, foregroundRole());
}
