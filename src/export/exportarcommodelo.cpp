/*
 * Exports a list of evaluations in one of three ways: all into one workbook, each into a new blank
 * workbook, or each into a copy of a template. EscolhaNaPosicao turns the list position into one
 * of these choices. ExportarComModelo asks for the destination, shows progress, and then hands the
 * work to GravarPastaUnica or GravarPorAvaliacao. Both walk the evaluations through
 * ParaCadaAvaliacao, which reads each one with the given TLeitorAvaliacao. When something fails,
 * the failure is recorded in a TFalhaExportacao, and ExportarComModelo later turns it into a
 * notice.
 */
#include "export/exportarcommodelo.h"

#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/progresso.h"
#include "common/resumosaltos.h"
#include "common/untTiposFuncoes.h"
#include "export/avaliacaoarmazenada.h"
#include "export/escritormodelo.h"
#include "export/escritorpastanova.h"
#include "export/exibirplanilha.h"
#include "export/modelosexcel.h"
#include "export/pastaunica.h"

#include <QDir>
#include <QFileInfo>

TLeitorAvaliacao LeitorDoBanco(TfrmDM& dm)
{
    // The lambda captures `dm` by reference, so the data module must outlive every copy of the
    // returned reader.
    return [&dm](int numero, TAvaliacaoExportada* av) { return LerAvaliacao(dm, numero, av); };
}

QString NomeFolhaPorAvaliacao(int avaliacao)
{
    return QStringLiteral("Avaliação ") + QString::number(avaliacao);
}

TPlanilha MontarPlanilhaPorAvaliacao(const TAvaliacaoExportada& av, bool emBranco)
{
    // The layout is: row 1 holds the header titles, row 3 the header values, rows 5 and 6 the jump
    // titles and units, and the jumps start here. Rows 2, 4 and 7 stay blank.
    constexpr int kPrimeiraLinhaSaltos = 8;
    TPlanilha p;
    if (emBranco)
        p.nome = NomeFolhaPorAvaliacao(av.cab.Avaliacao);
    else
        p.limparAntes = true;
    // Empty cells are written over the whole header block, rows 1 to 6, before the texts go in.
    p.EscreverVazios(1, 1, 6, kColunasCabecalhoSelecionadas);
    EscreverTitulosCabecalho(p, 1);
    EscreverValoresCabecalho(p, 3, av.cab);
    static const char* const saltos[][2] = {{"Salto", ""},      {"Tempo Solo", "(ms)"}, {"Tempo Ar", "(ms)"},
                                            {"Altura", "(cm)"}, {"Potência", "(W)"},    {"Potência", "(W/Kg)"}};
    for (int c = 0; c < 6; ++c) {
        p.EscreverTexto(5, c + 1, QString::fromUtf8(saltos[c][0]));
        // "Salto" has no unit, so row 6 of column 1 is left unwritten.
        if (*saltos[c][1])
            p.EscreverTexto(6, c + 1, QString::fromUtf8(saltos[c][1]));
    }
    p.Girar90(1, 1, 1, kColunasCabecalhoSelecionadas);
    p.Centralizar(1, 1, 1, kColunasCabecalhoSelecionadas);
    p.Negrito(1, 1, 1, kColunasCabecalhoSelecionadas);
    // Only the first title row is rotated. Centring and bold cover both rows 5 and 6.
    p.Girar90(5, 1, 5, 6);
    p.Centralizar(5, 1, 6, 6);
    p.Negrito(5, 1, 6, 6);

    int linha = kPrimeiraLinhaSaltos;
    for (const TSalto& s : av.saltos)
        EscreverValoresSalto(p, linha++, s);
    // When the loop ends, `linha` is one past the last jump, so the range also covers that row.
    // For example, with 3 jumps it spans rows 8 to 11. Columns 4 to 6 hold the height and the two
    // powers.
    p.FormatoNumero(kPrimeiraLinhaSaltos, 4, linha, 6, FormatoValores());
    p.AjustarColunas(1, 14, 1, linha);
    return p;
}

