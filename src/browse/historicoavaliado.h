#pragma once
// An athlete's history: every stored evaluation of one athlete in date order (then by
// number), each with its jump count and height statistics, optionally narrowed to one jump
// type; the table's texts and the chart of the best and mean heights against the date.
//
//   THistoricoAvaliado h;
//   if (!h.Ler(dm, avaliado, &erro)) { ... "Avaliado N não encontrado" ... }
//   const QVector<TLinhaHistorico> linhas = h.Linhas(tipo);   // TODOS_OS_TIPOS for all
//   TGraficoLinhas g = GraficoHistorico(linhas);
//   QImage img = CriarSuperficieGrafico(740, 340); DesenharGraficoLinhas(img, g);
//
// Everything is read once by Ler, straight from the files (whatever the browser's filter
// shows); choosing another jump type reads nothing again.
#include "chart/graficolinhas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class TfrmDM;

constexpr int TODOS_OS_TIPOS = -1;

// One evaluation of the history.
struct TLinhaHistorico {
    int Avaliacao = 0;
    QDate Data;
    int TipoSalto = 0;
    QString NomeTipoSalto;  // empty when no type was chosen or the type was deleted
    int Saltos = 0;
    std::optional<double> AlturaMax;
    std::optional<double> AlturaMedia;
    std::optional<double> AlturaCV;  // %, as the evaluation's summary computes it
};

// A jump type that occurs in the history (the list of the history window).
struct TTipoHistorico {
    int Codigo = 0;
    QString Nome;  // the stored name; for code 0 "(sem tipo)", for a deleted type "(tipo N)"
};

// The athlete's data shown above the history.
struct TAvaliadoHistorico {
    int Avaliado = 0;
    QString Nome;  // whole, as stored
    QString Apelido;
    QDate Nascimento;
    QString Sexo;  // "MASCULINO" / "FEMININO"
    QString Modalidade;
    QString Posicao;
};

class THistoricoAvaliado {
public:
    // Reads the athlete and all their evaluations. False with "Avaliado N não encontrado"
    // when there is no such athlete, or with the engine's text.
    bool Ler(TfrmDM& dm, int avaliado, QString* erro = nullptr);

    const TAvaliadoHistorico& Avaliado() const { return m_avaliado; }
    // Every evaluation, in date order then by number.
    const QVector<TLinhaHistorico>& Todas() const { return m_linhas; }
    // The evaluations of one jump type (TODOS_OS_TIPOS: all).
    QVector<TLinhaHistorico> Linhas(int tipo) const;
    // The jump types of the athlete's evaluations, by name (then code).
    const QVector<TTipoHistorico>& Tipos() const { return m_tipos; }
    // Name of a type as the list shows it; "Todos os tipos" for TODOS_OS_TIPOS.
    QString NomeTipo(int tipo) const;
    bool TemTipo(int tipo) const;

private:
    TAvaliadoHistorico m_avaliado;
    QVector<TLinhaHistorico> m_linhas;
    QVector<TTipoHistorico> m_tipos;
};

// The history table: column titles and each row's texts with the masks of the grids
// (number "####0", date "dd/mm/yyyy", heights "##0.0", CV "##0.00"; empty where none).
QStringList TitulosHistorico();  // Avaliação, Data, Tipo do Salto, Saltos, Altura Máxima, Altura Média, CV %
QStringList TextosLinhaHistorico(const TLinhaHistorico& l);

// The chart of best and mean height against the date, one slot per evaluation, labelled
// "dd/mm/yy"; title "Altura (cm)".
// `titulo`, when given, heads the chart before the axis's name ("CMJ - ANA - Altura (cm)").
TGraficoLinhas GraficoHistorico(const QVector<TLinhaHistorico>& linhas, const QString& titulo = QString());
