#include "tests/edoc/CertificadoTeste.h"

#include <QByteArray>
#include <QFile>
#include <QScopeGuard>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace zelta::test {

void criaCertificadoPkcs12(const QString& arquivo, const QString& senha, int diasValidade) {
    EVP_PKEY* chave = EVP_EC_gen("P-256");
    if (!chave) throw std::runtime_error("EVP_EC_gen");
    X509* cert = X509_new();
    auto libera = qScopeGuard([&] {
        X509_free(cert);
        EVP_PKEY_free(chave);
    });
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert), long(diasValidade) * 86400L);
    X509_set_pubkey(cert, chave);
    X509_NAME* nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("FRIGORIFICO SERRA AZUL LTDA:11222333000181"), -1, -1, 0);
    X509_set_issuer_name(cert, nome);
    if (!X509_sign(cert, chave, EVP_sha256())) throw std::runtime_error("X509_sign");
    const QByteArray s = senha.toUtf8();
    PKCS12* pacote = PKCS12_create(s.constData(), "A1", chave, cert, nullptr, 0, 0, 0, 0, 0);
    if (!pacote) throw std::runtime_error("PKCS12_create");
    auto liberaPacote = qScopeGuard([pacote] { PKCS12_free(pacote); });
    unsigned char* der = nullptr;
    const int tamanho = i2d_PKCS12(pacote, &der);
    if (tamanho <= 0) throw std::runtime_error("i2d_PKCS12");
    QFile f(arquivo);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(der), tamanho) == tamanho;
    OPENSSL_free(der);
    if (!ok) throw std::runtime_error("write p12");
}

} // namespace zelta::test
