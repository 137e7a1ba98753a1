#pragma once
// Entry box of the registers: upper case, limited to the size of its field.
#include <QLineEdit>

class TCampoMaiusculo : public QLineEdit {
    Q_OBJECT
public:
    explicit TCampoMaiusculo(int tamanho, QWidget* pai = nullptr);
};

// Enter moves the focus to the next control in every box of the dialog it is installed on.
class QObject;
bool EnterParaProximo(QObject* obj, class QEvent* ev);
