#pragma once
#include <QString>

namespace zelta::db {
class Connection;
}

namespace zelta::host {

// Gives every company of a new demo database that signs its documents in
// the process (the local fiscal components) and has no certificate yet a
// test certificate of its own: a self-signed RSA key in a PKCS#12 file
// beside the database, marked in its name as a test certificate that no
// authority accepts, with a random password kept in the company's
// parameters as the system keeps it. Raises when the file cannot be written.
void criaCertificadosTesteDemo(db::Connection& connection, const QString& databasePath);
// The file of that certificate of a company, beside the database.
QString arquivoCertificadoTesteDemo(const QString& databasePath, int empresa);

} // namespace zelta::host
