// Backup and restore of the data folder through the core functions, on real data folders
// made by the data module and real zip archives read back with unzip and Python.
#include "backup/backup.h"
#include "backup/backupzip.h"
#include "fixturabackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// Each test works in a fresh temporary root made by init: dados/ holds a data folder with three
// evaluations (15 jump rows) and saida/ receives archives, so no test sees another's files.
class TstBackup : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row; replacing m_raiz destroys the previous
    // QTemporaryDir, which removes its tree.
    void init();
    void viagemRedonda();
    void arquivoExistenteSubstituido();
    void destinoRecusado_data();
    void destinoRecusado();
    void restauracaoRecusada_data();
    void restauracaoRecusada();
    void entradasHostisIgnoradas();
    void arquivoDaFerramentaZip();
    void diarioAntigoAfastado();
    void grafiasDeTabela_data();
    void grafiasDeTabela();
    void restauracaoGrandeDemais_data();
    void restauracaoGrandeDemais();
    void gravacaoSemEspacoDizACausa();
    void trocaFalhaNoMeio_data();
    void trocaFalhaNoMeio();

private:
    QString Dados() const { return m_raiz->filePath(QStringLiteral("dados")); }
    QString Saida(const QString& nome) const { return m_raiz->filePath(QStringLiteral("saida/") + nome); }
    std::unique_ptr<QTemporaryDir> m_raiz;
};

// The nine files CriarPastaDados leaves in a data folder, seven tables plus the configuration and
// the picture; used as the expected contents of a backup and as the file list handed to the zip
// tool.
static const QStringList kArquivosPasta = {
    QStringLiteral("avaliados.db"), QStringLiteral("avdados.db"),   QStringLiteral("avdetalhes.db"),
    QStringLiteral("avmestre.db"),  QStringLiteral("grupos.db"),    QStringLiteral("protocolos.db"),
    QStringLiteral("tiposalto.db"), QStringLiteral("orvalis.conf"), QStringLiteral("logo.jpg")};

void TstBackup::init()
{
    m_raiz = std::make_unique<QTemporaryDir>();
    QVERIFY(m_raiz->isValid());
    QVERIFY(QDir(m_raiz->path()).mkdir(QStringLiteral("saida")));
    QString erro;
    QVERIFY2(CriarPastaDados(Dados(), 3, &erro), qPrintable(erro));
}

