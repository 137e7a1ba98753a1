// orvalis-cli [--pasta DIR] avaliacoes [--criterio NOME=VALOR]...
// The evaluations that pass the filter, one line each, as the evaluations grid shows them;
// a text holding ';', '"' or a line break is quoted as in the text export.
#include "cli/comando.h"
#include "export/exportarcsv.h"
#include "store/modelos.h"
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
    for (const QString& c : criterios)
        if (!dm.Criterios().DefinirEntrada(c))
            return Falhar(QStringLiteral("critério sem '=': ") + c);
    for (const QString& removido : dm.AplicarFiltro())
        std::fprintf(stderr, "orvalis-cli: critério inválido removido: %s\n", removido.toUtf8().constData());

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

static TRegistroComando registro(QStringLiteral("avaliacoes"), CmdAvaliacoes,
                                 QStringLiteral("avaliacoes [--criterio NOME=VALOR]...   lista as avaliações "
                                                "(NOME como tbAvaliacoesIdade, VALOR = operador 0-4 + operando)"));
