// Importing a roster: the outcome of every row (each refusal reason, a duplicate of the
// register and of the file, headings in another order and case, both encodings of a text
// file, a workbook written by openpyxl), the one transaction, and orvalis-cli
// importar-avaliados with its options and exit codes.
#include "export/importaravaliados.h"
#include "store/untDM.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed "today" passed to JulgarImportacao, so the refusal of 01/01/2027 as a future date does
// not depend on the clock.
const QDate HOJE(2026, 12, 13);

// Turns each judged row into "line;result;reason" so a whole file is checked in one comparison.
// Line numbers count the heading as 1, and skipped blank rows get no entry.
QStringList Resultados(const QVector<TLinhaImportada>& linhas)
{
    QStringList r;
    for (const TLinhaImportada& l : linhas)
        r << QStringLiteral("%1;%2;%3").arg(l.Linha).arg(TextoResultadoImportacao(l.Resultado), l.Motivo);
    return r;
}

// Counts the stored rows by SQL, apart from TTabela. Gives -1 when the query returns no row.
int Avaliados(TfrmDM& dm)
{
    QSqlQuery q(dm.Banco());
    q.exec(QStringLiteral("SELECT count(*) FROM %1.%2").arg(Esquema(DefAvaliados()), DefAvaliados().Tabela));
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class TstImportarAvaliados : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Runs the command-line program with --pasta before the given arguments and waits up to 60 s.
    // Returns the exit code, or -1 if the process did not exit normally.
    int Rodar(const QString& pasta, const QStringList& args, QString* out = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(ORVALIS_CLI), QStringList{QStringLiteral("--pasta"), pasta} + args);
        p.waitForFinished(60000);
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    void titulos_data()
    {
        QTest::addColumn<QStringList>("titulos");
        // A column's letter is its TCampoImportado value used as an index into "-NADSMPO", so
        // value 0, an ignored column, shows as '-'.
        QTest::addColumn<QString>("campos");  // one letter per column: N A D S M P O, - ignored
        QTest::newRow("ordem do cadastro")
            << QStringList{"Nome", "Apelido", "Nascimento", "Sexo", "Modalidade", "Posição", "Observação"} << "NADSMPO";
        // A leading space, upper case, a missing accent, "Data de Nascimento" and the plural
        // "OBSERVAÇÕES" still match. "Clube" matches no field.
        QTest::newRow("outra ordem, caixa e acentos")
            << QStringList{" SEXO", "posicao", "Data de Nascimento", "NOME", "Clube", "OBSERVAÇÕES"} << "SPDN-O";
        // A heading that matches a field already taken is ignored; only the first column gets the
        // field.
        QTest::newRow("repetida") << QStringList{"Nome", "nome"} << "N-";
    }
    void titulos()
    {
        QFETCH(QStringList, titulos);
        QFETCH(QString, campos);
        const QString letras = QStringLiteral("-NADSMPO");
        QString r;
        for (TCampoImportado c : CasarTitulos(titulos))
            r += letras.at(int(c));
        QCOMPARE(r, campos);
    }

    void resultados()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("resultados"))));
        TfrmDM dm(m_dir.filePath(QStringLiteral("resultados")));
        QVERIFY(dm.BancoPronto());
        // A registered person whose name and birth date the CSV repeats in a different case and
        // date format.
        TTabela& t = dm.tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), 1);
        t.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("JOÃO CONCEIÇÃO"));
        t.DefinirValor(QStringLiteral("Nascimento"), QDate(2001, 4, 2));
        t.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("M"));
        QString erro;
        QVERIFY2(t.Post(&erro), qPrintable(erro));

        const QString csv = QStringLiteral("Sexo;Nome;Nascimento;Apelido\r\n"
                                           "f;Ana Lima;02/04/2001;Aninha\r\n"
                                           "MASCULINO;João Conceição;2001-04-02;\r\n"       // registered
                                           "M;;01/01/2000;\r\n"                             // no name
                                           "M;Caio;31/02/2001;\r\n"                         // not a date
                                           "M;Davi;01/01/2027;\r\n"                         // after today
                                           "X;Edu;01/01/2001;\r\n"                          // sex
                                           ";Fábio;01/01/2001;\r\n"                         // no sex
                                           "F;Gabi;01/01/2001;APELIDO COMPRIDO DEMAIS\r\n"  // 23 > 15
                                           ";;;\r\n"                                        // blank: skipped
                                           "F;\"Lima, Ana\";02/04/2001;\r\n"
                                           "F;ana lima;02/04/2001;\r\n");  // earlier in the file
        // The same text is encoded two ways. LerCsvImportado must detect each and report it.
        // toLatin1 fits Windows-1252 here because every character is in Latin-1.
        for (const char* codificacao : {"UTF-8", "Windows-1252"}) {
            const QByteArray bytes = QByteArray(codificacao) == "UTF-8" ? csv.toUtf8() : csv.toLatin1();
            const TTabelaImportada tabela = LerCsvImportado(bytes);
            QCOMPARE(tabela.Codificacao, QString::fromLatin1(codificacao));
            const QVector<TLinhaImportada> l = JulgarImportacao(dm, tabela, CasarTitulos(tabela.Titulos), HOJE);
            QCOMPARE(Resultados(l), (QStringList{
                                        "2;novo;",
                                        "3;existente;Já cadastrado (mesmo nome e nascimento)",
                                        "4;recusado;O Nome deve ser informado!",
                                        "5;recusado;A data informada não é válida!",
                                        "6;recusado;A Data de Nascimento não pode ser posterior à data de hoje!",
                                        "7;recusado;Sexo inválido: X (use M, F, MASCULINO ou FEMININO)",
                                        "8;recusado;O Sexo deve ser informado!",
                                        "9;recusado;O Apelido tem mais de 15 caracteres",
                                        "11;novo;",
                                        "12;existente;Já cadastrado (mesmo nome e nascimento)",
                                    }));
            // Text fields are stored in upper case, and "f" becomes F.
            QCOMPARE(l.at(0).Nome, QStringLiteral("ANA LIMA"));
            QCOMPARE(l.at(0).Apelido, QStringLiteral("ANINHA"));
            QCOMPARE(l.at(0).Sexo, QStringLiteral("F"));
            QCOMPARE(l.at(8).Nome, QStringLiteral("LIMA, ANA"));
        }
        // Writing: the new rows only, with the next keys, all at once.
        const TTabelaImportada tabela = LerCsvImportado(csv.toUtf8());
        int gravadas = 0;
        QVERIFY2(
            GravarImportacao(dm, JulgarImportacao(dm, tabela, CasarTitulos(tabela.Titulos), HOJE), &gravadas, &erro),
            qPrintable(erro));
        QCOMPARE(gravadas, 2);
        // Two new rows plus the one registered before.
        QCOMPARE(Avaliados(dm), 3);
        QVERIFY(dm.tbAvaliados.FindKey({3}));
        QCOMPARE(dm.tbAvaliados.Valor(QStringLiteral("NomeAval")).toString(), QStringLiteral("LIMA, ANA"));
        // Judged again, nothing is new.
        for (const TLinhaImportada& l : JulgarImportacao(dm, tabela, CasarTitulos(tabela.Titulos), HOJE))
            QVERIFY(l.Resultado != TResultadoImportacao::Novo);
    }

    void pastaDeTrabalho()
    {
        // A workbook as a spreadsheet program writes it: shared strings, a real date cell.
        const QString xlsx = m_dir.filePath(QStringLiteral("elenco.xlsx"));
        // Needs python3 with openpyxl at that path; without it the test fails at the exit-code
        // check.
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),  // Debian's, with python3-openpyxl

                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl, datetime, sys\n"
                                 "wb = openpyxl.Workbook(); ws = wb.active\n"
                                 "ws.append(['Posição', 'NOME', 'nascimento', 'Sexo'])\n"
                                 "ws.append(['Líbero', 'Íris Conceição', datetime.date(2003, 7, 9), 'F'])\n"
                                 "ws.append(['Central', 'Jô', '10/10/2004', 'masculino'])\n"
                                 "wb.save(sys.argv[1])\n"),
                  xlsx});
        QVERIFY(py.waitForFinished(60000));
        QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
        TTabelaImportada t;
        QString erro;
        // The headings are kept exactly as written; matching them is CasarTitulos' job.
        QVERIFY2(LerTabelaImportada(xlsx, &t, &erro), qPrintable(erro));
        QCOMPARE(t.Titulos, (QStringList{"Posição", "NOME", "nascimento", "Sexo"}));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("xlsx"))));
        TfrmDM dm(m_dir.filePath(QStringLiteral("xlsx")));
        const QVector<TLinhaImportada> l = JulgarImportacao(dm, t, CasarTitulos(t.Titulos), HOJE);
        // Both rows are new: the real date cell and the text date both give a birth date.
        QCOMPARE(Resultados(l), (QStringList{"2;novo;", "3;novo;"}));
        QCOMPARE(l.at(0).Nome, QStringLiteral("ÍRIS CONCEIÇÃO"));
        QCOMPARE(l.at(0).Nascimento, QDate(2003, 7, 9));
        QCOMPARE(l.at(0).Posicao, QStringLiteral("LÍBERO"));
        // "masculino" becomes M.
        QCOMPARE(l.at(1).Sexo, QStringLiteral("M"));
    }

    void linhaDeComando()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("cli"));
        QVERIFY(QDir().mkpath(pasta));
        const QString arquivo = m_dir.filePath(QStringLiteral("rol.csv"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nome,sexo,nascimento\nAna,F,01/01/2001\nBia,F,01/01/2002\nCaio,?,01/01/2003\n");
        f.close();
        QString out;
        // A refusal writes nothing and says so with 2; --simular never writes.
        QCOMPARE(Rodar(pasta, {QStringLiteral("importar-avaliados"), arquivo}, &out), 2);
        // The report goes to standard output as CSV, heading first, one line per judged row.
        QCOMPARE(out, QStringLiteral("Linha;Resultado;Motivo\n2;novo;\n3;novo;\n"
                                     "4;recusado;Sexo inválido: ? (use M, F, MASCULINO ou FEMININO)\n"));
        // With --simular, exit 0 despite the refusal because of --ignorar-recusadas, and the count
        // of 0 below shows nothing was written.
        QCOMPARE(Rodar(pasta, {QStringLiteral("importar-avaliados"), arquivo, QStringLiteral("--simular"),
                               QStringLiteral("--ignorar-recusadas")}),
                 0);
        {
            // The braces end each TfrmDM before the program runs again on the same folder.
            TfrmDM dm(pasta);
            QCOMPARE(Avaliados(dm), 0);
        }
        // Without --simular, the two good rows are written and the refused one is left out.
        QCOMPARE(Rodar(pasta, {QStringLiteral("importar-avaliados"), arquivo, QStringLiteral("--ignorar-recusadas")}),
                 0);
        {
            TfrmDM dm(pasta);
            QCOMPARE(Avaliados(dm), 2);
        }
        // A file that does not exist also ends with exit code 2.
        QCOMPARE(Rodar(pasta, {QStringLiteral("importar-avaliados"), m_dir.filePath(QStringLiteral("nada.csv"))}), 2);
    }
};

QTEST_MAIN(TstImportarAvaliados)
#include "tst_importaravaliados.moc"
