#pragma once
// The Camdrel outgoing-invoice form: 68 lines at 8 per inch on RDprint1, the
// invoices of the window's list in ascending number, one job for the run and a
// page per invoice, 20 body rows a page with the total carried between pages.
#include "layouts/NotaParaImprimir.h"

#include <QString>

namespace zelta::layouts {

// Prints the window's listed invoices (clausula_in; an empty list prints
// nothing). The customer's address and ids come from the invoice's rural
// property when it has them. With form control 0 an invoice not yet printed
// takes its company's next number under the numbering lock (a multiple of a
// million is passed over) and is written back once its page is composed;
// above 0 the window's number, advanced per invoice written back. An invoice
// already printed keeps its number and writes nothing; a preview writes
// nothing. A failure ends the job with the invoices before it printed and
// written back.
void ImprimeNotaSaidaCamdrel(NotaParaImprimir** forma);
// The later form: the items' IPI columns, the print spooler, and the company
// picture for a tax id of the rural property.
void ImprimeNotaSaidaCamdrelNovo(NotaParaImprimir** forma);

// The window's print statement with the customer columns taken from the
// invoice's rural property (and, for the later form, the property's tax id as
// CNPJ_PR). Throws when the statement lacks a column it rewrites.
QString SqlImpressaoCamdrel(const QString& sqlJanela, bool novo);
// The body rows of one invoice (parameter SEQ_NOTA).
QString SqlItemNotaCamdrel();

template <class Janela>
void ImprimeNotaSaidaCamdrel(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaCamdrel(&nota);
}
template <class Janela>
void ImprimeNotaSaidaCamdrelNovo(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaCamdrelNovo(&nota);
}

} // namespace zelta::layouts
