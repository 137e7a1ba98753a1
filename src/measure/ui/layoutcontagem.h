#pragma once
// The common face of the two countdown dialogs: picture, the title "Tempo Restante", the
// large time label, a small OK button and "Cancelar".
class QDialog;
class QLabel;
class QPushButton;

struct TFaceContagem {
    QLabel* tempo = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancelar = nullptr;
};

TFaceContagem MontarFaceContagem(QDialog* dialogo);
