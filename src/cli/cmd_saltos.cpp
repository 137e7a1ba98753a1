// orvalis-cli [--pasta DIR] saltos N
// The jump rows of evaluation N in key order; numbers in the general form, empty when
// a field was never written.
#include "cli/comando.h"
#include "common/formatos.h"
#include "store/untDM.h"

static int CmdSaltos(const TContextoCli& ctx, const QStringList& args)
{
    int n = 0;
    if (args.size() != 1 || !TextoParaInt(args.first(), &n))
        return Falhar(QStringLiteral("uso: saltos N (número da avaliação)"));
    TfrmDM dm(ctx.pastaDados);
    if (!dm.BancoPronto())
        return Falhar(dm.MensagemErro());
    static const char* const campos[] = {"SeqAmostra", "TempoSolo",   "TempoSoloCor", "TempoAr", "TempoArCor", "Altura",
                                         "PotenciaW",  "PotenciaWKg", "B0",           "B1",      "B2",         "B3"};
    QString saida = QStringLiteral("Salto;TempoSolo;TempoSoloCor;TempoAr;TempoArCor;Altura;PotenciaW;PotenciaWKg;"
                                   "B0;B1;B2;B3\n");
    // Every jump row stored under that number, also rows without a header (left by an
    // interrupted save); no other evaluation is read.
    const TTabela& t = dm.tbResultados;
    QVector<QVector<QVariant>> linhas;
    QString erro;
    if (!dm.tbResultados.LerOnde(QStringLiteral("Avaliacao"), n, &linhas, &erro))
        return Falhar(erro);
    if (linhas.isEmpty()) {
        // No jump stored: an evaluation never saved or deleted is said, not listed as empty.
        QVector<QVector<QVariant>> cabecalho;
        if (!dm.tbAvaliacoes.LerOnde(QStringLiteral("Avaliacao"), n, &cabecalho, &erro))
            return Falhar(erro);
        if (cabecalho.isEmpty())
            return Falhar(QStringLiteral("Avaliação %1 não encontrada").arg(n));
    }
    for (const QVector<QVariant>& l : linhas) {
        QStringList valores;
        for (const char* campo : campos) {
            const int i = t.IndiceCampo(QLatin1String(campo));
            const QVariant v = l.at(i);
            if (!v.isValid())
                valores << QString();
            else if (t.Campo(i).Tipo == TTipoCampo::Numero)
                valores << FloatParaTexto(v.toDouble());
            else
                valores << QString::number(v.toLongLong());
        }
        saida += valores.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    Escrever(saida);
    return 0;
}

static TRegistroComando registro(QStringLiteral("saltos"), CmdSaltos,
                                 QStringLiteral("saltos N   lista os saltos da avaliação N"));
