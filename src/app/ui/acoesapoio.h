#pragma once
// Connects the main window's actions whose windows live in other folders: the
// communication setup (Comunicacao), the backup (Backup) and the evaluation browser
// (VisualizarAvaliacao).
class TfrmPrincipal;

void LigarAcoesDeApoio(TfrmPrincipal& principal);
