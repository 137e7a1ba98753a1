/*
 * Converts numbers and dates between values and the program's decimal-comma text. Output goes
 * either through snprintf, whose separator is turned into a comma, or through ParaDecimal.
 * ParaDecimal extracts 15 significant digits and an exponent, which FloatParaTexto and
 * FormatarMascara lay out themselves. Input goes through LerNumero, a strict grammar check that
 * rewrites the separator to a point for std::from_chars.
 */
#include "common/formatos.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// snprintf follows LC_NUMERIC, which the program may have set to a comma locale;
// either way the separator ends up a comma.
QString ComVirgula(const char* texto)
{
    QString s = QString::fromLatin1(texto);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Decimal digits of |valor| rounded to 15 significant digits: digits "d1d2..." with the
// decimal point after `expoente + 1` digits (scientific exponent).
struct Decimal {
    char digitos[24];
    int n = 0;
    int expoente = 0;
    bool negativo = false;
};

Decimal ParaDecimal(double valor)
{
    Decimal d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", valor);
    const char* p = buf;
    if (*p == '-') {
        d.negativo = true;
        ++p;
    }
    // Only digits are kept, so the point or comma snprintf writes for the current locale is
    // skipped either way; 30.65625 gives "3.06562500000000e+01", digits 306562500000000, expoente
    // 1.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digitos[d.n++] = *p;
    if (*p)
        d.expoente = std::atoi(p + 1);
    // Trailing zeros are dropped, leaving 3065625 with n 7; a zero value keeps the single digit 0,
    // and its exponent is set to 0.
    while (d.n > 1 && d.digitos[d.n - 1] == '0')
        --d.n;
    if (d.n == 1 && d.digitos[0] == '0')
        d.expoente = 0;
    return d;
}

}  // namespace

QString FormatarFixo(double valor, int decimais)
{
    char buf[512];
    // Decimals are clamped to 0..30, so a negative count gives none.
    std::snprintf(buf, sizeof buf, "%.*f", qBound(0, decimais, 30), valor);
    return ComVirgula(buf);
}

QString Formatar(const char* formato, double valor)
{
    char buf[512];
    // Every point in the result becomes a comma, including any in the format's literal text.
    std::snprintf(buf, sizeof buf, formato, valor);
    return ComVirgula(buf);
}

QString Formatar(const char* formato, int valor)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, formato, valor);
    return QString::fromLatin1(buf);
}

QString FloatParaTexto(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (valor == 0)
        return QStringLiteral("0");
    const Decimal d = ParaDecimal(valor);
    QString s;
    if (d.negativo)
        s += QLatin1Char('-');
    // 1.5e-7 has digits 15 and expoente -7, giving 1,5E-7; 1e15 has expoente 15 and gives 1E15.
    if (d.expoente >= 15 || d.expoente < -5) {
        s += QLatin1Char(d.digitos[0]);
        if (d.n > 1) {
            s += QLatin1Char(',');
            s += QString::fromLatin1(d.digitos + 1, d.n - 1);
        }
        s += QLatin1Char('E') + QString::number(d.expoente);
        return s;
    }
    if (d.expoente < 0) {
        s += QStringLiteral("0,") + QString(-d.expoente - 1, QLatin1Char('0'));
        s += QString::fromLatin1(d.digitos, d.n);
        return s;
    }
    // 1523.87 has digits 152387 and expoente 3, giving the integer digits 1523 and 87 after the
    // comma; 70 pads its digit 7 with one zero.
    const int inteiros = d.expoente + 1;
    for (int i = 0; i < inteiros; ++i)
        s += QLatin1Char(i < d.n ? d.digitos[i] : '0');
    if (d.n > inteiros) {
        s += QLatin1Char(',');
        s += QString::fromLatin1(d.digitos + inteiros, d.n - inteiros);
    }
    return s;
}

