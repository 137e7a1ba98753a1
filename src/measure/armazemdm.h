#pragma once
// The data module as the save of a run sees it.
#include "measure/salvar.h"

class TfrmDM;

class TArmazemDM : public IArmazemAvaliacao {
public:
    explicit TArmazemDM(TfrmDM& dm) : m_dm(dm) {}
    bool GravarAvaliacao(const TCabecalhoColeta& cab, const TDados& d, QString* erro, IProgresso* progresso) override;
    bool ViolacaoChave() const override;
    void LimparViolacaoChave() override;
    bool PurgarAvaliacoes(int n, QString* erro) override;

private:
    TfrmDM& m_dm;
};
