#pragma once
// Private to the bank-slip worker's files.
#include <QString>

namespace zelta {

// The slip query's two texts: titles reached through their orders, or
// through the invoices their links name (when a fiscal-document manager asks).
const QString& TextoConsultaBoletoPorPedido();
const QString& TextoConsultaBoletoPorNota();
extern const char* const kSqlAgenciaBoleto;
extern const char* const kSqlObservacaoBanco;

} // namespace zelta
