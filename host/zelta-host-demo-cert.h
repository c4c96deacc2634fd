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
// A password nobody types (24 letters and digits from the system's random source).
QString senhaAleatoria();
// Writes such a certificate of the company `razao`, CNPJ `cnpj` (digits), as
// the PKCS#12 file `arquivo` under `senha`.
void gravaCertificadoTesteDemo(const QString& arquivo, const QString& senha, const QString& razao, const QString& cnpj);
// The file of that certificate of a company, beside the database.
QString arquivoCertificadoTesteDemo(const QString& databasePath, int empresa);
// Stores the demo's authorised documents whose rows it tells whole (NF-e,
// CT-e and MDF-e, and a cancelled note's cancellation event under the row's
// registration) as the authority keeps them: each written from its rows by the
// system's TX2 writer and converter, signed with its company's test
// certificate (a company that signs through the manager gets one for this
// alone), under its row's protocol, whose digest names that very copy. Runs
// once the certificates exist; raises, writing none, on a document the road refuses.
void assinaDocumentosAutorizadosDemo(db::Connection& connection);

} // namespace zelta::host
