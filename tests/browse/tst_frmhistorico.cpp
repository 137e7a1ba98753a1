// The summary line under the browser's jumps grid, the history window opened from the
// browser (button and double click on the name), its jump-type list, saving its chart, and
// the printed history read back from a PDF with pdftotext.
#include "browse/historicoavaliado.h"
#include "browse/modelohistorico.h"
#include "browse/relatoriohistorico.h"
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmhistoricoavaliado.h"
#include "common/dialogosroteiro.h"
#include "fixturahistorico.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// One data module, filled once in initTestCase, is shared by every test in this class. A test that
// adds rows builds its own module in its own folder.
class TstFrmHistorico : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmDM> m_dm;

    // Returns the display text of column c for every row, in the model's order.
    static QStringList Coluna(const QAbstractItemModel* m, int c)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }

    // The -layout option keeps each table row on one line, which the regular expression below
    // depends on. The "-" argument sends the text to standard output. If the tool cannot start or
    // run, the result is empty and the text checks fail.
    static QString PdfTexto(const QString& arquivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        m_dm.reset(new TfrmDM(m_dir.path()));
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        QVERIFY2(PreencherHistorico(*m_dm, &erro), qPrintable(erro));
    }

    // The line follows the current evaluation.
    void linhaDeResumo()
    {
        TfrmConsulta c(*m_dm);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // The summary may be filled in after the window shows, hence QTRY.
        QTRY_VERIFY(c.lbResumo->text().startsWith(
            QStringLiteral("Saltos 2   Altura máx. 33,0 cm, média 32,0 cm, DP 1,4 cm, CV 4,42 %")));
        QVERIFY(c.btHistorico->isEnabled());
        // Moving the data module's current evaluation to 1 must update the line without any click
        // in the grid.
        QVERIFY(m_dm->tbAvaliacoes.FindKey({1}));
        QTRY_VERIFY(c.lbResumo->text().startsWith(
            QStringLiteral("Saltos 3   Altura máx. 34,0 cm, média 32,0 cm, DP 2,0 cm, CV 6,25 %")));
        QVERIFY(c.lbResumo->text().contains(QStringLiteral("IFR máx. 1,70, médio 1,60")));
    }

    // Opened by the button for the current evaluation's athlete and by a double click on
    // the name; the list narrows the table and the chart.
    void janelaDoHistorico()
    {
        TfrmConsulta c(*m_dm);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
        QStringList vistas;
        // ExecutarHistorico gets the history window in place of its modal loop. It shows the
        // window, records what it displays, and returns 0.
        c.ExecutarHistorico = [&](TfrmHistoricoAvaliado* h) {
            h->show();
            vistas << h->lbAvaliado->text();
            QStringList tipos;
            for (int i = 0; i < h->cbTipo->count(); ++i)
                tipos << h->cbTipo->itemText(i);
            // The type list is recorded only when it differs, so a wrong list shows up in the
            // comparison below.
            if (tipos
                != QStringList{"Todos os tipos", "(sem tipo)", "(tipo 9)", "SALTO AGACHADO", "SALTO CONTRAMOVIMENTO"})
                vistas << tipos.join(QLatin1Char('|'));
            const QAbstractItemModel* m = h->dbHistorico->model();
            // It opens on the type of the evaluation it came from (3: SALTO AGACHADO), and
            // the chart's title names the type and the athlete.
            vistas << h->cbTipo->currentText() + QLatin1Char(':') + Coluna(m, 0).join(QLatin1Char(','));
            vistas << h->imGrafico->Titulo();
            h->cbTipo->setCurrentIndex(0);
            vistas << Coluna(m, 0).join(QLatin1Char(','));
            h->cbTipo->setCurrentIndex(h->cbTipo->findText(QStringLiteral("SALTO AGACHADO")));
            // The text after "/" is column 6 for evaluations 2 and 3. The trailing comma comes
            // from an empty last cell.
            vistas << Coluna(m, 0).join(QLatin1Char(',')) + QLatin1Char('/') + Coluna(m, 6).join(QLatin1Char(','));
            const QImage img = h->ImagemGrafico();
            // Records "1" when the chart image has the picture control's size.
            vistas << QString::number(img.size() == h->imGrafico->size());
            return 0;
        };
        QTest::mouseClick(c.btHistorico, Qt::LeftButton);
        QCOMPARE(vistas, (QStringList{"1 - MARIA DAS DORES (MARIA)   ·   VOLEIBOL   ·   LEVANTADORA",
                                      "SALTO AGACHADO:2,3", "SALTO AGACHADO - MARIA DAS DORES", "2,5,1,3,6",
                                      "2,3/5,44,", "1"}));

        // A double click on JOSE's name opens his history.
        vistas.clear();
        // Finds the row whose column 0 holds "4", wherever the grid's order puts it.
        int linha = -1;
        for (int i = 0; i < c.dbAvaliacoes->model()->rowCount(); ++i)
            if (c.dbAvaliacoes->model()->index(i, 0).data().toString() == QLatin1String("4"))
                linha = i;
        QVERIFY(linha >= 0);
        const QRect r = c.dbAvaliacoes->visualRect(c.dbAvaliacoes->model()->index(linha, 1));
        // A single click comes first so that the double click lands on a current, selected row.
        QTest::mouseClick(c.dbAvaliacoes->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(c.dbAvaliacoes->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(!vistas.isEmpty());
        QCOMPARE(vistas.first(), QStringLiteral("2 - JOSE   ·   VOLEIBOL   ·   LEVANTADORA"));
    }

    void salvarGrafico_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<QByteArray>("formato");
        // Type 1 saves as PNG and type 2 as JPEG. The extension is added to a name typed without
        // one.
        QTest::newRow("PNG") << 1 << ".png" << QByteArray("png");
        QTest::newRow("JPEG") << 2 << ".jpg" << QByteArray("jpeg");
    }
    void salvarGrafico()
    {
        QFETCH(int, tipo);
        QFETCH(QString, extensao);
        QFETCH(QByteArray, formato);
        // The window is built directly for athlete 1, without going through the browser.
        TfrmHistoricoAvaliado h(*m_dm, 1);
        QVERIFY(h.Carregado());
        h.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h));
        TDialogosRoteiro roteiro;
        const QString nome = m_dir.filePath(QStringLiteral("grafico"));
        roteiro.ResponderArquivo(nome, tipo);
        h.btSalvar->click();
        // Only the queued save dialog may appear. Any other dialog counts as unexpected.
        QVERIFY(!roteiro.HouveInesperada());
        QImageReader leitor(nome + extensao);
        QCOMPARE(leitor.format(), formato);
        // The file is saved at the picture control's size.
        QCOMPARE(leitor.size(), h.imGrafico->size());
    }

    void avaliadoDesconhecido()
    {
        // Athlete 99 is not in the data, so the window does not load and reports the missing
        // number.
        TfrmHistoricoAvaliado h(*m_dm, 99);
        QVERIFY(!h.Carregado());
        QCOMPARE(h.Erro(), QStringLiteral("Avaliado 99 não encontrado"));
    }

    // One page holds the header, the chart and up to 29 rows; a longer table goes on.
    void paginaImpressa()
    {
        THistoricoAvaliado h;
        QVERIFY(h.Ler(*m_dm, 1));
        TDocumentoRelatorio doc;
        MontarRelatorioHistorico(doc, h, TODOS_OS_TIPOS, QStringLiteral("LABORATORIO DE TESTE"));
        // Gerar lays out the pages that NumPaginas, Pagina and GravarPdf then read.
        doc.Gerar();
        QCOMPARE(doc.NumPaginas(), 1);
        QVERIFY(doc.Pagina(1).Item(QStringLiteral("imGrafico")));
        const QString arquivo = m_dir.filePath(QStringLiteral("historico.pdf"));
        QString erro;
        QVERIFY2(GravarPdf(doc, arquivo, &erro), qPrintable(erro));
        const QString t = PdfTexto(arquivo);
        for (const QString& s :
             {QStringLiteral("LABORATORIO DE TESTE"), QStringLiteral("Histórico do Avaliado"),
              QStringLiteral("Avaliado: 1 - MARIA DAS DORES"), QStringLiteral("Apelido: MARIA"),
              QStringLiteral("Tipo do Salto: Todos os tipos"), QStringLiteral("Avaliações: 5"),
              QStringLiteral("Altura Máxima"), QStringLiteral("CV %"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(t.contains(s), qPrintable(s));
        // Spacing between the columns varies with the layout, so \s+ separates the fields.
        QVERIFY(t.contains(QRegularExpression(
            QStringLiteral("\\b1\\s+10/03/2025\\s+SALTO CONTRAMOVIMENTO\\s+3\\s+34,0\\s+32,0\\s+6,25"))));
        // The rows keep the window's order: 2 (January) before 5 (February) before 1.
        QVERIFY(t.indexOf(QStringLiteral("05/01/2025")) < t.indexOf(QStringLiteral("01/02/2025")));
        QVERIFY(t.indexOf(QStringLiteral("01/02/2025")) < t.indexOf(QStringLiteral("10/03/2025")));

        // Type 2 is the type whose label prints as SALTO AGACHADO, so the other type's rows must
        // disappear.
        MontarRelatorioHistorico(doc, h, 2, QString());
        doc.Gerar();
        QVERIFY(GravarPdf(doc, arquivo, &erro));
        const QString t2 = PdfTexto(arquivo);
        QVERIFY(t2.contains(QStringLiteral("Tipo do Salto: SALTO AGACHADO")));
        QVERIFY(!t2.contains(QStringLiteral("SALTO CONTRAMOVIMENTO")));
    }

    void paginasDeUmaTabelaLonga()
    {
        QTemporaryDir dir;
        TfrmDM dm(dir.path());
        QString erro;
        QVERIFY(PreencherHistorico(dm, &erro));
        for (int n = 7; n < 7 + 76; ++n)  // 5 + 76 = 81 rows: 29 + 47 + 5
            QVERIFY(GravarHistorico(dm, n, 1, QDate(2026, 1, 1).addDays(n), 1, {30}, &erro));
        THistoricoAvaliado h;
        QVERIFY(h.Ler(dm, 1));
        QCOMPARE(h.Todas().size(), 81);
        TDocumentoRelatorio doc;
        MontarRelatorioHistorico(doc, h, TODOS_OS_TIPOS, QString());
        doc.Gerar();
        QCOMPARE(doc.NumPaginas(), 3);
        const QString arquivo = dir.filePath(QStringLiteral("longo.pdf"));
        QVERIFY(GravarPdf(doc, arquivo, &erro));
        // pdftotext separates pages with a form feed.
        const QStringList paginas = PdfTexto(arquivo).split(QLatin1Char('\f'));
        // A form feed after the last page can leave an extra empty piece, so the count is at least
        // 3, not exactly 3.
        QVERIFY(paginas.size() >= 3);
        QVERIFY(paginas.at(2).contains(QStringLiteral("Página 3 de 3")));
        QVERIFY(paginas.at(2).contains(QStringLiteral("Avaliado: 1 - MARIA DAS DORES")));
        // The last evaluation (82, 24/03/2026) is on the last page only.
        QVERIFY(paginas.at(2).contains(QStringLiteral("24/03/2026")));
        QVERIFY(!paginas.at(1).contains(QStringLiteral("24/03/2026")));
    }
};

int main(int argc, char** argv)
{
    // The widgets under test need a QApplication before qExec runs the tests.
    QApplication app(argc, argv);
    TstFrmHistorico t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_frmhistorico.moc"
