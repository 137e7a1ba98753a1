/*
 * Turns the evaluation filter criteria into the joins, the WHERE text and the bound values of a
 * statement over avmestre. It also registers, on the SQLite connection, the functions that
 * statement calls, so the filter judges each field by the display text and values the program
 * shows. The statement can only run after RegistrarFuncoesFiltro has succeeded on that connection.
 * LerInteiros runs such a statement and collects its first column as integers. It uses the raw
 * SQLite handle when the Qt driver exposes one and QSqlQuery otherwise.
 */
#include "store/filtrosql.h"

#include "common/formatos.h"
#include "store/criterios.h"
#include "store/esquema.h"
#include "store/tabela.h"
#include "store/tabelaavaliacoes.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// NULL is the null string, an empty text the empty one: the judge's tests tell them apart
// ("starts with" nothing is false of a null text).
QString Texto(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return QString();
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    // A null pointer or zero bytes gives the empty but non-null string, which keeps an empty text
    // apart from NULL.
    return t && n > 0 ? QString::fromUtf8(t, n) : QStringLiteral("");
}

// A value as the Qt driver hands it to a table.
QVariant Variante(sqlite3_value* v)
{
    // Blobs fall to the default case and are read as text.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return QVariant();
    default:
        return Texto(v);
    }
}

// The index is the field's position in DefAvaliacoes().Campos, as MontarFiltroAvaliacoes writes it
// into the SQL. An index out of range sets an SQL error, and the caller returns without setting
// another result.
const TCampo* CampoDoIndice(sqlite3_context* ctx, sqlite3_value* indice)
{
    const int i = sqlite3_value_int(indice);
    const TDefTabela& def = DefAvaliacoes();
    if (i < 0 || i >= def.Campos.size()) {
        sqlite3_result_error(ctx, "campo desconhecido", -1);
        return nullptr;
    }
    return &def.Campos.at(i);
}

void ResultadoTexto(sqlite3_context* ctx, const QString& t)
{
    if (t.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// orv_texto(op, valor, operando): the text criterion's test.
void FuncTexto(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // a[0] is the operator digit, a[1] the field's text and a[2] the operand.
    sqlite3_result_int(ctx, TextoAtendeCriterio(sqlite3_value_int(a[0]), Texto(a[1]), Texto(a[2])) ? 1 : 0);
}

// orv_exibir(campo, valor): the text the filter judges a stored field by ("" for a value never
// written; the sex as MASCULINO/FEMININO; numbers through their mask, without blanks).
void FuncExibir(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const TCampo* c = CampoDoIndice(ctx, a[0]);
    if (!c)
        return;
    const QVariant v = ConverterValor(*c, Variante(a[1]));
    QString t;
    // Sexo is tested by name before validity, so a never-written Sexo still reads FEMININO rather
    // than "".
    if (c->Nome == QLatin1String("Sexo"))
        t = TextoSexo(v);
    else if (!v.isValid())
        t = QString();
    else if (c->Tipo == TTipoCampo::Numero)
        t = (c->Formato.isEmpty() ? FloatParaTexto(v.toDouble()) : FormatarMascara(v.toDouble(), c->Formato)).trimmed();
    else if (c->Tipo == TTipoCampo::Data)
        t = FormatarData(v.toDate());
    else if (c->Tipo == TTipoCampo::Texto)
        t = v.toString();
    else
        t = FormatarInteiro(v.toLongLong(), c->Formato).trimmed();
    ResultadoTexto(ctx, t);
}

// orv_valor(campo, valor): the value the orderings compare (a date as ISO text, the day zero
// when never written; numbers as numbers, 0 when never written).
void FuncValor(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const TCampo* c = CampoDoIndice(ctx, a[0]);
    if (!c)
        return;
    const QVariant v = ConverterValor(*c, Variante(a[1]));
    switch (c->Tipo) {
    case TTipoCampo::Data:
        // ISO text sorts in date order, so the >= and <= conditions can compare the bound ISO
        // operand as a string.
        ResultadoTexto(ctx, (v.isValid() ? v.toDate() : QDate(1899, 12, 30)).toString(Qt::ISODate));
        break;
    case TTipoCampo::Numero:
        sqlite3_result_double(ctx, v.toDouble());
        break;
    default:
        sqlite3_result_int64(ctx, v.toLongLong());
        break;
    }
}

// orv_comeca(texto, parte), orv_contem(texto, parte): character for character.
void FuncComeca(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Qt compares case-sensitively by default, so "Joao" does not begin with "jo".
    sqlite3_result_int(ctx, Texto(a[0]).startsWith(Texto(a[1])) ? 1 : 0);
}

void FuncContem(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_result_int(ctx, Texto(a[0]).contains(Texto(a[1])) ? 1 : 0);
}

// The alias of each lookup table in the statement.
QString Apelido(const QString& tabela)
{
    // Any table other than avaliados and grupos gets "ts". In the avmestre definition that table
    // is only tiposalto.
    if (tabela == QLatin1String("avaliados"))
        return QStringLiteral("av");
    if (tabela == QLatin1String("grupos"))
        return QStringLiteral("gr");
    return QStringLiteral("ts");
}

}  // namespace

sqlite3* ManipuladorSqlite(const QSqlDatabase& db)
{
    // The Qt SQLite driver hands over its connection as a QVariant named "sqlite3*". Any other
    // driver, or an invalid handle, yields nullptr, which callers treat as not SQLite.
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void LigarValores(sqlite3_stmt* st, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        // Parameters are numbered from 1 in list order. Double binds as REAL and Int or LongLong
        // as INTEGER. Everything else, dates and null variants included, binds as the UTF-8 text
        // of toString(), so a null variant binds an empty text and not NULL.
        if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
        }
    }
}

