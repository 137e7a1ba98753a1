#pragma once
// The evaluation browser's logic, without windows: the selection rule, the column criteria,
// the jump list of the current evaluation and its chart, the recalculation of powers, the
// deletion of evaluations and the text export. Questions and notices go through Dialogos(),
// long work through the progress display given.
//
//   TConsulta consulta(dm);            // exports folder made, last evaluation current
//   consulta.EditarCriterio("Peso", TResultadoCriterio::Confirmar, 3, "70");
//   consulta.ExcluirAvaliacoes({3, 5});
//   // destroying it empties the criteria: they never outlive one opening
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class TfrmDM;
class TCriterios;
class IProgresso;
struct TDados;

// Buttons that follow the number of selected evaluations.
struct TEstadoSelecao {
    bool Imprimir = false;
    bool ExpExcel = false;
    bool ExpTxt = false;
    bool SelecionarTodas = false;
    bool Excluir = false;
    QString TextoExcluir;  // caption of the delete button
    QString DicaExcluir;   // its hint
};
TEstadoSelecao RegraSelecao(int selecionadas);

// How the criteria dialog was closed.
enum class TResultadoCriterio { Confirmar, Cancelar, Remover };

// Name of the criteria entry of an evaluations field: "tbAvaliacoes" + field.
QString NomeCriterio(const QString& campo);

// True when the column of `campo` is drawn highlighted: its field has a criterion, or it is
// the Avaliacao column while any criterion is in force.
bool ColunaDestacada(const TCriterios& criterios, const QString& campo);

// The criterion of a field as the dialog shows it: operator code (0..4) and value.
struct TCriterioCampo {
    int Codigo = 0;
    QString Valor;
    bool Existe = false;
};
TCriterioCampo CriterioDoCampo(const TCriterios& criterios, const QString& campo);

// Applies what the dialog returned: a value of blanks only removes the criterion whatever
// closed the dialog; otherwise confirm stores code + value (trimmed, upper case), remove
// removes it, cancel changes nothing.
void DefinirCriterio(TCriterios& criterios, const QString& campo, TResultadoCriterio resultado, int codigo,
                     const QString& valor);

// Message of a jump list already full.
QString TextoLimiteSobreposicao();  // "Limite de sobreposição atingido!\rSelecione menos ..."

// Fills `d` with the jumps of the current evaluation of dm (evaluation, jump number and
// height). False with the limit message once 1000 jumps are in and another remains; the list
// then holds the first 1000.
bool CarregarSaltos(TfrmDM& dm, TDados& d, QString* erro);
// The same for evaluation `avaliacao`, its jumps read from the file alone (the command line:
// no other evaluation is read).
bool CarregarSaltos(TfrmDM& dm, int avaliacao, TDados& d, QString* erro);

// Jump list of the current evaluation, set-up and one full draw of the height chart on
// `superficie` (cleared to white first). False with the message when there is no evaluation
// or too many jumps; the jumps table is left on its first row either way.
bool DesenharGraficoAvaliacao(TfrmDM& dm, QImage& superficie, QString* erro);
// The same chart of jumps already read, on a surface of any size (a resized viewer).
void DesenharGraficoSaltos(const TDados& saltos, QImage& superficie);

class TConsulta {
public:
    // Makes the exports folder (with its parents), reads the evaluations (a failure is shown:
    // the browser then lists none) and makes the last evaluation current.
    explicit TConsulta(TfrmDM& dm);
    // Empties the criteria and shows every evaluation again.
    ~TConsulta();
    TConsulta(const TConsulta&) = delete;
    TConsulta& operator=(const TConsulta&) = delete;

    TfrmDM& DM() { return m_dm; }
    QString PastaExportados() const { return m_pastaExportados; }

    // Stores the criterion (as DefinirCriterio) and filters again. Returns the entries the
    // filter removed as invalid for their field ("tbAvaliacoesPeso=3ABC").
    QStringList EditarCriterio(const QString& campo, TResultadoCriterio resultado, int codigo, const QString& valor);

    // Asks "Recalcular valores de Potência pela Altura?" and, on Yes, rewrites PotenciaW and
    // PotenciaWKg of every jump of the current evaluation from its height and the body mass,
    // all rows in one transaction. A body mass of 0 stores PotenciaW, leaves PotenciaWKg at 0
    // and says which evaluation had no body mass. A failure rolls back and is shown.
    // True when the rows were rewritten.
    bool RecalcularPotencias(IProgresso* progresso = nullptr);

    // Deletes the evaluations `numeros` (in table order), asking for each until Yes to all;
    // No to all stops asking. Those said Yes to go in one transaction, with the progress and
    // its Cancelar: a failure or Cancelar leaves every one in place (and says so). Packs
    // avmestre, avdados and avdetalhes once when anything went. Returns the numbers deleted.
    QList<int> ExcluirAvaliacoes(const QList<int>& numeros, IProgresso* progresso = nullptr);
    static QString TextoExclusaoCancelada();  // "Exclusão cancelada: nenhuma avaliação foi excluída."

    // Text export of the current evaluation: asks for the file (starting in the exports
    // folder with the proposed name) and writes it. A failure is shown with the file's name.
    // True when a file was written.
    bool ExportarTexto(IProgresso* progresso = nullptr);

private:
    TfrmDM& m_dm;
    QString m_pastaExportados;
};
