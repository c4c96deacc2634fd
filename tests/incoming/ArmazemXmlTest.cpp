// The XML store's client as the incoming note asks it about an access key:
// its address, the two operations against a double on 127.0.0.1, and the key
// filter that only takes 44 digits.
#include "tests/incoming/NotaEntradaFixture.h"

#include "frame/WS_MDE.h"
#include "platform/core/Exception.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/SoapDoubles.h"

namespace zelta::test {
namespace {

using netdoubles::FakeService;

const QString kChave = QStringLiteral("50261102467183000185570010000033181001100049");

class ArmazemXml : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        RegistraWS_MDE(registro);
    }
    std::unique_ptr<net::soap::SoapClient> transporte() { return std::make_unique<net::soap::SoapClient>(QStringLiteral("IKDX"), registro); }
    net::soap::SoapRegistry registro;
    FakeService servico;
};

TEST_F(ArmazemXml, AddressComesFromTheInstallationSettingWithTheServicePath) {
    EXPECT_THROW(GetIKDX(false, QString(), transporte()), Exception);
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = 'http://127.0.0.1:8080/'"));
    EXPECT_EQ(GetIKDX(false, QString(), transporte())->cliente().url(), QStringLiteral("http://127.0.0.1:8080/XmlDbWS.dll/soap/IKDX"));
    // Through the description, the call goes to the endpoint it describes.
    EXPECT_EQ(GetIKDX(true, QString(), transporte())->cliente().url(), QStringLiteral("http://127.0.0.1:8080/XmlDbWS.dll/soap/IKDX"));
    EXPECT_EQ(GetIKDX(false, QStringLiteral("http://10.0.0.5/x"), transporte())->cliente().url(), QStringLiteral("http://10.0.0.5/x"));
}

TEST_F(ArmazemXml, ConsultaNotasDestinadasReturnsTheStoredDocuments) {
    servico.reply(QStringLiteral("POST"), QStringLiteral("/XmlDbWS.dll/soap/IKDX"),
                  netdoubles::soapReply(QStringLiteral(
                      "<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_KDX-IKDX\" "
                      "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                      "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[1]\" xmlns:NS2=\"urn:U_KDX\">"
                      "<item href=\"#1\"/></return></NS1:ConsultaNotasDestinadasResponse>"
                      "<NS2:NFeStruct id=\"1\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_KDX\">"
                      "<chave xsi:type=\"xsd:string\">%1</chave><situacao xsi:type=\"xsd:string\">AUTORIZADA</situacao>"
                      "<serie xsi:type=\"xsd:string\">1</serie><cnpj xsi:type=\"xsd:string\">02467183000185</cnpj>"
                      "<nnf xsi:type=\"xsd:int\">3318</nnf><eventos xsi:type=\"xsd:int\">2</eventos></NS2:NFeStruct>")
                                            .arg(kChave)));
    const auto ikdx = GetIKDX(false, servico.baseUrl() + QStringLiteral("/XmlDbWS.dll/soap/IKDX"), transporte());
    const QList<NFeStruct> notas = ikdx->ConsultaNotasDestinadas(QStringLiteral("G10"), QStringLiteral("27415863000186"),
                                                                 QStringLiteral("27/11/2026"), QStringLiteral("28/11/2026"), 50,
                                                                 CustomWhereChave(kChave));
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(notas[0].chave, kChave);
    EXPECT_EQ(notas[0].situacao, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(notas[0].nnf, 3318);
    EXPECT_EQ(notas[0].eventos, 2);
    EXPECT_EQ(notas[0].cnpj, QStringLiteral("02467183000185"));

    const netdoubles::SoapCall chamada = netdoubles::readSoapCall(servico.lastRequest());
    EXPECT_EQ(chamada.operation.localName(), QStringLiteral("ConsultaNotasDestinadas"));
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("grupo")), QStringLiteral("G10"));
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("limit")), QStringLiteral("50"));
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("customwhere")), QStringLiteral(" chave like '") + kChave + QStringLiteral("'"));
}

TEST_F(ArmazemXml, XmlArmazenadoReadsTheByteAnswer) {
    servico.reply(QStringLiteral("POST"), QStringLiteral("/s"),
                  netdoubles::soapReply(QStringLiteral(
                      "<NS1:XmlArmazenadoResponse xmlns:NS1=\"urn:U_KDX-IKDX\" "
                      "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                      "<return xsi:type=\"xsd:unsignedByte\">1</return></NS1:XmlArmazenadoResponse>")));
    const auto ikdx = GetIKDX(false, servico.baseUrl() + QStringLiteral("/s"), transporte());
    EXPECT_TRUE(ikdx->XmlArmazenado(QStringLiteral("G10"), kChave));
    EXPECT_EQ(netdoubles::childText(netdoubles::readSoapCall(servico.lastRequest()).operation, QStringLiteral("chave")), kChave);
}

TEST(CustomWhereChave, OnlyFortyFourDigitsReachTheFilter) {
    EXPECT_EQ(CustomWhereChave(kChave), QStringLiteral(" chave like '") + kChave + QStringLiteral("'"));
    for (const QString& ruim : {QString(), kChave.left(43), kChave + QLatin1Char('1'), kChave.left(43) + QLatin1Char('%'),
                                QStringLiteral("' or '1'='1"), kChave.left(40) + QStringLiteral("' --"), QLatin1Char(' ') + kChave.left(43)})
        EXPECT_THROW(CustomWhereChave(ruim), Exception) << ruim.toStdString();
}

} // namespace
} // namespace zelta::test
