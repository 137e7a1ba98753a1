/*
 * Fills one worksheet of a spreadsheet template, an OOXML package, with a TPlanilha and writes the
 * result as a new workbook. Gravar copies the template to a temporary file beside the target
 * through TArquivoDestino and opens it as a package. It strips the calculation chain and any macro
 * project, with their relations and content-type overrides, and then rewrites the sheets. The
 * chosen sheet goes through TFolhaXml, which indexes existing rows and cells in ordered maps so
 * new ones are inserted in place; cached formula results are dropped on every worksheet. Formats
 * are derived through TEstilosXml, the workbook recalculates on load, and the package is renamed
 * into place only once it is closed.
 */
#include "export/escritormodelo.h"

#include "export/arquivodestino.h"
#include "export/estilosxml.h"
#include "export/formulas.h"
#include "export/localec.h"
#include "export/pacoteooxml.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using xmlu::Filho;
using xmlu::MesmoPrefixo;
using xmlu::Nome;

// Parses an A1-style reference, skipping '$' marks; letters of either case count 1 to 26 through
// their low five bits, so "$AB$12" gives column 28, row 12. True only when both parts are positive
// and nothing follows the digits: "A0" or "A1:B2" give false, though what was parsed is still
// written out.
bool LerReferencia(const char* s, int* coluna, int* linha)
{
    int c = 0;
    int l = 0;
    const char* p = s;
    while (*p == '$')
        ++p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        c = c * 26 + ((*p & 0x1F));
        ++p;
    }
    while (*p == '$')
        ++p;
    while (*p >= '0' && *p <= '9') {
        l = l * 10 + (*p - '0');
        ++p;
    }
    if (coluna)
        *coluna = c;
    if (linha)
        *linha = l;
    return c > 0 && l > 0 && *p == 0;
}

// Bijective base 26: for 28, (27 % 26) gives 'B', then c = 27 / 26 = 1 gives 'A', so
// Referencia(28, 3) is "AB3". Column 0 yields only the row digits.
std::string Referencia(int coluna, int linha)
{
    std::string letras;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.insert(letras.begin(), char('A' + (c - 1) % 26));
    return letras + std::to_string(linha);
}

std::string TextoNumero(double v)
{
    // Shortest text that reads back as the same double; QString::number ignores the locale, so the
    // decimal mark is a point, and large or small values may take an exponent ("1e+21").
    return QString::number(v, 'g', QLocale::FloatingPointShortest).toStdString();
}

std::string TextoInteiro(qint64 v)
{
    return std::to_string(v);
}

// A cell keeps a formula and loses its cached result, so that it is recalculated.
bool DescartarValoresDeFormulas(pugi::xml_node sheetData)
{
    // Only cells with an f child are touched; removing t as well drops the type of the cached
    // result (a string result, say), so the cell is left as a plain formula. The result tells the
    // caller whether the part must be rewritten.
    bool mudou = false;
    for (pugi::xml_node row = sheetData.first_child(); row; row = row.next_sibling()) {
        if (!Nome(row, "row"))
            continue;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Nome(c, "c") || !Filho(c, "f"))
                continue;
            // The first v is looked up again after each removal, so duplicates go too.
            for (pugi::xml_node v = Filho(c, "v"); v; v = Filho(c, "v")) {
                c.remove_child(v);
                mudou = true;
            }
            if (c.attribute("t")) {
                c.remove_attribute("t");
                mudou = true;
            }
        }
    }
    return mudou;
}

// Marks the data sheet as the selected tab (and no other one).
bool SelecionarAba(pugi::xml_node raiz, bool selecionada)
{
    // Only the first sheetView is examined; a sheet without sheetViews is left unchanged and
    // reports no change.
    bool mudou = false;
    const pugi::xml_node views = Filho(raiz, "sheetViews");
    for (pugi::xml_node v = views.first_child(); v; v = v.next_sibling()) {
        if (!Nome(v, "sheetView"))
            continue;
        pugi::xml_attribute a = v.attribute("tabSelected");
        if (selecionada && !a.as_bool()) {
            (a ? a : v.append_attribute("tabSelected")).set_value("1");
            mudou = true;
        } else if (!selecionada && a) {
            v.remove_attribute(a);
            mudou = true;
        }
        break;  // the first view is the one shown
    }
    return mudou;
}

