// The reclassification webhook: when it posts, the document the API receives,
// and what the caller gets back.
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "platform/db/MemDataset.h"
#include "tests/integration/IntegracaoFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;

namespace {

// The same path is stubbed on every fake service. The refusal test stores only the base address
// plus "/api" as the URL, so the class under test has to append "/webhooks/reclassificacao" itself
// to reach this stub.
const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

// Gives each test an API that accepts by default, so a test that expects a failure or silence has
// to change the data or the address itself.
class Reclassificacao : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    }
    // The parameter order differs from Post_Reclassificacao, which takes the operation second and
    // the kind last; all are strings, so the compiler would not catch a swap. Each call builds a
    // new object, so nothing held in one carries over to the next post.
    QString posta(const QString& id, const QString& tipo, const QString& operacao = QStringLiteral("I")) {
        TReclassificacao reclassificacao;
        reclassificacao.setTimeouts(2000, 5000);
        return reclassificacao.Post_Reclassificacao(id, operacao, QStringLiteral("N"), tipo);
    }
    // A production order of reclassification 77 of product A into B (two lots
    // in warehouse 3) and into A again (dropped).
    void ordemProducao() {
        // The rows build on one another: item type 1, then material 501 that uses it, then
        // products 1 (A) and 2 (B) that both use the material.
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (1, 'X')"));
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, ID_TIPO_ITEM_EFD) VALUES (501, 1)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1, 'A', 501)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (2, 'B', 501)"));
        // The product on the order header is the origin, here A. OPERACAO 'C' is what makes the
        // order reportable: with 'P' the same order is not posted.
        exec(QStringLiteral("INSERT INTO ZELTA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, OPERACAO, DATA_CRIACAO, "
                            "SEQUENCIAL_PRODUTO) VALUES (77, 1, 'C', TO_DATE('03/02/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1)"));
        exec(QStringLiteral("INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (1, 77, 2)"));
        // This item points at product 1, the same as the header, so origin and destination
        // coincide and it must not reach the document.
        exec(QStringLiteral("INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (2, 77, 1)"));
        // Lots 1 and 2 belong to the item for B and are summed: quantity 2, weight 10.5 + 11.25 =
        // 21.75. Lot 3 hangs on the dropped item; if it leaked in, its 9.0 would show up in the
        // weight.
        for (const auto& [lote, item, peso] : {std::tuple{1, 1, 10.5}, std::tuple{2, 1, 11.25}, std::tuple{3, 2, 9.0}})
            exec(QStringLiteral("INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, PESO, CODIGO_ALMOXARIFADO) "
                                "VALUES (:l, :i, :p, 3)"),
                 params({{QStringLiteral("l"), lote}, {QStringLiteral("i"), item}, {QStringLiteral("p"), peso}}));
    }
    // A body that is not a JSON object comes back as an empty object, so a malformed document
    // shows up as missing values in the checks and not as a parse error.
    QJsonObject recebido() { return QJsonDocument::fromJson(service.lastRequest().body).object(); }
};

TEST_F(Reclassificacao, ProductionOrderDocumentKeepsItsShapeAndOrder) {
    ordemProducao();
    EXPECT_EQ(posta(QStringLiteral("77"), QStringLiteral("OP"), QStringLiteral("U")), QStringLiteral("OK"));
    // Stops the test here if nothing was posted, because the checks below read the last request.
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.lastRequest().method, QStringLiteral("POST"));   // always a POST
    // Compared as raw text because QJsonObject sorts its keys, so a parsed copy would lose the
    // order being tested. Operation 'U' becomes "update", and the id goes out as the number 77
    // while the inner document is "OP77".
    EXPECT_EQ(QString::fromUtf8(service.lastRequest().body),
              QStringLiteral(R"({"documento":"Reclassificacao","operacao":"update","id_integracao":77,"dados":)"
                             R"({"codigo_empresa":1,"data":"2026-02-03 08:30:00","documento":"OP77","itens":[)"
                             R"({"codigo_produto_origem":"A","codigo_almoxarifado_origem":3,"id_endereco_origem":" ",)"
                             R"("codigo_produto_destino":"B","codigo_almoxarifado_destino":3,"id_endereco_destino":" ",)"
                             R"("quantidade":2,"peso":21.75}]}})"));
    // The log names the change reported, under the document's id.
    EXPECT_EQ(logRows(), QStringLiteral("ALTERAÇÃO|77|Integração Concluida|0|NULL"));
}

