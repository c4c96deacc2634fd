// XML signature of the NF-e and of the events: each infNFe or infEvento
// signed enveloped (XML-DSig with C14N, SHA-1 digest and RSA-SHA1, the
// signer's certificate in KeyInfo), the Signature written as the last child
// of its NFe or evento, as the published layouts ask.
#include "edoc/ComponentesFiscais.h"

#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QTimeZone>

#include <vector>

#include <syslog.h>

#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace zelta {

namespace {

QMutex& travaXmlSec() {
    static QMutex trava;
    return trava;
}

// libxmlsec writes its failures to the process's stderr, where the clerk's
// session has no use for them: they go to the system's log, and the refusal
// the clerk reads says what failed.
void registraErroXmlSec(const char* arquivo, int linha, const char* funcao, const char* objeto, const char* assunto,
                        int motivo, const char* mensagem) {
    syslog(LOG_USER | LOG_WARNING, "zelta xmlsec: func=%s:file=%s:line=%d:obj=%s:subj=%s:error=%d:%s",
           funcao ? funcao : "", arquivo ? arquivo : "", linha, objeto ? objeto : "", assunto ? assunto : "", motivo,
           mensagem ? mensagem : "");
}

void iniciaXmlSec() {
    static bool iniciado = false;
    if (iniciado) return;
    xmlInitParser();
    if (xmlSecInit() < 0) throw Exception(QStringLiteral("Biblioteca de assinatura XML não iniciou."));
    if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
        throw Exception(QStringLiteral("Criptografia da assinatura XML não iniciou."));
    // After the library's own start, which sets its default (stderr) again.
    xmlSecErrorsSetCallback(&registraErroXmlSec);
    iniciado = true;
}

// Parses without network, DTD loading or entity substitution: the text may come from outside.
xmlDocPtr leXmlNFe(const QByteArray& texto, const QString& documento = QStringLiteral("da NF-e")) {
    // The shared reader's checks first (no DTD, no entity, no deep nesting): libxml2 would build the tree of
    // whatever it is given.
    net::xml::check(texto, QStringLiteral("XML ") + documento);
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), "nfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        throw Exception(QStringLiteral("XML %1 inválido para assinatura.").arg(documento));
    }
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        throw Exception(QStringLiteral("XML com declarações de tipo não é aceito."));
    }
    return doc;
}

QString escreveDocumento(xmlDocPtr doc) {
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
    QString texto = QString::fromUtf8(reinterpret_cast<const char*>(saida), tamanho);
    xmlFree(saida);
    // The component hands back the elements, not a document with its declaration.
    if (texto.startsWith(QLatin1String("<?xml"))) texto = texto.mid(texto.indexOf(u'>') + 1).trimmed();
    return texto;
}

// The namespace each signed element belongs to. An event or a voided range may be of a note, a CT-e or an MDF-e.
QList<QByteArray> namespacesDe(const char* nome) {
    const QByteArray n(nome);
    if (n == "infNFe") return {"http://www.portalfiscal.inf.br/nfe"};
    if (n == "infCte") return {"http://www.portalfiscal.inf.br/cte"};
    if (n == "infMDFe") return {"http://www.portalfiscal.inf.br/mdfe"};
    return {"http://www.portalfiscal.inf.br/nfe", "http://www.portalfiscal.inf.br/cte",
            "http://www.portalfiscal.inf.br/mdfe"};
}

bool noNamespace(xmlNodePtr n, const QList<QByteArray>& namespaces) {
    return n->ns && n->ns->href && namespaces.contains(QByteArray(reinterpret_cast<const char*>(n->ns->href)));
}

// Every element of that local name in its fiscal namespace: one of the same name in another namespace is not the
// document, and is neither signed nor verified as one.
void procuraTodos(xmlNodePtr no, const char* nome, QList<xmlNodePtr>& achados,
                  const QList<QByteArray>& namespaces) {
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, BAD_CAST nome) && noNamespace(n, namespaces)) achados << n;
        procuraTodos(n->children, nome, achados, namespaces);
    }
}

void procuraTodos(xmlNodePtr no, const char* nome, QList<xmlNodePtr>& achados) {
    procuraTodos(no, nome, achados, namespacesDe(nome));
}

