#!/usr/bin/env python3
# Writes the expected pages of the Camdrel outgoing forms for the test fixture
# (tests/layouts/NotaSaidaHistoria.cpp: company 5, customer 901, carrier 1,
# rows of 10,25 kg at 13,457), position by position from the form's print
# map. Run by hand when the fixture or the map changes; the tests only read
# its output.
#  - saida_camdrel_21.txt: 21 product rows on the first form, the twentieth
#    closing page 1 with the carried total and the asterisk boxes;
#  - saida_camdrelnovo_rural.txt: the later form, an invoice of a rural
#    property with 10 products (two ICMS groups with observations), four
#    discounts and the order reference "S/N", which prints no reference line.
import os
from decimal import Decimal, ROUND_HALF_UP

from gera_calfora import Page

def numero(v, casas):
    q = Decimal(v).quantize(Decimal(1).scaleb(-casas), rounding=ROUND_HALF_UP)
    s = f"{q:,.{casas}f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

def money(v):
    # "###,###,##0.00"
    return numero(v, 2)

def peso4(v):
    # "##0.000#": three decimals at least, a fourth when it is not 0.
    q = Decimal(v).quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)
    s = f"{q:f}"
    if s.endswith('0'):
        s = s[:-1]
    return s.replace('.', ',')

def peso3(v):
    # "#,##0.000"
    return numero(v, 3)

PESO = Decimal("10.25")
PRECO = Decimal("13.457")
LINHA = (PESO * PRECO).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)  # 137,93
COLS = 137

def pages_text(pages):
    out = ""
    for n, p in enumerate(pages, 1):
        out += p.text().replace("=== page 1\n", f"=== page {n}\n", 1)
    return out

def cabecalho(p, numero, doc, cliente, endereco, bairro, cep, cidade, fone, uf, inscricao):
    p.put(3, 130, numero)
    p.put(3, 104, "X")
    p.put(8, 24, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:25])
    p.put(8, 50, "5101")
    p.put(11, 24, cliente)
    p.put(11, 101, doc)
    p.put(11, 126, "10/12/2026")
    p.put(13, 24, endereco)
    p.put(13, 81, bairro)
    p.put(13, 109, cep)
    p.put(13, 126, "11/12/2026")
    p.put(15, 24, cidade)
    if fone:
        p.put(15, 75, fone)
    p.put(15, 92, uf)
    p.put(15, 102, inscricao)

def produto(p, L, k, novo, grupo=None):
    if grupo:
        p.put(L, 20, grupo)
    p.put(L, 24, str(1000 + k).rjust(7))
    p.put(L, 33, f"CORTE BOVINO {k}"[:25])
    p.put(L, 60, "2".rjust(3))
    p.put(L, 65, "PC")
    if novo:
        p.put(L, 88, "KG")
        p.put(L, 89, peso4(PESO).rjust(10))
        p.put(L, 96, money(PRECO).rjust(10))
        p.put(L, 111, money(LINHA).rjust(11))
        p.put(L, 123, "0%".rjust(3))
        p.put(L, 127, "0%".rjust(3))
        p.put(L, 129, money(0).rjust(9))
    else:
        p.put(L, 93, "KG")
        p.put(L, 95, peso4(PESO).rjust(10))
        p.put(L, 107, money(PRECO).rjust(10))
        p.put(L, 122, money(LINHA).rjust(11))
        p.put(L, 133, "0%".rjust(5))

def rodape(p, numero, referencia):
    if referencia is not None:
        p.put(51, 55, "Ref. Pedido Nº " + referencia)
    p.put(53, 78, "CODIGO DO POSTO FISCAL: ")
    # 59/78 REPRESENTANTE_FANTASIA: the fixture's orders have no representative.
    p.put(64, 124, numero)

