// The text export of one evaluation: every byte of the file (Windows-1252, CR LF, the
// general number form, quoting only where a field needs it), the proposed name, and a write
// that fails without leaving a file.
#include "export/exportaravaliacao.h"
#include "export/exportarcsv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the text export of one evaluation byte for byte: CampoCsv quotes a single field,
// MontarCsv builds the whole file from a TAvaliacaoExportada, NomeArquivoCsv proposes the name and
// GravarCsv writes it. Each expected file is put together from fixed title lines plus the header
// and jump lines a row gives, over the evaluation that Avaliacao builds. The metatype lets a
// TAvaliacaoExportada travel as test data.
Q_DECLARE_METATYPE(TAvaliacaoExportada)

namespace {

// Evaluation 57 with the header every expected line starts with, plus the given number of jumps;
// jump 1 has long fractions and later jumps short or whole values, to show the general number
// form.
TAvaliacaoExportada Avaliacao(int saltos)
{
    TAvaliacaoExportada av;
    TCabecalhoExportacao& c = av.cab;
    c.Avaliacao = 57;
    c.NomeAval = QStringLiteral("JOÃO DA SILVA");
    c.Apelido = QStringLiteral("JJ");
    c.Modalidade = QStringLiteral("FUTEBOL");
    c.Posicao = QStringLiteral("ATACANTE");
    c.NomeGrupo = QStringLiteral("EQUIPE A");
    c.Temporada = QStringLiteral("2024");
    c.NomeTipoSalto = QStringLiteral("SALTO AGACHADO");
    c.Data = QDate(2024, 3, 9);
    c.Idade = 25;
    c.Sexo = QStringLiteral("MASCULINO");
    c.Peso = 70.5;
    c.Avaliador = QStringLiteral("ANA");
    c.Obs = QStringLiteral("SEM DOR");
    for (int k = 1; k <= saltos; ++k) {
        TSalto s;
        s.Avaliacao = 57;
        s.Salto = k;
        s.TempoSolo = 200 + k;
        s.TempoAr = 500 + k;
        s.Altura = k == 1 ? 30.65625 : 35.2;
        s.PotenciaW = k == 1 ? 1523.87 : 2937;
        s.PotenciaWKg = k == 1 ? 21.6152482269504 : 41.9571428571429;
        av.saltos << s;
    }
    return av;
}

// Column titles of the header line, ending in CR LF.
const QByteArray kTitulos = QByteArray("Avaliação;Avaliado;Apelido;Modalidade;Posição;Grupo;Temporada;"
                                       "Tipo Salto;Data;Idade;Sexo;Peso;Avaliador;Observações\r\n");
// A blank line, the jump titles and a units line; with no jumps the file ends here, five lines in
// all.
const QByteArray kTitulosSaltos =
    "\r\nSalto;Tempo Solo;Tempo Ar;Altura;Potência;Potência\r\n;(ms);(ms);(cm);(W);(W/Kg)\r\n";

// The expected file: titles, the header line given, the jump titles, the jump lines given.
QByteArray Arquivo(const QByteArray& cabecalho, const QByteArray& saltos = QByteArray())
{
    // The literals are UTF-8 in source; toLatin1 turns the accented titles into one byte each, as
    // the Windows-1252 file holds them.
    return QString::fromUtf8(kTitulos).toLatin1() + cabecalho + "\r\n" + QString::fromUtf8(kTitulosSaltos).toLatin1()
           + saltos;
}

}  // namespace

class TstCsv : public QObject {
    Q_OBJECT

private slots:
    void campo_data();
    void campo();
    void bytes_data();
    void bytes();
    void nomeProposto();
    void gravaESubstitui();
    void falhaNaoDeixaArquivo_data();
    void falhaNaoDeixaArquivo();
};

void TstCsv::campo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("plain") << "ANA LIMA"
                           << "ANA LIMA";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks kept") << " A "
                                 << " A ";
    QTest::newRow("semicolon") << "A;B"
                               << "\"A;B\"";
    QTest::newRow("quote doubled") << "O \"ZECA\""
                                   << "\"O \"\"ZECA\"\"\"";
    QTest::newRow("line feed") << "A\nB"
                               << "\"A\nB\"";
    QTest::newRow("carriage return") << "A\r\nB"
                                     << "\"A\r\nB\"";
    // Only the semicolon, the quote and line breaks force quoting; a decimal comma does not.
    QTest::newRow("comma needs nothing") << "35,5"
                                         << "35,5";
}

void TstCsv::campo()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(CampoCsv(texto), esperado);
}

