/*
 * Checks the SOAP client, its registry of types and interfaces, and the codec that turns values
 * into XML and back. Most tests register a canned reply on a FakeService, call an operation
 * through a SoapClient bound to a shared registry, then examine both the result and the request
 * the service recorded. The described services cover the two styles in use, document/literal with
 * data contracts and RPC/encoded with multi-reference replies. Requests are parsed again with Qt's
 * DOM and compared by namespace and local name, so prefixes matter only where a test looks at raw
 * text. Reference loops, registry rules and required dates are tested without HTTP, on registries
 * of their own.
 */
#include "platform/core/Money.h"
#include "platform/net/NetError.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapCodec.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/SoapDoubles.h"

#include <QDateTime>
#include <QTimeZone>
#include <QDomDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zelta::net;
using namespace zelta::net::soap;
using zelta::netdoubles::FakeReply;
using zelta::netdoubles::FakeService;
using zelta::netdoubles::RecordedRequest;
using zelta::netdoubles::soapFault;
using zelta::netdoubles::readSoapCall;
using zelta::netdoubles::soapReply;

namespace {

// Constants in one source file are initialised from top to bottom, so kDc has to stay above those
// built from it, and kSgt and kCarga above kAdicionarReply further down.
const QString kTempuri = QStringLiteral("http://tempuri.org/");
const QString kDc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString kCarga = kDc + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga");
const QString kEmbCarga = kDc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga");
const QString kEnum = kDc + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
const QString kSgt = kDc + QStringLiteral("SGT.WebService");
const QString kArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// Leaves the remaining members at their defaults. A field made here is optional, meaning it is
// left out of a contract when unassigned; a required one needs optional set to false afterwards,
// as registerPartner does for Versao.
FieldInfo field(const QString& name, TypeKey type, bool nillable = false) {
    FieldInfo f;
    f.name = name;
    f.type = std::move(type);
    f.nillable = nillable;
    return f;
}

// The type is that of one item, not of the list. Without itemNs the item elements are expected in
// the namespace of the item's own type, as the first SoapClient test checks for Motorista.
FieldInfo listField(const QString& name, TypeKey item, const QString& itemName, std::optional<QString> itemNs = {}) {
    FieldInfo f = field(name, std::move(item), true);
    f.list = true;
    f.itemName = itemName;
    f.itemNamespace = std::move(itemNs);
    return f;
}

TypeInfo objectType(const QString& name, const QString& ns, QList<FieldInfo> fields) {
    TypeInfo t;
    t.name = name;
    t.ns = ns;
    t.fields = std::move(fields);
    return t;
}

// The cargo-insurance integrator: RPC/encoded in ISO-8859-1.
void registerAverbacao(SoapRegistry& r) {
    InterfaceInfo i;
    i.name = QStringLiteral("ATMWebSvrPortType");
    i.ns = QStringLiteral("urn:ATMWebSvr");
    // The client puts the operation name in place of %operationName%, so averbaCTe20 gives
    // urn:ATMWebSvr#averbaCTe20 as SOAPAction.
    i.soapActionPattern = QStringLiteral("urn:ATMWebSvr#%operationName%");
    i.encoding = QStringLiteral("ISO-8859-1");
    i.style = Style::Rpc;
    OperationInfo op;
    op.name = QStringLiteral("averbaCTe20");
    // The order counts twice: arguments are matched to parameters by position in call(), and the
    // elements are written in this order.
    for (const char* p : {"usuario", "senha", "codatm", "xmlCTe"}) op.params << field(QString::fromLatin1(p), xsd::String);
    op.result = field(QStringLiteral("return"), xsd::String);
    i.operations << op;
    r.registerInterface(i);
}

// An XML store answering arrays of structs by multi-reference, RPC/encoded in UTF-8.
void registerXmlStore(SoapRegistry& r) {
    const QString ns = QStringLiteral("urn:U_KDX");
    r.registerType(objectType(QStringLiteral("NFeStruct"), ns,
                              {field(QStringLiteral("chave"), xsd::String), field(QStringLiteral("situacao"), xsd::String),
                               field(QStringLiteral("nnf"), xsd::Int)}));
    // No namespace is given for the list, and the result field below refers to it under ns, the
    // namespace of its item type.
    r.registerList({ns, QStringLiteral("NFeStruct")}, QString(), QStringLiteral("NFeStructArray"));
    InterfaceInfo i;
    i.name = QStringLiteral("IKDX");
    i.ns = QStringLiteral("urn:U_KDX-IKDX");
    i.soapActionPattern = QStringLiteral("urn:U_KDX-IKDX#%operationName%");
    i.style = Style::Rpc;
    OperationInfo op;
    op.name = QStringLiteral("ConsultaNotasDestinadas");
    op.params << field(QStringLiteral("grupo"), xsd::String) << field(QStringLiteral("cnpj"), xsd::String)
              << field(QStringLiteral("limit"), xsd::Int);
    // The result type is the registered list, not the struct, so the reader knows to return a list
    // of NFeStruct objects.
    op.result = field(QStringLiteral("return"), {ns, QStringLiteral("NFeStructArray")});
    i.operations << op;
    r.registerInterface(i);
}

// A WCF-style partner service: document/literal, UTF-8, data contracts.
void registerPartner(SoapRegistry& r) {
    // Registers the types before the interface that refers to them. The references are keys of
    // namespace and name, so a change to either has to be made on both sides.
    r.registerEnumeration(QStringLiteral("TipoCarga"), kEnum, {QStringLiteral("Normal"), QStringLiteral("Complementar")});
    r.registerObject(QStringLiteral("Motorista"), kEmbCarga,
                     {{.name = QStringLiteral("CPF"), .type = xsd::String, .nillable = true},
                      {.name = QStringLiteral("Nome"), .type = xsd::String, .nillable = true}});
    r.registerType(objectType(QStringLiteral("Protocolos"), kCarga,
                              {field(QStringLiteral("protocoloIntegracaoCarga"), xsd::Int),
                               field(QStringLiteral("protocoloIntegracaoPedido"), xsd::Int)}));
    // The one member of Carga that is not optional: it has to be written even when the caller
    // never assigns it, and the first test expects it as 0.
    FieldInfo required = field(QStringLiteral("Versao"), xsd::Int);
    required.optional = false;
    // The order of this list is the order on the wire, whatever the order in which a caller
    // assigns the members. Data contract services expect their members in a fixed order, so moving
    // an entry changes the request.
    r.registerType(objectType(QStringLiteral("Carga"), kCarga,
                              {field(QStringLiteral("Ativa"), xsd::Boolean),
                               field(QStringLiteral("DataCriacao"), xsd::DateTime, true),
                               listField(QStringLiteral("Motoristas"), {kEmbCarga, QStringLiteral("Motorista")},
                                         QStringLiteral("Motorista")),
                               field(QStringLiteral("NumeroCarga"), xsd::String, true),
                               field(QStringLiteral("Observacao"), xsd::String, true),
                               field(QStringLiteral("Peso"), xsd::Decimal, true),
                               field(QStringLiteral("Protocolo"), {kCarga, QStringLiteral("Protocolos")}, true),
                               field(QStringLiteral("Tipo"), {kEnum, QStringLiteral("TipoCarga")}), required}));
    r.registerType(objectType(QStringLiteral("RetornoOfProtocolosVQbIXuKl"), kSgt,
                              {field(QStringLiteral("CodigoMensagem"), xsd::Int),
                               field(QStringLiteral("DataRetorno"), xsd::String, true),
                               field(QStringLiteral("Mensagem"), xsd::String, true),
                               field(QStringLiteral("Objeto"), {kCarga, QStringLiteral("Protocolos")}, true),
                               field(QStringLiteral("Status"), xsd::Boolean)}));
    // A list whose items live in a namespace other than that of the operation: the parameter
    // element stays in the service's namespace while each int inside it belongs to kArrays.
    r.registerList(xsd::Int, QStringLiteral("int"), QStringLiteral("ArrayOfint"), kArrays);

    InterfaceInfo i;
    i.name = QStringLiteral("ICargas");
    i.ns = kTempuri;
    i.soapActionPattern = kTempuri + QStringLiteral("ICargas/%operationName%");
    OperationInfo add;
    add.name = QStringLiteral("AdicionarCarga");
    add.params << field(QStringLiteral("cargaIntegracao"), {kCarga, QStringLiteral("Carga")}, true);
    add.result = field(QStringLiteral("AdicionarCargaResult"), {kSgt, QStringLiteral("RetornoOfProtocolosVQbIXuKl")}, true);
    OperationInfo group;
    group.name = QStringLiteral("AgruparCargas");
    group.params << field(QStringLiteral("ProtocoloCargas"), {kArrays, QStringLiteral("ArrayOfint")}, true)
                 << field(QStringLiteral("Agrupador"), xsd::String, true) << field(QStringLiteral("inicio"), xsd::Int);
    group.result = field(QStringLiteral("AgruparCargasResult"), {kSgt, QStringLiteral("RetornoOfProtocolosVQbIXuKl")}, true);
    // An operation without parameters, handy where a test is about the reply or the error and not
    // about the arguments.
    OperationInfo none;
    none.name = QStringLiteral("BuscarCargasPorTransportador");
    none.result = field(QStringLiteral("BuscarCargasPorTransportadorResult"), {kSgt, QStringLiteral("RetornoOfProtocolosVQbIXuKl")}, true);
    i.operations << add << group << none;
    r.registerInterface(i);
}

// One registry shared by the tests that use these services, filled on the first call and kept
// until the process ends. The initialiser of a local static runs only once, so nothing is
// registered twice. A test that registers types of its own should use its own SoapRegistry, or its
// entries would be seen by the others.
SoapRegistry& testRegistry() {
    static SoapRegistry r;
    static const bool filled = [] {
        registerAverbacao(r);
        registerXmlStore(r);
        registerPartner(r);
        return true;
    }();
    (void)filled;
    return r;
}

// Namespace processing is switched on by the second argument; without it localName() and
// namespaceURI() would be empty and the lookups below would find nothing.
QDomDocument parsedBody(const RecordedRequest& r) {
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(r.body, true));
    return doc;
}