QString FormatarMascara(double valor, const QString& mascara)
{
    QString m = mascara;
    const int secao = m.indexOf(QLatin1Char(';'));
    if (secao >= 0)
        m.truncate(secao);
    const int ponto = m.indexOf(QLatin1Char('.'));
    const QString parteInt = ponto >= 0 ? m.left(ponto) : m;
    const QString parteDec = ponto >= 0 ? m.mid(ponto + 1) : QString();
    // For "#,##0.00": parteInt "#,##0" and parteDec "00" give milhares true, minInt 1 and maxDec
    // 2; minDec is the position after the last '0' of the decimals, 2 here and 1 for "0.0#".
    const bool milhares = parteInt.contains(QLatin1Char(','));
    const int minInt = parteInt.count(QLatin1Char('0'));
    const int maxDec = parteDec.count(QLatin1Char('0')) + parteDec.count(QLatin1Char('#'));
    int minDec = 0;
    for (int i = 0; i < parteDec.size(); ++i)
        if (parteDec.at(i) == QLatin1Char('0'))
            minDec = i + 1;

    if (std::isnan(valor) || std::isinf(valor))
        return FloatParaTexto(valor);

    // Digits of the value at 15 significant digits, then rounded half away from zero
    // at the mask's last decimal.
    Decimal d = ParaDecimal(valor);
    // Integer and fraction digits as a plain string of digits with a point position.
    QByteArray digitos(d.digitos, d.n);
    int pos = d.expoente + 1;  // digits before the decimal point
    // A value below 1 gets leading zeros so that one digit stands before the point: 0.05 has
    // digits 5 and expoente -2, and becomes 005 with pos 1.
    if (pos <= 0) {
        digitos.prepend(QByteArray(1 - pos, '0'));
        pos = 1;
    }
    if (digitos.size() < pos)
        digitos.append(QByteArray(pos - digitos.size(), '0'));
    const int corte = pos + maxDec;
    // 1234.5678 with maxDec 2 cuts at 6, sees 7 and turns 123456 into 123457. A run of nines
    // carries: 9.996 with "0.00" becomes 999, then 000, then 1 is prepended and pos becomes 2,
    // giving 10,00.
    if (digitos.size() > corte) {
        const bool sobe = digitos.at(corte) >= '5';
        digitos.truncate(corte);
        if (sobe) {
            int i = corte - 1;
            while (i >= 0 && digitos[i] == '9') {
                digitos[i] = '0';
                --i;
            }
            if (i >= 0)
                digitos[i] = digitos[i] + 1;
            else {
                digitos.prepend('1');
                ++pos;
            }
        }
    }
    QByteArray inteiro = digitos.left(pos);
    QByteArray fracao = digitos.mid(pos);
    while (fracao.size() < minDec)
        fracao.append('0');
    // Decimals beyond minDec are kept only when they are not zero. A lone integer 0 is dropped
    // when the mask forces no integer digit, so "#.##" gives ,5 for 0.5.
    while (fracao.size() > minDec && fracao.endsWith('0'))
        fracao.chop(1);
    while (inteiro.size() > 1 && inteiro.startsWith('0'))
        inteiro.remove(0, 1);
    if (inteiro == "0" && minInt == 0)
        inteiro.clear();
    while (inteiro.size() < minInt)
        inteiro.prepend('0');

    QString s;
    bool zero = true;
    for (char c : inteiro + fracao)
        if (c != '0')
            zero = false;
    // A result made only of zeros gets no sign, so -0.001 with "0.00" shows 0,00.
    if (d.negativo && !zero)
        s += QLatin1Char('-');
    if (milhares && inteiro.size() > 3) {
        QString grupo;
        for (int i = 0; i < inteiro.size(); ++i) {
            // A point goes before each digit that has a multiple of three digits to its right:
            // 1234567 becomes 1.234.567.
            if (i > 0 && (inteiro.size() - i) % 3 == 0)
                grupo += QLatin1Char('.');
            grupo += QLatin1Char(inteiro.at(i));
        }
        s += grupo;
    } else {
        s += QString::fromLatin1(inteiro);
    }
    if (!fracao.isEmpty())
        s += QLatin1Char(',') + QString::fromLatin1(fracao);
    // An empty integer part with no decimals would leave nothing, so it shows as 0.
    if (s.isEmpty() || s == QLatin1String("-"))
        s = QStringLiteral("0");
    return s;
}

namespace {

bool LerNumero(const QString& texto, bool aceitaPonto, double* valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return false;
    QByteArray b = t.toLatin1();
    // Grammar: [sign] digits [sep digits] | [sign] sep digits, optional exponent.
    int i = 0;
    const int n = b.size();
    if (i < n && (b[i] == '+' || b[i] == '-'))
        ++i;
    const int inicioMantissa = i;
    int nd = 0;
    while (i < n && b[i] >= '0' && b[i] <= '9') {
        ++i;
        ++nd;
    }
    // The separator is rewritten to '.' in place because std::from_chars reads only a point. With
    // aceitaPonto false a point stops the scan, and "12.5" then fails the i != n check.
    if (i < n && (b[i] == ',' || (aceitaPonto && b[i] == '.'))) {
        b[i] = '.';
        ++i;
        while (i < n && b[i] >= '0' && b[i] <= '9') {
            ++i;
            ++nd;
        }
    }
    // At least one mantissa digit is required, so "," or "-" alone fails; an exponent marker also
    // needs digits after it.
    if (nd == 0)
        return false;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        ++i;
        if (i < n && (b[i] == '+' || b[i] == '-'))
            ++i;
        int ne = 0;
        while (i < n && b[i] >= '0' && b[i] <= '9') {
            ++i;
            ++ne;
        }
        if (ne == 0)
            return false;
    }
    if (i != n)
        return false;
    const char* inicio = b.constData();
    if (*inicio == '+')
        ++inicio;
    (void)inicioMantissa;
    double v = 0;
    const auto r = std::from_chars(inicio, b.constData() + n, v);
    if (r.ec != std::errc() || r.ptr != b.constData() + n || !std::isfinite(v))
        return false;
    *valor = v;
    return true;
}

}  // namespace

bool TextoParaFloat(const QString& texto, double* valor)
{
    return LerNumero(texto, false, valor);
}

bool TextoParaFloatLivre(const QString& texto, double* valor)
{
    return LerNumero(texto, true, valor);
}

double TextoParaFloatDef(const QString& texto, double padrao)
{
    double v = padrao;
    return TextoParaFloat(texto, &v) ? v : padrao;
}

bool TextoParaInt(const QString& texto, int* valor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    if (ok)
        *valor = v;
    return ok;
}

int TextoParaIntDef(const QString& texto, int padrao)
{
    int v = padrao;
    return TextoParaInt(texto, &v) ? v : padrao;
}

QString FormatarData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate TextoParaData(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    bool a = false, b = false, c = false;
    const int dia = partes[0].toInt(&a), mes = partes[1].toInt(&b), ano = partes[2].toInt(&c);
    if (!a || !b || !c)
        return QDate();
    // QDate gives an invalid date for an impossible one such as 31/02/2024; a two-digit year stays
    // that year (24, not 2024).
    return QDate(ano, mes, dia);
}
