#!/usr/bin/env python3
# Writes the expected pages of the Calfora narrow and wide outgoing forms for
# the test fixture (tests/layouts/NotaSaidaHistoria.cpp: company 1, customer
# 901, three rows of 10,25 kg at 13,457), position by position from each
# form's print map. Run by hand when the fixture or a map changes; the tests
# only read its output.
from decimal import Decimal, ROUND_HALF_UP

def money(v):
    q = Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    s = f"{q:,.2f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

def weight3(v):
    return f"{Decimal(v).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP)}".replace('.', ',')

class Page:
    def __init__(self, lines, cols):
        self.C = cols
        self.g = [[' '] * cols for _ in range(lines)]
        self.runs = []
    def put(self, line, col, text, font=None):
        for i, ch in enumerate(text):
            if col + i <= self.C:
                self.g[line - 1][col - 1 + i] = ch
        # A later text covers what an earlier one printed from its column on.
        for r in self.runs:
            if r[0] == line and r[1] < col < r[1] + len(r[3]):
                r[3] = r[3][:col - r[1]]
        if font:
            self.runs.append([line, col, font, text])
    def text(self):
        lines = [''.join(r).rstrip() for r in self.g]
        last = max(i for i, l in enumerate(lines) if l)
        out = "=== page 1\n" + "".join(l + "\n" for l in lines[:last + 1]) + "--- fonts\n"
        merged = []
        for r in sorted(self.runs, key=lambda r: (r[0], r[1])):
            p = merged[-1] if merged else None
            if p and p[0] == r[0] and p[2] == r[2] and p[1] + len(p[3]) == r[1]:
                p[3] += r[3]
            else:
                merged.append(list(r))
        for line, col, font, t in merged:
            out += f"{line}:{col} {font} {t}\n"
        return out

ROW = money(Decimal("10.25") * Decimal("13.457"))  # 137,93
NUM = "001001"

def page(wide):
    p = Page(66, 166 if wide else 96)
    f = None if wide else "normal"
    d = 1 if wide else 0  # the wide form's header and boxes stand a line higher
    p.put(3 - d, 60, "XX", f)
    p.put(3 - d, 86, NUM, f)
    if wide:
        p.put(7, 2, "VENDA DE PRODUCAO DO ESTABEL", f)
    else:
        p.put(8, 2, "5101-" + "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:25], f)
    p.put(8 - d, 30, "5101", f)
    p.put(11 - d, 62, "11.222.333/0001-81", f)
    p.put(11 - d, 86 if wide else 85, "10/12/2026", f)
    p.put(13 - d, 2, "RUA DAS FLORES 120", f)
    p.put(13 - d, 52 if wide else 53, "CENTRO", f)
    p.put(13 - d, 73, "13010-000", f)
    p.put(13 - d, 86 if wide else 85, "11/12/2026", f)
    p.put(14, 86, "14:30")
    p.put(15 - d, 2, "CAMPINAS", f)
    p.put(15 - d, 56 if wide else 57, "SP", f)
    p.put(15 - d, 62, "244.123.456.119", f)
    fi = None if wide else "comp12"
    first = 23 if wide else 19
    for k in range(3):
        L = first + k
        p.put(L, 1, f" 100{k + 1}", fi)
        p.put(L, 7, f"CORTE BOVINO {k + 1}", fi)
        p.put(L, 50 if wide else 51, "000", fi)
        p.put(L, 54 if wide else 55, "KG", fi)
        p.put(L, 56 if wide else 57, "    002", fi)
        p.put(L, 64 if wide else 65, " 10,25", fi)
        p.put(L, 72, "   13,46", fi)
        p.put(L, 83, "    " + ROW, fi)
        p.put(L, 94, "12", fi)
    p.put(34 if wide else 35, 11, "MANTER RESFRIADO")  # fewer than ten rows
    for col, t in zip((8, 24, 50, 70, 82), ("600,00", "72,00", "0,00", "0,00", "413,80")):
        p.put(41 - d, col, t, f)
    for col, t in zip((8, 24, 50, 70, 82), ("0,00", "0,00", "0,00", "0,00", "431,17")):
        p.put(43 - d, col, t, f)
    p.put(46 - d, 2, "TRANSPORTES RAPIDO LTDA", f)
    p.put(46 - d, 55 if wide else 56, "1", f)
    p.put(46 - d, 59, "ABC1D23", f)
    p.put(46 - d, 75, "22333444000155" if wide else "22.333.444/0001-55", f)
    p.put(48 - d, 2, "AV BRASIL 900", f)
    p.put(48 - d, 48, "JUNDIAI", f)
    p.put(48 - d, 70 if wide else 71, "SP", f)
    p.put(48 - d, 75, "407.000.111.222", f)
    p.put(50 - d, 10, "3", f)
    p.put(50 - d, 20, "DIVERSOS", f)  # the last row's quantity is 2
    p.put(50 - d, 67, weight3("32.4"), f)
    p.put(50 - d, 84, weight3("30.75"), f)
    fp = None if wide else "comp12"
    pl = 56 if wide else 57
    p.put(pl, 1, "GADO ABATIDO NO CALFORA ALIMENTOS LTDA ", fp)
    p.put(pl + 1, 1, "ARAGUAINA/TO - CNPJ 04.512.377/0001-62", fp)
    p.put(62 - d, 54, "RG:", fp)
    p.put(62 - d, 86, NUM, fp)
    p.put(64 - d, 20, "MERCADO BOA CARNE LTDA", fp)
    p.put(64 - d, 75, "R$ 431,17", fp)
    return p.text()

if __name__ == "__main__":
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    for name, wide in (("saida_calfora_3.txt", False), ("saida_calforanorte_3.txt", True)):
        with open(os.path.join(here, name), "w") as out:
            out.write(page(wide))
