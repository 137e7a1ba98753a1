// Printing a stored evaluation end to end: the report of a 25-jump evaluation read from a
// real data folder, shown in the preview by the browser's entry function, and written as PDF
// by orvalis-cli, read back with pdftotext and rendered with pdftoppm.
#include "browse/ui/imprimiravaliacao.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "fixture.h"
#include "report/ui/qrstandardpreview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// codigo stays -1 unless the program exits normally.
struct TSaida {
    int codigo = -1;
    QString out;
    QString err;
};

// Runs a program to completion (waiting at most 60 s) and keeps its exit code and both outputs,
// decoded as UTF-8.
TSaida Rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    TSaida s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Dark green chart pixels inside a rectangle.
int Verdes(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The "dark green" criterion is green above 60 with red and blue both below 40.
            n += c.green() > 60 && c.red() < 40 && c.blue() < 40;
        }
    return n;
}

}  // namespace

// Every test reads the data folder that initTestCase fills once, with evaluation 4 and its 25
// jumps.
class TstImprimirAvaliacao : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The folders are set to the temporary directory before any database is opened there.
        Pastas() = FormarPastas(m_dir.path());
        TfrmDM dm(m_dir.path());
        QVERIFY(dm.BancoPronto());
        QVERIFY(PreencherFixture(dm));
        // Static, so the jump data lives until the program ends.
        static TDados d;
        // Page 1 holds 20 jump rows, so 25 jumps give a two-page report.
        SaltosDeTeste(d, 4, 25);
        QString erro;
        QVERIFY2(dm.GravarAvaliacao(Cabecalho(4, 1, 1, 1, 26, QStringLiteral("F"), 61, QDate(2024, 7, 1)), d, &erro),
                 qPrintable(erro));
    }

    // The browser's entry: the preview opens on page 1 of 2 with the title, and the call
    // returns when it is closed.
    void previewDoNavegador()
    {
        // A fresh TfrmDM reads what initTestCase saved. FindKey makes evaluation 4 current, which
        // is what ImprimirAvaliacao(dm) prints when called without a number.
        TfrmDM dm(m_dir.path());
        QVERIFY(dm.tbAvaliacoes.FindKey({4}));
        QString titulo, info, total;
        // ImprimirAvaliacao blocks until the preview closes, so this zero-delay callback runs
        // inside its event loop. It finds the preview, waits for the page count, copies the texts
        // and closes the window so the call can return. If no preview appears, the strings stay
        // empty and the checks below fail.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TQRStandardPreview*>(w)) {
                    QTRY_VERIFY(p->isVisible());
                    titulo = p->windowTitle();
                    QTRY_COMPARE(p->cpTotalPag->text(), QStringLiteral("2"));
                    info = p->lbInformacao->text();
                    total = p->cpTotalPag->text();
                    p->close();
                }
        });
        QVERIFY(ImprimirAvaliacao(dm));
        QCOMPARE(titulo, QStringLiteral("Visualização de Relatório: Orvalis-Avaliação4"));
        QCOMPARE(info, QStringLiteral("Página 1 de 2"));
        QCOMPARE(total, QStringLiteral("2"));
    }

    void previewDeAvaliacaoInexistente()
    {
        TfrmDM dm(m_dir.path());
        TDialogosRoteiro roteiro;
        // One scripted OK for each message expected. The recorded texts are compared afterwards.
        roteiro.Responder(mbOK);
        QVERIFY(!ImprimirAvaliacao(dm, 99));
        QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Avaliação 99 não encontrada")});
        // No evaluation at all: nothing to print.
        QTemporaryDir vazia;
        // An empty temporary folder gives a database with no evaluations.
        TfrmDM dmVazio(vazia.path());
        // Cleared so that Textos holds only the second call's message.
        roteiro.Limpar();
        roteiro.Responder(mbOK);
        QVERIFY(!ImprimirAvaliacao(dmVazio));
        QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Erro ao criar relatório!")});
    }

    void pdfPelaLinhaDeComando()
    {
        const QString arquivo = m_dir.filePath(QStringLiteral("Orvalis-Avaliação4.pdf"));
        // Arguments: data folder, the pdf command, evaluation 4, and the output path, named after
        // the report title.
        const TSaida s = Rodar(QStringLiteral(ORVALIS_CLI), {QStringLiteral("--pasta"), m_dir.path(),
                                                             QStringLiteral("pdf"), QStringLiteral("4"), arquivo});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        // Success also requires an empty stderr.
        QCOMPARE(s.err, QString());

        const TSaida info = Rodar(QStringLiteral("pdfinfo"), {arquivo});
        // Two pages, each 595 × 841 or 842 pts, which is A4.
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info.out));
        QVERIFY2(info.out.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info.out));
        QVERIFY(info.out.contains(QStringLiteral("Orvalis-Avaliação4")));

        const TSaida texto =
            Rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        // pdftotext separates pages with form feeds.
        const QStringList paginas = texto.out.split(QLatin1Char('\f'));
        QVERIFY(paginas.size() >= 2);
        for (const QString& t : {QStringLiteral("Relatório de Avaliação"), QStringLiteral("BREVAN - Orvalis 1.0"),
                                 QStringLiteral("Realizada em:"), QStringLiteral("ANA LIMA"),
                                 QStringLiteral("EQUIPE A"), QStringLiteral("Tempo Solo"), QStringLiteral("(W/Kg)"),
                                 QStringLiteral("01/07/2024"), QStringLiteral("16,25")})
            QVERIFY2(paginas.at(0).contains(t), qPrintable(t));
        // Continuation pages carry their own caption, and the first page's caption must not appear
        // on them.
        QVERIFY(paginas.at(1).contains(QStringLiteral("Realixada em:")));
        QVERIFY(!paginas.at(1).contains(QStringLiteral("Realizada em:")));
        // Jump 25 (contact 225 ms) is on page 2, not on page 1.
        QVERIFY(paginas.at(1).contains(QRegularExpression(QStringLiteral("\\b25\\s+225\\b"))));
        // Page 1 ends at jump 20, so 20 is on it and 21 is not.
        QVERIFY(!paginas.at(0).contains(QRegularExpression(QStringLiteral("\\b21\\s+221\\b"))));
        QVERIFY(paginas.at(0).contains(QRegularExpression(QStringLiteral("\\b20\\s+220\\b"))));

        // Page 1 at 40 dpi (1.575 px per mm): the chart's bars inside its frame (x 10..200,
        // y 81..166 mm), nothing green in the table below it.
        const QString prefixo = m_dir.filePath(QStringLiteral("p"));
        QCOMPARE(Rodar(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                        QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), arquivo, prefixo})
                     .codigo,
                 0);
        const QImage img(prefixo + QStringLiteral("-1.png"));
        QVERIFY(!img.isNull());
        // Pixels per mm come from the image width over A4's 210 mm: 40 dpi gives about 331 px, or
        // 1.575 px/mm.
        const double s1 = img.width() / 210.0;
        // The chart frame runs 10..200 mm across and 81..166 mm down, and must hold more than 200
        // green pixels.
        QVERIFY(Verdes(img, QRect(qRound(10 * s1), qRound(81 * s1), qRound(190 * s1), qRound(85 * s1))) > 200);
        // Below 170 mm is the table, with no green at all.
        QCOMPARE(Verdes(img, QRect(0, qRound(170 * s1), img.width(), img.height() - qRound(170 * s1))), 0);
        // The header above 80 mm also has no green.
        QCOMPARE(Verdes(img, QRect(0, 0, img.width(), qRound(80 * s1))), 0);
    }

    void pdfComFalha_data()
    {
        QTest::addColumn<QString>("avaliacao");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("mensagem");
        // Every case must exit with code 2.
        QTest::newRow("avaliação inexistente") << "99"
                                               << "r.pdf"
                                               << "Avaliação 99 não encontrada";
        QTest::newRow("pasta inexistente") << "1"
                                           << "nao/existe/r.pdf"
                                           << "nao/existe/r.pdf";
        QTest::newRow("número inválido") << "x"
                                         << "r.pdf"
                                         << "uso: pdf N ARQUIVO";
    }
    // Each case writes into its own empty folder. The program must print exactly one line on
    // stderr containing the message and leave no file or folder behind.
    void pdfComFalha()
    {
        QFETCH(QString, avaliacao);
        QFETCH(QString, destino);
        QFETCH(QString, mensagem);
        QTemporaryDir saida;
        const QString arquivo = saida.filePath(destino);
        const TSaida s = Rodar(QStringLiteral(ORVALIS_CLI),
                               {QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("pdf"), avaliacao, arquivo});
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(s.err.contains(mensagem), qPrintable(s.err));
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_MAIN(TstImprimirAvaliacao)
#include "tst_imprimiravaliacao.moc"
