#pragma once
// TfrmVisuGrafico: the window "Gráfico" that shows the height chart of an evaluation and
// copies it to the clipboard or saves it as a JPEG (quality 100) or bitmap file. The
// evaluation browser owns one, draws on Superficie() and then calls MostrarGrafico().
#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QToolButton;

class TfrmVisuGrafico : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVisuGrafico(QWidget* pai = nullptr);

    // The chart surface, sized to the image control and cleared to white.
    QImage& Superficie();
    // Shows the window (not modal) with the surface as it is drawn; "Aguarde..." goes away.
    void MostrarGrafico();
    const QImage& Imagem() const { return m_imagem; }

    // Folder the save dialog starts in.
    QString PastaInicial;
    // Draws the chart again on a surface of the new size; with it the picture follows every
    // resize of the window at once (a saved image has the size shown).
    std::function<void(QImage&)> Redesenhar;

    QLabel* lbGrafico;  // heading
    QLabel* imGrafico;  // the chart
    QLabel* lbAguarde;  // "Aguarde...", until the chart is drawn
    QToolButton* btAreaTransf;
    QToolButton* btSalvar;
    QToolButton* btFechar;

    void btAreaTransfClick();
    void btSalvarClick();
    void btFecharClick();

protected:
    void resizeEvent(QResizeEvent* ev) override;

private:
    QImage m_imagem;
};
