// Export of evaluations chosen in the browser, over a data folder made by orvalis-gerar-base
// (evaluations of 20 jumps), reading each evaluation from the tables as the dialog does:
//   - 100 evaluations into the single workbook;
//   - the same 100 into a workbook each, from a three-sheet template;
//   - 1000 evaluations into the single workbook, with the process's peak memory.
//   bench_exportar_varias [DIR]   (DIR: a folder already filled with at least 1000 evaluations)
#include "export/exportarcommodelo.h"
#include "export/untexcel.h"
#include "store/untDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Finds the first line of /proc/self/status that starts with `campo` and returns the first number
// after it, in the kernel's kB. For example, "VmHWM:\t  153600 kB" is cut after the prefix and
// trimmed to "153600 kB", and the first space-separated token gives 153600. It returns -1 when the
// file cannot be opened or the field is absent.
static long MemoriaKb(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(int(qstrlen(campo))).trimmed().split(' ').first().toLong();
    return -1;
}

// Times each call to `f` in milliseconds, from nanoseconds. The first call that returns false
// prints FALHOU and stops, so no times are printed. The median is the sorted element at size/2,
// index 3 of 7 or 2 of 5. `limite` is only printed as the target and never changes the result.
static bool Medir(const char* nome, int repeticoes, const std::function<bool()>& f, double limite)
{
    std::vector<double> ms;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f()) {
            std::printf("%s: FALHOU\n", nome);
            return false;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s mediana %8.1f ms   mínimo %8.1f ms   máximo %8.1f ms   (meta < %.0f ms)\n", nome,
                ms[ms.size() / 2], ms.front(), ms.back(), limite);
    std::fflush(stdout);
    return true;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    // With no DIR argument, a subfolder of the temporary directory is filled by the generator with
    // 1000 evaluations of 20 jumps, and it is removed with `tmp` when main returns.
    QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.filePath(QStringLiteral("dados"));
    if (argc <= 1) {
        QElapsedTimer t;
        t.start();
        QProcess g;
        // The generator's stderr reaches this process's stderr, while its stdout stays captured
        // and unread.
        g.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        g.start(QStringLiteral(ORVALIS_GERAR_BASE), {pasta, QStringLiteral("1000"), QStringLiteral("20")});
        // The generator has 600000 ms (ten minutes); a timeout or a non-zero exit code stops the
        // bench with 1.
        if (!g.waitForFinished(600000) || g.exitCode() != 0) {
            std::printf("a pasta de dados não foi gerada\n");
            return 1;
        }
        std::printf("pasta de 1000 avaliações de 20 saltos gerada em %.1f s\n", t.elapsed() / 1000.0);
    }
    // The template is always built in the temporary directory, even when DIR is given, with the
    // three sheet names passed to the script.
    const QString modelo = tmp.filePath(QStringLiteral("Três folhas.xltx"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ORVALIS_SCRIPTS_TESTE "/criar_modelo.py"), modelo, QStringLiteral("Resumo"),
             QStringLiteral("Entrada de dados"), QStringLiteral("Gráfico"), QStringLiteral("--calcchain")});
    // The script's stderr is printed so that a missing python3 or openpyxl shows up.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::printf("modelo não criado (python3 + openpyxl): %s\n", p.readAllStandardError().constData());
        return 1;
    }

    TfrmDM dm(pasta);
    if (!dm.BancoPronto()) {
        std::printf("%s\n", qPrintable(dm.MensagemErro()));
        return 1;
    }
    QList<int> cem;
    QList<int> mil;
    // Takes evaluation numbers in table order, up to 1000. The 100-evaluation runs use the first
    // 100 of these same numbers, and the size check comes before any export.
    for (dm.tbAvaliacoes.First(); !dm.tbAvaliacoes.Eof() && mil.size() < 1000; dm.tbAvaliacoes.Next())
        mil << dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao"));
    cem = mil.mid(0, 100);
    if (mil.size() < 1000) {
        std::printf("a pasta tem %lld avaliações; são precisas 1000\n", qlonglong(mil.size()));
        return 1;
    }
    // One reader and one failure record are shared by every timed export; the failure record is
    // looked at only once, at the end.
    const TLeitorAvaliacao ler = LeitorDoBanco(dm);
    TFalhaExportacao falha;
    const QString saida = tmp.filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);

    Medir(
        "100 avaliações de 20 saltos, pasta de trabalho única", 7,
        [&] { return GravarPastaUnica(cem, ler, saida + QStringLiteral("/unica100.xlsx"), &falha); }, 500);
    Medir(
        "as mesmas 100, uma pasta cada, modelo de três planilhas", 5,
        [&] {
            // Preparing the template inside the lambda puts its cost into each of the 5 timed
            // runs. If preparation fails, the && skips the export and Medir reports FALHOU.
            TModeloEscolhido m;
            QString erro;
            return PrepararModelo(modelo, &m, &erro) && GravarPorAvaliacao(cem, ler, m, saida, QString(), &falha);
        },
        3000);
    // VmHWM is the process's peak resident size, so `antes` already includes the earlier runs.
    // `pico` only rises if the 1000-evaluation export goes past that peak; 153600 kB prints as
    // 150.0 MB.
    const long antes = MemoriaKb("VmHWM:");
    Medir(
        "1000 avaliações de 20 saltos, pasta de trabalho única", 3,
        [&] { return GravarPastaUnica(mil, ler, saida + QStringLiteral("/unica1000.xlsx"), &falha); }, 5000);
    const long pico = MemoriaKb("VmHWM:");
    std::printf("memória (pico do processo): %.1f MB antes das 1000, %.1f MB depois   (meta < 200 MB)\n",
                antes / 1024.0, pico / 1024.0);
    // This is the file written by the last of the three runs, divided by 1048576 to give MB.
    std::printf("tamanho da pasta única de 1000: %.1f MB\n",
                QFileInfo(saida + QStringLiteral("/unica1000.xlsx")).size() / 1048576.0);
    // A recorded failure is only printed; the exit code stays 0.
    if (falha.etapa != TFalhaExportacao::Nenhuma)
        std::printf("falha: %s\n", qPrintable(falha.detalhe));
    return 0;
}
