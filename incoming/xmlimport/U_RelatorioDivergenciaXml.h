#pragma once
#include <QVariant>

namespace zelta::db {
class Query;
}
namespace zelta::print {
class Report;
}

namespace zelta {

// "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA": the
// layout (logo, company, one line per divergence, user and print time).
void MontaRelatorioDivergenciaXml(print::Report& report);
// Before each print: the company logo the first time (`logoCarregado` keeps
// that per window; no logo leaves its place empty) and the user's name.
void AntesImprimirDivergenciaXml(print::Report& report, bool& logoCarregado);
// Opens `q` on today's divergences of the company, whatever document is open.
void AbreDivergenciaXml(db::Query& q, const QVariant& empresa);

} // namespace zelta
