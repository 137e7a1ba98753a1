// orvalis-cli [--pasta DIR] resumo N
// The summary statistics of evaluation N, one "name;value" line each; numbers in the
// general form with a comma, an empty value where the statistic has none.
#include "browse/resumoavaliacao.h"
#include "cli/comando.h"
#include "common/formatos.h"
#include "store/untDM.h"

namespace {

int CmdResumo(const TContextoCli& ctx, const QStringList& args)
{
    int n = 0;
    if (args.size() != 1 || !TextoParaInt(args.first(), &n))
        return Falhar(QStringLiteral("uso: resumo N (número da avaliação)"));
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    QVector<TSaltoResumo> saltos;
    QString erro;
    if (!LerSaltosAvaliacao(dm, n, &saltos, &erro))
        return Falhar(erro);
    QString saida;
    for (const TValorResumo& v : TResumoAvaliacao::Calcular(saltos).Valores())
        saida += v.Nome + QLatin1Char(';') + (v.Valor ? FloatParaTexto(*v.Valor) : QString()) + QLatin1Char('\n');
    Escrever(saida);
    return 0;
}

TRegistroComando registro(QStringLiteral("resumo"), CmdResumo,
                          QStringLiteral("resumo N   estatísticas dos saltos da avaliação N"));

}  // namespace
