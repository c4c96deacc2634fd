#!/usr/bin/env python3
# Writes the expected pages of the Ravelo incoming-invoice form for the test
# fixture, position by position from the form's print map. Run by hand when
# the fixture or the map changes; the tests only read its output.
L, C = 96, 150
OBS1 = "GTA 51-004417 SERIE E - ABATE SOB INSPECAO FEDERAL - ANIMAIS DESTINADOS AO ABATE IMEDIATO CONFORME ROMANEIO DE EMBARQUE"
OBS2 = "LOTE 7"

def page():
    return [[' '] * C for _ in range(L)], []

def put(g, runs, line, col, text, font=None):
    for i, ch in enumerate(text):
        if col + i <= C:
            g[0][line - 1][col - 1 + i] = ch
    if font:
        runs.append(f"{line}:{col} {font} {text}")

def r10(t):
    return t.rjust(10)

def ravelo(parcelas, itens, obs_pecas):
    g = page(); runs = g[1]
    p = lambda *a: put(g, runs, *a)
    p(3, 100, "XX"); p(3, 120, "004521", "expandido")
    p(8, 5, "COMPRA PARA INDUSTRIALIZACAO"); p(8, 48, "1101")
    p(11, 5, " 00004101 - JOAO BATISTA MORAES"); p(11, 92, "482.913.576-09"); p(11, 123, "10/12/2026")
    p(13, 5, "FAZENDA SANTA LUZIA"); p(13, 104, "78210-000"); p(13, 123, "11/12/2026")
    p(15, 5, "CACERES"); p(15, 61, "(65) 3223-4410"); p(15, 83, "MT"); p(15, 92, "13.778.902-1"); p(15, 123, "14:30:00")
    slots = [(17, 12, 38, 57), (17, 79, 104, 123), (18, 12, 38, 57), (18, 79, 104, 123), (19, 79, 104, 123)]
    for (titulo, venc, valor), (ln, c1, c2, c3) in zip(parcelas, slots):
        p(ln, c1, titulo); p(ln, c2, venc); p(ln, c3, r10(valor))
    ln = 22
    for cod, desc, und, qtd, unit, tot, aliq in itens:
        p(ln, 9, cod); p(ln, 16, desc); p(ln, 82, und)
        if qtd: p(ln, 91, qtd)
        if unit: p(ln, 104, r10(unit))
        if tot: p(ln, 122, r10(tot))
        if aliq: p(ln, 134, aliq)
        ln += 1
    for peca in obs_pecas:
        p(ln, 16, peca); ln += 1
    p(43, 21, "25,00"); p(43, 46, "3,00"); p(43, 75, "0,00"); p(43, 101, "0,00"); p(43, 126, r10("102.265,00"))
    p(45, 21, "150,00"); p(45, 46, "0,00"); p(45, 75, "0,00"); p(45, 101, "0,00"); p(45, 126, r10("102.415,00"))
    p(48, 5, "TRANSPORTES BOIADEIRO RAVELO LTDA"); p(48, 89, "2"); p(48, 92, "QBR4F21", "comp12"); p(48, 120, "52.318.467/0001-88")
    p(50, 5, "AV SAO LUIZ 1500"); p(50, 74, "CACERES"); p(50, 102, "MT"); p(50, 120, "13.556.120-4")
    p(52, 11, "20,5"); p(52, 32, "VOLUMES"); p(52, 100, r10("1.200,50")); p(52, 120, r10("1.100,00"))
    p(66, 118, "004521", "expandido")
    ln = 72
    for cod, desc, und, qtd, unit, tot, aliq in itens:
        p(ln, 9, cod); p(ln, 17, desc)
        if qtd: p(ln, 101, qtd)
        if unit: p(ln, 108, r10(unit))
        if tot: p(ln, 122, r10(tot))
        ln += 1
    return g

def write(name, g):
    lines = [''.join(r).rstrip() for r in g[0]]
    while lines and not lines[-1]:
        lines.pop()
    with open(name, 'w', encoding='utf-8') as f:
        f.write("=== page 1\n")
        f.write('\n'.join(lines) + '\n')
        f.write("--- fonts\n")
        f.write('\n'.join(sorted(g[1], key=lambda s: tuple(int(x) for x in s.split()[0].split(':')))) + '\n')

itens = [("11", "ALCATRA", "KG", "002,5", "10,00", "25,00", "12,0"),
         ("4301", "LOTE 7 BOI GORDO", "CB", "018", "5.680,00", "102.240,00", None)]
parcelas = [("4521-1", "09/01/2027", "1.234,50"), ("4521-2", "08/02/2027", "101.180,50")]
joined = OBS1 + " " + OBS2
write("ravelo_nota.txt", ravelo(parcelas, itens, [joined[:122], joined[122:244]]))
