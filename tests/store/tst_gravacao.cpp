// Saving an evaluation: one transaction (whole or nothing, also when the process is killed
// mid-save), the key-violation path (purge, then a second attempt), purge and pack.
#include "common/progresso.h"
#include "fixture.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

// Progress sink that only records each position passed to Posicionar, so a test can compare the
// exact sequence of percentages a save reports; Iniciar and Fechar do nothing.
class TProgressoAnotado : public IProgresso {
public:
    // Positions in the order they were posted; nothing clears them, so a test reusing one sink for
    // a second save clears them itself.
    QList<int> posicoes;
    void Iniciar(const QString&, int, int) override {}
    void Posicionar(int p) override { posicoes << p; }
    void Fechar() override {}
};

// m_dir is one temporary folder for the whole run, m_dm is rebuilt over it before every test, and
// m_d is the jump data each test fills before calling GravarAvaliacao.
class TstGravacao : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Held by pointer so init and processoInterrompido can destroy the module, closing its files,
    // before the files are deleted or handed to another process.
    std::unique_ptr<TfrmDM> m_dm;
    TDados m_d;

    // Runs a one-value query through the fixture's Consultar and reads it as an integer, so a
    // count query yields its number of rows.
    int Contar(const QString& sql) { return Consultar(*m_dm, sql).toInt(); }
    // Rows of evaluation n in the three tables: "jumps/details/headers".
    QString Linhas(int n)
    {
        // Counts come from the attached schemas avdados and avdetalhes and from main, in that
        // order; "10/10/1" therefore means ten jump rows, ten detail rows and one header.
        return QStringLiteral("%1/%2/%3")
            .arg(Contar(QStringLiteral("SELECT count(*) FROM avdados.avdados WHERE Avaliacao = %1").arg(n)))
            .arg(Contar(QStringLiteral("SELECT count(*) FROM avdetalhes.avdetalhes WHERE Avaliacao = %1").arg(n)))
            .arg(Contar(QStringLiteral("SELECT count(*) FROM main.avmestre WHERE Avaliacao = %1").arg(n)));
    }
    // Returns only whether the statement ran; the query object is thrown away, so this suits setup
    // and cleanup statements whose rows are never read.
    bool Executar(const QString& sql)
    {
        QSqlQuery q(m_dm->Banco());
        return q.exec(sql);
    }

