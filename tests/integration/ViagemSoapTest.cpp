// The delivery-monitoring trip and the traceability send over SOAP: what the
// partners are sent (operation, action, fields, the password only on the
// wire), what their answers leave on the load, and every gap and failure.
#include "integration/soap/U_IntegracaoMonitoramento.h"
#include "integration/soap/U_IntegracaoSafeTrace.h"
#include "integration/soap/WSIntegracaoRavex.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"
#include "tests/netdoubles/SoapDoubles.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLocale>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Shared by the handler and by the URL in the company's parameters; the two must stay equal or the
// requests miss the handler.
const QString kCaminho = QStringLiteral("/sivirafull/Service.asmx");

// The delivery-monitoring partner: answers a trip or a cancellation with the
// Id and Mensagem set for it, or a fault.
struct ParceiroRavex {
    // The handler keeps a pointer to this object and reads the fields on each request, so a test
    // can change the answer between two calls. For the same reason the object must not be moved
    // while the service is in use.
    explicit ParceiroRavex(netdoubles::FakeService& s) : service(s) {
        service.on(QStringLiteral("POST"), kCaminho, [this](const RecordedRequest& r) {
            const netdoubles::SoapCall call = netdoubles::readSoapCall(r);
            // Taken by local name, so the prefix the client chooses for the namespace does not
            // matter.
            const QString op = call.operation.localName();
            // SOAP 1.1 puts the action in quotes; they are removed so tests compare the bare
            // address.
            acoes << QString::fromLatin1(r.header("SOAPAction")).remove(u'"');
            // Emptied before it runs, so it acts on one request. It stands ahead of the delay and
            // the reply, which places it between the caller's reading of the load and its writing
            // of the outcome.
            if (aoReceber) std::exchange(aoReceber, nullptr)();
            if (demoraMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(demoraMs));
            // A raw reply wins over a fault, and a fault over the composed answer, so a test that
            // sets several of them gets the first in this order.
            if (!bruta.isEmpty()) return FakeReply::bytes(bruta, "text/xml; charset=utf-8");
            if (falha) return netdoubles::soapFault(QStringLiteral("soap:Server"), QStringLiteral("Servidor indisponível"));
            // The element names are built from the operation received, which lets one handler
            // serve both calls: ImportarViagem is answered with ImportarViagemResponse around
            // ImportarViagemResult.
            return netdoubles::soapReply(QStringLiteral("<%1Response xmlns=\"%2\"><%1Result><Id>%3</Id><Mensagem>%4</Mensagem>"
                                                        "<Identificador>%5</Identificador></%1Result></%1Response>")
                                             .arg(op, monitoramento::kNamespaceRavex)
                                             .arg(id)
                                             .arg(mensagem, netdoubles::childText(call.operation, QStringLiteral("Identificador"))));
        });
    }
    netdoubles::FakeService& service;
    // An Id above zero stands for acceptance and becomes the return code of the call; the refusal
    // test sets it to 0.
    int id = 1234;
    QString mensagem = QStringLiteral("Viagem importada");
    bool falha = false;
    int demoraMs = 0;   // a partner that stalls
    QByteArray bruta;   // a whole reply, as the partner wrote it
    QStringList acoes;
    // Run once on the next request, before its reply is built.
    std::function<void()> aoReceber;
};

// Holds a company with complete service parameters, one carrier, two customers and one delivery
// place. Tests add loads and invoices with the insere helpers and read the result from the request
// received and from the load's columns.
class ViagemSoap : public LibraryTest {
protected:
    using LibraryTest::LibraryTest;
    void SetUp() override {
        LibraryTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, UTILIZA_SISTEMA_MONITORAMENTO) "
                               "VALUES (31, 'Frio Norte', 1)"));
        // The update sets the column to its own value just to learn whether the row exists: zero
        // rows touched means it has to be inserted. parametrizaServico() is an UPDATE as well and
        // would change nothing without this row.
        if (db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CODIGO_EMPRESA = 1 WHERE CODIGO_EMPRESA = 1")) == 0)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
        parametrizaServico();
        // The last two digits of the tax number come from the customer code: 9001 - 8906 is 95 and
        // 9002 - 8906 is 96. Tests compare those endings, as a delivery at the customer's own
        // address is identified by that number.
        for (int c : {9001, 9002})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE)"
                                   " VALUES (%1, 'Cliente %1', '12.345.678/0001-%2', 'Rua das Flores', '%1', 'Centro', 'Maringá')")
                        .arg(c)
                        .arg(c - 8906));
        // Place 7 belongs to customer 9001 and differs from the customer's own street, so the
        // address sent tells which of the two was used.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO,"
                               " BAIRRO) VALUES (7, 9001, 'Av. Brasil', '1500', 'Zona 1')"));
        // The trip's origin and destination: the company's postal code and city, the load's region.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE)"
                               " VALUES (4115200, 'Maringá', 'PR', 4115200)"));
        // The company reaches its city through the postal code: EMPRESA.CEP finds this row, and
        // this row the city 4115200 that is expected as the trip's origin.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87020-000', 4115200)"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET CEP = '87020-000' WHERE CODIGO_EMPRESA = 1"));
        // insereRomaneio() puts region 41 on each load; its name is expected as the trip's
        // destination.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (41, 'Norte do Paraná')"));
    }
    void TearDown() override { LibraryTest::TearDown(); }

    // The company's parameters of the partner, all filled in.
    void parametrizaServico() {
        // Sets every column that the test of gaps clears, so calling it again restores the full
        // set after each case.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R',"
                               " WEB_SERVICE_URL = '%1', WEB_SERVICE_USUARIO = 'expedicao', WEB_SERVICE_SENHA = 's3gr3d0',"
                               " CODIGO_CANCELAMENTO = '12', TEMPERATURA_MINIMA = -2, TEMPERATURA_MAXIMA = 4,"
                               " TIPO_MONITORAMENTO = 'RESFRIADO' WHERE CODIGO_EMPRESA = 1")
                    .arg(service.baseUrl() + kCaminho));
    }


    // A load with a master is itself a transshipment load: any mestre other than 0 sets
    // TRANSBORDO_CARGA to 1 and stores the master's number, while 0 stores NULL.
    void insereRomaneio(int romaneio, int possuiTransbordo = 0, int mestre = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA,"
                               " PLACA_VEICULO, POSSUI_ROMANEIO_TRANSBORDO, TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE,"
                               " SEQUENCIAL_REGIAO_VENDA) VALUES (%1, 1, 31, 'BEE4R22', %2, %3, %4, 41)")
                    .arg(romaneio)
                    .arg(possuiTransbordo)
                    .arg(mestre ? 1 : 0)
                    .arg(mestre ? QString::number(mestre) : QStringLiteral("NULL")));
    }
    // An order of the customer (with delivery place `local`, 0 none) and its issued invoice.
    void insereNota(int nota, int romaneio, int cliente, int local, const char* valor, const char* situacao = "I") {
        // One number serves as order, invoice sequence and printed invoice number, so it may be
        // used once per test. With a delivery place the order loads first (1), without one second
        // (2), which is why the one-invoice envelope further down carries Sequencia 2.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
                               " SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO) VALUES (%1, 1, %2, %3, %4, %5)")
                    .arg(nota)
                    .arg(cliente)
                    .arg(romaneio)
                    .arg(local ? QString::number(local) : QStringLiteral("NULL"))
                    .arg(local ? 1 : 2));
        // Each invoice has the same weights, 412.375 gross and 398.125 net, so a total shows how
        // many invoices went into it. The value is passed as text and enters the SQL exactly as
        // written, without a trip through floating point.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                               " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, CODIGO_CLIENTE, VALOR_TOTAL, PESO_BRUTO,"
                               " PESO_LIQUIDO, DATA_SAIDA) VALUES (%1, 1, %1, '1', %2, %1, '%3', %4, %5, 412.375, 398.125,"
                               " TO_DATE('19/12/2026 07:30', 'DD/MM/YYYY HH24:MI'))")
                    .arg(nota)
                    .arg(romaneio)
                    .arg(QString::fromLatin1(situacao))
                    .arg(cliente)
                    .arg(QString::fromLatin1(valor)));
    }
    // The column name is put into the statement as text, and a NULL comes back as an empty string;
    // tests use that to see that nothing was written.
    QString coluna(const char* c, int romaneio) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %2")
                            .arg(QString::fromLatin1(c))
                            .arg(romaneio))
            .toString();
    }

    netdoubles::FakeService service;
    // Must stay below service: members are built in the order of their declaration, and this one
    // registers its handler on the service in its constructor.
    ParceiroRavex parceiro{service};
};

// Sends for company 1 and passes the two XML copies on only to callers that ask for them. The
// return value is the partner's Id, or -1 when the send failed.
int envia(int romaneio, QString& mensagem, QString* envio = nullptr, QString* retorno = nullptr, bool gravar = true) {
    QString e, r;
    const int codigo = monitoramento::EnviarViagemMonitoramento(e, r, mensagem, gravar, romaneio, 1);
    if (envio) *envio = e;
    if (retorno) *retorno = r;
    return codigo;
}

// Looks at direct children only, so a field of a delivery is not mistaken for the trip's field of
// the same name. A missing field gives a null element, which tests use to check for absence.
QDomElement filho(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome) return e;
    return {};
}

// Keeps the order of the document, on which the tests rely when they index deliveries, invoices
// and lines.
QList<QDomElement> filhos(const QDomElement& pai, const QString& nome) {
    QList<QDomElement> r;
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome) r << e;
    return r;
}

} // namespace

