#pragma once
// Small helpers shared by every part of the program.
#include <QString>

// Per-user special folders, numbered as the platform numbers them.
constexpr int CSIDL_PERSONAL = 0x05;  // documents
constexpr int CSIDL_APPDATA = 0x1A;   // application data

// Value with `decimais` decimals, left-padded with zeros and cut to its rightmost
// `largura` characters: FormatarZeros(7, 2, 0) == "07", FormatarZeros(125, 2, 0) == "25".
QString FormatarZeros(double valor, int largura, int decimais);

// The program's version "major.minor.release.build"; empty when the build carries none.
QString VersaoPrograma();

// Path of a per-user folder (without trailing separator); empty when the platform has none.
QString PastaEspecial(int csidl);

// File-name part of a path without the text after its last dot (when no separator follows it).
QString NomeArquivoSemExtensao(const QString& caminho);
