// The program entry: one instance per user and one program per data folder; the main
// window runs until it closes.
#include "app/ui/acoesapoio.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/untPrincipal.h"
#include "common/ui/dialogosqt.h"
#include "measure/ui/coletaprincipal.h"

#include "configuracao.h"
#include "travapastadados.h"
#include "untProtocolo.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));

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
    int resultado = 1;
    {
        TfrmPrincipal principal;
        if (principal.Iniciado()) {
            TColetaPrincipal coleta(principal);  // the evaluation run behind the action "Nova"
            LigarAcoesDeApoio(principal);
            // "--porta CAMINHO" uses that port for this session (the simulator's link, say)
            // without touching the configured one.
            const QStringList args = app.arguments();
            const int i = args.indexOf(QStringLiteral("--porta"));
            if (i > 0 && i + 1 < args.size())
                NomePorta = args.at(i + 1);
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
