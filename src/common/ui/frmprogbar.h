#pragma once
// Progress windows: TfrmProgBar, the small shared window created at start-up and borrowed by
// every long operation through IProgresso; TfrmProgBarMulti, the window of the export of
// several evaluations (a label above a bar that advances one step at a time).
#include "common/progresso.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

class TfrmProgBar : public QDialog, public IProgresso {
    Q_OBJECT
public:
    explicit TfrmProgBar(QWidget* pai = nullptr);

    QProgressBar* pbProgresso;

    // Placement before showing (the main window centres it over its work area).
    std::function<void(QWidget*)> Posicionar_;

    void Iniciar(const QString& titulo, int minimo, int maximo) override;
    void Posicionar(int posicao) override;
    void Fechar() override;
};

class TfrmProgBarMulti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgBarMulti(QWidget* pai = nullptr);

    QLabel* lbTexto;    // what is being exported
    QLabel* lbCriando;  // "Criando Pasta de trabalho", hidden until a workbook is created
    QProgressBar* pbProgresso;

    void Iniciar(int maximo);
    void Avancar();  // one step
    void MostrarCriando(bool mostrar);
};
