/*
 * Builds the countdown face inside the given dialog: the clock picture and bold title on top, the
 * large centred time label in the middle, and OK and "Cancelar" at the bottom, held apart by a
 * stretch. It returns the time label and both buttons. Only OK is connected, to accept; "Cancelar"
 * comes back unconnected.
 */
#include "measure/ui/layoutcontagem.h"

#include "measure/ui/figurascoleta.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFaceContagem MontarFaceContagem(QDialog* d)
{
    TFaceContagem face;
    auto* imagem = new QLabel(d);
    imagem->setPixmap(FiguraRelogio());
    auto* titulo = new QLabel(QStringLiteral("Tempo Restante"), d);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    titulo->setFont(ft);

    face.tempo = new QLabel(QStringLiteral("00:00"), d);
    QFont fg(QStringLiteral("Arial"));
    fg.setPixelSize(56);
    fg.setBold(true);
    face.tempo->setFont(fg);
    face.tempo->setAlignment(Qt::AlignCenter);
    face.tempo->setMinimumWidth(200);
    face.tempo->setStyleSheet(QStringLiteral("color: rgb(29, 78, 60);"));

    face.ok = new QPushButton(QStringLiteral("OK"), d);
    face.ok->setObjectName(QStringLiteral("btOK"));
    face.ok->setFixedWidth(32);
    // Not auto-default, so keyboard focus alone never turns this button into the one Enter
    // presses.
    face.ok->setAutoDefault(false);
    face.cancelar = new QPushButton(QStringLiteral("C&ancelar"), d);
    face.cancelar->setObjectName(QStringLiteral("btCancelar"));
    face.cancelar->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(imagem);
    topo->addWidget(titulo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(face.ok);
    botoes->addStretch(1);
    botoes->addWidget(face.cancelar);
    auto* tudo = new QVBoxLayout(d);
    tudo->addLayout(topo);
    tudo->addWidget(face.tempo);
    tudo->addLayout(botoes);
    // The natural size, but never smaller than 280 by 190, is then fixed, so the dialog cannot be
    // resized.
    d->setFixedSize(d->sizeHint().expandedTo(QSize(280, 190)));
    QObject::connect(face.ok, &QPushButton::clicked, d, &QDialog::accept);
    return face;
}
