/*
 * Prints one evaluation. The first overload reads the number from the current row of
 * dm.tbAvaliacoes and passes it to the second. The second builds the report under the progress
 * window and a wait cursor, then opens the preview on it.
 */
#include "browse/ui/imprimiravaliacao.h"

#include "browse/relatorioavaliacao.h"
#include "common/configuracao.h"
#include "common/dialogos.h"
#include "common/progresso.h"
#include "report/documentorelatorio.h"
#include "report/ui/qrstandardpreview.h"
#include "store/untDM.h"

#include <QApplication>

bool ImprimirAvaliacao(TfrmDM& dm, QWidget* pai)
{
    // An empty table has no current row to read a number from, so the error is shown in its place.
    if (dm.tbAvaliacoes.IsEmpty()) {
        MostrarErro(TextoErroCriarRelatorio());
        return false;
    }
    return ImprimirAvaliacao(dm, dm.tbAvaliacoes.Inteiro(QStringLiteral("Avaliacao")), pai);
}

bool ImprimirAvaliacao(TfrmDM& dm, int numero, QWidget* pai)
{
    TDocumentoRelatorio doc;
    QString erro;
    IProgresso& progresso = Progresso();
    progresso.Iniciar(QStringLiteral("Gerando relatório..."), 0, 100);
    progresso.Posicionar(10);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString laboratorio = LerConfigInicial(Configuracao()).Laboratorio;
    const bool ok = MontarRelatorioAvaliacao(doc, dm, numero, laboratorio, &erro);
    progresso.Posicionar(100);
    progresso.Fechar();
    // The progress window and cursor are restored before the error box or the preview opens, so
    // neither appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MostrarErro(erro);
        return false;
    }
    doc.IniciarGeracao();
    TQRStandardPreview preview(doc, pai);
    preview.DefinirPastaExportacao(Pastas().PastaExportados());
    preview.Executar();
    return true;
}