void TstBackup::viagemRedonda()
{
    // Files that are not of a backup's kinds stay out of the archive.
    QFile outro(QDir(Dados()).filePath(QStringLiteral("notas.txt")));
    QVERIFY(outro.open(QIODevice::WriteOnly));
    outro.write("fora do backup");
    outro.close();
    // A .db file that is not one of the program's tables (a leftover of an older program)
    // goes into the backup and comes back as it was.
    QFile legado(QDir(Dados()).filePath(QStringLiteral("legado.db")));
    QVERIFY(legado.open(QIODevice::WriteOnly));
    legado.write("tabela antiga de outro formato");
    legado.close();
    // The picture includes notas.txt and legado.db, so the final comparison proves the restore
    // brings legado.db back and leaves notas.txt where it was.
    const auto antes = Retrato(Dados());

    const QString zip = Saida(QStringLiteral("copia.zip"));
    const TResultadoBackup b = EfetuarBackup(Dados(), zip);
    QVERIFY2(b.Ok(), qPrintable(b.detalhe));
    QCOMPARE(Retrato(Dados()), antes);  // a backup only reads

    // Every table file and the configuration once, under bare names, in the masks' order.
    QStringList esperados = kArquivosPasta;
    esperados << QStringLiteral("legado.db");
    // Compared as sets because the order is checked apart: of the ten names, orvalis.conf must
    // come at index 8.
    QCOMPARE(QSet<QString>(b.arquivos.begin(), b.arquivos.end()), QSet<QString>(esperados.begin(), esperados.end()));
    QCOMPARE(b.arquivos.indexOf(QStringLiteral("orvalis.conf")), 8);
    // Both outside readers must list the same names in the same order as the result, showing the
    // names are stored bare and the archive passes testzip.
    QCOMPARE(NomesUnzip(zip), b.arquivos);
    QCOMPARE(NomesPython(zip), b.arquivos);

    // Change the data: one more evaluation, another laboratory, a table file gone.
    QString erro;
    QVERIFY2(AcrescentarAvaliacao(Dados(), &erro), qPrintable(erro));
    // Four evaluations of five jumps each give 20 jump rows.
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(4, 20));
    QFile conf(QDir(Dados()).filePath(QStringLiteral("orvalis.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[Parametros]\nLaboratorio=OUTRO\n");
    conf.close();
    // A table file deleted from the folder must be recreated by the restore.
    QVERIFY(QFile::remove(QDir(Dados()).filePath(QStringLiteral("protocolos.db"))));

    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    QVERIFY2(r.Ok(), qPrintable(r.detalhe));
    QCOMPARE(Retrato(Dados()), antes);
    // Back to three evaluations and 15 jumps: the tables are the archive's, not the changed ones.
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
}

void TstBackup::arquivoExistenteSubstituido()
{
    // An old archive with a stale table and a file the data folder no longer has.
    const QString zip = Saida(QStringLiteral("existente.zip"));
    QVERIFY(CriarZip(zip, {{QStringLiteral("avmestre.db"), QByteArray("velho")},
                           {QStringLiteral("antigo.db"), QByteArray("velho")}}));
    // The old archive is replaced, not added to: antigo.db is gone and the entry count equals the
    // nine folder files.
    QVERIFY(EfetuarBackup(Dados(), zip).Ok());
    QStringList esperados = NomesUnzip(zip);
    QVERIFY(!esperados.contains(QStringLiteral("antigo.db")));
    QCOMPARE(esperados.size(), kArquivosPasta.size());

    // The archive's tables are today's: restoring into an empty folder gives today's data.
    const QString vazia = m_raiz->filePath(QStringLiteral("vazia"));
    QVERIFY(QDir().mkpath(vazia));
    QVERIFY(RestaurarBackup(vazia, zip).Ok());
    // Restoring into an empty folder must reproduce the data folder byte for byte.
    QCOMPARE(Retrato(vazia), Retrato(Dados()));

    // A failed backup leaves the existing archive as it was and no temporary file behind.
    const auto saidaAntes = Retrato(m_raiz->filePath(QStringLiteral("saida")));
    const QString pastaSemTabelas = m_raiz->filePath(QStringLiteral("semtabelas"));
    QVERIFY(QDir().mkpath(pastaSemTabelas));
    const TResultadoBackup f = EfetuarBackup(pastaSemTabelas, zip);
    QCOMPARE(f.falha, TFalhaBackup::ErroBackup);
    QCOMPARE(Retrato(m_raiz->filePath(QStringLiteral("saida"))), saidaAntes);
}

// Four rows fail the name check (upper-case extension, none, another, only a folder), two the path
// check (missing folder, empty path), and one fails during the backup because the destination
// exists as a folder.
void TstBackup::destinoRecusado_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<int>("falha");
    QTest::newRow("maiusculas") << "saida/copia.ZIP" << int(TFalhaBackup::NomeInvalido);
    QTest::newRow("sem extensao") << "saida/copia" << int(TFalhaBackup::NomeInvalido);
    QTest::newRow("outra extensao") << "saida/copia.zip.bak" << int(TFalhaBackup::NomeInvalido);
    QTest::newRow("so pasta") << "saida/" << int(TFalhaBackup::NomeInvalido);
    QTest::newRow("pasta inexistente") << "nada/copia.zip" << int(TFalhaBackup::CaminhoInvalido);
    QTest::newRow("vazio") << "" << int(TFalhaBackup::CaminhoInvalido);
    QTest::newRow("destino e pasta") << "saida/pasta.zip" << int(TFalhaBackup::ErroBackup);
}

