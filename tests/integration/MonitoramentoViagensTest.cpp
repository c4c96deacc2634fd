// The trip-monitoring window under the route-planning layout: the trip's
// state through Envia, Resolve and Cancela, what the partner is sent, the
// refusals before any call, the pending rows, and the two ways callers run it.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/LogPane.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <functional>
#include <utility>

using namespace zelta;
using namespace zelta::test;
using monitoramento::TF_IntegracaoMonitoramentoViagens;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// The SQL texts of this fixture and its tests write 6100 out, so a change here has to be made
// there too.
constexpr double kRomaneio = 6100;

// Sets up one load, 6100 of company 10, with a driver, a vehicle and two orders, and a fake
// partner that answers its calls. The members at the end hold the partner's statuses and states,
// and the handlers read them at each call, so a test changes a member and then presses a button.
// Requests and log rows pile up during a test and are not cleared between clicks.
class MonitoramentoViagens : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, DOMINIO) "
                            "VALUES (3, 'PathFind', :url, 'frigorifico', 'uuid-77', ' OP-9 ')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/api/")}}));
        // The Envia run's release and the Resolve run's release are two rows,
        // the query a third, spelt as the partner's console has them.
        const std::pair<const char*, const char*> recursos[] = {
            {"Authenticate", "auth"},
            {"confirmarCarregamento", "carregamentos"},
            {"consultarliberacaoViagem", "viagens/:idRoute/liberacao"},
            {"LIBERARVIAGEM", "viagens/:idRoute/liberar"},
            {"consultaliberacaoViagem", "viagens/:idRoute/situacao"},
            {"reverterliberacaoViagem", "viagens/:idRoute/reverter"},
            {"cancelarRota", "roteiros/:roteiro_integracao_ravex/cancelar"},
            {"cancelarPedido", "roteiros/:roteiro_integracao_ravex/pedidos/cancelar"}};
        // The eight resources get the ids 40 to 47 in list order.
        int id = 40;
        for (const auto& [nome, caminho] : recursos)
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, 3, :N, :C)"),
                 params({{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromLatin1(nome)},
                         {QStringLiteral("C"), QString::fromLatin1(caminho)}}));
        // Ties company 10 to layout P and to API 3, which is how the window comes to its partner.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND) "
                            "VALUES (10, 'P', 3)"));
        exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (812, "
                            "'Valdecir Antunes Prado', 90812)"));
        // The plate is stored with a blank in it, and the window is expected to show it as
        // QRS1D23.
        exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO) VALUES "
                            "(502, 'QRS 1D23', 'A')"));
        // A load never sent has no state at all. estado() reads this NULL as '0'.
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_MOTORISTA, "
                            "CODIGO_VEICULO, STATUS_MONITORAMENTO) VALUES (6100, 10, 812, 502, NULL)"));
        // Two orders on one route with two points, one of them looking like a number.
        const std::tuple<int, int, const char*> pedidos[] = {{9801, 7101, "POI-CD-SUL"}, {9802, 7102, "0042"}};
        // Both orders carry route 31337, so they must reach the partner as one route with two
        // points. "0042" shows whether a point stays text: read as a number it would lose its
        // zeros.
        for (const auto& [seq, numero, poi] : pedidos)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SITUACAO, CODIGO_EMPRESA, "
                                "SEQUENCIAL_ROMANEIO, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI) VALUES (:S, :N, 'F', 10, "
                                "6100, '31337', :POI)"),
                 params({{QStringLiteral("S"), seq}, {QStringLiteral("N"), numero},
                         {QStringLiteral("POI"), QString::fromLatin1(poi)}}));
        service.on(QStringLiteral("POST"), QStringLiteral("/api/auth"),
                   [](const RecordedRequest&) { return FakeReply::json(R"({"token":"tk-viagem","expiresIn":7200})"); });
        // The body is the same for success and failure; the status alone decides, and it is taken
        // from statusCarregamento when the call arrives.
        service.on(QStringLiteral("POST"), QStringLiteral("/api/carregamentos"), [this](const RecordedRequest&) {
            return FakeReply::json(R"({"message":"Loading confirmed"})", statusCarregamento);
        });
        // The first path is the one the Envia run calls and the second the one the Resolve run
        // calls. They answer alike, so the tests tell the two runs apart by the path recorded.
        for (const char* caminho : {"/api/viagens/31337/liberacao", "/api/viagens/31337/liberar"})
            service.on(QStringLiteral("POST"), QString::fromLatin1(caminho), [this](const RecordedRequest&) {
                return FakeReply::json(R"({"status":"PENDING","message":"Release requested"})", statusLiberacao);
            });
        service.on(QStringLiteral("GET"), QStringLiteral("/api/viagens/31337/situacao"), [this](const RecordedRequest&) {
            // exchange empties aoChamar before running it, so it acts on one call and later ones
            // find nothing to run.
            if (aoChamar) std::exchange(aoChamar, nullptr)();
            // Puts the current state into the reply, for example
            // {"idRoute":"31337","status":"PENDING"}.
            return FakeReply::json(QByteArray(R"({"idRoute":"31337","status":")") + situacao + R"("})");
        });
        service.on(QStringLiteral("POST"), QStringLiteral("/api/viagens/31337/reverter"), [this](const RecordedRequest&) {
            if (aoChamar) std::exchange(aoChamar, nullptr)();
            return FakeReply::json(QByteArray(R"({"status":")") + reversao + R"("})");
        });
    }

    // Builds a window as a caller would: company, load and timeout are set first, since FormShow
    // then loads the trip by them. The window is not shown and has no parent, so the returned
    // pointer owns it. Its fields hold the trip as it was at this moment, which is why tests
    // change the row before they call this.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janela() {
        auto j = std::make_unique<TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = 10;
        j->vSequencialRomaneio = kRomaneio;
        j->timeoutMs = 5000;
        j->FormShow(nullptr);
        return j;
    }
    // NULL and '0' both come back as "0", so a trip never sent and a cancelled one look the same
    // to the tests.
    QString estado() {
        return value("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 6100")
            .toString();
    }
    // Lists "METHOD path" in the order received since the test began, the login included.
    QStringList caminhos() {
        QStringList l;
        for (const RecordedRequest& r : service.requests()) l << r.method + u' ' + r.path;
        return l;
    }
    // Gives the newest row as "resource|identifier|key|sent text". The join on the resource shows
    // which resource the row was filed under, which can differ from the one called.
    QString ultimoLog() {
        return value("SELECT R.NOME_RECURSO || '|' || L.IDENTIFICADOR || '|' || L.CHAVE || '|' || L.JSON_ENVIO FROM "
                     "ZELTA_MAT.INTEGRACAO_LOG L, ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = "
                     "L.ID_INTEGRACAO_RECURSO AND L.ID_INTEGRACAO_LOG = (SELECT MAX(ID_INTEGRACAO_LOG) FROM "
                     "ZELTA_MAT.INTEGRACAO_LOG)")
            .toString();
    }
    int logs() { return value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG").toInt(); }

    // The defaults make a send succeed: 200 for the confirmation and 202 for the release. A
    // release answered with 200 counts as failed.
    int statusCarregamento = 200, statusLiberacao = 202;
    // Run once by the partner on the next query or reversal, before its reply is built.
    std::function<void()> aoChamar;
    // What the query and the reversal report. The trip moves on when these read DONE and REVERTED.
    QByteArray situacao = "PENDING", reversao = "REVERTED";
};

