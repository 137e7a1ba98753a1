#pragma once
// The program's log file, orvalis.log in the data folder: one line per failure nobody
// handled, so that what the user saw in a message box can be read again later. And the
// console rule: unless the program was started with --depurar, what Qt and the libraries
// beneath it (the sound system, for one) print on the terminal goes nowhere.
#include <QDateTime>
#include <QString>

// The log file of the process-wide data folder (empty before the folders are formed).
QString ArquivoLog();

// Appends "yyyy-MM-dd hh:mm:ss texto" to `arquivo` as one line (line breaks in `texto` become
// " / "). A file that grew past `limite` bytes is kept as orvalis.log.1 and a new one started.
// False when the line could not be written.
bool RegistrarLinha(const QString& arquivo, const QString& texto,
                    const QDateTime& quando = QDateTime::currentDateTime(), qint64 limite = 1024 * 1024);
// RegistrarLinha in ArquivoLog(); false when there is no data folder yet.
bool RegistrarErro(const QString& texto);

// The general error message: what failed, and where it was noted.
QString TextoErroGeral(const QString& oQue);

// Whether the command line asks for the console messages (--depurar).
bool PedeDepuracao(int argc, char** argv);
// Without `depurar`, Qt's messages are dropped (critical and fatal ones still reach the log
// file). Call before the application object, whose start may already speak.
void SilenciarQt(bool depurar);
// Without `depurar`, the process's error stream goes to /dev/null, which silences what
// libraries write there themselves. Call once the command line has been dealt with.
void SilenciarConsole(bool depurar);
