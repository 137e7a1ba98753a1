// orvalis-cli [--pasta DIR] xlsx-varias N1,N2,... FOLDER [--modelo TEMPLATE]
// Writes one workbook per evaluation into FOLDER ("Orvalis-Avaliação" + number + ".xlsx"),
// blank or from TEMPLATE (.xlsx/.xltx/.xlsm/.xltm), asking nothing. An unknown evaluation, a
// template without its data sheet or a folder that cannot be written: one line on standard
// error, exit 2, nothing written.
#include "cli/comando.h"
#include "cli/exportarcli.h"
#include "export/exportarcommodelo.h"
#include "export/modelosexcel.h"
#include "store/untDM.h"

#include <QDir>
#include <QFileInfo>

static int CmdXlsxVarias(const TContextoCli& ctx, const QStringList& argumentos)
{
    const QString uso = QStringLiteral("uso: xlsx-varias N1,N2,... PASTA [--modelo MODELO]");
    QStringList args = argumentos;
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
    if (!ConferirPastaGravavel(pasta, &erro))
        return Falhar(erro);
    TFalhaExportacao falha;
    if (!GravarPorAvaliacao(numeros, ler, modelo, pasta, QString(), &falha))
        return Falhar(TextoFalhaCli(falha));
    return 0;
}

static TRegistroComando registro(QStringLiteral("xlsx-varias"), CmdXlsxVarias,
                                 QStringLiteral("xlsx-varias N1,N2,... PASTA [--modelo MODELO]   "
                                                "grava uma pasta de trabalho por avaliação"));
