#include "host/zelta-host-demo-cert.h"

#include "platform/core/Exception.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <utility>

namespace zelta::host {

namespace {

[[noreturn]] void falha(const char* passo) {
    throw Exception(QStringLiteral("Não foi possível criar o certificado de teste da demonstração (%1).")
                        .arg(QString::fromLatin1(passo)));
}

} // namespace

// A password nobody types: the demo reads it from the parameters.
QString senhaAleatoria() {
    static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString senha;
    for (int i = 0; i < 24; ++i)
        senha += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras) - 1)]);
    return senha;
}

// The subject names the company as an e-CNPJ does ("NAME:CNPJ") and says it
// is a test certificate in every field a viewer shows.
void gravaCertificadoTesteDemo(const QString& arquivo, const QString& senha, const QString& razao, const QString& cnpj) {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    if (!chave) falha("chave RSA");
    auto liberaChave = qScopeGuard([chave] { EVP_PKEY_free(chave); });
    X509* cert = X509_new();
    if (!cert) falha("certificado");
    auto liberaCert = qScopeGuard([cert] { X509_free(cert); });
    ASN1_INTEGER_set(X509_get_serialNumber(cert), long(QRandomGenerator::system()->bounded(1, 0x7fffffff)));
    X509_gmtime_adj(X509_getm_notBefore(cert), -86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3L * 365 * 86400L);
    X509_set_pubkey(cert, chave);
    X509_NAME* sujeito = X509_get_subject_name(cert);
    const auto entrada = [sujeito](const char* campo, const QString& valor) {
        const QByteArray v = valor.toUtf8();
        X509_NAME_add_entry_by_txt(sujeito, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.constData()),
                                   -1, -1, 0);
    };
    entrada("C", QStringLiteral("BR"));
    entrada("O", QStringLiteral("ZELTA DEMONSTRACAO - CERTIFICADO DE TESTE"));
    entrada("OU", QStringLiteral("TESTE - SEM VALIDADE JURIDICA"));
    entrada("CN", QStringLiteral("TESTE %1:%2").arg(razao.left(40), cnpj));
    X509_set_issuer_name(cert, sujeito);
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, valor] :
         {std::pair{NID_basic_constraints, "critical,CA:FALSE"},
          std::pair{NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment"},
          std::pair{NID_ext_key_usage, "clientAuth,emailProtection"},
          std::pair{NID_netscape_comment, "Certificado de teste da demonstracao do ZELTA"}}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        if (!e) falha("extensão");
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    if (!X509_sign(cert, chave, EVP_sha256())) falha("assinatura");

    const QByteArray s = senha.toUtf8();
    const QByteArray nome = QStringLiteral("TESTE %1").arg(cnpj).toUtf8();
    PKCS12* pacote = PKCS12_create(s.constData(), nome.constData(), chave, cert, nullptr, 0, 0, 0, 0, 0);
    if (!pacote) falha("PKCS#12");
    auto liberaPacote = qScopeGuard([pacote] { PKCS12_free(pacote); });
    unsigned char* der = nullptr;
    const int tamanho = i2d_PKCS12(pacote, &der);
    if (tamanho <= 0) falha("PKCS#12");
    auto liberaDer = qScopeGuard([der] { OPENSSL_free(der); });
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) falha("arquivo");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(reinterpret_cast<const char*>(der), tamanho) != tamanho) falha("arquivo");
}

QString arquivoCertificadoTesteDemo(const QString& databasePath, int empresa) {
    const QFileInfo banco(databasePath);
    return banco.absolutePath() + QStringLiteral("/%1.empresa%2.certificado-teste.pfx").arg(banco.fileName()).arg(empresa);
}

void criaCertificadosTesteDemo(db::Connection& connection, const QString& databasePath) {
    const db::Result empresas =
        connection.execute(QStringLiteral("SELECT P.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CGC"
                                          "  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E"
                                          " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                          "   AND P.MENSAGEIRO = 'N'"
                                          "   AND P.CAMINHO_CERTIFICADO IS NULL"
                                          " ORDER BY P.CODIGO_EMPRESA"));
    for (const QVariantList& linha : empresas.rows) {
        const int empresa = linha.value(0).toInt();
        QString cnpj = linha.value(2).toString();
        cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        const QString arquivo = arquivoCertificadoTesteDemo(databasePath, empresa);
        const QString senha = senhaAleatoria();
        gravaCertificadoTesteDemo(arquivo, senha, linha.value(1).toString(), cnpj);
        db::Params p{db::Param{QStringLiteral("CAMINHO"), arquivo, db::FieldType::String},
                     db::Param{QStringLiteral("SENHA"), senha, db::FieldType::String},
                     db::Param{QStringLiteral("EMPRESA"), empresa, db::FieldType::Integer}};
        connection.execute(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO,"
                                          "       SENHA_CERTIFICADO = :SENHA, TIPO_CERTIFICADO = 'A1'"
                                          " WHERE CODIGO_EMPRESA = :EMPRESA"),
                           p);
    }
}

} // namespace zelta::host
