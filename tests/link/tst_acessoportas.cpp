// Ports as a user meets them on Linux: USB adapters listed with their stable by-id links,
// and a device closed to the user for lack of permission explained with the fixing command.
#include "link/permissaoserial.h"
#include "link/portasporid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Tests pure functions fed with a temporary folder and hand-filled permission data, so they need
// no real serial device.
class TestAcessoPortas : public QObject {
    Q_OBJECT

private slots:
    void linksPorId_data();
    void linksPorId();
    void acessoNegado_data();
    void acessoNegado();
    void mensagem();
};

void TestAcessoPortas::linksPorId_data()
{
    QTest::addColumn<QStringList>("portas");  // names under the temp dir
    QTest::addColumn<QStringList>("esperado");
    // Each port is followed by its by-id links, sorted by name: if00 comes before if01 though if01
    // was created first. ttyUSB1's link is left out because ttyUSB1 is not in the input.
    QTest::newRow("adaptador com dois links") << QStringList{"ttyS0", "ttyUSB0", "ttyACM0"}
                                              << QStringList{"ttyS0",
                                                             "ttyUSB0",
                                                             "by-id/usb-FTDI_FT232R_A50285BI-if00-port0",
                                                             "by-id/usb-FTDI_FT232R_A50285BI-if01-port0",
                                                             "ttyACM0",
                                                             "by-id/usb-Arduino_Uno_7543-if00"};
    QTest::newRow("link de porta ausente fica fora") << QStringList{"ttyS0"} << QStringList{"ttyS0"};
    // A by-id path already in the input is not added again.
    QTest::newRow("link já listado") << QStringList{"ttyACM0", "by-id/usb-Arduino_Uno_7543-if00"}
                                     << QStringList{"ttyACM0", "by-id/usb-Arduino_Uno_7543-if00"};
    QTest::newRow("sem portas") << QStringList() << QStringList();
}

void TestAcessoPortas::linksPorId()
{
    QFETCH(QStringList, portas);
    QFETCH(QStringList, esperado);
    QTemporaryDir dir;
    const QString base = dir.path() + QLatin1Char('/');
    // Plain files stand in for the device nodes; only the link targets matter.
    for (const char* dev : {"ttyS0", "ttyUSB0", "ttyUSB1", "ttyACM0"}) {
        QFile f(base + QLatin1String(dev));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(base + "by-id"));
    // Relative targets, as udev writes them; a dangling link and a plain file are ignored.
    const struct {
        const char* link;
        const char* alvo;
    } links[] = {
        {"usb-FTDI_FT232R_A50285BI-if01-port0", "../ttyUSB0"},
        {"usb-FTDI_FT232R_A50285BI-if00-port0", "../ttyUSB0"},
        {"usb-Arduino_Uno_7543-if00", "../ttyACM0"},
        {"usb-Prolific_2303-if00-port0", "../ttyUSB1"},
        {"usb-Sumiu-if00-port0", "../ttyUSB9"},
    };
    for (const auto& l : links)
        QVERIFY(QFile::link(QLatin1String(l.alvo), base + "by-id/" + QLatin1String(l.link)));
    QFile simples(base + "by-id/leia-me");
    QVERIFY(simples.open(QIODevice::WriteOnly));

    QStringList caminhos;
    for (const QString& p : std::as_const(portas))
        caminhos << base + p;
    // Results are absolute paths; the loop below strips the base to compare with the table.
    QStringList resultado = ComLinksPorId(caminhos, base + "by-id");
    for (QString& r : resultado)
        r.remove(0, base.size());
    QCOMPARE(resultado, esperado);
}

void TestAcessoPortas::acessoNegado_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("usuario");
    QTest::addColumn<QVector<gid_t>>("grupos");
    QTest::addColumn<bool>("negado");
    // A device of root, group dialout (20), as udev makes it: crw-rw----.
    const int dialout = S_IFCHR | 0660;
    QTest::newRow("fora do grupo dialout") << dialout << 1000 << QVector<gid_t>{1000, 24} << true;
    QTest::newRow("no grupo dialout") << dialout << 1000 << QVector<gid_t>{1000, 20} << false;
    QTest::newRow("root") << dialout << 0 << QVector<gid_t>{0} << false;
    // Group members may only read. Here and in "outros só escrevem", having one of read or write
    // still means denied, so both are needed.
    QTest::newRow("grupo só lê") << (S_IFCHR | 0640) << 1000 << QVector<gid_t>{20} << true;
    // User 1000, neither owner nor in group 20, falls to the "others" bits.
    QTest::newRow("aberto a todos") << (S_IFCHR | 0666) << 1000 << QVector<gid_t>{1000} << false;
    // The owner is allowed by the owner bits alone, outside the group.
    QTest::newRow("dono do dispositivo") << (S_IFCHR | 0600) << 500 << QVector<gid_t>{1000} << false;
    QTest::newRow("outros só escrevem") << (S_IFCHR | 0662) << 1000 << QVector<gid_t>{1000} << true;
}

void TestAcessoPortas::acessoNegado()
{
    QFETCH(int, modo);
    QFETCH(int, usuario);
    QFETCH(QVector<gid_t>, grupos);
    QFETCH(bool, negado);
    // Filled by hand, so each mode, user and group list is checked without a real device.
    TAcessoDispositivo a;
    a.modo = static_cast<mode_t>(modo);
    a.dono = 500;
    a.grupo = 20;
    a.usuario = static_cast<uid_t>(usuario);
    a.grupos = grupos;
    QCOMPARE(AcessoNegado(a), negado);
}

void TestAcessoPortas::mensagem()
{
    const QString m = MensagemSemPermissao(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("dialout"));
    // Lines are separated by \r. The message names the port and gives the usermod command to run.
    QVERIFY(m.startsWith(QStringLiteral("Sem permissão para abrir a porta /dev/ttyUSB0.\r")));
    QVERIFY(m.contains(QStringLiteral("\rsudo usermod -aG dialout $USER\r")));
    QVERIFY(m.contains(QStringLiteral("saia da sessão e entre de novo")));
    // With no group name given, the command falls back to dialout.
    QVERIFY(MensagemSemPermissao(QStringLiteral("/dev/ttyACM0"), QString()).contains(QStringLiteral("-aG dialout ")));
    // A port that does not exist, or one this process may open, needs no such message.
    QCOMPARE(MensagemPermissaoPorta(QStringLiteral("/dev/nao-existe")), QString());
    // /dev/null, open to any process, needs no message, just like a path that does not exist.
    QCOMPARE(MensagemPermissaoPorta(QStringLiteral("/dev/null")), QString());
}

// GUILESS: the functions under test need no widgets.
QTEST_GUILESS_MAIN(TestAcessoPortas)
#include "tst_acessoportas.moc"
