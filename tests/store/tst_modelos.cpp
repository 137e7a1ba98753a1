// Grid models: consistent under QAbstractItemModelTester through filtering, saving,
// editing and moving between evaluations; column titles, widths and display texts.
#include "fixture.h"
#include "store/modelos.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

class TstModelos : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TfrmDM> m_dm;

    static QStringList Titulos(const QAbstractItemModel& m)
    {
        QStringList r;
        for (int c = 0; c < m.columnCount(); ++c)
            r << m.headerData(c, Qt::Horizontal).toString();
        return r;
    }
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
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(m),
                 (QStringList{"Avaliação", "Avaliado", "Apelido", "Modalidade", "Posição", "Grupo", "Temporada",
                              "Tipo do Salto", "Data", "Idade", "Sexo", "Peso", "Avaliador", "Observações"}));
        QCOMPARE(m.headerData(1, Qt::Horizontal, TModeloTabela::PapelLarguraPx).toInt(), 200);
        QCOMPARE(m.headerData(0, Qt::Horizontal, TModeloTabela::PapelLarguraCaracteres).toInt(), 9);
        QCOMPARE(m.headerData(10, Qt::Horizontal, TModeloTabela::PapelLarguraPx).toInt(), 74);
        QCOMPARE(m.headerData(7, Qt::Horizontal, TModeloTabela::PapelCampo).toString(),
                 QStringLiteral("NomeTipoSalto"));
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(Linha(m, 1), (QStringList{"2", NOME_LONGO, "", "VOLEI", "POSICAO 2", "EQUIPE A", "2024", "",
                                           "01/05/2024", "9", "FEMININO", "45,3", "AVALIADOR", "OBS 2"}));
        QCOMPARE(Linha(m, 0).at(7), QStringLiteral("SALTO CONTRAMOVIMENTO"));
        QCOMPARE(m.data(m.index(1, 11), TModeloTabela::PapelValor).toDouble(), 45.25);

        // Filtering, saving and deleting reset the model consistently.
        m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesSexo"), QStringLiteral("0MASCULINO"));
        m_dm->AplicarFiltro();
        QCOMPARE(m.rowCount(), 1);
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
        static TDados d;
        SaltosDeTeste(d, 4, 2);
        QVERIFY(m_dm->GravarAvaliacao(Cabecalho(4, 3, 0, 1, 31, QStringLiteral("M"), 81, QDate(2024, 8, 1)), d));
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.data(m.index(3, 0)).toString(), QStringLiteral("4"));
        QVERIFY(m_dm->ExcluirAvaliacao(4));
        QCOMPARE(m.rowCount(), 3);
    }

    void saltos()
    {
        TModeloSaltos m(*m_dm);
        QAbstractItemModelTester testador(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(m), (QStringList{"Salto", "Tempo de Solo\n(ms)", "Tempo de Ar\n(ms)", "Altura\n(cm)",
                                          "Potência\n(W)", "Potência\n(W/Kg)"}));
        QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
        QCOMPARE(m.rowCount(), 4);
        // Flight 431 ms: 431*431*1.22625/10000 = 22.78 cm.
        QCOMPARE(Linha(m, 0), (QStringList{"1", "201", "431", "22,8", "1001,50", "16,25"}));
        QVERIFY(m_dm->tbAvaliacoes.MoveTo(0));
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(m_dm->tbResultados.MoveTo(1));
        QVERIFY(m_dm->tbResultados.Edit());
        m_dm->tbResultados.DefinirValor(QStringLiteral("PotenciaW"), 2937.0);
        QVERIFY(m_dm->tbResultados.Post());
        QCOMPARE(m.data(m.index(1, 4)).toString(), QStringLiteral("2937,00"));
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
        m_dm->tbAvaliados.DefinirValor(QStringLiteral("Avaliado"), 4);
        QVERIFY(m_dm->tbAvaliados.Post());
        QCOMPARE(Linha(a, 3).at(4), QStringLiteral("FEMININO"));
        QCOMPARE(m_dm->tbAvaliados.TextoExibicao(QStringLiteral("Sexo")), QStringLiteral("FEMININO"));
        QVERIFY(m_dm->tbAvaliados.Delete());
        TModeloGrupos g(*m_dm);
        QAbstractItemModelTester tg(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(Titulos(g), (QStringList{"Grupo", "Nome", "Temporada", "Observação"}));
        QCOMPARE(Linha(g, 0), (QStringList{"0", "INDIVIDUAL", "", ""}));
        m_dm->tbGrupos.Append();
        m_dm->tbGrupos.DefinirValor(QStringLiteral("Grupo"), m_dm->tbGrupos.NovaChave());
        m_dm->tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("EQUIPE B"));
        QVERIFY(m_dm->tbGrupos.Post());
        QCOMPARE(g.rowCount(), 3);
        QVERIFY(m_dm->tbGrupos.Delete());
        QCOMPARE(g.rowCount(), 2);
        // Closing and opening the tables as a unit keeps the models consistent.
        QVERIFY(m_dm->FecharTabelas());
        QCOMPARE(g.rowCount(), 0);
        QVERIFY(m_dm->AbrirTabelas());
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(a.rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TstModelos)
#include "tst_modelos.moc"
