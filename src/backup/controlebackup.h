#pragma once
// The backup dialog's behaviour without widgets: the two choices, the path, the browse
// button, "&Iniciar" and the cancel button with their enabling rules, every message, and
// the calls that close and reopen the data module's tables around an operation.
// TfrmBackup binds its controls to this object; tests drive it directly.
#include "backup/backup.h"

#include <QString>

#include <functional>

// What the dialog needs from the program around it.
struct TGanchosBackup {
    // Close all tables before the files are read or replaced; false stops the operation
    // (the data module's own message has then been shown by the hook).
    std::function<bool()> FecharTabelas;
    // Open all tables again; called on every path out of an operation that closed them.
    std::function<bool()> AbrirTabelas;
    // A backup or restore succeeded: the main window sets its backup counter to 0.
    std::function<void()> ZerarContador;
    // The tables could not be opened again after an operation (the numbered message has
    // been shown by AbrirTabelas): the program cannot go on and ends as it does when the
    // tables cannot be opened at start.
    std::function<void()> TabelasPerdidas;
};

class TControleBackup {
public:
    TControleBackup(const QString& pastaDados, const QString& pastaBackups, TGanchosBackup ganchos);

    // Opening the dialog: creates the backups folder when missing; proposes the names.
    void Abrir();

    // The choices; each empties the path and disables "&Iniciar".
    void EscolherSalvar();
    void EscolherRestaurar();
    // A path typed by hand (enables nothing).
    void DefinirCaminho(const QString& caminho) { m_caminho = caminho; }
    // The browse button: file dialog, then the checks that enable "&Iniciar".
    void Procurar();
    // "&Iniciar": runs the chosen operation.
    void Iniciar();

    bool Restaurar() const { return m_restaurar; }
    const QString& Caminho() const { return m_caminho; }
    bool IniciarHabilitado() const { return m_iniciar; }
    bool CancelarHabilitado() const { return m_cancelar; }
    QString TextoCancelar() const;  // "C&ancelar" or "&Fechar"
    // True once an operation has succeeded while the dialog was open.
    bool HouveSucesso() const { return m_sucesso; }
    // True when the tables could not be opened again: the program must end.
    bool TabelasPerdidas() const { return m_tabelasPerdidas; }
    // Name proposed by the save dialog ("Orvalis-ddmmyy.zip") and the restore dialog.
    QString NomeProposto() const;
    const QString& PastaBackups() const { return m_pastaBackups; }

    // Called after the state changed (the window refreshes its controls).
    std::function<void()> AoMudar;

    static QString FiltroArquivos();

private:
    void Mudou();
    void ExecutarRestauracao();
    void ExecutarBackup();
    // With the tables closed: `operacao` on the data folder and the chosen file, then the tables
    // open again; its failure is said with `falha` and lets the user try again, its success
    // with `sucesso`, and the window then closes.
    void ExecutarSemTabelas(TResultadoBackup (*operacao)(const QString&, const QString&), TFalhaBackup falha,
                            const QString& sucesso);
    bool FecharTabelas();
    bool AbrirTabelas();

    QString m_pastaDados;
    QString m_pastaBackups;
    TGanchosBackup m_ganchos;
    bool m_restaurar = false;
    QString m_caminho;
    bool m_iniciar = false;
    bool m_cancelar = true;
    bool m_fechar = false;  // cancel button reads "&Fechar"
    bool m_sucesso = false;
    bool m_tabelasPerdidas = false;
};
