// The trip-monitoring window under the risk-management layout: what the
// partner is asked and sent, the partner's codes stored, the trip's state
// through Envia, Resolve and Cancela, the refusals, and the managers' batch.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Trafegus.h"
#include "platform/ui/LogPane.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QDir>
#include <functional>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>
#include <utility>

using namespace zelta;
using namespace zelta::test;
using monitoramento::TF_IntegracaoMonitoramentoViagens;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// The window and the managers' batch take the load number from here, while the SQL texts below
// spell 6300 out, so a change of number has to be made in both.
constexpr int kRomaneio = 6300;

// The partner: lookups answer {"codigo": ...} for what it knows and a message
// list for what it does not; insertions answer the new code, or {error} when
// refused; the trip insertion answers "cod_viagem" or {mensagem}; status
// changes answer 201.
struct ParceiroTrafegus {
    // The constructor only registers handlers. They read the fields below when a request arrives,
    // so a test can change the partner's behaviour between two clicks. They hold a pointer to this
    // object, which must therefore stay alive and at its address for as long as the service may
    // answer.
    explicit ParceiroTrafegus(netdoubles::FakeService& s) : service(s) {
        for (const char* tipo : {"veiculos", "motoristas", "ajudantes", "transportadores"}) {
            const QString t = QString::fromLatin1(tipo);
            // The slash that ends the prefix sets a lookup apart from an insertion, which goes to
            // the same path without it. The key is what follows the prefix: "/tf/veiculos/QRS1D23"
            // loses 4 + 8 + 1 characters and leaves "QRS1D23".
            service.onPrefix(QStringLiteral("GET"), QStringLiteral("/tf/") + t + u'/', [this, t](const RecordedRequest& r) {
                const QString chave = r.path.mid(QStringLiteral("/tf/").size() + t.size() + 1);
                if (aoCadastrar) aoCadastrar(r.method + u' ' + r.path);
                // A forced status wins over a known code, so a test can make the lookup of one
                // kind fail without touching what the partner holds. The other kinds go on
                // answering normally.
                if (statusBusca.contains(t)) return FakeReply::json(R"({"error":"negado"})", statusBusca.value(t));
                if (conhecidos.contains(t + u'/' + chave))
                    return FakeReply::json(QJsonDocument(QJsonObject{{QStringLiteral("codigo"), conhecidos.value(t + u'/' + chave)}})
                                               .toJson(QJsonDocument::Compact));
                return FakeReply::json(R"({"mensagem":["Nenhum registro encontrado"]})");
            });
        }
        // Each insertion names its code with a member of its own, and the assistant's is
        // "codigo_embarcador", so the client cannot read the four replies with one member name.
        const std::pair<const char*, const char*> insercoes[] = {{"veiculos", "codigo_veiculo"},
                                                                 {"motoristas", "codigo_motorista"},
                                                                 {"ajudantes", "codigo_embarcador"},
                                                                 {"transportadores", "codigo_transportador"}};
        for (const auto& [tipo, membro] : insercoes) {
            // The handlers outlive this iteration, so the kind and the member name are made into
            // strings here and captured by value.
            const QString t = QString::fromLatin1(tipo), m = QString::fromLatin1(membro);
            service.on(QStringLiteral("POST"), QStringLiteral("/tf/") + t, [this, t, m](const RecordedRequest& r) {
                if (aoCadastrar) aoCadastrar(r.method + u' ' + r.path);
                // The refusal shows in the body, by an "error" member and no code, and no failing
                // status is asked for here. The client has to read the body to learn that nothing
                // was registered.
                if (recusa.contains(t)) return FakeReply::json(R"({"error":["Cadastro recusado: documento inválido"]})");
                // The code is derived from the kind, as in "N-motoristas", so a test can tell a
                // code given by an insertion from one a lookup returned, such as "V-5150".
                return FakeReply::json(QJsonDocument(QJsonObject{{m, QStringLiteral("N-") + t}}).toJson(QJsonDocument::Compact),
                                       201);
            });
        }
        // A trip is known by its external code: a document sent again under a
        // code the partner holds gets the trip it holds, never a second one.
        service.on(QStringLiteral("POST"), QStringLiteral("/tf/viagens"), [this](const RecordedRequest& r) {
            // Both refusals return before the trip is stored, so the partner holds nothing after
            // them and a later send counts as the first.
            if (recusa.contains(QStringLiteral("viagens")))
                return FakeReply::json(R"({"mensagem":["Veículo sem rastreador homologado"]})");
            if (indisponivel) return FakeReply::json(R"({"error":["Serviço indisponível"]})", 503);
            // The external code sits in the first element of the "viagem" array. A body of another
            // shape gives an empty string through the whole chain rather than an error.
            const QString externo = QJsonDocument::fromJson(r.body)
                                        .object()
                                        .value(QStringLiteral("viagem"))
                                        .toArray()
                                        .first()
                                        .toObject()
                                        .value(QStringLiteral("viag_codigo_externo"))
                                        .toString();
            if (viagens.contains(externo))
                return FakeReply::json(QJsonDocument(QJsonObject{{QStringLiteral("cod_viagem"), viagens.value(externo)},
                                                                 {QStringLiteral("mensagem"),
                                                                  QJsonArray{QStringLiteral("Viagem já cadastrada")}}})
                                           .toJson(QJsonDocument::Compact),
                                       200);
            // Codes count up from the number of trips held: the first is 778899 and the next under
            // another external code would be 778900. A test that clears the map gets 778899 again,
            // which is why the expected states can name it.
            const QString codigo = QString::number(778899 + viagens.size());
            // Storing comes before the delay below. In the other order, a lost reply would not yet
            // mean that the partner holds the trip at the moment the client gives up.
            viagens.insert(externo, codigo);
            // The trip is kept, and the reply comes after the client gave up
            // (and the test has moved on: the reply reads nothing it may change).
            if (atrasoViagemMs > 0) QThread::msleep(atrasoViagemMs);
            return FakeReply::json(QJsonDocument(QJsonObject{{QStringLiteral("cod_viagem"), codigo},
                                                             {QStringLiteral("mensagem"), QJsonArray{QStringLiteral("Viagem incluída")}}})
                                       .toJson(QJsonDocument::Compact),
                                   201);
        });
        // One prefix serves both the status change and the cancellation, so the hook, the delay
        // and the status below apply to either. The trip code in the path is not checked, which
        // lets tests use trips such as 4455 that were never inserted here.
        service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/tf/viagens/"), [this](const RecordedRequest&) {
            // The hook is emptied before it is called, so it fires for one request only, and a
            // later status change in the same test is answered without it.
            if (aoTrocar) std::exchange(aoTrocar, nullptr)();
            // A partner that stalls past the client's time-out.
            if (atrasoMs > 0) QThread::msleep(atrasoMs);
            return FakeReply::json(R"({"status_viagem":"alterado"})", statusTroca);
        });
    }
    netdoubles::FakeService& service;
    // Keyed by the kind and the key joined with a slash, as in "veiculos/QRS1D23", which is the
    // request path without its "/tf/". The value is the code the lookup returns.
    QMap<QString, QString> conhecidos;
    // Status by kind for failing lookups; a kind that is absent is looked up as usual. Insertions
    // do not read it.
    QMap<QString, int> statusBusca;
    // Kinds whose insertion is refused. Besides the four registers it takes "viagens", which has a
    // handler and a refusal text of its own.
    QStringList recusa;
    // The window counts a trip as in effect on 201. With 200 the load stays at state 1, though the
    // body is the same.
    int statusTroca = 201;
    // Run on each lookup or insertion of an entity, with its "METHOD /path", before its reply is built.
    std::function<void(const QString&)> aoCadastrar;
    // Run once on the next status change, before its reply is built.
    std::function<void()> aoTrocar;
    // Delays the status changes only, and works as a lost reply when it exceeds the window's
    // timeoutMs.
    int atrasoMs = 0;
    // The trips it holds, by external code.
    QMap<QString, QString> viagens;
    // Delays the reply to a new trip after it has been stored. A trip the partner already holds is
    // answered at once, so a resend does not wait.
    int atrasoViagemMs = 0;
    // Answers the trip insertion with 503 and stores nothing, which sets it apart from a lost
    // reply, after which the partner does hold the trip.
    bool indisponivel = false;
};

