/*
 * Shifts the relative cell references of an A1 formula in one pass over its characters. Quoted
 * texts, quoted sheet names, bracketed references and words that are not references are copied
 * unchanged. Each reference is parsed, moved and written back. The helpers classify single bytes
 * and turn a column number back into letters.
 */
#include "export/formulas.h"

#include <cctype>

namespace {
bool Letra(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool Digito(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool ParteDeNome(char c)
{
    // Bytes with the high bit set count as name characters, so the UTF-8 letters of a name do not
    // split the word.
    return Letra(c) || Digito(c) || c == '_' || c == '.' || (c & 0x80);
}

// Converts a column number to letters in base 26 with no zero digit. For 28, (28-1)%26=1 gives
// 'B'; then c=27/26=1 gives 'A', so the result is "AB".
std::string Coluna(int c)
{
    std::string s;
    for (; c > 0; c = (c - 1) / 26)
        s.insert(s.begin(), char('A' + (c - 1) % 26));
    return s;
}

// A moved row or column beyond these bounds, or below 1, is written as #REF!.
constexpr int kMaxLinha = 1048576;
constexpr int kMaxColuna = 16384;
}  // namespace

std::string DeslocarFormula(const std::string& f, int dLinhas, int dColunas)
{
    std::string r;
    r.reserve(f.size() + 8);
    size_t i = 0;
    const size_t n = f.size();
    while (i < n) {
        const char c = f[i];
        if (c == '"' || c == '\'') {  // a text or a quoted sheet name, doubled quotes inside
            const size_t inicio = i++;
            while (i < n) {
                if (f[i] == c) {
                    if (i + 1 < n && f[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            r.append(f, inicio, i - inicio);
            continue;
        }
        if (c == '[') {  // structured or external reference: as it is
            const size_t fim = f.find(']', i);
            const size_t ate = fim == std::string::npos ? n : fim + 1;
            r.append(f, i, ate - i);
            i = ate;
            continue;
        }
        // A reference can only start a word. After a letter, digit, '_', '.' or high byte nothing
        // starts, so the 'B' in "XB2" is not read as a reference.
        const bool inicioDeNome = (Letra(c) || c == '$') && (i == 0 || !ParteDeNome(f[i - 1]));
        if (!inicioDeNome) {
            r += c;
            ++i;
            continue;
        }
        // A cell reference: [$]letters[$]digits, not followed by a name character or '('.
        size_t j = i;
        const bool colAbs = f[j] == '$';
        if (colAbs)
            ++j;
        const size_t iniLetras = j;
        while (j < n && Letra(f[j]))
            ++j;
        const size_t nLetras = j - iniLetras;
        const bool linAbs = j < n && f[j] == '$';
        if (linAbs)
            ++j;
        const size_t iniDigitos = j;
        while (j < n && Digito(f[j]))
            ++j;
        const size_t nDigitos = j - iniDigitos;
        // "LOG10(" fails on the '(' and "Sheet1!" on the '!', so functions and sheet names pass
        // through unchanged. More than three letters or seven digits also makes the word a name.
        const bool referencia = nLetras >= 1 && nLetras <= 3 && nDigitos >= 1 && nDigitos <= 7
                                && !(j < n && (ParteDeNome(f[j]) || f[j] == '(' || f[j] == '!'));
        if (!referencia) {
            // Not a reference (a function or a name): copy the whole word.
            size_t k = i + (colAbs ? 1 : 0);
            while (k < n && ParteDeNome(f[k]))
                ++k;
            if (k == i)
                k = i + 1;
            r.append(f, i, k - i);
            i = k;
            continue;
        }
        int col = 0;
        for (size_t k = iniLetras; k < iniLetras + nLetras; ++k)
            col = col * 26 + (std::toupper(static_cast<unsigned char>(f[k])) - 'A' + 1);
        int lin = std::stoi(f.substr(iniDigitos, nDigitos));
        // With dLinhas 3 and dColunas 1, B2 becomes C5 and $B2 becomes $B5, while $B$2 stays.
        if (!colAbs)
            col += dColunas;
        if (!linAbs)
            lin += dLinhas;
        if (col < 1 || col > kMaxColuna || lin < 1 || lin > kMaxLinha)
            r += "#REF!";
        else {
            if (colAbs)
                r += '$';
            r += Coluna(col);
            if (linAbs)
                r += '$';
            r += std::to_string(lin);
        }
        i = j;
    }
    return r;
}
