/*
 * Lays out the continuation page: the evaluation header in a short top band, with the page fields
 * fixed at 2 of 2, then the jump table in the detail band.
 */
#include "browse/reprepp2.h"

#include "browse/blocoavaliacao.h"

TrepRepP2::TrepRepP2()
{
    TBanda& topo = AdicionarBanda(QStringLiteral("topo"), 68.5);  // 259 px
    AdicionarCabecalhoAvaliacao(topo, QStringLiteral("Realixada em"));
    DefinirTexto(QStringLiteral("cpPagAtual"), QStringLiteral("2"));
    DefinirTexto(QStringLiteral("cpPagTotal"), QStringLiteral("2"));
    TBanda& detalhe = AdicionarBanda(QStringLiteral("detalhe"), 198);  // 748 px
    AdicionarTabelaSaltos(detalhe, 1.5, PRIMEIRO_ROTULO, LINHAS);
}
