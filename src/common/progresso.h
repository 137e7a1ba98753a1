#pragma once
// Progress of a long operation. The program shows it in the shared progress window
// (TfrmProgBar); without a window (tests, command line) nothing is shown.
#include <QString>

class IProgresso {
public:
    virtual ~IProgresso() = default;
    virtual void Iniciar(const QString& titulo, int minimo, int maximo) = 0;
    virtual void Posicionar(int posicao) = 0;
    virtual void Fechar() = 0;
    // A display that offers Cancelar while `permitir` (between Iniciar and Fechar); the
    // operation asks Cancelado() between its steps. Without a window nothing is cancelled.
    virtual void PermitirCancelar(bool /*permitir*/) {}
    virtual bool Cancelado() const { return false; }
};

// The installed progress display (never null).
IProgresso& Progresso();
IProgresso* InstalarProgresso(IProgresso* p);