// A load of two customers, one at its delivery place 7 and one at its own
// address: two deliveries, sums with one place, the password only on the
// wire, and the load registered under the partner's Id.
TEST_F(ViagemSoap, SendRegistersTheTripWithItsDeliveriesAndKeepsTheCopiesWithoutThePassword) {
    insereRomaneio(500);
    insereNota(5001, 500, 9001, 7, "10.04");
    insereNota(5002, 500, 9001, 7, "10.04");
    insereNota(5003, 500, 9002, 0, "3217.46");
    insereNota(5004, 500, 9002, 0, "99.99", "C");   // cancelled: not part of the trip
    insereNota(5005, 500, 9001, 0, "1.00");         // the first customer's order without place
    QString mensagem, envio, retorno;
    EXPECT_EQ(envia(500, mensagem, &envio, &retorno), 1234);
    EXPECT_EQ(mensagem, QStringLiteral("1234 - Viagem importada"));

    // The whole trip travels in one request, whatever the number of its deliveries and invoices.
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(parceiro.acoes.value(0), monitoramento::kNamespaceRavex + QStringLiteral("/ImportarViagem"));
    const netdoubles::SoapCall call = netdoubles::readSoapCall(service.lastRequest());
    EXPECT_EQ(call.operation.localName(), QStringLiteral("ImportarViagem"));
    EXPECT_EQ(call.operation.namespaceURI(), monitoramento::kNamespaceRavex);
    // The credentials are direct children of the operation and stand beside the trip, not inside
    // it.
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("Login")), QStringLiteral("expedicao"));
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("Senha")), QStringLiteral("s3gr3d0"));
    const QDomElement viagem = filho(call.operation, QStringLiteral("Viagem"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Identificador")), QStringLiteral("500"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Placa")), QStringLiteral("BEE4R22"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("IdTransportadora")), QStringLiteral("31"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("TemperaturaMinima")), QStringLiteral("-2"));
    // Each invoice counts once: 10.04 + 10.04 + 3217.46 + 1.00.
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Valor")), QStringLiteral("3238.5"));
    // The first 19 characters end with the seconds, so fractions and time zone are left out of
    // this comparison. The time itself is the invoices' DATA_SAIDA.
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("EstimativaInicio")).left(19),
              QStringLiteral("2026-12-19T07:30:00"));
    // Fields that are never set stay out; nillable ones without value go as nil.
    EXPECT_TRUE(filho(viagem, QStringLiteral("NumeroOrdemCarregamento")).isNull());
    // attributeNS on a null element would give an empty text, so this check fails both when the
    // element is missing and when it is not marked nil.
    EXPECT_EQ(filho(viagem, QStringLiteral("InicioPreFrio")).attributeNS(net::soap::kXsiNs, QStringLiteral("nil")),
              QStringLiteral("true"));
    const QList<QDomElement> entregas = filhos(filho(viagem, QStringLiteral("Entregas")), QStringLiteral("Entrega"));
    // Invoice 5005 has no place, so customer 9001 gets a delivery at its own address besides the
    // one at place 7. The later indexes need all three, hence the ASSERT.
    ASSERT_EQ(entregas.size(), 3);   // place 7, then each customer's own address
    EXPECT_EQ(netdoubles::childText(entregas[0], QStringLiteral("Codigo")), QStringLiteral("7"));
    EXPECT_EQ(netdoubles::childText(entregas[0], QStringLiteral("Endereco")), QStringLiteral("Av. Brasil 1500"));
    // The customer's invoice without place is listed under its place too
    // (10.04 + 10.04 + 1.00; 3 x 412.375), but the trip counted it once.
    EXPECT_EQ(netdoubles::childText(entregas[0], QStringLiteral("Valor")), QStringLiteral("21.1"));
    // 3 x 412.375 is 1237.125 and goes out as 1237.1, just as 21.08 becomes 21.1: totals are
    // rounded to one decimal place. A single invoice keeps its own figures, as the 3217.46 below
    // shows.
    EXPECT_EQ(netdoubles::childText(entregas[0], QStringLiteral("Peso")), QStringLiteral("1237.1"));
    EXPECT_EQ(filhos(filho(entregas[0], QStringLiteral("NotasFiscais")), QStringLiteral("NotaFiscal")).size(), 3);
    EXPECT_EQ(netdoubles::childText(entregas[1], QStringLiteral("Valor")), QStringLiteral("1"));
    // A delivery at a place is identified by the place's number, one at the customer's own address
    // by the customer's tax number.
    EXPECT_EQ(netdoubles::childText(entregas[1], QStringLiteral("Codigo")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(netdoubles::childText(entregas[2], QStringLiteral("Codigo")), QStringLiteral("12.345.678/0001-96"));
    const QList<QDomElement> notas = filhos(filho(entregas[2], QStringLiteral("NotasFiscais")), QStringLiteral("NotaFiscal"));
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(netdoubles::childText(notas[0], QStringLiteral("Numero")), QStringLiteral("5003"));
    EXPECT_EQ(netdoubles::childText(notas[0], QStringLiteral("Valor")), QStringLiteral("3217.46"));
    EXPECT_EQ(netdoubles::childText(notas[0], QStringLiteral("TipoOperacao")), QStringLiteral("E"));

    // The copy handed back is not the text that travelled: the password reached the partner above,
    // but here its element has to be empty while the login stays readable.
    EXPECT_FALSE(envio.contains(QStringLiteral("s3gr3d0")));
    EXPECT_TRUE(envio.contains(QStringLiteral("<Login>expedicao</Login>"))) << envio.toStdString();
    // An empty element has two equal spellings in XML, and either will do.
    EXPECT_TRUE(envio.contains(QStringLiteral("<Senha></Senha>")) || envio.contains(QStringLiteral("<Senha/>")));
    EXPECT_TRUE(retorno.contains(QStringLiteral("ImportarViagemResponse"))) << retorno.toStdString();
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 500), QStringLiteral("A"));
    EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI", 500), QStringLiteral("1234"));
    EXPECT_EQ(coluna("USUARIO_ENVIO_MONITORAMENTO", 500), UsuarioAtual());
    // The load stores the very copy handed to the caller, so the absence of the password holds for
    // both.
    EXPECT_EQ(coluna("XML_ENVIO_MONITORAMENTO", 500), envio);
    EXPECT_FALSE(coluna("XML_ENVIO_MONITORAMENTO", 500).contains(QStringLiteral("s3gr3d0")));
}

// A load whose cargo went to transshipment loads sends their invoices only.
TEST_F(ViagemSoap, AMasterLoadSendsTheInvoicesOfItsTransshipmentLoads) {
    // 600 is flagged as having transshipment loads, and 601 names it as its master. Invoice 6001
    // on the master itself must be left out: with it the sum would be 350.1, without it 250.1.
    insereRomaneio(600, 1);
    insereRomaneio(601, 0, 600);
    insereNota(6001, 600, 9001, 0, "100.00");
    insereNota(6011, 601, 9002, 0, "250.10");
    QString mensagem;
    EXPECT_EQ(envia(600, mensagem), 1234);
    const QDomElement viagem = filho(netdoubles::readSoapCall(service.lastRequest()).operation, QStringLiteral("Viagem"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Valor")), QStringLiteral("250.1"));
}

// The partner's refusal, a fault, a gap in the parameters and a company that
// does not use the service, each as the manager will log it.
TEST_F(ViagemSoap, RefusalsFaultsGapsAndCompaniesWithoutTheServiceComeBackAsMessages) {
    insereRomaneio(700);
    insereNota(7001, 700, 9001, 0, "10.00");
    QString mensagem;
    // A refusal is an ordinary answer whose Id is 0. The call returns that 0, not -1, and still
    // stores the reply and sets the load to P.
    parceiro.id = 0;
    parceiro.mensagem = QStringLiteral("Placa não cadastrada");
    EXPECT_EQ(envia(700, mensagem), 0);
    EXPECT_EQ(mensagem, QStringLiteral("0 - Placa não cadastrada"));
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 700), QStringLiteral("P"));
    EXPECT_FALSE(coluna("XML_RETORNO_MONITORAMENTO", 700).isEmpty());

    parceiro.falha = true;
    // A fault carries no Id, so the code is -1 and the partner's fault text is placed inside the
    // fixed message.
    EXPECT_EQ(envia(700, mensagem), -1);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Servidor indisponível"))) << mensagem.toStdString();

    // Without the write nothing changes on the load.
    parceiro.falha = false;
    parceiro.id = 55;
    // The partner does accept this one, as the 55 shows, yet the status left by the refusal stays
    // because gravar is false.
    EXPECT_EQ(envia(700, mensagem, nullptr, nullptr, false), 55);
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 700), QStringLiteral("P"));

    // Compared again after the loop: a gap has to be found before anything is sent.
    const int antes = service.requestCount();
    // ajuste is the SET part of an UPDATE, put into the statement as it stands; mensagem is the
    // complete text expected from both the send and the cancellation.
    const struct {
        const char* ajuste;
        const char* mensagem;
    } lacunas[] = {
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
        // A company without this service is told so, not left with an empty "Erro:".
        {"LAYOUT_INTEGRACAO = 'T'",
         "A integração com o sistema de monitoramento de viagens não está ativa na empresa 1 (parâmetros de vendas)."},
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0",
         "A integração com o sistema de monitoramento de viagens não está ativa na empresa 1 (parâmetros de vendas)."},
    };
    for (const auto& l : lacunas) {
        SCOPED_TRACE(l.ajuste);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(l.ajuste)));
        EXPECT_EQ(envia(700, mensagem), -1) << l.ajuste;
        EXPECT_EQ(mensagem, QString::fromUtf8(l.mensagem)) << l.ajuste;
        QString xml;
        // The cancellation checks the same parameters and must report them in the same words, even
        // though this load has no trip 55.
        EXPECT_EQ(monitoramento::CancelarViagemMonitoramento(55, QStringLiteral("700"), QString(), mensagem, true, xml, 1), -1);
        EXPECT_EQ(mensagem, QString::fromUtf8(l.mensagem)) << l.ajuste;
        // Puts all parameters back, so each case has exactly one gap and its message cannot come
        // from the case before.
        parametrizaServico();
    }
    EXPECT_EQ(service.requestCount(), antes);
}

// The cancellation sends the trip's id, the load and the company's reason;
// an accepted one marks the load "C", a load text that is no number is
// reported after the partner answered, as a failure.
TEST_F(ViagemSoap, CancellationMarksTheLoadCancelledAndReportsALoadThatIsNoNumber) {
    insereRomaneio(800);
    // The cancellation needs a load that is registered under the trip being cancelled, so state
    // and number are set directly instead of through a send.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 4321"
                           " WHERE SEQUENCIAL_ROMANEIO = 800"));
    // The answer repeats the trip's number, and that number is what the call returns on success.
    parceiro.id = 4321;
    parceiro.mensagem = QStringLiteral("Viagem cancelada");
    QString mensagem, xml;
    // The third argument is left empty. The Anomalia that arrives is then 12, the
    // CODIGO_CANCELAMENTO from the company's parameters.
    EXPECT_EQ(monitoramento::CancelarViagemMonitoramento(4321, QStringLiteral("800"), QString(), mensagem, true, xml, 1), 4321);
    EXPECT_EQ(mensagem, QStringLiteral("4321 - Viagem cancelada"));
    EXPECT_EQ(parceiro.acoes.value(0), monitoramento::kNamespaceRavex + QStringLiteral("/CancelarViagem"));
    const netdoubles::SoapCall call = netdoubles::readSoapCall(service.lastRequest());
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("IdViagem")), QStringLiteral("4321"));
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("Identificador")), QStringLiteral("800"));
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("Anomalia")), QStringLiteral("12"));
    EXPECT_TRUE(xml.contains(QStringLiteral("CancelarViagemResponse")));
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 800), QStringLiteral("C"));
    // The cancelling user has a column of its own, so the user who sent the trip is not
    // overwritten by it.
    EXPECT_EQ(coluna("USUARIO_CANCELAMENTO_MONI", 800), UsuarioAtual());

    // The partner answered but nothing could be recorded: no success is returned.
    EXPECT_EQ(monitoramento::CancelarViagemMonitoramento(4321, QStringLiteral("8x0"), QString(), mensagem, true, xml, 1), -1);
    // The conversion of "8x0" fails after the partner's answer, and the message has the same
    // opening as a failure of the send itself.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: "))) << mensagem.toStdString();
    // Both cancellations reached the partner, the second one too: a bad load number does not hold
    // back the request.
    EXPECT_EQ(service.requestCount(), 2);
}

