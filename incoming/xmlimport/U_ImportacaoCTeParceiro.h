#pragma once
// The partner window's unattended import of a partner's CT-e as an incoming
// invoice, through the CT-e import window run without being shown.

namespace zelta {

struct CTeParaImportar;

// Installs the import for the partner window (the library's start-up).
void RegistraImportacaoCTeParceiro();

} // namespace zelta
