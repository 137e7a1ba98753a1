#pragma once
// Starts orvalis-sim for a benchmark and waits until its port exists.
#include "link/blockserial.h"
#include "link/untProtocolo.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <sys/resource.h>

inline double CpuSegundos()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline bool IniciarSimulador(QProcess& sim, const QString& link, const QStringList& argumentos)
{
    sim.start(QStringLiteral(ORVALIS_SIM), QStringList{QStringLiteral("--link"), link} + argumentos);
    if (!sim.waitForStarted(5000))
        return false;
    while (!sim.canReadLine())
        if (!sim.waitForReadyRead(5000))
            return false;
    const QByteArray linha = sim.readLine();
    return linha.startsWith("orvalis-sim: porta ");
}

// The benchmark's length: its first argument in seconds (default 30). 0, after the usage line
// on stderr, when that is not a positive number.
inline double SegundosDoBench(int argc, char** argv, const char* programa)
{
    const double segundos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 30.0;
    if (!(segundos > 0)) {
        std::fprintf(stderr, "uso: %s [SEGUNDOS]\n", programa);
        return 0;
    }
    return segundos;
}

// orvalis-sim with `argumentos` on the pseudo-terminal `link`, and the interface's port
// (PortaSerial) open on it, closing without waiting. False, after saying why on stderr, when
// either failed.
inline bool AbrirPortaSimulada(QProcess& sim, const QString& link, const QStringList& argumentos)
{
    DefinirEsperaFechamento([](int) {});
    if (!IniciarSimulador(sim, link, argumentos)) {
        std::fprintf(stderr, "orvalis-sim não começou\n");
        return false;
    }
    if (!AbrirPortaInterface(PortaSerial, link)) {
        std::fprintf(stderr, "porta não abriu: %s\n", qPrintable(PortaSerial->LastErrorText()));
        return false;
    }
    return true;
}
