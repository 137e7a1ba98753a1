#include "export/exibirplanilha.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace {

// The desktop file that opens files of `tipo`, as the desktop's own lookup answers; empty
// when none does (or the lookup itself is missing). Opening the file hands it to xdg-open,
// which reports success even when nothing can open it, so the question is asked first.
QString AplicativoPadrao(const QString& tipo)
{
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), tipo});
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

}  // namespace

bool TExibirPlanilhaDesktop::Exibir(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.isFile())
        return false;
    const QString tipo = QMimeDatabase().mimeTypeForFile(info).name();
    if (AplicativoPadrao(tipo).isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

static TExibirPlanilhaDesktop g_desktop;
static IExibirPlanilha* g_exibidor = nullptr;

IExibirPlanilha& ExibidorPlanilha()
{
    return g_exibidor ? *g_exibidor : g_desktop;
}

IExibirPlanilha* InstalarExibidorPlanilha(IExibirPlanilha* e)
{
    IExibirPlanilha* anterior = g_exibidor;
    g_exibidor = e;
    return anterior;
}
