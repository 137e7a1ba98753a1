/*
 * Builds the printed report of one stored evaluation as a report document. The first page
 * (TrepRepP1) carries the chart and the first rows, and continuation pages (TrepRepP2) carry the
 * rest. Every page gets the laboratory, the evaluation's header, the logo and "page k of n"; each
 * jump fills the row that its position selects. The last page gets the summary under its table.
 * The chart is drawn through the program's shared jump list and chart record, so building a report
 * replaces what they held.
 */
#include "browse/relatorioavaliacao.h"

#include "browse/blocoavaliacao.h"
#include "browse/reprepp1.h"
#include "browse/reprepp2.h"
#include "chart/untGrafico.h"
#include "common/dados.h"
#include "common/resumosaltos.h"
#include "export/avaliacaoarmazenada.h"
#include "report/documentorelatorio.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so the resource registration sits in this
// file-scope function and the anonymous namespace below calls it.
static void IniciarRecursosRelatorio()
{
    Q_INIT_RESOURCE(relatorio);
}

namespace {

// The program's logo, square, at the left of the 29 x 17 mm picture.
QImage LogoRelatorio()
{
    // Rendered once and kept for every later report. A logo file that fails to parse still leaves
    // a non-null transparent picture, so the rendering is not retried.
    static QImage logo;
    if (logo.isNull()) {
        IniciarRecursosRelatorio();
        QSvgRenderer svg(QStringLiteral(":/relatorio/logo.svg"));
        // The 580 x 340 canvas has the proportions of the 29 x 17 mm picture; the logo fills only
        // the 340 x 340 square at its left and the rest stays transparent.
        QImage img(580, 340, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        if (svg.isValid()) {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, 340, 340));
        }
        logo = img;
    }
    return logo;
}

void DefinirPagina(TLayoutRelatorio& l, int atual, int total)
{
    l.DefinirTexto(QStringLiteral("cpPagAtual"), QString::number(atual));
    l.DefinirTexto(QStringLiteral("cpPagTotal"), QString::number(total));
}

void PreencherLinha(TLayoutRelatorio& l, int rotulo, const TSalto& s, int n)
{
    // Cell names and texts are paired by index; `rotulo` picks which row's cells on the layout
    // receive them, while `n` is the jump's number as the texts show it.
    const QStringList nomes = NomesCelulas(rotulo);
    const QStringList textos = TextosCelulas(s, n);
    for (int c = 0; c < nomes.size(); ++c)
        l.DefinirTexto(nomes.at(c), textos.at(c));
}

// The chart of the jumps as the report shows it: the jump list loaded, the chart set up,
// one incremental draw into a 740 x 340 picture.
QImage GraficoRelatorio(const QVector<TSalto>& saltos)
{
    // Overwrites the program-wide `dados` and `grafico`, which the chart viewer also draws from.
    // Jumps go into slots 1..n, and any beyond MAX_SALTOS are left out of the chart.
    LimparSaltos(dados, 0, MAX_SALTOS);
    const int n = qMin<int>(saltos.size(), MAX_SALTOS);
    for (int k = 1; k <= n; ++k) {
        const TSalto& s = saltos.at(k - 1);
        dados.saltos[k].Avaliacao = s.Avaliacao;
        dados.saltos[k].Salto = s.Salto;
        dados.saltos[k].Altura = s.Altura;
    }
    dados.contador = n;
    ConfigurarGraficoAltura(grafico);
    QImage img = CriarSuperficieGrafico(740, 340);
    DesenharGrafico(img, GRAFICO_INCREMENTAL, grafico, dados);
    return img;
}

// Adds the pages' layouts to the document in order: the first page, then a continuation
// page for jumps 21..60, 61..100 and every further 40. Returns how many were added.
int AdicionarPaginas(TDocumentoRelatorio& doc, const std::shared_ptr<TrepRepP1>& p1,
                     const QVector<std::shared_ptr<TrepRepP2>>& continuacoes, int saltos)
{
    doc.AdicionarLayout(p1);
    int adicionadas = 1;
    // One continuation is added for each 40-jump block that has begun, capped by the pages built.
    // For 61 jumps: 21 ≤ 61 adds the first, 61 ≤ 61 adds the second, 101 stops, so 3 layouts in
    // all.
    for (int primeiro = 21, k = 0; saltos >= primeiro && k < continuacoes.size(); primeiro += 40, ++k) {
        doc.AdicionarLayout(continuacoes.at(k));
        ++adicionadas;
    }
    return adicionadas;
}

}  // namespace

QString TituloRelatorioAvaliacao(int avaliacao)
{
    return QStringLiteral("Orvalis-Avaliação") + QString::number(avaliacao);
}

