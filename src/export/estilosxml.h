#pragma once
// The cell styles of a workbook package (styles part): derives, from a cell's style, the style
// with a sheet's formats added (rotation, centring, bold, number format), adding fonts,
// number formats and cell formats as needed and reusing the ones it added before.
#include "export/planilha.h"

#include <QHash>
#include <pugixml.hpp>

class TEstilosXml {
public:
    pugi::xml_document doc;

    // Call after `doc` is loaded (or left empty when the package has no styles).
    void Preparar();
    // The index of the cell format equal to `base` plus `formato`; `base` when there are no styles.
    int Derivar(int base, const TFormatoCelula& formato);
    bool Mudou() const { return m_mudou; }

    // Built-in number formats every spreadsheet program knows by id (-1 when not built in).
    static int FormatoEmbutido(const QString& codigo);

private:
    int FonteNegrito(int fonte);
    int IdFormatoNumero(const QString& codigo);
    static void AtualizarContagem(pugi::xml_node lista);

    pugi::xml_node m_raiz;
    pugi::xml_node m_fontes;
    pugi::xml_node m_xfs;
    pugi::xml_node m_formatos;
    QHash<QString, int> m_derivados;
    QHash<int, int> m_fontesNegrito;
    bool m_mudou = false;
};
