#pragma once
#include <functional>

namespace zelta {

class TF_eDoc;
namespace db {
class Query;
}

// "Certificados" of the managers' NF-e page: the sanitary certificates and
// transit guides of an authorised stand-alone note, printed by the dialog of
// the stand-alone invoices, once per selected note with the selection
// standing on it. The stand-alone invoices install the dialog; until they
// do, the button says the operation is not available.
using TDialogoCertificadosEdoc = std::function<void(TF_eDoc& janela, db::Query& selecao)>;
TDialogoCertificadosEdoc& dialogoCertificadosEdoc();

// Refuses (after its warning) a selection with a note that is neither
// authorised nor emitted in contingency; then opens the dialog once per
// selected note, the selection standing on that note.
void BtnCertificadosClick(TF_eDoc& janela, db::Query& selecao);

void InstalaCertificados(TF_eDoc& janela);

} // namespace zelta
