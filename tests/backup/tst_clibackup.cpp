// orvalis-cli backup / restaurar: the same core without questions; failures give the
// user's message on standard error, exit code 2 and an untouched data folder.
#include "common/iniarquivo.h"
#include "fixturabackup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TstCliBackup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void backupERestauracao();
    void falhas_data();
    void falhas();

private:
    int Cli(const QStringList& args, QString* saida = nullptr, QString* erros = nullptr);
    QString Dados() const { return m_raiz->filePath(QStringLiteral("dados")); }
    std::unique_ptr<QTemporaryDir> m_raiz;
};

void TstCliBackup::init()
{
    m_raiz = std::make_unique<QTemporaryDir>();
    QString erro;
    QVERIFY2(CriarPastaDados(Dados(), 3, &erro), qPrintable(erro));
}

int TstCliBackup::Cli(const QStringList& args, QString* saida, QString* erros)
{
    return Executar(QStringLiteral(ORVALIS_CLI), QStringList{QStringLiteral("--pasta"), Dados()} + args,
                    saida, erros);
}

void TstCliBackup::backupERestauracao()
{
    const QString zip = m_raiz->filePath(QStringLiteral("copia.zip"));
    const auto antes = Retrato(Dados());
    QString saida, erros;
    QCOMPARE(Cli({QStringLiteral("backup"), zip}, &saida, &erros), 0);
    QVERIFY(saida.startsWith(QStringLiteral("Backup efetuado com sucesso!")));
    QCOMPARE(NomesUnzip(zip).size(), 9);
    TIniArquivo ini(QDir(Dados()).filePath(QStringLiteral("orvalis.conf")));
    QCOMPARE(ini.LerInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), -1), 0);

    QString erro;
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    QVERIFY(ini.GravarTexto(QStringLiteral("Parametros"), QStringLiteral("Laboratorio"), QStringLiteral("OUTRO")));
    QVERIFY(ini.GravarInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), 5));

    QCOMPARE(Cli({QStringLiteral("restaurar"), zip}, &saida, &erros), 0);
    QVERIFY(saida.contains(QStringLiteral("Backup restaurado com sucesso!")));
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
    QCOMPARE(ini.LerTexto(QStringLiteral("Parametros"), QStringLiteral("Laboratorio"), QString()), QStringLiteral("LAB"));
    QCOMPARE(ini.LerInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), -1), 0);
    auto depois = Retrato(Dados());
    depois.remove(QStringLiteral("orvalis.conf"));
    auto esperado = antes;
    esperado.remove(QStringLiteral("orvalis.conf"));
    QCOMPARE(depois, esperado);
}

void TstCliBackup::falhas_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("backup ZIP") << QStringList{"backup", "@/copia.ZIP"}
                                << "Nome de arquivo inválido! Arquivo deve ter extensão .zip";
    QTest::newRow("backup sem extensao") << QStringList{"backup", "@/copia"}
                                         << "Nome de arquivo inválido! Arquivo deve ter extensão .zip";
    QTest::newRow("backup pasta inexistente") << QStringList{"backup", "@/nada/copia.zip"}
                                              << "Caminho não encontrado ou inválido!";
    QTest::newRow("restaurar inexistente") << QStringList{"restaurar", "@/nada.zip"}
                                           << "Arquivo não encontrado!";
    QTest::newRow("restaurar corrompido") << QStringList{"restaurar", "@/ruim.zip"}
                                          << "Erro ao restaurar backup. Tente novamente!!";
    QTest::newRow("restaurar nao banco") << QStringList{"restaurar", "@/texto.zip"}
                                         << "Erro ao restaurar backup. Tente novamente!!";
}

void TstCliBackup::falhas()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mensagem);
    for (QString& a : args)
        a.replace(QStringLiteral("@"), m_raiz->path());
    QFile ruim(m_raiz->filePath(QStringLiteral("ruim.zip")));
    QVERIFY(ruim.open(QIODevice::WriteOnly));
    ruim.write("PK\x03\x04 nao e um zip de verdade");
    ruim.close();
    QVERIFY(CriarZip(m_raiz->filePath(QStringLiteral("texto.zip")),
                     {{QStringLiteral("avmestre.db"), QByteArray("texto")}}));
    const auto antes = Retrato(m_raiz->path());
    QString saida, erros;
    QCOMPARE(Cli(args, &saida, &erros), 2);
    QVERIFY2(erros.contains(QStringLiteral("orvalis-cli: ") + mensagem + QLatin1Char('\n')), qPrintable(erros));
    QCOMPARE(Retrato(m_raiz->path()), antes);
}

QTEST_GUILESS_MAIN(TstCliBackup)
#include "tst_clibackup.moc"
