/*
 * Lays out, in millimetres, the report items that the evaluation pages share, and fills the named
 * ones. AdicionarCabecalhoAvaliacao and AdicionarTabelaSaltos only append items to a band, most of
 * them empty text boxes identified by a name such as cpAvaliado or cpSalto07.
 * PreencherCabecalhoAvaliacao then writes an evaluation's values into the header names through the
 * layout. NomesCelulas and TextosCelulas give the names and texts of one table row in the same
 * six-column order as COLUNAS, so a row is filled by pairing the two lists.
 */
#include "browse/blocoavaliacao.h"

#include "common/formatos.h"
#include "export/exportaravaliacao.h"

namespace {

constexpr int ESQ = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int DIR = Qt::AlignRight | Qt::AlignVCenter;
constexpr int CEN = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr double LARGURA = 190;  // printable width, mm
// Height of one text line in mm; the two-line note boxes are twice this (7.2).
constexpr double ALTURA_LINHA = 3.6;

TItemRelatorio Rotulo(double x, double y, double w, const QString& texto, int alinhamento = ESQ)
{
    return TItemRelatorio::Texto(QRectF(x, y, w, ALTURA_LINHA), texto, alinhamento);
}

// A value label the program fills; a text longer than its box is drawn smaller, whole.
TItemRelatorio Valor(double x, double y, double w, const QString& nome, int alinhamento = ESQ)
{
    // Value boxes start with no text and carry `nome`, the key that DefinirTexto later uses to
    // find them.
    TItemRelatorio i = TItemRelatorio::Texto(QRectF(x, y, w, ALTURA_LINHA), QString(), alinhamento, 8, false, nome);
    i.encolher = true;
    return i;
}

// Left edges and widths of the table's columns.
struct TColuna {
    double x;
    double w;
    const char* titulo;
    const char* unidade;
    const char* prefixo;
};
// From Tempo Solo on, the columns start 25.4 mm apart (42.8, 68.2, 93.6, 119.0, 144.4). The narrow
// Salto column holds the row's position. `prefixo` plus a two-digit row number names each cell.
const TColuna COLUNAS[6] = {
    {27.8, 7.4, "Salto", "", "cpSalto"},
    {42.8, 17.7, "Tempo Solo", "(ms)", "cpTempoSolo"},
    {68.2, 17.7, "Tempo Ar", "(ms)", "cpTempoAr"},
    {93.6, 17.7, "Altura", "(cm)", "cpAltura"},
    {119.0, 17.7, "Potência", "(W)", "cpPotenciaW"},
    {144.4, 17.7, "Potência", "(W/Kg)", "cpPotenciaWKg"},
};

// A title or unit centred on its column, in a box wide enough for the text.
QRectF Centrada(const TColuna& c, double y, double h)
{
    // The box is 24 mm wide whatever the column: for Salto (x 27.8, w 7.4) the middle is 31.5, so
    // the box runs from 19.5 to 43.5 mm.
    const double meio = c.x + c.w / 2;
    return QRectF(meio - 12, y, 24, h);
}

}  // namespace

