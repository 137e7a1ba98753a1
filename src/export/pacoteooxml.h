#pragma once
// A workbook package (.xlsx/.xltx/.xltm): a zip of XML parts tied together by relationships.
// Reads parts, finds the workbook part and its sheets, and replaces or removes parts; the
// changes are written when the package is closed.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <pugixml.hpp>

struct zip;

// Relationship types and content types of the parts the writer touches.
namespace ooxml {
extern const char* const TipoDocumento;  // officeDocument relationship
extern const char* const TipoPlanilha;   // worksheet relationship
extern const char* const TipoCalcChain;
extern const char* const TipoEstilos;
extern const char* const TipoVba;
extern const char* const ConteudoPastaDeTrabalho;  // workbook main part of an .xlsx
}  // namespace ooxml

struct TFolhaPacote {
    QString nome;   // the sheet's name, as the workbook lists it
    QString rid;    // its relationship id in the workbook's relationships
    QString parte;  // its part, without the leading '/' ("xl/worksheets/sheet1.xml")
    QString tipo;   // its relationship type (worksheet, chartsheet, …)
};

struct TRelacao {
    QString id;
    QString tipo;
    QString alvo;   // as written
    QString parte;  // resolved part name (empty for external targets)
};

class TPacoteOoxml {
public:
    TPacoteOoxml() = default;
    ~TPacoteOoxml();
    TPacoteOoxml(const TPacoteOoxml&) = delete;
    TPacoteOoxml& operator=(const TPacoteOoxml&) = delete;

    // Opens the package; `escrita` allows Substituir/Remover/Fechar to change the file.
    bool Abrir(const QString& caminho, bool escrita, QString* erro);
    // Writes the changes (if any) and closes. False with the reason on failure.
    bool Fechar(QString* erro);

    bool Existe(const QString& parte) const;
    bool Ler(const QString& parte, QByteArray* dados, QString* erro) const;
    bool LerXml(const QString& parte, pugi::xml_document* doc, QString* erro) const;
    void Substituir(const QString& parte, const QByteArray& dados);
    void SubstituirXml(const QString& parte, const pugi::xml_document& doc);
    void Remover(const QString& parte);

    // The workbook part ("xl/workbook.xml") named by the package relationships.
    bool ParteWorkbook(QString* parte, QString* erro) const;
    // The relationships of a part (empty when it has none).
    bool LerRelacoes(const QString& parte, QVector<TRelacao>* relacoes, QString* erro) const;
    // The sheets of the workbook in its order (worksheets and chart sheets alike).
    bool LerFolhas(QVector<TFolhaPacote>* folhas, QString* erro) const;

    static QString ParteRelacoes(const QString& parte);  // "xl/_rels/workbook.xml.rels"
    static QString ResolverAlvo(const QString& origem, const QString& alvo);

private:
    zip* m_zip = nullptr;
    QString m_caminho;
    QList<QByteArray> m_buffers;  // kept alive until the archive is written
    QString m_falha;              // first failure of Substituir
};

// XML helpers that ignore namespace prefixes ("x:sheet" and "sheet" alike).
namespace xmlu {
const char* Local(const char* nome);
bool Nome(const pugi::xml_node& n, const char* local);
pugi::xml_node Filho(const pugi::xml_node& n, const char* local);
// The attribute of this local name, with or without a prefix ("r:id" for "id" with prefixo).
pugi::xml_attribute Atributo(const pugi::xml_node& n, const char* local, bool prefixado);
// The element name `local` with the same prefix as `n` ("x:" + local).
std::string MesmoPrefixo(const pugi::xml_node& n, const char* local);
}  // namespace xmlu
