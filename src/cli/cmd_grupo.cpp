// orvalis-cli [--pasta DIR] grupo G [--tipo CODIGO] [--de DD/MM/AAAA] [--ate DD/MM/AAAA]
//             [--pdf ARQUIVO] [--xlsx ARQUIVO]
// The group report of group G: each athlete's latest evaluation in the period, ranked by best
// height, as ";"-separated lines under a heading line; with --pdf the printed report, with
// --xlsx the workbook of the table.
#include "browse/exportargrupo.h"
#include "browse/paginasgrupo.h"
#include "browse/relatoriogrupo.h"
#include "cli/comando.h"
#include "common/configuracao.h"
#include "common/formatos.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "store/untDM.h"

namespace {

// The usage text is shared by the error messages and the command's help line.
constexpr const char* kUsoGrupo =
    "grupo G [--tipo CODIGO] [--de DD/MM/AAAA] [--ate DD/MM/AAAA] [--pdf ARQUIVO] [--xlsx ARQUIVO]";

int CmdGrupo(const TContextoCli& ctx, const QStringList& args)
{
    int grupo = 0;
    bool grupoDado = false;
    // Starts from the defaults for group 0, every jump type and today. The options then overwrite
    // single fields, and the group is set after parsing.
    TFiltroGrupo f = FiltroGrupoPadrao(0, GRUPO_TODOS_OS_TIPOS, QDate::currentDate());
    // Remembers whether --de was given, because De may be derived from Ate only after all options
    // are read.
    bool deDado = false;
    QString arquivoPdf, arquivoXlsx;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--tipo")) {
            // The code is parsed straight into the filter. A missing, non-integer or negative
            // value gets one message.
            if (!temValor || !TextoParaInt(args.at(i + 1), &f.TipoSalto) || f.TipoSalto < 0)
                return Falhar(QStringLiteral("--tipo pede o código do tipo de salto"));
            ++i;
        } else if (a == QLatin1String("--de") || a == QLatin1String("--ate")) {
            // A missing value becomes an invalid QDate, so a missing date and a malformed one fail
            // alike. If an option is repeated, the last value wins.
            const QDate d = temValor ? TextoParaData(args.at(i + 1)) : QDate();
            if (!d.isValid())
                return Falhar(a + QStringLiteral(" pede uma data DD/MM/AAAA"));
            if (a == QLatin1String("--de")) {
                f.De = d;
                deDado = true;
            } else {
                f.Ate = d;
            }
            ++i;
        } else if (a == QLatin1String("--pdf") || a == QLatin1String("--xlsx")) {
            // An empty file name is refused as if it were missing.
            if (!temValor || args.at(i + 1).isEmpty())
                return Falhar(a + QStringLiteral(" pede o arquivo"));
            (a == QLatin1String("--pdf") ? arquivoPdf : arquivoXlsx) = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            return Falhar(QStringLiteral("opção desconhecida: ") + a);
        } else if (!grupoDado && TextoParaInt(a, &grupo)) {
            grupoDado = true;
        } else {
            return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoGrupo));
        }
    }
    if (!grupoDado)
        return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoGrupo));
    // Because De is derived here from the final Ate, the order of --de and --ate on the line makes
    // no difference. With only --ate, the period is the 30 days before that date.
    f.Grupo = grupo;
    // A period that ends earlier starts 30 days before its end unless told.
    if (!deDado)
        f.De = f.Ate.addDays(-30);

    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    TRelatorioGrupo r;
    QString erro;
    // The report is read from the folder under the filter, and its error is passed on unchanged.
    if (!r.Ler(dm, f, &erro))
        return Falhar(erro);
    // The PDF is written before the workbook and before the table. A PDF failure stops the command
    // before the workbook, and the table is printed only after both outputs succeed.
    if (!arquivoPdf.isEmpty()) {
        TDocumentoRelatorio doc;
        MontarRelatorioGrupo(doc, r, LerConfigInicial(Configuracao()).Laboratorio);
        // The document is laid out by Gerar after being assembled and before it is saved.
        doc.Gerar();
        if (!GravarPdf(doc, arquivoPdf, &erro))
            return Falhar(QStringLiteral("Erro ao gravar o PDF ") + arquivoPdf + QStringLiteral(": ") + erro);
    }
    // Carriage returns in the workbook error become spaces, so the failure stays on one line.
    if (!arquivoXlsx.isEmpty() && !GravarXlsxGrupo(r, arquivoXlsx, &erro))
        return Falhar(erro.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    // The ";"-separated table is printed last, followed by a newline.
    Escrever(TextoTabelaGrupo(r) + QLatin1Char('\n'));
    return 0;
}

TRegistroComando
    registro(QStringLiteral("grupo"), CmdGrupo,
             QLatin1String(kUsoGrupo) + QStringLiteral("   relatório do grupo: a última avaliação de cada avaliado"),
             QStringLiteral("G e CODIGO são os códigos de 'orvalis-cli grupos' e 'orvalis-cli tipos'. Sem --tipo, a\n"
                            "última avaliação de qualquer tipo; o período vai de --de a --ate, inclusive (sem eles,\n"
                            "os 30 dias até hoje; só --ate: os 30 dias até essa data). Uma linha por avaliado,\n"
                            "ordenada pela altura máxima; a variação compara a altura máxima com a da avaliação\n"
                            "anterior do mesmo tipo do avaliado; o escore z é calculado dentro do grupo.\n"
                            "--pdf grava o relatório impresso; --xlsx grava a tabela numa pasta de trabalho."));

}  // namespace
