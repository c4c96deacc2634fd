#include "tests/integration/partner-tms/MultiCTeFixture.h"
#include "platform/net/Xml.h"

#include <QDomDocument>

namespace zelta::multicte::teste {

using net::soap::kEnvelopeNs;
using net::soap::kXsiNs;

QString apelido(const QString& uri) {
    if (uri == kServiceNs) return QStringLiteral("svc");
    if (uri == kArraysNs) return QStringLiteral("arr");
    if (uri == kStreamNs) return QStringLiteral("msg");
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    if (uri == dc + QStringLiteral("SGT.WebService")) return QStringLiteral("sgt");
    if (uri == dc + QStringLiteral("Dominio.ObjetosDeValor")) return QStringLiteral("(raiz)");
    const QString raiz = dc + QStringLiteral("Dominio.ObjetosDeValor.");
    if (uri.startsWith(raiz)) return uri.mid(raiz.size());
    if (uri.startsWith(dc)) return uri.mid(dc.size());
    return uri.isEmpty() ? QStringLiteral("-") : uri;
}

namespace {

void desenha(const QDomElement& e, int nivel, QString& out) {
    out += QString(nivel * 2, u' ') + e.localName() + QStringLiteral(" @") + apelido(e.namespaceURI());
    if (e.attributeNS(kXsiNs, QStringLiteral("nil")) == u"true") {
        out += QStringLiteral(" nil\n");
        return;
    }
    if (e.firstChildElement().isNull()) {
        if (!e.text().isEmpty()) out += QStringLiteral(" = ") + e.text();
        out += u'\n';
        return;
    }
    out += u'\n';
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) desenha(c, nivel + 1, out);
}

} // namespace

QString arvore(const QByteArray& envelope) {
    const QDomDocument doc = net::xml::parse(envelope);
    const QDomElement body = net::xml::child(doc.documentElement(), QStringLiteral("Body"), kEnvelopeNs);
    QString out;
    for (QDomElement c = body.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) desenha(c, 0, out);
    return out;
}

QByteArray resposta(const QString& corpo) {
    return (QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>") + corpo +
            QStringLiteral("</s:Body></s:Envelope>"))
        .toUtf8();
}

QByteArray requisicao(const net::soap::SoapRegistry& registry, const QString& operacao,
                      const QList<net::soap::SoapValue>& args) {
    const net::soap::InterfaceInfo& i = *registry.interface(QString::fromUtf8(endpointInfo(Cargas).interface));
    const net::soap::SoapCodec codec(i, registry);
    return codec.buildRequest(*i.operation(operacao), args);
}

net::soap::SoapValue le(const net::soap::SoapRegistry& registry, const QString& operacao, const QByteArray& reply) {
    const net::soap::InterfaceInfo& i = *registry.interface(QString::fromUtf8(endpointInfo(Cargas).interface));
    const net::soap::SoapCodec codec(i, registry);
    return codec.readResponse(*i.operation(operacao), net::xml::parse(reply));
}

QString linhas(std::initializer_list<const char*> l) {
    QString out;
    for (const char* s : l) out += QString::fromUtf8(s) + u'\n';
    return out;
}

} // namespace zelta::multicte::teste
