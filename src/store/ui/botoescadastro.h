#pragma once
// What the athlete and group edit dialogs share: the size of a bound field, the read-only
// code box and the form laid out above the Inserir/Cancelar row.
class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TTabela;

// The longest text field `campo` of `t` takes (0 when the table has no such field).
int TamanhoCampo(const TTabela& t, const char* campo);

// The code box: read-only, out of the focus chain.
QLineEdit* CampoCodigo(QWidget* pai);

struct TBotoesCadastro {
    QPushButton* confirmar;
    QPushButton* cancelar;  // rejects the dialog (Escape as well)
};

// Lays `formulario` out in `d` above the row of its confirm and cancel buttons and makes the
// dialog `largura` wide. The caller connects the confirm button.
TBotoesCadastro MontarCadastro(QDialog* d, QFormLayout* formulario, int largura);
