#pragma once
// Scripted answers for tests: every question is recorded; answers are taken in order.
// A question without a scripted answer gets the silent default and is marked unexpected.
#include "common/dialogos.h"

#include <QList>
#include <QVariant>
#include <functional>

struct TPerguntaRegistrada {
    QString tipo;  // "mensagem", "entrada", "abrir", "salvar", "pasta"
    QString titulo;
    QString texto;
    int botoes = 0;
    QString rotulo;  // a save dialog's filter; a folder dialog's explanatory text
};

class TDialogosRoteiro : public IDialogos {
public:
    TDialogosRoteiro();
    ~TDialogosRoteiro() override;  // reinstalls what was installed before

    // Next answers: a button for a message box, a text for a prompt or file dialog
    // (an empty text cancels it).
    void Responder(int botao) { m_respostas.append(QVariant(botao)); }
    void ResponderTexto(const QString& texto) { m_respostas.append(QVariant(texto)); }
    // A save dialog with file types: the name and the type chosen (1-based).
    void ResponderArquivo(const QString& nome, int tipo) { m_respostas.append(QVariant(QVariantList{nome, tipo})); }

    const QList<TPerguntaRegistrada>& Perguntas() const { return m_perguntas; }
    QStringList Textos() const;  // texts of every question asked, in order
    int Pendentes() const { return m_respostas.size(); }
    bool HouveInesperada() const { return m_inesperada; }
    void Limpar();

    // Runs while a question is "open", before it is answered: what the program's timers do
    // while the user takes a while to answer (a test calls their handlers here).
    std::function<void(const TPerguntaRegistrada&)> AoPerguntar;

    int Mensagem(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes, int padrao) override;
    bool Entrada(const QString& titulo, const QString& rotulo, QString* valor) override;
    QString AbrirArquivo(const QString& titulo, const QString& p, const QString& f) override;
    QString SalvarArquivo(const QString& titulo, const QString& p, const QString& f) override;
    QString EscolherPasta(const QString& titulo, const QString& pasta, const QString& texto) override;
    QString SalvarArquivoTipo(const QString& titulo, const QString& p, const QString& f, int* tipo,
                              const QString& sufixo) override;

private:
    QString ProximoTexto(const QString& tipo, const QString& titulo, const QString& texto);
    QList<QVariant> m_respostas;
    QList<TPerguntaRegistrada> m_perguntas;
    IDialogos* m_anterior = nullptr;
    bool m_inesperada = false;
};
