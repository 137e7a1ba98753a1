/*
 * Writes the generated pages to a PDF through a QSaveFile. The pages are painted by
 * PintarDocumento onto a 1200 dpi QPdfWriter whose page size comes from page 1. The file is
 * committed only when painting and writing both succeed; a failure after opening cancels the file
 * and reports the reason through Falha.
 */
#include "report/gravadorpdf.h"

#include "report/documentorelatorio.h"
#include "report/pintorpagina.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

bool Falha(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

QPageSize TamanhoPapel(const QSizeF& mm)
{
    const QPageSize a4(QPageSize::A4);
    // Within half a millimetre of 210 × 297, the standard A4 size is used; any other paper becomes
    // a custom size in millimetres.
    if (qAbs(mm.width() - 210) < 0.5 && qAbs(mm.height() - 297) < 0.5)
        return a4;
    return QPageSize(mm, QPageSize::Millimeter);
}

}  // namespace

bool GravarPdf(const TDocumentoRelatorio& documento, const QString& arquivo, QString* erro)
{
    if (documento.NumPaginas() == 0)
        return Falha(erro, QStringLiteral("o relatório não tem páginas"));
    QSaveFile arq(arquivo);
    if (!arq.open(QIODevice::WriteOnly))
        return Falha(erro, arq.errorString());
    {
        QPdfWriter pdf(&arq);
        pdf.setResolution(1200);
        pdf.setTitle(documento.Titulo());
        pdf.setCreator(QStringLiteral("Orvalis"));
        pdf.setPageLayout(QPageLayout(TamanhoPapel(documento.Pagina(1).papel), QPageLayout::Portrait, QMarginsF()));
        if (!PintarDocumento(documento, pdf, 1, documento.NumPaginas(), erro)) {
            arq.cancelWriting();
            return false;
        }
    }
    if (arq.error() != QFileDevice::NoError) {
        const QString motivo = arq.errorString();
        arq.cancelWriting();
        return Falha(erro, motivo);
    }
    if (!arq.commit())
        return Falha(erro, arq.errorString());
    return true;
}
