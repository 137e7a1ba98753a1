// The parameters dialog: what it shows from the configuration file, the typing and leaving
// rules of its boxes, the checks of "Confirmar" and the order in which it writes the keys.
#include "app/parametros.h"
#include "app/ui/caixainteiro.h"
#include "app/ui/frmparametros.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "common/iniarquivo.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the key of every line holding '=' after its first character, in file order and with
// duplicates kept, so a test can compare the exact sequence of keys written. Section headers and
// comment lines without '=' are skipped. An unreadable or missing file gives an empty list.
QStringList ChavesNoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList chaves;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const int igual = l.indexOf('=');
        // indexOf gives -1 when there is no '=', and 0 means an empty key, so only positive
        // positions count as a key.
        if (igual > 0)
            chaves << QString::fromUtf8(l.left(igual));
    }
    return chaves;
}

// Replaces the whole file with the given bytes. The file is closed when f goes out of scope, so a
// dialog built afterwards reads the complete text.
void EscreverArquivo(const QString& caminho, const QByteArray& texto)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

// Leaves a box the way Tab does.
void Sair(QWidget* w)
{
    // The event is sent straight to the box, so its leave handling runs without the window being
    // shown or focus actually moving.
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &ev);
}
}  // namespace

// Each test points the configuration path at orvalis.conf in one temporary folder kept for the
// whole run. init deletes that file first, so every test starts with no configuration file.
class TstParametros : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_conf;

