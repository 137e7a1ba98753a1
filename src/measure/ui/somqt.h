#pragma once
// The program's sound player: one QSoundEffect per wave file beside the executable, loaded
// on first use and restarted on every call. It never waits for a sound and never asks
// whether one is still playing (without a sound device Qt reports "playing" for ever).
#include "measure/som.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

class TSomQt : public QObject, public ISom {
public:
    explicit TSomQt(QObject* pai = nullptr);
    ~TSomQt() override;
    void Tocar(const QString& arquivo) override;

private:
    QSoundEffect* Carregar(const QString& arquivo);
    QHash<QString, QSoundEffect*> m_efeitos;
};
