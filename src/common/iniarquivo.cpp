#include "common/iniarquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The file as lines, each kept with its own line ending so untouched lines are written back
// byte for byte.
struct TLinhas {
    QList<QByteArray> linhas;  // without the ending
    QList<QByteArray> finais;  // "\r\n", "\n" or "" (last line without ending)
};

bool LerLinhas(const QString& caminho, TLinhas* l)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tudo = f.readAll();
    int inicio = 0;
    while (inicio < tudo.size()) {
        int fim = tudo.indexOf('\n', inicio);
        if (fim < 0) {
            l->linhas.append(tudo.mid(inicio));
            l->finais.append(QByteArray());
            break;
        }
        int corte = fim;
        if (corte > inicio && tudo.at(corte - 1) == '\r')
            --corte;
        l->linhas.append(tudo.mid(inicio, corte - inicio));
        l->finais.append(tudo.mid(corte, fim + 1 - corte));
        inicio = fim + 1;
    }
    return true;
}

// Section name of a header line "[name]", or a null string for any other line.
QString NomeSecao(const QByteArray& linha)
{
    const QByteArray t = linha.trimmed();
    if (t.size() >= 2 && t.startsWith('[') && t.endsWith(']'))
        return QString::fromUtf8(t.mid(1, t.size() - 2)).trimmed();
    return QString();
}

// Key and value of "key=value"; false for comments and lines without '='.
bool ChaveValor(const QByteArray& linha, QString* chave, QString* valor)
{
    const QByteArray t = linha.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('['))
        return false;
    const int igual = t.indexOf('=');
    if (igual <= 0)
        return false;
    *chave = QString::fromUtf8(t.left(igual)).trimmed();
    if (valor)
        *valor = QString::fromUtf8(t.mid(igual + 1)).trimmed();
    return !chave->isEmpty();
}

bool Igual(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

TIniArquivo::TIniArquivo(const QString& caminho) : m_caminho(caminho) {}

bool TIniArquivo::Procurar(const QString& secao, const QString& chave, QString* valor) const
{
    TLinhas l;
    if (!LerLinhas(m_caminho, &l))
        return false;
    bool naSecao = false;
    for (const QByteArray& linha : l.linhas) {
        const QString s = NomeSecao(linha);
        if (!s.isNull()) {
            naSecao = Igual(s, secao);
            continue;
        }
        QString k, v;
        if (naSecao && ChaveValor(linha, &k, &v) && Igual(k, chave)) {
            *valor = v;
            return true;
        }
    }
    return false;
}

bool TIniArquivo::ExisteChave(const QString& secao, const QString& chave) const
{
    QString v;
    return Procurar(secao, chave, &v);
}

QString TIniArquivo::LerTexto(const QString& secao, const QString& chave, const QString& padrao) const
{
    QString v;
    return Procurar(secao, chave, &v) ? v : padrao;
}

int TIniArquivo::LerInteiro(const QString& secao, const QString& chave, int padrao) const
{
    QString v;
    if (!Procurar(secao, chave, &v))
        return padrao;
    bool ok = false;
    int n = v.toInt(&ok, 10);
    if (!ok && v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    return ok ? n : padrao;
}

bool TIniArquivo::LerLogico(const QString& secao, const QString& chave, bool padrao) const
{
    return LerInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

bool TIniArquivo::GravarTexto(const QString& secao, const QString& chave, const QString& valor)
{
    TLinhas l;
    // A missing file starts empty; a file that exists but cannot be read is left alone
    // rather than replaced by one holding this key only.
    if (!LerLinhas(m_caminho, &l) && QFileInfo::exists(m_caminho))
        return false;
    QString limpo = valor;
    limpo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray fim = "\n";
    for (const QByteArray& f : l.finais)
        if (!f.isEmpty()) {
            fim = f;
            break;
        }

    int inicioSecao = -1;    // header line of the section
    int ultimaDaSecao = -1;  // last key line of the section
    bool naSecao = false;
    int achada = -1;
    for (int i = 0; i < l.linhas.size() && achada < 0; ++i) {
        const QString s = NomeSecao(l.linhas[i]);
        if (!s.isNull()) {
            if (naSecao)
                break;  // the section ended without the key
            naSecao = Igual(s, secao);
            if (naSecao) {
                inicioSecao = i;
                ultimaDaSecao = i;
            }
            continue;
        }
        QString k;
        if (naSecao && ChaveValor(l.linhas[i], &k, nullptr)) {
            ultimaDaSecao = i;
            if (Igual(k, chave))
                achada = i;
        }
    }

    if (achada >= 0) {
        // Keep the key's own spelling and everything up to '='.
        const QByteArray& antiga = l.linhas[achada];
        l.linhas[achada] = antiga.left(antiga.indexOf('=') + 1) + limpo.toUtf8();
    } else if (inicioSecao >= 0) {
        const int pos = ultimaDaSecao + 1;
        if (l.finais[ultimaDaSecao].isEmpty())
            l.finais[ultimaDaSecao] = fim;
        l.linhas.insert(pos, (chave + QLatin1Char('=') + limpo).toUtf8());
        l.finais.insert(pos, fim);
    } else {
        if (!l.linhas.isEmpty() && l.finais.last().isEmpty())
            l.finais.last() = fim;
        l.linhas.append((QLatin1Char('[') + secao + QLatin1Char(']')).toUtf8());
        l.finais.append(fim);
        l.linhas.append((chave + QLatin1Char('=') + limpo).toUtf8());
        l.finais.append(fim);
    }

    QByteArray texto;
    for (int i = 0; i < l.linhas.size(); ++i)
        texto += l.linhas[i] + l.finais[i];

    // Temporary file in the same folder, renamed over the old one once complete.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(texto) != texto.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool TIniArquivo::GravarInteiro(const QString& secao, const QString& chave, int valor)
{
    return GravarTexto(secao, chave, QString::number(valor));
}

bool TIniArquivo::GravarLogico(const QString& secao, const QString& chave, bool valor)
{
    return GravarTexto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}