private slots:
    // Runs before each test function and before each data row. Removing the file keeps the
    // "nothing written" checks from seeing a file left by an earlier test.
    void init()
    {
        m_conf = m_dir.filePath(QStringLiteral("orvalis.conf"));
        QFile::remove(m_conf);
        // Assigning through Pastas() redirects both the dialog and Configuracao() to the temporary
        // file.
        Pastas().ArquivoConfig = m_conf;
    }

    void semArquivoMostraOsPadroes()
    {
        // No file exists, so every box must show its built-in default.
        TfrmParametros d;
        QCOMPARE(d.cpDuracao->value(), 600);
        QCOMPARE(d.cpNumSaltos->value(), 10);
        QCOMPARE(d.cpIntervalo->value(), 10);
        QCOMPARE(d.cpAltMin->text(), QStringLiteral("1"));
        QCOMPARE(d.cpAltMax->text(), QStringLiteral("100"));
        QCOMPARE(d.cpTempoRegressivo->value(), 0);
        QVERIFY(d.cpSistemaTapete->isChecked());
        QVERIFY(d.cpIniSobre->isChecked());
        QVERIFY(d.cpCalculoPotenciaAltura->isChecked());
        // The time-based power option is hidden and disabled, so the height-based option is the
        // only choice the user has.
        QVERIFY(!d.cpCalculoPotenciaTempo->isVisibleTo(&d));
        QVERIFY(!d.cpCalculoPotenciaTempo->isEnabled());
        QVERIFY(!d.cpExibirAvisos->isChecked());
        QCOMPARE(d.windowTitle(), QStringLiteral("Parâmetros"));
        QVERIFY(!QFile::exists(m_conf));  // opening writes nothing
    }

    // Each row writes one key and checks the value the dialog takes from it and the value
    // Confirmar stores. Out-of-range numbers are pulled to the nearest limit, for example
    // Duracao=5000 becomes 3600 and Intervalo=-4 becomes 0. Unreadable heights fall back to 1,
    // "1,0" shows as "1" and "45,50" as "45,5". Sistema=2 and InicioSalto=5 become 1, and
    // CalculoPotencia=1 becomes 0. The last row uses a lower-case section and key and still reads
    // 45, so names are matched regardless of case.
    void valoresDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("duração acima da faixa") << QByteArray("Duracao=5000") << "Duracao"
                                                << "3600"
                                                << "3600";
        QTest::newRow("duração abaixo") << QByteArray("Duracao=0") << "Duracao"
                                        << "1"
                                        << "1";
        QTest::newRow("saltos acima") << QByteArray("NumSaltos=250") << "NumSaltos"
                                      << "100"
                                      << "100";
        QTest::newRow("intervalo negativo") << QByteArray("Intervalo=-4") << "Intervalo"
                                            << "0"
                                            << "0";
        QTest::newRow("regressivo acima") << QByteArray("TempoRegressivo=999") << "TempoRegressivo"
                                          << "300"
                                          << "300";
        QTest::newRow("altura ilegível") << QByteArray("AlturaMin=abc") << "AlturaMin"
                                         << "1"
                                         << "1";
        QTest::newRow("altura curta") << QByteArray("AlturaMin=1,0") << "AlturaMin"
                                      << "1"
                                      << "1";
        QTest::newRow("altura decimal") << QByteArray("AlturaMax=45,50") << "AlturaMax"
                                        << "45,5"
                                        << "45,5";
        QTest::newRow("sistema 2") << QByteArray("Sistema=2") << "Sistema"
                                   << "1"
                                   << "1";
        QTest::newRow("início 5") << QByteArray("InicioSalto=5") << "InicioSalto"
                                  << "1"
                                  << "1";
        QTest::newRow("cálculo 1") << QByteArray("CalculoPotencia=1") << "CalculoPotencia"
                                   << "0"
                                   << "0";
        QTest::newRow("seção minúscula") << QByteArray() << "Duracao"
                                         << "45"
                                         << "45";
    }
    void valoresDoArquivo()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QString, chave);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        // An empty row value selects the lower-case file text. Any other value is placed under a
        // "[Parametros]" header.
        EscreverArquivo(m_conf, arquivo.isEmpty() ? QByteArray("[parametros]\nduracao=45\n")
                                                  : "[Parametros]\n" + arquivo + "\n");
        TfrmParametros d;
        const TValoresParametros v = d.Valores();
        // The keys use the same names as the file, so a single lookup with the row's key checks
        // whichever field that row changed.
        const QMap<QString, QString> vistos{
            {QStringLiteral("Duracao"), QString::number(v.Duracao)},
            {QStringLiteral("NumSaltos"), QString::number(v.NumSaltos)},
            {QStringLiteral("Intervalo"), QString::number(v.Intervalo)},
            {QStringLiteral("TempoRegressivo"), QString::number(v.TempoRegressivo)},
            {QStringLiteral("AlturaMin"), v.AlturaMin},
            {QStringLiteral("AlturaMax"), v.AlturaMax},
            {QStringLiteral("Sistema"), QString::number(v.Sistema)},
            {QStringLiteral("InicioSalto"), QString::number(v.InicioSalto)},
            {QStringLiteral("CalculoPotencia"), QString::number(v.CalculoPotencia)},
        };
        QCOMPARE(vistos.value(chave), mostrado);
        // The roteiro records every message box the dialog would show. An empty list after
        // Confirmar means the corrected value passed all checks.
        TDialogosRoteiro roteiro;
        d.btConfirmarClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(roteiro.Perguntas().isEmpty());
        // What is read back must equal the value shown, so the corrected value is the one stored
        // and not the raw value from the file.
        QCOMPARE(Configuracao().LerTexto(SecaoParametros(), chave, QString()), gravado);
    }

    // Typing turns '.' into ',' and leaves everything else as typed. Leaving the box formats the
    // text with two decimals, so 12,345 is rounded to 12,35. Unreadable or negative text becomes
    // 0,00.
    void alturaAoDigitarEAoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aoDigitar");
        QTest::addColumn<QString>("aoSair");
        QTest::newRow("ponto vira vírgula") << "2.5"
                                            << "2,5"
                                            << "2,50";
        QTest::newRow("inteiro") << "1"
                                 << "1"
                                 << "1,00";
        QTest::newRow("zero") << "0"
                              << "0"
                              << "0,00";
        QTest::newRow("letras") << "abc"
                                << "abc"
                                << "0,00";
        QTest::newRow("negativo") << "-3"
                                  << "-3"
                                  << "0,00";
        QTest::newRow("três decimais") << "12,345"
                                       << "12,345"
                                       << "12,35";
    }
    void alturaAoDigitarEAoSair()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, aoDigitar);
        QFETCH(QString, aoSair);
        TfrmParametros d;
        // The box starts with the default "1". Clearing it first makes the typed text the whole
        // content.
        d.cpAltMin->clear();
        QTest::keyClicks(d.cpAltMin, digitado);
        QCOMPARE(d.cpAltMin->text(), aoDigitar);
        Sair(d.cpAltMin);
        QCOMPARE(d.cpAltMin->text(), aoSair);
        // NormalizarAltura applied to the typed text must give the same result as leaving the box,
        // so the free function and the box follow one rule.
        QCOMPARE(NormalizarAltura(aoDigitar), aoSair);
    }

    // After Enter, the duration box clamps its value to 1..3600. Zero and non-numeric input both
    // end at the lower limit of 1.
    void caixaInteiraLevaAoLimite_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("valor");
        QTest::newRow("acima") << "5000" << 3600;
        QTest::newRow("dentro") << "90" << 90;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("não numérico") << "x" << 1;
    }
    void caixaInteiraLevaAoLimite()
    {
        QFETCH(QString, digitado);
        QFETCH(int, valor);
        TfrmParametros d;
        // Showing the dialog and focusing the box sends the key clicks to a live widget. selectAll
        // makes the typing replace the default 600 instead of adding to it.
        d.show();
        d.cpDuracao->setFocus();
        d.cpDuracao->selectAll();
        QTest::keyClicks(d.cpDuracao, digitado);
        QTest::keyClick(d.cpDuracao, Qt::Key_Return);  // Enter: next control
        QCOMPARE(d.cpDuracao->value(), valor);
        // Valores() must report the same clamped value that the box holds.
        QCOMPARE(d.Valores().Duracao, valor);
    }

    // Every key in the dialog's order, the heights as they stand (trimmed).
    void confirmarGravaNaOrdem()
    {
        TfrmParametros d;
        // setText does not trigger the leave handling, so "20" keeps no decimals and " 50 " keeps
        // its spaces until Confirmar.
        d.cpAltMin->setText(QStringLiteral("20"));
        d.cpAltMax->setText(QStringLiteral(" 50 "));
        d.cpSistemaOptico->setChecked(true);
        d.cpIniFora->setChecked(true);
        d.cpExibirAvisos->setChecked(true);
        d.cpTempoRegressivo->setValue(15);
        TDialogosRoteiro roteiro;
        d.btConfirmarClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The file did not exist before, so its key list holds exactly what Confirmar wrote, in
        // the order it wrote it. TempoRegressivo comes after the two heights.
        QCOMPARE(ChavesNoArquivo(m_conf),
                 (QStringList{"Duracao", "NumSaltos", "Intervalo", "AlturaMin", "AlturaMax", "TempoRegressivo",
                              "Sistema", "InicioSalto", "CalculoPotencia", "ExibirAvisos"}));
        const TIniArquivo ini = Configuracao();
        const QString s = SecaoParametros();
        QCOMPARE(ini.LerTexto(s, "AlturaMin", ""), QStringLiteral("20"));
        // The spaces are trimmed away but the height is not reformatted to "50,00".
        QCOMPARE(ini.LerTexto(s, "AlturaMax", ""), QStringLiteral("50"));
        // Choosing the optical system and the outside start stores 1 for Sistema and for
        // InicioSalto.
        QCOMPARE(ini.LerTexto(s, "Sistema", ""), QStringLiteral("1"));
        QCOMPARE(ini.LerTexto(s, "InicioSalto", ""), QStringLiteral("1"));
        // The height-based calculation, the only one enabled, stores 0.
        QCOMPARE(ini.LerTexto(s, "CalculoPotencia", ""), QStringLiteral("0"));
        QCOMPARE(ini.LerTexto(s, "ExibirAvisos", ""), QStringLiteral("1"));
        QCOMPARE(ini.LerTexto(s, "TempoRegressivo", ""), QStringLiteral("15"));
    }

    // Other lines of the file stay as they were.
    void confirmarPreservaOutrasLinhas()
    {
        // The file holds a comment line, a key the dialog does not manage and a second section.
        // All of them must survive Confirmar.
        EscreverArquivo(m_conf, "; comentário\n[Parametros]\nSerial=/dev/ttyUSB0\nDuracao=30\n[Outra]\nx=1\n");
        TfrmParametros d;
        TDialogosRoteiro roteiro;
        d.btConfirmarClick();
        QFile f(m_conf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray t = f.readAll();
        // The first four lines come back byte for byte. Duracao=30 is rewritten with the value it
        // was read as, so its line is unchanged in place.
        QVERIFY(t.startsWith("; comentário\n[Parametros]\nSerial=/dev/ttyUSB0\nDuracao=30\n"));
        QVERIFY(t.contains("[Outra]\nx=1"));
    }

    // Each row sets only Duracao, NumSaltos and AlturaMin. Every other field keeps the default
    // from TValoresParametros, including the maximum height of 100. An empty expected message
    // means validation passes.
    void falhasNaoGravamNada_data()
    {
        QTest::addColumn<int>("duracao");
        QTest::addColumn<int>("saltos");
        QTest::addColumn<QString>("altMin");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("duração") << 0 << 10 << "1"
                                 << "Duração fora da faixa permitida ou informada incorretamente!";
        QTest::newRow("saltos") << 10 << -1 << "1"
                                << "Número de Saltos fora da faixa permitida ou informada incorretamente!";
        QTest::newRow("altura mínima") << 10 << 10 << "-0,5"
                                       << "Altura mínima fora da faixa permitida ou informada incorretamente!";
        QTest::newRow("altura mínima ilegível") << 10 << 10 << "x"
                                                << "Altura mínima fora da faixa permitida ou informada incorretamente!";
        // Both the duration and the height are wrong here, but only the duration message appears.
        // The checks stop at the first failure, and duration is checked before the minimum height.
        QTest::newRow("duração antes da altura") << 0 << 10 << "x"
                                                 << "Duração fora da faixa permitida ou informada incorretamente!";
        // The maximum stays at its 100.
        QTest::newRow("mínima igual à máxima")
            << 10 << 10 << "100"
            << "A Altura mínima (100,00 cm) deve ser menor que a Altura máxima (100,00 cm)!";
        QTest::newRow("mínima acima da máxima")
            << 10 << 10 << "150,5"
            << "A Altura mínima (150,50 cm) deve ser menor que a Altura máxima (100,00 cm)!";
        // 99,99 is below the default maximum of 100, so the message is empty.
        QTest::newRow("mínima logo abaixo") << 10 << 10 << "99,99"
                                            << "";
    }
    void falhasNaoGravamNada()
    {
        QFETCH(int, duracao);
        QFETCH(int, saltos);
        QFETCH(QString, altMin);
        QFETCH(QString, mensagem);
        TValoresParametros v;
        v.Duracao = duracao;
        v.NumSaltos = saltos;
        v.AlturaMin = altMin;
        // The test only reads the message of the result.
        QCOMPARE(ValidarParametros(&v).mensagem, mensagem);
    }

    // The dialog's own path: a minimum height set without leaving the box.
    void dialogoMostraErroEFicaAberto()
    {
        TfrmParametros d;
        // The box is never left, so "-2" is not turned into 0,00. Confirmar must catch the
        // negative value itself.
        d.cpAltMin->setText(QStringLiteral("-2"));
        TDialogosRoteiro roteiro;
        // Queues the OK answer for the error box that Confirmar is expected to show.
        roteiro.Responder(mbOK);
        d.btConfirmarClick();
        // The result never becomes Accepted, so the dialog stays open for correction.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(roteiro.Textos(), QStringList{"Altura mínima fora da faixa permitida ou informada incorretamente!"});
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Erro"));
        // A failed check writes nothing, so the configuration file still does not exist.
        QVERIFY(!QFile::exists(m_conf));
    }

    // Minimum 50 over maximum 5: said with both values, nothing written, the minimum to mend.
    void alturasInvertidasNaoGravam()
    {
        TfrmParametros d;
        d.cpAltMin->setText(QStringLiteral("50"));
        d.cpAltMax->setText(QStringLiteral("5"));
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbOK);
        d.btConfirmarClick();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(roteiro.Textos(),
                 QStringList{"A Altura mínima (50,00 cm) deve ser menor que a Altura máxima (5,00 cm)!"});
        // Focus goes back to the minimum height box, the field the message asks the user to
        // correct.
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.cpAltMin));
        QVERIFY(!QFile::exists(m_conf));
    }

    void cancelarNaoGrava()
    {
        TfrmParametros d;
        d.cpDuracao->setValue(42);
        // The changed duration is discarded. Cancel neither accepts the dialog nor creates the
        // file.
        d.btCancelar->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_conf));
    }
};

QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
