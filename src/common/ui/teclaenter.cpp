/*
 * Decides what Enter does in a step-by-step dialog: press the focused button, or commit a spin
 * box's text and move the focus on.
 */
#include "common/ui/teclaenter.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

bool EnterAvanca(QWidget* janela, QEvent* ev, const std::function<void()>& avancar)
{
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(ev);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Masking out KeypadModifier lets keypad Enter count, while Ctrl, Alt or Shift held with it
    // refuse the key.
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget* foco = janela->focusWidget();
    if (qobject_cast<QPushButton*>(foco) || qobject_cast<QToolButton*>(foco)) {
        // Both button classes derive from QAbstractButton, so click emits the button's usual
        // signals as a mouse press would.
        static_cast<QAbstractButton*>(foco)->click();
    } else {
        if (auto* numero = qobject_cast<QAbstractSpinBox*>(foco))
            numero->interpretText();
        avancar();
    }
    tecla->accept();
    return true;
}
