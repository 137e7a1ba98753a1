// The program's command line read without starting anything.
#include "app/opcoesprograma.h"

#include <QtTest>

class TstOpcoesPrograma : public QObject {
    Q_OBJECT
private slots:
    void analisar_data()
    {
        // Each row gives the arguments and the expected action (as an int), port and error text;
        // an empty string stands for no port or no error.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("erro");
        // The actions are stored as int so they fit the int column and compare with QCOMPARE.
        const int exec = int(TAcaoPrograma::Executar), ajuda = int(TAcaoPrograma::Ajuda),
                  versao = int(TAcaoPrograma::Versao), erro = int(TAcaoPrograma::Erro);
        QTest::newRow("nada") << QStringList{} << exec << ""
                              << "";
        QTest::newRow("porta") << QStringList{"--porta", "/tmp/sim0"} << exec << "/tmp/sim0"
                               << "";
        QTest::newRow("depurar") << QStringList{"--depurar", "--porta", "/tmp/sim0"} << exec << "/tmp/sim0"
                                 << "";
        QTest::newRow("ajuda") << QStringList{"--help"} << ajuda << ""
                               << "";
        // Help wins even when an unknown option and a valid --porta come first, and the short -h
        // counts.
        QTest::newRow("ajuda vence o resto") << QStringList{"--x", "--porta", "a", "-h"} << ajuda << ""
                                             << "";
        // --version wins over a valid --porta before it.
        QTest::newRow("versão") << QStringList{"--porta", "a", "--version"} << versao << ""
                                << "";
        QTest::newRow("versão curta") << QStringList{"-V"} << versao << ""
                                      << "";
        QTest::newRow("desconhecida") << QStringList{"--depurarr"} << erro << ""
                                      << "opção desconhecida: --depurarr";
        QTest::newRow("porta sem valor") << QStringList{"--porta"} << erro << ""
                                         << "--porta pede um valor (CAMINHO)";
        // An empty value is refused like a missing one, with the same message.
        QTest::newRow("porta vazia") << QStringList{"--porta", ""} << erro << ""
                                     << "--porta pede um valor (CAMINHO)";
        QTest::newRow("solto") << QStringList{"x.db"} << erro << ""
                               << "argumento inesperado: x.db";
        // The word after --porta is taken as its value even when it begins with "--".
        QTest::newRow("valor de --porta que parece opção") << QStringList{"--porta", "--help2"} << exec << "--help2"
                                                           << "";
    }
    void analisar()
    {
        QFETCH(QStringList, args);
        QFETCH(int, acao);
        QFETCH(QString, porta);
        QFETCH(QString, erro);
        // AnalisarOpcoes only reads the list; the test starts nothing.
        const TOpcoesPrograma o = AnalisarOpcoes(args);
        QCOMPARE(int(o.acao), acao);
        QCOMPARE(o.porta, porta);
        QCOMPARE(o.erro, erro);
    }

    void uso()
    {
        const QString u = TextoUsoPrograma();
        QVERIFY(u.startsWith(QStringLiteral("uso: orvalis [OPÇÕES]")));
        // Every option defined by OpcoesPrograma must appear in the usage text with its name and
        // its description; a failure names the option.
        for (const TDefOpcao& d : OpcoesPrograma())
            QVERIFY2(u.contains(d.nome) && u.contains(d.descricao), qPrintable(d.nome));
        // The version text is compared whole.
        QCOMPARE(TextoVersaoPrograma(), QStringLiteral("Orvalis 1.0.0.0"));
    }
};

QTEST_GUILESS_MAIN(TstOpcoesPrograma)
#include "tst_opcoesprograma.moc"
