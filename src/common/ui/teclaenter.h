#pragma once
// Enter in a dialog, as every dialog of the program takes it. Inline, so that a test which
// compiles one window from its sources needs nothing more.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

// Enter or Return without modifiers: a focused button of `janela` is pressed, any other
// control hands the focus on through `avancar` (the dialog's focusNextChild). True when `ev`
// was such a key, now accepted; otherwise nothing happened.
inline bool EnterAvanca(QWidget* janela, QKeyEvent* ev, const std::function<void()>& avancar)
{
    if ((ev->key() != Qt::Key_Return && ev->key() != Qt::Key_Enter) || ev->modifiers() != Qt::NoModifier)
        return false;
    if (auto* botao = qobject_cast<QAbstractButton*>(janela->focusWidget()))
        botao->click();  // a focused button is pressed
    else
        avancar();
    ev->accept();
    return true;
}
