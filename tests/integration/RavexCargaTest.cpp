// The delivery-monitoring partner's load send ("Envia Carga"): the load's
// vehicle, its fleet type and its carrier, each registered once, and the
// vehicle only once its carrier is known at the partner.
#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Decimal.h"
#include "platform/ui/LogPane.h"
#include "tests/integration/RavexFixture.h"
#include "tests/uisupport/Artefatos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

using namespace zelta;
using namespace zelta::test;
using monitoramento::TF_IntegracaoMonitoramentoViagens;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Presses the load button of the monitoring window and follows the whole chain behind it: token,
// fleet type, carrier lookup, vehicle. SetUp leaves the three records without partner ids, so a
// first send has to obtain each of them, and the vehicle's body is built from the ids gained in
// the two steps before it. By default every step is answered with success; a test puts a reply
// into respostas to make one step fail. Results are read from the request paths, the window's
// text, ids() and the log table.
class RavexCarga : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        // Unlike a client built with a ready token, the window has to fetch one, hence the
        // Authenticate resource.
        insereRecursos(7, 90, {{"Authenticate", "token"},
                               {"enviarTipoVeiculo", "tipos-veiculo"},
                               {"localizarTransportadora", "transportadoras/documento/"},
                               {"enviarVeiculo", "veiculos"}});
        // Ties company 1 to API 7, the same number the resources above were inserted under; the
        // load below belongs to that company.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX) "
                            "VALUES (1, 'X', 7, 44)"));
        // Inserted without a partner id, which is what makes the send register the type; the same
        // holds for the carrier and the vehicles below.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3) VALUES "
                            "(14, 'Truck baú refrigerado', 14000.575, 48.75)"));
        // The tax number is stored as bare digits and ends up as the last part of the lookup path.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF) VALUES "
                            "(61, 'Rodoleve Transportes Ltda', '45997418000153')"));
        // Two trucks of the type: the type's tare is the larger one.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, CODIGO_PROPRIETARIO, "
                            "NUMERO_PATRIMONIO, TARA_KG, TIPO_RODADO, ATIVO_INATIVO) VALUES (502, 'QRS1D23', 14, 61, 'F-118', "
                            "7345.25, '05', 'A')"));
        // This truck is not on the load, yet it decides the type's tare: of 7345.25 and 7412.8 the
        // type sends 7412.8, while vehicle 502 still sends its own 7345.25.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, CODIGO_PROPRIETARIO, "
                            "NUMERO_PATRIMONIO, TARA_KG, TIPO_RODADO, ATIVO_INATIVO) VALUES (503, 'QRT4E56', 14, 61, 'F-119', "
                            "7412.8, '03', 'A')"));
        // The load's number 6300 opens the window in the tests, and is also the key under which a
        // failed step is logged.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_VEICULO, "
                            "STATUS_MONITORAMENTO) VALUES (6300, 1, 502, '0')"));

        // The token has no entry in respostas, so authentication succeeds in all of these tests.
        service.on(QStringLiteral("POST"), QStringLiteral("/rv/token"),
                   [](const RecordedRequest&) { return FakeReply::json(R"({"access_token":"tk-rv","expires_in":7200})"); });
        service.on(QStringLiteral("POST"), QStringLiteral("/rv/tipos-veiculo"), [this](const RecordedRequest&) {
            return respostas.value(QStringLiteral("tipo"), FakeReply::json(R"({"success":true,"data":"TV-71"})"));
        });
        // A prefix match, because the carrier's document number follows in the path. This reply
        // gives the id in "id", while the type and vehicle replies give it in "data".
        service.onPrefix(QStringLiteral("GET"), QStringLiteral("/rv/transportadoras/documento/"), [this](const RecordedRequest&) {
            return respostas.value(QStringLiteral("transportadora"),
                                   FakeReply::json(R"({"success":true,"id":"TR-3391","nome":"Rodoleve Transportes Ltda"})"));
        });
        service.on(QStringLiteral("POST"), QStringLiteral("/rv/veiculos"), [this](const RecordedRequest&) {
            return respostas.value(QStringLiteral("veiculo"), FakeReply::json(R"({"success":true,"data":"VE-5120"})"));
        });
    }

    // Joins the partner ids of type, carrier and vehicle in the order they are obtained. A missing
    // id reads as empty, so "TV-71||" means the send got past the type and no further.
    QString ids() {
        return value("SELECT (SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 14) || '|' || "
                     "(SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 61) || '|' || "
                     "(SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 502) FROM DUAL")
            .toString();
    }

    // Keyed by "tipo", "transportadora" and "veiculo"; a step without an entry gets its handler's
    // success reply.
    QMap<QString, FakeReply> respostas;
};