TPlanilha MontarPlanilhaResumo(const TAvaliacaoExportada& av)
{
    TPlanilha p;
    p.nome = QStringLiteral("Resumo");
    p.EscreverTexto(1, 1, QStringLiteral("Estatística"));
    p.EscreverTexto(1, 2, QStringLiteral("Valor"));
    p.EscreverTexto(1, 3, QStringLiteral("Unidade"));
    p.Negrito(1, 1, 1, 3);
    int linha = 2;
    for (const TValorResumo& v : TResumoAvaliacao::Calcular(SaltosResumo(av.saltos)).Valores()) {
        p.EscreverTexto(linha, 1, DescricaoResumo(v.Nome));
        // A statistic with no value keeps its row and description, but column 2 stays empty.
        if (v.Valor) {
            p.EscreverNumero(linha, 2, *v.Valor);
            // The mask's decimals: "##0.0" → "0.0", "###0" → "0".
            const int ponto = v.Mascara.indexOf(QLatin1Char('.'));
            // The decimals are counted after the dot. For example, with "##0.00" the dot is at
            // index 3 and the size is 6, so 6 − 3 − 1 = 2 zeros, giving "0.00".
            p.FormatoNumero(linha, 2, linha, 2,
                            ponto < 0 ? QStringLiteral("0")
                                      : QStringLiteral("0.") + QString(v.Mascara.size() - ponto - 1, QLatin1Char('0')));
        }
        if (!v.Unidade.isEmpty())
            p.EscreverTexto(linha, 3, v.Unidade);
        ++linha;
    }
    // `linha` is one past the last statistic, so the fit stops at the last written row.
    p.AjustarColunas(1, 3, 1, linha - 1);
    return p;
}

QString TextoPastaUnica()
{
    return QStringLiteral("Pasta de trabalho Única");
}

TEscolhaModelo EscolhaNaPosicao(int posicao, int avaliacoes, const QStringList& modelos)
{
    TEscolhaModelo e;
    const bool varias = avaliacoes > 1;
    // Positions must match ItensListaModelos. With 3 evaluations and templates {a, b}: 0 is blank,
    // 1 is single, 2 is a, 3 is b, and 4 is Invalida. With one evaluation, position 1 is a.
    // Negative positions, such as the request's default of -1, stay Invalida.
    const int primeiroModelo = varias ? 2 : 1;
    if (posicao == 0)
        e.tipo = TEscolhaModelo::EmBranco;
    else if (varias && posicao == 1)
        e.tipo = TEscolhaModelo::Unica;
    else if (posicao >= primeiroModelo && posicao - primeiroModelo < modelos.size()) {
        e.tipo = TEscolhaModelo::Modelo;
        e.modelo = modelos.at(posicao - primeiroModelo);
    }
    return e;
}

QStringList ItensListaModelos(int avaliacoes, const QStringList& modelos)
{
    // The captions are built in the same order EscolhaNaPosicao decodes, so the two functions must
    // change together.
    QStringList r{TextoPastaEmBranco()};
    if (avaliacoes > 1)
        r << TextoPastaUnica();
    for (const QString& m : modelos)
        r << NomeArquivoSemExtensao(m);
    return r;
}

QString NomePropostoUnica(const QDate& hoje)
{
    // The name has no extension; ComExtensao adds ".xlsx" after the save dialog.
    return QStringLiteral("Orvalis-Avaliações-") + hoje.toString(QStringLiteral("yyyyMMdd"));
}

QString TextoErroSalvarPasta(const QString& detalhes)
{
    return QStringLiteral("Erro ao salvar a Pasta de trabalho!\r\nDetalhes: ") + detalhes + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Verifique se a pasta de destino não está com espaço insuficiente,\r\n")
           + QStringLiteral("se o OneDrive está pausado ou se o arquivo já está aberto.");
}

QString TextoErroAbrirModelo()
{
    return QStringLiteral("Erro ao abrir a planilha Entrada de dados no Modelo selecionado! "
                          "A exportação será cancelada.");
}

