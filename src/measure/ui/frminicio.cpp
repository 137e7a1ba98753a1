/*
 * Builds the start dialog of a run and polls the interface every 500 ms through the supplied LED
 * function, switching the sensor picture, the status text and whether "Iniciar" can be pressed.
 * The poll starts in the constructor and also runs once when the dialog is shown. "Iniciar"
 * accepts the dialog. "Cancelar", Escape and the close button all go through one yes/no question;
 * only a yes rejects, and once that yes is recorded every later reject closes without asking.
 */
#include "measure/ui/frminicio.h"

#include "common/dialogos.h"
#include "measure/ui/figurascoleta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmInicio::TfrmInicio(std::function<int()> estadoLed, QWidget* pai) : QDialog(pai), m_estadoLed(std::move(estadoLed))
{
    setWindowTitle(QStringLiteral("Início..."));
    setModal(true);

    auto* imagem = new QLabel(this);
    imagem->setPixmap(FiguraAtleta());
    auto* aguardando = new QLabel(QStringLiteral("Aguardando ínicio do teste..."), this);
    QFont f = aguardando->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    aguardando->setFont(f);

    lbInterface = new QLabel(QStringLiteral("Interface do Vexar desabilitada!"), this);
    lbInterface->setObjectName(QStringLiteral("lbInterface"));
    imSensor = new QLabel(this);
    imSensor->setObjectName(QStringLiteral("imSensor"));
    imSensor->setPixmap(FiguraSensor(TFiguraSensor::Desabilitado));

    btIniciar = new QPushButton(QStringLiteral("&Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    // Off until the first poll sees an LED code of 1 or 2.
    btIniciar->setEnabled(false);
    btIniciar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(imagem);
    auto* textos = new QVBoxLayout;
    textos->addWidget(aguardando);
    auto* linhaSensor = new QHBoxLayout;
    linhaSensor->addWidget(imSensor);
    linhaSensor->addWidget(lbInterface, 1);
    textos->addLayout(linhaSensor);
    topo->addLayout(textos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btIniciar);
    botoes->addWidget(btCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(380, 150)));

    connect(btIniciar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmInicio::btCancelarClick);

    tmMiniSensor = new QTimer(this);
    tmMiniSensor->setInterval(500);
    connect(tmMiniSensor, &QTimer::timeout, this, &TfrmInicio::tmMiniSensorTimer);
    // Started here rather than on showing, so it keeps polling for as long as the dialog exists.
    tmMiniSensor->start();
}

void TfrmInicio::tmMiniSensorTimer()
{
    // An empty function counts as code 0, which lands in the default branch and keeps "Iniciar"
    // disabled.
    const int led = m_estadoLed ? m_estadoLed() : 0;
    switch (led) {
    case 1:
    case 2:
        imSensor->setPixmap(FiguraSensor(TFiguraSensor::Encontrado));
        lbInterface->setText(QStringLiteral("Interface do Orvalis encontrada!"));
        btIniciar->setEnabled(true);
        break;
    case 3:
        imSensor->setPixmap(FiguraSensor(TFiguraSensor::NaoEncontrado));
        lbInterface->setText(QStringLiteral("Interface do Orvalis não encontrada!"));
        btIniciar->setEnabled(false);
        break;
    case 4:
        imSensor->setPixmap(FiguraSensor(TFiguraSensor::Desabilitado));
        lbInterface->setText(QStringLiteral("Interface do Orvalis desabilitada!"));
        btIniciar->setEnabled(false);
        break;
    // Code 0 or any unknown code only disables "Iniciar"; the picture and text keep whatever the
    // last known state set.
    default:
        btIniciar->setEnabled(false);
        break;
    }
    // Repaints at once instead of waiting for the event loop.
    lbInterface->repaint();
}

void TfrmInicio::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Polls right after the base class has shown the dialog, so the first view matches the
    // interface's current state instead of waiting up to 500 ms.
    tmMiniSensorTimer();
}

void TfrmInicio::btCancelarClick()
{
    // A "no" leaves the dialog open with everything as it was.
    if (Perguntar(QStringLiteral("Interromper Avalição?"))) {
        m_confirmado = true;
        QDialog::reject();
    }
}

void TfrmInicio::reject()
{
    // m_confirmado is only set after a yes, so Escape and the close button always ask until then.
    if (m_confirmado)
        QDialog::reject();
    else
        btCancelarClick();
}
