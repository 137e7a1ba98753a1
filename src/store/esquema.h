#pragma once
// Layout of the seven tables: one SQLite file per table in the data folder, each file
// holding one table named as the file without its extension. The schema version of every
// file is kept in PRAGMA user_version.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

constexpr int VERSAO_ESQUEMA = 1;

enum class TTipoCampo {
    Inteiro,  // 32-bit integer (INTEGER)
    Pequeno,  // 16-bit integer (INTEGER)
    Numero,   // 64-bit float (REAL)
    Data,     // date, stored as ISO text yyyy-mm-dd
    Texto,    // text of at most Tamanho characters (TEXT)
    AutoInc,  // integer key assigned by the table on insert
};

// One field of a table object, with its display properties.
struct TCampo {
    QString Nome;
    TTipoCampo Tipo = TTipoCampo::Inteiro;
    int Tamanho = 0;  // texts: maximum characters; lookups: characters kept
    QString Rotulo;   // display label
    int Largura = 0;  // display width in characters, 0 = natural width
    QString Formato;  // display mask ("##0.0") or empty
    bool Visivel = true;
    bool Armazenado = true;  // false for the computed lookup fields
    // Lookup fields: key field of this table, lookup file table, its key and result field.
    QString CampoChave;
    QString TabelaConsulta;
    QString ChaveConsulta;
    QString CampoResultado;

    bool EhTexto() const { return Tipo == TTipoCampo::Texto; }
    bool EhInteiro() const
    {
        return Tipo == TTipoCampo::Inteiro || Tipo == TTipoCampo::AutoInc || Tipo == TTipoCampo::Pequeno;
    }
};

// A table object: its file, its table, its fields (in field order) and its key.
struct TDefTabela {
    QString Objeto;          // "tbAvaliados"
    QString Arquivo;         // "avaliados.db"
    QString Tabela;          // "avaliados"
    QString NomeMensagem;    // name used in the open/close messages ("tbAvaliados", "TIPOSALTO")
    QVector<TCampo> Campos;  // the object's fields in field order (lookups included)
    QStringList Chave;       // primary key fields
    bool Detalhe = false;    // ordered by Avaliacao and linked to the evaluation header

    int IndiceCampo(const QString& nome) const;
    QVector<TCampo> CamposArmazenados() const;  // the stored columns, in file order
    QString Ddl() const;                        // CREATE TABLE statement
};

// The seven tables, in the order they are opened and closed.
const TDefTabela& DefAvaliados();
const TDefTabela& DefGrupos();
const TDefTabela& DefProtocolos();
const TDefTabela& DefAvaliacoes();
const TDefTabela& DefResultados();
const TDefTabela& DefDetalhes();
const TDefTabela& DefTipoSalto();
QVector<const TDefTabela*> TabelasEmOrdem();

// Schema name of a table inside the session ("main" for avmestre, the file's table name for
// the attached files).
QString Esquema(const TDefTabela& def);
// The table's name with its schema, as a statement names it ("avmestre.avmestre").
QString TabelaQualificada(const TDefTabela& def);

// The Sexo display text: "MASCULINO" for "M", "FEMININO" for anything else.
QString TextoSexo(const QVariant& valor);

// Numbered messages of the data module.
QString MensagemSessao();                       // "1 - Erro ao ativar sessão ..."
QString MensagemAbrir(const TDefTabela& def);   // "2 - Erro ao abrir a tabela ..."
QString MensagemFechar(const TDefTabela& def);  // "2 - Erro ao fechar a tabela ..."

// An integer through a display mask ("####0", "##0"): the mask's required digits, no
// decimals. Masks with a decimal point or grouping go through FormatarMascara.
QString FormatarInteiro(qlonglong valor, const QString& formato);
