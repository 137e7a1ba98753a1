/*
 * Builds the fixed definitions of the seven tables, each once, as a function-local static made
 * from small helpers that fill field records. A definition then yields its stored columns and its
 * CREATE TABLE statement, and it feeds the schema-name helpers and the numbered messages. Lookup
 * fields live only in the definition. They are marked as not stored and carry the joined table,
 * its key and the result field, so Ddl leaves them out. Integer display formatting sits alongside
 * and is shared with the filter.
 */
#include "store/esquema.h"

#include "common/formatos.h"

namespace {

using T = TTipoCampo;

// An empty label falls back to the field name, so C("Sexo", ...) is labelled "Sexo". Fields that
// display differently, such as Posicao, pass their label explicitly.
TCampo C(const QString& nome, TTipoCampo tipo, int tamanho = 0, const QString& rotulo = QString(), int largura = 0,
         const QString& formato = QString(), bool visivel = true)
{
    TCampo c;
    c.Nome = nome;
    c.Tipo = tipo;
    c.Tamanho = tamanho;
    c.Rotulo = rotulo.isEmpty() ? nome : rotulo;
    c.Largura = largura;
    c.Formato = formato;
    c.Visivel = visivel;
    return c;
}

// A lookup is always a text field of the given size and is not stored. One name serves as both
// this table's key field and the lookup table's key. For example, NomeAval joins avaliados on
// Avaliado.
TCampo Consulta(const QString& nome, const QString& chave, const QString& tabela, const QString& resultado, int tamanho,
                const QString& rotulo, int largura)
{
    TCampo c = C(nome, T::Texto, tamanho, rotulo, largura);
    c.Armazenado = false;
    c.CampoChave = chave;
    c.TabelaConsulta = tabela;
    c.ChaveConsulta = chave;
    c.CampoResultado = resultado;
    return c;
}

// Numero maps to REAL and Data and Texto to TEXT. Every integer kind (Inteiro, Pequeno, AutoInc)
// reaches the default and becomes INTEGER.
QString TipoSql(TTipoCampo t)
{
    switch (t) {
    case T::Numero:
        return QStringLiteral("REAL");
    case T::Data:
    case T::Texto:
        return QStringLiteral("TEXT");
    default:
        return QStringLiteral("INTEGER");
    }
}

// The file name is always the table name plus ".db", so "avaliados" gives "avaliados.db".
TDefTabela Def(const QString& objeto, const QString& tabela, const QString& mensagem, QVector<TCampo> campos,
               QStringList chave, bool detalhe = false)
{
    TDefTabela d;
    d.Objeto = objeto;
    d.Tabela = tabela;
    d.Arquivo = tabela + QStringLiteral(".db");
    d.NomeMensagem = mensagem;
    d.Campos = std::move(campos);
    d.Chave = std::move(chave);
    d.Detalhe = detalhe;
    return d;
}

}  // namespace

// Searches every field, lookups included, so the index is a position in Campos and not in the
// stored columns. Returns -1 when the name is absent.
int TDefTabela::IndiceCampo(const QString& nome) const
{
    for (int i = 0; i < Campos.size(); ++i)
        if (Campos.at(i).Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVector<TCampo> TDefTabela::CamposArmazenados() const
{
    QVector<TCampo> r;
    for (const TCampo& c : Campos)
        if (c.Armazenado)
            r.append(c);
    return r;
}

// A single-field key is declared inline as PRIMARY KEY, adding AUTOINCREMENT only for AutoInc. A
// composite key becomes a trailing table constraint instead. Key columns are NOT NULL in both
// cases.
QString TDefTabela::Ddl() const
{
    QStringList colunas;
    const bool chaveSimples = Chave.size() == 1;
    for (const TCampo& c : CamposArmazenados()) {
        QString col = c.Nome + QLatin1Char(' ') + TipoSql(c.Tipo);
        const bool naChave = Chave.contains(c.Nome);
        if (chaveSimples && naChave) {
            col += QStringLiteral(" PRIMARY KEY");
            if (c.Tipo == T::AutoInc)
                col += QStringLiteral(" AUTOINCREMENT");
        }
        if (naChave)
            col += QStringLiteral(" NOT NULL");
        // Texts get a length check against Tamanho: Sexo, with Tamanho 1, gets "CHECK
        // (length(Sexo) <= 1)". A NULL passes, because the check is then NULL and not false.
        if (c.Tipo == T::Texto)
            col += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.Nome).arg(c.Tamanho);
        // A date must be NULL or exactly ten characters, the length of its yyyy-mm-dd form.
        if (c.Tipo == T::Data)
            col += QStringLiteral(" CHECK (%1 IS NULL OR length(%1) = 10)").arg(c.Nome);
        colunas << col;
    }
    // For avdados this gives "PRIMARY KEY (Avaliacao, SeqAmostra)", and the table is made WITHOUT
    // ROWID.
    if (!chaveSimples)
        colunas << QStringLiteral("PRIMARY KEY (%1)").arg(Chave.join(QStringLiteral(", ")));
    QString ddl = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Tabela, colunas.join(QStringLiteral(",\n  ")));
    if (!chaveSimples)
        ddl += QStringLiteral(" WITHOUT ROWID");
    return ddl;
}

