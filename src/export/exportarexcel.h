#pragma once
// What the Excel export dialog (TfrmExportarExcel) knows and decides, without widgets: its
// texts for one or several evaluations, the model list, which model is chosen and whether
// "Exportar" may be pressed, and what pressing it does.
#include "export/exportarcommodelo.h"

class TExportarExcel {
public:
    TExportarExcel(const QList<int>& avaliacoes, TLeitorAvaliacao ler);

    bool Varias() const { return m_avaliacoes.size() > 1; }
    QString Titulo() const;     // window caption
    QString Cabecalho() const;  // "Exportar Avaliação" / "Exportar Avaliações"
    static QString Rotulo();    // "   Exportar com base no modelo:"

    // First showing: the templates of `pastaModelos`, then the list; nothing chosen,
    // position 0 remembered, "Exportar" enabled.
    void CarregarModelos(const QString& pastaModelos);
    bool ModelosCarregados() const { return m_carregados; }
    const QStringList& Itens() const { return m_itens; }
    const QStringList& Modelos() const { return m_modelos; }

    // A click on the list: `posicao` of the entry left selected, -1 when none is.
    void Escolher(int posicao);
    int Posicao() const { return m_posicao; }
    bool ExportarHabilitado() const { return m_habilitado; }

    // "Exportar": with nothing selected (or position -1) the button is disabled and
    // "Nenhum modelo selecionado!" shown (SemModelo, nothing written);
    // otherwise the export runs (ExportarComModelo). Cancelada: the dialog shows again.
    TResultadoExportacao Exportar(bool algumSelecionado, IProgressoVarias* progressoVarias = nullptr,
                                  const std::function<void(bool)>& ocupado = {});

private:
    QList<int> m_avaliacoes;
    TLeitorAvaliacao m_ler;
    QStringList m_modelos;
    QStringList m_itens;
    bool m_carregados = false;
    int m_posicao = 0;
    bool m_habilitado = true;
};

QString TextoNenhumModelo();        // "Nenhum modelo selecionado!"
QString TextoNenhumaSelecionada();  // "Ao menos uma Avaliação precisa estar selecionada!"
