/*
 * Builds the non-modal chart window: a heading, a bar of copy, save and close buttons, and a label
 * that shows the chart image. A caller gets a white surface from Superficie(), draws on it and
 * calls MostrarGrafico(), which puts the image in the label and hides the "Aguarde..." overlay.
 * When Redesenhar is set, each resize of a shown window with a chart makes a new surface at the
 * label's size and redraws it at once. The clipboard and save buttons work on the image last
 * drawn.
 */
#include "chart/ui/frmvisugrafico.h"

#include "chart/imagemgrafico.h"
#include "chart/untGrafico.h"
#include "common/dialogos.h"
#include "common/ui/estilo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmVisuGrafico::TfrmVisuGrafico(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmVisuGrafico"));
    setWindowTitle(QStringLiteral("Gráfico"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    PintarFundoPrincipal(this);

    lbGrafico = CriarFaixaTitulo(QStringLiteral("Gráfico"), this);
    btAreaTransf = CriarBotaoFerramenta(QStringLiteral("copiar"),
                                        QStringLiteral("Exportar gráfico para Área de Transferência..."), this);
    btSalvar = CriarBotaoFerramenta(QStringLiteral("salvar"), QStringLiteral("Exportar gráfico para arquivo..."), this);
    btFechar = CriarBotaoFerramenta(QStringLiteral("fechar"), QStringLiteral("Fechar Gráfico..."), this);
    connect(btAreaTransf, &QToolButton::clicked, this, &TfrmVisuGrafico::btAreaTransfClick);
    connect(btSalvar, &QToolButton::clicked, this, &TfrmVisuGrafico::btSalvarClick);
    connect(btFechar, &QToolButton::clicked, this, &TfrmVisuGrafico::btFecharClick);

    imGrafico = new QLabel(this);
    imGrafico->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imGrafico->setStyleSheet(QStringLiteral("background: white;"));
    imGrafico->setMinimumSize(200, 120);
    // The picture is drawn at the control's size: it never holds the window at its own.
    imGrafico->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A child of the image label, so it sits over the chart; its geometry follows the label's rect
    // in resizeEvent and Superficie().
    lbAguarde = new QLabel(QStringLiteral("Aguarde..."), imGrafico);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    lbAguarde->setFont(f);
    lbAguarde->setAlignment(Qt::AlignCenter);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addWidget(btAreaTransf);
    barra->addWidget(btSalvar);
    barra->addStretch(1);
    barra->addWidget(btFechar);
    barra->addSpacing(2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(lbGrafico);
    l->addLayout(barra);
    l->addWidget(imGrafico, 1);
    resize(800, 500);
}

void TfrmVisuGrafico::resizeEvent(QResizeEvent* ev)
{
    QDialog::resizeEvent(ev);
    lbAguarde->setGeometry(imGrafico->rect());
    // A window is redrawn here only if it is visible and already has a surface. Before the first
    // Superficie() call the image is null, so resizing only moves the overlay.
    if (Redesenhar && isVisible() && !m_imagem.isNull()) {
        Redesenhar(Superficie());
        imGrafico->setPixmap(QPixmap::fromImage(m_imagem));
        lbAguarde->hide();
    }
}

QImage& TfrmVisuGrafico::Superficie()
{
    // Laid out at the window's size now, also while it is hidden or was just resized.
    layout()->setGeometry(rect());
    lbAguarde->setGeometry(imGrafico->rect());
    lbAguarde->show();
    // At least 1 x 1 pixels, so a collapsed label still gives a valid image. Assigning m_imagem
    // drops the previous chart.
    m_imagem = CriarSuperficieGrafico(qMax(1, imGrafico->width()), qMax(1, imGrafico->height()));
    return m_imagem;
}

void TfrmVisuGrafico::MostrarGrafico()
{
    imGrafico->setPixmap(QPixmap::fromImage(m_imagem));
    show();
    raise();
    activateWindow();
    lbAguarde->hide();
}

void TfrmVisuGrafico::btAreaTransfClick()
{
    if (!m_imagem.isNull())
        QGuiApplication::clipboard()->setImage(m_imagem.convertToFormat(QImage::Format_RGB32));
}

void TfrmVisuGrafico::btSalvarClick()
{
    // Starts at type 1 (JPG). SalvarArquivoTipo receives it by pointer, and SalvarGraficoPorTipo
    // then reads it to choose the format.
    int tipo = 1;
    // The image is saved at the size shown; the title says it.
    const QString titulo =
        QStringLiteral("Exportar como (%1 x %2 pixels)").arg(m_imagem.width()).arg(m_imagem.height());
    const QString nome = Dialogos().SalvarArquivoTipo(titulo, PastaInicial,
                                                      QStringLiteral("JPG (*.jpg);;Bitmap (*.bmp)"), &tipo);
    // An empty name writes nothing.
    if (nome.isEmpty())
        return;
    QString erro;
    if (!SalvarGraficoPorTipo(m_imagem, nome, tipo, &erro))
        MostrarErro(erro);
}

void TfrmVisuGrafico::btFecharClick()
{
    // The window is only hidden, not destroyed, so it and its image remain for the next
    // MostrarGrafico().
    hide();
}
