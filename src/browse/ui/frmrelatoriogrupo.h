#pragma once
// TfrmRelatorioGrupo: "Relatório do Grupo", each athlete's latest evaluation of a group in a
// period, ranked by best height, as a table and a bar chart with the group's mean; printed
// through the report preview (which also saves the PDF), exported as a text file and as a
// workbook. Changing the group, the type or a date reads the report again. The logic lives
// in TRelatorioGrupo.
#include "browse/relatoriogrupo.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QDateEdit;
class QLabel;
class QSplitter;
class QTableView;
class QToolButton;
class TfrmDM;
class TModeloGrupo;
class TVistaGraficoGrupo;

class TfrmRelatorioGrupo : public QDialog {
    Q_OBJECT
public:
    // Opens on group `grupo` (the first group when it is not registered), jump type `tipo`
    // (all types when it is not) and the 30 days up to `hoje`.
    TfrmRelatorioGrupo(TfrmDM& dm, int grupo, int tipo, const QDate& hoje, QWidget* pai = nullptr);

    const TRelatorioGrupo& Relatorio() const { return m_relatorio; }
    // Folder the save dialogs start in.
    QString PastaInicial;

    QLabel* lbTitulo;
    QComboBox* cbGrupo;
    QComboBox* cbTipo;
    QDateEdit* edDe;
    QDateEdit* edAte;
    QToolButton* btImprimir;
    QToolButton* btTexto;
    QToolButton* btExcel;
    QToolButton* btFechar;
    TVistaGraficoGrupo* imGrafico;
    QTableView* dbGrupo;
    QLabel* lbEstatisticas;
    QSplitter* Splitter;

public slots:
    void Atualizar();
    void btImprimirClick();
    void btTextoClick();
    void btExcelClick();

private:
    void MontarTela();
    QString ArquivoProposto(const QString& extensao) const;

    TfrmDM& m_dm;
    TRelatorioGrupo m_relatorio;
    TModeloGrupo* m_modelo = nullptr;
};

// The chart control: draws the group's bar chart at its own size.
class TVistaGraficoGrupo : public QWidget {
    Q_OBJECT
public:
    explicit TVistaGraficoGrupo(QWidget* pai = nullptr);
    void DefinirGrafico(const TGraficoBarrasH& g);
    const QImage& Imagem();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    TGraficoBarrasH m_grafico;
    QImage m_imagem;
    bool m_valida = false;
};

// Opens the window over `pai` and returns when it closes.
void MostrarRelatorioGrupo(TfrmDM& dm, int grupo, int tipo, QWidget* pai);
