// orvalis-cli [--pasta DIR] SUBCOMMAND ...
#include "cli/comando.h"
#include "common/configuracao.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMap>

#include <cstdio>
#include <memory>

struct TEntradaComando {
    TFuncaoComando funcao;
    QString uso;
    QString ajuda;
};
QMap<QString, TEntradaComando>& TabelaComandos();

static void MostrarUso()
{
    QString t = QStringLiteral("uso: orvalis-cli [--pasta DIR] SUBCOMANDO ...\n\nsubcomandos:\n");
    const auto& tabela = TabelaComandos();
    for (auto it = tabela.begin(); it != tabela.end(); ++it)
        t += QStringLiteral("  ") + it.value().uso + QLatin1Char('\n');
    t += QStringLiteral("\n'orvalis-cli SUBCOMANDO --help' mostra o uso inteiro de um subcomando.\n\n");
    const auto avaliacoes = tabela.constFind(QStringLiteral("avaliacoes"));
    if (avaliacoes != tabela.constEnd())
        t += avaliacoes.value().ajuda + QLatin1Char('\n');
    std::fputs(t.toUtf8().constData(), stderr);
}

// The tool speaks through its own one-line messages; Qt's warnings (a missing runtime
// folder, font notes) would break that promise, so only fatal messages get through.
static void FiltrarMensagensQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtFatalMsg || tipo == QtCriticalMsg)
        std::fprintf(stderr, "orvalis-cli: %s\n", texto.toUtf8().constData());
}

int main(int argc, char* argv[])
{
    qInstallMessageHandler(FiltrarMensagensQt);
    // Charts and images need a GUI application object, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    TContextoCli ctx;
    if (!args.isEmpty() && args.first() == QLatin1String("--pasta")) {
        if (args.size() < 2)
            return Falhar(QStringLiteral("--pasta pede uma pasta"));
        ctx.pastaDados = args.at(1);
        ctx.pastaDada = true;
        args = args.mid(2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        MostrarUso();
        return args.isEmpty() ? 2 : 0;
    }
    const QString nome = args.takeFirst();
    const auto it = TabelaComandos().constFind(nome);
    if (it == TabelaComandos().constEnd())
        return Falhar(QStringLiteral("subcomando desconhecido: ") + nome);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        // That subcommand's whole usage, on standard output.
        QString t = QStringLiteral("uso: orvalis-cli [--pasta DIR] ") + it.value().uso + QLatin1Char('\n');
        if (!it.value().ajuda.isEmpty())
            t += QLatin1Char('\n') + it.value().ajuda + QLatin1Char('\n');
        Escrever(t);
        return 0;
    }
    Pastas() = FormarPastas(ctx.pastaDados);
    ctx.pastaDados = Pastas().PastaDados;
    return it.value().funcao(ctx, args);
}
