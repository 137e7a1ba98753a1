/*
 * Keeps the evaluation filter criteria as an ordered list of name/value pairs, found by a linear
 * search that ignores case. Every call to Definir, Remover or Limpar raises the revision, even one
 * that changes nothing.
 */
#include "store/criterios.h"

static int Procurar(const QVector<QPair<QString, QString>>& itens, const QString& nome)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).first.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TCriterios::Valor(const QString& nome) const
{
    const int i = Procurar(m_itens, nome);
    return i < 0 ? QString() : m_itens.at(i).second;
}

bool TCriterios::Contem(const QString& nome) const
{
    return Procurar(m_itens, nome) >= 0;
}

void TCriterios::Definir(const QString& nome, const QString& valor)
{
    ++m_revisao;
    const int i = Procurar(m_itens, nome);
    if (valor.isEmpty()) {
        if (i >= 0)
            m_itens.removeAt(i);
        return;
    }
    if (i >= 0)
        m_itens[i].second = valor;
    else
        m_itens.append({nome, valor});
}

bool TCriterios::DefinirEntrada(const QString& entrada)
{
    const int igual = entrada.indexOf(QLatin1Char('='));
    // A result of 0 or less rejects both a missing '=' (-1) and an entry that starts with '=' (0),
    // so a name is never empty. "a=" passes and, having an empty value, removes "a".
    if (igual <= 0)
        return false;
    Definir(entrada.left(igual), entrada.mid(igual + 1));
    return true;
}

void TCriterios::Remover(const QString& nome)
{
    ++m_revisao;
    const int i = Procurar(m_itens, nome);
    if (i >= 0)
        m_itens.removeAt(i);
}

QStringList TCriterios::Entradas() const
{
    QStringList r;
    for (const auto& p : m_itens)
        r << p.first + QLatin1Char('=') + p.second;
    return r;
}

QStringList CaptionsCriterios()
{
    return {QStringLiteral("Igual a"), QStringLiteral("Inicia com"), QStringLiteral("Contem"),
            QStringLiteral("Maior ou Igual que"), QStringLiteral("Menor ou Igual que")};
}
