// orvalis-cli grafico --alturas "30,0;25,5;..." [--largura W] [--altura H] FILE
// orvalis-cli [--pasta DIR] grafico --avaliacao N [--largura W] [--altura H] FILE
// Draws the height chart of a list of heights, or of the jumps of stored evaluation N, as the
// evaluation browser does (set-up, then one full draw) and saves it as .png, .bmp or .jpg
// (quality 100).
#include "browse/consulta.h"
#include "chart/imagemgrafico.h"
#include "chart/untGrafico.h"
#include "cli/comando.h"
#include "common/dados.h"
#include "common/formatos.h"
#include "store/untDM.h"

#include <QImage>

#include <cmath>

namespace {

constexpr int LADO_MAXIMO = 16384;  // pixels; larger surfaces are refused, not attempted

// Non-integers and values below 1 get a message quoting the full range, and values above
// LADO_MAXIMO get their own message. For example, "0" fails the first test and "20000" the second.
// On success *erro is left untouched.
bool LerLado(const QString& texto, const QString& nome, int* valor, QString* erro)
{
    if (!TextoParaInt(texto, valor) || *valor < 1) {
        *erro = nome + QStringLiteral(" deve ser um inteiro de 1 a ") + QString::number(LADO_MAXIMO)
                + QStringLiteral(": \"") + texto + QLatin1Char('"');
        return false;
    }
    if (*valor > LADO_MAXIMO) {
        *erro = nome + QStringLiteral(" acima de ") + QString::number(LADO_MAXIMO) + QStringLiteral(": ") + texto;
        return false;
    }
    return true;
}

// "30,0;25,5" → heights; "" → none.
bool LerAlturas(const QString& texto, QVector<double>* alturas, QString* erro)
{
    // Cleared first, so on failure the list still holds the heights parsed before the bad one.
    alturas->clear();
    // Blank or whitespace-only text succeeds with no heights, which gives a chart of zero jumps.
    if (texto.trimmed().isEmpty())
        return true;
    const QStringList partes = texto.split(QLatin1Char(';'));
    // The count is checked before any height is parsed. split keeps empty parts, so a trailing ";"
    // adds an extra part to the count.
    if (partes.size() > MAX_SALTOS) {
        *erro = QStringLiteral("no máximo %1 alturas (recebidas %2)").arg(MAX_SALTOS).arg(partes.size());
        return false;
    }
    for (int i = 0; i < partes.size(); ++i) {
        double v = 0;
        // Each part must parse, be finite and be at least 0, so 0 is accepted. Errors number the
        // heights from 1.
        if (!TextoParaFloatLivre(partes.at(i), &v) || !std::isfinite(v) || v < 0) {
            *erro = QStringLiteral("altura %1 inválida: \"%2\"").arg(i + 1).arg(partes.at(i));
            return false;
        }
        alturas->append(v);
    }
    return true;
}

int CmdGrafico(const TContextoCli& ctx, const QStringList& args)
{
    QString alturasTexto;
    bool alturasDadas = false;
    QString avaliacaoTexto;
    // 740 × 340 is the size used when neither --largura nor --altura is given.
    int largura = 740, altura = 340;
    QString arquivo;
    QString erro;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Tells whether a following argument exists. Options that take a value consume it by
        // advancing i.
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--alturas")) {
            if (!temValor)
                return Falhar(QStringLiteral("--alturas pede a lista de alturas"));
            alturasTexto = args.at(++i);
            alturasDadas = true;
        } else if (a == QLatin1String("--avaliacao")) {
            if (!temValor)
                return Falhar(QStringLiteral("--avaliacao pede o número da avaliação"));
            avaliacaoTexto = args.at(++i);
        } else if (a == QLatin1String("--largura") || a == QLatin1String("--altura")) {
            if (!temValor)
                return Falhar(a + QStringLiteral(" pede um número de pixels"));
            // The value is read before i advances past it, and the error names the option as
            // typed. A repeated option keeps the last value.
            if (!LerLado(args.at(i + 1), a, a == QLatin1String("--largura") ? &largura : &altura, &erro))
                return Falhar(erro);
            ++i;
        } else if (a.startsWith(QLatin1String("--"))) {
            return Falhar(QStringLiteral("opção desconhecida: ") + a);
        } else if (arquivo.isEmpty()) {
            arquivo = a;
        } else {
            return Falhar(QStringLiteral("um só arquivo de saída (sobrou \"") + a + QStringLiteral("\")"));
        }
    }
    // Exactly one source is required. avaliacaoTexto stays a null QString unless --avaliacao was
    // given, so both sources give true == true and neither gives false == false, and both cases
    // fail. An empty value passed to either option still counts as given.
    if (alturasDadas == !avaliacaoTexto.isNull())
        return Falhar(QStringLiteral("dê --alturas \"30,0;25,5;...\" ou --avaliacao N (um dos dois)"));
    if (arquivo.isEmpty())
        return Falhar(QStringLiteral("falta o arquivo de saída (.png, .bmp ou .jpg)"));

    TFormatoImagem formato;
    // The extension is checked before any data is loaded, so a bad file name fails without opening
    // the folder.
    if (!FormatoPorExtensao(arquivo, &formato))
        return Falhar(QStringLiteral("o arquivo deve terminar em .png, .bmp ou .jpg: ") + arquivo);

    if (alturasDadas) {
        QVector<double> alturas;
        if (!LerAlturas(alturasTexto, &alturas, &erro))
            return Falhar(erro);
        // The jump list as the browser fills it from a stored evaluation.
        LimparSaltos(dados, 0, MAX_SALTOS);
        // Heights fill slots 1..contador, matching the stored layout. For example, "30,0;25,5"
        // gives contador 2, saltos[1] = {1, 30.0} and saltos[2] = {2, 25.5}. The MAX_SALTOS check
        // keeps i + 1 within the cleared range.
        dados.contador = alturas.size();
        for (int i = 0; i < alturas.size(); ++i) {
            dados.saltos[i + 1].Salto = i + 1;
            dados.saltos[i + 1].Altura = alturas.at(i);
        }
    } else {
        int n = 0;
        if (!TextoParaInt(avaliacaoTexto, &n) || n < 1)
            return Falhar(QStringLiteral("número de avaliação inválido: \"") + avaliacaoTexto + QLatin1Char('"'));
        TfrmDM dm(ctx.pastaDados);
        if (!dm.BancoPronto())
            return Falhar(dm.MensagemErro());
        // Existence is checked first, so a missing evaluation gets this message rather than
        // whatever CarregarSaltos would report.
        if (dm.ContarAvaliacoes(QStringLiteral("Avaliacao"), n) <= 0)
            return Falhar(QStringLiteral("avaliação %1 não existe").arg(n));
        // The browser's own loader: the same jump list, the same limit.
        if (!CarregarSaltos(dm, n, dados, &erro))
            return Falhar(erro.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    }

    // A null image means the surface could not be made, and that is reported as lack of memory.
    QImage imagem = CriarSuperficieGrafico(largura, altura);
    if (imagem.isNull())
        return Falhar(QStringLiteral("sem memória para uma imagem de %1 x %2").arg(largura).arg(altura));
    // The chart is configured first and then drawn once with GRAFICO_COMPLETO into the image, from
    // the dados just filled.
    ConfigurarGraficoAltura(grafico);
    DesenharGrafico(imagem, GRAFICO_COMPLETO, grafico, dados);
    if (!GravarImagemGrafico(imagem, arquivo, formato, &erro))
        return Falhar(erro);
    return 0;
}

TRegistroComando
    registro(QStringLiteral("grafico"), CmdGrafico,
             QStringLiteral("grafico (--alturas \"30,0;25,5;...\" | --avaliacao N) [--largura W] [--altura H] "
                            "ARQUIVO(.png|.bmp|.jpg)"));

}  // namespace
