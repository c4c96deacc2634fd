// The delivery-monitoring partner's billed trip of a load ("Envia" and
// "Cancela" under layout X): the trip, one delivery per order, each invoice
// under its own order's delivery and each item under its own invoice, sent
// once; the cancellation clears the ids so the next send registers a new trip.
#include "frame/U_ZELTA.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Decimal.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/LogPane.h"
#include "tests/integration/RavexFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QDir>
#include <functional>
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

// Sends and cancels load 6300 against a partner that remembers what it received, so a test can
// tell a record found again from one created twice. Trips, deliveries, invoices and items draw
// their ids from one counter, and each id becomes part of the path of the records below it. The
// delay members let the partner keep a record and answer only after the client's time limit, which
// is how a lost reply is staged. What the first run leaves in ENVIO_PENDENTE is then settled by a
// second run. The demo fixture at the end shares none of this data and scripts its own replies.
class RavexViagemFaturada : public RavexTest {
protected:
    void SetUp() override {
        RavexTest::SetUp();
        // The placeholders show the order a send has to follow: the trip's id is needed for a
        // delivery, the delivery's for an invoice, the invoice's for an item. Despite its name,
        // :id_integracao_ravex_pedido receives the customer's reference point, such as PT-4001.
        // The lookup by identifier has no placeholder; the load's number follows its final slash.
        insereRecursos(7, 90, {
            {"Authenticate", "token"},
            {"localizarViagemFaturadaIdentificador", "viagens/identificador/"},
            {"enviarViagemFaturada", "viagens"},
            {"localizarEntrega", "viagens/:id_viagem_monitoramento/entregas/ponto/:id_integracao_ravex_pedido"},
            {"enviarEntregas", "viagens/:id_viagem_monitoramento/entregas"},
            {"enviarNotasFiscais", "viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas"},
            {"enviarItensNotasFiscais",
             "viagens/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas/:id_integracao_monitoramento_nota/itens"},
            {"cancelarViagemFaturada", "viagens/:id_viagem_monitoramento/cancelar"}});
        // 3120 is expected twice in what is sent: as embarcadorId of the trip and as remetenteId
        // of an invoice.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX, "
                            "ID_EMBARCADOR_RAVEX) VALUES (1, 'X', 7, 44, 3120)"));
        // The owner's partner id fills both transportadoraId and cooperativaId of the trip.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, DESCRICAO, CNPJ_CPF, ID_INTEGRACAO_RAVEX) "
                            "VALUES (61, 'Rodoleve Transportes Ltda', '45997418000153', 'TR-3391')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_PROPRIETARIO, "
                            "ID_INTEGRACAO_RAVEX, ATIVO_INATIVO) VALUES (502, 'QRS1D23', 61, 'VE-5120', 'A')"));
        // The load starts without a trip id, so the first Envia has to look the trip up by 6300
        // and then create it.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_VEICULO, KM_FINAL, "
                            "STATUS_MONITORAMENTO, SITUACAO) VALUES (6300, 1, 502, 412.5, '0', 'F')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (5, 'Varejo')"));
        // The product already has its partner id, so no product call belongs to these sends. Its
        // gross weight matters for items that are not sold in kilograms.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
                            "ID_INTEGRACAO_RAVEX) VALUES (301, 1101, 'Picanha resfriada', 19.105, 'PR-11')"));
        // Two orders; the one loaded last is delivered first. The second customer is not registered at the partner.
        const std::tuple<int, const char*, const char*, int, const char*> clientes[] = {
            {4001, "Casa de Carnes Pantanal", "PT-4001", 1, "Campo Grande"}, {4002, "Empório Serra Azul", nullptr, 2, "Dourados"}};
        for (const auto& [cliente, nome, ponto, ordem, cidade] : clientes) {
            // The name is bound once and used for both name columns. A customer without a point
            // gets a real null instead of an empty text.
            exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CIDADE, UF, BAIRRO, "
                                "SEQUENCIAL_TIPO_CLIENTE, LATITUDE, LONGITUDE, ID_INTEGRACAO_RAVEX) VALUES (:C, :N, :N, :CI, "
                                "'MS', 'Centro', 5, '-20.4628', '-54.6158', :P)"),
                 params({{QStringLiteral("C"), cliente}, {QStringLiteral("N"), QString::fromUtf8(nome)},
                         {QStringLiteral("CI"), QString::fromUtf8(cidade)},
                         {QStringLiteral("P"), ponto ? QVariant(QString::fromLatin1(ponto)) : QVariant()}}));
            // All keys follow from the loading order: 1 gives order 9901, invoice 7701, document
            // 45101 and exit note 8801, and 2 gives 9902, 7702, 45102 and 8802. The tests use
            // these numbers directly.
            const int pedido = 9900 + ordem, nota = 7700 + ordem;
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                                "SITUACAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (:P, :P, 1, :C, 'F', 6300, :O)"),
                 params({{QStringLiteral("P"), pedido}, {QStringLiteral("C"), cliente}, {QStringLiteral("O"), ordem}}));
            // Both invoices have the same total, so the trip's value is 2 x 18452.37 = 36904.74.
            exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                                "SERIE, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, QUANTIDADE_VOLUMES) VALUES (:N, 1, 'A', :D, 1, "
                                "1250.375, 1198.125, 18452.37, 52)"),
                 params({{QStringLiteral("N"), nota}, {QStringLiteral("D"), 45100 + ordem}}));
            // This row ties an invoice to its load and its order, and so decides under which
            // delivery the invoice is sent.
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, "
                                "QUANTIDADE_VOLUMES) VALUES (:S, 1, :D, :N, 6300, :P, 'F', 1250.375, 1198.125, 18452.37, 52)"),
                 params({{QStringLiteral("S"), 8800 + ordem}, {QStringLiteral("D"), 45100 + ordem}, {QStringLiteral("N"), nota},
                         {QStringLiteral("P"), pedido}}));
        }
        // The first invoice: one item in kilograms, one in boxes.
        exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                            "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) VALUES "
                            "(66011, 7701, 1, '1101', 'Picanha resfriada', 'KG', 120.35, 64.9)"));
        // Three boxes of a product weighing 19.105 gross give 3 x 19.105 = 57.315. The 3 itself
        // would be the wrong weight to expect.
        exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                            "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) VALUES "
                            "(66012, 7701, 2, '1101', 'Picanha resfriada', 'CX', 3, 1239.95)"));
        exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                            "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) VALUES "
                            "(66021, 7702, 1, '1101', 'Picanha resfriada', 'KG', 80.125, 64.9)"));
        // The second invoice travels with a CT-e.
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, NUMERO_DOCUMENTO, SERIE, SITUACAO, DATA_EMISSAO, VALOR_TOTAL_CARGA) "
                            "VALUES (3301, 1207, 1, 'A', TO_DATE('15/03/2026 07:45:10', 'DD/MM/YYYY HH24:MI:SS'), 18452.37)"));
        // The link goes through exit note 8802, so only invoice 7702 of order 9902 is expected to
        // carry CT-e members.
        exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, "
                            "ID_CTE) VALUES (1, 1, 8802, 3301)"));

        service.on(QStringLiteral("POST"), QStringLiteral("/rv/token"),
                   [](const RecordedRequest&) { return FakeReply::json(R"({"access_token":"tk-rv","expires_in":7200})"); });
        // The partner's trips are found by the load's number.
        service.onPrefix(QStringLiteral("GET"), QStringLiteral("/rv/viagens"), [this](const RecordedRequest& r) {
            const QString prefixo = QStringLiteral("/rv/viagens/identificador/");
            if (r.path.startsWith(prefixo)) {
                // What follows the prefix is the load's number. An unknown load yields an empty id
                // and is answered with success false.
                const QString id = viagens.value(r.path.mid(prefixo.size()));
                if (id.isEmpty()) return FakeReply::json(R"({"success":false,"message":"Viagem não encontrada"})");
                return FakeReply::json(
                    QStringLiteral(R"({"success":true,"data":{"id":%1,"identificador":"%2","situacao":"PLANEJADA"}})")
                        .arg(id, r.path.mid(prefixo.size()))
                        .toUtf8());
            }
            // A delivery is found by its trip and reference point.
            const qsizetype ponto = r.path.indexOf(u"/entregas/ponto/");
            if (ponto >= 0) {
                // 16 is the length of "/entregas/ponto/", so the rest is the reference point. For
                // a customer without one the rest is empty, and a delivery stored under the empty
                // key is still found.
                const QString id = entregas.value(r.path.mid(ponto + 16));
                if (!id.isEmpty())
                    return FakeReply::json(QStringLiteral(R"({"success":true,"data":{"id":%1}})").arg(id).toUtf8());
            }
            // An unknown delivery is answered with success and an empty list, while an unknown
            // trip gets success false. The send has to read both as "not there".
            return FakeReply::json(R"({"success":true,"data":[]})");
        });
        service.onPrefix(QStringLiteral("POST"), QStringLiteral("/rv/viagens"), [this](const RecordedRequest& r) {
            // A scripted refusal returns before anything is counted or kept, so the trip accepted
            // later still gets 550001. The exact comparison spares deliveries, invoices and items.
            if (r.path == u"/rv/viagens" && !respostaViagem.isEmpty()) return FakeReply::json(respostaViagem);
            // An invoice is known by its number and series under its delivery, an
            // item by its sequence and reference under its invoice: one sent again
            // gets the id the partner holds.
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            // Stays empty for trips and deliveries. Those are created anew by each POST, so
            // avoiding a second one is up to the sender's lookup.
            QString registro;
            if (r.path.endsWith(u"/notas"))
                registro = r.path + u'|' + corpo.value(QStringLiteral("numero")).toString() + u'|' +
                           corpo.value(QStringLiteral("serie")).toString();
            if (r.path.endsWith(u"/itens"))
                registro = r.path + u'|' + corpo.value(QStringLiteral("sequencia")).toString() + u'|' +
                           corpo.value(QStringLiteral("referenciaItem")).toString();
            // A known invoice or item gets the id it already has, at once: this return comes
            // before the counter and before any delay.
            if (!registro.isEmpty() && registros.contains(registro))
                return FakeReply::json(QStringLiteral(R"({"success":true,"data":"%1"})").arg(registros.value(registro)).toUtf8());
            // One counter for all four kinds, so an id also tells the position of the record among
            // those created.
            const QString id = QString::number(550000 + ++criados);
            if (!registro.isEmpty()) {
                // Kept before the delay below. That order makes a lost reply: the partner has the
                // invoice although the client has stopped waiting.
                registros.insert(registro, id);
                if (r.path.endsWith(u"/notas") && atrasoNotaMs > 0) QThread::msleep(atrasoNotaMs);
            }
            if (r.path == u"/rv/viagens") {
                // Keyed by the load's number, so a second trip for the same load would take the
                // place of the first and the size would stay 1. To notice a duplicate, a test has
                // to compare the id or count the calls.
                viagens.insert(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("identificador")).toString(), id);
                // The trip is kept, and the reply comes after the client gave up.
                if (atrasoViagemMs > 0) QThread::msleep(atrasoViagemMs);
            }
            // The paths of invoices and items also contain "/entregas" but end differently, so
            // only a new delivery gets here. It is kept before the delay, like a trip.
            if (r.path.endsWith(u"/entregas")) {
                entregas.insert(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("pontoReferenciaId")).toString(), id);
                if (atrasoEntregaMs > 0) QThread::msleep(atrasoEntregaMs);
            }
            return FakeReply::json(QStringLiteral(R"({"success":true,"data":"%1"})").arg(id).toUtf8());
        });
        service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/rv/viagens"), [this](const RecordedRequest&) {
            // The hook is taken out of the member before it is called, so a second cancellation in
            // the same test does not run it again. It finishes before the reply is built.
            if (aoCancelar) std::exchange(aoCancelar, nullptr)();
            if (atrasoCancelaMs > 0) QThread::msleep(atrasoCancelaMs);
            return FakeReply::json(R"({"success":true,"data":null})");
        });
    }

    // The eight ids stand in the order a full first send creates them: trip, delivery of 9902,
    // delivery of 9901, invoice 7701 with its two items, invoice 7702 with its one. A complete
    // send therefore reads as rising numbers, and an id not stored leaves nothing between its
    // bars.
    QString ids() {
        return value("SELECT (SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6300) || '|' || "
                     "(SELECT ID_ENTREGA_MONITORAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9902) || '|' || "
                     "(SELECT ID_ENTREGA_MONITORAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9901) || '|' || "
                     "(SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7701) || '|' || "
                     "(SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 66011) || '|' || "
                     "(SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 66012) || '|' || "
                     "(SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7702) || '|' || "
                     "(SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 66021) FROM DUAL")
            .toString();
    }

    // One Envia within a time limit the stalled replies outlast; the pane's text.
    QString enviaComPrazoCurto() {
        // Each call opens a window of its own. The 400 ms have to stay below the 900 ms the tests
        // use as delay, and above what the partner needs for an undelayed reply.
        auto j = janela(6300);
        j->timeoutMs = 400;
        ui::performClick(j->btn_Envia);
        return j->memoRetorno->toPlainText();
    }

    // Empty means the partner behaves normally; any other text is sent back as the answer to a new
    // trip.
    QByteArray respostaViagem;
    int criados = 0;
    // The trips the partner holds, by the load's number.
    QMap<QString, QString> viagens;
    // This delay and those for deliveries and invoices start after the record is kept, so they
    // lose the reply and not the request. Zero turns one off.
    int atrasoViagemMs = 0;
    // The deliveries it holds, by reference point.
    QMap<QString, QString> entregas;
    int atrasoEntregaMs = 0;
    // A cancellation removes nothing from the maps; the delay only holds back its answer.
    int atrasoCancelaMs = 0;
    // Run once on the next cancellation, before its reply is built.
    std::function<void()> aoCancelar;
    // The invoices and items it holds, by where and what they are.
    QMap<QString, QString> registros;
    int atrasoNotaMs = 0;
};

