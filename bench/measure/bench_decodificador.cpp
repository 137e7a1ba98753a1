// Decoder throughput with the trace off, over large streams held in memory, and the number
// of heap allocations made while packets are decoded.
//
//   bench_decodificador [milhoes-de-pacotes]   (default 20)
#include "link/portaleitura.h"
#include "measure/decodificador.h"
#include "measure/tabelatmp.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Every heap allocation of the process (C++ new and Qt's containers alike) ends in glibc's
// malloc family; these replacements count the calls made while g_contar is on.
static bool g_contar = false;
static long long g_alocacoes = 0;

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n)
{
    if (g_contar)
        ++g_alocacoes;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t t)
{
    if (g_contar)
        ++g_alocacoes;
    return __libc_calloc(n, t);
}
void* realloc(void* p, size_t n)
{
    if (g_contar)
        ++g_alocacoes;
    return __libc_realloc(p, n);
}
void* memalign(size_t a, size_t n)
{
    if (g_contar)
        ++g_alocacoes;
    return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n)
{
    return memalign(a, n);
}
int posix_memalign(void** p, size_t a, size_t n)
{
    *p = memalign(a, n);
    return *p ? 0 : 12;
}
void free(void* p)
{
    __libc_free(p);
}
}

namespace {

void Pacote(std::vector<uint8_t>& v, int tipo, int w)
{
    v.push_back(0xFF);
    v.push_back(0xFF);
    v.push_back(uint8_t(w & 0xFF));
    v.push_back(uint8_t((tipo << 4) | ((w >> 8) & 0x0F)));
}

class TSaidaBench : public ISaidaDecodificador {
public:
    void MostrarLed(int cor) override { leds += cor; }
    void EncerrarAvaliacao() override { ++fins; }
    long long leds = 0;
    int fins = 0;
};

struct TResultado {
    long long pacotes = 0;
    double segundos = 0;
    long long alocacoes = 0;
    long long saltos = 0;
};

// Decodes the whole stream; every 1000 jumps the run is prepared again, as a new run would be.
TResultado Medir(const std::vector<uint8_t>& fluxo, const TParametrosColeta& p, TTabelaTmp* tabela)
{
    TPortaMemoria porta(fluxo.data(), int(fluxo.size()));
    TSaidaBench saida;
    TDados* d = new TDados;
    TDecodificador dec;
    dec.DefinirDados(d);
    dec.DefinirTabela(tabela);
    dec.DefinirPorta(&porta);
    dec.DefinirSaida(&saida);
    dec.Preparar(p);
    dec.IniciarColeta();

    TResultado r;
    g_alocacoes = 0;
    g_contar = true;
    const auto t0 = std::chrono::steady_clock::now();
    while (dec.PacotePendente()) {
        dec.ProcessarPacote();
        ++r.pacotes;
        if (dec.FimSolicitado()) {
            r.saltos += d->contador;
            dec.Preparar(p);
            dec.IniciarColeta();
        }
    }
    const auto t1 = std::chrono::steady_clock::now();
    g_contar = false;
    r.saltos += d->contador;
    r.segundos = std::chrono::duration<double>(t1 - t0).count();
    r.alocacoes = g_alocacoes;
    delete d;
    return r;
}

void Mostrar(const char* nome, const TResultado& r)
{
    std::printf("%-46s %11lld pacotes %7.3f s %8.2f M pacotes/s  %9lld saltos  %lld alocações", nome, r.pacotes,
                r.segundos, r.pacotes / r.segundos / 1e6, r.saltos, r.alocacoes);
    if (r.saltos > 0)
        std::printf(" (%.2f por salto)", double(r.alocacoes) / double(r.saltos));
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const long long milhoes = argc > 1 ? std::atoll(argv[1]) : 20;
    const long long n = milhoes * 1000000;

    TParametrosColeta base;
    base.NumSaltos = 0;
    base.TempoIntervalo = 0;
    base.Peso = 70;
    base.Logar = false;

    // 1. A running athlete: contacts and flights, every flight higher than the maximum
    //    (nothing recorded, so the run never ends): the path of every packet but the record.
    {
        std::vector<uint8_t> f;
        f.reserve(size_t(n) * 4);
        for (long long i = 0; i < n / 2; ++i) {
            Pacote(f, 2, 150 + int(i % 200));
            Pacote(f, 1, 400 + int(i % 300));
        }
        TParametrosColeta p = base;
        p.AlturaMax = 5.0;
        Mostrar("contato/voo, saltos fora dos limites", Medir(f, p, nullptr));
        p.AlturaMax = 100.0;
        p.ExibirAvisos = false;
    }
    // 2. Short flights and ignored packets (w <= 100, repeated types, other types).
    {
        std::vector<uint8_t> f;
        f.reserve(size_t(n) * 4);
        for (long long i = 0; i < n / 4; ++i) {
            Pacote(f, 2, 300);
            Pacote(f, 2, 300);
            Pacote(f, 1, 60 + int(i % 40));
            Pacote(f, 3, 0);
        }
        Mostrar("voos curtos, pacotes ignorados", Medir(f, base, nullptr));
    }
    // 3. Damaged stream: one byte lost every 5 packets (resynchronisation).
    {
        std::vector<uint8_t> f;
        f.reserve(size_t(n) * 4);
        for (long long i = 0; i < n / 2; ++i) {
            Pacote(f, 2, 150);
            Pacote(f, 1, 450);
            if (i % 5 == 0)
                f.pop_back();
        }
        TParametrosColeta p = base;
        p.AlturaMax = 5.0;
        Mostrar("fluxo com bytes perdidos (ressincronização)", Medir(f, p, nullptr));
    }
    // 4. Valid jumps recorded into the run record and the results table; a new run every
    //    1000 jumps. The live panel texts are the only allocations (per jump, not per packet).
    {
        std::vector<uint8_t> f;
        const long long m = n / 10;
        f.reserve(size_t(m) * 4);
        for (long long i = 0; i < m / 2; ++i) {
            Pacote(f, 2, 150 + int(i % 200));
            Pacote(f, 1, 400 + int(i % 300));
        }
        TTabelaTmp tabela;
        Mostrar("saltos válidos com TabelaTmp", Medir(f, base, &tabela));
    }
    return 0;
}
