#pragma once
#include "platform/net/SoapRegistry.h"
#include "platform/net/SoapValue.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>

namespace zelta::net::soap {

// A block of the SOAP header (an access token, a session): one element with
// its value written by the same rules as a parameter.
struct SoapHeaderBlock {
    QString name;
    QString ns;                    // empty: unqualified
    SoapValue value;
    TypeKey type = xsd::String;
    bool mustUnderstand = false;
};

// Builds the request envelopes and reads the reply envelopes of one
// registered interface, in its style (document/literal or RPC/encoded) and
// text encoding.
class SoapCodec {
public:
    SoapCodec(const InterfaceInfo& iface, const SoapRegistry& registry);

    // The request of one call. Arguments follow the declared parameters;
    // missing trailing ones are nil. Raises zelta::Exception for values that
    // do not fit their declaration (naming the field), so nothing malformed
    // is sent.
    QByteArray buildRequest(const OperationInfo& op, const QList<SoapValue>& args,
                            const QList<SoapHeaderBlock>& headers = {}) const;

    // The result of a reply: nil when the result element is absent or nil, or
    // when the operation returns nothing. Raises SoapFault for a fault and
    // zelta::Exception for a reply that is not this operation's.
    SoapValue readResponse(const OperationInfo& op, const QDomDocument& reply) const;

    // Raises SoapFault when the envelope carries a fault.
    static void raiseIfFault(const QDomDocument& reply);

private:
    const InterfaceInfo& iface_;
    const SoapRegistry& registry_;
};

} // namespace zelta::net::soap
