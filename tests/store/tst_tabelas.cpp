// Table objects: ordered access, find, locate, append/edit/post/cancel/delete, new keys,
// text sizes, master-detail, lookups, and the key-violation flag against other failures.
#include "fixture.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test runs on fixture rows rebuilt by init, so the posts, deletes, indexes and triggers of
// one test never reach the next.
class TstTabelas : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Recreated before every test, and again inside avaliacoesLidasAoSeremUsadas to get a module
    // that has read no evaluation yet.
    std::unique_ptr<TfrmDM> m_dm;

private slots:
    void init()
    {
        // The old data module is destroyed first, so its files are not in use when they are
        // removed below.
        m_dm.reset();
        // Every table file is removed so the fixture is written into fresh files instead of over
        // the rows the previous test left.
        for (const TDefTabela* def : TabelasEmOrdem())
            QFile::remove(m_dir.filePath(def->Arquivo));
        m_dm = std::make_unique<TfrmDM>(m_dir.path());
        QVERIFY(m_dm->BancoPronto());
        QString erro;
        QVERIFY2(PreencherFixture(*m_dm, &erro), qPrintable(erro));
    }
    // The data module is destroyed at the end of the run, before the temporary directory it writes
    // into.
    void cleanupTestCase() { m_dm.reset(); }

    void navegacao()
    {
        TTabela& t = m_dm->tbAvaliados;
        t.First();
        QVERIFY(!t.Eof());
        QStringList codigos;
        for (; !t.Eof(); t.Next())
            codigos << t.Texto(QStringLiteral("Avaliado"));
        QCOMPARE(codigos, (QStringList{"1", "2", "3"}));
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 3);  // Next at the end stays on the last row
        t.Prior();
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 2);
        QVERIFY(!t.Bof());
        // From row 2 the first Prior reaches row 1; the second, already on the first row, sets Bof
        // and stays there.
        t.Prior();
        t.Prior();
        QVERIFY(t.Bof());
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 1);
        // After Last, Eof is already set and RecNo counts from zero, so the third of three rows
        // gives 2.
        t.Last();
        QVERIFY(t.Eof());
        QCOMPARE(t.RecNo(), 2);
    }

    void procurar()
    {
        TTabela& t = m_dm->tbAvaliados;
        // FindKey takes the key values as a list, in the key's field order.
        QVERIFY(t.FindKey({2}));
        QCOMPARE(t.Texto(QStringLiteral("Modalidade")), QStringLiteral("VOLEI"));
        QVERIFY(!t.FindKey({9}));
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 2);                          // not found: the cursor stays
        QVERIFY(t.Locate(QStringLiteral("Modalidade"), QStringLiteral("FUTEBOL")));  // stored as "futebol"
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 1);
        QVERIFY(t.Locate(QStringLiteral("Apelido"), QStringLiteral("caca")));
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 3);
        // Locate also matches a date field by its QDate value.
        QVERIFY(t.Locate(QStringLiteral("Nascimento"), QDate(2000, 1, 3)));
        QCOMPARE(t.Inteiro(QStringLiteral("Avaliado")), 2);
        // tbResultados shows only the rows of the current evaluation, so this key is found only
        // once the master has moved to evaluation 1.
        QVERIFY(m_dm->tbResultados.FindKey({1, 2}) == false);  // detail of evaluation 1? cursor on 1 below
        QVERIFY(m_dm->tbAvaliacoes.FindKey({1}));
        QVERIFY(m_dm->tbResultados.FindKey({1, 2}));
        QCOMPARE(m_dm->tbResultados.Inteiro(QStringLiteral("SeqAmostra")), 2);
    }

    // Append/post, edit/post, cancel, delete, and the new-key rule; every post reaches
    // the file at once.
    void editar()
    {
        TTabela& t = m_dm->tbGrupos;
        // The fixture has groups 0 and 1; NovaChave gives one more than the highest key, 2.
        QCOMPARE(t.NovaChave(), 2);
        t.Append();
        QVERIFY(t.DefinirValor(QStringLiteral("Grupo"), t.NovaChave()));
        QVERIFY(t.DefinirValor(QStringLiteral("Nome"), QString(60, QLatin1Char('N'))));  // cut to 50
        QVERIFY(t.Post());
        QCOMPARE(t.Inteiro(QStringLiteral("Grupo")), 2);
        // Consultar reads the file through SQL, so this checks what was written, not the table's
        // buffer.
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT length(Nome) FROM grupos.grupos WHERE Grupo = 2")).toInt(),
                 50);
        QVERIFY(t.Edit());
        t.DefinirValor(QStringLiteral("Temporada"), QStringLiteral("2025"));
        // Cancel drops the edit, so Temporada is still null in the row.
        t.Cancel();
        QVERIFY(t.Nulo(QStringLiteral("Temporada")));
        QVERIFY(t.Edit());
        t.DefinirValor(QStringLiteral("Temporada"), QStringLiteral("2025"));
        QVERIFY(t.Post());
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT Temporada FROM grupos.grupos WHERE Grupo = 2")).toString(),
                 QStringLiteral("2025"));
        t.Append();
        // A key set by hand leaves a gap: NovaChave then follows the highest key, 8, not the free
        // 3.
        t.DefinirValor(QStringLiteral("Grupo"), 7);
        QVERIFY(t.Post());
        QCOMPARE(t.NovaChave(), 8);
        QVERIFY(t.FindKey({2}));
        QVERIFY(t.Delete());
        QCOMPARE(t.Inteiro(QStringLiteral("Grupo")), 7);  // the next row becomes current
        // Groups 0, 1, 2 and 7 less the deleted 2 leave 3 rows.
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT count(*) FROM grupos.grupos")).toInt(), 3);
        // The three fixture athletes give 4.
        QCOMPARE(m_dm->tbAvaliados.NovaChave(), 4);
        // Jump types get their key from the table.
        m_dm->tbTipoSalto.Append();
        m_dm->tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QStringLiteral("DROP"));
        QVERIFY(m_dm->tbTipoSalto.Post());
        QCOMPARE(m_dm->tbTipoSalto.Inteiro(QStringLiteral("TipoSalto")), 2);
    }

    // Each row names a way to make a post fail and whether that failure must set the key-violation
    // flag.
    void violacaoDeChave_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("violacao");
        QTest::newRow("avaliado repetido") << "avaliado" << true;
        QTest::newRow("salto repetido") << "salto" << true;
        QTest::newRow("índice único") << "unico" << true;
        QTest::newRow("chave nula") << "nula" << false;
        QTest::newRow("gatilho que recusa") << "gatilho" << false;
        QTest::newRow("tamanho no arquivo") << "tamanho" << false;
    }

    // Only a duplicate key (primary or unique) sets the flag; the post fails either way.
    void violacaoDeChave()
    {
        QFETCH(QString, caso);
        QFETCH(bool, violacao);
        QSqlQuery q(m_dm->Banco());
        // The flag is cleared so only this case's failure can set it.
        m_dm->LimparViolacaoChave();
        TTabela* t = &m_dm->tbAvaliados;
        t->Append();
        if (caso == QLatin1String("avaliado")) {
            // Athlete 2 already exists in the fixture.
            t->DefinirValor(QStringLiteral("Avaliado"), 2);
        } else if (caso == QLatin1String("salto")) {
            // The master moves to evaluation 1 so the appended result takes its number; the
            // pending athlete append is cancelled first.
            QVERIFY(m_dm->tbAvaliacoes.FindKey({1}));
            t->Cancel();
            t = &m_dm->tbResultados;
            t->Append();
            // The data row expects SeqAmostra 3 under evaluation 1 to repeat an existing key.
            t->DefinirValor(QStringLiteral("SeqAmostra"), 3);
        } else if (caso == QLatin1String("unico")) {
            // CARLOS is already athlete 3's name, so a new unique key 10 still breaks the unique
            // index.
            QVERIFY(q.exec(QStringLiteral("CREATE UNIQUE INDEX avaliados.nome_unico ON avaliados (NomeAval)")));
            t->DefinirValor(QStringLiteral("Avaliado"), 10);
            t->DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("CARLOS"));
        } else if (caso == QLatin1String("nula")) {
            // no key at all
        } else if (caso == QLatin1String("gatilho")) {
            // The trigger aborts every insert into avaliados, a failure that is not a duplicate
            // key.
            QVERIFY(q.exec(QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE INSERT ON avaliados "
                                          "BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
            t->DefinirValor(QStringLiteral("Avaliado"), 11);
        } else if (caso == QLatin1String("tamanho")) {
            // A row longer than the file allows, written behind the program's back.
            t->Cancel();
            // The insert bypasses the table objects, so its native error code is handed to the
            // session by hand; the flag must stay false.
            QVERIFY(!q.exec(QStringLiteral("INSERT INTO avaliados.avaliados (Avaliado, Sexo) VALUES (12, 'MF')")));
            m_dm->Sessao().NotarErro(q.lastError().nativeErrorCode());
            QCOMPARE(m_dm->ViolacaoChave(), violacao);
            return;
        }
        QString erro;
        // The post fails in every remaining case and always fills the message.
        QVERIFY(!t->Post(&erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(m_dm->ViolacaoChave(), violacao);
        t->Cancel();
        // Both drops run whatever the case; IF EXISTS keeps them harmless when nothing was
        // created.
        q.exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
        q.exec(QStringLiteral("DROP INDEX IF EXISTS avaliados.nome_unico"));
    }

    // Details follow the current evaluation; lookups and display texts come with the row.
    void mestreDetalhe()
    {
        TTabelaAvaliacoes& av = m_dm->tbAvaliacoes;
        TTabela& r = m_dm->tbResultados;
        QVERIFY(av.FindKey({3}));
        // Evaluation 3 has four results, and tbDetalhes follows the same master.
        QCOMPARE(r.RecordCount(), 4);
        QCOMPARE(m_dm->tbDetalhes.RecordCount(), 4);
        QVERIFY(av.FindKey({2}));
        QCOMPARE(r.RecordCount(), 2);
        r.Last();
        QCOMPARE(r.Inteiro(QStringLiteral("SeqAmostra")), 2);
        QVERIFY(r.Nulo(QStringLiteral("TempoSoloCor")));
        // The display text uses a decimal comma and two places.
        QCOMPARE(r.TextoExibicao(QStringLiteral("PotenciaW")), QStringLiteral("1002,50"));
        QCOMPARE(av.Texto(QStringLiteral("NomeAval")), NOME_LONGO);  // whole, not cut to its 20
        // Texto gives the stored value; TextoExibicao gives the display word for it.
        QCOMPARE(av.Texto(QStringLiteral("Sexo")), QStringLiteral("m"));
        QCOMPARE(av.TextoExibicao(QStringLiteral("Sexo")), QStringLiteral("FEMININO"));
        QCOMPARE(av.TextoExibicao(QStringLiteral("Peso")), QStringLiteral("45,3"));
        // Dates are shown day/month/year.
        QCOMPARE(av.TextoExibicao(QStringLiteral("Data")), QStringLiteral("01/05/2024"));
        QCOMPARE(av.Texto(QStringLiteral("NomeGrupo")), QStringLiteral("EQUIPE A"));
        QVERIFY(av.FindKey({3}));
        QCOMPARE(av.TextoExibicao(QStringLiteral("Sexo")), QStringLiteral("MASCULINO"));
        QCOMPARE(av.Texto(QStringLiteral("NomeTipoSalto")), QString());  // type 7 never existed
        QCOMPARE(av.Inteiro(QStringLiteral("TipoSalto")), 7);
        // Appending to a detail takes the master's number.
        r.Append();
        QCOMPARE(r.Inteiro(QStringLiteral("Avaliacao")), 3);
        // Cancel so the appended detail row is not left pending.
        r.Cancel();
        // A lookup table's change reaches the evaluations.
        QVERIFY(m_dm->tbAvaliados.FindKey({3}));
        QVERIFY(m_dm->tbAvaliados.Edit());
        m_dm->tbAvaliados.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("CARLOS ALBERTO"));
        QVERIFY(m_dm->tbAvaliados.Post());
        // The evaluation shows the new name without being found again.
        QCOMPARE(av.Texto(QStringLiteral("NomeAval")), QStringLiteral("CARLOS ALBERTO"));
        // Deleting a jump type leaves the code and an empty name.
        QVERIFY(m_dm->tbTipoSalto.FindKey({1}));
        QVERIFY(m_dm->tbTipoSalto.Delete());
        QVERIFY(av.FindKey({1}));
        QCOMPARE(av.Texto(QStringLiteral("NomeTipoSalto")), QString());
        QCOMPARE(av.Inteiro(QStringLiteral("TipoSalto")), 1);
        // References are counted in the file, whatever the filter shows.
        m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesAvaliacao"), QStringLiteral("01"));
        m_dm->AplicarFiltro();
        // Counts come from the file even with the filter on: group 0 is used by 2 evaluations,
        // athlete 2 by 1, athlete 9 by none.
        QCOMPARE(m_dm->ContarAvaliacoes(QStringLiteral("Grupo"), 0), 2);
        QCOMPARE(m_dm->ContarAvaliacoes(QStringLiteral("Avaliado"), 2), 1);
        QCOMPARE(m_dm->ContarAvaliacoes(QStringLiteral("Avaliado"), 9), 0);
        // Clearing and reapplying the filter leaves the module unfiltered.
        m_dm->Criterios().Limpar();
        m_dm->AplicarFiltro();
    }

    void avaliacoesLidasAoSeremUsadas_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<int>("proxima");        // the new key, before and after the rows are read
        QTest::addColumn<QList<int>>("chaves");  // the rows once read
        QTest::addColumn<int>("atual");          // the current one then
        // With no operation the fixture's evaluations 1 to 3 are read and the next key is 4;
        // purging from 2 keeps only 1, so the next key is 2.
        QTest::newRow("nada") << "" << 4 << QList<int>{1, 2, 3} << 1;
        QTest::newRow("gravar") << "gravar" << 5 << QList<int>{1, 2, 3, 4} << 4;
        QTest::newRow("excluir a última") << "excluir" << 3 << QList<int>{1, 2} << 1;
        QTest::newRow("expurgar a partir da 2") << "expurgar" << 2 << QList<int>{1} << 1;
        QTest::newRow("gravar desfeito") << "desfazer" << 4 << QList<int>{1, 2, 3} << 1;
        QTest::newRow("fechar e reabrir") << "reabrir" << 4 << QList<int>{1, 2, 3} << 1;
        QTest::newRow("renomear o avaliado 3") << "renomear" << 4 << QList<int>{1, 2, 3} << 1;
        QTest::newRow("filtrar") << "filtrar" << 4 << QList<int>{2, 3} << 2;
    }

    // Opening the data module reads no evaluation: what the program does before the rows are
    // needed (a save, a delete, a restore's reopening, a register's change) asks the file, and
    // the first use reads the rows as they are in the file then.
    void avaliacoesLidasAoSeremUsadas()
    {
        QFETCH(QString, operacao);
        QFETCH(int, proxima);
        QFETCH(QList<int>, chaves);
        QFETCH(int, atual);
        // A fresh data module over the fixture files has read no evaluation row yet.
        m_dm = std::make_unique<TfrmDM>(m_dir.path());
        TTabelaAvaliacoes& av = m_dm->tbAvaliacoes;
        QVERIFY(!av.LinhasLidas());
        QString erro;
        // One evaluation read alone, with its lookups, leaves the rest unread.
        const int iNome = av.IndiceCampo(QStringLiteral("NomeAval"));
        auto nomeDa3 = [&] {
            QVector<QVector<QVariant>> linhas;
            // QVERIFY returns from the enclosing function, so it sits in an inner lambda returning
            // void while the outer one still returns the name.
            [&] { QVERIFY2(av.LerOnde(QStringLiteral("Avaliacao"), 3, &linhas, &erro), qPrintable(erro)); }();
            // No row for evaluation 3 gives an empty name.
            return linhas.isEmpty() ? QString() : linhas.first().at(iNome).toString();
        };
        QCOMPARE(nomeDa3(), QStringLiteral("CARLOS"));
        static TDados d;
        // The jumps saved with evaluation 4; the end of the test expects 5 result rows for it.
        SaltosDeTeste(d, 4, 5);
        const TCabecalhoAvaliacao quarta = Cabecalho(4, 3, 0, 1, 20, QStringLiteral("M"), 75, QDate(2024, 7, 1));
        if (operacao == QLatin1String("gravar")) {
            QCOMPARE(m_dm->ProximaAvaliacao(), 4);
            QVERIFY2(m_dm->GravarAvaliacao(quarta, d, &erro), qPrintable(erro));
        } else if (operacao == QLatin1String("excluir")) {
            QVERIFY2(m_dm->ExcluirAvaliacao(3, &erro), qPrintable(erro));
        } else if (operacao == QLatin1String("expurgar")) {
            QVERIFY2(m_dm->PurgarAvaliacoes(2, &erro), qPrintable(erro));
        } else if (operacao == QLatin1String("desfazer")) {
            QVERIFY(m_dm->IniciarTransacao(&erro));
            QVERIFY2(m_dm->GravarAvaliacao(quarta, d, &erro), qPrintable(erro));
            // Inside the transaction the saved evaluation is counted; undoing brings the next key
            // back to 4.
            QCOMPARE(m_dm->ProximaAvaliacao(), 5);
            m_dm->DesfazerTransacao();
        } else if (operacao == QLatin1String("reabrir")) {
            QVERIFY(m_dm->FecharTabelas(&erro));
            QVERIFY2(m_dm->AbrirTabelas(&erro), qPrintable(erro));
        } else if (operacao == QLatin1String("renomear")) {
            QVERIFY(m_dm->tbAvaliados.FindKey({3}));
            QVERIFY(m_dm->tbAvaliados.Edit());
            m_dm->tbAvaliados.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("CARLOS ALBERTO"));
            QVERIFY(m_dm->tbAvaliados.Post());
        }
        const QString nome =
            operacao == QLatin1String("renomear") ? QStringLiteral("CARLOS ALBERTO") : QStringLiteral("CARLOS");
        // Evaluation 3 is read alone again, as the file has it after the operation: gone once
        // deleted or purged.
        QCOMPARE(nomeDa3(), chaves.contains(3) ? nome : QString());
        // Neither the single read nor ProximaAvaliacao loads the table's rows.
        QVERIFY(!av.LinhasLidas());
        QVERIFY(!m_dm->tbResultados.LinhasLidas());
        QCOMPARE(m_dm->ProximaAvaliacao(), proxima);
        QVERIFY(!av.LinhasLidas());

        if (operacao == QLatin1String("filtrar")) {  // filtering wants the rows: it reads them
            // The criterion leaves evaluations 2 and 3, as the data row expects.
            m_dm->Criterios().Definir(QStringLiteral("tbAvaliacoesAvaliacao"), QStringLiteral("32"));
            m_dm->AplicarFiltro();
            QVERIFY(av.LinhasLidas());
        }
        // Reading a field of the current row is the first use, and it loads the rows.
        const int corrente = av.Inteiro(QStringLiteral("Avaliacao"));
        QVERIFY(av.LinhasLidas());
        QCOMPARE(corrente, atual);
        QList<int> lidas;
        for (av.First(); !av.Eof(); av.Next())
            lidas << av.Inteiro(QStringLiteral("Avaliacao"));
        QCOMPARE(lidas, chaves);
        // Loading the rows does not change the next key.
        QCOMPARE(m_dm->ProximaAvaliacao(), proxima);
        // The rows carry their lookups and their jumps.
        if (av.FindKey({3}))
            QCOMPARE(av.Texto(QStringLiteral("NomeAval")), nome);
        // Only the save case has evaluation 4, with its five jumps.
        if (av.FindKey({4}))
            QCOMPARE(m_dm->tbResultados.RecordCount(), 5);
    }
};

QTEST_GUILESS_MAIN(TstTabelas)
#include "tst_tabelas.moc"
