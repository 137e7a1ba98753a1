#pragma once
// The run parameters as section Parametros of the configuration file holds them: one table
// of their keys, in the order the parameters dialog writes them, each with the value it takes
// when it is missing. The parameters dialog and a run both read them here and then shape them
// each their own way (the dialog to its boxes' ranges, a run into numbers).
#include <QString>

class TIniArquivo;

struct TParametrosGravados {
    int Duracao = 600;
    int NumSaltos = 10;
    int Intervalo = 10;
    QString AlturaMin = QStringLiteral("1,0");
    QString AlturaMax = QStringLiteral("100,0");
    int TempoRegressivo = 0;
    int Sistema = 0;
    int InicioSalto = 0;
    int CalculoPotencia = 0;  // written for other readers; the program always uses peak power
    bool ExibirAvisos = false;
};

// Every key as it stands in the file; a missing or unreadable one gives the value above.
TParametrosGravados LerParametrosGravados(const TIniArquivo& ini);

// Writes every key, in the table's order.
void GravarParametrosGravados(TIniArquivo& ini, const TParametrosGravados& p);
