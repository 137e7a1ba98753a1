// Enter in the dialogs filled field after field: which control has the focus afterwards,
// what was pressed or ticked, and the keys that are left alone.
#include "common/ui/teclaenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A dialog as the registers build theirs: the key goes through a filter on every control.
class TDialogoCampos : public QDialog {
public:
    // Widgets are added in this order, and it is also their focus order. The disabled and hidden
    // line edits sit between marca and ultimo, so the "marca" row checks that focusNextChild skips
    // both.
    TDialogoCampos()
    {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{texto, numero, marca, desligado, oculto, ultimo, botao})
            l->addWidget(w);
        numero->setRange(0, 100);
        desligado->setEnabled(false);
        oculto->hide();
        // With autoDefault off, the button neither clicks itself on Return nor becomes the
        // dialog's default button. So the one click expected in the button row has to come from
        // the Enter handling in eventFilter.
        botao->setAutoDefault(false);
        connect(botao, &QPushButton::clicked, this, [this] { ++cliques; });
        // The filter is installed after every child exists, so each control's key events reach
        // eventFilter before the control handles them.
        for (QWidget* w : findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // When EnterAvanca returns true the event is consumed. The lambda is what EnterAvanca is
        // given to move the focus on.
        if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
            return true;
        return QDialog::eventFilter(obj, ev);
    }
    // Names outside the map return nullptr. The disabled and hidden fields are not listed because
    // no row puts focus on them.
    QWidget* Controle(const QString& nome)
    {
        const QMap<QString, QWidget*> m{
            {"texto", texto}, {"numero", numero}, {"marca", marca}, {"ultimo", ultimo}, {"botao", botao}};
        return m.value(nome);
    }

    QLineEdit* texto = new QLineEdit(this);
    QSpinBox* numero = new QSpinBox(this);
    QCheckBox* marca = new QCheckBox(QStringLiteral("marca"), this);
    QLineEdit* desligado = new QLineEdit(this);
    QLineEdit* oculto = new QLineEdit(this);
    QLineEdit* ultimo = new QLineEdit(this);
    QPushButton* botao = new QPushButton(QStringLiteral("OK"), this);
    int cliques = 0;
};
}  // namespace

class TstTeclaEnter : public QObject {
    Q_OBJECT
private slots:
    void enter_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("cliques");
        // The key and modifier columns are int, so the enums are stored as int here and cast back
        // in keyClick.
        const int nenhum = Qt::NoModifier;
        QTest::newRow("Return numa caixa") << "texto" << int(Qt::Key_Return) << nenhum << "numero" << 0;
        QTest::newRow("Enter do teclado numérico")
            << "texto" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "numero" << 0;
        QTest::newRow("caixa numérica") << "numero" << int(Qt::Key_Return) << nenhum << "marca" << 0;
        // Return leaves the checkbox and goes past the disabled and hidden fields to ultimo. The
        // check at the end of enter() confirms the box stays unticked in every row.
        QTest::newRow("caixa de marcar avança sem marcar") << "marca" << int(Qt::Key_Return) << nenhum << "ultimo" << 0;
        // On the button, Return presses it once and focus stays put.
        QTest::newRow("botão é pressionado") << "botao" << int(Qt::Key_Return) << nenhum << "botao" << 1;
        // Return with Shift or Ctrl held is left alone, so focus does not move.
        QTest::newRow("Shift+Return fica") << "texto" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "texto" << 0;
        QTest::newRow("Ctrl+Return fica") << "texto" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "texto" << 0;
        // Tab is not Enter, so Qt's own focus chain moves it from ultimo to botao.
        QTest::newRow("Tab segue o seu caminho") << "ultimo" << int(Qt::Key_Tab) << nenhum << "botao" << 0;
    }
    void enter()
    {
        QFETCH(QString, inicio);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, fim);
        QFETCH(int, cliques);
        TDialogoCampos d;
        d.show();
        // Focus changes take effect only in the active window. QTRY_COMPARE then polls until
        // setFocus has landed.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Controle(inicio)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), d.Controle(inicio));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(QApplication::focusWidget(), d.Controle(fim));
        QCOMPARE(d.cliques, cliques);
        QVERIFY(!d.marca->isChecked());
    }
};

QTEST_MAIN(TstTeclaEnter)
#include "tst_teclaenter.moc"
