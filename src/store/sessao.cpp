/*
 * Names each session's connection uniquely and turns the engine's failure codes into the
 * key-violation flag.
 */
#include "store/sessao.h"

#include <QAtomicInt>

namespace {

QAtomicInt proximaConexao = 0;

}  // namespace

// The counter returns its old value, so the first session gets suffix 0, the next 1, and so on.
TSessao::TSessao() : m_conexao(QStringLiteral("orvalis-dm-%1").arg(proximaConexao.fetchAndAddRelaxed(1))) {}

QSqlDatabase TSessao::Banco() const
{
    return QSqlDatabase::database(m_conexao, false);
}

void TSessao::NotarErro(const QString& codigoNativo)
{
    // SQLITE_CONSTRAINT_PRIMARYKEY (1555) and SQLITE_CONSTRAINT_UNIQUE (2067).
    if (codigoNativo == QLatin1String("1555") || codigoNativo == QLatin1String("2067"))
        m_violacaoChave = true;
}
