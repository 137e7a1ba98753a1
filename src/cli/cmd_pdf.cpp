// orvalis-cli [--pasta DIR] pdf N FILE
// Writes the printed report of evaluation N as a PDF file, through the same layouts and
// engine as the preview. On any failure: one line on standard error, exit 2, no file.
#include "browse/relatorioavaliacao.h"
#include "cli/comando.h"
#include "common/configuracao.h"
#include "common/formatos.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "store/untDM.h"

#include <QFileInfo>

static int CmdPdf(const TContextoCli& ctx, const QStringList& args)
{
    const QString uso = QStringLiteral("uso: pdf N ARQUIVO");
    int n = 0;
    if (args.size() != 2 || !TextoParaInt(args.at(0), &n) || args.at(1).isEmpty())
        return Falhar(uso);
    const QString arquivo = args.at(1);
    if (QFileInfo(arquivo).isDir())
        return Falhar(QStringLiteral("o destino é uma pasta: ") + arquivo);

    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    TDocumentoRelatorio doc;
    QString erro;
    if (!MontarRelatorioAvaliacao(doc, dm, n, LerConfigInicial(Configuracao()).Laboratorio, &erro))
        return Falhar(erro);
    doc.Gerar();
    if (!GravarPdf(doc, arquivo, &erro))
        return Falhar(QStringLiteral("Erro ao gravar o PDF ") + arquivo + QStringLiteral(": ") + erro);
    return 0;
}

static TRegistroComando registro(QStringLiteral("pdf"), CmdPdf,
                                 QStringLiteral("pdf N ARQUIVO   grava o relatório da avaliação N em PDF"));
