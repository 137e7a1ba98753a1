// orvalis-cli [--pasta DIR] modelos [PASTA]
// The workbook templates of PASTA (default: the program's templates folder), one per line,
// in the order the program lists them.
#include "cli/comando.h"
#include "common/configuracao.h"
#include "export/modelosexcel.h"

static int CmdModelos(const TContextoCli&, const QStringList& args)
{
    if (args.size() > 1)
        return Falhar(QStringLiteral("uso: modelos [PASTA]"));
    const QString pasta = args.isEmpty() ? Pastas().PastaModelos : args.first();
    QStringList lista;
    ListarModelos(lista, pasta);
    QString saida;
    for (const QString& m : lista)
        saida += m + QLatin1Char('\n');
    Escrever(saida);
    return 0;
}

static TRegistroComando registro(QStringLiteral("modelos"), CmdModelos,
                                 QStringLiteral("modelos [PASTA]   lista os modelos de planilha"));