// A second clerk, on a session of his own, on the same loads.
class ViagemSoapDuasEstacoes : private ArquivoCompartilhado, public ViagemSoap {
protected:
    // The shared file is a base class listed first, so it exists by the time its connection is
    // passed to ViagemSoap. As a member it would be built too late.
    ViagemSoapDuasEstacoes() : ViagemSoap(arquivo.open()) {}
    // Opened on the same file once the base is complete, so both sessions see the same rows while
    // each has a connection of its own.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// While clerk A's call about load 800 is out, clerk B sends it himself (trip
// 777), or cancels trip 4321 and sends the load again as trip 5555. A's
// outcome is not written over B's, and A is told, with no code of success.
TEST_F(ViagemSoapDuasEstacoes, AnOutcomeOverTheOtherClerksTripIsRefused) {
    struct Caso {
        const char* nome;
        const char* inicial;      // the load's state and trip as A reads them
        const char* outraSessao;  // B's state and trip
        bool cancela;
    };
    // In the cancellation both sessions leave the state A, so a comparison of the state alone
    // would see no change; the trip number, 4321 against 5555, gives it away.
    const Caso casos[] = {
        {"envio", "STATUS_MONITORAMENTO = 'P', PROTOCOLO_ENVIO_MONI = NULL",
         "STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 777", false},
        {"cancelamento", "STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 4321",
         "STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 5555", true},
    };
    insereRomaneio(800);
    insereNota(8001, 800, 9001, 7, "1884.37");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gives the load back the state the case starts from, since the case before left B's
        // values on it.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET %1 WHERE SEQUENCIAL_ROMANEIO = 800").arg(QString::fromLatin1(c.inicial)));
        const QString sql =
            QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET %1 WHERE SEQUENCIAL_ROMANEIO = 800").arg(QString::fromLatin1(c.outraSessao));
        // The write happens inside the partner's handler, after A has read the load and before A
        // records the outcome. The statement is copied into the hook, which runs later than this
        // line.
        parceiro.aoReceber = [this, sql] {
            db::Params p;
            outro->execute(sql, p);
        };
        QString envio, retorno, mensagem, xml;
        // Both calls go out with writing switched on. The partner accepts each of them with its
        // default Id, so a -1 can only stem from the check made when the outcome is recorded.
        const int codigo = c.cancela ? monitoramento::CancelarViagemMonitoramento(4321, QStringLiteral("800"), QString(), mensagem,
                                                                                  true, xml, 1)
                                     : monitoramento::EnviarViagemMonitoramento(envio, retorno, mensagem, true, 800, 1);
        EXPECT_EQ(codigo, -1);
        EXPECT_TRUE(mensagem.contains(QStringLiteral("alterado por outro usuário"))) << mensagem.toStdString();
        // What remains is B's trip in both columns; a mixture such as A's trip number under B's
        // state would fail here as well.
        EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 800) + u'|' + coluna("PROTOCOLO_ENVIO_MONI", 800),
                  QString::fromLatin1(c.cancela ? "A|5555" : "A|777"));
    }
}

// The wire order and kinds of the trip's types, written here from the
// service's description: a field may be absent only when it is optional,
// and a nillable one without value travels as xsi:nil.
namespace {
// Describes one XML type for conferePelaOrdem(): the element's local name and its fields in the
// order they must appear.
struct Ordem {
    const char* tipo;
    const char* campos;   // "Nome" plain, "Nome?" optional, "Nome~" nillable
};
// The fields are split at single blanks, and the literals of one entry are joined without any
// separator. Each piece but the last must therefore end in a blank, or two names would run
// together into one.
const Ordem kOrdens[] = {
    {"Viagem", "Identificador? EstimativaInicio EstimativaFim IdCliente~ IdEmbarcador~ IdUnidade~ CNPJUnidade? "
               "IdCooperativa~ IdTransportadora~ CodigoOrigem? Origem? CodigoDestino? Destino? TemperaturaMinima~ "
               "TemperaturaMaxima~ Produto? Observacoes? Motorista? Placa? FoneMotorista? Tipo? Peso~ Valor~ Cubagem~ "
               "ViagemPrioritaria Entregas? NumeroOrdemCarregamento? QtdCaixas PossuiOrdemEspecial "
               "InicioCarregamento~ FimCarregamento~ InicioPreFrio~"},
    {"Entrega", "Sequencia Codigo? Referencia? Latitude~ Longitude~ EstimativaInicio EstimativaFim Peso~ Cubagem~ "
                "Valor~ Endereco? Bairro? Cidade? TipoCliente? NotasFiscais? QtdCaixas TempoEntrega~ IniRecebManha? "
                "FimRecebManha? IniRecebTarde? FimRecebTarde?"},
    {"NotaFiscal", "Sequencia Numero? Serie~ TipoOperacao? Referencia? EstimativaInicio EstimativaFim Peso~ "
                   "PesoLiquido~ Cubagem~ Valor~ Observacoes? CodigoVendedor? CodigoPromotor? CodigoSupervisor? "
                   "CodigoGerente? IdVendedor? NomeVendedor? FoneVendedor? EmailVendedor? NomeSupervisor? "
                   "FoneSupervisor? EmailSupervisor? IdPromotor? NomePromotor? FonePromotor? EmailPromotor? IdGerente? "
                   "NomeGerente? FoneGerente? EmailGerente? Itens? DivisaoEmpresarial~ NumeroOrdem? QtdCaixas "
                   "OrdemEspecial NumeroPedido~"},
    {"Item", "Sequencia Codigo? Descricao? Unidade? Quantidade ValorUnitario PesoUnitario PesoTotalBruto "
             "PesoTotalLiquido PesoLiquidoUnitario CubagemUnitaria Lote? ValidoAte~ FabricadoEm~ DiasValidade"},
};

// Checks an element against its type's order; returns the first fault, empty when sound.
QString conferePelaOrdem(const QDomElement& e) {
    // An element whose name is not in the table counts as sound and is not looked into; simple
    // fields such as Placa end here.
    const Ordem* ordem = nullptr;
    for (const Ordem& o : kOrdens)
        if (e.localName() == QString::fromLatin1(o.tipo)) ordem = &o;
    if (!ordem) return {};
    QDomElement c = e.firstChildElement();
    // Walks the description and the element's children side by side. c moves on only when a field
    // matches, so an optional field that is absent uses up a name but no child.
    for (const QString& descritor : QString::fromLatin1(ordem->campos).split(u' ')) {
        const QString nome = descritor.chopped(descritor.endsWith(u'?') || descritor.endsWith(u'~') ? 1 : 0);
        // A mismatch on a plain or nillable field is a fault at once. Example: if Placa came
        // before Motorista, Motorista would be skipped as optional, Placa matched, and the stray
        // Motorista would then stop the walk at Peso, reported as "Viagem: falta Peso".
        if (c.isNull() || c.localName() != nome) {
            if (!descritor.endsWith(u'?')) return e.localName() + QStringLiteral(": falta ") + nome;
            continue;
        }
        // nil is accepted for fields marked ~ alone. A plain or optional field that has no value
        // must not travel as nil.
        const bool nil = c.attributeNS(net::soap::kXsiNs, QStringLiteral("nil")) == u"true";
        if (nil && !descritor.endsWith(u'~')) return e.localName() + QStringLiteral(": nil em ") + nome;
        // Goes one level below the field, because a list such as Entregas is not in the table
        // itself while its Entrega members are. The first fault found below ends the search.
        for (QDomElement m = c.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
            if (const QString f = conferePelaOrdem(m); !f.isEmpty()) return f;
        c = c.nextSiblingElement();
    }
    // A child left over once the description is used up is either unknown, repeated or too late in
    // the order.
    return c.isNull() ? QString() : e.localName() + QStringLiteral(": fora de ordem ") + c.localName();
}
} // namespace

// Lines of an invoice: the lot summary gives dates and gross weight; a
// product shipped without lots sends nil dates and the shipped-weight rule.
// The whole request follows the service's order of fields.
TEST_F(ViagemSoap, InvoiceLinesCarryTheLotSummaryAndTheRequestFollowsTheServicesOrder) {
    // Two invoices at the same place make one delivery of 20.08; the lines are put on the first of
    // them, 5101.
    insereRomaneio(510);
    insereNota(5101, 510, 9001, 7, "10.04");
    insereNota(5102, 510, 9001, 7, "10.04");
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KGT', 'QUILO')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (61, 'Caixa', 0.750)"));
    // Has packaging weights as well as weighed lots. By the packaging figures its gross weight
    // would be at least 37.415 + (0.020 x 10 + 0.750 + 0.105) x 2 = 39.525, so the 39.02 expected
    // below shows that the weighed tares go first.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
                           " SEQUENCIAL_EMBALAGEM, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, TARA_PRODUCAO, EMBALAGEM_COLETIVA)"
                           " VALUES (81, '2020', 'Alcatra resfriada', 'KGT', 61, 0.020, 10, 0.105, 0.300)"));
    // Gets no lots, so its gross weight has to be derived from the packaging: 0.200 + 0.750 +
    // 0.105 is 1.055 per box, 3.165 for three boxes, and 27.475 with the 24.310 shipped.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
                           " SEQUENCIAL_EMBALAGEM, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, TARA_PRODUCAO)"
                           " VALUES (82, '3030', 'Costela congelada', 'KGT', 61, 0.020, 10, 0.105)"));
    // Order 5101 shipped product 81 in two boxes with a weighed tare, and product 82 without lots.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                           " QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (51011, 5101, 81, 37.415, 2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                           " QUANTIDADE_PESO, QUANTIDADE_FATURAR) VALUES (51012, 5101, 82, 24.310, 3)"));
    // The two boxes weigh 18.905 + 18.510 = 37.415, the same as the weight on the order's line.
    for (const char* lote : {"701, 51011, 18.905, 'CX701'", "702, 51011, 18.510, 'CX702'"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO,"
                               " NUMERO_CAIXA) VALUES (%1)").arg(QString::fromLatin1(lote)));
    // The earlier production date is on lot 802 and the earlier expiry on lot 801, so the summary
    // must take each minimum by itself and not one lot's pair. The half day on the expiry keeps
    // the day count at 40 whatever hour the test runs.
    for (const char* entrada : {"801, 701, 81, 18.905, 0.815, TO_DATE('02/12/2026', 'DD/MM/YYYY'), SYSDATE + 40.5, 1",
                                "802, 702, 81, 18.510, 0.790, TO_DATE('01/12/2026', 'DD/MM/YYYY'), SYSDATE + 41.5, 1"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_PRODUTO,"
                               " PESO, TARA_TOTAL, DATA_PRODUCAO, DATA_VALIDADE, QUANTIDADE) VALUES (%1)")
                    .arg(QString::fromLatin1(entrada)));
    for (const char* linha : {"1, 5101, 81, 2, 37.415, 39.87", "2, 5101, 82, 3, 24.310, 21.05"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                               " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (%1)")
                    .arg(QString::fromLatin1(linha)));
    // A copy of the default locale taken before the send, so that the separators can be compared
    // afterwards.
    const QLocale antes;
    QString mensagem;
    ASSERT_EQ(envia(510, mensagem), 1234) << mensagem.toStdString();
    const QDomElement viagem = filho(netdoubles::readSoapCall(service.lastRequest()).operation, QStringLiteral("Viagem"));
    // Checks the order of the trip and, by recursion, that of its deliveries, invoices and lines;
    // an empty text means no fault was found.
    EXPECT_EQ(conferePelaOrdem(viagem), QString());
    // The origin is found through the company's postal code, the destination through the load's
    // region.
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("CodigoOrigem")), QStringLiteral("4115200"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Destino")), QStringLiteral("Norte do Paraná"));
    const QDomElement entrega = filho(filho(viagem, QStringLiteral("Entregas")), QStringLiteral("Entrega"));
    EXPECT_EQ(netdoubles::childText(entrega, QStringLiteral("Valor")), QStringLiteral("20.1"));   // 10.04 + 10.04
    // filho() gives the first match, which is invoice 5101, the one that has lines.
    const QDomElement nota = filho(filho(entrega, QStringLiteral("NotasFiscais")), QStringLiteral("NotaFiscal"));
    const QList<QDomElement> itens = filhos(filho(nota, QStringLiteral("Itens")), QStringLiteral("Item"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("Sequencia")), QStringLiteral("1"));
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("Unidade")), QStringLiteral("QUILO"));
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("ValorUnitario")), QStringLiteral("39.87"));
    // Weighed tares 0.815 + 0.790 over lots 18.905 + 18.510.
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("PesoTotalBruto")), QStringLiteral("39.02"));
    // The earlier of the two production dates, compared without fraction and time zone.
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("FabricadoEm")).left(19), QStringLiteral("2026-12-01T00:00:00"));
    // The nearer expiry is 40.5 days away and is sent as whole days.
    EXPECT_EQ(netdoubles::childText(itens[0], QStringLiteral("DiasValidade")), QStringLiteral("40"));
    // No lots: 24.310 + (0.020 x 10 + 0.750 + 0.105) x 3, no dates, no days.
    EXPECT_EQ(netdoubles::childText(itens[1], QStringLiteral("PesoTotalBruto")), QStringLiteral("27.475"));
    // Both fields are nillable, so without lots they are present and marked nil instead of being
    // left out.
    for (const char* data : {"FabricadoEm", "ValidoAte"})
        EXPECT_EQ(filho(itens[1], QString::fromLatin1(data)).attributeNS(net::soap::kXsiNs, QStringLiteral("nil")),
                  QStringLiteral("true"))
            << data;
    // DiasValidade is a plain field: it can be neither absent nor nil, so a line without lots
    // sends 0.
    EXPECT_EQ(netdoubles::childText(itens[1], QStringLiteral("DiasValidade")), QStringLiteral("0"));
    // The send leaves the program's number format alone.
    EXPECT_EQ(QLocale().decimalPoint(), antes.decimalPoint());
    EXPECT_EQ(QLocale().groupSeparator(), antes.groupSeparator());
}

