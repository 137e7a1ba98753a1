/*
 * Makes and restores the backup archives of the data folder. EfetuarBackup checks the destination,
 * gathers the files matching the masks, copies the tables at one moment into a private staging
 * folder, copies the other files beside them, writes the archive under a temporary name and only
 * then renames it onto the destination. RestaurarBackup extracts the accepted entries into a
 * staging folder inside the data folder, refusing oversized or bomb-like archives, gives each file
 * the program's own spelling, checks each table read-only with SQLite, and lets TTroca swap the
 * files in with undo. The size limits and the swap's rename function are process-wide and can be
 * replaced through DefinirLimitesRestauracao and DefinirRenomearRestauracao.
 */
#include "backup/backup.h"

#include "backup/backupzip.h"
#include "backup/copiaconsistente.h"
#include "common/configuracao.h"
#include "common/iniarquivo.h"
#include "store/esquema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Extensions a backup file may have; NomeArquivoBackup compares them case-insensitively.
const char* const kTiposBackup[] = {"db", "px", "mb", "conf", "jpg"};

// Files SQLite keeps beside a database; they belong to the file they sit beside.
const char* const kCompanheirosDb[] = {"-journal", "-wal", "-shm"};

// One shared instance, default-constructed until DefinirLimitesRestauracao assigns over it;
// ConferirTamanhos reads it on each restore.
TLimitesRestauracao& Limites()
{
    static TLimitesRestauracao l;
    return l;
}

// Empty unless DefinirRenomearRestauracao sets it; only RenomearNaTroca consults it, so the
// archive's final rename and the staging renames always use std::rename.
TFuncaoRenomear& RenomearTroca()
{
    static TFuncaoRenomear f;
    return f;
}

// std::rename replaces an existing target in one step on POSIX; any failure just yields false,
// with no detail.
bool Renomear(const QString& de, const QString& para)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// Every move of the restore's swap (and of its undoing) goes through here.
bool RenomearNaTroca(const QString& de, const QString& para)
{
    if (RenomearTroca())
        return RenomearTroca()(de, para);
    return Renomear(de, para);
}

// isSymLink catches a dangling link, which exists() reports as absent because it follows the link.
bool Existe(const QString& caminho)
{
    const QFileInfo fi(caminho);
    return fi.exists() || fi.isSymLink();
}

// fsync on the folder itself makes a finished rename durable; a folder that cannot be opened is
// skipped without error.
void SincronizarPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name for a temporary archive beside `destino` that does not exist yet.
QString NomeTemporario(const QString& destino)
{
    // The name is hidden and carries the process id and a counter, e.g. ".copia.zip.1234-0.tmp",
    // then "-1" and so on until a free name turns up; the loop has no other exit.
    const QFileInfo fi(destino);
    for (int i = 0;; ++i) {
        const QString c = fi.absolutePath() + QStringLiteral("/.") + fi.fileName()
                          + QStringLiteral(".%1-%2.tmp").arg(::getpid()).arg(i);
        if (!Existe(c))
            return c;
    }
}

// Swaps the staged files into the data folder. Each replaced file (with the journal files
// of a replaced table) goes to `antigos` first; any failure puts everything back.
class TTroca {
public:
    // `novos` holds the staged files under their final names; `antigos` receives what they
    // displace.
    TTroca(const QString& pastaDados, const QString& novos, const QString& antigos)
        : m_dados(pastaDados), m_novos(novos), m_antigos(antigos)
    {
    }

    // False when a failed swap could not be undone: the replaced files then lie in `antigos`.
    bool Integra() const { return m_integra; }