// The data sheet's XML while its cells are written.
class TFolhaXml {
public:
    TFolhaXml(pugi::xml_document& doc, TEstilosXml& estilos) : m_estilos(estilos)
    {
        // A sheet without sheetData gets one before the first element found, in this order, among
        // those that follow it in a worksheet, or at the end when none is present; the name is
        // built by MesmoPrefixo from the root.
        m_raiz = doc.document_element();
        m_dados = Filho(m_raiz, "sheetData");
        if (!m_dados) {
            pugi::xml_node antes = Filho(m_raiz, "sheetCalcPr");
            for (const char* n :
                 {"sheetProtection", "protectedRanges",  "scenarios",     "autoFilter",  "sortState",
                  "dataConsolidate", "customSheetViews", "mergeCells",    "phoneticPr",  "conditionalFormatting",
                  "dataValidations", "hyperlinks",       "printOptions",  "pageMargins", "pageSetup",
                  "headerFooter",    "drawing",          "legacyDrawing", "tableParts",  "extLst"}) {
                if (antes)
                    break;
                antes = Filho(m_raiz, n);
            }
            const std::string nome = MesmoPrefixo(m_raiz, "sheetData");
            m_dados = antes ? m_raiz.insert_child_before(nome.c_str(), antes) : m_raiz.append_child(nome.c_str());
        }
    }

    // Drops every row and the merged ranges that referred to them; it must run before Indexar,
    // which fills the row map from the rows present.
    void Limpar()
    {
        while (pugi::xml_node r = Filho(m_dados, "row"))
            m_dados.remove_child(r);
        if (pugi::xml_node m = Filho(m_raiz, "mergeCells"))
            m_raiz.remove_child(m);
    }

    void Indexar()
    {
        int proxima = 1;
        for (pugi::xml_node r = m_dados.first_child(); r; r = r.next_sibling()) {
            if (!Nome(r, "row"))
                continue;
            // A row without a usable r takes the number after the previous row: rows r=3, none,
            // r=7 become 3, 4, 7, and the number is written into the row.
            int n = r.attribute("r").as_int(0);
            if (n <= 0) {
                n = proxima;
                r.append_attribute("r").set_value(n);
            }
            m_linhas[n] = r;
            proxima = n + 1;
        }
        // Styled column ranges are kept for EstiloPadrao, which gives new cells their column's
        // style.
        if (pugi::xml_node cols = Filho(m_raiz, "cols")) {
            for (pugi::xml_node c = cols.first_child(); c; c = c.next_sibling())
                if (Nome(c, "col") && c.attribute("style"))
                    m_estilosColunas.push_back(
                        {c.attribute("min").as_int(), c.attribute("max").as_int(), c.attribute("style").as_int()});
        }
    }

    // Rows are created only when one of their cells exists in the sheet, so blank rows of the data
    // add nothing. Heights, widths and shared formulas follow the cells, because
    // RefazerCompartilhadas needs every overwritten master noted first. Rows left empty are then
    // pruned, and the dimension is computed last, from what remains.
    void Escrever(const TPlanilha& folha)
    {
        for (int l = 1; l <= folha.Linhas(); ++l) {
            pugi::xml_node row;
            for (int c = 1; c <= folha.Colunas(); ++c) {
                const TCelula* cel = folha.Celula(l, c);
                if (!cel)
                    continue;
                if (!row)
                    row = Linha(l, true);
                EscreverCelula(row, l, c, *cel);
            }
        }
        for (const auto& a : folha.AlturasLinhas()) {
            pugi::xml_node row = Linha(a.linha, true);
            // Heights are in points with two decimals; customHeight makes the spreadsheet keep
            // them.
            Definir(row, "ht", QString::number(a.pontos, 'f', 2).toStdString());
            Definir(row, "customHeight", "1");
        }
        AjustarLarguras(folha.Larguras());
        RefazerCompartilhadas();
        // Rows left empty and without formats go.
        for (auto it = m_linhas.begin(); it != m_linhas.end();) {
            pugi::xml_node r = it->second;
            // A row stays when it still has cells or carries a style, height, hidden flag or
            // outline level.
            if (!r.first_child() && !r.attribute("s") && !r.attribute("ht") && !r.attribute("hidden")
                && !r.attribute("outlineLevel")) {
                m_dados.remove_child(r);
                it = m_linhas.erase(it);
            } else
                ++it;
        }
        AtualizarDimensao();
    }

private:
    static void Definir(pugi::xml_node n, const char* atributo, const std::string& valor)
    {
        pugi::xml_attribute a = n.attribute(atributo);
        (a ? a : n.append_attribute(atributo)).set_value(valor.c_str());
    }