// Looks only at direct children and compares the local name, not the namespace, which the tests
// check separately. When nothing matches, the element returned is null and its text() is empty, so
// a test that must tell a missing element from an empty one has to ask isNull().
QDomElement childNs(const QDomElement& parent, const QString& local) {
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == local) return e;
    return {};
}

QStringList childNames(const QDomElement& parent) {
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) names << e.localName();
    return names;
}

// A successful reply with deliberate gaps: DataRetorno is absent, Objeto has only one of its two
// members, and Extra is not part of the declared type. The two placeholders are the namespaces of
// the envelope type and of Protocolos.
const QString kAdicionarReply = QStringLiteral(
    "<AdicionarCargaResponse xmlns=\"http://tempuri.org/\">"
    "<AdicionarCargaResult xmlns:a=\"%1\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
    "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Integração realizada</a:Mensagem>"
    "<a:Objeto xmlns:b=\"%2\"><b:protocoloIntegracaoCarga>77</b:protocoloIntegracaoCarga></a:Objeto>"
    "<a:Status>true</a:Status><a:Extra>ignored</a:Extra></AdicionarCargaResult></AdicionarCargaResponse>")
                                      .arg(kSgt, kCarga);

} // namespace

TEST(SoapClient, DocumentLiteralCallWritesContractsAndReadsTheEnvelope) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/Cargas.svc"), soapReply(kAdicionarReply));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/Cargas.svc"));
    // The name and the namespace of this header are the same word, and both are checked on the
    // received element further down.
    client.addHeader({QStringLiteral("Token"), QStringLiteral("Token"), QStringLiteral("tok-123"), xsd::String, false});

    SoapObject motorista(QStringLiteral("Motorista"), kEmbCarga);
    motorista.set(QStringLiteral("Nome"), QStringLiteral("José Conceição"));
    SoapObject protocolo(QStringLiteral("Protocolos"), kCarga);
    protocolo.set(QStringLiteral("protocoloIntegracaoCarga"), 0);   // assigned zero still travels
    SoapObject carga(QStringLiteral("Carga"), kCarga);
    // Assigned out of declaration order, Tipo first, so that the order checked later can come only
    // from the registered type.
    carga.set(QStringLiteral("Tipo"), QStringLiteral("Normal"))
        .set(QStringLiteral("NumeroCarga"), QStringLiteral("123"))
        .set(QStringLiteral("Ativa"), false)
        .set(QStringLiteral("Peso"), QVariant::fromValue(zelta::core::Money::parse(QStringLiteral("1234.5"))))
        .set(QStringLiteral("Motoristas"), SoapValue::list({motorista}))
        .set(QStringLiteral("Protocolo"), protocolo);

    const SoapValue result = client.call(QStringLiteral("AdicionarCarga"), {carga});

    const RecordedRequest r = fake.lastRequest();
    // The header value includes the double quotes, and its address is the interface's pattern with
    // the operation name filled in.
    EXPECT_EQ(r.header("SOAPAction"), QByteArray("\"http://tempuri.org/ICargas/AdicionarCarga\""));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    // What the client reports as its last request must be the very bytes the service received.
    EXPECT_EQ(client.lastRequest(), r.body);

    const QDomDocument doc = parsedBody(r);
    const QDomElement header = childNs(doc.documentElement(), QStringLiteral("Header"));
    const QDomElement token = childNs(header, QStringLiteral("Token"));
    EXPECT_EQ(token.namespaceURI(), QStringLiteral("Token"));
    EXPECT_EQ(token.text(), QStringLiteral("tok-123"));

    const auto opCall = readSoapCall(r);
    const QDomElement op = opCall.operation;
    EXPECT_EQ(op.localName(), QStringLiteral("AdicionarCarga"));
    EXPECT_EQ(op.namespaceURI(), kTempuri);
    const QDomElement param = childNs(op, QStringLiteral("cargaIntegracao"));
    // The parameter element belongs to the service's namespace, while its members, checked in the
    // loop below, belong to the namespace of the Carga type.
    EXPECT_EQ(param.namespaceURI(), kTempuri);
    // Declared order, assigned fields only (DataCriacao and Observacao were never set), required ones always.
    EXPECT_EQ(childNames(param), (QStringList{QStringLiteral("Ativa"), QStringLiteral("Motoristas"), QStringLiteral("NumeroCarga"),
                                              QStringLiteral("Peso"), QStringLiteral("Protocolo"), QStringLiteral("Tipo"),
                                              QStringLiteral("Versao")}));
    for (QDomElement f = param.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        EXPECT_EQ(f.namespaceURI(), kCarga) << f.localName().toStdString();
    EXPECT_EQ(childNs(param, QStringLiteral("Ativa")).text(), QStringLiteral("false"));
    // A Money value is written with four decimals, so 1234.5 becomes 1234.5000; a plain double
    // gets no such padding, as the test of dates and decimals shows with 0.125.
    EXPECT_EQ(childNs(param, QStringLiteral("Peso")).text(), QStringLiteral("1234.5000"));
    // Never assigned by the caller: being required, it goes out with the zero of its type.
    EXPECT_EQ(childNs(param, QStringLiteral("Versao")).text(), QStringLiteral("0"));
    const QDomElement item = childNs(childNs(param, QStringLiteral("Motoristas")), QStringLiteral("Motorista"));
    EXPECT_EQ(item.namespaceURI(), kEmbCarga);
    // CPF was not assigned and is left out altogether. It is nillable, but nil is written inside a
    // contract only when the caller assigns it.
    EXPECT_EQ(childNames(item), QStringList{QStringLiteral("Nome")});
    EXPECT_EQ(childNs(item, QStringLiteral("Nome")).namespaceURI(), kEmbCarga);
    EXPECT_EQ(childNs(item, QStringLiteral("Nome")).text(), QStringLiteral("José Conceição"));
    const QDomElement prot = childNs(param, QStringLiteral("Protocolo"));
    // The zero assigned to the first member is written and the unassigned second member is not, so
    // it is assignment that decides and not the value.
    EXPECT_EQ(childNames(prot), QStringList{QStringLiteral("protocoloIntegracaoCarga")});
    EXPECT_EQ(childNs(prot, QStringLiteral("protocoloIntegracaoCarga")).text(), QStringLiteral("0"));

    ASSERT_TRUE(result.isObject());
    const SoapObject& env = result.object();
    EXPECT_EQ(env.typeName(), QStringLiteral("RetornoOfProtocolosVQbIXuKl"));
    EXPECT_EQ(env.value(QStringLiteral("CodigoMensagem")).toInt(), 200);
    EXPECT_EQ(env.value(QStringLiteral("Mensagem")).toString(), QStringLiteral("Integração realizada"));
    EXPECT_TRUE(env.value(QStringLiteral("Status")).toBool());
    // has() tells a member missing from the reply from one that arrived empty.
    EXPECT_FALSE(env.has(QStringLiteral("DataRetorno")));
    // The nested object is read through its own type, in a namespace different from that of the
    // object around it.
    EXPECT_EQ(env.value(QStringLiteral("Objeto")).object().value(QStringLiteral("protocoloIntegracaoCarga")).toInt(), 77);
}

