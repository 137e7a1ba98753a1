// Screenshots of a run for a look by eye (run it under xvfb-run): the new-evaluation
// dialog, the countdown before collection, the main window's live panels and chart mid-run,
// and the rest-interval dialog over the main window. Writes PNG files into the folder given
// (default: current folder).
//   xvfb-run -s "-screen 0 1400x900x24" capturas_run PASTA
#include "coletabench.h"

#include "common/dialogosroteiro.h"
#include "common/ui/campomaiusculo.h"
#include "measure/ui/frmtempintervalo.h"
#include "measure/ui/frmtemporegressivo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>

// Configures a throwaway HOME and the settings, starts the simulator, then drives a run through
// the main window's scripted dialogs and grabs the whole screen at each stage worth a look,
// leaving the window before the simulator is stopped.
int main(int argc, char* argv[])
{
    QTemporaryDir tmp;
    // Only HOME is redirected here; unlike AmbienteTemporario the platform is not forced to
    // offscreen, so the grabs come from whatever display the environment provides.
    HomeTemporario(tmp.path());
    QApplication app(argc, argv);
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(saida);

    const QString link = PortaNoTemporario(tmp);
    TIniArquivo ini = Configuracao();
    const QString s = SecaoParametros();
    // Twelve jumps with a rest interval and a countdown, so that every dialog captured below
    // actually appears during the run.
    ini.GravarInteiro(s, "NumSaltos", 12);
    ini.GravarInteiro(s, "Intervalo", 5);
    ini.GravarLogico(s, "ExibirAvisos", true);
    ini.GravarInteiro(s, "TempoRegressivo", 3);

    TSimulador sim;
    // A short opening, a pause, seven jumps, then a repeated block of one jump and a pause, so
    // jumps keep arriving while the rest-interval dialogs are shown.
    if (!sim.Iniciar(link, {"pacote 2 250; pacote 2 250; pausa 8000;"
                            "salto 300 520; salto 260 480; salto 240 600; salto 280 430;"
                            "salto 250 560; salto 270 500; salto 230 610;"
                            "repetir 0 { salto 250 470; pausa 900 }"})) {
        std::fprintf(stderr, "orvalis-sim did not start\n");
        return 1;
    }
    auto tela = [&](const QString& nome) {
        // Window id 0 grabs the entire primary screen, so a dialog over the main window is
        // captured together with it.
        const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0);
        p.save(QDir(saida).filePath(nome));
        std::printf("%s\n", qPrintable(QDir(saida).filePath(nome)));
    };
    TDialogosRoteiro roteiro;
    // The scripted answers are used in this order; both are only asked once the fourth rest
    // interval is cancelled below.
    roteiro.Responder(mbSim);  // "Interromper Avaliação?"
    roteiro.Responder(mbNao);  // "Salvar esta Avaliação?"
    {
        TfrmPrincipal principal;
        TColetaPrincipal coleta(principal);
        principal.resize(1280, 800);
        principal.move(0, 0);
        principal.show();
        GarantirAtleta(principal.DM());
        int intervalos = 0;
        bool fim = false;
        // Called for each dialog the run shows; the branch is chosen by the dialog's type.
        coleta.AoMostrarDialogo = [&](QDialog* d) {
            if (auto* n = qobject_cast<TfrmNovaAvaliacao*>(d)) {
                n->cpAvaliador->setText("CARLA MENDES");
                n->cpAvaliado->setCurrentIndex(n->cpAvaliado->findText("1"));
                n->cpPeso->setText("72,5");
                n->cpTipoSalto->setEditText("CMJ");
                n->btSalvarTipoSalto->click();
                n->cpObs->setPlainText("PRE-TEMPORADA");
                n->cbLogar->setChecked(true);
                // Lets the filled-in dialog paint before the grab.
                Esperar(400);
                tela("nova-avaliacao.png");
                n->btIniciar->click();
            } else if (auto* i = qobject_cast<TfrmInicio*>(d)) {
                Esperar(400);
                tela("inicio.png");
                // The timer is parented to the dialog, so it is destroyed with it; every 50 ms it
                // clicks start once the button is enabled and the decoder's Sensor reads 0.
                auto* espera = new QTimer(i);
                QObject::connect(espera, &QTimer::timeout, i, [i] {
                    if (i->btIniciar->isEnabled() && Decodificador().Sensor == 0)
                        i->btIniciar->click();
                });
                espera->start(50);
            } else if (qobject_cast<TfrmTempoRegressivo*>(d)) {
                Esperar(1200);
                tela("regressivo.png");
            } else if (auto* t = qobject_cast<TfrmTempIntervalo*>(d)) {
                ++intervalos;
                if (intervalos == 1) {
                    Esperar(1500);
                    tela("intervalo.png");
                } else if (intervalos == 4) {
                    Esperar(300);
                    t->hide();
                    Esperar(300);
                    tela("coleta.png");
                    t->show();
                    t->btCancelar->click();
                    fim = true;
                }
            }
        };
        principal.NovaAvaliacao->trigger();
        // The result is ignored: after 60 s the last screenshot is taken anyway.
        EsperarAte([&] { return fim && coleta.Controle().Fase() == TFaseColeta::Ocioso; }, 60000);
        Esperar(300);
        tela("fim.png");
    }
    sim.Parar();
    return 0;
}
