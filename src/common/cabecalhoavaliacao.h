#pragma once
// The header of one evaluation: what the new-evaluation dialog fills in, the run hands over
// for saving and the store writes as one avmestre row; the run's copy adds the run's choices.
#include <QDate>
#include <QString>

struct TCabecalhoAvaliacao {
    int Avaliacao = 0;  // the number shown in the new-evaluation dialog (last number + 1)
    QDate Data;         // the date taken when the new-evaluation action started
    int Avaliado = 0;
    int Grupo = 0;
    int TipoSalto = 0;  // 0 when no jump type was chosen
    int Idade = 0;
    QString Sexo;     // "M" or "F"
    double Peso = 0;  // kg
    QString Avaliador;
    QString Obs;
};

// The evaluation's header as the new-evaluation dialog hands it to the run when it closes
// with OK: the stored header plus the run's own choices.
struct TCabecalhoColeta : TCabecalhoAvaliacao {
    bool ExportarAutoExcel = false;
    QString PlanilhaModelo;  // template name for the automatic export (first entry = blank)
    int PlanilhaModeloIndice = 0;
    bool Logar = false;
};
