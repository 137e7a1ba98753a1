// bench-grupo DIR [REPETICOES]
// Figures of the group report and of a roster import over a data folder made by
// orvalis-gerar-base (e.g. 100,000 evaluations: orvalis-gerar-base DIR 100000 15).
//
// The report is taken for the group and jump type of the latest evaluation, over the
// shortest period (from 7 days, a week more each time) that holds at least 40 athletes.
// Figures (median and slowest of the repetitions, wall-clock milliseconds):
//   group report, table + chart   read and computed, the table's texts, the chart on 740 × h
//   group report, PDF             the same, the pages built and generated, the PDF written
//   import of 500 rows, preview   a 500-row roster read from its bytes and judged against
//                                 the folder's register
//   import of 500 rows, written   the same judged and written into an empty folder
#include "browse/exportargrupo.h"
#include "browse/modelogrupo.h"
#include "browse/paginasgrupo.h"
#include "browse/relatoriogrupo.h"
#include "chart/untGrafico.h"
#include "export/importaravaliados.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "store/esquema.h"
#include "store/untDM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int Falha(const QString& t)
{
    std::fprintf(stderr, "bench-grupo: %s\n", t.toUtf8().constData());
    return 2;
}

void Medir(const char* nome, int repeticoes, const std::function<void()>& f)
{
    std::vector<double> ms;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s mediana %8.1f ms   pior %8.1f ms\n", nome, ms[ms.size() / 2], ms.back());
}

QByteArray Elenco(int linhas)
{
    QByteArray b = "Nome;Apelido;Nascimento;Sexo;Modalidade;Posição\n";
    for (int i = 1; i <= linhas; ++i)
        b += QStringLiteral("Atleta Importado %1;A%1;%2;%3;Voleibol;Central\n")
                 .arg(i)
                 .arg(QDate(1995, 1, 1).addDays(i * 7).toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(i % 2 ? QStringLiteral("F") : QStringLiteral("M"))
                 .toUtf8();
    return b;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || a.at(1).startsWith(QLatin1Char('-')))
        return Falha(QStringLiteral("uso: bench-grupo DIR [REPETICOES]"));
    const int repeticoes = a.size() > 2 ? std::max(1, a.at(2).toInt()) : 15;
    TfrmDM dm(a.at(1));
    if (!dm.BancoPronto())
        return Falha(dm.MensagemErro());
    int grupo = 0, tipo = GRUPO_TODOS_OS_TIPOS;
    if (!UltimaAvaliacaoGrupo(dm, &grupo, &tipo))
        return Falha(QStringLiteral("a pasta não tem avaliações"));

    QSqlQuery q(dm.Banco());
    q.exec(QStringLiteral("SELECT max(Data) FROM %1").arg(TabelaQualificada(DefAvaliacoes())));
    const QDate fim = q.next() ? QDate::fromString(q.value(0).toString(), Qt::ISODate) : QDate();
    q.finish();
    TRelatorioGrupo r;
    QString erro;
    TFiltroGrupo f{grupo, tipo, fim.addDays(-7), fim};
    for (int dias = 7; dias < 5000; dias += 7) {
        f.De = fim.addDays(-dias);
        if (!r.Ler(dm, f, &erro))
            return Falha(erro);
        if (r.Linhas().size() >= 40)
            break;
    }
    std::printf("grupo %d, tipo %d, %s: %d avaliados\n", grupo, tipo, qPrintable(r.TextoPeriodo()),
                int(r.Linhas().size()));

    Medir("group report, table + chart", repeticoes, [&] {
        TRelatorioGrupo x;
        x.Ler(dm, f);
        TModeloGrupo m;
        m.DefinirLinhas(x.Linhas());
        QImage img = CriarSuperficieGrafico(740, AlturaGraficoGrupo(x.Linhas().size()));
        TGraficoBarrasH g = GraficoGrupo(x);
        DesenharGraficoBarrasH(img, g);
    });
    QTemporaryDir tmp;
    Medir("group report, PDF", repeticoes, [&] {
        TRelatorioGrupo x;
        x.Ler(dm, f);
        TDocumentoRelatorio doc;
        MontarRelatorioGrupo(doc, x, QStringLiteral("LAB"));
        doc.Gerar();
        GravarPdf(doc, tmp.filePath(QStringLiteral("grupo.pdf")), nullptr);
    });

    const QByteArray elenco = Elenco(500);
    Medir("import of 500 rows, preview", repeticoes, [&] {
        const TTabelaImportada t = LerCsvImportado(elenco);
        JulgarImportacao(dm, t, CasarTitulos(t.Titulos));
    });
    int n = 0;
    Medir("import of 500 rows, written", repeticoes, [&] {
        const QString pasta = tmp.filePath(QStringLiteral("imp%1").arg(++n));
        QDir().mkpath(pasta);
        TfrmDM destino(pasta);
        const TTabelaImportada t = LerCsvImportado(elenco);
        int gravadas = 0;
        GravarImportacao(destino, JulgarImportacao(destino, t, CasarTitulos(t.Titulos)), &gravadas, nullptr);
        if (gravadas != 500)
            std::fprintf(stderr, "bench-grupo: %d gravadas\n", gravadas);
    });
    return 0;
}
