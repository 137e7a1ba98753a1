// The printed evaluation report: pages by number of jumps, page labels, the cells of every
// jump, the captions of the continuation pages, the chart in its frame and the header.
#include "browse/blocoavaliacao.h"
#include "browse/relatorioavaliacao.h"
#include "browse/reprepp1.h"
#include "chart/untGrafico.h"
#include "common/formatos.h"
#include "report/documentorelatorio.h"
#include "report/pintorpagina.h"

#include <QtTest>

namespace {

// Jump k has contact 200 + k ms and flight 400 + k ms, with height and power taken from the
// library formulas at 70 kg. Jump 61, for example, shows contact 261.
TSalto Salto(int k)
{
    TSalto s;
    s.Salto = k;
    s.TempoSolo = 200 + k;
    s.TempoAr = 400 + k;
    s.Altura = CalcularAltura(s.TempoAr);
    const TPotencia p = CalcularPotencia(s.Altura, 70);
    s.PotenciaW = p.W;
    s.PotenciaWKg = p.WKg;
    return s;
}

// Evaluation 17 gives the title "Orvalis-Avaliação17". Jumps are numbered 1 to saltos.
TAvaliacaoExportada Avaliacao(int saltos)
{
    TAvaliacaoExportada av;
    av.cab.Avaliacao = 17;
    av.cab.Avaliado = 3;
    av.cab.Grupo = 1;
    av.cab.NomeAval = QStringLiteral("ANA LIMA");
    av.cab.Apelido = QStringLiteral("ANINHA");
    av.cab.Modalidade = QStringLiteral("FUTEBOL");
    av.cab.Posicao = QStringLiteral("ZAGUEIRA");
    av.cab.NomeGrupo = QStringLiteral("EQUIPE A");
    av.cab.Temporada = QStringLiteral("2024");
    av.cab.NomeTipoSalto = QStringLiteral("SALTO CONTRAMOVIMENTO");
    av.cab.Data = QDate(2024, 3, 10);
    av.cab.Idade = 25;
    av.cab.Sexo = QStringLiteral("FEMININO");
    av.cab.Peso = 70;
    av.cab.Avaliador = QStringLiteral("JOÃO");
    av.cab.Obs = QStringLiteral("SEM OBSERVAÇÕES");
    av.cab.ObservacaoAvaliado = QStringLiteral("CANHOTA");
    for (int k = 1; k <= saltos; ++k)
        av.saltos.append(Salto(k));
    return av;
}

QString Texto(const TPaginaRelatorio& p, const QString& nome)
{
    const TItemRelatorio* i = p.Item(nome);
    // A missing item yields a marker text instead of a null pointer, so QCOMPARE reports a
    // readable mismatch.
    return i ? i->texto : QStringLiteral("<sem item>");
}

// Labels of the filled rows of a page (the Salto cells that hold text).
QStringList SaltosDaPagina(const TPaginaRelatorio& p)
{
    QStringList s;
    for (const TItemRelatorio& i : p.itens)
        if (i.nome.startsWith(QLatin1String("cpSalto")) && !i.texto.isEmpty())
            s << i.texto;
    return s;
}

}  // namespace

