/*
 * Fills the single sheet of a workbook of several evaluations. The constructor writes the bold,
 * rotated header headings in row 1. Acrescentar writes one row per evaluation and adds the
 * headings of each jump number as it first appears. Finalizar applies number formats and column
 * widths to the rows written so far and returns the sheet.
 */
#include "export/pastaunica.h"

#include "common/formatos.h"

namespace {
const char* const kTitulos[kColunasCabecalhoSelecionadas] = {
    "Avaliação",  "Avaliado", "Nome",  "Apelido", "Modalidade", "Posição",   "Grupo",      "Temporada",
    "Tipo Salto", "Data",     "Idade", "Sexo",    "Peso",       "Avaliador", "Observações"};
const char* const kTitulosSalto[5] = {"Tempo Solo (ms)", "Tempo Ar (ms)", "Altura (cm)", "Potência (W)",
                                      "Potência (W/Kg)"};
}  // namespace

void EscreverTitulosCabecalho(TPlanilha& p, int linha)
{
    for (int i = 0; i < kColunasCabecalhoSelecionadas; ++i)
        p.EscreverTexto(linha, i + 1, QString::fromUtf8(kTitulos[i]));
}

void EscreverValoresCabecalho(TPlanilha& p, int linha, const TCabecalhoExportacao& c)
{
    p.EscreverInteiro(linha, 1, c.Avaliacao);
    p.EscreverInteiro(linha, 2, c.Avaliado);
    p.EscreverTexto(linha, 3, c.NomeAval);
    p.EscreverTexto(linha, 4, c.Apelido);
    p.EscreverTexto(linha, 5, c.Modalidade);
    p.EscreverTexto(linha, 6, c.Posicao);
    p.EscreverTexto(linha, 7, c.NomeGrupo);
    p.EscreverTexto(linha, 8, c.Temporada);
    p.EscreverTexto(linha, 9, c.NomeTipoSalto);
    // An invalid date leaves an empty text in column 10 instead of a formatted date.
    p.EscreverTexto(linha, 10, c.Data.isValid() ? FormatarData(c.Data) : QString());
    p.EscreverInteiro(linha, 11, c.Idade);
    p.EscreverTexto(linha, 12, c.Sexo);
    p.EscreverNumero(linha, 13, c.Peso);
    p.EscreverTexto(linha, 14, c.Avaliador);
    p.EscreverTexto(linha, 15, c.Obs);
}

QString TPastaUnica::NomeFolha()
{
    return QStringLiteral("Entrada de Dados");
}

TPastaUnica::TPastaUnica()
{
    m_folha.nome = NomeFolha();
    EscreverTitulosCabecalho(m_folha, 1);
    m_folha.Negrito(1, 1, 1, kColunasCabecalhoSelecionadas);
    m_folha.Girar90(1, 1, 1, kColunasCabecalhoSelecionadas);
}

void TPastaUnica::EscreverTitulosSalto(int n)
{
    const int c = PrimeiraColunaSalto(n);
    // Jump 1 gets headings "[1] Tempo Solo (ms)" and so on in columns 16 to 20; jump 3 gets
    // columns 26 to 30.
    const QString prefixo = QLatin1Char('[') + QString::number(n) + QStringLiteral("] ");
    for (int k = 0; k < 5; ++k)
        m_folha.EscreverTexto(1, c + k, prefixo + QString::fromUtf8(kTitulosSalto[k]));
    m_folha.Negrito(1, c, 1, c + 4);
    m_folha.Girar90(1, c, 1, c + 4);
}

void TPastaUnica::Acrescentar(const TAvaliacaoExportada& av)
{
    EscreverValoresCabecalho(m_folha, m_linha, av.cab);
    for (int i = 0; i < av.saltos.size(); ++i) {
        const TSalto& s = av.saltos.at(i);
        // A stored jump always has its number; one without it takes its place in the list.
        const int n = s.Salto >= 1 ? s.Salto : i + 1;
        const int c = PrimeiraColunaSalto(n);
        // Headings of a new greatest number (and of any number skipped on the way, so that
        // every jump column has its heading).
        for (; m_maiorSalto < n; ++m_maiorSalto)
            EscreverTitulosSalto(m_maiorSalto + 1);
        m_folha.EscreverInteiro(m_linha, c, s.TempoSolo);
        m_folha.EscreverInteiro(m_linha, c + 1, s.TempoAr);
        m_folha.EscreverNumero(m_linha, c + 2, s.Altura);
        m_folha.EscreverNumero(m_linha, c + 3, s.PotenciaW);
        m_folha.EscreverNumero(m_linha, c + 4, s.PotenciaWKg);
    }
    ++m_linha;
}

const TPlanilha& TPastaUnica::Finalizar()
{
    // Three evaluations leave m_linha at 5; the ranges below run from row 2 to that row.
    const int r = m_linha;  // the row after the last evaluation
    if (m_maiorSalto > 0) {
        // With jumps up to 2 the last column is 5 × 2 + 11 + 4 = 25.
        const int ultima = PrimeiraColunaSalto(m_maiorSalto) + 4;
        m_folha.FormatoNumero(2, PrimeiraColunaSalto(1), r, ultima, FormatoValores());
        m_folha.AjustarColunas(1, ultima, 1, r);
    } else {
        // Without jumps only the fifteen header columns are fitted.
        m_folha.AjustarColunas(1, kColunasCabecalhoSelecionadas, 1, r);
    }
    return m_folha;
}
