#pragma once
// TfrmCriterios: "Critério de Seleção", the dialog that edits the criterion of one column of
// the evaluations grid: the field (shown), the comparison and the value (upper case).
#include "browse/consulta.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmCriterios : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCriterios(QWidget* pai = nullptr);

    QLineEdit* cpCampo;     // disabled: the column's label
    QComboBox* cpCriterio;  // "Igual a" ... "Menor ou Igual que"
    QLineEdit* cpValor;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;
    QPushButton* btRemover;

    // How the dialog was closed (Cancelar also for Esc and the close box).
    TResultadoCriterio Resultado() const { return m_resultado; }

private:
    TResultadoCriterio m_resultado = TResultadoCriterio::Cancelar;
};