void TstBackup::destinoRecusado()
{
    QFETCH(QString, relativo);
    QFETCH(int, falha);
    // pasta.zip is made as a folder in every row, so each before-and-after picture includes it the
    // same way.
    QVERIFY(QDir().mkpath(Saida(QStringLiteral("pasta.zip"))));
    // The empty row becomes a null path rather than m_raiz's own path, which filePath of an empty
    // string would give.
    const QString caminho = relativo.isEmpty() ? QString() : m_raiz->filePath(relativo);
    const auto antes = Retrato(m_raiz->path());
    const TResultadoBackup r = EfetuarBackup(Dados(), caminho);
    QCOMPARE(int(r.falha), falha);
    QVERIFY(!MensagemFalhaBackup(r.falha).isEmpty());
    // The picture covers the whole root, so a refused backup may write nothing in dados, saida or
    // beside them.
    QCOMPARE(Retrato(m_raiz->path()), antes);
}

// Only a missing archive gives ArquivoNaoEncontrado; every damaged, incomplete or unusable archive
// gives ErroRestauracao.
void TstBackup::restauracaoRecusada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("falha");
    QTest::newRow("nao existe") << "naoexiste" << int(TFalhaBackup::ArquivoNaoEncontrado);
    QTest::newRow("nao e zip") << "lixo" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("truncado") << "truncado" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("crc errado") << "crc" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("db que nao e banco") << "texto" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("banco sem a tabela") << "semtabela" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("tabela sem um campo") << "semcampo" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("uma tabela boa e uma ruim") << "misto" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("sem tabelas") << "soconf" << int(TFalhaBackup::ErroRestauracao);
    QTest::newRow("so nomes hostis") << "hostis" << int(TFalhaBackup::ErroRestauracao);
}

void TstBackup::restauracaoRecusada()
{
    QFETCH(QString, caso);
    QFETCH(int, falha);
    const QString zip = Saida(caso + QStringLiteral(".zip"));
    const QString bom = Saida(QStringLiteral("bom.zip"));
    // A good backup exists in every row; the truncated case cuts it in half.
    QVERIFY(EfetuarBackup(Dados(), bom).Ok());
    const QByteArray tabela = LerArquivo(QDir(Dados()).filePath(QStringLiteral("grupos.db")));
    // An SQLite file whose only table has another name.
    const QString outraTabela = Saida(QStringLiteral("outra.db"));
    QVERIFY(Executar(QStringLiteral("sqlite3"), {outraTabela, QStringLiteral("CREATE TABLE outra(x);")}) == 0);

    if (caso == QLatin1String("lixo")) {
        QFile f(zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else if (caso == QLatin1String("truncado")) {
        const QByteArray b = LerArquivo(bom);
        QFile f(zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Half the archive loses its end, where the zip format keeps the central directory.
        f.write(b.left(b.size() / 2));
    } else if (caso == QLatin1String("crc")) {
        // Stored uncompressed, so the table's bytes appear verbatim; pos lands 200 bytes past
        // where its first 64 bytes start, and pos > 200 proves indexOf found them, since a miss
        // (-1) would give 199.
        QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), tabela}}, true));
        QByteArray b = LerArquivo(zip);
        const int pos = b.indexOf(tabela.left(64)) + 200;  // inside the stored data
        QVERIFY(pos > 200);
        // Any nonzero XOR changes the byte, so the stored CRC no longer matches.
        b[pos] = char(b[pos] ^ 0x5a);
        QFile f(zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    } else if (caso == QLatin1String("texto")) {
        QVERIFY(CriarZip(zip, {{QStringLiteral("avmestre.db"), QByteArray("nao sou um banco de dados")}}));
    } else if (caso == QLatin1String("semtabela")) {
        // A valid SQLite file under the name grupos.db that lacks the grupos table.
        QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), LerArquivo(outraTabela)}}));
    } else if (caso == QLatin1String("semcampo")) {
        const QString semCampo = Saida(QStringLiteral("avmestre.db"));
        // An avmestre table without Avaliado and Obs, which the real one has; paired with a good
        // grupos.db, so the refusal rests on the missing columns alone.
        QVERIFY(Executar(QStringLiteral("sqlite3"),
                         {semCampo, QStringLiteral("CREATE TABLE avmestre(Avaliacao INTEGER PRIMARY KEY, Data TEXT);")})
                == 0);
        QVERIFY(CriarZip(
            zip, {{QStringLiteral("grupos.db"), tabela}, {QStringLiteral("avmestre.db"), LerArquivo(semCampo)}}));
    } else if (caso == QLatin1String("misto")) {
        // One good table does not save the archive: the zeroed avdados.db makes the whole restore
        // fail.
        QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), tabela},
                               {QStringLiteral("orvalis.conf"), QByteArray("[Parametros]\n")},
                               {QStringLiteral("avdados.db"), QByteArray(8192, '\0')}}));
    } else if (caso == QLatin1String("soconf")) {
        QVERIFY(CriarZip(zip, {{QStringLiteral("orvalis.conf"), QByteArray("[Parametros]\nSerial=X\n")}}));
    } else if (caso == QLatin1String("hostis")) {
        // Every name leaves the folder or carries a folder part, so nothing restorable is left and
        // the archive is refused as a whole.
        QVERIFY(CriarZip(zip, {{QStringLiteral("../grupos.db"), tabela},
                               {QStringLiteral("sub/grupos.db"), tabela},
                               {m_raiz->filePath(QStringLiteral("absoluto.db")), tabela}}));
    }
    const auto antes = Retrato(m_raiz->path());
    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    QCOMPARE(int(r.falha), falha);
    // detalhe is empty exactly for the missing-file case.
    QCOMPARE(r.detalhe.isEmpty(), falha == int(TFalhaBackup::ArquivoNaoEncontrado));
    QCOMPARE(MensagemFalhaBackup(r.falha), falha == int(TFalhaBackup::ArquivoNaoEncontrado)
                                               ? QStringLiteral("Arquivo não encontrado!")
                                               : QStringLiteral("Erro ao restaurar backup. Tente novamente!!"));
    QCOMPARE(Retrato(m_raiz->path()), antes);  // data folder and its surroundings untouched
}

