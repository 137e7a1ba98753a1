/*
 * Paints the run dialogs' icons with QPainter, with antialiasing, on transparent pixmaps. The
 * sensor state is a coloured disc with a white mark, the athlete a stick figure with raised arms
 * above a mat line, and the clock a white face with two hands and a button on top. Each call
 * paints and returns a new pixmap of fixed size: 40, 64 or 48 pixels square.
 */
#include "measure/ui/figurascoleta.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QPixmap Tela(int w, int h)
{
    QPixmap p(w, h);
    // Filled transparent, so only the drawn shapes cover the dialog's background.
    p.fill(Qt::transparent);
    return p;
}
}  // namespace

QPixmap FiguraSensor(TFiguraSensor estado)
{
    QPixmap p = Tela(40, 40);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QColor cor;
    switch (estado) {
    case TFiguraSensor::Encontrado:
        // Green for found, red for not found, grey for disabled; the disc's ring is the same
        // colour darkened.
        cor = QColor(0, 170, 0);
        break;
    case TFiguraSensor::NaoEncontrado:
        cor = QColor(200, 0, 0);
        break;
    case TFiguraSensor::Desabilitado:
        cor = QColor(140, 140, 140);
        break;
    }
    g.setPen(QPen(cor.darker(150), 2));
    g.setBrush(cor);
    g.drawEllipse(QRectF(4, 4, 32, 32));
    // The mark is a check for found, a cross for not found and a horizontal bar when disabled.
    g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    if (estado == TFiguraSensor::Encontrado) {
        g.drawLine(QPointF(12, 21), QPointF(18, 27));
        g.drawLine(QPointF(18, 27), QPointF(29, 13));
    } else if (estado == TFiguraSensor::NaoEncontrado) {
        g.drawLine(QPointF(13, 13), QPointF(27, 27));
        g.drawLine(QPointF(27, 13), QPointF(13, 27));
    } else {
        g.drawLine(QPointF(12, 20), QPointF(28, 20));
    }
    return p;
}

QPixmap FiguraAtleta()
{
    QPixmap p = Tela(64, 64);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor verde(29, 78, 60);
    g.setPen(QPen(verde, 4, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(verde);
    // The head sits at the top; the arms rise from the shoulders at y 22 and the legs spread from
    // the hip at y 36 down to y 48, above the mat at y 60.
    g.drawEllipse(QPointF(32, 10), 6, 6);
    g.drawLine(QPointF(32, 17), QPointF(32, 36));  // trunk
    g.drawLine(QPointF(32, 22), QPointF(20, 12));  // arms up
    g.drawLine(QPointF(32, 22), QPointF(44, 12));
    g.drawLine(QPointF(32, 36), QPointF(24, 48));  // legs
    g.drawLine(QPointF(32, 36), QPointF(40, 48));
    g.setPen(QPen(QColor(90, 90, 90), 3));
    g.drawLine(QPointF(10, 60), QPointF(54, 60));  // the mat
    return p;
}

QPixmap FiguraRelogio()
{
    QPixmap p = Tela(48, 48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(29, 78, 60), 3));
    g.setBrush(Qt::white);
    // The face sits slightly below centre to leave room for the button line drawn at y 3; one hand
    // points straight up and the other down to the right.
    g.drawEllipse(QRectF(4, 6, 40, 40));
    g.drawLine(QPointF(24, 26), QPointF(24, 13));
    g.drawLine(QPointF(24, 26), QPointF(33, 31));
    g.drawLine(QPointF(20, 3), QPointF(28, 3));
    return p;
}
