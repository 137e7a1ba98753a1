/*
 * Edits a loaded styles part in place. Preparar caches the root and its fonts, cellXfs and numFmts
 * lists, and it must run before Derivar. Derivar copies a base cell format, points the copy at a
 * bold font from FonteNegrito and a number format id from IdFormatoNumero, adds alignment, and
 * appends the copy. Each of the three remembers what it added, so a repeated request reuses the
 * same font, id or index. Every addition sets m_mudou and rewrites the list's count attribute.
 */
#include "export/estilosxml.h"

#include "export/pacoteooxml.h"

#include <algorithm>
#include <vector>

using xmlu::Filho;
using xmlu::MesmoPrefixo;
using xmlu::Nome;

namespace {
// Returns the n-th child named local, counting from 0 and skipping other nodes, or an empty node
// when there are fewer. Counting only matching names keeps the result in line with the indices the
// styles use.
pugi::xml_node Enesimo(pugi::xml_node lista, const char* local, int n)
{
    int i = 0;
    for (pugi::xml_node c = lista.first_child(); c; c = c.next_sibling())
        if (Nome(c, local) && i++ == n)
            return c;
    return pugi::xml_node();
}

int Contar(pugi::xml_node lista, const char* local)
{
    int n = 0;
    for (pugi::xml_node c = lista.first_child(); c; c = c.next_sibling())
        if (Nome(c, local))
            ++n;
    return n;
}

// Overwrites an existing attribute or appends a new one, so a copied element never carries the
// attribute twice.
void Definir(pugi::xml_node n, const char* atributo, const char* valor)
{
    pugi::xml_attribute a = n.attribute(atributo);
    (a ? a : n.append_attribute(atributo)).set_value(valor);
}
}  // namespace

// Only these codes are mapped. Any other code returns -1 and gets an id of its own in the
// workbook.
int TEstilosXml::FormatoEmbutido(const QString& codigo)
{
    static const std::pair<int, const char*> embutidos[] = {
        {0, "General"}, {1, "0"},      {2, "0.00"},      {3, "#,##0"}, {4, "#,##0.00"},
        {9, "0%"},      {10, "0.00%"}, {11, "0.00E+00"}, {49, "@"},
    };
    for (const auto& e : embutidos)
        if (codigo == QLatin1String(e.second))
            return e.first;
    return -1;
}

void TEstilosXml::Preparar()
{
    m_raiz = doc.document_element();
    if (!m_raiz)
        return;
    m_fontes = Filho(m_raiz, "fonts");
    m_xfs = Filho(m_raiz, "cellXfs");
    m_formatos = Filho(m_raiz, "numFmts");
}

