#pragma once
// Customer Glacen's outgoing-invoice forms: the group's own form and the forms
// of its plants Ravelo (company 4) and Tavesso (company 5). One way of printing
// an invoice, numbered at print, at most 20 body lines; each form its page map.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// The Glacen form (86 x 160 at 8 lpi through the spooler, the set-up dialog
// per invoice): the amount in words, five titles, the producer line, the ICMS
// summary or the SUFRAMA registration, the fiscal price list, the NCM list and
// the driver. An invoice of company 4 prints on the Ravelo form and one of
// company 5 on the Tavesso form, each by its own company, not the grid row's.
void ImprimeNotaSaidaGlacen(NotaParaImprimir** forma);
// The Ravelo plant's form (96 x 150): titles two a line, the producer line in
// pieces of 48, the delivery receipt with the invoice's products.
void ImprimeNotaSaidaGlacenRavelo(NotaParaImprimir** forma);
// The Tavesso plant's form (96 x 150): Ravelo's rules at its own places, four
// titles, no delivery receipt.
void ImprimeNotaSaidaGlacenTavesso(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaGlacen(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacen(&nota);
}
template <class Janela>
void ImprimeNotaSaidaGlacenRavelo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacenRavelo(&nota);
}
template <class Janela>
void ImprimeNotaSaidaGlacenTavesso(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacenTavesso(&nota);
}

} // namespace zelta::layouts