QString TextoTituloPasta()
{
    return QStringLiteral("Exportar Amostragens...");
}

QString TextoEscolherPasta()
{
    return QStringLiteral("Mais de uma Amostragem foi selecionada para exportação.\r\n"
                          "Os arquivos serão nomeados automaticamente...\r\n\r\n"
                          "Selecione a pasta onde deseja salvá-los:");
}

QString FiltroPastaExcel()
{
    return QStringLiteral("Pasta de Trabalho do Excel (*.xlsx)");
}

namespace {
// It always returns false, so callers can write `return Falhar(...)`. A null `falha` simply drops
// the details.
bool Falhar(TFalhaExportacao* falha, TFalhaExportacao::Etapa etapa, int avaliacao, const QString& detalhe)
{
    if (falha) {
        falha->etapa = etapa;
        falha->avaliacao = avaliacao;
        falha->detalhe = detalhe;
    }
    return false;
}

QString TextoAvaliacaoAusente(int n)
{
    return QStringLiteral("Avaliação %1 não encontrada").arg(n);
}

// Reads the evaluations in order, reports each to `avanco` and hands it to `fazer`; stops at
// the first one missing (noted as such) or when `fazer` returns false (having noted why).
bool ParaCadaAvaliacao(const QList<int>& avaliacoes, const TLeitorAvaliacao& ler, TFalhaExportacao* falha,
                       const TAvancoExportacao& avanco,
                       const std::function<bool(int numero, const TAvaliacaoExportada& av)>& fazer)
{
    // A single object is reused for every read. Whatever `ler` does not overwrite carries over
    // from the previous evaluation.
    TAvaliacaoExportada av;
    for (int i = 0; i < avaliacoes.size(); ++i) {
        const int n = avaliacoes.at(i);
        if (!ler(n, &av))
            return Falhar(falha, TFalhaExportacao::AvaliacaoAusente, n, TextoAvaliacaoAusente(n));
        // Progress is reported before `fazer`, with a position counted from 1. For example, the
        // third evaluation reports 3.
        if (avanco)
            avanco(i + 1, av);
        if (!fazer(n, av))
            return false;
    }
    return true;
}
}  // namespace

bool GravarPastaUnica(const QList<int>& avaliacoes, const TLeitorAvaliacao& ler, const QString& arquivo,
                      TFalhaExportacao* falha, const TAvancoExportacao& avanco)
{
    TPastaUnica unica;
    // All evaluations are gathered in memory first. A missing evaluation therefore stops the
    // export before anything is written.
    const bool lidas = ParaCadaAvaliacao(avaliacoes, ler, falha, avanco, [&](int, const TAvaliacaoExportada& av) {
        unica.Acrescentar(av);
        return true;
    });
    if (!lidas)
        return false;
    QString erro;
    if (!TEscritorPastaNova::Gravar(unica.Finalizar(), arquivo, &erro))
        return Falhar(falha, TFalhaExportacao::Salvar, 0, erro);
    return true;
}

int ArquivosExistentes(const QList<int>& avaliacoes, const QString& pasta, QString* primeiro)
{
    int n = 0;
    for (int a : avaliacoes) {
        const QString destino = QDir(pasta).filePath(NomeArquivoAvaliacaoExcel(a));
        // Only the first existing file's path goes to `primeiro`. A number repeated in the list is
        // counted once for each repetition.
        if (QFileInfo::exists(destino)) {
            if (n == 0 && primeiro)
                *primeiro = destino;
            ++n;
        }
    }
    return n;
}

QString TextoSubstituirArquivos(int existentes, const QString& pasta)
{
    return QStringLiteral("%1 arquivos já existem em %2. Substituir?")
        .arg(existentes)
        .arg(QDir::toNativeSeparators(pasta));
}

QString TextoArquivosGravados(int gravados, const QString& pasta)
{
    return QStringLiteral("%1 pastas de trabalho gravadas em %2.").arg(gravados).arg(QDir::toNativeSeparators(pasta));
}

