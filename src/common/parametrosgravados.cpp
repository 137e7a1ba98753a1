/*
 * Reads and writes the run parameters through one table that ties each key name to a member
 * pointer of TParametrosGravados, so reading and writing visit the same keys in the same order.
 */
#include "common/parametrosgravados.h"

#include "common/configuracao.h"
#include "common/iniarquivo.h"

namespace {

using P = TParametrosGravados;

// One key: its name and the one field of its kind that holds it.
struct TChave {
    const char* nome;
    int P::*inteiro = nullptr;
    QString P::*texto = nullptr;
    bool P::*logico = nullptr;
};

// Pointers are set by position: {"AlturaMin", nullptr, &P::AlturaMin} fills texto, and an entry
// with neither inteiro nor texto is handled as logico.
const TChave kChaves[] = {
    {"Duracao", &P::Duracao},
    {"NumSaltos", &P::NumSaltos},
    {"Intervalo", &P::Intervalo},
    {"AlturaMin", nullptr, &P::AlturaMin},
    {"AlturaMax", nullptr, &P::AlturaMax},
    {"TempoRegressivo", &P::TempoRegressivo},
    {"Sistema", &P::Sistema},
    {"InicioSalto", &P::InicioSalto},
    {"CalculoPotencia", &P::CalculoPotencia},
    {"ExibirAvisos", nullptr, nullptr, &P::ExibirAvisos},
};

}  // namespace

TParametrosGravados LerParametrosGravados(const TIniArquivo& ini)
{
    const QString s = SecaoParametros();
    // A default-constructed P supplies each key's fallback, so a missing key keeps the struct's
    // initializer.
    const P padrao;
    P p;
    for (const TChave& c : kChaves) {
        const QString nome = QString::fromLatin1(c.nome);
        if (c.inteiro)
            p.*c.inteiro = ini.LerInteiro(s, nome, padrao.*c.inteiro);
        else if (c.texto)
            p.*c.texto = ini.LerTexto(s, nome, padrao.*c.texto);
        else
            p.*c.logico = ini.LerLogico(s, nome, padrao.*c.logico);
    }
    return p;
}

void GravarParametrosGravados(TIniArquivo& ini, const TParametrosGravados& p)
{
    const QString s = SecaoParametros();
    for (const TChave& c : kChaves) {
        const QString nome = QString::fromLatin1(c.nome);
        if (c.inteiro)
            ini.GravarInteiro(s, nome, p.*c.inteiro);
        else if (c.texto)
            ini.GravarTexto(s, nome, p.*c.texto);
        else
            ini.GravarLogico(s, nome, p.*c.logico);
    }
}
