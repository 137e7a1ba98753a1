/*
 * Holds the layouts and the pages generated from them, one page per layout in order. Comecar
 * clears the pages and stamps the moment printed on them, and each GerarProxima produces the next
 * page and reports progress. Gerar loops it at once, while IniciarGeracao runs it once and queues
 * the rest through Agendar. A generation counter lets steps queued for an earlier run fall
 * through.
 */
#include "report/documentorelatorio.h"

#include <QTimer>

TDocumentoRelatorio::TDocumentoRelatorio(QObject* pai) : QObject(pai) {}

TDocumentoRelatorio::~TDocumentoRelatorio() = default;

void TDocumentoRelatorio::AdicionarLayout(std::shared_ptr<TLayoutRelatorio> layout)
{
    m_layouts.append(std::move(layout));
    m_paginas.clear();
    m_concluida = false;
}

void TDocumentoRelatorio::LimparLayouts()
{
    m_layouts.clear();
    m_paginas.clear();
    m_concluida = false;
    m_emGeracao = false;
    // Bumping the counter makes any step already queued by Agendar return without generating.
    ++m_geracao;
}

void TDocumentoRelatorio::Comecar()
{
    ++m_geracao;
    m_paginas.clear();
    m_paginas.reserve(m_layouts.size());
    m_momento = QDateTime::currentDateTime();
    m_concluida = false;
    m_emGeracao = true;
    emit Progresso(0);
}

void TDocumentoRelatorio::GerarProxima()
{
    if (m_paginas.size() < m_layouts.size())
        m_paginas.append(m_layouts.at(m_paginas.size())->GerarPagina(m_momento));
    const int total = m_layouts.size();
    const bool fim = m_paginas.size() >= total;
    if (fim) {
        m_emGeracao = false;
        m_concluida = true;
    }
    // Percent of layouts done, computed in 64 bits: 2 pages of 3 give 200 / 3 = 66, and no layouts
    // at all give 100.
    emit Progresso(total > 0 ? int(qint64(m_paginas.size()) * 100 / total) : 100);
    if (!m_paginas.isEmpty())
        emit PaginaDisponivel(m_paginas.size());
    if (fim)
        emit GeracaoConcluida();
}

void TDocumentoRelatorio::Gerar()
{
    Comecar();
    // A do-while, so an empty document still passes through GerarProxima and emits its completion.
    do
        GerarProxima();
    while (m_emGeracao);
}

void TDocumentoRelatorio::Agendar()
{
    const int geracao = m_geracao;
    QTimer::singleShot(0, this, [this, geracao] {
        if (geracao != m_geracao || !m_emGeracao)
            return;
        GerarProxima();
        if (m_emGeracao)
            Agendar();
    });
}

void TDocumentoRelatorio::IniciarGeracao()
{
    Comecar();
    GerarProxima();
    if (m_emGeracao)
        Agendar();
}

QVector<int> TDocumentoRelatorio::Pesquisar(const QString& texto, Qt::CaseSensitivity caso) const
{
    QVector<int> achadas;
    for (int n = 1; n <= m_paginas.size(); ++n)
        if (m_paginas.at(n - 1).ContemTexto(texto, caso))
            achadas.append(n);
    return achadas;
}
