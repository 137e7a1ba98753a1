/*
 * Builds the files the backup tests work on and inspects the results. ComBanco opens avmestre.db
 * under a fresh connection name, attaches each other table listed by TabelasEmOrdem as its own .db
 * file in the same folder, runs the caller's work and drops the connection again. CriarPastaDados,
 * AcrescentarAvaliacao and ContarAvaliacoes all go through it, with Gravar writing one evaluation
 * inside a transaction. Retrato, CriarZip, Executar and the two name readers give the tests a
 * hashed picture of a folder tree, archives written entry by entry, and what outside zip readers
 * list.
 */
#include "fixturabackup.h"

#include "store/esquema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <zip.h>

#include <functional>

namespace {

// The seven table files made with the data module's own layout.
bool ComBanco(const QString& pasta, const std::function<bool(QSqlDatabase&)>& f)
{
    // A new name per call keeps this connection apart from any earlier one; the counter only
    // grows, so names never repeat within a run.
    static int contador = 0;
    const QString nome = QStringLiteral("fixtura-%1").arg(++contador);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QDir(pasta).filePath(QStringLiteral("avmestre.db")));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA main.synchronous = OFF"));
            for (const TDefTabela* def : TabelasEmOrdem()) {
                const QString tabela = def->Tabela;
                if (tabela == QLatin1String("avmestre"))
                    continue;
                // Each file is attached under its table's own name (avdados.db as schema avdados),
                // so the unqualified table names in Gravar resolve to the one attached file
                // holding that table.
                ok = ok
                     && q.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                   .arg(QDir(pasta).filePath(tabela + QStringLiteral(".db")), tabela));
                // Test folders need no durability: this keeps the fixture fast.
                ok = ok && q.exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(tabela));
            }
            // f runs only if the open and every attach succeeded; its result becomes the return
            // value.
            ok = ok && f(db);
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

// One evaluation per call: an avmestre row plus five avdados and five avdetalhes rows with
// SeqAmostra 1 to 5. arg fills both %1 with numero, so numero 2 gives Obs 'OBS 2' and jumps with
// Altura 21 to 25 and TempoAr 401 to 405. Hence three evaluations count as (3, 15).
bool Gravar(QSqlDatabase& db, int numero)
{
    QSqlQuery q(db);
    bool ok = db.transaction();
    ok = ok
         && q.exec(QStringLiteral(
                       "INSERT INTO avmestre (Avaliacao, Data, Avaliado, Obs) VALUES (%1, '2026-01-01', 1, 'OBS %1')")
                       .arg(numero));
    // ok is part of the loop condition, so the first failed insert ends the loop and commit is
    // never reached.
    for (int i = 1; i <= 5 && ok; ++i) {
        ok = q.exec(
                 QStringLiteral("INSERT INTO avdados (Avaliacao, SeqAmostra, Altura, TempoAr) VALUES (%1, %2, %3, %4)")
                     .arg(numero)
                     .arg(i)
                     .arg(20.0 + i)
                     .arg(400 + i))
             && q.exec(
                 QStringLiteral("INSERT INTO avdetalhes (Avaliacao, SeqAmostra) VALUES (%1, %2)").arg(numero).arg(i));
    }
    return ok && db.commit();
}

}  // namespace