def anulados(p, pedido):
    for c in (24, 52, 72, 94, 115):
        p.put(41, c, "******")
    for c in (24, 52, 94, 115):
        p.put(43, c, "******")
    p.put(46, 24, "*" * 16)
    p.put(46, 95, "*" * 7)
    p.put(46, 114, "*" * 8)
    p.put(48, 24, "*" * 16)
    p.put(48, 81, "*" * 7)
    p.put(48, 114, "*" * 9)
    p.put(50, 30, "***")
    p.put(50, 46, "*****")
    p.put(50, 64, "DIVERSAS")
    p.put(50, 83, pedido)
    p.put(50, 102, "*" * 7)
    p.put(50, 119, "*" * 7)

def totais(p, total, produtos, volumes, pedido):
    p.put(41, 24, money(total).rjust(15))
    p.put(41, 41, money(total * Decimal("0.12")).rjust(15))
    p.put(41, 72, money(0).rjust(15))
    p.put(41, 94, money(0).rjust(15))
    p.put(41, 105, money(produtos).rjust(21))
    p.put(43, 24, money(0).rjust(15))
    p.put(43, 52, "0,00")
    p.put(43, 94, "0,00")
    p.put(43, 105, money(total).rjust(21))
    p.put(46, 24, "TRANSPORTES RAPIDO LTDA")
    p.put(46, 91, "1")
    p.put(46, 95, "ABC1D23")
    p.put(46, 109, "SP")
    p.put(46, 114, "22333444000155")
    p.put(48, 24, "AV BRASIL 900")
    p.put(48, 81, "JUNDIAI")
    p.put(48, 114, "407.000.111.222")
    p.put(50, 30, str(volumes))
    p.put(50, 46, "CAIXAS")
    p.put(50, 64, "DIVERSAS")
    p.put(50, 83, pedido)
    p.put(50, 102, peso3(Decimal("10.5") * volumes).rjust(9))
    p.put(50, 119, peso3(Decimal(10) * volumes).rjust(9))

def camdrel_21():
    p1, p2 = Page(68, COLS), Page(68, COLS)
    args = ("1001", "11.222.333/0001-81", "901- MERCADO BOA CARNE LTDA", "RUA DAS FLORES 120", "CENTRO",
            "13010-000", "CAMPINAS", None, "SP", "244.123.456.119")
    cabecalho(p1, *args)
    for k in range(1, 21):
        produto(p1, 18 + k, k, False)
    carregado = LINHA * 20
    p1.put(39, 32, "A TRANSPORTAR....    " + money(carregado))
    anulados(p1, "5001")
    rodape(p1, "1001", "")
    cabecalho(p2, *args)
    p2.put(19, 32, "DE TRANSPORTE .....  " + money(carregado))
    produto(p2, 20, 1, False)
    totais(p2, Decimal(4200), Decimal(4200), 21, "5001")
    rodape(p2, "1001", "")
    return pages_text([p1, p2])

# Discounts of the later form's case, as the test writes them.
DESCONTOS = [("DESCONTO PROMOCIONAL", Decimal("12.37")), ("DESCONTO ESPECIAL", Decimal("13.37")),
             ("DESCONTO CONCEDIDO", Decimal("14.37")), ("DESCONTO PROMOCIONAL **", Decimal("15.37"))]

def camdrelnovo_rural():
    p = Page(68, COLS)
    cabecalho(p, "1001", "99.888.777/0001-66", "901- MERCADO BOA CARNE LTDA", "ESTRADA DO CAFE KM 12",
              "ZONA RURAL", "13900-000", "AMPARO", "19 3807-1122", "MG", "111.222.333.444")
    L = 18
    for k in range(1, 11):
        L += 1
        produto(p, L, k, True, "(07)" if k <= 5 else "(12)")
    for nome, valor in DESCONTOS:
        L += 1
        p.put(L, 33, nome[:35])
        p.put(L, 101, money(valor).rjust(11))
    for obs in ("(07) ICMS DIFERIDO", "(12) BASE REDUZIDA"):
        L += 1
        p.put(L, 24, obs)
        L += 1
    totais(p, Decimal(2000), Decimal(2000), 10, "5001")
    rodape(p, "1001", None)
    return pages_text([p])

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for nome, texto in (("saida_camdrel_21.txt", camdrel_21()), ("saida_camdrelnovo_rural.txt", camdrelnovo_rural())):
        with open(os.path.join(here, nome), "w") as out:
            out.write(texto)