class TstRelatorioAvaliacao : public QObject {
    Q_OBJECT

private slots:
    // Page 1 has 20 rows and every later page 40. For 1000 jumps that is 1 + ceil(980 / 40) = 26
    // pages. An empty row list skips the per-page check, and 0 jumps still make one page.
    void paginasPorSaltos_data()
    {
        QTest::addColumn<int>("saltos");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QVector<int>>("linhas");  // filled rows per page
        QTest::newRow("0") << 0 << 1 << QVector<int>{0};
        QTest::newRow("20") << 20 << 1 << QVector<int>{20};
        QTest::newRow("21") << 21 << 2 << QVector<int>{20, 1};
        QTest::newRow("60") << 60 << 2 << QVector<int>{20, 40};
        QTest::newRow("61") << 61 << 3 << QVector<int>{20, 40, 1};
        QTest::newRow("100") << 100 << 3 << QVector<int>{20, 40, 40};
        QTest::newRow("101") << 101 << 4 << QVector<int>{20, 40, 40, 1};
        QTest::newRow("1000") << 1000 << 26 << QVector<int>{};
    }
    void paginasPorSaltos()
    {
        QFETCH(int, saltos);
        QFETCH(int, paginas);
        QFETCH(QVector<int>, linhas);
        // The page count computed without building the document must match the built one.
        QCOMPARE(PaginasRelatorioAvaliacao(saltos), paginas);
        TDocumentoRelatorio doc;
        QString erro;
        QVERIFY2(MontarRelatorioAvaliacao(doc, Avaliacao(saltos), QStringLiteral("LAB"), &erro), qPrintable(erro));
        // Pages exist only after Gerar, so it runs before NumPaginas and Pagina.
        doc.Gerar();
        QCOMPARE(doc.NumPaginas(), paginas);
        QCOMPARE(doc.Titulo(), QStringLiteral("Orvalis-Avaliação17"));
        int n = 0;
        for (int k = 1; k <= paginas; ++k) {
            const TPaginaRelatorio& p = doc.Pagina(k);
            QCOMPARE(Texto(p, QStringLiteral("cpPagAtual")), QString::number(k));
            QCOMPARE(Texto(p, QStringLiteral("cpPagTotal")), QString::number(paginas));
            QVERIFY(p.ContemTexto(k == 1 ? QStringLiteral("Realizada em:") : QStringLiteral("Realixada em:"),
                                  Qt::CaseSensitive));
            QCOMPARE(Texto(p, QStringLiteral("cpLaboratorio")), QStringLiteral("LAB"));
            // Every jump once, in order, on the rows of its page.
            const QStringList rotulos = SaltosDaPagina(p);
            if (!linhas.isEmpty())
                QCOMPARE(rotulos.size(), linhas.at(k - 1));
            // n keeps counting across pages, so labels must run on without gaps: 1..20 on page 1,
            // then 21..60 on page 2.
            for (const QString& r : rotulos)
                QCOMPARE(r, QString::number(++n));
        }
        QCOMPARE(n, saltos);
        // The summary follows the table on the last page only, inside the page.
        const TPaginaRelatorio& ultima = doc.Pagina(paginas);
        QCOMPARE(Texto(ultima, QStringLiteral("cpResumo1")), QStringLiteral("Saltos %1").arg(saltos));
        QVERIFY(Texto(ultima, QStringLiteral("cpResumo2")).startsWith(QStringLiteral("Altura máx. ")));
        // Item boxes are in mm.
        double fimTabela = 0, fimResumo = 0;
        for (const TItemRelatorio& i : ultima.itens) {
            if (i.nome.startsWith(QLatin1String("cpSalto")))
                fimTabela = std::max(fimTabela, i.caixa.bottom());
            if (i.nome.startsWith(QLatin1String("cpResumo")))
                fimResumo = std::max(fimResumo, i.caixa.bottom());
        }
        QVERIFY(ultima.Item(QStringLiteral("cpResumoTitulo"))->caixa.top() >= fimTabela);
        // 287 mm is the A4 height of 297 minus the 10 mm margin.
        QVERIFY2(fimResumo <= 287, qPrintable(QString::number(fimResumo)));
        if (paginas > 1)
            QVERIFY(!doc.Pagina(paginas - 1).Item(QStringLiteral("cpResumo1")));
        // The chart is on the first page only.
        QVERIFY(doc.Pagina(1).Item(QStringLiteral("imGrafico")));
        if (paginas > 1)
            QVERIFY(!doc.Pagina(2).Item(QStringLiteral("imGrafico")));
    }

    // The 61st jump fills the first row of page 3 (cells labelled 21).
    void saltoNaPaginaCerta()
    {
        // Built without a laboratory name, since only the jump cells are checked here.
        TDocumentoRelatorio doc;
        QVERIFY(MontarRelatorioAvaliacao(doc, Avaliacao(61), QString()));
        doc.Gerar();
        const TPaginaRelatorio& p3 = doc.Pagina(3);
        // Page 3's first row is named 21 and holds jump 20 + 40 + 1 = 61.
        QCOMPARE(Texto(p3, QStringLiteral("cpSalto21")), QStringLiteral("61"));
        // Contact 261 is right-aligned in a field of width 6.
        QCOMPARE(Texto(p3, QStringLiteral("cpTempoSolo21")), QStringLiteral("   261"));
        QCOMPARE(Texto(p3, QStringLiteral("cpSalto22")), QString());
        QCOMPARE(Texto(doc.Pagina(2), QStringLiteral("cpSalto60")), QStringLiteral("60"));
        QCOMPARE(Texto(doc.Pagina(1), QStringLiteral("cpSalto20")), QStringLiteral("20"));
    }