// An invoice with more lines than a byte counts numbers its 256th line 0;
// a load without region still sends its deliveries under its number.
TEST_F(ViagemSoap, The256thLineIsNumberedZeroAndALoadWithoutRegionStillSendsItsDeliveries) {
    insereRomaneio(520);
    // The plate and the other columns of the load stay as they were; the region is the only thing
    // taken away.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE SEQUENCIAL_ROMANEIO = 520"));
    insereNota(5201, 520, 9002, 0, "7.77");
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (83, '4040', 'Miúdos')"));
    // 257 lines reach one past the wrap, so the test sees the number fall to 0 and then start
    // again at 1.
    for (int i = 1; i <= 257; ++i)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                               " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (%1, 5201, 83, 1, 1.5, 0.03)")
                    .arg(1000 + i));
    QString mensagem;
    ASSERT_EQ(envia(520, mensagem), 1234) << mensagem.toStdString();
    const QDomElement viagem = filho(netdoubles::readSoapCall(service.lastRequest()).operation, QStringLiteral("Viagem"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Identificador")), QStringLiteral("520"));
    // The field is absent and not empty or nil, which the service's description allows, since
    // Placa is optional there.
    EXPECT_TRUE(filho(viagem, QStringLiteral("Placa")).isNull());
    const QDomElement entrega = filho(filho(viagem, QStringLiteral("Entregas")), QStringLiteral("Entrega"));
    const QDomElement nota = filho(filho(entrega, QStringLiteral("NotasFiscais")), QStringLiteral("NotaFiscal"));
    const QList<QDomElement> itens = filhos(filho(nota, QStringLiteral("Itens")), QStringLiteral("Item"));
    ASSERT_EQ(itens.size(), 257);
    EXPECT_EQ(netdoubles::childText(itens[254], QStringLiteral("Sequencia")), QStringLiteral("255"));
    EXPECT_EQ(netdoubles::childText(itens[255], QStringLiteral("Sequencia")), QStringLiteral("0"));
    EXPECT_EQ(netdoubles::childText(itens[256], QStringLiteral("Sequencia")), QStringLiteral("1"));
}

// --- Traceability ----------------------------------------------------------------------------

namespace {

// The traceability partner: answers each order's document with the text set for it.
struct ParceiroSafeTrace {
    // Registers on a path of its own, so it can share one service with the trip's partner. As
    // there, the handler keeps a pointer to this object and reads its fields on each request.
    explicit ParceiroSafeTrace(netdoubles::FakeService& s) : service(s) {
        service.on(QStringLiteral("POST"), QStringLiteral("/leitor"), [this](const RecordedRequest& r) {
            const netdoubles::SoapCall call = netdoubles::readSoapCall(r);
            // The order's document travels as text inside the xml element. It is recorded before
            // the delay and the fault, so documentos also counts documents whose sending failed
            // afterwards.
            documentos << netdoubles::childText(call.operation, QStringLiteral("xml"));
            logins << netdoubles::childText(call.operation, QStringLiteral("codigoEmpresa"));
            if (aoReceber) std::exchange(aoReceber, nullptr)();
            if (demoraMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(demoraMs));
            if (falha) return netdoubles::soapFault(QStringLiteral("soap:Server"), QStringLiteral("Leitor indisponível"));
            // The return element stands without a prefix, so it is in no namespace although its
            // parent is in the service's.
            return netdoubles::soapReply(QStringLiteral("<ns2:xmlResponse xmlns:ns2=\"%1\"><return>%2</return></ns2:xmlResponse>")
                                             .arg(monitoramento::kNamespaceSafeTrace, resposta));
        });
    }
    netdoubles::FakeService& service;
    // The outcome is told by this text alone, since the reply has no code: a text with "Falha" in
    // it is a refusal in the tests below, one opening with "OK" an acceptance.
    QString resposta = QStringLiteral("OK - recebido");
    QStringList documentos, logins;
    int demoraMs = 0;
    bool falha = false;
    // Run once on the next document, before its reply is built.
    std::function<void()> aoReceber;
};

} // namespace

// Adds the traceability parameters and load 900 with two orders, one of a customer that takes part
// and one of a customer that does not. The product, its bar code, one box and the lot behind that
// box are what the document of order 9101 is made from.
class SafeTraceSoap : public ViagemSoap {
protected:
    using ViagemSoap::ViagemSoap;
    void SetUp() override {
        ViagemSoap::SetUp();
        // The user is stored with blanks around it on purpose: the login expected at the partner
        // has none.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = '%1',"
                               " USUARIO_SAFE_TRACE = ' frigorifico ', SENHA_SAFE_TRACE = 'x9', DESTINATARIO_SAFE_TRACE ="
                               " 'qualidade@frigorifico.com.br' WHERE CODIGO_EMPRESA = 1")
                    .arg(service.baseUrl() + QStringLiteral("/leitor")));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET SIF = '4321' WHERE CODIGO_EMPRESA = 1"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 9001"));
        // The description is longer than the document allows; the name expected there is cut after
        // 25 characters, which leaves the blank behind "resfriada" in place.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)"
                               " VALUES (91, '1010', 'Picanha bovina resfriada embalada a vácuo')"));
        // The document identifies the product by this code and not by 1010; without this row it
        // cannot be built, which a later test uses.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO_EAN (CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN, PADRAO)"
                               " VALUES (1, 'P', '1010', '7891234567895', '13')"));
        insereRomaneio(900);
        insereNota(9101, 900, 9001, 0, "812.30");
        insereNota(9102, 900, 9002, 0, "99.10");   // a customer that does not take part
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                               " VALUES (91011, 9101, 91)"));
        // Far heavier than a real box, so that the weight passes a thousand and the grouping sign
        // has to appear in the document.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, NUMERO_CAIXA)"
                               " VALUES (1, 91011, 12345.678, 'CX000123')"));
        // The lot gives the box its SIF, its production and slaughter dates and its pallet. The
        // time of day in DATA_PRODUCAO comes back as the box's deboning time.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_PRODUTO, PESO,"
                               " CODIGO_SIF, DATA_PRODUCAO, DATA_ABATE, ID_PALLET_EXPEDICAO)"
                               " VALUES (11, 1, 91, 12345.678, '4321', TO_DATE('14/12/2026 06:45:10', 'DD/MM/YYYY HH24:MI:SS'),"
                               " TO_DATE('12/12/2026', 'DD/MM/YYYY'), 3301)"));
    }
    ParceiroSafeTrace leitor{service};
};

