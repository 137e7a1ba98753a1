/*
 * Builds the modal Backup window and mirrors a TControleBackup into it. Each widget signal calls
 * one controller method, and the controller's AoMudar callback runs Atualizar, which copies the
 * mode, path and button states back into the widgets. The controller is created in the initializer
 * list, before any widget exists. While an operation runs (CancelarHabilitado false) the window
 * refuses to close, swallows Escape and locks its inputs. GanchosBackupDM wraps a data module as
 * hooks, and ExecutarBackup runs the dialog to its end.
 */
#include "backup/ui/frmbackup.h"

#include "common/dialogos.h"
#include "common/ui/teclaenter.h"
#include "store/untDM.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBackup::TfrmBackup(const QString& pastaDados, const QString& pastaBackups, TGanchosBackup ganchos, QWidget* pai)
    : QDialog(pai), m_controle(std::make_unique<TControleBackup>(pastaDados, pastaBackups, std::move(ganchos)))
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup"));
    setModal(true);

    auto* grupo = new QGroupBox(this);
    rbSalvar = new QRadioButton(QStringLiteral("Salvar"), grupo);
    rbSalvar->setObjectName(QStringLiteral("rbSalvar"));
    rbRestaurar = new QRadioButton(QStringLiteral("Restaurar"), grupo);
    rbRestaurar->setObjectName(QStringLiteral("rbRestaurar"));
    rbSalvar->setChecked(true);
    auto* escolhas = new QHBoxLayout(grupo);
    escolhas->addWidget(rbSalvar);
    escolhas->addSpacing(24);
    escolhas->addWidget(rbRestaurar);
    escolhas->addStretch(1);

    auto* rotulo = new QLabel(QStringLiteral("Localização:"), this);
    cpCaminho = new QLineEdit(this);
    cpCaminho->setObjectName(QStringLiteral("cpCaminho"));
    cpCaminho->setMinimumWidth(340);
    rotulo->setBuddy(cpCaminho);
    btAbrir = new QToolButton(this);
    btAbrir->setObjectName(QStringLiteral("btAbrir"));
    btAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btAbrir->setToolTip(QStringLiteral("Procurar"));

    btIniciar = new QPushButton(QStringLiteral("&Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btCancelar = new QPushButton(this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // Neither button takes Enter as its default: keyPressEvent passes Enter to EnterAvanca with
    // focusNextChild, so Enter moves the focus on rather than pressing Iniciar or Cancelar.
    btIniciar->setAutoDefault(false);
    btCancelar->setAutoDefault(false);

    auto* caminho = new QGridLayout;
    caminho->addWidget(rotulo, 0, 0, 1, 2);
    caminho->addWidget(cpCaminho, 1, 0);
    caminho->addWidget(btAbrir, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btIniciar);
    botoes->addWidget(btCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grupo);
    principal->addLayout(caminho);
    principal->addSpacing(8);
    principal->addLayout(botoes);
    setFixedSize(sizeHint());

    m_controle->AoMudar = [this] { Atualizar(); };
    connect(rbSalvar, &QRadioButton::clicked, this, [this] { m_controle->EscolherSalvar(); });
    connect(rbRestaurar, &QRadioButton::clicked, this, [this] { m_controle->EscolherRestaurar(); });
    // textEdited fires only for the user's own typing, not for setText, so Atualizar writing the
    // controller's path back does not call DefinirCaminho again.
    connect(cpCaminho, &QLineEdit::textEdited, this, [this](const QString& t) { m_controle->DefinirCaminho(t); });
    connect(btAbrir, &QToolButton::clicked, this, [this] { m_controle->Procurar(); });
    connect(btIniciar, &QPushButton::clicked, this, [this] {
        // Iniciar runs to its end inside this slot, so the wait cursor covers the whole save or
        // restore.
        setCursor(Qt::WaitCursor);
        m_controle->Iniciar();
        unsetCursor();
        if (m_controle->TabelasPerdidas())
            QDialog::reject();  // the program ends: nothing more to do here
    });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Abrir is called last, after AoMudar is wired, so any change it reports reaches Atualizar
    // with every widget already built.
    m_controle->Abrir();
}

TfrmBackup::~TfrmBackup() = default;

void TfrmBackup::Atualizar()
{
    rbSalvar->setChecked(!m_controle->Restaurar());
    rbRestaurar->setChecked(m_controle->Restaurar());
    // The path is written back only when it differs, so a field that already matches the
    // controller keeps the text cursor where the user left it.
    if (cpCaminho->text() != m_controle->Caminho())
        cpCaminho->setText(m_controle->Caminho());
    btIniciar->setEnabled(m_controle->IniciarHabilitado());
    btCancelar->setEnabled(m_controle->CancelarHabilitado());
    btCancelar->setText(m_controle->TextoCancelar());
    // While an operation runs nothing else may be started or changed.
    const bool livre = m_controle->CancelarHabilitado();
    rbSalvar->setEnabled(livre);
    rbRestaurar->setEnabled(livre);
    btAbrir->setEnabled(livre);
    cpCaminho->setReadOnly(!livre);
}

void TfrmBackup::closeEvent(QCloseEvent* ev)
{
    // The tables are closed while an operation runs: the window stays until it ends.
    if (!m_controle->CancelarHabilitado()) {
        ev->ignore();
        return;
    }
    QDialog::closeEvent(ev);
}

void TfrmBackup::keyPressEvent(QKeyEvent* ev)
{
    // QDialog would reject on Escape; while an operation runs, the key is accepted here so that
    // the default handling is never reached.
    if (ev->key() == Qt::Key_Escape && !m_controle->CancelarHabilitado()) {
        ev->accept();
        return;
    }
    if (EnterAvanca(this, ev, [this] { focusNextChild(); }))
        return;
    QDialog::keyPressEvent(ev);
}

TGanchosBackup GanchosBackupDM(TfrmDM& dm, std::function<void()> zerarContador)
{
    TGanchosBackup g;
    // Each hook captures dm by reference, so the data module must outlive the returned hooks. When
    // the call leaves the error text empty, the data module's own MensagemErro() is shown instead.
    g.FecharTabelas = [&dm] {
        QString erro;
        if (dm.FecharTabelas(&erro))
            return true;
        MostrarErro(erro.isEmpty() ? dm.MensagemErro() : erro);
        return false;
    };
    g.AbrirTabelas = [&dm] {
        QString erro;
        if (dm.AbrirTabelas(&erro))
            return true;
        MostrarErro(erro.isEmpty() ? dm.MensagemErro() : erro);
        return false;
    };
    g.ZerarContador = std::move(zerarContador);
    return g;
}

bool ExecutarBackup(QWidget* pai, const QString& pastaDados, const QString& pastaBackups, const TGanchosBackup& ganchos)
{
    // ganchos is copied into the window's controller. HouveSucesso is read after exec returns,
    // whether the window ended by Cancelar or by the reject that follows lost tables.
    TfrmBackup frm(pastaDados, pastaBackups, ganchos, pai);
    frm.exec();
    return frm.Controle().HouveSucesso();
}
