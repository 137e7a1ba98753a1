// The seven table files: created with their layout when missing, read back with the sqlite3
// tool; group 0 added once; files that hold their table, or that are not databases, are
// never rewritten.
#include "fixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Checks the files TfrmDM creates in a folder and proves that a folder holding a bad or foreign
// table file is refused without being touched. Each test makes its own QTemporaryDir, so no state
// passes between tests.
class TstEsquema : public QObject {
    Q_OBJECT

    QString Sqlite3(const QString& arquivo, const QString& sql)
    {
        // The file and the SQL are passed as separate arguments, so no shell quoting is involved.
        // Standard error is dropped here, which is why tamanhoNoArquivo runs its own process to
        // read the error text.
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {arquivo, sql});
        p.waitForFinished();
        // Trimming lets a one-value query compare as a plain string. Rows stay separated by
        // newlines, so an extra row makes the comparison fail.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QMap<QString, QByteArray> Conteudo(const QString& pasta)
    {
        // Maps each regular file name to its bytes. QMap keeps the names sorted, so two snapshots
        // compare key by key in a stable order.
        QMap<QString, QByteArray> r;
        for (const QString& n : QDir(pasta).entryList(QDir::Files))
            r.insert(n, LerArquivo(pasta + QLatin1Char('/') + n));
        return r;
    }

private slots:
    void initTestCase()
    {
        // Every test shells out to sqlite3, so without the tool the whole class is skipped rather
        // than failing.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("sqlite3 não instalado");
    }

