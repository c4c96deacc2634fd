#pragma once
// What the receivable-title window needs to know of billing's billed-invoice
// window: only whether it exists (while it does, the value of a locked title
// may be corrected). Billing registers its window here, so receivables never
// reads billing's headers nor looks windows up by name.
class QObject;

namespace zelta {

// Registers billing's billed-invoice window while `janela` lives; a destroyed
// window no longer counts; nullptr unregisters.
void RegistraNotaFaturadaAberta(QObject* janela);
// Whether the billed-invoice window of billing exists.
bool NotaFaturadaAberta();

} // namespace zelta