TEST_F(MonitoramentoViagens, TheTripGoesFromZeroToThreeAndBack) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Integração Monioramento de Viagem - PathFind"));
    EXPECT_EQ(j->edtCodigoTransportador->text(), QStringLiteral("812"));
    EXPECT_EQ(j->edtNomeTransportador->text(), QStringLiteral("Valdecir Antunes Prado"));
    EXPECT_EQ(j->edtPlaca->text(), QStringLiteral("QRS1D23"));

    // Starts as true, so the check after the click also fails if the expected line never appears
    // in the pane.
    bool habilitadoDuranteChamada = true;
    // The line is written during the click, before the call ends, so this signal is a chance to
    // look at the button in the middle of the run.
    QObject::connect(j->memoRetorno, &QTextEdit::textChanged, j.get(), [&] {
        if (j->memoRetorno->toPlainText().endsWith(QStringLiteral("Enviando Carregamento dos Pedidos")))
            habilitadoDuranteChamada = j->btn_Envia->isEnabled();
    });
    j->show();
    ui::performClick(j->btn_Envia);
    EXPECT_FALSE(habilitadoDuranteChamada) << "the buttons are disabled while a call runs";
    EXPECT_TRUE(j->btn_Envia->isEnabled());
    // 2 means the release has been asked for but not yet granted; Resolve takes it to 3 later.
    EXPECT_EQ(estado(), QStringLiteral("2")) << j->memoRetorno->toPlainText().toStdString();
    EXPECT_EQ(j->vViagemFaturada, 1) << "a completed send is reported as sent";
    EXPECT_EQ(caminhos(), QStringList({QStringLiteral("POST /api/auth"), QStringLiteral("POST /api/carregamentos"),
                                       QStringLiteral("POST /api/viagens/31337/liberacao")}));
    // Request 0 is the login, so the confirmation is at index 1.
    const RecordedRequest carga = service.requests().at(1);
    EXPECT_EQ(carga.header("Authorization"), QByteArray("Bearer tk-viagem"));
    EXPECT_EQ(carga.header("Content-Type"), QByteArray("application/json"));
    const QJsonDocument documento = QJsonDocument::fromJson(carga.body);
    ASSERT_TRUE(documento.isArray()) << carga.body.toStdString();
    // The body is a list with one object for each route. Two orders on route 31337 make one
    // object, not two.
    ASSERT_EQ(documento.array().size(), 1);
    const QJsonObject objeto = documento.array().first().toObject();
    EXPECT_TRUE(objeto.value(QStringLiteral("idRoute")).isString()) << "the route id is a JSON string";
    EXPECT_EQ(objeto.value(QStringLiteral("idRoute")).toString(), QStringLiteral("31337"));
    // The points follow the order of the loads' orders, 9801 then 9802, and "0042" is still text
    // with its zeros.
    EXPECT_EQ(objeto.value(QStringLiteral("pois")).toArray(),
              QJsonArray({QStringLiteral("POI-CD-SUL"), QStringLiteral("0042")}));
    // The key is the load's number, and for the release the text logged as sent is the URL called.
    EXPECT_EQ(ultimoLog(), QStringLiteral("consultarliberacaoViagem|Liberação de Viagem Concluído INCLUSÃO|6100|") +
                               service.baseUrl() + QStringLiteral("/api/viagens/31337/liberacao"));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_envio.png")));

    // The release is still pending at the partner: nothing is written.
    const int antes = logs();
    // The partner still answers PENDING, so Resolve must leave both the state and the number of
    // log rows alone.
    ui::performClick(j->btnCorrige);
    EXPECT_EQ(estado(), QStringLiteral("2"));
    EXPECT_EQ(logs(), antes) << "a pending release logs nothing";
    EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"));

    situacao = "DONE";
    // DONE is the answer that moves the trip from 2 to 3.
    ui::performClick(j->btnCorrige);
    EXPECT_EQ(estado(), QStringLiteral("3"));
    EXPECT_EQ(service.lastRequest().method, QStringLiteral("GET"));

    ScriptedDialogs dialogos;
    // Each answer is queued before its click, since the question opens inside the click.
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrNo);
    ui::performClick(j->btnCancela);
    EXPECT_EQ(estado(), QStringLiteral("3")) << "No cancels nothing";
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    // A reversal takes the trip back to 0, so it could be sent again.
    EXPECT_EQ(estado(), QStringLiteral("0"));
    EXPECT_EQ(ultimoLog().section(u'|', 0, 1),
              QStringLiteral("reverterliberacaoViagem|Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"));
    // Fails if one of the queued questions was never asked.
    dialogos.verify();
}