// Seeds one complete load, 6300, in state 0, so that Envia can run from the first lookup to the
// trip's effect. Each test then changes the one row or partner setting it is about, before it
// opens the window that works with it.
class RiscoTrafegus : public IntegracaoTest {
protected:
    void SetUp() override {
        // The base goes first because the inserts below go through its exec and take the address
        // of its service.
        IntegracaoTest::SetUp();
        // The base URL ends in a slash and the resource paths below start without one, so joining
        // them gives "/tf/veiculos/". The id 5 ties together this row, its resources and the
        // company's ID_API_CARGA_TRAFEGUS. The user and password are what the Authorization header
        // is checked against.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                            "VALUES (5, 'Trafegus', :url, 'serra.azul', 'gr-2024')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/tf/")}}));
        // The lookup paths end in a slash because the key is appended to them. In the last two,
        // ":id_viagem" gives way to the partner's trip code: "viagens/:id_viagem/status" becomes
        // "viagens/778899/status".
        insereRecursos(5, 60, {
            {"Authenticate", "login"},          {"BuscarVeiculo", "veiculos/"},     {"EnviarVeiculo", "veiculos"},
            {"BuscarMotorista", "motoristas/"}, {"EnviarMotorista", "motoristas"},  {"buscarajudante", "ajudantes/"},
            {"EnviarAjudante", "ajudantes"},    {"BuscarTransportador", "transportadores/"},
            {"EnviarTransportador", "transportadores"}, {"InserirViagem", "viagens"},
            {"AtualizarViagem", "viagens/:id_viagem/status"}, {"cancelarViagem", "viagens/:id_viagem/cancelamento"}});
        // Layout 'T' selects this partner, and 4088 comes back in the trip document as
        // viag_pgpg_codigo. Without a plan code the window refuses to send.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_CARGA_TRAFEGUS, "
                            "CODIGO_PGR_PADRAO, UTILIZA_MONITORAMENTO_VIAGEM) VALUES (1, 'T', 5, 4088, 1)"));
        // The city comes back in the trip's origin, and the state matters as well: an invoice to a
        // state other than MT makes the trip an interstate one.
        exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET NOME_FANTASIA = 'Serra Azul', ENDERECO = 'Rod. MT-130 km 4', "
                            "NUMERO = 'S/N', BAIRRO = 'Distrito Industrial', MUNICIPIO = 'Rondonópolis', CEP = '78740000', "
                            "UF = 'MT' WHERE CODIGO_EMPRESA = 1"));
        // The company's own record as a customer holds the coordinates; its latitude is expected
        // in the origin of the trip document.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, LATITUDE, LONGITUDE) VALUES "
                            "(3000, 'Frigorífico Serra Azul', '11.222.333/0001-81', '-16.4703', '-54.6355')"));
        // Two entities with CPFs: the driver and the delivery assistant.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (90812, "
                            "'Valdecir Antunes Prado', '52998224725')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (90813, "
                            "'Joel Martins', '11144477735')"));
        // The load names employees, and the CPF sent to the partner is on the entity each one
        // points to: 812 leads to 90812 and so to 52998224725. The partner's code is stored back
        // on the employee.
        exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (812, "
                            "'Valdecir Antunes Prado', 90812)"));
        exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (813, "
                            "'Joel Martins', 90813)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, TIPO_RODADO, ATIVO_INATIVO) "
                            "VALUES (502, 'QRS1D23', '03', 'A')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, "
                            "RAZAO_SOCIAL, CGC) VALUES (77, 77, 'Rodoleve Transportes Ltda', '45997418000153')"));
        // The plate has a space here and none on the vehicle's own row, and the partner must be
        // asked for "QRS1D23" in one piece. State '0' marks a load that has not been sent.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_MOTORISTA, "
                            "CODIGO_ENTREGADOR, CODIGO_VEICULO, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA, STATUS_MONITORAMENTO, "
                            "POLYLINE_ROTEIRIZADOR) VALUES (6300, 1, 812, 813, 502, 'QRS 1D23', 77, '0', 'nvd~Bf|bnI@@')"));
        // Two customers: one at its own address, one at a delivery place in another state.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
                            "(1, 'Cuiabá', 'MT', '5103403')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
                            "(2, 'Uberlândia', 'MG', '3170206')"));
        // The values are chosen to need converting: a name with accents, a CEP with a hyphen and a
        // latitude with ten decimals.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, NOME_FANTAZIA, CNPJ, ENDERECO, NUMERO, "
                            "BAIRRO, CIDADE, UF, CEP, LATITUDE, LONGITUDE) VALUES (3001, 'Açougue Pão Dourado', "
                            "'AÇOUGUE PÃO DOURADO', '33000167000101', 'Av. Historiador Rubens de Mendonça', '1200', 'Bosque da "
                            "Saúde', 'Cuiabá', 'MT', '78050-000', '-15.5839012345', '-56.0734')"));
        // This customer has no address, city or coordinates of its own, so whatever the trip
        // document says of its place can only come from the delivery place below.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, NOME_FANTAZIA, CNPJ, UF) VALUES "
                            "(3002, 'Mercado Triângulo', 'MERCADO TRIÂNGULO', '06990590000123', 'MG')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, "
                            "BAIRRO, CODIGO_CIDADE, UF, CEP, LATITUDE, LONGITUDE) VALUES (55, 3002, 'Rua Goiás', '88', "
                            "'Centro', 2, 'MG', '38400-027', '-18.9186', '-48.2772')"));
        // Columns are the order's key, its number, the customer, the delivery place and the
        // loading order. A null place means delivery at the customer's own address. Order 9802 has
        // loading order 1, so it comes first among the places although it is inserted second.
        const std::tuple<int, int, int, QVariant, int> pedidos[] = {{9801, 7101, 3001, QVariant(), 2},
                                                                    {9802, 7102, 3002, QVariant(55), 1}};
        for (const auto& [seq, numero, cliente, local, ordem] : pedidos)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SITUACAO, CODIGO_EMPRESA, "
                                "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO) VALUES "
                                "(:S, :N, 'F', 1, 6300, :C, :L, :O)"),
                 params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), numero}, {QStringLiteral("C"), cliente},
                         {QStringLiteral("L"), local}, {QStringLiteral("O"), ordem}}));
        // The two values add up to the cargo value expected in the document, 1234.56 + 987.65 =
        // 2222.21. One invoice stays in the company's state and one leaves it, which is enough to
        // make the whole trip interstate.
        notas({{7001, 9801, 3001, "MT", "1234.56"}, {7002, 9802, 3002, "MG", "987.65"}});
        // The CT-e of the invoice to the delivery place.
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (1, 1)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, VALOR_PRESTACAO, "
                            "SEQUENCIAL_ROMANEIO) VALUES (401, 1, 1501, 'A', 321.09, 6300)"));
        // Only invoice 7002 is tied to the CT-e, so one place of the trip has a transport document
        // and the other has none.
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, "
                            "SEQUENCIAL_NOTA_SAIDA, ID_CTE) VALUES (1, 1, 7002, 401)"));
    }

    // The id serves as both the key and the printed number of the invoice, so the 7002 expected in
    // the trip document is the same 7002 used in the joins.
    struct Nota {
        int id, pedido, cliente;
        const char* uf;
        const char* valor;
    };
    // The value is spliced into the statement as text, so it must be a valid SQL number with a
    // decimal point; the other fields are bound. Situation 'I' is what makes an invoice count for
    // the load.
    void notas(std::initializer_list<Nota> lista) {
        for (const Nota& n : lista)
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, UF, VALOR_TOTAL, SITUACAO) VALUES "
                                "(:ID, 1, :ID, 6300, :P, :C, :UF, ") + QString::fromLatin1(n.valor) + QStringLiteral(", 'I')"),
                 params({{QStringLiteral("ID"), n.id}, {QStringLiteral("P"), n.pedido}, {QStringLiteral("C"), n.cliente},
                         {QStringLiteral("UF"), QString::fromLatin1(n.uf)}}));
    }

    // The company and the load must be set before FormShow, which is called directly so that a
    // test can press buttons without showing the window. A test may still shorten timeoutMs
    // afterwards, since it is the button's run that uses it.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janela() {
        auto j = std::make_unique<TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = 1;
        j->vSequencialRomaneio = kRomaneio;
        j->timeoutMs = 3000;
        j->FormShow(nullptr);
        return j;
    }
    // Gives the state and the partner's trip code as one text. "0|-" is an unsent load, "1|778899"
    // a trip registered but not yet in effect, "2|778899" one in effect and "3|4455" a cancelled
    // one that keeps its code.
    QString estado() {
        return value("SELECT NVL(STATUS_MONITORAMENTO, '0') || '|' || NVL(ID_VIAGEM_TRAFEGUS, '-') FROM ZELTA_VEN.ROMANEIO "
                     "WHERE SEQUENCIAL_ROMANEIO = 6300")
            .toString();
    }
    // Lists the calls in the order the service recorded them, since the start or the last
    // clearRequests. Comparing the whole list also catches a call that should not have been made.
    QStringList caminhos() {
        QStringList l;
        for (const RecordedRequest& r : service.requests()) l << r.method + u' ' + r.path;
        return l;
    }
    // Takes the row with the highest id as the latest and joins resource, identifier, situation
    // and message with bars. When the log is empty the result is an empty text.
    QString ultimoLog() {
        return value("SELECT R.NOME_RECURSO || '|' || L.IDENTIFICADOR || '|' || L.SITUACAO || '|' || L.MENSAGEM_RETORNO FROM "
                     "ZELTA_MAT.INTEGRACAO_LOG L, ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = "
                     "L.ID_INTEGRACAO_RECURSO AND L.ID_INTEGRACAO_LOG = (SELECT MAX(ID_INTEGRACAO_LOG) FROM "
                     "ZELTA_MAT.INTEGRACAO_LOG)")
            .toString();
    }
    int logs() { return value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG").toInt(); }
    // Returns the first trip insertion recorded since the last clear, already taken out of its
    // "viagem" array. With none sent it is an empty object, so the checks on its members fail on
    // empty texts and nothing crashes.
    QJsonObject viagemEnviada() {
        for (const RecordedRequest& r : service.requests())
            if (r.method == u"POST" && r.path == u"/tf/viagens")
                return QJsonDocument::fromJson(r.body).object().value(QStringLiteral("viagem")).toArray().first().toObject();
        return {};
    }
    // The raw bytes are needed where member order or an exact repeat matters, because QJsonObject
    // keeps its members sorted by name and loses the order in which they were sent.
    QByteArray corpoViagem() {
        for (const RecordedRequest& r : service.requests())
            if (r.method == u"POST" && r.path == u"/tf/viagens") return r.body;
        return {};
    }

    // Initialised from the base's service, which exists by then, so the partner's handlers are in
    // place before SetUp runs and before a window can call them.
    ParceiroTrafegus parceiro{service};
};