bool LerInteiros(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores, QVector<int>* saida,
                 QString* erro)
{
    saida->clear();
    // Without a raw handle, the same SQL and values go through QSqlQuery, bound by position in the
    // same order.
    sqlite3* h = ManipuladorSqlite(banco);
    if (!h) {
        QSqlQuery q(banco);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            if (erro)
                *erro = q.lastError().text();
            return false;
        }
        while (q.next())
            saida->append(q.value(0).toInt());
        return true;
    }
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // Finalizing a null statement is harmless, so the same exit serves both a failed prepare and a
    // failed step. It empties the output so a failure never leaves a partial list.
    auto falhar = [&]() {
        if (erro)
            *erro = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
        saida->clear();
        return false;
    };
    if (sqlite3_prepare_v2(h, texto.constData(), texto.size(), &st, nullptr) != SQLITE_OK)
        return falhar();
    LigarValores(st, valores);
    int passo;
    while ((passo = sqlite3_step(st)) == SQLITE_ROW)
        saida->append(sqlite3_column_int(st, 0));
    // Any end other than SQLITE_DONE, such as an error during the scan, discards the rows already
    // read.
    if (passo != SQLITE_DONE)
        return falhar();
    sqlite3_finalize(st);
    return true;
}

bool RegistrarFuncoesFiltro(const QSqlDatabase& banco, QString* erro)
{
    sqlite3* h = ManipuladorSqlite(banco);
    if (!h) {
        if (erro)
            *erro = QStringLiteral("a conexão não é do SQLite");
        return false;
    }
    // SQLITE_DETERMINISTIC declares that each function's result depends only on its arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const struct {
        const char* nome;
        int argumentos;
        void (*funcao)(sqlite3_context*, int, sqlite3_value**);
    } funcoes[] = {{"orv_texto", 3, FuncTexto},
                   {"orv_exibir", 2, FuncExibir},
                   {"orv_valor", 2, FuncValor},
                   {"orv_comeca", 2, FuncComeca},
                   {"orv_contem", 2, FuncContem}};
    // Stops at the first failure, and the functions registered before it stay registered.
    for (const auto& f : funcoes)
        if (sqlite3_create_function_v2(h, f.nome, f.argumentos, flags, nullptr, f.funcao, nullptr, nullptr, nullptr)
            != SQLITE_OK) {
            if (erro)
                *erro = QString::fromUtf8(sqlite3_errmsg(h));
            return false;
        }
    return true;
}

QString ExpressaoCampoAvaliacoes(const TCampo& c)
{
    // Stored fields are read from alias a, the avmestre row. Lookups read the result column of
    // their joined table's alias, so NomeGrupo becomes gr.Nome.
    if (c.Armazenado)
        return QStringLiteral("a.") + c.Nome;
    return QStringLiteral("%1.%2").arg(Apelido(c.TabelaConsulta), c.CampoResultado);
}

