// The route-planning partner's route import and route cancellation: what is
// asked of the partner, the loads and routing returns written per route, the
// orders left out, and where the next import starts.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/integration/IntegracaoFixture.h"

#include <functional>
#include <utility>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Seeds the partner's registration, two vehicles and five orders, and answers the partner's
// listing and item requests from rotasJson and itens. A test fills those two members, calls rotas,
// and reads the outcome through cargas(), ponteiro() and pane.
class RotasPathfind : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        // The URL ends in a slash because the resource paths below are relative to it: "rotas?"
        // becomes /api/rotas, where the listing handler is registered. The id 3 and the token are
        // the same as those handed to the rotas member.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
                            "VALUES (3, 'PathFind', :url, 'frigorifico', 'uuid-77', 'tk-rotas')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/api/")}}));
        // The path travels in the STORED_PROCEDURE column. A name after a colon is a slot filled
        // per call: for route 8101 the second path becomes rotas/8101/itens.
        const std::pair<const char*, const char*> recursos[] = {
            {"obterRotas", "rotas?"},
            {"obterItensRota", "rotas/:id_rota/itens"},
            {"cancelarRota", "roteiros/:roteiro_integracao_ravex/cancelar"},
            {"cancelarPedido", "roteiros/:roteiro_integracao_ravex/pedidos/cancelar"}};
        int id = 30;
        for (const auto& [nome, caminho] : recursos)
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                "NOME_RECURSO, STORED_PROCEDURE, PONTEIRO_INTEGRACAO) VALUES (:ID, 3, :N, :C, :P)"),
                 params({{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromLatin1(nome)},
                         {QStringLiteral("C"), QString::fromLatin1(caminho)}, {QStringLiteral("P"), kPonteiro}}));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FRETE_PADRAO) VALUES (10, 1)"));
        // Both vehicles have the same plate once the blank is dropped. The inactive one has the
        // lower code, so an import that ignored ATIVO_INATIVO could settle on 501 where the tests
        // expect 502.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO) VALUES (501, 'QRS1D23', 'I')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO) VALUES (502, 'QRS 1D23', 'A')"));
        // 7001 and 7002 free, 7003 cancelled, 7004 on a load already, 7005 of another company.
        const std::tuple<int, int, const char*, int> pedidos[] = {
            {9701, 7001, "E", 10}, {9702, 7002, "E", 10}, {9703, 7003, "C", 10}, {9704, 7004, "E", 10}, {9705, 7005, "E", 20}};
        // Sequence and order number differ on purpose of the lookup: the partner sends 7001, and a
        // search by SEQUENCIAL_PEDIDO would find nothing, as that order's sequence is 9701.
        for (const auto& [seq, numero, situacao, empresa] : pedidos)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SITUACAO, CODIGO_EMPRESA) "
                                "VALUES (:S, :N, :SIT, :E)"),
                 params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), numero},
                         {QStringLiteral("SIT"), QString::fromLatin1(situacao)}, {QStringLiteral("E"), empresa}}));
        // No ROMANEIO row 900 is inserted with it, so cargas() does not list this load and shows
        // just what the import created.
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900 WHERE NUMERO_PEDIDO = 7004"));
        service.on(QStringLiteral("GET"), QStringLiteral("/api/rotas"), [this](const RecordedRequest&) {
            // The hook is emptied before it runs, so a second listing in the same test does not
            // repeat it. It runs while the importer is waiting for its reply.
            if (aoListar) std::exchange(aoListar, nullptr)();
            return FakeReply::json(rotasJson);
        });
        // The trailing slash keeps the listing itself out of this handler. Section 3 of
        // /api/rotas/8101/itens, counted from the empty text before the first slash, is 8101; a
        // route missing from itens gets an empty body with status 200.
        service.onPrefix(QStringLiteral("GET"), QStringLiteral("/api/rotas/"), [this](const RecordedRequest& r) {
            return FakeReply::json(itens.value(r.path.section(u'/', 3, 3)), 200);
        });
        rotas.exibirLog = [this](const QString& texto, const QColor&) { pane << texto; };
    }
    // The distance is in metres, while the load keeps kilometres: 184250 here is read back as
    // 184.25.
    static QByteArray rota(const char* id, const char* placa, int metros) {
        return QStringLiteral(R"({"id":"%1","veiculo":{"Placa":"%2"},"distanciaAjustadaemMetros":%3})")
            .arg(QString::fromLatin1(id), QString::fromLatin1(placa))
            .arg(metros)
            .toUtf8();
    }
    // Numbers the orders from 1 in the sequence given, so {7001, 7003} gives 7001 loading place 1
    // and 7003 place 2. An empty list yields a successful reply with no orders.
    static QByteArray pedidosRota(std::initializer_list<int> numeros) {
        QByteArray itensJson;
        int ordem = 0;
        for (int n : numeros)
            itensJson += (itensJson.isEmpty() ? "" : ",") +
                         QStringLiteral(R"({"pedido":{"numero":%1,"ordemCarregamento":%2}})").arg(n).arg(++ordem).toUtf8();
        return R"({"success":true,"data":[)" + itensJson + "]}";
    }
    // Flattens every load into one text, route|vehicle|km|freight|orders, with loads parted by
    // semicolons in the sequence of their creation numbers. Orders are sorted by number, not by
    // loading place, and a NULL column shows as an empty slot.
    QString cargas() {
        QStringList linhas;
        for (const QVariantList& l :
             rows(QStringLiteral("SELECT R.ID_INTEGRACAO_RAVEX, R.CODIGO_VEICULO, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, "
                                 "R.CODIGO_MODALIDADE_FRETE, (SELECT LISTAGG(P.NUMERO_PEDIDO, ',') WITHIN GROUP (ORDER BY "
                                 "P.NUMERO_PEDIDO) FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
                                 "FROM ZELTA_VEN.ROMANEIO R ORDER BY R.SEQUENCIAL_ROMANEIO")))
            linhas << l.value(0).toString() + u'|' + l.value(1).toString() + u'|' + l.value(2).toString() + u'|' +
                          l.value(3).toString() + u'|' + l.value(4).toString();
        return linhas.join(u';');
    }
    QString ponteiro() {
        return value("SELECT PONTEIRO_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'").toString();
    }
    static inline const QString kPonteiro = QStringLiteral("18/12/2026 08:00:00");
    QByteArray rotasJson;
    // Run once on the next listing of routes, before its reply is built.
    std::function<void()> aoListar;
    QHash<QString, QByteArray> itens;
    QStringList pane;
    // Built together with the fixture, before SetUp has inserted the partner's rows, so whatever
    // it needs from the database has to be read when a method is called.
    TRotasPathfind rotas{10, 3, QStringLiteral("tk-rotas")};
};

