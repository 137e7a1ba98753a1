/*
 * Finds the folder of the program's own files and seeds a user's template folder.
 * LocalizarRecursos tries the install-relative folder first and falls back to the executable's
 * own. RecursosPrograma feeds it Qt's application folder. CopiarModelosExemplo copies templates
 * only into a destination that is missing or empty.
 */
#include "common/recursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef ORVALIS_RECURSOS_REL
#define ORVALIS_RECURSOS_REL "../share/orvalis"
#endif

namespace {
QString ComBarra(const QString& p)
{
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}
}  // namespace

TRecursos LocalizarRecursos(const QString& pastaExecutavel)
{
    TRecursos r;
    // With ORVALIS_RECURSOS_REL at its default, an executable in /usr/bin gives /usr/share/orvalis
    // once cleanPath folds the '..'.
    const QString instalada = QDir::cleanPath(QDir(pastaExecutavel).filePath(QStringLiteral(ORVALIS_RECURSOS_REL)));
    // An empty folder is refused first, since QDir of an empty path resolves against the working
    // directory.
    if (!pastaExecutavel.isEmpty() && QFileInfo(instalada).isDir()) {
        r.pasta = ComBarra(instalada);
        r.instalado = true;
    } else {
        r.pasta = ComBarra(pastaExecutavel);
    }
    return r;
}

TRecursos RecursosPrograma()
{
    // Without an application object the path passed is empty, and the returned pasta is then "/".
    return LocalizarRecursos(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

int CopiarModelosExemplo(const QString& origem, const QString& destino)
{
    QDir dirDestino(destino);
    if (dirDestino.exists()
        && !dirDestino.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        return 0;
    const QFileInfoList modelos =
        QDir(origem).entryInfoList({QStringLiteral("*.xltx"), QStringLiteral("*.xltm")}, QDir::Files | QDir::Readable,
                                   QDir::Name | QDir::IgnoreCase);
    // mkpath runs only when there is something to copy, so an origin with no templates never
    // creates the destination.
    if (modelos.isEmpty() || !QDir().mkpath(destino))
        return 0;
    int copiados = 0;
    for (const QFileInfo& m : modelos) {
        // Through a temporary name, so a copy cut short never shows up as a template.
        const QString final = dirDestino.filePath(m.fileName());
        const QString temporario = final + QStringLiteral(".parcial");
        // A leftover .parcial from an earlier cut-short copy is removed first, because QFile::copy
        // will not overwrite an existing file.
        QFile::remove(temporario);
        if (QFile::copy(m.filePath(), temporario) && QFile::rename(temporario, final))
            ++copiados;
        else
            QFile::remove(temporario);
    }
    return copiados;
}
