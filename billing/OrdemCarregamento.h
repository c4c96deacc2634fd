#pragma once
#include "platform/db/Query.h"
#include "platform/print/Report.h"

#include <QList>
#include <QString>

class QWidget;

namespace zelta {

// The loading order ("Ordem de Entrega") of the invoices under ZELTA.CLAUSULA_IN
// key 0: one row per invoice item, a group per load, signed by whoever takes
// the goods. The billing window prints it for a range of loads, the billed
// invoices of an agribusiness company for the current invoice's load.
namespace ordem_carregamento {

// The report's query on the invoices of key 0, sorted by load, invoice and product.
QString Sql();
// Lays out the report on a query opened with Sql(): the header with the
// company's logo (loaded once per report, none when the company has none),
// the group per load and the declaration with its two signatures.
void Monta(print::Report& relatorio);
// The ids of the invoices in situation "G" or "I" of the loads from `inicial`
// to `final`, in load and invoice order, placed under key 0; false (key 0
// left empty) when there is none.
bool PreparaNotas(const QString& base, double inicial, double final);
// The same invoices, in the same order, without touching key 0: the list
// the slip and trade-bill prints of a range of loads work on.
QList<double> NotasFaixa(const QString& base, double inicial, double final);
// Opens the query and previews the report on screen; the query is closed afterwards.
void Visualiza(QWidget* dono, db::Query& consulta, print::Report& relatorio);

} // namespace ordem_carregamento

} // namespace zelta
