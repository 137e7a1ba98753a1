// `cmake --install` into a temporary prefix: exactly the program's files land there, the
// desktop entry and the AppStream file validate, the manual pages render and cover every
// subcommand, and the installed tools find their own files from any working directory.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// initTestCase installs once into m_prefixo, and every other slot inspects that one prefix. QtTest
// runs initTestCase first, so the other slots rely on that installation.
class TestInstalacao : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_prefixo;
    QTemporaryDir m_outra;  // a working directory with nothing of the program in it
    struct TSaida {
        // -1 means the process did not finish in time, failed to start, or crashed.
        int codigo = -1;
        QString saida;
        QString erro;
    };
    // Waits up to 120 s for the process to finish. On timeout or a failed start it returns codigo
    // -1 with the reason in erro and no output read. Otherwise codigo is the exit code (-1 after a
    // crash) and both streams are decoded as UTF-8.
    TSaida Rodar(const QString& programa, const QStringList& args, const QString& pasta = QString())
    {
        QProcess p;
        if (!pasta.isEmpty())
            p.setWorkingDirectory(pasta);
        p.start(programa, args);
        TSaida s;
        if (!p.waitForFinished(120000)) {
            s.erro = programa + QStringLiteral(": ") + p.errorString();
            return s;
        }
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.saida = QString::fromUtf8(p.readAllStandardOutput());
        s.erro += QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    QString Instalado(const QString& relativo) const { return m_prefixo.filePath(relativo); }
    // gzip -dc writes the decompressed page to stdout. A failure gives an empty string, which
    // manuais checks.
    QString Manual(const QString& programa)
    {
        const TSaida s =
            Rodar(QStringLiteral("gzip"), {QStringLiteral("-dc"), Instalado("share/man/man1/" + programa + ".1.gz")});
        return s.codigo == 0 ? s.saida : QString();
    }

private slots:
    void initTestCase();
    void arquivos();
    void desktop();
    void appstream();
    void manuais_data();
    void manuais();
    void manualListaSubcomandos();
    void cliDeOutraPasta();
};

void TestInstalacao::initTestCase()
{
    QVERIFY(m_prefixo.isValid() && m_outra.isValid());
    // Runs cmake --install on the build tree with the temporary folder as prefix. If it fails, the
    // output of both streams becomes the failure message.
    const TSaida s = Rodar(QStringLiteral(ORVALIS_CMAKE), {QStringLiteral("--install"), QStringLiteral(ORVALIS_BUILD),
                                                           QStringLiteral("--prefix"), m_prefixo.path()});
    QVERIFY2(s.codigo == 0, qPrintable(s.saida + s.erro));
}

// The prefix holds the program's files and nothing else (no test or benchmark programs).
void TestInstalacao::arquivos()
{
    QStringList achados;
    // Files and hidden files are collected as paths relative to the prefix and then sorted. The
    // exact list comparison then fails on an extra file as well as a missing one, whatever order
    // the folders are walked in.
    QDirIterator it(m_prefixo.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        achados << QDir(m_prefixo.path()).relativeFilePath(it.next());
    achados.sort();
    const QStringList esperados{
        "bin/orvalis",
        "bin/orvalis-cli",
        "bin/orvalis-sim",
        "share/applications/orvalis.desktop",
        "share/icons/hicolor/scalable/apps/orvalis.svg",
        "share/man/man1/orvalis-cli.1.gz",
        "share/man/man1/orvalis-sim.1.gz",
        "share/man/man1/orvalis.1.gz",
        "share/metainfo/com.brevan.orvalis.metainfo.xml",
        "share/orvalis/Modelos/Modelo Resumo.xltx",
        "share/orvalis/bipg.wav",
        "share/orvalis/bipp.wav",
    };
    QCOMPARE(achados, esperados);
    for (const char* programa : {"orvalis", "orvalis-cli", "orvalis-sim"})
        QVERIFY(QFileInfo(Instalado(QStringLiteral("bin/") + programa)).isExecutable());
}

void TestInstalacao::desktop()
{
    const QString arquivo = Instalado("share/applications/orvalis.desktop");
    const TSaida s = Rodar(QStringLiteral("desktop-file-validate"), {arquivo});
    // Both conditions are needed: exit code 0, and no "error" in the validator's standard output.
    QVERIFY2(s.codigo == 0 && !s.saida.contains(QStringLiteral("error")), qPrintable(s.saida + s.erro));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // Each entry is searched with a "\n" in front, so it must start a line and cannot match inside
    // another line's value. "Comment=Mede, guarda" only checks the start of the Comment value.
    for (const char* linha : {"Name=Orvalis", "Exec=orvalis", "Icon=orvalis", "Categories=Science;Education;Sports;",
                              "Comment=Mede, guarda"})
        QVERIFY2(texto.contains(QLatin1String("\n") + QString::fromUtf8(linha)), linha);
}

void TestInstalacao::appstream()
{
    const TSaida s =
        Rodar(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                               Instalado("share/metainfo/com.brevan.orvalis.metainfo.xml")});
    QVERIFY2(s.codigo == 0, qPrintable(s.saida + s.erro));
}

