#pragma once
// TfrmBackup ("Backup"): saves the data folder into a zip archive or restores one. The
// behaviour lives in TControleBackup; this window only shows it.
//
// The main window connects its Backup action with its common dialog sequence:
//
//   ConectarDialogo(Backup, [this](QWidget* pai) {
//       return new TfrmBackup(Pastas().PastaDados, Pastas().PastaBackups(),
//                             GanchosBackupDM(DM(), [this] { BackupCont = 0; }), pai);
//   });
#include "backup/controlebackup.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TfrmDM;

class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    TfrmBackup(const QString& pastaDados, const QString& pastaBackups, TGanchosBackup ganchos, QWidget* pai = nullptr);
    ~TfrmBackup() override;

    TControleBackup& Controle() { return *m_controle; }

    QRadioButton* rbSalvar = nullptr;
    QRadioButton* rbRestaurar = nullptr;
    QLineEdit* cpCaminho = nullptr;
    QToolButton* btAbrir = nullptr;
    QPushButton* btIniciar = nullptr;
    QPushButton* btCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Atualizar();

    std::unique_ptr<TControleBackup> m_controle;
};

// Hooks over the program's data module: close and open all tables (a failure shows the
// data module's numbered message) and the counter reset given by the caller.
TGanchosBackup GanchosBackupDM(TfrmDM& dm, std::function<void()> zerarContador);

// Shows the backup dialog modally over `pai` (no placement: the main window places its
// dialogs). True when a backup or restore succeeded while it was open.
bool ExecutarBackup(QWidget* pai, const QString& pastaDados, const QString& pastaBackups,
                    const TGanchosBackup& ganchos);