    // Names are handled in order. m_afastados spans all of them, so a file moved aside for one
    // name is not moved again for another spelling of it.
    bool Trocar(const QStringList& nomes, QString* erro)
    {
        // The folder listing is taken once, before any move.
        const QStringList presentes =
            m_dados.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& nome : nomes) {
            // The file of that name and any other spelling of it (AVMESTRE.DB beside
            // avmestre.db) leave the folder, each with its journal files.
            QStringList grafias{nome};
            for (const QString& p : presentes)
                if (p != nome && p.compare(nome, Qt::CaseInsensitive) == 0)
                    grafias << p;
            QStringList afastar;
            for (const QString& g : grafias) {
                afastar << g;
                // For "avmestre.db" this also moves avmestre.db-journal, -wal and -shm, so SQLite
                // cannot apply an old journal to the new table.
                if (g.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                    for (const char* c : kCompanheirosDb)
                        afastar << g + QLatin1String(c);
            }
            for (const QString& a : afastar) {
                // Absent companions and files already moved are skipped; only what was really
                // moved is recorded for undoing.
                if (!Existe(m_dados.filePath(a)) || m_afastados.contains(a))
                    continue;
                // A failure here undoes every move so far, including those made for earlier names.
                if (!RenomearNaTroca(m_dados.filePath(a), m_antigos.filePath(a))) {
                    *erro = a + QStringLiteral(": não foi possível substituir");
                    Desfazer();
                    return false;
                }
                m_afastados << a;
            }
            if (!RenomearNaTroca(m_novos.filePath(nome), m_dados.filePath(nome))) {
                *erro = nome + QStringLiteral(": não foi possível gravar na pasta de dados");
                Desfazer();
                return false;
            }
            m_colocados << nome;
        }
        return true;
    }

private:
    // Undoes in reverse order: new files first go back to `novos`, which frees their names, then
    // the displaced files return. A failed move clears m_integra but the rest are still tried.
    void Desfazer()
    {
        for (int i = m_colocados.size() - 1; i >= 0; --i)
            if (!RenomearNaTroca(m_dados.filePath(m_colocados.at(i)), m_novos.filePath(m_colocados.at(i))))
                m_integra = false;
        for (int i = m_afastados.size() - 1; i >= 0; --i)
            if (!RenomearNaTroca(m_antigos.filePath(m_afastados.at(i)), m_dados.filePath(m_afastados.at(i))))
                m_integra = false;
        // Cleared so a later call has nothing left to move.
        m_colocados.clear();
        m_afastados.clear();
    }

    QDir m_dados, m_novos, m_antigos;
    QStringList m_colocados, m_afastados;
    bool m_integra = true;
};

// The table definition of one of the program's seven table files; null for other names.
const TDefTabela* DefDoArquivo(const QString& nome)
{
    for (const TDefTabela* def : TabelasEmOrdem())
        if (def->Arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            return def;
    return nullptr;
}

// Refuses an archive that would not fit on the disk or whose tables inflate like a bomb.
bool ConferirTamanhos(const QString& pastaDados, const QVector<TEntradaZip>& entradas, QString* erro)
{
    // Integer ratio of inflated to compressed size, with the compressed size floored at 1: 10 KB
    // inflating to 20 MB gives 2048. It is checked only for table files larger than
    // minimoSuspeito.
    const TLimitesRestauracao& l = Limites();
    qint64 total = 0;
    for (const TEntradaZip& e : entradas) {
        total += e.tamanho;
        const bool tabela = DefDoArquivo(e.destino) != nullptr;
        if (tabela && e.tamanho > l.minimoSuspeito && e.tamanho / qMax<qint64>(1, e.compactado) > l.razaoMaxima) {
            *erro = QStringLiteral("O arquivo de backup não é válido: %1 se expande de %2 para %3, "
                                   "mais do que uma tabela do programa ocupa.")
                        .arg(e.destino, TextoTamanho(e.compactado), TextoTamanho(e.tamanho));
            return false;
        }
    }
    // A negative free-space value skips the disk check; otherwise the total inflated size plus the
    // margin must fit.
    const qint64 livre = l.espacoLivre ? l.espacoLivre(pastaDados) : QStorageInfo(pastaDados).bytesAvailable();
    if (livre >= 0 && total + l.margem > livre) {
        *erro = QStringLiteral("O arquivo de backup não cabe no disco: seus arquivos ocupam %1 e há %2 livres em %3.")
                    .arg(TextoTamanho(total), TextoTamanho(livre), pastaDados);
        return false;
    }
    return true;
}

bool ColunasPresentes(QSqlQuery& q, const QString& tabela, const QStringList& campos, QString* erro)
{
    QStringList colunas;
    // Field 1 of each table_info row is the column name; the comparison below ignores case.
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela))) {
        *erro = q.lastError().text();
        return false;
    }
    while (q.next())
        colunas << q.value(1).toString();
    for (const QString& c : campos)
        if (!colunas.contains(c, Qt::CaseInsensitive)) {
            *erro = tabela + QStringLiteral(": falta o campo ") + c;
            return false;
        }
    return true;
}

}  // namespace

