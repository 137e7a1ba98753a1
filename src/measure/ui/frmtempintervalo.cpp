#include "measure/ui/frmtempintervalo.h"

#include "common/dialogos.h"
#include "measure/teclado.h"
#include "measure/ui/layoutcontagem.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfrmTempIntervalo::TfrmTempIntervalo(std::function<void()> descartar, QWidget* pai)
    : QDialog(pai), m_contagem(std::move(descartar))
{
    setWindowTitle(QStringLiteral("Intervalo"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    const TFaceContagem face = MontarFaceContagem(this);
    cpTempoStatus = face.tempo;
    cpTempoStatus->setObjectName(QStringLiteral("cpTempoStatus"));
    btOK = face.ok;
    btCancelar = face.cancelar;
    connect(btCancelar, &QPushButton::clicked, this, &TfrmTempIntervalo::btCancelarClick);
    tmInterseg = new QTimer(this);
    tmInterseg->setInterval(1000);
    connect(tmInterseg, &QTimer::timeout, this, &TfrmTempIntervalo::tmIntersegTimer);
}

void TfrmTempIntervalo::DefinirSegundos(int segundos)
{
    m_confirmado = false;
    m_encerradoPelaColeta = false;
    m_contagem.Iniciar(segundos);
    cpTempoStatus->setText(m_contagem.Texto());
}

void TfrmTempIntervalo::tmIntersegTimer()
{
    const bool fim = m_contagem.Tick();
    cpTempoStatus->setText(m_contagem.Texto());
    if (fim) {
        tmInterseg->stop();
        btOK->click();
    }
}

void TfrmTempIntervalo::FecharPorEncerramento()
{
    tmInterseg->stop();
    m_encerradoPelaColeta = true;
    if (isVisible())
        done(QDialog::Accepted);
}

void TfrmTempIntervalo::btCancelarClick()
{
    if (m_perguntando)
        return;
    m_perguntando = true;
    const bool sim = Perguntar(QStringLiteral("Interromper Avaliação?"));
    m_perguntando = false;
    if (m_encerradoPelaColeta)
        return;  // the run ended while the question was open: it ends once, by itself
    if (sim) {
        m_confirmado = true;
        tmInterseg->stop();
        // The rest may have run out while the question was open (the dialog already closed
        // with OK, its showing not yet returned): the answer still interrupts the run.
        if (isVisible())
            QDialog::reject();
        else
            setResult(QDialog::Rejected);
    }
}

void TfrmTempIntervalo::reject()
{
    // SHIFT+ESC ends the whole run (the run closes this dialog itself); a plain Escape or
    // the close button asks like "Cancelar".
    if (m_confirmado)
        QDialog::reject();
    else if (!EstadoTeclas().Shift())
        btCancelarClick();
}