bool GravarPorAvaliacao(const QList<int>& avaliacoes, const TLeitorAvaliacao& ler, const TModeloEscolhido& modelo,
                        const QString& pasta, const QString& arquivo, TFalhaExportacao* falha,
                        const TAvancoExportacao& avanco)
{
    return ParaCadaAvaliacao(avaliacoes, ler, falha, avanco, [&](int n, const TAvaliacaoExportada& av) {
        // When `arquivo` is given, every evaluation goes to that one file. ExportarComModelo
        // passes it only when a single evaluation is exported.
        const QString destino = !arquivo.isEmpty() ? arquivo : QDir(pasta).filePath(NomeArquivoAvaliacaoExcel(n));
        const TPlanilha p = MontarPlanilhaPorAvaliacao(av, modelo.EmBranco());
        QString erro;
        bool noModelo = false;
        // A blank workbook carries the summary on a sheet of its own; a template is left as
        // the user made it.
        const TPlanilha resumo = modelo.EmBranco() ? MontarPlanilhaResumo(av) : TPlanilha();
        // The template writer sets `noModelo` when the failure came from reading the template
        // rather than from saving, and that choice sets the failure stage.
        const bool ok = modelo.EmBranco() ? TEscritorPastaNova::Gravar({&p, &resumo}, destino, &erro)
                                          : TEscritorModelo::Gravar(modelo.caminho, modelo.indiceEntrada, p, destino,
                                                                    &erro, &noModelo);
        if (!ok)
            return Falhar(falha, noModelo ? TFalhaExportacao::ModeloIlegivel : TFalhaExportacao::Salvar, n, erro);
        return true;
    });
}

namespace {
const QString kOrvalis = QStringLiteral("Orvalis");

void Erro(const QString& texto)
{
    MensagemBox(texto, kOrvalis, TTipoMensagem::Erro, mbOK);
}

// An answer of a save dialog without an extension gets ".xlsx".
QString ComExtensao(const QString& arquivo)
{
    // The ".xlsx" extension is added only when the name has no suffix at all.
    if (QFileInfo(arquivo).suffix().isEmpty())
        return arquivo + QStringLiteral(".xlsx");
    return arquivo;
}
}  // namespace

