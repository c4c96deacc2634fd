// The delivery-monitoring partner's order send ("Envia Pedidos"): the master
// data registered once, the order and its items, the partner's acceptance
// rule, and a send that stops resuming where it stopped.
#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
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

// A scripted partner and one seeded order drive the window's order send through its button, and
// each run is judged by the requests recorded, the ids stored in the database and the text of the
// return pane. The partner numbers the records it accepts from one counter, so the ids a test
// expects follow from the order of the calls. The members that bend its replies are read when a
// request arrives, so a test sets them before the click. The derived fixture adds a second
// database session that writes while a call is out.
class RavexPedidos : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        // The paths are relative to the API's URL, which ends in "/rv/", so "pedidos" is called as
        // /rv/pedidos. The names after a colon are filled during the send: the items of an order
        // held as 880005 go to /rv/pedidos/880005/itens.
        insereRecursos(7, 80, {
            {"Authenticate", "token"},          {"enviarGrupoReferencia", "grupos"},
            {"obterEstado", "estados?sigla=:sigla&pais=:pais"},
            {"obterCidade", "cidades?estadoId=:estadoId&nome=:nome"},
            {"enviarPontoReferencia", "pontos"}, {"enviarProdutos", "produtos"},
            {"enviarPedido", "pedidos"},         {"enviarItensPedido", "pedidos/:id_pedido/itens"}});
        // ID_API_RAVEX has to match the API row of the base fixture. The 44 comes back as
        // unidadeId in the order's body.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX) "
                            "VALUES (1, 'X', 7, 44)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (5, 'Varejo')"));
        // This is the only phone seeded for the customer, and it is reached through ID_ENTIDADE.
        // The reference point carries its digits alone: 6733214455.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (94001, 'Casa de Carnes Pantanal', "
                            "'(67) 3321-4455')"));
        // No partner id is seeded for the customer, its state or its city, so the first send has
        // to obtain all three. Street and number are separate columns here and leave as one text,
        // "Rua 14 de Julho, 3150"; the postal code leaves without its hyphen.
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, "
                            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, E_MAIL, ID_ENTIDADE, SEQUENCIAL_TIPO_CLIENTE, LATITUDE, "
                            "LONGITUDE) VALUES (4001, 'Casa de Carnes Pantanal', 'Casa de Carnes Pantanal Ltda', "
                            "'45.997.418/0001-53', '283104557', 'Rua 14 de Julho', '3150', 'Centro', 'Campo Grande', 'MS', "
                            "'79002-333', 'compras@pantanal.com.br', 94001, 5, '-20.4628', '-54.6158')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
                            "PESO_BRUTO, UNIDADE_MEDIDA_INDEA) VALUES (301, 1101, 'Picanha resfriada', 18.725, 19.105, 'KG')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
                            "PESO_BRUTO, UNIDADE_MEDIDA_INDEA) VALUES (302, 1205, 'Fraldinha', 20.5, 21.3, 'KG')"));
        // No delivery date is set, which is what makes estimativaEntrega null in the order's body.
        // The issue time of 09:30 is expected there unshifted, as 09:30 with a Z.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                            "SITUACAO, DATA_EMISSAO, OBSERVACAO) VALUES (9901, 7901, 1, 4001, 'F', TO_DATE('14/03/2026 "
                            "09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'Entregar pela manhã')"));
        // Two items of one product and one of another; weights in kilograms.
        const std::tuple<int, int, const char*, const char*> itens[] = {
            {99011, 301, "120.350", "64.90"}, {99012, 301, "80.125", "64.90"}, {99013, 302, "45.5", "39.37"}};
        // Quantity and price are written into the statement as number literals with a point, while
        // the two keys are bound. The amounts add up to 7810.715 + 5200.1125 + 1791.335 =
        // 14802.1625, sent as 14802.16.
        for (const auto& [item, produto, quantidade, valor] : itens)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                "QUANTIDADE, VALOR_UNITARIO) VALUES (:I, 9901, :P, ") +
                     QString::fromLatin1(quantidade) + QStringLiteral(", ") + QString::fromLatin1(valor) + u')',
                 params({{QStringLiteral("I"), item}, {QStringLiteral("P"), produto}}));

        service.on(QStringLiteral("POST"), QStringLiteral("/rv/token"),
                   [](const RecordedRequest&) { return FakeReply::json(R"({"access_token":"tk-rv","expires_in":7200})"); });
        // The four creating paths share one handler, which tries a stall, then the hook, then a
        // canned reply, then success. Only the last takes a number from the counter, so a stalled
        // or refused call leaves no gap in the ids. The path is captured by value because the
        // handler outlives the loop.
        for (const char* caminho : {"/rv/grupos", "/rv/pontos", "/rv/produtos", "/rv/pedidos"}) {
            const QString c = QString::fromLatin1(caminho);
            service.on(QStringLiteral("POST"), c, [this, c](const RecordedRequest&) {
                if (c == lento) return atrasada(1500);
                if (aoReceber) aoReceber(c);
                if (respostas.contains(c)) return respostas.value(c);
                // The partner's ids are numbers, sent as text.
                return FakeReply::json(QStringLiteral(R"({"success":true,"data":"%1"})").arg(880000 + ++criados).toUtf8());
            });
        }
        // The slash at the end keeps this handler to the paths below an order, that is, its items.
        // The types are swapped against the other replies: success is a text and data a bare
        // number.
        service.onPrefix(QStringLiteral("POST"), QStringLiteral("/rv/pedidos/"), [this](const RecordedRequest&) {
            return FakeReply::json(QStringLiteral(R"({"success":"true","data":%1})").arg(880000 + ++criados).toUtf8());
        });
        service.on(QStringLiteral("GET"), QStringLiteral("/rv/estados"), [](const RecordedRequest&) {
            return FakeReply::json(R"({"success":true,"data":[{"id":"UF-50","sigla":"MS"}]})");
        });
        // The city is given only to a request that carries the state id handed out by the lookup
        // above. A send that asked for the city before it had the state would get "not found".
        service.on(QStringLiteral("GET"), QStringLiteral("/rv/cidades"), [this](const RecordedRequest& r) {
            if (!cidadeExiste || r.queryValue(QStringLiteral("estadoId")) != u"UF-50")
                return FakeReply::json(R"({"success":false,"message":"Cidade não encontrada"})");
            return FakeReply::json(R"({"success":true,"data":[{"id":"CID-5002704"}]})");
        });
        // The window that janela() builds is given a company and a load but no order; the order's
        // number is handed over here.
        InsereClausulaIn(1, 9901);
    }

    // Joins the stored ids in the order group, state, city, customer, product 301, order. A null
    // adds nothing between its bars, so a send that stopped after the city reads
    // "880001|UF-50|CID-5002704|||". Product 302 is not part of the text.
    QString ids() {
        return value("SELECT (SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = 5) || '|' || "
                     "C.ID_UF_RAVEX || '|' || C.ID_CIDADE_RAVEX || '|' || C.ID_INTEGRACAO_RAVEX || '|' || "
                     "(SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 301) || '|' || "
                     "(SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9901) FROM ZELTA_FIN.CLIENTE C "
                     "WHERE C.CODIGO_CLIENTE = 4001")
            .toString();
    }

    QMap<QString, FakeReply> respostas;
    // Run by the partner on a request, before its reply is built.
    std::function<void(const QString& caminho)> aoReceber;
    bool cidadeExiste = true;
    // Shared by the creating paths and the items path. One more accepted call early in a send
    // moves every later id that the tests spell out.
    int criados = 0;
    // The path that stalls. Empty means none, since no path served is empty.
    QString lento;
};

