#pragma once
// The single workbook of several evaluations: one sheet "Entrada de Dados", one row per
// evaluation (its header values in A..O), and for jump n five columns from 5n + 11 to 5n + 15
// (contact time, flight time, height, power in W and in W/kg). The headings of jump n are
// written when the first evaluation with a jump numbered n is added.
//
//   TPastaUnica unica;
//   for (const TAvaliacaoExportada& av : avaliacoes) unica.Acrescentar(av);
//   TEscritorPastaNova::Gravar(unica.Finalizar(), arquivo, &erro);
#include "export/exportaravaliacao.h"

class TPastaUnica {
public:
    TPastaUnica();

    void Acrescentar(const TAvaliacaoExportada& av);
    // Number formats of the jump columns and fitted widths; the sheet is then complete.
    const TPlanilha& Finalizar();

    int Avaliacoes() const { return m_linha - 2; }
    int MaiorSalto() const { return m_maiorSalto; }  // greatest jump number met (0: none)
    static int PrimeiraColunaSalto(int n) { return 5 * n + 11; }
    static QString NomeFolha();  // "Entrada de Dados"

private:
    void EscreverTitulosSalto(int n);
    TPlanilha m_folha;
    int m_linha = 2;  // row of the next evaluation
    int m_maiorSalto = 0;
};

// The fifteen header headings and values of the layouts of selected evaluations, from column 1
// of `linha` (the values of the single workbook's rows and of row 3 of a workbook per evaluation).
void EscreverTitulosCabecalho(TPlanilha& p, int linha);
void EscreverValoresCabecalho(TPlanilha& p, int linha, const TCabecalhoExportacao& c);
constexpr int kColunasCabecalhoSelecionadas = 15;  // A..O
