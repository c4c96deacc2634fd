// The delivery-monitoring partner's updates of records already registered
// there (a customer as reference point, a vehicle), and a partner that stalls.
#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Ravex.h"
#include "platform/core/Decimal.h"
#include "tests/integration/RavexFixture.h"

#include <QJsonObject>
#include <QMap>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Calls TClienteRavex directly against a scripted service, for a customer and a vehicle whose
// partner ids are already in the database. SetUp seeds the rows and registers two PUT handlers
// that read respostas and atrasoMs when a request arrives, so a test may change them after set-up
// and before its call. The outcome is then read back three ways: the client's own fields, the log
// lines gathered in linhas, and the database through ids() and registros().
class RavexAlteracoes : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        // API 7 is the one cliente() passes to the client, so the numbers have to agree. No token
        // resource is needed here because the client is built with its token.
        insereRecursos(7, 95, {{"AlterarPontoReferencia", "pontos/"}, {"alterarVeiculo", "veiculos/"}});
        // GR-12 reaches the partner as grupoReferenciaId through the customer's type 5.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ID_INTEGRACAO_RAVEX) "
                            "VALUES (5, 'Varejo', 'GR-12')"));
        // The partner id 'PR 77/1' holds a blank and a slash on purpose of the path check. The
        // state and city ids are filled in as well, so their absence from the expected body means
        // they were left out, not that they were missing.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, "
                            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, E_MAIL, CONTATO, SEQUENCIAL_TIPO_CLIENTE, LATITUDE, "
                            "LONGITUDE, ID_INTEGRACAO_RAVEX, ID_UF_RAVEX, ID_CIDADE_RAVEX) VALUES (4001, "
                            "'Casa de Carnes Pantanal', 'Casa de Carnes Pantanal Ltda', '45.997.418/0001-53', '283104557', "
                            "'Rua 14 de Julho', '3150', 'Centro', 'Campo Grande', 'MS', '79002-333', "
                            "'compras@pantanal.com.br', 'Marlene', 5, '-20.4628', '-54.6158', 'PR 77/1', 'UF-50', "
                            "'CID-5002704')"));
        // The client is given the order number 9901, not the customer's code; this row is what
        // leads it to customer 4001.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                            "SITUACAO) VALUES (9901, 7901, 1, 4001, 'F')"));
        // The update takes its type id, weight and volume from this row, while the tare comes from
        // the vehicle's own row below.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3, "
                            "ID_INTEGRACAO_RAVEX) VALUES (14, 'Truck baú refrigerado', 14000.575, 48.75, 'TV-71')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, NUMERO_PATRIMONIO, "
                            "TARA_KG, TIPO_RODADO, ATIVO_INATIVO, ID_INTEGRACAO_RAVEX) VALUES (502, 'QRS1D23', 14, 'F-118', "
                            "7345.25, '05', 'A', 'VE-5120')"));

        // Matched by prefix because the record's partner id is the rest of the path. The default
        // reply gives PR-78, different from the seeded id, so that storing the reply can be told
        // from leaving the row alone.
        service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/rv/pontos/"), [this](const RecordedRequest&) {
            // The delay wins over any scripted reply, so respostas has no effect while atrasoMs is
            // above zero.
            if (atrasoMs > 0) return atrasada(atrasoMs);
            return respostas.value(QStringLiteral("ponto"), FakeReply::json(R"({"success":true,"id":"PR-78"})"));
        });
        // The vehicle's new id comes back in "data", whereas the reference point's comes in "id".
        service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/rv/veiculos/"), [this](const RecordedRequest&) {
            if (atrasoMs > 0) return atrasada(atrasoMs);
            return respostas.value(QStringLiteral("veiculo"), FakeReply::json(R"({"success":true,"data":"VE-5121"})"));
        });
    }

    // Returning the client by value is fine for the log callback, because the lambda captures the
    // fixture and not the local client. The 3000 ms limit is only a default that a test may lower
    // before calling.
    TClienteRavex cliente() {
        TClienteRavex c(1, 7, QStringLiteral("tk-rv"), QStringLiteral("44"));
        c.exibirLog = [this](const QString& t, const QColor&) { linhas << t; };
        c.timeoutMs = 3000;
        return c;
    }
    // Reads both stored partner ids in one string, customer first, so one comparison shows that
    // the intended row changed and the other did not. Freshly seeded it gives "PR 77/1|VE-5120".
    QString ids() {
        return value("SELECT (SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 4001) || '|' || "
                     "(SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 502) FROM DUAL")
            .toString();
    }
    // Returns the whole log table in id order, so a comparison with a list also fails on an extra
    // row.
    QList<QVariantList> registros() {
        return rows(QStringLiteral("SELECT IDENTIFICADOR, CHAVE FROM ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"));
    }

    // Keyed by "ponto" and "veiculo"; a key that is absent falls back to the handler's accepting
    // reply.
    QMap<QString, FakeReply> respostas;
    // Filled through exibirLog by every client that cliente() makes, so lines from several calls
    // add up until a test clears it.
    QStringList linhas;
    int atrasoMs = 0;
};

