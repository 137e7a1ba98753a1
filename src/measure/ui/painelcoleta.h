#pragma once
// TPainelColeta: the run's display, owned by the run (TColetaPrincipal) and placed by the
// main window in its work area: the results grid, the five live value panels, the live chart
// and, on the right edge, the log panel with its "Limpar" and "Salvar" buttons.
//
//   auto* painel = new TPainelColeta;
//   principal.ColocarAreaColeta(painel);
//   painel->Mostrar(logar);  // values back to zero, the log panel only when `logar`
#include <QList>
#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTableView;

class TPainelColeta : public QWidget {
    Q_OBJECT
public:
    explicit TPainelColeta(QWidget* pai = nullptr);

    QFrame* pnResultados = nullptr;
    QTableView* grdResultados = nullptr;  // the run's results table model goes here
    QFrame* pnTempoSolo = nullptr;
    QFrame* pnTempoAr = nullptr;
    QFrame* pnPotenciaW = nullptr;
    QFrame* pnPotenciaWKg = nullptr;
    QFrame* pnAltura = nullptr;
    QLabel* instTempoSolo = nullptr;
    QLabel* instTempoAr = nullptr;
    QLabel* instPotenciaW = nullptr;
    QLabel* instPotenciaWKg = nullptr;
    QLabel* instAltura = nullptr;
    QLabel* instErro = nullptr;
    QFrame* pnGfc = nullptr;
    QLabel* imGfc01 = nullptr;  // the live chart image; sized to pnGfc
    QFrame* pnLog = nullptr;
    QPlainTextEdit* mmLog = nullptr;

    // The values back to zero, the log panel shown (and enabled) only when `logar`, the
    // panels laid out for the width left.
    void Mostrar(bool logar);

    // Log panel buttons.
    void LimparLog();
    void SalvarLog();

signals:
    void Redimensionado();  // after the live panels were laid out again

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    QFrame* CriarPainelValor(const QString& titulo, QLabel** valor);
    void LayoutPaineis();

    QWidget* m_area = nullptr;  // grid, panels and chart; the log panel beside it
    QList<QFrame*> m_paineisValor;
};
