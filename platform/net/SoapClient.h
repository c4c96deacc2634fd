#pragma once
#include "platform/net/HttpClient.h"
#include "platform/net/SoapCodec.h"
#include "platform/net/XmlBase64.h"

#include <functional>

namespace zelta::net::soap {

// A proxy of one registered SOAP interface at one address: calling an
// operation sends one request and returns its typed result. Made per task
// and dropped when done; the registrations it reads live for the library.
class SoapClient {
public:
    // Raises zelta::Exception when the interface is not registered.
    explicit SoapClient(const QString& interfaceName, const SoapRegistry& registry = SoapRegistry::global());
    // A client not yet bound to an interface (see bind); calls are refused until it is.
    SoapClient() = default;

    // Binds the client to a registered interface, taking its style, version
    // and encoding from the registration; the transport settings, headers and
    // hooks stay. Raises zelta::Exception when the interface is not
    // registered, leaving the client as it was.
    void bind(const QString& interfaceName, const SoapRegistry& registry);
    bool isBound() const { return registry_ != nullptr; }

    // Posting straight to an address. Setting it leaves the description mode.
    void setUrl(const QString& url);
    const QString& url() const { return url_; }
    // The published description's location with the service and port named in
    // it. This client only posts to addresses: a call in this mode is refused.
    void setWsdl(const QString& location, const QString& service, const QString& port);
    bool usesWsdl() const { return !wsdlLocation_.isEmpty(); }
    const QString& wsdlLocation() const { return wsdlLocation_; }
    const QString& wsdlService() const { return wsdlService_; }
    const QString& wsdlPort() const { return wsdlPort_; }
    const InterfaceInfo& interfaceInfo() const { return iface_; }

    // The transport: time-outs, authentication, TLS.
    HttpClient& http() { return http_; }

    // Blocks queued on the SOAP header of every request.
    void addHeader(SoapHeaderBlock block) { headers_.append(std::move(block)); }
    void clearHeaders() { headers_.clear(); }

    // Seen just before a request leaves, with leave to rewrite it, and right
    // after a reply arrives (also an error reply).
    using RequestHook = std::function<void(const QString& operation, QByteArray& request)>;
    using ResponseHook = std::function<void(const QString& operation, const QByteArray& response)>;
    void setBeforeExecute(RequestHook hook) { before_ = std::move(hook); }
    void setAfterExecute(ResponseHook hook) { after_ = std::move(hook); }

    // Calls an operation with its arguments in declared order. Raises
    // SoapFault for a fault, NetError for transport failures and error
    // statuses without a fault, zelta::Exception for arguments that do not
    // fit or a reply that is not this operation's.
    SoapValue call(const QString& operation, const QList<SoapValue>& args = {});
    // The same for an operation whose reply carries documents in Base64 elements named `field` (a PDF per
    // item): the reply is written to a temporary file as it arrives, within the cap of documents, and each
    // field decoded from it in pieces to its own file in `fields`; the value read holds each field's number
    // there in its place (xml::decodeBase64Elements). lastResponse and the hook see the reply without them.
    SoapValue callWithBase64Fields(const QString& operation, const QList<SoapValue>& args, const QString& field,
                                   xml::Base64Fields& fields);

    const QByteArray& lastRequest() const { return lastRequest_; }
    const QByteArray& lastResponse() const { return lastResponse_; }

private:
    HttpRequest prepare(const QString& operation, const QList<SoapValue>& args, const OperationInfo*& op);
    SoapValue answer(const QString& operation, const OperationInfo& op, const HttpResponse& response);

    const SoapRegistry* registry_ = nullptr;
    InterfaceInfo iface_;
    QString url_, wsdlLocation_, wsdlService_, wsdlPort_;
    HttpClient http_;
    QList<SoapHeaderBlock> headers_;
    RequestHook before_;
    ResponseHook after_;
    QByteArray lastRequest_, lastResponse_;
};

} // namespace zelta::net::soap
