/*
 * Shows TConfCOM's state in a modal dialog and passes the user's actions back to it: clicks,
 * keyboard row changes and the test button call Clicar or Testar, and TConfCOM's AoMudar callback
 * makes Atualizar refresh the list, labels and buttons from its getters. The list is filled by
 * TConfCOM's Mostrar only after the window first appears, under a busy cursor. While Testando is
 * true the list and buttons are disabled, and Escape and closing are refused. ExecutarComunicacao
 * runs the dialog inside ExecutarComunicacaoCore.
 */
#include "link/ui/frmconfcom.h"

#include "common/ui/teclaenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The test's pauses keep the window painted (no user input is taken meanwhile).
void PausarPintando(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        // Sleeps in slices of at most 20 ms and at least 1 ms: with 45 ms left the next sleep is
        // 20 ms, with 3 ms left it is 3 ms, so the total pause overshoots `ms` only slightly.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, std::max<qint64>(1, ms - t.elapsed()))));
    }
}

}  // namespace

TfrmConfCOM::TfrmConfCOM(TConfCOM& conf, QWidget* pai) : QDialog(pai), m_conf(conf)
{
    setObjectName(QStringLiteral("frmConfCOM"));
    setWindowTitle(QStringLiteral("Comunicação"));
    setModal(true);

    lbInstrucao = new QLabel(QStringLiteral("Selecione uma Porta Serial disponível, conecte o Equipamento "
                                            "na saída correspondente do seu Computador e faça o Teste de "
                                            "Comunicação"),
                             this);
    lbInstrucao->setWordWrap(true);
    stLocalizando = new QLabel(this);
    stLocalizando->setObjectName(QStringLiteral("stLocalizando"));
    lbPortas = new QTreeWidget(this);
    lbPortas->setObjectName(QStringLiteral("lbPortas"));
    lbPortas->setColumnCount(2);
    lbPortas->setHeaderLabels({QStringLiteral("Porta"), QStringLiteral("Disponibilidade")});
    lbPortas->setRootIsDecorated(false);
    lbPortas->setItemsExpandable(false);
    lbPortas->setAllColumnsShowFocus(true);
    // "Disponibilidade" always shows whole; the port name takes the rest (elided in the middle).
    lbPortas->header()->setStretchLastSection(false);
    lbPortas->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbPortas->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lbPortas->setTextElideMode(Qt::ElideMiddle);
    lbPortas->setMinimumHeight(140);
    lbNota = new QLabel(QStringLiteral("* Última porta utilizada."), this);
    lbPermissao = new QLabel(this);
    lbPermissao->setObjectName(QStringLiteral("lbPermissao"));
    lbPermissao->setWordWrap(true);
    lbPermissao->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the command can be copied
    lbPermissao->setStyleSheet(QStringLiteral("color: #b00020;"));
    lbPermissao->hide();

    btTeste = new QPushButton(this);
    btTeste->setObjectName(QStringLiteral("btTeste"));
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // No button becomes the default when focused, so Enter reaches keyPressEvent instead of
    // pressing a button.
    for (QPushButton* b : {btTeste, btConfirmar, btCancelar})
        b->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btTeste);
    botoes->addStretch(1);
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(lbInstrucao);
    principal->addSpacing(6);
    principal->addWidget(stLocalizando);
    principal->addWidget(lbPortas, 1);
    principal->addWidget(lbNota);
    principal->addWidget(lbPermissao);
    principal->addSpacing(6);
    principal->addLayout(botoes);
    resize(540, 330);

    m_conf.AoMudar = [this] { Atualizar(); };
    // A Pausar that is already set is kept; only an empty one gets PausarPintando.
    if (!m_conf.Pausar)
        m_conf.Pausar = PausarPintando;
    connect(lbPortas, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_conf.Clicar(lbPortas->indexOfTopLevelItem(item)); });
    lbPortas->installEventFilter(this);
    connect(btTeste, &QPushButton::clicked, this, [this] { m_conf.Testar(); });
    connect(btConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    Atualizar();
}