TEST_F(RiscoTrafegus, TheSendRegistersWhatThePartnerLacksAndPutsTheTripIntoEffect) {
    // The vehicle and the carrier are known to the partner while the driver and the assistant are
    // not, so one run covers both branches: a lookup that suffices and a lookup followed by an
    // insertion.
    parceiro.conhecidos.insert(QStringLiteral("veiculos/QRS1D23"), QStringLiteral("V-5150"));
    parceiro.conhecidos.insert(QStringLiteral("transportadores/45997418000153"), QStringLiteral("T-9"));
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Integração Monioramento de Viagem - Trafegus"));
    j->show();
    ui::performClick(j->btn_Envia);
    const QString pane = j->memoRetorno->toPlainText();
    EXPECT_EQ(estado(), QStringLiteral("2|778899")) << pane.toStdString();
    EXPECT_EQ(j->vViagemFaturada, 1);
    // The order is part of the check: each register is settled before the trip is sent, and the
    // status change needs the code the trip insertion returned. There is no POST for the vehicle
    // or the carrier because their lookups found them.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("GET /tf/veiculos/QRS1D23"), QStringLiteral("GET /tf/motoristas/52998224725"),
                                       QStringLiteral("POST /tf/motoristas"), QStringLiteral("GET /tf/ajudantes/11144477735"),
                                       QStringLiteral("POST /tf/ajudantes"),
                                       QStringLiteral("GET /tf/transportadores/45997418000153"),
                                       QStringLiteral("POST /tf/viagens"), QStringLiteral("PUT /tf/viagens/778899/status")}));
    // Every request carries the login and the application header.
    for (const RecordedRequest& r : service.requests()) {
        // The expected value is rebuilt from the user and password in the seeded row, joined with
        // a colon and encoded in Base64, as HTTP Basic authentication requires.
        EXPECT_EQ(r.header("Authorization"), QByteArray("Basic ") + QByteArray("serra.azul:gr-2024").toBase64()) << r.path.toStdString();
        EXPECT_EQ(r.header("X-App-Trafegus"), TRiscoTrafegus::CodigoAplicacao().toUtf8()) << r.path.toStdString();
    }
    // Request 2 is the driver's insertion, after the lookups of the vehicle (0) and the driver
    // (1). The body is compared byte for byte.
    EXPECT_EQ(service.requests().at(2).body, QByteArray(R"({"motorista":[{"cpf_motorista":"52998224725","nome":"Valdecir Antunes Prado"}]})"));
    // The leading space belongs to the text the window sends, so it must stay in the expected
    // value. New status 1 puts the trip into effect; a cancellation sends 2 in the same form.
    EXPECT_EQ(service.requests().last().body, QByteArray(R"( {"status_viagem": {"id_novo_status": 1}})"));
    // The partner's codes are kept on the vehicle, the driver and the assistant.
    EXPECT_EQ(value("SELECT ID_INTEGRACAO_TRAFEGUS FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 502").toString(),
              QStringLiteral("V-5150"));
    EXPECT_EQ(value("SELECT ID_MOTORISTA_TRAFEGUS FROM ZELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 90812").toString(),
              QStringLiteral("N-motoristas"));
    // The assistant is an employee too, and his code goes into the same column as a driver's. The
    // value "N-ajudantes" shows that it came from the assistants' resource.
    EXPECT_EQ(value("SELECT ID_MOTORISTA_TRAFEGUS FROM ZELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 90813").toString(),
              QStringLiteral("N-ajudantes"));
    EXPECT_EQ(ultimoLog(), QStringLiteral("AtualizarViagem|Efetivando viagem ALTERAÇÃO|Integração Concluida|Sucesso"));
    for (const char* linha : {"Veículo encontrado, iniciando atualização do veículo", "Motorista enviado com sucesso!",
                              "Transportador encontrado", "Viagem enviado com sucesso!", "Viagem Efetivada com sucesso!"})
        EXPECT_TRUE(pane.contains(QString::fromUtf8(linha))) << linha;

    // The trip document: members in the partner's order, texts but the forecasts.
    const QByteArray corpo = corpoViagem();
    const QStringList ordem = {"viag_codigo_externo", "viag_ttra_codigo", "viag_pgpg_codigo", "documento_transportador",
                               "viag_valor_carga", "veiculos", "motoristas", "viag_previsao_inicio", "viag_previsao_fim",
                               "coordenadas", "origem", "locais", "destino"};
    // Starting at -1 makes the check cover absence as well: a missing member gives position -1,
    // which is not greater than the last position found. The quotes around each name keep it from
    // matching inside a longer one.
    qsizetype anterior = -1;
    for (const QString& m : ordem) {
        const qsizetype p = corpo.indexOf('"' + m.toUtf8() + '"');
        EXPECT_GT(p, anterior) << m.toStdString();
        anterior = p;
    }
    const QJsonObject v = viagemEnviada();
    EXPECT_EQ(v.value(QStringLiteral("viag_codigo_externo")).toString(), QStringLiteral("6300"));
    EXPECT_EQ(v.value(QStringLiteral("viag_ttra_codigo")).toString(), QStringLiteral("2")) << "one invoice leaves the state";
    EXPECT_EQ(v.value(QStringLiteral("viag_pgpg_codigo")).toString(), QStringLiteral("4088"));
    // The cargo value is sent as text with a decimal point, and it must come out as exactly two
    // decimals after the sum.
    EXPECT_EQ(v.value(QStringLiteral("viag_valor_carga")).toString(), QStringLiteral("2222.21"));
    EXPECT_EQ(v.value(QStringLiteral("veiculos")).toArray().first().toObject().value(QStringLiteral("placa")).toString(),
              QStringLiteral("QRS1D23"));
    EXPECT_EQ(v.value(QStringLiteral("motoristas")).toArray().first().toObject().value(QStringLiteral("cpf_moto")).toString(),
              QStringLiteral("52998224725"));
    EXPECT_EQ(v.value(QStringLiteral("origem")).toObject().value(QStringLiteral("cida_descricao_ibge")).toString(),
              QStringLiteral("Rondonópolis"));
    EXPECT_EQ(v.value(QStringLiteral("origem")).toObject().value(QStringLiteral("refe_latitude")).toString(),
              QStringLiteral("-16.4703"));
    // Places in loading order: the delivery place (loaded first) with its CT-e, then the customer's address.
    const QJsonArray locais = v.value(QStringLiteral("locais")).toArray();
    // Stops the test here when the count is wrong, because the lines below take both elements by
    // index.
    ASSERT_EQ(locais.size(), 2);
    const QJsonObject mercado = locais.at(0).toObject(), acougue = locais.at(1).toObject();
    EXPECT_EQ(mercado.value(QStringLiteral("vloc_descricao")).toString(), QStringLiteral("MERCADO TRIÂNGULO"));
    // In the list of places the street and the number are joined by a comma, while the destination
    // below is expected with the street alone.
    EXPECT_EQ(mercado.value(QStringLiteral("logradouro")).toString(), QStringLiteral("Rua Goiás,88"));
    // For a delivery this member holds the municipality's IBGE code, although in the origin the
    // same member holds the city's name.
    EXPECT_EQ(mercado.value(QStringLiteral("cida_descricao_ibge")).toString(), QStringLiteral("3170206"));
    EXPECT_EQ(mercado.value(QStringLiteral("cep")).toString(), QStringLiteral("38400027"));
    const QJsonObject cte = mercado.value(QStringLiteral("conhecimentos")).toArray().first().toObject();
    EXPECT_EQ(cte.value(QStringLiteral("vlco_numero")).toString(), QStringLiteral("1501"));
    EXPECT_EQ(cte.value(QStringLiteral("vlco_valor")).toString(), QStringLiteral("321.09"));
    // In the list of places the invoice hangs under its CT-e, so the number, the order and the
    // value are read through it. The order is the printed number 7102, not the key 9802.
    const QJsonObject nota = cte.value(QStringLiteral("notas_fiscais")).toArray().first().toObject();
    EXPECT_EQ(nota.value(QStringLiteral("vnfi_numero")).toString(), QStringLiteral("7002"));
    EXPECT_EQ(nota.value(QStringLiteral("vnfi_pedido")).toString(), QStringLiteral("7102"));
    EXPECT_EQ(nota.value(QStringLiteral("vnfi_valor")).toString(), QStringLiteral("987.65"));
    EXPECT_FALSE(acougue.contains(QStringLiteral("conhecimentos"))) << "a customer without a CT-e on the load";
    // The name of a customer served at its own address goes without accents, while the delivery
    // place above keeps them.
    EXPECT_EQ(acougue.value(QStringLiteral("vloc_descricao")).toString(), QStringLiteral("ACOUGUE PAO DOURADO"));
    // The ten decimals stored for this customer are brought down to six: -15.5839012345 becomes
    // -15.583901.
    EXPECT_EQ(acougue.value(QStringLiteral("refe_latitude")).toString(), QStringLiteral("-15.583901"));
    EXPECT_EQ(acougue.value(QStringLiteral("cida_descricao_ibge")).toString(), QStringLiteral("5103403"));
    // The destination is the last delivery; its CT-e lists its invoices under "conhecimentos".
    const QJsonObject destino = v.value(QStringLiteral("destino")).toObject();
    // The destination is the place with loading order 1, also the first of the list: what is
    // loaded first is delivered last.
    EXPECT_EQ(destino.value(QStringLiteral("logradouro")).toString(), QStringLiteral("Rua Goiás"));
    const QJsonObject cteDestino = destino.value(QStringLiteral("conhecimentos")).toArray().first().toObject();
    EXPECT_EQ(cteDestino.value(QStringLiteral("conhecimentos")).toArray().first().toObject().value(QStringLiteral("vnfi_numero")).toString(),
              QStringLiteral("7002"));
    EXPECT_FALSE(cteDestino.contains(QStringLiteral("notas_fiscais")));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_trafegus.png")));
}

