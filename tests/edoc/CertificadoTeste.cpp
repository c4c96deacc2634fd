#include "tests/edoc/CertificadoTeste.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace zelta::test {

namespace {

EVP_PKEY* novaChave() {
    EVP_PKEY* chave = EVP_EC_gen("P-256");
    if (!chave) throw std::runtime_error("EVP_EC_gen");
    return chave;
}

// A certificate of `chave` named `nome`, signed by `emissor` (itself when null).
X509* novoCertificado(EVP_PKEY* chave, const char* nome, int diasValidade, X509* emissor, EVP_PKEY* chaveEmissor,
                      const char* nomeAlternativo, long serie, long diasAntes = 1) {
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serie);
    X509_gmtime_adj(X509_getm_notBefore(cert), -86400L * diasAntes);
    X509_gmtime_adj(X509_getm_notAfter(cert), long(diasValidade) * 86400L);
    X509_set_pubkey(cert, chave);
    X509_NAME* sujeito = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(sujeito, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
    X509_set_issuer_name(cert, emissor ? X509_get_subject_name(emissor) : sujeito);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emissor ? emissor : cert, cert, nullptr, nullptr, 0);
    const auto extensao = [&](int nid, const char* valor) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        if (!e) throw std::runtime_error("X509V3_EXT_conf_nid");
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    };
    extensao(NID_basic_constraints, emissor ? "critical,CA:FALSE" : "critical,CA:TRUE");
    if (nomeAlternativo) extensao(NID_subject_alt_name, nomeAlternativo);
    if (!X509_sign(cert, chaveEmissor ? chaveEmissor : chave, EVP_sha256())) throw std::runtime_error("X509_sign");
    return cert;
}

void gravaP12(const QString& arquivo, const QString& senha, EVP_PKEY* chave, X509* cert) {
    const QByteArray s = senha.toUtf8();
    PKCS12* pacote = PKCS12_create(s.constData(), "A1", chave, cert, nullptr, 0, 0, 0, 0, 0);
    if (!pacote) throw std::runtime_error("PKCS12_create");
    auto libera = qScopeGuard([pacote] { PKCS12_free(pacote); });
    unsigned char* der = nullptr;
    const int tamanho = i2d_PKCS12(pacote, &der);
    if (tamanho <= 0) throw std::runtime_error("i2d_PKCS12");
    QFile f(arquivo);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    f.write(reinterpret_cast<const char*>(der), tamanho) == tamanho;
    OPENSSL_free(der);
    if (!ok) throw std::runtime_error("write p12");
}

template <class Escreve>
void gravaPem(const QString& arquivo, Escreve escreve) {
    BIO* bio = BIO_new_file(QFile::encodeName(arquivo).constData(), "w");
    if (!bio) throw std::runtime_error("BIO_new_file");
    const bool ok = escreve(bio);
    BIO_free(bio);
    if (!ok) throw std::runtime_error("PEM write");
}

} // namespace

void criaCertificadoPkcs12(const QString& arquivo, const QString& senha, int diasValidade, bool rsa,
                           const char* titular, const char* nomeAlternativo) {
    EVP_PKEY* chave = rsa ? EVP_RSA_gen(2048) : novaChave();
    if (!chave) throw std::runtime_error("EVP_RSA_gen");
    X509* cert = novoCertificado(chave, titular ? titular : "FRIGORIFICO SERRA AZUL LTDA:11222333000181", diasValidade,
                                 nullptr, nullptr, nomeAlternativo, 1);
    auto libera = qScopeGuard([&] {
        X509_free(cert);
        EVP_PKEY_free(chave);
    });
    gravaP12(arquivo, senha, chave, cert);
}

