#pragma once
// A file written under a temporary name beside its target and renamed into place only when
// complete: a failure never leaves a half-written file and never destroys the file that was
// there before.
#include <QString>

class TArquivoDestino {
public:
    explicit TArquivoDestino(const QString& destino);
    ~TArquivoDestino();  // removes the temporary file unless it was put in place
    TArquivoDestino(const TArquivoDestino&) = delete;
    TArquivoDestino& operator=(const TArquivoDestino&) = delete;

    // False (with the reason) when no temporary file can be made beside the target.
    bool Preparar(QString* erro);
    const QString& Temporario() const { return m_temporario; }
    // Replaces the target with the temporary file in one step.
    bool Confirmar(QString* erro);

private:
    QString m_destino;
    QString m_temporario;
    bool m_confirmado = false;
};