// Another element carrying the same identifier (Id, id, xml:id) would let the Reference resolve to it while the
// reader takes the one beside the signature.
xmlNodePtr outroComId(xmlDocPtr doc, xmlNodePtr no, xmlNodePtr inf, const QByteArray& id) {
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (n != inf)
            for (xmlAttrPtr a = n->properties; a; a = a->next) {
                if (QByteArray(reinterpret_cast<const char*>(a->name)).compare("id", Qt::CaseInsensitive) != 0)
                    continue;
                xmlChar* valor = xmlNodeListGetString(doc, a->children, 1);
                const bool igual = valor && id == reinterpret_cast<const char*>(valor);
                if (valor) xmlFree(valor);
                if (igual) return n;
            }
        if (xmlNodePtr achado = outroComId(doc, n->children, inf, id)) return achado;
    }
    return nullptr;
}

void removeBrancos(xmlNodePtr no) {
    for (xmlNodePtr n = no->children; n;) {
        xmlNodePtr proximo = n->next;
        if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            removeBrancos(n);
        }
        n = proximo;
    }
}

xmlAttrPtr atributoId(xmlNodePtr inf) {
    xmlAttrPtr atributo = xmlHasProp(inf, BAD_CAST "Id");
    if (!atributo)
        throw Exception(
            QStringLiteral("%1 sem o atributo Id.").arg(QString::fromUtf8(reinterpret_cast<const char*>(inf->name))));
    return atributo;
}

QByteArray idDe(xmlDocPtr doc, xmlNodePtr inf) {
    xmlChar* valor = xmlNodeListGetString(doc, atributoId(inf)->children, 1);
    QByteArray id(valor ? reinterpret_cast<const char*>(valor) : "");
    if (valor) xmlFree(valor);
    return id;
}

// The Id attribute of the signed element is what the Reference points at.
QByteArray registraId(xmlDocPtr doc, xmlNodePtr inf) {
    const QByteArray id = idDe(doc, inf);
    if (!xmlGetID(doc, BAD_CAST id.constData())) xmlAddID(nullptr, doc, BAD_CAST id.constData(), atributoId(inf));
    return id;
}

// The Signature the published layouts ask of a signed element, its values
// still blank, written as the last child of the element's parent.
xmlNodePtr molduraAssinatura(xmlDocPtr doc, xmlNodePtr inf, const QString& documento) {
    const QByteArray id = registraId(doc, inf);
    xmlNodePtr assinatura =
        xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!assinatura) throw Exception(QStringLiteral("Falha ao montar a assinatura %1.").arg(documento));
    xmlAddChild(inf->parent, assinatura);
    const QByteArray uri = '#' + id;
    xmlNodePtr referencia =
        xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.constData(), nullptr);
    if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId))
        throw Exception(QStringLiteral("Falha ao montar a referência da assinatura %1.").arg(documento));
    xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNodePtr dados = info ? xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    if (!dados || !xmlSecTmplX509DataAddCertificate(dados))
        throw Exception(QStringLiteral("Falha ao montar o KeyInfo da assinatura %1.").arg(documento));
    // The authority refuses layout characters between tags: the template's line breaks go before signing.
    removeBrancos(assinatura);
    return assinatura;
}

} // namespace

QString TspdNFe::AssinarNota(const QString& xml) { return assinaElementos(xml, "infNFe", QStringLiteral("da NF-e")); }

QString MolduraAssinaturaNFe(const QString& xml) {
    QMutexLocker trava(&travaXmlSec());
    iniciaXmlSec();
    xmlDocPtr doc = leXmlNFe(xml.toUtf8());
    auto liberaDoc = qScopeGuard([doc] { xmlFreeDoc(doc); });
    QList<xmlNodePtr> notas;
    procuraTodos(xmlDocGetRootElement(doc), "infNFe", notas);
    for (xmlNodePtr inf : std::as_const(notas)) molduraAssinatura(doc, inf, QStringLiteral("da NF-e"));
    return escreveDocumento(doc);
}

