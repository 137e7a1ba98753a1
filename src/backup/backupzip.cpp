/*
 * Writes and extracts the backup's zip archives through libzip. GravarZip creates a new archive at
 * a path that must not exist, queues each file as a source that libzip reads only on close, and
 * flushes the result to disk. ExtrairZip first measures every accepted entry from the archive's
 * directory and gives that plan to the caller's check, then streams each entry into its file in 64
 * KiB blocks, never past its declared size.
 */
#include "backup/backupzip.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr zip_uint32_t kNivelCompressao = 1;

QString ErroZip(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// Turns the code of a failed zip_open into text; no archive handle exists then to ask, and the
// error structure is released before returning.
QString ErroAbertura(int codigo)
{
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString texto = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return texto;
}

// Flushes a written file to the disk, so a rename that follows never exposes a short file.
bool Sincronizar(const QString& caminho)
{
    // Reopened read-only only to get a descriptor for fsync; a file that cannot be opened counts
    // as not flushed.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool GravarZip(const QString& caminhoZip, const QString& pasta, const QStringList& nomes, QString* erro)
{
    int codigo = 0;
    // ZIP_EXCL makes the open fail when the path already exists, so an existing file is never
    // overwritten or added to here.
    zip_t* z = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_CREATE | ZIP_EXCL, &codigo);
    if (!z) {
        *erro = caminhoZip + QStringLiteral(": ") + ErroAbertura(codigo);
        return false;
    }
    const QDir dir(pasta);
    for (const QString& nome : nomes) {
        const QByteArray caminho = QFile::encodeName(dir.filePath(nome));
        zip_source_t* fonte = zip_source_file(z, caminho.constData(), 0, -1);
        if (!fonte) {
            *erro = nome + QStringLiteral(": ") + ErroZip(z);
            zip_discard(z);
            return false;
        }
        const QByteArray nomeEntrada = nome.toUtf8();
        const zip_int64_t indice = zip_file_add(z, nomeEntrada.constData(), fonte, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            *erro = nome + QStringLiteral(": ") + ErroZip(z);
            // zip_file_add failed, so the source is still the caller's to free; after a successful
            // add the archive owns it.
            zip_source_free(fonte);
            zip_discard(z);
            return false;
        }
        // libzip deflates at level 9 unless told otherwise: ten times slower on table files
        // for a 9% smaller archive. Level 1 keeps a big data folder's backup near a second.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, kNivelCompressao);
    }
    // The files are read here: a file that vanished or cannot be read fails the whole archive.
    if (zip_close(z) < 0) {
        *erro = ErroZip(z);
        zip_discard(z);
        // The partial file is removed so that a failed call leaves no archive at the path.
        QFile::remove(caminhoZip);
        return false;
    }
    if (!Sincronizar(caminhoZip)) {
        *erro = caminhoZip + QStringLiteral(": não foi possível gravar no disco");
        QFile::remove(caminhoZip);
        return false;
    }
    return true;
}

bool ListarZip(const QString& caminhoZip, QStringList* nomes, QString* erro)
{
    int codigo = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks of the archive, so a damaged
    // archive fails here.
    zip_t* z = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) {
        *erro = caminhoZip + QStringLiteral(": ") + ErroAbertura(codigo);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A name libzip cannot return becomes an empty string, keeping one item per entry in index
        // order.
        nomes->append(nome ? QString::fromUtf8(nome) : QString());
    }
    zip_discard(z);
    return true;
}

QString CausaFalhaGravacao(int erroSistema)
{
    switch (erroSistema) {
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("sem permissão para gravar");
    default:
        return QString::fromLocal8Bit(std::strerror(erroSistema));
    }
}

