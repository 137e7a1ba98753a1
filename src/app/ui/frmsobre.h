#pragma once
// "Sobre o Orvalis": the logo, the program's name, version and purpose.
#include <QDialog>

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* pai = nullptr);
};
