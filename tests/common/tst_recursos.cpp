// Where the program finds its own files (build folder or install prefix), and the example
// templates a new user's templates folder gets.
#include "common/recursos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Every row of every slot shares one QTemporaryDir. Rows keep apart by path: localizar uses
// different top folders, and copiarModelos puts each row under its data tag.
class TestRecursos : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString Caminho(const QString& nome) const { return m_dir.filePath(nome); }
    // Makes any missing parent folders, then writes the content. Returns true only when the whole
    // content was written.
    bool Criar(const QString& nome, const QByteArray& conteudo = "x")
    {
        QDir().mkpath(QFileInfo(Caminho(nome)).path());
        QFile f(Caminho(nome));
        return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
    }

private slots:
    void localizar_data();
    void localizar();
    void copiarModelos_data();
    void copiarModelos();
};

void TestRecursos::localizar_data()
{
    QTest::addColumn<QString>("executavel");  // folder of the executable, under the temp dir
    QTest::addColumn<QString>("criar");       // folder made beforehand ("" for none)
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("instalado");
    // When ../share/orvalis exists beside the executable's folder, that folder is returned and
    // instalado is true. Otherwise the executable's own folder is returned, with a trailing slash.
    // The last row shows that a bare share folder without orvalis is not enough.
    QTest::newRow("pasta de compilação") << "build/bin"
                                         << ""
                                         << "build/bin/" << false;
    QTest::newRow("prefixo de instalação") << "usr/bin"
                                           << "usr/share/orvalis"
                                           << "usr/share/orvalis/" << true;
    QTest::newRow("prefixo sem os arquivos") << "opt/bin"
                                             << "opt/share"
                                             << "opt/bin/" << false;
}

void TestRecursos::localizar()
{
    QFETCH(QString, executavel);
    QFETCH(QString, criar);
    QFETCH(QString, esperado);
    QFETCH(bool, instalado);
    // Only the folder path is passed to LocalizarRecursos, so no executable file has to exist in
    // it.
    QVERIFY(QDir().mkpath(Caminho(executavel)));
    if (!criar.isEmpty())
        QVERIFY(QDir().mkpath(Caminho(criar)));
    const TRecursos r = LocalizarRecursos(Caminho(executavel));
    QCOMPARE(r.pasta, Caminho(esperado));
    QCOMPARE(r.instalado, instalado);
}

void TestRecursos::copiarModelos_data()
{
    QTest::addColumn<QStringList>("existentes");  // files already in the user's folder
    QTest::addColumn<bool>("criarPasta");
    QTest::addColumn<QStringList>("esperados");  // files in the user's folder afterwards
    // The origin folder also holds leia.txt and velho.xls, and neither is copied. b.XLTM is
    // copied, so the extension match ignores case.
    const QStringList exemplos{"A.xltx", "b.XLTM", "Modelo Resumo.xltx"};
    QTest::newRow("pasta ausente") << QStringList() << false << exemplos;
    QTest::newRow("pasta vazia") << QStringList() << true << exemplos;
    // Any entry already in the folder stops the copy entirely: a user's template, an unrelated
    // file, or a hidden one. A missing folder is created and filled.
    QTest::newRow("modelo do usuário") << QStringList{"Meu.xltx"} << true << QStringList{"Meu.xltx"};
    QTest::newRow("outro arquivo") << QStringList{"notas.txt"} << true << QStringList{"notas.txt"};
    QTest::newRow("arquivo oculto") << QStringList{".oculto"} << true << QStringList{".oculto"};
}

void TestRecursos::copiarModelos()
{
    QFETCH(QStringList, existentes);
    QFETCH(bool, criarPasta);
    QFETCH(QStringList, esperados);
    // The data tag becomes the row's subfolder, so rows do not see each other's files in the
    // shared temporary folder.
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString origem = QStringLiteral("%1/origem/").arg(tag);
    for (const char* nome : {"Modelo Resumo.xltx", "A.xltx", "b.XLTM", "leia.txt", "velho.xls"})
        QVERIFY(Criar(origem + QLatin1String(nome), QByteArray("conteúdo de ") + nome));
    const QString destino = Caminho(tag + QStringLiteral("/usuario/Modelos/"));
    if (criarPasta)
        QVERIFY(QDir().mkpath(destino));
    for (const QString& e : existentes)
        QVERIFY(Criar(tag + QStringLiteral("/usuario/Modelos/") + e));

    const int copiados = CopiarModelosExemplo(Caminho(origem), destino);
    // QDir::Hidden lets ".oculto" be listed. Sorting by name while ignoring case gives A.xltx,
    // b.XLTM, Modelo Resumo.xltx, which is the order of `exemplos`.
    const QStringList depois =
        QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QCOMPARE(depois, esperados);
    // The return value is the number of files copied: 3 for an absent or empty folder, 0
    // otherwise.
    QCOMPARE(copiados, existentes.isEmpty() ? esperados.size() : 0);
    if (existentes.isEmpty()) {
        // Reading the bytes back shows the file was copied from the origin, not just created under
        // that name. The name also contains a space.
        QFile f(destino + QStringLiteral("Modelo Resumo.xltx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("conteúdo de Modelo Resumo.xltx"));
    }
    // A second start leaves the folder as the first one left it.
    QCOMPARE(CopiarModelosExemplo(Caminho(origem), destino), 0);
}

QTEST_GUILESS_MAIN(TestRecursos)
#include "tst_recursos.moc"
