/*
 * Shared look helpers: icons and pictures from the embedded SVG resources, the main background
 * colour, the title strip and the toolbar button. Each helper that reads a resource first runs
 * CarregarRecursos, which registers the resource set once per process.
 */
#include "common/ui/estilo.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

// The pictures live in a static library: pull them in on first use.
static void CarregarRecursos()
{
    // A function-local static initialiser runs only once, even across threads, so Q_INIT_RESOURCE
    // is not repeated.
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
    // The pixmap is made in device pixels and tagged with the ratio, so a 32×32 request on a
    // ratio-2 screen makes 64×64 pixels that draw as 32×32.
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

void PintarFundoPrincipal(QWidget* janela)
{
    QPalette pal = janela->palette();
    pal.setColor(QPalette::Window, CorFundoPrincipal());
    janela->setPalette(pal);
    // Without autoFillBackground, the Window colour is not painted behind the widget.
    janela->setAutoFillBackground(true);
}

QLabel* CriarFaixaTitulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(30);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 21px; border: 2px solid #9fb8ab;"
                       " border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #2f6b55, stop:0.5 #1d4e3c, stop:1 #143528); }"));
    return l;
}

QToolButton* CriarBotaoFerramenta(const QString& icone, const QString& dica, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setIcon(IconeAcao(icone));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setToolTip(dica);
    b->setStatusTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
