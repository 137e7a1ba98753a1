#pragma once
// TfrmHistoricoAvaliado: "Histórico do Avaliado", every stored evaluation of one athlete in
// date order, as a table and as the chart of best and mean height, narrowed to one jump type
// by a list. The chart is copied to the clipboard, saved as PNG or JPEG and printed (with
// the table) through the report preview. The logic lives in THistoricoAvaliado.
#include "browse/historicoavaliado.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QSplitter;
class QTableView;
class QToolButton;
class TfrmDM;
class TModeloHistorico;
class TVistaGraficoHistorico;

class TfrmHistoricoAvaliado : public QDialog {
    Q_OBJECT
public:
    // Reads the athlete's history; Carregado() tells whether that worked (the message is in
    // Erro(); the caller shows it and does not open the window). It opens on jump type `tipo`
    // when the athlete has it (the type of the evaluation it was opened from), else on all.
    TfrmHistoricoAvaliado(TfrmDM& dm, int avaliado, int tipo = TODOS_OS_TIPOS, QWidget* pai = nullptr);

    bool Carregado() const { return m_carregado; }
    QString Erro() const { return m_erro; }
    const THistoricoAvaliado& Historico() const { return m_historico; }
    // The jump type shown (TODOS_OS_TIPOS for all).
    int TipoAtual() const;
    // The chart as drawn at the chart control's size.
    QImage ImagemGrafico() const;
    // Folder the save dialog starts in.
    QString PastaInicial;

    QLabel* lbTitulo;
    QLabel* lbAvaliado;
    QComboBox* cbTipo;
    QToolButton* btImprimir;
    QToolButton* btAreaTransf;
    QToolButton* btSalvar;
    QToolButton* btFechar;
    TVistaGraficoHistorico* imGrafico;
    QTableView* dbHistorico;
    QSplitter* Splitter;

public slots:
    void cbTipoChange();
    void btImprimirClick();
    void btAreaTransfClick();
    void btSalvarClick();

private:
    void MontarTela();

    TfrmDM& m_dm;
    THistoricoAvaliado m_historico;
    TModeloHistorico* m_modelo = nullptr;
    bool m_carregado = false;
    QString m_erro;
};

// The chart control: draws the history chart at its own size whenever it is resized or
// given other rows.
class TVistaGraficoHistorico : public QWidget {
    Q_OBJECT
public:
    explicit TVistaGraficoHistorico(QWidget* pai = nullptr);
    void DefinirLinhas(const QVector<TLinhaHistorico>& linhas, const QString& titulo = QString());
    const QString& Titulo() const { return m_titulo; }
    const QImage& Imagem();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QVector<TLinhaHistorico> m_linhas;
    QString m_titulo;
    QImage m_imagem;
    bool m_valida = false;
};
