/*
 * Progress windows for work that runs on the GUI thread itself. TfrmProgBar is driven as Iniciar,
 * then Posicionar at each step, then Fechar, while the operation polls Cancelado;
 * PermitirCancelar, called around that sequence, makes the window modal and shows Cancelar. No
 * event loop runs during the work, so each update repaints at once and events are pumped only
 * where a click must get through. TfrmProgBarMulti is a label, a bar and a second label, reset by
 * Iniciar and moved one step at a time by Avancar.
 */
#include "common/ui/frmprogbar.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed 180×24 bar without percentage text, the same in both windows.
QProgressBar* NovaBarra(QWidget* pai)
{
    auto* b = new QProgressBar(pai);
    b->setFixedSize(180, 24);
    b->setTextVisible(false);
    return b;
}
}  // namespace

TfrmProgBar::TfrmProgBar(QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("Gerando gráfico..."));
    pbProgresso = NovaBarra(this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setVisible(false);
    // The flag is set only here and by reject; Iniciar and PermitirCancelar clear it, so a cancel
    // from an earlier operation is not carried into the next one.
    connect(btCancelar, &QPushButton::clicked, this, [this] { m_cancelado = true; });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(pbProgresso);
    l->addWidget(btCancelar, 0, Qt::AlignHCenter);
    // Sized with the button hidden; PermitirCancelar refits the window when the button appears or
    // goes.
    setFixedSize(sizeHint());
}

void TfrmProgBar::PermitirCancelar(bool permitir)
{
    m_cancelado = false;
    const bool visivel = isVisible();
    if (visivel)
        hide();  // the modality changes only while hidden
    setWindowModality(permitir ? Qt::ApplicationModal : Qt::NonModal);
    btCancelar->setVisible(permitir);
    setFixedSize(sizeHint());
    if (visivel) {
        show();
        raise();
    }
}

// Not calling QDialog::reject keeps Esc from hiding the window, so only Fechar closes it.
void TfrmProgBar::reject()
{
    // Esc cancels what may be cancelled; the window itself is closed by its operation.
    if (btCancelar->isVisible())
        m_cancelado = true;
}

void TfrmProgBar::Iniciar(const QString& titulo, int minimo, int maximo)
{
    m_cancelado = false;
    setWindowTitle(titulo);
    // A maximum below the minimum is raised to it: Iniciar(t, 10, 5) gives the range 10..10.
    pbProgresso->setRange(minimo, qMax(minimo, maximo));
    pbProgresso->setValue(minimo);
    if (Posicionar_)
        Posicionar_(this);
    show();
    raise();
    // Lets the window appear and paint while clicks and keys stay queued, since the work that
    // follows blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgBar::Posicionar(int posicao)
{
    pbProgresso->setValue(posicao);
    // The operation runs on this thread: let the bar repaint (and, when it may be cancelled,
    // the click on Cancelar through: the window is modal then, nothing else is reached).
    if (isVisible()) {
        pbProgresso->repaint();
        if (btCancelar->isVisible())
            QApplication::processEvents();
    }
}

void TfrmProgBar::Fechar()
{
    hide();
    // Checks the explicit hidden flag rather than isVisible, which is false for every child once
    // the window is hidden.
    if (!btCancelar->isHidden())  // (hidden with its window, the button is not "visible")
        PermitirCancelar(false);
}

TfrmProgBarMulti::TfrmProgBarMulti(QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("Exportando..."));
    lbTexto = new QLabel(this);
    lbCriando = new QLabel(QStringLiteral("Criando Pasta de trabalho"), this);
    lbCriando->setVisible(false);
    pbProgresso = NovaBarra(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(lbTexto);
    l->addWidget(pbProgresso);
    l->addWidget(lbCriando);
    setFixedWidth(220);
}

void TfrmProgBarMulti::Iniciar(int maximo)
{
    // A negative count gives the range 0..0.
    pbProgresso->setRange(0, qMax(0, maximo));
    pbProgresso->setValue(0);
}

void TfrmProgBarMulti::Avancar()
{
    // Clamped at the maximum: after Iniciar(3), a fourth Avancar leaves the bar at 3.
    pbProgresso->setValue(qMin(pbProgresso->value() + 1, pbProgresso->maximum()));
    if (isVisible())
        pbProgresso->repaint();
}

void TfrmProgBarMulti::MostrarCriando(bool mostrar)
{
    lbCriando->setVisible(mostrar);
    if (isVisible())
        lbCriando->repaint();
}