TFiltroSql MontarFiltroAvaliacoes(const TCriterios& criterios)
{
    TFiltroSql f;
    const TDefTabela& def = DefAvaliacoes();
    // Every lookup table joined on its key (the header's own field of that name).
    QStringList vistas;
    // Each lookup table is joined once, in the order its first field appears: avaliados, grupos,
    // then tiposalto. An example join is " LEFT JOIN grupos.grupos gr ON gr.Grupo = a.Grupo". LEFT
    // JOIN keeps evaluations without a match, with NULL lookups.
    for (const TCampo& c : def.Campos) {
        if (c.Armazenado || vistas.contains(c.TabelaConsulta))
            continue;
        vistas << c.TabelaConsulta;
        const QString ap = Apelido(c.TabelaConsulta);
        f.Juncoes += QStringLiteral(" LEFT JOIN %1.%1 %2 ON %2.%3 = a.%3").arg(c.TabelaConsulta, ap, c.CampoChave);
    }
    QStringList condicoes;
    for (int i = 0; i < def.Campos.size(); ++i) {
        const TCampo& c = def.Campos.at(i);
        // The criterion name is the object name plus the field name, as in tbAvaliacoesNomeAval.
        const QString nome = def.Objeto + c.Nome;
        const QString entrada = criterios.Valor(nome);
        if (entrada.isEmpty())
            continue;
        const QChar digito = entrada.at(0);
        // A first character that is not a digit gives op -1.
        const int op = (digito >= QLatin1Char('0') && digito <= QLatin1Char('9')) ? digito.digitValue() : -1;
        const QString operando = entrada.mid(1);
        // An entry whose operand fails the check is reported in Removidos as "name=value" and adds
        // no condition.
        if (!OperandoValidoCriterio(c, op, operando)) {
            f.Removidos << nome + QLatin1Char('=') + entrada;
            continue;
        }
        if (op < 0 || op > 4)
            continue;  // no test
        const QString campo = ExpressaoCampoAvaliacoes(c);
        // Lookups and stored text fields are tested as text by orv_texto. Stored fields first pass
        // through orv_exibir with their field index.
        const bool numero = c.Armazenado && c.Tipo != TTipoCampo::Texto;
        if (!numero) {
            const QString valor = c.Armazenado ? QStringLiteral("orv_exibir(%1, %2)").arg(i).arg(campo) : campo;
            condicoes << QStringLiteral("orv_texto(%1, %2, ?)").arg(op).arg(valor);
            // Values are appended in the same order as their '?' marks, because each condition
            // adds exactly one of each.
            f.Valores << operando;
            continue;
        }
        // For stored numbers, dates and integers, "begins with" and "contains" test the display
        // text, so the operand is matched against what the grid shows.
        if (op == 1 || op == 2) {
            condicoes << QStringLiteral("%1(orv_exibir(%2, %3), ?)")
                             .arg(op == 1 ? QStringLiteral("orv_comeca") : QStringLiteral("orv_contem"))
                             .arg(i)
                             .arg(campo);
            f.Valores << operando;
            continue;
        }
        // Operators 0, 3 and 4 compare orv_valor with a bound value of the matching kind. For
        // "tbAvaliacoesIdade=312", op is 3, Idade is field 13, and the condition is "orv_valor(13,
        // a.Idade) >= ?" with the converted "12" bound.
        const QString comparacao = op == 0   ? QStringLiteral("=")
                                   : op == 3 ? QStringLiteral(">=")
                                             : QStringLiteral("<=");
        condicoes << QStringLiteral("orv_valor(%1, %2) %3 ?").arg(i).arg(campo, comparacao);
        if (c.Tipo == TTipoCampo::Data) {
            f.Valores << TextoParaData(operando).toString(Qt::ISODate);
        } else if (c.Tipo == TTipoCampo::Numero) {
            double x = 0;
            // x starts at 0, so 0 is what gets bound if TextoParaFloat leaves it unchanged.
            TextoParaFloat(operando, &x);
            f.Valores << x;
        } else {
            int n = 0;
            TextoParaInt(operando, &n);
            f.Valores << qlonglong(n);
        }
    }
    // All conditions are joined with AND. With none, Onde stays empty and the statement is
    // unfiltered.
    if (!condicoes.isEmpty())
        f.Onde = QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return f;
}