TEST_F(Reclassificacao, NothingDueAnswersOkWithoutPosting) {
    ordemProducao();
    struct Caso {
        const char* nome;
        // preparo is SQL run just before the post; left empty, the order is posted as
        // ordemProducao built it.
        QString id, tipo, preparo;
    } casos[] = {
        {"unknown kind", QStringLiteral("77"), QStringLiteral("XX"), {}},
        {"not a reclassification order", QStringLiteral("77"), QStringLiteral("OP"),
         QStringLiteral("UPDATE ZELTA_PCP.TABELA_PCP SET OPERACAO = 'P'")},
        {"resource missing", QStringLiteral("77"), QStringLiteral("OP"),
         QStringLiteral("DELETE ZELTA_MAT.INTEGRACAO_RECURSO")},
        {"api without address", QStringLiteral("77"), QStringLiteral("OP"),
         QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL")},
    };
    for (const Caso& c : casos) {
        if (!c.preparo.isEmpty()) exec(c.preparo);
        EXPECT_EQ(posta(c.id, c.tipo), QStringLiteral("OK")) << c.nome;
    }
    // "OK" is also the answer to an accepted post, so the result alone cannot show that nothing
    // was sent. The request count and the empty log, taken after the loop, cover all the cases.
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(logRows(), QString());
}

TEST_F(Reclassificacao, HeaderWithoutItemsIsAFailureText) {
    ordemProducao();
    // Every item is its own origin: none is left.
    exec(QStringLiteral("UPDATE ZELTA_PCP.ITEM_TABELA_PCP SET SEQUENCIAL_PRODUTO = 1"));
    // Unlike the cases where nothing is due, a valid order left with no items returns a message
    // ending in the requested id, and still sends nothing.
    EXPECT_EQ(posta(QStringLiteral("77"), QStringLiteral("OP")),
              QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: 77"));
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(Reclassificacao, RefusalOfTheApiIsTheResultNotAnException) {
    ordemProducao();
    // Built before the URL changes below, so the test also requires the address to be read when
    // posting and not kept from construction.
    TReclassificacao reclassificacao;
    service.clearRequests();
    netdoubles::FakeService recusa;
    recusa.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"Erro","message":"Produto B bloqueado"})"));
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :u"),
         params({{QStringLiteral("u"), recusa.baseUrl() + QStringLiteral("/api")}}));
    // The caller gets the reply's message, not its status "Erro". Only the refusing service gives
    // this text, which also proves the post went to the new address.
    EXPECT_EQ(reclassificacao.Post_Reclassificacao(QStringLiteral("77"), QStringLiteral("D"), QStringLiteral("N"),
                                                   QStringLiteral("OP")),
              QStringLiteral("Produto B bloqueado"));
    // Pending until a later post of the same document and operation closes it.
    EXPECT_EQ(logRows(), QStringLiteral("EXCLUSÃO|77|Integração Concluida|0|NULL;EXCLUSÃO|77|Integração Pendente (Cliente)|1|NULL"));
}