void criaCertificadoPkcs12DaAc(const QString& arquivo, const QString& senha, const QString& pastaAc, int diasValidade,
                               const char* titular, const char* nomeAlternativo, int diasAntes) {
    EVP_PKEY* chaveAc = novaChave();
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    if (!chave) throw std::runtime_error("EVP_RSA_gen");
    // Named after the A1 file: two authorities of one name would be taken for each other.
    const QByteArray nomeAc = "AC TESTE " + QFileInfo(arquivo).completeBaseName().toUtf8();
    X509* ac = novoCertificado(chaveAc, nomeAc.constData(), 7300, nullptr, nullptr, nullptr, 1, 7300);
    X509* cert = novoCertificado(chave, titular, diasValidade, ac, chaveAc, nomeAlternativo, 2, diasAntes);
    auto libera = qScopeGuard([&] {
        X509_free(cert);
        X509_free(ac);
        EVP_PKEY_free(chave);
        EVP_PKEY_free(chaveAc);
    });
    gravaP12(arquivo, senha, chave, cert);
    gravaPem(QDir(pastaAc).filePath(QFileInfo(arquivo).completeBaseName() + QStringLiteral("-ac.pem")),
             [&](BIO* b) { return PEM_write_bio_X509(b, ac) == 1; });
}

AcTeste::AcTeste(const char* nome, int diasAntes)
    : chave_(novaChave()), certificado_(novoCertificado(chave_, nome, 7300, nullptr, nullptr, nullptr, 1, diasAntes)) {}

AcTeste::AcTeste(const char* nome, AcTeste& raiz) : chave_(novaChave()), certificado_(nullptr) {
    certificado_ = novoCertificado(chave_, nome, 3650, raiz.certificado_, raiz.chave_, nullptr, 100, 3650);
    // An authority below the root issues certificates too.
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
    const int i = X509_get_ext_by_NID(certificado_, NID_basic_constraints, -1);
    if (i >= 0) X509_EXTENSION_free(X509_delete_ext(certificado_, i));
    X509_add_ext(certificado_, e, -1);
    X509_EXTENSION_free(e);
    if (!X509_sign(certificado_, raiz.chave_, EVP_sha256())) throw std::runtime_error("X509_sign");
}

AcTeste::~AcTeste() {
    X509_free(certificado_);
    EVP_PKEY_free(chave_);
}

