#include "app/ui/instanciaunica.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

TInstanciaUnica::TInstanciaUnica(const QString& nome, const QString& pasta, QObject* pai) : QObject(pai)
{
    QString dir = pasta;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QString base = nome + QLatin1Char('-') + QString::number(::getuid());
    m_caminhoTrava = QDir(dir).filePath(base + QStringLiteral(".lock"));
    // A full path keeps the socket beside the lock (and private to this user's runtime folder).
    m_nomeSocket = QDir(dir).filePath(base + QStringLiteral(".sock"));
    connect(&m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor.nextPendingConnection()) {
            auto ler = [this, s] {
                if (!s->canReadLine())
                    return;
                if (s->readLine().startsWith("ativar")) {
                    s->write("ok\n");
                    s->flush();
                    emit AtivacaoPedida();
                }
            };
            connect(s, &QLocalSocket::readyRead, this, ler);
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            ler();  // the request may have come with the connection
        }
    });
}

TInstanciaUnica::~TInstanciaUnica()
{
    m_servidor.close();
    if (m_trava)
        m_trava->unlock();
}

bool TInstanciaUnica::Tomar()
{
    m_trava = std::make_unique<QLockFile>(m_caminhoTrava);
    // A lock whose owner process no longer exists is removed by tryLock.
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(0)) {
        if (m_trava->error() == QLockFile::LockFailedError) {
            m_trava.reset();
            return false;
        }
        // The lock file cannot be written at all: run without the rule rather than not run.
        m_trava.reset();
    }
    // Ours now: whatever socket is left belongs to a dead instance.
    QLocalServer::removeServer(m_nomeSocket);
    m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
    m_servidor.listen(m_nomeSocket);
    return true;
}

bool TInstanciaUnica::AtivarOutra(int esperaMs)
{
    QLocalSocket s;
    s.connectToServer(m_nomeSocket);
    if (!s.waitForConnected(esperaMs))
        return false;
    s.write("ativar\n");
    if (s.bytesToWrite() > 0)
        s.waitForBytesWritten(esperaMs);
    const bool respondeu = s.waitForReadyRead(esperaMs) && s.readAll().contains("ok");
    s.disconnectFromServer();
    return respondeu;
}
