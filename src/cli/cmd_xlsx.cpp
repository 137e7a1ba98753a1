// orvalis-cli [--pasta DIR] xlsx N FILE [--modelo TEMPLATE]
// Writes evaluation N's workbook, blank or into TEMPLATE (.xltx/.xltm), to FILE, asking
// nothing. On any failure: the message on standard error, exit 2, nothing at FILE.
#include "cli/comando.h"
#include "common/formatos.h"
#include "export/avaliacaoarmazenada.h"
#include "export/modelosexcel.h"
#include "store/untDM.h"

static int CmdXlsx(const TContextoCli& ctx, const QStringList& argumentos)
{
    const QString uso = QStringLiteral("uso: xlsx N ARQUIVO [--modelo MODELO]");
    QStringList args = argumentos;
    QString modelo;
    const int i = args.indexOf(QStringLiteral("--modelo"));
    if (i >= 0) {
        if (i + 1 >= args.size())
            return Falhar(uso);
        modelo = args.at(i + 1);
        args.remove(i, 2);
    }
    int n = 0;
    if (args.size() != 2 || !TextoParaInt(args.at(0), &n) || args.at(1).isEmpty())
        return Falhar(uso);
    const QString arquivo = args.at(1);

    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    TAvaliacaoExportada av;
    if (!LerAvaliacao(dm, n, &av))
        return Falhar(QStringLiteral("Avaliação %1 não encontrada").arg(n));
    TModeloEscolhido escolhido;
    QString erro;
    if (!PrepararModelo(modelo, &escolhido, &erro))
        return Falhar(TextoSemEntradaDeDados() + QStringLiteral(" (") + erro + QLatin1Char(')'));
    if (!GravarPlanilhaAvaliacao(av, escolhido, arquivo, &erro))
        return Falhar(QStringLiteral("Erro ao salvar a planilha do Excel! Detalhes: ") + erro);
    return 0;
}

static TRegistroComando registro(
    QStringLiteral("xlsx"), CmdXlsx,
    QStringLiteral("xlsx N ARQUIVO [--modelo MODELO]   grava a planilha da avaliação N"),
    QStringLiteral("Grava a avaliação N como a exportação automática logo após a avaliação: a planilha de dados\n"
                   "tem 14 colunas, sem o código do avaliado (a exportação da Consulta de Avaliações e\n"
                   "'xlsx-varias' têm 15, com o código na coluna B). O exemplo \"Modelo Resumo.xltx\" lê as\n"
                   "duas disposições."));