void TfrmConfCOM::Atualizar()
{
    const QStringList& entradas = m_conf.Entradas();
    // The rows are rebuilt only when the entry count differs or the last row's stored entry is not
    // the last entry; otherwise they stay, and only the current row, labels and buttons are
    // refreshed.
    if (lbPortas->topLevelItemCount() != entradas.size()
        || (entradas.size() && lbPortas->topLevelItem(entradas.size() - 1)->data(0, Qt::UserRole) != entradas.last())) {
        lbPortas->clear();
        for (const QString& e : entradas) {
            // The availability is the text after the last ';', the rest is the port column:
            // "a;b;c" shows "a;b" and "c".
            const int p = e.lastIndexOf(QLatin1Char(';'));
            auto* item = new QTreeWidgetItem(lbPortas, {e.left(p), e.mid(p + 1)});
            // The whole entry is kept on the row so the next Atualizar can compare the last row
            // with Entradas.
            item->setData(0, Qt::UserRole, e);
            item->setToolTip(0, TConfCOM::PortaDaEntrada(e));  // a long by-id name whole
        }
    }
    // An index out of range, such as -1, leaves the list's current row as it is.
    const int i = m_conf.Indice();
    if (i >= 0 && i < lbPortas->topLevelItemCount())
        lbPortas->setCurrentItem(lbPortas->topLevelItem(i));
    stLocalizando->setText(m_conf.TextoLocalizando());
    lbPermissao->setText(m_conf.AvisoPermissao());
    lbPermissao->setVisible(!m_conf.AvisoPermissao().isEmpty());
    btTeste->setText(m_conf.TextoTeste());
    btTeste->setEnabled(m_conf.TesteHabilitado() && !m_conf.Testando());
    btConfirmar->setEnabled(m_conf.ConfirmarHabilitado() && !m_conf.Testando());
    btCancelar->setEnabled(!m_conf.Testando());
    lbPortas->setEnabled(!m_conf.Testando());
    // Paints the button's new text now instead of waiting for the next pass of the event loop.
    if (m_conf.Testando())
        btTeste->repaint();
}

void TfrmConfCOM::Preencher()
{
    // Runs once per window: a later call, from code or from the show timer, does nothing.
    if (m_preenchido)
        return;
    m_preenchido = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_conf.Mostrar();
    QApplication::restoreOverrideCursor();
}

void TfrmConfCOM::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // The window shows "Localizando portas..." while the ports are probed.
    if (!m_preenchido)
        QTimer::singleShot(0, this, &TfrmConfCOM::Preencher);
}

void TfrmConfCOM::closeEvent(QCloseEvent* ev)
{
    // A running test cannot be cut short by closing the window: the close is ignored and the
    // dialog stays.
    if (m_conf.Testando()) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void TfrmConfCOM::keyPressEvent(QKeyEvent* ev)
{
    // Escape would reject the dialog; during a test it is swallowed.
    if (ev->key() == Qt::Key_Escape && m_conf.Testando()) {
        ev->accept();
        return;
    }
    // Enter moves the focus on when EnterAvanca handles it; other keys go on to QDialog.
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return;
    QDialog::keyPressEvent(ev);
}

bool TfrmConfCOM::eventFilter(QObject* obj, QEvent* ev)
{
    // The key has moved the list's current row by the time it is released: a row other than
    // the chosen port is chosen as a click chooses it (a click fires on its own).
    if (obj == lbPortas && ev->type() == QEvent::KeyRelease && !m_conf.Testando()) {
        // i is -1 without a current item; a release on the row already chosen is not sent again to
        // Clicar.
        const int i = lbPortas->indexOfTopLevelItem(lbPortas->currentItem());
        if (i >= 0 && i != m_conf.Indice())
            m_conf.Clicar(i);
    }
    return QDialog::eventFilter(obj, ev);
}

bool ExecutarComunicacao(QWidget* pai, TDeteccao& deteccao, const std::function<void(bool)>& habilitarAcoes,
                         const std::function<void(QWidget*)>& posicionar)
{
    // The busy cursor covers the work before the dialog exists; `cursor` records whether the
    // dialog's function already restored it, so it is restored once whether or not the dialog was
    // shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursor = true;
    const bool r = ExecutarComunicacaoCore(deteccao, habilitarAcoes, [&](TConfCOM& conf) {
        // The dialog lives on the function's stack and is destroyed before ExecutarComunicacaoCore
        // gets the result.
        TfrmConfCOM frm(conf, pai);
        if (posicionar)
            posicionar(&frm);
        // Restored before exec so the modal dialog starts with a normal cursor; Preencher sets its
        // own while the ports are probed.
        QApplication::restoreOverrideCursor();
        cursor = false;
        return frm.exec() == QDialog::Accepted;
    });
    if (cursor)
        QApplication::restoreOverrideCursor();
    return r;
}
