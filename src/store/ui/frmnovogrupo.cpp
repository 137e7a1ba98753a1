/*
 * Group form over a TTabela row. Each time it is shown it reloads code, name, season and remarks
 * from the table's current row and focuses the name. Confirming needs a non-blank name, writes
 * name, season and remarks into the row and accepts, leaving the post or cancel to the caller.
 * Enter in an editable box moves focus to the next field.
 */
#include "store/ui/frmnovogrupo.h"

#include "common/dialogos.h"
#include "common/ui/campomaiusculo.h"
#include "common/ui/teclaenter.h"
#include "store/tabela.h"
#include "store/ui/botoescadastro.h"

#include <QFormLayout>
#include <QPushButton>

TfrmNovoGrupo::TfrmNovoGrupo(TTabela& tabela, QWidget* pai) : QDialog(pai), m_tabela(tabela)
{
    setWindowTitle(QStringLiteral("Novo Grupo"));
    cpGrupo = CampoCodigo(this);
    // Box lengths come from the table's column sizes, looked up by column name.
    cpNome = new TCampoMaiusculo(TamanhoCampo(tabela, "Nome"), this);
    cpTemporada = new TCampoMaiusculo(TamanhoCampo(tabela, "Temporada"), this);
    cpObservacao = new TCampoMaiusculo(TamanhoCampo(tabela, "Observacao"), this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), cpGrupo);
    f->addRow(QStringLiteral("Nome"), cpNome);
    f->addRow(QStringLiteral("Temporada"), cpTemporada);
    f->addRow(QStringLiteral("Observação"), cpObservacao);
    const TBotoesCadastro botoes = MontarCadastro(this, f, 480);
    btConfirmar = botoes.confirmar;
    btCancelar = botoes.cancelar;
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmNovoGrupo::btConfirmarClick);
    // The code box is left out, so Enter there is not redirected.
    for (QWidget* w : std::initializer_list<QWidget*>{cpNome, cpTemporada, cpObservacao})
        w->installEventFilter(this);
}

void TfrmNovoGrupo::CarregarLinha()
{
    cpGrupo->setText(m_tabela.Texto(QStringLiteral("Grupo")));
    cpNome->setText(m_tabela.Texto(QStringLiteral("Nome")));
    cpTemporada->setText(m_tabela.Texto(QStringLiteral("Temporada")));
    cpObservacao->setText(m_tabela.Texto(QStringLiteral("Observacao")));
}

void TfrmNovoGrupo::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    CarregarLinha();
    cpNome->setFocus(Qt::OtherFocusReason);
}

void TfrmNovoGrupo::btConfirmarClick()
{
    // The name is trimmed, so one made only of spaces counts as empty.
    if (cpNome->text().trimmed().isEmpty()) {
        cpNome->setFocus(Qt::OtherFocusReason);
        Avisar(QStringLiteral("O Nome deve ser informado!"));
        return;
    }
    // The code is not written back; it stays as the row holds it.
    m_tabela.DefinirValor(QStringLiteral("Nome"), cpNome->text());
    m_tabela.DefinirValor(QStringLiteral("Temporada"), cpTemporada->text());
    m_tabela.DefinirValor(QStringLiteral("Observacao"), cpObservacao->text());
    accept();
}

bool TfrmNovoGrupo::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter is consumed and moves focus on; every other event goes to QDialog.
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(obj, ev);
}
