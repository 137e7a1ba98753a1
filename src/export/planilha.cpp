/*
 * Holds one sheet as a grid of cells, 1-based and grown on demand as cells are written or
 * formatted. Each cell carries a typed value and a format. TextoExibido turns a cell into the text
 * it shows, and AjustarColunas and AlturasLinhas turn that text into estimated column widths and
 * row heights. The writer can then store those sizes with the sheet.
 */
#include "export/planilha.h"

#include "common/formatos.h"

#include <algorithm>

QString TextoParaPlanilha(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        const ushort u = ch.unicode();
        // Drops the characters XML 1.0 does not allow: controls below 0x20 other than tab, LF and
        // CR, and U+FFFE and U+FFFF. For example, "A\x01B" becomes "AB".
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        if (ch.isHighSurrogate()) {
            // A surrogate is kept only as a complete pair; a lone high or low surrogate is
            // dropped.
            if (i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
                r += ch;
                r += texto.at(++i);
            }
            continue;
        }
        if (ch.isLowSurrogate())
            continue;
        r += ch;
    }
    return r;
}

TCelula& TPlanilha::Obter(int linha, int coluna)
{
    Q_ASSERT(linha >= 1 && coluna >= 1);
    if (m_linhas.size() < linha)
        m_linhas.resize(linha);
    auto& l = m_linhas[linha - 1];
    if (l.size() < coluna)
        l.resize(coluna);
    // m_colunas follows the widest row, so Colunas() covers every cell written.
    m_colunas = std::max(m_colunas, coluna);
    return l[coluna - 1];
}

const TCelula* TPlanilha::Celula(int linha, int coluna) const
{
    if (linha < 1 || linha > m_linhas.size())
        return nullptr;
    const auto& l = m_linhas.at(linha - 1);
    if (coluna < 1 || coluna > l.size())
        return nullptr;
    const TCelula& c = l.at(coluna - 1);
    // A cell created only by growing the grid, with no value type but Intocada and no format,
    // reads as absent. A cell set by EscreverVazio is returned.
    if (c.valor.tipo == TValorCelula::Intocada && c.formato.Vazio())
        return nullptr;
    return &c;
}

void TPlanilha::EscreverTexto(int linha, int coluna, const QString& texto)
{
    TValorCelula& v = Obter(linha, coluna).valor;
    // Each writer resets the other fields, so a cell holds exactly one value.
    v.tipo = TValorCelula::Texto;
    v.texto = TextoParaPlanilha(texto);
    v.numero = 0;
}

void TPlanilha::EscreverInteiro(int linha, int coluna, qint64 valor)
{
    TValorCelula& v = Obter(linha, coluna).valor;
    v.tipo = TValorCelula::Inteiro;
    v.texto.clear();
    v.numero = double(valor);
}

void TPlanilha::EscreverNumero(int linha, int coluna, double valor)
{
    TValorCelula& v = Obter(linha, coluna).valor;
    v.tipo = TValorCelula::Numero;
    v.texto.clear();
    v.numero = valor;
}

void TPlanilha::EscreverVazio(int linha, int coluna)
{
    TValorCelula& v = Obter(linha, coluna).valor;
    v.tipo = TValorCelula::Vazia;
    v.texto.clear();
    v.numero = 0;
}

void TPlanilha::EscreverVazios(int l1, int c1, int l2, int c2)
{
    for (int l = l1; l <= l2; ++l)
        for (int c = c1; c <= c2; ++c)
            EscreverVazio(l, c);
}

template <typename F>
void TPlanilha::ParaFaixa(int l1, int c1, int l2, int c2, F f)
{
    // Ranges are inclusive on both ends, and every cell in them is created.
    for (int l = l1; l <= l2; ++l)
        for (int c = c1; c <= c2; ++c)
            f(Obter(l, c).formato);
}

void TPlanilha::Girar90(int l1, int c1, int l2, int c2)
{
    ParaFaixa(l1, c1, l2, c2, [](TFormatoCelula& f) { f.girar90 = true; });
}

void TPlanilha::Centralizar(int l1, int c1, int l2, int c2)
{
    ParaFaixa(l1, c1, l2, c2, [](TFormatoCelula& f) { f.centralizar = true; });
}

void TPlanilha::Negrito(int l1, int c1, int l2, int c2)
{
    ParaFaixa(l1, c1, l2, c2, [](TFormatoCelula& f) { f.negrito = true; });
}

