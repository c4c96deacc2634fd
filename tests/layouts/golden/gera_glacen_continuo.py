#!/usr/bin/env python3
# Writes the expected pages of the Glacen continuous outgoing forms (Continuo,
# Sorrada, Morendo) for the test fixture (tests/layouts/NotaSaidaHistoria.cpp:
# company 3, customer 901, rows of 10 kg at 13,457), position by position from
# each form's print map. Run by hand when the fixture or a map changes; the
# tests only read its output.
from decimal import Decimal, ROUND_HALF_UP

def money(v):
    q = Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    s = f"{q:,.2f}"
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

NUM = "004001"
NAT = "VENDA DE PRODUCAO DO ESTABELECIMENTO"
ROW = Decimal("134.57")  # ROUND(10 x 13,457, 2)
WORDS = {25: "TRES MIL TREZENTOS E SESSENTA E QUATRO REAIS E VINTE E CINCO CENTAVOS",
         26: "TRES MIL QUATROCENTOS E NOVENTA E OITO REAIS E OITENTA E DOIS CENTAVOS"}

FORMS = {
    "continuo": dict(
        header=((4, 147), (3, 102, "XX", None), None, (10, 3, "comp17"), (10, 55), 13, 15, (17, 93), 85, 147),
        words=20, first=28, cap=25,
        item=dict(code=2, desc=14, qty=61, cls=71, cst=79, unit=89, peso=100, price=120, total=140, aliq=153),
        totals=(57, [19, 50, 85, 115, 145]), totals2=(59, [19, 50, 85, 115, 145]),
        carrier=(63, 3, 99, 107, 133), carrier2=(65, 3, 96, 126, 133), vols=(67, 11, 23, 55, 125, 149), pedido=(70, 23),
        sif=71, resumo=(72, [87, 93, 110, 125, 143]), pauta=True, ncm=(76, 88, 4), stub=(85, 40, 108), third=None,
        fill=[(57, [19, 50, 85, 115, 145], {}), (59, [19, 50, 85, 115, 145], {}), (63, [2, 99, 107, 133], {99: "*"}),
              (65, [2, 96, 126, 133], {126: "**"}), (67, [5, 23, 128, 151], {})]),
    "sorrada": dict(
        header=((1, 147), (3, 104, "XX", None), None, (9, 2, "comp20"), (9, 48), 13, 16, (19, 95), 81, 147),
        words=None, first=28, cap=24,
        item=dict(code=1, desc=10, qty=53, cls=64, cst=70, unit=75, peso=79, price=88, total=110, aliq=132),
        totals=(53, [18, 45, 80, 110, 145]), totals2=(56, [19, 45, 80, 110, 145]),
        carrier=(60, 3, 92, 98, 133), carrier2=(62, 3, 80, 119, 133), vols=(65, 11, 23, 55, 117, 145), pedido=(67, 23),
        sif=68, resumo=(71, [3, 10, 26, 44, 60]), pauta=False, ncm=(73, 3, 1), stub=(84, 2, 68), third=None,
        fill=[(53, [18, 45, 80, 110, 145], {}), (56, [19, 45, 80, 110, 145], {}), (60, [2, 92, 98, 133], {92: "*"}),
              (62, [3, 80, 119, 133], {119: "**"}), (65, [5, 23, 117, 145], {})]),
    "morendo": dict(
        header=((3, 145), (2, 102, "XX", None), None, (9, 3, "comp17"), (9, 55), 12, 14, (16, 93), 83, 145),
        words=19, first=27, cap=25,
        item=dict(code=2, desc=14, qty=61, cls=71, cst=79, unit=89, peso=100, price=120, total=140, aliq=153),
        totals=(52, [19, 50, 85, 115, 145]), totals2=(54, [19, 50, 85, 115, 145]),
        carrier=(58, 3, 99, 107, 133), carrier2=(60, 3, 96, 126, 133), vols=(62, 11, 23, 55, 125, 149), pedido=(65, 3),
        sif=66, resumo=(69, [3, 12, 26, 46, 65]), pauta=False, ncm=(70, 3, 1), stub=(84, 40, 108), third=(69, 108),
        fill=[(52, [19, 50, 85, 115, 145], {}), (54, [19, 50, 85, 115, 145], {}), (58, [2, 99, 107, 133], {99: "*"}),
              (60, [3, 96, 126, 133], {126: "**"}), (62, [5, 23, 125, 149], {})]),
}

def page_header(d, f):
    h = f["header"]
    d.put(h[1][0], h[1][1], h[1][2])
    d.put(h[0][0], h[0][1], NUM, "expandido")
    d.put(h[3][0], h[3][1], NAT, h[3][2])
    d.put(h[4][0], h[4][1], "5.101")
    d.put(h[5], 3, "MERCADO BOA CARNE LTDA"); d.put(h[5], 104, "11.222.333/0001-81"); d.put(h[5], 150, "10/12/2026")
    d.put(h[6], 3, "RUA DAS FLORES 120"); d.put(h[6], 90, "CENTRO"); d.put(h[6], 119, "13010-000"); d.put(h[6], 150, "11/12/2026")
    d.put(h[7][0], 3, "CAMPINAS"); d.put(h[7][0], h[7][1], "SP"); d.put(h[7][0], 103, "244.123.456.119"); d.put(h[7][0], 150, "14:30:00")
    d.put(h[8], h[9], NUM, "expandido")

