// orvalis-cli [--pasta DIR] restaurar ARQUIVO.zip
// Restores a backup archive into the data folder without asking; on any failure the data
// folder is left exactly as it was. The folder's lock is held throughout: with the program
// open on that folder nothing is touched (exit 2).
#include "backup/backup.h"
#include "cli/comando.h"
#include "common/travapastadados.h"

static int CmdRestaurar(const TContextoCli& ctx, const QStringList& args)
{
    if (args.size() != 1)
        return Falhar(QStringLiteral("uso: restaurar ARQUIVO.zip"));
    TTravaPastaDados trava(ctx.pastaDados);
    if (!trava.Tomar())
        return Falhar(trava.Erro());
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
