#include "export/pacoteooxml.h"

#include <QFile>
#include <QUrl>

#include <cstring>
#include <sstream>
#include <zip.h>

namespace ooxml {
const char* const TipoDocumento = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* const TipoPlanilha = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* const TipoCalcChain = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
const char* const TipoEstilos = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const TipoVba = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
const char* const ConteudoPastaDeTrabalho =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
}  // namespace ooxml

namespace xmlu {
const char* Local(const char* nome)
{
    // The part after the first colon is the local name: "x:sheet" gives "sheet" and "sheet" stays
    // as it is.
    const char* p = std::strchr(nome, ':');
    return p ? p + 1 : nome;
}

bool Nome(const pugi::xml_node& n, const char* local)
{
    return n.type() == pugi::node_element && std::strcmp(Local(n.name()), local) == 0;
}

pugi::xml_node Filho(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (Nome(c, local))
            return c;
    return pugi::xml_node();
}

pugi::xml_attribute Atributo(const pugi::xml_node& n, const char* local, bool prefixado)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char* nome = a.name();
        const bool temPrefixo = std::strchr(nome, ':') != nullptr;
        // Namespace declarations are skipped, so a search for "r" with a prefix cannot match
        // "xmlns:r". With `prefixado` true, `<sheet sheetId="1" r:id="rId1"/>` yields r:id for
        // "id".
        if (temPrefixo == prefixado && std::strcmp(Local(nome), local) == 0 && std::strncmp(nome, "xmlns", 5) != 0)
            return a;
    }
    return pugi::xml_attribute();
}

std::string MesmoPrefixo(const pugi::xml_node& n, const char* local)
{
    const char* nome = n.name();
    const char* p = std::strchr(nome, ':');
    if (!p)
        return local;
    // Keeps the prefix with its colon: a node "x:sheets" and local "sheet" give "x:sheet".
    return std::string(nome, size_t(p - nome + 1)) + local;
}
}  // namespace xmlu

TPacoteOoxml::~TPacoteOoxml()
{
    if (m_zip)
        zip_discard(m_zip);
}

