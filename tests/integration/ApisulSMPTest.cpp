// The trip-risk SMP of a load through the trip-monitoring window (layout A):
// what the service is sent (action, wrapper, namespaces, the fields set and
// only those), what its replies leave on the load and in the log, the
// refusals before any call, and every failure.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Apisul.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/LogPane.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/FakeApisulSMP.h"
#include "tests/netdoubles/SoapDoubles.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QDir>
#include <functional>
#include <QDomElement>
#include <QLineEdit>

using namespace zelta;
using namespace zelta::test;
using monitoramento::TF_IntegracaoMonitoramentoViagens;
using netdoubles::FakeApisulSMP;

namespace {

// The SQL texts below carry the load number as a literal 6200, so changing this constant alone
// would make the window look for a load that was never inserted.
constexpr int kRomaneio = 6200;
// The namespace expected on the vehicle entry. The test compares it separately from the local
// name, because filhos and filho ignore namespaces and would accept a right name in a wrong one.
const QString kModelo = QStringLiteral("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo");

// The outcome a log row records for 200, 400 and 500.
const QString k200 = QStringLiteral("Integração Concluida");
// Pending at the client covers a refusal answered by the service and also a failed cancellation.
// Pending at the server covers a registration that met a fault, a time-out or a refusal before any
// call, and a failed query.
const QString k400 = QStringLiteral("Integração Pendente (Cliente)");
const QString k500 = QStringLiteral("Integração Pendente (Servidor)");

// With ",1234" added this street would take 65 characters against a limit of 50. The expected text
// therefore keeps 45 of the street, and 45 + 5 = 50.
const QString kRua60 = QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira Sul Exte"); // 60
// This street fits in 50 characters alone but not with its number, as 48 + 5 = 53. The expected
// text keeps 44 characters of it, giving 49.
const QString kRua48 = QStringLiteral("Rua Coronel Joaquim Ferreira Guimarães Júnior 21");        // 48

class ApisulSMP : public IntegracaoTest {
protected:
    // Builds one complete load: API 34 pointing at the fake service, the company on layout A,
    // carrier, driver, vehicle, three orders and their invoices. Tests then remove or alter single
    // rows, so a new mandatory field has to be added here or they will fail for the wrong reason.
    void SetUp() override {
        IntegracaoTest::SetUp();
        // The truncation checks depend on these exact lengths, so an edit to either street stops
        // the fixture here instead of failing later in an address comparison.
        ASSERT_EQ(kRua60.size(), 60);
        ASSERT_EQ(kRua48.size(), 48);
        // The token is stored with blanks around it on purpose. The registration test expects the
        // service to receive the number 73015, so the window has to trim before it converts.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
                            "VALUES (34, 'ApisulLog', :url, 'pantanal.smp', 'Smp#2026', ' 73015 ')"),
             params({{QStringLiteral("url"), service.baseUrl()}}));
        insereRecursos(34, 3400, {{"SMP", FakeApisulSMP::kCaminho}});
        // This row joins the company to API 34 and to layout A, and the window title and the
        // service used both follow from it.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_APISUL) VALUES (10, 'A', 34)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
                            "VALUES (10, 'Frigorífico Pantanal Carnes Ltda', '27.415.863/0001-86', 'MS')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, NOME, CGC) "
                            "VALUES (7631, 7631, 'Translagos', '43.511.206/0001-57')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, ATIVA) "
                            "VALUES (97611, 'Gilmar Rocha Peixoto', '529.982.247-25', 'F', 1)"));
        // The employee row has no CPF. The driver's document in the request, 529.982.247-25, can
        // only come from the entity row 97611 that this one points to.
        exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
                            "VALUES (7611, 'Gilmar Rocha Peixoto', 97611)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (14, 'CARRETA FRIGORIFICA')"));
        // The plate is stored with its hyphen and expected without it in the request, as RTB4F17.
        // The vehicle type sent is the description of type 14, not its code.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, ATIVO_INATIVO) "
                            "VALUES (7621, 'RTB-4F17', 14, 'A')"));
        // The departure has a time of day, 14:35, so that the test can see it dropped: the trip
        // start is expected at midnight of the same date.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                            "CODIGO_VEICULO, CODIGO_MOTORISTA, DATA_SAIDA, OBSERVACOES) VALUES (6200, 10, 7631, 7621, 7611, "
                            "TO_DATE('19/12/2026 14:35', 'DD/MM/YYYY HH24:MI'), 'Carga resfriada, lacre 88172')"));
        // A customer at its own address, one at a delivery place, one abroad.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ENDERECO, NUMERO, CIDADE, UF, CEP) VALUES "
                            "(9101, 'Supermercado Três Irmãos', :RUA, '1234', 'Campo Grande', 'MS', '79002-370')"),
             params({{QStringLiteral("RUA"), kRua60}}));
        // This customer's own street is short and differs from the one at its delivery place, so
        // the request shows which of the two addresses was used.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ENDERECO, NUMERO, CIDADE, UF, CEP) VALUES "
                            "(9102, 'Açougue Boi Dourado', 'Rua Sete', '10', 'Dourados', 'MS', '79800-000')"));
        // The delivery place has a city name longer than the 30 characters expected in the
        // request, and a CEP with both a dot and a hyphen, which must arrive as 79804970.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, "
                            "CIDADE, UF, CEP) VALUES (7681, 9102, :RUA, '1234', "
                            "'São José dos Campos do Sul da Grande Dourados', 'MS', '79.804-970')"),
             params({{QStringLiteral("RUA"), kRua48}}));
        // State 'EX' marks the customer abroad, and the row has no CEP. Its invoice of 9950.00
        // still counts in the value of the load although the customer yields no point.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ENDERECO, NUMERO, CIDADE, UF) VALUES "
                            "(9103, 'Importadora del Chaco', 'Av. Mariscal López', '2250', 'Asunción', 'EX')"));
        // Order, customer, delivery place and invoice value. A delivery place of 0 means none and
        // is bound as NULL further down, which leaves the customer's own address in use.
        const std::tuple<int, int, int, const char*> pedidos[] = {
            {99101, 9101, 0, "18734.57"}, {99102, 9102, 7681, "4291.06"}, {99103, 9103, 0, "9950.00"}};
        // The loading order runs 1, 2, 3 along the table, and the request is expected to list its
        // points in that same sequence, 9101 before 9102.
        int ordem = 1;
        for (const auto& [pedido, cliente, local, valor] : pedidos) {
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, CODIGO_CLIENTE, "
                                "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SEQUENCIAL_LOCAL_ENTREGA) VALUES (:P, 10, 'F', :C, "
                                "6200, :O, :L)"),
                 params({{QStringLiteral("P"), pedido}, {QStringLiteral("C"), cliente}, {QStringLiteral("O"), ordem++},
                         {QStringLiteral("L"), local ? QVariant(local) : QVariant()}}));
            // The order number also serves as key and number of its invoice, so one bound value :P
            // fills four columns and each order has exactly one valid invoice.
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) VALUES "
                                "(:P, 10, :P, '1', 6200, :P, :C, 'I', %1)").arg(QString::fromLatin1(valor)),
                 params({{QStringLiteral("P"), pedido}, {QStringLiteral("C"), cliente}}));
        }
        // A cancelled invoice of the load counts for nothing.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                            "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) VALUES "
                            "(99109, 10, 99109, '1', 6200, 99101, 9101, 'C', 5000)"));
    }

    // Opens the window on the load by calling FormShow directly, so no screen is needed. Company
    // and load are set beforehand because FormShow runs with them; a test that wants a picture
    // calls show() itself. The caller owns the window.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janela() {
        auto j = std::make_unique<TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = 10;
        j->vSequencialRomaneio = kRomaneio;
        j->timeoutMs = 3000;
        j->FormShow(nullptr);
        return j;
    }
    // The window on a service that takes the request and never answers, within a short time limit.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janelaParada(netdoubles::FakeService& parado) {
        // The stalled route has to be the same path that the SMP resource holds, otherwise the
        // request would miss it and be answered in some other way.
        parado.stall(QStringLiteral("POST"), QString::fromLatin1(FakeApisulSMP::kCaminho));
        // The API row stays pointed at the stalled service after this returns. A test that goes on
        // with the normal one must call apontaPara again, as the lost cancellation test does.
        apontaPara(parado.baseUrl());
        auto j = janela();
        // Shortened after janela(), which sets 3000. This works because the limit is applied when
        // a button is clicked and not when the window opens.
        j->timeoutMs = 400;
        return j;
    }
    void apontaPara(const QString& url) {
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 34"),
             params({{QStringLiteral("U"), url}}));
    }
    // NULL is read back as '-', so a cleared SMP can be told from a stored text, and a test
    // compares with '-' to say that the load has none.
    QString smp() { return value("SELECT NVL(ID_INTEGRACAO_APISUL, '-') FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6200").toString(); }
    QString status() { return value("SELECT NVL(STATUS_MONITORAMENTO, '-') FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6200").toString(); }
    // Writes the stored SMP directly, past the window. A null QVariant clears it, which is how the
    // loops bring the load back to the unregistered state between cases.
    void guardaSMP(const QVariant& v) {
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :V WHERE SEQUENCIAL_ROMANEIO = 6200"),
             params({{QStringLiteral("V"), v}}));
    }
    // The log rows as "IDENTIFICADOR|CHAVE|SITUACAO", and the last one's sent and reply texts.
    QStringList logs() {
        // Counts just the rows of the resource named SMP, in the order they were written, so a
        // comparison with a whole list also proves that no further row was logged.
        QStringList l;
        for (const QVariantList& r : rows(QStringLiteral(
                 "SELECT L.IDENTIFICADOR || '|' || L.CHAVE || '|' || L.SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG L, "
                 "ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO AND "
                 "R.NOME_RECURSO = 'SMP' ORDER BY L.ID_INTEGRACAO_LOG")))
            l << r.value(0).toString();
        return l;
    }
    // Reads one column of the newest log row, whatever its resource. The column name is pasted
    // into the SQL, as a name can't be a bound parameter, so pass constants only.
    QString ultimo(const char* coluna) {
        return value(QStringLiteral("SELECT %1 FROM ZELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = "
                                    "(SELECT MAX(ID_INTEGRACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG)")
                         .arg(QString::fromLatin1(coluna)))
            .toString();
    }
    // Parses a recorded request, the last one by default, and returns the second child of the
    // operation, since the first holds the token. At least one request must have reached the
    // normal service, because last() on an empty list is not allowed.
    QDomElement parametroEnviado(int indice = -1) {
        const QList<netdoubles::RecordedRequest> rs = service.requests();
        chamada = netdoubles::readSoapCall(indice < 0 ? rs.last() : rs.at(indice));
        return chamada.operation.firstChildElement().nextSiblingElement();
    }
    // Gives the child names in document order. Comparing them with a full list therefore checks
    // three things at once: no field is missing, none is extra, and the sequence is right.
    static QStringList filhos(const QDomElement& e) {
        QStringList l;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) l << c.localName();
        return l;
    }
    static QList<QDomElement> itens(const QDomElement& lista) {
        QList<QDomElement> l;
        for (QDomElement c = lista.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) l << c;
        return l;
    }
    // Returns a null element when the name is absent, and its text() is empty. A missing field
    // thus shows up as a failed comparison, not a crash, and itens() of it is an empty list.
    static QDomElement filho(const QDomElement& e, const char* nome) {
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (c.localName() == QLatin1String(nome)) return c;
        return {};
    }

    // Takes the fixture's service by name, which belongs to the base class. It is therefore built
    // after that service and destroyed before it.
    FakeApisulSMP smpService{service};
    // Replaced by each call of parametroEnviado. Read chamada.operation only after that call, as
    // the query test does to check the operation's name.
    netdoubles::SoapCall chamada;
};

