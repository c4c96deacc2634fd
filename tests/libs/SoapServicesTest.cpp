#include "platform/net/SoapCodec.h"
#include "platform/net/SoapRegistry.h"
#include "tests/libs/Libraries.h"

#include <QDomDocument>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using namespace net::soap;

QStringList names(const QList<FieldInfo>& fields) {
    QStringList out;
    for (const FieldInfo& f : fields) out << f.name;
    return out;
}

struct ExpectedInterface {
    const char* name;
    const char* ns;
    const char* encoding;
    const char* service;
    const char* port;
    QStringList operations;
};

// Loading a library registers the outside services' SOAP interfaces and types.
class SoapServices : public ::testing::TestWithParam<BuiltLibrary> {
protected:
    void SetUp() override {
        handle = dlopen(GetParam().path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(dlclose(handle), 0) << dlerror();
        }
    }
    void* handle = nullptr;
};

TEST_P(SoapServices, LoadRegistersThePostalCodeXmlStoreAndEndorsementInterfaces) {
    const SoapRegistry& r = SoapRegistry::global();
    const ExpectedInterface expected[] = {
        {"IKDXCep", "urn:U_KDX-IKDXCep", "utf-8", "IKDXCepservice", "IKDXCepPort",
         {QStringLiteral("ConsultaCep"), QStringLiteral("ConsultaEndereco")}},
        {"IKDX", "urn:U_KDX-IKDX", "utf-8", "IKDXservice", "IKDXPort",
         {QStringLiteral("XmlArmazenado"), QStringLiteral("ConsultaNotasDestinadas")}},
        {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "ATMWebSvr", "ATMWebSvrPort", {QStringLiteral("averbaCTe20")}},
    };
    for (const ExpectedInterface& e : expected) {
        SCOPED_TRACE(e.name);
        const InterfaceInfo* i = r.interface(QString::fromLatin1(e.name));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->ns, QLatin1String(e.ns));
        EXPECT_EQ(i->encoding, QLatin1String(e.encoding));
        EXPECT_EQ(i->style, Style::Rpc);
        EXPECT_EQ(i->serviceName, QLatin1String(e.service));
        EXPECT_EQ(i->portName, QLatin1String(e.port));
        QStringList operations;
        for (const OperationInfo& op : i->operations) {
            operations << op.name;
            EXPECT_EQ(i->soapActionFor(op), QLatin1String(e.ns) + u'#' + op.name);
        }
        EXPECT_EQ(operations, e.operations);
    }
    EXPECT_EQ(names(r.interface(QStringLiteral("ATMWebSvrPortType"))->operation(QStringLiteral("averbaCTe20"))->params),
              (QStringList{QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("codatm"), QStringLiteral("xmlCTe")}));
    // Types are whole although the registrations ran from the load hooks.
    for (const FieldInfo& p : r.interface(QStringLiteral("ATMWebSvrPortType"))->operations.first().params)
        EXPECT_EQ(p.type, xsd::String) << p.name.toStdString();
    EXPECT_EQ(r.interface(QStringLiteral("IKDX"))->operation(QStringLiteral("XmlArmazenado"))->result->type, xsd::UnsignedByte);
    EXPECT_EQ(names(r.interface(QStringLiteral("IKDXCep"))->operation(QStringLiteral("ConsultaEndereco"))->params),
              (QStringList{QStringLiteral("pHashAut"), QStringLiteral("endereco"), QStringLiteral("bairro"),
                           QStringLiteral("nome_munic"), QStringLiteral("uf"), QStringLiteral("limit"), QStringLiteral("pInfo")}));

    const TypeInfo* cep = r.type({QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct")});
    ASSERT_NE(cep, nullptr);
    EXPECT_EQ(names(cep->fields), (QStringList{QStringLiteral("cod_munic"), QStringLiteral("cep"), QStringLiteral("endereco"),
                                               QStringLiteral("uf"), QStringLiteral("nome_munic"), QStringLiteral("bairro")}));
    ASSERT_NE(r.type({QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStructArray")}), nullptr);
    const TypeInfo* nfe = r.type({QStringLiteral("urn:U_KDX"), QStringLiteral("NFeStruct")});
    ASSERT_NE(nfe, nullptr);
    EXPECT_EQ(nfe->fields.size(), 14);
    ASSERT_NE(r.type({QStringLiteral("urn:U_KDX"), QStringLiteral("NFeStructArray")}), nullptr);
}

TEST_P(SoapServices, XmlStoreRequestAndMultiReferenceReplyTravelThroughTheRegisteredTypes) {
    const InterfaceInfo* ikdx = SoapRegistry::global().interface(QStringLiteral("IKDX"));
    ASSERT_NE(ikdx, nullptr);
    const OperationInfo* consulta = ikdx->operation(QStringLiteral("ConsultaNotasDestinadas"));
    ASSERT_NE(consulta, nullptr);
    SoapCodec codec(*ikdx, SoapRegistry::global());
    const QString pedido = QString::fromUtf8(codec.buildRequest(
        *consulta, {QStringLiteral("Pantanal"), QStringLiteral("27415863000186"), QStringLiteral("01/12/2026"),
                    QStringLiteral("17/12/2026"), 50, QStringLiteral(" chave like '5026'")}));
    EXPECT_TRUE(pedido.contains(QStringLiteral("urn:U_KDX-IKDX"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral(">50</limit>"))) << pedido.toStdString();

    QDomDocument resposta;
    ASSERT_TRUE(resposta.setContent(
        QStringLiteral(
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>"
            "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_KDX-IKDX\">"
            "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[1]\" xmlns:NS2=\"urn:U_KDX\">"
            "<item href=\"#1\"/></return></NS1:ConsultaNotasDestinadasResponse>"
            "<NS2:NFeStruct id=\"1\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_KDX\">"
            "<chave xsi:type=\"xsd:string\">5026</chave><situacao xsi:type=\"xsd:string\">AUTORIZADA</situacao>"
            "<nnf xsi:type=\"xsd:int\">12451</nnf></NS2:NFeStruct></soap:Body></soap:Envelope>"),
        true));
    const SoapValue notas = codec.readResponse(*consulta, resposta);
    ASSERT_TRUE(notas.isList());
    ASSERT_EQ(notas.items().size(), 1u);
    EXPECT_EQ(notas.items()[0].object().value(QStringLiteral("situacao")).toString(), QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(notas.items()[0].object().value(QStringLiteral("nnf")).toInt(), 12451);
}

INSTANTIATE_TEST_SUITE_P(Libraries, SoapServices, ::testing::ValuesIn(builtLibraries()),
                         [](const auto& info) { return libraryName(info.param); });

} // namespace
} // namespace zelta::test