TEST_F(RiscoTrafegus, AnInvoiceOnlyWithinTheStateMakesTheTripLocal) {
    // With this update no invoice leaves the company's state, MT, so the trip type changes from
    // "2" to "1".
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET UF = 'MT'"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(viagemEnviada().value(QStringLiteral("viag_ttra_codigo")).toString(), QStringLiteral("1"));
}

// Each refusal ends the run where it happens; the load stays unsent.
TEST_F(RiscoTrafegus, ARefusedInsertionStopsTheRun) {
    // The cases follow the order of the run, so each one lets the steps before it succeed and the
    // count of log rows grows. A refused vehicle shows in the pane but leaves no row, so the last
    // row is looked at only for the others.
    struct Caso {
        const char* recusa;
        QString ultimoCaminho;
        int linhasDeLog;       // rows written by the run
        const char* linhaVermelha;
    };
    const Caso casos[] = {
        {"veiculos", QStringLiteral("POST /tf/veiculos"), 0, "Falha! [\"Cadastro recusado: documento inválido\"]"},
        {"motoristas", QStringLiteral("POST /tf/motoristas"), 2, "Falha! [\"Cadastro recusado: documento inválido\"]"},
        {"transportadores", QStringLiteral("POST /tf/transportadores"), 5, "Falha! [\"Cadastro recusado: documento inválido\"]"},
        {"viagens", QStringLiteral("POST /tf/viagens"), 6, "[\"Veículo sem rastreador homologado\"]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa);
        // Requests and log rows are cleared for each case because the checks take the last path
        // and the total count. The load needs no reset, as each refusal leaves it at state 0.
        service.clearRequests();
        exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        parceiro.recusa = QStringList{QString::fromLatin1(c.recusa)};
        auto j = janela();
        ui::performClick(j->btn_Envia);
        EXPECT_EQ(caminhos().last(), c.ultimoCaminho);
        EXPECT_EQ(estado(), QStringLiteral("0|-"));
        EXPECT_EQ(j->vViagemFaturada, 0);
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QString::fromUtf8(c.linhaVermelha)))
            << j->memoRetorno->toPlainText().toStdString();
        EXPECT_EQ(logs(), c.linhasDeLog);
        if (c.linhasDeLog > 0) {
            EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Integração Pendente (Falha)|Falha"))) << ultimoLog().toStdString();
        }
    }
    // A refused assistant does not stop the run.
    service.clearRequests();
    parceiro.recusa = QStringList{QStringLiteral("ajudantes")};
    auto j = janela();
    ui::performClick(j->btn_Envia);
    // The trip gets the first code, 778899, because the refused trip above was never stored by the
    // partner.
    EXPECT_EQ(estado(), QStringLiteral("2|778899"));
}