// Follows one successful registration from the click to the request, the load, the pane and the
// log. The field lists are exact, so adding a field to the request means changing them here too.
TEST_F(ApisulSMP, EnviaRegistersTheLoadsTripWithEachPointAndItsOwnCargo) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Integração Monioramento de Viagem - ApisulLog"));
    j->show();
    ui::performClick(j->btn_Envia);

    // The pane's text is attached to the failure message, because the reason for a call not made
    // is written there and nowhere else in the test.
    EXPECT_EQ(smpService.operacoes, QStringList{QStringLiteral("InsereSMP")}) << j->memoRetorno->lines().join(u'\n').toStdString();
    EXPECT_TRUE(smpService.problemas.isEmpty()) << smpService.problemas.join(u'\n').toStdString();
    EXPECT_EQ(smpService.token, 73015);
    EXPECT_EQ(service.lastRequest().path, QString::fromLatin1(FakeApisulSMP::kCaminho));

    const QDomElement pedido = parametroEnviado();
    // The names stand in plain character order, capitals before small letters, as data contracts
    // expect by default. This is why CEP comes before Cargas in the points, and a new field has to
    // go in at its sorted place.
    EXPECT_EQ(filhos(pedido), (QStringList{"CNPJEmbarcador", "CNPJTransportadora", "DataInicioViagem", "DocumentoControle",
                                           "IdTipoOperacao",
                                           "Motoristas", "Observacao", "Pontos", "Veiculos"}));
    // The stored departure is 19/12/2026 14:35, while the request carries only the date, at
    // midnight with the offset -03:00.
    EXPECT_EQ(filho(pedido, "DataInicioViagem").text(), QStringLiteral("2026-12-19T00:00:00.000-03:00"));
    EXPECT_EQ(filho(pedido, "CNPJEmbarcador").text(), QStringLiteral("27.415.863/0001-86"));
    EXPECT_EQ(filho(pedido, "CNPJTransportadora").text(), QStringLiteral("43.511.206/0001-57"));
    EXPECT_EQ(filho(pedido, "IdTipoOperacao").text(), QStringLiteral("2"));
    // The load's number names the registration at the service.
    EXPECT_EQ(filho(pedido, "DocumentoControle").text(), QStringLiteral("6200"));

    const QList<QDomElement> veiculos = itens(filho(pedido, "Veiculos"));
    // An ASSERT, not an EXPECT, because the next lines index element 0 and an empty list would
    // make them read past its end.
    ASSERT_EQ(veiculos.size(), 1);
    EXPECT_EQ(veiculos[0].localName(), QStringLiteral("VeiculoModeloIntegracao"));
    EXPECT_EQ(veiculos[0].namespaceURI(), kModelo);
    EXPECT_EQ(filhos(veiculos[0]), (QStringList{"Autonomo", "EmitenteCNPJ", "IdPerfil", "IdTipoClassificacao",
                                                "IdTipoFaturamento", "Placa", "TipoVeiculo"}));
    EXPECT_EQ(filho(veiculos[0], "Placa").text(), QStringLiteral("RTB4F17"));
    EXPECT_EQ(filho(veiculos[0], "TipoVeiculo").text(), QStringLiteral("CARRETA FRIGORIFICA"));
    EXPECT_EQ(filho(veiculos[0], "Autonomo").text(), QStringLiteral("true"));

    const QList<QDomElement> motoristas = itens(filho(pedido, "Motoristas"));
    ASSERT_EQ(motoristas.size(), 1);
    EXPECT_EQ(motoristas[0].localName(), QStringLiteral("MotoristaModeloIntegracao"));
    EXPECT_EQ(filhos(motoristas[0]), (QStringList{"IdTipoDocumento", "IdTipoMotorista", "Nome", "NumeroDocumento"}));
    EXPECT_EQ(filho(motoristas[0], "NumeroDocumento").text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(filho(motoristas[0], "IdTipoDocumento").text(), QStringLiteral("1"));

    // The customer abroad is no point; each point has its own cargo record.
    const QList<QDomElement> pontos = itens(filho(pedido, "Pontos"));
    ASSERT_EQ(pontos.size(), 2);
    EXPECT_EQ(pontos[0].localName(), QStringLiteral("SMPPontoModeloIntegracao"));
    EXPECT_EQ(filhos(pontos[0]), (QStringList{"CEP", "Cargas", "Cidade", "Endereco", "Estado", "IdTipoPontoSMP",
                                              "Identificador", "Pais", "TempoPermanencia"}));
    EXPECT_EQ(filho(pontos[0], "Identificador").text(), QStringLiteral("9101"));
    // The cut falls on the street and never on the number: 45 characters of the street, the comma
    // and 1234 make exactly 50.
    EXPECT_EQ(filho(pontos[0], "Endereco").text(), kRua60.left(45) + QStringLiteral(",1234"));
    EXPECT_EQ(filho(pontos[0], "CEP").text(), QStringLiteral("79002370"));
    EXPECT_EQ(filho(pontos[1], "Identificador").text(), QStringLiteral("9102"));
    EXPECT_EQ(filho(pontos[1], "Endereco").text(), kRua48.left(44) + QStringLiteral(",1234"));
    // The city is cut at 30 characters, which here falls right after "da ". The trailing blank is
    // part of the expected text, so it must not be trimmed away.
    EXPECT_EQ(filho(pontos[1], "Cidade").text(), QStringLiteral("São José dos Campos do Sul da "));
    EXPECT_EQ(filho(pontos[1], "CEP").text(), QStringLiteral("79804970"));
    EXPECT_EQ(filho(pontos[1], "Pais").text(), QStringLiteral("BR"));
    // Both points carry the same value, the total of the whole load, and not the invoice of their
    // own customer. The invoice of the customer abroad is part of it.
    for (const QDomElement& p : pontos) {
        const QList<QDomElement> cargas = itens(filho(p, "Cargas"));
        ASSERT_EQ(cargas.size(), 1);
        EXPECT_EQ(cargas[0].localName(), QStringLiteral("SMPPontoCargaModeloIntegracao"));
        EXPECT_EQ(filhos(cargas[0]), (QStringList{"Projeto", "TipoCarga", "ValorCarga"}));
        EXPECT_EQ(filho(cargas[0], "Projeto").text(), QStringLiteral("DEMAIS PERCURSOS"));
        EXPECT_EQ(filho(cargas[0], "TipoCarga").text(), QStringLiteral("DIVERSOS"));
        // The load's accounting total: 18734.57 + 4291.06 + 9950.00, the cancelled invoice left out.
        EXPECT_EQ(filho(cargas[0], "ValorCarga").text(), QStringLiteral("32975.63"));
    }

    // Two success messages: the second code stays on the load.
    EXPECT_EQ(smp(), QStringLiteral("48213/2026"));
    // The status comes from the code of the second success message, 3, and the first message's
    // code 1 is not what remains.
    EXPECT_EQ(status(), QStringLiteral("3"));
    const QStringList linhas = j->memoRetorno->lines();
    // Only the last five lines are compared, so whatever the window writes before the sending does
    // not matter.
    EXPECT_EQ(linhas.mid(linhas.size() - 5),
              (QStringList{QStringLiteral("Enviando Romaneio:6200"), QStringLiteral("Código: 1 - SMP cadastrada com sucesso"),
                           QStringLiteral("Código: 3 - SMP aguardando início de viagem"),
                           QStringLiteral("Código: 57 - Veículo sem rastreador homologado; monitoramento por macro"),
                           QStringLiteral("SMP Inserido")}));
    // The line before the last is the notice with code 57. It is blue, as it informs the clerk
    // without making the registration fail.
    EXPECT_EQ(j->memoRetorno->lineColor(linhas.size() - 2), QColor(Qt::blue));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("InsereSMP INCLUSÃO|6200|") + k200});
    EXPECT_TRUE(ultimo("JSON_ENVIO").contains(QStringLiteral("InsereSMP"))) << ultimo("JSON_ENVIO").toStdString();
    EXPECT_TRUE(ultimo("JSON_ENVIO").contains(QStringLiteral("RTB4F17")));
    EXPECT_TRUE(ultimo("JSON_RETORNO").endsWith(QStringLiteral("SMP Inserido")));
    // The log keeps the envelope without the service's token.
    EXPECT_FALSE(ultimo("JSON_ENVIO").contains(QStringLiteral("73015")));
    // The element must still be there with its value gone, which shows that the token was masked
    // and that the envelope was not simply left out.
    EXPECT_TRUE(ultimo("JSON_ENVIO").contains(QStringLiteral("token")));
    EXPECT_FALSE(ultimo("JSON_ENVIO").contains(QStringLiteral("Smp#2026")));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_apisul.png")));
}

