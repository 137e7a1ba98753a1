#include "app/ui/acoesapoio.h"

#include "app/ui/untPrincipal.h"
#include "backup/ui/frmBackup.h"
#include "browse/ui/frmconsulta.h"
#include "common/configuracao.h"
#include "link/ui/frmConfCOM.h"

void LigarAcoesDeApoio(TfrmPrincipal& principal)
{
    TfrmPrincipal* p = &principal;
    p->ConectarAcao(p->Comunicacao, [p] {
        ExecutarComunicacao(p, p->Deteccao(), [p](bool ligar) { p->HabilitarAcoes(ligar); },
                            [p](QWidget* d) { p->CentralizarDialogo(d); });
    });
    p->ConectarDialogo(p->Backup, [p](QWidget* pai) -> QDialog* {
        return new TfrmBackup(Pastas().PastaDados, Pastas().PastaBackups(),
                              GanchosBackupDM(p->DM(), [p] { p->BackupCont = 0; }), pai);
    });
    p->ConectarDialogo(p->VisualizarAvaliacao, [p](QWidget* pai) -> QDialog* {
        auto* d = new TfrmConsulta(p->DM(), pai);
        if (QWidget* area = p->centralWidget())
            d->resize(area->size());
        d->Posicionar = [p](QWidget* w) { p->CentralizarDialogo(w); };
        return d;
    });
}
