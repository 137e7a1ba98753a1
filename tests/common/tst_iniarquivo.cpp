// The configuration file: case-insensitive reads, key-by-key writes that keep every other
// byte, defaults for anything missing or malformed.
#include "common/configuracao.h"
#include "common/iniarquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// init gives each run a fresh temporary folder. Escrever writes the fixture bytes to m_caminho and
// Ler reads the bytes back, so the tests compare whole files exactly.
class TstIniArquivo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leituraSemCaixa_data();
    void leituraSemCaixa();
    void gravacao_data();
    void gravacao();
    void gravacaoSemArquivo();
    void valoresRuinsDaoPadrao();
    void arquivoIlegivel();
    void configInicial_data();
    void configInicial();

private:
    QString Escrever(const QByteArray& texto);
    QByteArray Ler() const;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_caminho;
};

void TstIniArquivo::init()
{
    // QtTest calls init before each test function and each data row. reset destroys the previous
    // QTemporaryDir, which removes its folder, so no row sees another row's file.
    m_pasta.reset(new QTemporaryDir);
    // Only the path is built; the file does not exist until Escrever runs. gravacaoSemArquivo and
    // the "sem arquivo" row depend on that.
    m_caminho = m_pasta->filePath(QStringLiteral("orvalis.conf"));
}

QString TstIniArquivo::Escrever(const QByteArray& texto)
{
    QFile f(m_caminho);
    // qFatal stops the whole run: a fixture that failed to write would make every comparison that
    // follows meaningless.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        qFatal("cannot write the test file");
    return m_caminho;
}

QByteArray TstIniArquivo::Ler() const
{
    QFile f(m_caminho);
    // "<ilegivel>" never equals an expected content, so a missing or unreadable file fails the
    // comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegivel>");
}

void TstIniArquivo::leituraSemCaixa_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("chave");
    // The null string marks an absent key, while "" (the Vazio row) is a present key with an empty
    // value.
    QTest::addColumn<QString>("valor");  // null = absent
    // The fixture has CRLF line ends, comments starting with ';' and '#', spaces around key and
    // value, a value that holds '=', and a Duracao in [Outra]. Only the [parametros] copy may be
    // read.
    const QByteArray t = "; comentario\r\n[Outra]\r\nDuracao=1\r\n[parametros]\r\n  duracao = 30 \r\nNUMSALTOS=3\r\n"
                         "Obs=a=b\r\nVazio=\r\n# outro comentario\r\n";
    QTest::newRow("secao em minusculas") << t << "Duracao"
                                         << "30";
    QTest::newRow("chave em maiusculas") << t << "numsaltos"
                                         << "3";
    QTest::newRow("valor com igual") << t << "Obs"
                                     << "a=b";
    QTest::newRow("valor vazio") << t << "Vazio"
                                 << "";
    QTest::newRow("so em outra secao") << QByteArray("[Outra]\nSerial=COM9\n") << "Serial" << QString();
    QTest::newRow("comentario nao e chave") << QByteArray("[Parametros]\n;Serial=COM9\n") << "Serial" << QString();
    // Two keys differing only in case: the first one in the file wins.
    QTest::newRow("primeira ocorrencia") << QByteArray("[Parametros]\nSerial=A\nserial=B\n") << "Serial"
                                         << "A";
}

void TstIniArquivo::leituraSemCaixa()
{
    QFETCH(QByteArray, texto);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    TIniArquivo ini(Escrever(texto));
    // The section name is asked in a different case than it has in the file, in both calls.
    QCOMPARE(ini.ExisteChave(QStringLiteral("PARAMETROS"), chave), !valor.isNull());
    QCOMPARE(ini.LerTexto(QStringLiteral("Parametros"), chave, QStringLiteral("<padrao>")),
             valor.isNull() ? QStringLiteral("<padrao>") : valor);
}

