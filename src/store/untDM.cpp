/*
 * Opens the program's table files as one SQLite session and keeps the table objects over it. The
 * evaluations file is the main database and the others are attached under their own schema names,
 * so one transaction can span them. Opening runs in order: AtivarSessao checks the folder and
 * driver, VerificarArquivos reads the existing files through a separate in-memory connection,
 * PrepararArquivos attaches them and creates missing tables, then each TTabela is opened and group
 * 0 is ensured. Failures go through Falhar into m_mensagem and m_detalhe; BEGIN, COMMIT and
 * ROLLBACK are tracked by m_transacao.
 */
#include "store/untDM.h"

#include "common/configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The first 16 bytes of every SQLite database file.
const char CABECALHO_SQLITE[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

}  // namespace

TfrmDM::TfrmDM(const QString& pastaDados, QObject* parent)
    : QObject(parent), tbAvaliados(&m_sessao, DefAvaliados()), tbGrupos(&m_sessao, DefGrupos()),
      tbProtocolos(&m_sessao, DefProtocolos()), tbAvaliacoes(&m_sessao, &m_criterios),
      tbResultados(&m_sessao, DefResultados()), tbDetalhes(&m_sessao, DefDetalhes()),
      tbTipoSalto(&m_sessao, DefTipoSalto())
{
    // An empty argument falls back to the configured data folder; the trailing slash lets m_pasta
    // + def->Arquivo form a path, so "dados" becomes "dados/".
    m_pasta = pastaDados.isEmpty() ? Pastas().PastaDados : pastaDados;
    if (!m_pasta.isEmpty() && !m_pasta.endsWith(QLatin1Char('/')))
        m_pasta += QLatin1Char('/');

    tbAvaliacoes.SetFiltered(true);
    tbDetalhes.SetFiltered(true);  // filtering on, with no condition: every row passes
    // Results and details follow the current evaluation as their master.
    LigarDetalhes();
    // The lookup fields of the evaluations follow athletes, groups and jump types.
    for (TTabela* t : {&tbAvaliados, &tbGrupos, &tbTipoSalto})
        connect(t, &TTabela::DepoisDeMudar, this, [this]() {
            // Posts made while opening, such as creating the INDIVIDUAL group, happen before
            // m_abertas is set and are skipped; AbrirTabelas refreshes the lookups itself once
            // every table is open.
            if (m_abertas)
                tbAvaliacoes.AtualizarConsultas();
        });

    // Opening is tried at once; on failure the reason stays in m_mensagem and m_detalhe, and
    // AbrirTabelas can be called again.
    if (AtivarSessao())
        m_pronto = AbrirTabelas();
}

TfrmDM::~TfrmDM()
{
    // Closing rolls back any pending transaction before the tables and the connection go.
    FecharTabelas();
}

bool TfrmDM::Falhar(const QString& mensagem, const QString& detalhe, QString* erro)
{
    // Falhar always returns false, so callers can return it directly; only the message reaches
    // erro, while the detail stays in m_detalhe.
    m_mensagem = mensagem;
    m_detalhe = detalhe;
    if (erro)
        *erro = mensagem;
    return false;
}

void TfrmDM::LigarDetalhes()
{
    tbResultados.DefinirMestre(&tbAvaliacoes);
    tbDetalhes.DefinirMestre(&tbAvaliacoes);
}

bool TfrmDM::AtivarSessao()
{
    const QFileInfo pasta(m_pasta);
    // The folder must exist and be readable and executable (enterable) for its files to be opened.
    if (m_pasta.isEmpty() || !pasta.isDir() || !pasta.isReadable() || !pasta.isExecutable())
        return Falhar(MensagemSessao(), QStringLiteral("Pasta de dados inacessível: %1").arg(m_pasta), nullptr);
    // The driver is checked before any connection is added.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Falhar(MensagemSessao(), QStringLiteral("Driver QSQLITE ausente"), nullptr);
    return true;
}

