// Saving a run of 1000 jumps into the real tables: the whole save (question answered by
// the silent default, progress, one transaction, refresh), without the 100 ms the full
// progress bar is left on screen.
#include "common/configuracao.h"
#include "measure/salvar.h"
#include "measure/ui/armazemdm.h"
#include "store/untDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    // A trailing slash is appended to the temporary path.
    TfrmDM dm(tmp.path() + "/");
    if (!dm.BancoPronto()) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.MensagemErro()));
        return 1;
    }
    // Static storage keeps the jump record off the stack.
    static TDados d;
    // Fills jumps 1..MAX_SALTOS, and b0..b3 rebuild a type-1 packet from TempoAr. For example, k =
    // 1 gives TempoAr 301 = 0x12D, so b2 = 0x2D and b3 = 0x11.
    for (int k = 1; k <= MAX_SALTOS; ++k) {
        TSalto& s = d.saltos[k];
        s.b0 = s.b1 = 0xFF;
        s.Salto = k;
        s.TempoAr = 300 + k % 300;
        s.TempoSolo = 200 + k % 100;
        s.b2 = s.TempoAr & 0xFF;
        s.b3 = 0x10 | (s.TempoAr >> 8);
        s.Altura = CalcularAltura(s.TempoAr);
        const TPotencia p = CalcularPotencia(s.Altura, 70);
        s.PotenciaW = p.W;
        s.PotenciaWKg = p.WKg;
    }
    d.contador = MAX_SALTOS;

    TArmazemDM armazem(dm);
    TSalvamento salvar(armazem);
    salvar.pausaFinalMs = 0;
    // Process CPU time in ms, counting every thread of the process.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> tempos, cpus;
    for (int i = 0; i < 10; ++i) {
        TCabecalhoColeta cab;
        // Each save takes the next evaluation number, so the tables grow by one run each time.
        cab.Avaliacao = dm.ProximaAvaliacao();
        cab.Data = QDate::currentDate();
        cab.Avaliado = 1;
        cab.Sexo = "M";
        cab.Peso = 70;
        QElapsedTimer t;
        t.start();
        const double c0 = cpu();
        const TResultadoSalvar r = SalvarComRepeticao(salvar, cab, d);
        // Times are recorded before the result is checked, and the first failed save exits with 1.
        tempos.push_back(t.nsecsElapsed() / 1e6);
        cpus.push_back(cpu() - c0);
        if (r != TResultadoSalvar::Salva) {
            std::fprintf(stderr, "save %d failed\n", i);
            return 1;
        }
    }
    // The two lists are sorted separately, so the median time and the median CPU may come from
    // different saves; with 10 saves the median is index 5.
    std::sort(tempos.begin(), tempos.end());
    std::sort(cpus.begin(), cpus.end());
    std::printf("save of a 1000-jump run (10 saves into growing tables): min %.1f ms, median %.1f ms, "
                "max %.1f ms (limit 100 ms); CPU time median %.1f ms (the rest is waiting for the disk "
                "and for the processor)\n",
                tempos.front(), tempos[tempos.size() / 2], tempos.back(), cpus[cpus.size() / 2]);
    // Exits with 2 when the median wall time reaches 100 ms.
    return tempos[tempos.size() / 2] < 100.0 ? 0 : 2;
}
