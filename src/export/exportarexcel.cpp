/*
 * Keeps the Excel export dialog's state without widgets. The constructor stores the evaluation
 * numbers and the reader, CarregarModelos fills the model list once, and Escolher and Exportar
 * keep the chosen position and the enabled flag in step. Exportar passes everything on to
 * ExportarComModelo in one request.
 */
#include "export/exportarexcel.h"

#include "common/dialogos.h"
#include "export/modelosexcel.h"

QString TextoNenhumModelo()
{
    return QStringLiteral("Nenhum modelo selecionado!");
}
QString TextoNenhumaSelecionada()
{
    return QStringLiteral("Ao menos uma Avaliação precisa estar selecionada!");
}

TExportarExcel::TExportarExcel(const QList<int>& avaliacoes, TLeitorAvaliacao ler)
    : m_avaliacoes(avaliacoes), m_ler(std::move(ler))
{
}

QString TExportarExcel::Titulo() const
{
    return Varias() ? QStringLiteral("Exportar Avaliações para o Microsoft Excel...")
                    : QStringLiteral("Exportar Avaliação para o Microsoft Excel...");
}

QString TExportarExcel::Cabecalho() const
{
    return Varias() ? QStringLiteral("Exportar Avaliações") : QStringLiteral("Exportar Avaliação");
}

QString TExportarExcel::Rotulo()
{
    return QStringLiteral("   Exportar com base no modelo:");
}

void TExportarExcel::CarregarModelos(const QString& pastaModelos)
{
    ListarModelos(m_modelos, pastaModelos);
    m_itens = ItensListaModelos(m_avaliacoes.size(), m_modelos);
    m_carregados = true;
    // Position 0 makes the first item count as chosen until a click says otherwise.
    m_posicao = 0;
    m_habilitado = true;
}

void TExportarExcel::Escolher(int posicao)
{
    // An index outside the loaded items, such as 5 with three items, counts as no choice. It sets
    // -1 and disables the button.
    m_posicao = posicao >= 0 && posicao < m_itens.size() ? posicao : -1;
    m_habilitado = m_posicao >= 0;
}

TResultadoExportacao TExportarExcel::Exportar(bool algumSelecionado, IProgressoVarias* progressoVarias,
                                              const std::function<void(bool)>& ocupado)
{
    // A refused press also disables the button, and nothing is built or written.
    if (!algumSelecionado || m_posicao < 0) {
        m_habilitado = false;
        MostrarErro(TextoNenhumModelo());
        return TResultadoExportacao::SemModelo;
    }
    TPedidoExportacao pedido;
    pedido.avaliacoes = m_avaliacoes;
    pedido.modelos = m_modelos;
    pedido.posicao = m_posicao;
    pedido.ler = m_ler;
    pedido.progressoVarias = progressoVarias;
    pedido.ocupado = ocupado;
    return ExportarComModelo(pedido);
}