// Reads every existing table file without writing to it: a file that is not a database,
// cannot be read, or holds its table without the expected columns stops the opening
// before anything is created or changed.
bool TfrmDM::VerificarArquivos()
{
    // A connection name of its own keeps the check apart from the session connection.
    const QString nomeVerif = m_sessao.NomeConexao() + QStringLiteral("-verificacao");
    bool ok = true;
    {
        // The in-memory database is only a host: each file is attached to it in turn and read.
        QSqlDatabase v = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeVerif);
        v.setDatabaseName(QStringLiteral(":memory:"));
        if (!v.open()) {
            ok = Falhar(MensagemSessao(), v.lastError().text(), nullptr);
        }
        for (const TDefTabela* def : TabelasEmOrdem()) {
            if (!ok)
                break;
            const QString caminho = m_pasta + def->Arquivo;
            const QFileInfo info(caminho);
            // Missing files pass here; PrepararArquivos creates them.
            if (!info.exists())
                continue;
            if (!info.isFile() || !info.isReadable()) {
                ok = Falhar(MensagemAbrir(*def), QStringLiteral("%1 não pode ser lido").arg(caminho), nullptr);
                break;
            }
            // An empty file is accepted without a header check, since SQLite treats it as an empty
            // database.
            if (info.size() > 0) {
                QFile f(caminho);
                QByteArray cab;
                if (f.open(QIODevice::ReadOnly))
                    cab = f.read(16);
                // A file that cannot be opened leaves cab empty, so it fails here just like one
                // with a short or different header.
                if (cab.size() < 16 || memcmp(cab.constData(), CABECALHO_SQLITE, 16) != 0) {
                    ok =
                        Falhar(MensagemAbrir(*def), QStringLiteral("%1 não é um banco de dados").arg(caminho), nullptr);
                    break;
                }
            }
            QSqlQuery q(v);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS v"));
            q.addBindValue(caminho);
            if (!q.exec()) {
                ok = Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
                break;
            }
            QStringList colunas;
            bool leu = q.exec(QStringLiteral("PRAGMA v.table_info(%1)").arg(def->Tabela));
            while (leu && q.next())
                colunas << q.value(1).toString();
            if (!leu || q.lastError().isValid()) {
                ok = Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
            } else if (!colunas.isEmpty()) {
                for (const TCampo& c : def->CamposArmazenados())
                    if (!colunas.contains(c.Nome, Qt::CaseInsensitive)) {
                        ok = Falhar(MensagemAbrir(*def),
                                    QStringLiteral("%1: falta o campo %2").arg(def->Tabela, c.Nome), nullptr);
                        break;
                    }
            } else {
                // No table yet: the schema must still be readable.
                if (!q.exec(QStringLiteral("SELECT count(*) FROM v.sqlite_master")) || !q.next())
                    ok = Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
            }
            // The statement is finished and DETACH runs on a new query, so no open statement holds
            // the attached file; the DETACH result is not checked.
            q.finish();
            QSqlQuery d(v);
            d.exec(QStringLiteral("DETACH DATABASE v"));
        }
        // The inner scope destroys v before removeDatabase, which Qt needs so that no handle to
        // the connection is still alive.
        v.close();
    }
    QSqlDatabase::removeDatabase(nomeVerif);
    return ok;
}

