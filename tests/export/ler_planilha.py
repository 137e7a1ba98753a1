#!/usr/bin/python3
"""Reads a workbook back with openpyxl and prints what the export tests check, as JSON:
sheets, cells (value, type, formats), column widths, row heights, and package facts
(content type of the workbook part, calculation chain, recalculation flag, cached values of
formula cells, macro project)."""
import json
import re
import sys
import zipfile

import openpyxl


def celulas(ws):
    r = {}
    for row in ws.iter_rows():
        for c in row:
            info = {}
            v = c.value
            if v is not None:
                info["v"] = v if isinstance(v, (int, float, str)) else str(v)
                info["tipo"] = type(v).__name__
            al = c.alignment
            if al is not None and al.textRotation:
                info["rot"] = al.textRotation
            if al is not None and al.horizontal:
                info["h"] = al.horizontal
            if c.font is not None and c.font.b:
                info["b"] = True
            if c.font is not None and c.font.i:
                info["i"] = True
            if c.number_format and c.number_format != "General":
                info["fmt"] = c.number_format
            if info:
                r[c.coordinate] = info
    return r


def pacote(caminho):
    with zipfile.ZipFile(caminho) as z:
        nomes = z.namelist()
        tipos = z.read("[Content_Types].xml").decode("utf-8")
        m = re.search(r'PartName="/xl/workbook.xml"\s+ContentType="([^"]+)"', tipos) or re.search(
            r'ContentType="([^"]+)"\s+PartName="/xl/workbook.xml"', tipos)
        wb = z.read("xl/workbook.xml").decode("utf-8")
        rels = z.read("xl/_rels/workbook.xml.rels").decode("utf-8")
        cache = 0
        compartilhadas = 0
        for n in nomes:
            if n.startswith("xl/worksheets/") and n.endswith(".xml"):
                xml = z.read(n).decode("utf-8")
                cache += len(re.findall(r"</f>\s*<v>|<f[^>]*/>\s*<v>", xml))
                compartilhadas += len(re.findall(r'<f[^>]*t="shared"', xml))
        return {
            "tipoWorkbook": m.group(1) if m else "",
            "calcChain": "xl/calcChain.xml" in nomes or "calcChain" in tipos or "calcChain" in rels,
            "fullCalcOnLoad": bool(re.search(r'<calcPr[^>]*fullCalcOnLoad="(1|true)"', wb)),
            "calcManual": 'calcMode="manual"' in wb,
            "formulasComValor": cache,
            "formulasCompartilhadas": compartilhadas,
            "vba": any("vbaProject" in n for n in nomes) or "vbaProject" in tipos or "vbaProject" in rels,
            "partes": nomes,
        }


def main():
    caminho = sys.argv[1]
    wb = openpyxl.load_workbook(caminho)
    saida = {"folhas": wb.sheetnames, "ativa": wb.index(wb.active), "celulas": {}, "larguras": {},
             "alturas": {}, "pacote": pacote(caminho)}
    for ws in wb.worksheets:
        saida["celulas"][ws.title] = celulas(ws)
        saida["larguras"][ws.title] = {k: d.width for k, d in ws.column_dimensions.items()
                                       if d.customWidth}
        saida["alturas"][ws.title] = {str(k): d.height for k, d in ws.row_dimensions.items()
                                      if d.height}
    json.dump(saida, sys.stdout, ensure_ascii=False)


main()