// The registration through every outcome of its first send, then the clerk's
// next Envia: the service holds one SMP and the load records it. An SMP the
// service may hold stays marked, and the next run sends the same request,
// which the service knows by the load's control number.
TEST_F(ApisulSMP, TheSMPIsRegisteredOnceWhateverTheFirstSendMet) {
    // One way the first send can end. "recebida" says whether the service holds the SMP
    // afterwards, "marcada" whether a pending mark stays for the load, and "texto" is what the
    // pane has to contain.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool recebida, marcada;
        const char* texto;
    };
    // Makes the database refuse the write of the SMP after the service has accepted it. The WHEN
    // clause lets an update to NULL pass, so only the storing of a new SMP fails.
    const char* kTrava = "CREATE TRIGGER TRAVA_ROMANEIO BEFORE UPDATE OF ID_INTEGRACAO_APISUL ON \"ZELTA_VEN.ROMANEIO\" "
                         "WHEN NEW.ID_INTEGRACAO_APISUL IS NOT NULL BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy "
                         "and acquire with NOWAIT specified or timeout expired'); END";
    // The lost reply needs 900 ms against the limit of 400 set below: the service has registered
    // the trip by then, but the window has stopped waiting. The other cases are answered in time.
    const Caso casos[] = {
        {"accepted", [] {}, true, false, "SMP Inserido"},
        {"refused", [this] { smpService.insereOk = false; }, false, false, "Código: 102 - Mensagem: CNPJ da transportadora"},
        {"fault", [this] { smpService.falhaEm = QStringLiteral("InsereSMP"); }, false, false, "Erro: "},
        {"reply lost", [this] { smpService.atrasoInsereMs = 900; }, true, true,
         "O registro da SMP do romaneio 6200 pode ter sido recebido, mas a resposta não chegou."},
        {"record failed", [&] { ASSERT_EQ(db.execNativo(kTrava), QString()); }, true, true,
         "O registro da SMP do romaneio 6200 foi aceito, mas o retorno não pôde ser gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The load and the double are emptied before the case is prepared, since the previous
        // round ended with an SMP on both sides and the window would refuse to send.
        guardaSMP(QVariant());
        smpService.registradas.clear();
        smpService.operacoes.clear();
        c.prepara();
        {
            // This window lives only inside the block. The second run opens a new one, so what it
            // knows of the first send has to come from the database.
            auto j = janela();
            j->timeoutMs = 400;
            ui::performClick(j->btn_Envia);
            const QString pane = j->memoRetorno->lines().join(u'\n');
            EXPECT_TRUE(pane.contains(QString::fromUtf8(c.texto))) << pane.toStdString();
            EXPECT_EQ(smpService.registradas.size(), c.recebida ? 1 : 0);
            // Received and marked means the SMP exists at the service but its number is not on the
            // load. Of the five cases, only "accepted" leaves 48213/2026 here.
            EXPECT_EQ(smp(), c.recebida && !c.marcada ? QStringLiteral("48213/2026") : QStringLiteral("-"));
            EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), c.marcada ? 1 : 0);
        }
        // The obstacles are removed before the second run, so that it meets a service and a
        // database in order. IF EXISTS is needed because four of the five cases create no trigger.
        db.execNativo("DROP TRIGGER IF EXISTS TRAVA_ROMANEIO");
        smpService.insereOk = true;
        smpService.falhaEm.clear();
        smpService.atrasoInsereMs = 0;
        // Clears the list of calls but not the registered SMPs. The later checks can then count
        // the calls of the second run alone and still see a duplicate registration left over both
        // runs.
        smpService.operacoes.clear();
        auto j = janela();
        ui::performClick(j->btn_Envia);
        const QString pane = j->memoRetorno->lines().join(u'\n');
        EXPECT_EQ(smpService.registradas.size(), 1) << pane.toStdString();
        EXPECT_EQ(smp(), QStringLiteral("48213/2026")) << pane.toStdString();
        // A mark still there after success would make the next run believe that a send is
        // unresolved, so it must be gone in each case.
        EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), 0);
        if (c.recebida && !c.marcada) {
            EXPECT_TRUE(smpService.operacoes.isEmpty()) << "a recorded SMP is not sent again";
            continue;
        }
        EXPECT_EQ(smpService.operacoes, QStringList{QStringLiteral("InsereSMP")});
        // The notice of an earlier pending send appears for the two marked cases only. After a
        // refusal or a fault the clerk simply sends anew and sees no such notice.
        EXPECT_EQ(pane.contains(QStringLiteral("SMP pendente de um envio anterior")), c.marcada) << pane.toStdString();
        EXPECT_TRUE(pane.contains(QStringLiteral("SMP Inserido"))) << pane.toStdString();
    }
}

