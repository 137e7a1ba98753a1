#include "backup/backupzip.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr zip_uint32_t kNivelCompressao = 1;

QString ErroZip(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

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
    zip_t* z = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) {
        *erro = caminhoZip + QStringLiteral(": ") + ErroAbertura(codigo);
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        nomes->append(nome ? QString::fromUtf8(nome) : QString());
    }
    zip_discard(z);
    return true;
}

bool ExtrairZip(const QString& caminhoZip, const QString& pasta, const std::function<QString(const QString&)>& aceitar,
                QStringList* extraidos, QString* erro)
{
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(caminhoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) {
        *erro = caminhoZip + QStringLiteral(": ") + ErroAbertura(codigo);
        return false;
    }
    std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(z, [](zip_t* a) { zip_discard(a); });
    const QDir dir(pasta);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* nomeC = zip_get_name(z, indice, ZIP_FL_ENC_GUESS);
        if (!nomeC)
            continue;
        const QString destino = aceitar(QString::fromUtf8(nomeC));
        if (destino.isEmpty())
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, indice, 0, &st) < 0) {
            *erro = destino + QStringLiteral(": ") + ErroZip(z);
            return false;
        }
        zip_file_t* entrada = zip_fopen_index(z, indice, 0);
        if (!entrada) {
            *erro = destino + QStringLiteral(": ") + ErroZip(z);
            return false;
        }
        QFile saida(dir.filePath(destino));
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *erro = saida.fileName() + QStringLiteral(": ") + saida.errorString();
            zip_fclose(entrada);
            return false;
        }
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
            if (saida.write(bloco.constData(), lidos) != lidos) {
                *erro = saida.fileName() + QStringLiteral(": ") + saida.errorString();
                ok = false;
                break;
            }
            total += static_cast<zip_uint64_t>(lidos);
        }
        zip_fclose(entrada);
        if (ok && (st.valid & ZIP_STAT_SIZE) && total != st.size) {
            *erro = destino + QStringLiteral(": entrada incompleta");
            ok = false;
        }
        if (ok && (!saida.flush() || ::fsync(saida.handle()) != 0)) {
            *erro = saida.fileName() + QStringLiteral(": não foi possível gravar no disco");
            ok = false;
        }
        saida.close();
        if (!ok)
            return false;
        if (!extraidos->contains(destino))
            extraidos->append(destino);
    }
    return true;
}
