// orvalis-cli [--pasta DIR] restaurar ARQUIVO.zip
// Restores a backup archive into the data folder without asking; on any failure the data
// folder is left exactly as it was.
#include "backup/untBackup.h"
#include "cli/comando.h"

static int CmdRestaurar(const TContextoCli& ctx, const QStringList& args)
{
    if (args.size() != 1)
        return Falhar(QStringLiteral("uso: restaurar ARQUIVO.zip"));
    const TResultadoBackup r = RestaurarBackup(ctx.pastaDados, args.first());
    if (!r.Ok()) {
        Falhar(MensagemFalhaBackup(r.falha));
        if (!r.detalhe.isEmpty())
            Falhar(r.detalhe);
        return 2;
    }
    ZerarContadorBackupArquivo(ctx.pastaDados);
    for (const QString& nome : r.ignorados)
        Escrever(QStringLiteral("ignorado: ") + nome + QLatin1Char('\n'));
    Escrever(MensagemBackupRestaurado() + QStringLiteral(" (%1 arquivos)\n").arg(r.arquivos.size()));
    return 0;
}

static TRegistroComando registro(QStringLiteral("restaurar"), CmdRestaurar,
                                 QStringLiteral("restaurar ARQUIVO.zip    restaura um backup na pasta de dados"));