// The load goes through its whole life in one window: a full send, a repeated send that creates
// nothing, and a cancellation. Each part relies on the ids the one before left in the database.
TEST_F(RavexViagemFaturada, TheSendRegistersTheTripOnceAndTheCancelClearsIt) {
    auto j = janela(6300);
    j->show();
    ui::performClick(j->btn_Envia);
    const QString pane = j->memoRetorno->toPlainText();
    // The first delivery lookup ends in an empty point because customer 4002 is not registered.
    // Deliveries go from the last loaded order to the first, while invoices go the other way
    // round: 7701 under delivery 550003 comes before 7702 under 550002.
    EXPECT_EQ(caminhos(),
              QStringList({QStringLiteral("POST /rv/token"), QStringLiteral("GET /rv/viagens/identificador/6300"),
                           QStringLiteral("POST /rv/viagens"), QStringLiteral("GET /rv/viagens/550001/entregas/ponto/"),
                           QStringLiteral("POST /rv/viagens/550001/entregas"),
                           QStringLiteral("GET /rv/viagens/550001/entregas/ponto/PT-4001"),
                           QStringLiteral("POST /rv/viagens/550001/entregas"),
                           QStringLiteral("POST /rv/viagens/550001/entregas/550003/notas"),
                           QStringLiteral("POST /rv/viagens/550001/entregas/550003/notas/550004/itens"),
                           QStringLiteral("POST /rv/viagens/550001/entregas/550003/notas/550004/itens"),
                           QStringLiteral("POST /rv/viagens/550001/entregas/550002/notas"),
                           QStringLiteral("POST /rv/viagens/550001/entregas/550002/notas/550007/itens")}))
        << pane.toStdString();
    EXPECT_EQ(ids(), QStringLiteral("550001|550002|550003|550004|550005|550006|550007|550008"));
    EXPECT_TRUE(pane.contains(QStringLiteral("Viagem Faturada não encontrada")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Notas Fiscal Concluída")));

    const QJsonObject viagem = corpoJson(QStringLiteral("/rv/viagens"));
    EXPECT_EQ(viagem.value(QStringLiteral("identificador")).toString(), QStringLiteral("6300"));
    EXPECT_EQ(viagem.value(QStringLiteral("valor")).toString(), QStringLiteral("36904.74"));
    EXPECT_EQ(viagem.value(QStringLiteral("embarcadorId")).toString(), QStringLiteral("3120"));
    EXPECT_EQ(viagem.value(QStringLiteral("transportadoraId")).toString(), QStringLiteral("TR-3391"));
    EXPECT_EQ(viagem.value(QStringLiteral("cooperativaId")).toString(), QStringLiteral("TR-3391"));
    EXPECT_EQ(viagem.value(QStringLiteral("veiculoId")).toString(), QStringLiteral("VE-5120"));
    // Compared as a JSON value, so the type counts: the text "true" would not pass.
    EXPECT_EQ(viagem.value(QStringLiteral("computarIndicador")), QJsonValue(true));
    // The deliveries: the last loaded first, an unregistered customer with an empty point.
    const QJsonObject entrega = corpoJson(QStringLiteral("/rv/viagens/550001/entregas"));
    // corpoJson reads the first request to the path, which is the delivery of order 9902.
    EXPECT_EQ(entrega.value(QStringLiteral("sequencia")).toString(), QStringLiteral("1"));
    EXPECT_EQ(entrega.value(QStringLiteral("pontoReferenciaId")).toString(), QString());
    EXPECT_EQ(entrega.value(QStringLiteral("cidade")).toString(), QStringLiteral("Dourados/MS"));
    EXPECT_TRUE(entrega.value(QStringLiteral("agendamentoDataHora")).isNull());
    // This one has to be the number 0, where the sequence above is expected as text.
    EXPECT_EQ(entrega.value(QStringLiteral("cubagem")), QJsonValue(0));
    // Only the invoice with a CT-e carries its members.
    const QJsonObject semCte = corpoJson(QStringLiteral("/rv/viagens/550001/entregas/550003/notas"));
    EXPECT_FALSE(semCte.contains(QStringLiteral("numeroCte")));
    // numeroPedido carries the partner's id of the delivery, 550003, and not the order's own
    // number 9901.
    EXPECT_EQ(semCte.value(QStringLiteral("numeroPedido")).toString(), QStringLiteral("550003"));
    EXPECT_EQ(semCte.value(QStringLiteral("remetenteId")).toString(), QStringLiteral("3120"));
    const QJsonObject comCte = corpoJson(QStringLiteral("/rv/viagens/550001/entregas/550002/notas"));
    EXPECT_EQ(comCte.value(QStringLiteral("numeroCte")).toString(), QStringLiteral("1207"));
    // The CT-e's issue time of 07:45:10 is sent as it is stored, without a shift of time zone.
    EXPECT_EQ(comCte.value(QStringLiteral("dataEmissaoCte")).toString(), QStringLiteral("2026-03-15T07:45:10.000Z"));
    EXPECT_EQ(comCte.value(QStringLiteral("valorCte")).toString(), QStringLiteral("18452.37"));
    // A kilogram item weighs its quantity; a box weighs its quantity times the product's gross weight.
    QList<QJsonObject> itens;
    // 550004 is the id of invoice 7701, so the list holds its two items in the order sent:
    // kilograms first, then boxes.
    for (const RecordedRequest& r : service.requests())
        if (r.path.endsWith(u"/550004/itens")) itens << QJsonDocument::fromJson(r.body).object();
    // A fatal check, because the lines below index the list and would read past its end.
    ASSERT_EQ(itens.size(), 2);
    // Parsed and written again with three places, so the comparison does not depend on how many
    // decimals the text was sent with.
    EXPECT_EQ(core::Decimal::parse(itens[0].value(QStringLiteral("pesoBruto")).toString()).toString(3), QStringLiteral("120.350"));
    EXPECT_EQ(core::Decimal::parse(itens[1].value(QStringLiteral("pesoBruto")).toString()).toString(3), QStringLiteral("57.315"));
    EXPECT_EQ(itens[1].value(QStringLiteral("produtoId")).toString(), QStringLiteral("PR-11"));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_ravex_viagem.png")));

    // A second send only looks up: every record has its id.
    service.clearRequests();
    ui::performClick(j->btn_Envia);
    // Only creating calls under the trips are ruled out. Lookups and a token request may still
    // appear in this run.
    for (const QString& c : caminhos()) EXPECT_FALSE(c.startsWith(u"POST /rv/viagens")) << c.toStdString();
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Viagem já está integrado com Ravex")));

    // A cancelled NF-e keeps its id; everything else of the trip is cleared.
    exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 7702"));
    service.clearRequests();
    ScriptedDialogs dialogos;
    // The answer has to be queued before the click, since the question comes up while the click is
    // being handled.
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    // The list is compared whole: the cancellation goes out once, and no lookup or further token
    // request goes with it.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("PUT /rv/viagens/550001/cancelar")}));
    EXPECT_EQ(service.requests().value(0).body, QByteArray(R"({"motivoId":20020})"));
    // The trip, both deliveries, invoice 7701 and its items are emptied. Item 66021 keeps its id
    // together with the cancelled invoice it belongs to.
    EXPECT_EQ(ids(), QStringLiteral("||||||550007|550008"));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Viagem Faturada cancelada com sucesso")));
    dialogos.verify();
}

// A trip the partner refuses is written in red; no delivery or invoice goes, and the next run sends the trip again.
TEST_F(RavexViagemFaturada, ARefusedTripSendsNoDelivery) {
    respostaViagem = R"({"success":false,"message":"Veículo inválido"})";
    auto j = janela(6300);
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(caminhos().last(), QStringLiteral("POST /rv/viagens"));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Veículo inválido")));
    // Seven bars with nothing between them: none of the eight ids was stored.
    EXPECT_EQ(ids(), QStringLiteral("|||||||"));
    respostaViagem.clear();
    service.clearRequests();
    ui::performClick(j->btn_Envia);
    EXPECT_TRUE(caminhos().contains(QStringLiteral("POST /rv/viagens")));
    // The first number of the counter, since the refused attempt took none.
    EXPECT_EQ(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO").toString(), QStringLiteral("550001"));
}

// A trip already registered whose second order has no delivery: only that
// delivery goes, then the invoices without ids.
TEST_F(RavexViagemFaturada, AMissingDeliveryIsSentUnderTheRegisteredTrip) {
    // The ids seeded here lie outside the 55xxxx range, so any id from that range was created by
    // this run. Order 9902 is complete down to its item, which leaves order 9901 with its
    // delivery, its invoice and two items.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 440001"));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'EN-1' WHERE SEQUENCIAL_PEDIDO = 9902"));
    exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = 'NF-2' WHERE ID_NOTA_FISCAL = 7702"));
    exec(QStringLiteral("UPDATE ZELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 'IT-2' WHERE ID_NOTA_FISCAL = 7702"));
    auto j = janela(6300);
    ui::performClick(j->btn_Envia);
    // Token requests and lookups are filtered out; what remains is what the send created, in
    // order.
    QStringList envios;
    for (const QString& c : caminhos())
        if (c.startsWith(u"POST /rv/viagens")) envios << c;
    // The new delivery takes 550001 and its invoice 550002, while the path keeps the trip 440001
    // that was already stored.
    EXPECT_EQ(envios, QStringList({QStringLiteral("POST /rv/viagens/440001/entregas"),
                                   QStringLiteral("POST /rv/viagens/440001/entregas/550001/notas"),
                                   QStringLiteral("POST /rv/viagens/440001/entregas/550001/notas/550002/itens"),
                                   QStringLiteral("POST /rv/viagens/440001/entregas/550001/notas/550002/itens")}))
        << j->memoRetorno->toPlainText().toStdString();
    const QString pane = j->memoRetorno->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("Viagem já está integrado com Ravex")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Entrega do pedido: 9902 já está integrado com Ravex")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Nota Fiscal Documento: 45102 Série: 1 já está integrado com Ravex")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Item Nota Fiscal: 66021 já está integrado com Ravex")));
}

// The trip through every outcome of its first send, then the clerk's next
// Envia: the partner holds one trip and the load records it. A trip the
// partner may hold stays marked; the next run's lookup by the load's number
// finds it and records it instead of sending another.
TEST_F(RavexViagemFaturada, TheTripIsRegisteredOnceWhateverTheFirstSendMet) {
    // One row describes an outcome of the first send: prepara stages it, recebida says that the
    // partner ends up holding the trip, and marcada that the load has a pending mark left. The
    // checks of both runs are derived from these two flags.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool recebida, marcada;
        const char* texto;
    };
    // Lets the partner accept the trip but makes the storing of its id fail as a locked row would.
    // The trigger ignores updates to null, so clearing the id is still possible. The quoted name
    // is a single identifier with a dot in it, as the embedded database holds the table.
    const char* kTrava = "CREATE TRIGGER TRAVA_ROMANEIO BEFORE UPDATE OF ID_VIAGEM_MONITORAMENTO ON \"ZELTA_VEN.ROMANEIO\" "
                         "WHEN NEW.ID_VIAGEM_MONITORAMENTO IS NOT NULL BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy "
                         "and acquire with NOWAIT specified or timeout expired'); END";
    // "Reply lost" and "record failed" fail at different points, yet leave the same state: a trip
    // at the partner, no id on the load and one mark. That is why both are settled in the same way
    // by the next run.
    const Caso casos[] = {
        {"accepted", [] {}, true, false, "Viagem Faturada enviada com sucesso"},
        {"refused", [this] { respostaViagem = R"({"success":false,"message":"Veículo inválido"})"; }, false, false,
         "Veículo inválido"},
        {"reply lost", [this] { atrasoViagemMs = 900; }, true, true,
         "O envio da viagem faturada do romaneio 6300 pode ter sido recebido, mas a resposta não chegou."},
        {"record failed", [&] { ASSERT_EQ(db.execNativo(kTrava), QString()); }, true, true,
         "O envio da viagem faturada do romaneio 6300 foi aceito, mas o retorno não pôde ser gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a load with no ids. Without this the trip of the case before would
        // count as already sent, and the outcome under test would not come up.
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL"));
        exec(QStringLiteral("UPDATE ZELTA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL"));
        // Only the trips are forgotten. The deliveries stay with the partner, and as they are
        // looked up by reference point alone, later cases find those of the first.
        viagens.clear();
        service.clearRequests();
        // An ASSERT that fails inside prepara leaves only that function; the case itself goes on
        // and fails in the checks below.
        c.prepara();
        QString trip;
        {
            auto j = janela(6300);
            j->timeoutMs = 400;
            ui::performClick(j->btn_Envia);
            const QString pane = j->memoRetorno->toPlainText();
            EXPECT_TRUE(pane.contains(QString::fromUtf8(c.texto))) << pane.toStdString();
            EXPECT_EQ(viagens.size(), c.recebida ? 1 : 0);
            // Kept for the second run, which has to record this very id. It is empty when the trip
            // was refused.
            trip = viagens.value(QStringLiteral("6300"));
            // NVL turns a missing id into 0, so one comparison covers both results: the trip's id
            // after a clean acceptance, and 0 after a refusal, a lost reply or a failed write.
            EXPECT_EQ(value("SELECT NVL(ID_VIAGEM_MONITORAMENTO, 0) FROM ZELTA_VEN.ROMANEIO").toString(),
                      c.recebida && !c.marcada ? trip : QStringLiteral("0"));
            EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), c.marcada ? 1 : 0);
            // Nothing goes under a trip the load has not recorded.
            if (c.marcada) {
                for (const QString& p : caminhos()) EXPECT_FALSE(p.contains(u"/entregas")) << p.toStdString();
            }
        }
        // Has to happen before the second run, or the write of the id would fail again. IF EXISTS
        // is needed because only one case creates the trigger.
        db.execNativo("DROP TRIGGER IF EXISTS TRAVA_ROMANEIO");
        respostaViagem.clear();
        atrasoViagemMs = 0;
        service.clearRequests();
        // A new window has the 3000 ms limit again and an empty pane, so its text tells of this
        // run alone.
        auto j = janela(6300);
        ui::performClick(j->btn_Envia);
        const QString pane = j->memoRetorno->toPlainText();
        EXPECT_EQ(viagens.size(), 1) << pane.toStdString();
        EXPECT_EQ(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO").toString(), viagens.value(QStringLiteral("6300")))
            << pane.toStdString();
        EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), 0);
        // Zero calls when the partner already held the trip, whether the load had recorded it or
        // the lookup found it. Only after the refusal does the trip go out again.
        EXPECT_EQ(caminhos().count(QStringLiteral("POST /rv/viagens")), c.recebida ? 0 : 1) << pane.toStdString();
        if (c.marcada) {
            // The same id as after the first run. This is what rules out a replaced trip, which
            // the size of the map would not show.
            EXPECT_EQ(viagens.value(QStringLiteral("6300")), trip);
            EXPECT_TRUE(pane.contains(QStringLiteral("O envio da viagem faturada do romaneio 6300 pendente registrado: ") + trip)) << pane.toStdString();
        }
        EXPECT_TRUE(pane.contains(QStringLiteral("Notas Fiscal Concluída"))) << pane.toStdString();
    }
}

