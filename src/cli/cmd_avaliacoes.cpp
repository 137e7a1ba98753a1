// orvalis-cli [--pasta DIR] avaliacoes [--criterio NOME=VALOR]...
// The evaluations that pass the filter, one line each, as the evaluations grid shows them;
// a text holding ';', '"' or a line break is quoted as in the text export.
#include "cli/comando.h"
#include "export/exportarcsv.h"
#include "store/modelos.h"
#include "store/tabelaavaliacoes.h"
#include "store/untDM.h"

#include <cstdio>

static int CmdAvaliacoes(const TContextoCli& ctx, const QStringList& args)
{
    QStringList criterios;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--criterio") && i + 1 < args.size()) {
            criterios << args.at(++i);
        } else if (args.at(i).startsWith(QLatin1String("--criterio="))) {
            criterios << args.at(i).mid(11);
        } else {
            return Falhar(QStringLiteral("argumento inesperado: ") + args.at(i));
        }
    }
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    QString erro;
    if (!dm.LerAvaliacoes(&erro))
        return Falhar(erro.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    // Every mistake in a criterion is said and refused: a filter that quietly lists every
    // evaluation would be taken for the answer.
    for (const QString& c : criterios) {
        const int igual = c.indexOf(QLatin1Char('='));
        if (igual <= 0)
            return Falhar(QStringLiteral("critério sem NOME=VALOR: ") + c);
        const QString erroCriterio = TTabelaAvaliacoes::ErroCriterio(c.left(igual), c.mid(igual + 1));
        if (!erroCriterio.isEmpty())
            return Falhar(QStringLiteral("critério inválido: ") + erroCriterio);
        dm.Criterios().DefinirEntrada(c);
    }
    dm.AplicarFiltro();

    TModeloAvaliacoes modelo(dm);
    QStringList titulos;
    for (int c = 0; c < modelo.columnCount(); ++c)
        titulos << modelo.headerData(c, Qt::Horizontal).toString();
    QString saida = titulos.join(QLatin1Char(';')) + QLatin1Char('\n');
    for (int r = 0; r < modelo.rowCount(); ++r) {
        QStringList valores;
        for (int c = 0; c < modelo.columnCount(); ++c)
            valores << CampoCsv(modelo.data(modelo.index(r, c)).toString());
        saida += valores.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    Escrever(saida);
    return 0;
}

static QString AjudaCriterios()
{
    QStringList nomes = TTabelaAvaliacoes::CamposCriterio();
    QString linhas;
    QString linha = QStringLiteral("   ");
    for (const QString& n : nomes) {
        if (linha.size() + n.size() > 90) {
            linhas += linha + QLatin1Char('\n');
            linha = QStringLiteral("   ");
        }
        linha += QLatin1Char(' ') + n;
    }
    linhas += linha;
    return QStringLiteral(
               "critérios de avaliacoes (--criterio NOME=VALOR, VALOR = um operador seguido do operando):\n"
               "  operadores: 0 igual a, 1 inicia com, 2 contém, 3 maior ou igual que, 4 menor ou igual que\n"
               "  números e datas (dd/mm/aaaa) comparam pelo valor em 0, 3 e 4, e pelo texto exibido em 1 e 2;\n"
               "  em textos, 0, 1 e 2 não distinguem maiúsculas (os acentos contam: Ç = ç, C ≠ Ç);\n"
               "  um campo desconhecido, um operador fora de 0-4 ou um operando que o campo não aceita\n"
               "  (Idade=3abc, Data=331/02/2026, Peso=360.0: o decimal é a vírgula) saem com código 2.\n"
               "  NOME:\n")
           + linhas;
}

static TRegistroComando registro(QStringLiteral("avaliacoes"), CmdAvaliacoes,
                                 QStringLiteral("avaliacoes [--criterio NOME=VALOR]...   lista as avaliações "
                                                "(NOME como tbAvaliacoesIdade, VALOR = operador 0-4 + operando)"),
                                 AjudaCriterios());
