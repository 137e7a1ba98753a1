/*
 * Builds the athlete form over a TTabela row and checks it before writing back. Each time the
 * dialog is shown it reloads the text boxes from the table's current row and focuses the name.
 * Confirming runs ValidarAvaliado, sends focus to the field it blames, and only on success writes
 * every box into the row and accepts, leaving the post or cancel to the caller. An event filter on
 * the editable boxes checks the birth date when focus leaves it and makes Enter move to the next
 * field.
 */
#include "store/ui/frmnovoavaliado.h"

#include "common/dialogos.h"
#include "common/formatos.h"
#include "common/ui/campomaiusculo.h"
#include "common/ui/teclaenter.h"
#include "store/cadastro.h"
#include "store/tabela.h"
#include "store/ui/botoescadastro.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TfrmNovoAvaliado::TfrmNovoAvaliado(TTabela& tabela, QWidget* pai) : QDialog(pai), m_tabela(tabela)
{
    setWindowTitle(QStringLiteral("Novo Avaliado"));
    cpAvaliado = CampoCodigo(this);
    // Each text box takes its maximum length from the size of its table column, looked up by
    // column name.
    cpNome = new TCampoMaiusculo(TamanhoCampo(tabela, "NomeAval"), this);
    cpApelido = new TCampoMaiusculo(TamanhoCampo(tabela, "Apelido"), this);
    cpNascimento = new QLineEdit(this);
    // The mask takes two, two and four digits between fixed slashes, with a space as the blank
    // character, so an empty box still shows the slashes.
    cpNascimento->setInputMask(QStringLiteral("99/99/9999; "));
    cpNascimento->setFixedWidth(110);
    cpSexo = new QComboBox(this);
    cpSexo->addItems({QStringLiteral("FEMININO"), QStringLiteral("MASCULINO")});
    // No sex is preselected, so the list starts with no choice made.
    cpSexo->setCurrentIndex(-1);
    cpSexo->setFixedWidth(140);
    cpModalidade = new TCampoMaiusculo(TamanhoCampo(tabela, "Modalidade"), this);
    cpPosicao = new TCampoMaiusculo(TamanhoCampo(tabela, "Posicao"), this);
    cpObservacao = new TCampoMaiusculo(TamanhoCampo(tabela, "Observacao"), this);
    cpApelido->setFixedWidth(180);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), cpAvaliado);
    f->addRow(QStringLiteral("Nome"), cpNome);
    f->addRow(QStringLiteral("Apelido"), cpApelido);
    f->addRow(QStringLiteral("Nascimento"), cpNascimento);
    f->addRow(QStringLiteral("Sexo"), cpSexo);
    f->addRow(QStringLiteral("Modalidade"), cpModalidade);
    f->addRow(QStringLiteral("Posição"), cpPosicao);
    f->addRow(QStringLiteral("Observação"), cpObservacao);

    const TBotoesCadastro botoes = MontarCadastro(this, f, 520);
    btConfirmar = botoes.confirmar;
    btCancelar = botoes.cancelar;
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmNovoAvaliado::btConfirmarClick);

    // The code box is left out, so it gets neither Enter handling nor the date check.
    for (QWidget* w : std::initializer_list<QWidget*>{cpNome, cpApelido, cpNascimento, cpSexo, cpModalidade, cpPosicao,
                                                      cpObservacao})
        w->installEventFilter(this);
}

void TfrmNovoAvaliado::CarregarLinha()
{
    cpAvaliado->setText(m_tabela.Texto(QStringLiteral("Avaliado")));
    cpNome->setText(m_tabela.Texto(QStringLiteral("NomeAval")));
    cpApelido->setText(m_tabela.Texto(QStringLiteral("Apelido")));
    cpModalidade->setText(m_tabela.Texto(QStringLiteral("Modalidade")));
    cpPosicao->setText(m_tabela.Texto(QStringLiteral("Posicao")));
    cpObservacao->setText(m_tabela.Texto(QStringLiteral("Observacao")));
}

void TfrmNovoAvaliado::DefinirData(const QString& texto)
{
    cpNascimento->setText(texto);
}

QString TfrmNovoAvaliado::TextoData() const
{
    return cpNascimento->displayText();
}

void TfrmNovoAvaliado::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Loading on every show picks up whichever row is current at that moment, so one dialog can
    // serve several rows.
    CarregarLinha();
    cpNome->setFocus(Qt::OtherFocusReason);
}

void TfrmNovoAvaliado::btConfirmarClick()
{
    const TErroAvaliado e = ValidarAvaliado(cpNome->text(), TextoData(), cpSexo->currentIndex());
    if (!e.Ok()) {
        // ValidarAvaliado names the faulty field: name and birth date get focus back directly, and
        // any other field it reports sends focus to the sex list.
        QWidget* foco = e.campo == TCampoAvaliado::Nome         ? static_cast<QWidget*>(cpNome)
                        : e.campo == TCampoAvaliado::Nascimento ? static_cast<QWidget*>(cpNascimento)
                                                                : static_cast<QWidget*>(cpSexo);
        foco->setFocus(Qt::OtherFocusReason);
        Avisar(e.mensagem);
        return;
    }
    m_tabela.DefinirValor(QStringLiteral("NomeAval"), cpNome->text());
    m_tabela.DefinirValor(QStringLiteral("Apelido"), cpApelido->text());
    // The birth date is stored as a date converted from the shown text, not as the text itself.
    m_tabela.DefinirValor(QStringLiteral("Nascimento"), TextoParaData(TextoData()));
    m_tabela.DefinirValor(QStringLiteral("Sexo"),
                          cpSexo->currentIndex() == 0 ? QStringLiteral("F") : QStringLiteral("M"));
    m_tabela.DefinirValor(QStringLiteral("Modalidade"), cpModalidade->text());
    m_tabela.DefinirValor(QStringLiteral("Posicao"), cpPosicao->text());
    m_tabela.DefinirValor(QStringLiteral("Observacao"), cpObservacao->text());
    accept();
}

bool TfrmNovoAvaliado::eventFilter(QObject* obj, QEvent* ev)
{
    // The date is checked only when its box loses focus, not on each keystroke.
    if (obj == cpNascimento && ev->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(ev)->reason();
        // Focus lost to another window or to a popup is ignored, as is any loss while the dialog
        // is hidden, so switching applications or closing raises no error; a non-empty message
        // from ValidarDataNascimento marks the date as invalid.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason
            && !ValidarDataNascimento(TextoData()).isEmpty() && isVisible()) {
            MostrarErro(QStringLiteral("A data informada não é válida!"));
            // Focus is sent back to the date box; the event is not consumed, so the handling below
            // still runs.
            cpNascimento->setFocus(Qt::OtherFocusReason);
        }
    }
    // EnterAvanca consumes Enter on a filtered box and moves focus to the next field.
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(obj, ev);
}
