// orvalis-cli [--pasta DIR] avaliacoes [--criterio NOME=VALOR]...
// The evaluations that pass the filter, one line each, as the evaluations grid shows them;
// a text holding ';', '"' or a line break is quoted as in the text export.
#include "cli/comando.h"
#include "export/exportarcsv.h"
#include "store/esquema.h"
#include "store/filtrosql.h"
#include "store/modelos.h"
#include "store/tabelaavaliacoes.h"
#include "store/untDM.h"

#include <QHash>

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A text field of a line: between double quotes, inner ones doubled, when it holds ';', '"',
// CR or LF (the text export's rule, on the UTF-8 bytes).
void AcrescentarCampo(QByteArray& linha, const char* t, int n)
{
    bool aspas = false;
    for (int i = 0; i < n && !aspas; ++i)
        aspas = t[i] == ';' || t[i] == '"' || t[i] == '\r' || t[i] == '\n';
    if (!aspas) {
        linha.append(t, n);
        return;
    }
    linha += '"';
    for (int i = 0; i < n; ++i) {
        if (t[i] == '"')
            linha += '"';
        linha += t[i];
    }
    linha += '"';
}

// Whether a whole-number mask gives the plain digits with zeros in front (no decimals,
// no thousands).
bool MascaraInteiraSimples(const QString& formato)
{
    return !formato.contains(QLatin1Char('.')) && !formato.contains(QLatin1Char(','))
           && !formato.contains(QLatin1Char(';'));
}

// The cell of column `c` as the evaluations grid shows it. The common stored forms are
// written straight from the row's bytes; anything else goes the table's own way (read as
// the table reads it, shown as the grid shows it).
void EscreverCelula(QByteArray& linha, const TCampo& campo, sqlite3_stmt* st, int c)
{
    const int tipo = sqlite3_column_type(st, c);
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int n = sqlite3_column_bytes(st, c);
    if (!campo.Armazenado) {  // a lookup: the whole text, nothing when not found
        if (tipo != SQLITE_FLOAT) {
            AcrescentarCampo(linha, t ? t : "", t ? n : 0);
            return;
        }
    } else if (campo.Nome == QLatin1String("Sexo")) {
        linha += (tipo == SQLITE_TEXT && n == 1 && t[0] == 'M') ? "MASCULINO" : "FEMININO";
        return;
    } else if (tipo == SQLITE_NULL) {
        return;
    } else if (campo.Tipo == TTipoCampo::Texto && tipo == SQLITE_TEXT && n <= campo.Tamanho) {
        AcrescentarCampo(linha, t, n);  // no longer than its size, whatever its characters
        return;
    } else if (campo.Tipo == TTipoCampo::Data && tipo == SQLITE_TEXT && n == 10 && t[4] == '-' && t[7] == '-') {
        const int a = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
        const int m = (t[5] - '0') * 10 + (t[6] - '0'), d = (t[8] - '0') * 10 + (t[9] - '0');
        if (QDate(a, m, d).isValid()
            && std::all_of(t, t + 10, [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); })) {
            const char data[10] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
            linha.append(data, 10);
            return;
        }
    } else if ((campo.Tipo == TTipoCampo::Inteiro || campo.Tipo == TTipoCampo::Pequeno
                || campo.Tipo == TTipoCampo::AutoInc)
               && tipo == SQLITE_INTEGER && MascaraInteiraSimples(campo.Formato)) {
        const qint64 v = sqlite3_column_int64(st, c);
        const qint64 valor = qint64(int(v));  // the table keeps an int
        char digitos[24];
        const auto r = std::to_chars(digitos, digitos + sizeof digitos, valor < 0 ? -valor : valor);
        const int zeros = int(campo.Formato.count(QLatin1Char('0'))) - int(r.ptr - digitos);
        if (valor < 0)
            linha += '-';
        for (int i = 0; i < zeros; ++i)
            linha += '0';
        linha.append(digitos, int(r.ptr - digitos));
        return;
    }
    // A decimal (the weight) repeats across the rows: its text is made once per value.
    // (Keyed by the bits: -0.0 is not 0.0 to the mask.)
    static QHash<quint64, QByteArray> decimais;
    const bool decimal = campo.Armazenado && campo.Tipo == TTipoCampo::Numero && tipo == SQLITE_FLOAT;
    quint64 bits = 0;
    if (decimal) {
        const double x = sqlite3_column_double(st, c);
        std::memcpy(&bits, &x, sizeof bits);
        const auto it = decimais.constFind(bits);
        if (it != decimais.constEnd()) {
            linha += *it;
            return;
        }
    }
    QVariant v;
    switch (tipo) {
    case SQLITE_INTEGER:
        v = qlonglong(sqlite3_column_int64(st, c));
        break;
    case SQLITE_FLOAT:
        v = sqlite3_column_double(st, c);
        break;
    case SQLITE_NULL:
        break;
    default:
        v = QString::fromUtf8(t, n);
    }
    const QString texto = campo.Armazenado ? ExibirCampo(campo, ConverterValor(campo, v)) : v.toString();
    const QByteArray b = CampoCsv(texto).toUtf8();
    linha += b;
    if (decimal) {
        if (decimais.size() > 4096)
            decimais.clear();
        decimais.insert(bits, b);
    }
}

}  // namespace