TResultadoExportacao ExportarComModelo(const TPedidoExportacao& pedido)
{
    const int n = pedido.avaliacoes.size();
    const bool varias = n > 1;
    const TEscolhaModelo escolha = EscolhaNaPosicao(pedido.posicao, n, pedido.modelos);
    // An empty list or an out-of-range position ends the export before any dialog appears.
    if (n == 0 || escolha.tipo == TEscolhaModelo::Invalida)
        return TResultadoExportacao::Cancelada;

    // 1. The template's data sheet, looked up once.
    TModeloEscolhido modelo;
    if (escolha.tipo == TEscolhaModelo::Modelo) {
        // The folder and the file name are joined by plain concatenation, with no separator added.
        const QString caminho = Pastas().PastaModelos + escolha.modelo;
        const TEntradaDeDados e = LocalizarEntradaDeDados(caminho);
        // The template is checked once, before any destination is asked for. An unreadable
        // template and a template without a data sheet each get their own notice.
        if (!e.lido) {
            Erro(TextoErroAbrirModelo() + QStringLiteral("\r\nDetalhes: ") + e.erro);
            return TResultadoExportacao::Falhou;
        }
        if (!e.encontrada) {
            Erro(TextoSemEntradaDeDados());
            return TResultadoExportacao::Falhou;
        }
        modelo.caminho = caminho;
        modelo.indiceEntrada = e.indice;
    }

    // 2., 3. The destination.
    const QString exportados = Pastas().PastaExportados();
    // The folder is created first so the file and folder dialogs can start inside it.
    QDir().mkpath(exportados);
    QString arquivo;
    QString pasta;
    // A single evaluation, or the single workbook, needs one file name. Several separate workbooks
    // need a folder, and their names are generated.
    if (!varias || escolha.tipo == TEscolhaModelo::Unica) {
        const QString proposto = varias
                                     ? NomePropostoUnica(QDate::currentDate())
                                     : QStringLiteral("Orvalis-Avaliação") + QString::number(pedido.avaliacoes.first());
        arquivo = Dialogos().SalvarArquivo(QStringLiteral("Salvar como"), QDir(exportados).filePath(proposto),
                                           FiltroPastaExcel());
        if (arquivo.isEmpty())
            return TResultadoExportacao::Cancelada;
        arquivo = ComExtensao(arquivo);
    } else {
        pasta = Dialogos().EscolherPasta(TextoTituloPasta(), exportados, TextoEscolherPasta());
        if (pasta.isEmpty())
            return TResultadoExportacao::Cancelada;
        // Workbooks of the same evaluations from an earlier export are not replaced unasked.
        const int existentes = ArquivosExistentes(pedido.avaliacoes, pasta);
        if (existentes > 0 && !Perguntar(TextoSubstituirArquivos(existentes, pasta)))
            return TResultadoExportacao::Cancelada;
    }

    // 4., 5. Progress, then the evaluations one by one.
    if (pedido.ocupado)
        pedido.ocupado(true);
    // There are three progress paths. Several evaluations use the window of `progressoVarias`, or
    // show nothing when it is null. A single evaluation uses the global bar, which starts with no
    // range.
    IProgressoVarias* pv = varias ? pedido.progressoVarias : nullptr;
    if (pv)
        pv->Iniciar(n);
    else if (!varias)
        Progresso().Iniciar(QStringLiteral("Exportando..."), 0, 0);
    const TAvancoExportacao avanco = [&](int i, const TAvaliacaoExportada& av) {
        if (pv)
            pv->Avaliacao(i, n);
        else if (!varias) {
            // For a single evaluation, the bar is restarted once the evaluation has been read,
            // with its jump count as the maximum, and then moved straight to the end.
            Progresso().Iniciar(QStringLiteral("Exportando..."), 0, av.saltos.size());
            Progresso().Posicionar(av.saltos.size());
        }
    };
    TFalhaExportacao falha;
    const bool ok = escolha.tipo == TEscolhaModelo::Unica
                        ? GravarPastaUnica(pedido.avaliacoes, pedido.ler, arquivo, &falha, avanco)
                        : GravarPorAvaliacao(pedido.avaliacoes, pedido.ler, modelo, pasta, arquivo, &falha, avanco);
    // Progress is closed and the busy state cleared before any notice, on success and on failure
    // alike.
    if (pv)
        pv->Fechar();
    else if (!varias)
        Progresso().Fechar();
    if (pedido.ocupado)
        pedido.ocupado(false);

    if (!ok) {
        switch (falha.etapa) {
        case TFalhaExportacao::ModeloIlegivel:
            Erro(TextoErroAbrirModelo() + QStringLiteral("\r\nDetalhes: ") + falha.detalhe);
            break;
        case TFalhaExportacao::Salvar:
            Erro(TextoErroSalvarPasta(falha.detalhe));
            break;
        // A missing evaluation lands here, and its text gets a "!" added.
        default:
            Erro(falha.detalhe + QLatin1Char('!'));
            break;
        }
        return TResultadoExportacao::Falhou;
    }

    // Several workbooks: say how many were written, and where.
    if (!pasta.isEmpty())
        Informar(TextoArquivosGravados(n, pasta), kOrvalis);

    // 10. One workbook to show: offer it.
    if (!arquivo.isEmpty()
        && Perguntar(QStringLiteral("Deseja exibir ") + QStringLiteral("a Planilha exportada?"), kOrvalis)) {
        if (!ExibidorPlanilha().Exibir(arquivo))
            Erro(QStringLiteral("Erro ao ativar o MS Excel!\r\n") + QDir::toNativeSeparators(arquivo));
    }
    return TResultadoExportacao::Concluida;
}
