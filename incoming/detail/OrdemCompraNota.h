#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

namespace zelta::db {
class DataSet;
class Query;
class UpdateSQL;
} // namespace zelta::db

// The purchase orders an incoming invoice delivers (ZELTA_MAT.ORDEM_COMPRA_ENTREGUE):
// the orders of the supplier's group still to be received, the statements of
// the links, the items the server makes of an order, and the header's totals
// from the linked orders. Both families of the detail window use these.

namespace zelta::detalhe_entrada {

// `coluna` (a supplier code) within the supplier group of the document bound
// as :DOCUMENTO_FAMILIA: the suppliers of that CNPJ or head office, their head
// office and its branches.
QString SqlFamiliaFornecedor(const QString& coluna);
// The document of the invoice's supplier group: its head-office CNPJ, else its own.
QVariant DocumentoFamilia(const db::DataSet& nota);
// Orders (aliased O) still to be received: sent, approved, not closed by hand,
// with an approved item not wholly received.
extern const char* const kSqlOrdemAberta;

// The links of the invoice (:SEQUENCIAL_NOTA_ENTRADA) with the order's number,
// commitment, total and payment terms; cached, written by the link dialog.
// `prazo` is the SQL expression of the order's payment term over the order
// row "O" and the delivered row "OC" (empty: the order's own instalments).
void PreparaOrdensEntregues(db::Query& ordens, db::UpdateSQL& atualizacao, const QString& prazo = QString());

// The server's items of one order on the invoice, in one transaction of their own.
void GeraItensDaOrdem(const QVariant& nota, const QVariant& ano, const QVariant& ordem);

// What the linked orders give the header: discounts (only where the order's
// company counts them, considera_desc_oc_ne), IPI, surcharges, and the items'
// goods and services totals. Orders no longer found add nothing.
struct TTotaisOrdens {
    core::Decimal desconto, ipi, acrescimo, produtos, servicos;
};
TTotaisOrdens TotaisOrdens(db::Query& ordens);

} // namespace zelta::detalhe_entrada
