// The report preview: its rules without a window (navigation, page box, arrow keys, progress,
// tabs) and the window itself over a three-page document (keys, wheel, search, printers, PDF).
#include "common/dialogosroteiro.h"
#include "report/documentorelatorio.h"
#include "report/pintorpagina.h"
#include "report/previewrelatorio.h"
#include "report/ui/qrstandardpreview.h"
#include "report/ui/vistapagina.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Registers the button set as a metatype, so it can be a QTest data column in navegacao_data and
// be read back with QFETCH.
Q_DECLARE_METATYPE(TBotoesNavegacao)

namespace {

// Builds the expected enabled state of the four navigation buttons in the order first, previous,
// next, last, so each data row can give it as four booleans.
TBotoesNavegacao Botoes(bool primeira, bool anterior, bool proxima, bool ultima)
{
    TBotoesNavegacao b;
    b.primeira = primeira;
    b.anterior = anterior;
    b.proxima = proxima;
    b.ultima = ultima;
    return b;
}

// A finished document of n pages, page 1 current.
TPreviewRelatorio Preview(int n, bool concluida = true)
{
    // The total is set before IrPara(1) so that page 1 lies within the n pages. The tests call
    // Atualizar after every change before they read buttons or texts.
    TPreviewRelatorio p;
    p.DefinirTotal(n, concluida);
    p.IrPara(1);
    p.Atualizar();
    return p;
}

// A one-band layout with a single text at the band's top-left corner. The page's searchable and
// printed text is then just the given string.
std::shared_ptr<TLayoutRelatorio> Pagina(const QString& texto)
{
    auto l = std::make_shared<TLayoutRelatorio>();
    TBanda& b = l->AdicionarBanda(QStringLiteral("b"), 20);
    b.itens << TItemRelatorio::Texto(QRectF(0, 0, 100, 5), texto);
    return l;
}

}  // namespace

class TstPreview : public QObject {
    Q_OBJECT

private slots:
    // ---- Rules ----

    // Steps from page 1 of a three-page document: page reached, buttons afterwards, boxes.
    void navegacao_data()
    {
        QTest::addColumn<QString>("passos");  // F first, P prev, N next, L last, or "#text" in the page box
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<TBotoesNavegacao>("botoes");
        // From page 1 of 3, one step forward leaves every button enabled.
        QTest::newRow("próxima") << "N" << 2 << "2" << Botoes(true, true, true, true);
        QTest::newRow("próxima na última fica") << "NNN" << 3 << "3" << Botoes(true, true, false, false);
        QTest::newRow("anterior na primeira fica") << "P" << 1 << "1" << Botoes(false, false, true, true);
        QTest::newRow("última") << "L" << 3 << "3" << Botoes(true, true, false, false);
        QTest::newRow("primeira") << "LF" << 1 << "1" << Botoes(false, false, true, true);
        QTest::newRow("anterior até a primeira") << "LPP" << 1 << "1" << Botoes(false, false, true, true);
        QTest::newRow("caixa 2") << "#2" << 2 << "2" << Botoes(true, true, true, true);
        // With 0 in the box the page stays at 2 and the box keeps "0". The buttons become those of
        // page 1: first and previous off, next and last on.
        QTest::newRow("caixa 0 mantém a página") << "N#0" << 2 << "0" << Botoes(false, false, true, true);
        // A number past the end goes to page 3, and the box is rewritten to "3".
        QTest::newRow("caixa 99 vai à última") << "#99" << 3 << "3" << Botoes(true, true, false, false);
        // An empty box behaves like "0": page 2 is kept, and the buttons are those of page 1.
        QTest::newRow("caixa vazia") << "N#" << 2 << "" << Botoes(false, false, true, true);
    }
    void navegacao()
    {
        QFETCH(QString, passos);
        QFETCH(int, pagina);
        QFETCH(QString, caixa);
        QFETCH(TBotoesNavegacao, botoes);
        TPreviewRelatorio p = Preview(3);
        // The '#' case hands the rest of the string to the page box and then sets i to the end to
        // stop the loop. "#2" feeds "2", and "N#" feeds an empty string.
        for (int i = 0; i < passos.size(); ++i) {
            switch (passos.at(i).toLatin1()) {
            case 'F':
                p.Primeira();
                break;
            case 'P':
                p.Anterior();
                break;
            case 'N':
                p.Proxima();
                break;
            case 'L':
                p.Ultima();
                break;
            case '#':
                p.CaixaAlterada(passos.mid(i + 1));
                i = passos.size();
                break;
            }
        }
        QCOMPARE(p.Atual(), pagina);
        QCOMPARE(p.TextoCaixaPagina(), caixa);
        QCOMPARE(p.Botoes(), botoes);
        QCOMPARE(p.TextoInformacao(), QStringLiteral("Página %1 de 3").arg(pagina));
        QCOMPARE(p.TextoTotalPaginas(), QStringLiteral("3"));
    }