// A delivery whose reply was lost stays owed; the next run's lookup of the
// delivery finds it at the partner and records it instead of sending another.
TEST_F(RavexViagemFaturada, ADeliveryWhoseReplyWasLostIsTakenFromThePartnersLookup) {
    // Trips are not delayed, so the first run stores trip 550001 and loses the reply to the first
    // delivery, that of order 9902.
    atrasoEntregaMs = 900;
    const QString primeira = enviaComPrazoCurto();
    EXPECT_TRUE(primeira.contains(QStringLiteral("O envio da entrega do pedido 9902 pode ter sido recebido, mas a resposta não "
                                                 "chegou.")))
        << primeira.toStdString();
    // One delivery means the send stopped there and did not try the other order. The check is
    // fatal because the next line reads the first entry.
    ASSERT_EQ(entregas.size(), 1);
    const QString entrega = entregas.first();
    // The mark is found by the name of the operation and the number of the order, so it belongs to
    // this delivery and no other.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = 'enviarEntregas' AND CHAVE = '9902'").toInt(),
              1);
    atrasoEntregaMs = 0;
    service.clearRequests();
    auto j = janela(6300);
    ui::performClick(j->btn_Envia);
    const QString pane = j->memoRetorno->toPlainText();
    EXPECT_EQ(entregas.size(), 2) << "the other order's delivery goes as new";
    // Order 9902's customer has no reference point, so the lookup is made with an empty one and
    // still leads to the delivery kept in the first run.
    EXPECT_EQ(value("SELECT ID_ENTREGA_MONITORAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9902").toString(), entrega)
        << pane.toStdString();
    // The single call is for order 9901; the delivery of 9902 was found and not sent.
    EXPECT_EQ(caminhos().count(QStringLiteral("POST /rv/viagens/550001/entregas")), 1) << pane.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), 0);
    EXPECT_TRUE(pane.contains(QStringLiteral("Notas Fiscal Concluída"))) << pane.toStdString();
}

