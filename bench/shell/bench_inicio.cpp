// bench-inicio DIR [VEZES]: cold start of the program to its main window's first paint, over
// an empty data folder and over a copy of DIR (a data folder made by orvalis-gerar-base),
// in the same run. Each round starts a fresh process over each folder in turn (VEZES rounds,
// default 7, after one start over each that is not counted); prints the median, minimum and
// maximum of each folder and the ratio of the medians. The start-up must not grow with the
// stored evaluations: the goal is a ratio under 1.2.
//
//   orvalis-gerar-base /tmp/base100k 100000 && QT_QPA_PLATFORM=offscreen bench-inicio /tmp/base100k
#include "app/registroerros.h"
#include "app/traducaoqt.h"
#include "app/ui/acoesapoio.h"
#include "app/ui/aplicacao.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/untPrincipal.h"
#include "common/configuracao.h"
#include "common/travapastadados.h"
#include "common/ui/dialogosqt.h"
#include "measure/ui/coletaprincipal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <cstdio>

namespace {
// The child: what main() does up to the window, then "mostrada" at its first paint.
int Filho(int argc, char** argv, const QString& pasta)
{
    SilenciarQt(false);
    TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QTranslator traducaoQt;
    if (CarregarTraducaoQt(traducaoQt))
        QCoreApplication::installTranslator(&traducaoQt);
    TInstanciaUnica instancia(QStringLiteral("orvalis-bench"), pasta);
    if (!instancia.Tomar())
        return 3;
    TDialogosQt dialogos;
    InstalarDialogos(&dialogos);
    Pastas() = FormarPastas(pasta);
    TTravaPastaDados trava(Pastas().PastaDados);
    if (!trava.Tomar())
        return 4;
    SilenciarConsole(false);
    int r = 2;
    {
        TfrmPrincipal principal(pasta);
        if (principal.Iniciado()) {
            TColetaPrincipal coleta(principal);
            LigarAcoesDeApoio(principal);
            dialogos.DefinirPai(&principal);
            struct TFiltro : QObject {
                bool eventFilter(QObject*, QEvent* ev) override
                {
                    if (ev->type() == QEvent::Paint && !visto) {
                        visto = true;
                        std::printf("mostrada\n");
                        std::fflush(stdout);
                        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                    }
                    return false;
                }
                bool visto = false;
            } filtro;
            principal.installEventFilter(&filtro);
            principal.showMaximized();
            r = app.exec();
        }
        dialogos.DefinirPai(nullptr);
    }
    InstalarDialogos(nullptr);
    return r;
}

bool Copiar(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    for (const QString& f : QDir(de).entryList(QDir::Files))
        if (!QFile::copy(de + QLatin1Char('/') + f, para + QLatin1Char('/') + f))
            return false;
    return true;
}

int ContarAvaliacoes(const QString& pasta)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contagem"));
        db.setDatabaseName(pasta + QStringLiteral("/avmestre.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("SELECT count(*) FROM avmestre")) && q.next())
            n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contagem"));
    return n;
}

// One start in a fresh process: milliseconds from the start to the first paint, -1 on failure.
double Iniciar(const QString& pasta)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), pasta});
    QByteArray saida;
    double ms = -1;
    while (p.waitForReadyRead(30000) || p.state() == QProcess::Running) {
        saida += p.readAllStandardOutput();
        if (saida.contains("mostrada")) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
        if (p.state() != QProcess::Running)
            break;
    }
    p.waitForFinished(30000);
    if (ms < 0)
        std::fprintf(stderr, "bench-inicio: a janela não apareceu sobre %s (código %d)\n", qPrintable(pasta),
                     p.exitCode());
    return ms;
}

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

void Linha(const QString& nome, QList<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %s mediana %7.1f ms   mínimo %7.1f ms   máximo %7.1f ms\n", qPrintable(nome.leftJustified(20)),
                Mediana(v), v.first(), v.last());
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--filho")
        return Filho(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench-inicio DIR [VEZES]  (DIR feito por orvalis-gerar-base)\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString origem = QString::fromLocal8Bit(argv[1]);
    const int vezes = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const int avaliacoes = ContarAvaliacoes(origem);
    if (avaliacoes < 0) {
        std::fprintf(stderr, "bench-inicio: %s não tem avmestre.db com avaliações\n", argv[1]);
        return 2;
    }
    QTemporaryDir tmp;
    const QString vazia = tmp.filePath(QStringLiteral("vazia"));
    const QString cheia = tmp.filePath(QStringLiteral("cheia"));
    QDir().mkpath(vazia);
    if (!Copiar(origem, cheia)) {
        std::fprintf(stderr, "bench-inicio: não foi possível copiar %s\n", argv[1]);
        return 2;
    }
    // One start each, not counted: the empty folder gets its tables, both get into the cache.
    if (Iniciar(vazia) < 0 || Iniciar(cheia) < 0)
        return 1;
    QList<double> tVazia, tCheia;
    for (int i = 0; i < vezes; ++i) {
        // Alternating order, so that a busy moment of the machine falls on both alike.
        for (const QString& pasta : i % 2 ? QStringList{cheia, vazia} : QStringList{vazia, cheia}) {
            const double ms = Iniciar(pasta);
            if (ms < 0)
                return 1;
            (pasta == vazia ? tVazia : tCheia) << ms;
        }
    }
    std::printf("início até a janela principal pintada (%d rodadas, processo novo a cada início):\n", vezes);
    Linha(QStringLiteral("pasta vazia"), tVazia);
    Linha(QStringLiteral("%1 avaliações").arg(avaliacoes), tCheia);
    std::printf("  razão das medianas (com avaliações / vazia): %.2f   (meta: < 1.2)\n",
                Mediana(tCheia) / Mediana(tVazia));
    return 0;
}