bool CriarPastaDados(const QString& pasta, int avaliacoes, QString* erro)
{
    QDir().mkpath(pasta);
    const bool ok = ComBanco(pasta, [avaliacoes](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const TDefTabela* def : TabelasEmOrdem()) {
            QString ddl = def->Ddl();
            // The DDL names a bare table; prefixing Esquema(*def) and a dot qualifies it, so the
            // table is created in the database that schema names instead of in main.
            ddl.replace(QStringLiteral("CREATE TABLE "),
                        QStringLiteral("CREATE TABLE ") + Esquema(*def) + QLatin1Char('.'));
            if (!q.exec(ddl))
                return false;
        }
        if (!q.exec(QStringLiteral("INSERT INTO grupos (Grupo, Nome) VALUES (0, 'INDIVIDUAL')")))
            return false;
        // Evaluations are numbered from 1; with avaliacoes 0 only the tables and the group row are
        // written.
        for (int n = 1; n <= avaliacoes; ++n)
            if (!Gravar(db, n))
                return false;
        return true;
    });
    // *erro is written here without a null check, so callers must pass a valid pointer.
    if (!ok) {
        *erro = QStringLiteral("não foi possível criar as tabelas em ") + pasta;
        return false;
    }
    QFile conf(QDir(pasta).filePath(QStringLiteral("orvalis.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    conf.write("[Parametros]\nLaboratorio=LAB\nSerial=COM1\nBackupCont=7\n");
    conf.close();
    QFile foto(QDir(pasta).filePath(QStringLiteral("logo.jpg")));
    if (!foto.open(QIODevice::WriteOnly))
        return false;
    foto.write(QByteArray("\xff\xd8\xff\xe0 imagem de teste", 20));
    return true;
}

// The new number is the highest Avaliacao plus one, or 1 on an empty table; after CriarPastaDados
// with 3 it writes evaluation 4 and the counts become (4, 20).
bool AcrescentarAvaliacao(const QString& pasta, QString* erro)
{
    const bool ok = ComBanco(pasta, [](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT coalesce(max(Avaliacao), 0) + 1 FROM avmestre")) || !q.next())
            return false;
        const int n = q.value(0).toInt();
        // The SELECT's result is released before Gravar starts a transaction on the same
        // connection.
        q.finish();
        return Gravar(db, n);
    });
    if (!ok)
        *erro = QStringLiteral("não foi possível gravar em ") + pasta;
    return ok;
}

// A slot stays -1 when its count could not be read, including when ComBanco never reaches the
// lambda because the open or an attach failed.
QPair<int, int> ContarAvaliacoes(const QString& pasta)
{
    QPair<int, int> r{-1, -1};
    ComBanco(pasta, [&r](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM avmestre")) && q.next())
            r.first = q.value(0).toInt();
        if (q.exec(QStringLiteral("SELECT count(*) FROM avdados")) && q.next())
            r.second = q.value(0).toInt();
        return true;
    });
    return r;
}

// Keys are paths relative to raiz, folders as "name/" with an empty value and files with their hex
// SHA-1; QMap keeps keys sorted, so two pictures compare equal only for the same tree with the
// same contents. A file that cannot be opened hashes as empty content.
QMap<QString, QByteArray> Retrato(const QString& raiz)
{
    QMap<QString, QByteArray> r;
    const QDir base(raiz);
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = base.relativeFilePath(caminho);
        if (it.fileInfo().isDir()) {
            r.insert(rel + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        r.insert(rel, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return r;
}

bool CriarZip(const QString& caminho, const TEntradas& entradas, bool semCompressao)
{
    // ZIP_EXCL makes zip_open fail on an existing file, so any old archive is removed first.
    QFile::remove(caminho);
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_EXCL, &codigo);
    if (!z)
        return false;
    // libzip copies nothing until zip_close: keep the buffers alive until then.
    QList<QByteArray> guardados;
    for (const auto& e : entradas) {
        guardados.append(e.second);
        zip_source_t* s =
            zip_source_buffer(z, guardados.last().constData(), static_cast<zip_uint64_t>(guardados.last().size()), 0);
        // Names go in as given, marked UTF-8, with no cleaning: "../x", "sub/" and absolute paths
        // reach the archive verbatim.
        const zip_int64_t i = zip_file_add(z, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        // libzip takes ownership of a source only when the add succeeds, so it is freed here and
        // the archive discarded without writing anything.
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        // An entry without compression keeps its bytes verbatim inside the archive, which lets a
        // test find and alter the stored data.
        if (semCompressao)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

// Up to 10 s to start and 60 s to finish; a timeout, a failed start or a crash all return -1, and
// the output is read only after a normal exit.
int Executar(const QString& programa, const QStringList& args, QString* saida, QString* erros)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return -1;
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput());
    if (erros)
        *erros = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QStringList NomesUnzip(const QString& zip)
{
    QString saida;
    if (Executar(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}, &saida) != 0)
        return {QStringLiteral("<unzip falhou>")};
    return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList NomesPython(const QString& zip)
{
    QString saida;
    // testzip reads every entry and returns None only when all CRCs match; the assert makes any
    // bad archive exit nonzero.
    const QString programa = QStringLiteral("import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1])\n"
                                            "assert z.testzip() is None\n"
                                            "print('\\n'.join(z.namelist()))\n");
    // With -c the script sees the archive path as sys.argv[1], passed as a separate argument.
    if (Executar(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programa, zip}, &saida) != 0)
        return {QStringLiteral("<python falhou>")};
    return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    // An unopenable file yields an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
