#pragma once
// The registers of athletes and groups without their windows: insert, alter, delete, find
// and find-next over the data module's table, the button rules and the checks of the edit
// dialogs. The windows call these; tests drive them directly.
#include <QDate>
#include <QString>
#include <functional>

class TfrmDM;
class TTabela;

enum class TTipoCadastro { Avaliados, Grupos };

// Search state of a register, kept for the whole program run.
struct TBuscaCadastro {
    QString texto;   // upper case
    QString ultimo;  // row text of the last match
};
TBuscaCadastro& BuscaCadastro(TTipoCadastro tipo);

class TCadastro {
public:
    TCadastro(TfrmDM& dm, TTipoCadastro tipo);

    TTabela& Tabela() const { return m_tabela; }
    TTipoCadastro Tipo() const { return m_tipo; }
    QString CampoChave() const;
    int CodigoAtual() const;  // key of the current row

    // Opening a register: the table goes to its first row.
    void Abrir();

    // Button rules.
    bool PodeAlterar() const;
    bool PodeExcluir() const;
    bool PodeLocalizar() const;

    // Insert and alter: `editar` shows the edit dialog over the row being appended or edited
    // and returns true on confirmation, after writing its fields into the row. Confirmed →
    // post; otherwise cancel. Then the table is read again from its first row.
    // A failed post is shown as an error and the row is dropped. Returns true when posted.
    bool Inserir(const std::function<bool()>& editar);
    bool Alterar(const std::function<bool()>& editar);

    // Asks "Confirma a exclusão?"; refuses a row that an evaluation uses and the group 0.
    bool Excluir();

    // Find: asks for the text (the previous one proposed), stores it in upper case and scans
    // from the first row. Find next scans from the current row. True when a row was found
    // (it is then the current row); when none is found the table is left past its last row.
    bool Localizar();
    bool LocalizarProximo();

    // Text of the row at a position as the search compares it: "/[value]\" per field.
    QString TextoLinha(int posicao) const;
    // True when an evaluation uses this athlete or group (looked up in the file itself,
    // whatever filter the evaluation table carries).
    bool Referenciado(int codigo) const;

private:
    bool Varrer();
    bool Gravar(bool confirmado);
    TfrmDM& m_dm;
    TTipoCadastro m_tipo;
    TTabela& m_tabela;
};

// Checks of the athlete edit dialog, in order.
enum class TCampoAvaliado { Nenhum, Nome, Nascimento, Sexo };
struct TErroAvaliado {
    TCampoAvaliado campo = TCampoAvaliado::Nenhum;
    QString mensagem;
    bool Ok() const { return campo == TCampoAvaliado::Nenhum; }
};
// `data` is the date box's text ("  /  /    " or "" when blank); `sexo` -1 when none is chosen.
// A birth date after `hoje` is refused.
TErroAvaliado ValidarAvaliado(const QString& nome, const QString& data, int sexo,
                              const QDate& hoje = QDate::currentDate());
// Blank date box: no digit in it.
bool DataEmBranco(const QString& texto);
// The message of a birth date that is filled in but not a date; empty when it is fine.
QString ValidarDataNascimento(const QString& texto);
