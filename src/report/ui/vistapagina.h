#pragma once
// The page view of the report preview: one page on a grey work space, drawn at the zoom of
// the chosen mode, centred when smaller than the view, with scroll bars that track.
#include "report/paginarelatorio.h"
#include "report/previewrelatorio.h"

#include <QAbstractScrollArea>
#include <QImage>

class TVistaPagina : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVistaPagina(QWidget* pai = nullptr);

    // The page shown (not owned; nullptr shows the empty work space). Scroll bars go to
    // their start.
    void MostrarPagina(const TPaginaRelatorio* pagina);
    void DefinirZoom(TModoZoom modo, int percentual = 100);
    TModoZoom ModoZoom() const { return m_modo; }
    double Escala() const { return m_escala; }  // px per mm
    // The page's rectangle in viewport coordinates.
    QRect RetanguloPagina() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Relayout();
    const TPaginaRelatorio* m_pagina = nullptr;
    TModoZoom m_modo = TModoZoom::Pagina;
    int m_percentual = 100;
    double m_escala = 1;
    QImage m_imagem;  // the page drawn at the current zoom
    bool m_imagemValida = false;
};
