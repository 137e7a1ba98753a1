#pragma once
// The one way the program asks the user anything: message boxes, input prompts and file
// dialogs. The program installs the real windows (TDialogosQt); tests install a script
// (TDialogosRoteiro) that answers in order and records every question; command-line tools
// install nothing and get the default answers without any prompt.
#include <QString>
#include <QStringList>

enum class TTipoMensagem { Informacao, Aviso, Erro, Confirmacao };

// Buttons of a message box (combine with |); Mensagem returns the one pressed.
enum TBotaoMensagem : int {
    mbOK = 0x01,
    mbCancelar = 0x02,
    mbSim = 0x04,
    mbNao = 0x08,
    mbAbortar = 0x10,
    mbRepetir = 0x20,
    mbIgnorar = 0x40,
    mbNaoParaTodos = 0x80,
    mbSimParaTodos = 0x100,
    // Not a button: with it, Esc and the window's close button do not answer the box (a
    // question whose "Não" discards work is answered by a button only).
    mbSemEscape = 0x1000,
};

class IDialogos {
public:
    virtual ~IDialogos() = default;
    // Modal message box with the caption, text, icon and buttons; returns the button pressed
    // (the box's "escape" button when it is closed otherwise). `padrao` is the focused button.
    virtual int Mensagem(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes,
                         int padrao = 0) = 0;
    // Input prompt; returns false when cancelled. `valor` holds the initial text and the answer.
    virtual bool Entrada(const QString& titulo, const QString& rotulo, QString* valor) = 0;
    // File dialogs; an empty result means cancelled. `filtro` in Qt form ("Texto (*.txt)").
    virtual QString AbrirArquivo(const QString& titulo, const QString& pastaOuArquivo, const QString& filtro) = 0;
    virtual QString SalvarArquivo(const QString& titulo, const QString& pastaOuArquivo, const QString& filtro) = 0;
    // `texto`, when given, is shown above the folders (what the folder is for).
    virtual QString EscolherPasta(const QString& titulo, const QString& pasta, const QString& texto = QString()) = 0;
    // Save dialog with a choice of file types: `filtro` lists them separated by ";;", `tipo`
    // (1-based) is the one preselected and, on return, the one chosen. Switching the type
    // changes the proposed name's extension to the type's; a name typed without extension
    // gets `sufixo` (without the dot) when given. The dialog asks before overwriting.
    virtual QString SalvarArquivoTipo(const QString& titulo, const QString& pastaOuArquivo, const QString& filtro,
                                      int* tipo, const QString& sufixo = QString())
    {
        Q_UNUSED(tipo);
        Q_UNUSED(sufixo);
        return SalvarArquivo(titulo, pastaOuArquivo, filtro);
    }
};

// The installed service (never null: a silent default answers when nothing is installed).
IDialogos& Dialogos();
// Installs `d` (not owned); nullptr restores the silent default. Returns the previous one.
IDialogos* InstalarDialogos(IDialogos* d);

// Shorthands used everywhere.
int MensagemBox(const QString& texto, const QString& titulo, TTipoMensagem tipo, int botoes, int padrao = 0);
inline void Avisar(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
{
    MensagemBox(texto, titulo, TTipoMensagem::Aviso, mbOK);
}
inline void Informar(const QString& texto, const QString& titulo)
{
    MensagemBox(texto, titulo, TTipoMensagem::Informacao, mbOK);
}
inline void MostrarErro(const QString& texto, const QString& titulo = QStringLiteral("Erro"))
{
    MensagemBox(texto, titulo, TTipoMensagem::Erro, mbOK);
}
// Yes/No question with caption "Atenção" unless given; true on Yes.
bool Perguntar(const QString& texto, const QString& titulo = QStringLiteral("Atenção"), int padrao = mbSim);