// Opens the session on the seven files and creates the tables that are missing.
bool TfrmDM::PrepararArquivos()
{
    {
        // The session connection is opened on the evaluations file, which becomes schema main.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sessao.NomeConexao());
        db.setDatabaseName(m_pasta + DefAvaliacoes().Arquivo);
        // Waits up to 5000 ms for a lock held by another connection before an operation fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            return Falhar(MensagemAbrir(DefAvaliacoes()), db.lastError().text(), nullptr);
    }
    QSqlDatabase db = Banco();
    QSqlQuery q(db);
    for (const TDefTabela* def : TabelasEmOrdem()) {
        const QString esquema = Esquema(*def);
        if (esquema != QLatin1String("main")) {
            // A schema name can't be a bound value, so the name from Esquema goes into the text;
            // only the path is bound.
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(esquema));
            q.addBindValue(m_pasta + def->Arquivo);
            if (!q.exec())
                return Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
        }
        // Rollback journal and full sync: a transaction over several files commits whole.
        if (!q.exec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(esquema))
            || !q.exec(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(esquema)))
            return Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
        q.finish();
    }
    for (const TDefTabela* def : TabelasEmOrdem()) {
        const QString esquema = Esquema(*def);
        q.prepare(
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(esquema));
        q.addBindValue(def->Tabela);
        if (!q.exec() || !q.next())
            return Falhar(MensagemAbrir(*def), q.lastError().text(), nullptr);
        const bool existe = q.value(0).toInt() > 0;
        q.finish();
        // Existing tables are left as they are; VerificarArquivos has already checked their
        // columns.
        if (existe)
            continue;
        QString ddl = def->Ddl();
        // The table name gets its schema prefix so the table is created in its own file: for
        // schema S, "CREATE TABLE T" becomes "CREATE TABLE S.T".
        ddl.replace(QStringLiteral("CREATE TABLE ") + def->Tabela,
                    QStringLiteral("CREATE TABLE %1.%2").arg(esquema, def->Tabela));
        // The table and the file's user_version are written in one transaction, so a file gets
        // both or neither.
        const bool criou = q.exec(QStringLiteral("BEGIN")) && q.exec(ddl)
                           && q.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(esquema).arg(VERSAO_ESQUEMA))
                           && q.exec(QStringLiteral("COMMIT"));
        if (!criou) {
            // The error text is taken from q; ROLLBACK runs on a separate query and its result is
            // ignored.
            const QString texto = q.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return Falhar(MensagemAbrir(*def), texto, nullptr);
        }
    }
    return true;
}

bool TfrmDM::GarantirGrupoIndividual(QString* erro)
{
    // Group 0 is the INDIVIDUAL group; whether it is found or created, the cursor ends on the
    // first row.
    if (tbGrupos.FindKey({0})) {
        tbGrupos.First();
        return true;
    }
    tbGrupos.Append();
    tbGrupos.DefinirValor(QStringLiteral("Grupo"), 0);
    tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("INDIVIDUAL"));
    // A failed post is cancelled so the table is not left inserting.
    if (!tbGrupos.Post(erro)) {
        tbGrupos.Cancel();
        return false;
    }
    tbGrupos.First();
    return true;
}

bool TfrmDM::AbrirTabelas(QString* erro)
{
    // Already open: nothing is redone.
    if (m_abertas)
        return true;
    if (!AtivarSessao() || !VerificarArquivos() || !PrepararArquivos()) {
        // A partly opened session connection is closed and removed, so a later call can add it
        // again under the same name.
        if (QSqlDatabase::contains(m_sessao.NomeConexao())) {
            Banco().close();
            QSqlDatabase::removeDatabase(m_sessao.NomeConexao());
        }
        if (erro)
            *erro = m_mensagem;
        return false;
    }
    for (const TDefTabela* def : TabelasEmOrdem()) {
        TTabela* t = Tabela(*def);
        QString detalhe;
        bool ok = t->Open(&detalhe);
        // The group table must hold group 0 before the opening counts as done.
        if (ok && t == &tbGrupos)
            ok = GarantirGrupoIndividual(&detalhe);
        if (!ok)
            return Falhar(MensagemAbrir(*def), detalhe, erro);
    }
    m_abertas = true;                   // the evaluations and their jumps are read when first used
    tbAvaliacoes.AtualizarConsultas();  // the files may have been replaced (restore)
    m_pronto = true;
    return true;
}