TEST_F(RiscoTrafegus, ALoadWithoutAssistantsSkipsTheAssistantStep) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    // Joining the list lets one search cover both the lookup and the insertion of an assistant.
    EXPECT_FALSE(caminhos().join(u' ').contains(QStringLiteral("ajudantes")));
    EXPECT_EQ(estado(), QStringLiteral("2|778899"));
}

TEST_F(RiscoTrafegus, ALoadWithoutInvoicesIsRefusedBeforeAnyCall) {
    // Situation 'C' takes both invoices out of the load, though their rows remain.
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C'"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_TRUE(caminhos().isEmpty()) << caminhos().join(u',').toStdString();
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("não possui notas fiscais de saída")));
    EXPECT_EQ(estado(), QStringLiteral("0|-"));
    // Only the first three fields are compared: resource, identifier and situation. The refusal is
    // logged under the trip's insertion although no request was made.
    EXPECT_EQ(ultimoLog().section(u'|', 0, 2), QStringLiteral("InserirViagem|InserirViagem Romaneio: 6300 INCLUSÃO|"
                                                              "Integração Pendente (Falha)"));
}

// A failing lookup status gives the handler's text and one pending row with that status.
TEST_F(RiscoTrafegus, ALookupsFailingStatusIsLoggedAsPending) {
    // The text for 409 is the general one, and it is also how the texts for 403 and 404 begin.
    // Checking that the pane ends with it therefore fails if one of the longer texts appears
    // instead.
    const std::pair<int, const char*> casos[] = {
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
        {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
        {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {409, "Falha de Comunicação"},
        // A server error is raised by the client: its reply is the message, its status 0.
        {500, "{\"error\":\"negado\"}"}};
    for (const auto& [status, texto] : casos) {
        SCOPED_TRACE(status);
        service.clearRequests();
        parceiro.statusBusca = {{QStringLiteral("veiculos"), status}};
        auto j = janela();
        ui::performClick(j->btn_Envia);
        // The vehicle is the first register asked for, so a failed lookup must leave a single
        // request: no insertion is tried on the strength of an error.
        EXPECT_EQ(caminhos(), QStringList{QStringLiteral("GET /tf/veiculos/QRS1D23")});
        EXPECT_TRUE(j->memoRetorno->toPlainText().endsWith(QString::fromUtf8(texto))) << j->memoRetorno->toPlainText().toStdString();
        EXPECT_EQ(value("SELECT L.SITUACAO || '|' || L.IDENTIFICADOR FROM ZELTA_MAT.INTEGRACAO_LOG L WHERE L.ID_INTEGRACAO_LOG = "
                        "(SELECT MAX(ID_INTEGRACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG)").toString().section(u'|', 1),
                  QStringLiteral("BuscarVeiculo Placa: QRS1D23 INCLUSÃO"));
        EXPECT_EQ(estado(), QStringLiteral("0|-"));
        if (status == 500) {
            EXPECT_EQ(j->vStatusCode, 0);
        }
    }
}

TEST_F(RiscoTrafegus, AnEffectAnswered200LeavesTheTripScheduledAndResolveRetriesIt) {
    // The change is answered with 200 where the window expects 201. The trip has been registered
    // by then, so its code must be kept for a later attempt.
    parceiro.statusTroca = 200;
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(estado(), QStringLiteral("1|778899"));
    // The situation tells that the exchange with the partner was completed, and the message tells
    // that the trip did not go into effect.
    EXPECT_EQ(ultimoLog(), QStringLiteral("AtualizarViagem|Efetivando viagem ALTERAÇÃO|Integração Concluida|Falha"));
    // Envia is refused now; Resolve puts it into effect.
    service.clearRequests();
    ui::performClick(j->btn_Envia);
    EXPECT_TRUE(caminhos().isEmpty());
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!")));
    parceiro.statusTroca = 201;
    ui::performClick(j->btnCorrige);
    // Resolve repeats only the status change, with the stored code. The registers and the trip
    // document are not sent again.
    EXPECT_EQ(caminhos(), QStringList{QStringLiteral("PUT /tf/viagens/778899/status")});
    EXPECT_EQ(estado(), QStringLiteral("2|778899"));
}

TEST_F(RiscoTrafegus, CancelInStatesOneAndTwo) {
    for (const char* inicial : {"1", "2"}) {
        SCOPED_TRACE(inicial);
        service.clearRequests();
        // Writes the state and the code directly, so each round starts from a trip in the wanted
        // state without going through Envia.
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S, ID_VIAGEM_TRAFEGUS = '4455'"),
             params({{QStringLiteral("S"), QString::fromLatin1(inicial)}}));
        auto j = janela();
        ScriptedDialogs dialogos;
        // The answer has to be scripted before the click, because the question is asked while the
        // click is being handled.
        dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        ui::performClick(j->btnCancela);
        EXPECT_EQ(caminhos(), QStringList{QStringLiteral("PUT /tf/viagens/4455/cancelamento")});
        EXPECT_EQ(service.lastRequest().body, QByteArray(R"( {"status_viagem": {"id_novo_status": 2}})"));
        // The code stays on the load after the cancellation, so the cancelled trip can still be
        // identified.
        EXPECT_EQ(estado(), QStringLiteral("3|4455"));
    }
    // A cancelled trip is not cancelled again.
    service.clearRequests();
    // The loop leaves the load at state 3, which is what this second part relies on.
    auto j = janela();
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    EXPECT_TRUE(caminhos().isEmpty());
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Atenção, Viagem Cancelada")));
}

// While clerk A's status change of trip 4455 is out, clerk B, on a session of
// his own, cancels that trip and registers trip 5566 for the load. A's answer
// is not written over B's trip, and A is told.
TEST_F(RiscoTrafegus, AStatusChangeOfATripTheOtherClerkReplacedIsRefused) {
    // A session separate from the fixture's own is needed, so that the change arrives as another
    // user's work and not through the window's connection.
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    struct Caso {
        const char* nome;
        const char* inicial;
        bool cancela;
    };
    // State 1 goes through Resolve and state 2 through Cancela. In the first case the other clerk
    // also leaves the load at state 1, so the state alone would not reveal the change: the trip
    // code, 4455 against 5566, has to be compared as well.
    for (const Caso& c : {Caso{"efetivação", "1", false}, Caso{"cancelamento", "2", true}}) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S, ID_VIAGEM_TRAFEGUS = '4455'"),
             params({{QStringLiteral("S"), QString::fromLatin1(c.inicial)}}));
        // The hook runs while the partner is handling the change, which is after the window chose
        // trip 4455 and before it can write the result. The other clerk's cancellation and new
        // registration are reduced to the row they leave behind.
        parceiro.aoTrocar = [&outro] {
            db::Params p;
            outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_VIAGEM_TRAFEGUS = '5566' "
                                          "WHERE SEQUENCIAL_ROMANEIO = 6300"),
                           p);
        };
        auto j = janela();
        ScriptedDialogs dialogos;
        if (c.cancela) {
            dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
            ui::performClick(j->btnCancela);
        } else {
            ui::performClick(j->btnCorrige);
        }
        // The row must be exactly the other clerk's. Writing the answer for 4455 over it would
        // mark trip 5566 as in effect or cancelled when the partner was never asked about it.
        EXPECT_EQ(estado(), QStringLiteral("1|5566"));
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("alterado por outro usuário")))
            << j->memoRetorno->toPlainText().toStdString();
        EXPECT_FALSE(j->memoRetorno->toPlainText().contains(QStringLiteral("com sucesso")));
    }
}

