#!/usr/bin/python3
"""Writes the example workbook template "Modelo Resumo.xltx".

gerar-modelo.py ARQUIVO

Two sheets: "Resumo", which sums up the evaluation with spreadsheet formulas (best, mean,
standard deviation and coefficient of variation of the heights, best powers) and charts the
heights, and "Entrada de dados", the sheet the program fills when it exports an evaluation
into the template: the header's headings on row 1 and its values on row 3, the column
headings on rows 5 and 6, one jump per row from row 8 (A jump, B contact time, C flight time,
D height, E power W, F power W/kg). The summary reads the jump rows 8 to 1007 (the most jumps
an evaluation holds); the chart shows the first 100.

The header comes in two layouts: the export after a run (14 columns, the athlete's name
under "Avaliado") and the browser's export (15 columns, the athlete's code under "Avaliado"
and the name under "Nome"). The summary finds each field by its heading on row 1, so it
reads either.
"""
import sys

import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.styles import Alignment, Font, PatternFill

arquivo = sys.argv[1]
DADOS = "Entrada de dados"
PRIMEIRA, ULTIMA = 8, 1007      # jump rows the formulas read
ULTIMA_GRAFICO = PRIMEIRA + 99  # jump rows the chart shows


def faixa(coluna, ultima=ULTIMA):
    return "'%s'!$%s$%d:$%s$%d" % (DADOS, coluna, PRIMEIRA, coluna, ultima)


TITULOS = "'%s'!$A$1:$Z$1" % DADOS
VALORES = "'%s'!$A$3:$Z$3" % DADOS


def valor(titulo):
    """The value on row 3 under the heading `titulo` of row 1 (an empty cell stays empty)."""
    celula = 'INDEX(%s,MATCH("%s",%s,0))' % (VALORES, titulo, TITULOS)
    return 'IF(%s="","",%s)' % (celula, celula)


def campo(*titulos):
    """The first of the headings present; empty when none is."""
    formula = '""'
    for titulo in reversed(titulos):
        formula = "IFERROR(%s,%s)" % (valor(titulo), formula)
    return "=" + formula


wb = openpyxl.Workbook()
resumo = wb.active
resumo.title = "Resumo"
dados = wb.create_sheet(DADOS)

# The data sheet as an export leaves it, so the template reads well before its first use.
cabecalho = ["Avaliação", "Avaliado", "Apelido", "Modalidade", "Posição", "Grupo", "Temporada",
             "Tipo Salto", "Data", "Idade", "Sexo", "Peso", "Avaliador", "Observações"]
for i, texto in enumerate(cabecalho, start=1):
    c = dados.cell(row=1, column=i, value=texto)
    c.font = Font(bold=True)
    c.alignment = Alignment(horizontal="center", text_rotation=90)
for i, (t1, t2) in enumerate([("Salto", None), ("Tempo Solo", "(ms)"), ("Tempo Ar", "(ms)"),
                              ("Altura", "(cm)"), ("Potência", "(W)"), ("Potência", "(W/Kg)")],
                             start=1):
    dados.cell(row=5, column=i, value=t1).font = Font(bold=True)
    if t2:
        dados.cell(row=6, column=i, value=t2)
for col, largura in zip("ABCDEF", (8, 12, 12, 10, 11, 11)):
    dados.column_dimensions[col].width = largura

# The summary.
titulo = resumo["A1"]
titulo.value = "Resumo da Avaliação"
titulo.font = Font(bold=True, size=16)
resumo.merge_cells("A1:D1")

destaque = PatternFill("solid", fgColor="E2EFDA")
linhas = [
    ("Avaliação", campo("Avaliação"), None),
    ("Avaliado", campo("Nome", "Avaliado"), None),
    ("Data", campo("Data"), None),
    ("Tipo de salto", campo("Tipo Salto"), None),
    ("Peso (kg)", campo("Peso"), "0.0"),
    (None, None, None),
    ("Saltos", "=COUNT(%s)" % faixa("D"), "0"),
    ("Melhor altura (cm)", '=IF(COUNT({0})=0,"",MAX({0}))'.format(faixa("D")), "0.00"),
    ("Altura média (cm)", '=IF(COUNT({0})=0,"",AVERAGE({0}))'.format(faixa("D")), "0.00"),
    ("Desvio padrão (cm)", '=IF(COUNT({0})<2,"",STDEV({0}))'.format(faixa("D")), "0.00"),
    ("Coeficiente de variação", '=IF(COUNT({0})<2,"",STDEV({0})/AVERAGE({0}))'.format(faixa("D")),
     "0.0%"),
    ("Melhor potência (W)", '=IF(COUNT({0})=0,"",MAX({0}))'.format(faixa("E")), "0.0"),
    ("Melhor potência (W/kg)", '=IF(COUNT({0})=0,"",MAX({0}))'.format(faixa("F")), "0.00"),
]
for n, (rotulo, formula, formato) in enumerate(linhas, start=3):
    if rotulo is None:
        continue
    resumo.cell(row=n, column=1, value=rotulo).font = Font(bold=True)
    c = resumo.cell(row=n, column=2, value=formula)
    c.alignment = Alignment(horizontal="left")
    if formato:
        c.number_format = formato
    if n >= 9:
        resumo.cell(row=n, column=1).fill = destaque
        c.fill = destaque
resumo.column_dimensions["A"].width = 26
resumo.column_dimensions["B"].width = 28
resumo.cell(row=17, column=1,
            value="Os valores vêm da folha \"%s\", que o Orvalis preenche ao exportar." % DADOS
            ).font = Font(italic=True, color="666666")

grafico = BarChart()
grafico.type = "col"
grafico.title = "Altura dos saltos"
grafico.y_axis.title = "Altura (cm)"
grafico.x_axis.title = "Salto"
grafico.legend = None
grafico.add_data(Reference(dados, min_col=4, min_row=PRIMEIRA, max_row=ULTIMA_GRAFICO),
                 titles_from_data=False)
grafico.set_categories(Reference(dados, min_col=1, min_row=PRIMEIRA, max_row=ULTIMA_GRAFICO))
grafico.display_blanks = "gap"
grafico.width, grafico.height = 18, 9
resumo.add_chart(grafico, "D3")

wb.active = 0
wb.template = True
wb.save(arquivo)
