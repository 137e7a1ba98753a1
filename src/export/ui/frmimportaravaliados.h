#pragma once
// TfrmImportarAvaliados: Cadastros › "Importar Avaliados…". Shows the roster read from a file:
// which register field each column fills (a list per column, matched from its heading, which
// the user may change or set to ignore) and every row with its outcome; "Importar" writes the
// new rows in one transaction, "Cancelar" (or Esc) writes nothing. A group may be chosen: it
// is remembered as the group a new evaluation starts on, nothing else. The logic lives in
// export/importaravaliados.
#include "export/importaravaliados.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TfrmDM;

class TfrmImportarAvaliados : public QDialog {
    Q_OBJECT
public:
    TfrmImportarAvaliados(TfrmDM& dm, const TTabelaImportada& tabela, const QString& arquivo,
                          const QDate& hoje = QDate::currentDate(), QWidget* pai = nullptr);

    const QVector<TLinhaImportada>& Linhas() const { return m_linhas; }
    int Gravadas() const { return m_gravadas; }
    // "N novos, N já cadastrados, N recusados"
    QString TextoContagem() const;

    QLabel* lbArquivo;
    QVector<QComboBox*> cbCampos;  // one per column of the file
    QTableWidget* grLinhas;
    // A group the next new evaluations start on (remembered only when athletes are imported).
    QComboBox* cbGrupo;
    QLabel* lbContagem;
    QPushButton* btImportar;
    QPushButton* btCancelar;

public slots:
    // Judges the rows again with the columns' fields as chosen.
    void Julgar();
    void btImportarClick();

private:
    TfrmDM& m_dm;
    TTabelaImportada m_tabela;
    QDate m_hoje;
    QVector<TLinhaImportada> m_linhas;
    int m_gravadas = 0;
};

// Asks for the file, reads it and runs the window. True when athletes were written.
bool ImportarAvaliados(TfrmDM& dm, const QString& pastaInicial, QWidget* pai);
