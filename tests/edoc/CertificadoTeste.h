#pragma once
#include <QString>

namespace zelta::test {

// Writes a self-signed A1 certificate (PKCS#12, key and certificate) made on
// the spot, valid from yesterday until `diasValidade` days from now (negative:
// already expired), protected by `senha`. Its key is EC (P-256), or RSA 2048
// as the A1 certificates that sign NF-e have.
// Its common name is `titular` ("NAME:CNPJ", as A1 certificates write it;
// Frigorífico Serra Azul's when null), and `nomeAlternativo`, when given, its
// subjectAltName in OpenSSL's notation (e.g. the ICP-Brasil CNPJ,
// "otherName:2.16.76.1.3.3;UTF8:03154872000100").
void criaCertificadoPkcs12(const QString& arquivo, const QString& senha, int diasValidade, bool rsa = false,
                           const char* titular = nullptr, const char* nomeAlternativo = nullptr);

// A certificate chain made on the spot for a TLS service on 127.0.0.1: a CA,
// the server's certificate and key signed by it (PEM files), and a client A1
// certificate signed by it (PKCS#12 protected by `senha`).
struct CadeiaTls {
    QString ca, servidorCertificado, servidorChave, clienteP12;
};
CadeiaTls criaCadeiaTls(const QString& pasta, const QString& senha);

} // namespace zelta::test