// While clerk A's call about the route is out, clerk B, on a session of his
// own, moves the load to another state by a call of his. A's outcome is not
// written over B's, and A is told.
TEST_F(MonitoramentoViagens, AStateTheOtherClerkMovedMeanwhileIsKept) {
    // A session of its own on the same database file, so its update reaches the row from outside
    // the window's session.
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    struct Caso {
        const char* nome;
        const char* inicial;
        const char* daOutraSessao;
        bool cancela;
    };
    // B's state is chosen to differ from the start and from what A would write. In the first case
    // A goes from 2 towards 3 while B sets 0; in the second A goes from 3 towards 0 while B sets
    // 1. Whatever state is left thus tells whose write stood.
    for (const Caso& c : {Caso{"liberação confirmada", "2", "0", false}, Caso{"reversão", "3", "1", true}}) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = 6100"),
             params({{QStringLiteral("S"), QString::fromLatin1(c.inicial)}}));
        situacao = "DONE";
        const QString sql = QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '%1' WHERE SEQUENCIAL_ROMANEIO = 6100")
                                .arg(QString::fromLatin1(c.daOutraSessao));
        // Runs inside the partner's handler, so B's write falls after A has sent the call and
        // before A reads the reply. sql is copied into the function, which is kept in a member
        // beyond this statement.
        aoChamar = [&outro, sql] {
            db::Params p;
            outro->execute(sql, p);
        };
        // Opened after the row was set, so the window starts from c.inicial.
        auto j = janela();
        ScriptedDialogs dialogos;
        if (c.cancela) {
            dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
            ui::performClick(j->btnCancela);
        } else {
            ui::performClick(j->btnCorrige);
        }
        // A's write has to depend on the state still being the one A started from; an
        // unconditional update would leave 3 or 0 here.
        EXPECT_EQ(estado(), QString::fromLatin1(c.daOutraSessao));
        EXPECT_TRUE(j->memoRetorno->toPlainText().contains(QStringLiteral("alterado por outro usuário")))
            << j->memoRetorno->toPlainText().toStdString();
    }
}

