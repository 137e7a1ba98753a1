#pragma once
// What the two countdown dialogs of a run share: the face (picture, the title "Tempo
// Restante", the large time label, a small OK button and "Cancelar"), the count, which beeps
// during the last five seconds and at zero, discards what the interface sends meanwhile and
// presses OK at zero, and the question before "Cancelar" interrupts the run (the count stands
// still while the question waits).
#include "measure/controlecontagem.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class TfrmContagem : public QDialog {
    Q_OBJECT
public:
    // Seconds to count; shows them in full without a beep. The timer stays off.
    void DefinirSegundos(int segundos);
    int Restante() const { return m_contagem.Restante(); }

    // Closes the dialog while it is shown, without a question (the run ended meanwhile).
    void FecharPorEncerramento();

    QPushButton* btOK = nullptr;
    QPushButton* btCancelar = nullptr;

public slots:
    void btCancelarClick();
    // Esc and the close button ask like "Cancelar".
    void reject() override;

protected:
    // `nomeTempo` is the time label's object name; `descartar` drops the port's pending bytes.
    TfrmContagem(const QString& titulo, const QString& nomeTempo, std::function<void()> descartar, QWidget* pai);

    // One second of the timer: counts down, shows the time and presses OK at zero.
    void Segundo();
    // "Cancelar" was answered with yes: the dialog closes or has closed with Cancel.
    bool Confirmado() const { return m_confirmado; }

    QLabel* m_tempo = nullptr;
    QTimer* m_segundo = nullptr;  // one second, off until the run switches it on

private:
    TContagemRegressiva m_contagem;
    bool m_confirmado = false;
    bool m_encerradoPelaColeta = false;
    bool m_perguntando = false;
};
