// The Excel export dialog as a user meets it: its texts for one and for several evaluations,
// the model list, "Exportar" with nothing chosen, Esc, a cancelled file dialog that brings the
// list back, and the browser's entry with nothing selected.
#include "export/ui/frmexportarexcel.h"
#include "leitorplanilha.h"

#include "common/cabecalhoavaliacao.h"
#include "common/configuracao.h"
#include "common/dados.h"
#include "common/dialogosroteiro.h"
#include "export/exibirplanilha.h"
#include "export/modelosexcel.h"
#include "store/untDM.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Builds the reader the dialog calls for each evaluation number: it fills the record from
// AvaliacaoExemplo(n, 4) instead of a database, so these dialog tests need no stored data.
TLeitorAvaliacao Leitor()
{
    // Returns true for every n, so no read in these tests ever fails.
    return [](int n, TAvaliacaoExportada* av) {
        *av = AvaliacaoExemplo(n, 4);
        return true;
    };
}

// Runs `passos` one after the other, each once the dialog is shown (again) and its modal
// loop runs.
class TAoMostrar : public QObject {
public:
    TAoMostrar(QDialog& d, QList<std::function<void()>> passos) : m_passos(std::move(passos))
    {
        // The filter is installed on this one dialog only, so Show events of message boxes or file
        // dialogs opened over it do not consume steps.
        d.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Each Show takes the next step through a zero-delay timer, so the step runs after show()
        // returns and, under Executar, inside the running modal loop. Once the list is empty,
        // later shows do nothing. Returning false lets the dialog handle the event as usual.
        if (e->type() == QEvent::Show && !m_passos.isEmpty())
            QTimer::singleShot(0, this, [this] { m_passos.takeFirst()(); });
        return false;
    }

private:
    // Consumed front to back, one step per Show of the dialog.
    QList<std::function<void()>> m_passos;
};

// Runs `passos` one after the other, each once an export dialog is shown (again) anywhere in
// the application.
class TAoMostrarExportar : public QObject {
public:
    explicit TAoMostrarExportar(QList<std::function<void(TfrmExportarExcel&)>> passos) : m_passos(std::move(passos))
    {
        // Installed on the whole application so it can reach dialogs created inside
        // ExportarAvaliacoesExcel, which the test never holds directly.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The cast is null for every other object, so only Show events of an export dialog count.
        auto* d = qobject_cast<TfrmExportarExcel*>(o);
        if (d && e->type() == QEvent::Show && !m_passos.isEmpty()) {
            // If the dialog is deleted before the timer fires, the guarded pointer becomes null
            // and the step stays in the list, which Terminou then reports as unfinished.
            QPointer<TfrmExportarExcel> alvo(d);
            QTimer::singleShot(0, this, [this, alvo] {
                if (alvo)
                    m_passos.takeFirst()(*alvo);
            });
        }
        return false;
    }
    // Checked after each export call returns, to prove the dialog was shown and every scripted
    // step ran.
    bool Terminou() const { return m_passos.isEmpty(); }

private:
    QList<std::function<void(TfrmExportarExcel&)>> m_passos;
};

// For its lifetime, stands in as the installed spreadsheet viewer and records each path instead of
// opening a program. The destructor puts back whatever viewer was installed before.
class TExibidorGravado : public IExibirPlanilha {
public:
    TExibidorGravado() { m_anterior = InstalarExibidorPlanilha(this); }
    ~TExibidorGravado() override { InstalarExibidorPlanilha(m_anterior); }
    bool Exibir(const QString& arquivo) override
    {
        exibidos.append(arquivo);
        // Reports success, as if the workbook had been opened.
        return true;
    }
    // Paths in the order the export asked to show them.
    QStringList exibidos;

private:
    IExibirPlanilha* m_anterior = nullptr;
};

}  // namespace

class TestFrmExportarExcel : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole test object; it keeps the Modelos and Docs folders and
    // the workbooks the tests write. init writes into it again before every test function.
    QTemporaryDir m_base;

