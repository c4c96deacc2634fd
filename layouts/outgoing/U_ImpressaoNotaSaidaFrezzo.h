#pragma once
// Customer Frezzo's outgoing-invoice forms: Frezzo (exported) and the form of
// its company 6, Frezzo_Quimica, to which Frezzo hands runs of that company.
#include "billing/U_Nota_Faturada.h"
#include "layouts/LayoutKit.h"

#include <span>

namespace zelta::layouts {

// Prints the selected invoices on the Frezzo form (66 x 96 at 20 cpi, straight
// to the port of the invoice's billing type), marking each printed with the
// company's series. A run whose grid row belongs to company 6 goes to
// ImprimeNotaSaidaFrezzoQuimica and ends with the silent abort. A company
// without a series shows a warning before its invoice prints and ends the run.
void ImprimeNotaSaidaFrezzo(TF_Nota_Faturada** forma);
// The Frezzo_Quimica form (66 x 166 through the spooler, after the print
// dialog; a cancelled dialog changes nothing).
void ImprimeNotaSaidaFrezzoQuimica(TF_Nota_Faturada** forma);
// The overlaps of the Frezzo form's own positions.
std::span<const SobreposicaoConhecida> SobreposicoesFrezzo();

} // namespace zelta::layouts
