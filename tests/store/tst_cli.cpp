// orvalis-cli avaliacoes and saltos over a real data folder: the exact lines, criteria,
// removed criteria on standard error, new folders, and a folder that cannot be opened.
#include "common/formatos.h"
#include "fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The exit code stays -1 unless the process exits normally, so a crash or a timeout never equals 0
// or 2.
struct TSaida {
    int codigo = -1;
    QString out;
    QString err;
};

// Runs the built command-line program and waits up to 60 seconds. Both output streams are decoded
// as UTF-8 for exact comparison.
static TSaida Rodar(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ORVALIS_CLI), args);
    p.waitForFinished(60000);
    TSaida s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// A snapshot of every file's bytes by name in the folder; two snapshots compare equal only if no
// file was added, removed or changed.
static QMap<QString, QByteArray> Conteudo(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString& n : QDir(pasta).entryList(QDir::Files))
        r.insert(n, LerArquivo(pasta + QLatin1Char('/') + n));
    return r;
}

// The expected listing: fields split by ';' and numbers written with a decimal comma, as in 60,5.
static const QString CABECALHO = QStringLiteral(
    "Avaliação;Avaliado;Apelido;Modalidade;Posição;Grupo;Temporada;Tipo do Salto;Data;Idade;Sexo;Peso;Avaliador;"
    "Observações\n");
static const QString L1 = QStringLiteral("1;ANA LIMA;ANINHA;futebol;POSICAO 1;INDIVIDUAL;;SALTO "
                                         "CONTRAMOVIMENTO;10/03/2024;25;FEMININO;60,5;AVALIADOR;OBS 1\n");
static const QString L2 = QStringLiteral("2;ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVW;;VOLEI;POSICAO 2;EQUIPE "
                                         "A;2024;;01/05/2024;9;FEMININO;45,3;AVALIADOR;OBS 2\n");
static const QString L3 =
    QStringLiteral("3;CARLOS;CACA;BASQUETE;POSICAO 3;INDIVIDUAL;;;20/06/2024;31;MASCULINO;80,0;AVALIADOR;OBS 3\n");

