// The browser and the chart viewer as a user drives them: the selection rule on clicks and
// keys, select all, a criterion through the column title and its highlighted columns, the
// chart from any value column, deleting from the grid, saving the chart, closing.
#include "app/ui/acoesapoio.h"
#include "app/ui/untPrincipal.h"
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmcriterios.h"
#include "chart/ui/frmvisugrafico.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"
#include "export/ui/frmexportarexcel.h"
#include "fixture.h"
#include "link/deteccao.h"
#include "report/ui/qrstandardpreview.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QString Estado(const TfrmConsulta& c)
{
    QString r;
    if (c.btImprimir->isEnabled())
        r += QLatin1Char('I');
    if (c.btExpExcel->isEnabled())
        r += QLatin1Char('E');
    if (c.btExpTxt->isEnabled())
        r += QLatin1Char('T');
    if (c.btSelecionarTodas->isEnabled())
        r += QLatin1Char('S');
    if (c.btExcluirAvaliacao->isEnabled())
        r += QLatin1Char('X');
    return r;
}

// Clicks the middle of column 1 of the row, in the viewport's coordinates, where the grid takes
// its mouse events. A modifier such as Ctrl lets the click add a row to the selection or take it
// out.
void ClicarLinha(QTableView* g, int linha, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    const QRect r = g->visualRect(g->model()->index(linha, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, r.center());
}

// The point is the middle of the section in the header viewport's coordinates, so a horizontal
// scroll shifts it with the column.
void ClicarTitulo(QTableView* g, int coluna)
{
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
}

// Colour of a cell's background (its left edge, away from the text).
QRgb Fundo(QTableView* g, int linha, int coluna)
{
    g->scrollTo(g->model()->index(linha, coluna));  // the columns may run past the view
    // Lets the scroll repaint before the grab, or the pixel could come from the old position.
    QApplication::processEvents();
    const QImage img = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(linha, coluna));
    // Reads two pixels in from the left edge, where the cell's text does not reach. The mask drops
    // the alpha byte, so callers compare against qRgb(...) & 0xFFFFFF.
    return img.pixel(r.left() + 2, r.center().y()) & 0xFFFFFF;
}

}  // namespace

// Each test gets a fresh temporary folder and data module from init() and drops them in cleanup(),
// so no criterion, deletion or selection carries over to the next test.
class TstFrmConsulta : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // The data module lives in m_dir's folder, so it must be released before the folder is.
    std::unique_ptr<TfrmDM> m_dm;

    // Every browser is built over the same data module m_dm, so moving its current row also moves
    // the data module's tables, and the tests read those back. Waiting for exposure makes sure
    // clicks and pixel grabs land on painted widgets. A failed wait is only a warning.
    std::unique_ptr<TfrmConsulta> Abrir()
    {
        auto c = std::make_unique<TfrmConsulta>(*m_dm);
        c->resize(1100, 700);
        c->show();
        if (!QTest::qWaitForWindowExposed(c.get()))
            qWarning("browser not exposed");
        return c;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The folders are set to the temporary path before the data module is created.
        Pastas() = FormarPastas(m_dir->path());
        m_dm = std::make_unique<TfrmDM>(m_dir->path());
        QVERIFY(m_dm->BancoPronto());
        // The fixture holds evaluations 1, 2 and 3. Evaluation 3 has four jumps and evaluation 2
        // has two.
        QVERIFY(PreencherFixture(*m_dm));
    }
    void cleanup()
    {
        // The order matters: the data module goes first, then the folder it uses.
        m_dm.reset();
        m_dir.reset();
    }

    void abreNaUltima();
    void abreVazia();
    void selecaoPorCliques();
    void selecionarTodas_data();
    void selecionarTodas();
    void criterioPeloTitulo();
    void colunasInteiras();
    void graficoDeQualquerColuna();
    void excluirPelaGrade();
    void excelDasSelecionadas();
    void salvarGrafico_data();
    void salvarGrafico();
    void fecharEReabrir();
    void abertaPeloPrincipal();
    void imprimirAbrePreview();
};

