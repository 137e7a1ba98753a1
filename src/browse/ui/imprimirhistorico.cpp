/*
 * Builds the history report of the given type under a wait cursor, then shows it in the preview
 * with the export folder set. Building reports no error, so the only return is true.
 */
#include "browse/ui/imprimirhistorico.h"

#include "browse/historicoavaliado.h"
#include "browse/relatoriohistorico.h"
#include "common/configuracao.h"
#include "report/documentorelatorio.h"
#include "report/ui/qrstandardpreview.h"

#include <QApplication>

bool ImprimirHistorico(const THistoricoAvaliado& historico, int tipo, QWidget* pai)
{
    TDocumentoRelatorio doc;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MontarRelatorioHistorico(doc, historico, tipo, LerConfigInicial(Configuracao()).Laboratorio);
    QApplication::restoreOverrideCursor();
    doc.IniciarGeracao();
    TQRStandardPreview preview(doc, pai);
    preview.DefinirPastaExportacao(Pastas().PastaExportados());
    preview.Executar();
    return true;
}