    // The map is ordered by row number, so a new row goes before the next higher one and the XML
    // keeps ascending order: with rows 2 and 5 present, row 4 is inserted before 5.
    pugi::xml_node Linha(int n, bool criar)
    {
        auto it = m_linhas.find(n);
        if (it != m_linhas.end())
            return it->second;
        if (!criar)
            return pugi::xml_node();
        const std::string nome = MesmoPrefixo(m_dados, "row");
        auto depois = m_linhas.upper_bound(n);
        pugi::xml_node r = depois != m_linhas.end() ? m_dados.insert_child_before(nome.c_str(), depois->second)
                                                    : m_dados.append_child(nome.c_str());
        r.append_attribute("r").set_value(n);
        m_linhas[n] = r;
        return r;
    }

    // Built once per row on first use and then kept in m_celulas, so cells added later must also
    // be entered in the returned map.
    std::map<int, pugi::xml_node>& CelulasDaLinha(pugi::xml_node row, int linha)
    {
        auto it = m_celulas.find(linha);
        if (it != m_celulas.end())
            return it->second;
        std::map<int, pugi::xml_node>& mapa = m_celulas[linha];
        // The spans attribute is dropped before any cell is added.
        row.remove_attribute("spans");  // a hint only, and stale once cells are added
        int proxima = 1;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (!Nome(c, "c"))
                continue;
            int col = 0;
            // A cell without a readable r takes the column after the previous cell, and that
            // reference is written into it so later lookups agree.
            if (!c.attribute("r") || !LerReferencia(c.attribute("r").value(), &col, nullptr)) {
                col = proxima;
                Definir(c, "r", Referencia(col, linha));
            }
            mapa[col] = c;
            proxima = col + 1;
        }
        return mapa;
    }

    // A row's style applies only when customFormat marks it; otherwise the first styled column
    // range containing the column wins, and 0 means the default style.
    int EstiloPadrao(pugi::xml_node row, int coluna) const
    {
        if (row.attribute("customFormat").as_bool() && row.attribute("s"))
            return row.attribute("s").as_int();
        for (const auto& e : m_estilosColunas)
            if (coluna >= e.min && coluna <= e.max)
                return e.estilo;
        return 0;
    }

    void EscreverCelula(pugi::xml_node row, int linha, int coluna, const TCelula& cel)
    {
        auto& mapa = CelulasDaLinha(row, linha);
        pugi::xml_node c;
        auto it = mapa.find(coluna);
        if (it != mapa.end())
            c = it->second;
        else {
            // The new cell is named like its row's first child, or like sheetData in an empty row,
            // and inserted before the next higher column so the cells stay in column order.
            const std::string nome = MesmoPrefixo(row.first_child() ? row.first_child() : m_dados, "c");
            auto depois = mapa.upper_bound(coluna);
            c = depois != mapa.end() ? row.insert_child_before(nome.c_str(), depois->second)
                                     : row.append_child(nome.c_str());
            c.append_attribute("r").set_value(Referencia(coluna, linha).c_str());
            const int padrao = EstiloPadrao(row, coluna);
            if (padrao != 0)
                c.append_attribute("s").set_value(padrao);
            mapa[coluna] = c;
        }

        const TValorCelula& v = cel.valor;
        // Intocada leaves the content as it is and only the format below applies; any other kind
        // clears the children and the type, cm and vm attributes first.
        if (v.tipo != TValorCelula::Intocada) {
            // Must come before the children are cleared, while the shared formula text is still
            // there to be recorded.
            NotarMestrePerdido(c, linha, coluna);
            while (pugi::xml_node f = c.first_child())
                c.remove_child(f);
            c.remove_attribute("t");
            c.remove_attribute("cm");
            c.remove_attribute("vm");
            // Text goes in as an inline string, so no shared-strings part is needed; empty text,
            // like any kind not handled here, leaves the cell without a value.
            if (v.tipo == TValorCelula::Texto && !v.texto.isEmpty()) {
                c.append_attribute("t").set_value("inlineStr");
                pugi::xml_node is = c.append_child(MesmoPrefixo(c, "is").c_str());
                pugi::xml_node t = is.append_child(MesmoPrefixo(c, "t").c_str());
                const QByteArray utf8 = v.texto.toUtf8();
                // Without xml:space="preserve", leading or trailing spaces and line breaks of the
                // text may be lost when it is read.
                if (v.texto.front().isSpace() || v.texto.back().isSpace() || v.texto.contains(QLatin1Char('\n')))
                    t.append_attribute("xml:space").set_value("preserve");
                t.text().set(utf8.constData());
            } else if (v.tipo == TValorCelula::Inteiro || v.tipo == TValorCelula::Numero) {
                const bool finito = std::isfinite(v.numero);
                std::string texto;
                // NaN and infinities are written as the text TPlanilha::TextoExibido gives for the
                // cell, instead of as a v element.
                if (!finito) {
                    c.append_attribute("t").set_value("inlineStr");
                    pugi::xml_node is = c.append_child(MesmoPrefixo(c, "is").c_str());
                    is.append_child(MesmoPrefixo(c, "t").c_str())
                        .text()
                        .set(TPlanilha::TextoExibido(cel).toUtf8().constData());
                } else {
                    // An integer is cut toward zero by the cast: 3.9 is written as "3".
                    texto = v.tipo == TValorCelula::Inteiro ? TextoInteiro(qint64(v.numero)) : TextoNumero(v.numero);
                    c.append_child(MesmoPrefixo(c, "v").c_str()).text().set(texto.c_str());
                }
            }
        }
        if (!cel.formato.Vazio()) {
            const int atual = c.attribute("s").as_int(0);
            // Derivar starts from the style the cell already has, and s is written only when the
            // derived index differs.
            const int novo = m_estilos.Derivar(atual, cel.formato);
            if (novo != atual)
                Definir(c, "s", std::to_string(novo));
        }
        // A cell with no content and the default style adds nothing, so it is removed from both
        // the row and the map.
        if (!c.first_child() && c.attribute("s").as_int(0) == 0) {
            row.remove_child(c);
            mapa.erase(coluna);
        }
    }

    // A shared formula lives in its first cell; the cells that share it hold only its id.
    // When that first cell is overwritten, the others get their own copy of the formula,
    // moved as the sharing implied.
    struct TMestre {
        int linha;
        int coluna;
        std::string formula;
    };

    void NotarMestrePerdido(pugi::xml_node c, int linha, int coluna)
    {
        const pugi::xml_node f = Filho(c, "f");
        // Only the master cell of a shared formula holds its text; cells that share it have an
        // empty f with the same si, so they are not recorded.
        if (!f || std::strcmp(f.attribute("t").value(), "shared") != 0 || !f.attribute("si"))
            return;
        const std::string texto = f.text().get();
        if (texto.empty())
            return;
        m_mestresPerdidos[f.attribute("si").as_int()] = {linha, coluna, texto};
    }

    // Each cell still sharing a lost master gets that master's formula moved by its offset from
    // it: master at C2, cell at C5 gives DeslocarFormula(formula, 3, 0). Dropping t, si and ref
    // makes it an ordinary formula.
    void RefazerCompartilhadas()
    {
        if (m_mestresPerdidos.empty())
            return;
        for (const auto& [n, row] : m_linhas) {
            for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
                pugi::xml_node f = Nome(c, "c") ? Filho(c, "f") : pugi::xml_node();
                if (!f || std::strcmp(f.attribute("t").value(), "shared") != 0)
                    continue;
                auto it = m_mestresPerdidos.find(f.attribute("si").as_int());
                int col = 0;
                if (it == m_mestresPerdidos.end() || !LerReferencia(c.attribute("r").value(), &col, nullptr))
                    continue;
                const std::string movida =
                    DeslocarFormula(it->second.formula, n - it->second.linha, col - it->second.coluna);
                f.remove_attribute("t");
                f.remove_attribute("si");
                f.remove_attribute("ref");
                f.text().set(movida.c_str());
            }
        }
    }

    // One col element split into its column range and its other attributes, kept in their order.
    struct TColuna {
        int min;
        int max;
        std::vector<std::pair<std::string, std::string>> atributos;
    };

    static TColuna Copia(const TColuna& c, int min, int max)
    {
        TColuna r = c;
        r.min = min;
        r.max = max;
        return r;
    }

    void AjustarLarguras(const QVector<TPlanilha::TLargura>& larguras)
    {
        if (larguras.isEmpty())
            return;
        pugi::xml_node cols = Filho(m_raiz, "cols");
        // A cols element must precede sheetData, hence the insertion point when it is created.
        if (!cols)
            cols = m_raiz.insert_child_before(MesmoPrefixo(m_raiz, "cols").c_str(), m_dados);
        std::vector<TColuna> lista;
        for (pugi::xml_node c = cols.first_child(); c; c = c.next_sibling()) {
            if (!Nome(c, "col"))
                continue;
            TColuna col{c.attribute("min").as_int(), c.attribute("max").as_int(), {}};
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
                if (std::strcmp(a.name(), "min") != 0 && std::strcmp(a.name(), "max") != 0)
                    col.atributos.emplace_back(a.name(), a.value());
            // Ranges with a missing or reversed min and max are dropped.
            if (col.min >= 1 && col.max >= col.min)
                lista.push_back(col);
        }
        for (const auto& w : larguras) {
            const int n = w.coluna;
            TColuna nova{n, n, {}};
            std::vector<TColuna> resto;
            for (const TColuna& c : lista) {
                // A range containing the column is split around it, keeping its attributes on each
                // piece: min 2, max 6 with column 4 becomes 2–3, 5–6 and 4. When several ranges
                // contain it, the last one's attributes are used; when none does, the column gets
                // only the width attributes.
                if (n < c.min || n > c.max) {
                    resto.push_back(c);
                    continue;
                }
                if (c.min < n)
                    resto.push_back(Copia(c, c.min, n - 1));
                if (c.max > n)
                    resto.push_back(Copia(c, n + 1, c.max));
                nova = Copia(c, n, n);
            }
            auto definir = [&nova](const char* nome, const std::string& valor) {
                for (auto& a : nova.atributos)
                    if (a.first == nome) {
                        a.second = valor;
                        return;
                    }
                nova.atributos.emplace_back(nome, valor);
            };
            definir("width", QString::number(w.largura, 'f', 2).toStdString());
            definir("customWidth", "1");
            // bestFit is dropped, since the width is now set explicitly.
            nova.atributos.erase(std::remove_if(nova.atributos.begin(), nova.atributos.end(),
                                                [](const auto& a) { return a.first == "bestFit"; }),
                                 nova.atributos.end());
            resto.push_back(nova);
            lista.swap(resto);
        }
        // Pieces were appended out of order; cols must list them by ascending min.
        std::sort(lista.begin(), lista.end(), [](const TColuna& a, const TColuna& b) { return a.min < b.min; });
        while (pugi::xml_node c = cols.first_child())
            cols.remove_child(c);
        const std::string nome = MesmoPrefixo(cols, "col");
        for (const TColuna& c : lista) {
            pugi::xml_node n = cols.append_child(nome.c_str());
            n.append_attribute("min").set_value(c.min);
            n.append_attribute("max").set_value(c.max);
            for (const auto& a : c.atributos)
                n.append_attribute(a.first.c_str()).set_value(a.second.c_str());
        }
    }

    void AtualizarDimensao()
    {
        int maxLinha = 0;
        int maxColuna = 0;
        int minLinha = 0;
        int minColuna = 0;
        for (const auto& [n, row] : m_linhas) {
            for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
                int col = 0;
                if (!Nome(c, "c") || !LerReferencia(c.attribute("r").value(), &col, nullptr))
                    continue;
                maxLinha = std::max(maxLinha, n);
                // A minimum of 0 means none found yet; row and column numbers here are at least 1.
                minLinha = minLinha ? std::min(minLinha, n) : n;
                maxColuna = std::max(maxColuna, col);
                minColuna = minColuna ? std::min(minColuna, col) : col;
            }
        }
        pugi::xml_node dim = Filho(m_raiz, "dimension");
        if (!dim) {
            pugi::xml_node antes = Filho(m_raiz, "sheetPr");
            // A new dimension goes right after sheetPr, or first in the sheet when there is none.
            dim = antes ? m_raiz.insert_child_after(MesmoPrefixo(m_raiz, "dimension").c_str(), antes)
                        : m_raiz.prepend_child(MesmoPrefixo(m_raiz, "dimension").c_str());
        }
        // A sheet with no cells gets "A1"; a single cell gives its own reference, e.g. "B3",
        // without a range.
        std::string ref = "A1";
        if (maxLinha > 0) {
            ref = Referencia(minColuna, minLinha);
            if (maxLinha != minLinha || maxColuna != minColuna)
                ref += ":" + Referencia(maxColuna, maxLinha);
        }
        Definir(dim, "ref", ref);
    }

    struct TEstiloColuna {
        int min;
        int max;
        int estilo;
    };
    TEstilosXml& m_estilos;
    pugi::xml_node m_raiz;
    pugi::xml_node m_dados;
    std::map<int, pugi::xml_node> m_linhas;
    // Cell maps by row number, filled lazily by CelulasDaLinha and kept up to date by
    // EscreverCelula.
    std::map<int, std::map<int, pugi::xml_node>> m_celulas;
    std::vector<TEstiloColuna> m_estilosColunas;
    std::map<int, TMestre> m_mestresPerdidos;  // by shared-formula id
};

