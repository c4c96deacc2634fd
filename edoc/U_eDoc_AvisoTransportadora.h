#pragma once

// Carriers that asked for it are told by e-mail, after a send or e-mail
// resend on the load page, which invoices of their loads were authorised:
// one queued notice per carrier address and load, at most ten invoices each.
// The load page's "Exportar para Excel" comes with it.
namespace zelta {

class TF_eDoc;
namespace db {
class Query;
}

// Queues the notices of the authorised notes of the selection (situacao,
// id_nota_fiscal, CODIGO_EMPRESA) for the carriers of their loads. A failed
// insert is logged and the next address tried; database errors reading the
// templates or addresses propagate.
void EnviarEmailTransportadora(TF_eDoc& janela, db::Query& selecao);

// Writes the load grid to a spreadsheet file the clerk chooses (when it has rows).
void btnExportaRomaneioExcelClick(TF_eDoc& janela);

void InstalaAvisoTransportadora(TF_eDoc& janela);

} // namespace zelta
