#pragma once
// A data folder for the group report: group 1 "VÔLEI ADULTO FEMININO", types 1 CMJ and 2 SJ.
//
//   number  athlete  group  date        type  heights
//   1       1 ANA    1      10/03/2025  1     30 32 34     one in the period
//   2-4     2 BIA    1      05-20/03    1     40 | 41 39 | 38 36
//   5       2 BIA    1      01/02/2025  1     35           before the period
//   6       2 BIA    1      25/03/2025  2     29           another type
//   7       3 CAIO   1      01/04/2025  1     50           after the period
//   8       3 CAIO   2      15/03/2025  1     51           another group
//   9       4 DUDA   1      15/03/2025  1     34 33        ANA's best height
#include "common/dados.h"
#include "store/untDM.h"

#include <QDate>
#include <initializer_list>

// number, athlete, group, date, type, heights
struct TAvaliacaoFixture {
    int numero, avaliado, grupo;
    QDate data;
    int tipo;
    std::initializer_list<double> alturas;
};

const QDate MAR1(2025, 3, 1), MAR31(2025, 3, 31);  // the period of the tests

inline bool GravarAvaliacaoGrupo(TfrmDM& dm, const TAvaliacaoFixture& a, QString* erro)
{
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    int k = 0;
    for (double h : a.alturas) {
        ++k;
        d.saltos[k].Salto = k;
        d.saltos[k].Altura = h;
        d.saltos[k].TempoSolo = 200 + k;
        d.saltos[k].TempoAr = 500;
        d.saltos[k].PotenciaWKg = h * 1.5;
    }
    d.contador = k;
    TCabecalhoAvaliacao c;
    c.Avaliacao = a.numero;
    c.Avaliado = a.avaliado;
    c.Grupo = a.grupo;
    c.TipoSalto = a.tipo;
    c.Data = a.data;
    c.Idade = 20;
    c.Sexo = QStringLiteral("F");
    c.Peso = 60;
    return dm.GravarAvaliacao(c, d, erro);
}

inline bool PreencherGrupo(TfrmDM& dm, QString* erro)
{
    const char* const nomes[] = {"ANA", "BIA", "CAIO", "DUDA"};
    for (int i = 1; i <= 4; ++i) {
        TTabela& t = dm.tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), i);
        t.DefinirValor(QStringLiteral("NomeAval"), QLatin1String(nomes[i - 1]));
        t.DefinirValor(QStringLiteral("Sexo"), QStringLiteral("F"));
        if (!t.Post(erro))
            return false;
    }
    for (const char* nome : {"VÔLEI ADULTO FEMININO", "OUTRO"}) {
        TTabela& t = dm.tbGrupos;
        t.Append();
        t.DefinirValor(QStringLiteral("Grupo"), t.NovaChave());
        t.DefinirValor(QStringLiteral("Nome"), QString::fromUtf8(nome));
        if (!t.Post(erro))
            return false;
    }
    for (const char* nome : {"CMJ", "SJ"}) {
        dm.tbTipoSalto.Append();
        dm.tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QLatin1String(nome));
        if (!dm.tbTipoSalto.Post(erro))
            return false;
    }
    const TAvaliacaoFixture avaliacoes[] = {
        {1, 1, 1, QDate(2025, 3, 10), 1, {30, 32, 34}},  // ANA: one in the period
        {2, 2, 1, QDate(2025, 3, 5), 1, {40}},           // BIA: three in the period...
        {3, 2, 1, QDate(2025, 3, 12), 1, {41, 39}},     {4, 2, 1, QDate(2025, 3, 20), 1, {38, 36}},
        {5, 2, 1, QDate(2025, 2, 1), 1, {35}},       // ...one before it
        {6, 2, 1, QDate(2025, 3, 25), 2, {29}},      // ...and one of another type
        {7, 3, 1, QDate(2025, 4, 1), 1, {50}},       // CAIO: after the period
        {8, 3, 2, QDate(2025, 3, 15), 1, {51}},      //       in another group
        {9, 4, 1, QDate(2025, 3, 15), 1, {34, 33}},  // DUDA: ANA's best height
    };
    for (const TAvaliacaoFixture& a : avaliacoes)
        if (!GravarAvaliacaoGrupo(dm, a, erro))
            return false;
    return true;
}
