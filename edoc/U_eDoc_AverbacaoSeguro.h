#pragma once
#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_eDoc.h"

// The insurance endorsement runs of the manager window: which CT-e go to the
// insurer integrator (the selection and the cancellations still pending
// within their insurer's resend window), how each answer is logged, and what
// is stored: the CT-e insurance rows, the trip-order insurance rows and the
// endorsement numbers of the MDF-e that carries the CT-e.
namespace zelta {

// What a window's endorsement run does besides sending: the manager window
// refuses the button without the manager's control and asks the service
// status before the run; the local-component window asks its components
// nothing and has no manager to be controlled by.
struct TRegrasAverbacao {
    bool exigeControle = true;
    bool consultaStatus = true;
};
// The local-component window's rules.
TRegrasAverbacao RegrasAverbacaoComponente();

// "Averbar Seguro": refused (warning, silent abort) without the manager's
// control; otherwise the run over the window's CT-e selection. Whatever
// escapes the run ends the action without a message.
void btnAverbarSeguroClick(TF_eDoc& janela, db::Query& selecao, const TRegrasAverbacao& regras = {});

// The run: the selection, then the pending cancellations; the CT-e list is
// ticked again afterwards. Failures are logged in red, never raised.
void averbarSeguroCTes(TF_eDoc& janela, db::Query& selecao, const TRegrasAverbacao& regras = {});

// Sends, logs and stores each row (ID_CTE, SITUACAO, NUMERO_DOCUMENTO):
// a cancelled CT-e endorses its cancellation, any other its shipment.
void processarAverbacaoCTes(TF_eDoc& janela, db::Query& lista);

// The cancelled CT-e whose cancellation endorsement is still pending become
// the selection (key 1), and the window's reopened selection query is returned.
db::Query& selecionarCTeAverbacaoPendente(TF_eDoc& janela);

// Stores one answer of kind 0 (endorsement) or 1 (cancellation) for the CT-e.
// An endorsement from the integrator's test environment is no endorsement:
// the row stays pending.
void gravarRetornoAverbacao(const TXMLAverbacao& retorno, int tipo, double idCte);

// Runs the endorsement after the CT-e page's routine of that action, on its
// reopened selection; nothing when the action has no routine yet.
void AverbarAposAcao(TF_eDoc& janela, TAcaoEdoc acao);

// Installs "Averbar Seguro" on the CT-e and trip pages and runs the
// endorsement after the CT-e send and resolve of the window.
void InstalaAverbacaoSeguro(TF_eDoc& janela);
// Only the button, with these rules: the window's own runs endorse by themselves.
void InstalaBotaoAverbacaoSeguro(TF_eDoc& janela, const TRegrasAverbacao& regras);

} // namespace zelta
