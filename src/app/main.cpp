// The program entry: the command line, one instance per user and one program per data
// folder; the main window runs until it closes.
#include "app/registroerros.h"
#include "app/ui/acoesapoio.h"
#include "app/ui/aplicacao.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/untPrincipal.h"
#include "common/configuracao.h"
#include "common/ui/dialogosqt.h"
#include "link/untProtocolo.h"
#include "measure/ui/coletaprincipal.h"

#include "app/opcoesprograma.h"
#include "app/traducaoqt.h"
#include "common/travapastadados.h"

#include <QApplication>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace {

// --help and --version answer without a window (and without a display).
int AjudaOuVersao(const TOpcoesPrograma& o)
{
    const QString texto =
        o.acao == TAcaoPrograma::Ajuda ? TextoUsoPrograma() : TextoVersaoPrograma() + QLatin1Char('\n');
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList brutos;
    for (int i = 1; i < argc; ++i)
        brutos << QString::fromLocal8Bit(argv[i]);
    const TOpcoesPrograma previa = AnalisarOpcoes(brutos);
    if (previa.acao == TAcaoPrograma::Ajuda || previa.acao == TAcaoPrograma::Versao)
        return AjudaOuVersao(previa);

    const bool depurar = PedeDepuracao(argc, argv);  // --depurar: Qt's and the sound's messages
    SilenciarQt(depurar);
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalis"));
    QTranslator traducaoQt;
    if (CarregarTraducaoQt(traducaoQt))
        QCoreApplication::installTranslator(&traducaoQt);
    // Qt has taken its own options (-platform, -style ...) out by now.
    const TOpcoesPrograma opcoes = AnalisarOpcoes(app.arguments().mid(1));
    if (opcoes.acao == TAcaoPrograma::Erro) {
        const QString texto = QStringLiteral("orvalis: ") + opcoes.erro + QStringLiteral("\n\n") + TextoUsoPrograma();
        std::fputs(texto.toLocal8Bit().constData(), stderr);
        return 2;
    }

    TInstanciaUnica instancia;
    if (!instancia.Tomar()) {
        instancia.AtivarOutra();
        return 0;
    }

    TDialogosQt dialogos;
    InstalarDialogos(&dialogos);

    // The data folder belongs to this program while it runs: another program over the same
    // folder (another HOME or runtime folder) or a command-line restore must not write it.
    Pastas() = FormarPastas();
    TTravaPastaDados trava(Pastas().PastaDados);
    if (!trava.Tomar()) {
        std::fprintf(stderr, "orvalis: %s\n", qPrintable(trava.Erro()));
        MensagemBox(trava.Erro(), QStringLiteral("Erro"), TTipoMensagem::Erro, mbOK);
        InstalarDialogos(nullptr);
        return 1;
    }
    // From here on Qt's and the sound system's console noise stays out of the terminal
    // (unless --depurar); the usage and the lock's refusal above still reach it.
    SilenciarConsole(depurar);

    int resultado = 1;
    {
        TfrmPrincipal principal;
        if (principal.Iniciado()) {
            // Qt's file dialogs keep their state through QSettings: in the data folder, with
            // everything else of the program's, not in ~/.config.
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Pastas().PastaDados);
            TColetaPrincipal coleta(principal);  // the evaluation run behind the action "Nova"
            LigarAcoesDeApoio(principal);
            // "--porta CAMINHO" uses that port for this session (the simulator's link, say)
            // without touching the configured one.
            if (!opcoes.porta.isEmpty())
                NomePorta = opcoes.porta;
            dialogos.DefinirPai(&principal);
            QObject::connect(&instancia, &TInstanciaUnica::AtivacaoPedida, &principal,
                             &TfrmPrincipal::TrazerParaFrente);
            principal.showMaximized();
            resultado = app.exec();
        }
        dialogos.DefinirPai(nullptr);
    }
    InstalarDialogos(nullptr);
    return resultado;
}
