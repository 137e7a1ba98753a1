#pragma once
// Progress windows: TfrmProgBar, the small shared window created at start-up and borrowed by
// every long operation through IProgresso; TfrmProgBarMulti, the window of the export of
// several evaluations (a label above a bar that advances one step at a time).
#include "common/progresso.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgBar : public QDialog, public IProgresso {
    Q_OBJECT
public:
    explicit TfrmProgBar(QWidget* pai = nullptr);

    QProgressBar* pbProgresso;
    QPushButton* btCancelar;  // shown while the operation may be cancelled

    // Placement before showing (the main window centres it over its work area).
    std::function<void(QWidget*)> Posicionar_;

    void Iniciar(const QString& titulo, int minimo, int maximo) override;
    void Posicionar(int posicao) override;
    void Fechar() override;
    // While cancelling is allowed the window is modal, its Cancelar (and Esc) mark the
    // operation cancelled, and each step lets that click through.
    void PermitirCancelar(bool permitir) override;
    bool Cancelado() const override { return m_cancelado; }

protected:
    void reject() override;

private:
    bool m_cancelado = false;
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
