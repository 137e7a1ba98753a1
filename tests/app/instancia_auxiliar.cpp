// Helper of tst_instancia: takes the single-instance rule in the given folder.
// Prints "primeira" and waits for activation requests (printing "ativada" for each),
// or prints "segunda" and the answer of the running instance, then ends.
#include "app/ui/instanciaunica.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TInstanciaUnica inst(QStringLiteral("orvalis-teste"), pasta);
    if (!inst.Tomar()) {
        const bool ok = inst.AtivarOutra();
        std::printf("segunda %s\n", ok ? "respondida" : "sem-resposta");
        std::fflush(stdout);
        return 3;
    }
    std::printf("primeira\n");
    std::fflush(stdout);
    QObject::connect(&inst, &TInstanciaUnica::AtivacaoPedida, [] {
        std::printf("ativada\n");
        std::fflush(stdout);
    });
    return app.exec();
}
