#pragma once
// A pseudo-terminal for the serial tests: the test writes on the master side what the
// interface would send; the port under test opens the slave side by its path, or by a
// link to it (as the simulator makes) after Abrir(link).
#include "measure/pacote.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TPtyTeste {
public:
    TPtyTeste()
    {
        char nome[256] = {0};
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&m_mestre, &m_escravo, nome, &raw, nullptr) == 0)
            m_caminho = QString::fromLocal8Bit(nome);
        fcntl(m_mestre, F_SETFD, FD_CLOEXEC);
        fcntl(m_escravo, F_SETFD, FD_CLOEXEC);
    }
    ~TPtyTeste()
    {
        if (!m_link.isEmpty())
            QFile::remove(m_link);
        FecharMestre();
    }
    TPtyTeste(const TPtyTeste&) = delete;
    TPtyTeste& operator=(const TPtyTeste&) = delete;

    bool Valido() const { return !m_caminho.isEmpty(); }
    const QString& Caminho() const { return m_caminho; }
    int Escravo() const { return m_escravo; }

    // A link to the slave side, removed with the terminal. The slave side stays open here,
    // so the master never sees a hang-up between the program's opens and closes.
    bool Abrir(const QString& link)
    {
        QFile::remove(link);
        if (!Valido() || !QFile::link(m_caminho, link))
            return false;
        m_link = link;
        return true;
    }
    const QString& Link() const { return m_link; }

    bool Escrever(const QByteArray& bytes)
    {
        return ::write(m_mestre, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // The far end goes away (cable pulled, simulator stopped).
    void FecharMestre()
    {
        if (m_escravo >= 0)
            ::close(m_escravo);
        if (m_mestre >= 0)
            ::close(m_mestre);
        m_mestre = m_escravo = -1;
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_caminho;
    QString m_link;
};

inline QByteArray Pacote(int tipo, int w)
{
    uint8_t b[4];
    MontarPacote(tipo, w, b);
    return QByteArray(reinterpret_cast<const char*>(b), 4);
}