private slots:
    // The module is released first so no open file blocks the removal; then every file in the
    // folder is deleted and a new module creates the databases and loads the fixture, which these
    // tests expect to hold evaluations 1 to 3.
    void init()
    {
        m_dm.reset();
        for (const QString& n : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(n));
        m_dm = std::make_unique<TfrmDM>(m_dir.path());
        QVERIFY(m_dm->BancoPronto());
        QVERIFY(PreencherFixture(*m_dm));
    }
    void cleanupTestCase() { m_dm.reset(); }

    // A normal save of ten jumps, then the two edge counts: exactly one jump, and none.
    void gravar()
    {
        SaltosDeTeste(m_d, 4, 10);
        TProgressoAnotado prog;
        QString erro;
        // With the fixture's evaluations 1 to 3 in place, the next free number is 4.
        QCOMPARE(m_dm->ProximaAvaliacao(), 4);
        QVERIFY2(m_dm->GravarAvaliacao(Cabecalho(4, 2, 1, 1, 30, QStringLiteral("F"), 55, QDate(2024, 7, 1)), m_d,
                                       &erro, &prog),
                 qPrintable(erro));
        QCOMPARE(Linhas(4), QStringLiteral("10/10/1"));
        // One post per jump: with ten jumps the bar moves in steps of 10 and ends at 100.
        QCOMPARE(prog.posicoes, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        // The date reads back as ISO text, the weight 55 as the real 55.0, and Protocolo as NULL,
        // which ifnull turns into "-".
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT Data||'|'||Sexo||'|'||Peso||'|'||ifnull(Protocolo,'-') "
                                                 "FROM avmestre WHERE Avaliacao = 4"))
                     .toString(),
                 QStringLiteral("2024-07-01|F|55.0|-"));
        // A NULL TempoArCor likewise shows as "-" through ifnull.
        QCOMPARE(
            Consultar(*m_dm, QStringLiteral("SELECT TempoSolo||'|'||TempoAr||'|'||B0||'|'||B2||'|'||B3||'|'||"
                                            "ifnull(TempoArCor,'-') FROM avdados WHERE Avaliacao=4 AND SeqAmostra=7"))
                .toString(),
            QStringLiteral("207|447|255|191|17|-"));
        // Heights and powers are stored as the run computed them, to the last bit.
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT typeof(Altura)||typeof(PotenciaW)||typeof(PotenciaWKg) "
                                                 "FROM avdados WHERE Avaliacao=4 AND SeqAmostra=7"))
                     .toString(),
                 QStringLiteral("realrealreal"));
        // Printing both doubles with 17 significant digits tells any two distinct doubles apart,
        // so a value rounded on the way into the database would fail this comparison.
        QCOMPARE(QString::number(Consultar(*m_dm, QStringLiteral("SELECT Altura FROM avdados "
                                                                 "WHERE Avaliacao=4 AND SeqAmostra=7"))
                                     .toDouble(),
                                 'g', 17),
                 QString::number(m_d.saltos[7].Altura, 'g', 17));
        // The new evaluation is current; its jumps are what the jumps table shows.
        QCOMPARE(m_dm->tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), 4);
        // tbResultados follows the current evaluation, so right after the save it holds exactly
        // the ten new jumps.
        QCOMPARE(m_dm->tbResultados.RecordCount(), 10);
        QCOMPARE(m_dm->ProximaAvaliacao(), 5);

        // One jump fills the bar at once; none is refused with nothing written.
        SaltosDeTeste(m_d, 5, 1);
        // The sink still holds the ten earlier posts, so it is emptied before the second save.
        prog.posicoes.clear();
        QVERIFY(m_dm->GravarAvaliacao(Cabecalho(5, 1, 0, 0, 30, QStringLiteral("F"), 55, QDate()), m_d, &erro, &prog));
        QCOMPARE(prog.posicoes, QList<int>{100});
        // Clearing every slot up to MAX_SALTOS and zeroing the counter leaves data with no jump at
        // all.
        LimparSaltos(m_d, 0, MAX_SALTOS);
        m_d.contador = 0;
        // The refusal comes before any row is written, as the 0/0/0 below confirms.
        QVERIFY(!m_dm->GravarAvaliacao(Cabecalho(6, 1, 0, 0, 30, QStringLiteral("F"), 55, QDate()), m_d, &erro));
        QCOMPARE(erro, QStringLiteral("Avaliação não pode ser salva!\rÉ necessário haver ao menos um salto"));
        QCOMPARE(Linhas(6), QStringLiteral("0/0/0"));
    }

    // Two ways to make a save fail part-way: a leftover detail row with key (4, 2) collides with
    // the save's own detail row, and a temporary trigger aborts any header insert; only the first
    // is a key violation.
    void falhaNoMeio_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<bool>("violacao");
        QTest::newRow("detalhe que sobrou") << "INSERT INTO avdetalhes.avdetalhes VALUES (4, 2)" << true;
        QTest::newRow("cabeçalho recusado por gatilho")
            << "CREATE TEMP TRIGGER recusa BEFORE INSERT ON main.avmestre BEGIN SELECT RAISE(ABORT, 'x'); END" << false;
    }

    // A failure part-way leaves nothing of the evaluation; only a duplicate key sets the flag.
    void falhaNoMeio()
    {
        QFETCH(QString, preparo);
        QFETCH(bool, violacao);
        // The setup must be in place before the save starts.
        QVERIFY(Executar(preparo));
        // The violation flag is cleared first, so the comparison below sees only this save's
        // outcome.
        m_dm->LimparViolacaoChave();
        SaltosDeTeste(m_d, 4, 5);
        QString erro;
        QVERIFY(
            !m_dm->GravarAvaliacao(Cabecalho(4, 1, 0, 0, 30, QStringLiteral("F"), 55, QDate(2024, 7, 1)), m_d, &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(m_dm->ViolacaoChave(), violacao);
        // The rollback removes every jump row and the header; the only detail row left under 4 is
        // the one the setup inserted.
        QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM avdados.avdados WHERE Avaliacao = 4")), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM main.avmestre WHERE Avaliacao = 4")), 0);
        QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM avdetalhes.avdetalhes WHERE Avaliacao = 4")),
                 violacao ? 1 : 0);
        // The in-memory evaluations table still lists only the three fixture evaluations.
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 3);
        // The trigger belongs to this connection; dropping it keeps it away from later statements
        // on the same module.
        Executar(QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
    }

    // Rows left under the next number by an earlier interrupted save: the first attempt
    // hits the key violation, the purge removes every row from that number on, and the
    // second attempt stores the evaluation.
    void violacaoPurgaERepete()
    {
        // Leftovers of an interrupted save: jump rows under 4 and 5 and detail rows under 4 and 5,
        // with no header for either; the next number is still 4.
        QVERIFY(Executar(
            QStringLiteral("INSERT INTO avdados.avdados (Avaliacao, SeqAmostra) VALUES (4,1),(4,2),(4,3),(5,1)")));
        QVERIFY(Executar(QStringLiteral("INSERT INTO avdetalhes.avdetalhes VALUES (4,1),(5,1)")));
        const int n = m_dm->ProximaAvaliacao();
        QCOMPARE(n, 4);
        SaltosDeTeste(m_d, n, 3);
        const TCabecalhoAvaliacao cab = Cabecalho(n, 1, 0, 1, 30, QStringLiteral("F"), 55, QDate(2024, 7, 1));
        m_dm->LimparViolacaoChave();
        QString erro;
        // The first attempt collides with the leftover rows and fails with the violation flag set.
        QVERIFY(!m_dm->GravarAvaliacao(cab, m_d, &erro));
        QVERIFY(m_dm->ViolacaoChave());
        // Purging from n removes rows numbered n or higher, so the leftovers under 5 go as well.
        QVERIFY2(m_dm->PurgarAvaliacoes(n, &erro), qPrintable(erro));
        QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM avdados.avdados WHERE Avaliacao >= 4")), 0);
        // Cleared again so the flag after the retry reflects only the second attempt.
        m_dm->LimparViolacaoChave();
        QVERIFY2(m_dm->GravarAvaliacao(cab, m_d, &erro), qPrintable(erro));
        QVERIFY(!m_dm->ViolacaoChave());
        QCOMPARE(Linhas(4), QStringLiteral("3/3/1"));
        QCOMPARE(Linhas(5), QStringLiteral("0/0/0"));
        // 201 comes from the new jump data; the leftover rows were inserted without any TempoSolo.
        QCOMPARE(Consultar(*m_dm, QStringLiteral("SELECT TempoSolo FROM avdados WHERE Avaliacao=4 AND SeqAmostra=1"))
                     .toInt(),
                 201);
    }

    // Purge from 15 with rows 15 and 16 only in the jump tables: nothing numbered 15 or
    // more is left anywhere, lower numbers stay, and the files are packed.
    void purgar()
    {
        // 600 rows per evaluation and table, inside one explicit transaction, make the jump file
        // large enough for packing to shrink it measurably.
        QSqlQuery q(m_dm->Banco());
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        for (int n : {15, 16})
            for (int k = 1; k <= 600; ++k) {
                QVERIFY(q.exec(QStringLiteral("INSERT INTO avdados.avdados (Avaliacao, SeqAmostra, TempoSolo) "
                                              "VALUES (%1, %2, 1)")
                                   .arg(n)
                                   .arg(k)));
                QVERIFY(q.exec(QStringLiteral("INSERT INTO avdetalhes.avdetalhes VALUES (%1, %2)").arg(n).arg(k)));
            }
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        // finish releases the statement so the query holds nothing open during the purge.
        q.finish();
        // Size of the jump file before the purge, compared at the end to show that packing gave
        // pages back to the file system.
        const qint64 antes = QFileInfo(m_dir.filePath(QStringLiteral("avdados.db"))).size();
        QString erro;
        QVERIFY2(m_dm->PurgarAvaliacoes(15, &erro), qPrintable(erro));
        // All three tables are checked, including the header table, where 15 and 16 never existed.
        for (const QString& t : {QStringLiteral("avdados.avdados"), QStringLiteral("avdetalhes.avdetalhes"),
                                 QStringLiteral("main.avmestre")})
            QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM %1 WHERE Avaliacao >= 15").arg(t)), 0);
        // Lower evaluations keep their rows: the fixture has three jumps under 1 and four under 3.
        QCOMPARE(Linhas(1), QStringLiteral("3/3/1"));
        QCOMPARE(Linhas(3), QStringLiteral("4/4/1"));
        // A zero free-page count in every schema shows that all three files were packed, not only
        // the one whose size is checked.
        for (const QString& e : {QStringLiteral("avdados"), QStringLiteral("avdetalhes"), QStringLiteral("main")})
            QCOMPARE(Contar(QStringLiteral("PRAGMA %1.freelist_count").arg(e)), 0);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("avdados.db"))).size() < antes);
        // The links are back: the jumps table follows the evaluations again.
        QVERIFY(m_dm->tbAvaliacoes.FindKey({3}));
        QCOMPARE(m_dm->tbResultados.RecordCount(), 4);
    }

    // Deleting the current evaluation empties its rows in all three tables; the current row moves
    // to evaluation 3, and the jumps table shows its four jumps.
    void excluir()
    {
        QString erro;
        QVERIFY(m_dm->tbAvaliacoes.FindKey({2}));
        QVERIFY2(m_dm->ExcluirAvaliacao(2, &erro), qPrintable(erro));
        QCOMPARE(Linhas(2), QStringLiteral("0/0/0"));
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 2);
        QCOMPARE(m_dm->tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), 3);
        QCOMPARE(m_dm->tbResultados.RecordCount(), 4);
    }

    // A transaction of the caller: saved rows and posts vanish together on rollback.
    void transacao()
    {
        QString erro;
        // The transaction belongs to the caller; both the save and the posted edit below run
        // inside it, and DesfazerTransacao undoes both.
        QVERIFY(m_dm->IniciarTransacao(&erro));
        SaltosDeTeste(m_d, 4, 2);
        QVERIFY(m_dm->GravarAvaliacao(Cabecalho(4, 1, 0, 0, 30, QStringLiteral("F"), 55, QDate()), m_d, &erro));
        QVERIFY(m_dm->tbResultados.Edit());
        m_dm->tbResultados.DefinirValor(QStringLiteral("PotenciaW"), 1.0);
        QVERIFY(m_dm->tbResultados.Post());
        m_dm->DesfazerTransacao();
        QCOMPARE(Linhas(4), QStringLiteral("0/0/0"));
        QCOMPARE(m_dm->tbAvaliacoes.RecordCount(), 3);
        // After the rollback, number 4 is free again.
        QCOMPARE(m_dm->ProximaAvaliacao(), 4);
    }

    // A saving process killed at random instants, many times: every file passes the
    // integrity check and each evaluation is either whole or absent.
    void processoInterrompido()
    {
        // The module is released so that only the child processes use the folder; a new module
        // opens it after the last round.
        m_dm.reset();
        QTemporaryDir dir;
        int journaisDeixados = 0;
        for (int rodada = 0; rodada < 40; ++rodada) {
            QProcess p;
            // GRAVADOR names the saving program; it receives the temporary folder as its only
            // argument.
            p.start(QStringLiteral(GRAVADOR), {dir.path()});
            QVERIFY(p.waitForStarted());
            // Waits up to 20 s for the first output line; on timeout the child's error output is
            // shown.
            QVERIFY2(p.waitForReadyRead(20000), qPrintable(QString::fromUtf8(p.readAllStandardError())));
            // "pronto" is the child's signal that it is running; killing it earlier would test
            // nothing.
            QCOMPARE(p.readLine().trimmed(), QByteArray("pronto"));
            // A random pause of 1 to 199 ms spreads the kills over different moments of a save;
            // SIGKILL then ends the child without any cleanup.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 200));
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished());
            QVERIFY2(p.exitStatus() == QProcess::CrashExit, qPrintable(QString::fromUtf8(p.readAllStandardError())));
            // A journal left behind means the kill landed inside a write transaction; these rounds
            // are counted.
            if (!QDir(dir.path()).entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty())
                ++journaisDeixados;
        }
        // At least one of the 40 kills must fall inside a save, or the checks below would prove
        // nothing.
        QVERIFY2(journaisDeixados > 0, "nenhuma interrupção caiu dentro de uma gravação");
        m_dm = std::make_unique<TfrmDM>(dir.path());
        QVERIFY(m_dm->BancoPronto());
        // integrity_check on each schema returns the single row "ok" only when that file is sound.
        for (const TDefTabela* def : TabelasEmOrdem())
            QCOMPARE(Consultar(*m_dm, QStringLiteral("PRAGMA %1.integrity_check").arg(Esquema(*def))).toString(),
                     QStringLiteral("ok"));
        // At least one whole evaluation must exist, or the checks below would pass on empty
        // tables.
        const int cabecalhos = Contar(QStringLiteral("SELECT count(*) FROM main.avmestre"));
        QVERIFY(cabecalhos > 0);
        QSqlQuery q(m_dm->Banco());
        // In each jump table, the count and the highest sequence both equal SaltosDaAvaliacao(n),
        // so no evaluation is stored in part.
        for (const QString& t : {QStringLiteral("avdados.avdados"), QStringLiteral("avdetalhes.avdetalhes")}) {
            QVERIFY(q.exec(
                QStringLiteral("SELECT Avaliacao, count(*), max(SeqAmostra) FROM %1 GROUP BY Avaliacao").arg(t)));
            int grupos = 0;
            while (q.next()) {
                const int n = q.value(0).toInt();
                QCOMPARE(q.value(1).toInt(), SaltosDaAvaliacao(n));
                QCOMPARE(q.value(2).toInt(), SaltosDaAvaliacao(n));
                ++grupos;
            }
            // One group per header: no jump table holds an evaluation that the header table lacks.
            QCOMPARE(grupos, cabecalhos);
        }
        // The reverse check: no header is left without its jump rows.
        QCOMPARE(Contar(QStringLiteral("SELECT count(*) FROM main.avmestre m WHERE NOT EXISTS "
                                       "(SELECT 1 FROM avdados.avdados d WHERE d.Avaliacao = m.Avaliacao)")),
                 0);
        qInfo("%d avaliações inteiras; %d de 40 interrupções no meio de uma gravação", cabecalhos, journaisDeixados);
    }
};

QTEST_GUILESS_MAIN(TstGravacao)
#include "tst_gravacao.moc"
