/*
 * Passes each storage call of a run's save straight to the referenced data module, so the save
 * depends only on IArmazemAvaliacao.
 */
#include "measure/armazemdm.h"

#include "store/untDM.h"

bool TArmazemDM::GravarAvaliacao(const TCabecalhoColeta& c, const TDados& d, QString* erro, IProgresso* progresso)
{
    return m_dm.GravarAvaliacao(c, d, erro, progresso);
}

bool TArmazemDM::ViolacaoChave() const
{
    return m_dm.ViolacaoChave();
}

void TArmazemDM::LimparViolacaoChave()
{
    m_dm.LimparViolacaoChave();
}

bool TArmazemDM::PurgarAvaliacoes(int n, QString* erro)
{
    return m_dm.PurgarAvaliacoes(n, erro);
}
