#!/usr/bin/env python3
# Writes the expected page of the Ribandra outgoing form for the test fixture
# (tests/layouts/NotaSaidaHistoria.cpp: company 5, customer 901, three rows of
# one 10,25 kg batch at 13,457; the company's base percentage 0, so the ICMS
# summary), position by position from the form's print map. Run by hand when
# the fixture or the map changes; the tests only read its output.
import os
from decimal import Decimal, ROUND_HALF_UP

from gera_calfora import Page

def numero(v, casas):
    q = Decimal(v).quantize(Decimal(1).scaleb(-casas), rounding=ROUND_HALF_UP)
    s = f"{q:,.{casas}f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

PESO = Decimal("10.25")
PRECO = Decimal("13.457")
NUM = "001001"

def page():
    p = Page(66, 166)
    p.put(2, 61, "XX")
    p.put(2, 88, NUM)
    p.put(7, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:28])
    p.put(7, 31, "5101")
    p.put(10, 62, "11.222.333/0001-81")
    p.put(10, 86, "10/12/2026")
    p.put(12, 2, "RUA DAS FLORES 120")
    p.put(12, 53, "CENTRO")
    p.put(12, 73, "13010-000")
    p.put(12, 86, "11/12/2026")
    p.put(14, 2, "CAMPINAS")
    p.put(14, 57, "SP")
    p.put(14, 62, "244.123.456.119")
    for k in range(3):
        L = 23 + k
        p.put(L, 1, f"{1001 + k}".rjust(5))
        p.put(L, 7, f"CORTE BOVINO {k + 1}")
        p.put(L, 51, "000")
        p.put(L, 55, "KG")
        p.put(L, 57, "002".rjust(7))
        p.put(L, 65, numero(PESO, 2).rjust(6))
        p.put(L, 72, numero(PRECO, 2).rjust(8))
        p.put(L, 83, numero(PESO * PRECO, 2).rjust(10))
        p.put(L, 94, "12")
    p.put(34, 11, "MANTER RESFRIADO")  # fewer than ten rows
    for col, t in zip((14, 30, 55, 70, 82), ("600,00", "72,00", "0,00", "0,00", "413,80")):
        p.put(40, col, t)
    for col, t in zip((14, 30, 55, 70, 82), ("0,00", "0,00", "0,00", "0,00", "431,17")):
        p.put(42, col, t)
    p.put(45, 2, "TRANSPORTES RAPIDO LTDA")
    p.put(45, 57, "1")
    p.put(45, 59, "ABC1D23")
    p.put(45, 75, "22333444000155")
    p.put(47, 2, "AV BRASIL 900")
    p.put(47, 48, "JUNDIAI")
    p.put(47, 70, "SP")
    p.put(47, 75, "407.000.111.222")
    p.put(49, 10, "3")
    p.put(49, 20, "DIVERSOS")  # the last row's quantity is 2
    p.put(49, 67, numero("32.4", 3))
    p.put(49, 84, numero(PESO * 3, 3))
    p.put(51, 20, "Pedido No. - 5001")
    p.put(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq")
    p.put(53, 2, "5101".rjust(7))
    p.put(53, 10, numero(600, 2).rjust(12))
    p.put(53, 25, numero(72, 2).rjust(12))
    p.put(53, 39, numero(12, 2))
    p.put(61, 86, NUM)
    p.put(63, 20, "MERCADO BOA CARNE LTDA")
    p.put(63, 75, "R$ 431,17")
    return p.text()

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "saida_ribandra_3.txt"), "w") as out:
        out.write(page())