QByteArray AcTeste::certificado() const {
    unsigned char* der = nullptr;
    const int n = i2d_X509(certificado_, &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

void AcTeste::instala(const QString& pasta, const QString& nome) const {
    gravaPem(QDir(pasta).filePath(nome + QStringLiteral(".pem")),
             [&](BIO* b) { return PEM_write_bio_X509(b, certificado_) == 1; });
}

QByteArray AcTeste::emite(const char* titular, long serie, int diasAntes, int diasValidade) {
    EVP_PKEY* chave = novaChave();
    X509* cert = novoCertificado(chave, titular, diasValidade, certificado_, chave_, nullptr, serie, diasAntes);
    unsigned char* der = nullptr;
    const int n = i2d_X509(cert, &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    X509_free(cert);
    EVP_PKEY_free(chave);
    return r;
}

void AcTeste::emiteA1(const QString& arquivo, const QString& senha, const char* titular, const char* nomeAlternativo,
                      long serie, int diasAntes, int diasValidade) {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    if (!chave) throw std::runtime_error("EVP_RSA_gen");
    X509* cert = novoCertificado(chave, titular, diasValidade, certificado_, chave_, nomeAlternativo, serie, diasAntes);
    auto libera = qScopeGuard([&] {
        X509_free(cert);
        EVP_PKEY_free(chave);
    });
    gravaP12(arquivo, senha, chave, cert);
}

QByteArray AcTeste::listaRevogacao(const std::vector<std::pair<long, int>>& revogados, int feitaHaDias,
                                   int proximaEmDias, bool pem) const {
    X509_CRL* lista = X509_CRL_new();
    auto libera = qScopeGuard([lista] { X509_CRL_free(lista); });
    X509_CRL_set_version(lista, 1);
    X509_CRL_set_issuer_name(lista, X509_get_subject_name(certificado_));
    ASN1_TIME* feita = X509_gmtime_adj(nullptr, -86400L * feitaHaDias);
    ASN1_TIME* proxima = X509_gmtime_adj(nullptr, 86400L * proximaEmDias);
    X509_CRL_set1_lastUpdate(lista, feita);
    X509_CRL_set1_nextUpdate(lista, proxima);
    ASN1_TIME_free(feita);
    ASN1_TIME_free(proxima);
    for (const auto& [serie, haDias] : revogados) {
        X509_REVOKED* r = X509_REVOKED_new();
        ASN1_INTEGER* n = ASN1_INTEGER_new();
        ASN1_INTEGER_set(n, serie);
        X509_REVOKED_set_serialNumber(r, n);
        ASN1_INTEGER_free(n);
        ASN1_TIME* em = X509_gmtime_adj(nullptr, -86400L * haDias);
        X509_REVOKED_set_revocationDate(r, em);
        ASN1_TIME_free(em);
        X509_CRL_add0_revoked(lista, r);
    }
    X509_CRL_sort(lista);
    if (!X509_CRL_sign(lista, chave_, EVP_sha256())) throw std::runtime_error("X509_CRL_sign");
    if (!pem) {
        unsigned char* der = nullptr;
        const int n = i2d_X509_CRL(lista, &der);
        QByteArray r(reinterpret_cast<const char*>(der), n);
        OPENSSL_free(der);
        return r;
    }
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509_CRL(bio, lista);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    QByteArray r(dados, int(n));
    BIO_free(bio);
    return r;
}

PastaCertificadosConfiaveisTeste::PastaCertificadosConfiaveisTeste(const QString& pasta)
    : antes_(qgetenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS")), havia_(qEnvironmentVariableIsSet("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS")) {
    if (pasta.isEmpty())
        qunsetenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS");
    else
        qputenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS", QFile::encodeName(pasta));
}

PastaCertificadosConfiaveisTeste::~PastaCertificadosConfiaveisTeste() {
    if (havia_)
        qputenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS", antes_);
    else
        qunsetenv("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS");
}

CadeiaTls criaCadeiaTls(const QString& pasta, const QString& senha) {
    const QDir dir(pasta);
    CadeiaTls c{dir.filePath(QStringLiteral("ca.pem")), dir.filePath(QStringLiteral("servidor.pem")),
                dir.filePath(QStringLiteral("servidor.key")), dir.filePath(QStringLiteral("cliente.pfx"))};
    EVP_PKEY* chaveCa = novaChave();
    EVP_PKEY* chaveServidor = novaChave();
    EVP_PKEY* chaveCliente = novaChave();
    X509* ca = novoCertificado(chaveCa, "AC de Teste", 30, nullptr, nullptr, nullptr, 1);
    X509* servidor = novoCertificado(chaveServidor, "127.0.0.1", 30, ca, chaveCa, "IP:127.0.0.1", 2);
    X509* cliente = novoCertificado(chaveCliente, "FRIGORIFICO SERRA AZUL LTDA:11222333000181", 30, ca, chaveCa, nullptr, 3);
    auto libera = qScopeGuard([&] {
        for (X509* x : {ca, servidor, cliente}) X509_free(x);
        for (EVP_PKEY* k : {chaveCa, chaveServidor, chaveCliente}) EVP_PKEY_free(k);
    });
    gravaPem(c.ca, [&](BIO* b) { return PEM_write_bio_X509(b, ca) == 1; });
    gravaPem(c.servidorCertificado, [&](BIO* b) { return PEM_write_bio_X509(b, servidor) == 1; });
    gravaPem(c.servidorChave, [&](BIO* b) {
        return PEM_write_bio_PrivateKey(b, chaveServidor, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    gravaP12(c.clienteP12, senha, chaveCliente, cliente);
    return c;
}

} // namespace zelta::test
