#pragma once
// Short sounds of the run (the countdown beeps). The program installs a player that starts
// the wave file beside the executable without waiting for it; tests and command-line tools
// keep the silent default, or install a recorder to see which beeps were asked for.
#include <QString>
#include <QStringList>

// The two beeps of the countdowns.
inline QString SomBipCurto()
{
    return QStringLiteral("bipp.wav");
}
inline QString SomBipLongo()
{
    return QStringLiteral("bipg.wav");
}

class ISom {
public:
    virtual ~ISom() = default;
    // Starts the named wave file (a bare name, looked up beside the executable) and returns
    // at once. Failures are ignored: a missing file or sound device never stops a run.
    virtual void Tocar(const QString& arquivo) = 0;
};

// The installed player (never null: a silent one answers when nothing is installed).
ISom& Som();
// Installs `s` (not owned); nullptr restores the silent player. Returns the previous one.
ISom* InstalarSom(ISom* s);

// Plays nothing and keeps the names asked for, in order (tests).
class TSomRegistro : public ISom {
public:
    TSomRegistro() : m_anterior(InstalarSom(this)) {}
    ~TSomRegistro() override { InstalarSom(m_anterior); }
    void Tocar(const QString& arquivo) override { m_tocados.append(arquivo); }
    const QStringList& Tocados() const { return m_tocados; }
    void Limpar() { m_tocados.clear(); }

private:
    QStringList m_tocados;
    ISom* m_anterior;
};
