// Summary statistics of an evaluation against values worked out here by hand, for small
// jump lists that reach each rule's edge; the browser's line; reading the jumps back from a
// data folder.
#include "browse/resumoavaliacao.h"
#include "common/dados.h"
#include "store/untDM.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const double NENHUM = std::numeric_limits<double>::quiet_NaN();

// height cm, contact ms, flight ms, W, W/kg
TSaltoResumo S(double altura, int solo, int ar = 500, double w = 2000, double wkg = 30)
{
    return TSaltoResumo{altura, solo, ar, w, wkg};
}

QVector<double> Esperado(std::initializer_list<double> v)
{
    return QVector<double>(v);
}

}  // namespace

Q_DECLARE_METATYPE(TSaltoResumo)

class TstResumo : public QObject {
    Q_OBJECT

private slots:
    void estatisticas_data()
    {
        QTest::addColumn<QVector<TSaltoResumo>>("saltos");
        // In the order of Valores(): saltos, altura_max, altura_media, altura_dp, altura_cv,
        // tempo_ar_medio, tempo_solo_medio, potencia_max, potencia_media, potencia_kg_max,
        // potencia_kg_media, ifr_max, ifr_medio, indice_fadiga.
        QTest::addColumn<QVector<double>>("esperado");

        QTest::newRow("nenhum salto") << QVector<TSaltoResumo>{}
                                      << Esperado({0, NENHUM, NENHUM, NENHUM, NENHUM, NENHUM, NENHUM, NENHUM, NENHUM,
                                                   NENHUM, NENHUM, NENHUM, NENHUM, NENHUM});
        QTest::newRow("1 salto") << QVector<TSaltoResumo>{S(30.0, 200, 495, 2000, 30)}
                                 << Esperado(
                                        {1, 30, 30, NENHUM, NENHUM, 495, 200, 2000, 2000, 30, 30, 1.5, 1.5, NENHUM});
        QTest::newRow("2 saltos") << QVector<TSaltoResumo>{S(30, 200, 495, 2000, 30), S(34, 250, 527, 2200, 33)}
                                  << Esperado({2, 34, 32, std::sqrt(8.0), 100 * std::sqrt(8.0) / 32, 511, 225, 2200,
                                               2100, 33, 31.5, 1.5, (1.5 + 1.36) / 2, NENHUM});
        // A rest or the start on the mat stores a contact of 0: no mean contact, no RSI.
        QTest::newRow("contatos todos 0")
            << QVector<TSaltoResumo>{S(20, 0, 400), S(25, 0, 450), S(30, 0, 500)}
            << Esperado({3, 30, 25, 5, 20, 450, NENHUM, 2000, 2000, 30, 30, NENHUM, NENHUM, NENHUM});
        QTest::newRow("5 saltos: sem índice de fadiga")
            << QVector<TSaltoResumo>{S(40, 200), S(38, 200), S(36, 200), S(34, 200), S(32, 200)}
            << Esperado({5, 40, 36, std::sqrt(10.0), 100 * std::sqrt(10.0) / 36, 500, 200, 2000, 2000, 30, 30, 2.0, 1.8,
                         NENHUM});
        // k = 2: first two jumps against the last two; contacts of 0 left out of the means.
        QTest::newRow("6 saltos") << QVector<TSaltoResumo>{S(40, 0, 580, 2500, 35),   S(38, 200, 560, 2400, 34),
                                                           S(36, 250, 540, 2300, 33), S(34, 0, 520, 2200, 32),
                                                           S(32, 160, 510, 2100, 31), S(30, 300, 490, 2000, 30)}
                                  << Esperado({6, 40, 35, std::sqrt(14.0), 100 * std::sqrt(14.0) / 35, 3200 / 6.0,
                                               227.5, 2500, 2250, 35, 32.5, 2.0, (1.9 + 1.44 + 2.0 + 1.0) / 4,
                                               100 * (39.0 - 31.0) / 39.0});
        // 7 div 3 = 2: a third rounded up (3) would give 100 × (48 − 30,67) / 48 instead.
        QTest::newRow("7 saltos") << QVector<TSaltoResumo>{S(50, 250), S(48, 250), S(46, 250), S(44, 250),
                                                           S(42, 250), S(40, 250), S(10, 250)}
                                  << Esperado({7, 50, 40, std::sqrt(1120.0 / 6), 100 * std::sqrt(1120.0 / 6) / 40, 500,
                                               250, 2000, 2000, 30, 30, 2.0, 1.6, 100 * (49.0 - 25.0) / 49.0});
        // A mean of 0 has no coefficient of variation; the first third of 0 no fatigue index.
        QTest::newRow("média 0") << QVector<TSaltoResumo>{S(0, 200), S(0, 200), S(0, 200),
                                                          S(0, 200), S(0, 200), S(0, 200)}
                                 << Esperado({6, 0, 0, 0, NENHUM, 500, 200, 2000, 2000, 30, 30, 0, 0, NENHUM});
    }

