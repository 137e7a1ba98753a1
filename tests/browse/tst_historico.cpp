// An athlete's history: order by date then number, the jump-type choice, the table's texts,
// an unknown athlete, and the chart image of a known history (axis, points, gaps).
#include "browse/historicoavaliado.h"
#include "fixturahistorico.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

// One database is filled in initTestCase and shared by every test. Slots run in declaration order,
// so the athlete that avaliadoDesconhecido adds is still there for the tests after it, although
// grafico and graficoVazio build their rows by hand and never read it.
class TstHistorico : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Owned by hand. cleanupTestCase deletes it, and that runs before m_dir's destructor removes
    // the folder the database lives in.
    TfrmDM* m_dm = nullptr;

    // Reduces rows to their evaluation numbers, so a single QCOMPARE checks both which rows came
    // back and in what order.
    static QList<int> Numeros(const QVector<TLinhaHistorico>& l)
    {
        QList<int> r;
        for (const TLinhaHistorico& x : l)
            r << x.Avaliacao;
        return r;
    }

private slots:
    void initTestCase()
    {
        m_dm = new TfrmDM(m_dir.path());
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        // The fixture's error text becomes the failure message, so a broken fixture says why
        // instead of failing later tests obscurely.
        QVERIFY2(PreencherHistorico(*m_dm, &erro), qPrintable(erro));
    }
    void cleanupTestCase() { delete m_dm; }

    void ordemETipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("numeros");
        // Three on 10/03/2025 come by number, after the earlier dates.
        QTest::newRow("todos") << int(TODOS_OS_TIPOS) << QList<int>{2, 5, 1, 3, 6};
        QTest::newRow("agachado") << 2 << QList<int>{2, 3};
        QTest::newRow("contramovimento") << 1 << QList<int>{1};
        QTest::newRow("sem tipo") << 0 << QList<int>{5};
        // Code 9 is no longer a known type, but its evaluation still filters under that code.
        QTest::newRow("tipo excluído") << 9 << QList<int>{6};
        // A type the athlete never jumped gives an empty list, not an error.
        QTest::newRow("tipo que ela não tem") << 4 << QList<int>{};
    }
    void ordemETipos()
    {
        QFETCH(int, tipo);
        QFETCH(QList<int>, numeros);
        THistoricoAvaliado h;
        QString erro;
        // Each data row reads the history again, so no row depends on another row's state.
        QVERIFY2(h.Ler(*m_dm, 1, &erro), qPrintable(erro));
        QCOMPARE(Numeros(h.Linhas(tipo)), numeros);
    }

    void listaDeTipos()
    {
        THistoricoAvaliado h;
        QVERIFY(h.Ler(*m_dm, 1));
        QStringList nomes;
        QList<int> codigos;
        for (const TTipoHistorico& t : h.Tipos()) {
            nomes << t.Nome;
            codigos << t.Codigo;
        }
        // The expected lists pair names and codes position by position: the two parenthesised
        // names come first and the named types follow in name order.
        QCOMPARE(nomes, (QStringList{"(sem tipo)", "(tipo 9)", "SALTO AGACHADO", "SALTO CONTRAMOVIMENTO"}));
        QCOMPARE(codigos, (QList<int>{0, 9, 2, 1}));
        QCOMPARE(h.NomeTipo(TODOS_OS_TIPOS), QStringLiteral("Todos os tipos"));
        QCOMPARE(h.Avaliado().Nome, QStringLiteral("MARIA DAS DORES"));
        QCOMPARE(h.Avaliado().Sexo, QStringLiteral("FEMININO"));
    }

    void textosDaTabela()
    {
        THistoricoAvaliado h;
        QVERIFY(h.Ler(*m_dm, 1));
        QCOMPARE(TitulosHistorico(), (QStringList{"Avaliação", "Data", "Tipo do Salto", "Saltos", "Altura Máxima",
                                                  "Altura Média", "CV %"}));
        // Todas gives the all-types order 2, 5, 1, 3, 6. Index 1 is therefore evaluation 5, index
        // 2 is 1, index 3 is 3, and index 4 is 6.
        const QVector<TLinhaHistorico> l = h.Todas();
        // 30, 32, 34: deviation 2, CV 6,25; one jump has no CV; a mean of 0 neither.
        QCOMPARE(TextosLinhaHistorico(l.at(2)),
                 (QStringList{"1", "10/03/2025", "SALTO CONTRAMOVIMENTO", "3", "34,0", "32,0", "6,25"}));
        QCOMPARE(TextosLinhaHistorico(l.at(3)),
                 (QStringList{"3", "10/03/2025", "SALTO AGACHADO", "1", "28,0", "28,0", ""}));
        QCOMPARE(TextosLinhaHistorico(l.at(1)), (QStringList{"5", "01/02/2025", "", "2", "0,0", "0,0", ""}));
        // Evaluation 6 keeps type 9 but its type cell is empty, while Tipos still lists it as
        // "(tipo 9)".
        QCOMPARE(TextosLinhaHistorico(l.at(4)).at(2), QString());  // deleted type: no name
    }

    void avaliadoDesconhecido()
    {
        THistoricoAvaliado h;
        QString erro;
        QVERIFY(!h.Ler(*m_dm, 77, &erro));
        QCOMPARE(erro, QStringLiteral("Avaliado 77 não encontrado"));
        // A failed read leaves no rows behind.
        QVERIFY(h.Todas().isEmpty());
        // An athlete without evaluations has an empty history, not an error.
        TTabela& t = m_dm->tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), 3);
        t.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("NOVATO"));
        // Post must succeed before the read below can find athlete 3. The row then stays in the
        // shared database.
        QVERIFY(t.Post());
        QVERIFY(h.Ler(*m_dm, 3, &erro));
        QVERIFY(h.Todas().isEmpty());
        QVERIFY(h.Tipos().isEmpty());
    }

    // Best 40, 45, 50 and mean 35, 40, 45, then an evaluation without jumps: the height axis
    // runs 35..50 by the bar chart's rules, every point sits at its slot's centre at its
    // height, and the empty evaluation leaves its slot without a point.
    void grafico()
    {
        // The fourth row keeps the default values, so it stands for an evaluation without jumps.
        // Dates 10..13 January appear as dd/MM/yy categories.
        QVector<TLinhaHistorico> linhas(4);
        const double maximas[] = {40, 45, 50};
        const double medias[] = {35, 40, 45};
        for (int i = 0; i < 4; ++i) {
            linhas[i].Avaliacao = i + 1;
            linhas[i].Data = QDate(2025, 1, 10 + i);
            if (i < 3) {
                linhas[i].Saltos = 3;
                linhas[i].AlturaMax = maximas[i];
                linhas[i].AlturaMedia = medias[i];
            }
        }
        TGraficoLinhas g = GraficoHistorico(linhas);
        QCOMPARE(g.Titulo, QStringLiteral("Altura (cm)"));
        QCOMPARE(g.Categorias, (QStringList{"10/01/25", "11/01/25", "12/01/25", "13/01/25"}));
        QImage img = CriarSuperficieGrafico(740, 340);
        DesenharGraficoLinhas(img, g);
        // The range and the layout are compared after drawing, on the same object that was drawn.
        QCOMPARE(g.Minimo, 35.0);
        QCOMPARE(g.Maximo, 50.0);
        const TLayoutGrafico& L = g.Layout;
        QCOMPARE(L.y0, 23);
        // The plot is 340 - 23 - 15 = 302 px tall.
        QCOMPARE(L.Altura, 340 - 23 - 15);
        QCOMPARE(L.Largura, 740 - L.x0 - 5);

        // Forces alpha to opaque, so pixel reads compare cleanly with the opaque colour constants.
        auto cor = [&](int x, int y) { return img.pixel(x, y) | 0xFF000000u; };
        QCOMPARE(cor(L.x0, L.y0), 0xFF000000u);  // frame
        QCOMPARE(cor(L.x0 + L.Largura - 1, L.y0 + L.Altura - 1), 0xFF000000u);
        // xs is the width of one of the 4 slots; escala is pixels per cm over the 15 cm span from
        // 35 to 50.
        const double xs = L.Largura / 4.0;
        const int yb = L.y0 + L.Altura - 1;
        const double escala = L.Altura / 15.0;
        for (int k = 0; k < 3; ++k) {
            const int x = L.x0 + qRound((k + 0.5) * xs);
            // For 50 cm: escala is 302 / 15, so the offset is 15 × 302 / 15 = 302. yb - 302 = y0 -
            // 1, which std::max lifts back onto the frame at y0.
            const int yMax = std::max(L.y0, yb - qRound((maximas[k] - 35) * escala));
            const int yMed = yb - qRound((medias[k] - 35) * escala);
            QCOMPARE(PontoGraficoLinhas(g, k, maximas[k]), QPoint(x, yMax));
            // The top point touches the frame; its marker shows just below it.
            QCOMPARE(cor(x, std::max(yMax, L.y0 + 1)), COR_LINHA_1);
            // Mean 35 maps to yb, on the frame's bottom edge, so that marker is sampled two pixels
            // higher.
            QCOMPARE(cor(x, std::min(yMed, yb - 2)), COR_LINHA_2);
        }
        // The fourth slot's centre column must show neither line colour anywhere strictly inside
        // the frame.
        const int x4 = L.x0 + qRound(3.5 * xs);
        for (int y = L.y0 + 1; y < yb; ++y)
            QVERIFY2(cor(x4, y) != COR_LINHA_1 && cor(x4, y) != COR_LINHA_2, qPrintable(QString::number(y)));
        // Value labels left of the plot and dates under it are drawn in black.
        auto temTinta = [&](const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(img.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        // This strip at the plot's top left is where the highest value's label sits.
        QVERIFY(temTinta(QRect(0, L.y0 - 2, L.x0 - 2, 10)));
        // A 40 px band centred under the first slot, just below the frame, holds its date.
        QVERIFY(temTinta(QRect(L.x0 + int(xs) / 2 - 20, L.y0 + L.Altura + 1, 40, 12)));
        QVERIFY(temTinta(QRect(300, 5, 140, 14)));  // title
    }

    void graficoVazio()
    {
        // With no rows, drawing over a red surface must give exactly a fresh surface, so the whole
        // image is repainted even when there is nothing to plot.
        TGraficoLinhas g = GraficoHistorico({});
        QImage img = CriarSuperficieGrafico(300, 200);
        img.fill(Qt::red);
        DesenharGraficoLinhas(img, g);
        QImage branca = CriarSuperficieGrafico(300, 200);
        QCOMPARE(img, branca);
    }
};

int main(int argc, char** argv)
{
    // The tests draw only on QImage, so a QGuiApplication is enough and no widgets are needed.
    QGuiApplication app(argc, argv);
    TstHistorico t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_historico.moc"
