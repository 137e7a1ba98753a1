#pragma once
// Zip archives of the backup, over libzip: writing a new archive from files of one folder,
// and extracting chosen entries of an archive into a folder. No knowledge of tables here.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Writes a new archive at `caminhoZip` (which must not exist) holding the files `nomes` of
// `pasta`, each under its bare name, deflated. Returns false, with the cause in `erro`, when
// any file cannot be read or the archive cannot be written; no archive is left behind then.
bool GravarZip(const QString& caminhoZip, const QString& pasta, const QStringList& nomes, QString* erro);

// Names of the entries of an archive, in the archive's order (folder entries included, as
// stored). Returns false when the file is not a readable zip archive.
bool ListarZip(const QString& caminhoZip, QStringList* nomes, QString* erro);

// Extracts the entries whose stored name `aceitar` approves into `pasta`, each under the name
// that `aceitar` returns (empty = skip). Every entry's data is checked against its CRC. A later
// entry of the same name replaces an earlier one. Returns false on any read or write failure;
// files already written stay in `pasta` (the caller extracts into a folder of its own).
//
// `conferir`, when given, sees every approved entry with its sizes before anything is
// written, and may refuse the archive (false, with the cause in `erro`). No entry is ever
// written past the size the archive declares for it. A failed write names its cause
// ("disco cheio", "sem permissão para gravar") and sets `falhaGravacao` when given.
struct TEntradaZip {
    QString destino;        // the name it is written under
    qint64 tamanho = 0;     // declared size, extracted
    qint64 compactado = 0;  // size in the archive
};
using TConferirZip = std::function<bool(const QVector<TEntradaZip>&, QString* erro)>;
bool ExtrairZip(const QString& caminhoZip, const QString& pasta, const std::function<QString(const QString&)>& aceitar,
                QStringList* extraidos, QString* erro, const TConferirZip& conferir = {},
                bool* falhaGravacao = nullptr);

// The cause of a failed write, in words, from the system's error number.
QString CausaFalhaGravacao(int erroSistema);
