#pragma once
// A report document: its title, the one-page layouts joined in order, and the pages generated
// from them. Generation runs either at once (Gerar: the command line, the PDF of a test) or one
// page per turn of the event loop (IniciarGeracao: the preview shows page 1 while the rest is
// still being produced), reporting progress in percent and each page as it becomes available.
#include "report/layoutrelatorio.h"
#include "report/paginarelatorio.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class TDocumentoRelatorio : public QObject {
    Q_OBJECT
public:
    explicit TDocumentoRelatorio(QObject* pai = nullptr);
    ~TDocumentoRelatorio() override;

    QString Titulo() const { return m_titulo; }
    void DefinirTitulo(const QString& titulo) { m_titulo = titulo; }

    // The layouts, in page order. Adding or clearing them drops the pages generated so far.
    void AdicionarLayout(std::shared_ptr<TLayoutRelatorio> layout);
    void LimparLayouts();
    int NumLayouts() const { return m_layouts.size(); }
    TLayoutRelatorio* Layout(int indice) const { return m_layouts.at(indice).get(); }

    // Generates every page now. The date and time printed are those of this call.
    void Gerar();
    // Starts generation: page 1 is produced before returning, the others one per turn of the
    // event loop. Progresso, PaginaDisponivel and GeracaoConcluida report the way.
    void IniciarGeracao();
    bool EmGeracao() const { return m_emGeracao; }
    bool Concluida() const { return m_concluida; }
    QDateTime MomentoGeracao() const { return m_momento; }

    // Pages generated so far, 1..NumPaginas().
    int NumPaginas() const { return m_paginas.size(); }
    const TPaginaRelatorio& Pagina(int n) const { return m_paginas.at(n - 1); }
    const QVector<TPaginaRelatorio>& Paginas() const { return m_paginas; }

    // Numbers of the generated pages that hold `texto` in one of their texts.
    QVector<int> Pesquisar(const QString& texto, Qt::CaseSensitivity caso) const;

signals:
    void Progresso(int percentual);
    void PaginaDisponivel(int numero);
    void GeracaoConcluida();

private:
    void Comecar();
    void GerarProxima();
    void Agendar();

    QString m_titulo;
    QVector<std::shared_ptr<TLayoutRelatorio>> m_layouts;
    QVector<TPaginaRelatorio> m_paginas;
    QDateTime m_momento;
    bool m_emGeracao = false;
    bool m_concluida = false;
    int m_geracao = 0;  // tells a stale queued step from the current generation
};
