#pragma once
// Summary statistics of one evaluation's jumps, the figures labs used to work out by hand
// in a spreadsheet: best, mean, spread and consistency of the heights, mean times, powers,
// reactive strength index and fatigue index.
//
//   TResumoAvaliacao r = TResumoAvaliacao::Calcular(SaltosDaTabela(dm.tbResultados));
//   lbResumo->setText(r.Linha());            // the browser's line
//   for (const auto& v : r.Valores()) ...    // "altura_max", 45.3 (the command line)
//
// A statistic that does not exist for the jumps at hand (a deviation of one jump, a mean
// contact time when every contact time is 0) is an empty optional, never a 0.
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// One stored jump as the statistics read it (a field never written reads as 0).
struct TSaltoResumo {
    double Altura = 0;  // cm
    int TempoSolo = 0;  // ms; 0 for a rest or a start on the mat
    int TempoAr = 0;    // ms
    double PotenciaW = 0;
    double PotenciaWKg = 0;
};

// One named statistic: the command line's name, the browser's label and mask, the value.
struct TValorResumo {
    QString Nome;     // "altura_max"
    QString Rotulo;   // "Altura máx."
    QString Unidade;  // "cm", "%", "" (none)
    QString Mascara;  // display mask ("##0.0")
    std::optional<double> Valor;

    // The value through its mask with its unit ("45,3 cm"); "–" when there is none.
    QString TextoExibicao() const;
};

class TResumoAvaliacao {
public:
    static TResumoAvaliacao Calcular(const QVector<TSaltoResumo>& saltos);

    int Saltos = 0;
    std::optional<double> AlturaMax;
    std::optional<double> AlturaMedia;
    std::optional<double> AlturaDP;  // sample deviation (n - 1); none below 2 jumps
    std::optional<double> AlturaCV;  // 100 × DP / mean; none when the mean is 0
    std::optional<double> TempoArMedio;
    std::optional<double> TempoSoloMedio;  // over the jumps with a contact time above 0
    std::optional<double> PotenciaMax;
    std::optional<double> PotenciaMedia;
    std::optional<double> PotenciaKgMax;
    std::optional<double> PotenciaKgMedia;
    std::optional<double> IfrMax;  // height (m) / contact time (s), contact above 0
    std::optional<double> IfrMedio;
    std::optional<double> IndiceFadiga;  // from 6 jumps: 100 × (first third − last third) / first third

    // Every statistic in a fixed order, named as the command line prints them.
    QVector<TValorResumo> Valores() const;
    // One line of labelled values for the browser, with the jumps grid's masks (one more
    // decimal for CV and the indexes).
    QString Linha() const;
    // The same values in the line's groups, one text per subject ("Altura máx. 45,3 cm, média
    // 40,1 cm, DP 2,1 cm, CV 5,23 %"): the printed report's summary block.
    QStringList Grupos() const;
};

struct TSalto;
// The jumps of a run record or of an evaluation read for export.
QVector<TSaltoResumo> SaltosResumo(const QVector<TSalto>& saltos);

// What a statistic is, whole ("Altura média" for "altura_media"): a sheet's row heading.
QString DescricaoResumo(const QString& nome);