QString TspdComponenteFiscal::assinaElementos(const QString& xml, const char* elemento,
                                              const QString& documento) const {
    QMutexLocker trava(&travaXmlSec());
    iniciaXmlSec();
    if (CaminhoCertificado.trimmed().isEmpty())
        throw Exception(QStringLiteral("Certificado digital não informado nos parâmetros da empresa."));
    QByteArray senha = SenhaCertificado.reveal().toUtf8();
    auto apagaSenha = qScopeGuard([&senha] { senha.fill('\0'); });
    const QByteArray caminho = QFile::encodeName(CaminhoCertificado);
    xmlSecKeyPtr chave =
        xmlSecCryptoAppKeyLoad(caminho.constData(), xmlSecKeyDataFormatPkcs12, senha.constData(), nullptr, nullptr);
    if (!chave)
        throw Exception(QStringLiteral("Não foi possível abrir o certificado digital (senha incorreta?): %1").arg(CaminhoCertificado));
    auto liberaChave = qScopeGuard([&chave] {
        if (chave) xmlSecKeyDestroy(chave);
    });
    // The published rules sign with RSA-SHA1: a certificate of another kind of key cannot sign a note.
    if (!xmlSecKeyCheckId(chave, xmlSecKeyDataRsaId))
        throw Exception(QStringLiteral("O certificado digital não tem chave RSA, exigida na assinatura %1: %2")
                            .arg(documento, CaminhoCertificado));

    xmlDocPtr doc = leXmlNFe(xml.toUtf8(), documento);
    auto liberaDoc = qScopeGuard([doc] { xmlFreeDoc(doc); });
    QList<xmlNodePtr> notas;
    procuraTodos(xmlDocGetRootElement(doc), elemento, notas);
    if (notas.isEmpty()) throw Exception(QStringLiteral("Nenhuma %1 para assinar.").arg(QString::fromLatin1(elemento)));

    for (xmlNodePtr inf : std::as_const(notas)) {
        xmlNodePtr assinatura = molduraAssinatura(doc, inf, documento);
        const QByteArray id = idDe(doc, inf);

        xmlSecDSigCtxPtr contexto = xmlSecDSigCtxCreate(nullptr);
        auto liberaContexto = qScopeGuard([contexto] { xmlSecDSigCtxDestroy(contexto); });
        contexto->signKey = xmlSecKeyDuplicate(chave);
        if (xmlSecDSigCtxSign(contexto, assinatura) < 0)
            throw Exception(QStringLiteral("Falha ao assinar %1 (%2).").arg(documento, QString::fromLatin1(id)));
    }
    return escreveDocumento(doc);
}

namespace {

// What the published NF-e, CT-e, MDF-e and event layouts let a signature ask
// of its verifier: C14N, RSA-SHA1 and SHA-1, the Reference enveloped and
// canonicalised. Anything else (an XSLT or XPath transform, another digest) is
// refused before libxmlsec runs any of it.
constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

bool elementoDSig(xmlNodePtr n, const xmlChar* nome) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, nome) && n->ns &&
           xmlStrEqual(n->ns->href, xmlSecDSigNs);
}

QList<xmlNodePtr> filhosDSig(xmlNodePtr pai, const xmlChar* nome) {
    QList<xmlNodePtr> filhos;
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
        if (elementoDSig(n, nome)) filhos << n;
    return filhos;
}

QByteArray algoritmo(xmlNodePtr n) {
    xmlChar* valor = xmlGetProp(n, BAD_CAST "Algorithm");
    const QByteArray a(valor ? reinterpret_cast<const char*>(valor) : "");
    if (valor) xmlFree(valor);
    return a;
}