    // While pages are still coming, "last" stops one short of the pages generated so far.
    void ultimaDuranteGeracao()
    {
        // The document has 5 pages and is not finished, so "last" reaches 4. Once the total is 6
        // and concluded, it reaches 6.
        TPreviewRelatorio p = Preview(5, false);
        p.Ultima();
        QCOMPARE(p.Atual(), 4);
        p.DefinirTotal(6, true);  // the last page arrives and is announced
        p.Atualizar();
        p.Ultima();
        QCOMPARE(p.Atual(), 6);
    }

    // Pages arrive while page 1 is shown: "1 de 5" has ">" and ">|" from the start, without
    // a key pressed first.
    void botoesSeguemPaginasQueChegam()
    {
        // With one page and generation still running, all four buttons are off. Each later total
        // is followed by Atualizar while page 1 stays current, and that alone enables next and
        // last.
        TPreviewRelatorio p;
        p.DefinirTotal(1, false);
        p.IrPara(1);
        p.Atualizar();
        QCOMPARE(p.Botoes(), Botoes(false, false, false, false));
        for (int n = 2; n <= 5; ++n) {
            p.DefinirTotal(n, n == 5);
            p.Atualizar();
        }
        QCOMPARE(p.TextoInformacao(), QStringLiteral("Página 1 de 5"));
        QCOMPARE(p.Botoes(), Botoes(false, false, true, true));
    }

    // Down walks through every page: scrolling 43 px while the page runs on, then the next
    // page from its top; at the end of the last page it stays at the bottom.
    void setaParaBaixoPercorreTudo()
    {
        // The scroll range is 0..100 and each press adds 43. From 86 the next step would be 129,
        // which is past 100, so page 1 gives way to page 2 at 0. On page 3 the same step clamps to
        // 100 and stays there.
        TPreviewRelatorio p = Preview(3);
        const int maximo = 100;
        int pos = 0;
        QVector<QPair<int, int>> caminho;
        for (int k = 0; k < 12; ++k) {
            pos = p.SetaBaixo(pos, maximo);
            caminho.append({p.Atual(), pos});
        }
        const QVector<QPair<int, int>> esperado{{1, 43}, {1, 86}, {2, 0},   {2, 43},  {2, 86},  {3, 0},
                                                {3, 43}, {3, 86}, {3, 100}, {3, 100}, {3, 100}, {3, 100}};
        QCOMPARE(caminho, esperado);
        // At fit-page zoom (nothing to scroll) every press is a page.
        TPreviewRelatorio q = Preview(3);
        // With a maximum of 0 there is nothing to scroll. The press moves to page 2 and returns
        // position 0.
        QCOMPARE(q.SetaBaixo(0, 0), 0);
        QCOMPARE(q.Atual(), 2);
    }

    // Up at the top of page 2 shows page 1 near its bottom; at the top of page 1, the top.
    void setaParaCima()
    {
        TPreviewRelatorio p = Preview(3);
        p.IrPara(2);
        // From 100 on page 2 one step up gives 100 - 43 = 57, on the same page.
        QCOMPARE(p.SetaCima(100, 400), 57);
        QCOMPARE(p.Atual(), 2);
        // From 43 the step reaches the top, so page 1 is shown at 400 - 43 = 357, near its bottom.
        QCOMPARE(p.SetaCima(43, 400), 400 - 43);
        QCOMPARE(p.Atual(), 1);
        // Page 1 has no page before it, so from 20 the position clamps to 0.
        QCOMPARE(p.SetaCima(20, 400), 0);
        QCOMPARE(p.Atual(), 1);
    }

