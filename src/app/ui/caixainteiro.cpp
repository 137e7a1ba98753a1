/*
 * A spin box that lets any text be typed and settles it on leaving: a non-number becomes the
 * minimum and a number out of range becomes the nearer bound.
 */
#include "app/ui/caixainteiro.h"

#include "common/formatos.h"

TCaixaInteiro::TCaixaInteiro(int minimo, int maximo, QWidget* pai) : QSpinBox(pai)
{
    setRange(minimo, maximo);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The value is signalled only when editing ends, not on each keystroke.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QValidator::State TCaixaInteiro::validate(QString& texto, int&) const
{
    // Any text may be typed; leaving the box decides what it counts as.
    int v = 0;
    // Intermediate rather than Invalid keeps every keystroke, and fixup rewrites the text later.
    return TextoParaInt(texto, &v) ? QValidator::Acceptable : QValidator::Intermediate;
}

int TCaixaInteiro::valueFromText(const QString& texto) const
{
    int v = 0;
    if (!TextoParaInt(texto, &v))
        return minimum();
    return qBound(minimum(), v, maximum());
}

void TCaixaInteiro::fixup(QString& texto) const
{
    // With the range 1..100, "abc" becomes "1" and "250" becomes "100".
    texto = QString::number(valueFromText(texto));
}