void TstFrmConsulta::abreNaUltima()
{
    auto c = Abrir();
    QCOMPARE(c->windowTitle(), QStringLiteral("Consulta"));
    // The browser opens on the last row, row 2, which is evaluation 3, and one selected row turns
    // on all five buttons.
    QCOMPARE(c->dbAvaliacoes->currentIndex().row(), 2);
    QCOMPARE(m_dm->tbAvaliacoes.Inteiro("Avaliacao"), 3);
    QCOMPARE(Estado(*c), QStringLiteral("IETSX"));
    QCOMPARE(c->btExcluirAvaliacao->text(), QStringLiteral("E&xcluir Avaliação"));
    // The jumps grid lists the current evaluation's four jumps, with two-line titles.
    QCOMPARE(c->dbResultados->model()->rowCount(), 4);
    QCOMPARE(c->dbResultados->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tempo de Solo\n(ms)"));
    // Moving the current row moves the jumps with it.
    ClicarLinha(c->dbAvaliacoes, 1);
    QCOMPARE(m_dm->tbAvaliacoes.Inteiro("Avaliacao"), 2);
    QCOMPARE(c->dbResultados->model()->rowCount(), 2);
}

void TstFrmConsulta::abreVazia()
{
    // With this criterion on Avaliacao, the grid opens with no row.
    m_dm->Criterios().Definir(NomeCriterio(QStringLiteral("Avaliacao")), QStringLiteral("0999"));
    m_dm->AplicarFiltro();
    auto c = Abrir();
    // With no row, only select all stays on. Edit and close stay usable.
    QCOMPARE(Estado(*c), QStringLiteral("S"));
    QVERIFY(c->btEditarDados->isEnabled());
    QVERIFY(c->btFechar->isEnabled());
    // Charting needs an evaluation.
    TDialogosRoteiro roteiro;
    // Clicking a value column's title asks for a chart. With no evaluation it shows the message
    // instead and leaves the viewer hidden.
    ClicarTitulo(c->dbResultados, 3);
    QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Pelo menos uma avaliação deve ser selecionada!")});
    QVERIFY(!c->VisuGrafico()->isVisible());
}

void TstFrmConsulta::selecaoPorCliques()
{
    auto c = Abrir();
    // Ctrl-click on the only selected row: nothing selected, all five off.
    ClicarLinha(c->dbAvaliacoes, 2, Qt::ControlModifier);
    QCOMPARE(c->ContarSelecionadas(), 0);
    QCOMPARE(Estado(*c), QString());
    ClicarLinha(c->dbAvaliacoes, 0);
    QCOMPARE(Estado(*c), QStringLiteral("IETSX"));
    // Two rows are now selected, rows 0 and 2. Print and text go off, and the delete button's
    // label and tooltip turn plural.
    ClicarLinha(c->dbAvaliacoes, 2, Qt::ControlModifier);
    QCOMPARE(Estado(*c), QStringLiteral("ESX"));
    QCOMPARE(c->btExcluirAvaliacao->text(), QStringLiteral("E&xcluir Avaliações"));
    QCOMPARE(c->btExcluirAvaliacao->toolTip(), QStringLiteral("Exclui as Avaliações selecionadas..."));
    // Rows 0 and 2 hold evaluations 1 and 3.
    QCOMPARE(c->AvaliacoesSelecionadas(), (QList<int>{1, 3}));
}

void TstFrmConsulta::selecionarTodas_data()
{
    // A nonzero tecla is a key code that is sent together with Ctrl.
    QTest::addColumn<int>("tecla");  // 0 = the button
    QTest::newRow("button") << 0;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A);
    QTest::newRow("Ctrl+T") << int(Qt::Key_T);
}

