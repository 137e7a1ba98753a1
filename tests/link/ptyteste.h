#pragma once
// A pseudo-terminal for the serial tests: the test writes on the master side what the
// interface would send; the port under test opens the slave side by its path.
#include <QByteArray>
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
    ~TPtyTeste() { FecharMestre(); }
    TPtyTeste(const TPtyTeste&) = delete;
    TPtyTeste& operator=(const TPtyTeste&) = delete;

    bool Valido() const { return !m_caminho.isEmpty(); }
    const QString& Caminho() const { return m_caminho; }
    int Escravo() const { return m_escravo; }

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
};

// FF FF lo (tipo<<4 | hi)
inline QByteArray Pacote(int tipo, int w)
{
    QByteArray b(4, '\0');
    b[0] = char(0xFF);
    b[1] = char(0xFF);
    b[2] = char(w & 0xFF);
    b[3] = char(((tipo & 0x0F) << 4) | ((w >> 8) & 0x0F));
    return b;
}
