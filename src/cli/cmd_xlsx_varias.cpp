// orvalis-cli [--pasta DIR] xlsx-varias N1,N2,... FOLDER [--modelo TEMPLATE] [--substituir]
// Writes one workbook per evaluation into FOLDER ("Orvalis-Avaliação" + number + ".xlsx"),
// blank or from TEMPLATE (.xlsx/.xltx/.xlsm/.xltm), asking nothing, in the browser's layout.
// An unknown evaluation, a template without its data sheet, a folder that does not exist or
// cannot be written, or a workbook that exists already (unless --substituir): one line on
// standard error, exit 2, nothing written.
#include "cli/comando.h"
#include "cli/exportarcli.h"
#include "export/exportarcommodelo.h"
#include "export/modelosexcel.h"
#include "store/untDM.h"

#include <QDir>
#include <QFileInfo>

static int CmdXlsxVarias(const TContextoCli& ctx, const QStringList& argumentos)
{
    const QString uso = QStringLiteral("uso: xlsx-varias N1,N2,... PASTA [--modelo MODELO] [--substituir]");
    QStringList args = argumentos;
    const bool substituir = args.removeAll(QStringLiteral("--substituir")) > 0;
    QString caminhoModelo;
    const int i = args.indexOf(QStringLiteral("--modelo"));
    if (i >= 0) {
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            return Falhar(uso);
        caminhoModelo = args.at(i + 1);
        args.remove(i, 2);
    }
    QList<int> numeros;
    if (args.size() != 2 || !LerNumerosAvaliacoes(args.at(0), &numeros) || args.at(1).isEmpty())
        return Falhar(uso);
    const QString pasta = args.at(1);

    TfrmDM dm(ctx.pastaDados);
    TLeitorAvaliacao ler;
    QString erro;
    if (!AbrirAvaliacoes(dm, numeros, &ler, &erro))
        return Falhar(erro);
    TModeloEscolhido modelo;
    if (!caminhoModelo.isEmpty()) {
        const TEntradaDeDados e = LocalizarEntradaDeDados(caminhoModelo);
        if (!e.lido)
            return Falhar(TextoErroAbrirModelo() + QStringLiteral(" (") + e.erro + QLatin1Char(')'));
        if (!e.encontrada)
            return Falhar(TextoSemEntradaDeDados() + QStringLiteral(" (") + caminhoModelo + QLatin1Char(')'));
        modelo.caminho = caminhoModelo;
        modelo.indiceEntrada = e.indice;
    }
    // As the program's folder dialog: the folder must exist; it is not made here.
    if (!QFileInfo::exists(pasta))
        return Falhar(QStringLiteral("Pasta não encontrada: ") + pasta);
    if (!ConferirPastaGravavel(pasta, &erro))
        return Falhar(erro);
    QString existente;
    if (!substituir && ArquivosExistentes(numeros, pasta, &existente) > 0)
        return Falhar(QStringLiteral("o arquivo já existe (use --substituir para substituí-lo): ") + existente);
    TFalhaExportacao falha;
    if (!GravarPorAvaliacao(numeros, ler, modelo, pasta, QString(), &falha))
        return Falhar(TextoFalhaCli(falha));
    return 0;
}

static TRegistroComando registro(
    QStringLiteral("xlsx-varias"), CmdXlsxVarias,
    QStringLiteral("xlsx-varias N1,N2,... PASTA [--modelo MODELO] [--substituir]   "
                   "grava uma pasta de trabalho por avaliação"),
    QStringLiteral("Grava \"Orvalis-AvaliaçãoN.xlsx\" para cada avaliação na PASTA, que precisa existir, como a\n"
                   "exportação da Consulta de Avaliações: a planilha de dados tem 15 colunas, com o código do\n"
                   "avaliado na coluna B (a exportação logo após a avaliação e 'xlsx' têm 14, sem o código).\n"
                   "O exemplo \"Modelo Resumo.xltx\" lê as duas disposições. Um arquivo que já existe só é\n"
                   "substituído com --substituir."));
