#include "common/ui/validadordecimal.h"

TValidadorDecimal::TValidadorDecimal(QObject* pai, const QString& padrao)
    : QRegularExpressionValidator(QRegularExpression(padrao), pai)
{
}

QValidator::State TValidadorDecimal::validate(QString& texto, int& pos) const
{
    // The box takes the changed text when it is not refused.
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return QRegularExpressionValidator::validate(texto, pos);
}
