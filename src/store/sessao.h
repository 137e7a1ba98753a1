#pragma once
// The database session: one connection (the data module attaches the seven table files to
// it), the engine's failures as the tables note them, and the key-violation flag. The data
// module opens and closes it; the tables read and write through it.
#include <QSqlDatabase>
#include <QString>

class TSessao {
public:
    TSessao();  // a connection name of its own; nothing opened yet

    QString NomeConexao() const { return m_conexao; }
    // The connection (invalid until the data module has added and opened it).
    QSqlDatabase Banco() const;

    // Notes a failure of the engine by its native code: a duplicate primary key
    // (or unique index) sets the key-violation flag, nothing else does.
    void NotarErro(const QString& codigoNativo);
    bool ViolacaoChave() const { return m_violacaoChave; }
    void LimparViolacaoChave() { m_violacaoChave = false; }

private:
    QString m_conexao;
    bool m_violacaoChave = false;
};
