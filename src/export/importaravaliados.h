#pragma once
// Importing a roster into the athletes' register: a text file (";" or "," separated, UTF-8
// or Windows-1252, found out from the bytes) or the first sheet of a workbook, with a heading
// row matched to the register's fields without regard to case and accents. Every row is
// judged before anything is written: new, already registered (the same name and birth date,
// in the register or earlier in the file: skipped) or refused with the reason; the new rows
// are then written in one transaction with the register's rules (upper case, keys "highest
// plus one").
//
//   TTabelaImportada t;
//   if (!LerTabelaImportada(arquivo, &t, &erro)) ...
//   QVector<TCampoImportado> campos = CasarTitulos(t.Titulos);
//   QVector<TLinhaImportada> linhas = JulgarImportacao(dm, t, campos);
//   GravarImportacao(dm, linhas, &gravadas, &erro);
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TfrmDM;

// A register field a column fills; Ignorar leaves the column out.
enum class TCampoImportado { Ignorar, Nome, Apelido, Nascimento, Sexo, Modalidade, Posicao, Observacao };
// The field's heading as the register names it ("Nome", "Posição"...).
QString NomeCampoImportado(TCampoImportado campo);
QVector<TCampoImportado> CamposImportaveis();  // Nome .. Observacao

struct TTabelaImportada {
    QStringList Titulos;          // the heading row
    QVector<QStringList> Linhas;  // the rows under it, as texts (a workbook's dates as dd/mm/yyyy)
    QString Codificacao;          // "UTF-8", "Windows-1252" or "xlsx"
};

// Reads a .csv/.txt or an .xlsx (by the extension). False with the reason (the file cannot be
// read, holds no heading row, is not a workbook).
bool LerTabelaImportada(const QString& arquivo, TTabelaImportada* tabela, QString* erro);
// The text's table (for a file already in memory): delimiter and encoding found out.
TTabelaImportada LerCsvImportado(const QByteArray& bytes);

// The field each heading names (Ignorar where none); a field is taken by its first column only.
QVector<TCampoImportado> CasarTitulos(const QStringList& titulos);

enum class TResultadoImportacao { Novo, Existente, Recusado };
// "novo", "existente", "recusado": the command line's words.
QString TextoResultadoImportacao(TResultadoImportacao r);

struct TLinhaImportada {
    int Linha = 0;  // in the file, the heading being line 1
    TResultadoImportacao Resultado = TResultadoImportacao::Novo;
    QString Motivo;                                                // why it was refused or skipped
    QString Nome, Apelido, Sexo, Modalidade, Posicao, Observacao;  // as they would be stored
    QDate Nascimento;
};

// Judges every row against the register and the rules. Nothing is written.
QVector<TLinhaImportada> JulgarImportacao(TfrmDM& dm, const TTabelaImportada& tabela,
                                          const QVector<TCampoImportado>& campos,
                                          const QDate& hoje = QDate::currentDate());

// Writes the rows judged new, in one transaction (all or nothing). False with the reason.
bool GravarImportacao(TfrmDM& dm, const QVector<TLinhaImportada>& linhas, int* gravadas, QString* erro);
