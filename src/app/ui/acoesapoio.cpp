/*
 * Wires five main-window actions to windows from other modules; each handler captures the window
 * pointer, so the window must outlive its connections. Comunicacao and ImportarAvaliados run their
 * work directly, inside a TDialogoAberto scope. Backup, VisualizarAvaliacao and RelatorioGrupo get
 * factories that build their dialog under the parent they are given.
 */
#include "app/ui/acoesapoio.h"

#include "app/ui/untPrincipal.h"
#include "backup/ui/frmbackup.h"
#include "browse/relatoriogrupo.h"
#include "browse/ui/frmconsulta.h"
#include "browse/ui/frmrelatoriogrupo.h"
#include "common/configuracao.h"
#include "export/ui/frmimportaravaliados.h"
#include "link/ui/frmconfcom.h"

void LigarAcoesDeApoio(TfrmPrincipal& principal)
{
    TfrmPrincipal* p = &principal;
    p->ConectarAcao(p->Comunicacao, [p] {
        // The window's dialog state holds the busy group off while the dialog is open.
        TfrmPrincipal::TDialogoAberto aberto(*p);
        ExecutarComunicacao(
            p, p->Deteccao(), [](bool) {}, [p](QWidget* d) { p->CentralizarDialogo(d); });
    });
    p->ConectarDialogo(p->Backup, [p](QWidget* pai) -> QDialog* {
        // A completed backup resets the window's counter through this callback, so the next close
        // does not ask again.
        TGanchosBackup ganchos = GanchosBackupDM(p->DM(), [p] { p->BackupCont = 0; });
        // A backup that leaves the tables missing hands over to the window's EncerrarSemTabelas.
        ganchos.TabelasPerdidas = [p] { p->EncerrarSemTabelas(); };
        return new TfrmBackup(Pastas().PastaDados, Pastas().PastaBackups(), ganchos, pai);
    });
    p->ConectarDialogo(p->VisualizarAvaliacao, [p](QWidget* pai) -> QDialog* {
        auto* d = new TfrmConsulta(p->DM(), pai);
        // The dialog takes the size of the central area when there is one; otherwise it keeps its
        // own size.
        if (QWidget* area = p->centralWidget())
            d->resize(area->size());
        d->Posicionar = [p](QWidget* w) { p->CentralizarDialogo(w); };
        return d;
    });
    p->ConectarDialogo(p->RelatorioGrupo, [p](QWidget* pai) -> QDialog* {
        int grupo = 0, tipo = GRUPO_TODOS_OS_TIPOS;
        // It starts from group 0 and all types, which UltimaAvaliacaoGrupo may replace.
        UltimaAvaliacaoGrupo(p->DM(), &grupo, &tipo);
        auto* d = new TfrmRelatorioGrupo(p->DM(), grupo, tipo, QDate::currentDate(), pai);
        if (QWidget* area = p->centralWidget())
            d->resize(area->size());
        return d;
    });
    p->ConectarAcao(p->ImportarAvaliados, [p] {
        TfrmPrincipal::TDialogoAberto aberto(*p);
        ImportarAvaliados(p->DM(), Pastas().PastaDocumentos, p);
    });
}