bool TipoTermina(const QString& tipo, const char* fim)
{
    // Relationship and part types are matched by their last segment, so every namespace variant
    // with that ending matches.
    return tipo.endsWith(QLatin1String(fim));
}

// Content types: the workbook part becomes an ordinary workbook; parts that go lose their
// overrides.
bool AjustarTiposConteudo(TPacoteOoxml& pacote, const QString& parteWorkbook, const QStringList& removidas,
                          QString* erro)
{
    const QString parte = QStringLiteral("[Content_Types].xml");
    pugi::xml_document doc;
    if (!pacote.LerXml(parte, &doc, erro))
        return false;
    pugi::xml_node raiz = doc.document_element();
    // PartName values are absolute, hence the leading '/'; the comparison ignores case.
    const QString nomeWb = QLatin1Char('/') + parteWorkbook;
    bool achou = false;
    for (pugi::xml_node o = raiz.first_child(); o;) {
        // The next sibling is taken before a possible removal, which would leave `o` detached.
        pugi::xml_node proximo = o.next_sibling();
        if (Nome(o, "Override")) {
            const QString nome = QString::fromUtf8(o.attribute("PartName").value());
            if (nome.compare(nomeWb, Qt::CaseInsensitive) == 0) {
                o.attribute("ContentType").set_value(ooxml::ConteudoPastaDeTrabalho);
                achou = true;
            } else {
                for (const QString& r : removidas)
                    if (nome.compare(QLatin1Char('/') + r, Qt::CaseInsensitive) == 0) {
                        raiz.remove_child(o);
                        break;
                    }
            }
        }
        o = proximo;
    }
    // A package without an override for the workbook part gets one, so its type is set explicitly.
    if (!achou) {
        pugi::xml_node o = raiz.append_child(xmlu::MesmoPrefixo(raiz, "Override").c_str());
        o.append_attribute("PartName").set_value(nomeWb.toUtf8().constData());
        o.append_attribute("ContentType").set_value(ooxml::ConteudoPastaDeTrabalho);
    }
    pacote.SubstituirXml(parte, doc);
    return true;
}

