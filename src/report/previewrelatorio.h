#pragma once
// The rules of the report preview window, without the window: the current page and the
// pages generated so far, the navigation buttons, the page-number box, the arrow-key steps,
// the zoom scale, the progress text, the side-panel tabs and the search result lines.
// TQRStandardPreview (ui/) shows what this decides.
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

struct TBotoesNavegacao {
    bool primeira = false;  // btFirst
    bool anterior = false;  // btPrev
    bool proxima = true;    // btNext
    bool ultima = true;     // btLast
    bool operator==(const TBotoesNavegacao& o) const
    {
        return primeira == o.primeira && anterior == o.anterior && proxima == o.proxima && ultima == o.ultima;
    }
};

enum class TModoZoom { Pagina, Largura, Percentual };

class TPreviewRelatorio {
public:
    static constexpr int PASSO_VERTICAL = 43;    // px, arrow keys and the wheel
    static constexpr int PASSO_HORIZONTAL = 52;  // px
    static constexpr int LARGURA_PAINEL = 195;   // side panel open
    static constexpr int LARGURA_ABAS = 24;      // side panel collapsed to its tabs

    // ---- Pages ----
    int Atual() const { return m_atual; }
    int Total() const { return m_total; }
    bool Concluida() const { return m_concluida; }
    // Pages generated so far; `concluida` when generation has finished.
    void DefinirTotal(int total, bool concluida);

    // Goes to page n when 1 <= n <= Total(): the page changes and the page information is
    // refreshed (status text, then the page box gets n, which runs its rule with the page
    // count last shown, then the count box gets Total()). False (nothing changes) otherwise.
    bool IrPara(int n);
    // The page information as last refreshed.
    QString TextoInformacao() const;                      // "Página 2 de 3"
    QString TextoCaixaPagina() const { return m_caixa; }  // cpPagNum
    QString TextoTotalPaginas() const { return m_totalExibido > 0 ? QString::number(m_totalExibido) : QString(); }
    // A refresh without moving (a page became available).
    void Atualizar();

    // The navigation buttons.
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();  // Total() when generation has finished, else Total() - 1
    TBotoesNavegacao Botoes() const { return m_botoes; }

    // The page box after the user changed its text (digits only; not a number counts as -1).
    void CaixaAlterada(const QString& texto);

    // Arrow keys (and the wheel). `posicao` is the vertical scroll value, `maximo` its
    // largest value (content height - view height; every page of a document has the same
    // paper, so the same at one zoom). Returns the new scroll value; the page may have
    // changed (Atual()).
    int SetaCima(int posicao, int maximo);
    int SetaBaixo(int posicao, int maximo);

    // ---- Zoom ----
    // Pixels per millimetre for the mode: the whole page or its width fitting `vista` (less a
    // margin of `margem` px on each side), or `percentual` % of real size at `dpi`.
    static double Escala(TModoZoom modo, int percentual, const QSizeF& papelMm, const QSize& vista, double dpi,
                         int margem = 8);

    // ---- Progress panel ----
    // The text to show for progress p, or a null QString when the panel stays as it is:
    // "p%" once p has grown by at least 5 since it was last shown; empty at 0 and 100.
    QString TextoProgresso(int p);

    // ---- Side panel tabs ----
    // Opening: the remembered tab (0 "Páginas" when thumbnails exist, else 1 "Pesquisa").
    void IniciarAbas(bool miniaturas)
    {
        m_abaLembrada = miniaturas ? 0 : 1;
        m_painelAberto = false;
    }
    // A click on tab `indice`; returns the panel's new width.
    int CliqueAba(int indice);
    int AbaLembrada() const { return m_abaLembrada; }
    bool PainelAberto() const { return m_painelAberto; }

    // ---- Search ----
    // Lines of the result list for the pages found; `habilitar` false when nothing was found
    // (then the one line "Expressão não encontrada").
    static QStringList LinhasPesquisa(const QVector<int>& paginas, bool* habilitar);
    // Page of a result line ("Página 3" → 3), 0 when the line names none.
    static int PaginaDaLinha(const QString& linha);

private:
    int m_atual = 1;
    int m_total = 0;
    int m_totalExibido = 0;
    bool m_concluida = false;
    QString m_caixa;
    TBotoesNavegacao m_botoes;
    int m_progressoExibido = 0;
    int m_abaLembrada = 0;
    bool m_painelAberto = false;
};