void TestInstalacao::manuais_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("nome");  // the NAME line's start
    QTest::newRow("orvalis") << "orvalis"
                             << "orvalis - testes de salto vertical";
    QTest::newRow("orvalis-cli") << "orvalis-cli"
                                 << "orvalis-cli - ferramentas";
    QTest::newRow("orvalis-sim") << "orvalis-sim"
                                 << "orvalis-sim - simulador";
}

// Every page renders without a formatter warning and names its program.
void TestInstalacao::manuais()
{
    QFETCH(QString, programa);
    QFETCH(QString, nome);
    const QString fonte = Manual(programa);
    QVERIFY(!fonte.isEmpty());
    QProcess groff;
    // -k runs the input-encoding preprocessor and -ww turns on all warnings. -P-cbu tells the
    // terminal output driver not to use escape sequences or overstrike for bold and underline, so
    // plain text comes out.
    groff.start(QStringLiteral("groff"), {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                                          QStringLiteral("-ww"), QStringLiteral("-P-cbu")});
    // The page is fed on standard input. Closing the write channel marks the end of the input,
    // which groff needs before it can finish.
    groff.write(fonte.toUtf8());
    groff.closeWriteChannel();
    QVERIFY(groff.waitForFinished(60000));
    const QString avisos = QString::fromUtf8(groff.readAllStandardError());
    // Any text on standard error fails the row, so every warning counts as a failure.
    QVERIFY2(groff.exitCode() == 0 && avisos.isEmpty(), qPrintable(avisos));
    QString texto = QString::fromUtf8(groff.readAllStandardOutput());
    // Mapping U+2010 and U+2212 back to '-' lets "orvalis-cli - ferramentas" match the rendered
    // hyphens and dashes. simplified() joins lines that were wrapped or indented.
    texto.replace(QChar(0x2010), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
    QVERIFY2(texto.simplified().contains(nome), qPrintable(texto.left(400)));
}

// The installed tool's own list of subcommands, each one documented on its manual page.
void TestInstalacao::manualListaSubcomandos()
{
    const TSaida ajuda = Rodar(Instalado("bin/orvalis-cli"), {QStringLiteral("--help")});
    QCOMPARE(ajuda.codigo, 0);
    QStringList subcomandos;
    bool lista = false;
    // Standard error is scanned before standard output, so the list is found whichever stream the
    // help is written to.
    for (const QString& linha : ajuda.erro.split(QLatin1Char('\n')) + ajuda.saida.split(QLatin1Char('\n'))) {
        // A line starting with "subcomandos" opens the list. Each line indented by two spaces adds
        // its first word, and the first blank line closes the list.
        if (linha.startsWith(QLatin1String("subcomandos")))
            lista = true;
        else if (lista && linha.trimmed().isEmpty())
            break;  // the list ends at its blank line (the criteria's help follows)
        else if (lista && linha.startsWith(QLatin1String("  ")))
            subcomandos << linha.simplified().section(QLatin1Char(' '), 0, 0);
    }
    // Requiring at least 8 names keeps the check from passing when the parse finds no list at all.
    QVERIFY2(subcomandos.size() >= 8, qPrintable(ajuda.saida + ajuda.erro));
    const QString pagina = Manual(QStringLiteral("orvalis-cli"));
    // The first section() call keeps everything after ".SH SUBCOMANDOS". The second cuts at the
    // next ".SH ", which leaves just that section of the page source.
    const QString secao = pagina.section(QStringLiteral(".SH SUBCOMANDOS"), 1).section(QStringLiteral(".SH "), 0, 0);
    for (const QString& s : std::as_const(subcomandos))
        QVERIFY2(secao.contains(QRegularExpression(QStringLiteral("\\n\\.B[I]? \"?") + s + QStringLiteral("\\b"))),
                 qPrintable(s));
}

// Started from a folder that holds nothing of the program, the installed tool lists the
// example template, which it found under the prefix and gave the new user.
void TestInstalacao::cliDeOutraPasta()
{
    const TSaida s = Rodar(Instalado("bin/orvalis-cli"), {QStringLiteral("modelos")}, m_outra.path());
    QVERIFY2(s.codigo == 0, qPrintable(s.erro));
    QCOMPARE(s.saida, QStringLiteral("Modelo Resumo.xltx\n"));
    // The working folder is still empty afterwards, so the tool wrote nothing relative to the
    // folder it was started from.
    QVERIFY(QDir(m_outra.path()).isEmpty());
    // orvalis-sim is run from the same empty folder; --help must exit with 0.
    const TSaida sim = Rodar(Instalado("bin/orvalis-sim"), {QStringLiteral("--help")}, m_outra.path());
    QCOMPARE(sim.codigo, 0);
}

QTEST_GUILESS_MAIN(TestInstalacao)
#include "tst_instalacao.moc"