TEST_F(RavexCarga, TheSendRegistersTypeCarrierAndVehicleOnce) {
    auto j = janela(6300);
    j->show();
    ui::performClick(j->btnEnviaCarga);
    const QString pane = j->memoRetorno->toPlainText();
    // The list is compared in order: the vehicle must come last, since its body needs both the
    // type's and the carrier's id.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("POST /rv/token"), QStringLiteral("POST /rv/tipos-veiculo"),
                                       QStringLiteral("GET /rv/transportadoras/documento/45997418000153"),
                                       QStringLiteral("POST /rv/veiculos")}))
        << pane.toStdString();
    EXPECT_EQ(ids(), QStringLiteral("TV-71|TR-3391|VE-5120"));
    // Index 2 is the carrier lookup, the third request; it must carry the token handed out by the
    // first.
    EXPECT_EQ(service.requests().at(2).header("Authorization"), QByteArray("Bearer tk-rv"));

    const QJsonObject tipo = corpoJson(QStringLiteral("/rv/tipos-veiculo"));
    // The name sent is the carrier's from PROPRIETARIO, not the type's own description. It cannot
    // come from the partner's reply, because the carrier is looked up after the type is sent.
    EXPECT_EQ(tipo.value(QStringLiteral("nome")).toString(), QStringLiteral("Rodoleve Transportes Ltda"));
    EXPECT_EQ(core::Decimal::parse(tipo.value(QStringLiteral("peso")).toString()).toString(3), QStringLiteral("14000.575"));
    EXPECT_EQ(core::Decimal::parse(tipo.value(QStringLiteral("cubagem")).toString()).toString(2), QStringLiteral("48.75"));
    // The larger tare of the two trucks, 7412.8, shown with two decimals.
    EXPECT_EQ(core::Decimal::parse(tipo.value(QStringLiteral("tara")).toString()).toString(2), QStringLiteral("7412.80"));
    EXPECT_EQ(tipo.value(QStringLiteral("ehCavalo")), QJsonValue(false));

    // The vehicle names the carrier and type the partner just gave.
    const QJsonObject veiculo = corpoJson(QStringLiteral("/rv/veiculos"));
    EXPECT_EQ(veiculo.value(QStringLiteral("transportadoraId")).toString(), QStringLiteral("TR-3391"));
    EXPECT_EQ(veiculo.value(QStringLiteral("tipoVeiculoId")).toString(), QStringLiteral("TV-71"));
    EXPECT_EQ(veiculo.value(QStringLiteral("frota")).toString(), QStringLiteral("F-118"));
    EXPECT_EQ(veiculo.value(QStringLiteral("placa")).toString(), QStringLiteral("QRS1D23"));
    // The vehicle's own tare, not the 7412.80 sent for its type.
    EXPECT_EQ(core::Decimal::parse(veiculo.value(QStringLiteral("tara")).toString()).toString(2), QStringLiteral("7345.25"));
    EXPECT_EQ(veiculo.value(QStringLiteral("eixos")).toString(), QStringLiteral("2"));
    // Registration through a load marks the vehicle as not spot; comparing with a JSON boolean
    // also rejects the text "false".
    EXPECT_EQ(veiculo.value(QStringLiteral("spot")), QJsonValue(false));
    EXPECT_EQ(veiculo.value(QStringLiteral("estrangeiro")), QJsonValue(false));
    EXPECT_TRUE(pane.contains(QStringLiteral("Veículo enviado com sucesso...")));
    EXPECT_FALSE(pane.contains(QStringLiteral("Transportadora não localizada")));
    // Token rows are filtered out, so the list holds just the three records in the order they were
    // written. The type's row carries a fixed text, the other two the new partner id, and CHAVE
    // holds the local code in each.
    EXPECT_EQ(rows(QStringLiteral("SELECT L.IDENTIFICADOR, L.CHAVE FROM ZELTA_MAT.INTEGRACAO_LOG L JOIN "
                                  "ZELTA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
                                  "WHERE R.NOME_RECURSO <> 'Authenticate' ORDER BY L.ID_INTEGRACAO_LOG")),
              QList<QVariantList>({{QStringLiteral("Envio de Tipo Veículo Concluído INCLUSÃO"), QStringLiteral("14")},
                                   {QStringLiteral("TR-3391 INCLUSÃO"), QStringLiteral("61")},
                                   {QStringLiteral("VE-5120 INCLUSÃO"), QStringLiteral("502")}}));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_ravex_carga.png")));

    // Registered records are not sent again; the carrier is looked up again.
    service.clearRequests();
    // Pressed again in the same window, so the token is still at hand and is not requested a
    // second time. Type and vehicle now have ids, which leaves the lookup as the sole call.
    ui::performClick(j->btnEnviaCarga);
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("GET /rv/transportadoras/documento/45997418000153")}));
}

