#pragma once
// Small data folders and archives for the backup tests: a real data folder made by the data
// module, archives written entry by entry (hostile names included), and a byte-level
// picture of a folder tree to prove that nothing changed.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Creates the seven tables in `pasta` through the data module and saves `avaliacoes`
// evaluations of 5 jumps each; adds orvalis.conf and a picture. Returns false on failure.
bool CriarPastaDados(const QString& pasta, int avaliacoes, QString* erro);
// Saves one more evaluation (number = next) into an existing data folder.
bool AcrescentarAvaliacao(const QString& pasta, QString* erro);
// Number of evaluations and of jump rows, read through the data module.
QPair<int, int> ContarAvaliacoes(const QString& pasta);

// Every file under `raiz` (hidden ones too), by relative path, with its SHA-1; folders as
// "path/" entries.
QMap<QString, QByteArray> Retrato(const QString& raiz);

// An archive with the given entries in order (names stored exactly as given).
using TEntradas = QList<QPair<QString, QByteArray>>;
bool CriarZip(const QString& caminho, const TEntradas& entradas, bool semCompressao = false);

// Runs a program; returns its exit code (-1 when it could not run), output in *saida.
int Executar(const QString& programa, const QStringList& args, QString* saida = nullptr, QString* erros = nullptr);

// Entry names of an archive as `unzip -Z1` and as Python's zipfile (after testzip()) see them.
QStringList NomesUnzip(const QString& zip);
QStringList NomesPython(const QString& zip);

// The bytes of a file.
QByteArray LerArquivo(const QString& caminho);