// An invoice whose reply was lost stays owed with its body; the next run sends
// that very body, which the partner knows by its number and series, records
// the id it holds and sends its items once.
TEST_F(RavexViagemFaturada, AnInvoiceWhoseReplyWasLostIsSentAgainAsTheSameInvoice) {
    // The trip and both deliveries are answered in time and take 550001 to 550003. The invoice of
    // order 9901 is kept as 550004, but its reply comes too late.
    atrasoNotaMs = 900;
    const QString primeira = enviaComPrazoCurto();
    EXPECT_TRUE(primeira.contains(QStringLiteral("O envio da nota fiscal 45101 pode ter sido recebido, mas a resposta não chegou.")))
        << primeira.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = 'enviarNotasFiscais' AND CHAVE = '7701'").toInt(),
              1);
    // Read before the recorded requests are cleared, because the comparison below needs the bytes
    // of the first attempt.
    const QByteArray primeiro = corpoBruto(QStringLiteral("/rv/viagens/550001/entregas/550003/notas"));
    // Needed for the other invoice: it is new to the partner and would be delayed as well, while
    // the repeated one is answered at once in any case.
    atrasoNotaMs = 0;
    service.clearRequests();
    auto j = janela(6300);
    ui::performClick(j->btn_Envia);
    const QString pane = j->memoRetorno->toPlainText();
    // Compared byte by byte, so a body built again with another order of members or another number
    // format would fail.
    EXPECT_EQ(corpoBruto(QStringLiteral("/rv/viagens/550001/entregas/550003/notas")), primeiro);
    EXPECT_EQ(value("SELECT ID_INTEGRACAO_MONITORAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7701").toString(),
              QStringLiteral("550004"))
        << pane.toStdString();
    // One call for each of the invoice's two items. None had gone in the first run, as an item's
    // path needs the invoice's id.
    EXPECT_EQ(caminhos().count(QStringLiteral("POST /rv/viagens/550001/entregas/550003/notas/550004/itens")), 2) << pane.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE").toInt(), 0);
    EXPECT_TRUE(pane.contains(QStringLiteral("Notas Fiscal Concluída"))) << pane.toStdString();
}