QString MensagemFalhaBackup(TFalhaBackup falha)
{
    switch (falha) {
    case TFalhaBackup::Nenhuma:
        return QString();
    case TFalhaBackup::CaminhoInvalido:
        return QStringLiteral("Caminho não encontrado ou inválido!");
    case TFalhaBackup::NomeInvalido:
        // The line break inside this message is a carriage return.
        return QStringLiteral("Nome de arquivo inválido!\rArquivo deve ter extensão .zip");
    case TFalhaBackup::ArquivoNaoEncontrado:
        return QStringLiteral("Arquivo não encontrado!");
    case TFalhaBackup::ErroBackup:
        return QStringLiteral("Erro ao efetuar backup. Tente novamente!!");
    case TFalhaBackup::ErroRestauracao:
        return QStringLiteral("Erro ao restaurar backup. Tente novamente!!");
    }
    return QString();
}

QStringList MascarasBackup()
{
    // The mask order sets the order of the listed names; ArquivosParaBackup drops repeated names.
    return {QStringLiteral("*.db"), QStringLiteral("*.conf"), QStringLiteral("*.jpg"),
            QStringLiteral("*.db"), QStringLiteral("*.px"),   QStringLiteral("*.mb")};
}

// Refuses empty names, hidden names, path separators, drive colons and NUL. The text after the
// last dot must be one of kTiposBackup: "x.DB" passes, while ".db" fails the leading-dot test and
// "db" fails because ponto is -1.
bool NomeArquivoBackup(const QString& nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')) || nome.contains(QLatin1Char('/'))
        || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char(':')) || nome.contains(QChar(0)))
        return false;
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto <= 0)
        return false;
    const QString tipo = nome.mid(ponto + 1);
    for (const char* t : kTiposBackup)
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList ArquivosParaBackup(const QString& pastaDados)
{
    QStringList nomes;
    const QDir dir(pastaDados);
    for (const QString& mascara : MascarasBackup()) {
        // Files only, sorted by name within each mask.
        const QStringList achados = dir.entryList({mascara}, QDir::Files, QDir::Name);
        for (const QString& nome : achados)
            if (NomeArquivoBackup(nome) && !nomes.contains(nome))
                nomes << nome;
    }
    return nomes;
}

// The ".zip" test is case-sensitive, so "copia.ZIP" gives NomeInvalido; an empty path or a missing
// parent folder gives CaminhoInvalido first.
TFalhaBackup VerificarDestinoBackup(const QString& caminhoZip)
{
    const QFileInfo fi(caminhoZip);
    if (caminhoZip.trimmed().isEmpty() || !QFileInfo(fi.absolutePath()).isDir())
        return TFalhaBackup::CaminhoInvalido;
    if (caminhoZip.endsWith(QLatin1Char('/')) || fi.fileName().isEmpty()
        || !fi.fileName().endsWith(QLatin1String(".zip"), Qt::CaseSensitive))
        return TFalhaBackup::NomeInvalido;
    return TFalhaBackup::Nenhuma;
}

TResultadoBackup EfetuarBackup(const QString& pastaDados, const QString& caminhoZip)
{
    TResultadoBackup r;
    r.falha = VerificarDestinoBackup(caminhoZip);
    if (!r.Ok())
        return r;
    // Clears the list so a failed result never names files, and returns a copy of r.
    auto falhar = [&r](const QString& detalhe) {
        r.falha = TFalhaBackup::ErroBackup;
        r.detalhe = detalhe;
        r.arquivos.clear();
        return r;
    };
    if (!QFileInfo(pastaDados).isDir())
        return falhar(pastaDados + QStringLiteral(": pasta de dados não encontrada"));
    const QStringList nomes = ArquivosParaBackup(pastaDados);
    if (nomes.isEmpty())
        return falhar(pastaDados + QStringLiteral(": nada a salvar"));

    const QString destino = QFileInfo(caminhoZip).absoluteFilePath();
    if (QFileInfo(destino).isDir())
        return falhar(destino + QStringLiteral(": é uma pasta"));

    // The program may be saving meanwhile: the tables are copied at one moment into a
    // staging folder of our own (a save is then wholly in the archive or not at all), the
    // other files after them, and the archive is written from there.
    QTemporaryDir preparo(QDir(QDir::tempPath()).filePath(QStringLiteral("orvalis-backup-XXXXXX")));
    if (!preparo.isValid())
        return falhar(preparo.errorString());
    // Only names spelled exactly as a table definition get the consistent copy; "AVMESTRE.DB"
    // beside a definition "avmestre.db" is copied as a plain file.
    QStringList tabelas;
    for (const QString& nome : nomes)
        if (DefDoArquivo(nome) && DefDoArquivo(nome)->Arquivo == nome)
            tabelas << nome;
    QString erro;
    if (!CopiarTabelasConsistentes(pastaDados, tabelas, preparo.path(), &erro))
        return falhar(erro);
    for (const QString& nome : nomes) {
        if (tabelas.contains(nome))
            continue;
        // The staging folder starts empty and the names are distinct, so QFile::copy never meets
        // an existing target here.
        if (!QFile::copy(QDir(pastaDados).filePath(nome), QDir(preparo.path()).filePath(nome)))
            return falhar(nome + QStringLiteral(": não foi possível ler"));
    }

    const QString temporario = NomeTemporario(destino);
    // The archive is built from the staged copies, never from the live folder.
    if (!GravarZip(temporario, preparo.path(), nomes, &erro))
        return falhar(erro);
    // The new archive is complete and on disk: only now does it take the destination's name.
    if (!Renomear(temporario, destino)) {
        QFile::remove(temporario);
        return falhar(destino + QStringLiteral(": não foi possível substituir o arquivo"));
    }
    SincronizarPasta(QFileInfo(destino).absolutePath());
    r.arquivos = nomes;
    return r;
}