// Relationships of the workbook without the ones whose parts go.
bool RemoverRelacoes(TPacoteOoxml& pacote, const QString& parteWorkbook, const QStringList& ids, QString* erro)
{
    // With nothing to remove, the relations part is neither read nor rewritten.
    if (ids.isEmpty())
        return true;
    const QString parte = TPacoteOoxml::ParteRelacoes(parteWorkbook);
    pugi::xml_document doc;
    if (!pacote.LerXml(parte, &doc, erro))
        return false;
    pugi::xml_node raiz = doc.document_element();
    for (pugi::xml_node r = raiz.first_child(); r;) {
        pugi::xml_node proximo = r.next_sibling();
        if (Nome(r, "Relationship") && ids.contains(QString::fromUtf8(r.attribute("Id").value())))
            raiz.remove_child(r);
        r = proximo;
    }
    pacote.SubstituirXml(parte, doc);
    return true;
}

// Recalculation when the workbook is opened, automatic calculation, the data sheet active.
bool AjustarWorkbook(TPacoteOoxml& pacote, const QString& parteWorkbook, int indiceAtivo, QString* erro)
{
    pugi::xml_document doc;
    if (!pacote.LerXml(parteWorkbook, &doc, erro))
        return false;
    pugi::xml_node raiz = doc.document_element();
    pugi::xml_node calc = Filho(raiz, "calcPr");
    if (!calc) {
        pugi::xml_node depois;
        // calcPr goes after the first of these found, in this order, or at the end of the workbook
        // element.
        for (const char* n : {"definedNames", "externalReferences", "functionGroups", "sheets"})
            if ((depois = Filho(raiz, n)))
                break;
        const std::string nome = MesmoPrefixo(raiz, "calcPr");
        calc = depois ? raiz.insert_child_after(nome.c_str(), depois) : raiz.append_child(nome.c_str());
    }
    pugi::xml_attribute f = calc.attribute("fullCalcOnLoad");
    (f ? f : calc.append_attribute("fullCalcOnLoad")).set_value("1");
    // Without calcMode the workbook uses its default, automatic calculation.
    calc.remove_attribute("calcMode");
    if (indiceAtivo >= 0) {
        pugi::xml_node views = Filho(raiz, "bookViews");
        for (pugi::xml_node v = views.first_child(); v; v = v.next_sibling()) {
            if (!Nome(v, "workbookView"))
                continue;
            pugi::xml_attribute a = v.attribute("activeTab");
            (a ? a : v.append_attribute("activeTab")).set_value(indiceAtivo);
            // The first visible tab is moved back when it lies beyond the active one: firstSheet 5
            // with activeTab 2 becomes 2.
            if (v.attribute("firstSheet").as_int(0) > indiceAtivo)
                v.attribute("firstSheet").set_value(indiceAtivo);
            break;
        }
    }
    pacote.SubstituirXml(parteWorkbook, doc);
    return true;
}

}  // namespace

