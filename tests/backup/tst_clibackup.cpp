// orvalis-cli backup / restaurar: the same core without questions; failures give the
// user's message on standard error, exit code 2 and an untouched data folder.
#include "backup/backup.h"
#include "common/dados.h"
#include "common/iniarquivo.h"
#include "common/travapastadados.h"

#include <QDateTime>
#include "fixturabackup.h"
#include "store/untDM.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the orvalis-cli program as a separate process against a data folder made fresh in a
// temporary directory before each test. Each test then checks the exit code, the text on standard
// output and standard error, and snapshots from Retrato taken before and after. Cli puts the
// folder ahead of the subcommand, so tests pass only the subcommand and its file. The folder lock
// is taken from the test itself through TTravaPastaDados, or written by hand, to stand in for a
// running program. The last test writes through TfrmDM while backups run, then restores each
// archive with the library call RestaurarBackup.
class TstCliBackup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void backupERestauracao();
    void falhas_data();
    void falhas();
    void restauracaoComPastaEmUso();
    void travaDeOutraMaquina();
    void backupDuranteGravacoes();

private:
    // Returns the exit code from Executar; saida and erros are optional and receive standard
    // output and standard error when given.
    int Cli(const QStringList& args, QString* saida = nullptr, QString* erros = nullptr);
    QString Dados() const { return m_raiz->filePath(QStringLiteral("dados")); }
    // Replaced in each init, so the previous temporary directory is destroyed and, by
    // QTemporaryDir's default, removed with its contents.
    std::unique_ptr<QTemporaryDir> m_raiz;
};

void TstCliBackup::init()
{
    // init runs before every test function, so each test starts from a newly created folder and
    // none sees another's archives or locks.
    m_raiz = std::make_unique<QTemporaryDir>();
    QString erro;
    QVERIFY2(CriarPastaDados(Dados(), 3, &erro), qPrintable(erro));
}

int TstCliBackup::Cli(const QStringList& args, QString* saida, QString* erros)
{
    // ORVALIS_CLI is a string literal macro naming the program to run.
    return Executar(QStringLiteral(ORVALIS_CLI), QStringList{QStringLiteral("--pasta"), Dados()} + args, saida, erros);
}

void TstCliBackup::backupERestauracao()
{
    const QString zip = m_raiz->filePath(QStringLiteral("copia.zip"));
    const auto antes = Retrato(Dados());
    QString saida, erros;
    QCOMPARE(Cli({QStringLiteral("backup"), zip}, &saida, &erros), 0);
    QVERIFY(saida.startsWith(QStringLiteral("Backup efetuado com sucesso!")));
    // The archive must hold exactly nine entries.
    QCOMPARE(NomesUnzip(zip).size(), 9);
    TIniArquivo ini(QDir(Dados()).filePath(QStringLiteral("orvalis.conf")));
    // A backup taken while no program holds the folder sets BackupCont to 0.
    QCOMPARE(ini.LerInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), -1), 0);

    QString erro;
    // The folder and its settings are changed after the backup, with BackupCont set to 5, so the
    // restore can be seen to bring back the earlier state.
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    QVERIFY(ini.GravarTexto(QStringLiteral("Parametros"), QStringLiteral("Laboratorio"), QStringLiteral("OUTRO")));
    QVERIFY(ini.GravarInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), 5));

    QCOMPARE(Cli({QStringLiteral("restaurar"), zip}, &saida, &erros), 0);
    QVERIFY(saida.contains(QStringLiteral("Backup restaurado com sucesso!")));
    // The evaluation added above is gone, and the counts again match the folder created in init.
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
    QCOMPARE(ini.LerTexto(QStringLiteral("Parametros"), QStringLiteral("Laboratorio"), QString()),
             QStringLiteral("LAB"));
    QCOMPARE(ini.LerInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), -1), 0);
    auto depois = Retrato(Dados());
    // The settings file is left out of the exact comparison and checked through the keys read
    // above; every other file must match the snapshot taken before the backup.
    depois.remove(QStringLiteral("orvalis.conf"));
    auto esperado = antes;
    esperado.remove(QStringLiteral("orvalis.conf"));
    QCOMPARE(depois, esperado);
}

void TstCliBackup::falhas_data()
{
    // "@" in each path is replaced in falhas by the temporary root, so a row can name files beside
    // the data folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mensagem");
    // The extension check is case-sensitive: ".ZIP" is refused like a name with no extension.
    QTest::newRow("backup ZIP") << QStringList{"backup", "@/copia.ZIP"}
                                << "Nome de arquivo inválido! Arquivo deve ter extensão .zip";
    QTest::newRow("backup sem extensao") << QStringList{"backup", "@/copia"}
                                         << "Nome de arquivo inválido! Arquivo deve ter extensão .zip";
    QTest::newRow("backup pasta inexistente")
        << QStringList{"backup", "@/nada/copia.zip"} << "Caminho não encontrado ou inválido!";
    QTest::newRow("restaurar inexistente") << QStringList{"restaurar", "@/nada.zip"} << "Arquivo não encontrado!";
    QTest::newRow("restaurar corrompido")
        << QStringList{"restaurar", "@/ruim.zip"} << "Erro ao restaurar backup. Tente novamente!!";
    QTest::newRow("restaurar nao banco") << QStringList{"restaurar", "@/texto.zip"}
                                         << "Erro ao restaurar backup. Tente novamente!!";
}

