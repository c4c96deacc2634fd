#!/usr/bin/env python3
# Writes the expected pages of a continuing item area (R = 14, the carry texts
# of the Frezzo form) for 14, 15, 26 and 28 rows of 1,50 each, following the
# continuation rule step by step. Run by hand; the tests only read the files.
L, C, R = 40, 80, 14

def fmt2(v, grouped=True):
    s = f"{v:,.2f}" if grouped else f"{v:.2f}"
    return s.replace(',', 'X').replace('.', ',').replace('X', '.')

def run(N):
    pages = []
    g = [[' '] * C for _ in range(L)]
    def put(line, col, text):
        for i, ch in enumerate(text):
            if col + i <= C:
                g[line - 1][col - 1 + i] = ch
    def header():
        put(1, 1, "NOTA 004521")
    header()
    P = -(-N // R) if N else 0
    B, F, T, pending, n, c, line = P, 0, 0.0, False, 0, 0, 4
    footers = []
    for i in range(N):
        line += 1
        if pending and T > 0:
            put(line, 10, "DE TRANSPORTE .....  " + fmt2(T)); c = 1; pending = False; line += 1
        put(line, 2, f"ITEM {i + 1:02d}"); put(line, 40, fmt2(1.5, False))
        n += 1; T += 1.5
        if n >= R - c and N > R:
            line += 1; put(line, 28, "A TRANSPORTAR....    " + fmt2(T)); pending = True
            if B != 0:
                F += 1
                footers.append((len(pages), F))
                put(36, 2, f"Folha {F:02d} / ##")
                pages.append(g); g = [[' '] * C for _ in range(L)]; header()
                line = 4; B -= 1; n = 0
    pages.append(g)
    total_pages = len(pages)
    put(34, 2, "TOTAL " + fmt2(T))
    if total_pages > 1:
        put(36, 2, f"Folha {total_pages:02d} / {total_pages:02d}")
    out = []
    for k, pg in enumerate(pages):
        lines = [''.join(r).rstrip().replace('##', f"{total_pages:02d}") for r in pg]
        lines = [l + (" - Continua..." if l.startswith(" Folha") and k < total_pages - 1 else "") for l in lines]
        while lines and not lines[-1]:
            lines.pop()
        out.append(f"=== page {k + 1}\n" + '\n'.join(lines) + "\n--- fonts\n")
    return ''.join(out)

for n in (14, 15, 26, 28):
    with open(f"continuacao_{n}.txt", 'w') as f:
        f.write(run(n))
