// The program's real message boxes: the buttons it asks for, and a question that only a
// button answers (Esc and the close button leave it open).
#include "common/ui/dialogosqt.h"
#include "common/ui/frmprogbar.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Acts on the box while it is shown; `passos` run in order, each on a later turn of the
// loop; once no box is open the steps left are dropped (the count of steps run tells).
void NaCaixa(QList<std::function<void(QMessageBox*)>> passos)
{
    QTimer::singleShot(0, [passos]() mutable {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        const auto passo = passos.takeFirst();
        passo(caixa);
        if (!passos.isEmpty())
            NaCaixa(passos);
    });
}
QPushButton* Botao(QMessageBox* caixa, const QString& texto)
{
    for (QAbstractButton* b : caixa->buttons())
        if (b->text() == texto)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}
}  // namespace

class TstDialogosQt : public QObject {
    Q_OBJECT
private slots:
    // The shared progress window offers Cancelar only while the operation allows it, and is
    // modal then (the click reaches it, nothing else); Esc cancels too, and closing restores it.
    void barraDeProgressoCancelavel()
    {
        TfrmProgBar b;
        b.Iniciar(QStringLiteral("Excluindo..."), 0, 10);
        QVERIFY(b.isVisible() && !b.btCancelar->isVisible());
        QTest::keyClick(&b, Qt::Key_Escape);
        QVERIFY(!b.Cancelado() && b.isVisible());  // nothing to cancel: Esc does nothing

        b.PermitirCancelar(true);
        QVERIFY(b.isVisible() && b.btCancelar->isVisible());
        QCOMPARE(b.windowModality(), Qt::ApplicationModal);
        b.Posicionar(3);
        QVERIFY(!b.Cancelado());
        b.btCancelar->click();
        QVERIFY(b.Cancelado());

        b.PermitirCancelar(true);  // allowed again: a new start
        QVERIFY(!b.Cancelado());
        QTest::keyClick(&b, Qt::Key_Escape);
        QVERIFY(b.Cancelado() && b.isVisible());  // the operation closes it, not Esc

        b.Fechar();
        QVERIFY(!b.isVisible() && !b.btCancelar->isVisible());
        QCOMPARE(b.windowModality(), Qt::NonModal);
    }

    // A question asked from a stay-on-top dialog (the rest interval) opens over it: the
    // dialog is its parent and the box stays on top as well.
    void perguntaSobreJanelaNoTopo()
    {
        QWidget principal;
        principal.show();
        QDialog intervalo(&principal);
        intervalo.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        TDialogosQt d(&principal);
        QWidget* pai = nullptr;
        bool noTopo = false;
        QTimer::singleShot(0, [&] {
            NaCaixa({[&](QMessageBox* c) {
                pai = c->parentWidget();
                noTopo = c->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                Botao(c, QStringLiteral("&Não"))->click();
            }});
            QCOMPARE(d.Mensagem(QStringLiteral("Interromper Avaliação?"), QStringLiteral("Atenção"),
                                TTipoMensagem::Confirmacao, mbSim | mbNao, mbSim),
                     int(mbNao));
            intervalo.accept();
        });
        intervalo.exec();
        QCOMPARE(pai, static_cast<QWidget*>(&intervalo));
        QVERIFY(noTopo);
    }

    void escape_data()
    {
        QTest::addColumn<bool>("semEscape");
        QTest::addColumn<int>("esperado");
        QTest::newRow("pergunta comum: Esc responde Não") << false << int(mbNao);
        QTest::newRow("sem Esc: só o botão responde") << true << int(mbSim);
    }
    void escape()
    {
        QFETCH(bool, semEscape);
        QFETCH(int, esperado);
        TDialogosQt d;
        int vistas = 0;
        NaCaixa({[&](QMessageBox* c) {
                     ++vistas;
                     QTest::keyClick(c, Qt::Key_Escape);
                 },
                 [&](QMessageBox* c) {
                     ++vistas;
                     c->close();  // the window's close button
                 },
                 [&](QMessageBox* c) {
                     ++vistas;
                     QVERIFY(Botao(c, QStringLiteral("&Não")));
                     Botao(c, QStringLiteral("&Sim"))->click();
                 }});
        const int botoes = mbSim | mbNao | (semEscape ? int(mbSemEscape) : 0);
        const int r = d.Mensagem(QStringLiteral("Salvar esta Avaliação?"), QStringLiteral("Atenção"),
                                 TTipoMensagem::Confirmacao, botoes, mbSim);
        QCOMPARE(r, esperado);
        QCOMPARE(vistas, semEscape ? 3 : 1);
        // Steps left over (the box closed on Esc) find no box.
        QTest::qWait(50);
    }
};

QTEST_MAIN(TstDialogosQt)
#include "tst_dialogosqt.moc"