void TstCliBackup::falhas()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mensagem);
    // args is the fetched copy, so it can be edited in place.
    for (QString& a : args)
        a.replace(QStringLiteral("@"), m_raiz->path());
    // Both bad archives are created for every row, even where unused, so the snapshot below
    // includes them and they must stay unchanged too.
    QFile ruim(m_raiz->filePath(QStringLiteral("ruim.zip")));
    QVERIFY(ruim.open(QIODevice::WriteOnly));
    // Begins like a zip archive but is not one, so restoring it must fail.
    ruim.write("PK\x03\x04 nao e um zip de verdade");
    ruim.close();
    // A real archive whose database entry holds plain text, so it opens as a zip but not as a
    // database.
    QVERIFY(CriarZip(m_raiz->filePath(QStringLiteral("texto.zip")),
                     {{QStringLiteral("avmestre.db"), QByteArray("texto")}}));
    const auto antes = Retrato(m_raiz->path());
    QString saida, erros;
    QCOMPARE(Cli(args, &saida, &erros), 2);
    // The message is prefixed with the program name and ends in a newline.
    QVERIFY2(erros.contains(QStringLiteral("orvalis-cli: ") + mensagem + QLatin1Char('\n')), qPrintable(erros));
    // The whole root must be unchanged, covering the data folder and the absence of any partly
    // written archive.
    QCOMPARE(Retrato(m_raiz->path()), antes);
}

// The program holds its data folder's lock for its whole life: a restore from the command
// line then changes nothing and says why; once the folder is free it restores. A backup
// runs either way, and leaves the counter to the program that holds the folder.
void TstCliBackup::restauracaoComPastaEmUso()
{
    const QString zip = m_raiz->filePath(QStringLiteral("copia.zip"));
    QCOMPARE(Cli({QStringLiteral("backup"), zip}), 0);
    QString erro;
    QVERIFY(AcrescentarAvaliacao(Dados(), &erro));
    TIniArquivo ini(QDir(Dados()).filePath(QStringLiteral("orvalis.conf")));
    // Set to 7 so the backup taken while the lock is held can be seen to leave it alone.
    QVERIFY(ini.GravarInteiro(QStringLiteral("Parametros"), QStringLiteral("BackupCont"), 7));

    // Held through a pointer so the lock can be released partway through the test by reset.
    auto trava = std::make_unique<TTravaPastaDados>(Dados());
    QVERIFY(trava->Tomar());
    const auto antes = Retrato(Dados());
    QString saida, erros;
    QCOMPARE(Cli({QStringLiteral("restaurar"), zip}, &saida, &erros), 2);
    QCOMPARE(erros, QStringLiteral("orvalis-cli: ") + MensagemPastaEmUso() + QLatin1Char('\n'));
    // The refusal writes nothing to standard output.
    QVERIFY(saida.isEmpty());
    QCOMPARE(Retrato(Dados()), antes);

    const QString outro = m_raiz->filePath(QStringLiteral("outro.zip"));
    QCOMPARE(Cli({QStringLiteral("backup"), outro}), 0);
    QCOMPARE(Retrato(Dados()), antes);  // the counter is the program's while it holds the folder

    trava.reset();
    QCOMPARE(Cli({QStringLiteral("restaurar"), zip}), 0);
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
    // The program removes its own lock file when it exits after a restore.
    QVERIFY(!QFileInfo::exists(QDir(Dados()).filePath(TTravaPastaDados::NomeArquivo())));
}