private slots:
    void init();
    void textosELista_data();
    void textosELista();
    void exportarSemModelo();
    void escFecha();
    void arquivoCanceladoVoltaALista();
    void nenhumaSelecionada();
    void cincoAvaliacoesDoBanco();
};

void TestFrmExportarExcel::init()
{
    QVERIFY(m_base.isValid());
    // Points the template and documents folders into the temporary base, so listing and export
    // never touch the user's folders.
    Pastas().PastaModelos = m_base.filePath(QStringLiteral("Modelos/"));
    Pastas().PastaDocumentos = m_base.filePath(QStringLiteral("Docs/"));
    QDir().mkpath(Pastas().PastaModelos);
    // The expected lists in textosELista show the .xltx and the upper-case .XLTM template listed
    // by name without extension, sorted, and the .xls left out. The files stay empty because
    // listing only reads their names.
    for (const char* nome : {"Resumo.xltx", "Atletas.XLTM", "velho.xls"}) {
        QFile f(Pastas().PastaModelos + QLatin1String(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestFrmExportarExcel::textosELista_data()
{
    QTest::addColumn<QList<int>>("avaliacoes");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<QStringList>("itens");
    // One evaluation: singular texts, and only the blank workbook before the templates.
    QTest::newRow("uma") << QList<int>{3} << "Exportar Avaliação para o Microsoft Excel..."
                         << "Exportar Avaliação"
                         << QStringList{"Pasta de trabalho em branco (Padrão)", "Atletas", "Resumo"};
    // Several evaluations: plural texts, and a single-workbook entry placed between the blank
    // workbook and the templates.
    QTest::newRow("várias") << QList<int>{3, 4} << "Exportar Avaliações para o Microsoft Excel..."
                            << "Exportar Avaliações"
                            << QStringList{"Pasta de trabalho em branco (Padrão)", "Pasta de trabalho Única", "Atletas",
                                           "Resumo"};
}

void TestFrmExportarExcel::textosELista()
{
    QFETCH(QList<int>, avaliacoes);
    QFETCH(QString, titulo);
    QFETCH(QString, cabecalho);
    QFETCH(QStringList, itens);
    // show() without exec keeps every check synchronous, with no modal loop involved.
    TfrmExportarExcel d(avaliacoes, Leitor());
    d.show();
    QCOMPARE(d.windowTitle(), titulo);
    QCOMPARE(d.lbTitulo->text(), cabecalho);
    QCOMPARE(d.lbModelo->text(), QStringLiteral("   Exportar com base no modelo:"));
    QCOMPARE(d.btExportar->text(), QStringLiteral("&Exportar"));
    QCOMPARE(d.btCancelar->text(), QStringLiteral("C&ancelar"));
    QStringList vistos;
    for (int i = 0; i < d.lvModelos->count(); ++i) {
        vistos << d.lvModelos->item(i)->text();
        QVERIFY(!d.lvModelos->item(i)->icon().isNull());
    }
    QCOMPARE(vistos, itens);
    // Nothing is selected at first, yet Exportar starts enabled. It turns off only when a
    // selection is cleared, as below, or after a click with nothing chosen, as in
    // exportarSemModelo.
    QVERIFY(d.lvModelos->selectedItems().isEmpty());
    QVERIFY(d.btExportar->isEnabled());
    // Keyboard focus starts on the model list.
    QCOMPARE(d.focusWidget(), d.lvModelos);

    // Choosing and unchoosing follow the button.
    d.lvModelos->setCurrentRow(itens.size() - 1);
    // Posicao follows the selected row: here the last one, index 2 for "uma" and 3 for "várias".
    QCOMPARE(d.Logica().Posicao(), itens.size() - 1);
    QVERIFY(d.btExportar->isEnabled());
    d.lvModelos->clearSelection();
    // Clearing the selection sets the position back to -1 and turns the button off in the same
    // step.
    QCOMPARE(d.Logica().Posicao(), -1);
    QVERIFY(!d.btExportar->isEnabled());
}

// "Exportar" with nothing chosen: the notice, the button off, the dialog stays.
void TestFrmExportarExcel::exportarSemModelo()
{
    TfrmExportarExcel d({3}, Leitor());
    d.show();
    // The script supplies the answer to the notice the click raises and records each text shown,
    // so no real message box waits for a user.
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbOK);
    d.btExportar->click();
    QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Nenhum modelo selecionado!")});
    // After the notice the button stays off and the dialog stays open for another choice.
    QVERIFY(!d.btExportar->isEnabled());
    QVERIFY(d.isVisible());
    d.lvModelos->setCurrentRow(0);
    // Choosing any row turns the button back on.
    QVERIFY(d.btExportar->isEnabled());
}

void TestFrmExportarExcel::escFecha()
{
    TfrmExportarExcel d({3, 4}, Leitor());
    TDialogosRoteiro roteiro;
    // Esc is sent only once Executar has shown the dialog and entered its modal loop.
    TAoMostrar passos(d, {[&d] { QTest::keyClick(&d, Qt::Key_Escape); }});
    QCOMPARE(d.Executar(), TResultadoExportacao::Cancelada);
    QVERIFY(roteiro.Perguntas().isEmpty());
    // Nothing was written: the export folder is either absent or holds no files.
    QVERIFY(!QDir(Pastas().PastaExportados()).exists()
            || QDir(Pastas().PastaExportados()).entryList(QDir::Files).isEmpty());
}

// A cancelled save dialog brings the model list back with the choice kept; the second try
// writes the workbook and offers to show it.
void TestFrmExportarExcel::arquivoCanceladoVoltaALista()
{
    TfrmExportarExcel d({3}, Leitor());
    TDialogosRoteiro roteiro;
    // The answers are used in order: an empty text cancels the first save dialog, the path answers
    // the second, and Sim answers the question about showing the workbook.
    roteiro.ResponderTexto(QString());
    const QString arquivo = m_base.filePath(QStringLiteral("escolhido.xlsx"));
    roteiro.ResponderTexto(arquivo);
    roteiro.Responder(mbSim);
    // Catches the request to show the workbook, so no program is launched.
    TExibidorGravado exibidor;
    int mostrado = 0;
    TAoMostrar passos(d, {[&] {
                              ++mostrado;
                              d.lvModelos->setCurrentRow(0);
                              // Row 0 is the blank workbook. Return in the list acts as Exportar,
                              // and the empty answer above cancels the file choice.
                              QTest::keyClick(d.lvModelos, Qt::Key_Return);  // Enter is "Exportar"
                          },
                          [&] {
                              ++mostrado;
                              QCOMPARE(d.Logica().Posicao(), 0);
                              QCOMPARE(d.lvModelos->currentRow(), 0);
                              d.btExportar->click();
                          }});
    QCOMPARE(d.Executar(), TResultadoExportacao::Concluida);
    // Two shows prove that the cancel brought the list back instead of closing the dialog.
    QCOMPARE(mostrado, 2);
    // Three questions in all: two save dialogs, then the offer to show the workbook.
    QCOMPARE(roteiro.Perguntas().size(), 3);
    QCOMPARE(roteiro.Perguntas().at(2).texto, QStringLiteral("Deseja exibir a Planilha exportada?"));
    QCOMPARE(exibidor.exibidos, QStringList{arquivo});
    QString erro;
    // LerPlanilha parses the written workbook into JSON. An empty object means failure, with the
    // reason placed in erro.
    const QJsonObject p = LerPlanilha(arquivo, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    // The evaluation's own sheet holds its number 3 in A3.
    QCOMPARE(Celula(p, QStringLiteral("Avaliação 3"), "A3").value("v").toInt(), 3);
}

void TestFrmExportarExcel::nenhumaSelecionada()
{
    QTemporaryDir dados;
    TfrmDM dm(dados.path());
    QVERIFY(dm.BancoPronto());
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbOK);
    // An empty selection gets the notice only. No export dialog steps are set up here, and the
    // check expects that single text.
    ExportarAvaliacoesExcel(dm, {});
    QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Ao menos uma Avaliação precisa estar selecionada!")});
}

// Five stored evaluations as the browser's button sends them: into the single workbook, then
// into a template of the user's own whose summary sheet charts the heights.
void TestFrmExportarExcel::cincoAvaliacoesDoBanco()
{
    const QString pastaDados = m_base.filePath(QStringLiteral("dados"));
    QVERIFY(QDir().mkpath(pastaDados));
    TfrmDM dm(pastaDados);
    QVERIFY2(dm.BancoPronto(), qPrintable(dm.MensagemErro()));
    // A single evaluated person, key 1, to whom all five evaluations below belong.
    TTabela& t = dm.tbAvaliados;
    t.Append();
    t.DefinirValor(QStringLiteral("Avaliado"), 1);
    t.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("MARIA DAS DORES"));
    t.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("F"));
    QString erro;
    QVERIFY2(t.Post(&erro), qPrintable(erro));
    auto d = std::make_unique<TDados>();
    // Evaluation n gets n+1 jumps, numbered from 1: two for evaluation 1, up to six for evaluation
    // 5. For example, n=3 and k=4 give TempoAr 400+30+4 = 434, the value later checked in C11 of
    // evaluation 3's workbook.
    for (int n = 1; n <= 5; ++n) {
        // Clears every jump slot before the next evaluation is filled into the same record.
        LimparSaltos(*d, 0, MAX_SALTOS);
        for (int k = 1; k <= n + 1; ++k) {
            d->saltos[k].Salto = k;
            d->saltos[k].TempoSolo = 200 + k;
            d->saltos[k].TempoAr = 400 + 10 * n + k;
            // The height is derived from the flight time, as it would be for a measured jump.
            d->saltos[k].Altura = CalcularAltura(d->saltos[k].TempoAr);
        }
        // The counter matches the number of jumps just filled.
        d->contador = n + 1;
        TCabecalhoAvaliacao c;
        c.Avaliacao = n;
        c.Avaliado = 1;
        c.Data = QDate(2026, 12, n);
        c.Sexo = QStringLiteral("F");
        c.Peso = 58.5;
        QVERIFY2(dm.GravarAvaliacao(c, *d, &erro), qPrintable(erro));
    }
    // A user template with the Resumo and Entrada de dados sheets and a chart; the checks at the
    // end expect a chart part in every copy made from it. Its name sorts it before Atletas in the
    // list.
    QVERIFY2(CriarModelo(Pastas().PastaModelos + QStringLiteral("Alturas.xltx"),
                         {QStringLiteral("Resumo"), QStringLiteral("Entrada de dados"), QStringLiteral("--grafico")},
                         &erro),
             qPrintable(erro));

    // The order is not sorted: in the single workbook, row i+2 holds selecionadas[i], so row 2 is
    // evaluation 5.
    const QList<int> selecionadas{5, 3, 1, 2, 4};
    const QString unica = m_base.filePath(QStringLiteral("cinco.xlsx"));
    const QString pasta = m_base.filePath(QStringLiteral("cinco"));
    QVERIFY(QDir().mkpath(pasta));
    // Answers in order: the single workbook's path, Não to showing it, then the folder for the
    // template export. No answer is left for a second question about showing, which the checks
    // below require to stay that way.
    TDialogosRoteiro roteiro;
    roteiro.ResponderTexto(unica);
    roteiro.Responder(mbNao);
    roteiro.ResponderTexto(pasta);
    TExibidorGravado exibidor;
    // Items: blank, single, "Alturas", "Atletas", "Resumo".
    TAoMostrarExportar passos({[](TfrmExportarExcel& f) {
        QCOMPARE(f.lvModelos->item(1)->text(), QStringLiteral("Pasta de trabalho Única"));
        f.lvModelos->setCurrentRow(1);
        f.btExportar->click();
    }});
    // Returns only after the dialog's modal loop and the export have ended.
    ExportarAvaliacoesExcel(dm, selecionadas);
    QVERIFY(passos.Terminou());
    // The list now reads blank, single, Alturas, Atletas, Resumo, so row 2 is the new template.
    TAoMostrarExportar passos2({[](TfrmExportarExcel& f) {
        QCOMPARE(f.lvModelos->item(2)->text(), QStringLiteral("Alturas"));
        f.lvModelos->setCurrentRow(2);
        f.btExportar->click();
    }});
    ExportarAvaliacoesExcel(dm, selecionadas);
    QVERIFY(passos2.Terminou());
    // No dialog appeared outside the script. On failure, the message lists every text shown.
    QVERIFY2(!roteiro.HouveInesperada(), qPrintable(roteiro.Textos().join(QLatin1Char('|'))));
    // Every scripted answer was used.
    QCOMPARE(roteiro.Pendentes(), 0);
    // Nothing was shown: the only display question got Não.
    QVERIFY(exibidor.exibidos.isEmpty());

    QJsonObject p = LerPlanilha(unica, &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    // The single workbook's sheet is spelled with a capital D, unlike the template's "Entrada de
    // dados" sheet.
    const QString f = QStringLiteral("Entrada de Dados");
    for (int i = 0; i < selecionadas.size(); ++i) {
        const QString linha = QString::number(i + 2);
        QCOMPARE(Celula(p, f, QStringLiteral("A") + linha).value("v").toInt(), selecionadas.at(i));
        QCOMPARE(Celula(p, f, QStringLiteral("C") + linha).value("v").toString(), QStringLiteral("MARIA DAS DORES"));
    }
    // Jump columns are sized by the evaluation with the most jumps, evaluation 5 with six. AE and
    // AO are ten columns apart for two jumps, so five columns per jump.
    QCOMPARE(Celula(p, f, "AE1").value("v").toString(), QStringLiteral("[4] Tempo Solo (ms)"));  // evaluation 5 has 6
    QCOMPARE(Celula(p, f, "AO1").value("v").toString(), QStringLiteral("[6] Tempo Solo (ms)"));
    // 206 = 200+6, the ground time of jump 6 of evaluation 5, which sits in row 2 because it was
    // selected first.
    QCOMPARE(Celula(p, f, "AO2").value("v").toInt(), 206);

    // One file per evaluation in the chosen folder. Hidden files are listed too, so any stray file
    // would change the count of five.
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(arquivos.size(), 5);
    p = LerPlanilha(pasta + QStringLiteral("/Orvalis-Avaliação3.xlsx"), &erro);
    QVERIFY2(!p.isEmpty(), qPrintable(erro));
    QCOMPARE(Celula(p, QStringLiteral("Entrada de dados"), "A3").value("v").toInt(), 3);
    // 434 is evaluation 3's fourth flight time, traced in the loop above.
    QCOMPARE(Celula(p, QStringLiteral("Entrada de dados"), "C11").value("v").toInt(), 434);
    // The summary keeps the template's formula pointing at the data sheet. The full-recalculation
    // flag checked below makes the spreadsheet program compute it when the file is opened.
    QCOMPARE(Celula(p, QStringLiteral("Resumo"), "B2").value("v").toString(),
             QStringLiteral("='Entrada de dados'!D8*2"));
    const QJsonArray partes = p.value("pacote").toObject().value("partes").toArray();
    QVERIFY(partes.contains(QStringLiteral("xl/charts/chart1.xml")));
    QVERIFY(p.value("pacote").toObject().value("fullCalcOnLoad").toBool());
}

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TestFrmExportarExcel)
#include "tst_frmexportarexcel.moc"
