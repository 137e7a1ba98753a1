// orvalis-gerar-base DIR [AVALIACOES [SALTOS_POR_AVALIACAO]]
// Fills DIR with athletes, groups, jump types and AVALIACOES evaluations (default 10000)
// of SALTOS_POR_AVALIACAO jumps each (default 20: 200,000 jumps), in one transaction: the
// registers through the tables, the evaluations with the rows and columns the run's save
// writes (headers, jumps, details), by SQLite's own interface so that a million of them take
// a minute or so. The numbers are pseudo-random but the same on every run. DIR must not hold
// evaluations yet.
#include "common/dados.h"
#include "measure/pacote.h"
#include "store/filtrosql.h"
#include "store/untDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cstdio>

// The 16 and 12 entries here match rnd.bounded(16) and rnd.bounded(12) below; changing a list
// means changing those bounds too.
static const char* const NOMES[] = {"ANA",     "BRUNO", "CARLA",  "DIEGO", "EDUARDA", "FELIPE",  "GABRIELA", "HUGO",
                                    "ISABELA", "JOAO",  "KARINA", "LUCAS", "MARIANA", "NICOLAS", "OLIVIA",   "PEDRO"};
static const char* const SOBRENOMES[] = {"SILVA", "SOUZA",     "OLIVEIRA", "SANTOS",     "PEREIRA",  "LIMA",
                                         "COSTA", "RODRIGUES", "ALMEIDA",  "NASCIMENTO", "CARVALHO", "ARAUJO"};
// Both lists hold six entries, matching rnd.bounded(6) below.
static const char* const MODALIDADES[] = {"FUTEBOL", "VOLEIBOL", "BASQUETEBOL", "ATLETISMO", "HANDEBOL", "FUTSAL"};
static const char* const POSICOES[] = {"ATACANTE", "DEFENSOR", "LEVANTADOR", "PIVO", "GOLEIRO", "ALA"};
static const char* const TIPOS[] = {"SALTO CONTRAMOVIMENTO", "SALTO AGACHADO", "SALTO CONTINUO", "DROP JUMP"};

