/*
 * Records every question and answers it from a queue of QVariant answers: an int for a message
 * box, a string for prompts and file dialogs, and a list for a typed save dialog. Each question is
 * appended to m_perguntas and AoPerguntar runs. Only then is the front answer taken, if its kind
 * matches; otherwise the default is returned and m_inesperada is set.
 */
#include "common/dialogosroteiro.h"

TDialogosRoteiro::TDialogosRoteiro()
{
    // Construction installs the script and destruction restores the previous one, so nested
    // scripts unwind in reverse order.
    m_anterior = InstalarDialogos(this);
}

TDialogosRoteiro::~TDialogosRoteiro()
{
    InstalarDialogos(m_anterior);
}

QStringList TDialogosRoteiro::Textos() const
{
    QStringList t;
    for (const auto& p : m_perguntas)
        t << p.texto;
    return t;
}

void TDialogosRoteiro::Limpar()
{
    m_respostas.clear();
    m_perguntas.clear();
    m_inesperada = false;
}

int TDialogosRoteiro::Mensagem(const QString& texto, const QString& titulo, TTipoMensagem, int botoes, int padrao)
{
    m_perguntas.append({QStringLiteral("mensagem"), titulo, texto, botoes, QString()});
    if (AoPerguntar) {
        // The handler gets a copy because it may ask further questions, which grow m_perguntas.
        const TPerguntaRegistrada aberta = m_perguntas.last();
        AoPerguntar(aberta);
    }
    if (!m_respostas.isEmpty() && m_respostas.first().typeId() == QMetaType::Int)
        return m_respostas.takeFirst().toInt();
    // A box offering only mbOK needs no scripted answer and is not marked unexpected; mbSim |
    // mbNao with padrao 0 returns mbSim and is marked.
    m_inesperada = m_inesperada || (botoes & ~mbOK) != 0;
    if (padrao)
        return padrao;
    return (botoes & mbOK) ? mbOK : (botoes & mbSim) ? mbSim : mbCancelar;
}

QString TDialogosRoteiro::ProximoTexto(const QString& tipo, const QString& titulo, const QString& texto)
{
    m_perguntas.append({tipo, titulo, texto, 0, QString()});
    if (AoPerguntar) {
        const TPerguntaRegistrada aberta = m_perguntas.last();
        AoPerguntar(aberta);
    }
    if (!m_respostas.isEmpty() && m_respostas.first().typeId() == QMetaType::QString)
        return m_respostas.takeFirst().toString();
    m_inesperada = true;
    return QString();
}

bool TDialogosRoteiro::Entrada(const QString& titulo, const QString& rotulo, QString* valor)
{
    // This is checked before ProximoTexto, which consumes the answer; without a scripted text the
    // prompt counts as cancelled and *valor is left unchanged.
    const bool tinha = !m_respostas.isEmpty() && m_respostas.first().typeId() == QMetaType::QString;
    const QString r = ProximoTexto(QStringLiteral("entrada"), titulo, rotulo);
    if (!tinha || r.isNull())
        return false;
    *valor = r;
    return true;
}

QString TDialogosRoteiro::AbrirArquivo(const QString& titulo, const QString& p, const QString&)
{
    return ProximoTexto(QStringLiteral("abrir"), titulo, p);
}

QString TDialogosRoteiro::SalvarArquivo(const QString& titulo, const QString& p, const QString& f)
{
    const QString r = ProximoTexto(QStringLiteral("salvar"), titulo, p);
    m_perguntas.last().rotulo = f;
    return r;
}

QString TDialogosRoteiro::EscolherPasta(const QString& titulo, const QString& pasta, const QString& texto)
{
    const QString r = ProximoTexto(QStringLiteral("pasta"), titulo, pasta);
    m_perguntas.last().rotulo = texto;
    return r;
}

QString TDialogosRoteiro::SalvarArquivoTipo(const QString& titulo, const QString& p, const QString&, int* tipo,
                                            const QString&)
{
    if (!m_respostas.isEmpty() && m_respostas.first().typeId() == QMetaType::QVariantList) {
        m_perguntas.append({QStringLiteral("salvar"), titulo, p, 0, QString()});
        const QVariantList r = m_respostas.takeFirst().toList();
        // A list lacking the type gives 0. Without a list answer the call takes a text answer as
        // SalvarArquivo does and leaves *tipo unchanged.
        if (tipo)
            *tipo = r.value(1).toInt();
        return r.value(0).toString();
    }
    return ProximoTexto(QStringLiteral("salvar"), titulo, p);
}
