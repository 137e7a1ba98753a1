// store-gravador DIR: saves evaluations into DIR one after another, forever (each under
// the next number, with SaltosDaAvaliacao(n) jumps), so that a test can kill it at any
// instant. Prints "pronto" once the tables are open.
#include "fixture.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TfrmDM dm(QString::fromLocal8Bit(argv[1]));
    if (!dm.BancoPronto()) {
        std::fprintf(stderr, "%s %s\n", qPrintable(dm.MensagemErro()), qPrintable(dm.DetalheErro()));
        return 2;
    }
    std::printf("pronto\n");
    std::fflush(stdout);
    static TDados d;
    for (;;) {
        const int n = dm.ProximaAvaliacao();
        SaltosDeTeste(d, n, SaltosDaAvaliacao(n));
        QString erro;
        if (!dm.GravarAvaliacao(Cabecalho(n, 1, 0, 0, 20, QStringLiteral("M"), 70, QDate(2024, 1, 1)), d, &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 3;
        }
    }
}