// A carrier the partner does not know: the vehicle, which must name it, is not sent.
TEST_F(RavexCarga, ACarrierNotFoundSendsNoVehicle) {
    // The partner may say "not found" with a 404 or with a 200 whose success is false; both must
    // end the same way. The type registered in the first pass stays registered, so the second
    // starts one step further on.
    for (int status : {404, 200}) {
        SCOPED_TRACE(status);
        service.clearRequests();
        respostas = {{QStringLiteral("transportadora"),
                      FakeReply::json(R"({"success":false,"message":"Transportadora não encontrada"})", status)}};
        auto j = janela(6300);
        ui::performClick(j->btnEnviaCarga);
        EXPECT_FALSE(caminhos().contains(QStringLiteral("POST /rv/veiculos")));
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Transportadora não localizada")));
        // The type was stored before the lookup and is kept; carrier and vehicle remain without
        // ids.
        EXPECT_EQ(ids(), QStringLiteral("TV-71||"));
        EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE '%Pendente'").toInt(), 0);
    }
}

// A step that fails ends the send with its red line and one pending row; what
// was registered before stays, so the next run resumes.
TEST_F(RavexCarga, AFailedStepEndsTheSendWithItsPendingRow) {
    // Besides the reply, a case names the step it replaces, the start of the red line, the pending
    // text, the last request expected and the ids left behind.
    struct Caso {
        const char* passo;
        FakeReply resposta;
        const char* linha;
        const char* pendente;
        const char* ultimo;
        const char* ids;
    };
    // The cases follow the order of the send, so the ids left behind grow from none, to the type,
    // to type and carrier. The 503 is a failure of the lookup, unlike the 404 that means the
    // carrier is unknown. The vehicle's case claims success but has an object where the id should
    // be.
    const Caso casos[] = {
        {"tipo", FakeReply::json(R"({"success":false,"message":"nome obrigatório"})"),
         "Atenção! Falha no Envio do Tipo Veículo - {\"success\":false,\"message\":\"nome obrigatório\"}, verifique no console "
         "de integração",
         "Envio de Tipo Veículo Pendente", "POST /rv/tipos-veiculo", "||"},
        {"transportadora", FakeReply::json(R"({"message":"erro interno"})", 503),
         "Atenção! Falha na Consulta da Transportadora - ", "Consulta de Transportadora Pendente",
         "GET /rv/transportadoras/documento/45997418000153", "TV-71||"},
        {"veiculo", FakeReply::json(R"({"success":true,"data":{"id":"VE-1"}})"), "Atenção! Falha no Envio do Veículo - ",
         "Envio de Veículo Pendente", "POST /rv/veiculos", "TV-71|TR-3391|"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        // The log is emptied for each case because the count below must find one row from this
        // pass alone.
        exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        // Type and carrier lose their ids so that each case runs from the first step. The vehicle
        // needs no reset, since none of the cases gets as far as storing its id.
        exec(QStringLiteral("UPDATE ZELTA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = NULL"));
        service.clearRequests();
        // Replaces the whole map, so the failure scripted for the previous case is gone and the
        // other steps succeed again.
        respostas = {{QString::fromLatin1(c.passo), c.resposta}};
        auto j = janela(6300);
        ui::performClick(j->btnEnviaCarga);
        // The last request is the failing step itself, which shows that no later step was
        // attempted.
        EXPECT_EQ(caminhos().last(), QString::fromLatin1(c.ultimo));
        // A partial match, so a case can give just the beginning of the line and leave out the
        // partner's body.
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QString::fromUtf8(c.linha)))
            << j->memoRetorno->toPlainText().toStdString();
        EXPECT_EQ(ids(), QString::fromLatin1(c.ids));
        // The row is keyed by the load, 6300, and not by the code of the record that failed. The
        // log adds the " INCLUSÃO" tail to the text, so the exact comparison has to include it.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :P AND CHAVE = '6300'"),
                       params({{QStringLiteral("P"), QString::fromUtf8(c.pendente) + QStringLiteral(" INCLUSÃO")}}))
                      .value(0)
                      .value(0)
                      .toInt(),
                  1)
            << logRows().toStdString();
    }
}

// Without a vehicle there is no type or carrier to reach either, so the send stops before any
// registration.
TEST_F(RavexCarga, ALoadWithoutVehicleIsRefused) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL"));
    auto j = janela(6300);
    ui::performClick(j->btnEnviaCarga);
    // The token is requested before the load's vehicle is checked, so one call still goes out.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("POST /rv/token")}));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Atenção! A carga não possui veículo informado.")));
}

} // namespace
