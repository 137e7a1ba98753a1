#pragma once
// Saving a finished run: the question, the progress, the write of every jump and the
// header as one transaction, the success message, the backup count and the automatic
// workbook export. The store is reached through IArmazemAvaliacao (the data module's
// adapter lives with the windows), so the save is driven in tests by a real store or a
// failing one alike.
#include "common/cabecalhoavaliacao.h"
#include "common/dados.h"

#include <QDate>
#include <QString>

#include <functional>

class IProgresso;

// What the save needs from the data store.
class IArmazemAvaliacao {
public:
    virtual ~IArmazemAvaliacao() = default;
    // Writes every jump (entries 1, 2, ... while Salto != 0) and then the header, all or
    // nothing. False with the engine's text on failure; a duplicate key sets the flag.
    virtual bool GravarAvaliacao(const TCabecalhoColeta& cab, const TDados& d, QString* erro,
                                 IProgresso* progresso) = 0;
    virtual bool ViolacaoChave() const = 0;
    virtual void LimparViolacaoChave() = 0;
    // Removes every evaluation numbered n or above (jumps, details, headers).
    virtual bool PurgarAvaliacoes(int n, QString* erro) = 0;
};

enum class TResultadoSalvar {
    Salva,     // stored, the user was told
    NaoSalva,  // the user answered No: nothing written, the run stays on screen
    Recusada,  // a run without jumps: refused with its message, nothing written
    Repetir,   // key violation: leftovers from this number on purged, save once more
    Falhou,    // any other failure: nothing written, the user was told the error
};

struct TSalvamento {
    explicit TSalvamento(IArmazemAvaliacao& a) : armazem(a) {}
    IArmazemAvaliacao& armazem;
    std::function<void(bool)> cursorOcupado;                     // busy cursor on/off (optional)
    std::function<void()> contarBackup;                          // one more evaluation since the last backup
    std::function<void(const TCabecalhoColeta&)> exportarExcel;  // automatic export
    int pausaFinalMs = 100;                                      // the full progress bar stays this long
};

// One attempt. Asks "Salvar esta Avaliação?" unless the key-violation flag is set (the
// repeat after a violation); on a violation of the first attempt purges from the
// evaluation's number and returns Repetir, leaving the flag set and the progress open.
TResultadoSalvar SalvarAvaliacao(TSalvamento& s, const TCabecalhoColeta& cab, const TDados& d);

// The whole save of a run's end: clears the flag, one attempt, and one more when it
// reported a key violation (never a third). The flag is clear afterwards.
TResultadoSalvar SalvarComRepeticao(TSalvamento& s, const TCabecalhoColeta& cab, const TDados& d);

// Message texts.
QString TextoPerguntaSalvar();
QString TextoRecusaSemSaltos();
QString TextoSalvaComSucesso(int avaliacao);
