/*
 * Wraps reply bodies in a SOAP 1.1 envelope, with faults built on the same path, and parses
 * recorded requests back into elements. Replies and requests share one namespace constant, so a
 * request in the SOAP 1.2 namespace comes back without an operation. A reader gets the operation
 * from readSoapCall and then its arguments with childText, keeping the SoapCall meanwhile.
 */
#include "tests/netdoubles/SoapDoubles.h"

#include <QDomDocument>

namespace zelta::netdoubles {

namespace {
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString envelope(const QString& bodyXml) {
    // Both values go into one arg call, so a "%1" inside bodyXml stays as it is.
    return QStringLiteral("<soap:Envelope xmlns:soap=\"%1\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                          "<soap:Body>%2</soap:Body></soap:Envelope>")
        .arg(kEnvelopeNs, bodyXml);
}

QString escaped(QString text) {
    // The ampersand goes first: "a<b" gives "a&lt;b", while replacing it last would give
    // "a&amp;lt;b".
    return text.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}
} // namespace

FakeReply soapReply(const QString& bodyXml, const QString& encoding) {
    const bool latin1 = encoding.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding) + envelope(bodyXml);
    return FakeReply::bytes(latin1 ? text.toLatin1() : text.toUtf8(),
                            "text/xml; charset=" + encoding.toLatin1());
}

FakeReply soapFault(const QString& code, const QString& text, const QString& detail) {
    QString fault = QStringLiteral("<soap:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring>")
                        .arg(escaped(code), escaped(text));
    // The detail is escaped too, so it arrives as text, not as child elements.
    if (!detail.isEmpty()) fault += QStringLiteral("<detail>%1</detail>").arg(escaped(detail));
    fault += QStringLiteral("</soap:Fault>");
    FakeReply reply = soapReply(fault);
    reply.status = 500;
    return reply;
}

SoapCall readSoapCall(const RecordedRequest& request) {
    SoapCall call;
    // Namespace processing must be on, or localName and namespaceURI would be empty below.
    if (!call.document.setContent(request.body, true)) return call;
    const QDomElement env = call.document.documentElement();
    if (env.localName() != u"Envelope" || env.namespaceURI() != kEnvelopeNs) return call;
    for (QDomElement e = env.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.namespaceURI() != kEnvelopeNs) continue;
        if (e.localName() == u"Header") call.header = e;
        if (e.localName() == u"Body") call.operation = e.firstChildElement();
    }
    return call;
}

QString childText(const QDomElement& parent, const QString& localName) {
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName) return e.text();
    return {};
}

} // namespace zelta::netdoubles
