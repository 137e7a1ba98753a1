// The report engine: layouts become pages in millimetres, one paint routine at every scale,
// search over the texts, generation page by page, and the PDF read back.
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "report/layoutrelatorio.h"
#include "report/pintorpagina.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two bands: a 20 mm top band with a rule and a text, then a band with a framed box.
std::shared_ptr<TLayoutRelatorio> Layout(const QString& texto)
{
    auto l = std::make_shared<TLayoutRelatorio>();
    TBanda& topo = l->AdicionarBanda(QStringLiteral("topo"), 20);
    topo.itens << TItemRelatorio::Linha(0, 5, 190, 5, 0.5);
    topo.itens << TItemRelatorio::Texto(QRectF(0, 8, 100, 5), QString(), Qt::AlignLeft, 10, false,
                                        QStringLiteral("cpTexto"));
    TItemRelatorio data = TItemRelatorio::Texto(QRectF(150, 8, 40, 5), QString(), Qt::AlignRight);
    data.campo = TCampoSistema::Data;
    topo.itens << data;
    TBanda& corpo = l->AdicionarBanda(QStringLiteral("corpo"), 100);
    corpo.itens << TItemRelatorio::Retangulo(QRectF(50, 10, 100, 50), 0.5);
    l->DefinirTexto(QStringLiteral("cpTexto"), texto);
    return l;
}

// Darkest value (0 black .. 255 white) along a column or a row segment of an image.
int MaisEscuro(const QImage& img, int x0, int y0, int x1, int y1)
{
    int m = 255;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (img.rect().contains(x, y))
                m = qMin(m, qGray(img.pixel(x, y)));
    return m;
}