// While clerk A's lookup of the vehicle, or insertion of the driver, is out,
// clerk B, on a session of his own, stores the partner's code of that record.
// A's code is not written over B's, and A is told.
TEST_F(RiscoTrafegus, ACodeTheOtherClerkStoredMeanwhileIsKept) {
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    // The vehicle is known so that its lookup returns a code to store, V-5150, which then collides
    // with the other clerk's V-6001. In the driver's case it lets the run pass the vehicle step.
    parceiro.conhecidos.insert(QStringLiteral("veiculos/QRS1D23"), QStringLiteral("V-5150"));
    struct Caso {
        const char* nome;
        const char* chamada;
        const char* outraSessao;
        const char* consulta;
        const char* codigo;  // B's
    };
    const Caso casos[] = {
        {"veículo", "GET /tf/veiculos/QRS1D23",
         "UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = 'V-6001' WHERE CODIGO_EQUIPAMENTO = 502",
         "SELECT ID_INTEGRACAO_TRAFEGUS FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 502", "V-6001"},
        {"motorista", "POST /tf/motoristas",
         "UPDATE ZELTA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 'M-6002' WHERE ID_ENTIDADE = 90812",
         "SELECT ID_MOTORISTA_TRAFEGUS FROM ZELTA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 90812", "M-6002"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The codes the previous round left behind are cleared, so the window starts with none and
        // the only one it can meet is what the other clerk stores during the call.
        exec(QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = NULL"));
        const QString chamada = QString::fromUtf8(c.chamada), sql = QString::fromUtf8(c.outraSessao);
        // This hook is called for every lookup and insertion, so it compares the call and
        // remembers that it has fired. The flag lives in the lambda's own copy, hence "mutable";
        // the texts are captured by value.
        parceiro.aoCadastrar = [&outro, chamada, sql, feito = false](const QString& recebida) mutable {
            if (feito || recebida != chamada) return;
            feito = true;
            db::Params p;
            outro->execute(sql, p);
        };
        auto j = janela();
        ui::performClick(j->btn_Envia);
        // The window obtained V-5150 from the lookup, or N-motoristas from the insertion, and
        // neither may replace V-6001 or M-6002.
        EXPECT_EQ(value(QString::fromUtf8(c.consulta)).toString(), QString::fromUtf8(c.codigo));
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("alterado por outro usuário")))
            << j->memoRetorno->toPlainText().toStdString();
        EXPECT_EQ(estado(), QStringLiteral("0|-")) << "no trip goes after the refusal";
    }
}

