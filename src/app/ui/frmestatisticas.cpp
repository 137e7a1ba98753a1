/*
 * Builds the help dialog that shows a Markdown text, read from a compiled-in resource, in a
 * browser whose links open outside the program; one button accepts the dialog, and Texto can also
 * be called on its own.
 */
#include "app/ui/frmestatisticas.h"

#include "common/ui/estilo.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The resource lives in a static library: registered by hand before its first use.
static void IniciarRecursoAjuda()
{
    Q_INIT_RESOURCE(ajuda);
}

QString TfrmEstatisticas::Texto()
{
    // Because the local static is initialized only once, the resource is registered on the first
    // call and never again.
    static const bool iniciado = (IniciarRecursoAjuda(), true);
    Q_UNUSED(iniciado);
    QFile f(QStringLiteral(":/ajuda/estatisticas.md"));
    // When the resource cannot be opened, the text is empty and the browser shows nothing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TfrmEstatisticas::TfrmEstatisticas(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmEstatisticas"));
    setWindowTitle(QStringLiteral("Estatísticas"));
    setWindowIcon(IconeAcao(QStringLiteral("sobre")));
    cpTexto = new QTextBrowser(this);
    cpTexto->setOpenExternalLinks(true);
    cpTexto->setMarkdown(Texto());
    auto* fechar = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(cpTexto, 1);
    l->addLayout(botoes);
    resize(780, 600);
}
