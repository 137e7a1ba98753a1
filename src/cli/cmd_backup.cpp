// orvalis-cli [--pasta DIR] backup ARQUIVO.zip
// Saves the data folder's tables and configuration into a new zip archive (an existing
// archive of that name is replaced once the new one is complete). Safe while the program
// runs: the tables are copied at one consistent moment. The backup counter of the
// configuration file is reset only when no program holds the folder (an open program keeps
// its own count and writes it when it closes).
#include "backup/backup.h"
#include "cli/comando.h"
#include "common/travapastadados.h"

static int CmdBackup(const TContextoCli& ctx, const QStringList& args)
{
    if (args.size() != 1)
        return Falhar(QStringLiteral("uso: backup ARQUIVO.zip"));
    const TResultadoBackup r = EfetuarBackup(ctx.pastaDados, args.first());
    if (!r.Ok()) {
        QString mensagem = MensagemFalhaBackup(r.falha);
        Falhar(mensagem.replace(QLatin1Char('\r'), QLatin1Char(' ')));
        if (!r.detalhe.isEmpty())
            Falhar(r.detalhe);
        return 2;
    }
    TTravaPastaDados trava(ctx.pastaDados);
    if (trava.Tomar())
        ZerarContadorBackupArquivo(ctx.pastaDados);
    Escrever(MensagemBackupEfetuado() + QStringLiteral(" (%1 arquivos)\n").arg(r.arquivos.size()));
    return 0;
}

static TRegistroComando registro(QStringLiteral("backup"), CmdBackup,
                                 QStringLiteral("backup ARQUIVO.zip       salva a pasta de dados num arquivo zip"));
