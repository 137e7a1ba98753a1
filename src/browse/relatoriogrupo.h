#pragma once
// The group report: for one group, one jump type and a range of dates, each athlete's latest
// evaluation in the range with its jump statistics, ranked by best height, with the change
// of best height against the athlete's evaluation of that type before it and each athlete's
// z-score within the group.
//
//   TRelatorioGrupo r;
//   TFiltroGrupo f{grupo, tipo, de, ate};
//   if (!r.Ler(dm, f, &erro)) { ... "Grupo N não encontrado" ... }
//   for (const TLinhaGrupo& l : r.Linhas()) ... TextosLinhaGrupo(l)
//   TGraficoBarrasH g = GraficoGrupo(r); DesenharGraficoBarrasH(img, g);
//
// Everything is read from the files whatever the browser's filter shows.
#include "chart/graficobarrash.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class TfrmDM;

constexpr int GRUPO_TODOS_OS_TIPOS = -1;

struct TFiltroGrupo {
    int Grupo = 0;
    int TipoSalto = GRUPO_TODOS_OS_TIPOS;  // a type's code, or every type
    QDate De;                              // first and last day, both included
    QDate Ate;
};

// The filter a window or the command line starts from: the last 30 days up to `hoje`.
TFiltroGrupo FiltroGrupoPadrao(int grupo, int tipo, const QDate& hoje);

// One athlete of the report.
struct TLinhaGrupo {
    int Posicao = 0;  // 1 for the best; equal best heights share it; 0 without a height
    int Avaliado = 0;
    QString Nome;
    int Avaliacao = 0;
    QDate Data;
    int TipoSalto = 0;
    int Saltos = 0;
    std::optional<double> AlturaMax;  // cm
    std::optional<double> AlturaMedia;
    std::optional<double> AlturaCV;       // %
    std::optional<double> IfrMax;         // reactive strength index
    std::optional<double> PotenciaKgMax;  // W/Kg
    int AvaliacaoAnterior = 0;            // 0 when there is none
    std::optional<double> VariacaoCm;     // best height against the previous evaluation's
    std::optional<double> VariacaoPct;
    std::optional<double> EscoreZ;  // of the best height within the group
};

class TRelatorioGrupo {
public:
    // Reads and computes. False with "Grupo N não encontrado", "Tipo de salto N não
    // encontrado", "A data inicial (..) é posterior à final (..)" or the engine's text.
    bool Ler(TfrmDM& dm, const TFiltroGrupo& filtro, QString* erro = nullptr);

    const TFiltroGrupo& Filtro() const { return m_filtro; }
    QString NomeGrupo() const { return m_nomeGrupo; }
    // The type's name, or "Todos os tipos".
    QString NomeTipo() const { return m_nomeTipo; }
    // Ranked: best height first, equal heights by name; athletes without a height last.
    const QVector<TLinhaGrupo>& Linhas() const { return m_linhas; }
    // Of the athletes' best heights; the deviation is the sample one (n - 1), none below two.
    std::optional<double> Media() const { return m_media; }
    std::optional<double> DesvioPadrao() const { return m_dp; }
    // "dd/mm/yyyy a dd/mm/yyyy"
    QString TextoPeriodo() const;

private:
    TFiltroGrupo m_filtro;
    QString m_nomeGrupo;
    QString m_nomeTipo;
    QVector<TLinhaGrupo> m_linhas;
    std::optional<double> m_media;
    std::optional<double> m_dp;
};

// A group or jump type as the window's lists offer it.
struct TOpcaoGrupo {
    int Codigo = 0;
    QString Nome;  // a group's name with its season in brackets when it has one
};
// The registered groups and jump types, by name. False with the engine's text.
bool LerOpcoesGrupo(TfrmDM& dm, QVector<TOpcaoGrupo>* grupos, QVector<TOpcaoGrupo>* tipos, QString* erro = nullptr);

// The group and jump type of the latest evaluation (the highest number): where the window
// opens from the main menu. False, leaving both as they were, when there is none.
bool UltimaAvaliacaoGrupo(TfrmDM& dm, int* grupo, int* tipo);

// Column titles: Posição, Avaliado, Nome, Avaliação, Data, Saltos, Altura Máxima, Altura Média,
// CV %, IFR Máximo, Potência Máxima (W/Kg), Variação (cm), Variação (%), Escore z.
QStringList TitulosGrupo();
// A row as the window and the page show it (the grids' masks; empty where there is none).
QStringList TextosLinhaGrupo(const TLinhaGrupo& l);
// A row as the command line and the text file write it: numbers in the general form with a
// decimal comma.
QStringList CamposLinhaGrupo(const TLinhaGrupo& l);
// The line under the table: "Média da Altura Máxima: 41,3 cm    Desvio padrão: 2,1 cm    Avaliados: 12".
QString TextoEstatisticasGrupo(const TRelatorioGrupo& r);

// The bar chart of the best heights in rank order with the group's mean as a line.
TGraficoBarrasH GraficoGrupo(const TRelatorioGrupo& r);
// A surface height that gives each bar room (at least `minimo`).
int AlturaGraficoGrupo(int atletas, int minimo = 200);
