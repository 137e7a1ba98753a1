// capturas-relatorio DIR: screenshots of the report preview over a 25-jump evaluation of a
// fresh data folder (fit page on pages 1 and 2, thumbnails open, a search, real size), and the
// same report as DIR/relatorio.pdf. Run by hand under xvfb-run; not a test.
#include "browse/relatorioavaliacao.h"
#include "common/configuracao.h"
#include "fixture.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "report/ui/qrstandardpreview.h"
#include "report/ui/vistapagina.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

// Runs twenty rounds of processEvents with a 20 ms wait each, about 400 ms, so layout and painting
// settle before the grab. It prints the saved path on stdout.
static void Capturar(QWidget& w, const QString& arquivo)
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    w.grab().save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Brazilian Portuguese locale, so the report's numbers and dates are formatted as users see
    // them.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir dir;
    Pastas() = FormarPastas(dir.path());
    TfrmDM dm(dir.path());
    if (!dm.BancoPronto() || !PreencherFixture(dm))
        return 1;
    static TDados d;
    SaltosDeTeste(d, 4, 25);
    // Flight times vary between 420 and 539 ms; e.g. k=1 gives 420+37=457 ms and k=4 gives
    // 420+(148%120)=448 ms. Height and power are derived from each time for a 61 kg athlete.
    for (int k = 1; k <= 25; ++k) {  // heights and powers of a real athlete of 61 kg
        TSalto& s = d.saltos[k];
        s.TempoAr = 420 + (k * 37) % 120;
        s.Altura = CalcularAltura(s.TempoAr);
        const TPotencia p = CalcularPotencia(s.Altura, 61);
        s.PotenciaW = p.W;
        s.PotenciaWKg = p.WKg;
    }
    TCabecalhoAvaliacao c = Cabecalho(4, 1, 1, 1, 26, QStringLiteral("F"), 61, QDate(2024, 7, 1));
    c.Obs = QStringLiteral("TESTE APÓS AQUECIMENTO DE 10 MINUTOS; TRÊS SÉRIES COM INTERVALO DE 10 S ENTRE OS SALTOS, "
                           "ATLETA RELATA DOR LEVE NO TORNOZELO ESQUERDO APÓS O DÉCIMO SALTO; REPETIR A AVALIAÇÃO EM "
                           "DUAS SEMANAS PARA COMPARAR A ALTURA MÉDIA E A POTÊNCIA COM O PERÍODO ANTERIOR");
    // The evaluation must be stored before MontarRelatorioAvaliacao can read it back from dm.
    if (!dm.GravarAvaliacao(c, d))
        return 1;

    TDocumentoRelatorio doc;
    QString erro;
    if (!MontarRelatorioAvaliacao(doc, dm, 4, QStringLiteral("LABORATÓRIO DE BIOMECÂNICA"), &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    doc.Gerar();
    GravarPdf(doc, saida + QStringLiteral("/relatorio.pdf"), &erro);

    TQRStandardPreview p(doc);
    // An empty printer list keeps the preview from listing the machine's printers.
    p.ListarImpressoras = [] { return QStringList(); };
    p.resize(1280, 960);
    p.show();
    Capturar(p, saida + QStringLiteral("/preview-p1.png"));
    p.btNext->click();
    Capturar(p, saida + QStringLiteral("/preview-p2.png"));
    // Tab 0 shows the thumbnails; tab 1 returns to the page view before the search.
    QTest::mouseClick(p.Tabs, Qt::LeftButton, {}, p.Tabs->tabRect(0).center());
    Capturar(p, saida + QStringLiteral("/preview-miniaturas.png"));
    QTest::mouseClick(p.Tabs, Qt::LeftButton, {}, p.Tabs->tabRect(1).center());
    p.cpPesquisa->setText(QStringLiteral("ana lima"));
    p.btPesquisar->click();
    Capturar(p, saida + QStringLiteral("/preview-pesquisa.png"));
    // Back to page 1, then real size for the last picture.
    p.btFirst->click();
    p.Zoom100->click();
    Capturar(p, saida + QStringLiteral("/preview-100.png"));
    return 0;
}
