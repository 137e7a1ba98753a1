#pragma once
// Start dialog of a run: waits until the interface is recognised and the evaluator presses
// "Iniciar". Its 500 ms timer follows the main window's LED (the status timer keeps running
// while it is open).
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class TfrmInicio : public QDialog {
    Q_OBJECT
public:
    // `estadoLed` returns the main window's LED: 0 none, 1 green, 2 yellow, 3 red, 4 grey.
    explicit TfrmInicio(std::function<int()> estadoLed, QWidget* pai = nullptr);

    QLabel* lbInterface = nullptr;
    QLabel* imSensor = nullptr;
    QPushButton* btIniciar = nullptr;
    QPushButton* btCancelar = nullptr;
    QTimer* tmMiniSensor = nullptr;

public slots:
    void tmMiniSensorTimer();
    void btCancelarClick();
    // Escape and the window's close button go through the same question as "Cancelar".
    void reject() override;

protected:
    // The interface's state is read once when the dialog appears, so the label never shows
    // its design-time text.
    void showEvent(QShowEvent* ev) override;

private:
    std::function<int()> m_estadoLed;
    bool m_confirmado = false;
};
