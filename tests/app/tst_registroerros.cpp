// Failures nobody handled: the log file in the data folder, and the application object that
// turns a failure escaping an event handler into the general error message and a log line.
#include "app/registroerros.h"
#include "app/ui/aplicacao.h"
#include "common/configuracao.h"
#include "common/dialogosroteiro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {
// Throws from its event handler whatever the test asks for.
class TLancador : public QObject {
public:
    std::function<void()> lancar;
    int eventos = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++eventos;
        if (lancar)
            lancar();
        return true;
    }
};

QStringList Linhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}  // namespace

class TestRegistroErros : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase();
    void linha_data();
    void linha();
    void limite();
    void erroEmEvento_data();
    void erroEmEvento();
};

void TestRegistroErros::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Pastas().PastaDados = m_dir.filePath(QStringLiteral("dados/"));
    QVERIFY(QDir().mkpath(Pastas().PastaDados));
}

void TestRegistroErros::linha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("uma linha") << "falha ao gravar"
                               << "2026-03-09 14:05:01 falha ao gravar";
    QTest::newRow("quebras de linha") << "1 - sessão\r\ntabelas\rdetalhe\nfim"
                                      << "2026-03-09 14:05:01 1 - sessão / tabelas / detalhe / fim";
    QTest::newRow("acentos e espaços") << "  Avaliação não gravada  "
                                       << "2026-03-09 14:05:01 Avaliação não gravada";
}

void TestRegistroErros::linha()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperada);
    const QString arquivo = m_dir.filePath(QStringLiteral("linha-%1.log").arg(QTest::currentDataTag()));
    const QDateTime quando(QDate(2026, 3, 9), QTime(14, 5, 1));
    QVERIFY(RegistrarLinha(arquivo, QStringLiteral("antes"), quando));
    QVERIFY(RegistrarLinha(arquivo, texto, quando));
    QCOMPARE(Linhas(arquivo), (QStringList{QStringLiteral("2026-03-09 14:05:01 antes"), esperada}));
    QVERIFY(!RegistrarLinha(QString(), texto, quando));
    QVERIFY(!RegistrarLinha(m_dir.filePath(QStringLiteral("nao/existe/x.log")), texto, quando));
}

// A log past its limit is kept as .1 (replacing an older one) and a new file begins.
void TestRegistroErros::limite()
{
    const QString arquivo = m_dir.filePath(QStringLiteral("limite.log"));
    const QDateTime quando(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(RegistrarLinha(arquivo, QStringLiteral("linha %1").arg(i), quando, 40));
    // Each line has 28 bytes: the second still fits after the first, the third starts anew.
    QCOMPARE(Linhas(arquivo), QStringList{QStringLiteral("2026-01-02 03:04:05 linha 3")});
    QCOMPARE(Linhas(arquivo + QStringLiteral(".1")), (QStringList{QStringLiteral("2026-01-02 03:04:05 linha 1"),
                                                                  QStringLiteral("2026-01-02 03:04:05 linha 2")}));
    for (int i = 4; i <= 5; ++i)
        QVERIFY(RegistrarLinha(arquivo, QStringLiteral("linha %1").arg(i), quando, 40));
    QCOMPARE(Linhas(arquivo + QStringLiteral(".1")).size(), 2);
    QVERIFY(Linhas(arquivo + QStringLiteral(".1")).first().endsWith(QStringLiteral("linha 3")));
}

void TestRegistroErros::erroEmEvento_data()
{
    QTest::addColumn<int>("tipo");  // 0 std::runtime_error, 1 anything else
    QTest::addColumn<QString>("oQue");
    QTest::newRow("exceção com texto") << 0 << "tabela avdados.db ilegível";
    QTest::newRow("exceção sem tipo") << 1 << "erro desconhecido";
}

// The failure reaches the user once, in Portuguese, with its text and where it was noted;
// the log gets its line; the program keeps handling events.
void TestRegistroErros::erroEmEvento()
{
    QFETCH(int, tipo);
    QFETCH(QString, oQue);
    QFile::remove(ArquivoLog());
    TDialogosRoteiro roteiro;
    roteiro.Responder(mbOK);
    TLancador alvo;
    alvo.lancar = [tipo, oQue] {
        if (tipo == 0)
            throw std::runtime_error(oQue.toStdString());
        throw 42;
    };
    QEvent evento(QEvent::User);
    QCoreApplication::sendEvent(&alvo, &evento);
    QCOMPARE(roteiro.Perguntas().size(), 1);
    const TPerguntaRegistrada& p = roteiro.Perguntas().first();
    QCOMPARE(p.titulo, QStringLiteral("Erro"));
    QVERIFY2(p.texto.startsWith(QStringLiteral("Ocorreu um erro inesperado e a operação foi interrompida:\r\r") + oQue),
             qPrintable(p.texto));
    QVERIFY2(p.texto.endsWith(QStringLiteral("O erro foi anotado em ") + ArquivoLog() + QLatin1Char('.')),
             qPrintable(p.texto));
    const QStringList linhas = Linhas(ArquivoLog());
    QCOMPARE(linhas.size(), 1);
    QVERIFY2(linhas.first().endsWith(QStringLiteral(" erro: ") + oQue), qPrintable(linhas.first()));

    alvo.lancar = nullptr;
    QCoreApplication::sendEvent(&alvo, &evento);
    QCOMPARE(alvo.eventos, 2);
    QCOMPARE(roteiro.Perguntas().size(), 1);
    QVERIFY(!roteiro.HouveInesperada());
}

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    TestRegistroErros t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_registroerros.moc"