TEST_F(MonitoramentoViagens, AReleaseAnsweredWith200IsAFailureAndTheLoadStaysConfirmed) {
    // 200 is a success for the confirmation, but the release must be answered with 202.
    statusLiberacao = 200;
    auto j = janela();
    ui::performClick(j->btn_Envia);
    // The two steps are stored apart: the confirmation succeeded and set 1, and the failed release
    // did not undo it or move it to 2.
    EXPECT_EQ(estado(), QStringLiteral("1"));
    EXPECT_EQ(j->vViagemFaturada, 0);
    // The partner's body is added to the message unchanged, so the user sees what was answered.
    EXPECT_TRUE(j->memoRetorno->lines().contains(
        QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"status":"PENDING","message":"Release requested"})")));
    // The pending row names the Resolve run's release, whatever the Envia run called.
    EXPECT_EQ(ultimoLog(), QStringLiteral("LIBERARVIAGEM|Liberação de Viagem Pendente INCLUSÃO|6100|Apenas url: ") +
                               service.baseUrl() + QStringLiteral("/api/viagens/31337/liberacao"));
    // The buttons must come back after a failure too, or the window could not be used for the
    // retry that follows.
    EXPECT_TRUE(j->btn_Envia->isEnabled());

    // Resolve in state 1 asks for the release again, through its own resource.
    statusLiberacao = 202;
    ui::performClick(j->btnCorrige);
    EXPECT_EQ(estado(), QStringLiteral("2"));
    // The path ends in "liberar", not in the "liberacao" of the Envia run.
    EXPECT_EQ(service.lastRequest().path, QStringLiteral("/api/viagens/31337/liberar"));
}

