// bench-historico DIR [REPETICOES]
// Figures of the summary statistics and of an athlete's history over a large data folder.
// On the first run DIR is filled (through the data module's own save, one transaction) with
// 100,000 evaluations of 15 jumps, of which every 100th (1,000) belongs to athlete 1 and
// the rest to athletes 2..400, plus evaluation 100,001 of athlete 2 with 1000 jumps. Later
// runs measure the folder as it is.
//
// Figures (median and slowest of the repetitions, wall-clock milliseconds):
//   summary, computation only        the statistics of 1000 jumps already in memory
//   summary, from the files          reading the 1000 jumps (command line's path) + statistics
//   summary, browser                 making the evaluation current (the jumps table reads its
//                                    rows) + statistics, as the browser's line does
//   history, read                    the athlete, 1,000 headers and their 15,000 heights
//   history, table + chart           read + the table's texts + the chart drawn on 740 × 340
#include "browse/historicoavaliado.h"
#include "browse/resumoavaliacao.h"
#include "common/dados.h"
#include "store/untDM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int AVALIACOES = 100000;
constexpr int SALTOS = 15;
constexpr int ATLETAS = 400;
constexpr int AVALIACAO_LONGA = AVALIACOES + 1;

int Falha(const QString& t)
{
    std::fprintf(stderr, "bench-historico: %s\n", t.toUtf8().constData());
    return 2;
}

bool Preencher(TfrmDM& dm, QString* erro)
{
    QElapsedTimer relogio;
    relogio.start();
    if (!dm.IniciarTransacao(erro))
        return false;
    for (int i = 1; i <= ATLETAS; ++i) {
        TTabela& t = dm.tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), i);
        t.DefinirValor(QStringLiteral("NomeAval"), QStringLiteral("ATLETA %1").arg(i));
        t.DefinirValor(QStringLiteral("Sexo"), i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
        if (!t.Post(erro))
            return false;
    }
    for (const char* nome : {"SALTO CONTRAMOVIMENTO", "SALTO AGACHADO", "SALTO CONTINUO", "DROP JUMP"}) {
        dm.tbTipoSalto.Append();
        dm.tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QLatin1String(nome));
        if (!dm.tbTipoSalto.Post(erro))
            return false;
    }
    QRandomGenerator rnd(20261213);
    static TDados d;
    auto gravar = [&](int av, int atleta, int saltos) {
        LimparSaltos(d, 0, MAX_SALTOS);
        const double peso = 50 + rnd.bounded(500) / 10.0;
        for (int k = 1; k <= saltos; ++k) {
            TSalto& s = d.saltos[k];
            s.Salto = k;
            s.TempoAr = 350 + rnd.bounded(300);
            s.TempoSolo = k == 1 ? 0 : 150 + rnd.bounded(400);
            s.Altura = CalcularAltura(s.TempoAr);
            const TPotencia p = CalcularPotencia(s.Altura, peso);
            s.PotenciaW = p.W;
            s.PotenciaWKg = p.WKg;
        }
        d.contador = saltos;
        TCabecalhoAvaliacao cab;
        cab.Avaliacao = av;
        cab.Avaliado = atleta;
        cab.Data = QDate(2020, 1, 6).addDays(av / 40);
        cab.TipoSalto = rnd.bounded(5);
        cab.Sexo = QStringLiteral("F");
        cab.Peso = peso;
        return dm.GravarAvaliacao(cab, d, erro);
    };
    for (int av = 1; av <= AVALIACOES; ++av) {
        const int atleta = av % 100 == 0 ? 1 : 2 + rnd.bounded(ATLETAS - 1);
        if (!gravar(av, atleta, SALTOS))
            return false;
        if (av % 10000 == 0)
            std::fprintf(stderr, "  %d avaliações gravadas (%.0f s)\n", av, relogio.elapsed() / 1000.0);
    }
    if (!gravar(AVALIACAO_LONGA, 2, MAX_SALTOS))
        return false;
    if (!dm.ConfirmarTransacao(erro))
        return false;
    std::printf("pasta preenchida: %d avaliações de %d saltos + 1 de %d saltos em %.1f s\n", AVALIACOES, SALTOS,
                MAX_SALTOS, relogio.elapsed() / 1000.0);
    return true;
}

