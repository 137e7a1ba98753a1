#pragma once
// Entry of a decimal number with the comma: a point, typed on the main keys or the keypad
// or pasted, is taken as the comma instead of being dropped ("72.5" is 72,5, never 725).
#include <QRegularExpressionValidator>

class TValidadorDecimal : public QRegularExpressionValidator {
    Q_OBJECT
public:
    // `padrao` is what the box accepts once points are commas (digits and commas by default).
    explicit TValidadorDecimal(QObject* pai, const QString& padrao = QStringLiteral("[0-9,]*"));
    State validate(QString& texto, int& pos) const override;
};
