#pragma once
// A note of the database as the local manager's send makes it: its TX2
// record, converted and signed by the NF-e component with a test
// certificate, and, once authorised, wrapped with the authority's protocol.
#include <QString>

namespace zelta {
class TF_eDoc_Nativo;
}

namespace zelta::test {

// The signed NFe element (with its namespace) of note `idNota`, written by
// the window's TX2 road and signed with the A1 file `pfx`. Raises as the
// road does.
QString nfeAssinadaDaNota(TF_eDoc_Nativo& janela, int idNota, const QString& pfx, const QString& senha);

// The nfeProc the authority hands back for that signed NFe: its protocol
// `nProt` received at `dhRecbto` ("yyyy-mm-ddThh:mm:ss-03:00").
QString nfeProcAutorizada(const QString& nfe, const QString& nProt, const QString& dhRecbto);

} // namespace zelta::test