// Unlike the hostis case, one good entry remains, so the hostile names are skipped instead of
// refusing the archive; of eight entries only grupos.db is restored.
void TstBackup::entradasHostisIgnoradas()
{
    const QString zip = Saida(QStringLiteral("hostil.zip"));
    const QByteArray grupos = LerArquivo(QDir(Dados()).filePath(QStringLiteral("grupos.db")));
    const QByteArray avaliados = LerArquivo(QDir(Dados()).filePath(QStringLiteral("avaliados.db")));
    const QString absoluto = m_raiz->filePath(QStringLiteral("absoluto.db"));
    QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), grupos},
                           {QStringLiteral("../fora.db"), grupos},
                           {QStringLiteral("..\\fora2.db"), grupos},
                           {QStringLiteral("sub/avaliados.db"), grupos},
                           {QStringLiteral("sub/"), QByteArray()},
                           {absoluto, grupos},
                           {QStringLiteral(".."), grupos},
                           {QStringLiteral("notas.txt"), QByteArray("x")}}));
    // The entries of the root beside dados, where ../fora.db would land.
    const QStringList foraAntes = QDir(m_raiz->path()).entryList(QDir::AllEntries | QDir::Hidden);
    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    QVERIFY2(r.Ok(), qPrintable(r.detalhe));
    QCOMPARE(r.arquivos, QStringList{QStringLiteral("grupos.db")});
    QCOMPARE(r.ignorados.size(), 6);
    QCOMPARE(QDir(m_raiz->path()).entryList(QDir::AllEntries | QDir::Hidden), foraAntes);
    QVERIFY(!QFileInfo::exists(absoluto));
    QVERIFY(!QFileInfo::exists(QDir(Dados()).filePath(QStringLiteral("sub"))));
    QVERIFY(!QFileInfo::exists(QDir(Dados()).filePath(QStringLiteral("notas.txt"))));
    QCOMPARE(LerArquivo(QDir(Dados()).filePath(QStringLiteral("avaliados.db"))), avaliados);
    // No staging folder is left behind.
    QCOMPARE(QDir(Dados()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TstBackup::arquivoDaFerramentaZip()
{
    // zip -j stores bare names: restorable. Without -j the names carry folders: refused.
    const QString comNomes = Saida(QStringLiteral("ferramenta.zip"));
    const QString comPastas = Saida(QStringLiteral("compastas.zip"));
    QStringList caminhos;
    for (const QString& n : kArquivosPasta)
        caminhos << QDir(Dados()).filePath(n);
    QCOMPARE(
        Executar(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-j"), comNomes} + caminhos),
        0);
    QCOMPARE(Executar(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), comPastas} + caminhos), 0);
    // Taken before the extra evaluation, so a successful restore must return to exactly this
    // picture.
    const auto naBackup = Retrato(Dados());
    QString erro;
    QVERIFY2(AcrescentarAvaliacao(Dados(), &erro), qPrintable(erro));

    const auto depois = Retrato(Dados());
    // The refusal leaves the folder with the extra evaluation untouched.
    QCOMPARE(RestaurarBackup(Dados(), comPastas).falha, TFalhaBackup::ErroRestauracao);
    QCOMPARE(Retrato(Dados()), depois);

    const TResultadoBackup r = RestaurarBackup(Dados(), comNomes);
    QVERIFY2(r.Ok(), qPrintable(r.detalhe));
    QCOMPARE(Retrato(Dados()), naBackup);
    QCOMPARE(ContarAvaliacoes(Dados()).first, 3);
}

void TstBackup::diarioAntigoAfastado()
{
    // A journal left beside a table by a crash belongs to the old file: it must not be
    // played back into the restored one, and a refused restore keeps it.
    const QString zip = Saida(QStringLiteral("copia.zip"));
    QVERIFY(EfetuarBackup(Dados(), zip).Ok());
    const QString diario = QDir(Dados()).filePath(QStringLiteral("avmestre.db-journal"));
    QFile f(diario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(512, 'j'));
    f.close();
    const QString ruim = Saida(QStringLiteral("ruim.zip"));
    // A one-byte avmestre.db makes this restore refused, so the journal's survival of a refusal
    // can be checked.
    QVERIFY(CriarZip(ruim, {{QStringLiteral("avmestre.db"), QByteArray("x")}}));
    QCOMPARE(RestaurarBackup(Dados(), ruim).falha, TFalhaBackup::ErroRestauracao);
    QVERIFY(QFileInfo::exists(diario));

    QVERIFY(RestaurarBackup(Dados(), zip).Ok());
    // A successful restore removes the old journal, and the counts are the archive's (3, 15).
    QVERIFY(!QFileInfo::exists(diario));
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
}

// A table spelt otherwise in the archive or left in the folder: every table ends under our
// own lower-case name, and no second spelling of a table file stays in the folder.
void TstBackup::grafiasDeTabela_data()
{
    // Two rows must be accepted and two refused; a refusal's detalhe must end with both spellings
    // in archive order.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<QString>("detalhe");  // the refusal names both spellings
    QTest::newRow("maiusculas no arquivo") << "maiusculas" << true << "";
    QTest::newRow("outra grafia na pasta") << "napasta" << true << "";
    QTest::newRow("duas grafias no arquivo") << "duas" << false << ": o arquivo traz AVMESTRE.DB e avmestre.db";
    QTest::newRow("duas grafias de uma foto") << "fotos" << false << ": o arquivo traz foto.jpg e FOTO.jpg";
}

void TstBackup::grafiasDeTabela()
{
    QFETCH(QString, caso);
    QFETCH(bool, aceito);
    QFETCH(QString, detalhe);
    const QString copia = Saida(QStringLiteral("copia.zip"));
    QVERIFY(EfetuarBackup(Dados(), copia).Ok());
    const QString avmestre = QDir(Dados()).filePath(QStringLiteral("avmestre.db"));
    const QByteArray mestre = LerArquivo(avmestre);
    const QByteArray grupos = LerArquivo(QDir(Dados()).filePath(QStringLiteral("grupos.db")));
    QString erro;
    QVERIFY2(AcrescentarAvaliacao(Dados(), &erro), qPrintable(erro));
    QVERIFY(LerArquivo(avmestre) != mestre);

    const QString zip = Saida(caso + QStringLiteral(".zip"));
    // The base archive spells avmestre and the configuration in other cases and carries the
    // pre-change avmestre table.
    TEntradas entradas{{QStringLiteral("AVMESTRE.DB"), mestre},
                       {QStringLiteral("grupos.db"), grupos},
                       {QStringLiteral("Orvalis.CONF"), QByteArray("[Parametros]\nLaboratorio=DO ARQUIVO\n")}};
    if (caso == QLatin1String("napasta")) {
        // Here the archive uses the proper name and the stray spelling sits in the folder, where
        // the restore must not leave it.
        entradas[0].first = QStringLiteral("avmestre.db");
        QFile estranho(QDir(Dados()).filePath(QStringLiteral("AvMestre.db")));
        QVERIFY(estranho.open(QIODevice::WriteOnly));
        estranho.write("de uma restauração antiga");
    } else if (caso == QLatin1String("duas")) {
        entradas << qMakePair(QStringLiteral("avmestre.db"), mestre);
    } else if (caso == QLatin1String("fotos")) {
        // Two spellings of a file that is not a table are refused too.
        entradas << qMakePair(QStringLiteral("foto.jpg"), QByteArray("uma"))
                 << qMakePair(QStringLiteral("FOTO.jpg"), QByteArray("outra"));
    }
    QVERIFY(CriarZip(zip, entradas));
    const auto antes = Retrato(Dados());
    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    QCOMPARE(r.Ok(), aceito);
    if (!aceito) {
        QVERIFY2(r.detalhe.endsWith(detalhe), qPrintable(r.detalhe));
        QCOMPARE(Retrato(Dados()), antes);
        return;
    }
    QCOMPARE(LerArquivo(avmestre), mestre);  // the archive's table, under our name
    QCOMPARE(LerArquivo(QDir(Dados()).filePath(QStringLiteral("orvalis.conf"))),
             QByteArray("[Parametros]\nLaboratorio=DO ARQUIVO\n"));
    const QStringList nomes = QDir(Dados()).entryList(QDir::Files | QDir::Hidden);
    // Every .db file left must be lower case; other files may keep any case.
    for (const QString& n : nomes)
        QVERIFY2(n == n.toLower() || !n.endsWith(QLatin1String(".db"), Qt::CaseInsensitive), qPrintable(n));
    QVERIFY(!nomes.contains(QStringLiteral("Orvalis.CONF")));
    // Three evaluations: the archive's table, from before AcrescentarAvaliacao.
    QCOMPARE(ContarAvaliacoes(Dados()).first, 3);
}

// An archive that would fill the disk, or whose table inflates like a file of zeros, is
// refused before a byte is written, and the user is told why; the folder stays as it was.
void TstBackup::restauracaoGrandeDemais_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("não cabe no disco") << "disco"
                                       << "O arquivo de backup não cabe no disco: seus arquivos ocupam ";
    QTest::newRow("tabela que se expande demais") << "bomba"
                                                  << "O arquivo de backup não é válido: avdados.db se expande de ";
}