QString Rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TstMotorRelatorio : public QObject {
    Q_OBJECT

private slots:
    void bandasEmpilhadasDentroDasMargens()
    {
        auto l = Layout(QStringLiteral("Olá"));
        const TPaginaRelatorio p = l->GerarPagina(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
        QCOMPARE(p.papel, QSizeF(210, 297));
        QCOMPARE(p.itens.size(), 4);
        QCOMPARE(p.itens.at(0).caixa.topLeft(), QPointF(10, 15));  // top band at the margin
        QCOMPARE(p.itens.at(3).caixa, QRectF(60, 40, 100, 50));    // second band 20 mm lower
        QCOMPARE(p.Item(QStringLiteral("cpTexto"))->texto, QStringLiteral("Olá"));
        QCOMPARE(p.itens.at(2).texto, QStringLiteral("09/03/2024"));
        QVERIFY(!l->DefinirTexto(QStringLiteral("cpNenhum"), QStringLiteral("x")));
    }

    // The same page drawn 600 and 1200 px wide puts the 0.5 mm rule and the frame at the
    // same places in millimetres.
    void mesmaPaginaEmQualquerEscala_data()
    {
        QTest::addColumn<int>("largura");
        QTest::newRow("600") << 600;
        QTest::newRow("1200") << 1200;
        QTest::newRow("2480") << 2480;
    }
    void mesmaPaginaEmQualquerEscala()
    {
        QFETCH(int, largura);
        const TPaginaRelatorio p = Layout(QString())->GerarPagina(QDateTime::currentDateTime());
        const QImage img = ImagemPagina(p, largura);
        const double s = largura / 210.0;
        QCOMPARE(img.height(), qRound(largura * 297.0 / 210.0));
        // Rule at y = 15 mm, from x = 10 to 200 mm.
        QVERIFY(MaisEscuro(img, qRound(100 * s), qRound(14.5 * s) - 1, qRound(100 * s), qRound(15.5 * s) + 1) < 100);
        QCOMPARE(MaisEscuro(img, qRound(100 * s), qRound(13 * s), qRound(100 * s), qRound(13 * s)), 255);
        QCOMPARE(MaisEscuro(img, qRound(205 * s), qRound(15 * s), qRound(205 * s), qRound(15 * s)), 255);
        // Frame's left side at x = 60 mm between y = 40 and 90 mm; nothing inside it.
        QVERIFY(MaisEscuro(img, qRound(59.5 * s) - 1, qRound(60 * s), qRound(60.5 * s) + 1, qRound(60 * s)) < 100);
        QCOMPARE(MaisEscuro(img, qRound(100 * s), qRound(60 * s), qRound(100 * s), qRound(60 * s)), 255);
    }

    // A text wider than its box is drawn smaller, whole, inside the box; without the flag it
    // runs past the box instead of being cut.
    void textoLongoEncolheNaCaixa()
    {
        TPaginaRelatorio p;
        const QString longo(20, QLatin1Char('W'));  // about 53 mm at 8 pt
        TItemRelatorio t = TItemRelatorio::Texto(QRectF(10, 10, 40, 5), longo, Qt::AlignLeft | Qt::AlignVCenter);
        t.encolher = true;
        p.itens << t;
        t.encolher = false;
        t.caixa.moveTop(30);
        p.itens << t;
        // A note of 255 characters in a box of two lines wraps and shrinks within the box.
        TItemRelatorio nota = TItemRelatorio::Texto(QRectF(10, 50, 100, 7.2), QString(), Qt::AlignLeft | Qt::AlignTop);
        for (int k = 0; nota.texto.size() < 255; ++k)
            nota.texto += QStringLiteral("PALAVRA%1 ").arg(k);
        nota.texto.truncate(255);
        nota.quebrarLinhas = nota.encolher = true;
        p.itens << nota;
        const QImage img = ImagemPagina(p, 840);             // 4 px per mm
        QVERIFY(MaisEscuro(img, 40, 40, 200, 60) < 128);     // drawn
        QCOMPARE(MaisEscuro(img, 204, 36, 400, 64), 255);    // nothing right of the box
        QVERIFY(MaisEscuro(img, 204, 116, 400, 144) < 128);  // the plain one runs on
        QVERIFY(MaisEscuro(img, 40, 200, 440, 228) < 128);
        QCOMPARE(MaisEscuro(img, 0, 230, 839, 300), 255);    // nothing below the note's box
        QCOMPARE(MaisEscuro(img, 442, 196, 839, 230), 255);  // nor right of it
    }

    void pesquisaNosTextos_data()
    {
        QTest::addColumn<QString>("procurado");
        QTest::addColumn<bool>("diferenciar");
        QTest::addColumn<QVector<int>>("paginas");
        QTest::newRow("só na página 2") << QStringLiteral("ATLETA") << false << QVector<int>{2};
        QTest::newRow("minúsculas sem diferenciar") << QStringLiteral("atleta") << false << QVector<int>{2};
        QTest::newRow("minúsculas diferenciando") << QStringLiteral("atleta") << true << QVector<int>{};
        QTest::newRow("acentos sem diferenciar") << QStringLiteral("avaliação") << false << QVector<int>{1, 3};
        QTest::newRow("em todas") << QStringLiteral("Pág") << true << QVector<int>{1, 2, 3};
        QTest::newRow("nenhuma") << QStringLiteral("xyz") << false << QVector<int>{};
    }
    void pesquisaNosTextos()
    {
        QFETCH(QString, procurado);
        QFETCH(bool, diferenciar);
        QFETCH(QVector<int>, paginas);
        TDocumentoRelatorio doc;
        for (const QString& t :
             {QStringLiteral("Pág 1 AVALIAÇÃO"), QStringLiteral("Pág 2 ATLETA"), QStringLiteral("Pág 3 Avaliação")})
            doc.AdicionarLayout(Layout(t));
        doc.Gerar();
        QCOMPARE(doc.Pesquisar(procurado, diferenciar ? Qt::CaseSensitive : Qt::CaseInsensitive), paginas);
    }

    // Page 1 is there when generation starts; the others come one per turn of the event loop,
    // each announced, with the progress growing to 100.
    void geracaoPaginaAPagina()
    {
        TDocumentoRelatorio doc;
        for (int k = 0; k < 4; ++k)
            doc.AdicionarLayout(Layout(QString::number(k + 1)));
        QSignalSpy paginas(&doc, &TDocumentoRelatorio::PaginaDisponivel);
        QSignalSpy progresso(&doc, &TDocumentoRelatorio::Progresso);
        QSignalSpy fim(&doc, &TDocumentoRelatorio::GeracaoConcluida);
        doc.IniciarGeracao();
        QCOMPARE(doc.NumPaginas(), 1);
        QVERIFY(doc.EmGeracao());
        QVERIFY(!doc.Concluida());
        QVERIFY(fim.wait(5000));
        QCOMPARE(doc.NumPaginas(), 4);
        QVERIFY(doc.Concluida());
        QVERIFY(!doc.EmGeracao());
        QCOMPARE(paginas.size(), 4);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(paginas.at(k).at(0).toInt(), k + 1);
        QCOMPARE(progresso.first().at(0).toInt(), 0);
        QCOMPARE(progresso.last().at(0).toInt(), 100);
        QCOMPARE(doc.Pagina(4).Item(QStringLiteral("cpTexto"))->texto, QStringLiteral("4"));
    }

    // A4 pages whose texts read back as text.
    void pdfLidoDeVolta()
    {
        QTemporaryDir dir;
        TDocumentoRelatorio doc;
        doc.DefinirTitulo(QStringLiteral("Teste"));
        doc.AdicionarLayout(Layout(QStringLiteral("Relatório de Avaliação")));
        doc.AdicionarLayout(Layout(QStringLiteral("Segunda página")));
        doc.Gerar();
        const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
        QString erro;
        QVERIFY2(GravarPdf(doc, arquivo, &erro), qPrintable(erro));
        const QString info = Rodar(QStringLiteral("pdfinfo"), {arquivo});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const QString texto =
            Rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        QVERIFY2(texto.contains(QStringLiteral("Relatório de Avaliação")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Segunda página")));
        QCOMPARE(texto.count(QLatin1Char('\f')), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")});
    }

    // A PDF that cannot be written says why and leaves nothing behind; a file already under
    // the name stays as it was.
    void pdfQueNaoPodeSerGravado()
    {
        QTemporaryDir dir;
        TDocumentoRelatorio doc;
        doc.AdicionarLayout(Layout(QStringLiteral("x")));
        QString erro;
        QVERIFY(!GravarPdf(doc, dir.filePath(QStringLiteral("vazio.pdf")), &erro));  // not generated
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("vazio.pdf"))));
        doc.Gerar();
        erro.clear();
        QVERIFY(!GravarPdf(doc, dir.filePath(QStringLiteral("nao/existe/r.pdf")), &erro));
        QVERIFY(!erro.isEmpty());
        QDir(dir.path()).mkdir(QStringLiteral("pasta.pdf"));
        QVERIFY(!GravarPdf(doc, dir.filePath(QStringLiteral("pasta.pdf")), &erro));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("pasta.pdf"))).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TstMotorRelatorio)
#include "tst_motorrelatorio.moc"