// Success arrives here as the text "true" and in the later tests as a boolean, so both forms must
// be accepted. The two plates differ in hyphen and case and still have to lead to vehicle 502.
TEST_F(RotasPathfind, EachRouteBecomesALoadWithItsOrders) {
    rotasJson = R"({"success":"true","id":"lote-55","data":[)" + rota("8101", "QRS-1D23", 184250) + "," +
                rota("8102", "qrs1d23", 9000) + "]}";
    itens[QStringLiteral("8101")] = pedidosRota({7001, 7003});
    itens[QStringLiteral("8102")] = pedidosRota({7002});
    ASSERT_TRUE(rotas.obterRotas());
    // 7003 is cancelled and missing from the first load, 9000 metres become 9, and the freight 1
    // is the FRETE_PADRAO of company 10.
    EXPECT_EQ(cargas(), QStringLiteral("8101|502|184.25|1|7001;8102|502|9|1|7002")) << pane.join(u'\n').toStdString();
    const RecordedRequest primeiro = service.requests().first();
    // The pointer is kept in local time and sent in UTC, so the expected text is computed through
    // the same conversion and holds in any time zone. The window asked for ends one day after it
    // starts.
    const QDateTime inicio = QDateTime::fromString(kPonteiro, QStringLiteral("dd/MM/yyyy HH:mm:ss")).toUTC();
    EXPECT_EQ(primeiro.queryValue(QStringLiteral("pDataInicial")),
              inicio.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z');
    EXPECT_EQ(primeiro.queryValue(QStringLiteral("pDataFinal")),
              inicio.addDays(1).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z');
    EXPECT_EQ(primeiro.header("Authorization"), QByteArray("Bearer tk-rotas"));
    EXPECT_EQ(service.lastRequest().header("Content-Type"), QByteArray("application/json"));
    // One row each for 7001 and 7002; the cancelled order leaves no routing return.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO").toInt(), 2);
    // vSequencialRomaneio holds the load of the last route, 8102. The message concerns the load
    // before it, hence the minus one.
    EXPECT_TRUE(pane.contains(QStringLiteral("O Pedido 7003 está cancelado e não será vinculado ao Romaneio ") +
                              QString::number(qint64(rotas.vSequencialRomaneio) - 1)));
    EXPECT_EQ(rotas.vIdRota, QStringLiteral("8102"));
    EXPECT_NE(ponteiro(), kPonteiro) << "the next import starts from now";
    // The highest id is the last entry written. Its key is the id of the whole reply, not that of
    // a route.
    EXPECT_EQ(value("SELECT CHAVE || '|' || IDENTIFICADOR FROM ZELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = "
                    "(SELECT MAX(ID_INTEGRACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG)").toString(),
              QStringLiteral("lote-55|Roteirização id: 8102 concluída... INCLUSÃO"));
}

// While clerk A's import is out, clerk B's import, on a session of his own,
// moves the pointer on. A's run does not move it back over B's, and A is told.
TEST_F(RotasPathfind, APointerTheOtherClerksImportMovedMeanwhileIsKept) {
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    rotasJson = R"({"success":true,"data":[)" + rota("8101", "QRS-1D23", 1000) + "]}";
    itens[QStringLiteral("8101")] = pedidosRota({7001});
    // Fires inside the listing handler: the importer has already read the old pointer and sent its
    // request, but has not yet written the new one.
    aoListar = [&outro] {
        db::Params p;
        outro->execute(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '19/12/2026 08:00:00' "
                                      "WHERE NOME_RECURSO = 'obterRotas'"),
                       p);
    };
    try {
        rotas.obterRotas();
        // ADD_FAILURE does not leave the test, so the pointer and the load are still checked when
        // nothing is thrown.
        ADD_FAILURE() << "the moved pointer must be told";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("alterado por outro usuário"))) << e.what();
    }
    EXPECT_EQ(ponteiro(), QStringLiteral("19/12/2026 08:00:00"));
    EXPECT_EQ(cargas(), QStringLiteral("8101|502|1|1|7001")) << "the route imported stays";
}

