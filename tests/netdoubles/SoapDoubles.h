#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QDomDocument>
#include <QDomElement>

// Helpers for doubles of SOAP services built on FakeService: reply
// envelopes, faults, and reading the operation element of a request.
namespace zelta::netdoubles {

// A SOAP 1.1 reply whose Body holds `bodyXml` (written as the service would,
// with its own namespace declarations). The envelope declares the prefixes
// soap, xsd, xsi and SOAP-ENC. Encoded in "utf-8" or "ISO-8859-1".
FakeReply soapReply(const QString& bodyXml, const QString& encoding = QStringLiteral("utf-8"));

// A SOAP 1.1 fault with status 500.
FakeReply soapFault(const QString& code, const QString& text, const QString& detail = {});

// A SOAP request read with namespaces. The document is kept so the elements
// stay whole (parents included) as long as the value lives.
struct SoapCall {
    QDomDocument document;
    QDomElement header;      // null when the request has no header
    QDomElement operation;   // the first element inside the Body; null when not an envelope
};
SoapCall readSoapCall(const RecordedRequest& request);

// Text of the first child element with that local name, any namespace.
QString childText(const QDomElement& parent, const QString& localName);

} // namespace zelta::netdoubles