void TstFrmConsulta::selecionarTodas()
{
    QFETCH(int, tecla);
    auto c = Abrir();
    // Row 1 is made current first, so the test can check that select all leaves it current.
    ClicarLinha(c->dbAvaliacoes, 1);
    if (tecla == 0) {
        QTest::mouseClick(c->btSelecionarTodas, Qt::LeftButton);
    } else {
        // The key press goes to the focused grid, so the grid needs focus.
        c->dbAvaliacoes->setFocus();
        QTest::keyPress(c->dbAvaliacoes, Qt::Key(tecla), Qt::ControlModifier);
    }
    QCOMPARE(c->AvaliacoesSelecionadas(), (QList<int>{1, 2, 3}));
    QVERIFY(!c->btSelecionarTodas->isEnabled());
    QCOMPARE(c->dbAvaliacoes->currentIndex().row(), 1);  // the current row stays
    QCOMPARE(m_dm->tbAvaliacoes.Inteiro("Avaliacao"), 2);
    if (tecla != 0) {
        // The release of the key applies the rule again.
        QTest::keyRelease(c->dbAvaliacoes, Qt::Key(tecla), Qt::ControlModifier);
        // After the release three rows are selected, so the plural rule gives "ESX".
        QCOMPARE(Estado(*c), QStringLiteral("ESX"));
    }
}

void TstFrmConsulta::criterioPeloTitulo()
{
    auto c = Abrir();
    // Column 11 is Peso, which gets the criterion. Column 8 is Data, which must stay
    // unhighlighted.
    const int colPeso = 11, colData = 8;
    QStringList vistos;
    // The dialog as a user fills it: "Maior ou Igual que" 60 on Peso.
    c->ExecutarCriterios = [&vistos](TfrmCriterios* d) {
        vistos << d->windowTitle() << d->cpCampo->text() << d->cpCriterio->currentText() << d->cpValor->text();
        // Index 3 is the operator that later reads back as "Maior ou Igual que".
        d->cpCriterio->setCurrentIndex(3);
        d->cpValor->clear();
        QTest::keyClicks(d->cpValor, QStringLiteral("60"));
        QTest::mouseClick(d->btConfirmar, Qt::LeftButton);
        return int(d->result());
    };
    ClicarTitulo(c->dbAvaliacoes, colPeso);
    // On a field with no criterion, the dialog opens with the field's name, "Igual a" and an empty
    // value.
    QCOMPARE(vistos, (QStringList{"Critério de Seleção", "Peso", "Igual a", ""}));
    // The data module keeps the criterion under the table and field name.
    QCOMPARE(m_dm->Criterios().Valor(QStringLiteral("tbAvaliacoesPeso")), QStringLiteral("360"));
    QCOMPARE(c->dbAvaliacoes->model()->rowCount(), 2);  // 60,5 and 80
    // The current row is painted as selected, so the background is read on the other row.
    const int livre = c->dbAvaliacoes->currentIndex().row() == 0 ? 1 : 0;
    QApplication::processEvents();
    // Light yellow marks the columns a criterion applies to.
    const QRgb amarelo = qRgb(255, 255, 206) & 0xFFFFFF;
    QCOMPARE(Fundo(c->dbAvaliacoes, livre, colPeso), amarelo);
    // Column 0 turns yellow as well whenever a criterion is set, while unfiltered columns such as
    // Data keep their normal background.
    QCOMPARE(Fundo(c->dbAvaliacoes, livre, 0), amarelo);
    QVERIFY(Fundo(c->dbAvaliacoes, livre, colData) != amarelo);

    // Opened again it shows the criterion; Esc cancels and keeps it.
    vistos.clear();
    c->ExecutarCriterios = [&vistos](TfrmCriterios* d) {
        vistos << d->cpCriterio->currentText() << d->cpValor->text();
        // Esc rejects the dialog. The stored value is then checked as unchanged.
        QTest::keyClick(d, Qt::Key_Escape);
        return int(d->result());
    };
    ClicarTitulo(c->dbAvaliacoes, colPeso);
    QCOMPARE(vistos, (QStringList{"Maior ou Igual que", "60"}));
    QCOMPARE(m_dm->Criterios().Valor(QStringLiteral("tbAvaliacoesPeso")), QStringLiteral("360"));

    // Removed: every row back, no column highlighted.
    c->ExecutarCriterios = [](TfrmCriterios* d) {
        QTest::mouseClick(d->btRemover, Qt::LeftButton);
        return int(d->result());
    };
    ClicarTitulo(c->dbAvaliacoes, colPeso);
    // Removing the last criterion empties the set, and the grid shows all three evaluations again.
    QVERIFY(m_dm->Criterios().Vazia());
    QCOMPARE(c->dbAvaliacoes->model()->rowCount(), 3);
    QApplication::processEvents();
    const int outra = c->dbAvaliacoes->currentIndex().row() == 0 ? 1 : 0;
    QVERIFY(Fundo(c->dbAvaliacoes, outra, colPeso) != amarelo);
    QVERIFY(Fundo(c->dbAvaliacoes, outra, 0) != amarelo);
}

