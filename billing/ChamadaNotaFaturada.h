#pragma once
// How a caller from outside the library (the host) runs the layouts that take
// the billed-invoices window's form: the window loaded on the load of the
// chosen invoices, those invoices selected, and its print command (or its
// trade-bill command) run on the named layout.
#include "platform/core/LibraryExports.h"

namespace zelta {

// The invoices must exist, belong to one load and be listed by the window;
// otherwise a zelta::Exception says which does not. With the caller's printer
// in preview, the window's printers preview too.
void ImprimeNotasFaturadasPelaExportacao(void* exportacao, const core::ExportCall& chamada);
void ImprimeDuplicatasPelaExportacao(void* exportacao, const core::ExportCall& chamada);

// Registers both callers for the library (a start-up registration).
void RegistraChamadoresNotaFaturada();

} // namespace zelta
