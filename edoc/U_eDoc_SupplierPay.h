#pragma once
#include <QString>

// Follow-ups of the manager window for customers whose credit runs through
// the Supplier Pay credit service (the database package
// ZELTA_VEN.PKG_SUPPLIER_PAY talks to it), and small helpers the send, CT-e
// and print code of the window call.
namespace zelta {

class TF_eDoc;

// The notes of the selection (ZELTA.CLAUSULA_IN key 1) billing an order of a
// Supplier Pay customer. With `filtrarAutorizada` only those the service may
// bill: authorised outside FS-DA; authorised in FS-DA when the customer's
// credit-analysis type does not send FS-DA notes early; in processing or
// authorised in FS-DA when it does.
QString sqlSupplierPayClientes();

// Before a send of the load's notes: a failed pre-authorisation raises (its
// translated text) and so stops the send before anything goes out.
void supplierPayValidarPreAutorizacoes(TF_eDoc& janela);
// After a send or a resolve: billing and slip requests note by note; a note
// whose billing fails goes back to processing ("P"); failures are logged in
// red and the run goes on.
void supplierPayEnviarFaturamento(TF_eDoc& janela);
void supplierPaySolicitarBoletos(TF_eDoc& janela);
// A cancelled note of a Supplier Pay order whose cancellation was not yet
// recorded at the service: asks for it; a failure puts the note in
// processing and raises to the caller.
void supplierPayCancelarNota(TF_eDoc& janela, double idNota);

// A tax-authority reply announcing a paralysis (108 momentary, 109 without
// forecast, with the word "PARALISADO"): logged in red, true.
bool servicoSefazParalisado(TF_eDoc& janela, const QString& resposta);
// The procEventoCTe of a CT-e cancellation-event query reply: the 9-character
// prefix dropped, cut after the closing tag (15 characters when it is missing).
QString extrairProcEventoCTe(const QString& resposta);
// Tells the manager whether the DANFE of the notes under key 1 prints the
// taxable unit (some item's commercial unit differs from its taxable unit).
void configurarImpressaoUnidadeTributada(TF_eDoc& janela);
// CODIGO_EMPRESA of a note; 0 when there is none.
double empresaNotaFiscal(double idNota);
// One row of ZELTA.LOG_ZELTA, committed, whether or not auditing is on; a
// failure of the insert itself is ignored.
void Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao);

// "Termo Compromisso": prints the company's commitment-term document model
// for the loads of the selection, without showing the model dialog.
void btnTermoCompromissoClick(TF_eDoc& janela);

// Installs the Supplier Pay steps and the taxable-unit print mode on the window.
void InstalaSupplierPay(TF_eDoc& janela);

} // namespace zelta
