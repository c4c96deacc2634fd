#!/usr/bin/env python3
# Writes the expected pages of the Ombrel and Vitamor stand-alone forms for
# the test fixture (tests/layouts/NotaAvulsaHistoria.cpp and the rows of
# U_ImpressaoNotaAvulsaOmbrelTest.cpp / U_ImpressaoNotaAvulsaVitamorTest.cpp),
# position by position from each form's print map. Run by hand when the
# fixture or a map changes; the tests only read its output.
from gera_avulsa import Doc, money

CLIENTE = "7301 - CASA DE CARNES BOM CORTE LTDA"
CNPJ = "11.222.333/0001-81"
NATUREZA = "VENDA DE PRODUCAO DO ESTABELECIMENTO"


# --- Ombrel (the page the caller's component holds, widened to 69 x 165) ---

def ombrel_cabecalho(p, numero, xx):
    p(7, 148, numero, "expandido")
    if xx:
        p(8, 105, "XX")
    p(14, 5, NATUREZA[:40], "comp17"); p(14, 48, "5101")
    p(17, 5, CLIENTE); p(17, 115, CNPJ); p(17, 150, "10/12/2026")
    p(19, 5, "RUA DAS PALMEIRAS 455"); p(19, 85, "CENTRO"); p(19, 128, "79002-100"); p(19, 150, "11/12/2026")
    p(21, 5, "CAMPO GRANDE"); p(21, 70, "(67) 3321-4455"); p(21, 98, "MS"); p(21, 120, "13.456.789-0")


def ombrel_item(p, ln, i):
    # TO_CHAR(code, '9999999') keeps a place for the sign: eight characters
    p(ln, 5, f"{1000 + i:>8}"); p(ln, 15, f"CORTE {i:02d}")
    p(ln, 77, "1,250".rjust(12)); p(ln, 92, "000"); p(ln, 97, "KG"); p(ln, 105, "001".rjust(7))
    p(ln, 121, "8,30".rjust(10)); p(ln, 147, "10,37".rjust(10)); p(ln, 159, "12,00")


def ombrel_anula(p, numero):
    for ln in (45, 47):
        for c in (26, 60, 90, 120, 148):
            p(ln, c, "******")
    p(50, 9, "*" * 16); p(50, 94, "**"); p(50, 103, "*" * 8); p(50, 138, "*" * 8)
    p(52, 9, "*" * 16); p(52, 79, "*" * 16); p(52, 122, "***"); p(52, 138, "*" * 9)
    p(54, 20, "***"); p(54, 34, "*****"); p(54, 130, "*" * 7); p(54, 152, "*" * 7)
    p(68, 107, numero, "expandido")