TEST_F(RiscoTrafegus, ACancelThatStallsLeavesTheStateAndWritesNoRow) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2', ID_VIAGEM_TRAFEGUS = '4455'"));
    // The partner answers after 1500 ms and the window gives up at 800 ms, so the request arrives
    // but its reply is lost to the client.
    parceiro.atrasoMs = 1500;
    auto j = janela();
    j->timeoutMs = 800;
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    // Counted after the window is opened, so the comparison covers only what the click writes.
    const int antes = logs();
    ui::performClick(j->btnCancela);
    EXPECT_EQ(estado(), QStringLiteral("2|4455"));
    // The partner may have cancelled it: the clerk is told so, and the next
    // Cancela asks again with the same request.
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("O cancelamento da viagem do romaneio 6300 pode ter sido recebido, mas a resposta não chegou.")))
        << j->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(logs(), antes) << "a failed cancel is shown, not logged";
}

// The trip insertion through every outcome, then the clerk's next Envia: the
// partner holds one trip, the load records it, and the clerk is told what
// happened. A trip the partner may hold stays marked with the document sent,
// and the next run sends that very document, which the partner knows by its
// external code.
TEST_F(RiscoTrafegus, TheTripIsInsertedOnceWhateverTheFirstSendMet) {
    // "marcada" is true where the partner holds the trip and the load does not record it. Those
    // cases must send the first document again, whereas the refused ones build a new one.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int viagensDepois;      // trips the partner holds after the first send
        bool marcada;           // the trip stays owed
        const char* texto;      // what the pane says
    };
    // The trigger fails only the update that sets state '1', which is the write recording an
    // accepted trip. The reset to '0' at the top of each case and the pending mark, kept in
    // another table, still go through.
    const char* kTrava = "CREATE TRIGGER TRAVA_ROMANEIO BEFORE UPDATE OF STATUS_MONITORAMENTO ON \"ZELTA_VEN.ROMANEIO\" "
                         "WHEN NEW.STATUS_MONITORAMENTO = '1' BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy and "
                         "acquire with NOWAIT specified or timeout expired'); END";
    const Caso casos[] = {
        {"accepted", [] {}, 1, false, "Viagem enviado com sucesso!"},
        {"refused", [this] { parceiro.recusa << QStringLiteral("viagens"); }, 0, false, "[\"Veículo sem rastreador homologado\"]"},
        {"unavailable (503)", [this] { parceiro.indisponivel = true; }, 0, false, "Atenção! Falha no Envio de Viagem - "},
        {"reply lost", [this] { parceiro.atrasoViagemMs = 900; }, 1, true,
         "O envio da viagem do romaneio 6300 pode ter sido recebido, mas a resposta não chegou."},
        {"record failed", [&] { ASSERT_EQ(db.execNativo(kTrava), QString()); }, 1, true,
         "O envio da viagem do romaneio 6300 foi aceito, mas o retorno não pôde ser gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an unsent load. The partner's trips are emptied too, so the next
        // code is 778899 again.
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_VIAGEM_TRAFEGUS = NULL"));
        parceiro.viagens.clear();
        service.clearRequests();
        c.prepara();
        {
            // The first window is destroyed at the end of this block, so the second run can learn
            // of the owed trip only from the database.
            auto j = janela();
            // The wait of 400 ms is below the 900 ms delay of the lost reply, so the client gives
            // up after the partner has stored the trip.
            j->timeoutMs = 400;
            ui::performClick(j->btn_Envia);
            const QString pane = j->memoRetorno->toPlainText();
            EXPECT_TRUE(pane.contains(QString::fromUtf8(c.texto))) << pane.toStdString();
            EXPECT_EQ(parceiro.viagens.size(), c.viagensDepois);
            // The load shows the trip only when its acceptance was also recorded. An owed trip
            // still reads "0|-", so the mark in ENVIO_PENDENTE is what tells it from a trip never
            // sent.
            EXPECT_EQ(estado(), c.viagensDepois == 1 && !c.marcada ? QStringLiteral("2|778899") : QStringLiteral("0|-"));
            EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), c.marcada ? 1 : 0);
            if (c.marcada) {
                // The trip is not put into effect while its code is not on the load, even when the
                // partner's answer did arrive.
                EXPECT_FALSE(caminhos().contains(QStringLiteral("PUT /tf/viagens/778899/status")));
            }
        }
        // Kept before the requests are cleared, for comparison with the second document.
        const QByteArray primeiro = corpoViagem();

        // The clerk presses Envia again with the partner answering and the lock gone.
        db.execNativo("DROP TRIGGER IF EXISTS TRAVA_ROMANEIO");
        // The refusals are lifted for every case, so the second run differs between cases only by
        // what the first one left in the database and at the partner.
        parceiro.recusa.clear();
        parceiro.indisponivel = false;
        parceiro.atrasoViagemMs = 0;
        // The forecasts of a new document differ from the first's.
        QThread::msleep(5);
        service.clearRequests();
        auto j = janela();
        ui::performClick(j->btn_Envia);
        const QString pane = j->memoRetorno->toPlainText();
        EXPECT_EQ(parceiro.viagens.size(), 1) << pane.toStdString();
        // Only the accepted case comes here. Its load is already at state 2, so this Envia must
        // not insert again, and the checks on a second send do not apply.
        if (c.viagensDepois == 1 && !c.marcada) {
            // A recorded trip is not sent again.
            EXPECT_FALSE(caminhos().contains(QStringLiteral("POST /tf/viagens")));
            continue;
        }
        // For an owed trip the partner finds external code 6300 in its map and returns the held
        // 778899 with status 200. The window has to take that as the trip's code, just as it takes
        // the 201 of a new one.
        EXPECT_EQ(estado(), QStringLiteral("2|778899")) << pane.toStdString();
        // The mark has to go once the trip is recorded; if it stayed, a later run would treat the
        // trip as still owed.
        EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), 0);
        EXPECT_EQ(caminhos().count(QStringLiteral("POST /tf/viagens")), 1);
        if (c.marcada) {
            EXPECT_EQ(corpoViagem(), primeiro) << "the owed trip goes again as the very document the partner holds";
            EXPECT_TRUE(pane.contains(QStringLiteral("Viagem pendente de um envio anterior"))) << pane.toStdString();
        } else {
            // Nothing was owed, so the document is built anew, and its forecasts make it differ
            // from the refused one.
            EXPECT_NE(corpoViagem(), primeiro);
        }
        EXPECT_TRUE(pane.contains(QStringLiteral("Viagem Efetivada com sucesso!"))) << pane.toStdString();
    }
}

TEST_F(RiscoTrafegus, WithoutLoginOrPlanNothingIsCalled) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 5"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_TRUE(caminhos().isEmpty());
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")));
    // The password is put back so that the missing plan is the only reason left for the second
    // refusal.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = 'gr-2024'"));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL"));
    auto k = janela();
    ui::performClick(k->btn_Envia);
    EXPECT_TRUE(caminhos().isEmpty());
    EXPECT_TRUE(k->memoRetorno->toPlainText().contains(QStringLiteral("Código PGR Padrão")));
}

