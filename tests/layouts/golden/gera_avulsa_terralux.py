#!/usr/bin/env python3
# Writes the expected pages of the Terralux stand-alone form for the test
# fixture (tests/layouts/NotaAvulsaHistoria.cpp and the rows of
# U_Impressao_Nota_Avulsa_TerraluxTest.cpp), position by position from the
# form's print map. Run by hand when the fixture or the map changes.
from gera_avulsa import money
from gera_avulsa_aurelca import Doc

HORA = "09:15:42"


def peso(v):
    return f"{v:.3f}".replace('.', ',')


def cabecalho(p):
    p(8, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO"[:25]); p(8, 30, "5101")
    p(11, 2, "CASA DE CARNES BOM CORTE LTDA"); p(11, 62, "11.222.333/0001-81"); p(11, 85, "10/12/2026")
    p(13, 2, "RUA DAS PALMEIRAS 455"); p(13, 53, "CENTRO"); p(13, 71, "79002-100"); p(13, 85, "11/12/2026")
    p(15, 2, "CAMPO GRANDE"); p(15, 39, "(67) 3321-4455"); p(15, 58, "MS"); p(15, 63, "13.456.789-0")
    p(15, 86, HORA)


def item(p, ln, i, descricao=None):
    p(ln, 57, "001".rjust(7)); p(ln, 69, "8,2960".rjust(8)); p(ln, 81, "10,37".rjust(10))
    p(ln, 14, descricao or f"CORTE {i:02d}")


def anula(p):
    p(43, 2, "*" * 10); p(43, 19, "*" * 10); p(43, 72, "*" * 19)
    p(46, 2, "*" * 40); p(46, 56, "*"); p(46, 59, "*" * 10); p(46, 76, "*" * 12)
    p(48, 2, "*" * 40); p(48, 50, "*" * 21); p(48, 73, "**"); p(48, 76, "*" * 13)
    p(50, 2, "*" * 7); p(50, 12, "*" * 7); p(50, 70, "*" * 10); p(50, 85, "*" * 10)


def rodape(p):
    p(43, 6, "0,00"); p(43, 21, "0,00"); p(43, 75, "4.905,18")
    p(46, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"); p(46, 56, "2"); p(46, 59, "HTR4B17"); p(46, 77, "52.318.467/0001-88")
    p(48, 2, "AV DUQUE DE CAXIAS 2210"); p(48, 50, "CAMPO GRANDE"); p(48, 73, "MS"); p(48, 77, "28.334.120-7")
    p(50, 6, "38"); p(50, 15, "CAIXAS"); p(50, 71, peso(1012.4)); p(50, 86, peso(988.7))


def itens(n):
    """n one-line items: nineteen on rows 18 to 36; a twentieth carries the
    total out on row 37 and in on row 18 of the next page, and goes on row 19."""
    d = Doc(66, 166); p = d.put
    cabecalho(p)
    for i in range(1, min(n, 19) + 1):
        item(p, 17 + i, i)
    if n > 19:
        p(37, 28, "A TRANSPORTAR....    " + money(10.37 * 19))
        anula(p)
        d.new(); p = d.put
        cabecalho(p)
        p(18, 28, "DE TRANSPORTE ..... " + money(10.37 * 19))
        for i in range(20, n + 1):
            item(p, 19 + i - 20, i)
    rodape(p)
    return d.text()


OBS60 = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS CELSIUS APOS ABERTURA"  # 58 + "XY"
ADICIONAL42 = "PRODUTO INSPECIONADO PELO SIF 4470 LOTE 12"


def observacoes():
    """Two items: the first with a product observation of 60 characters on
    two condensed rows under it (55, then 5), the second after them; the
    additional observations of 42 characters in one 12 cpi piece."""
    obs = OBS60 + "XY"
    assert len(obs) == 60 and len(ADICIONAL42) == 42
    d = Doc(66, 166); p = d.put
    cabecalho(p)
    item(p, 18, 1)
    p(19, 5, obs[:55], "comp17"); p(20, 5, obs[55:], "comp17")
    item(p, 21, 2)
    rodape(p)
    p(52, 2, ADICIONAL42, "comp12")
    return d.text()


if __name__ == "__main__":
    for n in (19, 20):
        open(f"avulsa_terralux_{n}.txt", "w").write(itens(n))
    open("avulsa_terralux_observacoes.txt", "w").write(observacoes())
