#include "measure/ui/filtroteclado.h"

#include "measure/teclado.h"

#include <QApplication>
#include <QKeyEvent>

void TFiltroTeclado::Instalar()
{
    static TFiltroTeclado* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new TFiltroTeclado(qApp);
    qApp->installEventFilter(filtro);
}

bool TFiltroTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        // A key event reaches the filter once per object it travels through; only the
        // state matters, so repeats are harmless.
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Escape && (k->modifiers() & Qt::ShiftModifier))
            EstadoTeclas().Pressionar(Qt::Key_Shift);
        EstadoTeclas().Pressionar(k->key());
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->isAutoRepeat())  // a held key repeats as release+press pairs: still held
            break;
        EstadoTeclas().Soltar(k->key());
        if (k->key() != Qt::Key_Shift && !(k->modifiers() & Qt::ShiftModifier))
            EstadoTeclas().Soltar(Qt::Key_Shift);
        break;
    }
    case QEvent::ApplicationDeactivate:
        EstadoTeclas().SoltarTodas();
        break;
    default:
        break;
    }
    return QObject::eventFilter(alvo, evento);
}
