#pragma once
// "Parâmetros": the run parameters read from the configuration file when the dialog opens
// and written back, key by key, on "Confirmar".
#include "app/parametros.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCaixaInteiro;

class TfrmParametros : public QDialog {
    Q_OBJECT
public:
    explicit TfrmParametros(QWidget* pai = nullptr);

    TCaixaInteiro* cpDuracao;
    TCaixaInteiro* cpNumSaltos;
    TCaixaInteiro* cpIntervalo;
    QLineEdit* cpAltMin;
    QLineEdit* cpAltMax;
    QCheckBox* cpExibirAvisos;
    TCaixaInteiro* cpTempoRegressivo;
    QRadioButton* cpSistemaTapete;
    QRadioButton* cpSistemaOptico;
    QRadioButton* cpCalculoPotenciaAltura;
    QRadioButton* cpCalculoPotenciaTempo;
    QRadioButton* cpIniSobre;
    QRadioButton* cpIniFora;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    // The values as the boxes hold them now.
    TValoresParametros Valores() const;

public slots:
    void btConfirmarClick();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Carregar(const TValoresParametros& v);
    int m_sistema = 0;
    int m_calculo = 0;
    int m_inicio = 0;
};