TEST_F(SafeTraceSoap, SendsEachTakingPartOrderOnceKeepsItsDocumentAndMarksTheLoad) {
    QString xml;
    monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
    // Order 9102 is on the same load, but its customer does not take part, so one document is all
    // that may arrive.
    ASSERT_EQ(leitor.documentos.size(), 1);
    EXPECT_EQ(leitor.logins.value(0), QStringLiteral("frigorifico"));
    // A reference into the list, valid as long as no further document is appended.
    const QString& doc = leitor.documentos[0];
    EXPECT_TRUE(doc.contains(QStringLiteral("<numeroPedido>9101</numeroPedido>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<codigoProduto>7891234567895</codigoProduto>"))) << doc.toStdString();
    // Thousands are parted by a comma and decimals by a point, with three decimals, whatever the
    // number format of the machine is.
    EXPECT_TRUE(doc.contains(QStringLiteral("<pesoLiquidoProduto>12,345.678</pesoLiquidoProduto>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<nomeProduto>Picanha bovina resfriada </nomeProduto>"))) << doc.toStdString();
    // The punctuation of the customer's tax number is dropped; only its digits go out.
    EXPECT_TRUE(doc.contains(QStringLiteral("<cnpjDestino>12345678000195</cnpjDestino>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<sifFrigorifico>4321</sifFrigorifico>")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
              QStringLiteral("E"));
    // The copy kept per order has to be the document the partner received, character for
    // character.
    EXPECT_EQ(db.value(QStringLiteral("SELECT XML_REMESSA FROM ZELTA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9101")).toString(),
              doc);

    // A second call finds nothing left to send.
    monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
    EXPECT_EQ(leitor.documentos.size(), 1);
}

TEST_F(SafeTraceSoap, ARefusalInAnyCaseLeavesTheLoadPendingAndIsRaisedWithTheOrder) {
    // The refusal arrives as a normal reply without a fault, so it has to be recognised by its
    // words.
    leitor.resposta = QStringLiteral("Falha de estrutura: caixa sem lote");
    QString xml;
    try {
        monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
        FAIL() << "a refusal must raise";
    } catch (const Exception& e) {
        // The partner's text is kept whole, between the fixed opening and the order's number at
        // the end.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Falha no envio do XML. Erro: Falha de estrutura: caixa sem lote Pedido: 9101"));
    }
    // The row exists even though the send failed, and its state P is what lets the next call send
    // the order again.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
              QStringLiteral("P"));
    // The refused order goes again next time.
    leitor.resposta = QStringLiteral("OK");
    monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
    EXPECT_EQ(leitor.documentos.size(), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
              QStringLiteral("E"));
}

// Clerk A's send fails while clerk B, on a session of his own, hands the same
// load over: A's failure does not mark pending a load B sent, and A is told.
class SafeTraceDuasEstacoes : private ArquivoCompartilhado, public SafeTraceSoap {
protected:
    // As with the trip's two stations, the shared file is the first base, so its connection exists
    // before the fixture that needs it.
    SafeTraceDuasEstacoes() : SafeTraceSoap(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Never sent, sent days ago, and sent in the very second A's run begins: B's
// send in that same second leaves the send date alike, so only the count of
// sends tells it apart.
TEST_F(SafeTraceDuasEstacoes, AFailureMarksNoLoadPendingThatTheOtherClerkSentMeanwhile) {
    // The three texts are SQL expressions put into the INSERT, and NULL stands for no row at all.
    // In that first case B's UPDATE can find a row only because A's run has written one before it
    // calls the partner.
    for (const char* envioAnterior : {"NULL", "SYSDATE - 3", "SYSDATE"}) {
        SCOPED_TRACE(envioAnterior);
        // Clears what the case before left, so the counts below begin from a known value.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.SAFETRACE"));
        // Wrapped in a QByteArray to compare the characters; two char pointers would compare their
        // addresses.
        if (QByteArray(envioAnterior) != "NULL")
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_ENVIO, "
                                   "ENVIADO_MANUAL, ENVIOS) VALUES (ZELTA_VEN.SQ_SAFETRACE.NEXTVAL, 900, 'E', %1, 0, 1)")
                        .arg(QString::fromLatin1(envioAnterior)));
        leitor.resposta = QStringLiteral("Falha de estrutura: caixa sem lote");
        // Runs while the partner holds A's document, so B's send falls between A's start and A's
        // failure. A's reply is the refusal set above.
        leitor.aoReceber = [this, envioAnterior] {
            db::Params p;
            // B's send as the routine records it; in the last case stamped with the date A read.
            outro->execute(QStringLiteral("UPDATE ZELTA_VEN.SAFETRACE SET SITUACAO = 'E', DATA_ENVIO = %1, USUARIO_ENVIO = USER, "
                                          "ENVIOS = NVL(ENVIOS, 0) + 1 WHERE SEQUENCIAL_ROMANEIO = 900")
                               .arg(QByteArray(envioAnterior) == "SYSDATE" ? QStringLiteral("DATA_ENVIO")
                                                                         : QStringLiteral("SYSDATE")),
                           p);
        };
        // The failure still has to be raised when B's send is kept; the message then also says
        // that another session sent the load.
        QString xml;
        try {
            monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
            ADD_FAILURE() << "a refusal must raise";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("A carga foi enviada por outra sessão enquanto isso"))) << e.message().toStdString();
        }
        // B adds one to the count and A's failure adds nothing: no earlier send gives 0 + 1, an
        // earlier one gives 1 + 1. The state stays at B's E.
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO || '|' || ENVIOS FROM ZELTA_VEN.SAFETRACE "
                                          "WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
                  QByteArray(envioAnterior) == "NULL" ? QStringLiteral("E|1") : QStringLiteral("E|2"));
    }
}

TEST_F(SafeTraceSoap, GapsAreRaisedBeforeAnythingIsWrittenAndAProductWithoutCodeFailsTheDocument) {
    // The address for notices is checked first, because without it a later failure could not be
    // reported to anyone.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET DESTINATARIO_SAFE_TRACE = NULL WHERE CODIGO_EMPRESA = 1"));
    QString xml;
    try {
        monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O email do destinatário de Notificação"))) << e.message().toStdString();
    }
    // No row at all, not even a pending one: the check comes before the load is entered.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.SAFETRACE")).toInt(), 0);

    // Fills the first gap again, so that the missing product code is the only thing left to fail.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET DESTINATARIO_SAFE_TRACE = 'q@f.com.br' WHERE CODIGO_EMPRESA = 1"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PRODUTO_EAN"));
    try {
        monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
        FAIL();
    } catch (const Exception& e) {
        // The failure arises while the document is being made, and its message has a second fixed
        // part that a refusal by the partner does not have.
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: ")))
            << e.message().toStdString();
    }
    // Neither attempt got as far as the partner.
    EXPECT_TRUE(leitor.documentos.isEmpty());
}

// --- Traceability: the slaughter chain, group customers, the notice ---------------------------

namespace {

// Gives the first element of that name anywhere in the document. The marker for a missing element
// cannot be confused with an element that is present but empty.
QString elemento(const QString& doc, const QString& nome) {
    QDomDocument d;
    d.setContent(doc);
    const QDomNodeList l = d.elementsByTagName(nome);
    return l.isEmpty() ? QStringLiteral("<ausente>") : l.at(0).toElement().text();
}

// Returns one text per parent element, in document order. A parent without the child contributes
// an empty text, so positions still match the parents and the size tells how many there are.
QStringList textos(const QString& doc, const QString& pai, const QString& nome) {
    QDomDocument d;
    d.setContent(doc);
    QStringList r;
    const QDomNodeList l = d.elementsByTagName(pai);
    for (int i = 0; i < l.size(); ++i) r << l.at(i).toElement().firstChildElement(nome).text();
    return r;
}

} // namespace

// The box of order 9101 came from production table 501, whose deboning
// weighed a quarter lot of one slaughtered animal (both sides), bought from
// a farm with a producer invoice and a transit guide. `l` is the link the
// slaughter chain lives behind ("" here).
class SafeTraceCadeia : public SafeTraceSoap {
protected:
    void SetUp() override {
        // Has to come first, as lot 11, which is linked to the table below, is inserted there.
        SafeTraceSoap::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (1, 'Traseiro')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (501, 1, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP) VALUES (5011, 501)"));
        // The link from the box to its production: lot 11, table item 5011, table 501, and from
        // there the order and its deboning.
        db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET ID_ITEM_TABELA_PCP = 5011 WHERE ID_LOTE_ENTRADA = 11"));
        // Its slaughter date is one day earlier than that of lot 11 and its SIF a different one,
        // so the document shows which of the two sources was used.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, DATA_ABATE, SIF)"
                               " VALUES (601, 501, TO_DATE('11/12/2026', 'DD/MM/YYYY'), '777')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF, NUMERO_CAIXA) VALUES (12, '4321', 'Q-12')"));
        // Ties production order 601 to quarter lot 12, the raw material that went into it; the
        // animal hangs on that lot.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA,"
                               " DATA_MOVIMENTO) VALUES (701, 601, 12, TO_DATE('13/12/2026 05:10:00', 'DD/MM/YYYY HH24:MI:SS'))"));
        // DESCRICAO is given without the accent that NOME has, so the municipality in the document
        // tells which column it was read from.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CIDADE SET DESCRICAO = 'MARINGA', LATITUDE = '-23.4205', LONGITUDE = '-51.9331'"
                               " WHERE CODIGO_CIDADE = 4115200"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'PR', CIDADE = 'Maringá' WHERE CODIGO_EMPRESA = 1"));
        cadeia(QString(), 12);
    }

    // The animal, its carcass, slaughter lot, purchase, farm and receptions,
    // behind `l`, for the quarter lot `lote` (of this side or of the link's).
    void cadeia(const QString& l, int lote) {
        // {L} is replaced by the link's name and {LOTE} by the quarter lot. The two QUARTEIO rows
        // are the sides of one animal, which must give two entries; PESO1 belongs to side 1 and
        // PESO2 to side 2.
        const char* const linhas[] = {
            "INSERT INTO ZELTA_PCP.QUARTEIO{L} (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (801, {LOTE}, 901, 1)",
            "INSERT INTO ZELTA_PCP.QUARTEIO{L} (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (802, {LOTE}, 901, 2)",
            "INSERT INTO ZELTA_PEC.REGISTRO_ABATE{L} (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE, SEQUENCIA_ABATE, SEXO,"
            " NUMERO_DENTES, ID_QUALIDADE_CARCACA) VALUES (901, 1, 1001, 17, 'M', 4, 1)",
            "INSERT INTO ZELTA_PEC.CARCACA_PESAGEM{L} (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, PESO1, PESO2) VALUES (951, 901, 10234.5, 131.25)",
            "INSERT INTO ZELTA_PEC.QUALIDADE_CARCACA{L} (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'Mediana')",
            "INSERT INTO ZELTA_PEC.LOTE_ABATE{L} (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA, SEQUENCIA, ID_ORDEM_COMPRA_GADO)"
            " VALUES (1001, 1, TO_DATE('12/12/2026 04:30:00', 'DD/MM/YYYY HH24:MI:SS'), 3, 1101)",
            "INSERT INTO ZELTA_PEC.ORDEM_COMPRA_GADO{L} (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL) VALUES (1101, 1201)",
            "INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL{L} (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP, NIRF, NUMERO_CAR)"
            " VALUES (1201, 'Fazenda Boa Vista', 1301, '87020-000', '7654321', 'PR-4115200-A1B2')",
            "INSERT INTO ZELTA_VEN.ENTIDADE{L} (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (1301, 'José Aparecido Lima', '529.982.247-25')",
            "INSERT INTO ZELTA_PEC.GRUPO_ESPECIE{L} (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (1601, 'BOVINO')",
            "INSERT INTO ZELTA_PEC.NOTA_FISCAL_PRODUTOR{L} (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (1501, '4567')",
            "INSERT INTO ZELTA_PEC.RECEPCAO_GADO{L} (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, ID_NOTA_FISCAL_PRODUTOR, ID_GRUPO_ESPECIE)"
            " VALUES (1401, 1101, 1501, 1601)",
            "INSERT INTO ZELTA_PEC.GTA{L} (ID_GTA, ID_RECEPCAO_GADO, NUMERO_GTA) VALUES (1701, 1401, '889900')",
        };
        // Read as UTF-8 because the names carry accents. With an empty link the table names stay
        // plain and the rows go into the local database.
        for (const char* linha : linhas)
            db.exec(QString::fromUtf8(linha).replace(QStringLiteral("{L}"), l).replace(QStringLiteral("{LOTE}"), QString::number(lote)));
    }

    // Hides the free function of the same name inside this class and those derived from it: here
    // it sends load 900 to the traceability partner. If nothing arrived it returns an empty text,
    // so the caller's checks fail without a crash.
    QString envia() {
        QString xml;
        monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
        EXPECT_EQ(leitor.documentos.size(), 1);
        return leitor.documentos.value(0);
    }
};