// A cancellation whose answer was lost leaves the load's SMP and tells the
// clerk so; the next Cancela sends the same cancellation and clears it.
TEST_F(ApisulSMP, ACancelWhoseAnswerWasLostKeepsTheSMPUntilTheNextCancela) {
    guardaSMP(QStringLiteral("48213/2026"));
    // Declared before the window, so it is destroyed after it and the window never outlives the
    // service it calls.
    netdoubles::FakeService parado;
    auto j = janelaParada(parado);
    // This button is clicked without any scripted answer, whereas the tests that use btnCancela
    // queue one for its confirmation question.
    ui::performClick(j->btnApisulCancela);
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("O cancelamento da SMP do romaneio 6200 pode ter sido recebido, mas a resposta não chegou.")))
        << j->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(smp(), QStringLiteral("48213/2026"));

    apontaPara(service.baseUrl());
    auto outra = janela();
    ui::performClick(outra->btnApisulCancela);
    // One call is listed because the first cancellation went to the stalled service, which this
    // double does not record.
    EXPECT_EQ(smpService.operacoes, QStringList{QStringLiteral("CancelaSMP")});
    EXPECT_EQ(smp(), QStringLiteral("-"));
    EXPECT_TRUE(outra->memoRetorno->toPlainText().contains(QStringLiteral("Cancelamento SMP Concluído")));
}

