#pragma once
#include "edoc/U_eDoc.h"

#include <QString>

// "Exporta XML" of the NFS-e page of the manager window: the manager looks up
// the XML file of each selected service note at the city hall and answers
// with its address; the file is downloaded into the folder the clerk chose.
namespace zelta {

// Saves the XML of service note `idNota` as pasta + "/" + its number + ".xml".
// The manager is asked for the note's number on its emission day (a base-64
// text of the search fields); only an http(s) address in its reply is
// fetched, with the manager's credentials only when it points at the manager
// itself. Errors show their box, bring the buttons back and are raised again.
void exportarXMLNFSe(TF_eDoc& janela, const QString& pasta, double idNota);

// The page's "Exporta XML": checks the selection (authorised or cancelled
// notes only), asks, lets the clerk choose the folder and saves each note.
void exportarXmlNFSeFacade(TF_eDoc& janela, db::Query& selecao);

} // namespace zelta