void TstIniArquivo::gravacao_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("depois");

    // base has a key indented with spaces, a blank line and a comment after the section's last
    // key, and the same key in a later section. Each of these must survive a write.
    const QByteArray base = "; Orvalis\r\n[parametros]\r\n  Duracao = 600\r\nDesconhecida=xyz\r\n\r\n; fim da secao\r\n"
                            "[Outra]\r\nDuracao=5\r\n";
    // The key's original spelling and everything up to '=' are kept; only the text after '=' is
    // replaced, so " 600" becomes "30".
    QTest::newRow("chave existente, outra caixa")
        << base << "DURACAO"
        << "30"
        << QByteArray("; Orvalis\r\n[parametros]\r\n  Duracao =30\r\nDesconhecida=xyz\r\n\r\n; fim da secao\r\n"
                      "[Outra]\r\nDuracao=5\r\n");
    // A new key goes right after the section's last key line, before the blank line and comment
    // that follow it.
    QTest::newRow("chave nova na secao existente")
        << base << "NumSaltos"
        << "3"
        << QByteArray("; Orvalis\r\n[parametros]\r\n  Duracao = 600\r\nDesconhecida=xyz\r\nNumSaltos=3\r\n\r\n"
                      "; fim da secao\r\n[Outra]\r\nDuracao=5\r\n");
    // The same key in an earlier section is another key: only [Parametros] changes.
    QTest::newRow("mesma chave numa secao anterior")
        << QByteArray("[Outra]\nDuracao=5\n[Parametros]\nDuracao=600\n") << "Duracao"
        << "30" << QByteArray("[Outra]\nDuracao=5\n[Parametros]\nDuracao=30\n");
    QTest::newRow("mesma chave so numa secao anterior")
        << QByteArray("[Outra]\nDuracao=5\n[Parametros]\nPeso=70\n") << "Duracao"
        << "30" << QByteArray("[Outra]\nDuracao=5\n[Parametros]\nPeso=70\nDuracao=30\n");
    // A missing final line break is added before the new section is appended. New lines end with
    // "\n" only.
    QTest::newRow("secao nova no fim, arquivo sem quebra final")
        << QByteArray("[Outra]\nX=1") << "Serial"
        << "/tmp/orvalis-sim0" << QByteArray("[Outra]\nX=1\n[Parametros]\nSerial=/tmp/orvalis-sim0\n");
    QTest::newRow("secao vazia no fim sem quebra") << QByteArray("[A]\nX=1\n[Parametros]") << "Peso"
                                                   << "72,5" << QByteArray("[A]\nX=1\n[Parametros]\nPeso=72,5\n");
    QTest::newRow("valor de varias linhas vira uma")
        << QByteArray("[Parametros]\nObs=x\n") << "Obs"
        << "linha 1\nlinha 2" << QByteArray("[Parametros]\nObs=linha 1 linha 2\n");
    // The line holding the lone byte \xe9 is copied byte for byte, while the new value is written
    // as UTF-8.
    QTest::newRow("acentos e bytes de outra codificacao ficam")
        << QByteArray("[Parametros]\nLaboratorio=Lab\xe9\nAvaliador=x\n") << "Avaliador"
        << "João" << QByteArray("[Parametros]\nLaboratorio=Lab\xe9\nAvaliador=Jo\xc3\xa3o\n");
}

void TstIniArquivo::gravacao()
{
    QFETCH(QByteArray, antes);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QByteArray, depois);
    TIniArquivo ini(Escrever(antes));
    QVERIFY(ini.GravarTexto(QStringLiteral("Parametros"), chave, valor));
    QCOMPARE(Ler(), depois);
    QString lido = valor;
    lido.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(ini.LerTexto(QStringLiteral("parametros"), chave, QString()), lido);
    // Only the file itself is left in the folder (the temporary copy was renamed over it).
    QCOMPARE(QDir(m_pasta->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("orvalis.conf")});
}

void TstIniArquivo::gravacaoSemArquivo()
{
    // No file exists yet: the writes create it with the section header, and a false boolean is
    // stored as 0.
    TIniArquivo ini(m_caminho);
    QVERIFY(ini.GravarInteiro(SecaoParametros(), QStringLiteral("BackupCont"), 3));
    QVERIFY(ini.GravarLogico(SecaoParametros(), QStringLiteral("Logar"), false));
    QCOMPARE(Ler(), QByteArray("[Parametros]\nBackupCont=3\nLogar=0\n"));
    QCOMPARE(ini.LerLogico(SecaoParametros(), QStringLiteral("Logar"), true), false);

    TIniArquivo semPasta(m_pasta->filePath(QStringLiteral("nao/existe/orvalis.conf")));
    // A path whose folders do not exist makes the write report failure.
    QVERIFY(!semPasta.GravarTexto(SecaoParametros(), QStringLiteral("Serial"), QStringLiteral("COM2")));
}