// Every heading whole and every text in view whole (lookups are carried whole), at the
// size the browser has on a 1366 × 768 screen.
void TstFrmConsulta::colunasInteiras()
{
    auto c = Abrir();
    c->resize(1366, 640);
    QApplication::processEvents();
    QTableView* g = c->dbAvaliacoes;
    const QFontMetrics fh = g->horizontalHeader()->fontMetrics();
    const QFontMetrics fc = g->fontMetrics();
    // For each column, the widest text is found among the heading and every cell, each measured in
    // its own font.
    for (int col = 0; col < g->model()->columnCount(); ++col) {
        const QString titulo = g->model()->headerData(col, Qt::Horizontal).toString();
        int maior = fh.horizontalAdvance(titulo);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            maior = qMax(maior, fc.horizontalAdvance(g->model()->index(r, col).data().toString()));
        // The width must cover that text, up to 360 pixels. For example, a column whose widest
        // text is 420 pixels passes at 360 or more.
        QVERIFY2(g->columnWidth(col) >= qMin(maior, 360),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(titulo).arg(g->columnWidth(col)).arg(maior)));
    }
}

void TstFrmConsulta::graficoDeQualquerColuna()
{
    auto c = Abrir();
    // The viewer belongs to the browser and stays hidden until a chart is asked for.
    TfrmVisuGrafico* v = c->VisuGrafico();
    QVERIFY(!v->isVisible());
    ClicarTitulo(c->dbResultados, 0);  // "Salto" does not chart
    QVERIFY(!v->isVisible());
    ClicarTitulo(c->dbResultados, 3);
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowTitle(), QStringLiteral("Gráfico"));
    // The wait label is hidden once the chart has been drawn.
    QVERIFY(!v->lbAguarde->isVisible());
    const QImage altura = v->Imagem();
    QVERIFY(!altura.isNull());
    QCOMPARE(dados.contador, 4);
    // Closing only hides the viewer, so the next title click shows the same object again.
    v->btFecharClick();
    QVERIFY(!v->isVisible());
    ClicarTitulo(c->dbResultados, 4);
    QVERIFY(v->isVisible());
    // Charting column 4 gives the same image as column 3, and the jumps table is left on its first
    // record.
    QCOMPARE(v->Imagem(), altura);
    QCOMPARE(m_dm->tbResultados.RecNo(), 0);
    // The clipboard gets the chart at the viewer's size.
    v->btAreaTransfClick();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), altura.size());
}

