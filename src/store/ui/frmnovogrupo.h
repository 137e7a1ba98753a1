#pragma once
// TfrmNovoGrupo: the group edit dialog over the row of tbGrupos being appended or edited.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TTabela;
class TCampoMaiusculo;

class TfrmNovoGrupo : public QDialog {
    Q_OBJECT
public:
    TfrmNovoGrupo(TTabela& tabela, QWidget* pai = nullptr);

    QLineEdit* cpGrupo;
    TCampoMaiusculo* cpNome;
    TCampoMaiusculo* cpTemporada;
    TCampoMaiusculo* cpObservacao;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    void CarregarLinha();

public slots:
    void btConfirmarClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    TTabela& m_tabela;
};
