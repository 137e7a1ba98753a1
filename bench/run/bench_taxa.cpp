// The interface at full line rate (57600 baud: 1440 packets/s, contact and flight
// alternating) into a run through the main window: every packet is read, the live panels,
// the results grid and the chart follow every valid jump, nothing is lost.
//   bench_run_taxa [segundos]     (seconds of full-rate sending, default 5)
#include "coletabench.h"

#include "common/dialogosroteiro.h"
#include "link/untProtocolo.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>

int main(int argc, char* argv[])
{
    QTemporaryDir tmp;
    AmbienteTemporario(tmp);
    QApplication app(argc, argv);
    const int segundos = argc > 1 ? QString(argv[1]).toInt() : 5;

    const QString link = PortaNoTemporario(tmp);
    TIniArquivo ini = Configuracao();
    const QString s = SecaoParametros();
    ini.GravarInteiro(s, "Duracao", 3600);
    ini.GravarInteiro(s, "NumSaltos", 0);
    ini.GravarInteiro(s, "Intervalo", 0);

    TSimulador sim;
    // Recognised first, then a pause for the start, then the line full for `segundos`.
    if (!sim.Iniciar(link, {"--taxa-maxima", "--duracao", QString::number(segundos + 6)})) {
        std::fprintf(stderr, "orvalis-sim did not start\n");
        return 1;
    }
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbNao);
    int rc = 0;
    {
        TfrmPrincipal principal;
        TColetaPrincipal coleta(principal);
        principal.resize(1280, 800);
        principal.show();
        const double cpu0 = TempoCpu();
        QElapsedTimer relogio;
        relogio.start();
        if (!IniciarColeta(principal, coleta, 70, false)) {
            std::fprintf(stderr, "collection did not start\n");
            return 1;
        }
        const long long chamadas0 = coleta.Controle().ChamadasDecodificador();
        const long long lotes0 = coleta.ChamadasLeitura();
        QElapsedTimer coletando;
        coletando.start();
        // Until the run ends (the list of 1000 jumps is full) or the line goes quiet.
        long long anterior = -1;
        int maiorFila = 0;
        QElapsedTimer quieto;
        quieto.start();
        while (coleta.Controle().Fase() == TFaseColeta::Coletando) {
            Esperar(100);
            if (PortaSerial && PortaSerial->IsOpen())
                maiorFila = std::max(maiorFila, PortaSerial->BytesWaiting());
            const long long agora = coleta.ChamadasLeitura();
            if (agora != anterior)
                quieto.restart();
            else if (quieto.elapsed() > 1000)
                break;
            anterior = agora;
        }
        const double duracaoColeta = coletando.elapsed() / 1000.0;
        const double parede = relogio.elapsed() / 1000.0;
        const double cpu = TempoCpu() - cpu0;
        const TDados& d = *Decodificador().Dados();
        // Packets alternate contact w = n and flight w = n + 1 (n counting up, modulo 4096):
        // consecutive valid jumps within one cycle differ by exactly 2 ms of flight.
        int lacunas = 0;
        for (int k = 2; k <= d.contador; ++k) {
            const int delta = d.saltos[k].TempoAr - d.saltos[k - 1].TempoAr;
            if (delta != 2 && delta > 0)
                ++lacunas;
        }
        const bool painel = coleta.Painel().instAltura->text() == FormatarMascara(d.saltos[d.contador].Altura, "##0.0")
                            || d.contador == 0;
        if (coleta.Controle().Fase() == TFaseColeta::Coletando)
            coleta.Controle().EncerrarAvaliacao();
        const QString saida = sim.Parar();
        const long long lidas = coleta.Controle().ChamadasDecodificador() - chamadas0;
        const long long lotes = coleta.ChamadasLeitura() - lotes0;
        std::printf(
            "full line rate: %lld packets read in %.2f s of collection (%.0f per s; the line "
            "carries 1440 per s) in %lld reader calls, largest backlog %d bytes, %d valid jumps, %d gaps in the "
            "jump sequence, grid rows %d, panel shows the last jump: %s; CPU %.1f %% of one "
            "core over %.1f s\nsimulator: %s\n",
            lidas, duracaoColeta, lidas / duracaoColeta, lotes, maiorFila, d.contador, lacunas,
            coleta.TabelaTmp().rowCount(), painel ? "yes" : "no", 100.0 * cpu / parede, parede, qPrintable(saida));
        const QRegularExpression perdidos(QStringLiteral("(\\d+) pacotes perdidos"));
        const auto m = perdidos.match(saida);
        const bool semPerda = lacunas == 0 && (!m.hasMatch() || m.captured(1).toLongLong() == 0);
        rc = semPerda && painel && coleta.TabelaTmp().rowCount() == d.contador ? 0 : 2;
    }
    return rc;
}
