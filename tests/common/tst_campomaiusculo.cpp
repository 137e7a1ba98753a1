// Entry in capitals: what the box holds after typing, where the cursor stands, and the
// length limit, which holds even when a capital is longer than its small letter.
#include "common/ui/campomaiusculo.h"

#include <QPlainTextEdit>
#include <QtTest>

namespace {
// Typing as the keyboard does, accented letters too (a key event carrying each character).
void Digitar(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
}  // namespace

class TstCampoMaiusculo : public QObject {
    Q_OBJECT
private slots:
    void caixa_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursorDepois");
        QTest::newRow("letras") << 40 << "" << 0 << "maria silva"
                                << "MARIA SILVA" << 11;
        QTest::newRow("acentos") << 40 << "" << 0 << "joão çé"
                                 << "JOÃO ÇÉ" << 7;
        QTest::newRow("no meio") << 40 << "AC" << 1 << "b"
                                 << "ABC" << 2;
        QTest::newRow("números ficam") << 40 << "" << 0 << "cmj 2"
                                       << "CMJ 2" << 5;
        QTest::newRow("limite") << 5 << "" << 0 << "abcdefg"
                                << "ABCDE" << 5;
        QTest::newRow("maiúscula mais longa") << 5 << "" << 0 << "straß"
                                              << "STRAS" << 5;
        QTest::newRow("sem limite") << 0 << "" << 0 << "abc"
                                    << "ABC" << 3;
    }
    void caixa()
    {
        QFETCH(int, tamanho);
        QFETCH(QString, antes);
        QFETCH(int, cursor);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(int, cursorDepois);
        TCampoMaiusculo c(tamanho);
        c.setText(antes);
        c.setCursorPosition(cursor);
        Digitar(&c, digitado);
        QCOMPARE(c.text(), texto);
        QCOMPARE(c.cursorPosition(), cursorDepois);
    }

    // A text of several lines, as it is loaded or typed: capitals and never beyond its limit,
    // also when it comes in capitals already.
    void texto_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("minúsculas") << "salto com\nbraços"
                                    << "SALTO COM\nBRAÇOS";
        QTest::newRow("longo") << QString(300, QLatin1Char('a')) << QString(255, QLatin1Char('A'));
        QTest::newRow("longo em maiúsculas") << QString(300, QLatin1Char('B')) << QString(255, QLatin1Char('B'));
        QTest::newRow("já certo") << "OBS"
                                  << "OBS";
    }
    void texto()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, texto);
        QPlainTextEdit c;
        ForcarMaiusculas(&c, 255);
        c.setPlainText(entrada);
        QCOMPARE(c.toPlainText(), texto);
        c.moveCursor(QTextCursor::End);
        Digitar(&c, QStringLiteral("x"));
        QCOMPARE(c.toPlainText(), (texto + QLatin1Char('X')).left(255));
    }
};

QTEST_MAIN(TstCampoMaiusculo)
#include "tst_campomaiusculo.moc"