void TstCsv::bytes_data()
{
    QTest::addColumn<TAvaliacaoExportada>("av");
    QTest::addColumn<QByteArray>("esperado");

    // Shared header line: decimal comma in 70,5, the day-first date, and the accented letter of
    // the name as a single byte.
    const QByteArray cab = "57;JO\xC3O DA SILVA;JJ;FUTEBOL;ATACANTE;EQUIPE A;2024;SALTO AGACHADO;09/03/2024;25;"
                           "MASCULINO;70,5;ANA;SEM DOR";
    // Jump values are written unrounded with a decimal comma, and 2937 stays without decimals.
    QTest::newRow("two jumps, stored times, general numbers")
        << Avaliacao(2)
        << Arquivo(cab, "1;201;501;30,65625;1523,87;21,6152482269504\r\n2;202;502;35,2;2937;41,9571428571429\r\n");
    // Without jumps: exactly five lines.
    QTest::newRow("no jumps") << Avaliacao(0) << Arquivo(cab);

    TAvaliacaoExportada av = Avaliacao(0);
    av.cab.Peso = 70;
    av.cab.Obs.clear();
    // Weight 70 is written as 70, and the empty remark still leaves the final separator.
    QTest::newRow("weight 70, empty remark ends with ;")
        << av
        << Arquivo("57;JO\xC3O DA SILVA;JJ;FUTEBOL;ATACANTE;EQUIPE A;2024;SALTO AGACHADO;09/03/2024;25;"
                   "MASCULINO;70;ANA;");

    av = Avaliacao(0);
    av.cab.Obs = QStringLiteral("DOR; JOELHO \"E\"\r\nTORNOZELO");
    av.cab.Apelido = QStringLiteral("A;B");
    // Only the nickname and the remark are quoted; the remark's quotes are doubled and its CR LF
    // kept inside the quotes.
    QTest::newRow("quoted only where needed")
        << av
        << Arquivo("57;JO\xC3O DA SILVA;\"A;B\";FUTEBOL;ATACANTE;EQUIPE A;2024;SALTO AGACHADO;09/03/2024;25;"
                   "MASCULINO;70,5;ANA;\"DOR; JOELHO \"\"E\"\"\r\nTORNOZELO\"");

    av = Avaliacao(0);
    av.cab.Avaliador = QStringLiteral("€ É ç 中 ") + QString::fromUcs4(U"\U0001F600");
    // Each character that Windows-1252 has becomes its single byte; the CJK character and the
    // emoji, one code point outside the BMP, each become a single '?'.
    QTest::newRow("Windows-1252, '?' outside it")
        << av
        << Arquivo("57;JO\xC3O DA SILVA;JJ;FUTEBOL;ATACANTE;EQUIPE A;2024;SALTO AGACHADO;09/03/2024;25;"
                   "MASCULINO;70,5;\x80 \xC9 \xE7 ? ?;SEM DOR");
}

void TstCsv::bytes()
{
    QFETCH(TAvaliacaoExportada, av);
    QFETCH(QByteArray, esperado);
    // The whole byte array must match, so any change to the encoding, line ends or number form
    // fails here.
    QCOMPARE(MontarCsv(av), esperado);
}

void TstCsv::nomeProposto()
{
    // No extension: the number follows the prefix directly.
    QCOMPARE(NomeArquivoCsv(57), QStringLiteral("Orvalis-Avaliação57"));
}

void TstCsv::gravaESubstitui()
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("Orvalis-Avaliação57.csv"));
    QFile antigo(arq);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write(QByteArray(5000, 'x'));  // longer than the export: must not survive in part
    antigo.close();
    const TAvaliacaoExportada av = Avaliacao(2);
    QString erro;
    QVERIFY2(GravarCsv(av, arq, &erro), qPrintable(erro));
    QFile f(arq);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), MontarCsv(av));
    // Nothing else is left in the folder, hidden temporary files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Orvalis-Avaliação57.csv")});
}

void TstCsv::falhaNaoDeixaArquivo_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::newRow("missing folder") << "nao/existe/a.csv";
    QTest::newRow("a file as folder") << "arquivo.txt/a.csv";
    // The target is the existing folder made below, so it cannot be written as a file.
    QTest::newRow("a folder as file") << "pasta";
}

void TstCsv::falhaNaoDeixaArquivo()
{
    QFETCH(QString, relativo);
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("arquivo.txt")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    // Each row fails for a different reason, and the message must name the target.
    const QString alvo = dir.filePath(relativo);
    QString erro;
    QVERIFY(!GravarCsv(Avaliacao(1), alvo, &erro));
    QVERIFY2(erro.contains(alvo), qPrintable(erro));
    // Afterwards the target is no file, and the folder still holds only arquivo.txt.
    QVERIFY(!QFileInfo(alvo).isFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("arquivo.txt")});
}

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
