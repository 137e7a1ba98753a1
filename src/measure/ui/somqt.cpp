#include "measure/ui/somqt.h"

#include "common/recursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

TSomQt::TSomQt(QObject* pai) : QObject(pai)
{
    // Loaded ahead, so the first beep of a countdown is not late.
    for (const QString& arquivo : {SomBipCurto(), SomBipLongo()})
        Carregar(arquivo);
}

QSoundEffect* TSomQt::Carregar(const QString& arquivo)
{
    auto it = m_efeitos.find(arquivo);
    if (it != m_efeitos.end())
        return *it;
    const QString caminho = QDir(PastaRecursos()).filePath(arquivo);
    QSoundEffect* efeito = nullptr;
    if (QFileInfo::exists(caminho)) {
        efeito = new QSoundEffect(this);
        efeito->setSource(QUrl::fromLocalFile(caminho));
    }
    m_efeitos.insert(arquivo, efeito);  // a missing file stays silent
    return efeito;
}

TSomQt::~TSomQt()
{
    // Qt's sample cache decodes the files on a thread of its own, and its destructor, run
    // at process exit, deadlocks with a decode still under way. So a sound still loading is
    // given a moment to finish before the player goes (bounded: a broken file cannot hold
    // the program up).
    QElapsedTimer relogio;
    relogio.start();
    auto carregando = [this] {
        for (QSoundEffect* e : std::as_const(m_efeitos))
            if (e && e->status() == QSoundEffect::Loading)
                return true;
        return false;
    };
    while (carregando() && relogio.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    for (QSoundEffect* e : std::as_const(m_efeitos))
        if (e)
            e->stop();
}

void TSomQt::Tocar(const QString& arquivo)
{
    if (QSoundEffect* efeito = Carregar(arquivo)) {
        efeito->stop();
        efeito->play();
    }
}
