#include "common/ui/estilo.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library: pull them in on first use.
static void CarregarRecursos()
{
    static const bool feito = [] {
        Q_INIT_RESOURCE(icones);
        return true;
    }();
    (void)feito;
}

QIcon IconeAcao(const QString& nome)
{
    CarregarRecursos();
    return QIcon(QStringLiteral(":/icones/") + nome + QStringLiteral(".svg"));
}

QPixmap Figura(const QString& nome, const QSize& tamanho)
{
    const qreal razao = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(tamanho * razao);
    p.setDevicePixelRatio(razao);
    p.fill(Qt::transparent);
    CarregarRecursos();
    QSvgRenderer svg(QStringLiteral(":/icones/") + nome + QStringLiteral(".svg"));
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho)));
    return p;
}
