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

EXTENSO = "QUATRO MIL NOVECENTOS E CINCO REAIS E DEZOITO CENTAVOS"
SIF7 = "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. UNIDADE CORUMBA SIF 4470"

def continua(m, n):
    """The continuous forms: m holds the member's positions (Part tables)."""
    d = Doc(88, 165)
    p = d.put
    def header():
        h = m["header"]
        p(*h["XX"], "XX"); p(*h["num"], "007030", m["numfont"]); p(*h["num2"], "007030", "comp12")
        p(*h["nat"], "VENDA DE PRODUCAO DO ESTABELECIMENTO", m.get("natfont")); p(*h["cfop"], "5.101")
        p(*h["nome"], CLIENTE); p(*h["doc"], CNPJ); p(*h["emi"], "10/12/2026"); p(*h["sai"], "11/12/2026")
        p(*h["end"], "RUA DAS PALMEIRAS 455"); p(*h["bai"], "CENTRO"); p(*h["cep"], "79002-100")
        p(*h["cid"], "CAMPO GRANDE"); p(*h["fone"], "(67) 3321-4455"); p(*h["uf"], "MS"); p(*h["hora"], "14:30:00")
        p(*h["ie"], "13.456.789-0")
    def voids():
        for line, col, t in m["voids"]:
            p(line, col, t)
    header()
    if m.get("extenso"):
        p(m["extenso"], 17, EXTENSO)
    p(m["venc"][0], m["venc"][1], "77-1"); p(m["venc"][0], m["venc"][2], "09/01/2027"); p(m["venc"][0], m["venc"][3], "817,53".rjust(10))
    line, count, total, R = m["antes"], 0, 0.0, m["R"]
    def advance():
        nonlocal line, count
        line += 1; count += 1
        if count > R:
            p(line, 10, "A TRANSPORTAR....           " + money(total))
            voids(); d.new(); header(); line = m["antes"]
            line += 1; p(line, 10, "DE TRANSPORTE....           " + money(total)); count = 2; line += 1
    for i in range(1, n + 1):
        advance()
        for col, text in m["item"](i):
            p(line, col, text)
        total += 10.37
    t = m["totais"]
    l1, l2 = t["lines"]
    c = t["cols"]
    p(l1, c[0], "4.817,63"); p(l1, c[1], "578,12"); p(l1, c[2], "0,00"); p(l1, c[3], "0,00"); p(l1, c[4], "4.817,63")
    p(l2, t["frete"], "87,55"); p(l2, t["seguro"], "0,00"); p(l2, c[2], "0,00"); p(l2, c[3], "0,00"); p(l2, c[4], "4.905,18")
    (a, b, e), k = t["transp_lines"], t["transp"]
    p(a, 3, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(a, k[0], "2"); p(a, k[1], "HTR4B17", "comp12"); p(a, k[2], "52.318.467/0001-88")
    p(b, 3, "AV DUQUE DE CAXIAS 2210"); p(b, k[3], "CAMPO GRANDE"); p(b, k[4], "MS"); p(b, k[5], "28.334.120-7")
    p(e, k[6], "38"); p(e, k[7], "CAIXAS"); p(e, k[8], "1012,40".rjust(10)); p(e, k[9], "988,70".rjust(10))
    p(m["produtor"], 3, m["sif"])
    if m.get("q5"):
        q = m["q5"]
        p(q[0], q[1], "   5101"); p(q[0], q[2], "4.817,63".rjust(12)); p(q[0], q[3], "VENDA NO ESTADO".ljust(22)); p(q[0], q[4], "578,12".rjust(12)); p(q[0], q[5], "12,00")
        p(m["q6"][0], m["q6"][1], "-")
    f = m["foot"]
    p(f[0], f[1], ("Cliente: " + CLIENTE)[:60]); p(f[0], f[2], "Valor Total: 4.905,18")
    for line, col, t in m.get("extra", []):
        p(line, col, t)
    return d.text()

def item_continuo(i):
    cod, desc = corte(i)
    return [(2, cod.rjust(8)), (61, "001".rjust(8)), (79, "000"), (89, "KG"), (100, "1,25".rjust(10)),
            (120, "8,2960".rjust(10)), (140, "10,37".rjust(10)), (153, "12,0"), (157, "0,0"), (14, desc)]

def item_breltons(i):
    cod, desc = corte(i)
    return [(1, cod.rjust(8)), (73, "000"), (79, "KG"), (85, "0001".rjust(8)), (104, "8,2960".rjust(10)),
            (136, "10,37".rjust(10)), (150, "12,0"), (157, "0,0"), (10, desc)]

E8 = "********"
CONTINUO = dict(
    header=dict(XX=(3, 103), num=(4, 149), num2=(85, 149), nat=(10, 3), cfop=(10, 55), nome=(13, 3), doc=(13, 104),
                emi=(13, 150), sai=(15, 150), end=(15, 3), bai=(15, 90), cep=(15, 119), cid=(17, 3), fone=(17, 66),
                uf=(17, 95), hora=(17, 150), ie=(17, 103)),
    numfont="comp12", extenso=20, venc=(21, 107, 130, 149), antes=27, R=25, item=item_continuo,
    voids=[(l, c, E8) for l in (57, 59) for c in (19, 50, 85, 115, 145)] +
          [(63, 3, E8), (63, 99, "*"), (63, 107, "*"), (63, 133, "*"), (65, 3, E8), (65, 96, E8), (65, 126, "**"),
           (65, 133, "**"), (67, 5, E8), (67, 23, E8), (67, 128, E8), (67, 151, E8)],
    totais=dict(lines=(57, 59), cols=(19, 50, 85, 115, 145), frete=19, seguro=50, transp_lines=(63, 65, 67),
                transp=(99, 107, 133, 96, 127, 130, 11, 23, 125, 149)),
    produtor=71, sif=SIF7, q5=(72, 87, 93, 110, 125, 143), q6=(76, 88), foot=(85, 40, 108))

BRELTONS = dict(
    header=dict(XX=(3, 107), num=(3, 147), num2=(83, 147), nat=(9, 1), cfop=(9, 62), nome=(12, 1), doc=(12, 112),
                emi=(12, 142), sai=(14, 142), end=(14, 1), bai=(14, 83), cep=(14, 120), cid=(16, 1), fone=(16, 72),
                uf=(16, 101), hora=(16, 142), ie=(16, 107)),
    numfont="negrito+comp12", extenso=19, venc=(18, 107, 130, 149), antes=23, R=32, item=item_breltons,
    voids=[(l, c, E8) for l in (59, 61) for c in (17, 50, 82, 115, 150)] +
          [(64, 3, E8), (64, 101, "*"), (64, 107, "*"), (64, 135, "*"), (66, 3, E8), (66, 76, E8), (66, 129, "**"),
           (66, 135, E8), (68, 5, E8), (68, 27, E8), (68, 125, E8), (68, 150, E8)],
    totais=dict(lines=(59, 61), cols=(17, 50, 82, 115, 150), frete=17, seguro=50, transp_lines=(64, 66, 68),
                transp=(101, 107, 135, 76, 129, 135, 5, 27, 123, 150)),
    produtor=71, sif=SIF7, foot=(83, 35, 100))

if __name__ == "__main__":
    for n in (25, 26):
        open(f"avulsa_continuo_{n}.txt", "w").write(continua(CONTINUO, n))
    for n in (32, 33):
        open(f"avulsa_breltons_{n}.txt", "w").write(continua(BRELTONS, n))

def dunvale(n):
    d = Doc(66, 160)
    p = d.put
    p(4, 96, "XX"); p(4, 128, "007030", "comp12")
    p(9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(9, 52, "5.101")
    p(12, 1, CLIENTE); p(12, 96, CNPJ); p(12, 138, "10/12/2026")
    p(14, 1, "RUA DAS PALMEIRAS 455"); p(14, 83, "CENTRO"); p(14, 111, "79002-100"); p(14, 138, "11/12/2026")
    p(16, 1, "CAMPO GRANDE"); p(16, 68, "(67) 3321-4455"); p(16, 89, "MS"); p(16, 96, "13.456.789-0")
    for i in range(1, n + 1):
        ln = 21 + i
        cod, desc = corte(i)
        p(ln, 1, f"{1000 + i:>5}"); p(ln, 9, desc); p(ln, 84, "000"); p(ln, 93, "KG"); p(ln, 97, "1,25".rjust(6))
        p(ln, 108, "8,2960".rjust(10)); p(ln, 127, "10,37".rjust(10)); p(ln, 145, "12,0")
    p(41, 19, "4.817,63"); p(41, 50, "578,12"); p(41, 85, "0,00"); p(41, 115, "0,00"); p(41, 140, "4.817,63")
    p(43, 19, "87,55"); p(43, 50, "0,00"); p(43, 85, "0,00"); p(43, 115, "0,00"); p(43, 140, "4.905,18")
    p(46, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(46, 73, "2"); p(46, 79, "HTR4B17", "comp12"); p(46, 105, "52.318.467/0001-88")
    p(48, 2, "AV DUQUE DE CAXIAS 2210"); p(48, 70, "CAMPO GRANDE"); p(48, 97, "MS"); p(48, 105, "28.334.120-7")
    p(50, 11, "38"); p(50, 20, "CAIXAS"); p(50, 105, "1012,400"); p(50, 138, "988,700")
    return d.text()

if __name__ == "__main__":
    open("avulsa_dunvale_13.txt", "w").write(dunvale(13))

def glacen(itens):
    d = Doc(86, 160)
    p = d.put
    p(6, 98, "XX"); p(4, 98, "007030", "comp12")
    p(12, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(12, 52, "5.101")
    p(16, 1, CLIENTE); p(16, 96, CNPJ); p(16, 140, "10/12/2026")
    p(19, 1, "RUA DAS PALMEIRAS 455"); p(19, 83, "CENTRO"); p(19, 112, "79002-100"); p(19, 140, "11/12/2026")
    p(21, 1, "CAMPO GRANDE"); p(21, 61, "(67) 3321-4455"); p(21, 89, "MS"); p(21, 96, "13.456.789-0"); p(21, 140, "14:30:00")
    p(25, 14, EXTENSO)
    for k, (numero, venc, valor) in enumerate(TITULOS[:5]):
        p(25 + k, 101, numero); p(25 + k, 123, venc); p(25 + k, 145, money(valor).rjust(10))
    for i in range(1, itens + 1):
        ln = 32 + i
        cod, desc = corte(i)
        p(ln, 11, desc); p(ln, 1, cod); p(ln, 60, "001".rjust(7)); p(ln, 76, "000"); p(ln, 84, "KG"); p(ln, 97, "1,25".rjust(6))
        p(ln, 113, "8,2960".rjust(10)); p(ln, 135, "10,37".rjust(10)); p(ln, 149, "12,0"); p(ln, 155, "0,0")
    p(56, 19, "4.817,63"); p(56, 50, "578,12"); p(56, 85, "0,00"); p(56, 115, "0,00"); p(56, 145, "4.817,63")
    p(59, 19, "87,55"); p(59, 50, "0,00"); p(59, 85, "0,00"); p(59, 115, "0,00"); p(59, 145, "4.905,18")
    p(63, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(63, 95, "2"); p(63, 100, "HTR4B17", "comp12"); p(63, 126, "52.318.467/0001-88")
    p(65, 2, "AV DUQUE DE CAXIAS 2210"); p(65, 90, "CAMPO GRANDE"); p(65, 120, "MS"); p(65, 126, "28.334.120-7")
    p(68, 11, "38"); p(68, 20, "CAIXAS"); p(68, 120, "1012,40"); p(68, 146, "988,70")
    p(71, 2, SIF7)
    p(72, 81, "   5101"); p(72, 90, "4.817,63".rjust(12)); p(72, 103, "VENDA NO ESTADO".ljust(22)); p(72, 128, "578,12".rjust(12)); p(72, 145, "12,00")
    p(77, 84, "-")
    p(86, 36, ("Cliente: " + CLIENTE)[:60]); p(86, 104, "Valor Total: 4.905,18")
    return d.text()

if __name__ == "__main__":
    open("avulsa_glacen_2.txt", "w").write(glacen(2))

def tavesso(itens, obs):
    d = Doc(96, 150)
    p = d.put
    p(2, 85, "XX"); p(2, 120, "006120", "comp12")
    p(7, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(7, 47, "5.101")
    p(10, 5, CLIENTE); p(11, 88, CNPJ); p(11, 123, "10/12/2026")
    p(12, 5, "RUA DAS PALMEIRAS 455"); p(13, 81, "CENTRO"); p(13, 103, "79002-100"); p(13, 123, "11/12/2026")
    p(14, 5, "CAMPO GRANDE"); p(15, 61, "(67) 3321-4455"); p(15, 81, "MS"); p(15, 123, "14:30:00"); p(15, 92, "13.456.789-0")
    slots = [(17, 12, 38, 57), (17, 79, 104, 123), (18, 12, 38, 57), (18, 79, 104, 123)]
    for (numero, venc, valor), (ln, c1, c2, c3) in zip(TITULOS, slots):
        p(ln, c1, numero); p(ln, c2, venc); p(ln, c3, money(valor).rjust(10))
    ln = 20
    for i in range(1, itens + 1):
        ln += 1
        cod, desc = corte(i)
        p(ln, 6, cod); p(ln, 16, desc); p(ln, 72, "001".rjust(7)); p(ln, 83, "000"); p(ln, 87, "KG")
        p(ln, 91, "1,25".rjust(6)); p(ln, 100, "8,2960".rjust(12)); p(ln, 118, "10,37".rjust(10)); p(ln, 133, "12,0")
    ln += 1
    for k in range(0, len(obs), 122):
        p(ln, 16, obs[k:k + 122]); ln += 1
    p(39, 21, "4.817,63"); p(39, 46, "578,12"); p(39, 75, "0,00"); p(39, 101, "0,00"); p(39, 126, "4.817,63")
    p(41, 21, "87,55"); p(41, 46, "0,00"); p(41, 75, "0,00"); p(41, 101, "0,00"); p(41, 126, "4.905,18")
    p(44, 5, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(45, 89, "2"); p(45, 91, "HTR4B17", "comp12"); p(45, 120, "52.318.467/0001-88")
    p(46, 5, "AV DUQUE DE CAXIAS 2210"); p(47, 74, "CAMPO GRANDE"); p(47, 102, "MS"); p(47, 120, "28.334.120-7")
    p(48, 11, "38"); p(48, 32, "CAIXAS"); p(49, 100, "1012,40"); p(49, 120, "988,70")
    sif = "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. UNIDADE TAVESSO SIF 2201"
    ln = 51
    for k in range(0, len(sif), 48):
        p(ln, 5, sif[k:k + 48]); ln += 1
    p(52, 54, "   5101"); p(52, 63, "4.817,63".rjust(12)); p(52, 76, "VENDA NO ESTADO".ljust(22)); p(52, 95, "578,12".rjust(12)); p(52, 111, "12,00")
    p(59, 54, "-")
    p(64, 20, "10/12/2026"); p(64, 36, ("Cliente: " + CLIENTE)[:52]); p(64, 90, "Valor Total: 4.905,18"); p(64, 118, "006120", "comp12")
    return d.text()

if __name__ == "__main__":
    open("avulsa_tavesso_20.txt", "w").write(tavesso(18, OBS130))

def item_morendo(i):
    return [c for c in item_continuo(i) if c[0] != 157]

MORENDO = dict(
    header=dict(XX=(2, 102), num=(3, 147), num2=(83, 147), nat=(9, 3), cfop=(9, 55), nome=(12, 3), doc=(12, 104),
                emi=(12, 150), sai=(14, 150), end=(14, 3), bai=(14, 90), cep=(14, 119), cid=(16, 3), fone=(16, 66),
                uf=(16, 95), hora=(16, 150), ie=(16, 103)),
    numfont="comp12", extenso=19, venc=(19, 107, 130, 149), antes=26, R=25, item=item_morendo,
    voids=[(l, c, E8) for l in (52, 54) for c in (19, 50, 85, 115, 145)] +
          [(58, 3, E8), (58, 99, "*"), (58, 107, "*"), (58, 133, "*"), (60, 3, E8), (60, 96, E8), (60, 126, "**"),
           (60, 133, "**"), (62, 11, E8), (62, 23, E8), (62, 125, E8), (62, 149, E8)],
    totais=dict(lines=(52, 54), cols=(19, 50, 85, 115, 145), frete=19, seguro=50, transp_lines=(58, 60, 62),
                transp=(99, 107, 133, 96, 127, 130, 11, 23, 125, 149)),
    produtor=64, sif=SIF7, q5=(69, 3, 12, 26, 46, 65), q6=(71, 3), foot=(84, 40, 108), extra=[(69, 108, "007030")])

if __name__ == "__main__":
    open("avulsa_morendo_26.txt", "w").write(continua(MORENDO, 26))

def item_sorrada(i):
    cod, desc = corte(i)
    return [(1, cod.rjust(8)), (53, "001".rjust(8)), (70, "000"), (75, "KG"), (79, "1,25".rjust(10)),
            (88, "8,2960".rjust(10)), (110, "10,37".rjust(10)), (132, "12,0"), (136, "0,0"), (10, desc)]

SORRADA = dict(
    header=dict(XX=(3, 104), num=(1, 147), num2=(81, 147), nat=(9, 2), cfop=(9, 48), nome=(13, 3), doc=(13, 104),
                emi=(13, 150), sai=(16, 150), end=(16, 3), bai=(16, 90), cep=(16, 119), cid=(19, 3), fone=(19, 66),
                uf=(19, 95), hora=(19, 150), ie=(19, 103)),
    numfont="comp12", natfont="comp20", venc=(22, 22, 34, 63), antes=27, R=24, item=item_sorrada,
    voids=[(53, c, E8) for c in (18, 45, 80, 110, 145)] + [(56, c, E8) for c in (19, 45, 80, 110, 145)] +
          [(60, 2, E8), (60, 92, "*"), (60, 98, "*"), (60, 133, "*"), (62, 3, E8), (62, 80, E8), (62, 119, "**"),
           (62, 133, "**"), (65, 5, E8), (65, 23, E8), (65, 117, E8), (65, 145, E8)],
    totais=dict(lines=(53, 56), cols=(18, 45, 80, 110, 145), frete=19, seguro=45, transp_lines=(60, 62, 65),
                transp=(92, 98, 133, 80, 119, 133, 11, 23, 117, 145)),
    produtor=68, sif=SIF7, q5=(71, 3, 10, 26, 44, 60), q6=(73, 3), foot=(84, 2, 68))

if __name__ == "__main__":
    open("avulsa_sorrada_26.txt", "w").write(continua(SORRADA, 26))

# The Ospra form: goods from line 30 (26 on a continued form), services from
# line 52, the header again on every form, the time only on continued ones.
def ospra_cabecalho(p, continua):
    p(5, 100, "007030", "expandido"); p(7, 102, "XX")
    p(12, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(12, 58, "5.101")
    p(15, 12, CLIENTE); p(15, 110, CNPJ); p(15, 144, "10/12/2026")
    p(17, 12, "RUA DAS PALMEIRAS 455"); p(17, 86, "CENTRO"); p(17, 120, "79002-100"); p(17, 144, "11/12/2026")
    p(19, 12, "CAMPO GRANDE"); p(19, 80, "(67) 3321-4455"); p(19, 97, "MS"); p(19, 104, "13.456.789-0")
    if continua:
        p(19, 114, "14:30:00")

def ospra_anula(p, servicos):
    if servicos:
        p(56, 144, "******"); p(59, 144, "******"); p(62, 144, "*" * 10)
    for l in (66, 68):
        for c in (23, 52, 83, 111, 141):
            p(l, c, "*" * 10)
    for l, c, n in ((71, 12, 20), (71, 93, 2), (71, 98, 10), (71, 130, 20), (73, 12, 20), (73, 87, 20),
                    (73, 114, 2), (73, 133, 20), (75, 15, 10), (75, 30, 10), (75, 116, 10), (75, 141, 10)):
        p(l, c, "*" * n)
    p(97, 100, "007030", "expandido")

def ospra_final(p, servicos=None):
    if servicos:
        aliquota, iss, total = servicos
        p(56, 144, aliquota.rjust(10)); p(59, 144, iss.rjust(10)); p(62, 144, total.rjust(10))
    p(66, 23, "4.817,63"); p(66, 52, "578,12"); p(66, 83, "0,00"); p(66, 111, "0,00"); p(66, 141, "4.817,63")
    p(68, 23, "87,55"); p(68, 52, "0,00"); p(68, 83, "0,00"); p(68, 111, "0,00"); p(68, 141, "4.905,18")
    p(71, 12, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(71, 93, "2"); p(71, 98, "HTR4B17"); p(71, 130, "52.318.467/0001-88")
    p(73, 12, "AV DUQUE DE CAXIAS 2210"); p(73, 87, "CAMPO GRANDE"); p(73, 114, "MS"); p(73, 133, "28.334.120-7")
    p(75, 15, "38"); p(75, 30, "CAIXAS"); p(75, 116, "1012,400"); p(75, 141, "988,700")
    p(78, 92, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota")
    p(79, 93, "   5101"); p(79, 97, "4.817,63".rjust(12)); p(79, 111, "VENDA NO ESTADO".ljust(22))
    p(79, 129, "578,12".rjust(12)); p(79, 146, "12,00")
    p(85, 91, "-")

def ospra_mercadoria(p, ln, i):
    p(ln, 7, f"{1000 + i:>7}"); p(ln, 16, f"CORTE {i:02d}"); p(ln, 64, "001".rjust(7)); p(ln, 78, "000")
    p(ln, 84, "KG"); p(ln, 91, "1,25".rjust(6)); p(ln, 104, "8,30".rjust(9)); p(ln, 125, "10,37".rjust(10))
    p(ln, 139, "12"); p(ln, 144, "0,0")

def ospra_11():
    d = Doc(100, 165)
    p = d.put
    ospra_cabecalho(p, False)
    for k, (numero, venc, valor) in enumerate(TITULOS[:4]):
        c = (59, 85, 113, 139)[k]
        p(26, c, numero.rjust(20)); p(28, c, venc.rjust(20)); p(29, c, money(valor).rjust(20))
    for i in range(1, 11):
        ospra_mercadoria(p, 29 + i, i)
    p(40, 28, "A TRANSPORTAR....    103,70")
    ospra_anula(p, False)
    d.new(); p = d.put
    ospra_cabecalho(p, True)
    p(26, 8, "DE TRANSPORTE ..... 103,70")
    ospra_mercadoria(p, 27, 11)
    ospra_final(p)
    return d.text()

def ospra_servico(p, ln, i, total):
    p(ln, 8, "002".rjust(7)); p(ln, 20, f"DESOSSA E EMBALAGEM {i:02d}"); p(ln, 108, "312,46".rjust(9))
    p(ln, 125, total.rjust(10))

def ospra_6_servicos():
    d = Doc(100, 165)
    p = d.put
    ospra_cabecalho(p, False)
    ospra_servico(p, 52, 1, "512,35"); p(53, 8, "Imposto de Renda Retido na Fonte 2% : 10,25", "comp12")
    ospra_servico(p, 54, 2, "512,35"); p(55, 8, "Imposto de Renda Retido na Fonte 2% : 20,49", "comp12")
    for i, ln in ((3, 56), (4, 57), (5, 58)):
        ospra_servico(p, ln, i, "624,91")
    p(59, 28, "A TRANSPORTAR....    2.899,43")
    ospra_anula(p, True)
    d.new(); p = d.put
    ospra_cabecalho(p, True)
    p(52, 2, "DE TRANSPORTE ..... 2.899,43")
    ospra_servico(p, 53, 6, "624,91")
    ospra_final(p, ("5,0", "144,97", "3.524,34"))
    return d.text()

if __name__ == "__main__":
    open("avulsa_ospra_11.txt", "w").write(ospra_11())
    open("avulsa_ospra_servicos_6.txt", "w").write(ospra_6_servicos())
