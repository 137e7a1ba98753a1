#pragma once
// Whole-number box: a value set or typed outside its range is brought to the nearest bound
// when the box is left or set; a text that is not a whole number counts as the minimum.
#include <QSpinBox>

class TCaixaInteiro : public QSpinBox {
    Q_OBJECT
public:
    TCaixaInteiro(int minimo, int maximo, QWidget* pai = nullptr);

protected:
    QValidator::State validate(QString& texto, int& pos) const override;
    int valueFromText(const QString& texto) const override;
    void fixup(QString& texto) const override;
};