// While clerk A's call is out, clerk B, on a session of his own, records
// another outcome for the load: A's registration is not written over the SMP
// B registered, A's cancellation does not clear the SMP B registered in place
// of the one cancelled. A is told.
TEST_F(ApisulSMP, AnSMPTheOtherClerkRecordedMeanwhileIsKept) {
    // A second session on the same database file, so that the other clerk's update does not pass
    // through the session used by the window.
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    struct Caso {
        const char* nome;
        const char* armazenado;  // the load's SMP as A reads it
        bool cancela;
    };
    for (const Caso& c : {Caso{"registro", nullptr, false}, Caso{"cancelamento", "48213/2026", true}}) {
        SCOPED_TRACE(c.nome);
        guardaSMP(c.armazenado ? QVariant(QString::fromLatin1(c.armazenado)) : QVariant());
        // Runs when the service receives the call, thus after A's window has read the load and
        // before it writes the outcome. It captures the session by reference, so no call may
        // arrive once this test has ended.
        smpService.aoReceber = [&outro](const QString&) {
            db::Params p;
            outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_INTEGRACAO_APISUL = "
                                          "'50177/2026' WHERE SEQUENCIAL_ROMANEIO = 6200"),
                           p);
        };
        auto j = janela();
        ui::performClick(c.cancela ? j->btnApisulCancela : j->btnApisulEnvia);
        const QString pane = j->memoRetorno->toPlainText();
        // In the cancellation case the service has cancelled 48213/2026 while the load now holds
        // 50177/2026. Clearing the column without comparing it with the value sent would lose B's
        // registration.
        EXPECT_EQ(smp(), QStringLiteral("50177/2026")) << pane.toStdString();
        // A's own outcome would have left another value here, 3 after a registration or 0 after a
        // cancellation, so 1 shows that the status was spared along with the SMP.
        EXPECT_EQ(status(), QStringLiteral("1"));
        EXPECT_TRUE(pane.contains(QStringLiteral("alterado por outro usuário"))) << pane.toStdString();
        EXPECT_FALSE(pane.contains(QStringLiteral("Cancelamento SMP Concluído")));
        EXPECT_FALSE(pane.contains(QStringLiteral("SMP Inserido")));
    }
}

// Any stored text blocks a new registration, even "48213", which has no year. The query and the
// cancellation treat that same text as no SMP at all.
TEST_F(ApisulSMP, ALoadWithAnSMPOrAValueWithoutSlashIsNotRegisteredAgain) {
    for (const char* armazenado : {"48213/2026", "48213"}) {
        guardaSMP(QString::fromLatin1(armazenado));
        auto j = janela();
        ui::performClick(j->btnApisulEnvia);
        EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Romaneio já possui SMP")) << armazenado;
        EXPECT_EQ(j->memoRetorno->lineColor(j->memoRetorno->lines().size() - 1), QColor(0, 128, 0));
    }
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(logs().isEmpty());
}

// With nothing to list, the elements Veiculos, Motoristas and Pontos must be absent altogether and
// not sent empty. The carrier is kept, since a load without one is refused before the call.
TEST_F(ApisulSMP, ALoadWithoutVehicleDriverOrPlacesSendsNoListAtAll) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL, CODIGO_MOTORISTA = NULL WHERE SEQUENCIAL_ROMANEIO = 6200"));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_ROMANEIO = 6200"));
    auto j = janela();
    ui::performClick(j->btnApisulEnvia);
    EXPECT_EQ(filhos(parametroEnviado()),
              (QStringList{"CNPJEmbarcador", "CNPJTransportadora", "DataInicioViagem", "DocumentoControle", "IdTipoOperacao",
                           "Observacao"}));
    EXPECT_TRUE(smpService.problemas.isEmpty());
}

