#pragma once
// The export of evaluations chosen in the browser: each into a new blank workbook, all into one
// single workbook, or each into a workbook built from one of the user's templates.
//
//   TPedidoExportacao pedido;
//   pedido.avaliacoes = {12, 15, 19};                  // in the browser's order
//   pedido.modelos = modelosListados;                   // ListarModelos, file names
//   pedido.posicao = 1;                                 // "Pasta de trabalho Única"
//   pedido.ler = LeitorDoBanco(dm);
//   switch (ExportarComModelo(pedido)) { ... }          // asks, writes, offers to show
//
// The writing itself, asking nothing, is GravarPastaUnica / GravarPorAvaliacao (the command
// line and the benchmarks use them directly).
#include "export/exportaravaliacao.h"

#include <QList>
#include <QStringList>
#include <functional>

class TfrmDM;

// Reads evaluation `numero` (header with its texts whole, jumps in ascending number).
// False when there is no such evaluation.
using TLeitorAvaliacao = std::function<bool(int numero, TAvaliacaoExportada* av)>;
TLeitorAvaliacao LeitorDoBanco(TfrmDM& dm);

// The sheet of one evaluation in a workbook of its own: named "Avaliação " + number for a
// blank workbook; for a template it goes into the data sheet, emptied first.
TPlanilha MontarPlanilhaPorAvaliacao(const TAvaliacaoExportada& av, bool emBranco);
QString NomeFolhaPorAvaliacao(int avaliacao);  // "Avaliação 57"
// The "Resumo" sheet of a blank workbook: the evaluation's summary statistics, one per row
// (Estatística, Valor, Unidade), the values as numbers in the browser's masks.
TPlanilha MontarPlanilhaResumo(const TAvaliacaoExportada& av);

// The models of the dialog's list, by position: 0 blank; with several evaluations 1 the single
// workbook; then the templates in the listing's order.
struct TEscolhaModelo {
    enum Tipo { Invalida, EmBranco, Unica, Modelo } tipo = Invalida;
    QString modelo;  // template file name (with extension) for Modelo
};
TEscolhaModelo EscolhaNaPosicao(int posicao, int avaliacoes, const QStringList& modelos);
// Captions of the list: "Pasta de trabalho em branco (Padrão)", "Pasta de trabalho Única" (only
// with several evaluations), each template's name without its extension.
QStringList ItensListaModelos(int avaliacoes, const QStringList& modelos);
QString TextoPastaUnica();  // "Pasta de trabalho Única"

// Names proposed or given to the files.
// (a workbook per evaluation is named as the automatic export names it: NomeArquivoAvaliacaoExcel)
QString NomePropostoUnica(const QDate& hoje);  // "Orvalis-Avaliações-20260309"

// Where a headless export stopped.
struct TFalhaExportacao {
    enum Etapa { Nenhuma, AvaliacaoAusente, ModeloIlegivel, Salvar } etapa = Nenhuma;
    int avaliacao = 0;  // the evaluation being written
    QString detalhe;
};

// Called after each evaluation is laid out (i from 1).
using TAvancoExportacao = std::function<void(int i, const TAvaliacaoExportada& av)>;

// All evaluations into the single workbook `arquivo` (written once, at the end).
bool GravarPastaUnica(const QList<int>& avaliacoes, const TLeitorAvaliacao& ler, const QString& arquivo,
                      TFalhaExportacao* falha, const TAvancoExportacao& avanco = {});
// How many of the workbooks GravarPorAvaliacao would write in `pasta` exist already (the
// first one's path in `primeiro`).
int ArquivosExistentes(const QList<int>& avaliacoes, const QString& pasta, QString* primeiro = nullptr);
// "N arquivos já existem em PASTA. Substituir?" and "N pastas de trabalho gravadas em PASTA."
QString TextoSubstituirArquivos(int existentes, const QString& pasta);
QString TextoArquivosGravados(int gravados, const QString& pasta);

// One workbook per evaluation in `pasta` ("Orvalis-Avaliação" + number + ".xlsx"), blank or
// from the template of `modelo`; `arquivo`, when not empty, names the file of a single
// evaluation instead. Workbooks already written stay written when a later one fails.
bool GravarPorAvaliacao(const QList<int>& avaliacoes, const TLeitorAvaliacao& ler, const TModeloEscolhido& modelo,
                        const QString& pasta, const QString& arquivo, TFalhaExportacao* falha,
                        const TAvancoExportacao& avanco = {});

// Progress of an export of several evaluations (the window with a label above a bar).
class IProgressoVarias {
public:
    virtual ~IProgressoVarias() = default;
    virtual void Iniciar(int n) = 0;           // bar 0..n, shown
    virtual void Avaliacao(int i, int n) = 0;  // "Avaliação (i de n)", bar at i
    virtual void Fechar() = 0;
};

struct TPedidoExportacao {
    QList<int> avaliacoes;  // in the browser's order
    QStringList modelos;    // template file names, as listed
    int posicao = -1;       // in the model list
    TLeitorAvaliacao ler;
    IProgressoVarias* progressoVarias = nullptr;  // several evaluations; none: nothing shown
    // Called with true once the destination is chosen (the hourglass), false at the end.
    std::function<void(bool)> ocupado;
};

enum class TResultadoExportacao {
    Concluida,
    Cancelada,  // a file or folder dialog was cancelled: back to the model list, nothing written
    Falhou,     // the notice was shown; workbooks written before the failure stay
    SemModelo,  // "Exportar" with no model chosen: the notice, the dialog stays as it is
};

// The whole export with its questions, progress and notices (through Dialogos()).
TResultadoExportacao ExportarComModelo(const TPedidoExportacao& pedido);

// Notices.
QString TextoErroSalvarPasta(const QString& detalhes);  // "Erro ao salvar a Pasta de trabalho!..."
QString TextoErroAbrirModelo();  // "Erro ao abrir a planilha Entrada de dados no Modelo selecionado!..."
QString TextoTituloPasta();      // "Exportar Amostragens..."
QString TextoEscolherPasta();    // "Mais de uma Amostragem foi selecionada para exportação...."
QString FiltroPastaExcel();      // "Pasta de Trabalho do Excel (*.xlsx)"
