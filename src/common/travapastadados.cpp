/*
 * Holds a QLockFile in the data folder for as long as the object keeps it taken. Tomar tries once
 * without waiting and records whether another process holds the lock or the file could not be
 * written. Liberar, also run by the destructor, unlocks and clears the state, so Tomar can be
 * called again.
 */
#include "common/travapastadados.h"

#include <QDir>
#include <QLockFile>

TTravaPastaDados::TTravaPastaDados(const QString& pastaDados) : m_caminho(QDir(pastaDados).filePath(NomeArquivo())) {}

TTravaPastaDados::~TTravaPastaDados()
{
    Liberar();
}

bool TTravaPastaDados::Tomar()
{
    // A second Tomar while the lock is held succeeds without touching the file. A new attempt
    // first clears the last failure's state.
    if (m_tomada)
        return true;
    m_emUso = false;
    m_erro.clear();
    m_trava = std::make_unique<QLockFile>(m_caminho);
    // Never stale by age: only a lock whose process is gone is taken over.
    m_trava->setStaleLockTime(0);
    if (m_trava->tryLock(0)) {
        m_tomada = true;
        return true;
    }
    switch (m_trava->error()) {
    case QLockFile::LockFailedError:
        m_emUso = true;
        m_erro = MensagemPastaEmUso();
        break;
    case QLockFile::PermissionError:
        m_erro = m_caminho + QStringLiteral(": sem permissão para gravar");
        break;
    default:
        m_erro = m_caminho + QStringLiteral(": não foi possível criar a trava");
        break;
    }
    m_trava.reset();
    return false;
}

void TTravaPastaDados::Liberar()
{
    if (m_trava && m_tomada)
        m_trava->unlock();
    m_trava.reset();
    m_tomada = false;
}

QString MensagemPastaEmUso()
{
    return QStringLiteral("A pasta de dados está em uso pelo Orvalis. Feche o programa e tente novamente.");
}