    void estatisticas()
    {
        QFETCH(QVector<TSaltoResumo>, saltos);
        QFETCH(QVector<double>, esperado);
        const QVector<TValorResumo> v = TResumoAvaliacao::Calcular(saltos).Valores();
        QCOMPARE(v.size(), esperado.size());
        for (int i = 0; i < v.size(); ++i) {
            const QByteArray nome = v.at(i).Nome.toUtf8();
            if (std::isnan(esperado.at(i))) {
                QVERIFY2(!v.at(i).Valor, nome + " deveria estar vazio");
                continue;
            }
            QVERIFY2(v.at(i).Valor.has_value(), nome + " vazio");
            const double e = esperado.at(i);
            QVERIFY2(std::fabs(*v.at(i).Valor - e) <= 1e-12 * std::max(1.0, std::fabs(e)),
                     nome + ": " + QByteArray::number(*v.at(i).Valor, 'g', 17)
                         + " != " + QByteArray::number(e, 'g', 17));
        }
    }

    void nomes()
    {
        QStringList nomes;
        for (const TValorResumo& v : TResumoAvaliacao().Valores())
            nomes << v.Nome;
        QCOMPARE(nomes, (QStringList{"saltos", "altura_max", "altura_media", "altura_dp", "altura_cv", "tempo_ar_medio",
                                     "tempo_solo_medio", "potencia_max", "potencia_media", "potencia_kg_max",
                                     "potencia_kg_media", "ifr_max", "ifr_medio", "indice_fadiga"}));
    }

    // The grid's masks (heights one decimal, times none, powers two) and one more decimal
    // for CV and the indexes; a dash where a statistic has none.
    void linha()
    {
        const TResumoAvaliacao r =
            TResumoAvaliacao::Calcular({S(30, 200, 495, 2000.125, 30), S(34, 250, 528, 2200, 33)});
        QCOMPARE(r.Linha(),
                 QStringLiteral("Saltos 2   Altura máx. 34,0 cm, média 32,0 cm, DP 2,8 cm, CV 8,84 %   "
                                "Tempo de Ar médio 512 ms   Tempo de Solo médio 225 ms   "
                                "Potência máx. 2200,00 W, média 2100,06 W   máx. 33,00 W/Kg, média 31,50 W/Kg   "
                                "IFR máx. 1,50, médio 1,43   Índice de Fadiga –"));
    }

    // The jumps come back from the files as stored, whatever the jumps table shows.
    void lerDaPasta()
    {
        QTemporaryDir dir;
        TfrmDM dm(dir.path());
        QVERIFY(dm.BancoPronto());
        static TDados d;
        LimparSaltos(d, 0, MAX_SALTOS);
        const double alturas[] = {31.5, 28.25, 0};
        for (int k = 1; k <= 3; ++k) {
            d.saltos[k].Salto = k;
            d.saltos[k].Altura = alturas[k - 1];
            d.saltos[k].TempoSolo = k == 1 ? 0 : 180 + k;
            d.saltos[k].TempoAr = 500 + k;
            d.saltos[k].PotenciaW = 1000 + k;
            d.saltos[k].PotenciaWKg = 10 + k;
        }
        d.contador = 3;
        TCabecalhoAvaliacao cab;
        cab.Avaliacao = 4;
        cab.Data = QDate(2025, 2, 1);
        cab.Peso = 70;
        QString erro;
        QVERIFY2(dm.GravarAvaliacao(cab, d, &erro), qPrintable(erro));

        QVector<TSaltoResumo> s;
        QVERIFY2(LerSaltosAvaliacao(dm, 4, &s, &erro), qPrintable(erro));
        QCOMPARE(s.size(), 3);
        QCOMPARE(s.at(1).Altura, 28.25);
        QCOMPARE(s.at(0).TempoSolo, 0);
        QCOMPARE(s.at(2).TempoSolo, 183);
        QCOMPARE(s.at(2).PotenciaWKg, 13.0);
        QVERIFY(dm.tbAvaliacoes.FindKey({4}));
        const QVector<TSaltoResumo> t = SaltosDaTabela(dm.tbResultados);
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(1).Altura, 28.25);
        QCOMPARE(t.at(2).TempoAr, 503);

        QVERIFY(!LerSaltosAvaliacao(dm, 5, &s, &erro));
        QCOMPARE(erro, QStringLiteral("Avaliação 5 não encontrada"));
    }
};

QTEST_GUILESS_MAIN(TstResumo)
#include "tst_resumo.moc"
