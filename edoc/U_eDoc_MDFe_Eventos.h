#pragma once
#include "edoc/U_eDoc.h"

#include <QString>
#include <QVariant>
#include <functional>

// The events of an authorised MDF-e on the manager window's MDF-e page
// (cancellation, closing at the end of the trip, another driver), its e-mail
// to the parties, its observations and its DAMDFE preview. Each event runs
// in a transaction of its own; the situation setters commit by themselves.
namespace zelta {

// The event data of one manifest (Q_CancelamentoMDFe, Q_EncerramentoMDFe):
// its situation, key, issuer, the event's date-time now with the session's
// zone and, for the closing, the protocol, the day and the issuer's place.
void abreCancelamento(db::Query& q, double idMdfe);
void abreEncerramento(db::Query& q, double idMdfe);
// A manifest whose event the authority refused is authorised again.
void situacaoAutorizadaDeVolta(double idMdfe);

// --- Cancellation ----------------------------------------------------------------------
// Refuses (warning, silent abort) an empty selection or one holding manifests
// neither authorised nor closed, naming them.
void validarSelecaoCancelamentoMDFe(TF_eDoc& janela, db::Query& selecao);
// The justification dialog, then each manifest in turn; the list is ticked again.
void cancelarMDFe(TF_eDoc& janela, db::Query& selecao);
// Only an authorised manifest: it goes to processing, the event is posted and
// its reply recorded. A refusal by the tax authority puts it back in "A"; a
// failure without an answer leaves it in "P" for Resolve. Raises the failure.
void cancelarMDFeDocumento(TF_eDoc& janela, double idMdfe);
// protocol | cStat | message: code 135 records the cancellation, any other
// raises the message. `cStat` gets the code.
void validaRetornoCancelamentoMDFe(TF_eDoc& janela, const QString& resposta, QString& cStat, double idMdfe);

// --- Closing -------------------------------------------------------------------------------
// "Encerra": asks, then closes each selected manifest; buttons come back in every case.
void encerrarFacade(TF_eDoc& janela, db::Query& selecao);
void encerrarMDFe(TF_eDoc& janela, db::Query& selecao);
// Only an authorised manifest, closed in its issuer's state and municipality;
// the consultation that follows records situation "E".
void encerrarMDFeDocumento(TF_eDoc& janela, double idMdfe);

// --- Driver ----------------------------------------------------------------------------------
// The search of the drivers (employees of the configured driver function);
// Null when the clerk cancels it.
QVariant pesquisarCondutor();
// Registers the driver of the condutor query's current row on the manifest
// of the event query's current row (Q_EncerramentoMDFe); raises a refusal.
// Sends a driver-inclusion event in sequence `sequencia` (the manifest's
// stored inclusions plus one).
using TEnviaCondutorMDFe = std::function<void(db::Query& evento, db::Query& condutor, int sequencia)>;
// Without `envia`, the inclusion is posted to the manager service (mdfe/inccond).
void btnInserirCondutorClick(TF_eDoc& janela, db::Query& selecao, const TEnviaCondutorMDFe& envia = {});
// The driver of that employee code joins each selected authorised manifest.
void inserirCondutorMDFe(TF_eDoc& janela, db::Query& selecao, const QVariant& codigo,
                         const TEnviaCondutorMDFe& envia = {});
// One ZELTA_FIS.MDFE_MOTORISTA row from the driver query's current row.
void gravarCondutorMDFe(db::Query& condutor, double idMdfe, int sequenciaEvento);
// The sequence of the manifest's next driver-inclusion event: one past the
// inclusions it has recorded.
int proximaSequenciaCondutorMDFe(double idMdfe);

// --- E-mail, observations, preview ---------------------------------------------------------
// The parties' billing addresses (EMAIL, each once) of the manifest :ID_MDFE:
// the CT-e's and the invoices' recipients, another document's recipient and the issuer.
QString consultaEmailsMDFe();
void verificaSelecaoReenviarEmailMDFe(TF_eDoc& janela, db::Query& selecao);
void gerenciaReenvioEmailsMDFe(TF_eDoc& janela, db::Query& selecao);
// Mails the manifest to every billing address of its parties; failures are logged.
void enviarEmailMDFe(TF_eDoc& janela, const QString& chave, double idMdfe, const QString& numero);
// Refuses an empty selection or one holding manifests not in typing.
void validarSelecaoObservacaoMDFe(db::Query& selecao);
void btnObservacaoMDFeClick(TF_eDoc& janela, db::Query& selecao);
// Downloads the DAMDFE of each printable manifest and opens them as one PDF.
void previewMDFe(TF_eDoc& janela, db::Query& selecao);
// Writes one manifest's DAMDFE (id, key) as that PDF file; raises when it cannot.
using TExportaDAMDFE = std::function<void(double idMdfe, const QString& chave, const QString& arquivo)>;
// The same preview with the PDFs written by `exporta`. Printable are the
// manifests authorised, closed or cancelled, and those issued in contingency.
void previewMDFe(TF_eDoc& janela, db::Query& selecao, const TExportaDAMDFE& exporta);

// Installs the MDF-e page's "Cancela", "Encerra", "Inserir Condutor",
// "Reenvia Email", "Observações" and "Preview".
void InstalaEventosMDFe(TF_eDoc& janela);

} // namespace zelta
