/*
 * Turns a list of jumps into summary statistics and their display forms. Calcular fills each
 * optional field, leaving it empty where the statistic has no value. Valores lists the fields in a
 * fixed order with name, label, unit and mask. Grupos joins that list into subject groups by
 * index, and Linha joins the groups into one line.
 */
#include "common/resumosaltos.h"

#include "common/dados.h"
#include "common/formatos.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Masks passed to FormatarMascara: heights get one decimal, while CV, IFR and fatigue get two.
const QString MASCARA_ALTURA = QStringLiteral("##0.0");
const QString MASCARA_TEMPO = QStringLiteral("###0");
const QString MASCARA_POTENCIA = QStringLiteral("###0.00");
const QString MASCARA_INDICE = QStringLiteral("##0.00");

// Best and mean of a list; none for an empty list.
struct TMaxMedia {
    std::optional<double> Max;
    std::optional<double> Media;
};

// Applies valor to each jump, summing in long double and keeping the largest. Heights 40, 42 and
// 44 give Max 44 and Media 42.
template <typename F>
TMaxMedia MaxMedia(const QVector<TSaltoResumo>& s, F valor)
{
    TMaxMedia r;
    if (s.isEmpty())
        return r;
    long double soma = 0;
    // The first value seeds the maximum, so a list of only negative values still gives its true
    // largest.
    double maior = valor(s.first());
    for (const TSaltoResumo& j : s) {
        const double v = valor(j);
        soma += v;
        maior = std::max(maior, v);
    }
    r.Max = maior;
    r.Media = static_cast<double>(soma / s.size());
    return r;
}

// Mean height of the n jumps starting at index inicio; the caller keeps n above 0 and the range
// inside the list.
double MediaAlturas(const QVector<TSaltoResumo>& s, int inicio, int n)
{
    long double soma = 0;
    for (int i = inicio; i < inicio + n; ++i)
        soma += s.at(i).Altura;
    return static_cast<double>(soma / n);
}

}  // namespace

QString TValorResumo::TextoExibicao() const
{
    if (!Valor)
        return QStringLiteral("–");
    const QString t = FormatarMascara(*Valor, Mascara);
    return Unidade.isEmpty() ? t : t + QLatin1Char(' ') + Unidade;
}

TResumoAvaliacao TResumoAvaliacao::Calcular(const QVector<TSaltoResumo>& saltos)
{
    TResumoAvaliacao r;
    const int n = saltos.size();
    r.Saltos = n;
    // With no jumps only Saltos is set, and every other statistic stays empty.
    if (n == 0)
        return r;

    const TMaxMedia altura = MaxMedia(saltos, [](const TSaltoResumo& j) { return j.Altura; });
    r.AlturaMax = altura.Max;
    r.AlturaMedia = altura.Media;
    if (n >= 2) {
        // Two passes: the deviations from the mean, not the difference of two large sums.
        long double quadrados = 0;
        for (const TSaltoResumo& j : saltos) {
            const long double d = j.Altura - static_cast<long double>(*r.AlturaMedia);
            quadrados += d * d;
        }
        // Divides by n - 1. Heights 40 and 44 have mean 42 and squares 4 + 4 = 8, so DP is √8 ≈
        // 2.83.
        r.AlturaDP = static_cast<double>(std::sqrt(quadrados / (n - 1)));
        // CV stays empty for a zero mean instead of dividing by it.
        if (*r.AlturaMedia != 0)
            r.AlturaCV = 100.0 * *r.AlturaDP / *r.AlturaMedia;
    }

    r.TempoArMedio = MaxMedia(saltos, [](const TSaltoResumo& j) { return double(j.TempoAr); }).Media;
    const TMaxMedia w = MaxMedia(saltos, [](const TSaltoResumo& j) { return j.PotenciaW; });
    r.PotenciaMax = w.Max;
    r.PotenciaMedia = w.Media;
    const TMaxMedia wkg = MaxMedia(saltos, [](const TSaltoResumo& j) { return j.PotenciaWKg; });
    r.PotenciaKgMax = wkg.Max;
    r.PotenciaKgMedia = wkg.Media;

    // Contact time and reactive strength only over the jumps that had a contact.
    QVector<TSaltoResumo> comContato;
    comContato.reserve(n);
    for (const TSaltoResumo& j : saltos)
        if (j.TempoSolo > 0)
            comContato.append(j);
    // When no jump had a contact, comContato is empty, and the mean contact time and both IFR
    // figures stay empty.
    r.TempoSoloMedio = MaxMedia(comContato, [](const TSaltoResumo& j) { return double(j.TempoSolo); }).Media;
    // Height in metres over contact time in seconds: 40 cm with 200 ms gives 0.40 / 0.200 = 2.0.
    const TMaxMedia ifr =
        MaxMedia(comContato, [](const TSaltoResumo& j) { return (j.Altura / 100.0) / (j.TempoSolo / 1000.0); });
    r.IfrMax = ifr.Max;
    r.IfrMedio = ifr.Media;

    // Compares the first and last thirds, each n / 3 jumps long, so with 7 jumps k is 2 and the
    // middle three are left out. First-third mean 40 and last-third mean 36 give 100 × 4 / 40 = 10
    // %.
    if (n >= 6) {
        const int k = n / 3;
        const double primeiros = MediaAlturas(saltos, 0, k);
        const double ultimos = MediaAlturas(saltos, n - k, k);
        if (primeiros != 0)
            r.IndiceFadiga = 100.0 * (primeiros - ultimos) / primeiros;
    }
    return r;
}

