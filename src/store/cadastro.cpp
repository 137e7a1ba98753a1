/*
 * Manages the evaluated persons and the groups on the data module's tables: opening them,
 * inserting, altering and deleting rows, searching text and validating input. Insert and alter put
 * the row in edit state, then run the caller's editing callback, whose answer makes Gravar post or
 * cancel. Search state lives in one static object per type, shared by every TCadastro of that
 * type. Because of that, LocalizarProximo continues from the last match. Deletion asks the user to
 * confirm and then refuses rows that evaluations still reference.
 */
#include "store/cadastro.h"

#include "common/dialogos.h"
#include "common/formatos.h"
#include "store/untDM.h"

TBuscaCadastro& BuscaCadastro(TTipoCadastro tipo)
{
    // Only Avaliados gets its own state. Any other type shares the groups' state.
    static TBuscaCadastro avaliados;
    static TBuscaCadastro grupos;
    return tipo == TTipoCadastro::Avaliados ? avaliados : grupos;
}

// m_tabela refers to a table owned by dm, so dm must outlive this object.
TCadastro::TCadastro(TfrmDM& dm, TTipoCadastro tipo)
    : m_dm(dm), m_tipo(tipo), m_tabela(tipo == TTipoCadastro::Avaliados ? dm.tbAvaliados : dm.tbGrupos)
{
}

QString TCadastro::CampoChave() const
{
    return m_tipo == TTipoCadastro::Avaliados ? QStringLiteral("Avaliado") : QStringLiteral("Grupo");
}

int TCadastro::CodigoAtual() const
{
    return m_tabela.Inteiro(CampoChave());
}

void TCadastro::Abrir()
{
    if (!m_tabela.Active())
        m_tabela.Open();
    m_tabela.First();
}

bool TCadastro::PodeAlterar() const
{
    if (m_tabela.IsEmpty())
        return false;
    // A group can be altered only when its code is above zero. Any evaluated person can be
    // altered.
    return m_tipo == TTipoCadastro::Avaliados || CodigoAtual() > 0;
}

bool TCadastro::PodeExcluir() const
{
    return PodeAlterar();
}

bool TCadastro::PodeLocalizar() const
{
    return !m_tabela.IsEmpty();
}

// On either path the table is closed, reopened and moved to its first row, so the cursor position
// is lost. Gravar returns true only when Post succeeded. A failed Post shows Post's own message,
// or the table's last error when that message is empty.
bool TCadastro::Gravar(bool confirmado)
{
    bool gravado = false;
    if (confirmado) {
        QString erro;
        gravado = m_tabela.Post(&erro);
        if (!gravado) {
            m_tabela.Cancel();
            MostrarErro(erro.isEmpty() ? m_tabela.UltimoErro() : erro);
        }
    } else {
        m_tabela.Cancel();
    }
    m_tabela.Close();
    m_tabela.Open();
    m_tabela.First();
    return gravado;
}

bool TCadastro::Inserir(const std::function<bool()>& editar)
{
    // The new key is taken before Append and written into the key field of the appended row.
    const int codigo = m_tabela.NovaChave();
    m_tabela.Append();
    m_tabela.DefinirValor(CampoChave(), codigo);
    return Gravar(editar());
}

bool TCadastro::Alterar(const std::function<bool()>& editar)
{
    // Past the last row after a search that found nothing, the grid highlights the last
    // row and that is the row altered (only an empty table refuses).
    if (m_tabela.IsEmpty())
        return false;
    // The built-in group "INDIVIDUAL" is never altered, whatever path asks for it.
    if (m_tipo == TTipoCadastro::Grupos && CodigoAtual() == 0)
        return false;
    // When Edit fails, editar is never called.
    if (!m_tabela.Edit())
        return false;
    return Gravar(editar());
}

bool TCadastro::Referenciado(int codigo) const
{
    // When the count itself fails (-1), the row counts as used: nothing is deleted.
    return m_dm.ContarAvaliacoes(CampoChave(), codigo) != 0;
}

bool TCadastro::Excluir()
{
    // Eof is where a failed search leaves the cursor. Excluir refuses there, whereas Alterar
    // alters the last row.
    if (m_tabela.IsEmpty() || m_tabela.Eof())
        return false;
    const int codigo = CodigoAtual();
    if (m_tipo == TTipoCadastro::Grupos && codigo == 0)
        return false;
    // The default button is No, so a plain Enter cancels.
    if (MensagemBox(QStringLiteral("Confirma a exclusão?"), QStringLiteral("Atenção"), TTipoMensagem::Confirmacao,
                    mbSim | mbNao, mbNao)
        != mbSim)
        return false;
    // References are checked only after the user confirms.
    if (Referenciado(codigo)) {
        MostrarErro(m_tipo == TTipoCadastro::Avaliados
                        ? QStringLiteral("Existem Avaliações deste Avaliado\rVocê deve excluí-las "
                                         "primeiro.   \r\r    Exclusão Cancelada        ")
                        : QStringLiteral("Existem Avaliações deste Grupo\rVocê deve excluí-las "
                                         "primeiro.   \r\r  Exclusão Cancelada        "));
        return false;
    }
    QString erro;
    if (!m_tabela.Delete(&erro)) {
        MostrarErro(erro);
        return false;
    }
    return true;
}