// The one Reference of the signature, its algorithms all of the layouts'; the
// refusal otherwise names what was found.
xmlNodePtr referenciaPermitida(xmlNodePtr assinatura, const QByteArray& id) {
    const auto recusa = [&id](const QString& motivo) {
        return Exception(QStringLiteral("A assinatura do documento %1 %2: os leiautes da NF-e e do CT-e admitem só "
                                        "C14N, RSA-SHA1, SHA-1 e a transformação enveloped-signature.")
                             .arg(QString::fromLatin1(id), motivo));
    };
    const QList<xmlNodePtr> infos = filhosDSig(assinatura, xmlSecNodeSignedInfo);
    if (infos.size() != 1) throw recusa(QStringLiteral("não tem um único SignedInfo"));
    const QList<xmlNodePtr> c14n = filhosDSig(infos.first(), xmlSecNodeCanonicalizationMethod);
    if (c14n.size() != 1 || algoritmo(c14n.first()) != kC14N)
        throw recusa(QStringLiteral("usa a canonicalização %1")
                         .arg(c14n.isEmpty() ? QStringLiteral("(nenhuma)") : QString::fromUtf8(algoritmo(c14n.first()))));
    const QList<xmlNodePtr> metodo = filhosDSig(infos.first(), xmlSecNodeSignatureMethod);
    if (metodo.size() != 1 || algoritmo(metodo.first()) != kRsaSha1)
        throw recusa(QStringLiteral("usa o método %1")
                         .arg(metodo.isEmpty() ? QStringLiteral("(nenhum)") : QString::fromUtf8(algoritmo(metodo.first()))));
    const QList<xmlNodePtr> referencias = filhosDSig(infos.first(), xmlSecNodeReference);
    if (referencias.size() != 1)
        throw recusa(QStringLiteral("tem %1 referências em vez de uma").arg(referencias.size()));
    xmlNodePtr referencia = referencias.first();
    for (xmlNodePtr transformacoes : filhosDSig(referencia, xmlSecNodeTransforms))
        for (xmlNodePtr t = transformacoes->children; t; t = t->next) {
            if (t->type != XML_ELEMENT_NODE) continue;
            const QByteArray a = algoritmo(t);
            if (!elementoDSig(t, xmlSecNodeTransform) || (a != kEnveloped && a != kC14N))
                throw recusa(QStringLiteral("pede a transformação %1").arg(QString::fromUtf8(a)));
        }
    const QList<xmlNodePtr> resumo = filhosDSig(referencia, xmlSecNodeDigestMethod);
    if (resumo.size() != 1 || algoritmo(resumo.first()) != kSha1)
        throw recusa(QStringLiteral("usa o resumo %1")
                         .arg(resumo.isEmpty() ? QStringLiteral("(nenhum)") : QString::fromUtf8(algoritmo(resumo.first()))));
    return referencia;
}

QByteArray derDe(xmlNodePtr certificado) {
    xmlChar* texto = xmlNodeGetContent(certificado);
    const QByteArray der =
        QByteArray::fromBase64(QByteArray(texto ? reinterpret_cast<const char*>(texto) : "").simplified().replace(' ', ""));
    if (texto) xmlFree(texto);
    return der;
}