TEST(SoapClient, NilEmptyAndRequiredValuesFollowTheirDeclaration) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"),
               soapReply(QStringLiteral("<AgruparCargasResponse xmlns=\"http://tempuri.org/\">"
                                        "<AgruparCargasResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"
                                        "</AgruparCargasResponse>")));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    // Only the first of three parameters is passed; the other two are filled in from their
    // declarations. The list includes a zero, which must not be dropped, and 70000, which does not
    // fit in 16 bits.
    const SoapValue result = client.call(QStringLiteral("AgruparCargas"), {SoapValue::list({3, 0, 70000})});
    EXPECT_TRUE(result.isNil());

    const auto opCall = readSoapCall(fake.lastRequest());
    const QDomElement op = opCall.operation;
    const QDomElement ids = childNs(op, QStringLiteral("ProtocoloCargas"));
    EXPECT_EQ(ids.namespaceURI(), kTempuri);
    ASSERT_EQ(childNames(ids), (QStringList{QStringLiteral("int"), QStringLiteral("int"), QStringLiteral("int")}));
    // The wrapper above is in the service's namespace and its items in that of the serialisation
    // arrays, as the registered list type says.
    EXPECT_EQ(ids.firstChildElement().namespaceURI(), kArrays);
    EXPECT_EQ(ids.lastChildElement().text(), QStringLiteral("70000"));
    // A nillable string parameter left out is nil; an int parameter is always written.
    EXPECT_EQ(childNs(op, QStringLiteral("Agrupador")).attributeNS(kXsiNs, QStringLiteral("nil")), QStringLiteral("true"));
    EXPECT_EQ(childNs(op, QStringLiteral("inicio")).text(), QStringLiteral("0"));

    // Assigned nil, empty list and empty string inside a contract.
    fake.reply(QStringLiteral("POST"), QStringLiteral("/c"), soapReply(kAdicionarReply));
    // The same client goes to a second route for the next call, so the registration and the
    // binding stay in place while the address changes.
    client.setUrl(fake.baseUrl() + QStringLiteral("/c"));
    SoapObject carga(QStringLiteral("Carga"), kCarga);
    // Three values that are easily confused: a SoapValue without content means nil, an empty
    // SoapList means a list with no items, and a null QString counts as an empty text.
    carga.set(QStringLiteral("Protocolo"), SoapValue())
        .set(QStringLiteral("Motoristas"), SoapValue(SoapList{}))
        .set(QStringLiteral("Observacao"), QString());
    client.call(QStringLiteral("AdicionarCarga"), {carga});
    const auto cCall = readSoapCall(fake.lastRequest());
    const QDomElement c = childNs(cCall.operation, QStringLiteral("cargaIntegracao"));
    EXPECT_EQ(childNs(c, QStringLiteral("Protocolo")).attributeNS(kXsiNs, QStringLiteral("nil")), QStringLiteral("true"));
    EXPECT_FALSE(childNs(c, QStringLiteral("Motoristas")).hasAttributeNS(kXsiNs, QStringLiteral("nil")));
    EXPECT_FALSE(childNs(c, QStringLiteral("Motoristas")).hasChildNodes());
    // The element's presence is checked first, because a null element would also report that it
    // has no nil attribute.
    EXPECT_FALSE(childNs(c, QStringLiteral("Observacao")).isNull());
    EXPECT_FALSE(childNs(c, QStringLiteral("Observacao")).hasAttributeNS(kXsiNs, QStringLiteral("nil")));
}

