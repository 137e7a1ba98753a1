// orvalis-cli avaliacoes and saltos over a real data folder: the exact lines, criteria,
// removed criteria on standard error, new folders, and a folder that cannot be opened.
#include "common/formatos.h"
#include "fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct TSaida {
    int codigo = -1;
    QString out;
    QString err;
};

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

static QMap<QString, QByteArray> Conteudo(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString& n : QDir(pasta).entryList(QDir::Files))
        r.insert(n, LerArquivo(pasta + QLatin1Char('/') + n));
    return r;
}

static const QString CABECALHO = QStringLiteral(
    "Avaliação;Avaliado;Apelido;Modalidade;Posição;Grupo;Temporada;Tipo do Salto;Data;Idade;Sexo;Peso;Avaliador;"
    "Observações\n");
static const QString L1 = QStringLiteral("1;ANA LIMA;ANINHA;futebol;POSICAO 1;INDIVIDUAL;;SALTO "
                                         "CONTRAMOVIMENTO;10/03/2024;25;FEMININO;60,5;AVALIADOR;OBS 1\n");
static const QString L2 = QStringLiteral(
    "2;ABCDEFGHIJKLMNOPQRST;;VOLEI;POSICAO 2;EQUIPE A;2024;;01/05/2024;9;FEMININO;45,3;AVALIADOR;OBS 2\n");
static const QString L3 =
    QStringLiteral("3;CARLOS;CACA;BASQUETE;POSICAO 3;INDIVIDUAL;;;20/06/2024;31;MASCULINO;80,0;AVALIADOR;OBS 3\n");

class TstCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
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
        QTest::newRow("Idade >= 9") << QStringList{"tbAvaliacoesIdade=39"} << CABECALHO + L2 << "";
        QTest::newRow("dois critérios") << QStringList{"tbAvaliacoesNomeGrupo=0INDIVIDUAL", "tbAvaliacoesSexo=1MASC"}
                                        << CABECALHO + L3 << "";
        QTest::newRow("nome iniciado") << QStringList{"tbAvaliacoesNomeAval=1ANA"} << CABECALHO + L1 << "";
        QTest::newRow("operando inválido") << QStringList{"tbAvaliacoesAvaliacao=012A", "tbAvaliacoesModalidade=2FUT"}
                                           << CABECALHO + L1 << "tbAvaliacoesAvaliacao=012A";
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
        s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("saltos"), QStringLiteral("99")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out.count(QLatin1Char('\n')), 1);
        s = Rodar({QStringLiteral("--pasta"), m_dir.path(), QStringLiteral("saltos"), QStringLiteral("x")});
        QCOMPARE(s.codigo, 2);
    }

    // A new folder gets its tables and group 0, as the program's start-up does.
    void pastaNova()
    {
        QTemporaryDir dir;
        const TSaida s = Rodar({QStringLiteral("--pasta"), dir.path(), QStringLiteral("avaliacoes")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, CABECALHO);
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
        f.write("Avaliacao;SeqAmostra\n1;1\n");
        f.close();
        const auto antes = Conteudo(dir.path());
        for (const QStringList& cmd :
             {QStringList{QStringLiteral("avaliacoes")}, QStringList{QStringLiteral("saltos"), QStringLiteral("1")}}) {
            const TSaida s = Rodar(QStringList{QStringLiteral("--pasta"), dir.path()} + cmd);
            QCOMPARE(s.codigo, 2);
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
        QVERIFY(f.size() >= 2 * 4096);
        f.seek(4096);  // page 2: the table's rows
        f.write(QByteArray(4096, '\xff'));
        f.close();
        {
            TfrmDM dm(dir.path());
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
