#include "platform/net/SoapClient.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"
#include "platform/net/XmlBase64.h"

#include <QTemporaryFile>

namespace zelta::net::soap {

namespace {

const InterfaceInfo& lookUp(const SoapRegistry& registry, const QString& name) {
    const InterfaceInfo* info = registry.interface(name);
    if (!info) throw Exception(QStringLiteral("Interface SOAP não registrada: %1").arg(name));
    return *info;
}

bool hasEncodingDeclaration(const QByteArray& reply) {
    const qsizetype end = reply.indexOf("?>");
    return reply.startsWith("<?xml") && end > 0 && reply.left(end).contains("encoding");
}

// Parses the reply: an XML declaration names its own encoding; without one
// the charset of the HTTP reply decides.
QDomDocument parseReply(const HttpResponse& response) {
    const QString what = QStringLiteral("Resposta SOAP");
    if (hasEncodingDeclaration(response.body)) return xml::parse(response.body, what);
    return xml::parse(response.text(), what);
}

bool looksLikeFault(const QByteArray& body) { return body.contains("Fault"); }

} // namespace

SoapClient::SoapClient(const QString& interfaceName, const SoapRegistry& registry)
    : registry_(&registry), iface_(lookUp(registry, interfaceName)) {}

void SoapClient::bind(const QString& interfaceName, const SoapRegistry& registry) {
    iface_ = lookUp(registry, interfaceName);
    registry_ = &registry;
}

void SoapClient::setUrl(const QString& url) {
    url_ = url;
    wsdlLocation_.clear();
    wsdlService_.clear();
    wsdlPort_.clear();
}

void SoapClient::setWsdl(const QString& location, const QString& service, const QString& port) {
    wsdlLocation_ = location;
    wsdlService_ = service;
    wsdlPort_ = port;
    url_.clear();
}

HttpRequest SoapClient::prepare(const QString& operation, const QList<SoapValue>& args, const OperationInfo*& op) {
    if (!registry_) throw Exception(QStringLiteral("Cliente SOAP sem interface vinculada"));
    if (usesWsdl())
        throw Exception(
            QStringLiteral("O cliente SOAP %1 não lê a descrição do serviço (%2): informe o endereço do serviço")
                .arg(iface_.name, wsdlLocation_));
    op = iface_.operation(operation);
    if (!op) throw Exception(QStringLiteral("Operação SOAP %1 não existe em %2").arg(operation, iface_.name));
    if (url_.isEmpty()) throw Exception(QStringLiteral("Endereço do serviço SOAP %1 não informado").arg(iface_.name));

    const SoapCodec codec(iface_, *registry_);
    QByteArray request = codec.buildRequest(*op, args, headers_);
    if (before_) before_(operation, request);
    lastRequest_ = request;

    const bool latin1 = iface_.encoding.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0;
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = url_;
    post.body = request;
    post.contentType = latin1 ? "text/xml; charset=ISO-8859-1" : "text/xml; charset=utf-8";
    post.headers.set("SOAPAction", '"' + iface_.soapActionFor(*op).toUtf8() + '"');
    return post;
}

SoapValue SoapClient::answer(const QString& operation, const OperationInfo& op, const HttpResponse& response) {
    lastResponse_ = response.body;
    if (after_) after_(operation, response.body);

    if (!response.isSuccess()) {
        // SOAP 1.1 returns faults with status 500; any other failure is the transport's.
        if (response.status == 500 && looksLikeFault(response.body)) {
            try {
                SoapCodec::raiseIfFault(parseReply(response));
            } catch (const SoapFault&) {
                throw;
            } catch (const Exception&) {
                // Not a SOAP envelope after all: the HTTP status below tells more.
            }
        }
        throw HttpStatusError(detail::hostOf(url_), QStringLiteral("SOAP %1").arg(operation), response.status,
                              response.reason, response.body);
    }
    return SoapCodec(iface_, *registry_).readResponse(op, parseReply(response));
}

SoapValue SoapClient::call(const QString& operation, const QList<SoapValue>& args) {
    const OperationInfo* op = nullptr;
    const HttpRequest post = prepare(operation, args, op);
    return answer(operation, *op, http_.send(post));
}

SoapValue SoapClient::callWithBase64Fields(const QString& operation, const QList<SoapValue>& args, const QString& field,
                                           xml::Base64Fields& fields) {
    const OperationInfo* op = nullptr;
    HttpRequest post = prepare(operation, args, op);
    post.replyKind = ReplyKind::Document;
    HttpResponse response;
    std::unique_ptr<QTemporaryFile> arquivo;
    try {
        arquivo = http_.sendToTemporaryFile(post, &response);
    } catch (const HttpStatusError& e) {
        // A fault or an error page is small and held: read as a whole reply is.
        response.status = e.status();
        response.reason = e.reason();
        response.body = e.body();
        answer(operation, *op, response);
        throw; // not reached: a reply outside 2xx always raises
    }
    response.body = xml::decodeBase64Elements(*arquivo, field, QString(), fields, QStringLiteral("Resposta SOAP"));
    arquivo.reset();
    return answer(operation, *op, response);
}

} // namespace zelta::net::soap
