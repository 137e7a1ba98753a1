#pragma once
// The real dialogs: QMessageBox, QInputDialog and QFileDialog, parented to the main window.
#include "common/dialogos.h"

class QWidget;

class TDialogosQt : public IDialogos {
public:
    explicit TDialogosQt(QWidget* pai = nullptr) : m_pai(pai) {}
    void DefinirPai(QWidget* pai) { m_pai = pai; }

    int Mensagem(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes, int padrao) override;
    bool Entrada(const QString& titulo, const QString& rotulo, QString* valor) override;
    QString AbrirArquivo(const QString& titulo, const QString& p, const QString& f) override;
    QString SalvarArquivo(const QString& titulo, const QString& p, const QString& f) override;
    QString EscolherPasta(const QString& titulo, const QString& pasta, const QString& texto) override;
    QString SalvarArquivoTipo(const QString& titulo, const QString& p, const QString& f, int* tipo,
                              const QString& sufixo) override;

    // The parent of a message box: the modal dialog open now, else the main window.
    QWidget* PaiDaCaixa() const;

private:
    QWidget* m_pai;
};
