#!/usr/bin/env python3
# Writes the expected page of the Carnoval stand-alone form for the test
# fixture (tests/layouts/NotaAvulsaHistoria.cpp and the titles of
# U_ImpressaoNotaAvulsaCarnovalTest.cpp), position by position from the
# form's print map. Run by hand when the fixture or the map changes.
from gera_avulsa import Doc, money

CLIENTE = "7301 - CASA DE CARNES BOM CORTE LTDA"
TITULOS = [("NA-1", "09/01/2027", 817.53), ("NA-2", "08/02/2027", 1203.17),
           ("NA-3", "10/03/2027", 977.41), ("NA-4", "09/04/2027", 640.08)]


def carnoval(n):
    d = Doc(100, 165); p = d.put
    p(4, 106, "007030", "comp12"); p(6, 108, "XX")
    p(14, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO"); p(14, 58, "5.101")
    p(18, 12, CLIENTE); p(18, 110, "11.222.333/0001-81"); p(18, 149, "10/12/2026")
    p(20, 149, "11/12/2026")
    p(21, 12, "RUA DAS PALMEIRAS 455"); p(21, 86, "CENTRO"); p(21, 120, "79002-100")
    p(23, 12, "CAMPO GRANDE"); p(23, 66, "(67) 3321-4455"); p(23, 97, "MS"); p(23, 104, "13.456.789-0")
    for (numero, venc, valor), c in zip(TITULOS, (59, 85, 113, 139)):
        p(26, c, numero.rjust(20)); p(28, c, venc.rjust(20)); p(29, c, money(valor).rjust(20))
    for i in range(1, n + 1):
        ln = 34 + i
        p(ln, 20, f"CORTE {i:02d}")
        p(ln, 11, f"{1000 + i:>7}"); p(ln, 79, "001".rjust(7)); p(ln, 91, "000"); p(ln, 99, "KG")
        p(ln, 109, "1,25".rjust(6)); p(ln, 124, "8,2960".rjust(10)); p(ln, 145, "10,37".rjust(10)); p(ln, 157, "12,0")
    p(61, 23, "4.817,63"); p(61, 52, "578,12"); p(61, 83, "0,00"); p(61, 111, "0,00"); p(61, 141, "4.817,63")
    p(64, 23, "87,55"); p(64, 52, "0,00"); p(64, 83, "0,00"); p(64, 111, "0,00"); p(64, 141, "4.905,18")
    p(68, 12, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(68, 99, "2"); p(68, 104, "HTR4B17", "comp12")
    p(68, 133, "52.318.467/0001-88")
    p(71, 12, "AV DUQUE DE CAXIAS 2210"); p(71, 87, "CAMPO GRANDE"); p(71, 127, "MS"); p(71, 133, "28.334.120-7")
    p(73, 15, "38"); p(73, 28, "CAIXAS"); p(73, 120, "1012,400"); p(73, 141, "988,700")
    p(78, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota")
    # the tax text runs under the amount, which is printed after it
    p(79, 98, "   5101"); p(79, 104, "4.817,63".rjust(12)); p(79, 117, "VENDA NO ESTADO".ljust(22))
    p(79, 135, "578,12".rjust(12)); p(79, 152, "12,00")
    p(85, 91, "A-02013000")
    return d.text()


if __name__ == "__main__":
    open("avulsa_carnoval_20.txt", "w").write(carnoval(20))
