// Time of one chart draw on a 1200 × 400 surface holding up to 1000 jumps.
//   bench_grafico [repetitions]
#include "chart/untGrafico.h"
#include "common/dados.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

// Heap allocations counted by standing in for the C library's allocator (glibc keeps its own
// entry points under __libc_*): how many blocks one draw asks for.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
static unsigned long alocacoes = 0;
void* malloc(size_t n)
{
    ++alocacoes;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t t)
{
    ++alocacoes;
    return __libc_calloc(n, t);
}
void* realloc(void* p, size_t n)
{
    ++alocacoes;
    return __libc_realloc(p, n);
}
}

namespace {

using Relogio = std::chrono::steady_clock;

// CPU time of this thread: what a draw costs, without the time the machine's other work
// takes the core away.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Resumo(const char* nome, std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    double soma = 0;
    for (double v : t)
        soma += v;
    std::printf("%-58s n=%5zu  mean %.3f ms  median %.3f ms  p99 %.3f ms  max %.3f ms\n", nome, t.size(),
                soma / t.size(), t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 99 / 100)], t.back());
}

double AlturaDoSalto(int i)
{
    return 20.0 + (i * 37 % 311) / 10.0;  // 20,0..51,0 cm, in a scattered order
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

    QImage img = CriarSuperficieGrafico(1200, 400);

    // A run: one incremental draw after each of 1000 jumps.
    LimparSaltos(dados, 0, MAX_SALTOS);
    dados.contador = 0;
    ConfigurarGraficoAltura(grafico);
    std::vector<double> corrida, ultimos;
    for (int i = 1; i <= MAX_SALTOS; ++i) {
        dados.contador = i;
        dados.saltos[i].Salto = i;
        dados.saltos[i].Altura = AlturaDoSalto(i);
        const auto t0 = Relogio::now();
        DesenharGrafico(img, GRAFICO_INCREMENTAL);
        const double ms = Ms(Relogio::now() - t0);
        corrida.push_back(ms);
        if (i > 900)
            ultimos.push_back(ms);
    }

    // The same 1000 jumps, drawn incrementally again and again (nothing new to read).
    std::vector<double> cheio, cheioCpu;
    for (int r = 0; r < repeticoes; ++r) {
        const double c0 = CpuMs();
        const auto t0 = Relogio::now();
        DesenharGrafico(img, GRAFICO_INCREMENTAL);
        cheio.push_back(Ms(Relogio::now() - t0));
        cheioCpu.push_back(CpuMs() - c0);
    }

    // The 1000th jump arriving: record rewound one jump before each draw.
    std::vector<double> ultimo, ultimoCpu;
    for (int r = 0; r < repeticoes; ++r) {
        Texy& serie = grafico.EixoY.Itens[1];
        serie.NumValores = MAX_SALTOS - 1;
        grafico.EixoX.Itens[1].Categorias = MAX_SALTOS - 1;
        grafico.EixoX.Itens[1].Proximo = MAX_SALTOS;
        const double c0 = CpuMs();
        const auto t0 = Relogio::now();
        DesenharGrafico(img, GRAFICO_INCREMENTAL);
        ultimo.push_back(Ms(Relogio::now() - t0));
        ultimoCpu.push_back(CpuMs() - c0);
    }

    // Allocations of one incremental draw holding 1000 jumps, once everything is warm.
    DesenharGrafico(img, GRAFICO_INCREMENTAL);
    const unsigned long antes = alocacoes;
    DesenharGrafico(img, GRAFICO_INCREMENTAL);
    const unsigned long porDesenho = alocacoes - antes;
    const unsigned long antesPintor = alocacoes;
    {
        QPainter p(&img);
        p.setFont(FonteRotulosGrafico());
        p.drawStaticText(0, 0, QStaticText());
    }
    const unsigned long soPintor = alocacoes - antesPintor;

    // Full draws of the 1000 jumps (the chart viewer's way).
    std::vector<double> completo;
    for (int r = 0; r < repeticoes / 3 + 1; ++r) {
        const auto t0 = Relogio::now();
        DesenharGrafico(img, GRAFICO_COMPLETO);
        completo.push_back(Ms(Relogio::now() - t0));
    }

    std::printf("chart draw, surface 1200 x 400 (wall-clock time unless marked)\n");
    Resumo("run: incremental draw after each jump 1..1000", corrida);
    Resumo("run: incremental draws holding 901..1000 jumps", ultimos);
    Resumo("incremental draw, 1000 jumps, the 1000th new", ultimo);
    Resumo("  same, thread CPU time", ultimoCpu);
    Resumo("incremental draw, 1000 jumps, nothing new", cheio);
    Resumo("  same, thread CPU time", cheioCpu);
    Resumo("full draw, 1000 jumps", completo);
    std::printf("heap blocks asked for by one incremental draw (1000 jumps): %lu; by one bare painter begin/end: %lu\n",
                porDesenho, soPintor);
    std::printf("axis %.2f..%.2f, %d bars\n", grafico.EixoY.Itens[1].Minimo, grafico.EixoY.Itens[1].Maximo,
                grafico.EixoX.Itens[1].Categorias);
    img.save(QStringLiteral("bench_grafico.png"));
    return 0;
}
