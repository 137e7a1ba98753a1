// bench-backup [DIR] [VEZES]
// Backup and restore times over a big data folder. DIR defaults to a folder made once by
// orvalis-gerar-base (10,000 evaluations of 20 jumps) under /tmp; the data folder itself
// is never changed: the restore runs on a copy.
#include "backup/untBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

static void Linha(const QString& t)
{
    std::printf("%s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

static qint64 TamanhoPasta(const QString& pasta)
{
    qint64 total = 0;
    for (const QFileInfo& fi : QDir(pasta).entryInfoList(QDir::Files))
        total += fi.size();
    return total;
}

static QString Resumo(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("mín %1 ms, mediana %2 ms, máx %3 ms")
        .arg(ms.front(), 0, 'f', 1)
        .arg(ms[ms.size() / 2], 0, 'f', 1)
        .arg(ms.back(), 0, 'f', 1);
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString pasta = a.size() > 1 ? a.at(1) : QStringLiteral("/tmp/orvalis-bench-base-10000");
    const int vezes = a.size() > 2 ? std::max(1, a.at(2).toInt()) : 5;

    if (!QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("avmestre.db")))) {
        Linha(QStringLiteral("gerando a pasta de dados em %1 ...").arg(pasta));
        const QString gerador = QDir(app.applicationDirPath()).filePath(QStringLiteral("orvalis-gerar-base"));
        if (QProcess::execute(gerador, {pasta}) != 0) {
            Linha(QStringLiteral("falhou: %1 (construa o alvo orvalis-gerar-base)").arg(gerador));
            return 2;
        }
    }
    QTemporaryDir trabalho;
    const QString zip = QDir(trabalho.path()).filePath(QStringLiteral("bench.zip"));
    Linha(QStringLiteral("pasta de dados: %1 (%2 arquivos, %3 MB)")
              .arg(pasta)
              .arg(ArquivosParaBackup(pasta).size())
              .arg(TamanhoPasta(pasta) / 1e6, 0, 'f', 1));

    // Backup: every run replaces the archive of the run before.
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        const TResultadoBackup r = EfetuarBackup(pasta, zip);
        tempos.push_back(t.nsecsElapsed() / 1e6);
        if (!r.Ok()) {
            Linha(QStringLiteral("backup falhou: ") + r.detalhe);
            return 2;
        }
    }
    Linha(QStringLiteral("backup:     %1 (arquivo de %2 MB)")
              .arg(Resumo(tempos))
              .arg(QFileInfo(zip).size() / 1e6, 0, 'f', 1));

    // Restore into a copy of the folder (every run swaps all table files).
    const QString copia = QDir(trabalho.path()).filePath(QStringLiteral("dados"));
    QDir().mkpath(copia);
    for (const QString& nome : ArquivosParaBackup(pasta))
        QFile::copy(QDir(pasta).filePath(nome), QDir(copia).filePath(nome));
    tempos.clear();
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        const TResultadoBackup r = RestaurarBackup(copia, zip);
        tempos.push_back(t.nsecsElapsed() / 1e6);
        if (!r.Ok()) {
            Linha(QStringLiteral("restauração falhou: ") + r.detalhe);
            return 2;
        }
    }
    Linha(QStringLiteral("restauração: %1").arg(Resumo(tempos)));

    // The part of a restore spent checking the tables.
    tempos.clear();
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        QString erro;
        for (const QString& nome : ArquivosParaBackup(copia))
            if (nome.endsWith(QLatin1String(".db")))
                TabelaValida(QDir(copia).filePath(nome), nome.chopped(3), {}, &erro);
        tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    Linha(QStringLiteral("  (verificação das tabelas: %1)").arg(Resumo(tempos)));
    return 0;
}
