#pragma once
// The data module: the database session (one SQLite connection with the seven table files
// of the data folder attached: rollback journal, synchronous=FULL, so a transaction over
// several files commits whole) and the seven table objects of the program.
//
// No message box is ever shown from here: every failure comes back to the caller as
// false plus a text (the numbered messages for the session and the tables).
//
//   TfrmDM dm(Pastas().PastaDados);
//   if (!dm.BancoPronto()) { Avisar(dm.MensagemErro()); return; }
//   dm.tbAvaliacoes.Last(); int n = dm.ProximaAvaliacao();
#include "common/cabecalhoavaliacao.h"
#include "store/criterios.h"
#include "store/esquema.h"
#include "store/sessao.h"
#include "store/tabela.h"
#include "store/tabelaavaliacoes.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>

struct TDados;
class IProgresso;

class TfrmDM : public QObject {
    Q_OBJECT
public:
    // Activates the session and opens all tables (creating missing tables and group 0).
    // Never fails by result: see BancoPronto() and MensagemErro().
    // An empty folder means the process-wide data folder (Pastas().PastaDados).
    explicit TfrmDM(const QString& pastaDados = QString(), QObject* parent = nullptr);
    ~TfrmDM() override;

    // The database-ready flag: true once all seven tables have opened.
    bool BancoPronto() const { return m_pronto; }
    // Numbered message of the last failure of the session or of opening/closing the
    // tables ("1 - Erro ao ativar sessão do banco de dados!", "2 - Erro ao abrir a tabela
    // tbGrupos do banco de dados!"); DetalheErro() is the engine's text behind it.
    QString MensagemErro() const { return m_mensagem; }
    QString DetalheErro() const { return m_detalhe; }
    QString PastaDados() const { return m_pasta; }  // ends with '/'

    // Opens all seven tables as a unit, in order (athletes, groups, protocols, evaluations,
    // results, details, jump types); the evaluations and their jumps are read when first used. A missing table is created; a file that already holds
    // its table is never recreated or altered. A file that is not a database, or that lacks
    // its table's columns, fails with that table's numbered message and stays untouched.
    bool AbrirTabelas(QString* erro = nullptr);
    // Closes all tables and the session's files (the backup replaces files meanwhile).
    bool FecharTabelas(QString* erro = nullptr);
    bool TabelasAbertas() const { return m_abertas; }

    // The table objects.
    TTabela tbAvaliados;
    TTabela tbGrupos;
    TTabela tbProtocolos;
    TTabelaAvaliacoes tbAvaliacoes;
    TTabela tbResultados;  // jumps of the current evaluation (detail of tbAvaliacoes)
    TTabela tbDetalhes;    // key pairs of the current evaluation (detail of tbAvaliacoes)
    TTabela tbTipoSalto;

    // The filter criteria list read by the evaluation filter. After changing it, call
    // AplicarFiltro() (returns the entries removed as invalid, "nome=valor").
    TCriterios& Criterios() { return m_criterios; }
    QStringList AplicarFiltro();

    // Key-violation flag: set whenever the engine refuses a row for a duplicate primary
    // key (or unique index); no other failure sets it. Cleared only by the caller.
    bool ViolacaoChave() const { return m_sessao.ViolacaoChave(); }
    void LimparViolacaoChave() { m_sessao.LimparViolacaoChave(); }

    // Reads the evaluations now (the browser and the listing, which need them all). False
    // with the table's numbered message and the engine's text when they cannot be read.
    bool LerAvaliacoes(QString* erro = nullptr);

    // Next evaluation number: last Avaliacao plus one (1 for an empty table), whatever
    // the filter shows; asked of the file while tbAvaliacoes has not read its rows.
    int ProximaAvaliacao() const;

    // Stored evaluations whose `campo` ("Avaliado", "Grupo", "TipoSalto") equals `codigo`,
    // read from the file whatever the filter shows (the registers refuse to delete an
    // athlete or group that has evaluations). -1 when the tables are closed.
    int ContarAvaliacoes(const QString& campo, int codigo) const;

