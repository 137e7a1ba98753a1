// bench-inicio DIR [VEZES]: starts the program's start-up in a fresh process VEZES times
// (default 7) over a copy of DIR (a data folder made by orvalis-gerar-base) and prints the
// time from the process being started to the main window's first paint.
//
//   orvalis-gerar-base /tmp/base10k && QT_QPA_PLATFORM=offscreen bench-inicio /tmp/base10k
#include "app/ui/instanciaunica.h"
#include "app/ui/untPrincipal.h"
#include "common/ui/dialogosqt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
// The child: what main() does, then "mostrada" at the first paint of the main window.
int Filho(int argc, char** argv, const QString& pasta)
{
    QApplication app(argc, argv);
    TInstanciaUnica instancia(QStringLiteral("orvalis-bench"), pasta);
    if (!instancia.Tomar())
        return 3;
    TDialogosQt dialogos;
    InstalarDialogos(&dialogos);
    TfrmPrincipal principal(pasta);
    if (!principal.Iniciado())
        return 2;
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
    const int r = app.exec();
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
    if (!QFile::exists(origem + QStringLiteral("/avmestre.db"))) {
        std::fprintf(stderr, "bench-inicio: %s não tem avmestre.db\n", argv[1]);
        return 2;
    }
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("dados"));
    if (!Copiar(origem, pasta)) {
        std::fprintf(stderr, "bench-inicio: não foi possível copiar %s\n", argv[1]);
        return 2;
    }
    QList<double> tempos;
    for (int i = 0; i < vezes; ++i) {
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
        if (ms < 0) {
            std::fprintf(stderr, "bench-inicio: a janela não apareceu (código %d)\n", p.exitCode());
            return 1;
        }
        tempos << ms;
    }
    QList<double> ordenados = tempos;
    std::sort(ordenados.begin(), ordenados.end());
    std::printf("início até a janela principal pintada (%d execuções, processo novo cada):\n", vezes);
    std::printf("  mediana %.1f ms   mínimo %.1f ms   máximo %.1f ms   (meta: < 400 ms)\n",
                ordenados.at(ordenados.size() / 2), ordenados.first(), ordenados.last());
    return 0;
}
