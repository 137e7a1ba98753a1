// orvalis-cli [--pasta DIR] xlsx-unica N1,N2,... FILE
// Writes the single workbook of those evaluations, in that order, to FILE, asking nothing.
// On any failure: one line on standard error, exit 2, nothing at FILE.
#include "cli/comando.h"
#include "cli/exportarcli.h"
#include "export/exportarcommodelo.h"
#include "store/untDM.h"

static int CmdXlsxUnica(const TContextoCli& ctx, const QStringList& args)
{
    const QString uso = QStringLiteral("uso: xlsx-unica N1,N2,... ARQUIVO");
    QList<int> numeros;
    if (args.size() != 2 || !LerNumerosAvaliacoes(args.at(0), &numeros) || args.at(1).isEmpty())
        return Falhar(uso);
    TfrmDM dm(ctx.pastaDados);
    TLeitorAvaliacao ler;
    QString erro;
    if (!AbrirAvaliacoes(dm, numeros, &ler, &erro))
        return Falhar(erro);
    TFalhaExportacao falha;
    if (!GravarPastaUnica(numeros, ler, args.at(1), &falha))
        return Falhar(TextoFalhaCli(falha));
    return 0;
}

static TRegistroComando
    registro(QStringLiteral("xlsx-unica"), CmdXlsxUnica,
             QStringLiteral("xlsx-unica N1,N2,... ARQUIVO   grava as avaliações numa pasta de trabalho única"));