// A slaughtering database: the box's slaughter date and SIF from its lot,
// one entry per side of the animal with its farm, receptions and weights
// written whole however large.
TEST_F(SafeTraceCadeia, EntriesTieTheBoxToTheAnimalItsFarmAndItsDeboning) {
    const QString doc = envia();
    // The species comes from the end of the chain: the reception's group, reached through the
    // purchase of the animal's slaughter lot.
    EXPECT_EQ(elemento(doc, QStringLiteral("tipoProteina")), QStringLiteral("BOVINO"));
    EXPECT_EQ(elemento(doc, QStringLiteral("dataDesossa")), QStringLiteral("2026-12-13 05:10:00 UTC"))   // the entry's
        << doc.toStdString();
    // The same element name occurs under entrada and under caixa. The box's value is the
    // production time of lot 11, the entry's is the time of weighing 701.
    EXPECT_EQ(textos(doc, QStringLiteral("caixa"), QStringLiteral("dataDesossa")),
              QStringList{QStringLiteral("2026-12-14 06:45:10 UTC")});
    EXPECT_EQ(textos(doc, QStringLiteral("caixa"), QStringLiteral("palete")), QStringList{QStringLiteral("3301")});
    // The slaughter day of lot 11 itself is used, not the earlier one of production order 601.
    EXPECT_TRUE(doc.contains(QStringLiteral("<loteDesossa><inter>2026-12-12 UTC</inter></loteDesossa>"))) << doc.toStdString();
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("idBanda")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The first weight is above a thousand to show the grouping sign, and both are filled up to
    // three decimals.
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("pesoCarcacaQuente")),
              (QStringList{QStringLiteral("10,234.500"), QStringLiteral("131.250")}));
    // Fields of the first entry with the row each is taken from: numeroPedido is table 501,
    // loteDesossa weighing 701, loteAbate the slaughter lot's SEQUENCIA 3 and codPropriedade farm
    // 1201.
    const struct {
        const char* campo;
        const char* valor;
    } esperados[] = {
        {"codigoArquivo", "1"}, {"numeroPedido", "501"}, {"dataAbate", "2026-12-12 04:30:00 UTC"}, {"loteAbate", "3"},
        {"sequencialAbateLote", "17"}, {"sexo", "M"}, {"qtdeDentes", "4"}, {"acabamento", "Mediana"},
        {"loteDesossa", "701"}, {"nomeQuarto", "Traseiro"}, {"sifFrigorifico", "4321"}, {"ufFrigorifico", "PR"},
        {"nomePropriedade", "Fazenda Boa Vista"}, {"razaoSocialPropriedade", "José Aparecido Lima"},
        {"cnpjPropriedade", "52998224725"}, {"ufPropriedade", "PR"}, {"municipioPropriedade", "MARINGA"},
        {"latitudePropriedade", "-23.4205"}, {"nirfPropriedade", "7654321"}, {"CAR", "PR-4115200-A1B2"},
        {"codPropriedade", "1201"}, {"nfPropriedade", "4567"}, {"GTA", "889900"}, {"sifDesossa", "4321"},
    };
    for (const auto& e : esperados)
        EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QString::fromLatin1(e.campo)).value(0), QString::fromUtf8(e.valor))
            << e.campo;
}

// A deboning-only database takes the slaughter date and SIF of the box's
// raw material: the production order of its table.
TEST_F(SafeTraceCadeia, ADeboningOnlyDatabaseTakesTheRawMaterialsSlaughter) {
    // An empty REGISTRO_ABATE is what marks a database that does not slaughter. The lot's own
    // slaughter date is cleared as well, so the order's date is the one left to use.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PEC.REGISTRO_ABATE"));
    db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL WHERE ID_LOTE_ENTRADA = 11"));
    const QString doc = envia();
    EXPECT_TRUE(doc.contains(QStringLiteral("<loteDesossa><inter>2026-12-11 UTC</inter></loteDesossa>"))) << doc.toStdString();
    // 777 is the SIF of production order 601, although lot 11 still has its own 4321.
    EXPECT_EQ(textos(doc, QStringLiteral("caixa"), QStringLiteral("sifFrigorifico")), QStringList{QStringLiteral("777")});
    // Without slaughter records there is no animal to list, yet the element itself is still
    // written, empty.
    EXPECT_TRUE(doc.contains(QStringLiteral("<entradas/>"))) << doc.toStdString();
}

// A box received from another plant of the group is traced through that
// plant's database link, by its box number.
class SafeTraceCadeiaRemota : public SafeTraceCadeia {
protected:
    void SetUp() override {
        // Skips the set-up of the direct parent on purpose: that would place the animal's chain in
        // the local database and insert table 501 a second time.
        SafeTraceSoap::SetUp();
        planta = arquivo.open();
        // The second database file plays the other plant. The link is attached in capitals while
        // UNIDADE stores it in small letters, so the name has to be matched without regard to
        // case.
        db.engine().attachDatabaseLink(QStringLiteral("FRIGOSUL"), arquivo.path());
        db.exec(QStringLiteral("INSERT INTO ZELTA.UNIDADE (CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (7, 'Frigosul', 'frigosul')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA) VALUES (501, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP) VALUES (5011, 501)"));
        db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET ID_ITEM_TABELA_PCP = 5011 WHERE ID_LOTE_ENTRADA = 11"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (601, 501)"));
        // The quarter lot as received: it has no SIF and no slaughter rows here, just the box
        // number and the reception item that lead to where it came from.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_RECEPCAO_PRODUTO)"
                               " VALUES (12, 'FS-0042', 3001)"));
        // The step to the other plant: reception item 3001 with this box number came from company
        // 7, and company 7 has the link in UNIDADE.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO,"
                               " CODIGO_EMPRESA_ORIGEM, ID_ITEM_RECEPCAO_PRODUTO, NUMERO_CAIXA) VALUES (1, 7, 3001, 'FS-0042')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA,"
                               " DATA_MOVIMENTO) VALUES (701, 601, 12, TO_DATE('13/12/2026 05:10:00', 'DD/MM/YYYY HH24:MI:SS'))"));
        // The same box has id 77 over there and 12 here, so only the box number can join the two.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA@FRIGOSUL (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF)"
                               " VALUES (77, 'FS-0042', '2468')"));
        // Company 1 in the other plant's database is that plant itself; its name, tax number and
        // SIF must replace the local ones in the entries.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA@FRIGOSUL SET RAZAO_SOCIAL = 'Frigosul Abatedouro',"
                               " CGC = '11.444.777/0001-61', SIF = '2468' WHERE CODIGO_EMPRESA = 1"));
        cadeia(QStringLiteral("@FRIGOSUL"), 77);
    }
    // Declared before the connection, so the connection is closed before the file it uses goes
    // away.
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> planta;
};

TEST_F(SafeTraceCadeiaRemota, AReceivedBoxIsTracedThroughItsPlantsLink) {
    const QString doc = envia();
    // The name exists only behind the link, so finding it proves that the company's data was read
    // there.
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("razaosocialFrigorifico")).value(0),
              QStringLiteral("Frigosul Abatedouro"))
        << doc.toStdString();
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("cnpjFrigorifico")).value(0), QStringLiteral("11444777000161"));
    // The SIF is that of remote lot 77; the local lot 12 has none.
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("sifDesossa")).value(0), QStringLiteral("2468"));
    EXPECT_EQ(elemento(doc, QStringLiteral("tipoProteina")), QStringLiteral("BOVINO"));
}

// An order of a group customer that does not take part itself is kept but
// not handed over, and the load is still sent; a conversion failure turns
// the load pending and leaves a notice from the company's auto-text.
TEST_F(SafeTraceSoap, GroupCustomersAreKeptNotSentAndAFailureLeavesANotice) {
    // Belongs to the group because its CGC_MATRIZ is the tax number of customer 9001, who takes
    // part, while its own flag is 0.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ, ATIVO_SAFE_TRACE)"
                           " VALUES (9003, 'Filial Cliente 9001', '12.345.678/0002-76', '12.345.678/0001-95', 0)"));
    insereNota(9103, 900, 9003, 0, "45.67");
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                           " VALUES (91031, 9103, 91)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, NUMERO_CAIXA)"
                           " VALUES (2, 91031, 18.205, 'CX000124')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, PESO, CODIGO_SIF)"
                           " VALUES (13, 2, 18.205, '4321')"));
    QString xml;
    monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
    // Two documents are made and one is handed over, that of order 9101.
    EXPECT_EQ(leitor.documentos.size(), 1);
    EXPECT_FALSE(leitor.documentos.value(0).contains(QStringLiteral("9103")));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT XML_REMESSA FROM ZELTA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9103"))
                    .toString()
                    .contains(QStringLiteral("<cnpjDestino>12345678000276</cnpjDestino>")));
    // The load keeps one text with the orders gathered under a single root, apart from the copy
    // kept for each order.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT XML_REMESSA FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900"))
                    .toString()
                    .startsWith(QStringLiteral("<?xml version=\"1.0\"?><pedidos><pedido>")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
              QStringLiteral("E"));

    // The group customer's tax number loses its digits: its document cannot be made.
    db.exec(QStringLiteral("INSERT INTO ZELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
                           " VALUES (5, 'Rastreabilidade', 'rastreio@frigorifico.com.br')"));
    // The subject is NULL, so the default subject is expected in the notice, while the message
    // comes from here with its placeholder replaced by 900.
    db.exec(QStringLiteral("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
                           " VALUES (77, 5, NULL, 'Romaneio <sequencial_romaneio> não enviado. ')"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 77 WHERE CODIGO_EMPRESA = 1"));
    // A text without any digit leaves nothing once the punctuation and letters are dropped. Order
    // 9103 is not even handed over, but its document is still made and so can fail the load.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC = 'ISENTO' WHERE CODIGO_CLIENTE = 9003"));
    try {
        monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
        FAIL() << "a document that cannot be made must raise";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: ")))
            << e.message().toStdString();
    }
    // The load was already E from the first run; a failure on a later run takes it back to P.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
              QStringLiteral("P"));
    // The key is drawn from a sequence and not known here, so the query itself compares it with
    // the load's row and returns a fixed word when they agree. ENVIADO is 0: the notice is stored
    // for sending later.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA,"
                  " CODIGO_EMPRESA, USUARIO_CRIACAO, CASE WHEN CHAVE = (SELECT ID_SAFETRACE FROM ZELTA_VEN.SAFETRACE"
                  " WHERE SEQUENCIAL_ROMANEIO = 900) THEN 'carga' END FROM ZELTA.NOTIFICACAO"))),
              QStringLiteral("5|E|rastreio@frigorifico.com.br|qualidade@frigorifico.com.br|Falha envio/estrutura Integração"
                             " Safe Trace|Romaneio 900 não enviado. |0|ZELTA_VEN.SAFETRACE|1|OPERADOR|carga"));
}

