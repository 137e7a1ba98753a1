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

TSaidaEmBlocos::~TSaidaEmBlocos()
{
    std::fwrite(m_bloco.constData(), 1, m_bloco.size(), stdout);
    std::fflush(stdout);
}

void TSaidaEmBlocos::Linha(const QString& texto)
{
    Bytes(texto.toUtf8());
}

void TSaidaEmBlocos::Bytes(const QByteArray& linha)
{
    m_bloco += linha;
    m_bloco += '\n';
    if (m_bloco.size() >= 1 << 16) {
        std::fwrite(m_bloco.constData(), 1, m_bloco.size(), stdout);
        m_bloco.clear();
    }
}
