#pragma once
// INI profile file read and written key by key. Section and key names compare without
// regard to case. A write changes only that key's line (or appends the key to its section,
// or appends the section); every other line stays byte for byte. The new text is written
// under a temporary name and renamed over the old file, so a crash never truncates it.
// Nothing is cached: every call opens the file again.
#include <QString>

class TIniArquivo {
public:
    explicit TIniArquivo(const QString& caminho);

    const QString& Caminho() const { return m_caminho; }

    QString LerTexto(const QString& secao, const QString& chave, const QString& padrao) const;
    // Integer in decimal; the default when absent or not a number.
    int LerInteiro(const QString& secao, const QString& chave, int padrao) const;
    // True when the text is a non-zero integer; the default when absent or not a number.
    bool LerLogico(const QString& secao, const QString& chave, bool padrao) const;
    bool ExisteChave(const QString& secao, const QString& chave) const;

    // Each returns false (and leaves the file as it was) when it cannot be written.
    bool GravarTexto(const QString& secao, const QString& chave, const QString& valor);
    bool GravarInteiro(const QString& secao, const QString& chave, int valor);
    bool GravarLogico(const QString& secao, const QString& chave, bool valor);

private:
    bool Procurar(const QString& secao, const QString& chave, QString* valor) const;
    QString m_caminho;
};
