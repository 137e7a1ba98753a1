// The group report over a real data folder: the ranked rows against figures worked out here
// from the stored heights (an athlete with one evaluation in the period, one with three and
// earlier ones, one outside the period or the group, two with equal best heights), its
// refusals, the text file's bytes, the workbook and the PDF read back, and orvalis-cli grupo.
#include "browse/exportargrupo.h"
#include "browse/paginasgrupo.h"
#include "browse/relatoriogrupo.h"
#include "fixturagrupo.h"
#include "leitorplanilha.h"
#include "report/documentorelatorio.h"
#include "report/gravadorpdf.h"
#include "store/untDM.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <initializer_list>

namespace {

double Media(const QVector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s / v.size();
}

double DesvioAmostral(const QVector<double>& v)
{
    const double m = Media(v);
    double s = 0;
    for (double x : v)
        s += (x - m) * (x - m);
    return std::sqrt(s / (v.size() - 1));
}

}  // namespace

class TstRelatorioGrupo : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    TRelatorioGrupo Ler(int tipo, QString* erro = nullptr)
    {
        TfrmDM dm(m_dir.path());
        TRelatorioGrupo r;
        TFiltroGrupo f{1, tipo, MAR1, MAR31};
        const bool ok = r.Ler(dm, f, erro);
        return ok ? r : TRelatorioGrupo();
    }

    struct TSaida {
        int codigo = -1;
        QString out, err;
    };
    TSaida Rodar(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(ORVALIS_CLI), QStringList{QStringLiteral("--pasta"), m_dir.path()} + args);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        TfrmDM dm(m_dir.path());
        QVERIFY(dm.BancoPronto());
        QString erro;
        QVERIFY2(PreencherGrupo(dm, &erro), qPrintable(erro));
    }

    void linhasOrdenadasComVariacaoEEscore()
    {
        QString erro;
        const TRelatorioGrupo r = Ler(1, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(r.NomeGrupo(), QStringLiteral("VÔLEI ADULTO FEMININO"));
        QCOMPARE(r.NomeTipo(), QStringLiteral("CMJ"));
        const QVector<TLinhaGrupo>& l = r.Linhas();
        QCOMPARE(l.size(), 3);  // CAIO is neither in the period nor in the group
        // BIA's latest CMJ (20/03: 38, 36) against her CMJ before it (12/03: best 41).
        QCOMPARE(l.at(0).Nome, QStringLiteral("BIA"));
        QCOMPARE(l.at(0).Avaliacao, 4);
        QCOMPARE(l.at(0).Posicao, 1);
        QCOMPARE(l.at(0).Saltos, 2);
        QCOMPARE(*l.at(0).AlturaMax, 38.0);
        QCOMPARE(*l.at(0).AlturaMedia, 37.0);
        QCOMPARE(l.at(0).AvaliacaoAnterior, 3);
        QCOMPARE(*l.at(0).VariacaoCm, -3.0);
        QVERIFY(std::fabs(*l.at(0).VariacaoPct - 100.0 * (38 - 41) / 41) < 1e-9);
        QVERIFY(std::fabs(*l.at(0).PotenciaKgMax - 38 * 1.5) < 1e-9);
        // ANA and DUDA share the second place, by name; neither has an earlier evaluation.
        QCOMPARE(l.at(1).Nome, QStringLiteral("ANA"));
        QCOMPARE(l.at(2).Nome, QStringLiteral("DUDA"));
        QCOMPARE(l.at(1).Posicao, 2);
        QCOMPARE(l.at(2).Posicao, 2);
        QVERIFY(!l.at(1).VariacaoCm && !l.at(2).VariacaoPct);
        // The group's mean and sample deviation of best heights, and each z-score.
        const QVector<double> melhores{38, 34, 34};
        QVERIFY(std::fabs(*r.Media() - Media(melhores)) < 1e-9);
        QVERIFY(std::fabs(*r.DesvioPadrao() - DesvioAmostral(melhores)) < 1e-9);
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::fabs(*l.at(i).EscoreZ - (melhores.at(i) - Media(melhores)) / DesvioAmostral(melhores)) < 1e-9);
        QCOMPARE(TextosLinhaGrupo(l.at(0)).mid(6),
                 (QStringList{"38,0", "37,0", "3,82", "1,89", "57,00", "-3,0", "-7,3", "1,15"}));
    }

    void todosOsTiposTomamAUltimaDeQualquerTipo()
    {
        const TRelatorioGrupo r = Ler(GRUPO_TODOS_OS_TIPOS);
        QCOMPARE(r.NomeTipo(), QStringLiteral("Todos os tipos"));
        QCOMPARE(r.Linhas().size(), 3);
        // BIA's latest is now her SJ (25/03), with no earlier SJ to weigh it against.
        const TLinhaGrupo& bia = r.Linhas().last();
        QCOMPARE(bia.Nome, QStringLiteral("BIA"));
        QCOMPARE(bia.Avaliacao, 6);
        QVERIFY(!bia.VariacaoCm);
    }

    void umAvaliadoSemEscore()
    {
        TfrmDM dm(m_dir.path());
        TRelatorioGrupo r;
        QVERIFY(r.Ler(dm, {1, 1, QDate(2025, 3, 10), QDate(2025, 3, 10)}));
        QCOMPARE(r.Linhas().size(), 1);
        QVERIFY(r.Media() && !r.DesvioPadrao() && !r.Linhas().at(0).EscoreZ);
        QVERIFY(r.Ler(dm, {1, 1, QDate(2024, 1, 1), QDate(2024, 1, 31)}));
        QVERIFY(r.Linhas().isEmpty() && !r.Media());
    }

    void recusas_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("grupo") << 99 << 1 << MAR1 << "Grupo 99 não encontrado";
        QTest::newRow("tipo") << 1 << 9 << MAR1 << "Tipo de salto 9 não encontrado";
        QTest::newRow("datas") << 1 << 1 << QDate(2025, 4, 2)
                               << "A data inicial (02/04/2025) é posterior à final (31/03/2025)";
    }
    void recusas()
    {
        QFETCH(int, grupo);
        QFETCH(int, tipo);
        QFETCH(QDate, de);
        QFETCH(QString, mensagem);
        TfrmDM dm(m_dir.path());
        TRelatorioGrupo r;
        QString erro;
        QVERIFY(!r.Ler(dm, {grupo, tipo, de, MAR31}, &erro));
        QCOMPARE(erro, mensagem);
    }

    void arquivos()
    {
        const TRelatorioGrupo r = Ler(1);
        // The text file: Windows-1252, CR LF, the heading line, numbers with a comma.
        const QByteArray csv = MontarCsvGrupo(r);
        QVERIFY(csv.startsWith("Posi\xe7\xe3o;Avaliado;Nome;Avalia\xe7\xe3o;Data;Saltos;"));
        const QList<QByteArray> linhas = csv.split('\n');
        QCOMPARE(linhas.size(), 5);  // heading, three rows, the empty rest after the last CR LF
        QVERIFY(linhas.at(1).startsWith("1;2;BIA;4;20/03/2025;2;38;37;"));
        QVERIFY(linhas.at(1).endsWith("\r"));

        // The workbook: numbers as numbers, the group's figures under the table.
        const QString xlsx = m_dir.filePath(QStringLiteral("grupo.xlsx"));
        QString erro;
        QVERIFY2(GravarXlsxGrupo(r, xlsx, &erro), qPrintable(erro));
        const QJsonObject p = LerPlanilha(xlsx, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(Celula(p, "Grupo", "C2").value("v").toString(), QStringLiteral("BIA"));
        QCOMPARE(Celula(p, "Grupo", "G2").value("v").toDouble(), 38.0);
        QCOMPARE(Celula(p, "Grupo", "L2").value("v").toDouble(), -3.0);
        QVERIFY(Celula(p, "Grupo", "L3").value("v").toVariant().isNull());  // no change: nothing written
        QCOMPARE(Celula(p, "Grupo", "C6").value("v").toString(), QStringLiteral("Média da Altura Máxima (cm)"));
        QVERIFY(std::fabs(Celula(p, "Grupo", "G6").value("v").toDouble() - Media({38, 34, 34})) < 1e-9);

        // The PDF, read back as text: the header and the rows in rank order.
        TDocumentoRelatorio doc;
        MontarRelatorioGrupo(doc, r, QStringLiteral("LAB TESTE"));
        doc.Gerar();
        const QString pdf = m_dir.filePath(QStringLiteral("grupo.pdf"));
        QVERIFY2(GravarPdf(doc, pdf, &erro), qPrintable(erro));
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(t.waitForFinished(30000));
        const QString texto = QString::fromUtf8(t.readAllStandardOutput());
        for (const char* s : {"LAB TESTE", "Relatório do Grupo", "Grupo: 1 - VÔLEI ADULTO FEMININO",
                              "Período: 01/03/2025 a 31/03/2025", "Média da Altura Máxima: 35,3 cm", "Página 1 de 1"})
            QVERIFY2(texto.contains(QString::fromUtf8(s)), s);
        QVERIFY(texto.indexOf(QStringLiteral("BIA")) < texto.indexOf(QStringLiteral("ANA")));
        QVERIFY(texto.indexOf(QStringLiteral("ANA")) < texto.indexOf(QStringLiteral("DUDA")));
    }

    void paginasDeUmGrupoGrande()
    {
        // The chart takes at most half of the first page; the table carries on, the pages
        // holding every row and no page more than needed.
        for (int n : {0, 1, 25, 40, 100, 300}) {
            const int p = PaginasRelatorioGrupo(n);
            const int p1 = LinhasGrupoP1(n);
            QVERIFY2(p1 > 10, qPrintable(QString::number(n)));
            QVERIFY(n <= p1 + (p - 1) * GRUPO_LINHAS_P2);
            QVERIFY(p == 1 || n > p1 + (p - 2) * GRUPO_LINHAS_P2);
        }
        QCOMPARE(PaginasRelatorioGrupo(3), 1);
        QVERIFY(PaginasRelatorioGrupo(100) > 1);
    }

    void linhaDeComando_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("saida");
        QTest::newRow("tabela") << QStringList{"grupo", "1", "--tipo", "1", "--de", "01/03/2025", "--ate", "31/03/2025"}
                                << 0 << "1;2;BIA;4;20/03/2025;2;38;37;";
        QTest::newRow("grupo desconhecido") << QStringList{"grupo", "99"} << 2 << "Grupo 99 não encontrado";
        QTest::newRow("tipo desconhecido")
            << QStringList{"grupo", "1", "--tipo", "9"} << 2 << "Tipo de salto 9 não encontrado";
        QTest::newRow("data") << QStringList{"grupo", "1", "--de", "31/02/2025"} << 2 << "--de pede uma data";
        QTest::newRow("sem grupo") << QStringList{"grupo"} << 2 << "uso: grupo G";
    }
    void linhaDeComando()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, saida);
        const TSaida s = Rodar(args);
        QCOMPARE(s.codigo, codigo);
        if (codigo == 0) {
            const QStringList linhas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(linhas.size(), 4);
            QCOMPARE(linhas.at(0).split(QLatin1Char(';')), TitulosGrupo());
            QVERIFY2(linhas.at(1).startsWith(saida), qPrintable(linhas.at(1)));
        } else {
            QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
            QVERIFY2(s.err.contains(saida), qPrintable(s.err));
            QVERIFY(s.out.isEmpty());
        }
    }
};

QTEST_MAIN(TstRelatorioGrupo)
#include "tst_relatoriogrupo.moc"
