#pragma once
// Entry box of the registers: upper case, limited to the size of its field.
#include <QLineEdit>

class TCampoMaiusculo : public QLineEdit {
    Q_OBJECT
public:
    explicit TCampoMaiusculo(int tamanho, QWidget* pai = nullptr);
};