// Refused before any call: one red line and one log row of status 500.
TEST_F(ApisulSMP, ALoadWithoutCarrierOrAnAddressIsRefusedBeforeAnyCall) {
    struct Caso {
        const char* sql;
        // Puts the row back after the case, so that the next case meets only its own defect and
        // not the message of the previous one.
        const char* desfaz;
        const char* linha;
    } casos[] = {
        {"UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_ROMANEIO = 6200",
         "UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7631 WHERE SEQUENCIAL_ROMANEIO = 6200",
         "Erro: Romaneio sem transportadora informada. Informe a transportadora antes de enviar a SMP."},
        {"UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL WHERE ID_INTEGRACAO_API = 34",
         "UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:9' WHERE ID_INTEGRACAO_API = 34",
         "Erro: Endereço do serviço SMP não informado no Cadastro de API (API 34, recurso SMP)."},
        {"UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = 'abc-73015' WHERE ID_INTEGRACAO_API = 34", "",
         "Erro: 'abc-73015' não é um token válido: o token da API SMP deve ser um número inteiro."},
    };
    // The expected count rises by one per case, which proves a single log row for each refusal,
    // not just the right total at the end.
    int n = 0;
    for (const Caso& c : casos) {
        exec(QString::fromLatin1(c.sql));
        auto j = janela();
        ui::performClick(j->btn_Envia);
        const QStringList linhas = j->memoRetorno->lines();
        EXPECT_EQ(linhas.last(), QString::fromUtf8(c.linha));
        // Exactly one error line: the same refusal must not be reported once where it is found and
        // again by the code that called it.
        EXPECT_EQ(linhas.filter(QStringLiteral("Erro: ")).size(), 1);
        EXPECT_EQ(logs().size(), ++n);
        EXPECT_EQ(ultimo("JSON_RETORNO"), QString::fromUtf8(c.linha));
        EXPECT_EQ(logs().last(), QStringLiteral("InsereSMP INCLUSÃO|6200|") + k500);
        if (*c.desfaz) exec(QString::fromLatin1(c.desfaz));
    }
    // Checked after the loop for all cases together. The log rows exist although nothing was sent,
    // so a row in the log is no proof of a call.
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(smp(), QStringLiteral("-"));
}

// The three blocks share one load and build on each other. The second and third can send only
// because no earlier block left an SMP on it, which would stop them with "Romaneio já possui SMP".
TEST_F(ApisulSMP, RepliesWithoutSuccessWithErrorsOrAFaultLeaveTheLoadWithoutSMP) {
    {   // Accepted without a success message: inserted, logged 200, but no SMP id kept.
        // Without a success message there is no code or number to keep, so the load stays open for
        // another registration even though the pane reports it inserted.
        smpService.sucessos.clear();
        auto j = janela();
        ui::performClick(j->btnApisulEnvia);
        EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("SMP Inserido"));
        EXPECT_EQ(smp(), QStringLiteral("-"));
        EXPECT_EQ(ultimo("SITUACAO"), k200);
    }
    {   // Refused with its error entries, logged 400.
        smpService.insereOk = false;
        auto j = janela();
        ui::performClick(j->btnApisulEnvia);
        EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Código: 102 - Mensagem: CNPJ da transportadora não cadastrado"));
        EXPECT_EQ(j->memoRetorno->lineColor(j->memoRetorno->lines().size() - 1), QColor(Qt::red));
        EXPECT_EQ(ultimo("SITUACAO"), k400);
        EXPECT_TRUE(ultimo("JSON_ENVIO").contains(QStringLiteral("InsereSMP")));
    }
    {   // A fault: one red line and one row of status 500, with the envelope sent.
        // The refusal set in the block above is still on, but the fault takes precedence: the last
        // line carries the fault's text and the log has status 500 instead of 400.
        smpService.falhaEm = QStringLiteral("InsereSMP");
        auto j = janela();
        ui::performClick(j->btnApisulEnvia);
        const QStringList linhas = j->memoRetorno->lines();
        EXPECT_EQ(linhas.filter(QStringLiteral("Erro: ")).size(), 1);
        EXPECT_TRUE(linhas.last().contains(QStringLiteral("Token inválido ou expirado"))) << linhas.last().toStdString();
        EXPECT_TRUE(ultimo("JSON_ENVIO").contains(QStringLiteral("<smp")));
        EXPECT_EQ(ultimo("SITUACAO"), k500);
    }
    EXPECT_EQ(logs().size(), 3);
    EXPECT_EQ(smp(), QStringLiteral("-"));
    EXPECT_EQ(status(), QStringLiteral("-"));
}

// The stored text "48213/2026" is split into NumeroSMP 48213 and AnoSMP 2026, and these two are
// the only fields sent.
TEST_F(ApisulSMP, ResolveQueriesTheStoredSMPByNumberAndYearOnly) {
    guardaSMP(QStringLiteral("48213/2026"));
    smpService.statusSMP = QStringLiteral("Em viagem - posição atualizada");
    auto j = janela();
    ui::performClick(j->btnCorrige);
    const QDomElement pedido = parametroEnviado();
    EXPECT_EQ(chamada.operation.localName(), QStringLiteral("BuscaSMP"));
    EXPECT_EQ(filhos(pedido), (QStringList{"AnoSMP", "NumeroSMP"}));
    EXPECT_EQ(filho(pedido, "NumeroSMP").text(), QStringLiteral("48213"));
    EXPECT_EQ(filho(pedido, "AnoSMP").text(), QStringLiteral("2026"));
    EXPECT_TRUE(smpService.problemas.isEmpty()) << smpService.problemas.join(u'\n').toStdString();
    EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Em viagem - posição atualizada"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("BuscaSMP INCLUSÃO|6200|") + k200});
    // A successful query leaves the sent text of its log row empty, unlike a registration, which
    // keeps its envelope.
    EXPECT_TRUE(ultimo("JSON_ENVIO").isEmpty());
}

