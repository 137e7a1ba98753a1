#pragma once
// TfrmConfCOM ("Comunicação"): the serial ports with their availability, the communication
// test and the confirmation of the interface's port. The behaviour lives in TConfCOM.
//
// The main window's action Comunicacao calls ExecutarComunicacao:
//
//   ConectarAcao(Comunicacao, [this] {
//       ExecutarComunicacao(this, Deteccao(), [this](bool l) { HabilitarAcoes(l); },
//                           [this](QWidget* d) { CentralizarDialogo(d); });
//   });
#include "link/confcom.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class TDeteccao;

class TfrmConfCOM : public QDialog {
    Q_OBJECT
public:
    // `conf` is not owned and outlives the window.
    explicit TfrmConfCOM(TConfCOM& conf, QWidget* pai = nullptr);

    // Fills the list now (the window does it on its first showing).
    void Preencher();
    TConfCOM& Conf() { return m_conf; }

    QLabel* lbInstrucao = nullptr;
    QLabel* stLocalizando = nullptr;
    QTreeWidget* lbPortas = nullptr;
    QLabel* lbNota = nullptr;
    QLabel* lbPermissao = nullptr;  // shown when a port is closed for lack of permission
    QPushButton* btTeste = nullptr;
    QPushButton* btConfirmar = nullptr;
    QPushButton* btCancelar = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    // A port chosen with the keyboard in the list counts as a click on it.
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Atualizar();

    TConfCOM& m_conf;
    bool m_preenchido = false;
};

// The action Comunicacao: busy cursor, the dialog placed by `posicionar` and shown modally,
// then the chosen port taken over (see ExecutarComunicacaoCore). True when confirmed.
bool ExecutarComunicacao(QWidget* pai, TDeteccao& deteccao, const std::function<void(bool)>& habilitarAcoes,
                         const std::function<void(QWidget*)>& posicionar);