    // Saves one evaluation as ONE transaction: one avdados row and one avdetalhes row for
    // each jump of `dados` (entries 1, 2, ... while Salto is non-zero), then the header.
    // Either everything is stored or nothing is. On failure returns false with the engine's
    // text in *erro; a duplicate key (leftover rows under that number) also sets the
    // key-violation flag, after which the caller purges from cab.Avaliacao and calls again.
    // `progresso`, when given, is set to floor((k+1)*100/n) - 10 (0..100) after jump k.
    // On success, once tbAvaliacoes has read its rows, the new header is among them (current)
    // and its jumps are what tbResultados shows. The closing of a run maps onto it as:
    //   dm.LimparViolacaoChave();
    //   if (!dm.GravarAvaliacao(cab, dados, &erro, &Progresso()) && dm.ViolacaoChave()) {
    //       dm.PurgarAvaliacoes(cab.Avaliacao, &erro);   // leftovers from cab.Avaliacao on
    //       dm.LimparViolacaoChave();
    //       dm.GravarAvaliacao(cab, dados, &erro, &Progresso());  // second and last attempt
    //   }
    // Inside IniciarTransacao/ConfirmarTransacao it becomes part of the caller's transaction.
    // Refuses a record without jumps ("Avaliação não pode ser salva!\rÉ necessário haver
    // ao menos um salto").
    bool GravarAvaliacao(const TCabecalhoAvaliacao& cab, const TDados& dados, QString* erro = nullptr,
                         IProgresso* progresso = nullptr);

    // Removes every row numbered n and above from avdetalhes, avdados and avmestre (one
    // transaction), packs the three files and restores the master-detail links and the
    // filter. Used after a key violation so that a save can be repeated.
    bool PurgarAvaliacoes(int n, QString* erro = nullptr);

    // Deletes one evaluation: its jumps, its details and its header, in one transaction.
    bool ExcluirAvaliacao(int avaliacao, QString* erro = nullptr);
    // Deletes several evaluations (header, jumps, details), each whole, the tables in memory
    // told once at the end (a selection of thousands costs its statements, not a walk of the
    // rows per evaluation). `passo(i)` is called after the i-th and returns false to stop: the
    // rest is left and false returned with an empty *erro (the caller rolls back its
    // transaction). On a failure the evaluations deleted so far stay deleted unless the caller's
    // transaction rolls them back.
    bool ExcluirAvaliacoes(const QList<int>& avaliacoes, const std::function<bool(int)>& passo,
                           QString* erro = nullptr);

    // Pack: rewrites the table's file without its free pages (VACUUM), then reads it again.
    bool CompactarTabela(TTabela& tabela, QString* erro = nullptr);

    // Explicit transaction over the session (for example around a recalculation, so that
    // many posts cost one write to disk). Desfazer rolls back and reads every table again.
    bool IniciarTransacao(QString* erro = nullptr);
    bool ConfirmarTransacao(QString* erro = nullptr);
    void DesfazerTransacao();
    bool EmTransacao() const { return m_transacao; }

    // The session's connection (tests, benchmarks and the backup's checks).
    QSqlDatabase Banco() const { return m_sessao.Banco(); }
    TSessao& Sessao() { return m_sessao; }
    // The table object of a table definition.
    TTabela* Tabela(const TDefTabela& def);

private:
    bool AtivarSessao();
    bool VerificarArquivos();
    bool PrepararArquivos();
    bool GarantirGrupoIndividual(QString* erro);
    void LigarDetalhes();
    bool Falhar(const QString& mensagem, const QString& detalhe, QString* erro);
    void ReleTudo();
    // How the save and the delete tell a table about the rows they wrote or deleted.
    static ILinhasGravadas& Linhas(TTabela& t) { return t; }

    TSessao m_sessao;
    QString m_pasta;
    bool m_pronto = false;
    bool m_abertas = false;
    bool m_transacao = false;
    QString m_mensagem;
    QString m_detalhe;
    TCriterios m_criterios;
};