void TPlanilha::FormatoNumero(int l1, int c1, int l2, int c2, const QString& codigo)
{
    ParaFaixa(l1, c1, l2, c2, [&codigo](TFormatoCelula& f) { f.codigoNumero = codigo; });
}

QString TPlanilha::TextoExibido(const TCelula& c)
{
    switch (c.valor.tipo) {
    case TValorCelula::Texto:
        return c.valor.texto;
    case TValorCelula::Inteiro:
    case TValorCelula::Numero:
        // A number format takes precedence; otherwise whole numbers show without decimals and
        // other numbers go through FloatParaTexto.
        if (!c.formato.codigoNumero.isEmpty())
            return FormatarMascara(c.valor.numero, c.formato.codigoNumero);
        if (c.valor.tipo == TValorCelula::Inteiro)
            return QString::number(qint64(c.valor.numero));
        return FloatParaTexto(c.valor.numero);
    default:
        return QString();
    }
}

// Width of a text in character units of the default font (the width of a digit): narrow
// and wide letters weigh less and more, bold a little more, plus the cell's margins.
static double LarguraTexto(const QString& texto, bool negrito)
{
    double maior = 0;
    // Only the widest line of a multi-line text counts.
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        double w = 0;
        for (const QChar ch : linha) {
            if (QStringLiteral("iljtfrI.,:;'!|() ").contains(ch))
                w += 0.55;
            else if (QStringLiteral("mwMW@%").contains(ch))
                w += 1.5;
            else if (ch.isUpper())
                w += 1.2;
            else
                w += 1.0;
        }
        maior = std::max(maior, w);
    }
    // Example: "Idade" weighs 0.55 + 4 × 1.0 = 4.55; bold gives 4.914.
    if (negrito)
        maior *= 1.08;
    return maior;
}

void TPlanilha::AjustarColunas(int coluna1, int coluna2, int linha1, int linha2)
{
    constexpr double margem = 1.3;
    constexpr double alturaLinha = 2.2;  // a rotated text is one line of text wide
    for (int c = coluna1; c <= coluna2; ++c) {
        double largura = 0;
        for (int l = linha1; l <= linha2; ++l) {
            const TCelula* cel = Celula(l, c);
            if (!cel)
                continue;
            const QString t = TextoExibido(*cel);
            if (t.isEmpty())
                continue;
            // A rotated cell needs only one line height of width, whatever its length; others take
            // the text weight plus margin, so bold "Idade" needs 6.214.
            const double w = cel->formato.girar90 ? alturaLinha : LarguraTexto(t, cel->formato.negrito) + margem;
            largura = std::max(largura, w);
        }
        if (largura <= 0)
            continue;
        // 255 characters is the widest a column may be.
        largura = std::min(largura, 255.0);
        auto it = std::find_if(m_larguras.begin(), m_larguras.end(), [c](const TLargura& x) { return x.coluna == c; });
        // A column fitted again keeps a single entry with its newest width.
        if (it != m_larguras.end())
            it->largura = largura;
        else
            m_larguras.append({c, largura});
    }
    // Sorted by column so the widths are listed in column order.
    std::sort(m_larguras.begin(), m_larguras.end(),
              [](const TLargura& a, const TLargura& b) { return a.coluna < b.coluna; });
}

QVector<TPlanilha::TAltura> TPlanilha::AlturasLinhas() const
{
    // A character unit is the width of a digit of the default font: 7 pixels, 5.25 points.
    constexpr double pontosPorCaractere = 5.25;
    constexpr double alturaPadrao = 15.0;
    QVector<TAltura> r;
    for (int l = 1; l <= Linhas(); ++l) {
        double maior = 0;
        for (int c = 1; c <= Colunas(); ++c) {
            const TCelula* cel = Celula(l, c);
            if (!cel || !cel->formato.girar90)
                continue;
            const QString t = TextoExibido(*cel);
            if (!t.isEmpty())
                maior = std::max(maior, LarguraTexto(t, cel->formato.negrito) * pontosPorCaractere + 6.0);
        }
        // Rows that fit the default 15 points are left out, and 409 points is the tallest a row
        // may be.
        if (maior > alturaPadrao)
            r.append({l, std::min(maior, 409.0)});
    }
    return r;
}
