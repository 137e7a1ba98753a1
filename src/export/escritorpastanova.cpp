/*
 * Writes one or more TPlanilha sheets into a new workbook through libxlsxwriter. Gravar prepares a
 * TArquivoDestino and creates the workbook at its temporary name while a TLocaleC is held. It adds
 * one worksheet per sheet, in list order, and EscreverFolha copies each sheet's cells, column
 * widths and row heights into it. One TFormatosPasta is shared by all sheets, so equal cell
 * formats map to a single workbook format. The workbook is closed after a failure too, and only a
 * clean close leads to Confirmar putting the file in place.
 */
#include "export/escritorpastanova.h"

#include "export/arquivodestino.h"
#include "export/localec.h"

#include <QFile>
#include <QHash>

#include <cmath>
#include <xlsxwriter.h>

namespace {

// Caches one workbook format per distinct mix of rotation, centring, bold and number code. The
// formats come from m_pasta, so the cache must not be used after that workbook is closed.
class TFormatosPasta {
public:
    explicit TFormatosPasta(lxw_workbook* pasta) : m_pasta(pasta) {}
    lxw_format* Obter(const TFormatoCelula& f)
    {
        // An empty format maps to null, which the write calls below take as the default cell
        // format.
        if (f.Vazio())
            return nullptr;
        // The key is the three flags as digits, a bar, then the number code. For example, rotated
        // and bold with "0.00" gives "101|0.00".
        const QString chave = QStringLiteral("%1%2%3|%4")
                                  .arg(int(f.girar90))
                                  .arg(int(f.centralizar))
                                  .arg(int(f.negrito))
                                  .arg(f.codigoNumero);
        auto it = m_formatos.constFind(chave);
        if (it != m_formatos.constEnd())
            return it.value();
        lxw_format* fmt = workbook_add_format(m_pasta);
        if (f.girar90)
            format_set_rotation(fmt, 90);
        if (f.centralizar)
            format_set_align(fmt, LXW_ALIGN_CENTER);
        if (f.negrito)
            format_set_bold(fmt);
        if (!f.codigoNumero.isEmpty())
            format_set_num_format(fmt, f.codigoNumero.toUtf8().constData());
        m_formatos.insert(chave, fmt);
        return fmt;
    }

private:
    lxw_workbook* m_pasta;
    QHash<QString, lxw_format*> m_formatos;
};

QString ErroLxw(const char* onde, lxw_error e)
{
    return QString::fromLatin1(onde) + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e));
}

// Copies the cells row by row to zero-based positions, so sheet row 1, column 1 becomes A1. Column
// widths and row heights follow. It stops at the first library error and leaves its description in
// erro.
bool EscreverFolha(lxw_worksheet* ws, const TPlanilha& folha, TFormatosPasta& formatos, QString* erro)
{
    for (int l = 1; l <= folha.Linhas(); ++l) {
        for (int c = 1; c <= folha.Colunas(); ++c) {
            const TCelula* cel = folha.Celula(l, c);
            // Positions with no cell are skipped, so only cells the sheet wrote reach the
            // workbook.
            if (!cel)
                continue;
            lxw_format* fmt = formatos.Obter(cel->formato);
            const lxw_row_t lin = lxw_row_t(l - 1);
            const lxw_col_t col = lxw_col_t(c - 1);
            lxw_error e = LXW_NO_ERROR;
            switch (cel->valor.tipo) {
            case TValorCelula::Texto:
                // Empty text is written as a blank, so the cell still carries its format.
                if (cel->valor.texto.isEmpty())
                    e = worksheet_write_blank(ws, lin, col, fmt);
                else
                    e = worksheet_write_string(ws, lin, col, cel->valor.texto.toUtf8().constData(), fmt);
                break;
            case TValorCelula::Inteiro:
            case TValorCelula::Numero:
                // Infinite or NaN values cannot be stored as numbers, so they go out as the text
                // the sheet would show.
                if (std::isfinite(cel->valor.numero))
                    e = worksheet_write_number(ws, lin, col, cel->valor.numero, fmt);
                else
                    e = worksheet_write_string(ws, lin, col, TPlanilha::TextoExibido(*cel).toUtf8().constData(), fmt);
                break;
            // Any other value type becomes a formatted blank.
            default:
                e = worksheet_write_blank(ws, lin, col, fmt);
                break;
            }
            if (e != LXW_NO_ERROR) {
                *erro = ErroLxw("célula", e);
                return false;
            }
        }
    }
    for (const auto& w : folha.Larguras()) {
        const lxw_col_t col = lxw_col_t(w.coluna - 1);
        const lxw_error e = worksheet_set_column(ws, col, col, w.largura, nullptr);
        if (e != LXW_NO_ERROR) {
            *erro = ErroLxw("largura de coluna", e);
            return false;
        }
    }
    for (const auto& a : folha.AlturasLinhas()) {
        const lxw_error e = worksheet_set_row(ws, lxw_row_t(a.linha - 1), a.pontos, nullptr);
        if (e != LXW_NO_ERROR) {
            *erro = ErroLxw("altura de linha", e);
            return false;
        }
    }
    return true;
}

}  // namespace

bool TEscritorPastaNova::Gravar(const QList<const TPlanilha*>& folhas, const QString& arquivo, QString* erro)
{
    // A local sink lets callers pass a null erro.
    QString descarte;
    if (!erro)
        erro = &descarte;
    if (folhas.isEmpty()) {
        *erro = QStringLiteral("Nenhuma planilha para gravar");
        return false;
    }
    // Preparar must succeed before anything is written. The library writes to destino's temporary
    // name, never directly to arquivo.
    TArquivoDestino destino(arquivo);
    if (!destino.Preparar(erro))
        return false;

    TLocaleC localeC;
    const QByteArray temporario = QFile::encodeName(destino.Temporario());
    lxw_workbook* pasta = workbook_new(temporario.constData());
    if (!pasta) {
        *erro = QStringLiteral("Não foi possível criar a pasta de trabalho: ") + arquivo;
        return false;
    }
    TFormatosPasta formatos(pasta);
    bool ok = true;
    for (const TPlanilha* folha : folhas) {
        const QByteArray nome = folha->nome.toUtf8();
        // An empty name passes null, so the library picks its default sheet name. A name the
        // library rejects yields a null worksheet.
        lxw_worksheet* ws = workbook_add_worksheet(pasta, nome.isEmpty() ? nullptr : nome.constData());
        if (!ws) {
            *erro = QStringLiteral("Nome de planilha inválido: ") + folha->nome;
            ok = false;
            break;
        }
        if (!EscreverFolha(ws, *folha, formatos, erro)) {
            ok = false;
            break;
        }
    }
    // Closing also frees the workbook, so it runs on every path. An earlier failure keeps its own
    // message rather than any close error.
    const lxw_error e = workbook_close(pasta);  // also frees it
    if (!ok)
        return false;
    if (e != LXW_NO_ERROR) {
        *erro = ErroLxw("gravação", e);
        return false;
    }
    // Only at this point does the temporary file replace arquivo.
    return destino.Confirmar(erro);
}