// The signatures of every element of that local name, each beside it under the same parent.
// `somenteDoAutor` leaves out the elements of the authority's replies (retEvento).
int verificaAssinaturas(const QString& xml, const char* elemento, QString* erro, bool somenteDoAutor = false,
                        QList<AssinaturaVerificada>* verificadas = nullptr) {
    QMutexLocker trava(&travaXmlSec());
    if (verificadas) verificadas->clear();
    try {
        iniciaXmlSec();
        xmlDocPtr doc = leXmlNFe(xml.toUtf8());
        auto liberaDoc = qScopeGuard([doc] { xmlFreeDoc(doc); });
        QList<xmlNodePtr> notas;
        procuraTodos(xmlDocGetRootElement(doc), elemento, notas);
        // The authority's registration beside an event (retEvento) is its answer, not a signed document of the author.
        if (somenteDoAutor)
            notas.removeIf([](xmlNodePtr n) {
                return n->parent && n->parent->name &&
                       QByteArray(reinterpret_cast<const char*>(n->parent->name)).startsWith("ret");
            });
        if (notas.isEmpty()) throw Exception(QStringLiteral("Nenhuma %1 no XML.").arg(QString::fromLatin1(elemento)));
        QList<AssinaturaVerificada> conferidas;
        for (xmlNodePtr inf : std::as_const(notas)) {
            const QByteArray id = idDe(doc, inf);
            if (outroComId(doc, xmlDocGetRootElement(doc), inf, id))
                throw Exception(QStringLiteral("Mais de um elemento com o Id %1 no XML: a assinatura pode não ser a do "
                                               "documento lido.")
                                    .arg(QString::fromLatin1(id)));
            registraId(doc, inf);
            // What the Reference resolves to must be this very element.
            xmlAttrPtr registrado = xmlGetID(doc, BAD_CAST id.constData());
            if (!registrado || registrado->parent != inf)
                throw Exception(
                    QStringLiteral("A assinatura não se refere ao documento %1.").arg(QString::fromLatin1(id)));
            // One signature beside its content: with two, the one verified and the one whose certificate is
            // read could differ.
            const QList<xmlNodePtr> assinaturas = filhosDSig(inf->parent, xmlSecNodeSignature);
            if (assinaturas.isEmpty())
                throw Exception(QStringLiteral("Documento %1 sem assinatura.").arg(QString::fromLatin1(id)));
            if (assinaturas.size() > 1)
                throw Exception(QStringLiteral("Documento %1 com %2 assinaturas: o leiaute admite uma só.")
                                    .arg(QString::fromLatin1(id))
                                    .arg(assinaturas.size()));
            xmlNodePtr assinatura = assinaturas.first();
            // The reference must be the note it sits beside: nothing else may be signed in its place.
            xmlNodePtr referencia = referenciaPermitida(assinatura, id);
            xmlChar* uri = xmlGetProp(referencia, BAD_CAST "URI");
            const bool mesmaNota = uri && QByteArray(reinterpret_cast<const char*>(uri)) == '#' + id;
            if (uri) xmlFree(uri);
            if (!mesmaNota)
                throw Exception(
                    QStringLiteral("A assinatura não se refere ao documento %1.").arg(QString::fromLatin1(id)));
            // The certificate in this signature's KeyInfo gives the key it is checked with; the others there are
            // its chain.
            QList<xmlNodePtr> certificados;
            for (xmlNodePtr info : filhosDSig(assinatura, xmlSecNodeKeyInfo))
                for (xmlNodePtr dados : filhosDSig(info, xmlSecNodeX509Data))
                    certificados << filhosDSig(dados, xmlSecNodeX509Certificate);
            if (certificados.isEmpty()) throw Exception(QStringLiteral("Assinatura sem certificado."));
            AssinaturaVerificada verificada{id, derDe(certificados.first()), {}};
            for (qsizetype i = 1; i < certificados.size(); ++i) verificada.cadeia << derDe(certificados.at(i));
            xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(
                reinterpret_cast<const xmlSecByte*>(verificada.certificado.constData()),
                static_cast<xmlSecSize>(verificada.certificado.size()), xmlSecKeyDataFormatCertDer, nullptr, nullptr,
                nullptr);
            if (!chave) throw Exception(QStringLiteral("Certificado da assinatura ilegível."));
            xmlSecDSigCtxPtr contexto = xmlSecDSigCtxCreate(nullptr);
            auto liberaContexto = qScopeGuard([contexto] { xmlSecDSigCtxDestroy(contexto); });
            contexto->signKey = chave;
            // The library holds to the same list: a reference to another document, or any transform beside
            // these, fails there too.
            contexto->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
            if (xmlSecDSigCtxEnableReferenceTransform(contexto, xmlSecTransformEnvelopedId) < 0 ||
                xmlSecDSigCtxEnableReferenceTransform(contexto, xmlSecTransformInclC14NId) < 0 ||
                xmlSecDSigCtxEnableReferenceTransform(contexto, xmlSecTransformSha1Id) < 0 ||
                xmlSecDSigCtxEnableSignatureTransform(contexto, xmlSecTransformInclC14NId) < 0 ||
                xmlSecDSigCtxEnableSignatureTransform(contexto, xmlSecTransformRsaSha1Id) < 0)
                throw Exception(QStringLiteral("Criptografia da assinatura XML não iniciou."));
            if (xmlSecDSigCtxVerify(contexto, assinatura) < 0 || contexto->status != xmlSecDSigStatusSucceeded)
                throw Exception(QStringLiteral("Assinatura inválida no documento %1.").arg(QString::fromLatin1(id)));
            conferidas << verificada;
        }
        if (verificadas) *verificadas = conferidas;
        return int(conferidas.size());
    } catch (const Exception& e) {
        if (erro) *erro = e.message();
        return -1;
    }
}

