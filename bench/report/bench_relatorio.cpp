// bench-relatorio: figures of the printed evaluation report over a fresh data folder holding
// a 100-jump and a 1000-jump evaluation.
//   1. the 100-jump report read from the tables, generated and written as PDF;
//   2. the preview showing page 1 from the click (read, build, first page, window painted);
//   3. the 1000-jump report (26 pages) read, generated and written as PDF.
// Each figure is the median of several runs, with the fastest and slowest beside it.
#include "browse/relatorioavaliacao.h"
#include "common/configuracao.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "report/ui/qrstandardpreview.h"
#include "report/ui/vistapagina.h"
#include "store/untDM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void Gravar(TfrmDM& dm, int avaliacao, int saltos)
{
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    for (int k = 1; k <= saltos; ++k) {
        TSalto& s = d.saltos[k];
        s.Salto = k;
        s.TempoSolo = 180 + k % 90;
        s.TempoAr = 380 + (k * 37) % 200;
        s.Altura = CalcularAltura(s.TempoAr);
        const TPotencia p = CalcularPotencia(s.Altura, 72.5);
        s.PotenciaW = p.W;
        s.PotenciaWKg = p.WKg;
    }
    d.contador = saltos;
    TCabecalhoAvaliacao c;
    c.Avaliacao = avaliacao;
    c.Data = QDate(2024, 5, 2);
    c.Avaliado = 1;
    c.Idade = 24;
    c.Sexo = QStringLiteral("M");
    c.Peso = 72.5;
    c.Avaliador = QStringLiteral("AVALIADOR");
    c.Obs = QStringLiteral("BENCH");
    QString erro;
    if (!dm.GravarAvaliacao(c, d, &erro)) {
        std::fprintf(stderr, "falha ao gravar: %s\n", qPrintable(erro));
        std::exit(1);
    }
}

// `f` returns the milliseconds it measured itself.
void Medir(const char* nome, int vezes, const std::function<double()>& f)
{
    f();  // warm-up: fonts, resources
    QVector<double> ms;
    for (int i = 0; i < vezes; ++i)
        ms.append(f());
    std::sort(ms.begin(), ms.end());
    std::printf("%-52s mediana %7.1f ms  (min %6.1f, max %6.1f, %d vezes)\n", nome, ms.at(ms.size() / 2), ms.first(),
                ms.last(), vezes);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Pastas() = FormarPastas(dir.path());
    TfrmDM dm(dir.path());
    if (!dm.BancoPronto()) {
        std::fprintf(stderr, "%s\n", qPrintable(dm.MensagemErro()));
        return 1;
    }
    dm.tbAvaliados.Append();
    dm.tbAvaliados.DefinirValor(QStringLiteral("Avaliado"), 1);
    dm.tbAvaliados.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("ATLETA DE TESTE"));
    dm.tbAvaliados.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("M"));
    dm.tbAvaliados.Post();
    Gravar(dm, 1, 100);
    Gravar(dm, 2, 1000);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));

    auto relatorioPdf = [&](int avaliacao, int paginas) {
        QElapsedTimer t;
        t.start();
        TDocumentoRelatorio doc;
        QString erro;
        if (!MontarRelatorioAvaliacao(doc, dm, avaliacao, QStringLiteral("LAB"), &erro) || (doc.Gerar(), false)
            || doc.NumPaginas() != paginas || !GravarPdf(doc, pdf, &erro)) {
            std::fprintf(stderr, "falha: %s\n", qPrintable(erro));
            std::exit(1);
        }
        return t.nsecsElapsed() / 1e6;
    };
    Medir("relatório de 100 saltos (3 páginas) em PDF", 15, [&] { return relatorioPdf(1, 3); });
    std::printf("%-52s %lld bytes\n", "  tamanho do PDF de 100 saltos", QFileInfo(pdf).size());

    Medir("preview: página 1 pintada desde o clique (100 saltos)", 15, [&] {
        QElapsedTimer t;
        t.start();
        TDocumentoRelatorio doc;
        MontarRelatorioAvaliacao(doc, dm, 1, QStringLiteral("LAB"));
        doc.IniciarGeracao();
        TQRStandardPreview preview(doc);
        preview.ListarImpressoras = [] { return QStringList(); };
        preview.resize(1280, 960);
        preview.show();
        preview.QRPreview->viewport()->grab();  // the page painted now, whatever the platform
        const double ms = t.nsecsElapsed() / 1e6;
        static bool dito = false;
        if (!dito) {
            dito = true;
            const QRect r = preview.QRPreview->RetanguloPagina();
            std::printf("%-52s %d x %d px\n", "  página 1 desenhada na vista em", r.width(), r.height());
        }
        while (doc.EmGeracao())
            QApplication::processEvents();  // the rest of the generation, not measured
        return ms;
    });

    Medir("relatório de 1000 saltos (26 páginas) em PDF", 7, [&] { return relatorioPdf(2, 26); });
    std::printf("%-52s %lld bytes\n", "  tamanho do PDF de 1000 saltos", QFileInfo(pdf).size());
    return 0;
}
