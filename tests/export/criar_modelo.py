#!/usr/bin/python3
"""Builds a small workbook template for the export tests.

criar_modelo.py ARQUIVO FOLHA [FOLHA ...] [--macro] [--calcchain] [--relativo] [--compartilhada] [--quebrado] [--grafico]

Each FOLHA names a sheet, in order. A sheet named like "entrada de dados" (any case) gets an
italic A1, a value at A7 and at Z50 and a preset width of column Z; every other sheet gets a
value, a formula that reads the data sheet and its cached result. --macro makes a
macro-enabled template with a (dummy) macro project; --calcchain adds a calculation chain;
--relativo writes the sheets' targets relative to the workbook part (absolute otherwise);
--compartilhada fills G8:G12 of the data sheet with one shared formula;
--quebrado leaves the data sheet's XML broken while the workbook itself stays readable;
--grafico adds to every other sheet a bar chart of the heights in D8:D27 of the data sheet.
"""
import re
import sys
import zipfile

import openpyxl
from openpyxl.styles import Font

args = [a for a in sys.argv[1:] if not a.startswith("--")]
opcoes = {a for a in sys.argv[1:] if a.startswith("--")}
arquivo, folhas = args[0], args[1:]

wb = openpyxl.Workbook()
wb.remove(wb.active)
dados = next((f for f in folhas if f.lower() == "entrada de dados"), None)
for nome in folhas:
    ws = wb.create_sheet(nome)
    if nome == dados:
        ws["A1"] = "antigo"
        ws["A1"].font = Font(italic=True)
        ws["A7"] = "linha 7"
        ws["Z50"] = "manter"
        ws.column_dimensions["Z"].width = 30
    else:
        ws["A1"] = "Resumo de " + nome
        if dados:
            ws["B2"] = "='%s'!D8*2" % dados
        ws["B3"] = "=SUM(1,2)"
        if dados and "--grafico" in opcoes:
            from openpyxl.chart import BarChart, Reference
            grafico = BarChart()
            grafico.title = "Alturas"
            grafico.add_data(Reference(range_string="'%s'!$D$8:$D$27" % dados))
            ws.add_chart(grafico, "D2")
wb.template = True
wb.save(arquivo)

# Package details openpyxl does not write: cached formula results, calculation chain, macros.
with zipfile.ZipFile(arquivo) as z:
    partes = {n: z.read(n) for n in z.namelist()}


def trocar(parte, antes, depois, contagem=1):
    partes[parte] = partes[parte].decode("utf-8").replace(antes, depois, contagem).encode("utf-8")


for n in list(partes):
    if n.startswith("xl/worksheets/sheet"):
        xml = partes[n].decode("utf-8")
        xml = re.sub(r"(<f>[^<]*</f>)(<v>[^<]*</v>|<v\s*/>)?", r"\1<v>42</v>", xml)
        partes[n] = xml.encode("utf-8")

# Manual calculation and no recalculation flag, as a template saved by hand may have.
trocar("xl/workbook.xml", 'fullCalcOnLoad="1"', 'calcMode="manual"')
if "--relativo" in opcoes:
    trocar("xl/_rels/workbook.xml.rels", 'Target="/xl/worksheets/', 'Target="worksheets/', -1)

if "--calcchain" in opcoes:
    partes["xl/calcChain.xml"] = (
        b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        b'<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        b'<c r="B2" i="1"/></calcChain>')
    trocar("[Content_Types].xml", "</Types>",
           '<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-'
           'officedocument.spreadsheetml.calcChain+xml"/></Types>')
    trocar("xl/_rels/workbook.xml.rels", "</Relationships>",
           '<Relationship Id="rIdCalc" Type="http://schemas.openxmlformats.org/officeDocument/'
           '2006/relationships/calcChain" Target="/xl/calcChain.xml"/></Relationships>')

if "--macro" in opcoes:
    partes["xl/vbaProject.bin"] = b"\xd0\xcf\x11\xe0macro"
    tipos = partes["[Content_Types].xml"].decode("utf-8")
    tipos = re.sub(r'(PartName="/xl/workbook.xml" ContentType=")[^"]+"',
                   r'\1application/vnd.ms-excel.template.macroEnabled.main+xml"', tipos)
    tipos = tipos.replace("</Types>", '<Override PartName="/xl/vbaProject.bin" '
                          'ContentType="application/vnd.ms-office.vbaProject"/></Types>')
    partes["[Content_Types].xml"] = tipos.encode("utf-8")
    trocar("xl/_rels/workbook.xml.rels", "</Relationships>",
           '<Relationship Id="rIdVba" Type="http://schemas.microsoft.com/office/2006/relationships/'
           'vbaProject" Target="vbaProject.bin"/></Relationships>')

if "--compartilhada" in opcoes and dados:
    # G8:G12 share one formula written in G8 (as spreadsheet programs save a filled-down column).
    parte = "xl/worksheets/sheet%d.xml" % (folhas.index(dados) + 1)
    linhas = '<row r="8"><c r="G8"><f t="shared" ref="G8:G12" si="0">D8*2</f><v>0</v></c></row>'
    for r in range(9, 13):
        linhas += '<row r="%d"><c r="G%d"><f t="shared" si="0"/><v>0</v></c></row>' % (r, r)
    trocar(parte, '<row r="50"', linhas + '<row r="50"')

if "--quebrado" in opcoes and dados:
    indice = folhas.index(dados) + 1
    partes["xl/worksheets/sheet%d.xml" % indice] = b"<worksheet><sheetData><row></worksheet>"

with zipfile.ZipFile(arquivo, "w", zipfile.ZIP_DEFLATED) as z:
    for n, d in partes.items():
        z.writestr(n, d)
