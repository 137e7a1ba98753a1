// Time to write the workbook of a 1000-jump evaluation: into a new blank workbook, and into
// a three-sheet template (built with tests/export/criar_modelo.py). Prints the figures.
#include "export/untexcel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Fixed header values, and n jumps whose times vary with i. For i = 95, ground time is 180+25 =
// 205 and air time is 480+5 = 485; height and power are then derived from them.
static TAvaliacaoExportada Avaliacao(int n)
{
    TAvaliacaoExportada av;
    av.cab.Avaliacao = 57;
    av.cab.NomeAval = QStringLiteral("JOÃO DA SILVA");
    av.cab.NomeGrupo = QStringLiteral("SUB-17");
    av.cab.Data = QDate(2026, 3, 9);
    av.cab.Sexo = QStringLiteral("MASCULINO");
    av.cab.Peso = 72.5;
    for (int i = 1; i <= n; ++i) {
        TSalto s;
        s.Salto = i;
        s.TempoSolo = 180 + i % 70;
        s.TempoAr = 480 + i % 90;
        s.Altura = CalcularAltura(s.TempoAr);
        const TPotencia p = CalcularPotencia(s.Altura, 72.5);
        s.PotenciaW = p.W;
        s.PotenciaWKg = p.WKg;
        av.saltos.append(s);
    }
    return av;
}

// The first failed run prints FALHOU and no figures. The limit is only printed as the target,
// never compared.
static void Medir(const char* nome, int repeticoes, const std::function<bool()>& f, double limite)
{
    std::vector<double> ms;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f()) {
            std::printf("%s: FALHOU\n", nome);
            return;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s mediana %7.1f ms   mínimo %7.1f ms   máximo %7.1f ms   (meta < %.0f ms)\n", nome,
                ms[ms.size() / 2], ms.front(), ms.back(), limite);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Setting this variable keeps the temporary folder and its workbooks after exit.
    if (qEnvironmentVariableIsSet("ORVALIS_BENCH_MANTER"))
        dir.setAutoRemove(false);
    const TAvaliacaoExportada av = Avaliacao(1000);
    QString erro;

    // The argument "modelo" skips the blank-workbook measure.
    const bool soModelo = argc > 1 && QByteArray(argv[1]) == "modelo";
    if (!soModelo)
        Medir(
            "1000 saltos, pasta de trabalho em branco", 15,
            [&] {
                // A default-built TModeloEscolhido is the blank-workbook case. Every run
                // overwrites the same file.
                return GravarPlanilhaAvaliacao(av, TModeloEscolhido(), dir.filePath(QStringLiteral("branco.xlsx")),
                                               &erro);
            },
            200);

    const QString modelo = dir.filePath(QStringLiteral("Três folhas.xltx"));
    QProcess p;
    // The script path is formed at compile time by joining the ORVALIS_SCRIPTS_TESTE string
    // literal to the file name. The arguments name the three sheets.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ORVALIS_SCRIPTS_TESTE "/criar_modelo.py"), modelo, QStringLiteral("Resumo"),
             QStringLiteral("Entrada de dados"), QStringLiteral("Gráfico"), QStringLiteral("--calcchain")});
    // Waits at most 60 s; a timeout or a nonzero exit ends with status 1 and the script's error
    // output.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::printf("modelo não criado (python3 + openpyxl): %s\n", p.readAllStandardError().constData());
        return 1;
    }
    Medir(
        "1000 saltos, modelo de três planilhas", 15,
        [&] {
            TModeloEscolhido m;
            // Preparing the template is inside each timed run, so it counts. If it fails, && skips
            // the writing.
            return PrepararModelo(modelo, &m, &erro)
                   && GravarPlanilhaAvaliacao(av, m, dir.filePath(QStringLiteral("modelo.xlsx")), &erro);
        },
        300);
    // Shared by both measures, so it holds the last message either one set.
    if (!erro.isEmpty())
        std::printf("erro: %s\n", qPrintable(erro));
    return 0;
}
