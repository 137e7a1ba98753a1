#include "measure/ui/frmcontagem.h"

#include "common/dialogos.h"
#include "measure/ui/figurascoleta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmContagem::TfrmContagem(const QString& titulo, const QString& nomeTempo, std::function<void()> descartar,
                           QWidget* pai)
    : QDialog(pai), m_contagem(std::move(descartar))
{
    setWindowTitle(titulo);
    setModal(true);
    auto* imagem = new QLabel(this);
    imagem->setPixmap(FiguraRelogio());
    auto* rotulo = new QLabel(QStringLiteral("Tempo Restante"), this);
    QFont ft = rotulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    rotulo->setFont(ft);

    m_tempo = new QLabel(QStringLiteral("00:00"), this);
    m_tempo->setObjectName(nomeTempo);
    QFont fg(QStringLiteral("Arial"));
    fg.setPixelSize(56);
    fg.setBold(true);
    m_tempo->setFont(fg);
    m_tempo->setAlignment(Qt::AlignCenter);
    m_tempo->setMinimumWidth(200);
    m_tempo->setStyleSheet(QStringLiteral("color: rgb(29, 78, 60);"));

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setFixedWidth(32);
    btOK->setAutoDefault(false);
    btCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(imagem);
    topo->addWidget(rotulo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btOK);
    botoes->addStretch(1);
    botoes->addWidget(btCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addWidget(m_tempo);
    tudo->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(280, 190)));
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmContagem::btCancelarClick);

    m_segundo = new QTimer(this);
    m_segundo->setInterval(1000);
    connect(m_segundo, &QTimer::timeout, this, &TfrmContagem::Segundo);
}

void TfrmContagem::DefinirSegundos(int segundos)
{
    m_confirmado = false;
    m_encerradoPelaColeta = false;
    m_contagem.Iniciar(segundos);
    m_tempo->setText(m_contagem.Texto());
}

void TfrmContagem::Segundo()
{
    const bool fim = m_contagem.Tick();
    m_tempo->setText(m_contagem.Texto());
    if (fim) {
        m_segundo->stop();
        btOK->click();
    }
}

void TfrmContagem::FecharPorEncerramento()
{
    m_segundo->stop();
    m_encerradoPelaColeta = true;
    if (isVisible())
        done(QDialog::Accepted);
}

void TfrmContagem::btCancelarClick()
{
    if (m_perguntando)
        return;
    m_perguntando = true;
    // The count stands still while the question waits: a slow answer must not let it run
    // out underneath and start the run the moment "Não" is pressed.
    const bool contando = m_segundo->isActive();
    m_segundo->stop();
    const bool sim = Perguntar(QStringLiteral("Interromper Avaliação?"));
    m_perguntando = false;
    if (m_encerradoPelaColeta)
        return;  // the run ended while the question was open: it ends once, by itself
    if (!sim && contando && isVisible())
        m_segundo->start();  // on from where it stood; the next second discards the port
    if (sim) {
        m_confirmado = true;
        m_segundo->stop();
        // The count may have reached zero while the question was open (the dialog already
        // closed with OK, its showing not yet returned): the answer still interrupts the run.
        if (isVisible())
            QDialog::reject();
        else
            setResult(QDialog::Rejected);
    }
}

void TfrmContagem::reject()
{
    if (m_confirmado)
        QDialog::reject();
    else
        btCancelarClick();
}
