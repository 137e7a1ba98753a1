/*
 * Builds the printed history of one athlete for one jump type, placing every item on the page in
 * code. Each page is a layout with a header band, the column titles, a band with a fixed number of
 * table rows and a footer with "Página p de n". The first page also has a band with the chart of
 * the history, drawn once before the pages. The rows come in the order THistoricoAvaliado::Linhas
 * returns them, with the first page taking HISTORICO_LINHAS_P1 rows and each later page
 * HISTORICO_LINHAS_P2.
 */
#include "browse/relatoriohistorico.h"

#include "browse/historicoavaliado.h"
#include "common/formatos.h"
#include "report/documentorelatorio.h"

#include <memory>

namespace {

constexpr double LARGURA = 190;     // printable width, mm
constexpr double ALTURA_LINHA = 5;  // mm per table row
constexpr int ESQ = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int DIR = Qt::AlignRight | Qt::AlignVCenter;
constexpr int CENTRO = Qt::AlignHCenter | Qt::AlignVCenter;

// Table columns: left edge, width (mm) and alignment.
struct TColuna {
    double x, largura;
    int alinhamento;
};
// Column edges in mm along the 190 mm width; the titles and each row's texts are placed by index
// into this table.
const TColuna COLUNAS[] = {{0, 20, DIR},   {24, 22, ESQ},  {48, 62, ESQ}, {110, 16, DIR},
                           {128, 24, DIR}, {154, 22, DIR}, {176, 14, DIR}};

void Cabecalho(TLayoutRelatorio& l, const THistoricoAvaliado& h, int tipo, int linhas, const QString& laboratorio)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("cabecalho"), 27);
    b.itens << TItemRelatorio::Texto({0, 0, 90, 5}, laboratorio, ESQ, 8, false, QStringLiteral("cpLaboratorio"));
    // Left empty here; the system-date field fills it when the document is generated.
    TItemRelatorio data = TItemRelatorio::Texto({140, 0, 50, 5}, QString(), DIR, 8);
    data.campo = TCampoSistema::Data;
    b.itens << data;
    b.itens << TItemRelatorio::Texto({0, 4, LARGURA, 8}, QStringLiteral("Histórico do Avaliado"), CENTRO, 14, true);

    const TAvaliadoHistorico& a = h.Avaliado();
    b.itens << TItemRelatorio::Texto({0, 13, LARGURA, 5},
                                     QStringLiteral("Avaliado: %1 - %2").arg(a.Avaliado).arg(a.Nome), ESQ, 10, true,
                                     QStringLiteral("cpAvaliado"));
    QStringList dados;
    // Optional details are listed only when present, while the sex always appears; they are joined
    // by four spaces on one shrinkable line.
    if (!a.Apelido.isEmpty())
        dados << QStringLiteral("Apelido: ") + a.Apelido;
    if (a.Nascimento.isValid())
        dados << QStringLiteral("Nascimento: ") + FormatarData(a.Nascimento);
    dados << QStringLiteral("Sexo: ") + a.Sexo;
    if (!a.Modalidade.isEmpty())
        dados << QStringLiteral("Modalidade: ") + a.Modalidade;
    if (!a.Posicao.isEmpty())
        dados << QStringLiteral("Posição: ") + a.Posicao;
    TItemRelatorio t = TItemRelatorio::Texto({0, 18, LARGURA, 4}, dados.join(QStringLiteral("    ")), ESQ, 8);
    t.encolher = true;
    b.itens << t;
    b.itens << TItemRelatorio::Texto(
        {0, 22, LARGURA, 4}, QStringLiteral("Tipo do Salto: %1    Avaliações: %2").arg(h.NomeTipo(tipo)).arg(linhas),
        ESQ, 8, false, QStringLiteral("cpTipo"));
    b.itens << TItemRelatorio::Linha(0, 26.5, LARGURA, 26.5, 0.3);
}

