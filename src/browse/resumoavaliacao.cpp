#include "browse/resumoavaliacao.h"

#include "common/formatos.h"
#include "store/untDM.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

const QString MASCARA_ALTURA = QStringLiteral("##0.0");
const QString MASCARA_TEMPO = QStringLiteral("###0");
const QString MASCARA_POTENCIA = QStringLiteral("###0.00");
const QString MASCARA_INDICE = QStringLiteral("##0.00");

// Best and mean of a list; none for an empty list.
struct TMaxMedia {
    std::optional<double> Max;
    std::optional<double> Media;
};

template <typename F>
TMaxMedia MaxMedia(const QVector<TSaltoResumo>& s, F valor)
{
    TMaxMedia r;
    if (s.isEmpty())
        return r;
    long double soma = 0;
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
        r.AlturaDP = static_cast<double>(std::sqrt(quadrados / (n - 1)));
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
    r.TempoSoloMedio = MaxMedia(comContato, [](const TSaltoResumo& j) { return double(j.TempoSolo); }).Media;
    const TMaxMedia ifr =
        MaxMedia(comContato, [](const TSaltoResumo& j) { return (j.Altura / 100.0) / (j.TempoSolo / 1000.0); });
    r.IfrMax = ifr.Max;
    r.IfrMedio = ifr.Media;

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

QString TResumoAvaliacao::Linha() const
{
    // Groups of one subject share a separator of their own: "Altura máx. 45,3 cm, média
    // 40,1 cm, DP 2,1 cm, CV 5,23 %".
    static const int inicioGrupo[] = {0, 1, 5, 6, 7, 9, 11, 13};
    const QVector<TValorResumo> v = Valores();
    QString linha;
    for (int i = 0; i < v.size(); ++i) {
        if (i > 0)
            linha += std::find(std::begin(inicioGrupo), std::end(inicioGrupo), i) != std::end(inicioGrupo)
                         ? QStringLiteral("   ")
                         : QStringLiteral(", ");
        linha += v.at(i).Rotulo + QLatin1Char(' ') + v.at(i).TextoExibicao();
    }
    return linha;
}

QVector<TSaltoResumo> SaltosDaTabela(const TTabela& t)
{
    const int iAltura = t.IndiceCampo(QStringLiteral("Altura"));
    const int iSolo = t.IndiceCampo(QStringLiteral("TempoSolo"));
    const int iAr = t.IndiceCampo(QStringLiteral("TempoAr"));
    const int iW = t.IndiceCampo(QStringLiteral("PotenciaW"));
    const int iWKg = t.IndiceCampo(QStringLiteral("PotenciaWKg"));
    QVector<TSaltoResumo> s;
    const int n = t.RecordCount();
    s.reserve(n);
    for (int p = 0; p < n; ++p) {
        TSaltoResumo j;
        j.Altura = t.ValorEm(p, iAltura).toDouble();
        j.TempoSolo = t.ValorEm(p, iSolo).toInt();
        j.TempoAr = t.ValorEm(p, iAr).toInt();
        j.PotenciaW = t.ValorEm(p, iW).toDouble();
        j.PotenciaWKg = t.ValorEm(p, iWKg).toDouble();
        s.append(j);
    }
    return s;
}

bool LerSaltosAvaliacao(TfrmDM& dm, int avaliacao, QVector<TSaltoResumo>* saltos, QString* erro)
{
    saltos->clear();
    QSqlQuery q(dm.Banco());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT count(*) FROM %1.%2 WHERE Avaliacao = ?")
                  .arg(Esquema(DefAvaliacoes()), DefAvaliacoes().Tabela));
    q.addBindValue(avaliacao);
    if (!q.exec() || !q.next()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    if (q.value(0).toInt() == 0) {
        if (erro)
            *erro = QStringLiteral("Avaliação %1 não encontrada").arg(avaliacao);
        return false;
    }
    q.finish();
    q.prepare(QStringLiteral("SELECT Altura, TempoSolo, TempoAr, PotenciaW, PotenciaWKg FROM %1.%2 "
                             "WHERE Avaliacao = ? ORDER BY SeqAmostra")
                  .arg(Esquema(DefResultados()), DefResultados().Tabela));
    q.addBindValue(avaliacao);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    while (q.next()) {
        TSaltoResumo j;
        j.Altura = q.value(0).toDouble();
        j.TempoSolo = q.value(1).toInt();
        j.TempoAr = q.value(2).toInt();
        j.PotenciaW = q.value(3).toDouble();
        j.PotenciaWKg = q.value(4).toDouble();
        saltos->append(j);
    }
    return true;
}
