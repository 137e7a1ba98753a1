#include "store/ui/campomaiusculo.h"

#include <QAbstractButton>
#include <QKeyEvent>

TCampoMaiusculo::TCampoMaiusculo(int tamanho, QWidget* pai) : QLineEdit(pai)
{
    if (tamanho > 0)
        setMaxLength(tamanho);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            const int pos = cursorPosition();
            setText(maiusculo.left(maxLength()));
            setCursorPosition(pos);
        }
    });
}

bool EnterParaProximo(QObject* obj, QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(ev)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || qobject_cast<QAbstractButton*>(w))
        return false;  // Enter on a button presses it
    if (QWidget* janela = w->window()) {
        QWidget* proximo = w->nextInFocusChain();
        while (proximo && proximo != w
               && !(proximo->isEnabled() && proximo->isVisible() && (proximo->focusPolicy() & Qt::TabFocus)))
            proximo = proximo->nextInFocusChain();
        if (proximo && proximo != w && janela->isAncestorOf(proximo))
            proximo->setFocus(Qt::TabFocusReason);
    }
    return true;
}
