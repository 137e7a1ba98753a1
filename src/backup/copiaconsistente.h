#pragma once
// A copy of the data folder's tables taken at one moment, while the program may be saving:
// one SQLite connection attaches every table file and holds a read transaction over all of
// them (with the rollback journal no writer can change a file meanwhile, so a save or a
// delete that spans several files is either wholly in the copy or not at all), and the files
// are copied byte for byte under it. A writer in the middle of its commit is waited for and
// the copy tried again; the writer is never made to fail.
#include <QString>
#include <QStringList>

// Copies the table files `nomes` (bare names of SQLite files in `pastaDados`) into `destino`
// under the same names. False with the cause in `erro` when it could not be done; files
// already written to `destino` are then the caller's to drop.
bool CopiarTabelasConsistentes(const QString& pastaDados, const QStringList& nomes, const QString& destino,
                               QString* erro);