bool TfrmDM::FecharTabelas(QString* erro)
{
    // Always returns true; erro is never set.
    Q_UNUSED(erro);
    if (m_transacao)
        DesfazerTransacao();
    // Cleared before closing, so DepoisDeMudar signals raised while closing don't refresh the
    // lookups.
    m_abertas = false;
    for (const TDefTabela* def : TabelasEmOrdem())
        Tabela(*def)->Close();
    if (QSqlDatabase::contains(m_sessao.NomeConexao())) {
        Banco().close();
        QSqlDatabase::removeDatabase(m_sessao.NomeConexao());
    }
    return true;
}

TTabela* TfrmDM::Tabela(const TDefTabela& def)
{
    // Matched by the address of the definition object, not by name; an unknown definition gives
    // nullptr. The cast gives the list a single element type.
    for (TTabela* t : {&tbAvaliados, &tbGrupos, &tbProtocolos, static_cast<TTabela*>(&tbAvaliacoes), &tbResultados,
                       &tbDetalhes, &tbTipoSalto})
        if (&t->Def() == &def)
            return t;
    return nullptr;
}

QStringList TfrmDM::AplicarFiltro()
{
    return tbAvaliacoes.Filtrar();
}

bool TfrmDM::LerAvaliacoes(QString* erro)
{
    QString detalhe;
    if (tbAvaliacoes.Ler(&detalhe))
        return true;
    if (erro)
        *erro = MensagemAbrir(DefAvaliacoes()) + QLatin1Char('\r') + detalhe;
    return false;
}

int TfrmDM::ProximaAvaliacao() const
{
    return tbAvaliacoes.NovaChave();
}

int TfrmDM::ContarAvaliacoes(const QString& campo, int codigo) const
{
    const int i = DefAvaliacoes().IndiceCampo(campo);
    // -1 means closed tables, an unknown field or a field that is not stored; otherwise the result
    // is the count of rows in main.avmestre whose field equals codigo.
    if (!m_abertas || i < 0 || !DefAvaliacoes().Campos.at(i).Armazenado)
        return -1;
    QSqlQuery q(Banco());
    // The column name comes from the definition, not from the caller's text; only the code is
    // bound.
    q.prepare(QStringLiteral("SELECT count(*) FROM main.avmestre WHERE %1 = ?").arg(DefAvaliacoes().Campos.at(i).Nome));
    q.addBindValue(codigo);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool TfrmDM::IniciarTransacao(QString* erro)
{
    // Transactions don't nest, and none is begun on closed tables.
    if (m_transacao || !m_abertas) {
        if (erro)
            *erro = m_transacao ? QStringLiteral("Já existe uma transação em andamento.")
                                : QStringLiteral("As tabelas estão fechadas.");
        return false;
    }
    QSqlQuery q(Banco());
    if (!q.exec(QStringLiteral("BEGIN"))) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    m_transacao = true;
    return true;
}

bool TfrmDM::ConfirmarTransacao(QString* erro)
{
    // With nothing pending, the call counts as a success.
    if (!m_transacao)
        return true;
    QSqlQuery q(Banco());
    // On a failed COMMIT the flag stays set, so DesfazerTransacao can still roll back.
    if (!q.exec(QStringLiteral("COMMIT"))) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    m_transacao = false;
    return true;
}

void TfrmDM::DesfazerTransacao()
{
    if (!m_transacao)
        return;
    // The ROLLBACK result is ignored and the flag is cleared anyway; every table is then reread so
    // the rows in memory match the files again.
    QSqlQuery(Banco()).exec(QStringLiteral("ROLLBACK"));
    m_transacao = false;
    ReleTudo();
}

void TfrmDM::ReleTudo()
{
    // Closed tables are skipped; otherwise each one is refreshed in TabelasEmOrdem order.
    if (!m_abertas)
        return;
    for (const TDefTabela* def : TabelasEmOrdem())
        Tabela(*def)->Refresh();
}
