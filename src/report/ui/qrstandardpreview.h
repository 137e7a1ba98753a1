#pragma once
// The report preview window "Visualização de Relatório": pages through a report document,
// zooms, searches its texts, prints it and exports it as PDF. It is opened while the document
// is still being generated and follows the generation; the caller waits in Executar().
#include "report/previewrelatorio.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TDocumentoRelatorio;
class TVistaPagina;

class TQRStandardPreview : public QDialog {
    Q_OBJECT
public:
    explicit TQRStandardPreview(TDocumentoRelatorio& documento, QWidget* pai = nullptr);
    ~TQRStandardPreview() override;

    // Folder proposed by the PDF export (created when missing).
    void DefinirPastaExportacao(const QString& pasta) { m_pastaExportacao = pasta; }
    // The printers the platform reports and its default one (tests give their own).
    std::function<QStringList()> ListarImpressoras;
    std::function<QString()> ImpressoraPadrao;

    // Shows the window maximised and returns when it is closed.
    int Executar();

    // Tool bar
    QToolButton* ZoomFit;
    QToolButton* ZoomWidth;
    QToolButton* Zoom100;
    QToolButton* PrintSetup;
    QToolButton* btPrint;
    QToolButton* btExpPDF;
    QToolButton* ExitButton;
    // Side panel
    QTabBar* Tabs;
    QStackedWidget* pnAbas;
    QListWidget* ThumbGrid;
    QLineEdit* cpPesquisa;
    QToolButton* btPesquisar;
    QCheckBox* cpDiferMaMi;
    QListWidget* SearchResultBox;
    // Page view and navigation
    TVistaPagina* QRPreview;
    QWidget* pnPaginas;
    QToolButton* btFirst;
    QToolButton* btPrev;
    QLineEdit* cpPagNum;
    QLineEdit* cpTotalPag;
    QToolButton* btNext;
    QToolButton* btLast;
    // Status bar
    QLabel* lbProgresso;
    QLabel* lbInformacao;
    QLabel* lbTitulo;

    const TPreviewRelatorio& Logica() const { return m_logica; }
    QSplitter* Divisor() const { return m_divisor; }
    int LarguraPainel() const;

    // Actions (the buttons and keys call these).
    void IrParaPagina(int n);
    void Pesquisar();
    void ConfigurarImpressora();
    void Imprimir();
    void ExportarPdf();
    void SetaCima();
    void SetaBaixo();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void MontarTela();
    void Sincronizar();
    void VerificarImpressoras();
    void PaginaDisponivel(int n);
    void AtualizarMiniaturas();
    void DesenharProximaMiniatura();
    void CliqueAba(int indice);
    bool TeclaTratada(int tecla, Qt::KeyboardModifiers mods);

    TDocumentoRelatorio& m_doc;
    TPreviewRelatorio m_logica;
    QSplitter* m_divisor = nullptr;
    QString m_pastaExportacao;
    QPrinter m_impressora;
    int m_paginaExibida = 0;
    bool m_selecionandoMiniatura = false;
    int m_miniaturasDesenhadas = 0;
    int m_larguraMiniaturas = 0;
    bool m_miniaturaAgendada = false;
};
