#pragma once
// A pseudo-terminal standing in for the interface: the program opens `Link()` (a symlink
// to the slave side, as the simulator makes); the test writes the interface's bytes into
// the master side.
#include <QByteArray>
#include <QString>

class TPtyTeste {
public:
    TPtyTeste() = default;
    ~TPtyTeste();
    TPtyTeste(const TPtyTeste&) = delete;
    TPtyTeste& operator=(const TPtyTeste&) = delete;

    bool Abrir(const QString& link);
    const QString& Link() const { return m_link; }
    bool Enviar(const QByteArray& bytes);

private:
    int m_mestre = -1;
    int m_escravo = -1;
    QString m_link;
};