// The two orders that cannot be used come before 7001, which shows that the loop over a route's
// orders goes on past them. The run still returns true; that it stopped early shows in the pointer
// and in the request count.
TEST_F(RotasPathfind, AnOrderOnAnotherLoadStopsBeforeTheNextRouteAndKeepsThePointer) {
    rotasJson = R"({"success":true,"data":[)" + rota("8101", "QRS-1D23", 1000) + "," + rota("8102", "QRS1D23", 1000) + "]}";
    itens[QStringLiteral("8101")] = pedidosRota({7004, 7005, 7001});
    itens[QStringLiteral("8102")] = pedidosRota({7002});
    EXPECT_TRUE(rotas.obterRotas());
    EXPECT_EQ(cargas(), QStringLiteral("8101|502|1|1|7001")) << "the route's other orders are still put on its load";
    EXPECT_TRUE(pane.contains(QStringLiteral("Pedido já está vinculado a um romaneio")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Pedido não é da empresa corrente")));
    EXPECT_EQ(ponteiro(), kPonteiro);
    // One request for the listing and one for the items of 8101.
    EXPECT_EQ(service.requests().size(), 2) << "route 8102 is left for the next import";
}

// The listing succeeds and the refusal comes with the route's items, with a text in data where a
// list is otherwise sent. Neither the load nor its routing return may remain.
TEST_F(RotasPathfind, AFailedRouteLeavesNothingOfIt) {
    rotasJson = R"({"success":true,"data":[)" + rota("8101", "QRS-1D23", 1000) + "]}";
    itens[QStringLiteral("8101")] = R"({"success":false,"data":"rota bloqueada"})";
    EXPECT_FALSE(rotas.obterRotas());
    EXPECT_EQ(cargas(), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.RETORNO_ROTEIRIZADOR").toInt(), 0);
    EXPECT_EQ(rotas.vIdentificador, QStringLiteral("Atualização de Ítens Rotas Pendente"));
    EXPECT_EQ(ponteiro(), kPonteiro);
}

// The plate is recorded as the partner wrote it, hyphen included, and the pointer stays so that
// the same window is asked for again.
TEST_F(RotasPathfind, AnUnknownPlateIsRecordedAndStopsTheImport) {
    rotasJson = R"({"success":true,"data":[)" + rota("8101", "ZZZ-9Z99", 1000) + "]}";
    EXPECT_FALSE(rotas.obterRotas());
    EXPECT_EQ(cargas(), QString());
    EXPECT_EQ(value("SELECT DESCRICAO_INCONSISTENCIA || '|' || PLACA FROM ZELTA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS").toString(),
              QStringLiteral("Veículo não cadastrado.|ZZZ-9Z99"));
    EXPECT_TRUE(pane.contains(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração")));
    EXPECT_EQ(ponteiro(), kPonteiro);
}

TEST_F(RotasPathfind, RepliesThatAreNotASuccess) {
    // A refusal given as text, a reply without the success field, and a body that is not JSON:
    // each must count as a failure and leave the pointer alone.
    const QByteArray casos[] = {R"({"success":"false","data":[]})", R"({"data":[]})", "<html>Bad gateway</html>"};
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.toStdString());
        rotasJson = c;
        EXPECT_FALSE(rotas.obterRotas());
        EXPECT_EQ(ponteiro(), kPonteiro);
        EXPECT_EQ(rotas.vIdentificador, QStringLiteral("Atualização de Rotas Pendente"));
    }
    // An empty list is a run: nothing imported, the pointer moved.
    rotasJson = R"({"success":true,"data":[]})";
    // Runs on the same object as the failures above, so a failed run must not keep a later one
    // from succeeding.
    EXPECT_TRUE(rotas.obterRotas());
    EXPECT_TRUE(pane.contains(QStringLiteral("Nenhuma Roteirização Disponível...")));
    EXPECT_NE(ponteiro(), kPonteiro);
}

TEST_F(RotasPathfind, AStalledPartnerFailsTheImport) {
    // Redirects the listing to a path that does not answer; the short limit on rotas keeps the
    // test from waiting long. No reply means no HTTP status, hence the 0 below.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = 'lento?' WHERE NOME_RECURSO = 'obterRotas'"));
    service.stall(QStringLiteral("GET"), QStringLiteral("/api/lento"));
    rotas.timeoutMs = 300;
    EXPECT_FALSE(rotas.obterRotas());
    EXPECT_EQ(rotas.vStatusCode, 0);
}

TEST_F(RotasPathfind, CancellationTargetsTheLoadsRoutingReturn) {
    EXPECT_FALSE(rotas.cancelarRota(0));
    EXPECT_TRUE(service.requests().isEmpty()) << "no routing return, nothing to cancel";
    // The 41 replaces the slot in both cancellation paths. The cancellation takes two PUT
    // requests, one for the route and one for its orders, and each needs its own reply here.
    service.reply(QStringLiteral("PUT"), QStringLiteral("/api/roteiros/41/cancelar"),
                  FakeReply::json(R"({"success":true,"data":"Roteiro cancelado"})"));
    service.reply(QStringLiteral("PUT"), QStringLiteral("/api/roteiros/41/pedidos/cancelar"),
                  FakeReply::json(R"({"success":true,"data":"Pedidos liberados"})"));
    EXPECT_TRUE(rotas.cancelarRota(41));
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_EQ(service.lastRequest().body, QByteArray("{}"));
    EXPECT_TRUE(pane.contains(QStringLiteral("Roteirização Cancelada com sucesso...")));
    // The text of the route's own reply opens the log entry, and the count of 1 shows it is logged
    // once.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Roteiro cancelado%'").toInt(), 1);
}

} // namespace