    void layout_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("colunas");  // name|type|notnull|pk per column
        QTest::newRow("avaliados") << "avaliados.db"
                                   << "Avaliado|INTEGER|1|1 NomeAval|TEXT|0|0 Apelido|TEXT|0|0 Nascimento|TEXT|0|0 "
                                      "Sexo|TEXT|0|0 Modalidade|TEXT|0|0 Posicao|TEXT|0|0 Observacao|TEXT|0|0";
        QTest::newRow("grupos") << "grupos.db"
                                << "Grupo|INTEGER|1|1 Nome|TEXT|0|0 Temporada|TEXT|0|0 Observacao|TEXT|0|0";
        QTest::newRow("protocolos") << "protocolos.db"
                                    << "Protocolo|INTEGER|1|1 Nome|TEXT|0|0";
        QTest::newRow("avmestre") << "avmestre.db"
                                  << "Avaliacao|INTEGER|1|1 Avaliado|INTEGER|0|0 Grupo|INTEGER|0|0 "
                                     "Protocolo|INTEGER|0|0 TipoSalto|INTEGER|0|0 Data|TEXT|0|0 Idade|INTEGER|0|0 "
                                     "Sexo|TEXT|0|0 Peso|REAL|0|0 Avaliador|TEXT|0|0 Obs|TEXT|0|0";
        QTest::newRow("avdados") << "avdados.db"
                                 << "Avaliacao|INTEGER|1|1 SeqAmostra|INTEGER|1|2 TempoSolo|INTEGER|0|0 "
                                    "TempoSoloCor|INTEGER|0|0 TempoAr|INTEGER|0|0 TempoArCor|INTEGER|0|0 "
                                    "Altura|REAL|0|0 PotenciaW|REAL|0|0 PotenciaWKg|REAL|0|0 B0|INTEGER|0|0 "
                                    "B1|INTEGER|0|0 B2|INTEGER|0|0 B3|INTEGER|0|0";
        QTest::newRow("avdetalhes") << "avdetalhes.db"
                                    << "Avaliacao|INTEGER|1|1 SeqAmostra|INTEGER|1|2";
        QTest::newRow("tiposalto") << "tiposalto.db"
                                   << "TipoSalto|INTEGER|1|1 Nome|TEXT|0|0";
    }

    // Each file holds one table named as the file, with its columns in order, its key and
    // the schema version.
    void layout()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, colunas);
        QTemporaryDir dir;
        {
            // The inner scope destroys TfrmDM before sqlite3 reads the file, so the tool sees what
            // the program left on disk.
            TfrmDM dm(dir.path());
            QVERIFY2(dm.BancoPronto(), qPrintable(dm.MensagemErro() + dm.DetalheErro()));
        }
        const QString caminho = dir.filePath(arquivo);
        // The table carries the file's name without ".db": "avdados.db" chopped by 3 gives
        // "avdados".
        const QString tabela = arquivo.chopped(3);
        // Internal sqlite_ tables are excluded. A second user table would add a line and fail the
        // comparison.
        QCOMPARE(Sqlite3(caminho, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                 "AND name NOT LIKE 'sqlite_%'")),
                 tabela);
        QString lidas = Sqlite3(caminho, QStringLiteral("SELECT name||'|'||type||'|'||\"notnull\"||'|'||pk "
                                                        "FROM pragma_table_info('%1')")
                                             .arg(tabela));
        // Joins the rows with spaces to match the format of the colunas data.
        lidas.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QCOMPARE(lidas, colunas);
        // The schema version must be stored in the file header's user_version, not only known to
        // the program.
        QCOMPARE(Sqlite3(caminho, QStringLiteral("PRAGMA user_version")), QString::number(VERSAO_ESQUEMA));
        // The file must report the rollback-journal mode named delete rather than WAL.
        QCOMPARE(Sqlite3(caminho, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    }

    // Text sizes are enforced by the file too, not only by the program.
    void tamanhoNoArquivo()
    {
        QTemporaryDir dir;
        {
            TfrmDM dm(dir.path());
        }
        const QString caminho = dir.filePath(QStringLiteral("grupos.db"));
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                {caminho, QStringLiteral("INSERT INTO grupos (Grupo, Nome) VALUES (5, '%1')").arg(QString(51, 'X'))});
        p.waitForFinished();
        QVERIFY(p.exitCode() != 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("CHECK")));
    }

    void grupoIndividualUmaVez()
    {
        QTemporaryDir dir;
        // Three opens of the same folder, each also closing and reopening the tables. The default
        // group must be inserted only when it is absent.
        for (int i = 0; i < 3; ++i) {
            TfrmDM dm(dir.path());
            QVERIFY(dm.BancoPronto());
            QVERIFY(dm.FecharTabelas());
            QVERIFY(dm.AbrirTabelas());
        }
        // Whole output is compared, so a duplicate INDIVIDUAL row would add a second line and
        // fail.
        QCOMPARE(
            Sqlite3(dir.filePath(QStringLiteral("grupos.db")), QStringLiteral("SELECT Grupo||'/'||Nome FROM grupos")),
            QStringLiteral("0/INDIVIDUAL"));
    }

    // A folder whose tables exist is opened without a byte changing; a missing table is
    // added beside the others.
    void abrirNaoAltera()
    {
        QTemporaryDir dir;
        {
            TfrmDM dm(dir.path());
            QVERIFY(PreencherFixture(dm));
        }
        // With protocolos.db gone, the next open must recreate that one file while leaving every
        // other byte as it was.
        QFile::remove(dir.filePath(QStringLiteral("protocolos.db")));
        auto antes = Conteudo(dir.path());
        {
            TfrmDM dm(dir.path());
            QVERIFY(dm.BancoPronto());
            QCOMPARE(dm.tbAvaliacoes.RecordCount(), 3);
        }
        auto depois = Conteudo(dir.path());
        // The recreated file is taken out of the map so that only files that existed before are
        // compared.
        QVERIFY(depois.contains(QStringLiteral("protocolos.db")));
        depois.remove(QStringLiteral("protocolos.db"));
        QCOMPARE(depois.keys(), antes.keys());
        // Each file's bytes are compared one by one, and a failure names the file that changed.
        for (const QString& n : antes.keys())
            QVERIFY2(depois.value(n) == antes.value(n), qPrintable(n));
    }

    void arquivoRuim_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        // The first 16 bytes are SQLite's header string with its terminating zero. Filler brings
        // the file to 4096 bytes (16 + 4080), so it begins like a database but does not open as
        // one.
        QByteArray sqliteLixo("SQLite format 3");
        sqliteLixo.append('\0');
        sqliteLixo.append(QByteArray(4080, '\x5a'));
        // Messages name the program's table (tbGrupos, tbResultados, TIPOSALTO), not the file. The
        // "2 - " prefix sets table failures apart from the "1 - " session failure in
        // pastaInexistente.
        QTest::newRow("texto em grupos") << "grupos.db" << QByteArray("isto não é um banco de dados\n")
                                         << "2 - Erro ao abrir a tabela tbGrupos do banco de dados!";
        QTest::newRow("cabeçalho sqlite e lixo em avdados")
            << "avdados.db" << sqliteLixo << "2 - Erro ao abrir a tabela tbResultados do banco de dados!";
        QTest::newRow("lixo em tiposalto")
            << "tiposalto.db" << QByteArray(9000, '\x01') << "2 - Erro ao abrir a tabela TIPOSALTO do banco de dados!";
    }

    // A table file that is not a database: the numbered message, and neither it nor any
    // other file of the folder is created or changed.
    void arquivoRuim()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        {
            TfrmDM dm(dir.path());
            QVERIFY(PreencherFixture(dm));
        }
        // A good open would recreate this file (see abrirNaoAltera); a refused open must not.
        QFile::remove(dir.filePath(QStringLiteral("protocolos.db")));  // missing: must not appear
        QFile f(dir.filePath(arquivo));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        // Snapshot taken after the file is spoiled and before the program opens the folder.
        const auto antes = Conteudo(dir.path());
        {
            TfrmDM dm(dir.path());
            QVERIFY(!dm.BancoPronto());
            QCOMPARE(dm.MensagemErro(), mensagem);
            QString erro;
            // Calling AbrirTabelas again on the failed object must fail again and return the same
            // numbered message through its out-parameter.
            QVERIFY(!dm.AbrirTabelas(&erro));
            QCOMPARE(erro, mensagem);
        }
        // The whole folder is compared, so a created, removed or changed file of any name fails
        // here.
        QCOMPARE(Conteudo(dir.path()), antes);
    }

    // A file that holds its table without the expected columns is refused, untouched.
    void camposFaltando()
    {
        QTemporaryDir dir;
        QProcess p;
        // Builds avaliados.db by hand with only its key column, in an otherwise empty folder.
        p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                {dir.filePath(QStringLiteral("avaliados.db")),
                 QStringLiteral("CREATE TABLE avaliados (Avaliado INTEGER)")});
        p.waitForFinished();
        const QByteArray antes = LerArquivo(dir.filePath(QStringLiteral("avaliados.db")));
        TfrmDM dm(dir.path());
        QVERIFY(!dm.BancoPronto());
        QCOMPARE(dm.MensagemErro(), QStringLiteral("2 - Erro ao abrir a tabela tbAvaliados do banco de dados!"));
        QCOMPARE(LerArquivo(dir.filePath(QStringLiteral("avaliados.db"))), antes);
        // The refusal leaves the six other table files uncreated.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("avaliados.db")});
    }

    void pastaInexistente()
    {
        QTemporaryDir dir;
        TfrmDM dm(dir.filePath(QStringLiteral("nao/existe")));
        QVERIFY(!dm.BancoPronto());
        QCOMPARE(dm.MensagemErro(), QStringLiteral("1 - Erro ao ativar sessão do banco de dados!"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nao"))));
    }

    // Closing releases the files (the backup replaces them meanwhile); opening again
    // reads what is there then.
    void fecharEAbrir()
    {
        QTemporaryDir dir;
        // One TfrmDM is used throughout: its tables are closed, a file is removed while they are
        // closed, and they are reopened.
        TfrmDM dm(dir.path());
        QVERIFY(PreencherFixture(dm));
        QVERIFY(dm.FecharTabelas());
        QVERIFY(!dm.TabelasAbertas());
        QVERIFY(!dm.tbAvaliacoes.Active());
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("avmestre.db"))));
        // Reopening creates an empty avmestre, so there are no evaluations, while avaliados still
        // holds the fixture's three athletes.
        QVERIFY(dm.AbrirTabelas());
        QVERIFY(dm.tbAvaliacoes.IsEmpty());
        QCOMPARE(dm.tbAvaliados.RecordCount(), 3);
    }
};

// Runs under QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