// Prints the message to stderr and returns 2, which main passes on as the exit code.
static int Falha(const QString& t)
{
    std::fprintf(stderr, "orvalis-gerar-base: %s\n", t.toUtf8().constData());
    return 2;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // An option is never taken for the folder ("--help" once made a data folder of that name).
    if (a.size() < 2 || a.at(1).startsWith(QLatin1Char('-')))
        return Falha(QStringLiteral("uso: orvalis-gerar-base DIR [AVALIACOES [SALTOS_POR_AVALIACAO]]"));
    const QString pasta = a.at(1);
    // No range check: a non-number such as "abc" becomes 0, and then no evaluations are written.
    const int nAval = a.size() > 2 ? a.at(2).toInt() : 10000;
    // An out-of-range or non-numeric count is clamped, so "0" or "abc" gives 1 jump per
    // evaluation.
    const int nSaltos = std::clamp(a.size() > 3 ? a.at(3).toInt() : 20, 1, MAX_SALTOS);
    QDir().mkpath(pasta);

    QElapsedTimer relogio;
    relogio.start();
    TfrmDM dm(pasta);
    if (!dm.BancoPronto())
        return Falha(dm.MensagemErro() + QStringLiteral(" ") + dm.DetalheErro());
    // The evaluations below are numbered from 1 whatever is already stored, so only an empty
    // evaluations table is accepted.
    if (!dm.tbAvaliacoes.IsEmpty())
        return Falha(QStringLiteral("a pasta já tem avaliações"));
    // A fixed seed makes every run draw the same sequence, so the same arguments give the same
    // data.
    QRandomGenerator rnd(20261212);
    QString erro;
    // Everything below belongs to this one transaction and is committed only at the end; any
    // failure returns before the commit.
    if (!dm.IniciarTransacao(&erro))
        return Falha(erro);

    // Each evaluation later refers to one of these through cab.Avaliado = 1 + rnd.bounded(400),
    // giving 1 to 400.
    const int nAtletas = 400;
    for (int i = 0; i < nAtletas; ++i) {
        TTabela& t = dm.tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), t.NovaChave());
        t.DefinirValor(QStringLiteral("NomeAval"),
                       QStringLiteral("%1 %2 %3")
                           .arg(QLatin1String(NOMES[rnd.bounded(16)]), QLatin1String(SOBRENOMES[rnd.bounded(12)]),
                                QLatin1String(SOBRENOMES[rnd.bounded(12)])));
        // Every third athlete (i = 0, 3, 6, …) gets a null nickname.
        t.DefinirValor(QStringLiteral("Apelido"), i % 3 == 0 ? QString() : QStringLiteral("ATLETA%1").arg(i));
        t.DefinirValor(QStringLiteral("Nascimento"), QDate(1980, 1, 1).addDays(rnd.bounded(9000)));
        t.DefinirValor(QStringLiteral("Sexo"), rnd.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"));
        t.DefinirValor(QStringLiteral("Modalidade"), QLatin1String(MODALIDADES[rnd.bounded(6)]));
        t.DefinirValor(QStringLiteral("Posicao"), QLatin1String(POSICOES[rnd.bounded(6)]));
        if (!t.Post(&erro))
            return Falha(erro);
    }
    const int nGrupos = 12;
    // Names pair up: i = 1 and 2 give EQUIPE 1, i = 3 and 4 give EQUIPE 2; odd i gives season 2021
    // and even i gives 2020.
    for (int i = 1; i <= nGrupos; ++i) {
        TTabela& t = dm.tbGrupos;
        t.Append();
        t.DefinirValor(QStringLiteral("Grupo"), t.NovaChave());
        t.DefinirValor(QStringLiteral("Nome"), QStringLiteral("EQUIPE %1").arg((i + 1) / 2));
        t.DefinirValor(QStringLiteral("Temporada"), QStringLiteral("%1").arg(2020 + i % 2));
        if (!t.Post(&erro))
            return Falha(erro);
    }
    for (const char* nome : TIPOS) {
        dm.tbTipoSalto.Append();
        dm.tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QLatin1String(nome));
        if (!dm.tbTipoSalto.Post(&erro))
            return Falha(erro);
    }

    // The evaluations bypass the Qt layer and use the raw SQLite handle; a null handle means the
    // connection is not SQLite.
    sqlite3* h = ManipuladorSqlite(dm.Banco());
    if (!h)
        return Falha(QStringLiteral("a pasta não é um banco SQLite"));
    sqlite3_stmt* mestre = nullptr;
    sqlite3_stmt* salto = nullptr;
    sqlite3_stmt* detalhe = nullptr;
    // The three statements are prepared once and reused for every row. Each table is named by its
    // schema (main, avdados, avdetalhes), so all three files are written in the same transaction.
    if (sqlite3_prepare_v2(h,
                           "INSERT INTO main.avmestre (Avaliacao, Avaliado, Grupo, Protocolo, TipoSalto, Data, Idade, "
                           "Sexo, Peso, Avaliador, Obs) VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &mestre, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(h,
                              "INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, TempoSolo, TempoSoloCor, TempoAr, "
                              "TempoArCor, Altura, PotenciaW, PotenciaWKg, B0, B1, B2, B3) "
                              "VALUES (?, ?, ?, NULL, ?, NULL, ?, ?, ?, ?, ?, ?, ?)",
                              -1, &salto, nullptr)
               != SQLITE_OK
        || sqlite3_prepare_v2(h, "INSERT INTO avdetalhes.avdetalhes (Avaliacao, SeqAmostra) VALUES (?, ?)", -1,
                              &detalhe, nullptr)
               != SQLITE_OK)
        return Falha(QString::fromUtf8(sqlite3_errmsg(h)));
    // A null text is NULL, as the Qt driver binds it for the save.
    auto texto = [](sqlite3_stmt* st, int i, const QString& t) {
        // A null QString becomes SQL NULL, while an empty but non-null one becomes ''.
        if (t.isNull()) {
            sqlite3_bind_null(st, i);
            return;
        }
        const QByteArray b = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is freed when the lambda returns.
        sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    };
    auto executar = [](sqlite3_stmt* st) {
        // Anything but SQLITE_DONE counts as failure; the reset makes the statement ready for the
        // next row either way.
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    };
    // The rows and columns of the run's save (gravacao.cpp).
    auto gravar = [&](const TCabecalhoAvaliacao& cab, const TDados& dd) {
        // Each jump writes one data row and one detail row, and the header follows once all the
        // jumps are in.
        for (int k = 1; k <= dd.contador; ++k) {
            const TSalto& x = dd.saltos[k];
            sqlite3_bind_int(salto, 1, cab.Avaliacao);
            sqlite3_bind_int(salto, 2, x.Salto);
            sqlite3_bind_int(salto, 3, x.TempoSolo);
            sqlite3_bind_int(salto, 4, x.TempoAr);
            sqlite3_bind_double(salto, 5, x.Altura);
            sqlite3_bind_double(salto, 6, x.PotenciaW);
            sqlite3_bind_double(salto, 7, x.PotenciaWKg);
            sqlite3_bind_int(salto, 8, x.b0);
            sqlite3_bind_int(salto, 9, x.b1);
            sqlite3_bind_int(salto, 10, x.b2);
            sqlite3_bind_int(salto, 11, x.b3);
            sqlite3_bind_int(detalhe, 1, cab.Avaliacao);
            sqlite3_bind_int(detalhe, 2, x.Salto);
            if (!executar(salto) || !executar(detalhe))
                return false;
        }
        sqlite3_bind_int(mestre, 1, cab.Avaliacao);
        sqlite3_bind_int(mestre, 2, cab.Avaliado);
        sqlite3_bind_int(mestre, 3, cab.Grupo);
        sqlite3_bind_int(mestre, 4, cab.TipoSalto);
        // The date is stored as ISO text, for example 2022-01-03.
        texto(mestre, 5, cab.Data.toString(Qt::ISODate));
        sqlite3_bind_int(mestre, 6, cab.Idade);
        texto(mestre, 7, cab.Sexo);
        sqlite3_bind_double(mestre, 8, cab.Peso);
        texto(mestre, 9, cab.Avaliador);
        texto(mestre, 10, cab.Obs);
        return executar(mestre);
    };
    // Static storage keeps the jump array, sized by MAX_SALTOS, off the stack.
    static TDados d;
    for (int av = 1; av <= nAval; ++av) {
        // Clears every slot before each evaluation, so jump fields not set below do not carry over
        // from the previous one.
        LimparSaltos(d, 0, MAX_SALTOS);
        // bounded(500) gives 0 to 499, so the weight runs from 50.0 to 99.9 kg in steps of 0.1.
        const double peso = 50 + rnd.bounded(500) / 10.0;
        for (int k = 1; k <= nSaltos; ++k) {
            TSalto& s = d.saltos[k];
            s.Salto = k;
            // Flight time 350 to 649 and ground time 150 to 549.
            s.TempoAr = 350 + rnd.bounded(300);
            // Fills the jump's packet bytes from a flight packet carrying TempoAr; these are the
            // b0 to b3 bound in the jump row.
            BytesDoPacote(s, kPacoteVoo, s.TempoAr);
            s.TempoSolo = 150 + rnd.bounded(400);
            s.Altura = CalcularAltura(s.TempoAr);
            const TPotencia p = CalcularPotencia(s.Altura, peso);
            s.PotenciaW = p.W;
            s.PotenciaWKg = p.WKg;
        }
        d.contador = nSaltos;
        TCabecalhoAvaliacao cab;
        cab.Avaliacao = av;
        // Eight evaluations per day: av 1 to 7 fall on the first day and av 8 on the next.
        cab.Data = QDate(2022, 1, 3).addDays(av / 8);
        cab.Avaliado = 1 + rnd.bounded(nAtletas);
        // bounded(13) gives 0 to 12, which is why the summary reports nGrupos + 1 groups.
        cab.Grupo = rnd.bounded(nGrupos + 1);
        // Values 0 to 4, one more than the four jump types inserted above.
        cab.TipoSalto = rnd.bounded(5);
        // Ages 14 to 43.
        cab.Idade = 14 + rnd.bounded(30);
        cab.Sexo = rnd.bounded(2) ? QStringLiteral("M") : QStringLiteral("F");
        cab.Peso = peso;
        cab.Avaliador = QStringLiteral("AVALIADOR %1").arg(1 + rnd.bounded(5));
        // Only every seventh evaluation has an observation; the rest are null and are stored as
        // NULL.
        cab.Obs = av % 7 == 0 ? QStringLiteral("OBSERVACAO DA AVALIACAO %1").arg(av) : QString();
        if (!gravar(cab, d))
            return Falha(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    // The statements are finalized before the commit.
    sqlite3_finalize(mestre);
    sqlite3_finalize(salto);
    sqlite3_finalize(detalhe);
    if (!dm.ConfirmarTransacao(&erro))
        return Falha(erro);
    std::printf("%s: %d avaliações, %d saltos, %d avaliados, %d grupos em %.1f s\n", qPrintable(pasta), nAval,
                nAval * nSaltos, nAtletas, nGrupos + 1, relogio.elapsed() / 1000.0);
    return 0;
}
