#pragma once
// Starts orvalis-sim for a benchmark and waits until its port exists.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <sys/resource.h>

inline double CpuSegundos()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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
