#pragma once
// Customer Glacen's continuous outgoing-invoice forms: the group's Continuo
// form and the forms of its plants Sorrada and Morendo (88 x 165 at 8 lpi).
// One engine prints them from each form's position and filler tables: the
// item block runs on over further pages, each full page closing with the
// carried total and asterisks in its boxes.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// The group's form: the amount in words, four titles, the freight line (its
// ICMS for a company in MS), the fiscal price list and the NCM list four a line.
// Invoices of companies 4 and 5 print on the Ravelo and Tavesso forms.
void ImprimeNotaSaidaGlacenContinuo(NotaParaImprimir** forma);
// Sorrada: no amount in words and no freight line, nine titles in two columns,
// 24 item lines on the first page.
void ImprimeNotaSaidaGlacenSorrada(NotaParaImprimir** forma);
// Morendo: the blocks higher on the page, six titles, the number a third time
// in the additional data.
void ImprimeNotaSaidaGlacenMorendo(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaGlacenContinuo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacenContinuo(&nota);
}
template <class Janela>
void ImprimeNotaSaidaGlacenSorrada(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacenSorrada(&nota);
}
template <class Janela>
void ImprimeNotaSaidaGlacenMorendo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaGlacenMorendo(&nota);
}

} // namespace zelta::layouts