// A cancellation whose reply was lost leaves the trip's ids and tells the clerk
// so; the next Cancela sends the same cancellation of the same trip.
TEST_F(RavexViagemFaturada, ACancelWhoseReplyWasLostKeepsTheIdsUntilTheNextCancela) {
    // Trip and delivery are seeded directly, so the test starts at the cancellation and needs no
    // send before it.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 440001"));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'EN-1' WHERE SEQUENCIAL_PEDIDO = 9902"));
    atrasoCancelaMs = 900;
    auto j = janela(6300);
    j->timeoutMs = 400;
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("O cancelamento da viagem faturada do romaneio 6300 pode ter sido recebido, mas a resposta não chegou.")))
        << j->memoRetorno->toPlainText().toStdString();
    // After a lost answer the load still names its trip. The next cancellation takes its path from
    // this id.
    EXPECT_EQ(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO").toString(), QStringLiteral("440001"));

    atrasoCancelaMs = 0;
    // The same window is used again, so its short limit has to be raised by hand.
    j->timeoutMs = 3000;
    // The question comes with each click, so it needs a second scripted answer.
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    // The requests were not cleared in between: two calls with the same path, one for each click.
    EXPECT_EQ(caminhos().count(QStringLiteral("PUT /rv/viagens/440001/cancelar")), 2);
    EXPECT_TRUE(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO").isNull());
    EXPECT_TRUE(value("SELECT ID_ENTREGA_MONITORAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9902").isNull());
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Viagem Faturada cancelada com sucesso")));
    dialogos.verify();
}

// While clerk A's cancellation of trip 440001 is out, clerk B, on a session of
// his own, cancels it himself and registers trip 440002 for the load with its
// delivery. A's answer clears none of B's trip's ids, and A is told.
TEST_F(RavexViagemFaturada, ACancelClearsNoTripTheOtherClerkRegisteredMeanwhile) {
    // Declared before the hook that refers to it, and alive until the test ends, so the reference
    // is valid when the partner runs the hook.
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 440001"));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'EN-1' WHERE SEQUENCIAL_PEDIDO = 9902"));
    // Runs inside the partner's handling of the PUT, after the path with 440001 was sent and
    // before the answer. When the answer arrives, the load already names trip 440002.
    aoCancelar = [&outro] {
        db::Params p;
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 440002 WHERE SEQUENCIAL_ROMANEIO = 6300"), p);
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'EN-2' WHERE SEQUENCIAL_PEDIDO = 9902"), p);
    };
    auto j = janela(6300);
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    // The cancellation that went out names the trip read before the call, not the one the load has
    // by the time of the answer.
    EXPECT_EQ(caminhos().count(QStringLiteral("PUT /rv/viagens/440001/cancelar")), 1);
    EXPECT_EQ(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO").toString(), QStringLiteral("440002"));
    // The delivery is checked as well as the trip, because a cancellation normally clears both.
    // EN-2 belongs to trip 440002 and has to stay.
    EXPECT_EQ(value("SELECT ID_ENTREGA_MONITORAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9902").toString(),
              QStringLiteral("EN-2"));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("alterado por outro usuário")))
        << j->memoRetorno->toPlainText().toStdString();
    EXPECT_FALSE(j->memoRetorno->toPlainText().contains(QStringLiteral("Viagem Faturada cancelada com sucesso")));
    dialogos.verify();
}

