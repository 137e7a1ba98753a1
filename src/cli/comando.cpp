#include "cli/comando.h"

#include <QMap>

#include <cstdio>

struct TEntradaComando {
    TFuncaoComando funcao;
    QString uso;
    QString ajuda;
};

QMap<QString, TEntradaComando>& TabelaComandos()
{
    static QMap<QString, TEntradaComando> tabela;
    return tabela;
}

TRegistroComando::TRegistroComando(const QString& nome, TFuncaoComando funcao, const QString& uso, const QString& ajuda)
{
    TabelaComandos().insert(nome, {funcao, uso, ajuda});
}

int Falhar(const QString& mensagem)
{
    QString linha = mensagem;
    linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "orvalis-cli: %s\n", linha.toUtf8().constData());
    return 2;
}

void Escrever(const QString& texto)
{
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, b.size(), stdout);
}
