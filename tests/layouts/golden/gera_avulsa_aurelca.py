#!/usr/bin/env python3
# Writes the expected pages of the Aurelca stand-alone form for the test
# fixture (tests/layouts/NotaAvulsaHistoria.cpp and the rows of
# U_ImpressaoNotaAvulsaAurelcaTest.cpp), position by position from the form's
# print map. Run by hand when the fixture or the map changes.
from gera_avulsa import money


# Places across a line in 1/1020 inch: every pitch (5 to 20 cpi, expanded
# or not) is a whole number of them a character.
UNITS = 1020
CPI = {"comp12": 12, "comp15": 15, "comp17": 17, "comp20": 20}


class Doc:
    """The sheet as paper shows it: a character takes the width of its pitch
    (the page's cpi, a condensed flag's, half of it expanded); a later text
    takes the place of every character it covers on paper, and a character
    that does not fit the sheet whole is not printed. The text of a line
    shows each run from its column, or beside a condensed run before it that
    holds more characters than columns (a blank between them where the paper
    has a gap); the font runs give the column of every run in a font and of
    every run the text shows away from it."""
    def __init__(self, lines, cols, cpi=10):
        self.L, self.C, self.cpi, self.pages = lines, cols, cpi, []
        self.col = UNITS // cpi
        self.new()

    def new(self):
        self.g = [[] for _ in range(self.L)]  # per line: [x, width, ch, font]
        self.pages.append(self.g)

    def width(self, font):
        flags = font.split("+") if font else []
        cpi = next((CPI[f] for f in flags if f in CPI), self.cpi)
        return round(UNITS / (cpi / 2 if "expandido" in flags else cpi))

    def put(self, line, col, text, font=None):
        if not 1 <= line <= self.L:
            return
        w, x0 = self.width(font), (col - 1) * self.col
        new = [[x0 + i * w, w, ch, font] for i, ch in enumerate(text)
               if x0 + i * w >= 0 and x0 + (i + 1) * w <= self.C * self.col]
        if not new:
            return
        a, b = new[0][0], new[-1][0] + w
        row = [g for g in self.g[line - 1] if not (g[0] < b and g[0] + g[1] > a)]
        self.g[line - 1] = sorted(row + new)

    def layout(self, row):
        """The line's text and its runs: [paper column, text column, text, font]."""
        out, runs, prev = "", [], None
        for g in row:
            at = g[0] // self.col
            joined = prev is not None and prev[0] + prev[1] == g[0]
            if joined and prev[3] == g[3]:
                at = len(out)
                runs[-1][2] += g[2]
            else:
                if at < len(out):
                    at = len(out) if joined else len(out) + 1
                runs.append([g[0] // self.col + 1, at + 1, g[2], g[3]])
            out += " " * (at - len(out)) + g[2]
            prev = g
        return out.rstrip(), runs

    def text(self):
        out = ""
        for n, g in enumerate(self.pages, 1):
            out += f"=== page {n}\n"
            laid = [self.layout(r) for r in g]
            last = max((i for i in range(self.L) if g[i]), default=-1)
            for l, _ in laid[:last + 1]:
                out += l + "\n"
            out += "--- fonts\n"
            for ln, (_, runs) in enumerate(laid, 1):
                for col, at, t, font in runs:
                    if font or at != col:
                        out += f"{ln}:{col} {font or 'padrao'} {t}\n"
        return out

CLIENTE = "7301 - CASA DE CARNES BOM CORTE LTDA"


def cabecalho(p, continua):
    p(6, 52, "XX"); p(6, 70, "007030", "expandido")
    p(11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:40], "comp17"); p(11, 28, "5.101", "comp20")
    p(14, 2, CLIENTE, "comp17"); p(14, 53, "11.222.333/0001-81"); p(14, 73, "10/12/2026")
    p(16, 2, "RUA DAS PALMEIRAS 455", "comp17"); p(16, 49, "CENTRO", "comp17"); p(16, 62, "79002-100")
    p(16, 73, "11/12/2026")
    p(18, 2, "CAMPO GRANDE"); p(18, 38, "(67) 3321-4455", "comp17"); p(18, 49, "MS"); p(18, 53, "13.456.789-0")
    if continua:
        p(18, 74, "14:30:00")


def produto(p, ln, i):
    p(ln, 2, f"{1000 + i:>5}", "comp12"); p(ln, 8, f"CORTE {i:02d}", "comp12"); p(ln, 36, "A", "comp12")
    p(ln, 40, "000", "comp12"); p(ln, 44, "KG", "comp12"); p(ln, 46, "001".rjust(7), "comp12")
    p(ln, 55, "8,30".rjust(9), "comp12"); p(ln, 65, "10,37".rjust(10), "comp12"); p(ln, 76, "12", "comp12")


def anula(p, servicos):
    if servicos:
        p(42, 70, "******"); p(44, 70, "******")
    for ln in (47, 49):
        for c in (2, 20, 36, 50, 67):
            p(ln, c, "*" * 10)
    p(52, 2, "*" * 20); p(52, 53, "*" * 10); p(52, 63, "**"); p(52, 67, "*" * 10)
    p(54, 2, "*" * 20); p(54, 44, "*" * 20); p(54, 63, "**"); p(54, 67, "*" * 10)
    p(56, 2, "**")
    for c in (15, 33, 44, 57, 71):
        p(56, c, "*" * 10)
    p(69, 71, "007030", "expandido")


def final(p, produtos, servicos=None):
    if servicos is not None:
        p(42, 70, "0,00".rjust(10)); p(44, 70, money(servicos).rjust(10))
    p(47, 3, "4.817,63".rjust(10)); p(47, 20, "578,12".rjust(10)); p(47, 70, money(produtos).rjust(10))
    p(49, 3, "87,55".rjust(10)); p(49, 36, "0,00".rjust(10)); p(49, 50, "0,00".rjust(10)); p(49, 70, "4.905,18".rjust(10))
    p(52, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(52, 50, "2"); p(52, 53, "HTR4B17", "comp12")
    p(52, 65, "52.318.467/0001-88")
    p(54, 2, "AV DUQUE DE CAXIAS 2210"); p(54, 44, "CAMPO GRANDE"); p(54, 62, "MS"); p(54, 66, "28.334.120-7")
    p(56, 6, "38"); p(56, 19, "CAIXAS"); p(56, 56, "1012,40".rjust(10)); p(56, 70, "988,70".rjust(10))
    p(69, 24, CLIENTE[:60], "comp17"); p(69, 57, "4905,18".rjust(10)); p(69, 71, "007030", "expandido")


def titulo(p):
    p(21, 8, "09/01/2027"); p(21, 19, "817,53".rjust(10))


def produtos(n):
    """n one-line products, no service: ten fit; an eleventh carries to row 26."""
    d = Doc(72, 83); p = d.put
    cabecalho(p, False); titulo(p)
    for i in range(1, min(n, 10) + 1):
        produto(p, 24 + i, i)
    if n > 10:
        p(35, 28, "A TRANSPORTAR....    " + money(10.37 * 10))
        anula(p, False)
        d.new(); p = d.put
        cabecalho(p, True)
        p(25, 8, "DE TRANSPORTE ..... " + money(10.37 * 10))
        for i in range(11, n + 1):
            produto(p, 26 + i - 11, i)
    final(p, 10.37 * n)
    return d.text()


def tres_e_sete():
    """Three products and seven one-line services of 123,45: five services a
    page, both areas carried to the second page."""
    d = Doc(72, 83); p = d.put
    cabecalho(p, False); titulo(p)
    for i in range(1, 4):
        produto(p, 24 + i, i)
    for k in range(1, 6):
        p(38 + k, 8, f"SERVICO DE DESOSSA {k:02d}", "comp12")
    p(28, 28, "A TRANSPORTAR....    " + money(10.37 * 3))
    p(44, 28, "A TRANSPORTAR....    " + money(123.45 * 5))
    anula(p, True)
    d.new(); p = d.put
    cabecalho(p, True)
    p(25, 8, "DE TRANSPORTE ..... " + money(10.37 * 3))
    p(39, 2, "DE TRANSPORTE ..... " + money(123.45 * 5))
    for k in (6, 7):
        p(34 + k, 8, f"SERVICO DE DESOSSA {k:02d}", "comp12")
    final(p, 10.37 * 3, 123.45 * 7)
    return d.text()


# --- Vastoro (96 x 175 at 8 lpi, the standard pitch but for the services) ---

def v_cabecalho(p, continua):
    p(4, 110, "XX"); p(4, 155, "007030")
    p(11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(11, 62, "5.101")
    p(15, 2, CLIENTE); p(15, 110, "11.222.333/0001-81"); p(15, 151, "10/12/2026")
    p(17, 2, "RUA DAS PALMEIRAS 455"); p(17, 90, "CENTRO"); p(17, 130, "79002-100"); p(17, 151, "11/12/2026")
    p(20, 2, "CAMPO GRANDE"); p(20, 75, "(67) 3321-4455"); p(20, 103, "MS"); p(20, 115, "13.456.789-0")
    if continua:
        p(20, 152, "14:30:00")


def v_produto(p, ln, i):
    p(ln, 1, f"{1000 + i:>5}"); p(ln, 11, f"CORTE {i:02d}"); p(ln, 69, "1,250".rjust(12)); p(ln, 87, "A")
    p(ln, 93, "000"); p(ln, 100, "KG"); p(ln, 103, "001".rjust(7)); p(ln, 122, "8,30".rjust(9))
    p(ln, 145, "10,37".rjust(10)); p(ln, 160, "12")


def v_rodape(p):
    p(90, 132, "HTR4B17"); p(90, 151, "007030")


def v_anula(p):
    for ln in (60, 63):
        for c in (3, 40, 77, 115, 145):
            p(ln, c, "*" * 10)
    p(67, 3, "*" * 20); p(67, 89, "**"); p(67, 105, "*" * 10); p(67, 124, "**"); p(67, 135, "*" * 10)
    p(69, 3, "*" * 20); p(69, 75, "*" * 20); p(69, 124, "**"); p(69, 135, "*" * 10)
    p(72, 3, "**")
    for c in (30, 45, 75, 105, 150):
        p(72, c, "*" * 10)
    v_rodape(p)


def v_final(p, produtos):
    p(60, 3, "4.817,63".rjust(10)); p(60, 40, "578,12".rjust(10)); p(60, 145, money(produtos).rjust(10))
    p(63, 3, "87,55".rjust(10)); p(63, 60, "0,00".rjust(10)); p(63, 110, "0,00".rjust(10)); p(63, 145, "4.905,18".rjust(10))
    p(67, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(67, 89, "2"); p(67, 105, "HTR4B17"); p(67, 135, "52.318.467/0001-88")
    p(69, 2, "AV DUQUE DE CAXIAS 2210"); p(69, 75, "CAMPO GRANDE"); p(69, 124, "MS"); p(69, 135, "28.334.120-7")
    p(72, 6, "38"); p(72, 30, "CAIXAS"); p(72, 90, "1012,40".rjust(10)); p(72, 150, "988,70".rjust(10))
    v_rodape(p)


def vastoro(n):
    """n one-line products: ten on rows 31 to 40, the carry on row 41, the
    eleventh on row 32 of the next page after the carry-in on row 31."""
    d = Doc(96, 175, cpi=20); p = d.put
    v_cabecalho(p, False)
    p(25, 52, "817,53".rjust(10)); p(25, 90, "09/01/2027")
    for i in range(1, min(n, 10) + 1):
        v_produto(p, 30 + i, i)
    if n > 10:
        p(41, 28, "A TRANSPORTAR....    " + money(10.37 * 10))
        v_anula(p)
        d.new(); p = d.put
        v_cabecalho(p, True)
        p(31, 8, "DE TRANSPORTE ..... " + money(10.37 * 10))
        for i in range(11, n + 1):
            v_produto(p, 32 + i - 11, i)
    v_final(p, 10.37 * n)
    return d.text()


if __name__ == "__main__":
    open("avulsa_vastoro_11.txt", "w").write(vastoro(11))
    for n in (10, 11):
        open(f"avulsa_aurelca_{n}.txt", "w").write(produtos(n))
    open("avulsa_aurelca_3_7.txt", "w").write(tres_e_sete())
