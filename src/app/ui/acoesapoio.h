#pragma once
// Connects the main window's actions whose windows live in other folders: the
// communication setup (Comunicacao) and the backup (Backup).
class TfrmPrincipal;

void LigarAcoesDeApoio(TfrmPrincipal& principal);
