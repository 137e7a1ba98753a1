#pragma once
// Subcommands of orvalis-cli. A subcommand file defines its function and registers it:
//
//   static int CmdReplay(const TContextoCli& ctx, const QStringList& args);
//   static TRegistroComando registro(QStringLiteral("replay"), CmdReplay, QStringLiteral("..."));
//
// Errors go to standard error as one line (Falhar), and the function returns 2.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TContextoCli {
    QString pastaDados;  // from --pasta, or the user's data folder
    bool pastaDada = false;
};

using TFuncaoComando = int (*)(const TContextoCli&, const QStringList&);

// `uso` is the usage line of `orvalis-cli --help`; `ajuda`, when given, the lines that
// `orvalis-cli SUBCOMANDO --help` adds below it.
struct TRegistroComando {
    TRegistroComando(const QString& nome, TFuncaoComando funcao, const QString& uso, const QString& ajuda = QString());
};

// One line on standard error; returns 2, the exit code of bad input.
int Falhar(const QString& mensagem);
// Writes UTF-8 text to standard output.
void Escrever(const QString& texto);

// Lines written to standard output in blocks as they are made (a listing that never holds
// all of its lines); what is left is written when it goes.
class TSaidaEmBlocos {
public:
    TSaidaEmBlocos() = default;
    ~TSaidaEmBlocos();
    TSaidaEmBlocos(const TSaidaEmBlocos&) = delete;
    TSaidaEmBlocos& operator=(const TSaidaEmBlocos&) = delete;
    void Linha(const QString& texto);
    void Bytes(const QByteArray& linha);   // one line's UTF-8 bytes, without its line end
    void Descartar() { m_bloco.clear(); }  // the lines not written yet are dropped

private:
    QByteArray m_bloco;
};
