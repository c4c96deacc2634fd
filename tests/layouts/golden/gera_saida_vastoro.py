#!/usr/bin/env python3
# Writes the expected sheets of the Vastoro outgoing form for the test fixture
# (tests/layouts/NotaSaidaHistoria.cpp and U_ImpressaoNotaSaidaVastoroTest.cpp:
# company 5, customer 901, twenty items of 10,25 kg at 13,457 and the load's
# seal, three titles), position by position from the form's print map. Run by
# hand when the fixture or the map changes; the tests only read its output.
import os
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP

from gera_avulsa import money
from gera_avulsa_aurelca import Doc


def m(v, places=2, grouped=True):
    return money(Decimal(v).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP), grouped, places)


def m10(v):
    return m(v).rjust(10)


ROWS = 20
ROW = (Decimal("10.25") * Decimal("13.457")).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
PRODUTOS = ROW * ROWS
TOTAL = PRODUTOS + Decimal("17.37")
BASE = 200 * ROWS
NUM = "004711"


def cabecalho(p):
    p(4, 110, "XX"); p(4, 155, NUM)
    p(11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:40]); p(11, 62, "5.101")
    p(15, 2, "MERCADO BOA CARNE LTDA"); p(15, 110, "11.222.333/0001-81"); p(15, 151, "10/12/2026")
    p(17, 2, "RUA DAS FLORES 120"); p(17, 90, "CENTRO"); p(17, 130, "13010-000"); p(17, 151, "11/12/2026")
    p(20, 2, "CAMPINAS"); p(20, 103, "SP"); p(20, 115, "244.123.456.119"); p(20, 152, "14:30:00")


def rodape(p):
    p(90, 80, "BOA CARNE"); p(90, 132, "ABC1D23"); p(90, 151, NUM)


def doc():
    d = Doc(96, 175, cpi=20)  # the form's default pitch is 20 cpi
    p = d.put
    cabecalho(p)
    for n, v in enumerate(["922.43", "922.43", "922.44"]):
        line, right = 25 + n // 2, n % 2 == 1
        p(line, 120 if right else 52, m10(v))
        p(line, 149 if right else 90, (date(2026, 12, 10) + timedelta(days=14 * (n + 1))).strftime("%d/%m/%Y"))
    for k in range(ROWS):
        L = 32 + k
        p(L, 1, str(1001 + k).rjust(5))
        p(L, 11, f"CORTE BOVINO {k + 1}"[:27])
        p(L, 69, "10,250".rjust(12))
        p(L, 87, f"C{k % 9 + 1}")
        p(L, 93, "000")
        p(L, 100, "KG")
        p(L, 103, "2,000".rjust(12))
        p(L, 122, m("13.457").rjust(9))
        p(L, 145, m10(ROW))
        p(L, 160, "12")
    p(52, 8, "A TRANSPORTAR" + "." * 43, "comp12")
    p(52, 66, m(PRODUTOS).rjust(9), "comp12")
    for line in (60, 63):
        for col in (3, 40, 77, 115, 145):
            p(line, col, "*" * 10)
    p(67, 3, "*" * 20); p(67, 89, "**"); p(67, 105, "*" * 10); p(67, 124, "**"); p(67, 135, "*" * 10)
    p(69, 3, "*" * 20); p(69, 75, "*" * 20); p(69, 124, "**"); p(69, 135, "*" * 10)
    p(72, 3, "**")
    for col in (30, 45, 75, 105, 150):
        p(72, col, "*" * 10)
    p(89, 153, "01 / 02")
    rodape(p)

    d.new()
    cabecalho(p)
    p(32, 8, "DE TRANSPORTE" + "." * 43, "comp12")
    p(32, 65, m10(PRODUTOS), "comp12")
    p(33, 11, "NUMERO DO LACRE..........:  778899")
    p(60, 3, m10(BASE)); p(60, 40, m10(Decimal(BASE) * Decimal("0.12"))); p(60, 145, m10(PRODUTOS))
    p(63, 3, "0,00".rjust(10)); p(63, 40, m10(0)); p(63, 110, m10(0)); p(63, 145, m10(TOTAL))
    p(67, 2, "TRANSPORTES RAPIDO LTDA"); p(67, 89, "1"); p(67, 105, "ABC1D23"); p(67, 135, "22.333.444/0001-55")
    p(69, 2, "AV BRASIL 900"); p(69, 75, "JUNDIAI"); p(69, 124, "SP"); p(69, 135, "407.000.111.222")
    p(72, 6, str(ROWS)); p(72, 30, "CAIXAS"); p(72, 50, "FREZZO")
    p(72, 150, m(Decimal("10.25") * ROWS).rjust(10))
    p(89, 153, "02 / 02")
    rodape(p)
    # Eight of the nine classifications, one a line from 78 as the invoice has two sheets.
    for k in range(8):
        p(78 + k, 2, f"C{k + 1}-0201100{k + 1}")
    return d.text()


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "saida_vastoro_21.txt"), "w") as out:
        out.write(doc())
