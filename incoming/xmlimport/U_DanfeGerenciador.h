#pragma once
#include <QString>
#include <QUrl>

namespace zelta::net {
class HttpClient;
}

namespace zelta {

// Where the DANFE of an access key is kept: the user's private temporary
// folder, named by the key's 44 digits. Empty for a key that is not 44 digits.
QString ArquivoDanfeGerenciador(const QString& chave);

// The DANFE of the key from the fiscal-document manager at `servidor` (scheme,
// host and port): asks "/ManagerAPIWeb/nfe/imprime" for the printout's
// address, downloads it through `http` (its headers and authentication) into
// ArquivoDanfeGerenciador and returns that file. Only 44 digits reach the
// request, and the printout is fetched only from the manager's own host and
// port. Raises zelta::Exception for a bad key or a foreign address, and the
// client's errors for a failed request or an HTTP error status.
QString BaixaDanfeGerenciador(const net::HttpClient& http, const QUrl& servidor, const QString& chave);

} // namespace zelta
