#pragma once
// The program's folders and its configuration file orvalis.conf (section "Parametros").
#include "common/iniarquivo.h"

#include <QString>

struct TPastas {
    QString ArquivoConfig;    // configuration folder + "orvalis.conf"
    QString PastaDados;       // configuration folder = data folder (ends with '/')
    QString PastaDocumentos;  // documents + "Brevan/Orvalis1/" (ends with '/')
    QString PastaModelos;     // executable's folder + "Modelos/" (ends with '/'); documents
                              // folder + "Modelos/" for an installed program

    QString PastaExportados() const { return PastaDocumentos + QStringLiteral("Exportados"); }
    QString PastaBackups() const { return PastaDocumentos + QStringLiteral("Backups"); }
};

// Forms the folders from the XDG data and documents folders; creates the data folder.
// `pastaDados` non-empty replaces the data folder (command-line tools).
TPastas FormarPastas(const QString& pastaDados = QString());

// The process-wide folders, set once at start-up.
TPastas& Pastas();

// Section name of every key of the program.
inline QString SecaoParametros()
{
    return QStringLiteral("Parametros");
}

// The configuration file of the process-wide folders.
TIniArquivo Configuracao();

// Keys read once at start-up.
struct TConfigInicial {
    QString Laboratorio;
    QString Avaliador;
    QString Serial;          // default "COM1"
    uint8_t BackupCont = 0;  // 8-bit: 300 reads as 44
};
TConfigInicial LerConfigInicial(const TIniArquivo& ini);

// The group a new evaluation starts on (0, "INDIVIDUAL", unless a roster import named one).
int LerGrupoPadraoNovaAvaliacao(const TIniArquivo& ini);
bool GravarGrupoPadraoNovaAvaliacao(TIniArquivo& ini, int grupo);