void TstBackup::restauracaoGrandeDemais()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QByteArray grupos = LerArquivo(QDir(Dados()).filePath(QStringLiteral("grupos.db")));
    QByteArray dados = LerArquivo(QDir(Dados()).filePath(QStringLiteral("avdados.db")));
    // margem is 0 in both rows. disco reports 4 KiB free, less than the archive's two tables need.
    // bomba reports 1 TiB, so space is never the cause; with minimoSuspeito at 1 MiB and
    // razaoMaxima at 100, the refusal must name avdados.db.
    TLimitesRestauracao limites;
    limites.margem = 0;
    if (caso == QLatin1String("disco")) {
        limites.espacoLivre = [](const QString&) { return qint64(4 * 1024); };
    } else {
        limites.espacoLivre = [](const QString&) { return qint64(1) << 40; };
        limites.minimoSuspeito = 1 << 20;
        limites.razaoMaxima = 100;
        // 4 << 20 is 4 MiB of zeros appended to a real table, which deflate compresses far more
        // than a hundredfold.
        dados += QByteArray(4 << 20, '\0');  // a valid table followed by zeros
    }
    // The limits are process-wide; they are reset right after the restore and before any
    // comparison, so a failing check cannot leave them set for later tests.
    DefinirLimitesRestauracao(limites);
    const QString zip = Saida(caso + QStringLiteral(".zip"));
    QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), grupos}, {QStringLiteral("avdados.db"), dados}}));
    const auto antes = Retrato(m_raiz->path());
    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    DefinirLimitesRestauracao(TLimitesRestauracao{});
    QCOMPARE(int(r.falha), int(TFalhaBackup::ErroRestauracao));
    QVERIFY2(r.motivo.startsWith(motivo), qPrintable(r.motivo));
    QCOMPARE(Retrato(m_raiz->path()), antes);
}