template <class T>
QByteArray emDer(T* objeto, int (*i2d)(const T*, unsigned char**)) {
    unsigned char* der = nullptr;
    const int n = i2d(objeto, &der);
    if (n <= 0) return {};
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

QDateTime quandoAsn1(const ASN1_TIME* t) {
    struct tm tm = {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

QString nomeCertificado(X509* c) {
    const X509_NAME* nome = X509_get_subject_name(c);
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(const_cast<X509_NAME*>(nome), NID_commonName, cn, sizeof cn) > 0)
        return QString::fromUtf8(cn);
    char linha[512] = {};
    X509_NAME_oneline(nome, linha, sizeof linha);
    return QString::fromUtf8(linha);
}

// Whether `certificado` stood unrevoked at `quando` by the newest list of
// `emissor` among `listas` (signed by it): empty when it did; else why not.
QString recusaRevogacao(X509* certificado, X509* emissor, const std::vector<X509_CRL*>& listas, time_t quando,
                        bool folha, const QString& pasta) {
    EVP_PKEY* chave = X509_get0_pubkey(emissor);
    X509_CRL* lista = nullptr;
    for (X509_CRL* l : listas) {
        // A delta list names only what changed since its base: it cannot say a certificate stands.
        if (X509_CRL_get_ext_by_NID(l, NID_delta_crl, -1) >= 0) continue;
        if (X509_NAME_cmp(X509_CRL_get_issuer(l), X509_get_subject_name(emissor)) != 0) continue;
        if (!chave || X509_CRL_verify(l, chave) != 1) continue;
        if (!lista || ASN1_TIME_compare(X509_CRL_get0_lastUpdate(l), X509_CRL_get0_lastUpdate(lista)) > 0) lista = l;
    }
    ERR_clear_error();
    const QString autoridade = nomeCertificado(emissor);
    if (!lista)
        return QStringLiteral("a lista de certificados revogados de %1 não está instalada em %2")
            .arg(autoridade, QDir::toNativeSeparators(pasta));
    // A list made before the emission says nothing of it once its next update has passed.
    const ASN1_TIME* proxima = X509_CRL_get0_nextUpdate(lista);
    if (ASN1_TIME_cmp_time_t(X509_CRL_get0_lastUpdate(lista), quando) < 0 && proxima &&
        ASN1_TIME_cmp_time_t(proxima, quando) < 0)
        return QStringLiteral("a lista de certificados revogados de %1 instalada em %2 venceu em %3, antes da emissão "
                              "do documento")
            .arg(autoridade, QDir::toNativeSeparators(pasta),
                 quandoAsn1(proxima).toString(QStringLiteral("dd/MM/yyyy")));
    X509_REVOKED* revogado = nullptr;
    if (X509_CRL_get0_by_cert(lista, &revogado, certificado) != 1 || !revogado) return QString();
    // Revoked after the emission: it was good when the document was signed.
    const ASN1_TIME* em = X509_REVOKED_get0_revocationDate(revogado);
    if (ASN1_TIME_cmp_time_t(em, quando) > 0) return QString();
    const QString data = quandoAsn1(em).toString(QStringLiteral("dd/MM/yyyy"));
    if (folha)
        return QStringLiteral("o certificado que assinou foi revogado por %1 em %2, antes da emissão do documento")
            .arg(autoridade, data);
    return QStringLiteral("o certificado da autoridade %1 foi revogado em %2, antes da emissão do documento")
        .arg(nomeCertificado(certificado), data);
}

} // namespace

ArquivoConfiavel LeArquivoConfiavel(const QByteArray& dados) {
    ArquivoConfiavel r;
    if (dados.contains("-----BEGIN ")) {
        BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
        while (X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            r.certificados << emDer<X509>(c, i2d_X509);
            X509_free(c);
        }
        BIO_free(bio);
        bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
        while (X509_CRL* l = PEM_read_bio_X509_CRL(bio, nullptr, nullptr, nullptr)) {
            r.listasRevogacao << emDer<X509_CRL>(l, i2d_X509_CRL);
            X509_CRL_free(l);
        }
        BIO_free(bio);
    } else {
        const auto* p = reinterpret_cast<const unsigned char*>(dados.constData());
        if (X509* c = d2i_X509(nullptr, &p, long(dados.size()))) {
            r.certificados << emDer<X509>(c, i2d_X509);
            X509_free(c);
        } else {
            p = reinterpret_cast<const unsigned char*>(dados.constData());
            if (X509_CRL* l = d2i_X509_CRL(nullptr, &p, long(dados.size()))) {
                r.listasRevogacao << emDer<X509_CRL>(l, i2d_X509_CRL);
                X509_CRL_free(l);
            }
        }
    }
    // A file that is neither adds nothing.
    ERR_clear_error();
    return r;
}

QString PastaCertificadosConfiaveis() { return qEnvironmentVariable("ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS"); }

QString RecusaCadeiaCertificado(const AssinaturaVerificada& assinatura, const QDateTime& quando) {
    const QString pasta = PastaCertificadosConfiaveis();
    if (pasta.trimmed().isEmpty())
        return QStringLiteral("nenhuma autoridade certificadora confiável está instalada (configuração "
                              "ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS)");
    X509_STORE* raizes = X509_STORE_new();
    auto liberaRaizes = qScopeGuard([raizes] { X509_STORE_free(raizes); });
    std::vector<X509_CRL*> listas;
    auto liberaListas = qScopeGuard([&listas] {
        for (X509_CRL* l : listas) X509_CRL_free(l);
    });
    int lidos = 0;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        QFile f(dir.filePath(nome));
        // A large authority's revocation list runs to megabytes.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const ArquivoConfiavel arquivo = LeArquivoConfiavel(f.read(qint64(64) << 20));
        for (const QByteArray& der : arquivo.certificados) {
            const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
            if (X509* c = d2i_X509(nullptr, &p, long(der.size()))) {
                if (X509_STORE_add_cert(raizes, c) == 1) ++lidos;
                X509_free(c);
            }
        }
        for (const QByteArray& der : arquivo.listasRevogacao) {
            const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
            if (X509_CRL* l = d2i_X509_CRL(nullptr, &p, long(der.size()))) listas.push_back(l);
        }
    }
    // A folder without any certificate trusts nobody.
    ERR_clear_error();
    if (lidos == 0)
        return QStringLiteral("nenhum certificado de autoridade certificadora confiável foi encontrado em %1")
            .arg(QDir::toNativeSeparators(pasta));
    const auto* p = reinterpret_cast<const unsigned char*>(assinatura.certificado.constData());
    X509* certificado = d2i_X509(nullptr, &p, long(assinatura.certificado.size()));
    if (!certificado) return QStringLiteral("o certificado da assinatura é ilegível");
    auto liberaCertificado = qScopeGuard([certificado] { X509_free(certificado); });
    STACK_OF(X509)* intermediarios = sk_X509_new_null();
    auto liberaIntermediarios = qScopeGuard([intermediarios] { sk_X509_pop_free(intermediarios, X509_free); });
    for (const QByteArray& der : assinatura.cadeia) {
        const auto* q = reinterpret_cast<const unsigned char*>(der.constData());
        if (X509* c = d2i_X509(nullptr, &q, long(der.size()))) sk_X509_push(intermediarios, c);
    }
    X509_STORE_CTX* contexto = X509_STORE_CTX_new();
    auto liberaContexto = qScopeGuard([contexto] { X509_STORE_CTX_free(contexto); });
    if (!contexto || X509_STORE_CTX_init(contexto, raizes, certificado, intermediarios) != 1)
        return QStringLiteral("a cadeia do certificado não pôde ser conferida");
    // The certificate must have been valid when the document was issued, not today.
    const time_t momento = time_t((quando.isValid() ? quando : QDateTime::currentDateTimeUtc()).toSecsSinceEpoch());
    X509_STORE_CTX_set_time(contexto, 0, momento);
    const int ok = X509_verify_cert(contexto);
    const int codigo = X509_STORE_CTX_get_error(contexto);
    ERR_clear_error();
    if (ok == 1) {
        // With revocation lists installed, each certificate below the root must not stand revoked
        // at the emission by its authority's newest list. Without any, revocation is not known here.
        if (listas.empty()) return QString();
        STACK_OF(X509)* cadeia = X509_STORE_CTX_get0_chain(contexto);
        for (int i = 0; i + 1 < sk_X509_num(cadeia); ++i)
            if (const QString r = recusaRevogacao(sk_X509_value(cadeia, i), sk_X509_value(cadeia, i + 1), listas,
                                                  momento, i == 0, pasta);
                !r.isEmpty())
                return r;
        return QString();
    }
    switch (codigo) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return QStringLiteral("o certificado que assinou não foi emitido por uma autoridade certificadora confiável "
                              "instalada em %1")
            .arg(QDir::toNativeSeparators(pasta));
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QStringLiteral("o certificado que assinou não era válido na data de emissão do documento");
    default:
        return QStringLiteral("a cadeia do certificado que assinou não confere (%1)")
            .arg(QString::fromUtf8(X509_verify_cert_error_string(codigo)));
    }
}

