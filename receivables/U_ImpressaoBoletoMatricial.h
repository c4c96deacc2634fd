#pragma once
// The banks' pre-printed slip forms fed through a dot-matrix printer: the
// bank's form carries its fixed areas, the layout fills the variable fields,
// one slip a page, and gives each title its bank number. The five members
// differ only by their page and their position tables.
#include <QString>
#include <QVariantHash>

namespace zelta::db {
class Query;
}
namespace zelta::print {
class RDprint;
}

namespace zelta::boletos {

// The fields of one slip row as the forms print them: the row's columns and
// the texts joined from them (customer, address lines, bank number, the
// Ombrel daily interest, the additional fee, the invoice numbers).
// `numeroBanco` is the title's bank number; `notas` the title's invoice
// numbers ("Nota Fiscal: ..."), empty when the company keeps none.
QVariantHash CamposBoletoMatricial(const QVariantHash& linha, qint64 numeroBanco, const QString& notas);

// "Nota Fiscal: " and the title's observation invoice numbers joined by "/",
// when the installation is a cooperative's (CODIGO_COOPERATIVA above 0) and
// the title has some; else empty.
QString NotasDoTitulo(const QVariant& titulo);

// Each prints the rows of the caller's prepared slip query (opened here when
// closed) on its bank's form through the caller's component: one slip a page,
// the titles numbered from the first row's numero_primeiro_boleto in the
// query's order. Once the clerk confirms the print dialog the titles take
// their numbers and the printed state in one transaction, then the job
// prints; a refused dialog, or a failed write, prints and numbers nothing.
void ImprimirBoletosNotaSaidaBancoDoBrasil(db::Query& dados, print::RDprint& impressora);
void ImprimirBoletosNotaSaidaBradesco(db::Query& dados, print::RDprint& impressora);
void ImprimirBoletosNotaSaidaCredinosp(db::Query& dados, print::RDprint& impressora);
void ImprimirBoletosNotaSaidaReal(db::Query& dados, print::RDprint& impressora);
// Ombrel's own pre-printed form, on the component as the caller set it up.
void ImprimirBoletoOmbrel(db::Query& dados, print::RDprint& impressora);

} // namespace zelta::boletos