// A refusal's reply goes into the default notice; the transmitter in use
// gets envioXML's arguments, the password only there.
TEST_F(SafeTraceSoap, ARefusalsReplyGoesIntoTheNoticeAndTheTransmitterGetsTheLibrarysArguments) {
    QStringList chamadas;
    // The replacement is shared by the whole program and refers to the local chamadas, so the
    // earlier transmitter is kept and must be put back before the test ends.
    const auto anterior = monitoramento::defineTransmissorSafeTrace(
        [&](const QString& url, const QString& xml, const QString& login, const QString& senha) {
            // The whole document is reduced to one sign: number() of the comparison gives "1" when
            // order 9101 is in it.
            chamadas << url << login << senha << QString::number(xml.contains(QStringLiteral("<numeroPedido>9101<")));
            // The odd mixture of capitals shows that a refusal is recognised without regard to
            // case.
            return QStringLiteral("FaLhA de estrutura: idCaixa repetido");
        });
    QString xml;
    // EXPECT_THROW catches the exception and goes on, so the line that restores the transmitter is
    // reached.
    EXPECT_THROW(monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1), Exception);
    monitoramento::defineTransmissorSafeTrace(anterior);
    EXPECT_EQ(chamadas, (QStringList{service.baseUrl() + QStringLiteral("/leitor"), QStringLiteral("frigorifico"),
                                     QStringLiteral("x9"), QStringLiteral("1")}));
    // No auto-text is set up for the company here, so the built-in text is used, with the
    // partner's reply added directly after its full stop.
    EXPECT_EQ(db.value(QStringLiteral("SELECT MENSAGEM FROM ZELTA.NOTIFICACAO")).toString(),
              QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio 900.FaLhA de estrutura: "
                             "idCaixa repetido"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO WHERE MENSAGEM LIKE '%x9%'")).toInt(), 0);
}

// Table 501 deboned a lot of an earlier table (401) without slaughter
// records of its own: the entries come from that earlier deboning, the farm
// named by the purchase's owner.
class SafeTraceSegundaDesossa : public SafeTraceCadeia {
protected:
    void SetUp() override {
        // Starts from the plain load as well; with the direct parent's set-up the animal would
        // hang on the first deboning and table 501 would be inserted twice.
        SafeTraceSoap::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (2, 'Miúdos')"));
        // The chain has one more step than usual: box lot 11 from table 501, whose deboning 701
        // used lot 12, which came from table 401, whose deboning 403 used lot 14. The animal hangs
        // on lot 14, and table 401 has no family of its own.
        const char* const linhas[] = {
            "INSERT INTO ZELTA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (501, 1, 2)",
            "INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP) VALUES (5011, 501)",
            "UPDATE ZELTA_PCP.LOTE_ENTRADA SET ID_ITEM_TABELA_PCP = 5011 WHERE ID_LOTE_ENTRADA = 11",
            "INSERT INTO ZELTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (601, 501)",
            "INSERT INTO ZELTA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA) VALUES (401, 1)",
            "INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP) VALUES (4011, 401)",
            "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, CODIGO_SIF) VALUES (12, 4011, '4321')",
            "INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA) VALUES (701, 601, 12)",
            "INSERT INTO ZELTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (402, 401)",
            "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (14, '4321')",
            ("INSERT INTO ZELTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, DATA_MOVIMENTO)"
             " VALUES (403, 402, 14, TO_DATE('10/12/2026 22:15:00', 'DD/MM/YYYY HH24:MI:SS'))"),
            "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (1302, 'Agropecuária Lima Ltda', '11.222.333/0001-81')",
        };
        for (const char* l : linhas) db.exec(QString::fromUtf8(l));
        cadeia(QString(), 14);
        // Has to follow cadeia(), which inserts the purchase. With an owner on the purchase,
        // entity 1302 takes the place of the farm's own entity 1301.
        db.exec(QStringLiteral("UPDATE ZELTA_PEC.ORDEM_COMPRA_GADO SET ID_ENTIDADE_PROPRIETARIO = 1302"));
    }
};

TEST_F(SafeTraceSegundaDesossa, EntriesComeFromTheEarlierDeboning) {
    const QString doc = envia();
    // Both sides of the animal name the earlier table. The checks below read the first entry, so
    // the test stops here if there is none.
    ASSERT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("numeroPedido")),
              (QStringList{QStringLiteral("401"), QStringLiteral("401")}))
        << doc.toStdString();
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("loteDesossa")).value(0), QStringLiteral("403"));
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("dataDesossa")).value(0),
              QStringLiteral("2026-12-10 22:15:00 UTC"));
    // Although the entry names table 401, the cut's name is the family of table 501, the one the
    // box was made from.
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("nomeQuarto")).value(0), QStringLiteral("Miúdos"));
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("razaoSocialPropriedade")).value(0),
              QStringLiteral("Agropecuária Lima Ltda"));
    EXPECT_EQ(textos(doc, QStringLiteral("entrada"), QStringLiteral("cnpjPropriedade")).value(0), QStringLiteral("11222333000181"));
}

// A partner that stalls past the time limit is a failure like a fault:
// the trip's send says so and writes nothing; the traceability send turns
// the load pending and leaves a notice.
TEST_F(SafeTraceSoap, PartnersThatStallOrFaultAreFailuresAfterTheTimeLimit) {
    // The limit is shared by all calls and defineTempoLimiteMonitoramento() hands back the earlier
    // one. 300 ms against a delay of 1500 ms makes the stall certain to be cut off.
    const int antes = monitoramento::defineTempoLimiteMonitoramento(300);
    insereRomaneio(530);
    insereNota(5301, 530, 9002, 0, "12.34");
    parceiro.demoraMs = 1500;
    QString mensagem;
    EXPECT_EQ(envia(530, mensagem), -1);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: "))) << mensagem.toStdString();
    // Unlike a refusal, which stores the reply and sets P, a call without any answer leaves the
    // load's columns empty.
    EXPECT_TRUE(coluna("STATUS_MONITORAMENTO", 530).isEmpty());
    EXPECT_TRUE(coluna("XML_ENVIO_MONITORAMENTO", 530).isEmpty());

    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "fault" : "stall");
        // In the fault round the delay is removed, so that the failure comes from the fault and
        // not from the time limit again.
        leitor.demoraMs = falha ? 0 : 1500;
        leitor.falha = falha;
        QString xml;
        try {
            monitoramento::EnviarRomaneioSafeTrace(xml, true, 900, 1);
            ADD_FAILURE() << "a failure must raise";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ")))
                << e.message().toStdString();
        }
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900")).toString(),
                  QStringLiteral("P"));
    }
    // Each failed run leaves a notice of its own, even for the same load.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO")).toInt(), 2);
    // Put back for the tests that follow in the same process; the checks above record a failure
    // without leaving the test, so this line is still reached after one.
    monitoramento::defineTempoLimiteMonitoramento(antes);
}

// --- The trip's envelope as the service's description has it ----------------------------------

namespace {

// The request of a one-invoice trip, as the description of ImportarViagem
// lays it out (document/literal, every element in the service's namespace):
// a field never set is absent, a nillable one without value is nil.
const char* const kEnvelopeImportarViagem = R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
 <SOAP-ENV:Body>
  <ImportarViagem xmlns="http://ws.ravex.com.br/sivirafull/Service.asmx">
   <Login>expedicao</Login>
   <Senha>s3gr3d0</Senha>
   <Viagem>
    <Identificador>540</Identificador>
    <EstimativaInicio>2026-12-19T07:30:00.000Z</EstimativaInicio>
    <EstimativaFim>2026-12-19T07:30:00.000Z</EstimativaFim>
    <IdCliente>0</IdCliente>
    <IdEmbarcador>0</IdEmbarcador>
    <IdUnidade>0</IdUnidade>
    <CNPJUnidade>@CNPJ@</CNPJUnidade>
    <IdCooperativa>0</IdCooperativa>
    <IdTransportadora>31</IdTransportadora>
    <CodigoOrigem>4115200</CodigoOrigem>
    <Origem> </Origem>
    <CodigoDestino>41</CodigoDestino>
    <Destino>Norte do Paraná</Destino>
    <TemperaturaMinima>-2</TemperaturaMinima>
    <TemperaturaMaxima>4</TemperaturaMaxima>
    <Produto> </Produto>
    <Observacoes> </Observacoes>
    <Motorista></Motorista>
    <Placa>BEE4R22</Placa>
    <FoneMotorista></FoneMotorista>
    <Tipo>RESFRIADO</Tipo>
    <Peso>0</Peso>
    <Valor>1234.6</Valor>
    <Cubagem>0</Cubagem>
    <ViagemPrioritaria>0</ViagemPrioritaria>
    <Entregas>
     <Entrega>
      <Sequencia>2</Sequencia>
      <Codigo>12.345.678/0001-96</Codigo>
      <Referencia>Cliente 9002</Referencia>
      <Latitude>0</Latitude>
      <Longitude>0</Longitude>
      <EstimativaInicio>2026-12-19T07:30:00.000Z</EstimativaInicio>
      <EstimativaFim>2026-12-19T07:30:00.000Z</EstimativaFim>
      <Peso>412.4</Peso>
      <Cubagem>0</Cubagem>
      <Valor>1234.6</Valor>
      <Endereco>Rua das Flores 9002</Endereco>
      <Bairro>Centro</Bairro>
      <Cidade>Maringá</Cidade>
      <NotasFiscais>
       <NotaFiscal>
        <Sequencia>2</Sequencia>
        <Numero>5401</Numero>
        <Serie>1</Serie>
        <TipoOperacao>E</TipoOperacao>
        <Referencia>Cliente 9002</Referencia>
        <EstimativaInicio>2026-12-19T07:30:00.000Z</EstimativaInicio>
        <EstimativaFim>2026-12-19T07:30:00.000Z</EstimativaFim>
        <Peso>412.375</Peso>
        <PesoLiquido>398.125</PesoLiquido>
        <Cubagem>0</Cubagem>
        <Valor>1234.56</Valor>
        <Observacoes> </Observacoes>
        <CodigoVendedor></CodigoVendedor>
        <CodigoPromotor> </CodigoPromotor>
        <CodigoSupervisor> </CodigoSupervisor>
        <CodigoGerente> </CodigoGerente>
        <NomeVendedor></NomeVendedor>
        <FoneVendedor></FoneVendedor>
        <EmailVendedor></EmailVendedor>
        <NomeSupervisor> </NomeSupervisor>
        <FoneSupervisor> </FoneSupervisor>
        <EmailSupervisor> </EmailSupervisor>
        <NomePromotor> </NomePromotor>
        <FonePromotor> </FonePromotor>
        <EmailPromotor> </EmailPromotor>
        <NomeGerente> </NomeGerente>
        <FoneGerente> </FoneGerente>
        <EmailGerente> </EmailGerente>
        <Itens>
         <Item>
          <Sequencia>1</Sequencia>
          <Codigo>4040</Codigo>
          <Descricao>Miúdos</Descricao>
          <Unidade></Unidade>
          <Quantidade>3</Quantidade>
          <ValorUnitario>411.52</ValorUnitario>
          <PesoUnitario>398.125</PesoUnitario>
          <PesoTotalBruto>0</PesoTotalBruto>
          <PesoTotalLiquido>398.125</PesoTotalLiquido>
          <PesoLiquidoUnitario>0</PesoLiquidoUnitario>
          <CubagemUnitaria>0</CubagemUnitaria>
          <Lote> </Lote>
          <ValidoAte xsi:nil="true"/>
          <FabricadoEm xsi:nil="true"/>
          <DiasValidade>0</DiasValidade>
         </Item>
        </Itens>
        <DivisaoEmpresarial>1</DivisaoEmpresarial>
        <QtdCaixas>0</QtdCaixas>
        <OrdemEspecial>false</OrdemEspecial>
        <NumeroPedido xsi:nil="true"/>
       </NotaFiscal>
      </NotasFiscais>
      <QtdCaixas>0</QtdCaixas>
      <TempoEntrega xsi:nil="true"/>
     </Entrega>
    </Entregas>
    <QtdCaixas>0</QtdCaixas>
    <PossuiOrdemEspecial>false</PossuiOrdemEspecial>
    <InicioCarregamento xsi:nil="true"/>
    <FimCarregamento xsi:nil="true"/>
    <InicioPreFrio xsi:nil="true"/>
   </Viagem>
  </ImportarViagem>
 </SOAP-ENV:Body>
</SOAP-ENV:Envelope>
)";