// Each stored field becomes "/[text]\", and an empty or null value becomes "/[]\". For example,
// fields 7 and ANA give "/[7]\/[ANA]\". Dates and numbers pass through the shared formatters.
QString TCadastro::TextoLinha(int posicao) const
{
    QString linha;
    const auto& campos = m_tabela.Campos();
    for (int i = 0; i < campos.size(); ++i) {
        const TCampo& c = campos.at(i);
        if (!c.Armazenado)
            continue;
        const QVariant v = m_tabela.ValorEm(posicao, i);
        QString t;
        if (v.isValid() && !v.isNull()) {
            if (c.Tipo == TTipoCampo::Data)
                t = FormatarData(v.toDate());
            else if (c.Tipo == TTipoCampo::Numero)
                t = FloatParaTexto(v.toDouble());
            else
                t = v.toString();
        }
        linha += QStringLiteral("/[") + t + QStringLiteral("]\\");
    }
    return linha;
}

bool TCadastro::Varrer()
{
    TBuscaCadastro& busca = BuscaCadastro(m_tipo);
    if (m_tabela.IsEmpty() || m_tabela.Eof())
        return false;
    const int total = m_tabela.RecordCount();
    // The scan starts at the current row, with RecNo clamped to 0. A row whose text equals the
    // previous match is skipped, so a repeated search moves past it.
    for (int pos = qMax(0, m_tabela.RecNo()); pos < total; ++pos) {
        const QString linha = TextoLinha(pos);
        if (linha != busca.ultimo && linha.contains(busca.texto)) {
            busca.ultimo = linha;
            m_tabela.MoveTo(pos);
            return true;
        }
    }
    // Nothing found: past the last row.
    m_tabela.Last();
    m_tabela.Next();
    return false;
}

bool TCadastro::Localizar()
{
    TBuscaCadastro& busca = BuscaCadastro(m_tipo);
    QString texto = busca.texto;
    // When the dialog is cancelled, the previous search text is kept and the search still runs
    // from the first row.
    if (Dialogos().Entrada(QStringLiteral("Palavra a localizar:"), QStringLiteral("Pesquisar"), &texto))
        busca.texto = texto.toUpper();
    m_tabela.First();
    // Clearing the previous match lets the first row match again.
    busca.ultimo.clear();
    return Varrer();
}

bool TCadastro::LocalizarProximo()
{
    return Varrer();
}

// Text with no digits counts as blank. For example, an empty string or a mask with only separators
// is blank.
bool DataEmBranco(const QString& texto)
{
    for (QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

QString ValidarDataNascimento(const QString& texto)
{
    // A blank date is accepted here. ValidarAvaliado is the one that requires it.
    if (DataEmBranco(texto) || TextoParaData(texto).isValid())
        return QString();
    return QStringLiteral("A data informada não é válida!");
}

// The checks run in order and only the first failure is reported. When every check passes, e is
// returned as it was constructed.
TErroAvaliado ValidarAvaliado(const QString& nome, const QString& data, int sexo, const QDate& hoje)
{
    TErroAvaliado e;
    if (nome.trimmed().isEmpty()) {
        e.campo = TCampoAvaliado::Nome;
        e.mensagem = QStringLiteral("O Nome deve ser informado!");
    } else if (DataEmBranco(data)) {
        e.campo = TCampoAvaliado::Nascimento;
        e.mensagem = QStringLiteral("A Data de Nascimento deve ser informada!");
    } else if (!TextoParaData(data).isValid()) {
        e.campo = TCampoAvaliado::Nascimento;
        e.mensagem = QStringLiteral("A data informada não é válida!");
    } else if (TextoParaData(data) > hoje) {
        // A birth date to come would store a negative age with the next evaluation.
        e.campo = TCampoAvaliado::Nascimento;
        e.mensagem = QStringLiteral("A Data de Nascimento não pode ser posterior à data de hoje!");
    } else if (sexo < 0) {
        e.campo = TCampoAvaliado::Sexo;
        e.mensagem = QStringLiteral("O Sexo deve ser informado!");
    }
    return e;
}