// One folder is filled once for the whole class; each later test only reads it or builds its own
// temporary folders.
class TstCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The store is closed when this scope ends, before any process opens the same folder.
        TfrmDM dm(m_dir.path());
        QVERIFY(dm.BancoPronto());
        QVERIFY(PreencherFixture(dm));
    }

    void avaliacoes_data()
    {
        QTest::addColumn<QStringList>("criterios");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");
        QTest::newRow("todas") << QStringList() << CABECALHO + L1 + L2 + L3 << "";
        // Criteria take the form NAME=operator digit, then operand. Judging by the row names, 3
        // means at least, 4 at most, 2 contains and 1 begins with; with ages 25, 9 and 31, at
        // least 9 keeps all three and at most 9 keeps only L2.
        QTest::newRow("Idade >= 9") << QStringList{"tbAvaliacoesIdade=39"} << CABECALHO + L1 + L2 + L3 << "";
        QTest::newRow("Idade <= 9") << QStringList{"tbAvaliacoesIdade=49"} << CABECALHO + L2 << "";
        // Case does not count on either side, from the command line as from the box.
        QTest::newRow("contém em minúsculas") << QStringList{"tbAvaliacoesModalidade=2ASQ"} << CABECALHO + L3 << "";
        QTest::newRow("contém minúsculo") << QStringList{"tbAvaliacoesNomeAval=2lim"} << CABECALHO + L1 << "";
        // Criteria are combined: of the two INDIVIDUAL rows, only CARLOS also has a sex beginning
        // with MASC.
        QTest::newRow("dois critérios") << QStringList{"tbAvaliacoesNomeGrupo=0INDIVIDUAL", "tbAvaliacoesSexo=1MASC"}
                                        << CABECALHO + L3 << "";
        QTest::newRow("nome iniciado") << QStringList{"tbAvaliacoesNomeAval=1ANA"} << CABECALHO + L1 << "";
    }

    // Every mistake in a criterion is one line on standard error and exit 2, nothing listed.
    void criterioRecusado_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("erro");
        QTest::newRow("campo desconhecido") << "tbAvaliacoesXYZ=1A"
                                            << "campo desconhecido: tbAvaliacoesXYZ";
        QTest::newRow("sem nome") << "=ANA"
                                  << "critério sem NOME=VALOR: =ANA";
        QTest::newRow("sem operador") << "tbAvaliacoesNomeAval=ANA"
                                      << "operador desconhecido (0 a 4)";
        QTest::newRow("operador 9") << "tbAvaliacoesNomeAval=9ANA"
                                    << "operador desconhecido (0 a 4)";
        QTest::newRow("Idade 3abc") << "tbAvaliacoesIdade=3abc"
                                    << "operando inválido para Idade: abc";
        // The message quotes the operand without the operator digit: 331/02/2026 is operator 3
        // with 31/02/2026, which is not a valid date.
        QTest::newRow("Data 331/02/2026") << "tbAvaliacoesData=331/02/2026"
                                          << "operando inválido para Data: 31/02/2026";
        // Weights are refused with a decimal point, although the listing prints them with a comma.
        QTest::newRow("Peso 360.0") << "tbAvaliacoesPeso=360.0"
                                    << "operando inválido para Peso: 60.0";
        QTest::newRow("Avaliacao 012A") << "tbAvaliacoesAvaliacao=012A"
                                        << "operando inválido para Avaliacao: 12A";
    }
    void criterioRecusado()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, erro);
        const TSaida s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("avaliacoes"),
                                QStringLiteral("--criterio"), criterio});
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.out, QString());
        QVERIFY2(s.err.contains(erro), qPrintable(s.err));
        // Exactly one line on standard error.
        QCOMPARE(s.err.count(QLatin1Char('\n')), 1);
    }

    void avaliacoes()
    {
        QFETCH(QStringList, criterios);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        QStringList args{QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("avaliacoes")};
        for (const QString& c : criterios)
            args << QStringLiteral("--criterio") << c;
        const TSaida s = Rodar(args);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, saida);
        if (erro.isEmpty())
            QVERIFY2(!s.err.contains(QLatin1String("tbAvaliacoes")), qPrintable(s.err));
        else
            QVERIFY2(s.err.contains(erro), qPrintable(s.err));
    }

    void saltos()
    {
        TSaida s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("saltos"), QStringLiteral("3")});
        QCOMPARE(s.codigo, 0);
        QString esperado = QStringLiteral("Salto;TempoSolo;TempoSoloCor;TempoAr;TempoArCor;Altura;PotenciaW;"
                                          "PotenciaWKg;B0;B1;B2;B3\n");
        // Evaluation 3 holds four jumps. For k=1, TempoAr is 431, that is 0x1AF, so B2 is 175 and
        // B3 is 0x10|1 = 17. The two correction columns stay empty.
        for (int k = 1; k <= 4; ++k)
            // The bytes of the flight packet: FF FF lo (1<<4 | hi).
            esperado +=
                QStringLiteral("%1;%2;;%3;;%4;%5;%6;255;255;%7;%8\n")
                    .arg(k)
                    .arg(200 + k)
                    .arg(430 + k)
                    .arg(FloatParaTexto(CalcularAltura(430 + k)), FloatParaTexto(1000.5 + k), FloatParaTexto(15.25 + k))
                    .arg((430 + k) & 0xFF)
                    .arg(0x10 | ((430 + k) >> 8));
        QCOMPARE(s.out, esperado);
        // An evaluation never stored: said, exit 2, as resumo says it.
        s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("saltos"), QStringLiteral("99")});
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.out, QString());
        QCOMPARE(s.err, QStringLiteral("orvalis-cli: Avaliação 99 não encontrada\n"));
        // A code that is not a number is refused with the same exit code.
        s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("saltos"), QStringLiteral("x")});
        QCOMPARE(s.codigo, 2);
    }

    // The registers' codes and names, for historico and --tipo without guessing.
    void cadastros_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("saida");
        QTest::newRow("avaliados") << "avaliados"
                                   << "Avaliado;Nome;Nascimento;Sexo\n1;ANA LIMA;02/01/2000;F\n2;" + NOME_LONGO
                                          + ";03/01/2000;m\n3;CARLOS;04/01/2000;M\n";
        QTest::newRow("grupos") << "grupos"
                                << "Grupo;Nome;Temporada\n0;INDIVIDUAL;\n1;EQUIPE A;2024\n";
        QTest::newRow("tipos") << "tipos"
                               << "Tipo;Nome\n1;SALTO CONTRAMOVIMENTO\n";
    }
    void cadastros()
    {
        QFETCH(QString, comando);
        QFETCH(QString, saida);
        const TSaida s = Rodar({QStringLiteral("--pasta"), m_dir.path(), comando});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, saida);
    }

    // No arguments: the usage on standard error and exit 2; a subcommand's --help: its whole
    // usage on standard output, exit 0.
    void usoEAjuda()
    {
        TSaida s = Rodar({});
        QCOMPARE(s.codigo, 2);
        QVERIFY(s.err.startsWith(QStringLiteral("uso: orvalis-cli")));
        QVERIFY(s.err.contains(QStringLiteral("tbAvaliacoesNomeGrupo")));
        s = Rodar({QStringLiteral("historico"), QStringLiteral("--help")});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.contains(QStringLiteral("[--largura W] [--altura H] [--pdf ARQUIVO]")), qPrintable(s.out));
        s = Rodar({QStringLiteral("avaliacoes"), QStringLiteral("--help")});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains(QStringLiteral("4 menor ou igual que")));
        QVERIFY(s.out.contains(QStringLiteral("tbAvaliacoesIdade")));
    }

    // A new folder gets its tables and group 0, as the program's start-up does.
    void pastaNova()
    {
        QTemporaryDir dir;
        const TSaida s = Rodar({QStringLiteral("--pasta"), dir.path(), QStringLiteral("avaliacoes")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, CABECALHO);
        // Opening a new folder creates seven table files and the single row of group 0.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files).size(), 7);
        TfrmDM dm(dir.path());
        QVERIFY(dm.tbGrupos.FindKey({0}));
        QCOMPARE(dm.tbGrupos.RecordCount(), 1);
    }

    // A table file that is not a database: the numbered message, exit 2, nothing changed.
    void pastaRuim()
    {
        QTemporaryDir dir;
        {
            TfrmDM dm(dir.path());
            QVERIFY(PreencherFixture(dm));
        }
        QFile f(dir.filePath(QStringLiteral("avdetalhes.db")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Plain text written over the table file, so it is no longer a database.
        f.write("Avaliacao;SeqAmostra\n1;1\n");
        f.close();
        const auto antes = Conteudo(dir.path());
        for (const QStringList& cmd :
             {QStringList{QStringLiteral("avaliacoes")}, QStringList{QStringLiteral("saltos"), QStringLiteral("1")}}) {
            const TSaida s = Rodar(QStringList{QStringLiteral("--pasta"), dir.path()} + cmd);
            QCOMPARE(s.codigo, 2);
            // Both commands stop with the numbered message naming tbDetalhes. Neither writes
            // anything, and the folder bytes must match the snapshot taken before.
            QVERIFY2(s.err.contains(QLatin1String("2 - Erro ao abrir a tabela tbDetalhes do banco de dados!")),
                     qPrintable(s.err));
            QCOMPARE(s.out, QString());
        }
        QCOMPARE(Conteudo(dir.path()), antes);
    }

    // A damaged page among the evaluations: the folder opens (nothing is read at start), and
    // the listing that needs them fails with the table's message instead of listing none.
    void paginaDasAvaliacoesEstragada()
    {
        QTemporaryDir dir;
        {
            TfrmDM dm(dir.path());
            QVERIFY(PreencherFixture(dm));
        }
        QFile f(dir.filePath(QStringLiteral("avmestre.db")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The test treats the file as 4096-byte pages and needs a second page to overwrite it with
        // 0xFF.
        QVERIFY(f.size() >= 2 * 4096);
        f.seek(4096);  // page 2: the table's rows
        f.write(QByteArray(4096, '\xff'));
        f.close();
        {
            TfrmDM dm(dir.path());
            // Opening still succeeds; the damage shows only when LerAvaliacoes reads the rows,
            // which fails and leaves the table empty.
            QVERIFY(dm.BancoPronto());
            QString erro;
            QVERIFY(!dm.LerAvaliacoes(&erro));
            QVERIFY2(erro.startsWith(QLatin1String("2 - Erro ao abrir a tabela tbAvaliacoes do banco de dados!\r")),
                     qPrintable(erro));
            QCOMPARE(dm.tbAvaliacoes.RecordCount(), 0);
        }
        const TSaida s = Rodar({QStringLiteral("--pasta"), dir.path(), QStringLiteral("avaliacoes")});
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.err.contains(QLatin1String("2 - Erro ao abrir a tabela tbAvaliacoes do banco de dados!")),
                 qPrintable(s.err));
        QCOMPARE(s.out, QString());
    }
};

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
