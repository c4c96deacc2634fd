#pragma once
// Customer Frezzo's outgoing-invoice forms: Frezzo (exported) and the form of
// its company 6, Frezzo_Quimica, to which Frezzo hands runs of that company.
#include "layouts/NotaParaImprimir.h"
#include "layouts/PosicoesLayout.h"

#include <span>

namespace zelta::layouts {

// Prints the selected invoices on the Frezzo form (66 x 96 at 20 cpi, straight
// to the port of the invoice's billing type), marking each printed with the
// company's series. A run whose grid row belongs to company 6 goes to
// ImprimeNotaSaidaFrezzoQuimica and ends with the silent abort. A company
// without a series shows a warning before its invoice prints and ends the run.
void ImprimeNotaSaidaFrezzo(NotaParaImprimir** forma);
// The Frezzo_Quimica form (66 x 166 through the spooler, after the print
// dialog; a cancelled dialog changes nothing).
void ImprimeNotaSaidaFrezzoQuimica(NotaParaImprimir** forma);
// The overlaps of the Frezzo form's own positions.
std::span<const SobreposicaoConhecida> SobreposicoesFrezzo();
// Customer FrezzoCP's form: Frezzo's run with its blocks lower (items from
// line 25, 13 rows a page), through the spooler, the set-up dialog after
// each Abrir (a cancel stops the run with nothing written), no company
// handed on, tax observations on every invoice, the firm's own texts instead
// of the price list on its NS/99 invoices.
void ImprimeNotaSaidaFrezzoCP(NotaParaImprimir** forma);
std::span<const SobreposicaoConhecida> SobreposicoesFrezzoCP();

// The same from the form variable of the window's own type (as the exports receive it).
template <class Janela>
void ImprimeNotaSaidaFrezzo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaFrezzo(&nota);
}
template <class Janela>
void ImprimeNotaSaidaFrezzoCP(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaFrezzoCP(&nota);
}
template <class Janela>
void ImprimeNotaSaidaFrezzoQuimica(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaFrezzoQuimica(&nota);
}

} // namespace zelta::layouts
