#pragma once
#include <QString>

namespace zelta::test {

// Writes a self-signed A1 certificate (PKCS#12, key and certificate) made on
// the spot, valid from yesterday until `diasValidade` days from now (negative:
// already expired), protected by `senha`. Its key is EC (P-256), or RSA 2048
// as the A1 certificates that sign NF-e have.
void criaCertificadoPkcs12(const QString& arquivo, const QString& senha, int diasValidade, bool rsa = false);

// A certificate chain made on the spot for a TLS service on 127.0.0.1: a CA,
// the server's certificate and key signed by it (PEM files), and a client A1
// certificate signed by it (PKCS#12 protected by `senha`).
struct CadeiaTls {
    QString ca, servidorCertificado, servidorChave, clienteP12;
};
CadeiaTls criaCadeiaTls(const QString& pasta, const QString& senha);

} // namespace zelta::test
