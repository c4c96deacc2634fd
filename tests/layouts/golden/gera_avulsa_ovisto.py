#!/usr/bin/env python3
# Writes the expected pages of the Ovisto and Agrelon stand-alone forms for
# the test fixture (tests/layouts/NotaAvulsaHistoria.cpp and the rows of
# U_ImpressaoNotaAvulsaOvistoTest.cpp and U_ImpressaoNotaAvulsaAgrelonTest.cpp),
# position by position from the forms' print maps. Run by hand when the
# fixture or a map changes.
from gera_avulsa import money
from gera_avulsa_aurelca import Doc
from gera_avulsa_terralux import HORA, peso

NATUREZA = "VENDA DE PRODUCAO DO ESTABELECIMENTO"


def cabecalho(p, continua, o):
    """Rows of the header; `o` is the form's first row (1 Ovisto, 2 Agrelon)."""
    p(o, 63, "XX")
    if continua:
        p(o, 86, "007030")
        p(o + 5, 1, ("5101-" + NATUREZA)[:25])
    else:
        p(o + 5, 1, NATUREZA[:25])
    p(o + 5, 33, "5101")
    d = 85 if o == 1 else 86
    cols = (48, 73) if o == 1 else (48, 73)
    p(o + 8, 2, "CASA DE CARNES BOM CORTE LTDA"); p(o + 8, 63, "11.222.333/0001-81"); p(o + 8, d, "10/12/2026")
    p(o + 10, 2, "RUA DAS PALMEIRAS 455"); p(o + 10, cols[0], "CENTRO"); p(o + 10, cols[1], "79002-100")
    p(o + 10, d, "11/12/2026")
    p(o + 12, 2, "CAMPO GRANDE"); p(o + 12, 45, "(67) 3321-4455"); p(o + 12, 59, "MS")
    if not continua:
        p(o + 12, 63, "13.456.789-0")
        if o == 1:
            p(o + 12, 85, HORA)


def titulo(p, o):
    p(o + 15, 2, "7030-1"); p(o + 15, 17, "09/01/2027"); p(o + 15, 31, "817,53".rjust(15))


def produto(p, ln, i):
    p(ln, 1, f"{1000 + i:>5}"); p(ln, 48, "000"); p(ln, 52, "KG"); p(ln, 53, "001".rjust(7))
    p(ln, 65, "8,2960".rjust(8)); p(ln, 79, "10,37".rjust(10)); p(ln, 94, "12")
    p(ln, 7, f"CORTE {i:02d}")


def anula(p, o):
    a = o - 1  # Agrelon's rows are Ovisto's one lower
    if o == 1:  # Ovisto's ISS and service boxes
        p(35, 82, "*****"); p(37, 82, "*****")
    for c in (8, 24, 50, 70, 82):
        p(41 + a, c, "******"); p(43 + a, c, "******")
    p(46 + a, 4, "*" * 16); p(46 + a, 58, "***"); p(46 + a, 60, "*" * 8); p(46 + a, 75, "***")
    p(48 + a, 4, "*" * 16); p(48 + a, 48, "*" * 16); p(48 + a, 71, "***"); p(48 + a, 75, "*" * 9)
    p(50 + a, 10, "***"); p(50 + a, 20, "*****"); p(50 + a, 72, "*" * 7); p(50 + a, 85, "*" * 7)
    p(62 + a, 5, "7030")


def totais(p, o, produtos, servicos=None, iss=0.0):
    a = o - 1
    if servicos is not None:
        p(36, 82, money(iss)); p(38, 82, money(servicos))
    p(41 + a, 8, "4.817,63"); p(41 + a, 24, "578,12"); p(41 + a, 50, "0,00"); p(41 + a, 70, "0,00")
    p(41 + a, 82, money(produtos) if servicos is not None else "4.817,63")
    p(43 + a, 8, "87,55"); p(43 + a, 24, "0,00"); p(43 + a, 50, "0,00"); p(43 + a, 70, "0,00")
    p(43 + a, 82, "4.817,63" if servicos is not None else "4.905,18")
    p(46 + a, 4, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(46 + a, 58, "2"); p(46 + a, 60, "HTR4B17")
    p(46 + a, 75, "52.318.467/0001-88")
    p(48 + a, 4, "AV DUQUE DE CAXIAS 2210"); p(48 + a, 48, "CAMPO GRANDE"); p(48 + a, 71, "MS")
    p(48 + a, 75, "28.334.120-7")
    p(50 + a, 10, "38"); p(50 + a, 20, "CAIXAS"); p(50 + a, 72, peso(1012.4)); p(50 + a, 85, peso(988.7))


def produtos(n, o=1):
    """n one-line products: `cap` on the first page from row 20 + o, `cap` - 1
    on each further page after the carry-in; the break after a full page
    comes even after the last product (the boxes then stand on a page of
    their own)."""
    cap = 8 if o == 1 else 13
    primeira = 20 + o
    saida = 28 + o if o == 1 else 35
    servicos = 0.0 if o == 1 else None
    d = Doc(66, 166); p = d.put
    cabecalho(p, False, o); titulo(p, o)
    i, ln, na, reservada = 1, primeira, 0, 0
    while i <= n:
        produto(p, ln, i)
        na += 1; ln += 1
        if na >= cap - reservada and n > cap:
            p(ln, 28, "A TRANSPORTAR....    " + money(10.37 * i))
            anula(p, o)
            d.new(); p = d.put
            cabecalho(p, True, o)
            p(primeira, 1, "DE TRANSPORTE ..... " + money(10.37 * i))
            ln, na, reservada = primeira + 1, 0, 1
        i += 1
    totais(p, o, 10.37 * n, servicos)
    return d.text()


def servicos_seis():
    """Six one-row services, no product: five on rows 33 to 37, the break
    once the block passes row 37 (its carry-out on the product row), the
    sixth on row 35 after the carry-in."""
    d = Doc(66, 166); p = d.put
    cabecalho(p, False, 1); titulo(p, 1)
    for k in range(1, 6):
        p(32 + k, 2, f"SERVICO DE DESOSSA {k:02d}")
    p(21, 28, "A TRANSPORTAR....    " + money(123.45 * 5))
    anula(p, 1)
    d.new(); p = d.put
    cabecalho(p, True, 1)
    p(21, 1, "DE TRANSPORTE ..... " + money(123.45 * 5))
    p(35, 2, "SERVICO DE DESOSSA 06")
    totais(p, 1, 0, 123.45 * 6, 14.81)
    return d.text()


if __name__ == "__main__":
    for n in (8, 9, 15):
        open(f"avulsa_ovisto_{n}.txt", "w").write(produtos(n))
    open("avulsa_ovisto_servicos_6.txt", "w").write(servicos_seis())
    for n in (13, 14, 25):
        open(f"avulsa_agrelon_{n}.txt", "w").write(produtos(n, 2))