TEST_F(RavexAlteracoes, TheReferencePointIsUpdatedUnderItsIdWithoutItsCity) {
    TClienteRavex c = cliente();
    ASSERT_TRUE(c.alterarPontoReferencia(9901, QStringLiteral("6300"))) << linhas.join(u'\n').toStdString();
    // Stops the test here if the count is wrong, since at(0) below needs a request to exist.
    ASSERT_EQ(service.requests().size(), 1);
    const RecordedRequest r = service.requests().at(0);
    // The id goes into the path encoded: a blank would break the request.
    EXPECT_EQ(r.method + u' ' + r.path, QStringLiteral("PUT /rv/pontos/PR 77/1"));
    EXPECT_EQ(r.header("Authorization"), QByteArray("Bearer tk-rv"));
    // Compared as raw bytes, so key order counts too. The postal code loses its hyphen (79002-333
    // becomes 79002333) while the tax number keeps its punctuation, street and number are joined
    // with a comma, and the telephone, which the seed leaves unset, goes out as an empty string.
    EXPECT_EQ(r.body, QByteArray(R"({"codigo":"4001","tipoPessoa":"F","cnPjCpf":"45.997.418/0001-53",)"
                                 R"("numeroIdentificacao":"283104557","nome":"Casa de Carnes Pantanal Ltda","telefone":"",)"
                                 R"("email":"compras@pantanal.com.br","contato":"Marlene","endereco":"Rua 14 de Julho, 3150",)"
                                 R"("complemento":"","bairro":"Centro","cep":"79002333","latitude":"-20.4628",)"
                                 R"("longitude":"-54.6158","grupoReferenciaId":"GR-12"})"));
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Alterando Ponto de Referência..."),
                                   QStringLiteral("Ponto de Referência alterado com sucesso...")}));
    // The id from the reply replaces the one the request was sent under: PR 77/1 becomes PR-78,
    // and the vehicle keeps VE-5120.
    EXPECT_EQ(ids(), QStringLiteral("PR-78|VE-5120"));
    EXPECT_EQ(registros(), QList<QVariantList>({{QStringLiteral("Update de Ponto de Referência Concluído INCLUSÃO"),
                                                 QStringLiteral("PR-78")}}))
        << logRows().toStdString();
}

