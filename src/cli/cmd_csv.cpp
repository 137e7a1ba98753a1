// orvalis-cli [--pasta DIR] csv N FILE
// The text export of stored evaluation N, byte for byte the file the evaluation browser
// writes for it.
#include "cli/comando.h"
#include "common/formatos.h"
#include "export/avaliacaoarmazenada.h"
#include "export/exportarcsv.h"
#include "store/untDM.h"

static int CmdCsv(const TContextoCli& ctx, const QStringList& args)
{
    if (args.size() != 2)
        return Falhar(QStringLiteral("uso: csv N ARQUIVO (número da avaliação e arquivo .csv)"));
    int n = 0;
    if (!TextoParaInt(args.at(0), &n) || n < 1)
        return Falhar(QStringLiteral("número de avaliação inválido: \"") + args.at(0) + QLatin1Char('"'));
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    TAvaliacaoExportada av;
    if (!LerAvaliacao(dm, n, &av))
        return Falhar(QStringLiteral("avaliação %1 não existe").arg(n));
    QString erro;
    if (!GravarCsv(av, args.at(1), &erro))
        return Falhar(erro.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    return 0;
}

static TRegistroComando registro(QStringLiteral("csv"), CmdCsv,
                                 QStringLiteral("csv N ARQUIVO   exporta a avaliação N como texto (.csv)"));
