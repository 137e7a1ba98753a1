// The program entry: one instance per user; the main window runs until it closes.
#include "app/ui/acoesapoio.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/untPrincipal.h"
#include "common/ui/dialogosqt.h"
#include "measure/ui/coletaprincipal.h"

#include "link/untProtocolo.h"

#include <QApplication>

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