TEST(SoapClient, OperationWithoutParametersAndReplyWithoutResult) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"),
               soapReply(QStringLiteral("<BuscarCargasPorTransportadorResponse xmlns=\"http://tempuri.org/\"/>")));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    // A response element of the right name but with no result inside is read as nil, not as an
    // error.
    EXPECT_TRUE(client.call(QStringLiteral("BuscarCargasPorTransportador")).isNil());
    const auto opCall = readSoapCall(fake.lastRequest());
    const QDomElement op = opCall.operation;
    EXPECT_EQ(op.localName(), QStringLiteral("BuscarCargasPorTransportador"));
    EXPECT_FALSE(op.hasChildNodes());
}

TEST(SoapClient, RpcEncodedCallInLatin1) {
    FakeService fake;
    QString seenXml;
    // The reply comes from a handler instead of a fixed text so that the argument is read as the
    // service would see it, at the time of the call.
    fake.on(QStringLiteral("POST"), QStringLiteral("/ATMWebSvr"), [&seenXml](const RecordedRequest& r) {
        seenXml = zelta::netdoubles::childText(readSoapCall(r).operation, QStringLiteral("xmlCTe"));
        // The result is a string that itself holds XML, escaped once. Parsing the envelope takes
        // that one level off, so the caller gets the inner markup as text.
        return soapReply(QStringLiteral("<ns1:averbaCTe20Response xmlns:ns1=\"urn:ATMWebSvr\">"
                                        "<return xsi:type=\"xsd:string\">&lt;RETORNO&gt;&lt;AVERBADO&gt;"
                                        "&lt;NUMDOC&gt;9&lt;/NUMDOC&gt;&lt;OBS&gt;Averbação São Paulo&lt;/OBS&gt;"
                                        "&lt;/AVERBADO&gt;&lt;/RETORNO&gt;</return></ns1:averbaCTe20Response>"),
                         QStringLiteral("ISO-8859-1"));
    });
    SoapClient client(QStringLiteral("ATMWebSvrPortType"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/ATMWebSvr"));
    // The raw ampersand and the angle brackets have to be escaped by the client, and the euro sign
    // has no Latin-1 code, so this single argument covers both kinds of replacement.
    const QString xmlCte = QStringLiteral("<cteProc><xObs>Ração & grãos €</xObs></cteProc>");
    const SoapValue reply = client.call(QStringLiteral("averbaCTe20"),
                                        {QStringLiteral("usuário"), QStringLiteral("pw"), QStringLiteral("0001"), xmlCte});

    EXPECT_EQ(reply.toString(),
              QStringLiteral("<RETORNO><AVERBADO><NUMDOC>9</NUMDOC><OBS>Averbação São Paulo</OBS></AVERBADO></RETORNO>"));
    EXPECT_EQ(seenXml, xmlCte);   // "€" is outside Latin-1 and travels as a character reference

    const RecordedRequest r = fake.lastRequest();
    EXPECT_EQ(r.header("SOAPAction"), QByteArray("\"urn:ATMWebSvr#averbaCTe20\""));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("text/xml; charset=ISO-8859-1"));
    // The XML declaration has to name the same encoding as the Content-Type header, and the bytes
    // that follow have to be in it.
    EXPECT_TRUE(r.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(r.body.contains(QStringLiteral("usuário").toLatin1()));   // one byte per accented letter
    EXPECT_TRUE(r.body.contains("&#8364;"));
    const auto opCall = readSoapCall(r);
    const QDomElement op = opCall.operation;
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("urn:ATMWebSvr"));
    // The parent of the operation element is the envelope's Body, which is where the encoding
    // style of an RPC call is expected.
    EXPECT_EQ(op.parentNode().toElement().attributeNS(kEnvelopeNs, QStringLiteral("encodingStyle")), kEncodingNs);
    EXPECT_EQ(childNames(op), (QStringList{QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("codatm"),
                                           QStringLiteral("xmlCTe")}));
    // In RPC style the parameters carry no namespace, unlike the operation element around them,
    // and each one states its type. The type is compared as raw text, so the client has to use the
    // prefix xsd for the schema namespace.
    for (QDomElement p = op.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        EXPECT_TRUE(p.namespaceURI().isEmpty()) << p.localName().toStdString();
        EXPECT_EQ(p.attributeNS(kXsiNs, QStringLiteral("type")), QStringLiteral("xsd:string"));
    }
}

TEST(SoapClient, RpcReplyWithMultiReferenceArray) {
    FakeService fake;
    // The array holds only href items, and the structs they point to follow as siblings of the
    // response element. The body uses the prefixes soap, xsi, xsd and SOAP-ENC without declaring
    // them, so it relies on the envelope built by soapReply for that.
    fake.reply(QStringLiteral("POST"), QStringLiteral("/soap/IKDX"),
               soapReply(QStringLiteral(
                   "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_KDX-IKDX\" soap:encodingStyle=\"%1\">"
                   "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[2]\" xmlns:NS2=\"urn:U_KDX\">"
                   "<item href=\"#1\"/><item href=\"#2\"/></return></NS1:ConsultaNotasDestinadasResponse>"
                   "<NS2:NFeStruct id=\"1\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_KDX\">"
                   "<chave xsi:type=\"xsd:string\">3519</chave><situacao xsi:type=\"xsd:string\">A</situacao>"
                   "<nnf xsi:type=\"xsd:int\">10</nnf></NS2:NFeStruct>"
                   "<NS2:NFeStruct id=\"2\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_KDX\">"
                   "<chave xsi:type=\"xsd:string\">3520</chave><situacao xsi:type=\"xsd:string\">C</situacao>"
                   "</NS2:NFeStruct>").arg(kEncodingNs)));
    SoapClient client(QStringLiteral("IKDX"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/soap/IKDX"));
    const SoapValue docs = client.call(QStringLiteral("ConsultaNotasDestinadas"),
                                       {QStringLiteral("G1"), QStringLiteral("12345678000199"), 50});
    ASSERT_TRUE(docs.isList());
    // Each reference has to be replaced by the struct with the matching id, in the order of the
    // items and not merely as empty entries.
    ASSERT_EQ(docs.items().size(), 2u);
    EXPECT_EQ(docs.items()[0].object().value(QStringLiteral("chave")).toString(), QStringLiteral("3519"));
    EXPECT_EQ(docs.items()[0].object().value(QStringLiteral("nnf")).toInt(), 10);
    EXPECT_EQ(docs.items()[1].object().value(QStringLiteral("situacao")).toString(), QStringLiteral("C"));
    // The second struct has no nnf element, so the member is absent instead of being filled with
    // 0.
    EXPECT_FALSE(docs.items()[1].object().has(QStringLiteral("nnf")));

    const auto limitCall = readSoapCall(fake.lastRequest());
    const QDomElement limit = childNs(limitCall.operation, QStringLiteral("limit"));
    EXPECT_EQ(limit.attributeNS(kXsiNs, QStringLiteral("type")), QStringLiteral("xsd:int"));
    EXPECT_EQ(limit.text(), QStringLiteral("50"));
}

TEST(SoapClient, FaultsRaiseWithCodeAndTextInBothStyles) {
    struct Case {
        QString iface, op;
        QList<SoapValue> args;
    };
    // The first case passes one argument out of four, which the client accepts, so the call does
    // reach the service and its fault.
    const Case cases[] = {
        {QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaCTe20"), {QStringLiteral("u")}},
        {QStringLiteral("ICargas"), QStringLiteral("BuscarCargasPorTransportador"), {}},
    };
    for (const Case& c : cases) {
        FakeService fake;
        fake.reply(QStringLiteral("POST"), QStringLiteral("/s"),
                   soapFault(QStringLiteral("soap:Server"), QStringLiteral("Usuário ou senha inválidos"), QStringLiteral("ERR-17")));
        SoapClient client(c.iface, testRegistry());
        client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
        try {
            client.call(c.op, c.args);
            // ADD_FAILURE records the problem and lets the loop go on, while FAIL would leave the
            // test before the second case.
            ADD_FAILURE() << "a fault must raise";
        } catch (const SoapFault& f) {
            EXPECT_EQ(f.code(), QStringLiteral("soap:Server"));
            EXPECT_EQ(f.text(), QStringLiteral("Usuário ou senha inválidos"));
            EXPECT_EQ(f.message(), QStringLiteral("Usuário ou senha inválidos"));
            EXPECT_EQ(f.detail(), QStringLiteral("ERR-17"));
        }
        // The raw reply stays available after the exception, so a caller can still log what the
        // service answered.
        EXPECT_TRUE(client.lastResponse().contains("Fault"));
    }
}

TEST(SoapClient, ErrorStatusWithoutFaultIsATransportError) {
    FakeService fake;
    // The body is plain text, so there is no fault to read from it and the HTTP status is all the
    // client has to report.
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"), FakeReply::text(QStringLiteral("Service Unavailable"), 503));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    try {
        client.call(QStringLiteral("BuscarCargasPorTransportador"));
        FAIL();
    } catch (const HttpStatusError& e) {
        EXPECT_EQ(e.status(), 503);
        // The operation text is the word SOAP followed by the operation name, which tells the
        // caller which call failed.
        EXPECT_EQ(e.operation(), QStringLiteral("SOAP BuscarCargasPorTransportador"));
    }
}

TEST(SoapClient, ReplyOfAnotherOperationOrNotAnEnvelopeIsRefused) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/other"),
               soapReply(QStringLiteral("<OutraResponse xmlns=\"http://tempuri.org/\"/>")));
    // This page is well-formed XML, so a parser alone would accept it; the refusal has to come
    // from its not being a SOAP envelope.
    fake.reply(QStringLiteral("POST"), QStringLiteral("/html"), FakeReply::bytes("<html><body>ok</body></html>", "text/html"));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/other"));
    EXPECT_THROW(client.call(QStringLiteral("BuscarCargasPorTransportador")), zelta::Exception);
    client.setUrl(fake.baseUrl() + QStringLiteral("/html"));
    EXPECT_THROW(client.call(QStringLiteral("BuscarCargasPorTransportador")), zelta::Exception);
}

TEST(SoapClient, BadArgumentsAreRefusedBeforeAnythingIsSent) {
    FakeService fake;
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    SoapObject typo(QStringLiteral("Carga"), kCarga);
    // set() accepts a member name the type does not have, since it is outside any EXPECT_THROW
    // here. The names and values are compared with the registered type only when call() builds the
    // request.
    typo.set(QStringLiteral("NumeroDaCarga"), QStringLiteral("1"));
    EXPECT_THROW(client.call(QStringLiteral("AdicionarCarga"), {typo}), zelta::Exception);
    SoapObject badEnum(QStringLiteral("Carga"), kCarga);
    // Tipo is an enumeration with Normal and Complementar as its registered values, so any other
    // text is refused.
    badEnum.set(QStringLiteral("Tipo"), QStringLiteral("Especial"));
    EXPECT_THROW(client.call(QStringLiteral("AdicionarCarga"), {badEnum}), zelta::Exception);
    EXPECT_THROW(client.call(QStringLiteral("AgruparCargas"), {SoapValue::list({QStringLiteral("x")})}), zelta::Exception);
    // The list items are of type xsd:int, whose largest value is 2147483647. Two to the power of
    // 40 is 1099511627776, and it has to be refused instead of being cut down to 32 bits.
    EXPECT_THROW(client.call(QStringLiteral("AgruparCargas"), {SoapValue::list({qint64(1) << 40})}), zelta::Exception);
    // One argument for an operation that declares no parameters: surplus arguments are an error
    // and are not silently ignored.
    EXPECT_THROW(client.call(QStringLiteral("BuscarCargasPorTransportador"), {1}), zelta::Exception);
    EXPECT_THROW(client.call(QStringLiteral("Inexistente")), zelta::Exception);
    // Covers all the calls above: each exception came before a request was made.
    EXPECT_EQ(fake.requestCount(), 0);
    // Binding happens in the constructor here, so an unknown interface name fails at once and not
    // at the first call.
    EXPECT_THROW(SoapClient(QStringLiteral("INaoRegistrada"), testRegistry()), zelta::Exception);
}

TEST(SoapClient, HooksSeeAndRewriteTheWireText) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"), soapReply(kAdicionarReply));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    QString seenOperation;
    QByteArray seenReply;
    // The request is handed over by non-const reference, so what the hook leaves in it is what
    // gets sent. The captured locals have to outlive the call, as they do here.
    client.setBeforeExecute([&](const QString& op, QByteArray& request) {
        seenOperation = op;
        // Depends on the client writing its envelope with the prefix SOAP-ENV; with another prefix
        // nothing would be replaced and the check of the received body would fail.
        request.replace("</SOAP-ENV:Envelope>", "<!--reescrito--></SOAP-ENV:Envelope>");
    });
    client.setAfterExecute([&](const QString&, const QByteArray& reply) { seenReply = reply; });
    client.call(QStringLiteral("AdicionarCarga"), {SoapObject(QStringLiteral("Carga"), kCarga)});
    EXPECT_EQ(seenOperation, QStringLiteral("AdicionarCarga"));
    EXPECT_TRUE(fake.lastRequest().body.contains("<!--reescrito--></SOAP-ENV:Envelope>"));
    // The client records the text after the hook has run, so its copy includes the rewriting.
    EXPECT_EQ(client.lastRequest(), fake.lastRequest().body);
    EXPECT_EQ(seenReply, client.lastResponse());
    EXPECT_TRUE(seenReply.contains("AdicionarCargaResponse"));
}

