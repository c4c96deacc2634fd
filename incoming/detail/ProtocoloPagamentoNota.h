#pragma once
// The payment protocol of an incoming note: one block per payable title, to
// go with the titles to the payment department and be signed on receipt,
// check and authorisation. Both incoming-invoice families print it.
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace zelta::db {
class Query;
}
namespace zelta::print {
class Band;
class Report;
struct ReportContext;
}

namespace zelta::detalhe_entrada {

// The note's payable titles (:SEQUENCIAL_NOTA_ENTRADA): those linked to it
// and not listed in its due dates, and those listed there, each once, by due
// date; advance titles are left out.
QString SqlProtocolo();

// The protocol's page and band: A4, 6,35 mm margins, one block per title.
void MontaProtocolo(print::Report& r);

// How many blocks fit on one of the report's pages.
int BlocosPorPagina(const print::Report& r);

// The block's optional parts: the cut line is hidden on the second block of
// a page, the seller only when there is one, the payee's bank only when known.
void MostraPartesProtocolo(print::Band& b, const print::ReportContext& c, int blocoNaPagina);

// The number formats: values always; with the system's configuration row, the
// title number (and for country 5860 the note number too) by the company's country.
void MascarasProtocolo(db::Query& q, bool comConfiguracao, int pais);

// Opens `q` for the note and previews the report `monta` lays out over it,
// or warns that there is nothing to print. The query is closed afterwards,
// also after an error.
void ImprimeProtocolo(QWidget* dono, db::Query& q, const QVariant& nota,
                      const std::function<void(print::Report&)>& monta);

} // namespace zelta::detalhe_entrada
