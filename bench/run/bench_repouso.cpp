// CPU use of the program while it collects and the athlete rests (no packets): the main
// window, the real serial layer and orvalis-sim, which goes silent once recognised.
//   bench_run_repouso [segundos]     (default 30)
#include "coletabench.h"

#include "common/dialogosroteiro.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QTemporaryDir tmp;
    AmbienteTemporario(tmp);
    QApplication app(argc, argv);
    const int segundos = argc > 1 ? QString(argv[1]).toInt() : 30;

    const QString link = PortaNoTemporario(tmp);
    TIniArquivo ini = Configuracao();
    ini.GravarInteiro(SecaoParametros(), "Duracao", segundos + 30);
    ini.GravarInteiro(SecaoParametros(), "Intervalo", 0);

    TSimulador sim;
    if (!sim.Iniciar(link, {"pacote 2 250; pacote 2 250; silencio"})) {
        std::fprintf(stderr, "orvalis-sim did not start\n");
        return 1;
    }
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbNao);  // do not save the empty run
    int rc = 0;
    {
        TfrmPrincipal principal;
        TColetaPrincipal coleta(principal);
        principal.resize(1280, 800);
        principal.show();
        if (!IniciarColeta(principal, coleta, 70)) {
            std::fprintf(stderr, "collection did not start\n");
            return 1;
        }
        Esperar(500);
        const double cpu0 = TempoCpu();
        QElapsedTimer relogio;
        relogio.start();
        Esperar(segundos * 1000);
        const double cpu = TempoCpu() - cpu0;
        const double parede = relogio.elapsed() / 1000.0;
        const bool coletando = coleta.Controle().Fase() == TFaseColeta::Coletando;
        std::printf("resting while collecting: %.1f s wall, %.3f s CPU = %.2f %% of one core "
                    "(limit 2 %%); still collecting: %s; reader calls: %lld\n",
                    parede, cpu, 100.0 * cpu / parede, coletando ? "yes" : "no", coleta.ChamadasLeitura());
        rc = (coletando && cpu / parede < 0.02) ? 0 : 2;
        coleta.Controle().EncerrarAvaliacao();
    }
    sim.Parar();
    return rc;
}