// With a fresh counter the group becomes 880001, the customer's point 880002, the two products
// 880003 and 880004 and the order 880005. That last number then appears in the path of the items.
TEST_F(RavexPedidos, TheSendRegistersEachRecordOnceAndASecondRunSendsNothing) {
    auto j = janela();
    j->show();
    ui::performClick(j->btnEnviaPedidos);
    // Three items of two products give two product calls but three item calls: a product is
    // registered once however many items use it.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("POST /rv/token"), QStringLiteral("POST /rv/grupos"),
                                       QStringLiteral("GET /rv/estados"), QStringLiteral("GET /rv/cidades"),
                                       QStringLiteral("POST /rv/pontos"), QStringLiteral("POST /rv/produtos"),
                                       QStringLiteral("POST /rv/produtos"), QStringLiteral("POST /rv/pedidos"),
                                       QStringLiteral("POST /rv/pedidos/880005/itens"),
                                       QStringLiteral("POST /rv/pedidos/880005/itens"),
                                       QStringLiteral("POST /rv/pedidos/880005/itens")}))
        << j->memoRetorno->toPlainText().toStdString();
    // 880004 is absent because it went to product 302, which ids() does not read.
    EXPECT_EQ(ids(), QStringLiteral("880001|UF-50|CID-5002704|880002|880003|880005"));
    // The city goes into the URL encoded; the state found just before is used.
    const RecordedRequest cidade = service.requests().at(3);
    // queryValue gives the decoded name, so the raw query is checked as well: the space has to
    // travel as %20.
    EXPECT_EQ(cidade.queryValue(QStringLiteral("nome")), QStringLiteral("Campo Grande"));
    EXPECT_TRUE(cidade.rawQuery.contains("nome=Campo%20Grande")) << cidade.rawQuery.toStdString();
    EXPECT_EQ(cidade.header("Authorization"), QByteArray("Bearer tk-rv"));
    // Members in the partner's order; a missing date is null, weights and amounts with a point.
    EXPECT_EQ(corpoBruto(QStringLiteral("/rv/pedidos")),
              QByteArray(R"({"numero":"9901","estimativaEntrega":null,"dataPedido":"2026-03-14T09:30:00.000Z",)"
                         R"("pesoBruto":"200.48","pesoLiquido":"200.48","valorPedido":"14802.16",)"
                         R"("observacoes":"Entregar pela manhã","unidadeId":"44","pontoReferenciaId":"880002"})"));
    const QJsonObject ponto = QJsonDocument::fromJson(corpoBruto(QStringLiteral("/rv/pontos"))).object();
    EXPECT_EQ(ponto.value(QStringLiteral("endereco")).toString(), QStringLiteral("Rua 14 de Julho, 3150"));
    EXPECT_EQ(ponto.value(QStringLiteral("telefone")).toString(), QStringLiteral("6733214455"));
    EXPECT_EQ(ponto.value(QStringLiteral("cep")).toString(), QStringLiteral("79002333"));
    // The city and the group are sent by the partner's ids, not by name. Both have to be stored
    // before the point goes out, which is why the point follows them in the list of calls.
    EXPECT_EQ(ponto.value(QStringLiteral("cidadeId")).toString(), QStringLiteral("CID-5002704"));
    EXPECT_EQ(ponto.value(QStringLiteral("grupoReferenciaId")).toString(), QStringLiteral("880001"));
    EXPECT_EQ(value("SELECT SITUACAO_INTEGRACAO || '|' || SITUACAO_PEDIDO || '|' || NOME_ARQUIVO FROM "
                    "ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 9901").toString(),
              QStringLiteral("E|F|API"));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Pedido 9901 integrado com sucesso...")));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_ravex_pedidos.png")));

    // Dropping the recorded calls makes the empty list below speak for the second click alone. The
    // window is the same one, so its pane may still hold lines of the first run.
    service.clearRequests();
    ui::performClick(j->btnEnviaPedidos);
    EXPECT_TRUE(caminhos().isEmpty()) << caminhos().join(u',').toStdString();
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Cidade e Estado já parametrizados...")));
    // Still one row after two clicks: the repeated send adds no second record of the order.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_INTEGRACAO").toInt(), 1);
}