void Medir(const char* nome, int vezes, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(r.nsecsElapsed() / 1e6);
    }
    const double primeira = t.front();
    std::sort(t.begin(), t.end());
    std::printf("%-36s n=%4d  first %8.3f ms  median %8.3f ms  max %8.3f ms\n", nome, vezes, primeira, t[t.size() / 2],
                t.back());
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2)
        return Falha(QStringLiteral("uso: bench-historico DIR [REPETICOES]"));
    const int vezes = a.size() > 2 ? std::max(1, a.at(2).toInt()) : 30;
    QDir().mkpath(a.at(1));

    QElapsedTimer abertura;
    abertura.start();
    TfrmDM dm(a.at(1));
    if (!dm.BancoPronto())
        return Falha(dm.MensagemErro() + QLatin1Char(' ') + dm.DetalheErro());
    QString erro;
    const double msAbertura = abertura.elapsed();
    if (dm.tbAvaliacoes.IsEmpty() && !Preencher(dm, &erro))
        return Falha(erro);
    std::printf("data module open: %.0f ms, %d evaluations\n", msAbertura, dm.tbAvaliacoes.RecordCount());

    // Summary of the 1000-jump evaluation.
    QVector<TSaltoResumo> saltos;
    if (!LerSaltosAvaliacao(dm, AVALIACAO_LONGA, &saltos, &erro))
        return Falha(erro);
    std::printf("evaluation %d: %d jumps\n", AVALIACAO_LONGA, int(saltos.size()));
    volatile double guarda = 0;
    Medir("summary, computation only", vezes * 10, [&] { guarda = *TResumoAvaliacao::Calcular(saltos).AlturaCV; });
    Medir("summary, from the files", vezes, [&] {
        QVector<TSaltoResumo> s;
        LerSaltosAvaliacao(dm, AVALIACAO_LONGA, &s, nullptr);
        guarda = *TResumoAvaliacao::Calcular(s).AlturaCV;
    });
    Medir("summary, browser (line text)", vezes, [&] {
        dm.tbAvaliacoes.FindKey({1});  // away and back: the jumps table reads its rows again
        dm.tbAvaliacoes.FindKey({AVALIACAO_LONGA});
        guarda = TResumoAvaliacao::Calcular(SaltosDaTabela(dm.tbResultados)).Linha().size();
    });

    // History of athlete 1.
    THistoricoAvaliado h;
    if (!h.Ler(dm, 1, &erro))
        return Falha(erro);
    std::printf("athlete 1: %d evaluations, %d jump types\n", int(h.Todas().size()), int(h.Tipos().size()));
    Medir("history, read", vezes, [&] {
        THistoricoAvaliado x;
        x.Ler(dm, 1);
        guarda = x.Todas().size();
    });
    Medir("history, table + chart 740x340", vezes, [&] {
        THistoricoAvaliado x;
        x.Ler(dm, 1);
        const QVector<TLinhaHistorico> linhas = x.Linhas(TODOS_OS_TIPOS);
        int n = 0;
        for (const TLinhaHistorico& l : linhas)
            n += TextosLinhaHistorico(l).size();
        TGraficoLinhas g = GraficoHistorico(linhas);
        QImage img = CriarSuperficieGrafico(740, 340);
        DesenharGraficoLinhas(img, g);
        guarda = n + img.pixel(10, 10);
    });
    Medir("history, chart only 1200x500", vezes, [&] {
        TGraficoLinhas g = GraficoHistorico(h.Todas());
        QImage img = CriarSuperficieGrafico(1200, 500);
        DesenharGraficoLinhas(img, g);
        guarda = img.pixel(10, 10);
    });
    Medir("history, switching the jump type", vezes, [&] {
        const QVector<TLinhaHistorico> linhas = h.Linhas(2);
        TGraficoLinhas g = GraficoHistorico(linhas);
        QImage img = CriarSuperficieGrafico(740, 340);
        DesenharGraficoLinhas(img, g);
        guarda = img.pixel(10, 10);
    });
    return 0;
}
