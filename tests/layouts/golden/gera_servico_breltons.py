#!/usr/bin/env python3
# Writes the expected pages of the Breltons service-invoice form for the test
# fixture (tests/layouts/U_ImpressaoNotaSaidaAvulsaServicoBreltonsTest.cpp):
# invoice 4521 of 30 rows at 17,3857 (a second page under a repeated header),
# then invoice 4522 of a person, with a 169-character description at 2,5 kg, a
# row without quantity, a 200-character body note and no ISS row. Position by
# position from the form's print map. Run by hand when the fixture or the map
# changes; the tests only read its output.
import os
from decimal import Decimal, ROUND_HALF_UP

from gera_calfora import Page

def money(v):
    q = Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    s = f"{q:,.2f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

def qty(v):
    # "00#.###": at least three integer digits, up to three decimals, no trailing zeros.
    q = Decimal(v).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP)
    inteiro, _, dec = f"{q:f}".partition('.')
    dec = dec.rstrip('0')
    return inteiro.zfill(3) + (',' + dec if dec else '')

UNIT_A = Decimal("17.3857")
def qty_a(i):
    return Decimal(i) + Decimal("0.125")
def total_a(i):
    return (qty_a(i) * UNIT_A).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)

DESC_LONG = ("INSPECAO SANITARIA E EMISSAO DE CERTIFICADOS DO SERVICO DE INSPECAO FEDERAL, LOTE 26"
             "01, COM ACOMPANHAMENTO VETERINARIO DO ABATE E LAUDOS DE TEMPERATURA DAS CAMARAS FRIA" "S")
assert len(DESC_LONG) == 169
NOTE = ("SERVICOS PRESTADOS CONFORME CONTRATO 118/2026 DE ABATE, DESOSSA E ARMAZENAGEM FRIGORIFICADA. "
        "ISS RECOLHIDO NO MUNICIPIO DE ARAGUAINA, PAGAMENTO EM CONTA CORRENTE ATE O DIA 10 DO MES SEGUINTE SEM JUROS")
assert len(NOTE) == 200

N = "normal"

def header(p, numero, nome, endereco, cidade, documento, inscricao):
    p.put(13, 2, "PRESTACAO DE SERVICO".ljust(30), N)
    p.put(13, 42, "5933", N)
    p.put(13, 60, "10/12/2026", N)
    p.put(13, 140, numero, "comp17")
    p.put(16, 13, nome, N)
    p.put(17, 13, endereco, N)
    p.put(17, 100, cidade, N)
    p.put(17, 150, "TO", N)
    p.put(18, 13, documento, N)
    p.put(18, 75, inscricao, N)

def header_a(p):
    header(p, "4521", "98001 - AGROPECUARIA RIO CLARO", "RUA 7 45", "PALMAS", "11.222.333/0001-81", "29.123.456-7")

def item(p, L, codigo, quantidade, desc, unit, total):
    p.put(L, 1, codigo.rjust(7), N)
    if quantidade:
        p.put(L, 20, qty(quantidade).rjust(7), N)
    p.put(L, 31, desc[:84].strip(' ').ljust(84), N)
    for k in range(1, 4):
        if len(desc) > 84 * k:
            L += 1
            p.put(L, 31, desc[84 * k:84 * (k + 1)], N)
    p.put(L, 124, money(unit).rjust(10), N)
    p.put(L, 150, money(total).rjust(10), N)
    return L + 1

def pages():
    p1, p2, p3 = (Page(64, 165) for _ in range(3))
    header_a(p1)
    header_a(p2)
    total = Decimal(0)
    for i in range(1, 31):
        page, L = (p1, 21 + i) if i <= 24 else (p2, 21 + i - 24)
        item(page, L, f"{7300 + i:06d}", qty_a(i), f"SERVICO DE ABATE LOTE {2600 + i}", UNIT_A, total_a(i))
        total += total_a(i)
    iss = (total * Decimal("0.035")).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    p2.put(54, 30, money(total).rjust(7), N)
    p2.put(54, 48, qty("3.5").rjust(7), N)
    p2.put(54, 79, money(iss).rjust(10), N)
    p2.put(54, 150, money(total).rjust(10), N)

    header(p3, "4522", "98002 - JOAO PEREIRA DA SILVA", "AV GOIAS 1200", "ARAGUAINA", "123.456.789-01", "ISENTO")
    L = item(p3, 22, "000073", Decimal("2.5"), DESC_LONG, Decimal("0.9137"), Decimal("2.28"))
    item(p3, L, "001204", 0, "TAXA DE INSPECAO", Decimal("43.5743"), Decimal("43.57"))
    p3.put(47, 2, NOTE[:140].strip())
    p3.put(48, 2, NOTE[140:])
    p3.put(54, 30, money(0).rjust(7), N)
    p3.put(54, 48, qty(0).rjust(7), N)
    p3.put(54, 79, money(0).rjust(10), N)
    p3.put(54, 150, money("45.85").rjust(10), N)
    out = ""
    for n, p in enumerate((p1, p2, p3), 1):
        out += p.text().replace("=== page 1\n", f"=== page {n}\n", 1)
    return out, total, iss

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    texto, total, iss = pages()
    with open(os.path.join(here, "servico_breltons_2_notas.txt"), "w") as out:
        out.write(texto)
    print("invoice 4521:", total, "ISS", iss)
