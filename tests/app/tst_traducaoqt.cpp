// Qt's own texts speak Portuguese once its translation is loaded.
#include "app/traducaoqt.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

class TstTraducaoQt : public QObject {
    Q_OBJECT
private slots:
    // Each row names a Qt translation context, an English source text from that context and the
    // Portuguese that the loaded translation must return for it.
    void textosDoQtEmPortugues_data()
    {
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("portugues");
        QTest::newRow("botão de prompt") << "QPlatformTheme"
                                         << "Cancel"
                                         << "Cancelar";
        QTest::newRow("diálogo de arquivo") << "QFileDialog"
                                            << "File &name:"
                                            << "&Nome do arquivo:";
    }
    void textosDoQtEmPortugues()
    {
        QFETCH(QString, contexto);
        QFETCH(QString, ingles);
        QFETCH(QString, portugues);
        // The translator lives on this function's stack, so it is removed before returning; the
        // application keeps only a pointer to each installed translator.
        QTranslator t;
        QVERIFY(CarregarTraducaoQt(t));
        QVERIFY(QCoreApplication::installTranslator(&t));
        QCOMPARE(QCoreApplication::translate(contexto.toLatin1().constData(), ingles.toLatin1().constData()),
                 portugues);
        QCoreApplication::removeTranslator(&t);
    }
};

// QCoreApplication is enough here, because installing translators and translating are core
// facilities.
QTEST_GUILESS_MAIN(TstTraducaoQt)
#include "tst_traducaoqt.moc"
