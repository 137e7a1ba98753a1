/*
 * Keeps one global progress display. Progresso() returns the installed one, or a display that
 * ignores every call, and InstalarProgresso swaps it and returns the previous one.
 */
#include "common/progresso.h"

namespace {
class TProgressoNulo : public IProgresso {
public:
    void Iniciar(const QString&, int, int) override {}
    void Posicionar(int) override {}
    void Fechar() override {}
};
TProgressoNulo g_nulo;
IProgresso* g_progresso = nullptr;
}  // namespace

IProgresso& Progresso()
{
    return g_progresso ? *g_progresso : static_cast<IProgresso&>(g_nulo);
}

IProgresso* InstalarProgresso(IProgresso* p)
{
    IProgresso* anterior = g_progresso;
    g_progresso = p;
    return anterior;
}
