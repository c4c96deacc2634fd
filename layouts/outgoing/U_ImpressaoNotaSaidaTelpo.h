#pragma once
// The Telpo and Quetzo outgoing-invoice forms: one sheet of 100 lines at 8 lpi
// per invoice, as wide as its furthest position (the twelfth entry of the
// price list), numbered at print, at most 20 body lines.
#include "layouts/NotaParaImprimir.h"
#include "layouts/PosicoesLayout.h"

#include <span>

namespace zelta::layouts {

// Prints the selected invoices on the Telpo form. Each invoice takes its
// number at print (with form control 0 the company's next number, under the
// numbering lock) and, unless previewed or already printed, is written back
// with its titles renumbered in the same unit of work. An invoice that needs
// more than 20 body lines shows "A nota possui mais itens que o permitido!"
// and ends the run with nothing written for it.
void ImprimeNotaSaidaTelpo(NotaParaImprimir** forma);
// The Quetzo form: Telpo's with a shifted page, the substitution totals, the
// load's driver in place of the carrier, no ICMS summary and no NCM list.
void ImprimeNotaSaidaQuetzo(NotaParaImprimir** forma);
// The Carnoval form: Telpo's body on its own page map, four titles from line
// 26, the body from line 35, the price list in two columns of six (lines 80
// to 85), the NCM pairs on lines 85 and 86, the freight type of the last
// product row.
void ImprimeNotaSaidaCarnoval(NotaParaImprimir** forma);
// The Dunvale form (66 x 160 through the spooler; a cancelled set-up ends the
// run): the titles flowing along line 18, the body from line 22 under a limit
// of 13 lines with the freight-included sentence counted, no price list.
void ImprimeNotaSaidaDunvale(NotaParaImprimir** forma);

// The overlaps of each form's own positions.
std::span<const SobreposicaoConhecida> SobreposicoesTelpo();
std::span<const SobreposicaoConhecida> SobreposicoesQuetzo();
// The page's columns: every position of the form reaches it.
int ColunasTelpo();

// The same from the form variable of the window's own type (as the exports receive it).
template <class Janela>
void ImprimeNotaSaidaTelpo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaTelpo(&nota);
}
template <class Janela>
void ImprimeNotaSaidaDunvale(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaDunvale(&nota);
}
template <class Janela>
void ImprimeNotaSaidaCarnoval(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaCarnoval(&nota);
}
template <class Janela>
void ImprimeNotaSaidaQuetzo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaQuetzo(&nota);
}

} // namespace zelta::layouts