void AdicionarCabecalhoAvaliacao(TBanda& b, const QString& legendaData)
{
    auto& i = b.itens;
    // Header
    i << TItemRelatorio::Linha(0, 0, LARGURA, 0);
    // The logo box spans the header between its two rules, from 0.8 to 17.8 mm.
    i << TItemRelatorio::Imagem(QRectF(0, 0.8, 29, 17), QStringLiteral("imLogo"));
    i << Rotulo(31, 2, 19, QStringLiteral("Laboratório:")) << Valor(50, 2, 95, QStringLiteral("cpLaboratorio"));
    i << Rotulo(31, 6.5, 19, QStringLiteral("Avaliador:")) << Valor(50, 6.5, 95, QStringLiteral("cpAvaliador"));
    i << Rotulo(130, 0.8, 60, QStringLiteral("BREVAN - Orvalis 1.0"), DIR);
    // The date and time boxes get no text; their `campo` marks them as the Data and Hora system
    // fields instead.
    TItemRelatorio data = Rotulo(150, 4.4, 40, QString(), DIR);
    data.campo = TCampoSistema::Data;
    data.nome = QStringLiteral("lbData");
    TItemRelatorio hora = Rotulo(150, 8, 40, QString(), DIR);
    hora.campo = TCampoSistema::Hora;
    hora.nome = QStringLiteral("lbHora");
    i << data << hora;
    i << Rotulo(160, 11.6, 11, QStringLiteral("Pág.:"), DIR);
    // Page number and page count both start as "1"; their names cpPagAtual and cpPagTotal let them
    // be replaced.
    i << TItemRelatorio::Texto(QRectF(171.5, 11.6, 6.5, ALTURA_LINHA), QStringLiteral("1"), DIR, 8, false,
                               QStringLiteral("cpPagAtual"));
    i << Rotulo(178, 11.6, 5, QStringLiteral("de"), CEN);
    i << TItemRelatorio::Texto(QRectF(183, 11.6, 7, ALTURA_LINHA), QStringLiteral("1"), ESQ, 8, false,
                               QStringLiteral("cpPagTotal"));
    i << TItemRelatorio::Texto(QRectF(0, 12.3, LARGURA, 5.6), QStringLiteral("Relatório de Avaliação"), CEN, 12, true);
    i << TItemRelatorio::Linha(0, 18.5, LARGURA, 18.5);

    // Evaluation block: three columns of caption and value.
    const double y[7] = {21, 25.5, 30, 34.5, 39, 43.5, 48};
    const char* esquerda[7][2] = {{"Avaliação:", "cpAvaliacao"}, {"Avaliado:", "cpAvaliado"},
                                  {"Idade:", "cpIdade"},         {"Modalidade:", "cpModalidade"},
                                  {"Grupo:", "cpGrupo"},         {"Temporada:", "cpTemporada"},
                                  {"Tipo Salto:", "cpTipoSalto"}};
    for (int k = 0; k < 7; ++k)
        i << Rotulo(0, y[k], 21, QString::fromUtf8(esquerda[k][0]))
          << Valor(21, y[k], 44, QString::fromUtf8(esquerda[k][1]));
    // The date caption comes from the caller with a colon appended, so "Realizada em" becomes
    // "Realizada em:".
    const QString meio[5][2] = {{legendaData + QLatin1Char(':'), QStringLiteral("cpData")},
                                {QStringLiteral("Nome:"), QStringLiteral("cpNomeAval")},
                                {QStringLiteral("Sexo:"), QStringLiteral("cpSexo")},
                                {QStringLiteral("Posição:"), QStringLiteral("cpPosicao")},
                                {QStringLiteral("Grupo:"), QStringLiteral("cpNomeGrupo")}};
    for (int k = 0; k < 5; ++k)
        i << Rotulo(67, y[k], 20, meio[k][0]) << Valor(87, y[k], 56, meio[k][1]);
    i << Rotulo(145, y[0], 14, QStringLiteral("Apelido:")) << Valor(159, y[0], 31, QStringLiteral("cpApelido"));
    i << Rotulo(145, y[1], 14, QStringLiteral("Peso:")) << Valor(159, y[1], 31, QStringLiteral("cpPeso"));

    i << Rotulo(0, 52.5, 21, QStringLiteral("Observação:"));
    // Both note boxes are two lines high (7.2 mm); they wrap their text and shrink it to fit
    // beside a 21 mm caption.
    TItemRelatorio obs = TItemRelatorio::Texto(QRectF(21, 52.5, LARGURA - 21, 7.2), QString(),
                                               Qt::AlignLeft | Qt::AlignTop, 8, false, QStringLiteral("cpObs"));
    obs.quebrarLinhas = true;
    obs.encolher = true;
    i << obs;
    TItemRelatorio legendaObsAval = TItemRelatorio::Texto(
        QRectF(0, 60.2, 21, 7.2), QStringLiteral("Observação\ndo Avaliado:"), Qt::AlignLeft | Qt::AlignTop);
    legendaObsAval.quebrarLinhas = true;  // two lines
    i << legendaObsAval;
    TItemRelatorio obsAval =
        TItemRelatorio::Texto(QRectF(21, 60.2, LARGURA - 21, 7.2), QString(), Qt::AlignLeft | Qt::AlignTop, 8, false,
                              QStringLiteral("cpObservacaoAvaliado"));
    obsAval.quebrarLinhas = true;
    obsAval.encolher = true;
    i << obsAval;
    // This closing rule is the block's bottom edge, at 67.8 mm.
    i << TItemRelatorio::Linha(0, 67.8, LARGURA, 67.8);
}

void PreencherCabecalhoAvaliacao(TLayoutRelatorio& l, const TCabecalhoExportacao& c)
{
    l.DefinirTexto(QStringLiteral("cpAvaliador"), c.Avaliador);
    // Numeric fields go through QString::number. Further down, the date goes through FormatarData
    // and the body mass through the mask ##0.0.
    l.DefinirTexto(QStringLiteral("cpAvaliacao"), QString::number(c.Avaliacao));
    l.DefinirTexto(QStringLiteral("cpAvaliado"), QString::number(c.Avaliado));
    l.DefinirTexto(QStringLiteral("cpIdade"), QString::number(c.Idade));
    l.DefinirTexto(QStringLiteral("cpModalidade"), c.Modalidade);
    l.DefinirTexto(QStringLiteral("cpGrupo"), QString::number(c.Grupo));
    l.DefinirTexto(QStringLiteral("cpTemporada"), c.Temporada);
    l.DefinirTexto(QStringLiteral("cpTipoSalto"), c.NomeTipoSalto);
    l.DefinirTexto(QStringLiteral("cpData"), FormatarData(c.Data));
    l.DefinirTexto(QStringLiteral("cpNomeAval"), c.NomeAval);
    l.DefinirTexto(QStringLiteral("cpSexo"), c.Sexo);
    l.DefinirTexto(QStringLiteral("cpPosicao"), c.Posicao);
    l.DefinirTexto(QStringLiteral("cpNomeGrupo"), c.NomeGrupo);
    l.DefinirTexto(QStringLiteral("cpApelido"), c.Apelido);
    l.DefinirTexto(QStringLiteral("cpPeso"), FormatarMascara(c.Peso, QStringLiteral("##0.0")));
    l.DefinirTexto(QStringLiteral("cpObs"), c.Obs);
    l.DefinirTexto(QStringLiteral("cpObservacaoAvaliado"), c.ObservacaoAvaliado);
}

