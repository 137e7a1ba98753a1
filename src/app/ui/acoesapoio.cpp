#include "app/ui/acoesapoio.h"

#include "app/ui/untPrincipal.h"
#include "backup/ui/frmBackup.h"
#include "common/configuracao.h"
#include "link/ui/frmConfCOM.h"

void LigarAcoesDeApoio(TfrmPrincipal& principal)
{
    TfrmPrincipal* p = &principal;
    p->ConectarAcao(p->Comunicacao, [p] {
        // The window's dialog state holds the busy group off while the dialog is open.
        TfrmPrincipal::TDialogoAberto aberto(*p);
        ExecutarComunicacao(p, p->Deteccao(), [](bool) {}, [p](QWidget* d) { p->CentralizarDialogo(d); });
    });
    p->ConectarDialogo(p->Backup, [p](QWidget* pai) -> QDialog* {
        TGanchosBackup ganchos = GanchosBackupDM(p->DM(), [p] { p->BackupCont = 0; });
        ganchos.TabelasPerdidas = [p] { p->EncerrarSemTabelas(); };
        return new TfrmBackup(Pastas().PastaDados, Pastas().PastaBackups(), ganchos, pai);
    });
}