void TstFrmConsulta::excluirPelaGrade()
{
    auto c = Abrir();
    // All three evaluations are selected, so the delete asks about each one in turn.
    QTest::mouseClick(c->btSelecionarTodas, Qt::LeftButton);
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbSim);
    // The first answer, yes, deletes evaluation 1. "No to all" on evaluation 2 stops the run, so
    // evaluation 3 is never asked about.
    roteiro.Responder(mbNaoParaTodos);
    QTest::mouseClick(c->btExcluirAvaliacao, Qt::LeftButton);
    QCOMPARE(roteiro.Textos(),
             (QStringList{"Deseja realmente Excluir a Avaliação 1?", "Deseja realmente Excluir a Avaliação 2?"}));
    QCOMPARE(c->dbAvaliacoes->model()->rowCount(), 2);
    // Two rows remain, with a single row selected, so all five buttons come back.
    QCOMPARE(c->ContarSelecionadas(), 1);
    QCOMPARE(Estado(*c), QStringLiteral("IETSX"));
}

// The Excel button opens the export dialog for the selected evaluations; after the export the
// selection and the current evaluation are as they were.
void TstFrmConsulta::excelDasSelecionadas()
{
    auto c = Abrir();
    ClicarLinha(c->dbAvaliacoes, 0);
    ClicarLinha(c->dbAvaliacoes, 2, Qt::ControlModifier);
    const int atual = m_dm->tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao"));
    const QString arquivo = m_dir->filePath(QStringLiteral("selecionadas.xlsx"));
    TDialogosRoteiro roteiro;
    // The queued answers are the save dialog's file name, then No to the question about showing
    // the exported sheet.
    roteiro.ResponderTexto(arquivo);
    roteiro.Responder(mbNao);
    QString titulo;
    QStringList itens;
    // The export dialog runs modally inside the button click, so the test cannot act after the
    // click returns. This application-wide filter catches the dialog's Show event instead. It runs
    // the step on the next event-loop turn, once the dialog is up. The step is moved out and
    // cleared so it runs only once, and returning false lets every event through.
    struct TFiltro : QObject {
        std::function<void(TfrmExportarExcel&)> passo;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* d = qobject_cast<TfrmExportarExcel*>(o);
            if (d && e->type() == QEvent::Show && passo) {
                auto f = std::move(passo);
                passo = nullptr;
                QTimer::singleShot(0, d, [d, f] { f(*d); });
            }
            return false;
        }
    } filtro;
    filtro.passo = [&](TfrmExportarExcel& d) {
        titulo = d.windowTitle();
        for (int i = 0; i < d.lvModelos->count(); ++i)
            itens << d.lvModelos->item(i)->text();
        d.lvModelos->setCurrentRow(1);  // the single workbook
        d.btExportar->click();
    };
    // The filter is installed only around the click, so other windows shown later are not caught.
    qApp->installEventFilter(&filtro);
    QTest::mouseClick(c->btExpExcel, Qt::LeftButton);
    qApp->removeEventFilter(&filtro);
    QCOMPARE(titulo, QStringLiteral("Exportar Avaliações para o Microsoft Excel..."));
    QCOMPARE(itens.value(1), QStringLiteral("Pasta de trabalho Única"));
    QCOMPARE(roteiro.Textos().value(1), QStringLiteral("Deseja exibir a Planilha exportada?"));
    QVERIFY(QFileInfo(arquivo).size() > 0);
    // The export leaves the selection (evaluations 1 and 3) and the current evaluation untouched.
    QCOMPARE(c->AvaliacoesSelecionadas(), (QList<int>{1, 3}));
    QCOMPARE(m_dm->tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), atual);
}

void TstFrmConsulta::salvarGrafico_data()
{
    // Each row gives the name typed, the file type chosen in the dialog, the file expected on
    // disk, and the format it must read back as. The chosen type's extension replaces or completes
    // the typed one: "grafico.png" with type 1 becomes "grafico.jpg".
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QByteArray>("formato");
    QTest::newRow("png typed, JPG chosen") << "grafico.png" << 1 << "grafico.jpg" << QByteArray("jpeg");
    QTest::newRow("png typed, Bitmap chosen") << "grafico.png" << 2 << "grafico.bmp" << QByteArray("bmp");
    QTest::newRow("no extension, JPG") << "grafico" << 1 << "grafico.jpg" << QByteArray("jpeg");
    // The dot in the folder "v1.2" is not taken as an extension, so the extension goes on the file
    // name "g".
    QTest::newRow("dotted folder kept") << "v1.2/g" << 2 << "v1.2/g.bmp" << QByteArray("bmp");
}

