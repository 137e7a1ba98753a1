#include "export/exibirplanilha.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool TExibirPlanilhaDesktop::Exibir(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()));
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
