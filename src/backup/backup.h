#pragma once
// Backup of the data folder into a zip archive and its restore. Plain functions without
// windows or questions: the backup dialog and `orvalis-cli backup|restaurar` both call them.
//
// The caller closes the data module's tables before either operation and reopens them
// afterwards (the files must not be held open while they are read or replaced).
//
// Backup: the files of the data folder of the kinds below go into a NEW archive written
// under a temporary name beside the destination; only a complete archive replaces the
// destination, so an existing archive is replaced, never merged with its old entries.
//
// Restore: the entries of the kinds below with bare names are extracted into a staging
// folder inside the data folder; every table file there must open as one of our SQLite
// tables (the seven table files with their table and its stored columns; other *.db files
// are not the program's and go back as they were saved); only then are the files swapped
// in. On any failure the data folder is as it was.
#include <QString>
#include <QStringList>

#include <functional>

enum class TFalhaBackup {
    Nenhuma,
    CaminhoInvalido,       // the folder of the archive does not exist
    NomeInvalido,          // no file name, or its extension is not exactly ".zip"
    ArquivoNaoEncontrado,  // the archive to restore does not exist
    ErroBackup,            // writing the archive failed
    ErroRestauracao,       // reading, checking or swapping in the archive's files failed
};

struct TResultadoBackup {
    TFalhaBackup falha = TFalhaBackup::Nenhuma;
    QString detalhe;        // technical cause of a failure (for a trace; never shown alone)
    QString motivo;         // what the user is told besides the message, when there is more
    QStringList arquivos;   // bare names saved or restored
    QStringList ignorados;  // entries of the archive that were not restored
    bool Ok() const { return falha == TFalhaBackup::Nenhuma; }
};

// The user's message for a failure ("Erro ao efetuar backup. Tente novamente!!", ...);
// empty for Nenhuma.
QString MensagemFalhaBackup(TFalhaBackup falha);
inline QString MensagemBackupEfetuado()
{
    return QStringLiteral("Backup efetuado com sucesso!");
}
inline QString MensagemBackupRestaurado()
{
    return QStringLiteral("Backup restaurado com sucesso!");
}

// File masks of a backup, in the order their files are added to the archive.
QStringList MascarasBackup();
// True when `nome` is a bare file name (no folder part, not "." or "..", not hidden) of a
// kind a backup holds.
bool NomeArquivoBackup(const QString& nome);
// The files of `pastaDados` a backup holds, in the archive's order, each once.
QStringList ArquivosParaBackup(const QString& pastaDados);

// Checks the destination of a backup: CaminhoInvalido, NomeInvalido or Nenhuma.
TFalhaBackup VerificarDestinoBackup(const QString& caminhoZip);

TResultadoBackup EfetuarBackup(const QString& pastaDados, const QString& caminhoZip);
TResultadoBackup RestaurarBackup(const QString& pastaDados, const QString& caminhoZip);

// True when `caminho` opens as an SQLite database holding the table `tabela` with at least
// the columns `campos`, and passes SQLite's quick check. Opened read-only; never changed.
bool TabelaValida(const QString& caminho, const QString& tabela, const QStringList& campos, QString* erro);

// Every move of a restore's swap, and of its undoing, goes through this (tests make one fail;
// the real rename when none is set).
using TFuncaoRenomear = std::function<bool(const QString& de, const QString& para)>;
void DefinirRenomearRestauracao(TFuncaoRenomear f);

// What a restore lets an archive write before it writes anything: the tables and files must
// fit in the free space of the data folder's disk with a margin, and a table that inflates to
// more than `minimoSuspeito` may not be more than `razaoMaxima` times its compressed size (a
// table of this program never compresses like a file of zeros). Tests set small limits.
struct TLimitesRestauracao {
    std::function<qint64(const QString& pasta)> espacoLivre;  // default: the disk's free bytes
    qint64 margem = 64ll << 20;
    qint64 minimoSuspeito = 64ll << 20;
    qint64 razaoMaxima = 200;
};
void DefinirLimitesRestauracao(const TLimitesRestauracao& limites);
// "3,0 GB", "512,0 KB": a size for a message.
QString TextoTamanho(qint64 bytes);

// Writes 0 to the backup counter of the configuration file of `pastaDados`, when the file
// exists (the command line's counterpart of the main window's reset).
void ZerarContadorBackupArquivo(const QString& pastaDados);
