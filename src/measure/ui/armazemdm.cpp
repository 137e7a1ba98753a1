/*
 * Adapts the data module to IArmazemAvaliacao: the run's header is copied field by field into the
 * module's header type, and every call is forwarded unchanged.
 */
#include "measure/ui/armazemdm.h"

#include "store/untDM.h"

bool TArmazemDM::GravarAvaliacao(const TCabecalhoColeta& c, const TDados& d, QString* erro,
                                 IProgresso* progresso)
{
    // Only the fields copied below reach the store; others, such as PlanilhaModelo, stay with the
    // run.
    TCabecalhoAvaliacao cab;
    cab.Avaliacao = c.Avaliacao;
    cab.Data = c.Data;
    cab.Avaliado = c.Avaliado;
    cab.Grupo = c.Grupo;
    cab.TipoSalto = c.TipoSalto;
    cab.Idade = c.Idade;
    cab.Sexo = c.Sexo;
    cab.Peso = c.Peso;
    cab.Avaliador = c.Avaliador;
    cab.Obs = c.Obs;
    return m_dm.GravarAvaliacao(cab, d, erro, progresso);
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
