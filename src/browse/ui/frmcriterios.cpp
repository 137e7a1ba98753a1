/*
 * Builds the criteria dialog: a read-only field name, a comparison list filled from
 * CaptionsCriterios() and opened on its first entry, and a value box forced to upper case.
 * Confirmar and Remover both accept, so exec() cannot tell them apart. The caller reads
 * Resultado(), which each button sets before the dialog closes.
 */
#include "browse/ui/frmcriterios.h"

#include "common/ui/campomaiusculo.h"
#include "common/ui/estilo.h"
#include "store/criterios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCriterios::TfrmCriterios(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmCriterios"));
    setWindowTitle(QStringLiteral("Critério de Seleção"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    PintarFundoPrincipal(this);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* figura = new QLabel(this);
    figura->setPixmap(Figura(QStringLiteral("visualizar"), QSize(64, 64)));
    figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    cpCampo = new QLineEdit(this);
    // Disabled, so Tab skips it and it only shows the text the caller puts in it; the focus moves
    // between the comparison and the value.
    cpCampo->setEnabled(false);
    cpCriterio = new QComboBox(this);
    cpCriterio->addItems(CaptionsCriterios());
    cpCriterio->setEditable(false);
    cpCriterio->setCurrentIndex(0);
    cpValor = new QLineEdit(this);
    cpValor->setMinimumWidth(260);
    ForcarMaiusculas(cpValor);

    auto* campos = new QFormLayout;
    auto rotulo = [this](const char* t) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        return l;
    };
    campos->addRow(rotulo("Campo"), cpCampo);
    campos->addRow(rotulo("Critério"), cpCriterio);
    campos->addRow(rotulo("Valor"), cpValor);

    btConfirmar = new QPushButton(IconeAcao(QStringLiteral("confirmar")), QStringLiteral("&Confirmar"), this);
    btCancelar = new QPushButton(IconeAcao(QStringLiteral("cancelar")), QStringLiteral("C&ancelar"), this);
    btRemover = new QPushButton(IconeAcao(QStringLiteral("excluir")), QStringLiteral("&Remover este Critério"), this);
    // Confirmar is the default button and the other two are not auto-default, so Enter confirms
    // even while Cancelar or Remover has the focus.
    btConfirmar->setDefault(true);
    btCancelar->setAutoDefault(false);
    btRemover->setAutoDefault(false);
    connect(btConfirmar, &QPushButton::clicked, this, [this] {
        m_resultado = TResultadoCriterio::Confirmar;
        accept();
    });
    connect(btRemover, &QPushButton::clicked, this, [this] {
        m_resultado = TResultadoCriterio::Remover;
        accept();
    });
    // Esc and the close box reject, as Cancelar does.
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // m_resultado outlives one exec(), so each rejection sets Cancelar again; without this, a
    // dialog reused after a Confirmar would still report Confirmar when closed with Esc.
    connect(this, &QDialog::rejected, this, [this] { m_resultado = TResultadoCriterio::Cancelar; });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    botoes->addStretch(1);
    botoes->addWidget(btRemover);

    auto* topo = new QHBoxLayout;
    topo->addWidget(figura);
    topo->addLayout(campos, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(botoes);
    // The value box gets the focus when the dialog opens, and Tab goes from the comparison to the
    // value.
    setTabOrder(cpCriterio, cpValor);
    cpValor->setFocus();
}
