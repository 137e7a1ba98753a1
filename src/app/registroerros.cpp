/*
 * Writes the log file and controls console noise. RegistrarLinha is the single writer: it rotates
 * an oversized file, flattens the text into one timestamped line and appends it. SilenciarQt sends
 * critical Qt messages to that log through a message handler. SilenciarConsole redirects the
 * process's error descriptor itself, so output from any library is silenced.
 */
#include "app/registroerros.h"

#include "common/configuracao.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

QString ArquivoLog()
{
    const QString pasta = Pastas().PastaDados;
    // The file name is appended straight to PastaDados, so the folder text must already end with a
    // separator.
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("orvalis.log");
}

bool RegistrarLinha(const QString& arquivo, const QString& texto, const QDateTime& quando, qint64 limite)
{
    if (arquivo.isEmpty())
        return false;
    // The size is checked before writing, so the file may pass limite by one line. A missing file
    // has size 0 and is not rotated. Only one older file is kept, removed first because
    // QFile::rename does not overwrite.
    if (QFileInfo(arquivo).size() > limite) {
        const QString anterior = arquivo + QStringLiteral(".1");
        QFile::remove(anterior);
        QFile::rename(arquivo, anterior);
    }
    QString linha = texto.trimmed();
    // CRLF is replaced first, so a Windows line break becomes a single " / " instead of two.
    linha.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    linha.replace(QLatin1Char('\r'), QLatin1String(" / "));
    linha.replace(QLatin1Char('\n'), QLatin1String(" / "));
    linha = quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + linha + QLatin1Char('\n');
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = linha.toUtf8();
    // Flushed before returning, so the line is on disk even when the terminate handler aborts
    // right after logging.
    return f.write(bytes) == bytes.size() && f.flush();
}

bool RegistrarErro(const QString& texto)
{
    return RegistrarLinha(ArquivoLog(), texto);
}

QString TextoErroGeral(const QString& oQue)
{
    QString t = QStringLiteral("Ocorreu um erro inesperado e a operação foi interrompida:\r\r")
                + (oQue.trimmed().isEmpty() ? QStringLiteral("erro desconhecido") : oQue.trimmed());
    const QString log = ArquivoLog();
    if (!log.isEmpty())
        t += QStringLiteral("\r\rO erro foi anotado em ") + log + QStringLiteral(".");
    return t;
}

bool PedeDepuracao(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--depurar") == 0)
            return true;
    return false;
}

namespace {
void MensagemQtSilenciosa(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    // Debug, info and warning messages are dropped entirely.
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        RegistrarErro(QStringLiteral("Qt: ") + texto);
}
}  // namespace

void SilenciarQt(bool depurar)
{
    if (!depurar)
        qInstallMessageHandler(MensagemQtSilenciosa);
}

void SilenciarConsole(bool depurar)
{
    if (depurar)
        return;
    // O_CLOEXEC keeps the temporary descriptor out of child processes. dup2 replaces descriptor 2
    // for the whole process. If /dev/null can't be opened, stderr stays as it was.
    const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulo >= 0) {
        ::dup2(nulo, STDERR_FILENO);
        ::close(nulo);
    }
}
