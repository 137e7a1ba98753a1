/*
 * Keeps one installed player pointer; Som answers with the silent player whenever none is
 * installed.
 */
#include "measure/som.h"

namespace {
class TSomMudo : public ISom {
public:
    void Tocar(const QString&) override {}
};
TSomMudo g_mudo;
ISom* g_som = nullptr;
}  // namespace

ISom& Som()
{
    return g_som ? *g_som : static_cast<ISom&>(g_mudo);
}

ISom* InstalarSom(ISom* s)
{
    ISom* anterior = g_som;
    g_som = s;
    return anterior;
}
