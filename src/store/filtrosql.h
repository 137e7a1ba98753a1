#pragma once
// The evaluations' filter as one SQL statement: the criteria list becomes a WHERE over the
// evaluation headers joined to their lookups, with the semantics of the row-by-row judge
// (TTabelaAvaliacoes::FiltroAvaliacoes): whole numbers and decimals compare as numbers for
// "igual", "maior ou igual" and "menor ou igual", and by their display text for "inicia com"
// and "contém"; dates alike (a date never written is the engine's day zero); texts and
// lookups without regard to case in 0, 1 and 2 (Ç = ç), by character code in 3 and 4; an
// operand the field cannot take removes its criterion; an operator digit out of 0-4 is no
// test. What SQLite cannot say alike (Qt's case folding, the display masks, dates and
// numbers stored as text) goes through functions registered on the connection.
//
//   RegistrarFuncoesFiltro(dm.Banco(), &erro);
//   const TFiltroSql f = MontarFiltroAvaliacoes(dm.Criterios());
//   QSqlQuery q(dm.Banco());
//   q.prepare("SELECT a.Avaliacao FROM main.avmestre a" + f.Juncoes + f.Onde + " ORDER BY a.Avaliacao");
//   for (const QVariant& v : f.Valores) q.addBindValue(v);
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class TCriterios;
struct TCampo;

struct TFiltroSql {
    QString Juncoes;  // " LEFT JOIN ..." of every lookup table, aliased av, gr, ts
    QString Onde;     // "" or " WHERE ..." over the header's alias a
    QVariantList Valores;
    QStringList Removidos;  // "nome=valor" of the criteria left out as invalid
};

// The filter of the criteria as they stand (the list itself is not changed).
TFiltroSql MontarFiltroAvaliacoes(const TCriterios& criterios);
// The SQL expression of field `campo` of the headers as the filter and the listing read it
// (a lookup: its whole text, NULL when nothing is found).
QString ExpressaoCampoAvaliacoes(const TCampo& campo);

struct sqlite3;
struct sqlite3_stmt;
// SQLite's own handle under a Qt connection; nullptr for another engine.
sqlite3* ManipuladorSqlite(const QSqlDatabase& banco);
// Binds the filter's values (numbers as numbers, the rest as text) to a statement of it.
void LigarValores(sqlite3_stmt* st, const QVariantList& valores);

// The first column of a statement's rows as whole numbers (keys), read by SQLite's own
// interface where it can (a million keys in a blink), through Qt otherwise. False with the
// engine's text.
bool LerInteiros(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores, QVector<int>* saida,
                 QString* erro = nullptr);

// The functions the statements call (orv_texto, orv_exibir, orv_data, orv_numero,
// orv_inteiro), registered on this connection; false with the engine's text.
bool RegistrarFuncoesFiltro(const QSqlDatabase& banco, QString* erro = nullptr);
