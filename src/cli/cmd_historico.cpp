// orvalis-cli [--pasta DIR] historico ATLETA [--tipo CODIGO] [--grafico FILE]
//             [--largura W] [--altura H] [--pdf FILE]
// The history of athlete ATLETA (their code): every evaluation in date order as
// ";"-separated lines under a title line, optionally only jump type CODIGO; with --grafico
// the chart of best and mean height is saved as .png, .bmp or .jpg (740 × 340 unless told);
// with --pdf the printed history (the preview's pages) is written as a PDF file.
#include "browse/historicoavaliado.h"
#include "browse/relatoriohistorico.h"
#include "chart/imagemgrafico.h"
#include "cli/comando.h"
#include "common/configuracao.h"
#include "common/formatos.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "store/untDM.h"

namespace {

// The same pixel limit as the chart command, checked inline while the options are parsed.
constexpr int LADO_MAXIMO = 16384;
constexpr const char* kUsoHistorico =
    "historico ATLETA [--tipo CODIGO] [--grafico ARQUIVO] [--largura W] [--altura H] [--pdf ARQUIVO]";

// An absent value becomes an empty cell, and a present one is formatted by FloatParaTexto.
QString Numero(const std::optional<double>& v)
{
    return v ? FloatParaTexto(*v) : QString();
}

int CmdHistorico(const TContextoCli& ctx, const QStringList& args)
{
    int avaliado = 0;
    int tipo = TODOS_OS_TIPOS;
    bool avaliadoDado = false;
    QString arquivoGrafico;
    QString arquivoPdf;
    int largura = 740, altura = 340;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--tipo")) {
            // The code must be a non-negative integer. A missing value and a malformed one get the
            // same message.
            if (!temValor || !TextoParaInt(args.at(i + 1), &tipo) || tipo < 0)
                return Falhar(QStringLiteral("--tipo pede o código do tipo de salto"));
            ++i;
        } else if (a == QLatin1String("--grafico")) {
            if (!temValor)
                return Falhar(QStringLiteral("--grafico pede o arquivo (.png, .bmp ou .jpg)"));
            arquivoGrafico = args.at(++i);
        } else if (a == QLatin1String("--pdf")) {
            if (!temValor || args.at(i + 1).isEmpty())
                return Falhar(QStringLiteral("--pdf pede o arquivo"));
            arquivoPdf = args.at(++i);
        } else if (a == QLatin1String("--largura") || a == QLatin1String("--altura")) {
            int v = 0;
            // A missing, malformed or out-of-range size all fail with one message giving the
            // 1..LADO_MAXIMO range.
            if (!temValor || !TextoParaInt(args.at(i + 1), &v) || v < 1 || v > LADO_MAXIMO)
                return Falhar(a + QStringLiteral(" pede um inteiro de 1 a %1").arg(LADO_MAXIMO));
            (a == QLatin1String("--largura") ? largura : altura) = v;
            ++i;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Falhar(QStringLiteral("opção desconhecida: ") + a);
        } else if (!avaliadoDado && TextoParaInt(a, &avaliado)) {
            avaliadoDado = true;
        } else {
            return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoHistorico));
        }
    }
    if (!avaliadoDado)
        return Falhar(QStringLiteral("uso: ") + QLatin1String(kUsoHistorico));
    // Png is used only when no chart was asked for. The chart's extension is checked before the
    // folder is opened.
    TFormatoImagem formato = TFormatoImagem::Png;
    if (!arquivoGrafico.isEmpty() && !FormatoPorExtensao(arquivoGrafico, &formato))
        return Falhar(QStringLiteral("o gráfico deve terminar em .png, .bmp ou .jpg: ") + arquivoGrafico);

    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    THistoricoAvaliado h;
    QString erro;
    // Loads the athlete's evaluations once. Both the listing and the PDF are built from h.
    if (!h.Ler(dm, avaliado, &erro))
        return Falhar(erro);
    // A type the athlete never jumped is still a fair question when it exists.
    if (tipo != TODOS_OS_TIPOS && !h.TemTipo(tipo) && !dm.tbTipoSalto.FindKey({tipo}))
        return Falhar(QStringLiteral("Tipo de salto %1 não encontrado").arg(tipo));

    // The filtered rows feed both the printed table and the chart, so the two always show the same
    // evaluations.
    const QVector<TLinhaHistorico> linhas = h.Linhas(tipo);
    QString saida = TitulosHistorico().join(QLatin1Char(';')) + QLatin1Char('\n');
    for (const TLinhaHistorico& l : linhas) {
        // Seven cells per evaluation. An invalid date and any missing height or CV are left empty
        // rather than printed as zero.
        saida += QStringList{QString::number(l.Avaliacao),
                             l.Data.isValid() ? FormatarData(l.Data) : QString(),
                             l.NomeTipoSalto,
                             QString::number(l.Saltos),
                             Numero(l.AlturaMax),
                             Numero(l.AlturaMedia),
                             Numero(l.AlturaCV)}
                     .join(QLatin1Char(';'))
                 + QLatin1Char('\n');
    }
    // The chart and the PDF are produced before the table is written, so a failure in either
    // leaves standard output empty.
    if (!arquivoGrafico.isEmpty()) {
        QImage imagem = CriarSuperficieGrafico(largura, altura);
        if (imagem.isNull())
            return Falhar(QStringLiteral("sem memória para uma imagem de %1 x %2").arg(largura).arg(altura));
        // The chart's series are built from the same filtered rows as the table.
        TGraficoLinhas g = GraficoHistorico(linhas);
        DesenharGraficoLinhas(imagem, g);
        if (!GravarImagemGrafico(imagem, arquivoGrafico, formato, &erro))
            return Falhar(erro);
    }
    if (!arquivoPdf.isEmpty()) {
        TDocumentoRelatorio doc;
        // The PDF builder gets the whole history and the type code and filters on its own, not
        // from linhas.
        MontarRelatorioHistorico(doc, h, tipo, LerConfigInicial(Configuracao()).Laboratorio);
        doc.Gerar();
        if (!GravarPdf(doc, arquivoPdf, &erro))
            return Falhar(QStringLiteral("Erro ao gravar o PDF ") + arquivoPdf + QStringLiteral(": ") + erro);
    }
    // Written only after every requested file was saved.
    Escrever(saida);
    return 0;
}

TRegistroComando
    registro(QStringLiteral("historico"), CmdHistorico,
             QLatin1String(kUsoHistorico) + QStringLiteral("   avaliações do avaliado em ordem de data"),
             QStringLiteral("ATLETA e CODIGO são os códigos de 'orvalis-cli avaliados' e 'orvalis-cli tipos';\n"
                            "--grafico grava o gráfico da altura máxima e média (.png, .bmp ou .jpg, 740 x 340\n"
                            "a menos que --largura e --altura digam outro tamanho); --pdf grava o histórico\n"
                            "impresso."));

}  // namespace