// A write that fails names its cause (the disk full here), not "Unknown error".
void TstBackup::gravacaoSemEspacoDizACausa()
{
    const QString zip = Saida(QStringLiteral("cheio.zip"));
    // Writes to /dev/full always fail with ENOSPC; 100000 bytes make sure the extraction writes
    // there through the symlink.
    QVERIFY(CriarZip(zip, {{QStringLiteral("grupos.db"), QByteArray(100000, 'g')}}));
    const QString pasta = Saida(QStringLiteral("cheio"));
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), QDir(pasta).filePath(QStringLiteral("grupos.db"))));
    QStringList extraidos;
    QString erro;
    bool gravacao = false;
    // The name mapper keeps every name; gravacao set shows the failure came from writing, not from
    // reading the archive.
    QVERIFY(!ExtrairZip(
        zip, pasta, [](const QString& n) { return n; }, &extraidos, &erro, {}, &gravacao));
    QVERIFY2(erro.endsWith(QLatin1String("grupos.db: disco cheio")), qPrintable(erro));
    QVERIFY(gravacao);
    // The only entry failed, so nothing counts as extracted.
    QVERIFY(extraidos.isEmpty());
}

// A move of the swap fails after others succeeded: every file is back exactly as it was
// (tables and configuration), no staging folder is left, and the failure is reported.
void TstBackup::trocaFalhaNoMeio_data()
{
    // Values are 1-based indexes of the move that fails.
    QTest::addColumn<int>("falha");  // which move fails (1 = the first)
    QTest::newRow("primeira") << 1;
    QTest::newRow("no meio") << 7;
    QTest::newRow("a última") << 18;
}