void AdicionarTabelaSaltos(TBanda& b, double y, int primeiroRotulo, int linhas)
{
    auto& i = b.itens;
    i << TItemRelatorio::Linha(0, y, LARGURA, y);
    for (const TColuna& c : COLUNAS)
        i << TItemRelatorio::Texto(Centrada(c, y + 0.6, 3.8), QString::fromUtf8(c.titulo), CEN, 8, true);
    i << TItemRelatorio::Linha(0, y + 4.8, LARGURA, y + 4.8);
    // Salto has an empty unit, so no unit box is made for it; the other five get one, 5.4 mm below
    // the top rule.
    for (const TColuna& c : COLUNAS)
        if (*c.unidade)
            i << TItemRelatorio::Texto(Centrada(c, y + 5.4, ALTURA_LINHA), QString::fromUtf8(c.unidade), CEN);
    for (int k = 0; k < linhas; ++k) {
        // Row k sits at y + 11 + 4.2·k: with y = 70, row 2 lands at 89.4 mm. Each cell is its
        // column's own width and one row step high.
        const double yl = y + TABELA_PRIMEIRA_LINHA + k * TABELA_PASSO;
        const QStringList nomes = NomesCelulas(primeiroRotulo + k);
        for (int c = 0; c < 6; ++c)
            i << TItemRelatorio::Texto(QRectF(COLUNAS[c].x, yl, COLUNAS[c].w, TABELA_PASSO), QString(), CEN, 8, false,
                                       nomes.at(c));
    }
}

QStringList NomesCelulas(int rotulo)
{
    QStringList n;
    // The row number is zero-padded to two digits: 7 gives cpSalto07, cpTempoSolo07 and so on,
    // while 60 gives cpSalto60.
    const QString sufixo = QStringLiteral("%1").arg(rotulo, 2, 10, QLatin1Char('0'));
    for (const TColuna& c : COLUNAS)
        n << QString::fromLatin1(c.prefixo) + sufixo;
    return n;
}

QStringList TextosCelulas(const TSalto& s, int n)
{
    // The first cell is the position n, not the jump's stored number. The times are cut to whole
    // milliseconds by int() before "%6d"; height, power and power per kilogram keep one, zero and
    // two decimals.
    return {QString::number(n),          Formatar("%6d", int(s.TempoSolo)), Formatar("%6d", int(s.TempoAr)),
            Formatar("%8.1f", s.Altura), Formatar("%8.0f", s.PotenciaW),    Formatar("%8.2f", s.PotenciaWKg)};
}

void AdicionarResumoSaltos(TBanda& b, double y, const QStringList& grupos)
{
    b.itens << TItemRelatorio::Linha(0, y + 0.5, LARGURA, y + 0.5);
    b.itens << TItemRelatorio::Texto(QRectF(0, y + 1.2, LARGURA, ALTURA_LINHA), QStringLiteral("Resumo"),
                                     Qt::AlignLeft | Qt::AlignVCenter, 8, true, QStringLiteral("cpResumoTitulo"));
    // The groups are split into a left column of ceil(count/2) and a right one. With 5 groups,
    // linhas is 3: groups 1 to 3 go at x 0, groups 4 and 5 at x 96, each row 3.6 mm lower,
    // starting 5 mm below `y`. With no groups, only the rule and the title are added and the
    // modulo is never reached.
    const int linhas = (grupos.size() + 1) / 2;
    for (int i = 0; i < grupos.size(); ++i) {
        const double x = i < linhas ? 0 : LARGURA / 2 + 1;
        const double yl = y + 5 + (i % linhas) * ALTURA_LINHA;
        TItemRelatorio t =
            TItemRelatorio::Texto(QRectF(x, yl, LARGURA / 2 - 1, ALTURA_LINHA), grupos.at(i),
                                  Qt::AlignLeft | Qt::AlignVCenter, 7, false, QStringLiteral("cpResumo%1").arg(i + 1));
        t.encolher = true;
        b.itens << t;
    }
}
