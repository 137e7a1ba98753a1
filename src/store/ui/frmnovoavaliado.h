#pragma once
// TfrmNovoAvaliado: the athlete edit dialog over the row of tbAvaliados being appended or
// edited. The caller sets the caption and the confirm button's text, shows it and posts the
// row on confirmation (cancels it otherwise); confirming writes every box into the row.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TTabela;
class TCampoMaiusculo;

class TfrmNovoAvaliado : public QDialog {
    Q_OBJECT
public:
    TfrmNovoAvaliado(TTabela& tabela, QWidget* pai = nullptr);

    QLineEdit* cpAvaliado;
    TCampoMaiusculo* cpNome;
    TCampoMaiusculo* cpApelido;
    QLineEdit* cpNascimento;
    QComboBox* cpSexo;
    TCampoMaiusculo* cpModalidade;
    TCampoMaiusculo* cpPosicao;
    TCampoMaiusculo* cpObservacao;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    // Fills the bound boxes from the row (birth date and sex are set by the caller).
    void CarregarLinha();
    void DefinirData(const QString& texto);  // "dd/mm/yyyy" or blank
    QString TextoData() const;               // the box as shown ("  /  /    " when blank)

public slots:
    void btConfirmarClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    TTabela& m_tabela;
};