bool TEscritorModelo::Gravar(const QString& modelo, int indiceFolha, const TPlanilha& folha, const QString& arquivo,
                             QString* erro, bool* falhaNoModelo)
{
    // Either pointer may be null; the locals stand in so the rest can write through them
    // unconditionally.
    QString descarte;
    if (!erro)
        erro = &descarte;
    bool descarteFalha = false;
    if (!falhaNoModelo)
        falhaNoModelo = &descarteFalha;
    *falhaNoModelo = false;
    // A failure here concerns the target folder, so falhaNoModelo stays false; any later return
    // leaves the temporary to destino's destructor, which deletes it.
    TArquivoDestino destino(arquivo);
    if (!destino.Preparar(erro))
        return false;
    *falhaNoModelo = true;  // from here until the package is written, failures are the template's
    // QFile::copy does not overwrite an existing file, and Preparar has just created this one
    // empty.
    QFile::remove(destino.Temporario());
    if (!QFile::copy(modelo, destino.Temporario())) {
        *erro = QStringLiteral("Não foi possível ler o modelo: ") + modelo;
        return false;
    }

    TLocaleC localeC;
    TPacoteOoxml pacote;
    if (!pacote.Abrir(destino.Temporario(), true, erro))
        return false;
    QString parteWb;
    QVector<TFolhaPacote> folhas;
    QVector<TRelacao> rels;
    if (!pacote.ParteWorkbook(&parteWb, erro) || !pacote.LerFolhas(&folhas, erro)
        || !pacote.LerRelacoes(parteWb, &rels, erro))
        return false;
    // indiceFolha counts from 1, in the order LerFolhas gives the sheets.
    if (indiceFolha < 1 || indiceFolha > folhas.size()) {
        *erro = QStringLiteral("O modelo não tem a planilha %1").arg(indiceFolha);
        return false;
    }
    const TFolhaPacote& alvo = folhas.at(indiceFolha - 1);
    // The target must be a worksheet part that exists in the package; a chart sheet, for example,
    // is refused.
    if (!TipoTermina(alvo.tipo, "/worksheet") || !pacote.Existe(alvo.parte)) {
        *erro = QStringLiteral("A planilha \"") + alvo.nome + QStringLiteral("\" não é uma planilha de dados");
        return false;
    }

    // Parts that go: the calculation chain, and a macro project (an .xlsx cannot hold one).
    QStringList partesRemovidas;
    QStringList idsRemovidos;
    QString parteEstilos;
    // Each calculation-chain or macro relation loses its id, its part, the parts that part relates
    // to, and its own relations part; the styles part is found through its relation.
    for (const TRelacao& r : rels) {
        if (TipoTermina(r.tipo, "/calcChain") || TipoTermina(r.tipo, "/vbaProject")) {
            idsRemovidos << r.id;
            if (!r.parte.isEmpty()) {
                partesRemovidas << r.parte;
                QVector<TRelacao> sub;
                // When its relations cannot be read, only the part itself and its relations part
                // are removed.
                if (pacote.LerRelacoes(r.parte, &sub, erro))
                    for (const TRelacao& s : sub)
                        if (!s.parte.isEmpty())
                            partesRemovidas << s.parte;
                partesRemovidas << TPacoteOoxml::ParteRelacoes(r.parte);
            }
        } else if (TipoTermina(r.tipo, "/styles"))
            parteEstilos = r.parte;
    }
    if (!AjustarTiposConteudo(pacote, parteWb, partesRemovidas, erro)
        || !RemoverRelacoes(pacote, parteWb, idsRemovidos, erro))
        return false;
    for (const QString& p : partesRemovidas)
        pacote.Remover(p);

    TEstilosXml estilos;
    if (!parteEstilos.isEmpty() && pacote.Existe(parteEstilos)) {
        if (!pacote.LerXml(parteEstilos, &estilos.doc, erro))
            return false;
    }
    estilos.Preparar();  // without a styles part cells are written without formats

    // Every worksheet: the data sheet is written, formula values are dropped everywhere,
    // the data sheet becomes the selected tab.
    bool ativarDados = true;
    {
        pugi::xml_document wb;
        if (!pacote.LerXml(parteWb, &wb, erro))
            return false;
        const pugi::xml_node sheets = Filho(wb.document_element(), "sheets");
        int i = 0;
        // Only sheet elements are counted, from 1 like indiceFolha; a hidden data sheet leaves
        // every tab selection and the active tab as the template has them.
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling())
            if (Nome(s, "sheet") && ++i == indiceFolha)
                ativarDados = QString::fromUtf8(s.attribute("state").value()).isEmpty()
                              || QLatin1String(s.attribute("state").value()) == QLatin1String("visible");
    }
    // Every worksheet is visited because cached formula results must go everywhere, and the
    // selection mark moves away from the other sheets.
    for (int i = 0; i < folhas.size(); ++i) {
        const TFolhaPacote& f = folhas.at(i);
        if (!TipoTermina(f.tipo, "/worksheet") || !pacote.Existe(f.parte))
            continue;
        pugi::xml_document doc;
        if (!pacote.LerXml(f.parte, &doc, erro))
            return false;
        bool mudou = false;
        if (i == indiceFolha - 1) {
            TFolhaXml dados(doc, estilos);
            if (folha.limparAntes)
                dados.Limpar();
            dados.Indexar();
            dados.Escrever(folha);
            mudou = true;
        }
        if (DescartarValoresDeFormulas(Filho(doc.document_element(), "sheetData")))
            mudou = true;
        if (ativarDados && SelecionarAba(doc.document_element(), i == indiceFolha - 1))
            mudou = true;
        // Unchanged sheets are not rewritten.
        if (mudou)
            pacote.SubstituirXml(f.parte, doc);
    }
    // Styles are written back only when Derivar added one.
    if (estilos.Mudou())
        pacote.SubstituirXml(parteEstilos, estilos.doc);
    // -1 leaves the workbook views untouched when the data sheet is hidden.
    if (!AjustarWorkbook(pacote, parteWb, ativarDados ? indiceFolha - 1 : -1, erro))
        return false;
    *falhaNoModelo = false;
    // Writing the package and renaming are no longer the template's fault; the rename puts the new
    // file over the target only after the package is complete.
    if (!pacote.Fechar(erro))
        return false;
    return destino.Confirmar(erro);
}