bool TabelaValida(const QString& caminho, const QString& tabela, const QStringList& campos, QString* erro)
{
    static QAtomicInt contador;
    // Each call gets its own connection name from the atomic counter, so concurrent checks do not
    // share a connection.
    const QString conexao = QStringLiteral("orvalis-verificar-%1").arg(contador.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(caminho);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *erro = db.lastError().text();
        } else {
            QSqlQuery q(db);
            const bool preparada = q.prepare(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            if (preparada)
                q.addBindValue(tabela);
            // A failed prepare, execution or empty result all report the query's last error.
            if (!preparada || !q.exec() || !q.next()) {
                *erro = q.lastError().text();
            } else if (q.value(0).toInt() != 1) {
                *erro = QStringLiteral("não contém a tabela ") + tabela;
            } else if (!ColunasPresentes(q, tabela, campos, erro)) {
                // *erro names the missing column
            } else if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
                *erro = q.lastError().text();
            } else if (q.value(0).toString() != QLatin1String("ok")) {
                *erro = q.value(0).toString();
            } else {
                ok = true;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    // Every failure message is prefixed with the file name, e.g. "avmestre.db: ...".
    if (!ok)
        *erro = QFileInfo(caminho).fileName() + QStringLiteral(": ") + *erro;
    return ok;
}

TResultadoBackup RestaurarBackup(const QString& pastaDados, const QString& caminhoZip)
{
    TResultadoBackup r;
    if (caminhoZip.isEmpty() || !QFileInfo(caminhoZip).isFile()) {
        r.falha = TFalhaBackup::ArquivoNaoEncontrado;
        return r;
    }
    auto falhar = [&r](const QString& detalhe) {
        r.falha = TFalhaBackup::ErroRestauracao;
        r.detalhe = detalhe;
        r.arquivos.clear();
        return r;
    };
    if (!QFileInfo(pastaDados).isDir())
        return falhar(pastaDados + QStringLiteral(": pasta de dados não encontrada"));

    // Staging inside the data folder: the swap is then a rename on one file system.
    QTemporaryDir preparo(QDir(pastaDados).filePath(QStringLiteral(".restauracao-XXXXXX")));
    if (!preparo.isValid())
        return falhar(preparo.errorString());
    const QDir dirPreparo(preparo.path());
    if (!dirPreparo.mkdir(QStringLiteral("novos")) || !dirPreparo.mkdir(QStringLiteral("antigos")))
        return falhar(preparo.path() + QStringLiteral(": não foi possível preparar a restauração"));
    const QString novos = dirPreparo.filePath(QStringLiteral("novos"));
    const QString antigos = dirPreparo.filePath(QStringLiteral("antigos"));

    QStringList ignorados;
    // Returns an empty name to skip an entry; folder entries (ending in '/') are skipped silently,
    // other refused names are reported in ignorados.
    auto aceitar = [&ignorados](const QString& nome) -> QString {
        if (NomeArquivoBackup(nome))
            return nome;
        if (!nome.endsWith(QLatin1Char('/')))
            ignorados << nome;
        return QString();
    };
    QStringList extraidos;
    QString erro;
    bool recusadoPeloTamanho = false;
    // ExtrairZip calls this with the entry list; the flag records whether the refusal came from
    // the size check.
    auto conferir = [&](const QVector<TEntradaZip>& entradas, QString* e) {
        recusadoPeloTamanho = !ConferirTamanhos(pastaDados, entradas, e);
        return !recusadoPeloTamanho;
    };
    bool falhaGravacao = false;
    if (!ExtrairZip(caminhoZip, novos, aceitar, &extraidos, &erro, conferir, &falhaGravacao)) {
        // falhar updates r itself; its returned copy is not needed because motivo still has to be
        // set.
        falhar(erro);
        // The user is told why: the archive's size, or the cause of the failed write.
        if (recusadoPeloTamanho || falhaGravacao)
            r.motivo = erro;
        return r;
    }

    // Our files go in under our own names: a table or the configuration spelt otherwise in
    // the archive (AVMESTRE.DB) is renamed in the staging folder; two spellings of one file
    // make the archive ambiguous and it is refused.
    for (QString& nome : extraidos) {
        const TDefTabela* def = DefDoArquivo(nome);
        QString nosso = def ? def->Arquivo : QString();
        if (nome.compare(QStringLiteral("orvalis.conf"), Qt::CaseInsensitive) == 0)
            nosso = QStringLiteral("orvalis.conf");
        if (nosso.isEmpty() || nosso == nome)
            continue;
        // E.g. an archive holding both AVMESTRE.DB and avmestre.db is refused before either is
        // renamed.
        if (extraidos.contains(nosso))
            return falhar(caminhoZip + QStringLiteral(": o arquivo traz ") + nome + QStringLiteral(" e ") + nosso);
        if (!Renomear(QDir(novos).filePath(nome), QDir(novos).filePath(nosso)))
            return falhar(nome + QStringLiteral(": não foi possível preparar"));
        nome = nosso;
    }
    // After renaming, any pair still equal apart from case, such as two spellings of one picture,
    // makes the archive ambiguous.
    for (int i = 0; i < extraidos.size(); ++i)
        for (int j = i + 1; j < extraidos.size(); ++j)
            if (extraidos.at(i).compare(extraidos.at(j), Qt::CaseInsensitive) == 0)
                return falhar(caminhoZip + QStringLiteral(": o arquivo traz ") + extraidos.at(i) + QStringLiteral(" e ")
                              + extraidos.at(j));

    bool temTabela = false;
    for (const QString& nome : extraidos) {
        const TDefTabela* def = DefDoArquivo(nome);
        if (!def)
            continue;
        temTabela = true;
        QStringList campos;
        // The table must have at least the columns the definition stores; extra columns are
        // allowed.
        for (const TCampo& c : def->CamposArmazenados())
            campos << c.Nome;
        if (!TabelaValida(QDir(novos).filePath(nome), def->Tabela, campos, &erro))
            return falhar(erro);
    }
    // An archive without a single table file is not a backup of ours: restoring "nothing"
    // would report success and reset the backup counter.
    if (!temTabela)
        return falhar(caminhoZip + QStringLiteral(": nenhuma tabela no arquivo"));

    TTroca troca(pastaDados, novos, antigos);
    // Nothing in the data folder has changed until this point; every earlier failure leaves it
    // untouched.
    if (!troca.Trocar(extraidos, &erro)) {
        if (!troca.Integra()) {
            // Never delete the only copy of the user's previous files.
            preparo.setAutoRemove(false);
            // The message then tells the user where the displaced files lie.
            erro += QStringLiteral("; arquivos anteriores em ") + antigos;
        }
        return falhar(erro);
    }
    SincronizarPasta(pastaDados);
    r.arquivos = extraidos;
    r.ignorados = ignorados;
    return r;
}

void DefinirLimitesRestauracao(const TLimitesRestauracao& limites)
{
    Limites() = limites;
}

QString TextoTamanho(qint64 bytes)
{
    // Index 0 is never reached in the loop, which starts at KB and stops at TB.
    const char* const unidades[] = {"bytes", "KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    double v = static_cast<double>(bytes);
    int u = 0;
    while (v >= 1024.0 && u < 4) {
        v /= 1024.0;
        ++u;
    }
    // One decimal with a comma: 1536 bytes gives 1,5 → "1,5 KB"; values below 1024 print as "512
    // bytes".
    return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char(' ')
           + QLatin1String(unidades[u]);
}

void DefinirRenomearRestauracao(TFuncaoRenomear f)
{
    // An empty function brings the swap back to std::rename.
    RenomearTroca() = std::move(f);
}

void ZerarContadorBackupArquivo(const QString& pastaDados)
{
    const QString arquivo = QDir(pastaDados).filePath(QStringLiteral("orvalis.conf"));
    // Writes BackupCont = 0 in the parameters section, only when orvalis.conf already exists in
    // the folder.
    if (QFileInfo::exists(arquivo))
        TIniArquivo(arquivo).GravarInteiro(SecaoParametros(), QStringLiteral("BackupCont"), 0);
}
