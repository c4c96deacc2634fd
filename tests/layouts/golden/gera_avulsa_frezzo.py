#!/usr/bin/env python3
# Writes the expected pages of the Frezzo and Frezzo_Quimica stand-alone
# forms for the test fixture (tests/layouts/NotaAvulsaHistoria.cpp), position
# by position from each form's print map. Run by hand when the fixture or a
# map changes; the tests only read its output.
from gera_avulsa import Doc, money

CLIENTE = "7301 - CASA DE CARNES BOM CORTE LTDA"
CNPJ = "11.222.333/0001-81"

# Where the two forms differ; the rest of the map is shared.
FREZZO = dict(xx=106, nat=2, cfop=49, cli=2, doc=104, end=4, cid=4, uf=95, cod=2, desc=12,
              car=(2, 98, 102, 128), car2=(2, 82, 120, 128), vol=(12, 20, 116, 142),
              resumo=50, adic=2, ncm=2, cap=12, reinicio=20)
QUIMICA = dict(xx=108, nat=5, cfop=50, cli=5, doc=105, end=5, cid=5, uf=96, cod=6, desc=22,
               car=(4, 100, 104, 128), car2=(4, 84, 122, 128), vol=(12, 22, 118, 144),
               resumo=51, adic=3, ncm=3, cap=13, reinicio=19)


