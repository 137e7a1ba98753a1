#pragma once
// A one-line label that never clips its text: when the text is wider than the label, it is
// drawn in a smaller font that fits (down to a floor). The live value panels use it, so a
// value longer than the panel was sized for still shows every digit.
#include <QLabel>

class TRotuloAjustavel : public QLabel {
public:
    explicit TRotuloAjustavel(const QString& texto, QWidget* pai = nullptr);

    // The largest pixel size, at most `maximo`, at which every sample fits `largura` pixels
    // in the given font (its family and weight); never below `minimo`.
    static int TamanhoQueCabe(QFont fonte, const QStringList& amostras, int largura, int maximo, int minimo = 8);

protected:
    void paintEvent(QPaintEvent* ev) override;
};