TEST(SoapClient, LineBreaksOfATextArriveAsTyped) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"), soapReply(kAdicionarReply));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    // Windows line breaks, a lone CR, a lone LF and a text that is only a CR.
    const QString typed = QStringLiteral("Entregar na doca 3\r\nPortão B\rfundos\nfim");
    SoapObject motorista(QStringLiteral("Motorista"), kEmbCarga);
    // A name made of a lone CR is the hardest case, as it looks like ignorable white space; it is
    // checked on the raw bytes at the end of the test.
    motorista.set(QStringLiteral("Nome"), QStringLiteral("\r"));
    SoapObject carga(QStringLiteral("Carga"), kCarga);
    carga.set(QStringLiteral("Observacao"), typed).set(QStringLiteral("NumeroCarga"), QString())
        .set(QStringLiteral("Motoristas"), SoapValue::list({motorista}));
    client.call(QStringLiteral("AdicionarCarga"), {carga});

    const RecordedRequest r = fake.lastRequest();
    // XML parsers turn a raw CR, alone or before an LF, into a single LF. The client therefore has
    // to write each CR as a character reference, and none may appear raw anywhere in the request.
    EXPECT_FALSE(r.body.contains('\r'));
    const auto call = readSoapCall(r);   // a conforming parser, which folds raw CRs into LFs
    const QDomElement c = childNs(call.operation, QStringLiteral("cargaIntegracao"));
    // Compared after parsing, so it shows that the CRLF, the lone CR and the lone LF each survive
    // the trip unchanged.
    EXPECT_EQ(childNs(c, QStringLiteral("Observacao")).text(), typed);
    EXPECT_EQ(childNs(c, QStringLiteral("NumeroCarga")).text(), QString());
    // The DOM drops a text of white space alone: the wire shows the lone CR.
    EXPECT_TRUE(QString::fromUtf8(r.body).contains(QRegularExpression(QStringLiteral(":Nome>&#13;</[^>]*:Nome>"))));
}