TEST_F(RavexAlteracoes, TheVehicleIsUpdatedAsASpotVehicle) {
    TClienteRavex c = cliente();
    ASSERT_TRUE(c.alterarVeiculoRavex(502)) << linhas.join(u'\n').toStdString();
    ASSERT_EQ(caminhos(), QStringList({QStringLiteral("PUT /rv/veiculos/VE-5120")}));
    const QJsonObject corpo = corpoJson(QStringLiteral("/rv/veiculos/VE-5120"));
    // The six keys are the ones checked below, so adding a field such as the plate to the update
    // would fail here.
    EXPECT_EQ(corpo.keys().size(), 6);
    EXPECT_EQ(corpo.value(QStringLiteral("tipoVeiculoId")).toString(), QStringLiteral("TV-71"));
    EXPECT_EQ(corpo.value(QStringLiteral("frota")).toString(), QStringLiteral("F-118"));
    // The amounts must travel as JSON strings, because toString() on a JSON number yields an empty
    // string. Parsing them first makes the check independent of how many trailing zeros were
    // written.
    EXPECT_EQ(core::Decimal::parse(corpo.value(QStringLiteral("peso")).toString()).toString(3), QStringLiteral("14000.575"));
    EXPECT_EQ(core::Decimal::parse(corpo.value(QStringLiteral("cubagem")).toString()).toString(2), QStringLiteral("48.75"));
    EXPECT_EQ(core::Decimal::parse(corpo.value(QStringLiteral("tara")).toString()).toString(2), QStringLiteral("7345.25"));
    EXPECT_EQ(corpo.value(QStringLiteral("spot")), QJsonValue(true));
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Enviando Atualização Veículo..."),
                                   QStringLiteral("Veículo enviado com sucesso...")}));
    EXPECT_EQ(ids(), QStringLiteral("PR 77/1|VE-5121"));
    // The columns are used differently from the reference point's record: here the new partner id
    // is in IDENTIFICADOR and the local code 502 in CHAVE.
    EXPECT_EQ(registros(), QList<QVariantList>({{QStringLiteral("VE-5121 INCLUSÃO"), QStringLiteral("502")}}));
}

