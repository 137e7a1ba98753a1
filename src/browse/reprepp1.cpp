/*
 * Lays out the first page of an evaluation report as one tall top band: the evaluation header, the
 * chart image inside a framed box, and jump table rows from 1. An empty detail band follows.
 */
#include "browse/reprepp1.h"

#include "browse/blocoavaliacao.h"

TrepRepP1::TrepRepP1()
{
    // 971 px band holding everything, then an empty 24 px detail band.
    TBanda& topo = AdicionarBanda(QStringLiteral("topo"), 257);
    AdicionarCabecalhoAvaliacao(topo, QStringLiteral("Realizada em"));
    const QRectF quadro(0, 71, 190, 85);
    topo.itens << TItemRelatorio::Imagem(quadro, QStringLiteral("imGrafico"));
    topo.itens << TItemRelatorio::Retangulo(quadro);
    // The table starts just below the 71 + 85 chart frame, with row labels from 1.
    AdicionarTabelaSaltos(topo, 160, 1, LINHAS);
    AdicionarBanda(QStringLiteral("detalhe"), 6);
}
