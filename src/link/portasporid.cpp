/*
 * Builds the port list with stable names: the folder's symlinks are grouped by the device they
 * resolve to, then each given port is followed by the links to its device, sorted by name.
 */
#include "link/portasporid.h"

#include "link/blockserial.h"

#include <QDir>
#include <QFileInfo>
#include <QMultiMap>

QStringList ComLinksPorId(const QStringList& portas, const QString& pasta)
{
    QMultiMap<QString, QString> links;  // device -> link
    const QFileInfoList entradas =
        QDir(pasta).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entradas) {
        if (!e.isSymLink())
            continue;
        const QString alvo = TBlockSerial::CanonicalizarNome(e.absoluteFilePath());
        if (!alvo.isEmpty())
            links.insert(alvo, e.absoluteFilePath());
    }
    QStringList resultado;
    for (const QString& porta : portas) {
        resultado << porta;
        QStringList deste = links.values(TBlockSerial::CanonicalizarNome(porta));
        deste.sort();
        for (const QString& l : std::as_const(deste))
            if (!portas.contains(l) && !resultado.contains(l))
                resultado << l;
    }
    return resultado;
}