TEST_F(ApisulSMP, QueryAndCancelOfALoadWithoutSMPMakeNoCall) {
    ScriptedDialogs dialogs;
    // The second value has no slash, so it yields no number to query or cancel by, and the window
    // answers exactly as it does for NULL.
    for (const QVariant& armazenado : {QVariant(), QVariant(QStringLiteral("48213"))}) {
        guardaSMP(armazenado);
        auto j = janela();
        ui::performClick(j->btnCorrige);
        // Queued before the click because the question is raised while the click is being handled.
        dialogs.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        ui::performClick(j->btnCancela);
        const QStringList linhas = j->memoRetorno->lines();
        // Two lines are expected, one from the query and one from the cancellation.
        EXPECT_EQ(linhas.filter(QStringLiteral("Romaneio não possui SMP, necessita ser enviado")).size(), 2);
        EXPECT_EQ(j->memoRetorno->lineColor(linhas.size() - 1), QColor(Qt::blue));
    }
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(logs().isEmpty());
}

TEST_F(ApisulSMP, CancelaClearsTheSMPOnlyWhenTheServiceConfirmsIt) {
    ScriptedDialogs dialogs;
    guardaSMP(QStringLiteral("48213/2026"));
    // Gives the load a status other than 0, so that the refused cancellation can be seen to keep
    // it and the confirmed one to reset it.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3' WHERE SEQUENCIAL_ROMANEIO = 6200"));
    {   // Confirmed but not cancelled: nothing changes, nothing is logged.
        // The service answers without a fault but reports the SMP as not cancelled. A reply alone
        // must therefore not clear the load; only the flag inside it may.
        smpService.cancelada = false;
        auto j = janela();
        dialogs.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        ui::performClick(j->btnCancela);
        EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Cancelando Romaneio:6200"));
        EXPECT_EQ(smp(), QStringLiteral("48213/2026"));
        EXPECT_EQ(status(), QStringLiteral("3"));
        EXPECT_TRUE(logs().isEmpty());
        EXPECT_EQ(filhos(parametroEnviado()), (QStringList{"AnoSMP", "NumeroSMP"}));
    }
    {
        smpService.cancelada = true;
        auto j = janela();
        dialogs.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        ui::performClick(j->btnCancela);
        EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Cancelamento SMP Concluído"));
        EXPECT_EQ(smp(), QStringLiteral("-"));
        // The status is reset to 0 together with the SMP. It does not go back to NULL, which
        // status() would show as '-'.
        EXPECT_EQ(status(), QStringLiteral("0"));
        EXPECT_EQ(logs().size(), 1);
        EXPECT_EQ(logs().first(), QStringLiteral("CancelamentoSMP INCLUSÃO|6200|") + k200);
    }
    EXPECT_EQ(smpService.operacoes, (QStringList{QStringLiteral("CancelaSMP"), QStringLiteral("CancelaSMP")}));
    EXPECT_TRUE(smpService.problemas.isEmpty()) << smpService.problemas.join(u'\n').toStdString();
}

// A failed query call is logged as pending at the server (500), a failed
// cancellation as pending at the client (400); each once, the load unchanged.
TEST_F(ApisulSMP, FailedQueryAndCancelCallsAreLoggedOnceWithTheirStatus) {
    ScriptedDialogs dialogs;
    guardaSMP(QStringLiteral("48213/2026"));
    // Each round lets one operation fail and uses the button that triggers it. The SMP survives
    // the failed query, so the cancellation still has something to cancel.
    for (const char* op : {"BuscaSMP", "CancelaSMP"}) {
        smpService.falhaEm = QString::fromLatin1(op);
        auto j = janela();
        if (smpService.falhaEm == u"CancelaSMP") dialogs.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        ui::performClick(smpService.falhaEm == u"BuscaSMP" ? j->btnCorrige : j->btnCancela);
        const QStringList linhas = j->memoRetorno->lines();
        EXPECT_EQ(linhas.filter(QStringLiteral("Erro: ")).size(), 1) << op;
        // The failure is shown once as an error line, and the abort that ends the operation must
        // not add a line of its own.
        EXPECT_EQ(linhas.filter(QStringLiteral("Operation aborted")).size(), 0) << op;
        EXPECT_TRUE(ultimo("JSON_RETORNO").startsWith(QStringLiteral("Erro: "))) << op;
    }
    EXPECT_EQ(logs().size(), 2);
    EXPECT_EQ(logs(), (QStringList{QStringLiteral("BuscaSMP INCLUSÃO|6200|") + k500,
                                   QStringLiteral("CancelamentoSMP INCLUSÃO|6200|") + k400}));
    EXPECT_EQ(smp(), QStringLiteral("48213/2026"));
}

// Unlike a fault, silence does not tell whether the trip was registered. The window has to stop
// after 400 ms, leave a pending mark and not claim either outcome.
TEST_F(ApisulSMP, AStalledServiceEndsTheRegistrationAtTheTimeLimit) {
    netdoubles::FakeService parado;
    auto j = janelaParada(parado);
    ui::performClick(j->btnApisulEnvia);
    // The service may hold the SMP: the clerk is told so, and the load stays owed.
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("Erro: Atenção! O registro da SMP do romaneio 6200 pode ter sido recebido, mas a resposta não chegou.")))
        << j->memoRetorno->toPlainText().toStdString();
    // The mark is found by operation and load number, the pair that lets the next Envia recognise
    // this load's unfinished registration.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = 'InsereSMP' AND CHAVE = '6200'").toInt(), 1);
    EXPECT_EQ(logs(), QStringList{QStringLiteral("InsereSMP INCLUSÃO|6200|") + k500});
    // One request only: the window does not retry by itself, and the repeat is left to the clerk's
    // next click.
    EXPECT_EQ(parado.requestCount(), 1);
    EXPECT_EQ(smp(), QStringLiteral("-"));
}

TEST_F(ApisulSMP, TheManagersRunRegistersTheTripWithoutShowingTheWindow) {
    QString retorno;
    // Runs without a window made by the test. What the pane would have shown comes back in
    // retorno, which is why the text is also checked for the password.
    monitoramento::IntegraViagemSemJanela(nullptr, 10, kRomaneio, retorno);
    EXPECT_EQ(smp(), QStringLiteral("48213/2026"));
    EXPECT_TRUE(retorno.contains(QStringLiteral("SMP Inserido")));
    EXPECT_FALSE(retorno.contains(QStringLiteral("Smp#2026")));
}

