// The customer trade-bill layouts as the fiscal-document manager's
// "Documentos" reaches them.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Documentos.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "receivables/U_ImpressaoDuplicata.h"

namespace zelta::duplicatas {

void RegistraDuplicatasEdoc() {
    // The manager lists the invoices whose titles are trade bills under key 8
    // (key 0 is the billed-invoices window's), and has no trade-bill printer
    // of its own: the bills go through a printer of their own, whose page the
    // layout sets up as it does for that window.
    layoutsDuplicataEdoc()[QStringLiteral("ex_impressao_duplicata_graniva")] = [](TF_eDoc& janela) {
        db::Query Q_Impressao_Duplicata(DataBaseName(), QStringLiteral("Q_Impressao_Duplicata"));
        print::RDprint RDPrintDup(QStringLiteral("RDPrintDup"));
        ImprimirDuplicataGraniva(Q_Impressao_Duplicata, RDPrintDup, janela.sql_impressao_duplicata, 8);
    };
}

} // namespace zelta::duplicatas