void TstFrmConsulta::salvarGrafico()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(QString, gravado);
    QFETCH(QByteArray, formato);
    auto c = Abrir();
    ClicarTitulo(c->dbResultados, 3);
    QTemporaryDir saida;
    // This row's folder has to exist before the save.
    QVERIFY(QDir(saida.path()).mkdir(QStringLiteral("v1.2")));
    TDialogosRoteiro roteiro;
    // The save dialog is answered with a full path and the index of the file type.
    roteiro.ResponderArquivo(saida.filePath(nome), tipo);
    c->VisuGrafico()->btSalvarClick();
    QCOMPARE(roteiro.Perguntas().size(), 1);
    // The title says the size the image is saved at: the size shown.
    const QSize mostrado = c->VisuGrafico()->imGrafico->size();
    QCOMPARE(roteiro.Perguntas().first().titulo,
             QStringLiteral("Exportar como (%1 x %2 pixels)").arg(mostrado.width()).arg(mostrado.height()));
    QImageReader leitor(saida.filePath(gravado));
    QCOMPARE(leitor.format(), formato);
    const QImage lida = leitor.read();
    QCOMPARE(lida.size(), c->VisuGrafico()->Imagem().size());
    // BMP is lossless, so its pixels must match exactly. JPEG is lossy, so only its size is
    // checked.
    if (formato == "bmp")
        QCOMPARE(lida.convertToFormat(QImage::Format_RGB32),
                 c->VisuGrafico()->Imagem().convertToFormat(QImage::Format_RGB32));

    // A file that cannot be written: a message that names it.
    roteiro.Limpar();
    // The folders on this path do not exist, so the write fails.
    const QString ruim = saida.filePath(QStringLiteral("nao/existe/g.jpg"));
    roteiro.ResponderArquivo(ruim, 1);
    c->VisuGrafico()->btSalvarClick();
    QCOMPARE(roteiro.Perguntas().size(), 2);
    QCOMPARE(roteiro.Perguntas().at(1).titulo, QStringLiteral("Erro"));
    // The error message must include the full path it could not write.
    QVERIFY2(roteiro.Textos().at(1).contains(ruim), qPrintable(roteiro.Textos().at(1)));
}

void TstFrmConsulta::fecharEReabrir()
{
    {
        auto c = Abrir();
        c->ExecutarCriterios = [](TfrmCriterios* d) {
            // A criterion on column 1 with operator index 1 and value "ANA" leaves a single row.
            d->cpValor->setText(QStringLiteral("ANA"));
            d->cpCriterio->setCurrentIndex(1);
            QTest::mouseClick(d->btConfirmar, Qt::LeftButton);
            return int(d->result());
        };
        ClicarTitulo(c->dbAvaliacoes, 1);
        QCOMPARE(c->dbAvaliacoes->model()->rowCount(), 1);
        QTest::mouseClick(c->btFechar, Qt::LeftButton);
        QVERIFY(!c->isVisible());
    }
    // Closing the browser clears the criteria it set, so a browser opened again shows all rows and
    // no highlight.
    QVERIFY(m_dm->Criterios().Vazia());
    auto c = Abrir();
    QCOMPARE(c->dbAvaliacoes->model()->rowCount(), 3);
    QVERIFY(Fundo(c->dbAvaliacoes, 0, 0) != (qRgb(255, 255, 206) & 0xFFFFFF));
}

