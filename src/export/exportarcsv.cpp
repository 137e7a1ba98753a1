/*
 * Writes one evaluation as semicolon-separated text: a titles line, the header line, a blank line,
 * two title lines for the jumps, and then one line per jump, all with CR LF line ends. The text is
 * encoded to Windows-1252 bytes by ParaWindows1252. MontarCsv builds the bytes in memory.
 * GravarCsv writes the same lines into the temporary file of a TArquivoDestino and puts it in
 * place only after Confirmar succeeds.
 */
#include "export/exportarcsv.h"

#include "common/formatos.h"
#include "common/progresso.h"
#include "export/arquivodestino.h"
#include "export/exportaravaliacao.h"

#include <QFile>

namespace {

// Code points of the bytes 0x80..0x9F of Windows-1252 (0 where the byte is unassigned).
constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ByteWindows1252(char32_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF, the code point and the byte are the same value. The table
    // is searched only for the code points in between.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] != 0 && kAltos[i] == c)
            return char(0x80 + i);
    return '?';
}

const QString kSep = QStringLiteral(";");
const QString kFimLinha = QStringLiteral("\r\n");

QString LinhaTitulos()
{
    // The 14 titles must stay in the same order as the 14 fields of LinhaCabecalho.
    return QStringLiteral("Avaliação;Avaliado;Apelido;Modalidade;Posição;Grupo;Temporada;"
                          "Tipo Salto;Data;Idade;Sexo;Peso;Avaliador;Observações");
}

QString LinhaCabecalho(const TCabecalhoExportacao& c)
{
    const QStringList campos = {QString::number(c.Avaliacao),
                                CampoCsv(c.NomeAval),
                                CampoCsv(c.Apelido),
                                CampoCsv(c.Modalidade),
                                CampoCsv(c.Posicao),
                                CampoCsv(c.NomeGrupo),
                                CampoCsv(c.Temporada),
                                CampoCsv(c.NomeTipoSalto),
                                c.Data.isValid() ? FormatarData(c.Data) : QString(),
                                QString::number(c.Idade),
                                CampoCsv(c.Sexo),
                                FloatParaTexto(c.Peso),
                                CampoCsv(c.Avaliador),
                                CampoCsv(c.Obs)};
    return campos.join(kSep);
}

QString LinhaSalto(const TSalto& s)
{
    return QStringList{QString::number(s.Salto), QString::number(s.TempoSolo), QString::number(s.TempoAr),
                       FloatParaTexto(s.Altura), FloatParaTexto(s.PotenciaW),  FloatParaTexto(s.PotenciaWKg)}
        .join(kSep);
}

QString TextoInicial(const TAvaliacaoExportada& av)
{
    return LinhaTitulos() + kFimLinha + LinhaCabecalho(av.cab) + kFimLinha + kFimLinha
           + QStringLiteral("Salto;Tempo Solo;Tempo Ar;Altura;Potência;Potência") + kFimLinha
           + QStringLiteral(";(ms);(ms);(cm);(W);(W/Kg)") + kFimLinha;
}

}  // namespace

QString CampoCsv(const QString& texto)
{
    for (const QChar c : texto) {
        // A field is quoted only when it contains a separator, a quote or a line break. Inner
        // quotes are doubled, so a"b becomes "a""b".
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            QString r = texto;
            r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + r + QLatin1Char('"');
        }
    }
    return texto;
}

QByteArray ParaWindows1252(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    // toUcs4 joins surrogate pairs into one code point, so a character outside the BMP becomes a
    // single '?' rather than two.
    for (const char32_t c : texto.toUcs4())
        r.append(ByteWindows1252(c));
    return r;
}

QByteArray MontarCsv(const TAvaliacaoExportada& av)
{
    QString t = TextoInicial(av);
    for (const TSalto& s : av.saltos)
        t += LinhaSalto(s) + kFimLinha;
    return ParaWindows1252(t);
}

QString NomeArquivoCsv(int avaliacao)
{
    return QStringLiteral("Orvalis-Avaliação") + QString::number(avaliacao);
}

bool GravarCsv(const TAvaliacaoExportada& av, const QString& arquivo, QString* erro, IProgresso* progresso)
{
    IProgresso* p = progresso;
    auto falhar = [&](const QString& motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(":\r") + motivo;
        return false;
    };
    if (p) {
        // The bar runs from 0 to jumps + 25. For example, with 3 jumps it goes 5, then 20, then 21
        // to 23, then 28, which equals 3 + 25.
        p->Iniciar(QStringLiteral("Exportando..."), 0, int(av.saltos.size()) + 25);
        p->Posicionar(5);
    }
    // Writing goes to a temporary file; Confirmar then puts it at `arquivo`.
    TArquivoDestino destino(arquivo);
    QString motivo;
    if (!destino.Preparar(&motivo))
        return falhar(motivo);
    QFile f(destino.Temporario());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falhar(f.errorString());
    auto escrever = [&f](const QString& texto) {
        const QByteArray b = ParaWindows1252(texto);
        // A short write counts as a failure, and the device's error text becomes the reason.
        return f.write(b) == b.size();
    };
    if (!escrever(TextoInicial(av)))
        return falhar(f.errorString());
    int posicao = 20;
    if (p)
        p->Posicionar(posicao);
    for (const TSalto& s : av.saltos) {
        if (!escrever(LinhaSalto(s) + kFimLinha))
            return falhar(f.errorString());
        if (p)
            p->Posicionar(++posicao);
    }
    // Flushed and synced before the rename, so the name never points at a half file.
    if (!f.flush() || f.error() != QFileDevice::NoError)
        return falhar(f.errorString());
    f.close();
    // close() can fail while flushing, so the error is checked again after it.
    if (f.error() != QFileDevice::NoError)
        return falhar(f.errorString());
    if (!destino.Confirmar(&motivo))
        return falhar(motivo);
    if (p)
        p->Posicionar(posicao + 5);
    return true;
}