// A refused city lookup is reported but does not stop the send, unlike a refused product.
TEST_F(RavexPedidos, ACityNotFoundGoesOnWithoutItsId) {
    cidadeExiste = false;
    auto j = janela();
    ui::performClick(j->btnEnviaPedidos);
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Cidade não encontrada")));
    // toString() gives an empty text for an empty, a null and an absent member alike, so this
    // accepts any of the three.
    EXPECT_EQ(QJsonDocument::fromJson(corpoBruto(QStringLiteral("/rv/pontos"))).object().value(QStringLiteral("cidadeId")).toString(),
              QString());
    EXPECT_TRUE(caminhos().contains(QStringLiteral("POST /rv/pedidos")));
}

// A product reply the partner did not accept, or accepted without a usable
// id, stops the send before the order and stores nothing; the next run resumes.
TEST_F(RavexPedidos, AProductReplyWithoutAnAcceptedIdStopsTheSend) {
    // Each reply fails for one reason. The first has a good body and only its status differs, the
    // second has a usable id but says false, and the third says true but wraps the id in an
    // object.
    const std::pair<const char*, FakeReply> casos[] = {
        {"201", FakeReply::json(R"({"success":true,"data":"770001"})", 201)},
        {"success false", FakeReply::json(R"({"success":false,"data":"770001"})")},
        {"data object", FakeReply::json(R"({"success":true,"data":{"id":"770001"}})")},
        {"500", FakeReply::json(R"({"message":"erro interno"})", 500)}};
    for (const auto& [nome, resposta] : casos) {
        SCOPED_TRACE(nome);
        service.clearRequests();
        // The whole map is replaced, so one case's reply does not reach the next. Group, city and
        // point are registered during the first case; the later ones find those ids stored.
        respostas = {{QStringLiteral("/rv/produtos"), resposta}};
        // A new window for each case starts with its own pane, so the failure line found below
        // belongs to this case.
        auto j = janela();
        ui::performClick(j->btnEnviaPedidos);
        EXPECT_EQ(caminhos().last(), QStringLiteral("POST /rv/produtos"));
        EXPECT_TRUE(value("SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 301").isNull());
        EXPECT_TRUE(value("SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9901").isNull());
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Atenção! Falha no Envio do Produto - ")));
        // A step that returns false ends the send without a row of its own.
        EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Envio de Produto%'").toInt(), 0);
    }
    // The partner accepts again: the master data registered before is not sent twice.
    respostas.clear();
    service.clearRequests();
    auto j = janela();
    ui::performClick(j->btnEnviaPedidos);
    // The group's id was stored by the first case although that send failed later, and this run
    // builds on it.
    EXPECT_FALSE(caminhos().contains(QStringLiteral("POST /rv/grupos")));
    EXPECT_TRUE(caminhos().contains(QStringLiteral("POST /rv/pedidos")));
}

