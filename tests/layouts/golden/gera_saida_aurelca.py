#!/usr/bin/env python3
# Writes the expected sheets of the Aurelca outgoing form for the test fixture
# (tests/layouts/NotaSaidaHistoria.cpp and U_ImpressaoNotaSaidaAurelcaTest.cpp:
# company 5, customer 901, eleven items of 10,25 kg at 13,457 and the load's
# seal, four titles, a 250-character group observation), position by position
# from the form's print map. Run by hand when the fixture or the map changes;
# the tests only read its output.
import os
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP

from gera_avulsa import money
from gera_avulsa_aurelca import Doc


def m(v, places=2, grouped=True):
    return money(Decimal(v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), grouped, places)


def m10(v):
    return m(v).rjust(10)


ROWS = 11
ROW = Decimal("10.25") * Decimal("13.457")  # 137,93425
ROW2 = ROW.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
PRODUTOS = ROW2 * ROWS
FRETE = Decimal("17.37")
TOTAL = PRODUTOS + FRETE
BASE = 200 * ROWS
NUM = "004711"
OBS = ("ICMS DIFERIDO CONFORME ART. 313 DO RICMS SP " + "ABCDEFGHIJ" * 25)[:250]
CAT = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"
SHEETS = 2


def cabecalho(p, primeira):
    p(6, 52, "XX"); p(6, 70, NUM, "expandido")
    p(11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:40], "comp17"); p(11, 28, "5.101", "comp20")
    p(14, 2, "MERCADO BOA CARNE LTDA", "comp17"); p(14, 53, "11.222.333/0001-81"); p(14, 73, "10/12/2026")
    p(16, 2, "RUA DAS FLORES 120", "comp17"); p(16, 49, "CENTRO", "comp17"); p(16, 62, "13010-000")
    p(16, 73, "11/12/2026")
    p(18, 2, "CAMPINAS"); p(18, 49, "SP"); p(18, 53, "244.123.456.119")
    if primeira:
        p(18, 74, "14:30:00")
        p(19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. SF-20931")


def canhoto(p):
    p(69, 24, "MERCADO BOA CARNE LTDA", "comp17")
    p(69, 57, m(TOTAL, grouped=False).rjust(10))
    p(69, 71, NUM, "expandido")


def doc():
    d = Doc(72, 83)
    p = d.put
    cabecalho(p, True)
    # Four titles every 14 days, three a line; the second line's first value in the shorter mask.
    for n, v in enumerate(["380.11", "380.11", "380.11", "380.12"]):
        line, slot = 21 + n // 3, n % 3
        p(line, (8, 34, 60)[slot], (date(2026, 12, 10) + timedelta(days=14 * (n + 1))).strftime("%d/%m/%Y"))
        p(line, (19, 45, 71)[slot], m(v).rjust(10))
    for k in range(ROWS):
        L = 25 + k
        p(L, 2, str(1001 + k).rjust(5), "comp12")
        p(L, 8, f"CORTE BOVINO {k + 1}"[:20] + " - 002", "comp12")
        p(L, 31, "5101", "comp12")
        p(L, 36, f"C{k % 9 + 1}", "comp12")
        p(L, 40, "000", "comp12")
        # Price, weight, unit: in this order no padding blank covers a printed character.
        p(L, 55, m(Decimal("13.457")).rjust(9), "comp12")
        p(L, 45, "10,250".rjust(12), "comp12")  # the weight of a "KG" row
        p(L, 44, "KG", "comp12")
        p(L, 65, m10(ROW2), "comp12")
        p(L, 76, "12", "comp12")
    # The break after the eleventh row.
    p(36, 8, "A TRANSPORTAR" + "." * 43, "comp12")
    p(36, 66, m(PRODUTOS).rjust(9), "comp12")
    p(37, 8, CAT, "comp12")
    for line in (47, 49):
        for col in (2, 20, 36, 50, 67):
            p(line, col, "*" * 10)
    p(52, 2, "*" * 20); p(52, 53, "*" * 10); p(52, 63, "**"); p(52, 67, "*" * 10)
    p(54, 2, "*" * 20); p(54, 44, "*" * 20); p(54, 63, "**"); p(54, 67, "*" * 10)
    p(56, 2, "**")
    for col in (15, 33, 44, 57, 71):
        p(56, col, "*" * 10)
    p(65, 13, f"Folha 01 / {SHEETS:02d} - Continua...")
    canhoto(p)

    d.new()
    cabecalho(p, False)
    p(25, 8, "DE TRANSPORTE" + "." * 43, "comp12")
    p(25, 65, m10(PRODUTOS), "comp12")
    p(26, 8, "NUMERO DO LACRE..........:  778899", "comp12")
    # No reduced base; the products differ from the ICMS base, so the
    # observation prints in three pieces of 70, the rest left out.
    for i in range(3):
        p(60 + i, 2, OBS[70 * i:70 * (i + 1)], "comp17")
    p(37, 8, CAT)
    p(47, 3, m10(BASE)); p(47, 20, m10(Decimal(BASE) * Decimal("0.12"))); p(47, 70, m10(PRODUTOS))
    p(49, 3, "0,00".rjust(10)); p(49, 36, m10(0)); p(49, 50, m10(0)); p(49, 70, m10(TOTAL))
    p(52, 2, "TRANSPORTES RAPIDO LTDA"); p(52, 50, "1"); p(52, 53, "ABC1D23", "comp12")
    p(52, 65, "22.333.444/0001-55")
    p(54, 2, "AV BRASIL 900"); p(54, 44, "JUNDIAI"); p(54, 63, "SP"); p(54, 66, "407.000.111.222")
    p(56, 6, str(ROWS)); p(56, 19, "CAIXAS"); p(56, 33, "FREZZO")
    p(56, 70, m(Decimal("10.25") * ROWS).rjust(10))
    p(57, 13, "Vendedor: JOAO VENDAS1932114455", "comp17")
    p(58, 7, "5001", "comp17"); p(58, 28, "31", "comp17"); p(58, 35, "Seq.001")
    p(65, 13, f"Folha {SHEETS:02d} / {SHEETS:02d}")
    # Eight of the nine classifications, four a line, a line below the
    # observations as the invoice has two sheets.
    for k in range(8):
        p(64 + k // 4, 2 + (k % 4) * 16, f"C{k + 1}-0201100{k + 1}", "comp17")
    canhoto(p)
    return d.text()


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "saida_aurelca_12.txt"), "w") as out:
        out.write(doc())
