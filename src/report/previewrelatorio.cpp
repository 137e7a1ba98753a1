/*
 * Keeps the preview's navigation state without widgets: the current page, the pages known, the
 * page-box text and the button states. The moves call IrPara, which refreshes through Atualizar
 * and CaixaAlterada, and then set the buttons themselves. The rest are small rules for scrolling,
 * zoom, progress text, tabs and search lines.
 */
#include "report/previewrelatorio.h"

#include <QtGlobal>

void TPreviewRelatorio::DefinirTotal(int total, bool concluida)
{
    const int antes = m_total;
    m_total = qMax(0, total);
    if (m_total != antes) {
        // Pages arrived (or went): the buttons follow the page shown among them at once,
        // not only after the next move.
        m_botoes.primeira = m_botoes.anterior = m_atual > 1;
        // At page 3 of 3, a fourth page arriving turns on the next and last buttons.
        m_botoes.proxima = m_botoes.ultima = m_atual >= 1 && m_atual < m_total;
    }
    m_concluida = concluida;
    if (m_atual > m_total && m_total > 0)
        m_atual = m_total;
}

QString TPreviewRelatorio::TextoInformacao() const
{
    return QStringLiteral("Página %1 de %2").arg(m_atual).arg(m_total);
}

void TPreviewRelatorio::Atualizar()
{
    const QString n = QString::number(m_atual);
    if (n != m_caixa) {
        m_caixa = n;
        // The box rule runs while m_totalExibido still holds the previous count; the count shown
        // is updated just after.
        CaixaAlterada(n);
    }
    m_totalExibido = m_total;
}

bool TPreviewRelatorio::IrPara(int n)
{
    if (n < 1 || n > m_total)
        return false;
    m_atual = n;
    Atualizar();
    return true;
}

void TPreviewRelatorio::Primeira()
{
    IrPara(1);
    m_botoes.primeira = m_botoes.anterior = false;
    m_botoes.proxima = m_botoes.ultima = true;
}

void TPreviewRelatorio::Anterior()
{
    IrPara(m_atual - 1);
    m_botoes.proxima = m_botoes.ultima = true;
    if (m_atual == 1)
        m_botoes.primeira = m_botoes.anterior = false;
}

void TPreviewRelatorio::Proxima()
{
    IrPara(m_atual + 1);
    m_botoes.primeira = m_botoes.anterior = true;
    if (m_atual == m_total)
        m_botoes.proxima = m_botoes.ultima = false;
}

void TPreviewRelatorio::Ultima()
{
    // Before generation finishes, this move stops one page short of the pages generated so far.
    IrPara(m_concluida ? m_total : m_total - 1);
    m_botoes.proxima = m_botoes.ultima = false;
    m_botoes.primeira = m_botoes.anterior = true;
}

void TPreviewRelatorio::CaixaAlterada(const QString& texto)
{
    m_caixa = texto;
    bool ok = false;
    int a = texto.toInt(&ok);
    if (!ok)
        a = -1;
    // The count as last shown; before the first refresh, the pages there are.
    const int n = m_totalExibido > 0 ? m_totalExibido : m_total;
    if (a >= 1 && a <= n) {
        if (a != m_atual)
            IrPara(a);
    } else if (a > n) {
        // A number above the count is replaced by the count, recursing once to move there. With 5
        // pages, typing 9 ends on page 5 with first and previous on, and next and last off.
        CaixaAlterada(QString::number(n));
    }
    // Text that is not a number, such as an empty box, counts as -1: nothing moves, and first and
    // previous turn off.
    m_botoes.primeira = m_botoes.anterior = a > 1;
    m_botoes.proxima = m_botoes.ultima = a < n;
}

int TPreviewRelatorio::SetaCima(int posicao, int maximo)
{
    const int nova = posicao - PASSO_VERTICAL;
    if (nova > 0)
        return nova;
    const int antes = m_atual;
    // At the top, the step crosses to the previous page and lands one step above its bottom; on
    // page 1 it stays at 0.
    if (antes > 1 && IrPara(antes - 1))
        return qMax(0, maximo - PASSO_VERTICAL);
    return 0;
}

int TPreviewRelatorio::SetaBaixo(int posicao, int maximo)
{
    const int nova = posicao + PASSO_VERTICAL;
    if (nova < maximo)
        return nova;
    if (IrPara(m_atual + 1))
        return 0;
    // The last page: its bottom is still reached.
    return maximo;
}

double TPreviewRelatorio::Escala(TModoZoom modo, int percentual, const QSizeF& papelMm, const QSize& vista, double dpi,
                                 int margem)
{
    if (papelMm.width() <= 0 || papelMm.height() <= 0)
        return 1;
    const double real = dpi / 25.4;
    const double larg = qMax(1, vista.width() - 2 * margem);
    const double alt = qMax(1, vista.height() - 2 * margem);
    switch (modo) {
    case TModoZoom::Pagina:
        // Whole page takes the smaller fit: an 800 × 600 view less 8 px on each side is 784 × 584,
        // so A4 gives min(3.73, 1.97) = 1.97 px/mm.
        return qMin(larg / papelMm.width(), alt / papelMm.height());
    case TModoZoom::Largura:
        return larg / papelMm.width();
    case TModoZoom::Percentual:
        break;
    }
    // Real size at 96 dpi is 96 / 25.4 = 3.78 px/mm, scaled by the percent (at least 1).
    return real * qMax(1, percentual) / 100.0;
}

QString TPreviewRelatorio::TextoProgresso(int p)
{
    if (p <= 0 || p >= 100) {
        m_progressoExibido = qBound(0, p, 100);
        return QStringLiteral("");
    }
    // From 0, the values 3, 5, 7 and 12 give nothing, 5%, nothing and 12%. The empty string at 0
    // and 100 clears the panel and resets the base.
    if (p - m_progressoExibido >= 5) {
        m_progressoExibido = p;
        return QString::number(p) + QLatin1Char('%');
    }
    return QString();
}

int TPreviewRelatorio::CliqueAba(int indice)
{
    if (indice != m_abaLembrada) {
        m_abaLembrada = indice;
        m_painelAberto = true;
    } else {
        // A click on the remembered tab toggles the panel; a click on another tab opens the panel
        // and remembers that tab.
        m_painelAberto = !m_painelAberto;
    }
    return m_painelAberto ? LARGURA_PAINEL : LARGURA_ABAS;
}

QStringList TPreviewRelatorio::LinhasPesquisa(const QVector<int>& paginas, bool* habilitar)
{
    QStringList linhas;
    for (int p : paginas)
        linhas << QStringLiteral("Página ") + QString::number(p);
    if (habilitar)
        *habilitar = !linhas.isEmpty();
    if (linhas.isEmpty())
        linhas << QStringLiteral("Expressão não encontrada");
    return linhas;
}

int TPreviewRelatorio::PaginaDaLinha(const QString& linha)
{
    const QString prefixo = QStringLiteral("Página ");
    if (!linha.startsWith(prefixo))
        return 0;
    bool ok = false;
    const int n = linha.mid(prefixo.size()).toInt(&ok);
    return ok ? n : 0;
}
