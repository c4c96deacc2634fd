#pragma once
// The values the outgoing members read from the billed-invoices window's queries.
#include <QString>
#include <QVariant>

namespace zelta::db {
class DataSet;
}

namespace zelta::layouts {

// --- Data of the billed-invoices window ----------------------------------------

// A column of the current row of one of the window's queries.
QVariant ValorColuna(const db::DataSet& q, const char* coluna);
// The same of a query the window may not have open (its parameters, counts):
// null when it is closed or empty.
QVariant ValorSeAberta(const db::DataSet& q, const char* coluna);
// The QUANTIDADE of a count query the window keeps; 0 when it is not open.
double ContagemSeAberta(const db::DataSet& q);
// The nature of operation as the forms print it: its first character, ".",
// then characters 2 to 16 ("5101" prints "5.101"); empty stays empty.
QString CfopImpresso(const QVariant& codigo);
} // namespace zelta::layouts
