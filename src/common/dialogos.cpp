/*
 * Holds the program-wide dialog service: a pointer to the installed IDialogos, with a silent
 * implementation used whenever none is installed, and the shorthands that send every message box
 * through whichever one is current.
 */
#include "common/dialogos.h"

namespace {

// Answers without asking: the box's first affirmative button, cancelled prompts and dialogs.
class TDialogosSilencioso : public IDialogos {
public:
    int Mensagem(const QString&, const QString&, TTipoMensagem, int botoes, int padrao) override
    {
        // A given focused button wins, so Perguntar, whose default is mbSim, answers Yes; with
        // padrao 0 and mbSim | mbNao the loop returns mbSim.
        if (padrao)
            return padrao;
        for (int b : {mbOK, mbSim, mbRepetir, mbIgnorar, mbNao, mbCancelar, mbAbortar, mbSimParaTodos, mbNaoParaTodos})
            if (botoes & b)
                return b;
        return mbOK;
    }
    bool Entrada(const QString&, const QString&, QString*) override { return false; }
    QString AbrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString SalvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString EscolherPasta(const QString&, const QString&, const QString&) override { return {}; }
};

TDialogosSilencioso g_silencioso;
IDialogos* g_dialogos = nullptr;

}  // namespace

IDialogos& Dialogos()
{
    // The pointer is checked on each call, so an installation takes effect from the next question
    // on.
    return g_dialogos ? *g_dialogos : static_cast<IDialogos&>(g_silencioso);
}

IDialogos* InstalarDialogos(IDialogos* d)
{
    IDialogos* anterior = g_dialogos;
    g_dialogos = d;
    return anterior;
}

int MensagemBox(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes, int padrao)
{
    return Dialogos().Mensagem(texto, titulo, tipo, botoes, padrao);
}

bool Perguntar(const QString& texto, const QString& titulo, int padrao)
{
    return MensagemBox(texto, titulo, TTipoMensagem::Confirmacao, mbSim | mbNao, padrao) == mbSim;
}
