#include "measure/ui/somqt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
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
    const QString caminho = QDir(QCoreApplication::applicationDirPath()).filePath(arquivo);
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
