#pragma once
// The Agrelon outgoing-invoice form: 66 lines of 80 columns at 12 characters
// per inch on the window's RDprint3; one job for the run, a page per invoice;
// 16 item units on the first page, 15 once a total was brought forward.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the invoices of the window's clausula_in (an empty list prints
// nothing), each once however many load items tie it to its order. Under
// form control 0 an invoice not yet printed gets its number reserved and
// committed before its pages (a number ending in six zeros is skipped); an
// invoice printed before keeps its own. Due dates print in the titles'
// index at the issue date. Each invoice is then marked printed (series "U"
// under form control) with its number on its lots' stock entries. A refused
// set-up aborts with nothing written.
void ImprimeNotaSaidaAgrelon(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaAgrelon(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaAgrelon(&nota);
}

} // namespace zelta::layouts