// The managers' batch after an NF-e send: the window runs headless for the
// load of layout T, and the manager's log says the integration is done.
TEST_F(RiscoTrafegus, TheManagersBatchSendsTheTripAndLogsItsEnd) {
    // Registers the manager's form before the first one is built.
    RegistraTF_eDoc();
    auto gerenciador = std::make_unique<TF_eDoc>();
    // The clients are shared beyond this test, so the previous set is kept and put back after the
    // batch. Only the trip's client is filled in, which limits the batch to the path under test.
    const TClientesMonitoramento anteriores = defineClientesMonitoramento([] {
        TClientesMonitoramento c;
        // The window's messages are passed on to the manager's log, which is why the check below
        // can read the end of the integration there.
        c.IntegrarViagem = [](TF_eDoc& janela, double empresa, double romaneio, QString& retorno) {
            return monitoramento::IntegraViagemSemJanela(&janela, empresa, romaneio, retorno,
                                                         [&janela](const QString& t, const QColor& cor) { janela.exibirLog(t, cor); });
        };
        return c;
    }());
    // The batch takes its loads from list 14. It is emptied first, since a number left in it would
    // add another load to the run.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, kRomaneio);
    integrarMonitoramentoViagem(*gerenciador);
    defineClientesMonitoramento(anteriores);
    const QString log = gerenciador->RichProgresso->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Envio da Integração Concluída!"))) << log.toStdString();
    // The closing line alone would not prove success, so the log is also checked for errors and
    // the load for its final state.
    EXPECT_FALSE(log.contains(QStringLiteral("Erro: ")));
    EXPECT_EQ(estado(), QStringLiteral("2|778899"));
    // Sent loads are not sent again.
    service.clearRequests();
    integrarMonitoramentoViagem(*gerenciador);
    EXPECT_TRUE(caminhos().isEmpty());
}

} // namespace

namespace {

// Derives straight from the base fixture, so the rows seeded for load 6300 do not mix with those
// of the demo scripts.
class RiscoTrafegusDemo : public IntegracaoTest {};

// The demo's billed load of layout T opens with its driver and plate; pointed
// at the partner's double it registers everything and puts the trip into effect.
TEST_F(RiscoTrafegusDemo, TheBilledLoadSendsItsTripWithItsCTe) {
    // Resources go before the APIs they refer to. Both tables are emptied so that the demo's rows
    // are the only ones in them.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    // The scripts run in the order of their file names, so a script that depends on another's rows
    // has to sort after it.
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSqlFile(db.connection(), QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    std::unique_ptr<ui::Form> f(monitoramento::CriaJanelaMonitoramentoViagens(nullptr, 15, 5175, false));
    // The factory returns the base form. The cast is unchecked and relies on the factory building
    // this very window class.
    auto* j = static_cast<TF_IntegracaoMonitoramentoViagens*>(f.get());
    j->timeoutMs = 3000;
    j->FormShow(nullptr);
    EXPECT_EQ(j->vIdApi, 32);
    EXPECT_EQ(j->edtNomeTransportador->text(), QStringLiteral("Valdecir Antunes Prado"));
    EXPECT_EQ(j->edtPlaca->text(), QStringLiteral("QRS1D23"));
    // As shipped, the partner has no password: the login step refuses.
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(),
              QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));

    // The double is created only now, because the attempt above has to stop at the login and needs
    // no partner.
    ParceiroTrafegus parceiro(service);
    // The demo's address is replaced by the double's and a password is given, which are the two
    // things the shipped row lacks for this run.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U, SENHA = 'cerrado-77' WHERE ID_INTEGRACAO_API = 32"),
         params({{QStringLiteral("U"), service.baseUrl() + QStringLiteral("/tf/")}}));
    // Clears the login refusal, so the text printed if the next check fails belongs to the second
    // run alone.
    j->memoRetorno->clear();
    j->show();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(value("SELECT STATUS_MONITORAMENTO || '|' || ID_VIAGEM_TRAFEGUS FROM ZELTA_VEN.ROMANEIO WHERE "
                    "SEQUENCIAL_ROMANEIO = 5175").toString(),
              QStringLiteral("2|778899"))
        << j->memoRetorno->toPlainText().toStdString();
    QJsonObject viagem;
    // The exact path leaves out the status change, whose path goes on after "/tf/viagens", so only
    // the trip document is read.
    for (const RecordedRequest& r : service.requests())
        if (r.path == u"/tf/viagens")
            viagem = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("viagem")).toArray().first().toObject();
    EXPECT_EQ(viagem.value(QStringLiteral("viag_valor_carga")).toString(), QStringLiteral("61652.63"));
    EXPECT_EQ(viagem.value(QStringLiteral("viag_ttra_codigo")).toString(), QStringLiteral("2"));
    EXPECT_EQ(viagem.value(QStringLiteral("locais")).toArray().size(), 2);
    EXPECT_TRUE(viagem.value(QStringLiteral("destino")).toObject().contains(QStringLiteral("conhecimentos")));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_trafegus_demo.png")));
}

} // namespace

#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"

namespace {

// What the partner's replies give, hostile ones included.
TEST(GerenciadoraRiscoRespostas, CodesAndMessagesOfTheReplies) {
    // Each reply is read for both members, and an empty expectation means that nothing usable was
    // found.
    struct Caso {
        const char* resposta;
        const char* codigo;     // top-level "codigo"
        const char* mensagens;  // top-level "mensagem"
    };
    // A code may be a text or a whole number, and -3 passes as one, while 12.5, 1e300 and null
    // give an empty text. A message list or object is returned as compact JSON and a plain text as
    // it is. Replies that are an array, malformed or empty give nothing for either member.
    const Caso casos[] = {
        {R"({"codigo":"V-5150"})", "V-5150", ""},
        {R"({"codigo":778899,"mensagem":["Viagem incluída"]})", "778899", "[\"Viagem incluída\"]"},
        {R"({"codigo":1e300})", "", ""},
        {R"({"codigo":12.5,"mensagem":"texto"})", "", "texto"},
        {R"({"codigo":-3})", "-3", ""},
        {R"({"codigo":null,"mensagem":{"a":1}})", "", "{\"a\":1}"},
        {R"(["codigo"])", "", ""},
        {"não é json", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const QString r = QString::fromUtf8(c.resposta);
        EXPECT_EQ(gerenciadoraRisco::Codigo(r, QStringLiteral("codigo")), QString::fromUtf8(c.codigo)) << c.resposta;
        EXPECT_EQ(gerenciadoraRisco::Mensagens(r, QStringLiteral("mensagem")), QString::fromUtf8(c.mensagens)) << c.resposta;
    }
    // An object with no members still counts as an object; an array does not, although both are
    // valid JSON.
    EXPECT_TRUE(gerenciadoraRisco::Objeto(QStringLiteral("{}")));
    EXPECT_FALSE(gerenciadoraRisco::Objeto(QStringLiteral("[]")));
}

} // namespace
