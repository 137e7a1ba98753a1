#pragma once
// The lock of a data folder: a lock file inside the folder, held by the program for its whole
// life and by every command-line command that writes the folder (a restore, say). Whoever
// holds it is the folder's only writer, whatever HOME or runtime folder another process was
// started with. A lock left by a process that no longer runs is taken over.
//
//   TTravaPastaDados trava(Pastas().PastaDados);
//   if (!trava.Tomar()) { Falhar(MensagemPastaEmUso()); return 2; }
#include <QString>

#include <memory>

class QLockFile;

class TTravaPastaDados {
public:
    explicit TTravaPastaDados(const QString& pastaDados);
    ~TTravaPastaDados();
    TTravaPastaDados(const TTravaPastaDados&) = delete;
    TTravaPastaDados& operator=(const TTravaPastaDados&) = delete;

    // Takes the lock without waiting. False when another live process holds it, or when
    // the lock file cannot be written at all (Erro() says which).
    bool Tomar();
    void Liberar();
    bool Tomada() const { return m_tomada; }
    // True after a failed Tomar() because another process holds the folder.
    bool EmUso() const { return m_emUso; }
    QString Erro() const { return m_erro; }
    QString Caminho() const { return m_caminho; }

    // Name of the lock file inside the data folder.
    static QString NomeArquivo() { return QStringLiteral("orvalis.lock"); }

private:
    QString m_caminho;
    std::unique_ptr<QLockFile> m_trava;
    bool m_tomada = false;
    bool m_emUso = false;
    QString m_erro;
};

// One line for a writer that found the folder held by another process.
QString MensagemPastaEmUso();
