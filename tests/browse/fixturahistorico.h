/*
 * Builds the history fixture. GravarHistorico stores one evaluation whose jumps are numbered from
 * 1, with fixed ground and flight times. PreencherHistorico first adds the two athletes and the
 * two jump types, then stores the six evaluations in the header's order, stopping at the first
 * failure with its message in erro.
 */
#pragma once
// A data folder for the history: MARIA (1) with five evaluations over three dates, two
// jump types, none, and a type that no longer exists; JOSE (2) with one.
//
//   number  athlete  date        type                      heights
//   1       1        10/03/2025  1 SALTO CONTRAMOVIMENTO   30 32 34
//   2       1        05/01/2025  2 SALTO AGACHADO          25 27
//   3       1        10/03/2025  2 SALTO AGACHADO          28
//   4       2        01/02/2025  1                         40 41
//   5       1        01/02/2025  0                         0 0
//   6       1        10/03/2025  9 (deleted)               33 31
#include "common/dados.h"
#include "store/untDM.h"

#include <QDate>
#include <initializer_list>

inline bool GravarHistorico(TfrmDM& dm, int numero, int avaliado, const QDate& data, int tipo,
                            std::initializer_list<double> alturas, QString* erro)
{
    // The static buffer is reused by every call; LimparSaltos empties it first so heights from the
    // previous evaluation do not linger.
    static TDados d;
    LimparSaltos(d, 0, MAX_SALTOS);
    // Jumps fill from index 1 and contador ends at their count, e.g. {30, 32, 34} fills
    // saltos[1..3] with contador 3, and {0, 0} stores two zero-height jumps.
    int k = 0;
    for (double a : alturas) {
        ++k;
        d.saltos[k].Salto = k;
        d.saltos[k].Altura = a;
        d.saltos[k].TempoSolo = 200;
        d.saltos[k].TempoAr = 500;
    }
    d.contador = k;
    TCabecalhoAvaliacao c;
    c.Avaliacao = numero;
    c.Avaliado = avaliado;
    c.TipoSalto = tipo;
    c.Data = data;
    c.Idade = 20;
    c.Sexo = QStringLiteral("F");
    c.Peso = 60;
    return dm.GravarAvaliacao(c, d, erro);
}

inline bool PreencherHistorico(TfrmDM& dm, QString* erro)
{
    const char* const nomes[] = {"MARIA DAS DORES", "JOSE"};
    for (int i = 1; i <= 2; ++i) {
        TTabela& t = dm.tbAvaliados;
        t.Append();
        t.DefinirValor(QStringLiteral("Avaliado"), i);
        t.DefinirValor(QStringLiteral("NomeAval"), QLatin1String(nomes[i - 1]));
        // Only MARIA gets a nickname; JOSE's stays empty.
        t.DefinirValor(QStringLiteral("Apelido"), i == 1 ? QStringLiteral("MARIA") : QString());
        t.DefinirValor(QStringLiteral("Nascimento"), QDate(2001, 4, 2));
        t.DefinirValor(QStringLiteral("Sexo"), i == 1 ? QStringLiteral("F") : QStringLiteral("M"));
        t.DefinirValor(QStringLiteral("Modalidade"), QStringLiteral("VOLEIBOL"));
        t.DefinirValor(QStringLiteral("Posicao"), QStringLiteral("LEVANTADORA"));
        if (!t.Post(erro))
            return false;
    }
    // No key is set; the evaluations below refer to types 1 and 2, which the header's table pairs
    // with these names in this order.
    for (const char* nome : {"SALTO CONTRAMOVIMENTO", "SALTO AGACHADO"}) {
        dm.tbTipoSalto.Append();
        dm.tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QLatin1String(nome));
        if (!dm.tbTipoSalto.Post(erro))
            return false;
    }
    const QDate mar(2025, 3, 10), jan(2025, 1, 5), fev(2025, 2, 1);
    // The && chain stops at the first failed write, leaving its message in erro. Types 0 and 9
    // refer to no stored type.
    return GravarHistorico(dm, 1, 1, mar, 1, {30, 32, 34}, erro) && GravarHistorico(dm, 2, 1, jan, 2, {25, 27}, erro)
           && GravarHistorico(dm, 3, 1, mar, 2, {28}, erro) && GravarHistorico(dm, 4, 2, fev, 1, {40, 41}, erro)
           && GravarHistorico(dm, 5, 1, fev, 0, {0, 0}, erro) && GravarHistorico(dm, 6, 1, mar, 9, {33, 31}, erro);
}
