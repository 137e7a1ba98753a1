/*
 * Loads Qt's own qtbase catalog for Portuguese (Brazil) from the Qt installation's translations
 * folder.
 */
#include "app/traducaoqt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CarregarTraducaoQt(QTranslator& t)
{
    return t.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
