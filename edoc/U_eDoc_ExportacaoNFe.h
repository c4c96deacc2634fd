#pragma once
#include "edoc/U_eDoc.h"

#include <QString>

// "Exporta XML" and "Reenvia Email" of the NF-e page of the manager window:
// each note's XML is saved from the manager service into a folder the clerk
// chooses, and each note is e-mailed by the manager to the billing addresses
// of its recipient.
namespace zelta {

// E-mails one note through the manager to every billing address (kind "FA")
// of the recipient entity, one request per address. Errors are logged in red
// and the buttons come back; nothing is raised, so a run goes on with the
// next note.
void enviarEmailNFe(TF_eDoc& janela, const QString& chave, const QString& nomeDestinatario, const QString& numero,
                    const QVariant& idEntidadeDestinatario);

// Saves the manager's XML of one note as pasta + "/" + chave + ".xml". Only a
// 44-digit key names a file, and only inside an existing folder. Errors show
// their box, bring the buttons back and are raised again.
void exportarXMLNFe(TF_eDoc& janela, const QString& chave, const QString& pasta, double idNota);
// The same with the XML the note keeps (the local window's authorised XML):
// a text holding the service's error is not written and stops the export;
// an empty one is refused.
void exportarXMLArmazenadoNFe(TF_eDoc& janela, const QString& chave, const QString& pasta, const QString& xml);

// The facades of the two buttons on the NF-e page (also the load and
// purchase-order pages), run on the page's selection.
void exportarXmlFacade(TF_eDoc& janela, db::Query& selecao);
void reenviarEmailFacade(TF_eDoc& janela, db::Query& selecao);

// Installs both facades as the NF-e page's "Exporta XML" and "Reenvia Email" routines.
void InstalaExportacaoNFe(TF_eDoc& janela);

} // namespace zelta
