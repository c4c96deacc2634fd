#pragma once
#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <utility>
#include <vector>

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

// An A1 certificate (PKCS#12, RSA 2048, protected by `senha`) issued to
// `titular` (with `nomeAlternativo` as above) by a certification authority
// made on the spot, valid from `diasAntes` days ago until `diasValidade` days
// from now; the authority's certificate is written as PEM into `pastaAc`,
// named after the A1 file, as a firm installs a trusted root.
void criaCertificadoPkcs12DaAc(const QString& arquivo, const QString& senha, const QString& pastaAc, int diasValidade,
                               const char* titular, const char* nomeAlternativo = nullptr, int diasAntes = 3650);

// A certification authority made on the spot (EC P-256), for the chain
// checks: its root certificate, certificates it issues and the revocation
// lists it signs, each as a firm or a signer would hold them.
class AcTeste {
public:
    // A root named `nome`, valid from `diasAntes` days ago for 20 years.
    explicit AcTeste(const char* nome, int diasAntes = 7300);
    // An intermediate authority named `nome`, issued by `raiz`.
    AcTeste(const char* nome, AcTeste& raiz);
    ~AcTeste();
    AcTeste(const AcTeste&) = delete;
    AcTeste& operator=(const AcTeste&) = delete;
    // The authority's own certificate, DER.
    QByteArray certificado() const;
    // Writes the authority's certificate as PEM into `pasta` (`nome`.pem).
    void instala(const QString& pasta, const QString& nome) const;
    // A signer's certificate (DER) of serial `serie` it issues to `titular`,
    // valid from `diasAntes` days ago until `diasValidade` days from now.
    QByteArray emite(const char* titular, long serie, int diasAntes = 30, int diasValidade = 300);
    // The same as an A1 file (PKCS#12, RSA 2048, protected by `senha`), with
    // `nomeAlternativo` as criaCertificadoPkcs12 takes it.
    void emiteA1(const QString& arquivo, const QString& senha, const char* titular, const char* nomeAlternativo,
                 long serie, int diasAntes, int diasValidade = 300);
    // Its revocation list, last updated `feitaHaDias` days ago, next due in
    // `proximaEmDias` days (negative: past), revoking each (serial, days ago);
    // PEM or DER.
    QByteArray listaRevogacao(const std::vector<std::pair<long, int>>& revogados, int feitaHaDias, int proximaEmDias,
                              bool pem = true) const;

private:
    EVP_PKEY* chave_;
    X509* certificado_;
};

// The trusted authorities' folder (ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS) set
// to `pasta` while it lives (unset with an empty one), as it was afterwards.
class PastaCertificadosConfiaveisTeste {
public:
    explicit PastaCertificadosConfiaveisTeste(const QString& pasta);
    ~PastaCertificadosConfiaveisTeste();
    PastaCertificadosConfiaveisTeste(const PastaCertificadosConfiaveisTeste&) = delete;
    PastaCertificadosConfiaveisTeste& operator=(const PastaCertificadosConfiaveisTeste&) = delete;

private:
    QByteArray antes_;
    bool havia_;
};

// A certificate chain made on the spot for a TLS service on 127.0.0.1: a CA,
// the server's certificate and key signed by it (PEM files), and a client A1
// certificate signed by it (PKCS#12 protected by `senha`).
struct CadeiaTls {
    QString ca, servidorCertificado, servidorChave, clienteP12;
};
CadeiaTls criaCadeiaTls(const QString& pasta, const QString& senha);

} // namespace zelta::test