QVector<TValorResumo> TResumoAvaliacao::Valores() const
{
    const QString cm = QStringLiteral("cm");
    const QString ms = QStringLiteral("ms");
    const QString pc = QStringLiteral("%");
    // Grupos' fixed indexes rely on this order, so inserting or moving an entry shifts the groups.
    return {
        {QStringLiteral("saltos"), QStringLiteral("Saltos"), QString(), QStringLiteral("##0"), double(Saltos)},
        {QStringLiteral("altura_max"), QStringLiteral("Altura máx."), cm, MASCARA_ALTURA, AlturaMax},
        {QStringLiteral("altura_media"), QStringLiteral("média"), cm, MASCARA_ALTURA, AlturaMedia},
        {QStringLiteral("altura_dp"), QStringLiteral("DP"), cm, MASCARA_ALTURA, AlturaDP},
        {QStringLiteral("altura_cv"), QStringLiteral("CV"), pc, MASCARA_INDICE, AlturaCV},
        {QStringLiteral("tempo_ar_medio"), QStringLiteral("Tempo de Ar médio"), ms, MASCARA_TEMPO, TempoArMedio},
        {QStringLiteral("tempo_solo_medio"), QStringLiteral("Tempo de Solo médio"), ms, MASCARA_TEMPO, TempoSoloMedio},
        {QStringLiteral("potencia_max"), QStringLiteral("Potência máx."), QStringLiteral("W"), MASCARA_POTENCIA,
         PotenciaMax},
        {QStringLiteral("potencia_media"), QStringLiteral("média"), QStringLiteral("W"), MASCARA_POTENCIA,
         PotenciaMedia},
        {QStringLiteral("potencia_kg_max"), QStringLiteral("máx."), QStringLiteral("W/Kg"), MASCARA_POTENCIA,
         PotenciaKgMax},
        {QStringLiteral("potencia_kg_media"), QStringLiteral("média"), QStringLiteral("W/Kg"), MASCARA_POTENCIA,
         PotenciaKgMedia},
        {QStringLiteral("ifr_max"), QStringLiteral("IFR máx."), QString(), MASCARA_INDICE, IfrMax},
        {QStringLiteral("ifr_medio"), QStringLiteral("médio"), QString(), MASCARA_INDICE, IfrMedio},
        {QStringLiteral("indice_fadiga"), QStringLiteral("Índice de Fadiga"), pc, MASCARA_INDICE, IndiceFadiga},
    };
}

QStringList TResumoAvaliacao::Grupos() const
{
    // Groups of one subject share a separator of their own.
    static const int inicioGrupo[] = {0, 1, 5, 6, 7, 9, 11, 13};
    const QVector<TValorResumo> v = Valores();
    QStringList grupos;
    for (int i = 0; i < v.size(); ++i) {
        const QString texto = v.at(i).Rotulo + QLatin1Char(' ') + v.at(i).TextoExibicao();
        // Any other index is appended to the last group after a comma. Index 0 is tested first, so
        // grupos.last() always has a group to extend.
        if (i == 0 || std::find(std::begin(inicioGrupo), std::end(inicioGrupo), i) != std::end(inicioGrupo))
            grupos << texto;
        else
            grupos.last() += QStringLiteral(", ") + texto;
    }
    return grupos;
}

QString TResumoAvaliacao::Linha() const
{
    return Grupos().join(QStringLiteral("   "));
}

QVector<TSaltoResumo> SaltosResumo(const QVector<TSalto>& saltos)
{
    QVector<TSaltoResumo> r;
    r.reserve(saltos.size());
    for (const TSalto& s : saltos)
        r.append({s.Altura, int(s.TempoSolo), int(s.TempoAr), s.PotenciaW, s.PotenciaWKg});
    return r;
}

QString DescricaoResumo(const QString& nome)
{
    static const QHash<QString, QString> descricoes{
        {QStringLiteral("saltos"), QStringLiteral("Saltos")},
        {QStringLiteral("altura_max"), QStringLiteral("Altura máxima")},
        {QStringLiteral("altura_media"), QStringLiteral("Altura média")},
        {QStringLiteral("altura_dp"), QStringLiteral("Desvio padrão da altura")},
        {QStringLiteral("altura_cv"), QStringLiteral("Coeficiente de variação da altura")},
        {QStringLiteral("tempo_ar_medio"), QStringLiteral("Tempo de Ar médio")},
        {QStringLiteral("tempo_solo_medio"), QStringLiteral("Tempo de Solo médio")},
        {QStringLiteral("potencia_max"), QStringLiteral("Potência máxima")},
        {QStringLiteral("potencia_media"), QStringLiteral("Potência média")},
        {QStringLiteral("potencia_kg_max"), QStringLiteral("Potência máxima por kg")},
        {QStringLiteral("potencia_kg_media"), QStringLiteral("Potência média por kg")},
        {QStringLiteral("ifr_max"), QStringLiteral("IFR máximo")},
        {QStringLiteral("ifr_medio"), QStringLiteral("IFR médio")},
        {QStringLiteral("indice_fadiga"), QStringLiteral("Índice de Fadiga")},
    };
    // An unknown name comes back unchanged as its own description.
    return descricoes.value(nome, nome);
}
