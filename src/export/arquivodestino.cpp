/*
 * Replaces a file in one step: Preparar creates an empty hidden temporary in the target's folder,
 * the caller writes it by name through Temporario, and Confirmar renames it over the target. The
 * destructor deletes the temporary unless Confirmar succeeded, so any early return by the caller
 * discards the partial file.
 */
#include "export/arquivodestino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

TArquivoDestino::TArquivoDestino(const QString& destino) : m_destino(destino) {}

TArquivoDestino::~TArquivoDestino()
{
    if (!m_confirmado && !m_temporario.isEmpty())
        QFile::remove(m_temporario);
}

bool TArquivoDestino::Preparar(QString* erro)
{
    // `erro` must not be null, since every failure writes it. A path ending in a separator has an
    // empty file name.
    const QFileInfo info(m_destino);
    if (info.fileName().isEmpty()) {
        *erro = QStringLiteral("Nome de arquivo inválido: ") + m_destino;
        return false;
    }
    if (info.isDir()) {
        *erro = QStringLiteral("O destino é uma pasta: ") + m_destino;
        return false;
    }
    const QString pasta = info.absolutePath();
    if (!QFileInfo(pasta).isDir()) {
        *erro = QStringLiteral("A pasta não existe: ") + pasta;
        return false;
    }
    // Same folder as the target, so the later rename stays within one file system; mkstemp
    // replaces the six X in place, so `modelo` then holds the name actually created.
    QByteArray modelo = QFile::encodeName(pasta + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(modelo.data());
    if (fd < 0) {
        *erro = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + pasta;
        return false;
    }
    ::close(fd);
    // Only the name is kept; the empty file stays for the writer to reopen.
    m_temporario = QFile::decodeName(modelo);
    return true;
}

bool TArquivoDestino::Confirmar(QString* erro)
{
    // mkstemp makes the file readable by its owner only; give it the usual permissions.
    const mode_t mascara = umask(0);
    umask(mascara);
    ::chmod(QFile::encodeName(m_temporario).constData(), 0666 & ~mascara);
    // On failure m_confirmado stays false, so the destructor removes the temporary and the target
    // keeps its old content.
    if (std::rename(QFile::encodeName(m_temporario).constData(), QFile::encodeName(m_destino).constData()) != 0) {
        *erro = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + m_destino;
        return false;
    }
    m_confirmado = true;
    return true;
}
