// Waiting costs nothing: the port is open, the interface is silent, the event-driven reader
// and the decoder are armed. Prints the process's CPU time as a share of one core.
//
//   bench_silencio_serial [SEGUNDOS]   (default 30)
#include "link/blockserial.h"
#include "link/leitorcoleta.h"
#include "link/untProtocolo.h"
#include "measure/decodificador.h"
#include "simulador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A value of 0 means a bad argument, and the bench exits with 2.
    const double segundos = SegundosDoBench(argc, argv, "bench_silencio_serial");
    if (segundos == 0)
        return 2;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("orvalis-sim0"));
    QProcess sim;
    // The simulator is started with --silencio on the link.
    if (!AbrirPortaSimulada(sim, link, {QStringLiteral("--silencio")}))
        return 1;
    // Here the decoder reads PortaSerial directly, with no checking wrapper between them.
    TDecodificador decodificador;
    decodificador.DefinirPorta(PortaSerial);
    TParametrosColeta parametros;
    parametros.NumSaltos = 0;
    parametros.TempoIntervalo = 0;
    parametros.Peso = 70.0;
    decodificador.Preparar(parametros);
    decodificador.IniciarColeta();
    TLeitorColeta leitor(
        PortaSerial, [&] { decodificador.ProcessarPacote(); }, [&] { return decodificador.PacotePendente(); });
    leitor.Iniciar();

    const double cpu0 = CpuSegundos();
    QElapsedTimer relogio;
    relogio.start();
    // A single-shot timer ends the loop after `segundos`, so the wall time measured is about that
    // long.
    QTimer::singleShot(int(segundos * 1000), &app, &QCoreApplication::quit);
    app.exec();
    const double parede = double(relogio.elapsed()) / 1000.0;
    const double cpu = CpuSegundos() - cpu0;

    std::printf("Silêncio com o leitor armado, %.1f s\n", parede);
    std::printf("  chamadas do decodificador  %lld\n", leitor.Chamadas());
    // For example, 0.15 s of CPU over 30 s is 0.500 % of one core.
    std::printf("  CPU do processo            %.4f s (%.3f%% de um núcleo; meta < 1%%)\n", cpu, 100.0 * cpu / parede);
    std::printf("  porta aberta ao final      %s\n", PortaSerial->IsOpen() ? "sim" : "não");
    FecharPorta(PortaSerial);
    // The port is closed first, then the simulator is terminated and given up to 5 s to exit.
    sim.terminate();
    sim.waitForFinished(5000);
    // Any decoder call during the silence fails the bench, even when the CPU share is under 1 %.
    return (100.0 * cpu / parede < 1.0 && leitor.Chamadas() == 0) ? 0 : 1;
}
