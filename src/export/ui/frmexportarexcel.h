#pragma once
// TfrmExportarExcel: the export of the evaluations selected in the browser to workbooks. The
// user picks a model (a new blank workbook, one single workbook for all, or one of the
// templates of the templates folder) and "Exportar" asks for the file or folder and writes.
// The rules live in TExportarExcel; this window shows them.
//
// The browser's Excel button:
//   ExportarAvaliacoesExcel(dm, numerosSelecionados, this, posicionar);
#include "export/exportarexcel.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class TfrmDM;

class TfrmExportarExcel : public QDialog {
    Q_OBJECT
public:
    TfrmExportarExcel(const QList<int>& avaliacoes, TLeitorAvaliacao ler, QWidget* pai = nullptr);

    // Shows the dialog until the export ends or the user gives up. A cancelled file or
    // folder dialog brings the model list back. Returns the last outcome (Cancelada when the
    // dialog itself was closed).
    TResultadoExportacao Executar();

    TExportarExcel& Logica() { return m_logica; }

    QLabel* lbTitulo;
    QLabel* lbModelo;
    QListWidget* lvModelos;
    QPushButton* btExportar;
    QPushButton* btCancelar;

    std::function<void(QWidget*)> Posicionar;  // placement before each showing

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lvModelosClick();
    void btExportarClick();
    TExportarExcel m_logica;
};

// The browser's Excel button: nothing selected gives "Ao menos uma Avaliação precisa estar
// selecionada!"; otherwise the dialog for `avaliacoes` (numbers, in the browser's order).
// `posicionar` places the dialog and the progress windows (over the main window).
void ExportarAvaliacoesExcel(TfrmDM& dm, const QList<int>& avaliacoes, QWidget* pai = nullptr,
                             const std::function<void(QWidget*)>& posicionar = {});