// The demo load's billing: two orders on load 5001 make two header rows, only
// the first goes; boxes shipped as the product they were stocked as are left out.
TEST_F(Reclassificacao, DemoLoadBillingPostsItsReclassifiedBoxes) {
    carregaDemo(*host, QStringLiteral("01_empresas.sql"));
    carregaDemo(*host, QStringLiteral("04_gerenciador_edoc.sql"));
    carregaDemo(*host, QStringLiteral("15_reclassificacao.sql"));
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO) "
                        "VALUES (9199, 10, 5001, TRUNC(SYSDATE))"));
    // The number 9199 links the extra order, its item and its box, so the three inserts must
    // change together.
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                        "VALUES (9199, 9199, 9103)"));
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, "
                        "SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ALMOXARIFADO) VALUES (919901, 9199, 30, 9103, 910003, 3)"));

    // For kind "FAT" the id is a load number, and the document is named "ROM5001" where an order
    // gives "OP77".
    EXPECT_EQ(posta(QStringLiteral("5001"), QStringLiteral("FAT")), QStringLiteral("OK"));
    const QJsonObject documento = recebido();
    EXPECT_EQ(documento.value(QStringLiteral("operacao")).toString(), QStringLiteral("insert"));
    // Qt reports any JSON number as a double, so this rejects an id sent as quoted text or left
    // out.
    EXPECT_TRUE(documento.value(QStringLiteral("id_integracao")).isDouble());
    const QJsonObject dados = documento.value(QStringLiteral("dados")).toObject();
    EXPECT_EQ(dados.value(QStringLiteral("documento")).toString(), QStringLiteral("ROM5001"));
    EXPECT_EQ(dados.value(QStringLiteral("codigo_empresa")).toInt(), 10);
    // The earlier order's date: the first row by date.
    EXPECT_TRUE(dados.value(QStringLiteral("data")).toString().endsWith(QStringLiteral(" 00:00:00")));
    const QJsonArray itens = dados.value(QStringLiteral("itens")).toArray();
    // Must hold before first() is called, which is not valid on an empty array.
    ASSERT_EQ(itens.size(), 1);
    const QJsonObject item = itens.first().toObject();
    // Product codes travel as text even when they are all digits; toString() would return an empty
    // string for a JSON number.
    EXPECT_EQ(item.value(QStringLiteral("codigo_produto_origem")).toString(), QStringLiteral("10101"));
    EXPECT_EQ(item.value(QStringLiteral("codigo_produto_destino")).toString(), QStringLiteral("10102"));
    EXPECT_EQ(item.value(QStringLiteral("quantidade")).toInt(), 2);
    // 49.45 has no exact binary form, so the comparison allows for rounding in the sum.
    EXPECT_DOUBLE_EQ(item.value(QStringLiteral("peso")).toDouble(), 49.45);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|5001|Integração Concluida|0|NULL"));
}

// Needs no database or fake service: the converter works on the dataset's current row. Keys come
// out in lower case, in column order, and the column type decides how each value is written.
TEST(ReclassificacaoJson, RowConverterByColumnKind) {
    db::MemDataset dados;
    dados.addField(QStringLiteral("TEXTO"), db::FieldType::String);
    dados.addField(QStringLiteral("Numero"), db::FieldType::Float);
    dados.addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    dados.open();
    dados.append();
    dados.post();   // all empty
    // An empty column keeps its key: text becomes "", a number becomes 0, and only the date
    // becomes null.
    EXPECT_EQ(LinhaParaJson(dados), QStringLiteral(R"({"texto":"","numero":0,"data":null})"));
    // Reopens the row already posted, so the second conversion sees the same row with values.
    dados.edit();
    // The inner quotes must come out escaped, while the accented letter stays as it is.
    dados.fieldByName("TEXTO").setValue(QStringLiteral("Açougue \"Boi\""));
    dados.fieldByName("Numero").setValue(12.5);
    // Single-digit hour, minute and second check the zero padding: 9:05:07 must be written as
    // 09:05:07.
    dados.fieldByName("DATA").setValue(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
    dados.post();
    EXPECT_EQ(LinhaParaJson(dados),
              QStringLiteral(R"({"texto":"Açougue \"Boi\"","numero":12.5,"data":"2026-12-17 09:05:07"})"));

    // The blob column is left empty, so the exception must come from the column's type and not
    // from its content.
    db::MemDataset binario;
    binario.addField(QStringLiteral("ARQUIVO"), db::FieldType::Blob);
    binario.open();
    binario.append();
    binario.post();
    try {
        LinhaParaJson(binario);
        // Without this the test would pass when nothing is thrown, since the message is checked
        // only in the catch block.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot find type for field \"ARQUIVO\""));
    }
}

} // namespace
