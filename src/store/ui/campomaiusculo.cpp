/*
 * Line edit that rewrites each user edit in capitals, keeping the caret in place and the text
 * within the size limit.
 */
#include "store/ui/campomaiusculo.h"

TCampoMaiusculo::TCampoMaiusculo(int tamanho, QWidget* pai) : QLineEdit(pai)
{
    if (tamanho > 0)
        setMaxLength(tamanho);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            // textEdited is not emitted by setText, so this rewrite does not re-enter the lambda;
            // the caret is saved because setText moves it to the end.
            const int pos = cursorPosition();
            setText(maiusculo.left(maxLength()));
            setCursorPosition(pos);
        }
    });
}