// A reply the partner did not accept stores nothing and leaves the failure
// record: the reference point under the load number, without a tail.
TEST_F(RavexAlteracoes, AnUpdateNotAcceptedStoresNothing) {
    struct Caso {
        const char* nome;
        FakeReply resposta;
        // The status the client is expected to report, not the one on the wire: the 500 reply is
        // expected as 0.
        int status;
    };
    // The first case carries a complete success body and fails on its 201 alone. The second sends
    // "false" as text instead of a boolean, and the third has an object where the id should be.
    const Caso casos[] = {
        {"201", FakeReply::json(R"({"success":true,"id":"PR-9","data":"VE-9"})", 201), 201},
        {"success false", FakeReply::json(R"({"success":"false","id":"PR-9","data":"VE-9"})"), 200},
        {"no usable id", FakeReply::json(R"({"success":true,"data":{"codigo":"X"}})"), 200},
        {"500", FakeReply::json(R"({"message":"erro interno"})", 500), 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The fixture is shared by all the cases, so requests and lines of the previous one have
        // to go before the next is judged.
        service.clearRequests();
        linhas.clear();
        respostas = {{QStringLiteral("ponto"), k.resposta}, {QStringLiteral("veiculo"), k.resposta}};
        // With status 0 the client's message carries no reply body, so the expected text ends
        // right after the dash.
        const QString corpo = k.status == 0 ? QString() : QString::fromUtf8(k.resposta.body);

        TClienteRavex c = cliente();
        EXPECT_FALSE(c.alterarPontoReferencia(9901, QStringLiteral("6300")));
        EXPECT_TRUE(c.vAbortado);
        EXPECT_EQ(c.vStatusCode, k.status);
        EXPECT_EQ(c.vRecurso, QStringLiteral("AlterarPontoReferencia"));
        EXPECT_EQ(c.vIdentificador, QStringLiteral("6300"));
        EXPECT_TRUE(c.vJsonEnvio.startsWith(QStringLiteral(R"({"codigo":"4001")")));
        EXPECT_EQ(linhas.last(), QStringLiteral("Atenção! Falha na Alteração do Ponto de Referência - ") + corpo);

        // A new client, so that the flags left by the failed reference point cannot satisfy the
        // vehicle's checks.
        TClienteRavex v = cliente();
        EXPECT_FALSE(v.alterarVeiculoRavex(502));
        EXPECT_TRUE(v.vAbortado);
        EXPECT_EQ(v.vStatusCode, k.status);
        EXPECT_EQ(v.vRecurso, QStringLiteral("alterarVeiculo"));
        EXPECT_EQ(v.vIdentificador, QStringLiteral("Atualização de Veículo Pendente"));
        EXPECT_EQ(linhas.last(), QStringLiteral("Atenção! Falha na Atualização do Veículo - ") + corpo +
                                     QStringLiteral(", verifique no console de integração"));

        // Checked after both calls of each case; PR-9 or VE-9 here would mean that a refused reply
        // had been stored.
        EXPECT_EQ(ids(), QStringLiteral("PR 77/1|VE-5120"));
        EXPECT_TRUE(registros().isEmpty());
    }
}

// A record the partner does not know yet is not updated: no call goes out.
TEST_F(RavexAlteracoes, ARecordNotRegisteredIsNotUpdated) {
    exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL"));
    // A single blank has to count as no id, just like the NULL given to the customer above.
    exec(QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = ' '"));
    TClienteRavex c = cliente();
    EXPECT_FALSE(c.alterarPontoReferencia(9901, QStringLiteral("6300")));
    EXPECT_FALSE(c.alterarVeiculoRavex(502));
    // No vehicle 999 is seeded, so this covers a missing row as well as a missing id.
    EXPECT_FALSE(c.alterarVeiculoRavex(999));
    EXPECT_TRUE(service.requests().isEmpty());
    // One line per refused call; the assertion also protects the at(0) that follows.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("ainda não está integrado com Ravex")));
    EXPECT_TRUE(registros().isEmpty());
}

// Missing credentials: nothing is called and the failure record says so.
TEST_F(RavexAlteracoes, WithoutLoginNothingIsCalled) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 7"));
    TClienteRavex c = cliente();
    EXPECT_FALSE(c.alterarVeiculoRavex(502));
    EXPECT_TRUE(service.requests().isEmpty());
    // No reply exists to take a status from, so 999 is set by the client itself and differs from
    // the 0 of a failed call.
    EXPECT_EQ(c.vStatusCode, 999);
    EXPECT_EQ(c.vIdentificador, QStringLiteral("Autenticação Pendente"));
    EXPECT_EQ(linhas.last(), QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
}

// A partner that stalls past the client's time-out: the call ends with the
// red line and status 0, and nothing is stored or logged.
TEST_F(RavexAlteracoes, APartnerThatStallsEndsTheCallAndStoresNothing) {
    // The reply is due 1500 ms after the request and the client gives up at 500 ms, which leaves a
    // second of margin for a slow machine.
    atrasoMs = 1500;
    TClienteRavex c = cliente();
    c.timeoutMs = 500;
    EXPECT_FALSE(c.alterarVeiculoRavex(502));
    EXPECT_EQ(c.vStatusCode, 0);
    EXPECT_EQ(c.vIdentificador, QStringLiteral("Atualização de Veículo Pendente"));
    EXPECT_EQ(linhas.last(),
              QStringLiteral("Atenção! Falha na Atualização do Veículo - , verifique no console de integração"));
    // The same client is used again, so a call that timed out must not keep the next one from
    // running to its own failure.
    EXPECT_FALSE(c.alterarPontoReferencia(9901, QStringLiteral("6300")));
    EXPECT_EQ(c.vStatusCode, 0);
    EXPECT_EQ(linhas.last(), QStringLiteral("Atenção! Falha na Alteração do Ponto de Referência - "));
    EXPECT_EQ(ids(), QStringLiteral("PR 77/1|VE-5120"));
    EXPECT_TRUE(registros().isEmpty());
}

} // namespace
