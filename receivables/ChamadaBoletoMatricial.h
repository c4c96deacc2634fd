#pragma once
// How a caller from outside the library (the host) runs a bank's
// pre-printed slip layout: the slip query the billed invoices' slip window
// opens, over the chosen invoices' open collection titles of every bank,
// numbered from the first form's number, printed on the caller's printer.
#include "platform/core/LibraryExports.h"

namespace zelta {

// Refused (zelta::Exception) without invoices, printer or first number, or
// when the invoices have no slip to print.
void ImprimeBoletosPelaExportacao(void* exportacao, const core::ExportCall& chamada);

// Registers the caller for the library (a start-up registration).
void RegistraChamadorBoletoMatricial();

} // namespace zelta
