#include "measure/ui/frmtemporegressivo.h"

#include "common/dialogos.h"
#include "measure/ui/layoutcontagem.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfrmTempoRegressivo::TfrmTempoRegressivo(std::function<void()> descartar, QWidget* pai)
    : QDialog(pai), m_contagem(std::move(descartar))
{
    setWindowTitle(QStringLiteral("Tempo Regressivo"));
    setModal(true);
    const TFaceContagem face = MontarFaceContagem(this);
    cpTempo = face.tempo;
    cpTempo->setObjectName(QStringLiteral("cpTempo"));
    btOK = face.ok;
    btCancelar = face.cancelar;
    connect(btCancelar, &QPushButton::clicked, this, &TfrmTempoRegressivo::btCancelarClick);
    tmTempo = new QTimer(this);
    tmTempo->setInterval(1000);
    connect(tmTempo, &QTimer::timeout, this, &TfrmTempoRegressivo::tmTempoTimer);
}

void TfrmTempoRegressivo::DefinirSegundos(int segundos)
{
    m_confirmado = false;
    m_contagem.Iniciar(segundos);
    cpTempo->setText(m_contagem.Texto());
}

void TfrmTempoRegressivo::tmTempoTimer()
{
    const bool fim = m_contagem.Tick();
    cpTempo->setText(m_contagem.Texto());
    if (fim) {
        tmTempo->stop();
        btOK->click();
    }
}

void TfrmTempoRegressivo::btCancelarClick()
{
    if (m_perguntando)
        return;
    m_perguntando = true;
    const bool sim = Perguntar(QStringLiteral("Interromper Avaliação?"));
    m_perguntando = false;
    if (sim) {
        m_confirmado = true;
        tmTempo->stop();
        // The count may have reached zero while the question was open: the answer still
        // cancels the run.
        if (isVisible())
            QDialog::reject();
        else
            setResult(QDialog::Rejected);
    }
}

void TfrmTempoRegressivo::reject()
{
    if (m_confirmado)
        QDialog::reject();
    else
        btCancelarClick();
}