def cabecalho(p, f):
    p(4, f["xx"], "XX", "comp12"); p(4, 144, "007030", "comp12")
    p(9, f["nat"], "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(9, f["cfop"], "5.101")
    p(12, f["cli"], CLIENTE); p(12, f["doc"], CNPJ); p(12, 148, "10/12/2026")
    p(14, f["end"], "RUA DAS PALMEIRAS 455"); p(14, 90, "CENTRO"); p(14, 124, "79002-100"); p(14, 148, "11/12/2026")
    p(16, f["cid"], "CAMPO GRANDE"); p(16, 66, "(67) 3321-4455"); p(16, f["uf"], "MS"); p(16, 106, "13.456.789-0")


def anula(p, f):
    for ln in (39, 41):
        for c in (12, 44, 80, 110, 138):
            p(ln, c, "******")
    a, b, c, d = f["car"]
    p(44, a, "*" * 16); p(44, b, "**"); p(44, c, "*" * 8); p(44, d, "*" * 8)
    a, b, c, d = f["car2"]
    p(46, a, "*" * 16); p(46, b, "*" * 16); p(46, c, "***"); p(46, d, "*" * 9)
    a, b, c, d = f["vol"]
    p(48, a, "***"); p(48, b, "*****"); p(48, c, "*" * 7); p(48, d, "*" * 7)
    p(62, 142, "007030", "expandido")


def final(p, f, vencimento=None):
    p(39, 12, "4.817,63"); p(39, 44, "578,12"); p(39, 80, "0,00"); p(39, 110, "0,00"); p(39, 138, "4.817,63")
    p(41, 12, "87,55"); p(41, 44, "0,00"); p(41, 80, "0,00"); p(41, 110, "0,00"); p(41, 138, "4.905,18")
    a, b, c, d = f["car"]
    p(44, a, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(44, b, "2"); p(44, c, "HTR4B17", "comp12"); p(44, d, "52.318.467/0001-88")
    a, b, c, d = f["car2"]
    p(46, a, "AV DUQUE DE CAXIAS 2210"); p(46, b, "CAMPO GRANDE"); p(46, c, "MS"); p(46, d, "28.334.120-7")
    a, b, c, d = f["vol"]
    p(48, a, "38"); p(48, b, "CAIXAS"); p(48, c, "1012,400"); p(48, d, "988,700")
    r = f["resumo"]
    p(r, 3 if f is QUIMICA else 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")
    p(r + 1, 2, "   5101"); p(r + 1, 11, "4.817,63".rjust(12)); p(r + 1, 24, "VENDA NO ESTADO".ljust(22))
    p(r + 1, 49, "578,12".rjust(12)); p(r + 1, 66, "12,00")
    if vencimento is not None:
        p(56, 5, vencimento)
    p(57, f["ncm"], "A-02013000")
    if f is QUIMICA:
        p(62, 31, "Cliente: " + CLIENTE); p(62, 96, "Valor Total: 4.905,18")
    else:
        p(61, 30, "Cliente: " + CLIENTE); p(61, 95, "Valor Total: 4.905,18")
    p(62, 142, "007030", "expandido")


def produto(p, f, ln, i):
    p(ln, f["cod"], f"{1000 + i:>7}"); p(ln, f["desc"], f"CORTE {i:02d}")
    if f is QUIMICA:
        p(ln, 63, "A"); p(ln, 67, "000"); p(ln, 75, "KG"); p(ln, 82, "001".rjust(7))
        p(ln, 97, "8,2960".rjust(10)); p(ln, 112, "10,37".rjust(10)); p(ln, 135, "12"); p(ln, 142, "0"); p(ln, 150, "0,00")
    else:
        p(ln, 58, "1,25".rjust(6)); p(ln, 70, "A"); p(ln, 75, "000"); p(ln, 81, "KG"); p(ln, 87, "001".rjust(7))
        p(ln, 100, "8,2960".rjust(10)); p(ln, 120, "10,37".rjust(10)); p(ln, 136, "12,0"); p(ln, 142, "0,0")
        p(ln, 150, "0,00".rjust(8))


def so_codigo(p, f, ln, i):
    p(ln, f["cod"], f"{1000 + i:>7}"); p(ln, f["desc"], f"CORTE {i:02d}")


def itens(f, n, vencimento=None):
    """n one-line items of 10,37: a full first page carries the rest on."""
    d = Doc(66, 166); p = d.put
    cabecalho(p, f)
    cap = f["cap"]
    for i in range(1, min(n, cap) + 1):
        produto(p, f, 19 + i, i)
    if n > cap:
        p(20 + cap, 28, "A TRANSPORTAR....    " + money(10.37 * cap))
        anula(p, f)
        d.new(); p = d.put
        cabecalho(p, f)
        p(f["reinicio"] + 1, 10, "DE TRANSPORTE .....  " + money(10.37 * cap))
        for i in range(cap + 1, n + 1):
            produto(p, f, f["reinicio"] + 2 + i - cap - 1, i)
    final(p, f, vencimento)
    return d.text()


def quebra_antes_de_produto():
    """Twelve text lines fill the first page; the product after them opens the
    second at row 21 and the carry-in follows it."""
    f = FREZZO
    d = Doc(66, 166); p = d.put
    cabecalho(p, f)
    for i in range(1, 13):
        so_codigo(p, f, 19 + i, i)
    p(32, 28, "A TRANSPORTAR....    0,00")
    anula(p, f)
    d.new(); p = d.put
    cabecalho(p, f)
    produto(p, f, 21, 13)
    p(22, 10, "DE TRANSPORTE .....  10,37")
    final(p, f)
    return d.text()


def descricao_tres(i):
    return (f"CORTE {i:02d} PECA " * 9)[:120]


def paginas_alem_da_conta():
    """Twelve goods lines of three 40-character pieces: 36 lines need three
    breaks while the item count allows one; every break still starts a page.
    A piece that is a page's last line opens the next page, where it counts."""
    f = FREZZO
    d = Doc(66, 166); p = d.put
    pecas = lambda i, k: descricao_tres(i)[40 * k:40 * (k + 1)]

    def bens(p, i, ln, de=0, ate=3):
        if de == 0:
            produto(p, f, ln, i)
        for k in range(de, ate):
            p(ln + k - de, 12, pecas(i, k))

    cabecalho(p, f)
    for i in range(1, 4):
        bens(p, i, 17 + 3 * i)
    bens(p, 4, 29, 0, 2)                   # the third piece would be line 12
    p(31, 28, "A TRANSPORTAR....    " + money(4 * 10.37))
    anula(p, f)
    d.new(); p = d.put
    cabecalho(p, f)
    p(21, 10, "DE TRANSPORTE .....  " + money(4 * 10.37))
    bens(p, 4, 22, 2, 3)
    for i in range(5, 8):
        bens(p, i, 23 + 3 * (i - 5))
    bens(p, 8, 32, 0, 1)                   # eleven lines after the carry-in
    p(33, 28, "A TRANSPORTAR....    " + money(8 * 10.37))
    anula(p, f)
    d.new(); p = d.put
    cabecalho(p, f)
    p(21, 10, "DE TRANSPORTE .....  " + money(8 * 10.37))
    bens(p, 8, 22, 1, 3)
    for i in range(9, 11):
        bens(p, i, 24 + 3 * (i - 9))
    bens(p, 11, 30, 0, 2)
    p(32, 28, "A TRANSPORTAR....    " + money(11 * 10.37))
    anula(p, f)
    d.new(); p = d.put
    cabecalho(p, f)
    p(21, 10, "DE TRANSPORTE .....  " + money(11 * 10.37))
    bens(p, 11, 22, 2, 3)
    bens(p, 12, 23)
    final(p, f)
    return d.text()


def frezzocp(n):
    """The FrezzoCP form: its blocks lower, 10 lines on the first page, the
    district at 79 there and at 90 on a continuation page."""
    d = Doc(66, 166); p = d.put

    def cab(p, primeira):
        p(4, 144, "007030", "comp12"); p(8, 102, "XX", "comp12")
        p(14, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(14, 49, "5.101")
        p(17, 2, CLIENTE); p(17, 104, CNPJ); p(17, 148, "10/12/2026")
        p(19, 4, "RUA DAS PALMEIRAS 455"); p(19, 79 if primeira else 90, "CENTRO"); p(19, 124, "79002-100")
        p(19, 148, "11/12/2026")
        p(21, 4, "CAMPO GRANDE"); p(21, 66, "(67) 3321-4455"); p(21, 95, "MS"); p(21, 106, "13.456.789-0")

    def item(p, ln, i):
        p(ln, 2, f"{1000 + i:>7}"); p(ln, 12, f"CORTE {i:02d}"); p(ln, 72, "1,25".rjust(6)); p(ln, 83, "A")
        p(ln, 88, "000"); p(ln, 94, "KG"); p(ln, 99, "001".rjust(7)); p(ln, 119, "8,2960".rjust(10))
        p(ln, 145, "10,37".rjust(10)); p(ln, 156, "12,0")

    cab(p, True)
    for i in range(1, min(n, 10) + 1):
        item(p, 23 + i, i)
    if n > 10:
        p(34, 28, "A TRANSPORTAR....    " + money(10.37 * 10))
        for ln in (42, 44):
            for c in (12, 44, 80, 110, 138):
                p(ln, c, "******")
        p(47, 2, "*" * 16); p(47, 98, "**"); p(47, 102, "*" * 8); p(47, 128, "*" * 8)
        p(49, 2, "*" * 16); p(49, 82, "*" * 16); p(49, 120, "***"); p(49, 128, "*" * 9)
        p(51, 12, "***"); p(51, 20, "*****"); p(51, 116, "*" * 7); p(51, 142, "*" * 7)
        p(63, 144, "007030", "expandido")
        d.new(); p = d.put
        cab(p, False)
        p(25, 10, "DE TRANSPORTE .....  " + money(10.37 * 10))
        for i in range(11, n + 1):
            item(p, 26 + i - 11, i)
    p(42, 12, "4.817,63"); p(42, 44, "578,12"); p(42, 80, "0,00"); p(42, 110, "0,00"); p(42, 138, "4.817,63")
    p(44, 12, "87,55"); p(44, 44, "0,00"); p(44, 80, "0,00"); p(44, 110, "0,00"); p(44, 138, "4.905,18")
    p(47, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(47, 98, "2"); p(47, 102, "HTR4B17", "comp12"); p(47, 128, "52.318.467/0001-88")
    p(49, 2, "AV DUQUE DE CAXIAS 2210"); p(49, 82, "CAMPO GRANDE"); p(49, 120, "MS"); p(49, 128, "28.334.120-7")
    p(51, 12, "38"); p(51, 20, "CAIXAS"); p(51, 116, "1012,400"); p(51, 142, "988,700")
    p(53, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")
    p(54, 2, "   5101"); p(54, 11, "4.817,63".rjust(12)); p(54, 24, "VENDA NO ESTADO".ljust(22))
    p(54, 49, "578,12".rjust(12)); p(54, 66, "12,00")
    p(60, 2, "A-02013000")
    p(63, 144, "007030", "expandido")
    p(64, 30, "Cliente: " + CLIENTE); p(64, 95, "Valor Total: 4.905,18")
    return d.text()


if __name__ == "__main__":
    open("avulsa_frezzocp_10.txt", "w").write(frezzocp(10))
    open("avulsa_frezzocp_11.txt", "w").write(frezzocp(11))
    open("avulsa_frezzo_12.txt", "w").write(itens(FREZZO, 12))
    open("avulsa_frezzo_13.txt", "w").write(itens(FREZZO, 13))
    open("avulsa_frezzo_quebra_texto.txt", "w").write(quebra_antes_de_produto())
    open("avulsa_frezzo_paginas.txt", "w").write(paginas_alem_da_conta())
    open("avulsa_quimica_13.txt", "w").write(itens(QUIMICA, 13, "Data Vencimento: 09/01/2027"))
    open("avulsa_quimica_14.txt", "w").write(itens(QUIMICA, 14, "Data Vencimento: 09/01/2027"))
