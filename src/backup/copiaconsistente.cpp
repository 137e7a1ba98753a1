/*
 * Copies a set of SQLite table files so that all copies show one committed state. Each attempt
 * attaches every file to an in-memory connection, opens one read transaction across them so that
 * no writer can commit meanwhile, copies the raw bytes of each file through descriptors opened
 * beforehand, and ends the transaction. An attempt blocked by a writer is repeated after a short
 * pause, up to a fixed number of times.
 */
#include "backup/copiaconsistente.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Short waits for a writer in the middle of its commit; the program's own connection waits
// up to 5 s, so it always gets through first.
constexpr int kEsperaOcupadoMs = 200;
constexpr int kTentativas = 50;
constexpr int kPausaEntreTentativasMs = 20;

QString Texto(sqlite3* h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

bool Ocupado(int codigo)
{
    // The low byte is the primary result code, so extended codes such as SQLITE_BUSY_SNAPSHOT also
    // count as busy.
    const int primario = codigo & 0xFF;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// Closes the connection on every return path of an attempt, including after a failed open, which
// can still hand back a handle to close.
struct TConexao {
    sqlite3* h = nullptr;
    ~TConexao()
    {
        if (h)
            sqlite3_close_v2(h);
    }
};

// 1 done, 0 a writer was in the way (try again), -1 failed.
int Tentar(const QString& pastaDados, const QStringList& nomes, const QString& destino, QString* erro)
{
    // The files are opened before the locks are taken and closed only after they are
    // released: closing a descriptor of a file drops every lock this process holds on it.
    std::vector<std::unique_ptr<QFile>> arquivos;
    for (const QString& nome : nomes) {
        arquivos.push_back(std::make_unique<QFile>(QDir(pastaDados).filePath(nome)));
        if (!arquivos.back()->open(QIODevice::ReadOnly)) {
            *erro = nome + QStringLiteral(": ") + arquivos.back()->errorString();
            return -1;
        }
    }
    TConexao origem;
    int rc = sqlite3_open_v2(":memory:", &origem.h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        *erro = origem.h ? Texto(origem.h) : QStringLiteral("sem memória");
        return -1;
    }
    sqlite3_busy_timeout(origem.h, kEsperaOcupadoMs);
    auto executar = [&](const QByteArray& sql) {
        char* msg = nullptr;
        const int r = sqlite3_exec(origem.h, sql.constData(), nullptr, nullptr, &msg);
        if (r != SQLITE_OK)
            *erro = QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(msg ? msg : "");
        sqlite3_free(msg);
        return r;
    };
    for (int i = 0; i < nomes.size(); ++i) {
        sqlite3_stmt* st = nullptr;
        // Each file is attached as t0, t1 and so on by its position in the list, so the queries
        // below name it by index.
        const QByteArray sql = "ATTACH DATABASE ? AS t" + QByteArray::number(i);
        rc = sqlite3_prepare_v2(origem.h, sql.constData(), -1, &st, nullptr);
        const QByteArray caminho = QFile::encodeName(QDir(pastaDados).filePath(nomes.at(i)));
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(st, 1, caminho.constData(), -1, SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(origem.h);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) {
            *erro = nomes.at(i) + QStringLiteral(": ") + Texto(origem.h);
            // A busy attach gives 0 so the caller tries again; any other failure ends the copy.
            return Ocupado(rc) ? 0 : -1;
        }
    }
    // The read transaction: a shared lock on every file at once.
    rc = executar("BEGIN");
    if (rc != SQLITE_OK)
        return -1;
    for (int i = 0; i < nomes.size(); ++i) {
        // BEGIN alone takes no lock; reading each file's schema inside the transaction takes the
        // shared lock on every file before a byte is copied.
        rc = executar("SELECT count(*) FROM t" + QByteArray::number(i) + ".sqlite_master");
        if (rc != SQLITE_OK) {
            executar("ROLLBACK");
            *erro = nomes.at(i) + QStringLiteral(": ") + *erro;
            return Ocupado(rc) ? 0 : -1;
        }
    }
    for (int i = 0; i < nomes.size(); ++i) {
        QFile& f = *arquivos[i];
        QFile alvo(QDir(destino).filePath(nomes.at(i)));
        // The copy reads from offset 0 through the descriptor opened before the locks, not through
        // SQLite.
        bool ok = f.seek(0) && alvo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        while (ok) {
            const QByteArray bloco = f.read(1 << 20);
            if (bloco.isEmpty()) {
                ok = f.error() == QFile::NoError;
                break;
            }
            ok = alvo.write(bloco) == bloco.size();
        }
        if (!ok || !alvo.flush()) {
            *erro = nomes.at(i) + QStringLiteral(": não foi possível copiar");
            executar("ROLLBACK");
            return -1;
        }
    }
    // Ending the read transaction releases the locks; the QFile objects close only after this, on
    // return.
    executar("COMMIT");
    return 1;
}

}  // namespace

bool CopiarTabelasConsistentes(const QString& pastaDados, const QStringList& nomes, const QString& destino,
                               QString* erro)
{
    if (nomes.isEmpty())
        return true;
    // At most 50 attempts 20 ms apart, each also waiting up to 200 ms inside SQLite for a busy
    // file.
    for (int t = 0; t < kTentativas; ++t) {
        const int r = Tentar(pastaDados, nomes, destino, erro);
        if (r != 0)
            return r > 0;
        QThread::msleep(kPausaEntreTentativasMs);
    }
    *erro = QStringLiteral("as tabelas ficaram ocupadas por tempo demais: ") + *erro;
    return false;
}
