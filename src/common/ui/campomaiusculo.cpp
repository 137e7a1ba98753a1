/*
 * Makes text boxes turn their contents into capitals as they are edited, by connecting a handler
 * to each box's own change signal. TCampoMaiusculo is a line box set up this way, with an optional
 * length limit.
 */
#include "common/ui/campomaiusculo.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

void ForcarMaiusculas(QLineEdit* caixa)
{
    // textEdited fires only on user edits, so the setText inside does not run this handler again.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t) {
            const int pos = caixa->cursorPosition();
            caixa->setText(maiusculo);  // cut to the box's limit
            caixa->setCursorPosition(pos);
        }
    });
}

void ForcarMaiusculas(QPlainTextEdit* caixa, int limite)
{
    QObject::connect(caixa, &QPlainTextEdit::textChanged, caixa, [caixa, limite] {
        const QString t = caixa->toPlainText();
        const QString maiusculo = t.toUpper().left(limite);
        if (maiusculo != t) {
            const int pos = caixa->textCursor().position();
            // textChanged also fires on setPlainText, so signals are blocked while the text is
            // replaced to avoid re-entering this handler.
            const QSignalBlocker b(caixa);
            caixa->setPlainText(maiusculo);
            QTextCursor c = caixa->textCursor();
            c.setPosition(qMin(pos, maiusculo.size()));
            caixa->setTextCursor(c);
        }
    });
}

TCampoMaiusculo::TCampoMaiusculo(int tamanho, QWidget* pai) : QLineEdit(pai)
{
    if (tamanho > 0)
        setMaxLength(tamanho);
    ForcarMaiusculas(this);
}