static int CmdAvaliacoes(const TContextoCli& ctx, const QStringList& args)
{
    QStringList criterios;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--criterio") && i + 1 < args.size()) {
            criterios << args.at(++i);
        } else if (args.at(i).startsWith(QLatin1String("--criterio="))) {
            criterios << args.at(i).mid(11);
        } else {
            return Falhar(QStringLiteral("argumento inesperado: ") + args.at(i));
        }
    }
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    // Every mistake in a criterion is said and refused: a filter that quietly lists every
    // evaluation would be taken for the answer.
    TCriterios lista;
    for (const QString& c : criterios) {
        const int igual = c.indexOf(QLatin1Char('='));
        if (igual <= 0)
            return Falhar(QStringLiteral("critério sem NOME=VALOR: ") + c);
        const QString erroCriterio = TTabelaAvaliacoes::ErroCriterio(c.left(igual), c.mid(igual + 1));
        if (!erroCriterio.isEmpty())
            return Falhar(QStringLiteral("critério inválido: ") + erroCriterio);
        lista.DefinirEntrada(c);
    }

    // One statement, its rows written as they come: the memory does not grow with the folder.
    QString erro;
    if (!RegistrarFuncoesFiltro(dm.Banco(), &erro))
        return Falhar(erro);
    const TFiltroSql filtro = MontarFiltroAvaliacoes(lista);
    const TDefTabela& def = DefAvaliacoes();
    const QVector<TColunaGrade> colunas = TModeloAvaliacoes::ColunasPadrao();
    QVector<const TCampo*> campos;
    QStringList expressoes, titulos;
    for (const TColunaGrade& c : colunas) {
        campos << &def.Campos.at(def.IndiceCampo(c.Campo));
        expressoes << ExpressaoCampoAvaliacoes(*campos.last());
        titulos << c.Titulo;
    }
    // SQLite's own interface: a million rows cost the formatting of their texts, no more.
    sqlite3* h = ManipuladorSqlite(dm.Banco());
    if (!h)
        return Falhar(QStringLiteral("a listagem pede uma pasta de dados"));
    const QByteArray sql =
        (QStringLiteral("SELECT %1 FROM %2 a").arg(expressoes.join(QStringLiteral(", ")), TabelaQualificada(def))
         + filtro.Juncoes + filtro.Onde + QStringLiteral(" ORDER BY a.Avaliacao"))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    // A table that cannot be read is said as the data module says it.
    auto falhaLeitura = [&]() {
        return Falhar(MensagemAbrir(def) + QLatin1Char(' ') + QString::fromUtf8(sqlite3_errmsg(h)));
    };
    if (sqlite3_prepare_v2(h, sql.constData(), sql.size(), &st, nullptr) != SQLITE_OK)
        return falhaLeitura();
    LigarValores(st, filtro.Valores);
    TSaidaEmBlocos saida;
    saida.Linha(titulos.join(QLatin1Char(';')));
    QByteArray linha;
    int passo;
    while ((passo = sqlite3_step(st)) == SQLITE_ROW) {
        linha.clear();
        for (int c = 0; c < campos.size(); ++c) {
            if (c > 0)
                linha += ';';
            EscreverCelula(linha, *campos.at(c), st, c);
        }
        saida.Bytes(linha);
    }
    if (passo != SQLITE_DONE) {
        // Lines already written stay written (a listing that streams cannot take them back);
        // nothing after the failure is.
        saida.Descartar();
        const int codigo = falhaLeitura();
        sqlite3_finalize(st);
        return codigo;
    }
    sqlite3_finalize(st);
    return 0;
}

static QString AjudaCriterios()
{
    QStringList nomes = TTabelaAvaliacoes::CamposCriterio();
    QString linhas;
    QString linha = QStringLiteral("   ");
    for (const QString& n : nomes) {
        if (linha.size() + n.size() > 90) {
            linhas += linha + QLatin1Char('\n');
            linha = QStringLiteral("   ");
        }
        linha += QLatin1Char(' ') + n;
    }
    linhas += linha;
    return QStringLiteral(
               "critérios de avaliacoes (--criterio NOME=VALOR, VALOR = um operador seguido do operando):\n"
               "  operadores: 0 igual a, 1 inicia com, 2 contém, 3 maior ou igual que, 4 menor ou igual que\n"
               "  números e datas (dd/mm/aaaa) comparam pelo valor em 0, 3 e 4, e pelo texto exibido em 1 e 2;\n"
               "  em textos, 0, 1 e 2 não distinguem maiúsculas (os acentos contam: Ç = ç, C ≠ Ç);\n"
               "  um campo desconhecido, um operador fora de 0-4 ou um operando que o campo não aceita\n"
               "  (Idade=3abc, Data=331/02/2026, Peso=360.0: o decimal é a vírgula) saem com código 2.\n"
               "  NOME:\n")
           + linhas;
}

static TRegistroComando registro(QStringLiteral("avaliacoes"), CmdAvaliacoes,
                                 QStringLiteral("avaliacoes [--criterio NOME=VALOR]...   lista as avaliações "
                                                "(NOME como tbAvaliacoesIdade, VALOR = operador 0-4 + operando)"),
                                 AjudaCriterios());
