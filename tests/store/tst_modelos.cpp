// Grid models: consistent under QAbstractItemModelTester through filtering, saving,
// editing and moving between evaluations; column titles, widths and display texts.
#include "fixture.h"
#include "store/modelos.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// All tests share one module and fixture built once, so data a test changes and does not undo is
// what the tests after it see.
class TstModelos : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmDM> m_dm;

    // Reads each column's title through headerData's default display role.
    static QStringList Titulos(const QAbstractItemModel& m)
    {
        QStringList r;
        for (int c = 0; c < m.columnCount(); ++c)
            r << m.headerData(c, Qt::Horizontal).toString();
        return r;
    }
    // Display text of every column in row r.
    static QStringList Linha(const QAbstractItemModel& m, int r)
    {
        QStringList v;
        for (int c = 0; c < m.columnCount(); ++c)
            v << m.data(m.index(r, c)).toString();
        return v;
    }

private slots:
    void initTestCase()
    {
        m_dm = std::make_unique<TfrmDM>(m_dir.path());
        QVERIFY(m_dm->BancoPronto());
        QVERIFY(PreencherFixture(*m_dm));
    }
    void cleanupTestCase() { m_dm.reset(); }

    void avaliacoes()
    {
        TModeloAvaliacoes m(*m_dm);
        // The tester checks the model's invariants and signals on every change for as long as it
        // lives, reporting any breach as a QtTest failure.
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(m),
                 (QStringList{"Avaliação", "Avaliado", "Apelido", "Modalidade", "Posição", "Grupo", "Temporada",
                              "Tipo do Salto", "Data", "Idade", "Sexo", "Peso", "Avaliador", "Observações"}));
        // Extra header roles carry layout data: a width in pixels, a width in characters, and the
        // name of the field behind the column.
        QCOMPARE(m.headerData(1, Qt::Horizontal, TModeloTabela::PapelLarguraPx).toInt(), 200);
        QCOMPARE(m.headerData(0, Qt::Horizontal, TModeloTabela::PapelLarguraCaracteres).toInt(), 9);
        QCOMPARE(m.headerData(10, Qt::Horizontal, TModeloTabela::PapelLarguraPx).toInt(), 74);
        QCOMPARE(m.headerData(7, Qt::Horizontal, TModeloTabela::PapelCampo).toString(),
                 QStringLiteral("NomeTipoSalto"));
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(Linha(m, 1), (QStringList{"2", NOME_LONGO, "", "VOLEI", "POSICAO 2", "EQUIPE A", "2024", "",
                                           "01/05/2024", "9", "FEMININO", "45,3", "AVALIADOR", "OBS 2"}));
        QCOMPARE(Linha(m, 0).at(7), QStringLiteral("SALTO CONTRAMOVIMENTO"));
        // PapelValor gives the raw 45.25, while the display above rounds it to one decimal with a
        // comma.
        QCOMPARE(m.data(m.index(1, 11), TModeloTabela::PapelValor).toDouble(), 45.25);

        // Filtering, saving and deleting reset the model consistently.
        m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesSexo"), QStringLiteral("0MASCULINO"));
        // The criterion takes effect only when AplicarFiltro runs; then one of the three rows
        // matches.
        m_dm->AplicarFiltro();
        QCOMPARE(m.rowCount(), 1);
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
        static TDados d;
        SaltosDeTeste(d, 4, 2);
        // A save through the module reaches the model, which now has four rows with the new one
        // last.
        QVERIFY(m_dm->GravarAvaliacao(Cabecalho(4, 3, 0, 1, 31, QStringLiteral("M"), 81, QDate(2024, 8, 1)), d));
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.data(m.index(3, 0)).toString(), QStringLiteral("4"));
        QVERIFY(m_dm->ExcluirAvaliacao(4));
        QCOMPARE(m.rowCount(), 3);
    }

    // A folder of more evaluations than the table keeps in memory (it reads them by pages and
    // forgets the oldest): the model stays consistent and every row shows its own values while
    // scrolling to the end and back, filtering, clearing the filter, deleting the last row and
    // taking in a new one.
    void avaliacoesAlemDaMemoria()
    {
        // A separate folder and module, so the 20000 rows never reach the shared data of the other
        // tests.
        QTemporaryDir dir;
        TfrmDM dm(dir.path());
        QVERIFY(dm.BancoPronto());
        QVERIFY(PreencherFixture(dm));
        QString erro;
        constexpr int N = 20000;
        QVERIFY(dm.IniciarTransacao(&erro));
        QSqlQuery q(dm.Banco());
        // Only headers are inserted, for 4 to N; Avaliado cycles 1 to 3, Grupo alternates 0 and 1
        // with the key's parity, and Idade runs 10 to 39.
        q.prepare(QStringLiteral("INSERT INTO main.avmestre (Avaliacao, Avaliado, Grupo, TipoSalto, Data, Idade, Sexo, "
                                 "Peso) VALUES (?, ?, ?, 1, '2025-01-01', ?, 'F', 60)"));
        for (int n = 4; n <= N; ++n) {
            q.addBindValue(n);
            q.addBindValue(1 + n % 3);
            q.addBindValue(n % 2);
            q.addBindValue(10 + n % 30);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        QVERIFY(dm.ConfirmarTransacao(&erro));
        // The rows were written past the table with plain SQL, so LerAvaliacoes reads the
        // evaluations again.
        QVERIFY(dm.LerAvaliacoes(&erro));

        TModeloAvaliacoes m(dm);
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.rowCount(), N);
        // Down and back up, row by row in steps: each row carries its own key and lookups.
        for (int passo : {97, -89}) {
            // Steps of 97 going down and 89 coming back reach rows spread over many pages; row r
            // must show key r + 1, and from row 3 on, the inserted rows, age 10 + key mod 30 (row
            // 3: key 4, age 14).
            for (int r = passo > 0 ? 0 : N - 1; r >= 0 && r < N; r += passo) {
                QCOMPARE(m.data(m.index(r, 0)).toInt(), r + 1);
                if (r >= 3)
                    QCOMPARE(m.data(m.index(r, 9)).toInt(), 10 + (r + 1) % 30);
            }
        }
        QCOMPARE(Linha(m, N - 2).at(5), QStringLiteral("EQUIPE A"));  // group 1: an odd key
        // Key 20000 is even, so its Grupo is 0, shown as INDIVIDUAL.
        QCOMPARE(Linha(m, N - 1).at(5), QStringLiteral("INDIVIDUAL"));
        QCOMPARE(Linha(m, 1).at(0), QStringLiteral("2"));
        // A selection's keys come from the keys alone, whatever pages are in memory.
        for (int r : {0, 7777, N - 1})
            QCOMPARE(dm.tbAvaliacoes.ChaveNaPosicao(r), r + 1);

        // A filter, then none.
        dm.Criterios().Definir(QStringLiteral("tbAvaliacoesIdade"), QStringLiteral("039"));
        // Age 39 needs key mod 30 equal to 29; the expected count is read from the database rather
        // than worked out, so any fixture row with that age is counted too.
        dm.AplicarFiltro();
        QSqlQuery c(dm.Banco());
        QVERIFY(c.exec(QStringLiteral("SELECT count(*) FROM main.avmestre WHERE Idade = 39")) && c.next());
        QCOMPARE(m.rowCount(), c.value(0).toInt());
        // Every 101st row of the filtered model is sampled to show that only matching rows were
        // read.
        for (int r = 0; r < m.rowCount(); r += 101)
            QCOMPARE(m.data(m.index(r, 9)).toString(), QStringLiteral("39"));
        dm.Criterios().Limpar();
        dm.AplicarFiltro();
        QCOMPARE(m.rowCount(), N);

        // The last row made current and deleted; a new evaluation taken in at the end.
        QVERIFY(dm.tbAvaliacoes.MoveTo(N - 1));
        // MoveTo works by position, here the last row, far from the first pages.
        QCOMPARE(dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), N);
        QVERIFY(dm.ExcluirAvaliacao(N, &erro));
        QCOMPARE(m.rowCount(), N - 1);
        // With key N gone, the last row holds N - 1.
        QCOMPARE(m.data(m.index(N - 2, 0)).toInt(), N - 1);
        static TDados d;
        SaltosDeTeste(d, N + 1, 2);
        QVERIFY(
            dm.GravarAvaliacao(Cabecalho(N + 1, 3, 0, 1, 31, QStringLiteral("M"), 81, QDate(2025, 2, 1)), d, &erro));
        // Saved as N + 1, the new evaluation brings the model back to N rows, at the end, and
        // NovaChave moves on to N + 2.
        QCOMPARE(m.rowCount(), N);
        QCOMPARE(m.data(m.index(N - 1, 0)).toInt(), N + 1);
        QCOMPARE(m.data(m.index(N - 1, 1)).toString(), QStringLiteral("CARLOS"));
        QCOMPARE(dm.tbAvaliacoes.NovaChave(), N + 2);
        QCOMPARE(m.data(m.index(0, 0)).toInt(), 1);  // the first page, long forgotten, read again
    }

    void saltos()
    {
        TModeloSaltos m(*m_dm);
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(m), (QStringList{"Salto", "Tempo de Solo\n(ms)", "Tempo de Ar\n(ms)", "Altura\n(cm)",
                                          "Potência\n(W)", "Potência\n(W/Kg)"}));
        QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
        // Evaluation 3 has four jumps.
        QCOMPARE(m.rowCount(), 4);
        // Flight 431 ms: 431*431*1.22625/10000 = 22.78 cm.
        QCOMPARE(Linha(m, 0), (QStringList{"1", "201", "431", "22,8", "1001,50", "16,25"}));
        QVERIFY(m_dm->tbAvaliacoes.MoveTo(0));
        // Position 0 is evaluation 1, with three jumps.
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(m_dm->tbResultados.MoveTo(1));
        QVERIFY(m_dm->tbResultados.Edit());
        m_dm->tbResultados.DefinirValor(QStringLiteral("PotenciaW"), 2937.0);
        QVERIFY(m_dm->tbResultados.Post());
        // A value posted through the table reaches the model, shown with two decimals and a comma.
        QCOMPARE(m.data(m.index(1, 4)).toString(), QStringLiteral("2937,00"));
        // The jump model has its own width for the "Salto" column.
        QCOMPARE(m.headerData(0, Qt::Horizontal, TModeloTabela::PapelLarguraCaracteres).toInt(), 14);
    }

    void avaliadosEGrupos()
    {
        TModeloAvaliados a(*m_dm);
        QAbstractItemModelTester ta(&a, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(a), (QStringList{"Avaliado", "NomeAval", "Apelido", "Nascimento", "Sexo", "Modalidade",
                                          "Posição", "Observação"}));
        QCOMPARE(Linha(a, 1).at(4), QStringLiteral("FEMININO"));  // stored "m"
        QCOMPARE(Linha(a, 2).at(4), QStringLiteral("MASCULINO"));
        QCOMPARE(Linha(a, 0).at(3), QStringLiteral("02/01/2000"));
        // A sex never written shows as FEMININO, like any value other than M.
        m_dm->tbAvaliados.Append();
        // Only the key is set, so Sexo stays unwritten.
        m_dm->tbAvaliados.DefinirValor(QStringLiteral("Avaliado"), 4);
        QVERIFY(m_dm->tbAvaliados.Post());
        QCOMPARE(Linha(a, 3).at(4), QStringLiteral("FEMININO"));
        QCOMPARE(m_dm->tbAvaliados.TextoExibicao(QStringLiteral("Sexo")), QStringLiteral("FEMININO"));
        // Removing the appended athlete brings the shared table back to three rows, as checked at
        // the end.
        QVERIFY(m_dm->tbAvaliados.Delete());
        TModeloGrupos g(*m_dm);
        QAbstractItemModelTester tg(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(g), (QStringList{"Grupo", "Nome", "Temporada", "Observação"}));
        // Group 0 is INDIVIDUAL, with empty season and remark.
        QCOMPARE(Linha(g, 0), (QStringList{"0", "INDIVIDUAL", "", ""}));
        m_dm->tbGrupos.Append();
        // NovaChave supplies the next free group code.
        m_dm->tbGrupos.DefinirValor(QStringLiteral("Grupo"), m_dm->tbGrupos.NovaChave());
        m_dm->tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("EQUIPE B"));
        QVERIFY(m_dm->tbGrupos.Post());
        QCOMPARE(g.rowCount(), 3);
        QVERIFY(m_dm->tbGrupos.Delete());
        QCOMPARE(g.rowCount(), 2);
        // Closing and opening the tables as a unit keeps the models consistent.
        QVERIFY(m_dm->FecharTabelas());
        // Closing the tables empties the models; reopening fills them again, with two groups and
        // three athletes.
        QCOMPARE(g.rowCount(), 0);
        QVERIFY(m_dm->AbrirTabelas());
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(a.rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TstModelos)
#include "tst_modelos.moc"