int PaginasRelatorioAvaliacao(int saltos)
{
    // A ceiling division over the rows left after the first page. With 20 first-page rows and 40
    // per continuation, 61 jumps gives 1 + (41 + 39) / 40 = 3.
    if (saltos <= TrepRepP1::LINHAS)
        return 1;
    return 1 + (saltos - TrepRepP1::LINHAS + TrepRepP2::LINHAS - 1) / TrepRepP2::LINHAS;
}

QString TextoErroCriarRelatorio()
{
    return QStringLiteral("Erro ao criar relatório!");
}

bool MontarRelatorioAvaliacao(TDocumentoRelatorio& doc, const TAvaliacaoExportada& av, const QString& laboratorio,
                              QString* erro)
{
    // Clearing first lets one document be reused without earlier reports' pages piling up in front
    // of this one.
    doc.LimparLayouts();
    doc.DefinirTitulo(TituloRelatorioAvaliacao(av.cab.Avaliacao));
    const int n = av.saltos.size();
    const int paginas = PaginasRelatorioAvaliacao(n);
    const QImage logo = LogoRelatorio();

    auto p1 = std::make_shared<TrepRepP1>();
    QVector<std::shared_ptr<TrepRepP2>> continuacoes;
    for (int k = 2; k <= paginas; ++k)
        continuacoes.append(std::make_shared<TrepRepP2>());

    QVector<TLayoutRelatorio*> todas{p1.get()};
    for (const auto& c : continuacoes)
        todas.append(c.get());
    // Every page, continuations included, repeats the header and the logo and shows its own number
    // against the total.
    for (int k = 0; k < todas.size(); ++k) {
        TLayoutRelatorio& l = *todas.at(k);
        l.DefinirTexto(QStringLiteral("cpLaboratorio"), laboratorio);
        PreencherCabecalhoAvaliacao(l, av.cab);
        l.DefinirImagem(QStringLiteral("imLogo"), logo);
        DefinirPagina(l, k + 1, paginas);
    }

    for (int pos = 1; pos <= n; ++pos) {
        const TSalto& s = av.saltos.at(pos - 1);
        if (pos <= TrepRepP1::LINHAS) {
            PreencherLinha(*p1, pos, s, pos);
        } else {
            const int k = (pos - TrepRepP1::LINHAS - 1) / TrepRepP2::LINHAS;
            const int linha = (pos - TrepRepP1::LINHAS - 1) % TrepRepP2::LINHAS;
            PreencherLinha(*continuacoes.at(k), TrepRepP2::PRIMEIRO_ROTULO + linha, s, pos);
        }
    }
    // Only the first page has the chart, and it is drawn after the rows because it reloads the
    // shared jump list.
    p1->DefinirImagem(QStringLiteral("imGrafico"), GraficoRelatorio(av.saltos));
    // The summary after the table on the last page: the first page's empty detail band grows
    // into the rest of the page; a continuation page's table leaves room in its own band.
    const QStringList resumo = TResumoAvaliacao::Calcular(SaltosResumo(av.saltos)).Grupos();
    // With no detail band on the last page the summary is left out and the assembly still goes on.
    if (TBanda* detalhe = continuacoes.isEmpty() ? p1->Banda(QStringLiteral("detalhe"))
                                                 : continuacoes.last()->Banda(QStringLiteral("detalhe"))) {
        // On a continuation the summary starts under a full table's worth of rows even when fewer
        // are filled; on the first page it starts at the top of the band.
        const double y = continuacoes.isEmpty() ? 0 : TABELA_PRIMEIRA_LINHA + 1.5 + TrepRepP2::LINHAS * TABELA_PASSO;
        detalhe->altura = std::max(detalhe->altura, y + RESUMO_ALTURA);
        AdicionarResumoSaltos(*detalhe, y, resumo);
    }

    // Compares the layouts added, which follow the jump count, with the pages computed; on a
    // mismatch the document is emptied so nothing partial is generated.
    if (AdicionarPaginas(doc, p1, continuacoes, n) != paginas) {
        doc.LimparLayouts();
        if (erro)
            *erro = TextoErroCriarRelatorio();
        return false;
    }
    return true;
}

bool MontarRelatorioAvaliacao(TDocumentoRelatorio& doc, TfrmDM& dm, int numero, const QString& laboratorio,
                              QString* erro)
{
    TAvaliacaoExportada av;
    // The header and the jumps come through LerAvaliacao; a missing number fails here with its own
    // message, before the document is touched.
    if (!LerAvaliacao(dm, numero, &av)) {
        if (erro)
            *erro = QStringLiteral("Avaliação %1 não encontrada").arg(numero);
        return false;
    }
    return MontarRelatorioAvaliacao(doc, av, laboratorio, erro);
}
