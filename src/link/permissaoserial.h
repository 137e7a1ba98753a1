#pragma once
// Whether a serial device is closed to this user for lack of permission, and the message
// that tells the user how to get it. On Linux serial devices belong to a group (dialout on
// Debian) and only its members may open them; a user just added to the group has the
// permission only after logging in again.
#include <QString>
#include <QVector>

#include <sys/types.h>

// What the permission decision needs to know of a device and of the process.
struct TAcessoDispositivo {
    mode_t modo = 0;        // st_mode of the device
    uid_t dono = 0;         // owner
    gid_t grupo = 0;        // group
    uid_t usuario = 0;      // the process's effective user
    QVector<gid_t> grupos;  // the process's effective group and supplementary groups
};

// True when the process may not both read and write the device (root always may).
bool AcessoNegado(const TAcessoDispositivo& a);

// True when the named port (a name as the serial layer takes it) exists and this process
// lacks the permission to open it. `nomeGrupo`, when given, receives the device's group name.
bool PermissaoNegada(const QString& porta, QString* nomeGrupo = nullptr);

// The message for a port closed for lack of permission, with the command that fixes it.
QString MensagemSemPermissao(const QString& porta, const QString& grupo);

// MensagemSemPermissao when `porta` is closed for lack of permission; empty otherwise.
QString MensagemPermissaoPorta(const QString& porta);
