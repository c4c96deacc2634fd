#pragma once
#include "edoc/U_eDoc.h"

// The action buttons' routes that no document unit owns: cancelling the
// selected notes (through the manager or, for companies printing on paper,
// in the database alone) and "Inutiliza" on the MDF-e page, where the
// disablement of manifest numbers is still to come.
namespace zelta {

class TF_eDocCancelamento;

void inutilizarMDFeFacade(TF_eDoc& janela, db::Query& selecao);

// Refuses (after its message) a selection with a note that is not authorised
// or printed ("A"), an empty one (notes with a return occurrence report are
// left out after an information box each), a SCAN note while the mode list is
// not SCAN, a closed SIGSIF slaughter tally and settlement notes holding ICMS
// collection guides.
bool verificaSelecaoCancelamento(TF_eDoc& janela, db::Query& selecao);

// Shows the cancellation dialog and, once the clerk confirmed it, cancels
// every selected note: at the manager when the company sends its invoices,
// else in the database only. `reimprime` is the paper road's reprint choice
// (-1 keeps what the dialog handed over). The selection is ticked again.
void gerenciaCancelamento(TF_eDoc& janela, db::Query& selecao, TF_eDocCancelamento& dialogo, int reimprime = -1);

// Cancels one printed note in the database (its own transaction). A note not
// in "A" is refused with a warning; a failure rolls back, is shown (unless the
// company's country is 5860) and raised again.
void cancelarNotaImpressa(TF_eDoc& janela, double idNota);

// "Cancela" of the NF-e and NFS-e pages.
void cancelarFacade(TF_eDoc& janela, db::Query& selecao);

// "Integral" (pImprime 0) and "Formulário" (1) of the paper panel.
void cancelarImpressao(TF_eDoc& janela, db::Query& selecao, int pImprime);

void InstalaFacades(TF_eDoc& janela);

} // namespace zelta
