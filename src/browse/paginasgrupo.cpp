/*
 * Lays out the printed group report as one layout per page in a TDocumentoRelatorio. Every page
 * has the header, the column titles, its share of rows and the footer; the first page also has the
 * chart, and the last page also has the group's statistics. The page count and the rows per page
 * come from LinhasGrupoP1 and GRUPO_LINHAS_P2, the same values MontarRelatorioGrupo uses to split
 * the rows.
 */
#include "browse/paginasgrupo.h"

#include "browse/relatoriogrupo.h"
#include "chart/untGrafico.h"
#include "report/documentorelatorio.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double LARGURA = 190;      // printable width, mm
constexpr double ALTURA_LINHA = 5;   // mm per table row
constexpr double ALTURA_UTIL = 277;  // printable height, mm
// Band heights in mm; together with the rows they must fit within ALTURA_UTIL.
constexpr double CABECALHO = 27, TITULOS = 6, RODAPE = 6, ESTATISTICAS = 7;
constexpr int ESQ = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int DIR = Qt::AlignRight | Qt::AlignVCenter;
constexpr int CENTRO = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int LARGURA_GRAFICO = 740;  // pixels of the chart's surface

// Position from the left margin and width, both in mm, plus the alignment of one printed column.
struct TColuna {
    double x, largura;
    int alinhamento;
};
// Posição, Avaliado, Nome, Avaliação, Data, Saltos, Alt. máx., Alt. média, CV, IFR, W/Kg, Var. cm, Var. %, z
const TColuna COLUNAS[] = {{0, 7, DIR},    {8, 9, DIR},    {18, 42, ESQ},  {61, 10, DIR},  {72, 15, ESQ},
                           {88, 9, DIR},   {98, 12, DIR},  {111, 12, DIR}, {124, 10, DIR}, {135, 10, DIR},
                           {146, 12, DIR}, {159, 10, DIR}, {170, 10, DIR}, {181, 9, DIR}};
// Shorter titles for the printed columns (the table's own are the file's headings).
const char* const TITULOS_IMPRESSOS[] = {"Pos.",      "Cód.",      "Nome",       "Aval.", "Data",
                                         "Saltos",    "Alt. Máx.", "Alt. Média", "CV %",  "IFR Máx.",
                                         "W/Kg Máx.", "Var. cm",   "Var. %",     "z"};

// Scales the chart's pixel height so that 740 px map to 190 mm: a 370 px chart prints 95 mm high.
double AlturaGraficoMm(int linhas)
{
    return LARGURA * AlturaGraficoGrupo(linhas) / LARGURA_GRAFICO;
}

void Cabecalho(TLayoutRelatorio& l, const TRelatorioGrupo& r, const QString& laboratorio)
{
    // Band items are placed in mm from the band's top-left corner; the rule at 26.5 closes the 27
    // mm header.
    TBanda& b = l.AdicionarBanda(QStringLiteral("cabecalho"), CABECALHO);
    b.itens << TItemRelatorio::Texto({0, 0, 90, 5}, laboratorio, ESQ, 8, false, QStringLiteral("cpLaboratorio"));
    TItemRelatorio data = TItemRelatorio::Texto({140, 0, 50, 5}, QString(), DIR, 8);
    // The date text is left empty and the item is marked as the system date field.
    data.campo = TCampoSistema::Data;
    b.itens << data;
    b.itens << TItemRelatorio::Texto({0, 4, LARGURA, 8}, QStringLiteral("Relatório do Grupo"), CENTRO, 14, true);
    b.itens << TItemRelatorio::Texto({0, 13, LARGURA, 5},
                                     QStringLiteral("Grupo: %1 - %2").arg(r.Filtro().Grupo).arg(r.NomeGrupo()), ESQ, 10,
                                     true, QStringLiteral("cpGrupo"));
    b.itens << TItemRelatorio::Texto({0, 19, LARGURA, 4},
                                     QStringLiteral("Tipo do Salto: %1    Período: %2    Avaliados: %3")
                                         .arg(r.NomeTipo(), r.TextoPeriodo())
                                         .arg(r.Linhas().size()),
                                     ESQ, 8, false, QStringLiteral("cpFiltro"));
    b.itens << TItemRelatorio::Linha(0, 26.5, LARGURA, 26.5, 0.3);
}

void Titulos(TLayoutRelatorio& l)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("titulos"), TITULOS);
    // Fourteen columns, matching COLUNAS and TITULOS_IMPRESSOS.
    for (int c = 0; c < 14; ++c) {
        TItemRelatorio t =
            TItemRelatorio::Texto({COLUNAS[c].x, 0.5, COLUNAS[c].largura, 5}, QString::fromUtf8(TITULOS_IMPRESSOS[c]),
                                  COLUNAS[c].alinhamento, 7, true);
        t.encolher = true;
        b.itens << t;
    }
    b.itens << TItemRelatorio::Linha(0, 5.8, LARGURA, 5.8, 0.2);
}