TEST(SoapClient, DateTimesAndDecimalsUseSchemaNotation) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/s"), soapReply(kAdicionarReply));
    SoapClient client(QStringLiteral("ICargas"), testRegistry());
    client.setUrl(fake.baseUrl() + QStringLiteral("/s"));
    SoapObject carga(QStringLiteral("Carga"), kCarga);
    // The offset is given in seconds: -3 * 3600 is -10800, written as -03:00. The time keeps its
    // own offset and is not converted to UTC, and milliseconds are written even when they are
    // zero.
    carga.set(QStringLiteral("DataCriacao"), QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5), Qt::OffsetFromUTC, -3 * 3600)))
        .set(QStringLiteral("Peso"), 0.125);
    client.call(QStringLiteral("AdicionarCarga"), {carga});
    const auto cCall = readSoapCall(fake.lastRequest());
    const QDomElement c = childNs(cCall.operation, QStringLiteral("cargaIntegracao"));
    EXPECT_EQ(childNs(c, QStringLiteral("DataCriacao")).text(), QStringLiteral("2024-03-05T14:30:05.000-03:00"));
    // 0.125 is exact in binary, so the expected text does not depend on rounding.
    EXPECT_EQ(childNs(c, QStringLiteral("Peso")).text(), QStringLiteral("0.125"));

    carga.set(QStringLiteral("DataCriacao"), QStringLiteral("2024-03-05T00:00:00.000-03:00"))
        .set(QStringLiteral("Peso"), QStringLiteral("12,5"));
    EXPECT_THROW(client.call(QStringLiteral("AdicionarCarga"), {carga}), zelta::Exception);   // comma is no schema decimal
}