void TstBackup::trocaFalhaNoMeio()
{
    QFETCH(int, falha);
    const QString zip = Saida(QStringLiteral("copia.zip"));
    QVERIFY(EfetuarBackup(Dados(), zip).Ok());
    QString erro;
    QVERIFY2(AcrescentarAvaliacao(Dados(), &erro), qPrintable(erro));
    QFile conf(QDir(Dados()).filePath(QStringLiteral("orvalis.conf")));
    QVERIFY(conf.open(QIODevice::Append));
    conf.write("Laboratorio=NOVO\n");
    conf.close();
    const auto antes = Retrato(Dados());

    int movimentos = 0;
    // The hook counts every rename of the restore; the falha-th returns false without moving and
    // the others do a real rename.
    DefinirRenomearRestauracao([&](const QString& de, const QString& para) {
        if (++movimentos == falha)
            return false;
        return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
    });
    const TResultadoBackup r = RestaurarBackup(Dados(), zip);
    // Reset before any comparison, so a failure cannot leave the hook in place.
    DefinirRenomearRestauracao(nullptr);
    // The restore reached the failing move.
    QVERIFY(movimentos >= falha);
    QCOMPARE(r.falha, TFalhaBackup::ErroRestauracao);
    QVERIFY(!r.detalhe.isEmpty());
    QCOMPARE(Retrato(Dados()), antes);  // no staging folder either
    // Still the changed data, with the extra evaluation: four and 20.
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(4, 20));

    // The same archive restores when nothing fails.
    QVERIFY(RestaurarBackup(Dados(), zip).Ok());
    QCOMPARE(ContarAvaliacoes(Dados()), qMakePair(3, 15));
}

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
