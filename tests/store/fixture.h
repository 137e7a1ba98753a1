#pragma once
// A small data folder for the data-store tests: three athletes, two groups (with 0), one
// jump type and three evaluations of a few jumps each.
#include "common/dados.h"
#include "measure/pacote.h"
#include "store/untDM.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

inline const QString NOME_LONGO = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVW");  // 50

inline bool IncluirAvaliado(TfrmDM& dm, int codigo, const QString& nome, const QString& apelido, const QString& sexo,
                            const QString& modalidade)
{
    TTabela& t = dm.tbAvaliados;
    t.Append();
    t.DefinirValor(QStringLiteral("Avaliado"), codigo);
    t.DefinirValor(QStringLiteral("NomeAval"), nome);
    t.DefinirValor(QStringLiteral("Apelido"), apelido);
    t.DefinirValor(QStringLiteral("Nascimento"), QDate(2000, 1, 1).addDays(codigo));
    t.DefinirValor(QStringLiteral("Sexo"), sexo);
    t.DefinirValor(QStringLiteral("Modalidade"), modalidade);
    t.DefinirValor(QStringLiteral("Posicao"), QStringLiteral("POSICAO %1").arg(codigo));
    return t.Post();
}

// Number of jumps the saving loop of store-gravador gives evaluation n.
inline int SaltosDaAvaliacao(int n)
{
    return 1 + (n * 37) % 300;
}

// Jumps 1..n with values derived from the evaluation number.
inline void SaltosDeTeste(TDados& d, int avaliacao, int n)
{
    LimparSaltos(d, 0, MAX_SALTOS);
    for (int k = 1; k <= n; ++k) {
        TSalto& s = d.saltos[k];
        s.Salto = k;
        s.TempoAr = 400 + avaliacao * 10 + k;
        BytesDoPacote(s, kPacoteVoo, s.TempoAr);
        s.TempoSolo = 200 + k;
        s.Altura = CalcularAltura(s.TempoAr);
        s.PotenciaW = 1000.5 + k;
        s.PotenciaWKg = 15.25 + k;
    }
    d.contador = n;
}

inline TCabecalhoAvaliacao Cabecalho(int avaliacao, int avaliado, int grupo, int tipo, int idade, const QString& sexo,
                                     double peso, const QDate& data)
{
    TCabecalhoAvaliacao c;
    c.Avaliacao = avaliacao;
    c.Avaliado = avaliado;
    c.Grupo = grupo;
    c.TipoSalto = tipo;
    c.Idade = idade;
    c.Sexo = sexo;
    c.Peso = peso;
    c.Data = data;
    c.Avaliador = QStringLiteral("AVALIADOR");
    c.Obs = QStringLiteral("OBS %1").arg(avaliacao);
    return c;
}

// Evaluations 1..3:
//   1: ANA LIMA (futebol, F), group 0 INDIVIDUAL, jump type 1, age 25, 60.5 kg, 10/03/2024, 3 jumps
//   2: the 50-character name (VOLEI, sex stored as lower-case m), group 1 EQUIPE A, no jump type,
//      age 9, 45.25 kg, 01/05/2024, 2 jumps
//   3: CARLOS (BASQUETE, M), group 0, jump type 7 (never existed), age 31, 80 kg, 20/06/2024, 4 jumps
inline bool PreencherFixture(TfrmDM& dm, QString* erro = nullptr)
{
    if (!IncluirAvaliado(dm, 1, QStringLiteral("ANA LIMA"), QStringLiteral("ANINHA"), QStringLiteral("F"),
                         QStringLiteral("futebol"))
        || !IncluirAvaliado(dm, 2, NOME_LONGO, QString(), QStringLiteral("m"), QStringLiteral("VOLEI"))
        || !IncluirAvaliado(dm, 3, QStringLiteral("CARLOS"), QStringLiteral("CACA"), QStringLiteral("M"),
                            QStringLiteral("BASQUETE")))
        return false;
    dm.tbGrupos.Append();
    dm.tbGrupos.DefinirValor(QStringLiteral("Grupo"), 1);
    dm.tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("EQUIPE A"));
    dm.tbGrupos.DefinirValor(QStringLiteral("Temporada"), QStringLiteral("2024"));
    if (!dm.tbGrupos.Post(erro))
        return false;
    dm.tbTipoSalto.Append();
    dm.tbTipoSalto.DefinirValor(QStringLiteral("Nome"), QStringLiteral("SALTO CONTRAMOVIMENTO"));
    if (!dm.tbTipoSalto.Post(erro))
        return false;
    static TDados d;
    SaltosDeTeste(d, 1, 3);
    if (!dm.GravarAvaliacao(Cabecalho(1, 1, 0, 1, 25, QStringLiteral("F"), 60.5, QDate(2024, 3, 10)), d, erro))
        return false;
    SaltosDeTeste(d, 2, 2);
    if (!dm.GravarAvaliacao(Cabecalho(2, 2, 1, 0, 9, QStringLiteral("m"), 45.25, QDate(2024, 5, 1)), d, erro))
        return false;
    SaltosDeTeste(d, 3, 4);
    return dm.GravarAvaliacao(Cabecalho(3, 3, 0, 7, 31, QStringLiteral("M"), 80, QDate(2024, 6, 20)), d, erro);
}

// What a new lab assistant recorded: evaluations 1..4 with ages 17, 18, 17 and 28; 1 to 3 of
// ANA PAULA CONCEIÇÃO in group 1, "VÔLEI ADULTO FEMININO" (21 characters, one more than
// the group name's field shows), 4 of BRUNO in group 0.
inline bool PreencherFixtureNovoUsuario(TfrmDM& dm, QString* erro = nullptr)
{
    if (!IncluirAvaliado(dm, 1, QStringLiteral("ANA PAULA CONCEIÇÃO"), QString(), QStringLiteral("F"),
                         QStringLiteral("VÔLEI"))
        || !IncluirAvaliado(dm, 2, QStringLiteral("BRUNO"), QString(), QStringLiteral("M"), QStringLiteral("FUTEBOL")))
        return false;
    dm.tbGrupos.Append();
    dm.tbGrupos.DefinirValor(QStringLiteral("Grupo"), 1);
    dm.tbGrupos.DefinirValor(QStringLiteral("Nome"), QStringLiteral("VÔLEI ADULTO FEMININO"));
    if (!dm.tbGrupos.Post(erro))
        return false;
    static TDados d;
    const int idades[] = {17, 18, 17, 28};
    for (int n = 1; n <= 4; ++n) {
        SaltosDeTeste(d, n, 2);
        const bool ana = n <= 3;
        if (!dm.GravarAvaliacao(Cabecalho(n, ana ? 1 : 2, ana ? 1 : 0, 0, idades[n - 1],
                                          ana ? QStringLiteral("F") : QStringLiteral("M"), 60, QDate(2026, 3, n)),
                                d, erro))
            return false;
    }
    return true;
}

inline QByteArray LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One value of a query on the session.
inline QVariant Consultar(TfrmDM& dm, const QString& sql)
{
    QSqlQuery q(dm.Banco());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}