def codes(n):
    # products 1..20 in turn, the rows in product-code order
    return sorted(1001 + k % 20 for k in range(n))

def form(name, n):
    f = FORMS[name]
    d = Doc(88, 165)
    total = ROW * n
    icms = (total * Decimal("0.12")).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    page_header(d, f)
    if f["words"]:
        d.put(f["words"], 17, WORDS[n])
    L, count, carried = f["first"] - 1, 0, Decimal(0)
    it = f["item"]
    for code in codes(n):
        L += 1; count += 1
        if count > f["cap"]:
            d.put(L, 10, "A TRANSPORTAR....           " + money(carried))
            for line, cols, special in f["fill"]:
                for c in cols:
                    d.put(line, c, special.get(c, "********"))
            d.new()
            page_header(d, f)
            L = f["first"]
            d.put(L, 10, "DE TRANSPORTE....           " + money(carried))
            count = 2
            L += 1
        cls = f"C{(code - 1001) % 9 + 1}"
        d.put(L, it["code"], str(code).rjust(7)); d.put(L, it["desc"], f"CORTE BOVINO {code - 1000}")
        d.put(L, it["qty"], "002".rjust(8)); d.put(L, it["cls"], cls); d.put(L, it["cst"], "000"); d.put(L, it["unit"], "KG")
        d.put(L, it["peso"], "10,00".rjust(10)); d.put(L, it["price"], "13,46".rjust(10)); d.put(L, it["total"], money(ROW).rjust(10))
        d.put(L, it["aliq"], "12,0")
        carried += ROW
    t, c = f["totals"]
    for col, v in zip(c, [money(total), money(icms), "0,00", "0,00", money(total)]):
        d.put(t, col, v)
    t, c = f["totals2"]
    for col, v in zip(c, ["0,00", "0,00", "0,00", "0,00", money(total)]):
        d.put(t, col, v)
    l, a, b, p, g = f["carrier"]
    d.put(l, a, "TRANSPORTES RAPIDO LTDA"); d.put(l, b, "1"); d.put(l, p, "ABC1D23", "comp12"); d.put(l, g, "22333444000155")
    l, a, b, u, ie = f["carrier2"]
    d.put(l, a, "AV BRASIL 900"); d.put(l, b, "JUNDIAI"); d.put(l, u, "SP"); d.put(l, ie, "407.000.111.222")
    l, q, e, m, pb, pl = f["vols"]
    d.put(l, q, str(n)); d.put(l, e, "CAIXAS"); d.put(l, m, "FREZZO")
    d.put(l, pb, money(Decimal("10.5") * n).rjust(10)); d.put(l, pl, money(Decimal(10) * n).rjust(10))
    d.put(f["pedido"][0], f["pedido"][1], "Pedido No. - 5001")
    d.put(f["sif"], 3, "MERCADORIA PRODUZIDA POR GLACEN CAMPO GRANDE LTDA SIF 3321")
    l, c = f["resumo"]
    d.put(l, c[0], "5101".rjust(7)); d.put(l, c[1], money(total).rjust(12)); d.put(l, c[2], "VENDA NO ESTADO".ljust(22))
    d.put(l, c[3], money(icms).rjust(12)); d.put(l, c[4], "12,00")
    if f["pauta"]:
        # products 1001 (25,00) and 1002 (20,00) are sold below their reference price, each row counted
        listed = [x for x in codes(n) if x in (1001, 1002)][:12]
        d.put(72, 3, "Pauta Fiscal:")
        for i, code in enumerate(listed):
            col = 3 + 24 * (i // 4)
            if i % 4 == 0:
                d.put(73, col, "Produto   Valor Pauta")
            d.put(74 + i % 4, col, str(code).rjust(7))
            d.put(74 + i % 4, col + 8, ("25,00" if code == 1001 else "20,00").rjust(12))
    l, c, per = f["ncm"]
    classes = sorted({(x - 1001) % 9 + 1 for x in codes(n)})
    for i, k in enumerate(classes):
        d.put(l + i // per, c + 16 * (i % per), f"C{k}-0201100{k}")
    l, a, b = f["stub"]
    d.put(l, a, "Cliente: MERCADO BOA CARNE LTDA")
    d.put(l, b, "Valor Total: " + money(total))
    if f["third"]:
        d.put(f["third"][0], f["third"][1], NUM)
    return d.text()

for name, ns in (("continuo", (25, 26)), ("sorrada", (24, 25)), ("morendo", (25, 26))):
    for n in ns:
        with open(f"saida_{name}_{n}.txt", "w", encoding="utf-8") as out:
            out.write(form(name, n))