TEST_F(MonitoramentoViagens, AFailedConfirmationKeepsTheStateAndLogsItsDocument) {
    // An error status on the first of the two steps of a send.
    statusCarregamento = 422;
    // Starts at 1, a state Envia accepts, so the test shows that a failed repeat does not lower or
    // clear it.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1' WHERE SEQUENCIAL_ROMANEIO = 6100"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(estado(), QStringLiteral("1"));
    // The two are the login and the confirmation.
    EXPECT_EQ(caminhos().size(), 2) << "no release is asked after a failed confirmation";
    const QString log = ultimoLog();
    // The key 6100 is followed by the start of the JSON list, so the pending row holds the
    // document that was sent and not just a URL.
    EXPECT_TRUE(log.startsWith(QStringLiteral("confirmarCarregamento|Confirmação de Careregamento Pendente INCLUSÃO|6100|[{")))
        << log.toStdString();
    EXPECT_TRUE(value("SELECT JSON_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = (SELECT "
                      "MAX(ID_INTEGRACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG)")
                    .toString()
                    .contains(QStringLiteral("Loading confirmed")))
        << "the pending row keeps the partner's reply";
    // section drops SITUACAO and compares the flag alone: 1 marks the row as still to be resolved.
    EXPECT_EQ(value("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = "
                    "(SELECT MAX(ID_INTEGRACAO_LOG) FROM ZELTA_MAT.INTEGRACAO_LOG)")
                  .toString()
                  .section(u'|', 1),
              QStringLiteral("1"));
}

TEST_F(MonitoramentoViagens, ChecksRefuseBeforeAnyCall) {
    struct Caso {
        const char* estado;
        const char* botao;
        const char* mensagem;
    };
    // Each row pairs a stored state with a button that does not fit it. Envia passes from 0 and 1,
    // Resolve from 1 and 2, and Cancela from 3, as the other tests show.
    const Caso casos[] = {
        {"2", "Envia", "Viagem em Liberação, utilize a opção Resolve"},
        {"3", "Envia", "Viagem Liberada"},
        {"0", "Resolve", "Atenção, viagem não enviada, utilize o botão Envia"},
        {"3", "Resolve", "Viagem Liberada"},
        {"1", "Cancela", "Atenção viagem não liberada!"},
    };
    for (const Caso& c : casos) {
        exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = 6100"),
             params({{QStringLiteral("S"), QString::fromLatin1(c.estado)}}));
        auto j = janela();
        ScriptedDialogs dialogos;
        // Cancela asks for confirmation before the state is checked, so the question must be
        // answered even though the run is then refused.
        if (QLatin1String(c.botao) == QLatin1String("Cancela"))
            dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        QAbstractButton* b = QLatin1String(c.botao) == QLatin1String("Envia")     ? j->btn_Envia
                             : QLatin1String(c.botao) == QLatin1String("Resolve") ? j->btnCorrige
                                                                                  : j->btnCancela;
        ui::performClick(b);
        EXPECT_TRUE(j->memoRetorno->lines().contains(QString::fromUtf8(c.mensagem))) << c.estado << ' ' << c.botao;
        // Not even a login may be sent. Requests add up over the loop, so a call made in an
        // earlier round would show here as well.
        EXPECT_TRUE(service.requests().isEmpty()) << c.estado << ' ' << c.botao;
        EXPECT_EQ(estado(), QString::fromLatin1(c.estado));
        // The mark for a run that ended without an answer from the partner.
        EXPECT_EQ(j->vStatusCode, 999);
        dialogos.verify();
    }
    // An order without a route id stops every run; the pending row is written.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 6100"));
    // One of the two orders is enough to stop the run. The message names it by its number, 7102,
    // and not by the key 9802 used here.
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 9802"));
    auto j = janela();
    ui::performClick(j->btn_Envia);
    EXPECT_TRUE(j->memoRetorno->lines().contains(QStringLiteral("Atenção, pedido 7102 não possui id de monitoramento informado ")));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(MonitoramentoViagens, AReversalNotAnsweredRevertedLeavesTheTripReleased) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3' WHERE SEQUENCIAL_ROMANEIO = 6100"));
    // The call itself succeeds with 200. A word other than REVERTED in the body must still count
    // as a failed reversal.
    reversao = "DONE";
    auto j = janela();
    ScriptedDialogs dialogos;
    dialogos.expect(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    ui::performClick(j->btnCancela);
    EXPECT_EQ(estado(), QStringLiteral("3"));
    // The last line shows status and body together, since 200 alone would not explain why nothing
    // changed.
    EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral(R"(statuscode: 200 error: {"status":"DONE"})"));
    dialogos.verify();
}