    void textoDoProgresso()
    {
        TPreviewRelatorio p;
        // Inputs 3, 7 and 14 give a null string, recorded as "-". Inputs 5, 10 and 16 give a
        // percentage. Both 0 and 100 give an empty but non-null text.
        const QVector<int> entradas{0, 3, 5, 7, 10, 14, 16, 100};
        QStringList saidas;
        for (int e : entradas) {
            const QString t = p.TextoProgresso(e);
            saidas << (t.isNull() ? QStringLiteral("-") : t);
        }
        QCOMPARE(saidas, (QStringList{"", "-", "5%", "-", "10%", "-", "16%", ""}));
    }

    void abasDoPainel()
    {
        // CliqueAba returns the panel width: 195 when open, 24 when collapsed. The window tests
        // read the same widths through LarguraPainel.
        TPreviewRelatorio p;
        p.IniciarAbas(true);
        QCOMPARE(p.CliqueAba(0), 195);  // the remembered tab opens the collapsed panel
        QCOMPARE(p.CliqueAba(0), 24);   // and collapses it again
        QCOMPARE(p.CliqueAba(1), 195);  // another tab opens the panel on it
        QCOMPARE(p.AbaLembrada(), 1);
        QCOMPARE(p.CliqueAba(0), 195);  // switching tabs keeps it open
        // Starting the tabs again with false keeps tab 1 as the remembered tab.
        p.IniciarAbas(false);
        QCOMPARE(p.AbaLembrada(), 1);
    }

    // ---- The window ----

    void init()
    {
        // Qt Test calls init before every test function, the rule tests included. The document is
        // generated in full before the window is built on it.
        m_doc = std::make_unique<TDocumentoRelatorio>();
        m_doc->DefinirTitulo(QStringLiteral("Orvalis-Avaliação17"));
        m_doc->AdicionarLayout(Pagina(QStringLiteral("primeira folha")));
        m_doc->AdicionarLayout(Pagina(QStringLiteral("ANA LIMA na segunda")));
        m_doc->AdicionarLayout(Pagina(QStringLiteral("terceira folha")));
        m_doc->Gerar();
        m_janela = std::make_unique<TQRStandardPreview>(*m_doc);
        // The printer list is replaced by one that is always empty, so the window acts as if no
        // printer were installed, whatever the machine has. semImpressora relies on this.
        m_janela->ListarImpressoras = [] { return QStringList(); };
        m_janela->resize(900, 700);
        m_janela->show();
        // Waits until the window is exposed so that the key and mouse events of the tests reach a
        // shown widget.
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    }
    void cleanup()
    {
        // The window is destroyed before the document it was constructed from.
        m_janela.reset();
        m_doc.reset();
    }

