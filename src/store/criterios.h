#pragma once
// The filter criteria list of the evaluations: ordered name=value entries, at most one per
// name (names compare without regard to case). Name = "tbAvaliacoes" + field name
// (tbAvaliacoesNomeAval); value = one operator digit followed by the operand:
//   0 equal, 1 begins with, 2 contains, 3 greater or equal, 4 less or equal.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TCriterios {
public:
    QString Valor(const QString& nome) const;  // empty when absent
    bool Contem(const QString& nome) const;
    // Stores the value for the name (replacing an earlier one); an empty value removes it.
    void Definir(const QString& nome, const QString& valor);
    // "nome=valor", as the command line and the browser keep it; false without '='.
    bool DefinirEntrada(const QString& entrada);
    void Remover(const QString& nome);
    void Limpar()
    {
        m_itens.clear();
        ++m_revisao;
    }
    bool Vazia() const { return m_itens.isEmpty(); }
    int Quantidade() const { return m_itens.size(); }
    QString Nome(int i) const { return m_itens.at(i).first; }
    QStringList Entradas() const;  // "nome=valor" in order
    // Grows with every change of the list (readers keep derived data by it).
    int Revisao() const { return m_revisao; }

private:
    QVector<QPair<QString, QString>> m_itens;
    int m_revisao = 0;
};

// Display names of the criteria captions, by operator digit.
QStringList CaptionsCriterios();  // "Igual a", "Inicia com", "Contem", ...
