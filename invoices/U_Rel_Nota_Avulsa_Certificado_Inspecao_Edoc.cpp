// The certificate and transit-guide dialog as the fiscal-document managers'
// "Certificados" reaches it: the dialog prints the stand-alone browser's
// current note, which handed the note to the manager.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Certificados.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace zelta {

void RegistraCertificadosEdocNotaAvulsa() {
    dialogoCertificadosEdoc() = [](TF_eDoc& janela) { ExecutaCertificadoNotaAvulsa(&janela, &janela.Q_NFeSelecionada); };
}

} // namespace zelta