// A load without a trip is not cancelled at the partner: no call goes with an empty id.
TEST_F(RavexViagemFaturada, ALoadWithoutTripIsNotCancelled) {
    auto j = janela(6300);
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    // Looks for PUT calls only, since a token request would do no harm here.
    for (const QString& c : caminhos()) EXPECT_FALSE(c.startsWith(u"PUT")) << c.toStdString();
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(
        QStringLiteral("Atenção! A carga não possui viagem faturada integrada com Ravex.")));
    dialogos.verify();
}

// A transshipment or a load with a returned invoice is no billed trip: nothing goes.
TEST_F(RavexViagemFaturada, ALoadThatIsNoBilledTripIsRefused) {
    // Exit note 8801 belongs to the first of the two invoices. One returned invoice is enough to
    // refuse the whole load.
    exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR) "
                        "VALUES (1, 8801, 4001)"));
    auto j = janela(6300);
    ui::performClick(j->btn_Envia);
    // The token request shows that the load is checked only after authentication, and that not
    // even the lookup of the trip follows.
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("POST /rv/token")}));
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("não é uma viagem faturada")));
}

// Built on the plain integration fixture, so load 6300 and API row 7 of the tests above do not
// exist here.
class RavexDemo : public IntegracaoTest {};

// The demo's billed load of layout X: as shipped the partner has no password;
// pointed at the partner's double, its vehicle and then its trip are registered.
TEST_F(RavexDemo, TheBilledLoadRegistersItsVehicleAndItsTrip) {
    // Both tables are emptied before the scripts run, so the API and the resources found
    // afterwards come from the demo alone.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    // The scripts run sorted by file name, which lets one build on the rows of those before it.
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSqlFile(db.connection(), QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    std::unique_ptr<ui::Form> f(monitoramento::CriaJanelaMonitoramentoViagens(nullptr, 21, 5176, false));
    // Borrowed from f, which owns the form; the pointer is valid only as long as f lives.
    auto* j = static_cast<TF_IntegracaoMonitoramentoViagens*>(f.get());
    j->timeoutMs = 3000;
    j->FormShow(nullptr);
    // FormShow has filled these from the demo's data: nothing in the test sets the API's id or the
    // plate.
    EXPECT_EQ(j->vIdApi, 33);
    EXPECT_EQ(j->edtPlaca->text(), QStringLiteral("RVX2E45"));
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(),
              QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));

    // Captured by reference in the handler below, so it has to outlive the clicks. It is separate
    // from the counters of the other fixtures.
    int criados = 0;
    service.on(QStringLiteral("POST"), QStringLiteral("/rv/token"),
               [](const RecordedRequest&) { return FakeReply::json(R"({"access_token":"tk-rv","expires_in":7200})"); });
    // This reply carries the id beside success, not under data as the creating calls do.
    service.onPrefix(QStringLiteral("GET"), QStringLiteral("/rv/transportadoras/"),
                     [](const RecordedRequest&) { return FakeReply::json(R"({"success":true,"id":"TR-3391"})"); });
    // Neither a trip nor a delivery is found, so both have to be created.
    service.onPrefix(QStringLiteral("GET"), QStringLiteral("/rv/viagens"),
                     [](const RecordedRequest&) { return FakeReply::json(R"({"success":false,"message":"não encontrada"})"); });
    service.onPrefix(QStringLiteral("POST"), QStringLiteral("/rv/"), [&criados](const RecordedRequest&) {
        return FakeReply::json(QStringLiteral(R"({"success":true,"data":"%1"})").arg(660000 + ++criados).toUtf8());
    });
    // The double's address is known only at run time, so the row is changed after the demo is
    // loaded. The path has to end in a slash, because the resource paths are appended to it.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U, SENHA = 'pantanal-21' WHERE ID_INTEGRACAO_API = 33"),
         params({{QStringLiteral("U"), service.baseUrl() + QStringLiteral("/rv/")}}));
    j->memoRetorno->clear();
    // The vehicle has to be registered before the trip, which names it by its partner id. It
    // receives the second number of the counter, 660002, so one had been drawn before it in the
    // same click.
    ui::performClick(j->btnEnviaCarga);
    EXPECT_EQ(value("SELECT ID_INTEGRACAO_RAVEX FROM ZELTA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 7621").toString(),
              QStringLiteral("660002"))
        << j->memoRetorno->toPlainText().toStdString();
    // Clears the vehicle's lines, so the text checked at the end comes from the trip alone.
    j->memoRetorno->clear();
    j->show();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(value("SELECT ID_VIAGEM_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5176").toString(),
              QStringLiteral("660003"))
        << j->memoRetorno->toPlainText().toStdString();
    QJsonObject viagem;
    // Keeps the last request to the exact path, so the bodies of deliveries, invoices and items
    // are passed over.
    for (const RecordedRequest& r : service.requests())
        if (r.path == u"/rv/viagens") viagem = QJsonDocument::fromJson(r.body).object();
    EXPECT_EQ(viagem.value(QStringLiteral("valor")).toString(), QStringLiteral("13010.83"));
    // The id stored by the click before, which ties the two steps together.
    EXPECT_EQ(viagem.value(QStringLiteral("veiculoId")).toString(), QStringLiteral("660002"));
    // Counts over the whole table, so both the items of this load and the absence of ids on other
    // items are covered.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_NFE.ITEM_NOTA WHERE ID_INTEGRACAO_MONITORAMENTO IS NOT NULL").toInt(), 2);
    EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("Notas Fiscal Concluída")));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_ravex_demo.png")));
}

} // namespace