QString DocumentoTitularCertificado(const QByteArray& der) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* certificado = d2i_X509(nullptr, &p, der.size());
    if (!certificado) return QString();
    const auto libera = qScopeGuard([certificado] { X509_free(certificado); });
    const auto digitos = [](const QByteArray& texto) {
        QString d;
        for (char c : texto)
            if (c >= '0' && c <= '9') d += QLatin1Char(c);
        return d;
    };
    // ICP-Brasil: the company's CNPJ in otherName 2.16.76.1.3.3; a person's
    // CPF in 2.16.76.1.3.1, after the birth date (ddmmyyyy).
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr));
    QString documento;
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes) && documento.isEmpty(); ++i) {
        const GENERAL_NAME* nome = sk_GENERAL_NAME_value(nomes, i);
        if (nome->type != GEN_OTHERNAME) continue;
        char oid[64] = {};
        OBJ_obj2txt(oid, sizeof oid, nome->d.otherName->type_id, 1);
        const ASN1_TYPE* valor = nome->d.otherName->value;
        if (!valor || valor->type == V_ASN1_NULL || valor->type == V_ASN1_BOOLEAN || valor->type == V_ASN1_OBJECT)
            continue;
        const ASN1_STRING* s = valor->value.asn1_string;
        const QString d =
            digitos(QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s)));
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0 && d.size() >= 14)
            documento = d.left(14);
        else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && d.size() >= 19)
            documento = d.mid(8, 11);
    }
    GENERAL_NAMES_free(nomes);
    if (!documento.isEmpty()) return documento;
    // Otherwise the common name "NAME:CNPJ" the A1 certificates carry.
    X509_NAME* sujeito = X509_get_subject_name(certificado);
    const int i = X509_NAME_get_index_by_NID(sujeito, NID_commonName, -1);
    if (i < 0) return QString();
    const ASN1_STRING* cn = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeito, i));
    const QByteArray nome(reinterpret_cast<const char*>(ASN1_STRING_get0_data(cn)), ASN1_STRING_length(cn));
    const qsizetype dois = nome.lastIndexOf(':');
    if (dois < 0) return QString();
    const QByteArray resto = nome.mid(dois + 1).trimmed();
    const QString d = digitos(resto);
    return d.size() == resto.size() && (d.size() == 14 || d.size() == 11) ? d : QString();
}

int VerificarAssinaturasNFe(const QString& xml, QString* erro) { return verificaAssinaturas(xml, "infNFe", erro); }

int VerificarAssinaturasCTe(const QString& xml, QString* erro) { return verificaAssinaturas(xml, "infCte", erro); }

int VerificarAssinaturasDocumento(const QString& xml, const char* elemento, QString* erro,
                                  QList<AssinaturaVerificada>* verificadas) {
    return verificaAssinaturas(xml, elemento, erro, false, verificadas);
}

int VerificarAssinaturasMDFe(const QString& xml, QString* erro) { return verificaAssinaturas(xml, "infMDFe", erro); }

int VerificarAssinaturasEvento(const QString& xml, QString* erro) {
    return verificaAssinaturas(xml, "infEvento", erro, true);
}

} // namespace zelta
