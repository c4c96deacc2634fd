#pragma once
// What the receivable-title window needs to know of billing's billed-invoice
// windows: only whether they exist. While the billed-invoices list exists a
// new title keeps the company data billing gives it; while the invoice detail
// window exists the value of a locked title may be corrected. Billing's
// windows register themselves here, so receivables never reads billing's
// headers nor looks windows up by name.
class QObject;

namespace zelta {

// Registers a billed-invoices list while `janela` lives; a destroyed window no
// longer counts; nullptr forgets every registered list.
void RegistraNotaFaturadaAberta(QObject* janela);
// Whether a billed-invoices list of billing exists.
bool NotaFaturadaAberta();

// The same for billing's invoice detail window.
void RegistraDetalheNotaFaturadaAberto(QObject* janela);
bool DetalheNotaFaturadaAberto();

} // namespace zelta
