#pragma once
// TfrmConsulta: "Consulta", the evaluation browser. Two linked grids over the data module's
// tables (the evaluations that pass the column criteria; the jumps of the current one), the
// criteria dialog on the evaluations' column titles, the height chart on the jumps' column
// titles, select all, delete, recalculation of powers, text export. The logic lives in
// TConsulta; this window keeps the grids, the buttons and the selection rule.
#include "browse/consulta.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;
class TfrmDM;
class TfrmVisuGrafico;
class TModeloAvaliacoes;
class TModeloSaltos;

class TfrmConsulta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsulta(TfrmDM& dm, QWidget* pai = nullptr);
    ~TfrmConsulta() override;

    TConsulta& Consulta() { return m_consulta; }
    // The numbers of the selected evaluations, in table order.
    QList<int> AvaliacoesSelecionadas() const;
    // Selected evaluations counted up to 2 (the selection rule needs no more).
    int ContarSelecionadas() const;
    // Applies the selection rule to the buttons.
    void AplicarRegraSelecao();
    TfrmVisuGrafico* VisuGrafico() const { return m_visu; }
    // Placement of the criteria dialog (the main window centres it over its work area).
    std::function<void(QWidget*)> Posicionar;
    // Runs the criteria dialog; a test replaces it to answer without a window.
    // Arguments: the dialog, ready to show. Returns the dialog's exec() result.
    std::function<int(class TfrmCriterios*)> ExecutarCriterios;
    // Runs the history window; a test replaces it to look at the window without a loop.
    std::function<int(class TfrmHistoricoAvaliado*)> ExecutarHistorico;
    // Runs the group report; a test replaces it to look at the window without a loop.
    std::function<int(class TfrmRelatorioGrupo*)> ExecutarRelatorioGrupo;

    QLabel* lbAvaliacoes;
    QToolButton* btImprimir;
    QToolButton* btExpExcel;
    QToolButton* btExpTxt;
    QToolButton* btFechar;
    QTableView* dbAvaliacoes;
    QPushButton* btSelecionarTodas;
    QPushButton* btExcluirAvaliacao;
    QSplitter* Splitter;
    QLabel* lbResultados;
    QTableView* dbResultados;
    QPushButton* btEditarDados;
    QPushButton* btHistorico;
    QPushButton* btRelatorioGrupo;
    QLabel* lbResumo;  // summary statistics of the current evaluation's jumps

public slots:
    // Printing of the current evaluation (wired by the printed reports).
    void btImprimirClick();
    // Workbook export of the selected evaluations (wired by the workbook export).
    void btExpExcelClick();
    void btExpTxtClick();
    void btFecharClick();
    void dbAvaliacoesTitleClick(int coluna);
    void dbResultadosTitleClick(int coluna);
    void SelecionarTodas();
    void btExcluirAvaliacaoClick();
    void btEditarDadosClick();
    // The history of the current evaluation's athlete (also a double click on the name).
    void btHistoricoClick();
    // The group report on the current evaluation's group and jump type.
    void btRelatorioGrupoClick();
    // The summary line of the current evaluation, at once.
    void AtualizarResumo();

protected:
    void showEvent(QShowEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void MontarTela();
    void AjustarColunas();
    void SincronizarAtual();
    void CorrenteMudou(int linha);

    TConsulta m_consulta;
    TfrmDM& m_dm;
    TModeloAvaliacoes* m_modeloAvaliacoes = nullptr;
    TModeloSaltos* m_modeloSaltos = nullptr;
    TfrmVisuGrafico* m_visu = nullptr;
    bool m_colunasAjustadas = false;
    bool m_resumoPendente = false;
};