static QString ErroZip(int codigo)
{
    // zip_open reports its failure only as a code, because there is no archive to ask, so the text
    // is built from that code.
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

bool TPacoteOoxml::Abrir(const QString& caminho, bool escrita, QString* erro)
{
    m_caminho = caminho;
    int codigo = 0;
    // Flags 0 open an existing file for changes; without ZIP_CREATE a missing file fails here. The
    // error pointer is written without a check, so callers must pass one.
    m_zip = zip_open(QFile::encodeName(caminho).constData(), escrita ? 0 : ZIP_RDONLY, &codigo);
    if (!m_zip) {
        *erro =
            QStringLiteral("Não é uma pasta de trabalho válida (") + ErroZip(codigo) + QStringLiteral("): ") + caminho;
        return false;
    }
    return true;
}

bool TPacoteOoxml::Fechar(QString* erro)
{
    if (!m_zip)
        return true;
    // One replacement that failed makes the whole set of pending changes be dropped, so the file
    // is never left half edited.
    if (!m_falha.isEmpty()) {  // a part could not be replaced: the package is not written
        *erro = m_falha;
        zip_discard(m_zip);
        m_zip = nullptr;
        m_buffers.clear();
        return false;
    }
    if (zip_close(m_zip) != 0) {
        *erro = QString::fromUtf8(zip_strerror(m_zip)) + QStringLiteral(": ") + m_caminho;
        zip_discard(m_zip);
        m_zip = nullptr;
        m_buffers.clear();
        return false;
    }
    m_zip = nullptr;
    // The buffers may be released only now, because libzip reads them when it writes the archive.
    m_buffers.clear();
    return true;
}

bool TPacoteOoxml::Existe(const QString& parte) const
{
    return m_zip && zip_name_locate(m_zip, parte.toUtf8().constData(), 0) >= 0;
}

bool TPacoteOoxml::Ler(const QString& parte, QByteArray* dados, QString* erro) const
{
    const QByteArray nome = parte.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // The size from zip_stat sizes the buffer, so a part is read in one call. A part of size 0
    // reads 0 bytes and succeeds.
    if (zip_stat(m_zip, nome.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        *erro = QStringLiteral("Parte ausente na pasta de trabalho: ") + parte;
        return false;
    }
    zip_file_t* f = zip_fopen(m_zip, nome.constData(), 0);
    if (!f) {
        *erro = QString::fromUtf8(zip_strerror(m_zip)) + QStringLiteral(": ") + parte;
        return false;
    }
    dados->resize(qsizetype(st.size));
    const zip_int64_t lidos = zip_fread(f, dados->data(), st.size);
    zip_fclose(f);
    // A short read is treated like a failed read, so a caller never gets a part that was only
    // partly filled.
    if (lidos < 0 || zip_uint64_t(lidos) != st.size) {
        *erro = QStringLiteral("Erro ao ler a parte ") + parte;
        return false;
    }
    return true;
}

static const unsigned int kParse =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_pi | pugi::parse_ws_pcdata_single;

bool TPacoteOoxml::LerXml(const QString& parte, pugi::xml_document* doc, QString* erro) const
{
    QByteArray dados;
    if (!Ler(parte, &dados, erro))
        return false;
    const pugi::xml_parse_result r = doc->load_buffer(dados.constData(), size_t(dados.size()), kParse);
    if (!r) {
        *erro = QStringLiteral("XML inválido em ") + parte + QStringLiteral(": ") + QString::fromUtf8(r.description());
        return false;
    }
    return true;
}

void TPacoteOoxml::Substituir(const QString& parte, const QByteArray& dados)
{
    // The source points at these bytes without copying them (freep 0), so the copy kept in
    // m_buffers is the one passed to libzip.
    m_buffers.append(dados);
    const QByteArray& b = m_buffers.last();
    zip_source_t* src = zip_source_buffer(m_zip, b.constData(), zip_uint64_t(b.size()), 0);
    if (!src) {
        m_falha = QString::fromUtf8(zip_strerror(m_zip)) + QStringLiteral(": ") + parte;
        return;
    }
    // A large part (a filled sheet) is written with the fastest deflate level: libzip keeps
    // the level of an entry it overwrites, so that entry is removed and added again (at the
    // end of the archive; the order of parts means nothing in a package). Small parts keep
    // their place.
    const bool grande = b.size() > 65536;
    const QByteArray nome = parte.toUtf8();
    zip_flags_t flags = ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8;
    if (grande) {
        const zip_int64_t antigo = zip_name_locate(m_zip, nome.constData(), 0);
        // Example: a 200 KB sheet is over the 65536-byte limit. Its old entry is deleted and the
        // part is added anew without ZIP_FL_OVERWRITE. If the delete fails, the overwrite flag
        // stays and the entry is replaced in place.
        if (antigo >= 0 && zip_delete(m_zip, zip_uint64_t(antigo)) == 0)
            flags = ZIP_FL_ENC_UTF_8;
    }
    const zip_int64_t i = zip_file_add(m_zip, nome.constData(), src, flags);
    if (i < 0) {
        m_falha = QString::fromUtf8(zip_strerror(m_zip)) + QStringLiteral(": ") + parte;
        // On a failed add the source still belongs to the caller, so it is freed here; m_falha
        // makes Fechar discard the package.
        zip_source_free(src);
        return;
    }
    if (grande)
        zip_set_file_compression(m_zip, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
}

namespace {
struct TEscritorBuffer : pugi::xml_writer {
    QByteArray dados;
    void write(const void* d, size_t n) override { dados.append(static_cast<const char*>(d), qsizetype(n)); }
};
}  // namespace

void TPacoteOoxml::SubstituirXml(const QString& parte, const pugi::xml_document& doc)
{
    TEscritorBuffer w;
    // The output is gathered in one QByteArray with 64 KiB reserved, because the buffer is handed
    // to Substituir whole.
    w.dados.reserve(1 << 16);
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // An existing declaration is written as it was read; a document without one gets it.
    if (!doc.first_child() || doc.first_child().type() != pugi::node_declaration)
        w.dados.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    Substituir(parte, w.dados);
}

void TPacoteOoxml::Remover(const QString& parte)
{
    // A part that is not there is ignored, so removing twice is harmless.
    const zip_int64_t i = zip_name_locate(m_zip, parte.toUtf8().constData(), 0);
    if (i >= 0)
        zip_delete(m_zip, zip_uint64_t(i));
}

QString TPacoteOoxml::ParteRelacoes(const QString& parte)
{
    const int barra = parte.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a name without a slash, "a.xml", gives
    // "_rels/a.xml.rels".
    const QString pasta = barra >= 0 ? parte.left(barra + 1) : QString();
    return pasta + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

QString TPacoteOoxml::ResolverAlvo(const QString& origem, const QString& alvo)
{
    QString caminho;
    if (alvo.startsWith(QLatin1Char('/')))
        caminho = alvo.mid(1);
    else {
        const int barra = origem.lastIndexOf(QLatin1Char('/'));
        caminho = (barra >= 0 ? origem.left(barra + 1) : QString()) + alvo;
    }
    QStringList saida;
    for (const QString& s : caminho.split(QLatin1Char('/'))) {
        if (s.isEmpty() || s == QLatin1String("."))
            continue;
        // ".." removes the previous segment and is dropped at the root: "../customXml/item1.xml"
        // from "xl/workbook.xml" gives "customXml/item1.xml".
        if (s == QLatin1String("..")) {
            if (!saida.isEmpty())
                saida.removeLast();
            continue;
        }
        saida.append(s);
    }
    return saida.join(QLatin1Char('/'));
}

bool TPacoteOoxml::LerRelacoes(const QString& parte, QVector<TRelacao>* relacoes, QString* erro) const
{
    relacoes->clear();
    // An empty part name means the package's own relationships.
    const QString rels = parte.isEmpty() ? QStringLiteral("_rels/.rels") : ParteRelacoes(parte);
    if (!Existe(rels))
        return true;
    pugi::xml_document doc;
    if (!LerXml(rels, &doc, erro))
        return false;
    const pugi::xml_node raiz = doc.document_element();
    for (pugi::xml_node r = raiz.first_child(); r; r = r.next_sibling()) {
        if (!xmlu::Nome(r, "Relationship"))
            continue;
        TRelacao rel;
        rel.id = QString::fromUtf8(r.attribute("Id").value());
        rel.tipo = QString::fromUtf8(r.attribute("Type").value());
        rel.alvo = QString::fromUtf8(r.attribute("Target").value());
        // External targets keep an empty `parte`. Internal ones are percent-decoded first:
        // "sheet%201.xml" resolves to "sheet 1.xml".
        if (QString::fromUtf8(r.attribute("TargetMode").value()) != QLatin1String("External"))
            rel.parte = ResolverAlvo(parte, QUrl::fromPercentEncoding(rel.alvo.toUtf8()));
        relacoes->append(rel);
    }
    return true;
}

bool TPacoteOoxml::ParteWorkbook(QString* parte, QString* erro) const
{
    QVector<TRelacao> rels;
    if (!LerRelacoes(QString(), &rels, erro))
        return false;
    for (const TRelacao& r : rels) {
        // Strict documents use another namespace for the same relationship.
        if (r.tipo.endsWith(QLatin1String("/officeDocument")) && Existe(r.parte)) {
            *parte = r.parte;
            return true;
        }
    }
    // A package whose relationships name no existing workbook part still works when the usual path
    // is present.
    if (Existe(QStringLiteral("xl/workbook.xml"))) {
        *parte = QStringLiteral("xl/workbook.xml");
        return true;
    }
    *erro = QStringLiteral("A pasta de trabalho não tem planilhas: ") + m_caminho;
    return false;
}

bool TPacoteOoxml::LerFolhas(QVector<TFolhaPacote>* folhas, QString* erro) const
{
    folhas->clear();
    QString wb;
    if (!ParteWorkbook(&wb, erro))
        return false;
    pugi::xml_document doc;
    if (!LerXml(wb, &doc, erro))
        return false;
    QVector<TRelacao> rels;
    if (!LerRelacoes(wb, &rels, erro))
        return false;
    // Without a sheets element Filho returns an empty node, so the loop adds nothing and an empty
    // list is returned as success.
    const pugi::xml_node sheets = xmlu::Filho(doc.document_element(), "sheets");
    for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
        if (!xmlu::Nome(s, "sheet"))
            continue;
        TFolhaPacote f;
        f.nome = QString::fromUtf8(s.attribute("name").value());
        f.rid = QString::fromUtf8(xmlu::Atributo(s, "id", true).value());
        // A sheet whose id is in no relationship keeps an empty part and type.
        for (const TRelacao& r : rels) {
            if (r.id == f.rid) {
                f.parte = r.parte;
                f.tipo = r.tipo;
                break;
            }
        }
        folhas->append(f);
    }
    return true;
}
