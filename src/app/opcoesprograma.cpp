/*
 * Parses the program's own arguments against one static table of options and builds the usage text
 * from that same table, so the parser and the usage always list the same options. AnalisarOpcoes
 * makes two passes over the arguments. The first only looks for help or version. The second walks
 * left to right, looks each argument up in the table and lets an option that takes a value consume
 * the next argument.
 */
#include "app/opcoesprograma.h"

#include "common/untTiposFuncoes.h"

const QVector<TDefOpcao>& OpcoesPrograma()
{
    // Built on the first call and kept for the program's life, so AnalisarOpcoes can safely hold a
    // pointer to one of its rows.
    static const QVector<TDefOpcao> opcoes{
        {QStringLiteral("--porta"), QStringLiteral("CAMINHO"),
         QStringLiteral("usa esta porta serial nesta sessão, sem mudar a configurada")},
        {QStringLiteral("--depurar"), QString(),
         QStringLiteral("mostra no terminal as mensagens do Qt e do sistema de som")},
        {QStringLiteral("--help"), QString(), QStringLiteral("mostra esta ajuda e termina (também -h)")},
        {QStringLiteral("--version"), QString(), QStringLiteral("mostra a versão e termina (também -V)")},
    };
    return opcoes;
}

TOpcoesPrograma AnalisarOpcoes(const QStringList& argumentos)
{
    TOpcoesPrograma r;
    // First pass: help or version anywhere on the line wins, even after a bad argument; "--x
    // --help" gives Ajuda, not Erro.
    for (const QString& a : argumentos) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            r.acao = TAcaoPrograma::Ajuda;
            r.erro.clear();
            return r;
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-V")) {
            r.acao = TAcaoPrograma::Versao;
            r.erro.clear();
            return r;
        }
    }
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        const TDefOpcao* def = nullptr;
        // Linear search; if two rows shared a name, the last one would be taken.
        for (const TDefOpcao& d : OpcoesPrograma())
            if (d.nome == a)
                def = &d;
        if (!def) {
            r.acao = TAcaoPrograma::Erro;
            r.erro = a.startsWith(QLatin1Char('-')) ? QStringLiteral("opção desconhecida: ") + a
                                                    : QStringLiteral("argumento inesperado: ") + a;
            return r;
        }
        if (def->valor.isEmpty())
            continue;
        // An empty next argument counts as missing, so "--porta ''" is an error rather than an
        // empty port, which would mean the configured one.
        if (i + 1 >= argumentos.size() || argumentos.at(i + 1).isEmpty()) {
            r.acao = TAcaoPrograma::Erro;
            r.erro = a + QStringLiteral(" pede um valor (") + def->valor + QLatin1Char(')');
            return r;
        }
        // The ++i skips the value so it is not parsed as an option itself.
        const QString valor = argumentos.at(++i);
        // A repeated --porta keeps the last value given.
        if (def->nome == QLatin1String("--porta"))
            r.porta = valor;
    }
    return r;
}

QString TextoUsoPrograma()
{
    QString t = QStringLiteral("uso: orvalis [OPÇÕES]\n\nOrvalis: avaliação de saltos verticais.\n\nopções:\n");
    for (const TDefOpcao& d : OpcoesPrograma()) {
        QString nome = d.nome;
        if (!d.valor.isEmpty())
            nome += QLatin1Char(' ') + d.valor;
        // leftJustified pads but does not cut, so a name longer than 20 characters pushes its
        // description right instead of being truncated.
        t += QStringLiteral("  ") + nome.leftJustified(20) + QLatin1Char(' ') + d.descricao + QLatin1Char('\n');
    }
    return t;
}

QString TextoVersaoPrograma()
{
    const QString v = VersaoPrograma();
    // With no version known, only the name is printed, with no trailing space.
    return v.isEmpty() ? QStringLiteral("Orvalis") : QStringLiteral("Orvalis ") + v;
}
