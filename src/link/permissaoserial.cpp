/*
 * Decides from stat data and the process's credentials whether a serial device can't be both read
 * and written by this user, and builds the messages about it. PermissaoNegada gathers those facts
 * into TAcessoDispositivo, and AcessoNegado applies the owner, group or other rule.
 */
#include "link/permissaoserial.h"

#include "link/blockserial.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

bool AcessoNegado(const TAcessoDispositivo& a)
{
    // Effective uid 0 is never refused.
    if (a.usuario == 0)
        return false;
    const mode_t rw = S_IRUSR | S_IWUSR;
    // Only one class applies: an owner without both rw bits is refused even when the group or
    // other bits would allow access.
    if (a.usuario == a.dono)
        return (a.modo & rw) != rw;
    if (a.grupos.contains(a.grupo))
        return ((a.modo << 3) & rw) != rw;  // the group's bits moved to the owner's place
    return ((a.modo << 6) & rw) != rw;
}

bool PermissaoNegada(const QString& porta, QString* nomeGrupo)
{
    const QString caminho = TBlockSerial::CanonicalizarNome(porta);
    struct stat st;
    // A name that does not resolve, or a path stat cannot read, is not reported as a permission
    // problem.
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    TAcessoDispositivo a;
    a.modo = st.st_mode;
    a.dono = st.st_uid;
    a.grupo = st.st_gid;
    a.usuario = ::geteuid();
    a.grupos << ::getegid();
    // The first call returns the count; the list is used only when the second call fills exactly
    // that many.
    const int n = ::getgroups(0, nullptr);
    if (n > 0) {
        QVector<gid_t> extras(n);
        if (::getgroups(n, extras.data()) == n)
            a.grupos += extras;
    }
    if (!AcessoNegado(a))
        return false;
    if (nomeGrupo) {
        const struct group* g = ::getgrgid(st.st_gid);
        *nomeGrupo = g ? QString::fromLocal8Bit(g->gr_name) : QStringLiteral("dialout");
    }
    return true;
}

QString MensagemSemPermissao(const QString& porta, const QString& grupo)
{
    const QString g = grupo.isEmpty() ? QStringLiteral("dialout") : grupo;
    return QStringLiteral("Sem permissão para abrir a porta ") + porta + QStringLiteral(".\r")
           + QStringLiteral("No Linux, só os membros do grupo ") + g
           + QStringLiteral(" abrem portas seriais. Para entrar no grupo, execute num terminal:\r\r")
           + QStringLiteral("sudo usermod -aG ") + g + QStringLiteral(" $USER\r\r")
           + QStringLiteral("e depois saia da sessão e entre de novo.");
}

QString MensagemPermissaoPorta(const QString& porta)
{
    QString grupo;
    return PermissaoNegada(porta, &grupo) ? MensagemSemPermissao(porta, grupo) : QString();
}