const TDefTabela& DefAvaliados()
{
    // Built on the first call and returned by reference afterwards. The key Avaliado is a plain
    // Inteiro, not AutoInc, so its codes come from whoever inserts the row.
    static const TDefTabela d = Def(
        QStringLiteral("tbAvaliados"), QStringLiteral("avaliados"), QStringLiteral("tbAvaliados"),
        {C("Avaliado", T::Inteiro), C("NomeAval", T::Texto, 50), C("Apelido", T::Texto, 15), C("Nascimento", T::Data),
         C("Sexo", T::Texto, 1), C("Modalidade", T::Texto, 50), C("Posicao", T::Texto, 50, QStringLiteral("Posição")),
         C("Observacao", T::Texto, 50, QStringLiteral("Observação"))},
        {QStringLiteral("Avaliado")});
    return d;
}

const TDefTabela& DefGrupos()
{
    static const TDefTabela d = Def(QStringLiteral("tbGrupos"), QStringLiteral("grupos"), QStringLiteral("tbGrupos"),
                                    {C("Grupo", T::Inteiro), C("Nome", T::Texto, 50), C("Temporada", T::Texto, 50),
                                     C("Observacao", T::Texto, 50, QStringLiteral("Observação"))},
                                    {QStringLiteral("Grupo")});
    return d;
}

const TDefTabela& DefProtocolos()
{
    static const TDefTabela d =
        Def(QStringLiteral("tbProtocolos"), QStringLiteral("protocolos"), QStringLiteral("tbProtocolos"),
            {C("Protocolo", T::Inteiro), C("Nome", T::Texto, 40)}, {QStringLiteral("Protocolo")});
    return d;
}

const TDefTabela& DefAvaliacoes()
{
    // Avaliado, Grupo, Protocolo and TipoSalto are stored but hidden. The lookups placed after
    // them display names taken from avaliados, grupos and tiposalto through those keys. A field's
    // position in this list is the index the filter functions receive.
    static const TDefTabela d =
        Def(QStringLiteral("tbAvaliacoes"), QStringLiteral("avmestre"), QStringLiteral("tbAvaliacoes"),
            {C("Avaliacao", T::Inteiro, 0, QStringLiteral("Avaliação"), 9, QStringLiteral("####0")),
             C("Avaliado", T::Inteiro, 0, QString(), 0, QString(), false),
             Consulta(QStringLiteral("NomeAval"), QStringLiteral("Avaliado"), QStringLiteral("avaliados"),
                      QStringLiteral("NomeAval"), 20, QStringLiteral("Avaliado"), 0),
             Consulta(QStringLiteral("Apelido"), QStringLiteral("Avaliado"), QStringLiteral("avaliados"),
                      QStringLiteral("Apelido"), 20, QStringLiteral("Apelido"), 15),
             Consulta(QStringLiteral("Modalidade"), QStringLiteral("Avaliado"), QStringLiteral("avaliados"),
                      QStringLiteral("Modalidade"), 20, QStringLiteral("Modalidade"), 0),
             Consulta(QStringLiteral("Posicao"), QStringLiteral("Avaliado"), QStringLiteral("avaliados"),
                      QStringLiteral("Posicao"), 20, QStringLiteral("Posição"), 15),
             C("Grupo", T::Inteiro, 0, QString(), 0, QString(), false),
             Consulta(QStringLiteral("NomeGrupo"), QStringLiteral("Grupo"), QStringLiteral("grupos"),
                      QStringLiteral("Nome"), 20, QStringLiteral("Grupo"), 15),
             Consulta(QStringLiteral("Temporada"), QStringLiteral("Grupo"), QStringLiteral("grupos"),
                      QStringLiteral("Temporada"), 20, QStringLiteral("Temporada"), 0),
             C("Protocolo", T::Inteiro, 0, QString(), 0, QString(), false),
             C("TipoSalto", T::Inteiro, 0, QStringLiteral("Tipo Salto"), 10, QString(), false),
             Consulta(QStringLiteral("NomeTipoSalto"), QStringLiteral("TipoSalto"), QStringLiteral("tiposalto"),
                      QStringLiteral("Nome"), 40, QStringLiteral("Tipo Salto"), 20),
             C("Data", T::Data, 0, QString(), 0, QStringLiteral("dd/mm/yyyy")),
             C("Idade", T::Pequeno, 0, QString(), 5, QStringLiteral("##0")), C("Sexo", T::Texto, 1, QString(), 5),
             C("Peso", T::Numero, 0, QString(), 5, QStringLiteral("##0.0")),
             C("Avaliador", T::Texto, 40, QString(), 20), C("Obs", T::Texto, 255, QStringLiteral("Observações"))},
            {QStringLiteral("Avaliacao")});
    return d;
}

