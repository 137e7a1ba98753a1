#pragma once
// One worksheet to be written: its name, the cells written into it (value and type), the
// formats applied to ranges and the columns whose widths are fitted. The same sheet is written
// into a new workbook (TEscritorPastaNova) or into a template's data sheet (TEscritorModelo).
// Rows and columns count from 1 (A = column 1).
#include <QString>
#include <QVector>

struct TValorCelula {
    enum Tipo : unsigned char {
        Intocada,  // never written: a template keeps what it holds
        Vazia,     // written empty: a template's value there is cleared, its format kept
        Texto,
        Inteiro,
        Numero,
    };
    Tipo tipo = Intocada;
    QString texto;
    double numero = 0;
};

// Formats of one cell, added range by range (a later range only adds to an earlier one).
struct TFormatoCelula {
    bool girar90 = false;      // text rotated 90 degrees (reads upwards)
    bool centralizar = false;  // horizontally centred
    bool negrito = false;
    QString codigoNumero;  // number format code in invariant notation ("#,##0.00")
    bool Vazio() const { return !girar90 && !centralizar && !negrito && codigoNumero.isEmpty(); }
    bool operator==(const TFormatoCelula& o) const
    {
        return girar90 == o.girar90 && centralizar == o.centralizar && negrito == o.negrito
               && codigoNumero == o.codigoNumero;
    }
};

struct TCelula {
    TValorCelula valor;
    TFormatoCelula formato;
};

class TPlanilha {
public:
    QString nome;
    // The target sheet is emptied (values and formats) before the cells are written;
    // only meaningful for a template's data sheet.
    bool limparAntes = false;

    void EscreverTexto(int linha, int coluna, const QString& texto);
    void EscreverInteiro(int linha, int coluna, qint64 valor);
    void EscreverNumero(int linha, int coluna, double valor);
    void EscreverVazio(int linha, int coluna);
    // Every cell of the range written empty.
    void EscreverVazios(int linha1, int coluna1, int linha2, int coluna2);

    void Girar90(int linha1, int coluna1, int linha2, int coluna2);
    void Centralizar(int linha1, int coluna1, int linha2, int coluna2);
    void Negrito(int linha1, int coluna1, int linha2, int coluna2);
    void FormatoNumero(int linha1, int coluna1, int linha2, int coluna2, const QString& codigo);

    // Columns coluna1..coluna2 get widths fitted to the texts of rows linha1..linha2, as shown
    // (numbers in their format). A column with nothing to fit keeps its width.
    void AjustarColunas(int coluna1, int coluna2, int linha1, int linha2);

    int Linhas() const { return m_linhas.size(); }
    int Colunas() const { return m_colunas; }
    // nullptr when nothing was written or formatted there.
    const TCelula* Celula(int linha, int coluna) const;

    // Fitted widths (character units of the default font); a column not fitted has none.
    struct TLargura {
        int coluna;
        double largura;
    };
    const QVector<TLargura>& Larguras() const { return m_larguras; }

    // Heights (points) of the rows holding rotated texts, tall enough for the longest one;
    // other rows keep the default height.
    struct TAltura {
        int linha;
        double pontos;
    };
    QVector<TAltura> AlturasLinhas() const;

    // The text a cell shows: texts as they are, numbers in their format code with the
    // program's decimal comma.
    static QString TextoExibido(const TCelula& c);

private:
    TCelula& Obter(int linha, int coluna);
    template <typename F>
    void ParaFaixa(int l1, int c1, int l2, int c2, F f);
    QVector<QVector<TCelula>> m_linhas;  // [linha-1][coluna-1]
    int m_colunas = 0;
    QVector<TLargura> m_larguras;
};

// Text as it may be stored in a workbook: characters XML cannot hold are dropped.
QString TextoParaPlanilha(const QString& texto);