TEST_F(MonitoramentoViagens, BillingAndTheManagersRunIt) {
    // Billing's layout X hides Resolve and puts Cancela in its place.
    std::unique_ptr<ui::Form> faturamento(monitoramento::CriaJanelaMonitoramentoViagens(nullptr, 10, kRomaneio, true));
    // The factory hands back the base form, and the cast gives access to the window's own fields.
    // No parent was passed, so the unique_ptr is its owner.
    auto* f = static_cast<TF_IntegracaoMonitoramentoViagens*>(faturamento.get());
    EXPECT_EQ(f->vForm, QStringLiteral("Faturamento"));
    // isHidden tells that the button itself was hidden; isVisible would be false anyway, as the
    // window is not shown.
    EXPECT_TRUE(f->btnCorrige->isHidden());
    EXPECT_EQ(f->btnCancela->x(), 81);

    // The managers' headless send reports a completed route-planning send.
    QString retorno;
    // Without a window of the manager, the lines of the run come back in retorno.
    EXPECT_TRUE(monitoramento::IntegraViagemSemJanela(nullptr, 10, kRomaneio, retorno));
    EXPECT_TRUE(retorno.contains(QStringLiteral("Carregamento de Pedidos confirmado"))) << retorno.toStdString();
    EXPECT_EQ(estado(), QStringLiteral("2"));
    statusCarregamento = 500;
    // The send above left the trip at 2, which Envia refuses. Back at 0 the run gets as far as the
    // confirmation, which now answers 500.
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = 6100"));
    EXPECT_FALSE(monitoramento::IntegraViagemSemJanela(nullptr, 10, kRomaneio, retorno));
    EXPECT_TRUE(retorno.contains(QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ")));

    // While the manager's window is visible its pane gets the lines.
    QWidget gerenciador;
    QStringList linhasGerenciador;
    // Collects the texts alone; the colour is ignored.
    const auto paraGerenciador = [&](const QString& t, const QColor&) { linhasGerenciador << t; };
    // The confirmation still answers 500, so this send and the next return false. What is compared
    // is where their lines go.
    EXPECT_FALSE(monitoramento::IntegraViagemSemJanela(&gerenciador, 10, kRomaneio, retorno, paraGerenciador));
    EXPECT_TRUE(linhasGerenciador.isEmpty()) << "a hidden manager leaves the lines to the window";
    gerenciador.show();
    EXPECT_FALSE(monitoramento::IntegraViagemSemJanela(&gerenciador, 10, kRomaneio, retorno, paraGerenciador));
    EXPECT_TRUE(linhasGerenciador.contains(QStringLiteral("Enviando Carregamento dos Pedidos")));
    // The lines went to the manager's pane, so retorno must be empty and not still hold the text
    // of the earlier run.
    EXPECT_TRUE(retorno.isEmpty());
}

// "Cancelar Rotas" cancels the routing the load was imported with, and
// nothing when the load came from no routing.
TEST_F(MonitoramentoViagens, TheRouteCancellationTargetsTheLoadsRoutingReturn) {
    {
        // The load has no routing return yet. The run logs in, finds nothing to cancel and leaves
        // a pending row without calling a route path.
        auto j = janela();
        ui::performClick(j->btnCancelaRota);
        EXPECT_TRUE(caminhos() == QStringList{QStringLiteral("POST /api/auth")}) << caminhos().join(u',').toStdString();
        EXPECT_EQ(ultimoLog().section(u'|', 0, 2),
                  QStringLiteral("cancelarRota|Cancelamento da Roteirização Pendente INCLUSÃO|6100"));
    }
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_RETORNO_ROTEIRIZADOR = 7401 WHERE SEQUENCIAL_ROMANEIO = 6100"));
    // The number in the path is the load's ID_RETORNO_ROTEIRIZADOR, put in place of
    // ":roteiro_integracao_ravex".
    service.reply(QStringLiteral("PUT"), QStringLiteral("/api/roteiros/7401/cancelar"),
                  FakeReply::json(R"({"success":true,"data":"Roteiro cancelado"})"));
    service.reply(QStringLiteral("PUT"), QStringLiteral("/api/roteiros/7401/pedidos/cancelar"),
                  FakeReply::json(R"({"success":true,"data":"Pedidos liberados"})"));
    // A new window, because the first one loaded the trip before it had a routing return.
    auto j = janela();
    ui::performClick(j->btnCancelaRota);
    // mid(1) drops the login of the first window. Nothing but the two PUTs may follow, so the
    // second window must reuse the stored token. The route is cancelled before its orders.
    EXPECT_EQ(caminhos().mid(1), (QStringList{QStringLiteral("PUT /api/roteiros/7401/cancelar"),
                                              QStringLiteral("PUT /api/roteiros/7401/pedidos/cancelar")}));
    EXPECT_EQ(j->memoRetorno->lines().last(), QStringLiteral("Roteirização Cancelada com sucesso..."));
}

// Takes the base fixture directly, so it has none of the rows and partner replies set up for load
// 6100.
class MonitoramentoViagensDemo : public IntegracaoTest {};

// The demo's routed load opens with its driver and plate; the partner has no
// address, so Envia stops at the login and the pending call is logged.
TEST_F(MonitoramentoViagensDemo, TheRoutedLoadOpensAndTheSendStopsAtTheLogin) {
    // The fixture's own rows make way for those of the demo scripts. Resources go first, as they
    // refer to the APIs.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    // Sorted by name, so the scripts run in the same order on every file system.
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSqlFile(db.connection(), QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    std::unique_ptr<ui::Form> f(monitoramento::CriaJanelaMonitoramentoViagens(nullptr, 10, 5152, false));
    auto* j = static_cast<TF_IntegracaoMonitoramentoViagens*>(f.get());
    j->FormShow(nullptr);
    // The API, the driver, the plate and the routing return all come from the demo rows of load
    // 5152.
    EXPECT_EQ(j->vIdApi, 31);
    EXPECT_EQ(j->edtNomeTransportador->text(), QStringLiteral("Carlos Eduardo Ramos"));
    EXPECT_EQ(j->edtPlaca->text(), QStringLiteral("QAB1C23"));
    EXPECT_EQ(j->vidRetornoRoteirizador, 7401);
    j->show();
    ui::performClick(j->btn_Envia);
    EXPECT_EQ(j->memoRetorno->lines().last(),
              QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"));
    // section keeps the first two parts, so the check covers the identifier and the load's number
    // but not the SITUACAO text.
    EXPECT_EQ(value("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG L, "
                    "ZELTA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO AND "
                    "R.ID_INTEGRACAO_API = 31")
                  .toString()
                  .section(u'|', 0, 1),
              QStringLiteral("Autenticação Pendente INCLUSÃO|5152"));
    EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("monitoramento_viagens_demo.png")));
}

} // namespace

#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Respostas.h"

namespace {

// Replies a partner should not send are read as nothing, never as an order or
// a distance: an order number that is not a whole number above zero is no
// order, and a loading order out of range is left as the previous one.
TEST(RoteirizadorRespostas, HostileRepliesReadAsNothing) {
    using namespace zelta::roteirizador;
    // Success has to be the boolean true or the text "true". The number 1, the text "yes", a list,
    // null and an empty body do not count.
    for (const char* r : {"", "[]", "{\"success\":\"yes\"}", "{\"success\":1}", "null"})
        EXPECT_FALSE(Sucesso(200, QString::fromLatin1(r))) << r;
    // The right body with 201 is still no success, because the status must be 200.
    EXPECT_FALSE(Sucesso(201, QStringLiteral(R"({"success":true})")));
    EXPECT_TRUE(Sucesso(200, QStringLiteral(R"({"success":"true"})")));

    // Six entries, four with a bad order number, one good and one that is no object. Each must
    // still give an item, so that positions in the result match those in the reply.
    const QList<ItemRota> itens = LeItensRota(QStringLiteral(
        R"({"data":[{"pedido":{"numero":1e300,"ordemCarregamento":1e9}},{"pedido":{"numero":12.5}},)"
        R"({"pedido":{"numero":"7a"}},{"pedido":{"numero":-3}},{"pedido":{"numero":"7002","ordemCarregamento":"4"}},3]})"));
    ASSERT_EQ(itens.size(), 6);
    // In turn: too large, not whole, not a number, and below zero.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(itens[i].numero) << i;
    // 1e9 is beyond the range of a loading order, so the field stays unset.
    EXPECT_FALSE(itens[0].ordemCarregamento);
    // Number and loading order came as the texts "7002" and "4" and are read like numbers.
    EXPECT_EQ(itens[4].numero, 7002);
    EXPECT_EQ(itens[4].ordemCarregamento, 4);
    EXPECT_FALSE(itens[5].numero);

    const QList<Rota> rotas = LeRotas(QStringLiteral(
        R"({"data":[{"id":8101,"veiculo":{"Placa":"QRS-1D23"},"distanciaAjustadaemMetros":184257},)"
        R"({"id":"x","distanciaAjustadaemMetros":1e308},{"id":"y","distanciaAjustadaemMetros":"2500.4"}]})"));
    ASSERT_EQ(rotas.size(), 3);
    EXPECT_EQ(rotas[0].id, QStringLiteral("8101"));
    // Metres become kilometres: 184257 / 1000 = 184.257, shown with two places as 184.26.
    EXPECT_EQ(rotas[0].km.toString(2), QStringLiteral("184.26"));
    // The third place is still there, so rounding belongs to the display and not to the stored
    // value.
    EXPECT_EQ(rotas[0].km, core::Decimal::tryParse(QStringLiteral("184.257")));
    EXPECT_EQ(rotas[1].km, core::Decimal()) << "an absurd distance is not stored";
    // 2500.4 metres are 2.5004 km, which three places show as 2.500.
    EXPECT_EQ(rotas[2].km.toString(3), QStringLiteral("2.500")) << "a distance written as text is read too";

    EXPECT_EQ(SituacaoViagem(QStringLiteral(R"({"status":"DONE"})")), QStringLiteral("DONE"));
    // A list that contains the word "status" has no such field, and an HTML error page is not
    // JSON. Both must give no state instead of an error.
    EXPECT_FALSE(SituacaoViagem(QStringLiteral(R"(["status"])")));
    EXPECT_FALSE(SituacaoViagem(QStringLiteral("<html>502</html>")));
}

} // namespace