def ombrel_final(p, numero):
    p(45, 26, "4.817,63"); p(45, 60, "578,12"); p(45, 85, "0,00"); p(45, 120, "0,00"); p(45, 148, "4.817,63")
    p(47, 26, "87,55"); p(47, 60, "0,00"); p(47, 85, "0,00"); p(47, 120, "0,00"); p(47, 148, "4.905,18")
    p(50, 9, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(50, 94, "2"); p(50, 103, "HTR4B17", "comp12")
    p(50, 138, "52.318.467/0001-88")
    p(52, 9, "AV DUQUE DE CAXIAS 2210"); p(52, 79, "CAMPO GRANDE"); p(52, 122, "MS"); p(52, 138, "28.334.120-7")
    p(54, 20, "38"); p(54, 34, "CAIXAS"); p(54, 130, "1012,400"); p(54, 152, "988,700")
    p(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota")
    p(58, 10, "   5101"); p(58, 19, "4.817,63".rjust(12)); p(58, 32, "VENDA NO ESTADO".ljust(22))
    p(58, 57, "578,12".rjust(12)); p(58, 74, "12,00")
    p(62, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")
    p(68, 107, numero, "expandido")


def ombrel(n, numero="007030"):
    """n one-line items of 10,37 under "XX": 14 fit the first page, the rest
    carry on from row 28 after the carry-in on row 27."""
    d = Doc(69, 165); p = d.put
    ombrel_cabecalho(p, numero, True)
    for i in range(1, min(n, 14) + 1):
        ombrel_item(p, 27 + i, i)
    if n > 14:
        p(42, 28, "A TRANSPORTAR....    " + money(10.37 * 14))
        ombrel_anula(p, numero)
        d.new(); p = d.put
        ombrel_cabecalho(p, numero, True)
        p(27, 10, "DE TRANSPORTE .....  " + money(10.37 * 14))
        for i in range(15, n + 1):
            ombrel_item(p, 28 + i - 15, i)
    ombrel_final(p, numero)
    return d.text()


# --- Vitamor (66 x 140) ---

TITULOS = [("7030-1", "28/12/2026", 1226.30), ("7030-2", "04/01/2027", 1226.29),
           ("7030-3", "11/01/2027", 1226.29), ("7030-4", "18/01/2027", 1226.30),
           ("7030-5", "25/01/2027", 0.01)]


def vitamor_cabecalho(p, primeira):
    p(2, 90, "X"); p(3, 124, "7030")
    p(7, 2, NATUREZA[:25] if primeira else NATUREZA[:30]); p(7, 47, "5101")
    p(10, 2, "CASA DE CARNES BOM CORTE LTDA"); p(10, 90, CNPJ); p(10, 125, "10/12/2026")
    p(12, 2, "RUA DAS PALMEIRAS 455"); p(12, 65, "CENTRO"); p(12, 104, "79002-100"); p(12, 125, "11/12/2026")
    p(14, 2, "CAMPO GRANDE"); p(14, 84, "MS"); p(14, 90, "13.456.789-0"); p(14, 126, "09:15:42")


def vitamor_titulos(p, titulos):
    ln = 17
    for k, (numero, venc, valor) in enumerate(titulos):
        if k > 0 and k % 2 == 0:
            ln += 1
        c = (2, 24, 44) if k % 2 == 0 else (70, 89, 108)
        p(ln, c[0], numero); p(ln, c[1], venc); p(ln, c[2], money(valor).rjust(21))


def vitamor_item(p, ln, i):
    p(ln, 1, f"{1000 + i:>8}"); p(ln, 10, f"CORTE {i:02d}"); p(ln, 62, "A"); p(ln, 67, "000"); p(ln, 74, "KG")
    p(ln, 84, "1,00".rjust(6)); p(ln, 95, "8,296".rjust(12)); p(ln, 115, "10,37".rjust(14)); p(ln, 132, "12%".rjust(5))


def vitamor_anula(p):
    for ln in (42, 44):
        for c in (14, 40, 63, 93, 123):
            p(ln, c, "******")
    p(47, 6, "*" * 16); p(47, 82, "***"); p(47, 87, "*" * 8); p(47, 102, "***"); p(47, 114, "*" * 8)
    p(49, 6, "*" * 16); p(49, 65, "*" * 16); p(49, 102, "***"); p(49, 114, "*" * 9)
    p(51, 6, "***"); p(51, 28, "*****"); p(51, 103, "*" * 7); p(51, 127, "*" * 7)
    p(63, 124, "7030")


def vitamor_final(p):
    p(42, 10, "4.817,63".rjust(15)); p(42, 35, "578,12".rjust(15)); p(42, 72, "0,00"); p(42, 99, "0,00")
    p(42, 114, "4.817,63".rjust(21))
    p(44, 10, "87,55".rjust(15)); p(44, 72, "0,00"); p(44, 91, "0,00".rjust(12)); p(44, 114, "4.905,18".rjust(21))
    p(47, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(47, 81, "2"); p(47, 85, "HTR4B17"); p(47, 107, "52.318.467/0001-88")
    p(49, 2, "AV DUQUE DE CAXIAS 2210"); p(49, 64, "CAMPO GRANDE"); p(49, 101, "MS"); p(49, 107, "28.334.120-7")
    p(51, 4, "38"); p(51, 21, "CAIXAS"); p(51, 103, "1.012,400".rjust(9)); p(51, 126, "988,700".rjust(9))
    p(63, 124, "7030")


def vitamor(n):
    """n one-line items of 10,37 and five titles over a month end: 14 lines
    fit the first page; the 15th carries on to row 21 after row 20's carry-in."""
    d = Doc(66, 140); p = d.put
    vitamor_cabecalho(p, True)
    vitamor_titulos(p, TITULOS)
    for i in range(1, min(n, 14) + 1):
        vitamor_item(p, 20 + i, i)
    if n > 14:
        p(36, 28, "A TRANSPORTAR....    " + money(10.37 * 14))
        vitamor_anula(p)
        d.new(); p = d.put
        vitamor_cabecalho(p, False)
        p(20, 10, "DE TRANSPORTE .....  " + money(10.37 * 14))
        for i in range(15, n + 1):
            vitamor_item(p, 21 + i - 15, i)
    vitamor_final(p)
    return d.text()


NOTA80 = "ICMS DIFERIDO CONFORME O REGULAMENTO DO ESTADO - PRODUTO DESTINADO A INDUSTRIAS."
assert len(NOTA80) == 80


def vitamor_nota():
    """Two items and a note of 80 characters: the items on rows 21 and 22,
    row 23 blank, the note's 55 and 25 characters on rows 24 and 25 (17 cpi)."""
    d = Doc(66, 140); p = d.put
    vitamor_cabecalho(p, True)
    vitamor_titulos(p, TITULOS)
    vitamor_item(p, 21, 1); vitamor_item(p, 22, 2)
    p(24, 7, NOTA80[:55], "comp17"); p(25, 7, NOTA80[55:], "comp17")
    vitamor_final(p)
    return d.text()


if __name__ == "__main__":
    for n in (14, 15):
        open(f"avulsa_ombrel_{n}.txt", "w").write(ombrel(n))
        open(f"avulsa_vitamor_{n}.txt", "w").write(vitamor(n))
    open("avulsa_vitamor_nota.txt", "w").write(vitamor_nota())
