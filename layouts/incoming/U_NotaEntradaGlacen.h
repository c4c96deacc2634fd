#pragma once
// The Glacen firm's incoming-invoice forms: the one-page form with the amount
// in words and the three continuous forms (Continuo, Sorrada, Morendo). Each
// hands the invoices of company 4 to the Ravelo form and of company 5 to the
// Tavesso form, then ends with the silent abort; the invoices of any other
// company print on the layout's own form.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutGlacen();
const LayoutNotaEntradaContinua& LayoutGlacenContinuo();
const LayoutNotaEntradaContinua& LayoutGlacenSorrada();
const LayoutNotaEntradaContinua& LayoutGlacenMorendo();

void ImprimeNotaEntradaGlacen(QObject* owner, print::RDprint* impressora, double nota);
// A failing read of the company shows its warning and prints on the own form.
void ImprimeNotaEntradaGlacenContinuo(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaGlacenSorrada(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaGlacenMorendo(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