// A NULL password counts as a login not set up. The clerk gets a notice that names the missing
// login, and no request is made.
TEST_F(ApisulSMP, ALoginNotSetUpStopsTheOperationBeforeAnyCall) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 34"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(),
              QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    EXPECT_EQ(service.requestCount(), 0);
}

// The demo's load of company 22: without an address the registration says so
// and logs the pending call; pointed at the service, it registers the trip
// with the two points at home (the importer abroad left out).
class ApisulSMPDemo : public IntegracaoTest {
protected:
    FakeApisulSMP smpService{service};
};

TEST_F(ApisulSMPDemo, TheDemoLoadIsRegisteredOnceTheAddressIsSet) {
    // Clears what the base fixture registered, resources before the APIs they belong to, so that
    // the demo scripts supply the only configuration.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    // Sorted by file name, as the scripts must run in a fixed order and the directory does not
    // guarantee one.
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSqlFile(db.connection(), QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    // The factory returns the general form type, and f owns the window. The pointer j only borrows
    // it to reach the buttons and fields, so it must not be deleted or used after f is gone.
    std::unique_ptr<ui::Form> f(monitoramento::CriaJanelaMonitoramentoViagens(nullptr, 22, 5184, false));
    auto* j = static_cast<TF_IntegracaoMonitoramentoViagens*>(f.get());
    j->timeoutMs = 3000;
    j->FormShow(nullptr);
    // API 34 has to come from the demo's own rows, since the test itself passes only company 22
    // and load 5184.
    EXPECT_EQ(j->vIdApi, 34);
    EXPECT_EQ(j->edtPlaca->text(), QStringLiteral("RTB-4F17"));
    j->show();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(),
              QStringLiteral("Erro: Endereço do serviço SMP não informado no Cadastro de API (API 34, recurso SMP)."));
    EXPECT_EQ(service.requestCount(), 0);

    // The window stays open while the address changes. The second click succeeds only because the
    // address is read from the database at each send and not kept from FormShow.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 34"),
         params({{QStringLiteral("U"), service.baseUrl()}}));
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("SMP Inserido"));
    EXPECT_TRUE(smpService.problemas.isEmpty()) << smpService.problemas.join(u'\n').toStdString();
    const netdoubles::SoapCall call = netdoubles::readSoapCall(service.lastRequest());
    // Skips the token, the first child of the operation, to reach the trip itself, as
    // parametroEnviado does in the other fixture.
    const QDomElement smp = call.operation.firstChildElement().nextSiblingElement();
    int pontos = 0;
    for (QDomElement p = smp.firstChildElement(QStringLiteral("Pontos")).firstChildElement(); !p.isNull();
         p = p.nextSiblingElement())
        ++pontos;
    EXPECT_EQ(pontos, 2);
    EXPECT_EQ(value("SELECT ID_INTEGRACAO_APISUL FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5184").toString(),
              QStringLiteral("48213/2026"));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_apisul_demo.png")));
}

// --- The rules -----------------------------------------------------------------------------------

TEST(ApisulRegras, StreetAndNumberFitInFiftyCharacters) {
    // Capital accented letters lose their accents, as in "PRACA DA CONCEICAO", while small ones
    // stay, as in "Praça da Conceição". An empty number still leaves the comma, and 45 characters
    // plus ",1234" is the longest case that needs no cut.
    struct Caso {
        QString rua, numero, esperado;
    } casos[] = {
        {kRua60, QStringLiteral("1234"), kRua60.left(45) + QStringLiteral(",1234")},
        {kRua48, QStringLiteral("1234"), kRua48.left(44) + QStringLiteral(",1234")},
        {QStringLiteral("  PRAÇA DA CONCEIÇÃO  "), QStringLiteral(" 12 "), QStringLiteral("PRACA DA CONCEICAO,12")},
        {QStringLiteral("Praça da Conceição"), QStringLiteral("12"), QStringLiteral("Praça da Conceição,12")},
        {QStringLiteral("AVENIDA DOS ÕNIBUS"), QString(), QStringLiteral("AVENIDA DOS ONIBUS,")},
        {QString(45, u'R'), QStringLiteral("1234"), QString(45, u'R') + QStringLiteral(",1234")},
    };
    for (const Caso& c : casos) {
        const QString r = apisul::EnderecoApisul(c.rua, c.numero);
        EXPECT_EQ(r, c.esperado) << c.rua.toStdString();
        EXPECT_LE(r.size(), 50);
    }
    // Pins the one cut that ends below the limit, 44 + 5 = 49, so that a simpler rule which always
    // fills 50 characters is noticed.
    EXPECT_EQ(apisul::EnderecoApisul(kRua48, QStringLiteral("1234")).size(), 49);
}

// Number and year are optional values, and "absent" is checked apart from any text, because a
// missing number is what makes the window treat the load as having no SMP.
TEST(ApisulRegras, TheStoredSMPSplitsAtTheFirstSlash) {
    using apisul::LeSMPArmazenado;
    EXPECT_FALSE(LeSMPArmazenado(std::nullopt).NumeroSMP);
    EXPECT_FALSE(LeSMPArmazenado(std::nullopt).AnoSMP);
    EXPECT_EQ(LeSMPArmazenado(QStringLiteral("48213/2026")).NumeroSMP, QStringLiteral("48213"));
    EXPECT_EQ(LeSMPArmazenado(QStringLiteral("48213/2026")).AnoSMP, QStringLiteral("2026"));
    EXPECT_FALSE(LeSMPArmazenado(QStringLiteral("48213")).NumeroSMP);
    // Without a slash the whole text goes to the year and the number stays absent. This is why
    // "48213" can't be queried or cancelled.
    EXPECT_EQ(LeSMPArmazenado(QStringLiteral("48213")).AnoSMP, QStringLiteral("48213"));
    // Later slashes belong to the year part: "1/2/3" is divided after the 1, which leaves "2/3".
    EXPECT_EQ(LeSMPArmazenado(QStringLiteral("1/2/3")).AnoSMP, QStringLiteral("2/3"));
    EXPECT_EQ(apisul::DataInicioViagemApisul(QDate(2027, 1, 4)), QStringLiteral("2027-01-04T00:00:00.000-03:00"));
}

} // namespace