// The count covers every element child, whatever its name.
void TEstilosXml::AtualizarContagem(pugi::xml_node lista)
{
    int n = 0;
    for (pugi::xml_node c = lista.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            ++n;
    Definir(lista, "count", std::to_string(n).c_str());
}

// Gives the font index to use for bold text based on font fonte. If that font already has b (with
// no val, or a true val), fonte itself is returned. Otherwise a copy made bold is appended.
// Without a fonts list, fonte is returned unchanged. The answer is cached per fonte.
int TEstilosXml::FonteNegrito(int fonte)
{
    auto it = m_fontesNegrito.constFind(fonte);
    if (it != m_fontesNegrito.constEnd())
        return it.value();
    pugi::xml_node f = Enesimo(m_fontes, "font", fonte);
    int resultado = fonte;
    const pugi::xml_node b = f ? Filho(f, "b") : pugi::xml_node();
    const bool jaNegrito = b && (!b.attribute("val") || b.attribute("val").as_bool());
    if (!jaNegrito && m_fontes) {
        pugi::xml_node nova =
            f ? m_fontes.append_copy(f) : m_fontes.append_child(MesmoPrefixo(m_fontes, "font").c_str());
        // Every b is removed first, including one with val false, so exactly one b remains, as the
        // first child.
        for (pugi::xml_node x = Filho(nova, "b"); x; x = Filho(nova, "b"))
            nova.remove_child(x);
        nova.prepend_child(MesmoPrefixo(nova, "b").c_str());
        AtualizarContagem(m_fontes);
        // The new font is the last one; with 3 fonts before, it gets index 3.
        resultado = Contar(m_fontes, "font") - 1;
        m_mudou = true;
    }
    m_fontesNegrito.insert(fonte, resultado);
    return resultado;
}

// A numFmt with exactly this code is reused by its id. While searching, the loop tracks the
// highest id seen, starting from 163.
int TEstilosXml::IdFormatoNumero(const QString& codigo)
{
    const QByteArray utf8 = codigo.toUtf8();
    int maior = 163;  // ids from 164 up belong to the workbook
    for (pugi::xml_node n = m_formatos.first_child(); n; n = n.next_sibling()) {
        if (!Nome(n, "numFmt"))
            continue;
        if (utf8 == n.attribute("formatCode").value())
            return n.attribute("numFmtId").as_int();
        maior = std::max(maior, n.attribute("numFmtId").as_int());
    }
    // A built-in code takes its built-in id only when the workbook does not list that code itself.
    const int embutido = FormatoEmbutido(codigo);
    if (embutido >= 0)
        return embutido;
    if (!m_formatos) {
        // The list of number formats is the first element of the styles.
        m_formatos = m_raiz.prepend_child(MesmoPrefixo(m_raiz, "numFmts").c_str());
    }
    pugi::xml_node n = m_formatos.append_child(MesmoPrefixo(m_formatos, "numFmt").c_str());
    // The new id is one past the highest seen. For example, ids 164 and 170 give 171; with no
    // numFmt present it is 164.
    n.append_attribute("numFmtId").set_value(maior + 1);
    n.append_attribute("formatCode").set_value(utf8.constData());
    AtualizarContagem(m_formatos);
    m_mudou = true;
    return maior + 1;
}

int TEstilosXml::Derivar(int base, const TFormatoCelula& formato)
{
    // With no styles, no cellXfs or an empty formato, base is returned unchanged and nothing is
    // cached.
    if (!m_raiz || !m_xfs || formato.Vazio())
        return base;
    const QString chave = QStringLiteral("%1|%2%3%4|%5")
                              .arg(base)
                              .arg(int(formato.girar90))
                              .arg(int(formato.centralizar))
                              .arg(int(formato.negrito))
                              .arg(formato.codigoNumero);
    auto it = m_derivados.constFind(chave);
    if (it != m_derivados.constEnd())
        return it.value();

    // A base past the end of the list falls back to the first xf. With no xf at all, a new one is
    // built with every id set to 0.
    pugi::xml_node xf = Enesimo(m_xfs, "xf", base);
    if (!xf)
        xf = Enesimo(m_xfs, "xf", 0);
    pugi::xml_node novo;
    if (xf)
        novo = m_xfs.append_copy(xf);
    else {
        novo = m_xfs.append_child(MesmoPrefixo(m_xfs, "xf").c_str());
        for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
            novo.append_attribute(a).set_value(0);
    }
    if (formato.negrito) {
        const int fonte = FonteNegrito(novo.attribute("fontId").as_int(0));
        Definir(novo, "fontId", std::to_string(fonte).c_str());
        Definir(novo, "applyFont", "1");
    }
    if (!formato.codigoNumero.isEmpty()) {
        const int id = IdFormatoNumero(formato.codigoNumero);
        Definir(novo, "numFmtId", std::to_string(id).c_str());
        Definir(novo, "applyNumberFormat", "1");
    }
    // A missing alignment element is added as the first child. Alignment attributes not set here
    // keep the base's values.
    if (formato.girar90 || formato.centralizar) {
        pugi::xml_node al = Filho(novo, "alignment");
        if (!al)
            al = novo.prepend_child(MesmoPrefixo(novo, "alignment").c_str());
        if (formato.girar90)
            Definir(al, "textRotation", "90");
        if (formato.centralizar)
            Definir(al, "horizontal", "center");
        Definir(novo, "applyAlignment", "1");
    }
    AtualizarContagem(m_xfs);
    m_mudou = true;
    // The derived format is the last xf, so its index is the count minus one.
    const int indice = Contar(m_xfs, "xf") - 1;
    m_derivados.insert(chave, indice);
    return indice;
}
