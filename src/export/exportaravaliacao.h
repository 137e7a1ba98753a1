#pragma once
// The workbook of one evaluation: its header values and jumps laid out on one sheet, written
// into a new blank workbook or into a template's data sheet.
#include "common/dados.h"
#include "export/planilha.h"

#include <QDate>
#include <QString>
#include <QVector>

class IProgresso;

// The header of an evaluation with its lookups resolved, as the exports show it.
struct TCabecalhoExportacao {
    int Avaliacao = 0;
    int Avaliado = 0;  // the athlete's code
    int Grupo = 0;     // the group's code
    QString NomeAval;
    QString Apelido;
    QString Modalidade;
    QString Posicao;
    QString NomeGrupo;
    QString Temporada;
    QString NomeTipoSalto;
    QDate Data;
    int Idade = 0;
    QString Sexo;  // display text: "MASCULINO" / "FEMININO"
    double Peso = 0;
    QString Avaliador;
    QString Obs;
    QString ObservacaoAvaliado;  // the athlete's own note (athletes table)
};

// One evaluation to export: its header and its jumps in ascending jump number (TSalto::Salto
// is the jump number; the stored times are used).
struct TAvaliacaoExportada {
    TCabecalhoExportacao cab;
    QVector<TSalto> saltos;
};

// Number format codes of the jump columns (invariant notation).
QString FormatoTempoSolo();  // "##0.00000"
QString FormatoValores();    // "#,##0.00"

// File of the automatic export: exports folder + "Orvalis-Avaliação" + number + ".xlsx".
QString NomeArquivoAvaliacaoExcel(int avaliacao);  // "Orvalis-Avaliação57.xlsx"
// Sheet name of a blank workbook: "Orvalis-Avaliação " + number.
QString NomeFolhaAvaliacaoExcel(int avaliacao);

// A jump's values in columns 1 to 6 of `linha`: number, contact time, flight time, height,
// power in W and in W/kg.
void EscreverValoresSalto(TPlanilha& p, int linha, const TSalto& s);

// The sheet of one evaluation. `emBranco`: named for a new workbook; otherwise it goes into a
// template's data sheet, written from A1 over what is there.
TPlanilha MontarPlanilhaAvaliacao(const TAvaliacaoExportada& av, bool emBranco);

// The model a workbook is built from: none (blank) or a template and its data sheet.
struct TModeloEscolhido {
    QString caminho;  // empty: a new blank workbook
    int indiceEntrada = 0;
    bool EmBranco() const { return caminho.isEmpty(); }
};
// Looks up the data sheet of the template at `caminho` (empty = blank). False when the template
// cannot be read or has no data sheet; `erro` then says why.
bool PrepararModelo(const QString& caminho, TModeloEscolhido* modelo, QString* erro);

// Builds and writes the workbook of `av` to `arquivo`, asking nothing. The progress, when
// given, runs over 0..(jumps + 25). False with the reason when it cannot be written; then
// nothing is left at `arquivo` and a file that was there stays as it was.
bool GravarPlanilhaAvaliacao(const TAvaliacaoExportada& av, const TModeloEscolhido& modelo, const QString& arquivo,
                             QString* erro, IProgresso* progresso = nullptr);

// The export after a run: `nomeModelo` is TextoPastaEmBranco() or the file name of a template in
// the templates folder. Writes the exports-folder file, with the progress window and the
// notices, then asks whether to show the workbook. False when nothing was written.
bool ExportarAvaliacaoExcel(const TAvaliacaoExportada& av, const QString& nomeModelo);

// Notice when the saved workbook cannot be shown (no program for .xlsx on the desktop): it
// names the file, so the user can find it.
QString TextoErroExibirPlanilha(const QString& arquivo);

// Notice of a failed save, with the failure text.
QString TextoErroSalvarPlanilha(const QString& detalhes);
