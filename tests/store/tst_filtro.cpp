// The evaluation filter over the small fixtures, tables of cases: operators 0-4 by field
// kind, whole numbers as numbers, lookups whole, case ignored on both sides, Sexo as its
// display text, invalid operands removed.
#include "fixture.h"

#include <QTemporaryDir>
#include <QtTest>

// Most tests share one folder filled once in initTestCase, so each test that filters clears the
// criteria first. filtroNovoUsuario and listaDeCriterios use objects of their own.
class TstFiltro : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the folder outlives the object using it.
    std::unique_ptr<TfrmDM> m_dm;

    // Moves the tbAvaliacoes cursor from First to Eof and joins the visible Avaliacao keys with
    // commas. Rows 1 and 3 give "1,3"; no rows give "".
    QString Visiveis()
    {
        QStringList r;
        TTabela& t = m_dm->tbAvaliacoes;
        for (t.First(); !t.Eof(); t.Next())
            r << QString::number(t.Inteiro(QStringLiteral("Avaliacao")));
        return r.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        m_dm = std::make_unique<TfrmDM>(m_dir.path());
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        QVERIFY2(PreencherFixture(*m_dm, &erro), qPrintable(erro));
    }

    void filtro_data()
    {
        // Each entry is field=, then one operator digit, then the operand. Digits 0 to 4 mean
        // equals, begins with, contains, >= and <=, as the row names show.
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<QString>("visiveis");
        // Entries AplicarFiltro is expected to drop and return because their operand is invalid.
        QTest::addColumn<QStringList>("removidos");
        const QStringList nada;
        QTest::newRow("sem critérios") << nada << "1,2,3" << nada;
        // Small integers compare as numbers: 25 >= 9.
        QTest::newRow("Idade >= 9 é número") << QStringList{"tbAvaliacoesIdade=39"} << "1,2,3" << nada;
        // "025" splits into operator '0' and operand "25", so only the age-25 evaluation passes.
        QTest::newRow("Idade = 25") << QStringList{"tbAvaliacoesIdade=025"} << "1" << nada;
        // Operator 1 (begins with) with operand "3" matches age 3x as text.
        QTest::newRow("Idade inicia com 3") << QStringList{"tbAvaliacoesIdade=13"} << "3" << nada;
        // Lookups: contains on the upper-cased value; >= by character codes ('f' > 'V').
        QTest::newRow("Modalidade contém FUT") << QStringList{"tbAvaliacoesModalidade=2FUT"} << "1" << nada;
        QTest::newRow("Modalidade = FUTEBOL sem caixa")
            << QStringList{"tbAvaliacoesModalidade=0FUTEBOL"} << "1" << nada;
        QTest::newRow("Modalidade >= VOLEI por código")
            << QStringList{"tbAvaliacoesModalidade=3VOLEI"} << "1,2" << nada;
        QTest::newRow("Modalidade <= BASQUETE") << QStringList{"tbAvaliacoesModalidade=4BASQUETE"} << "3" << nada;
        QTest::newRow("Modalidade inicia com BAS") << QStringList{"tbAvaliacoesModalidade=1BAS"} << "3" << nada;
        QTest::newRow("NomeGrupo = INDIVIDUAL") << QStringList{"tbAvaliacoesNomeGrupo=0INDIVIDUAL"} << "1,3" << nada;
        QTest::newRow("Temporada inicia com 20") << QStringList{"tbAvaliacoesTemporada=120"} << "2" << nada;
        QTest::newRow("Apelido inicia com ani") << QStringList{"tbAvaliacoesApelido=1ANI"} << "1" << nada;
        // The lookup is the whole stored name, longer than the 20 characters of its field.
        QTest::newRow("NomeAval = 20 primeiros")
            << QStringList{"tbAvaliacoesNomeAval=0" + NOME_LONGO.left(20)} << "" << nada;
        QTest::newRow("NomeAval = nome inteiro") << QStringList{"tbAvaliacoesNomeAval=0" + NOME_LONGO} << "2" << nada;
        // An evaluation whose jump type no longer exists shows an empty name, so it cannot equal
        // the operand.
        QTest::newRow("tipo de salto apagado fica vazio")
            << QStringList{"tbAvaliacoesNomeTipoSalto=0SALTO CONTRAMOVIMENTO"} << "1" << nada;
        // Sexo compares as MASCULINO/FEMININO; a lower-case m is FEMININO.
        QTest::newRow("Sexo = FEMININO") << QStringList{"tbAvaliacoesSexo=0FEMININO"} << "1,2" << nada;
        QTest::newRow("Sexo inicia com MAS") << QStringList{"tbAvaliacoesSexo=1MAS"} << "3" << nada;
        // Integers.
        QTest::newRow("Avaliacao = 2") << QStringList{"tbAvaliacoesAvaliacao=02"} << "2" << nada;
        QTest::newRow("Avaliacao <= 2") << QStringList{"tbAvaliacoesAvaliacao=42"} << "1,2" << nada;
        QTest::newRow("Avaliacao >= 2") << QStringList{"tbAvaliacoesAvaliacao=32"} << "2,3" << nada;
        QTest::newRow("Avaliacao inicia com 2") << QStringList{"tbAvaliacoesAvaliacao=12"} << "2" << nada;
        QTest::newRow("Avaliacao contém 3") << QStringList{"tbAvaliacoesAvaliacao=23"} << "3" << nada;
        QTest::newRow("Grupo (código) = 1") << QStringList{"tbAvaliacoesGrupo=01"} << "2" << nada;
        // An invalid operand removes its entry; the rows are judged on the others.
        QTest::newRow("Avaliacao 12A removido") << QStringList{"tbAvaliacoesAvaliacao=012A", "tbAvaliacoesIdade=031"}
                                                << "3" << QStringList{"tbAvaliacoesAvaliacao=012A"};
        // Numbers: equality exact, begins/contains on the "##0.0" text, >= numeric.
        QTest::newRow("Peso = 60,5") << QStringList{"tbAvaliacoesPeso=060,5"} << "1" << nada;
        QTest::newRow("Peso inicia com 45,3 (exibido)") << QStringList{"tbAvaliacoesPeso=145,3"} << "2" << nada;
        QTest::newRow("Peso >= 60,5") << QStringList{"tbAvaliacoesPeso=360,5"} << "1,3" << nada;
        QTest::newRow("Peso <= 60,5") << QStringList{"tbAvaliacoesPeso=460,5"} << "1,2" << nada;
        QTest::newRow("Peso <= 45,25 (limite exato)") << QStringList{"tbAvaliacoesPeso=445,25"} << "2" << nada;
        // Only evaluation 3's displayed weight contains ",0".
        QTest::newRow("Peso contém ,0 (exibido)") << QStringList{"tbAvaliacoesPeso=2,0"} << "3" << nada;
        // "ABC" is not a number, so the entry is dropped and every row stays visible.
        QTest::newRow("Peso ABC removido")
            << QStringList{"tbAvaliacoesPeso=3ABC"} << "1,2,3" << QStringList{"tbAvaliacoesPeso=3ABC"};
        // Dates.
        QTest::newRow("Data = 01/05/2024") << QStringList{"tbAvaliacoesData=001/05/2024"} << "2" << nada;
        QTest::newRow("Data >= 01/05/2024") << QStringList{"tbAvaliacoesData=301/05/2024"} << "2,3" << nada;
        QTest::newRow("Data <= 01/05/2024") << QStringList{"tbAvaliacoesData=401/05/2024"} << "1,2" << nada;
        QTest::newRow("Data contém /06/") << QStringList{"tbAvaliacoesData=2/06/"} << "3" << nada;
        // Begins-with takes "10" as text without checking that it is a date.
        QTest::newRow("Data inicia com 10 (sem validar)") << QStringList{"tbAvaliacoesData=110"} << "1" << nada;
        // 31/02/2024 is not a real date, so the entry is removed and nothing is filtered.
        QTest::newRow("Data 31/02/2024 removida")
            << QStringList{"tbAvaliacoesData=031/02/2024"} << "1,2,3" << QStringList{"tbAvaliacoesData=031/02/2024"};
        // Unknown operator digit: accepted.
        QTest::newRow("operador 7") << QStringList{"tbAvaliacoesIdade=725"} << "1,2,3" << nada;
        // A non-digit operator ('X') behaves like the unknown digit above: nothing is filtered and
        // nothing is removed.
        QTest::newRow("operador não numérico") << QStringList{"tbAvaliacoesIdade=X25"} << "1,2,3" << nada;
        // Several criteria hold together.
        QTest::newRow("FEMININO e INDIVIDUAL")
            << QStringList{"tbAvaliacoesSexo=0FEMININO", "tbAvaliacoesNomeGrupo=0INDIVIDUAL"} << "1" << nada;
        // Plain text, every operator.
        QTest::newRow("Obs = obs 2") << QStringList{"tbAvaliacoesObs=0obs 2"} << "2" << nada;
        QTest::newRow("Obs inicia com OBS") << QStringList{"tbAvaliacoesObs=1OBS"} << "1,2,3" << nada;
        QTest::newRow("Obs >= OBS 2") << QStringList{"tbAvaliacoesObs=3OBS 2"} << "2,3" << nada;
        QTest::newRow("Obs <= OBS 2") << QStringList{"tbAvaliacoesObs=4OBS 2"} << "1,2" << nada;
        QTest::newRow("Obs contém 3 e Avaliador")
            << QStringList{"tbAvaliacoesObs=2OBS 3", "tbAvaliacoesAvaliador=1AVAL"} << "3" << nada;
    }

    void filtro()
    {
        QFETCH(QStringList, criterios);
        QFETCH(QString, visiveis);
        QFETCH(QStringList, removidos);
        // The criteria live in the shared m_dm, so each data row starts from an empty list.
        m_dm->Criterios().Limpar();
        for (const QString& c : criterios)
            QVERIFY(m_dm->Criterios().DefinirEntrada(c));
        const QStringList r = m_dm->AplicarFiltro();
        QCOMPARE(Visiveis(), visiveis);
        QCOMPARE(r, removidos);
        for (const QString& c : removidos)
            QVERIFY(!m_dm->Criterios().Contem(c.section(QLatin1Char('='), 0, 0)));
        // For example, two entries given and one removed leave one.
        QCOMPARE(m_dm->Criterios().Quantidade(), criterios.size() - removidos.size());
        // Applied again with what is left: same rows, nothing more removed.
        QVERIFY(m_dm->AplicarFiltro().isEmpty());
        QCOMPARE(Visiveis(), visiveis);
    }

    // What a new user met: ages compared as text, "Contém" typed in lower case, a group name
    // longer than its field.
    void filtroNovoUsuario_data()
    {
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<QString>("visiveis");
        QTest::addColumn<QStringList>("removidos");
        const QStringList nada;
        // The new-user fixture has four evaluations. As text, "17" sorts below "9", so all four
        // passing shows ages compare as numbers.
        QTest::newRow("Idade >= 9") << QStringList{"tbAvaliacoesIdade=39"} << "1,2,3,4" << nada;
        QTest::newRow("Idade >= 18") << QStringList{"tbAvaliacoesIdade=318"} << "2,4" << nada;
        QTest::newRow("Idade <= 17") << QStringList{"tbAvaliacoesIdade=417"} << "1,3" << nada;
        QTest::newRow("Idade = 17") << QStringList{"tbAvaliacoesIdade=017"} << "1,3" << nada;
        // Begins-with on age uses its text, so only ages starting with the digit 1 pass;
        // evaluation 4's does not.
        QTest::newRow("Idade inicia com 1") << QStringList{"tbAvaliacoesIdade=11"} << "1,2,3" << nada;
        QTest::newRow("Idade 1A removida")
            << QStringList{"tbAvaliacoesIdade=31A"} << "1,2,3,4" << QStringList{"tbAvaliacoesIdade=31A"};
        QTest::newRow("contém conc") << QStringList{"tbAvaliacoesNomeAval=2conc"} << "1,2,3" << nada;
        QTest::newRow("contém CONC") << QStringList{"tbAvaliacoesNomeAval=2CONC"} << "1,2,3" << nada;
        QTest::newRow("contém ção (Ç = ç)") << QStringList{"tbAvaliacoesNomeAval=2ção"} << "1,2,3" << nada;
        QTest::newRow("contém cao (acentos contam)") << QStringList{"tbAvaliacoesNomeAval=2CAO"} << "" << nada;
        QTest::newRow("grupo inteiro") << QStringList{"tbAvaliacoesNomeGrupo=0VÔLEI ADULTO FEMININO"} << "1,2,3"
                                       << nada;
        QTest::newRow("grupo inteiro em minúsculas")
            << QStringList{"tbAvaliacoesNomeGrupo=0vôlei adulto feminino"} << "1,2,3" << nada;
        // Cut to 20 characters ("VÔLEI ADULTO FEMININ"), the name no longer equals the whole
        // stored name, so no row passes.
        QTest::newRow("grupo cortado a 20") << QStringList{"tbAvaliacoesNomeGrupo=0VÔLEI ADULTO FEMININ"} << "" << nada;
    }
    void filtroNovoUsuario()
    {
        QFETCH(QStringList, criterios);
        QFETCH(QString, visiveis);
        QFETCH(QStringList, removidos);
        QTemporaryDir dir;
        TfrmDM dm(dir.path());
        QVERIFY(dm.BancoPronto());
        QString erro;
        QVERIFY2(PreencherFixtureNovoUsuario(dm, &erro), qPrintable(erro));
        for (const QString& c : criterios)
            QVERIFY(dm.Criterios().DefinirEntrada(c));
        // Removals are checked first, before the cursor walk below reads the visible rows.
        QCOMPARE(dm.AplicarFiltro(), removidos);
        QStringList r;
        TTabela& t = dm.tbAvaliacoes;
        for (t.First(); !t.Eof(); t.Next()) {
            r << QString::number(t.Inteiro(QStringLiteral("Avaliacao")));
            if (t.Inteiro(QStringLiteral("Grupo")) == 1)  // the grid's value is the whole name
                QCOMPARE(t.Texto(QStringLiteral("NomeGrupo")), QStringLiteral("VÔLEI ADULTO FEMININO"));
        }
        QCOMPARE(r.join(QLatin1Char(',')), visiveis);
    }

    // The criteria list keeps one entry per field; an empty value removes it.
    void listaDeCriterios()
    {
        // A standalone TCriterios, not tied to any TfrmDM.
        TCriterios c;
        c.Definir(QStringLiteral("tbAvaliacoesIdade"), QStringLiteral("025"));
        c.Definir(QStringLiteral("tbAvaliacoesPeso"), QStringLiteral("370"));
        // The upper-case key replaces the existing Idade entry: it keeps its first spelling and
        // position and takes the new value "130".
        c.Definir(QStringLiteral("TBAVALIACOESIDADE"), QStringLiteral("130"));
        QCOMPARE(c.Entradas(), (QStringList{"tbAvaliacoesIdade=130", "tbAvaliacoesPeso=370"}));
        // An empty value removes the entry.
        c.Definir(QStringLiteral("tbAvaliacoesIdade"), QString());
        QCOMPARE(c.Entradas(), QStringList{"tbAvaliacoesPeso=370"});
    }

    // The filter keeps the cursor's evaluation when it still passes, and a new key is
    // issued past the last stored evaluation even while filtered.
    void cursorENovaChave()
    {
        // Starts unfiltered so that FindKey can reach evaluation 3.
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
        QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
        m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesNomeGrupo"), QStringLiteral("0INDIVIDUAL"));
        m_dm->AplicarFiltro();
        // Evaluation 3 passes INDIVIDUAL, so the cursor stays on it rather than jumping to the
        // first row.
        QCOMPARE(m_dm->tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), 3);
        // Adds Avaliacao <= 1. Together with INDIVIDUAL, only evaluation 1 stays.
        m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesAvaliacao"), QStringLiteral("41"));
        m_dm->AplicarFiltro();
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 1);
        // The new key is one past the highest stored key (3), not past the single visible row.
        QCOMPARE(m_dm->ProximaAvaliacao(), 4);
        // Leaves the shared table unfiltered on exit.
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
    }
};

QTEST_GUILESS_MAIN(TstFiltro)
#include "tst_filtro.moc"
