#pragma once
// USB serial adapters by their stable names. The kernel numbers /dev/ttyUSB0, /dev/ttyACM0
// in the order the adapters are plugged in; udev adds under /dev/serial/by-id/ a link named
// for the adapter (maker, model, serial number) that keeps its name whatever the socket or
// the order, so a configured port stays the same adapter.
#include <QString>
#include <QStringList>

inline QString PastaPortasPorId()
{
    return QStringLiteral("/dev/serial/by-id");
}

// `portas` with, right after each port, the links of `pasta` that lead to the same device
// (sorted by name). Links to devices that are not in `portas` are left out.
QStringList ComLinksPorId(const QStringList& portas, const QString& pasta = PastaPortasPorId());
