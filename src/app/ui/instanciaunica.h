#pragma once
// One running instance per user: a lock file in the runtime folder decides which process is
// the running one; that process listens on a local socket, and a later start connects to it
// to ask it to come forward, then ends. A lock left by a killed process is taken over (the
// lock file records the owner's process id), and only then the stale socket is removed.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

class TInstanciaUnica : public QObject {
    Q_OBJECT
public:
    // `pasta` empty: the user's runtime folder (temporary folder when there is none).
    explicit TInstanciaUnica(const QString& nome = QStringLiteral("orvalis"), const QString& pasta = QString(),
                             QObject* pai = nullptr);
    ~TInstanciaUnica() override;

    // Takes the lock; true when this is the running instance (it then listens).
    bool Tomar();
    // Asks the running instance to come forward; true when it answered.
    bool AtivarOutra(int esperaMs = 2000);

    QString CaminhoTrava() const { return m_caminhoTrava; }
    QString NomeSocket() const { return m_nomeSocket; }

signals:
    void AtivacaoPedida();

private:
    QString m_caminhoTrava;
    QString m_nomeSocket;
    std::unique_ptr<QLockFile> m_trava;
    QLocalServer m_servidor;
};
