// The certificate and transit-guide dialog as the fiscal-document managers'
// "Certificados" reaches it: the dialog prints the stand-alone note of each
// selected NF-e.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Certificados.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/db/Query.h"

namespace zelta {

void RegistraCertificadosEdocNotaAvulsa() {
    dialogoCertificadosEdoc() = [](TF_eDoc& janela, db::Query& selecao) {
        // The stand-alone note that became the selected NF-e; a note of no
        // stand-alone origin finds no products and says so.
        const QVariant nota = db::Query::scalar(
            QStringLiteral("SELECT NVL(MIN(SEQUENCIAL_NOTA_SAIDA), 0) FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :ID"),
            {{QStringLiteral("ID"), selecao.fieldByName("ID_NOTA_FISCAL").value()}}, 0);
        ExecutaCertificadoNotaAvulsa(&janela, &selecao, nota);
    };
}

} // namespace zelta
