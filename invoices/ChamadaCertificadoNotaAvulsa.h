#pragma once
// How a caller from outside faturex (the host) prints a certificate or
// transit guide of a stand-alone note (through the note's print dialog) and
// the stand-alone invoice layouts (through the stand-alone invoice window).
#include "platform/core/LibraryExports.h"

namespace zelta {

// The dialog on the one chosen note, the document kind the export prints,
// the note's company's print parameters, then its print by that export.
void ImprimeCertificadoNotaAvulsaPelaExportacao(void* exportacao, const core::ExportCall& chamada);

void RegistraChamadorCertificadoNotaAvulsa();

// The stand-alone invoice layouts from outside faturex: the stand-alone
// invoice window open on the first chosen note (company and day), the chosen
// notes handed over as the window hands them, the layout called with the
// window as its owner and the caller's printer.
void ImprimeNotaAvulsaPelaExportacao(void* exportacao, const core::ExportCall& chamada);

void RegistraChamadorNotaAvulsa();

} // namespace zelta