TEST(SoapRegistry, FirstRegistrationWinsAndClassNamesAccumulate) {
    SoapRegistry r;
    TypeInfo a = objectType(QStringLiteral("Retorno"), QStringLiteral("urn:x"), {field(QStringLiteral("Id"), xsd::Int)});
    a.classNames = {QStringLiteral("Retorno2")};
    r.registerType(a);
    // Same namespace and XML name as the first registration but without fields. If the later one
    // replaced the earlier, the field count checked below would be 0 instead of 1; only its class
    // name is to be added.
    TypeInfo b = objectType(QStringLiteral("Retorno"), QStringLiteral("urn:x"), {});
    b.classNames = {QStringLiteral("Retorno")};
    r.registerType(b);
    // The pointer is compared again after another type is registered, so the registry must keep
    // its entries at a fixed address while it grows.
    const TypeInfo* t = r.typeByName(QStringLiteral("Retorno2"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, r.typeByName(QStringLiteral("Retorno")));
    EXPECT_EQ(t->fields.size(), 1);

    // Same XML name in another namespace: a different type, so the bare name is ambiguous.
    r.registerType(objectType(QStringLiteral("Retorno"), QStringLiteral("urn:y"), {}));
    EXPECT_EQ(r.typeByName(QStringLiteral("Retorno")), t);   // still found by its class name
    // The namespace is part of the key, so the type in urn:y is an entry of its own although the
    // XML name is the same.
    EXPECT_NE(r.type({QStringLiteral("urn:y"), QStringLiteral("Retorno")}), t);

    TypeInfo derived = objectType(QStringLiteral("Filho"), QStringLiteral("urn:z"), {field(QStringLiteral("Extra"), xsd::String)});
    derived.base = TypeKey{QStringLiteral("urn:x"), QStringLiteral("Retorno")};
    r.registerType(derived);
    // Fields of the base come before those of the derived type, and each keeps the namespace of
    // the type that declared it. Both matter on the wire: Id belongs to urn:x even inside a Filho,
    // and only Extra belongs to urn:z.
    const auto fields = r.allFields(*r.type({QStringLiteral("urn:z"), QStringLiteral("Filho")}));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].field.name, QStringLiteral("Id"));
    EXPECT_EQ(fields[0].ownerNamespace, QStringLiteral("urn:x"));
    EXPECT_EQ(fields[1].ownerNamespace, QStringLiteral("urn:z"));
}

// RPC replies whose references loop back into themselves or multiply without
// end are refused with a clear error instead of exhausting the stack or memory.
class SoapReferences : public ::testing::Test {
protected:
    // Node has two members of its own type, the smallest shape that allows both a loop and a
    // doubling. The members name the type by key, so it can refer to itself before its
    // registration is complete.
    void SetUp() override {
        const QString ns = QStringLiteral("urn:tree");
        registry_.registerType(objectType(QStringLiteral("Node"), ns,
                                          {field(QStringLiteral("name"), xsd::String),
                                           field(QStringLiteral("left"), {ns, QStringLiteral("Node")}),
                                           field(QStringLiteral("right"), {ns, QStringLiteral("Node")})}));
        InterfaceInfo i;
        i.name = QStringLiteral("ITree");
        i.ns = QStringLiteral("urn:tree-ITree");
        i.style = Style::Rpc;
        OperationInfo op;
        op.name = QStringLiteral("Root");
        op.result = field(QStringLiteral("return"), {ns, QStringLiteral("Node")});
        i.operations << op;
        registry_.registerInterface(i);
    }

    // Goes straight to the codec without a client or HTTP. soapReply is used only for the envelope
    // it puts around the body.
    SoapValue read(const QString& body) {
        const InterfaceInfo* iface = registry_.interface(QStringLiteral("ITree"));
        SoapCodec codec(*iface, registry_);
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(soapReply(body).body, true));
        return codec.readResponse(*iface->operation(QStringLiteral("Root")), doc);
    }

    // Returns the message for the caller to search. When nothing is thrown, the fixed text makes
    // the failed check say so, instead of showing an empty string.
    QString errorOf(const QString& body) {
        try {
            read(body);
        } catch (const zelta::Exception& e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    }

    // Builds a response whose result element is empty but for its attributes, normally an href,
    // with the referenced elements placed after it. Both texts are put in by a single arg call, so
    // percent signs inside them are not taken for placeholders.
    static QString response(const QString& returnAttributes, const QString& rest) {
        return QStringLiteral("<NS1:RootResponse xmlns:NS1=\"urn:tree-ITree\"><return %1/></NS1:RootResponse>%2")
            .arg(returnAttributes, rest);
    }

    // GoogleTest creates a new fixture for each test, so each test starts with its own registry,
    // filled by SetUp and separate from testRegistry().
    SoapRegistry registry_;
};

TEST_F(SoapReferences, SharedPartsAreReadOncePerReference) {
    // Both members point to the same element, which is allowed. The check for loops must therefore
    // look only at the elements being read at that moment: b is finished for left before right
    // asks for it again, so it is not a cycle.
    const SoapValue root = read(response(
        QStringLiteral("href=\"#a\""),
        QStringLiteral("<Node id=\"a\"><name>raiz</name><left href=\"#b\"/><right href=\"#b\"/></Node>"
                       "<Node id=\"b\"><name>folha</name></Node>")));
    const SoapObject& a = root.object();
    EXPECT_EQ(a.value(QStringLiteral("name")).toString(), QStringLiteral("raiz"));
    EXPECT_EQ(a.value(QStringLiteral("left")).object().value(QStringLiteral("name")).toString(), QStringLiteral("folha"));
    EXPECT_EQ(a.value(QStringLiteral("right")).object().value(QStringLiteral("name")).toString(), QStringLiteral("folha"));
}

TEST_F(SoapReferences, ReferenceBackToAnEnclosingElementIsACycle) {
    const QString cases[] = {
        // to itself
        response(QStringLiteral("href=\"#a\""), QStringLiteral("<Node id=\"a\"><left href=\"#a\"/></Node>")),
        // through a second element
        response(QStringLiteral("href=\"#a\""),
                 QStringLiteral("<Node id=\"a\"><left href=\"#b\"/></Node><Node id=\"b\"><right href=\"#a\"/></Node>")),
        // to the result element itself, read in place
        QStringLiteral("<NS1:RootResponse xmlns:NS1=\"urn:tree-ITree\">"
                       "<return id=\"r\"><left href=\"#r\"/></return></NS1:RootResponse>"),
    };
    // The message has to be the one for cycles; an error from another limit would also stop the
    // reading but would not tell what is wrong with the reply.
    for (const QString& body : cases) {
        const QString error = errorOf(body);
        EXPECT_TRUE(error.contains(QStringLiteral("aponta para um elemento que a contém"))) << error.toStdString();
    }
}

TEST_F(SoapReferences, ReferencesThatMultiplyWithoutEndAreRefused) {
    // Each node refers twice to the next: 40 levels would be read 2^40 times.
    QString nodes;
    // The first arg fills %1 and the second fills both places of %2. With i = 0, n0 points twice
    // to n1; with i = 39, n39 points twice to n40, which is added after the loop.
    for (int i = 0; i < 40; ++i)
        nodes += QStringLiteral("<Node id=\"n%1\"><left href=\"#n%2\"/><right href=\"#n%2\"/></Node>").arg(i).arg(i + 1);
    nodes += QStringLiteral("<Node id=\"n40\"><name>fim</name></Node>");
    // No element contains itself here, so the check for cycles finds nothing. A separate limit on
    // the total amount read has to stop it, and to do so long before the end, as n40 alone would
    // be reached about a trillion times.
    const QString error = errorOf(response(QStringLiteral("href=\"#n0\""), nodes));
    EXPECT_TRUE(error.contains(QStringLiteral("referências multiplicam o conteúdo"))) << error.toStdString();
}

