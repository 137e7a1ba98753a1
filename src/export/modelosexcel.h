#pragma once
// Workbook templates in the templates folder, and whether the workbook writer is available.
#include <QString>
#include <QStringList>

// The model entry that stands for a new blank workbook.
QString TextoPastaEmBranco();  // "Pasta de trabalho em branco (Padrão)"
// Name of the data sheet of a template (compared in lower case).
QString NomeEntradaDeDados();  // "entrada de dados"

// Empties `lista` and fills it with the file names (with extension) of the templates directly
// in `pasta` (extension .xltx or .xltm in any case; no folders or hidden files), sorted without
// regard to case (accented letters beside their plain ones). Always true, also when the folder does not exist.
bool ListarModelos(QStringList& lista, const QString& pasta);

// The data sheet of a template: the first sheet, from 1 in the workbook's order, whose name in
// lower case is "entrada de dados". Reads the file only; it is never changed.
struct TEntradaDeDados {
    bool lido = false;  // false: not a readable workbook (erro says why)
    bool encontrada = false;
    int indice = 0;  // 1-based
    QString erro;
};
TEntradaDeDados LocalizarEntradaDeDados(const QString& modelo);

// Availability of the workbook writer and the version rule. The major version is the first
// two characters of the version text read as a decimal number (0 when they are not one:
// "9.0" gives 0); version 12 or later is required.
int VersaoPrincipal(const QString& versao);
bool VersaoSuportada(const QString& versao);
QString VersaoEscritor();  // version text of the built-in writer
// The notice for a writer that did not start or is too old; empty when it can be used.
QString AvisoDisponibilidade(bool iniciou, const QString& versao);
// The check of the export options: true and no notice, the writer is always present.
bool VerificarPlanilhaDisponivel(QString* aviso);

// Notices.
QString TextoNaoIniciou();         // "Não foi possível iniciar o Excel! ..."
QString TextoVersaoAntiga();       // "Versão do Excel não suportada! ..."
QString TextoSemEntradaDeDados();  // "Não foi possível encontrar a planilha Entrada de dados ..."