const TDefTabela& DefResultados()
{
    // Results are keyed by evaluation and sample number, are marked Detalhe, and show SeqAmostra
    // under the label "Salto". The four B fields are stored but hidden.
    static const TDefTabela d = Def(
        QStringLiteral("tbResultados"), QStringLiteral("avdados"), QStringLiteral("tbResultados"),
        {C("Avaliacao", T::Inteiro, 0, QString(), 0, QString(), false),
         C("SeqAmostra", T::Inteiro, 0, QStringLiteral("Salto"), 14, QStringLiteral("##0")),
         C("TempoSolo", T::Inteiro, 0, QString(), 20, QStringLiteral("###0")),
         C("TempoSoloCor", T::Inteiro, 0, QString(), 20, QStringLiteral("###0")),
         C("TempoAr", T::Inteiro, 0, QString(), 20, QStringLiteral("###0")),
         C("TempoArCor", T::Inteiro, 0, QString(), 20, QStringLiteral("###0")),
         C("Altura", T::Numero, 0, QString(), 20, QStringLiteral("##0.0")),
         C("PotenciaW", T::Numero, 0, QStringLiteral("Potência"), 20, QStringLiteral("###0.00")),
         C("PotenciaWKg", T::Numero, 0, QStringLiteral("Potencia"), 20, QStringLiteral("###0.00")),
         C("B0", T::Pequeno, 0, QString(), 0, QString(), false), C("B1", T::Pequeno, 0, QString(), 0, QString(), false),
         C("B2", T::Pequeno, 0, QString(), 0, QString(), false),
         C("B3", T::Pequeno, 0, QString(), 0, QString(), false)},
        {QStringLiteral("Avaliacao"), QStringLiteral("SeqAmostra")}, true);
    return d;
}

const TDefTabela& DefDetalhes()
{
    static const TDefTabela d =
        Def(QStringLiteral("tbDetalhes"), QStringLiteral("avdetalhes"), QStringLiteral("tbDetalhes"),
            {C("Avaliacao", T::Inteiro), C("SeqAmostra", T::Inteiro)},
            {QStringLiteral("Avaliacao"), QStringLiteral("SeqAmostra")}, true);
    return d;
}

const TDefTabela& DefTipoSalto()
{
    // Only this table uses an AutoInc key, so its Ddl is the only one holding AUTOINCREMENT. Its
    // message name is the upper-case TIPOSALTO.
    static const TDefTabela d =
        Def(QStringLiteral("tbTipoSalto"), QStringLiteral("tiposalto"), QStringLiteral("TIPOSALTO"),
            {C("TipoSalto", T::AutoInc), C("Nome", T::Texto, 40)}, {QStringLiteral("TipoSalto")});
    return d;
}

QVector<const TDefTabela*> TabelasEmOrdem()
{
    // Each pointer refers to a function's static instance, so it stays valid for the whole run and
    // compares equal across calls.
    return {&DefAvaliados(),  &DefGrupos(),   &DefProtocolos(), &DefAvaliacoes(),
            &DefResultados(), &DefDetalhes(), &DefTipoSalto()};
}

QString MensagemSessao()
{
    return QStringLiteral("1 - Erro ao ativar sessão do banco de dados!");
}

QString MensagemAbrir(const TDefTabela& def)
{
    return QStringLiteral("2 - Erro ao abrir a tabela %1 do banco de dados!").arg(def.NomeMensagem);
}

QString MensagemFechar(const TDefTabela& def)
{
    return QStringLiteral("2 - Erro ao fechar a tabela %1 do banco de dados!").arg(def.NomeMensagem);
}

// A mask holding '.', ',' or ';' goes to FormatarMascara as a double. Otherwise only the count of
// '0' matters: the digits are zero-padded to that count and the sign is put in front. So 7 with
// "##0" gives "7", with "000" gives "007", and -5 with "00" gives "-05".
QString FormatarInteiro(qlonglong valor, const QString& formato)
{
    if (formato.isEmpty())
        return QString::number(valor);
    if (formato.contains(QLatin1Char('.')) || formato.contains(QLatin1Char(',')) || formato.contains(QLatin1Char(';')))
        return FormatarMascara(double(valor), formato);
    const int minimo = formato.count(QLatin1Char('0'));
    QString t = QString::number(valor < 0 ? -valor : valor);
    if (t.size() < minimo)
        t.prepend(QString(minimo - t.size(), QLatin1Char('0')));
    return valor < 0 ? QLatin1Char('-') + t : t;
}

QString Esquema(const TDefTabela& def)
{
    // Only avmestre lives in the main schema. Every other table is reached through a schema named
    // like the table, so TabelaQualificada gives "main.avmestre" or "avaliados.avaliados".
    return def.Tabela == QLatin1String("avmestre") ? QStringLiteral("main") : def.Tabela;
}

QString TabelaQualificada(const TDefTabela& def)
{
    return Esquema(def) + QLatin1Char('.') + def.Tabela;
}

QString TextoSexo(const QVariant& valor)
{
    // The match is exact: "m", an empty value and a null all give FEMININO.
    return valor.toString() == QLatin1String("M") ? QStringLiteral("MASCULINO") : QStringLiteral("FEMININO");
}
