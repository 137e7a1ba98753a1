/*
 * Helpers for the data module's registration dialogs: the stored size of a table field, a code box
 * the user cannot edit, and the dialog's layout with its confirm and cancel buttons.
 */
#include "store/ui/botoescadastro.h"

#include "common/ui/estilo.h"
#include "store/tabela.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int TamanhoCampo(const TTabela& t, const char* campo)
{
    // An unknown field gives a negative index, so the size is 0 instead of reading past the
    // fields.
    const int i = t.IndiceCampo(QString::fromLatin1(campo));
    return i >= 0 ? t.Campo(i).Tamanho : 0;
}

QLineEdit* CampoCodigo(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(90);
    return e;
}

TBotoesCadastro MontarCadastro(QDialog* d, QFormLayout* formulario, int largura)
{
    TBotoesCadastro r;
    r.confirmar = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&Inserir"), d);
    r.cancelar = new QPushButton(IconeAcao(QStringLiteral("cancelar")), QStringLiteral("&Cancelar"), d);
    // Without this, a focused button in a dialog becomes the default, and Enter in a field would
    // press it.
    r.confirmar->setAutoDefault(false);
    r.cancelar->setAutoDefault(false);
    QObject::connect(r.cancelar, &QPushButton::clicked, d, &QDialog::reject);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(r.confirmar);
    b->addWidget(r.cancelar);
    auto* l = new QVBoxLayout(d);
    l->addLayout(formulario);
    l->addSpacing(6);
    l->addLayout(b);
    // This runs after the layout is installed, so the height fits the form and the buttons. Only
    // the width comes from the caller.
    d->resize(largura, d->sizeHint().height());
    return r;
}
