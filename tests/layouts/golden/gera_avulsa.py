#!/usr/bin/env python3
# Writes the expected pages of the stand-alone invoice forms for the test
# fixture (tests/layouts/NotaAvulsaHistoria.cpp), position by position from
# each form's print map. Run by hand when the fixture or a map changes; the
# tests only read its output.

def money(v, grouped=True, places=2):
    s = f"{v:,.{places}f}" if grouped else f"{v:.{places}f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

class Doc:
    def __init__(self, lines, cols):
        self.L, self.C, self.pages = lines, cols, []
        self.new()
    def new(self):
        self.g = [[' '] * self.C for _ in range(self.L)]
        self.runs = []
        self.pages.append((self.g, self.runs))
    def put(self, line, col, text, font=None):
        for i, ch in enumerate(text):
            if col + i <= self.C and 1 <= line <= self.L:
                self.g[line - 1][col - 1 + i] = ch
        if font:
            self.runs.append((line, col, font, text))
    def text(self):
        out = ""
        for n, (g, runs) in enumerate(self.pages, 1):
            out += f"=== page {n}\n"
            lines = [''.join(r).rstrip() for r in g]
            last = max((i for i, l in enumerate(lines) if l), default=-1)
            for l in lines[:last + 1]:
                out += l + "\n"
            out += "--- fonts\n"
            for line, col, font, t in sorted(runs, key=lambda r: (r[0], r[1])):
                out += f"{line}:{col} {font} {t}\n"
        return out

CLIENTE = "7301 - CASA DE CARNES BOM CORTE LTDA"
CNPJ = "11.222.333/0001-81"
OBS130 = ("PEDIDO 4471 - ENTREGA NO CD CAMPO GRANDE - DESCARGA COM AGENDAMENTO PREVIO - "
          "MANTER A CARGA ENTRE 0 E 4 GRAUS - CONFERIR OS LACRES")
OBS130 = (OBS130 + " " * 130)[:130]
TITULOS = [(f"77-{i}", f"{9 + 0:02d}/0{i}/2027" if i < 10 else "", 817.53) for i in range(1, 7)]

def corte(i):
    return (f"{1000 + i:>7}", f"CORTE {i:02d}")

def ravelo(itens, obs):
    d = Doc(96, 150)
    p = d.put
    p(3, 87, "XX"); p(3, 120, "005012", "comp12")
    p(8, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(8, 48, "5.101")
    p(11, 5, CLIENTE); p(11, 92, CNPJ); p(11, 123, "10/12/2026")
    p(13, 5, "RUA DAS PALMEIRAS 455"); p(13, 81, "CENTRO"); p(13, 104, "79002-100"); p(13, 123, "11/12/2026")
    p(15, 5, "CAMPO GRANDE"); p(15, 61, "(67) 3321-4455"); p(15, 83, "MS"); p(15, 123, "14:30:00"); p(15, 92, "13.456.789-0")
    slots = [(17, 12, 38, 57), (17, 79, 104, 123), (18, 12, 38, 57), (18, 79, 104, 123), (19, 79, 104, 123)]
    for (numero, venc, valor), (ln, c1, c2, c3) in zip(TITULOS, slots):
        p(ln, c1, numero); p(ln, c2, venc); p(ln, c3, money(valor).rjust(10))
    ln = 21
    for i in range(1, itens + 1):
        ln += 1
        cod, desc = corte(i)
        p(ln, 6, cod); p(ln, 16, desc); p(ln, 68, "001".rjust(7)); p(ln, 78, "000"); p(ln, 82, "KG")
        p(ln, 91, "1,25".rjust(6)); p(ln, 104, "8,2960".rjust(12)); p(ln, 122, "10,37".rjust(10)); p(ln, 134, "12,0")
    ln += 1
    for k in range(0, len(obs), 122):
        p(ln, 16, obs[k:k + 122]); ln += 1
    p(43, 21, "4.817,63"); p(43, 46, "578,12"); p(43, 75, "0,00"); p(43, 101, "0,00"); p(43, 126, "4.817,63")
    p(45, 21, "87,55"); p(45, 46, "0,00"); p(45, 75, "0,00"); p(45, 101, "0,00"); p(45, 126, "4.905,18")
    p(48, 5, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(48, 89, "2"); p(48, 92, "HTR4B17", "comp12"); p(48, 120, "52.318.467/0001-88")
    p(50, 5, "AV DUQUE DE CAXIAS 2210"); p(50, 74, "CAMPO GRANDE"); p(50, 102, "MS"); p(50, 120, "28.334.120-7")
    p(52, 11, "38"); p(52, 32, "CAIXAS"); p(52, 100, "1012,40"); p(52, 120, "988,70")
    sif = "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. UNIDADE RAVELO SIF 1234"
    ln = 55
    for k in range(0, len(sif), 48):
        p(ln, 5, sif[k:k + 48]); ln += 1
    p(55, 54, "   5101"); p(55, 63, "4.817,63".rjust(12)); p(55, 76, "VENDA NO ESTADO".ljust(22)); p(55, 95, "578,12".rjust(12)); p(55, 111, "12,00")
    p(62, 54, "-")
    p(66, 20, "10/12/2026"); p(66, 36, ("Cliente: " + CLIENTE)[:52]); p(66, 90, "Valor Total: 4.905,18"); p(66, 118, "005012", "comp12")
    p(70, 11, CLIENTE[:52]); p(70, 75, "005012"); p(70, 114, "10/12/2026")
    ln = 71
    for i in range(1, itens + 1):
        ln += 1
        cod, desc = corte(i)
        p(ln, 9, cod); p(ln, 17, desc); p(ln, 101, "1,25".rjust(6)); p(ln, 108, "8,2960".rjust(12)); p(ln, 122, "10,37".rjust(10))
    return d.text()

if __name__ == "__main__":
    open("avulsa_ravelo_20.txt", "w").write(ravelo(18, OBS130))
