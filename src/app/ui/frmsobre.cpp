/*
 * Builds the About dialog: the logo on the left, with the name, the version and a short
 * description stacked beside it, and an OK button at the bottom right that accepts it. The window
 * is fixed at its natural size.
 */
#include "app/ui/frmsobre.h"

#include "common/ui/estilo.h"
#include "common/untTiposFuncoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSobre::TfrmSobre(QWidget* pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Sobre o Orvalis"));
    auto* logo = new QLabel(this);
    logo->setPixmap(Figura(QStringLiteral("logo"), QSize(128, 128)));
    auto* nome = new QLabel(QStringLiteral("Orvalis"), this);
    nome->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #1d4e3c;"));
    const QString versao = VersaoPrograma();
    auto* lbVersao = new QLabel(QStringLiteral("Versão: ") + versao, this);
    // Giving the version label an object name lets findChild locate it.
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    auto* texto = new QLabel(QStringLiteral("Avaliação de saltos verticais com tapete de contato\n"
                                            "ou sistema óptico: tempos de solo e de ar, altura\n"
                                            "e potência de cada salto, gráficos, relatórios,\n"
                                            "exportação e backup dos dados."),
                             this);
    texto->setStyleSheet(QStringLiteral("color: #333;"));
    auto* ok = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&OK"), this);
    // OK is the default button, so Enter anywhere in the dialog accepts it.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* direita = new QVBoxLayout;
    direita->addWidget(nome);
    direita->addWidget(lbVersao);
    direita->addSpacing(8);
    direita->addWidget(texto);
    direita->addStretch(1);
    auto* topo = new QHBoxLayout;
    // AlignTop keeps the 128-pixel logo at the top when the text column is taller than it.
    topo->addWidget(logo, 0, Qt::AlignTop);
    topo->addSpacing(12);
    topo->addLayout(direita);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(botoes);
    // The size is fixed only after the layouts are filled, so sizeHint already covers every label.
    setFixedSize(sizeHint());
}