    void abertura()
    {
        TQRStandardPreview& j = *m_janela;
        QCOMPARE(j.windowTitle(), QStringLiteral("Visualização de Relatório: Orvalis-Avaliação17"));
        QCOMPARE(j.lbTitulo->text(), QStringLiteral("Orvalis-Avaliação17"));
        QCOMPARE(j.lbInformacao->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(j.cpPagNum->text(), QStringLiteral("1"));
        QCOMPARE(j.cpTotalPag->text(), QStringLiteral("3"));
        QVERIFY(!j.btFirst->isEnabled() && !j.btPrev->isEnabled());
        QVERIFY(j.btNext->isEnabled() && j.btLast->isEnabled());
        QVERIFY(j.ZoomFit->isChecked());
        QCOMPARE(j.LarguraPainel(), 24);
        // QTRY_COMPARE runs the event loop until the three thumbnails are listed, since they need
        // not be there right after show.
        QTRY_COMPARE(j.ThumbGrid->count(), 3);
    }

    void teclasNavegam_data()
    {
        // Each entry packs a key and its modifiers into one int. The loop below splits them again
        // with KeyboardModifierMask.
        QTest::addColumn<QVector<int>>("teclas");  // key | modifiers
        QTest::addColumn<int>("pagina");
        QTest::newRow("Page Down") << QVector<int>{Qt::Key_PageDown} << 2;
        QTest::newRow("Page Down além do fim")
            << QVector<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 3;
        // Ctrl+Page Down jumps to the last page, and Ctrl+Page Up jumps to the first.
        QTest::newRow("Ctrl+Page Down") << QVector<int>{int(Qt::Key_PageDown) | int(Qt::ControlModifier)} << 3;
        QTest::newRow("End, Page Up") << QVector<int>{Qt::Key_End, Qt::Key_PageUp} << 2;
        QTest::newRow("End, Ctrl+Page Up")
            << QVector<int>{Qt::Key_End, int(Qt::Key_PageUp) | int(Qt::ControlModifier)} << 1;
        QTest::newRow("End, Home") << QVector<int>{Qt::Key_End, Qt::Key_Home} << 1;
        // The window opens at fit-page zoom, so there is nothing to scroll and each Down press
        // moves one page: 1, then 2, then 3.
        QTest::newRow("Down a página inteira") << QVector<int>{Qt::Key_Down, Qt::Key_Down} << 3;
    }
    void teclasNavegam()
    {
        QFETCH(QVector<int>, teclas);
        QFETCH(int, pagina);
        // Keys go to the window whatever has the focus, here the search box.
        m_janela->cpPesquisa->setFocus();
        for (int t : teclas)
            QTest::keyClick(m_janela->cpPesquisa, Qt::Key(t & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(t & Qt::KeyboardModifierMask));
        QCOMPARE(m_janela->Logica().Atual(), pagina);
        QCOMPARE(m_janela->cpPagNum->text(), QString::number(pagina));
        QCOMPARE(m_janela->lbInformacao->text(), QStringLiteral("Página %1 de 3").arg(pagina));
        // The thumbnail selection is polled because it may follow the page change only after
        // events are processed.
        QTRY_COMPARE(m_janela->ThumbGrid->currentRow(), pagina - 1);
    }

    // At real size the arrows scroll by 43 px; the wheel does what the arrows do.
    void setasERodaATamanhoReal()
    {
        TQRStandardPreview& j = *m_janela;
        // Real size makes the page taller than the view. The check that the maximum is above 200
        // ensures that the first presses scroll instead of turning the page.
        j.Zoom100->click();
        QScrollBar* v = j.QRPreview->verticalScrollBar();
        QVERIFY(v->maximum() > 200);
        QTest::keyClick(j.QRPreview, Qt::Key_Down);
        QCOMPARE(v->value(), 43);
        // A wheel step of -120, one notch down, moves 43 px just as a Down press does, so 43
        // becomes 86.
        QWheelEvent roda(QPointF(50, 50), j.QRPreview->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(j.QRPreview->viewport(), &roda);
        QCOMPARE(v->value(), 86);
        // Down to the end of page 1, then page 2 from its top; Up there shows page 1's bottom.
        while (j.Logica().Atual() == 1)
            QTest::keyClick(j.QRPreview, Qt::Key_Down);
        // The loop ends on the press that turns to page 2, which is shown from its top.
        QCOMPARE(v->value(), 0);
        QTest::keyClick(j.QRPreview, Qt::Key_Up);
        QCOMPARE(j.Logica().Atual(), 1);
        // Up at the top of page 2 shows page 1 at 43 px above its bottom, as SetaCima does in the
        // rule test.
        QCOMPARE(v->value(), v->maximum() - 43);
    }

    void caixaDePagina()
    {
        TQRStandardPreview& j = *m_janela;
        j.cpPagNum->setFocus();
        j.cpPagNum->selectAll();
        QTest::keyClicks(j.cpPagNum, QStringLiteral("99"));
        // "99" is clamped to the last page, and the box is rewritten to "3".
        QCOMPARE(j.cpPagNum->text(), QStringLiteral("3"));
        QCOMPARE(j.Logica().Atual(), 3);
        j.cpPagNum->selectAll();
        // Typing 0 keeps page 3 but sets the buttons of page 1, with first disabled and next
        // enabled.
        QTest::keyClick(j.cpPagNum, Qt::Key_0);
        QCOMPARE(j.Logica().Atual(), 3);
        QVERIFY(!j.btFirst->isEnabled());
        QVERIFY(j.btNext->isEnabled());
        QTest::keyClicks(j.cpPagNum, QStringLiteral("ab"));  // not digits: refused
        QCOMPARE(j.cpPagNum->text(), QStringLiteral("0"));
    }

    void pesquisa()
    {
        TQRStandardPreview& j = *m_janela;
        // The search button stays disabled until the box has text, and the result list stays
        // disabled until a search finds pages.
        QVERIFY(!j.btPesquisar->isEnabled());
        QVERIFY(!j.SearchResultBox->isEnabled());
        j.cpPesquisa->setText(QStringLiteral("ana lima"));
        QVERIFY(j.btPesquisar->isEnabled());
        // Return in the box starts the search. Case is ignored, so "ana lima" matches "ANA LIMA"
        // on page 2.
        QTest::keyClick(j.cpPesquisa, Qt::Key_Return);
        QCOMPARE(j.SearchResultBox->count(), 1);
        QCOMPARE(j.SearchResultBox->item(0)->text(), QStringLiteral("Página 2"));
        QVERIFY(j.SearchResultBox->isEnabled());
        QTest::mouseClick(j.SearchResultBox->viewport(), Qt::LeftButton, {},
                          j.SearchResultBox->visualItemRect(j.SearchResultBox->item(0)).center());
        QCOMPARE(j.Logica().Atual(), 2);

        // With case told apart, "ana lima" finds nothing. The list then holds a single message and
        // is disabled so that it cannot be clicked.
        j.cpDiferMaMi->setChecked(true);
        j.btPesquisar->click();
        QCOMPARE(j.SearchResultBox->count(), 1);
        QCOMPARE(j.SearchResultBox->item(0)->text(), QStringLiteral("Expressão não encontrada"));
        QVERIFY(!j.SearchResultBox->isEnabled());
        // "folha" appears on pages 1 and 3, so the second entry is page 3.
        j.cpPesquisa->setText(QStringLiteral("folha"));
        j.btPesquisar->click();
        QCOMPARE(j.SearchResultBox->count(), 2);
        QCOMPARE(j.SearchResultBox->item(1)->text(), QStringLiteral("Página 3"));
    }

    void abasAbremEFecham()
    {
        TQRStandardPreview& j = *m_janela;
        const QRect aba1 = j.Tabs->tabRect(1);
        // Clicking tab 1 while the panel is collapsed opens the panel at 195 px on that tab, which
        // shows the search box. A second click on the same tab collapses it to 24.
        QTest::mouseClick(j.Tabs, Qt::LeftButton, {}, aba1.center());
        QCOMPARE(j.LarguraPainel(), 195);
        QVERIFY(j.cpPesquisa->isVisible());
        QTest::mouseClick(j.Tabs, Qt::LeftButton, {}, j.Tabs->tabRect(1).center());
        QCOMPARE(j.LarguraPainel(), 24);
    }

    void semImpressora()
    {
        TQRStandardPreview& j = *m_janela;
        QVERIFY(!j.btPrint->isEnabled());
        QCOMPARE(j.btPrint->toolTip(), QStringLiteral("Não há impressoras instaladas. Impressão desabilitada!"));
        // The script supplies an OK answer for the error dialog that PrintSetup raises when the
        // list of printers is empty. The dialog's title and text are then read from the script.
        TDialogosRoteiro roteiro;
        roteiro.Responder(mbOK);
        j.PrintSetup->click();
        QCOMPARE(roteiro.Textos(), QStringList{QStringLiteral("Não há impressoras instaladas!")});
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Erro"));
        QVERIFY(!j.btPrint->isEnabled());
    }

    void comImpressora()
    {
        TDocumentoRelatorio doc;
        doc.AdicionarLayout(Pagina(QStringLiteral("x")));
        doc.Gerar();
        // This document has no title, so the window title has no ": title" part. The print tooltip
        // names the default printer returned by ImpressoraPadrao.
        TQRStandardPreview j(doc);
        j.ListarImpressoras = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("Jato")}; };
        j.ImpressoraPadrao = [] { return QStringLiteral("Jato"); };
        j.show();
        QVERIFY(j.btPrint->isEnabled());
        QCOMPARE(j.btPrint->toolTip(), QStringLiteral("Imprimir em Jato..."));
        QCOMPARE(j.windowTitle(), QStringLiteral("Visualização de Relatório"));
    }

    // The PDF export proposes the title in the exports folder (created), writes the file,
    // and a failure is told with the file's name.
    void exportarPdf()
    {
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("docs/Exportados"));
        // The export folder does not exist yet. The click below creates it before proposing the
        // title-named file inside it.
        m_janela->DefinirPastaExportacao(pasta);
        TDialogosRoteiro roteiro;
        const QString destino = dir.filePath(QStringLiteral("saida"));
        // The answer has no extension, and the file is written with ".pdf" appended.
        roteiro.ResponderTexto(destino);
        m_janela->btExpPDF->click();
        QCOMPARE(roteiro.Perguntas().size(), 1);
        QCOMPARE(roteiro.Perguntas().first().titulo, QStringLiteral("Exportar como"));
        QCOMPARE(roteiro.Perguntas().first().texto, pasta + QStringLiteral("/Orvalis-Avaliação17.pdf"));
        QVERIFY(QFileInfo(pasta).isDir());
        QVERIFY(QFile::exists(destino + QStringLiteral(".pdf")));

        roteiro.Limpar();
        // A path under folders that do not exist fails. The error dialog's text contains that
        // path, and no file is left.
        const QString ruim = dir.filePath(QStringLiteral("nao/existe/r.pdf"));
        roteiro.ResponderTexto(ruim);
        roteiro.Responder(mbOK);
        m_janela->btExpPDF->click();
        QCOMPARE(roteiro.Perguntas().size(), 2);
        QCOMPARE(roteiro.Perguntas().at(1).titulo, QStringLiteral("Erro"));
        QVERIFY2(roteiro.Perguntas().at(1).texto.contains(ruim), qPrintable(roteiro.Perguntas().at(1).texto));
        QVERIFY(!QFile::exists(ruim));

        roteiro.Limpar();
        // An empty answer cancels the export. Only the save question is asked, and no error
        // follows.
        roteiro.ResponderTexto(QString());  // cancelled
        m_janela->btExpPDF->click();
        QCOMPARE(roteiro.Perguntas().size(), 1);
    }

