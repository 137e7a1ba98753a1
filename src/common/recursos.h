#pragma once
// The folder of the program's own files, the countdown beeps and the example workbook
// templates: beside the executable in a build folder, <prefix>/share/orvalis once installed.
#include <QString>

struct TRecursos {
    QString pasta;           // ends with '/'
    bool instalado = false;  // true when found under the install prefix
};

// Where the files are for an executable in `pastaExecutavel`: the install layout's folder
// when it exists there, the executable's own folder otherwise.
TRecursos LocalizarRecursos(const QString& pastaExecutavel);

// The same for this process (the executable's folder is Qt's application folder).
TRecursos RecursosPrograma();
inline QString PastaRecursos()
{
    return RecursosPrograma().pasta;
}

// Copies every workbook template (.xltx, .xltm) of `origem` into `destino` when `destino`
// is missing or empty, so a new user finds the examples where their own templates go.
// A folder that holds anything at all is left alone. Returns the number of files copied.
int CopiarModelosExemplo(const QString& origem, const QString& destino);