// The partner's reply to it, as its description answers.
const char* const kRespostaImportarViagem = R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <soap:Body>
    <ImportarViagemResponse xmlns="http://ws.ravex.com.br/sivirafull/Service.asmx">
      <ImportarViagemResult>
        <Id>90417</Id>
        <Mensagem>Viagem 540 importada. Previsão de início às 07:30.</Mensagem>
        <Identificador>540</Identificador>
      </ImportarViagemResult>
    </ImportarViagemResponse>
  </soap:Body>
</soap:Envelope>)";

// Parses and prints both texts the same way, so that indentation and the spelling of empty
// elements do not count as differences. This form of setContent drops text made of blanks alone,
// so a lost blank in Origem would not show; the test looks for it in the raw body.
QString canonico(const QByteArray& xml) {
    QDomDocument d;
    d.setContent(xml, true);
    return d.toString(1);
}

} // namespace

TEST_F(ViagemSoap, TheTripsEnvelopeIsTheDescriptionsAndItsReplyIsRead) {
    insereRomaneio(540);
    // The figures show where rounding applies: the invoice carries 1234.56 and 412.375 unchanged,
    // its delivery 1234.6 and 412.4.
    insereNota(5401, 540, 9002, 0, "1234.56");
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (84, '4040', 'Miúdos')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                           " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (1, 5401, 84, 3, 398.125, 411.52)"));
    // The reply is sent as it stands, so the Id 90417 and the message come from this text and not
    // from the fields of the partner.
    parceiro.bruta = QByteArray(kRespostaImportarViagem);
    QString mensagem, envio, retorno;
    EXPECT_EQ(envia(540, mensagem, &envio, &retorno), 90417);
    EXPECT_EQ(mensagem, QStringLiteral("90417 - Viagem 540 importada. Previsão de início às 07:30."));
    // The company's tax number is read from the database instead of being repeated in the
    // envelope, so the comparison follows whatever the test database holds.
    const QString cnpj = db.value(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString();
    EXPECT_EQ(canonico(service.lastRequest().body),
              canonico(QString::fromUtf8(kEnvelopeImportarViagem).replace(QStringLiteral("@CNPJ@"), cnpj).toUtf8()));
    // The single blanks the service expects in its free texts survive the wire.
    EXPECT_TRUE(service.lastRequest().body.contains("<Origem> </Origem>"));
    // The address is spelled out here instead of built from the constant, so a change of the
    // constant would be noticed.
    EXPECT_EQ(QString::fromLatin1(service.lastRequest().header("SOAPAction")).remove(u'"'),
              QStringLiteral("http://ws.ravex.com.br/sivirafull/Service.asmx/ImportarViagem"));
    EXPECT_TRUE(retorno.contains(QStringLiteral("<Id>90417</Id>"))) << retorno.toStdString();
    EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI", 540), QStringLiteral("90417"));
}

// --- The service's description as registered --------------------------------------------------

// The three ports, every operation with its action, the "2" classes on one
// XML type, the lists' item names, and the port the program uses always
// posting to the address it is given.
TEST(WSIntegracaoRavex, ThePortsTypesAndListsOfTheServiceAreRegisteredOnce) {
    // Needs neither database nor service: it reads the descriptions that are registered for the
    // whole program.
    const auto& r = net::soap::SoapRegistry::global();
    const net::soap::InterfaceInfo* soap = r.interface(monitoramento::kInterfaceRavex);
    ASSERT_TRUE(soap);
    EXPECT_EQ(soap->operations.size(), 27);
    EXPECT_EQ(soap->encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(soap->style, net::soap::Style::Document);
    for (const char* op : {"ImportarViagem", "CancelarViagem", "sgrRetornaReservasCliente", "CancelarViagemPlanejada"}) {
        const net::soap::OperationInfo* o = soap->operation(QString::fromLatin1(op));
        ASSERT_TRUE(o) << op;
        EXPECT_EQ(soap->soapActionFor(*o), monitoramento::kNamespaceRavex + u'/' + QString::fromLatin1(op));
        // Login and Senha are the first two parameters, in this order, for each operation checked
        // here.
        EXPECT_EQ(o->params.value(0).name, QStringLiteral("Login"));
        EXPECT_EQ(o->params.value(1).name, QStringLiteral("Senha"));
    }
    // An operation without a result has no value here at all, which is different from a result of
    // an empty type.
    EXPECT_FALSE(soap->operation(QStringLiteral("GravarLog"))->result.has_value());
    // These two ports offer fewer operations and take simple values only. That is why the trip's
    // number is a text here and the import, whose trip is a structure, is missing.
    for (const QString& nome : {monitoramento::kInterfaceRavexHttpGet, monitoramento::kInterfaceRavexHttpPost}) {
        const net::soap::InterfaceInfo* http = r.interface(nome);
        ASSERT_TRUE(http) << nome.toStdString();
        EXPECT_EQ(http->operations.size(), 11);
        const net::soap::OperationInfo* cancelar = http->operation(QStringLiteral("CancelarViagem"));
        ASSERT_TRUE(cancelar);
        EXPECT_TRUE(http->soapActionFor(*cancelar).isEmpty());
        EXPECT_EQ(cancelar->params.value(2).type, net::soap::xsd::String);   // IdViagem as text
        EXPECT_FALSE(http->operation(QStringLiteral("ImportarViagem")));
    }
    // Both classes of a pair map to one XML type.
    for (const auto& [classe, tipo] : {std::pair{"Retorno2", "Retorno"}, {"StatusVeiculo2", "StatusVeiculo"},
                                       {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
                                       {"ArrayOfAnomalia2", "ArrayOfAnomalia"}, {"ReturnDataset2", "ReturnDataset"}}) {
        // The lookup goes by the class name, which may end in 2, while name holds the XML type:
        // Retorno2 has to lead to Retorno.
        const net::soap::TypeInfo* t = r.typeByName(QString::fromLatin1(classe));
        ASSERT_TRUE(t) << classe;
        EXPECT_EQ(t->name, QString::fromLatin1(tipo));
        EXPECT_EQ(t->ns, monitoramento::kNamespaceRavex);
    }
    for (const auto& [lista, item] : {std::pair{"ArrayOfTable1", "Table1"}, {"ArrayOfItemAnomalia", "ItemAnomalia"},
                                      {"ArrayOfCoordenadaRoteiro", "CoordenadaRoteiro"},
                                      {"ArrayOfEntregaPlanejada", "EntregaPlanejada"}, {"ArrayOfItemDevolucao", "ItemDevolucao"},
                                      {"ArrayOfDestinatarioProgramacao", "DestinatarioProgramacao"}}) {
        // The item name decides what the members of a list are called on the wire; without the
        // right one the partner would not find them.
        const net::soap::TypeInfo* t = r.type({monitoramento::kNamespaceRavex, QString::fromLatin1(lista)});
        ASSERT_TRUE(t) << lista;
        EXPECT_EQ(t->itemName, QString::fromLatin1(item));
    }
    const net::soap::TypeInfo* anomalia = r.typeByName(QStringLiteral("Anomalia"));
    ASSERT_TRUE(anomalia);
    // The count guards against a field being dropped, the last name against the order being
    // changed at the end.
    EXPECT_EQ(anomalia->fields.size(), 21);
    EXPECT_EQ(anomalia->fields.last().name, QStringLiteral("ItensDevolvidos"));

    EXPECT_EQ(monitoramento::GetSiviraFullWebServiceSoap(false, QStringLiteral("http://127.0.0.1:1/ws"))->url(),
              QStringLiteral("http://127.0.0.1:1/ws"));
    // With the first argument true and no address, the port is set up from the description's
    // location, which is the namespace with ?WSDL behind it, and from a named port.
    const auto wsdl = monitoramento::GetSiviraFullWebServiceSoap(true, QString());
    EXPECT_EQ(wsdl->wsdlLocation(), monitoramento::kNamespaceRavex + QStringLiteral("?WSDL"));
    EXPECT_EQ(wsdl->wsdlPort(), QStringLiteral("SiviraFullWebServiceSoap12"));
}

// An empty Mensagem leaves the message ending in " - ".
TEST_F(ViagemSoap, AnEmptyMensagemLeavesTheMessageEndingInTheDash) {
    insereRomaneio(550);
    insereNota(5501, 550, 9002, 0, "5.00");
    // The Mensagem element is still sent, just without text. The Id and the separator are written
    // all the same, so the message is not shortened to the number.
    parceiro.mensagem.clear();
    QString mensagem;
    EXPECT_EQ(envia(550, mensagem), 1234);
    EXPECT_EQ(mensagem, QStringLiteral("1234 - "));
}