    // What the print button does, on a printer that writes a file: pages 2 to 3 of the
    // printer's range, one per sheet.
    void imprimirFaixaDePaginas()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("impresso.pdf"));
        // A high-resolution printer that writes PDF stands in for the print button's output. The
        // full-page setting means the page coordinates start at the paper's edge.
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        impressora.setFullPage(true);
        QString erro;
        // Pages 2 and 3 become two sheets, which pdftotext separates with form feeds. The range 4
        // to 9 lies beyond the 3 pages, so painting fails.
        QVERIFY2(PintarDocumento(*m_doc, impressora, 2, 3, &erro), qPrintable(erro));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList folhas =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(folhas.size(), 2);
        QVERIFY(folhas.at(0).contains(QStringLiteral("ANA LIMA na segunda")));
        QVERIFY(folhas.at(1).contains(QStringLiteral("terceira folha")));
        QVERIFY(!PintarDocumento(*m_doc, impressora, 4, 9, &erro));  // pages that do not exist
    }

    // Esc closes; while pages are still being generated the window does not close.
    void fechar()
    {
        TDocumentoRelatorio doc;
        for (int k = 0; k < 3; ++k)
            doc.AdicionarLayout(Pagina(QString::number(k)));
        // Generation is only started, so the window is built while pages are still coming. Print
        // setup is disabled and a single thumbnail row is shown.
        doc.IniciarGeracao();
        TQRStandardPreview j(doc);
        j.ListarImpressoras = [] { return QStringList(); };
        QVERIFY(!j.PrintSetup->isEnabled());
        QCOMPARE(j.ThumbGrid->count(), 1);  // N - 1 rows while running, at least one
        j.show();
        // While generation runs, Esc does not close the window. Once generation is concluded, the
        // next Esc hides it.
        QTest::keyClick(&j, Qt::Key_Escape);
        QVERIFY(j.isVisible());
        QTRY_VERIFY(doc.Concluida());
        QVERIFY(j.PrintSetup->isEnabled());
        QCOMPARE(j.ThumbGrid->count(), 3);
        QCOMPARE(j.cpTotalPag->text(), QStringLiteral("3"));
        QTest::keyClick(&j, Qt::Key_Escape);
        QVERIFY(!j.isVisible());
    }

private:
    // Both members are recreated by init and released by cleanup around each test function.
    std::unique_ptr<TDocumentoRelatorio> m_doc;
    std::unique_ptr<TQRStandardPreview> m_janela;
};

QTEST_MAIN(TstPreview)
#include "tst_preview.moc"