// The partner stalls on the reference point: the send ends there with the red
// line and its pending row; the customer keeps no id and nothing after it goes.
TEST_F(RavexPedidos, APartnerThatStallsEndsTheSendAndStoresNothing) {
    lento = QStringLiteral("/rv/pontos");
    auto j = janela();
    // Has to stay below the 1500 ms of the stalled reply. With the 3000 ms set by janela() the
    // late answer would arrive in time and count as a success.
    j->timeoutMs = 500;
    ui::performClick(j->btnEnviaPedidos);
    EXPECT_EQ(caminhos().last(), QStringLiteral("POST /rv/pontos"));
    // Each id is stored when its own step is answered, so group, state and city survive the stall;
    // customer, product and order stay empty.
    EXPECT_EQ(ids(), QStringLiteral("880001|UF-50|CID-5002704|||"));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - , verifique no console de integração")))
        << j->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Envio de Ponto de Referência Pendente%'")
                  .toInt(),
              1)
        << logRows().toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Envio de Ponto de Referência Concluído%'")
                  .toInt(),
              0);
}

} // namespace

// A second clerk, on a session of his own, registers the same record at the
// partner while this send's call is out: the id his session stored stays, this
// send's id is not written over it, and the clerk is told.
class RavexPedidosDuasEstacoes : public RavexPedidos {
protected:
    void SetUp() override {
        RavexPedidos::SetUp();
        // A connection of its own on the same database, so its update comes from outside the
        // session that is sending.
        outro = file.open(QStringLiteral("HCAMPOS"), 103);
        // Runs while the sender waits for its reply, which places the other session's write
        // between the sender's reading of the record and its storing of the id. Once durante is
        // empty it matches no path, and later calls pass untouched.
        aoReceber = [this](const QString& caminho) {
            if (caminho != durante) return;
            durante.clear();  // once: on the first record of that kind
            db::Params p;
            outro->execute(sqlOutro, p);
        };
    }
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro;
    QString durante, sqlOutro;
};

TEST_F(RavexPedidosDuasEstacoes, AnIdTheOtherSessionStoredMeanwhileIsKept) {
    struct Caso {
        const char* nome;
        const char* caminho;
        const char* outraSessao;
        const char* consulta;  // the record's id afterwards
    };
    // The ids of the other session look unlike the partner's 88xxxx numbers, so the value found
    // afterwards shows whose write stayed.
    const Caso casos[] = {
        {"produto", "/rv/produtos", "UPDATE ZELTA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = 'HC-301' WHERE SEQUENCIAL_PRODUTO = 301",
         "SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 301"},
        {"pedido", "/rv/pedidos", "UPDATE ZELTA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = '779901' WHERE SEQUENCIAL_PEDIDO = 9901",
         "SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9901"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are reset because the case before leaves ids in them, and a record that has
        // its id is not sent again. Without a call the hook would not run.
        exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = NULL"));
        durante = QString::fromLatin1(c.caminho);
        sqlOutro = QString::fromLatin1(c.outraSessao);
        auto j = janela();
        ui::performClick(j->btnEnviaPedidos);
        // Takes the text between the first pair of quotes in the statement: "... = 'HC-301' WHERE
        // ..." gives HC-301. A statement with an earlier quoted text would break this.
        const QString outroId = QString::fromLatin1(c.outraSessao).section(u'\'', 1, 1);
        EXPECT_EQ(value(QString::fromLatin1(c.consulta)).toString(), outroId) << j->memoRetorno->toPlainText().toStdString();
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("alterado por outro usuário")))
            << j->memoRetorno->toPlainText().toStdString();
        // The success line has to be missing in both cases, also when only a product was in
        // conflict and the order itself was not touched.
        EXPECT_FALSE(j->memoRetorno->toPlainText().contains(QStringLiteral("Pedido 9901 integrado com sucesso")));
    }
}
