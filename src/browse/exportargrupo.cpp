/*
 * Turns a group report into a semicolon-separated text file and into a one-sheet workbook.
 * TextoTabelaGrupo builds the heading and the quoted rows, MontarCsvGrupo adds the final CR LF and
 * encodes the text, and GravarCsvGrupo writes those bytes to the destination's temporary file
 * before confirming it. GravarXlsxGrupo lays the cells out in a TPlanilha and hands it to
 * TEscritorPastaNova. Both writers report a failure through FalhaGravacao, so the caller gets one
 * message that names the file and gives the reason on the next line.
 */
#include "browse/exportargrupo.h"

#include "browse/relatoriogrupo.h"
#include "common/formatos.h"
#include "export/arquivodestino.h"
#include "export/escritorpastanova.h"
#include "export/exportarcsv.h"
#include "export/planilha.h"

#include <QFile>

namespace {

QString FalhaGravacao(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(":\r") + motivo;
}

}  // namespace

QString TextoTabelaGrupo(const TRelatorioGrupo& r, const QString& fimLinha)
{
    QStringList linhas;
    // The titles are joined as they are; only the data fields below pass through CampoCsv.
    linhas << TitulosGrupo().join(QLatin1Char(';'));
    for (const TLinhaGrupo& l : r.Linhas()) {
        QStringList campos = CamposLinhaGrupo(l);
        for (QString& c : campos)
            c = CampoCsv(c);
        linhas << campos.join(QLatin1Char(';'));
    }
    // Joining with fimLinha leaves no terminator after the last row; MontarCsvGrupo appends it for
    // the file.
    return linhas.join(fimLinha);
}

QByteArray MontarCsvGrupo(const TRelatorioGrupo& r)
{
    // With two athletes the bytes are heading, CR LF, row 1, CR LF, row 2, CR LF.
    return ParaWindows1252(TextoTabelaGrupo(r, QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool GravarCsvGrupo(const TRelatorioGrupo& r, const QString& arquivo, QString* erro)
{
    TArquivoDestino destino(arquivo);
    QString motivo;
    // Nothing is opened unless Preparar succeeds; on failure motivo already holds its reason.
    bool ok = destino.Preparar(&motivo);
    if (ok) {
        QFile f(destino.Temporario());
        const QByteArray bytes = MontarCsvGrupo(r);
        // The checks short-circuit in order: open, a write whose byte count must match, then
        // flush. The first one that fails stops the rest, and errorString is read before close.
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
        if (!ok)
            motivo = f.errorString();
        f.close();
        // Confirmar runs only after a complete write, and it may fill motivo with its own reason.
        ok = ok && destino.Confirmar(&motivo);
    }
    // erro may be null, in which case only the return value reports the failure.
    if (!ok && erro)
        *erro = FalhaGravacao(arquivo, motivo);
    return ok;
}

bool GravarXlsxGrupo(const TRelatorioGrupo& r, const QString& arquivo, QString* erro)
{
    TPlanilha p;
    p.nome = QStringLiteral("Grupo");
    const QStringList titulos = TitulosGrupo();
    // Sheet rows and columns are 1-based: row 1 holds the bold titles and data starts on row 2.
    for (int c = 0; c < titulos.size(); ++c)
        p.EscreverTexto(1, c + 1, titulos.at(c));
    p.Negrito(1, 1, 1, titulos.size());
    // An absent value leaves its cell empty instead of writing a zero.
    auto numero = [&p](int linha, int coluna, const std::optional<double>& v) {
        if (v)
            p.EscreverNumero(linha, coluna, *v);
    };
    int linha = 2;
    for (const TLinhaGrupo& l : r.Linhas()) {
        // A position of zero or below leaves column 1 blank.
        if (l.Posicao > 0)
            p.EscreverInteiro(linha, 1, l.Posicao);
        p.EscreverInteiro(linha, 2, l.Avaliado);
        p.EscreverTexto(linha, 3, l.Nome);
        p.EscreverInteiro(linha, 4, l.Avaliacao);
        p.EscreverTexto(linha, 5, FormatarData(l.Data));
        p.EscreverInteiro(linha, 6, l.Saltos);
        numero(linha, 7, l.AlturaMax);
        numero(linha, 8, l.AlturaMedia);
        numero(linha, 9, l.AlturaCV);
        numero(linha, 10, l.IfrMax);
        numero(linha, 11, l.PotenciaKgMax);
        numero(linha, 12, l.VariacaoCm);
        numero(linha, 13, l.VariacaoPct);
        numero(linha, 14, l.EscoreZ);
        ++linha;
    }
    const int ultima = linha - 1;
    // With no lines ultima is 1, so the range 2..1 would be empty and the number formats are
    // skipped.
    if (ultima >= 2) {
        p.FormatoNumero(2, 7, ultima, 8, QStringLiteral("0.0"));
        p.FormatoNumero(2, 9, ultima, 11, QStringLiteral("0.00"));
        p.FormatoNumero(2, 12, ultima, 13, QStringLiteral("0.0"));
        p.FormatoNumero(2, 14, ultima, 14, QStringLiteral("0.00"));
    }
    // The group's figures under the table.
    const int l1 = ultima + 2;
    p.EscreverTexto(l1, 3, QStringLiteral("Média da Altura Máxima (cm)"));
    p.EscreverTexto(l1 + 1, 3, QStringLiteral("Desvio padrão (cm)"));
    p.EscreverTexto(l1 + 2, 3, QStringLiteral("Avaliados"));
    numero(l1, 7, r.Media());
    numero(l1 + 1, 7, r.DesvioPadrao());
    p.EscreverInteiro(l1 + 2, 7, r.Linhas().size());
    p.FormatoNumero(l1, 7, l1 + 1, 7, QStringLiteral("0.0"));
    p.Negrito(l1, 3, l1 + 2, 3);
    // The column widths take the figures' labels under the table into account as well as the data
    // rows.
    p.AjustarColunas(1, titulos.size(), 1, l1 + 2);

    QString motivo;
    if (!TEscritorPastaNova::Gravar(p, arquivo, &motivo)) {
        if (erro)
            *erro = FalhaGravacao(arquivo, motivo);
        return false;
    }
    return true;
}