bool ExtrairZip(const QString& caminhoZip, const QString& pasta, const std::function<QString(const QString&)>& aceitar,
                QStringList* extraidos, QString* erro, const TConferirZip& conferir, bool* falhaGravacao)
{
    // A failure of writing: told to the user with its cause.
    auto falhaDeGravacao = [&](const QString& caminho, int erroSistema) {
        *erro = caminho + QStringLiteral(": ") + CausaFalhaGravacao(erroSistema);
        if (falhaGravacao)
            *falhaGravacao = true;
    };
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) {
        *erro = caminhoZip + QStringLiteral(": ") + ErroAbertura(codigo);
        return false;
    }
    // From here on every early return discards the archive through this guard; the archive is
    // read-only, so nothing in it changes.
    std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(z, [](zip_t* a) { zip_discard(a); });
    const QDir dir(pasta);
    const zip_int64_t n = zip_get_num_entries(z, 0);

    // What would be written, measured from the archive's directory before a byte is.
    struct TPlano {
        zip_uint64_t indice;
        TEntradaZip entrada;
    };
    QVector<TPlano> plano;
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* nomeC = zip_get_name(z, indice, ZIP_FL_ENC_GUESS);
        if (!nomeC)
            continue;
        // aceitar both filters and renames: an empty result skips the entry, and nameless entries
        // are skipped before it is asked.
        const QString destino = aceitar(QString::fromUtf8(nomeC));
        if (destino.isEmpty())
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose uncompressed size is unknown stops the extraction before anything is
        // written, because that size is the limit the writing loop enforces.
        if (zip_stat_index(z, indice, 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE)) {
            *erro = destino + QStringLiteral(": ") + ErroZip(z);
            return false;
        }
        TEntradaZip e;
        e.destino = destino;
        e.tamanho = static_cast<qint64>(st.size);
        // When the compressed size is not reported it is taken equal to the uncompressed size, so
        // that entry's ratio is 1 in the caller's check.
        e.compactado = (st.valid & ZIP_STAT_COMP_SIZE) ? static_cast<qint64>(st.comp_size) : e.tamanho;
        plano.append({indice, e});
    }
    if (conferir) {
        QVector<TEntradaZip> entradas;
        for (const TPlano& p : plano)
            entradas << p.entrada;
        if (!conferir(entradas, erro))
            return false;
    }

    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (const TPlano& p : plano) {
        const QString& destino = p.entrada.destino;
        zip_file_t* entrada = zip_fopen_index(z, p.indice, 0);
        if (!entrada) {
            *erro = destino + QStringLiteral(": ") + ErroZip(z);
            return false;
        }
        const QString caminho = dir.filePath(destino);
        // O_TRUNC: a later entry with the same destination rewrites the file from the start, so
        // the later entry wins.
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            falhaDeGravacao(caminho, errno);
            zip_fclose(entrada);
            return false;
        }
        const auto limite = static_cast<zip_uint64_t>(p.entrada.tamanho);
        zip_uint64_t total = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t lidos = zip_fread(entrada, bloco.data(), static_cast<zip_uint64_t>(bloco.size()));
            if (lidos < 0) {
                *erro = destino + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(entrada));
                ok = false;
                break;
            }
            if (lidos == 0)
                break;
            total += static_cast<zip_uint64_t>(lidos);
            // Example: an entry declared as 100000 bytes reads as 65536 and then 34464, exactly
            // the limit; any further data pushes the total past 100000 and is refused before it is
            // written.
            if (total > limite) {
                // Never more than the archive declared (the check of the sizes relied on it).
                *erro = destino + QStringLiteral(": entrada maior que o declarado no arquivo");
                ok = false;
                break;
            }
            const char* dados = bloco.constData();
            zip_int64_t resta = lidos;
            while (ok && resta > 0) {
                const ssize_t escritos = ::write(fd, dados, static_cast<size_t>(resta));
                if (escritos < 0 && errno == EINTR)
                    continue;
                if (escritos <= 0) {
                    // A write that returns 0 makes no progress; it is reported as a full disk so
                    // the loop cannot spin.
                    falhaDeGravacao(caminho, escritos < 0 ? errno : ENOSPC);
                    ok = false;
                    break;
                }
                dados += escritos;
                resta -= escritos;
            }
            if (!ok)
                break;
        }
        zip_fclose(entrada);
        // Fewer bytes than declared also fails, so a file shorter than the size the caller
        // approved is never counted as extracted.
        if (ok && total != limite) {
            *erro = destino + QStringLiteral(": entrada incompleta");
            ok = false;
        }
        if (ok && ::fsync(fd) != 0) {
            falhaDeGravacao(caminho, errno);
            ok = false;
        }
        // close runs on every path, but its error is reported only when nothing failed before,
        // keeping the first cause in erro.
        if (::close(fd) != 0 && ok) {
            falhaDeGravacao(caminho, errno);
            ok = false;
        }
        if (!ok)
            return false;
        if (!extraidos->contains(destino))
            extraidos->append(destino);
    }
    return true;
}
