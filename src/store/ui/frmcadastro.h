#pragma once
// The registers of athletes (TfrmCadAvaliados, "Cadastro de Avaliados") and groups
// (TfrmCadGrupos, "Cadastro de Grupos"): a read-only grid of the table and the buttons
// Inserir, Alterar, Excluir, Localizar, Localizar Próximo and Fechar, with the grid keys
// Enter (alter), Insert, Delete, F3 (find) and Ctrl+F3 (find next).
#include "store/cadastro.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QTableView;
class TModeloTabela;
class TfrmNovoAvaliado;
class TfrmNovoGrupo;

class TfrmCadastro : public QDialog {
    Q_OBJECT
public:
    TfrmCadastro(TfrmDM& dm, TTipoCadastro tipo, QWidget* pai);
    ~TfrmCadastro() override;

    QTableView* grdCadastro;
    QPushButton* btInserir;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btLocalizar;
    QPushButton* btLocalizarProximo;
    QPushButton* btFechar;

    TCadastro& Cadastro() { return m_cadastro; }
    // Places the edit dialog (the main window centres it over its work area).
    std::function<void(QWidget*)> Posicionar;

    void AtualizarBotoes();

public slots:
    void Inserir();
    void Alterar();
    void Excluir();
    void Localizar();
    void LocalizarProximo();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    // The edit dialog over the current row; `inserindo` chooses caption and button.
    virtual bool Editar(bool inserindo) = 0;
    void PosicionarEdicao(QWidget* w);

private:
    void SincronizarGrade();
    void AjustarColunas(bool soAlargar = false);
    bool m_colunasAjustadas = false;
    TCadastro m_cadastro;
    TModeloTabela* m_modelo = nullptr;
};

class TfrmCadAvaliados : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadAvaliados(TfrmDM& dm, QWidget* pai = nullptr);
    ~TfrmCadAvaliados() override;
    TfrmNovoAvaliado* frmNovoAvaliado;
    // Tests answer the edit dialog through this instead of showing it modally.
    std::function<bool(TfrmNovoAvaliado&)> ExecutarEdicao;

protected:
    bool Editar(bool inserindo) override;
};

class TfrmCadGrupos : public TfrmCadastro {
    Q_OBJECT
public:
    explicit TfrmCadGrupos(TfrmDM& dm, QWidget* pai = nullptr);
    ~TfrmCadGrupos() override;
    TfrmNovoGrupo* frmNovoGrupo;
    std::function<bool(TfrmNovoGrupo&)> ExecutarEdicao;

protected:
    bool Editar(bool inserindo) override;
};