// A library that registered its types may be unloaded; the texts it gave
// (literals in its own memory) must not be what the registry keeps.
TEST(SoapRegistry, KeepsItsOwnCopiesOfTheTextsARegistrationGives) {
    // Writable arrays stand in for the library's memory, so that the test can overwrite them later
    // while the registry is still in use.
    char16_t nome[] = u"tConsultaVolatil";
    char16_t ns[] = u"urn:zelta:volatil";
    char16_t campo[] = u"codigo";
    char16_t interface[] = u"IVolatil";
    SoapRegistry registro;
    // fromRawData wraps the characters without copying them, so these strings are valid only while
    // the arrays keep their contents. The lengths are those of the texts without the final zero:
    // 16, 17 and 6.
    registro.registerObject(QString::fromRawData(reinterpret_cast<const QChar*>(nome), 16),
                            QString::fromRawData(reinterpret_cast<const QChar*>(ns), 17),
                            {FieldInfo{QString::fromRawData(reinterpret_cast<const QChar*>(campo), 6), xsd::String}});
    InterfaceInfo info;
    info.name = QString::fromRawData(reinterpret_cast<const QChar*>(interface), 8);
    registro.registerInterface(info);
    // The memory the texts came from is reused for something else.
    for (char16_t* texto : {nome, ns, campo, interface})
        for (char16_t* c = texto; *c; ++c) *c = u'x';

    // The lookup uses fresh literals. Had the registry kept the wrapped strings, its keys would by
    // now read as rows of x and nothing would be found.
    const TypeInfo* tipo = registro.type({QStringLiteral("urn:zelta:volatil"), QStringLiteral("tConsultaVolatil")});
    ASSERT_NE(tipo, nullptr);
    ASSERT_EQ(tipo->fields.size(), 1);
    EXPECT_EQ(tipo->fields[0].name, QStringLiteral("codigo"));
    EXPECT_NE(registro.interface(QStringLiteral("IVolatil")), nullptr);
}

TEST(SoapClient, BindingLaterAndDescriptionModeNeverPostWithoutAnAddress) {
    FakeService fake;
    SoapClient client;
    EXPECT_FALSE(client.isBound());
    EXPECT_THROW(client.call(QStringLiteral("AdicionarCarga")), zelta::Exception);
    // A failed bind must leave the client as it was, still unbound, which the next line confirms.
    EXPECT_THROW(client.bind(QStringLiteral("INaoRegistrada"), testRegistry()), zelta::Exception);
    EXPECT_FALSE(client.isBound());

    client.bind(QStringLiteral("ICargas"), testRegistry());
    // Giving a service description does not give an address to post to: url() stays empty and a
    // call is refused.
    client.setWsdl(fake.baseUrl() + QStringLiteral("/Cargas.svc?wsdl"), QStringLiteral("Cargas"),
                   QStringLiteral("BasicHttpBinding_ICargas"));
    EXPECT_TRUE(client.url().isEmpty());
    EXPECT_THROW(client.call(QStringLiteral("BuscarCargasPorTransportador")), zelta::Exception);
    EXPECT_EQ(fake.requestCount(), 0);

    fake.reply(QStringLiteral("POST"), QStringLiteral("/Cargas.svc"),
               soapReply(QStringLiteral("<BuscarCargasPorTransportadorResponse xmlns=\"http://tempuri.org/\"/>")));
    // Setting an explicit address leaves description mode, and the same client can then call
    // without being bound again.
    client.setUrl(fake.baseUrl() + QStringLiteral("/Cargas.svc"));
    EXPECT_FALSE(client.usesWsdl());
    EXPECT_TRUE(client.call(QStringLiteral("BuscarCargasPorTransportador")).isNil());
    // Exactly one request in total, so the refused calls before it sent nothing and this one was
    // sent once.
    EXPECT_EQ(fake.requestCount(), 1);
}

// A required date and time that may not be nil has nothing to stand for a
// missing value: the request is refused naming the field, never sent with an
// empty or invented date. A nillable one goes out as nil.
TEST(SoapCodec, RequiredDateTimeWithoutValueIsRefusedNamingTheField) {
    const QString ns = QStringLiteral("urn:reservas");
    SoapRegistry r;
    // Required and not nillable. Versao, in the partner service, can fall back to 0 when
    // unassigned, but a date has no such neutral value.
    FieldInfo partida{QStringLiteral("Partida"), xsd::DateTime};
    partida.optional = false;
    FieldInfo chegada{QStringLiteral("Chegada"), xsd::DateTime};
    chegada.optional = false;
    // Required too, but nillable, so the missing value can be written as nil and the request stays
    // valid.
    chegada.nillable = true;
    r.registerObject(QStringLiteral("Viagem"), ns, {partida, chegada});
    InterfaceInfo i;
    i.name = QStringLiteral("IReservas");
    i.ns = ns;
    OperationInfo op;
    op.name = QStringLiteral("Reserva");
    op.params << FieldInfo{QStringLiteral("viagem"), {ns, QStringLiteral("Viagem")}};
    i.operations << op;
    r.registerInterface(i);
    // Refers to the interface stored in the registry, which is why r is declared first and
    // outlives the codec.
    const SoapCodec codec(*r.interface(QStringLiteral("IReservas")), r);
    try {
        (void)codec.buildRequest(op, {SoapObject(QStringLiteral("Viagem"), ns)});
        FAIL() << "a date was written without a value";
    } catch (const zelta::Exception& e) {
        // Only the field's name is looked for, so the wording of the message can change without
        // breaking the test.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Partida"))) << e.message().toStdString();
    }
    SoapObject v(QStringLiteral("Viagem"), ns);
    v.set(QStringLiteral("Partida"), QVariant(QDateTime(QDate(2026, 3, 9), QTime(14, 25), QTimeZone(-3 * 3600))));
    // Partida now has a value and Chegada still has none, so the request is built, and the nil
    // found in it belongs to Chegada.
    const QByteArray pedido = codec.buildRequest(op, {v});
    EXPECT_TRUE(pedido.contains("2026-03-09T14:25:00")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("nil=\"true\"")) << pedido.toStdString();
}