// A lock left by a program on another machine of a shared folder, minutes old, is not taken
// over by age: the restore is refused and the lock stays.
void TstCliBackup::travaDeOutraMaquina()
{
    const QString zip = m_raiz->filePath(QStringLiteral("copia-outra.zip"));
    QCOMPARE(Cli({QStringLiteral("backup"), zip}), 0);
    const QString trava = QDir(Dados()).filePath(TTravaPastaDados::NomeArquivo());
    {
        QFile f(trava);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The lock contents are written by hand rather than through TTravaPastaDados.
        f.write("4242\norvalis\nestacao-do-laboratorio-2\n");
        QVERIFY(f.flush());  // a later flush would make it new again
        // Dated 600 seconds back, so the lock looks ten minutes old.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    const QByteArray conteudo = LerArquivo(trava);
    const auto antes = Retrato(Dados());
    QString saida, erros;
    QCOMPARE(Cli({QStringLiteral("restaurar"), zip}, &saida, &erros), 2);
    QCOMPARE(erros, QStringLiteral("orvalis-cli: ") + MensagemPastaEmUso() + QLatin1Char('\n'));
    QCOMPARE(Retrato(Dados()), antes);
    // The lock must be byte for byte the same: the program neither rewrote it nor took it over.
    QCOMPARE(LerArquivo(trava), conteudo);
    // Removal succeeds only if the lock file still exists at the end.
    QVERIFY(QFile::remove(trava));
}

// Backups taken while evaluations are being saved and deleted (as the program does, one
// transaction over three files each): every archive restores to a folder where each
// evaluation is whole, its header with all its jumps and details.
void TstCliBackup::backupDuranteGravacoes()
{
    // New evaluations carry 300 jumps, against 5 in the starting ones, so the count check below
    // can tell them apart.
    constexpr int kSaltos = 300;
    auto dm = std::make_unique<TfrmDM>(Dados());
    QVERIFY(dm->BancoPronto());
    auto d = std::make_unique<TDados>();
    // Jumps are indexed from 1 to kSaltos; the moduli only vary the stored values.
    for (int k = 1; k <= kSaltos; ++k) {
        d->saltos[k].Salto = k;
        d->saltos[k].TempoSolo = 200;
        d->saltos[k].TempoAr = 400 + k % 100;
        d->saltos[k].Altura = 20.0 + k % 10;
    }
    d->contador = kSaltos;
    // The folder starts with evaluations of 5 jumps; they go, one by one, as the new ones come.
    int apagar = 1;
    // Writes one evaluation on each call and, on the first three calls, deletes evaluations 1, 2
    // and 3 in turn. apagar is captured by reference, so this carries across all six backups.
    auto gravar = [&] {
        TCabecalhoAvaliacao c;
        c.Avaliacao = dm->ProximaAvaliacao();
        c.Avaliado = 1;
        c.Data = QDate(2026, 2, 3);
        c.Sexo = QStringLiteral("M");
        QString erro;
        QVERIFY2(dm->GravarAvaliacao(c, *d, &erro), qPrintable(erro));
        if (apagar <= 3)
            QVERIFY2(dm->ExcluirAvaliacao(apagar++, &erro), qPrintable(erro));
    };
    QStringList arquivos;
    // Six backups, each started without waiting, so writes happen while the program copies the
    // folder.
    for (int i = 0; i < 6; ++i) {
        const QString zip = m_raiz->filePath(QStringLiteral("durante-%1.zip").arg(i));
        QProcess cli;
        cli.start(QStringLiteral(ORVALIS_CLI), {QStringLiteral("--pasta"), Dados(), QStringLiteral("backup"), zip});
        QVERIFY(cli.waitForStarted());
        // A zero timeout only polls. Writes go on until the process ends, so a backup that
        // finishes before the first poll sees no writes.
        while (!cli.waitForFinished(0))
            gravar();
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        arquivos << zip;
    }
    dm.reset();

    for (const QString& zip : arquivos) {
        // Each archive is restored into its own folder, such as r-durante-0 for durante-0.zip.
        const QString pasta = m_raiz->filePath(QStringLiteral("r-") + QFileInfo(zip).baseName());
        QVERIFY(QDir().mkpath(pasta));
        // Restored with the library call in this process, not through the command line.
        const TResultadoBackup r = RestaurarBackup(pasta, zip);
        QVERIFY2(r.Ok(), qPrintable(r.detalhe));
        TfrmDM restaurado(pasta);
        QVERIFY(restaurado.BancoPronto());
        // The query reads the three database files together, with headers in main and jumps and
        // details in the avdados and avdetalhes schemas.
        QSqlQuery q(restaurado.Banco());
        // Each header with its own number of jumps and details; no jump or detail without a header.
        QVERIFY(q.exec(QStringLiteral(
            "SELECT m.Avaliacao, (SELECT count(*) FROM avdados.avdados d WHERE d.Avaliacao = m.Avaliacao),"
            " (SELECT count(*) FROM avdetalhes.avdetalhes e WHERE e.Avaliacao = m.Avaliacao)"
            " FROM main.avmestre m")));
        while (q.next()) {
            const int n = q.value(0).toInt();
            // Evaluations 1 to 3 are the starting ones with 5 jumps; any higher number was written
            // here with 300. For evaluation 4, both counts must be 300.
            const int esperado = n <= 3 ? 5 : kSaltos;
            QVERIFY2(q.value(1).toInt() == esperado && q.value(2).toInt() == esperado,
                     qPrintable(QStringLiteral("%1: avaliação %2 com %3 saltos e %4 detalhes")
                                    .arg(zip)
                                    .arg(n)
                                    .arg(q.value(1).toInt())
                                    .arg(q.value(2).toInt())));
        }
        // Counts jumps whose evaluation has no header; any such jump fails the archive.
        QVERIFY(q.exec(QStringLiteral(
            "SELECT count(*) FROM avdados.avdados d WHERE d.Avaliacao NOT IN (SELECT Avaliacao FROM main.avmestre)")));
        QVERIFY(q.next());
        QVERIFY2(q.value(0).toInt() == 0, qPrintable(zip + QStringLiteral(": saltos sem avaliação")));
    }
}

// Builds main with a non-GUI application object.
QTEST_GUILESS_MAIN(TstCliBackup)
#include "tst_clibackup.moc"