void Linhas(TLayoutRelatorio& l, const QVector<TLinhaGrupo>& linhas, int primeira, int capacidade)
{
    // Takes the rows that remain, up to the capacity, and never fewer than zero: with 50 lines,
    // primeira 40 and capacity 46 it gives 10.
    const int n = std::max(0, std::min(capacidade, int(linhas.size()) - primeira));
    // The band is at least one row high even when there are no rows to print.
    TBanda& b = l.AdicionarBanda(QStringLiteral("linhas"), std::max(1, n) * ALTURA_LINHA);
    for (int i = 0; i < n; ++i) {
        const QStringList textos = TextosLinhaGrupo(linhas.at(primeira + i));
        for (int c = 0; c < textos.size(); ++c) {
            TItemRelatorio t = TItemRelatorio::Texto({COLUNAS[c].x, i * ALTURA_LINHA, COLUNAS[c].largura, ALTURA_LINHA},
                                                     textos.at(c), COLUNAS[c].alinhamento, 7);
            t.encolher = true;
            b.itens << t;
        }
    }
}

void Estatisticas(TLayoutRelatorio& l, const TRelatorioGrupo& r)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("estatisticas"), ESTATISTICAS);
    b.itens << TItemRelatorio::Linha(0, 0.5, LARGURA, 0.5, 0.2);
    b.itens << TItemRelatorio::Texto({0, 1.5, LARGURA, 5}, TextoEstatisticasGrupo(r), ESQ, 8, true,
                                     QStringLiteral("cpEstatisticas"));
}

void Rodape(TLayoutRelatorio& l, int pagina, int paginas)
{
    TBanda& b = l.AdicionarBanda(QStringLiteral("rodape"), RODAPE);
    b.itens << TItemRelatorio::Linha(0, 0.5, LARGURA, 0.5, 0.2);
    b.itens << TItemRelatorio::Texto({0, 1, LARGURA, 5}, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas),
                                     DIR, 8, false, QStringLiteral("cpPagina"));
}

}  // namespace

QString TituloRelatorioGrupo(int grupo)
{
    return QStringLiteral("Orvalis-Grupo") + QString::number(grupo);
}

// (277 - 27 - 6 - 6 - 7) / 5 = 46.2, so a following page takes 46 rows, with the statistics'
// height reserved even where they are not printed.
static_assert(GRUPO_LINHAS_P2 == int((ALTURA_UTIL - CABECALHO - TITULOS - RODAPE - ESTATISTICAS) / ALTURA_LINHA),
              "a following page's rows fill it");

int LinhasGrupoP1(int linhas)
{
    // A chart taller than half the page leaves its table to the next pages.
    const double grafico = std::min(AlturaGraficoMm(linhas), ALTURA_UTIL / 2) + 2;
    return std::max(0, int((ALTURA_UTIL - CABECALHO - grafico - TITULOS - RODAPE - ESTATISTICAS) / ALTURA_LINHA));
}

int PaginasRelatorioGrupo(int linhas)
{
    const int p1 = LinhasGrupoP1(linhas);
    if (linhas <= p1)
        return 1;
    // Ceiling division of the remaining rows: 100 lines with 18 on page 1 leave 82, and (82 + 45)
    // / 46 = 2, so 3 pages.
    return 1 + (linhas - p1 + GRUPO_LINHAS_P2 - 1) / GRUPO_LINHAS_P2;
}

void MontarRelatorioGrupo(TDocumentoRelatorio& doc, const TRelatorioGrupo& r, const QString& laboratorio)
{
    // Clears the earlier layouts so rebuilding the report does not append a second copy.
    doc.LimparLayouts();
    doc.DefinirTitulo(TituloRelatorioGrupo(r.Filtro().Grupo));
    const QVector<TLinhaGrupo>& linhas = r.Linhas();
    const int paginas = PaginasRelatorioGrupo(linhas.size());
    const int p1 = LinhasGrupoP1(linhas.size());
    const int p2 = GRUPO_LINHAS_P2;

    // The chart keeps its proportions: at most half the page high, its width shrunk to match.
    const int alturaPx = AlturaGraficoGrupo(linhas.size());
    QImage grafico = CriarSuperficieGrafico(LARGURA_GRAFICO, alturaPx);
    TGraficoBarrasH g = GraficoGrupo(r);
    DesenharGraficoBarrasH(grafico, g);
    const double alturaMm = std::min(AlturaGraficoMm(linhas.size()), ALTURA_UTIL / 2);
    // Width follows the height at the chart's own proportions; uncapped this gives the full 190
    // mm, and capped it gives a narrower image.
    const double larguraMm = alturaMm * LARGURA_GRAFICO / alturaPx;

    int primeira = 0;
    for (int p = 1; p <= paginas; ++p) {
        auto l = std::make_shared<TLayoutRelatorio>();
        Cabecalho(*l, r, laboratorio);
        if (p == 1) {
            // The 2 mm margin matches the one LinhasGrupoP1 adds, so the first page's row count
            // stays correct.
            TBanda& b = l->AdicionarBanda(QStringLiteral("grafico"), alturaMm + 2);
            // The image is centred horizontally within the printable width.
            b.itens << TItemRelatorio::Imagem({(LARGURA - larguraMm) / 2, 1, larguraMm, alturaMm},
                                              QStringLiteral("imGrafico"), grafico);
        }
        const int capacidade = p == 1 ? p1 : p2;
        Titulos(*l);
        Linhas(*l, linhas, primeira, capacidade);
        // primeira also advances past the end on the last page, which Linhas clamps.
        primeira += capacidade;
        // The statistics print only under the last page's rows.
        if (p == paginas)
            Estatisticas(*l, r);
        Rodape(*l, p, paginas);
        doc.AdicionarLayout(l);
    }
}