void Titulos(TLayoutRelatorio& l)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("titulos"), 6);
    const QStringList titulos = TitulosHistorico();
    for (int c = 0; c < titulos.size(); ++c)
        b.itens << TItemRelatorio::Texto({COLUNAS[c].x, 0.5, COLUNAS[c].largura, 5}, titulos.at(c),
                                         COLUNAS[c].alinhamento, 8, true);
    b.itens << TItemRelatorio::Linha(0, 5.8, LARGURA, 5.8, 0.2);
}

void Linhas(TLayoutRelatorio& l, const QVector<TLinhaHistorico>& linhas, int primeira, int capacidade)
{
    // The band always has room for the full capacity, so a partly filled last page keeps the same
    // layout as a full one.
    TBanda& b = l.AdicionarBanda(QStringLiteral("linhas"), capacidade * ALTURA_LINHA);
    // Stops at the page's capacity or at the end of the rows, whichever comes first.
    for (int i = 0; i < capacidade && primeira + i < linhas.size(); ++i) {
        const QStringList textos = TextosLinhaHistorico(linhas.at(primeira + i));
        for (int c = 0; c < textos.size(); ++c) {
            TItemRelatorio t = TItemRelatorio::Texto({COLUNAS[c].x, i * ALTURA_LINHA, COLUNAS[c].largura, ALTURA_LINHA},
                                                     textos.at(c), COLUNAS[c].alinhamento, 8);
            t.encolher = true;
            b.itens << t;
        }
    }
}

void Rodape(TLayoutRelatorio& l, int pagina, int paginas)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("rodape"), 6);
    b.itens << TItemRelatorio::Linha(0, 0.5, LARGURA, 0.5, 0.2);
    b.itens << TItemRelatorio::Texto({0, 1, LARGURA, 5}, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas),
                                     DIR, 8, false, QStringLiteral("cpPagina"));
}

}  // namespace

QString TituloRelatorioHistorico(int avaliado)
{
    return QStringLiteral("Orvalis-Historico") + QString::number(avaliado);
}

int PaginasRelatorioHistorico(int linhas)
{
    if (linhas <= HISTORICO_LINHAS_P1)
        return 1;
    // A ceiling division of the rows beyond the first page by the continuation size; no rows still
    // give one page, with a header, a chart and an empty table.
    return 1 + (linhas - HISTORICO_LINHAS_P1 + HISTORICO_LINHAS_P2 - 1) / HISTORICO_LINHAS_P2;
}

void MontarRelatorioHistorico(TDocumentoRelatorio& doc, const THistoricoAvaliado& h, int tipo,
                              const QString& laboratorio)
{
    doc.LimparLayouts();
    doc.DefinirTitulo(TituloRelatorioHistorico(h.Avaliado().Avaliado));
    const QVector<TLinhaHistorico> linhas = h.Linhas(tipo);
    const int paginas = PaginasRelatorioHistorico(linhas.size());

    // Drawn once at 740 x 340 and shared by the first page's image item.
    QImage grafico = CriarSuperficieGrafico(740, 340);
    TGraficoLinhas g = GraficoHistorico(linhas);
    DesenharGraficoLinhas(grafico, g);

    int primeira = 0;
    for (int p = 1; p <= paginas; ++p) {
        auto l = std::make_shared<TLayoutRelatorio>();
        Cabecalho(*l, h, tipo, linhas.size(), laboratorio);
        if (p == 1) {
            TBanda& b = l->AdicionarBanda(QStringLiteral("grafico"), 91);
            // The height 190 × 340 / 740 ≈ 87.4 mm keeps the picture's proportions, and starting 2
            // mm down it fits inside the 91 mm band.
            b.itens << TItemRelatorio::Imagem({0, 2, LARGURA, LARGURA * 340 / 740}, QStringLiteral("imGrafico"),
                                              grafico);
        }
        Titulos(*l);
        // `primeira` advances by each page's capacity, so page 2 starts right after the first
        // page's HISTORICO_LINHAS_P1 rows.
        const int capacidade = p == 1 ? HISTORICO_LINHAS_P1 : HISTORICO_LINHAS_P2;
        Linhas(*l, linhas, primeira, capacidade);
        primeira += capacidade;
        Rodape(*l, p, paginas);
        doc.AdicionarLayout(l);
    }
}
