#include "ptyteste.h"

#include <QFile>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

TPtyTeste::~TPtyTeste()
{
    if (!m_link.isEmpty())
        QFile::remove(m_link);
    if (m_escravo >= 0)
        ::close(m_escravo);
    if (m_mestre >= 0)
        ::close(m_mestre);
}

bool TPtyTeste::Abrir(const QString& link)
{
    char nome[256] = {0};
    if (::openpty(&m_mestre, &m_escravo, nome, nullptr, nullptr) != 0)
        return false;
    termios t;
    ::tcgetattr(m_escravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_escravo, TCSANOW, &t);
    // The slave side stays open here, so the master never sees a hang-up between the
    // program's opens and closes.
    QFile::remove(link);
    if (!QFile::link(QString::fromLocal8Bit(nome), link))
        return false;
    m_link = link;
    return true;
}

bool TPtyTeste::Enviar(const QByteArray& bytes)
{
    return ::write(m_mestre, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
}
