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
};

// The installed progress display (never null).
IProgresso& Progresso();
IProgresso* InstalarProgresso(IProgresso* p);