void TstIniArquivo::valoresRuinsDaoPadrao()
{
    // The explicit length keeps the embedded zero byte; a plain char-pointer constructor would
    // stop there. The rest adds a broken header, a key-less line, a line without '=' and malformed
    // values.
    const QByteArray lixo = QByteArray("\x00\x01\xff\xfe garbage\n", 14)
                            + "[Parametros\n=semchave\nsem igual\n"
                              "[Parametros]\nDuracao=abc\nNumSaltos=\nExibirAvisos=sim\nLogar=2\nIntervalo=0x0A\n"
                              "Sistema=1,5\n\x01\x02=\x03\n";
    TIniArquivo ini(Escrever(lixo));
    const QString s = SecaoParametros();
    // "abc", an empty value and "1,5" are not integers, so the default comes back. "sim" is not a
    // logical value, while "2" counts as true.
    QCOMPARE(ini.LerInteiro(s, QStringLiteral("Duracao"), 600), 600);
    QCOMPARE(ini.LerInteiro(s, QStringLiteral("NumSaltos"), 10), 10);
    QCOMPARE(ini.LerLogico(s, QStringLiteral("ExibirAvisos"), false), false);
    QCOMPARE(ini.LerLogico(s, QStringLiteral("Logar"), false), true);  // non-zero integer
    QCOMPARE(ini.LerInteiro(s, QStringLiteral("Sistema"), 0), 0);
    QCOMPARE(ini.LerTexto(s, QStringLiteral("Serial"), QStringLiteral("COM1")), QStringLiteral("COM1"));
    // Writing one key keeps the garbage lines as they were.
    QVERIFY(ini.GravarInteiro(s, QStringLiteral("Duracao"), 30));
    // The whole file, garbage included, must match byte for byte, with only the Duracao line
    // changed.
    QByteArray esperado = lixo;
    esperado.replace("Duracao=abc", "Duracao=30");
    QCOMPARE(Ler(), esperado);
}

void TstIniArquivo::arquivoIlegivel()
{
    // A folder where the file should be: nothing can be read, every read yields its default.
    QVERIFY(QDir().mkpath(m_caminho));
    TIniArquivo ini(m_caminho);
    QCOMPARE(ini.LerInteiro(SecaoParametros(), QStringLiteral("Duracao"), 600), 600);
    QCOMPARE(ini.LerTexto(SecaoParametros(), QStringLiteral("Serial"), QStringLiteral("COM1")), QStringLiteral("COM1"));
    QVERIFY(!ini.GravarInteiro(SecaoParametros(), QStringLiteral("Duracao"), 30));
    QVERIFY(QFileInfo(m_caminho).isDir());

    // A file that exists but cannot be read is not replaced by a file holding one key.
    if (geteuid() == 0)
        QSKIP("root reads any file: the permission case needs an ordinary user");
    QDir().rmdir(m_caminho);
    Escrever("[Parametros]\nLaboratorio=Lab\n");
    // Write-only: the file exists but cannot be read. Writing must fail rather than replace the
    // file's content with a file holding just the one key.
    QFile::setPermissions(m_caminho, QFileDevice::WriteOwner);
    QVERIFY(!ini.GravarInteiro(SecaoParametros(), QStringLiteral("Duracao"), 30));
    // Read permission is restored so Ler can check that the content is unchanged.
    QFile::setPermissions(m_caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(Ler(), QByteArray("[Parametros]\nLaboratorio=Lab\n"));
}

void TstIniArquivo::configInicial_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("backup");
    QTest::addColumn<QString>("laboratorio");
    QTest::newRow("sem arquivo") << QByteArray() << "COM1" << 0 << "";
    // Section and key match regardless of case. 300 is expected to come back as 44, which is 300 −
    // 256, while 255 stays 255 and a non-numeric value gives 0.
    QTest::newRow("300 vira 44") << QByteArray(
        "[PARAMETROS]\nbackupcont=300\nSerial=/tmp/orvalis-sim0\nLaboratorio=LAB X\n")
                                 << "/tmp/orvalis-sim0" << 44 << "LAB X";
    QTest::newRow("255") << QByteArray("[Parametros]\nBackupCont=255\n") << "COM1" << 255 << "";
    QTest::newRow("nao numerico") << QByteArray("[Parametros]\nBackupCont=dez\n") << "COM1" << 0 << "";
}

void TstIniArquivo::configInicial()
{
    QFETCH(QByteArray, texto);
    QFETCH(QString, serial);
    QFETCH(int, backup);
    QFETCH(QString, laboratorio);
    if (!texto.isNull())
        Escrever(texto);
    const TConfigInicial c = LerConfigInicial(TIniArquivo(m_caminho));
    QCOMPARE(c.Serial, serial);
    QCOMPARE(int(c.BackupCont), backup);
    QCOMPARE(c.Laboratorio, laboratorio);
    // No fixture sets Avaliador, so it is always empty here.
    QCOMPARE(c.Avaliador, QString());
}

QTEST_GUILESS_MAIN(TstIniArquivo)
#include "tst_iniarquivo.moc"