    // 70 kg, contact 215 ms, flight 498 ms: padded to widths 6 and 8, comma decimals, centred.
    void celulasDoSaltoExemplo()
    {
        TSalto s;
        s.TempoSolo = 215;
        s.TempoAr = 498;
        s.Altura = CalcularAltura(498);
        const TPotencia p = CalcularPotencia(s.Altura, 70);
        s.PotenciaW = p.W;
        s.PotenciaWKg = p.WKg;
        // The row label 7 is not padded. Times use width 6 and height and power width 8, and 2962
        // W / 70 kg = 42,31 W/kg.
        QCOMPARE(TextosCelulas(s, 7), (QStringList{"7", "   215", "   498", "    30,4", "    2962", "   42,31"}));
        TAvaliacaoExportada av = Avaliacao(0);
        av.saltos = {s};
        TDocumentoRelatorio doc;
        QVERIFY(MontarRelatorioAvaliacao(doc, av, QString()));
        doc.Gerar();
        // Row 1 on page 1 has the suffix 01.
        const TItemRelatorio* c = doc.Pagina(1).Item(QStringLiteral("cpPotenciaW01"));
        QCOMPARE(c->texto, QStringLiteral("    2962"));
        QCOMPARE(c->alinhamento & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        // Column placed at 119.0 mm from the left margin, row 1 at 171 mm from the top one.
        QCOMPARE(c->caixa.topLeft(), QPointF(10 + 119.0, 10 + 171.0));
        QCOMPARE(c->caixa.width(), 17.7);
        const TItemRelatorio* r20 = doc.Pagina(1).Item(QStringLiteral("cpSalto20"));
        // Row 20 is 19 rows of 4.2 mm below row 1: 10 + 171 + 79.8 = 260.8 mm.
        QVERIFY(qAbs(r20->caixa.top() - (10 + 171.0 + 19 * 4.2)) < 1e-9);
    }

    void cabecalho()
    {
        TDocumentoRelatorio doc;
        QVERIFY(MontarRelatorioAvaliacao(doc, Avaliacao(3), QStringLiteral("LABORATÓRIO DE SALTOS")));
        doc.Gerar();
        const TPaginaRelatorio& p = doc.Pagina(1);
        // Numbers print plainly, the weight with one comma decimal, and the date as dd/MM/yyyy.
        const QVector<QPair<QString, QString>> esperado{{"cpLaboratorio", "LABORATÓRIO DE SALTOS"},
                                                        {"cpAvaliador", "JOÃO"},
                                                        {"cpAvaliacao", "17"},
                                                        {"cpAvaliado", "3"},
                                                        {"cpIdade", "25"},
                                                        {"cpModalidade", "FUTEBOL"},
                                                        {"cpGrupo", "1"},
                                                        {"cpTemporada", "2024"},
                                                        {"cpTipoSalto", "SALTO CONTRAMOVIMENTO"},
                                                        {"cpObs", "SEM OBSERVAÇÕES"},
                                                        {"cpObservacaoAvaliado", "CANHOTA"},
                                                        {"cpData", "10/03/2024"},
                                                        {"cpNomeAval", "ANA LIMA"},
                                                        {"cpSexo", "FEMININO"},
                                                        {"cpPosicao", "ZAGUEIRA"},
                                                        {"cpNomeGrupo", "EQUIPE A"},
                                                        {"cpApelido", "ANINHA"},
                                                        {"cpPeso", "70,0"}};
        for (const auto& e : esperado)
            QCOMPARE(Texto(p, e.first), e.second);
        for (const QString& fixo : {QStringLiteral("BREVAN - Orvalis 1.0"), QStringLiteral("Relatório de Avaliação"),
                                    QStringLiteral("Pág.:"), QStringLiteral("Tempo Solo"), QStringLiteral("(W/Kg)")})
            QVERIFY2(p.ContemTexto(fixo, Qt::CaseSensitive), qPrintable(fixo));
        // This label shows the date the document was generated, not the evaluation date.
        QCOMPARE(Texto(p, QStringLiteral("lbData")), FormatarData(doc.MomentoGeracao().date()));
        // The logo item must carry an image, not only a box.
        QVERIFY(!p.Item(QStringLiteral("imLogo"))->imagem.isNull());
    }

    // The chart is drawn at 740 x 340 from the jumps and shows in its 190 x 85 mm frame.
    void graficoNoQuadro()
    {
        TDocumentoRelatorio doc;
        QVERIFY(MontarRelatorioAvaliacao(doc, Avaliacao(25), QString()));
        doc.Gerar();
        const TItemRelatorio* g = doc.Pagina(1).Item(QStringLiteral("imGrafico"));
        QCOMPARE(g->imagem.size(), QSize(740, 340));
        QCOMPARE(g->caixa, QRectF(10, 81, 190, 85));
        // 25 categories, for the 25 jumps.
        QCOMPARE(grafico.EixoX.Itens[1].Categorias, 25);
        // Rendered at 4 px per mm: dark green bars inside the frame, none outside.
        const QImage img = ImagemPagina(doc.Pagina(1), 840);
        auto verdes = [&img](const QRect& r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    n += c.green() > 60 && c.red() < 40 && c.blue() < 40;
                }
            return n;
        };
        // The frame at 10, 81 mm with size 190 × 85 mm becomes 40, 324 px with size 760 × 340 px.
        QVERIFY(verdes(QRect(40, 324, 760, 340)) > 2000);
        // 670 px is 167.5 mm, just under the frame's bottom at 664 px. The band covers the table
        // down to 970 px.
        QCOMPARE(verdes(QRect(40, 670, 760, 300)), 0);
    }
};

QTEST_MAIN(TstRelatorioAvaliacao)
#include "tst_relatorioavaliacao.moc"