// The main window's action "&Vizualizar" (Ctrl+Alt+V) opens the browser modally over the
// data module's tables; closing it gives the actions back.
void TstFrmConsulta::abertaPeloPrincipal()
{
    // The test's data module is released before the main window opens the same folder.
    m_dm.reset();
    TAcessoPorta semPortas;
    // The port listing returns nothing, so the main window starts with no port to find.
    semPortas.Listar = [] { return QStringList(); };
    TDialogosRoteiro roteiro;
    TfrmPrincipal p(m_dir->path(), nullptr, &semPortas);
    QVERIFY(p.Iniciado());
    LigarAcoesDeApoio(p);
    QCOMPARE(p.VisualizarAvaliacao->text(), QStringLiteral("&Vizualizar"));
    QCOMPARE(p.VisualizarAvaliacao->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    QVERIFY(p.VisualizarAvaliacao->isEnabled());
    bool modal = false;
    int linhas = -1;
    QString titulo;
    QSize tamanhoNavegador, tamanhoVisor, imagemRedimensionada, tamanhoControle;
    // The trigger blocks inside the browser's modal loop. This timer runs within that loop and
    // finds the browser as the active modal widget. If no such browser is found, the checks after
    // the trigger fail on their defaults.
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<TfrmConsulta*>(QApplication::activeModalWidget());
        if (!c)
            return;
        modal = c->isModal();
        titulo = c->windowTitle();
        linhas = c->dbAvaliacoes->model()->rowCount();
        modal = modal && !p.VisualizarAvaliacao->isEnabled();  // the busy group is off meanwhile
        // The chart viewer opens at the browser's size, placed by the main window, and its
        // picture follows a resize at once.
        ClicarTitulo(c->dbResultados, 3);
        TfrmVisuGrafico* v = c->VisuGrafico();
        tamanhoNavegador = c->size();
        tamanhoVisor = v->size();
        // After the resize, the image is regenerated at the picture control's new size, which is
        // narrower than the window.
        v->resize(640, 420);
        QApplication::processEvents();
        imagemRedimensionada = v->Imagem().size();
        tamanhoControle = v->imGrafico->size();
        v->btFecharClick();
        // Esc closes the browser, which ends the modal loop, so the trigger returns.
        QTest::keyClick(c, Qt::Key_Escape);
    });
    p.VisualizarAvaliacao->trigger();
    QVERIFY(modal);
    QCOMPARE(titulo, QStringLiteral("Consulta"));
    QCOMPARE(linhas, 3);
    QCOMPARE(tamanhoVisor, tamanhoNavegador);
    QCOMPARE(imagemRedimensionada, tamanhoControle);
    QVERIFY(imagemRedimensionada.width() < 640);
    // The action is enabled again once the browser has closed.
    QVERIFY(p.VisualizarAvaliacao->isEnabled());
}

QTEST_MAIN(TstFrmConsulta)
#include "tst_frmconsulta.moc"

// The print button opens the current evaluation's report in the preview; the browser cannot
// be closed with its own button meanwhile, and can again once the preview is closed.
void TstFrmConsulta::imprimirAbrePreview()
{
    auto c = Abrir();
    // Evaluation 2 becomes current, and the report is built for it.
    ClicarLinha(c->dbAvaliacoes, 1);
    QString titulo;
    bool fecharHabilitado = true;
    // The click does not return until the preview is closed, so its checks run from a timer inside
    // the preview's loop. The close button's state is read while the preview is still open.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TQRStandardPreview*>(w)) {
                QTRY_VERIFY(p->isVisible());
                titulo = p->windowTitle();
                fecharHabilitado = c->btFechar->isEnabled();
                QTRY_VERIFY(p->PrintSetup->isEnabled());  // the whole document is there
                p->close();
            }
    });
    c->btImprimir->click();
    // The title names the current evaluation, evaluation 2.
    QCOMPARE(titulo, QStringLiteral("Visualização de Relatório: Orvalis-Avaliação2"));
    QVERIFY(!fecharHabilitado);
    QVERIFY(c->btFechar->isEnabled());
    QVERIFY(c->isVisible());
}
