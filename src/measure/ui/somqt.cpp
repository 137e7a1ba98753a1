#include "measure/ui/somqt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

TSomQt::TSomQt(QObject* pai) : QObject(pai) {}

TSomQt::~TSomQt()
{
    for (QSoundEffect* e : std::as_const(m_efeitos))
        if (e)
            e->stop();
}

void TSomQt::Tocar(const QString& arquivo)
{
    auto it = m_efeitos.find(arquivo);
    if (it == m_efeitos.end()) {
        const QString caminho = QDir(QCoreApplication::applicationDirPath()).filePath(arquivo);
        QSoundEffect* efeito = nullptr;
        if (QFileInfo::exists(caminho)) {
            efeito = new QSoundEffect(this);
            efeito->setSource(QUrl::fromLocalFile(caminho));
        }
        it = m_efeitos.insert(arquivo, efeito);  // a missing file stays silent
    }
    if (*it) {
        (*it)->stop();
        (*it)->play();
    }
}
