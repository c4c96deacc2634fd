// An outside call whose effect the partner keeps: the mark committed before
// the call, the outcome written after it, and what each failure leaves.
#include "platform/net/OwedCall.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelta;
using zelta::test::TestDatabase;

namespace {

// A partner that keeps every request it takes, and a table of what the
// system holds as owed ('P') or settled ('A') for each document.
class ChamadaDevida : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(db.execNativo("CREATE TABLE \"ZELTA.DEVIDO_TESTE\" (ID INTEGER PRIMARY KEY, SITUACAO TEXT, PROTOCOLO TEXT)"),
                  QString());
        db.exec(QStringLiteral("INSERT INTO ZELTA.DEVIDO_TESTE (ID, SITUACAO) VALUES (1, 'D')"));
        banco.adopt(&db.connection());
        parceiro.on(QStringLiteral("POST"), QStringLiteral("/envia"), [this](const netdoubles::RecordedRequest&) {
            ++recebidos;
            return netdoubles::FakeReply::text(QStringLiteral("protocolo 135"));
        });
        parceiro.stall(QStringLiteral("POST"), QStringLiteral("/lento"));
        parceiro.reply(QStringLiteral("POST"), QStringLiteral("/falhou"),
                       netdoubles::FakeReply::text(QStringLiteral("erro interno"), 500));
        http.setTimeouts(2000, 300);
        http.setRaiseHttpErrors(true);
    }

    QString situacao() { return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA.DEVIDO_TESTE WHERE ID = 1")).toString(); }
    QString protocolo() { return db.value(QStringLiteral("SELECT PROTOCOLO FROM ZELTA.DEVIDO_TESTE WHERE ID = 1")).toString(); }

    // The steps of one document's send to `url`.
    net::OwedCall passos(const QString& url) {
        net::OwedCall p;
        p.subject = QStringLiteral("O documento 1");
        p.databaseName = banco.databaseName();
        p.owed = [this] { return situacao() == u"P"; };
        p.mark = [this] { db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'P' WHERE ID = 1")); };
        p.unmark = [this] { db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'D' WHERE ID = 1")); };
        p.call = [this, url] {
            // The mark is on the database before anything leaves.
            EXPECT_FALSE(banco.inTransaction());
            EXPECT_EQ(situacao(), QStringLiteral("P"));
            resposta = http.post(url, "doc 1", "text/plain").text();
        };
        p.record = [this] {
            db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET PROTOCOLO = :P WHERE ID = 1"),
                    test::params({{QStringLiteral("P"), resposta}}));
            if (falhaGravacao) throw Exception(QStringLiteral("ORA-00054: resource busy"));
            db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'A' WHERE ID = 1"));
        };
        p.resolve = [this] {
            ++consultas;
            db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'A', PROTOCOLO = 'consultado' WHERE ID = 1"));
        };
        return p;
    }

    TestDatabase db;
    db::Database banco{QStringLiteral("Banco_Chamada")};
    netdoubles::FakeService parceiro;
    netdoubles::RefusingPort fechada;
    net::HttpClient http;
    QString resposta;
    int recebidos = 0;
    int consultas = 0;
    bool falhaGravacao = false;
};

TEST_F(ChamadaDevida, AcceptedAndRecordedSettlesTheMarkInOneGo) {
    EXPECT_EQ(net::callOwed(passos(parceiro.baseUrl() + QStringLiteral("/envia"))), net::OwedResult::Sent);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(protocolo(), QStringLiteral("protocolo 135"));
    EXPECT_EQ(recebidos, 1);
}

// Each way a call can fail, what the document is left in and what the clerk is told.
TEST_F(ChamadaDevida, EachFailureOfTheCallLeavesTheMarkOnlyWhenThePartnerMayHoldIt) {
    const struct {
        const char* nome;
        std::function<QString()> url;
        std::function<bool(const std::exception&)> recusa;
        const char* situacao;   // what the document is left in
        bool pendente;          // raised as pending (the mark stays)
    } casos[] = {
        {"nothing listens", [this] { return fechada.baseUrl() + QStringLiteral("/envia"); }, {}, "D", false},
        {"reply lost after the partner took it", [this] { return parceiro.baseUrl() + QStringLiteral("/lento"); }, {}, "P",
         true},
        {"4xx status: the partner refused it", [this] { return parceiro.baseUrl() + QStringLiteral("/inexistente"); }, {},
         "D", false},
        {"5xx status: the partner may have kept it", [this] { return parceiro.baseUrl() + QStringLiteral("/falhou"); }, {},
         "P", true},
        {"refusal in the partner's protocol", [this] { return parceiro.baseUrl() + QStringLiteral("/lento"); },
         [](const std::exception& e) { return dynamic_cast<const net::NetError*>(&e) != nullptr; }, "D", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'D', PROTOCOLO = NULL"));
        auto p = passos(c.url());
        p.refused = c.recusa;
        bool pendente = false;
        try {
            net::callOwed(p);
            ADD_FAILURE() << "no error";
        } catch (const net::OwedCallPending& e) {
            pendente = true;
            EXPECT_FALSE(e.accepted());
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Atenção! O documento 1 pode ter sido recebido, mas a resposta "
                                                              "não chegou.\rFica pendente")))
                << e.message().toStdString();
        } catch (const net::NetError&) {
        }
        EXPECT_EQ(pendente, c.pendente);
        EXPECT_EQ(situacao(), QString::fromLatin1(c.situacao));
        EXPECT_TRUE(protocolo().isEmpty());
        EXPECT_FALSE(banco.inTransaction());
    }
}

TEST_F(ChamadaDevida, AFailedRecordKeepsTheMarkUndoesThePartialWriteAndTheRetryAsksWithoutSending) {
    falhaGravacao = true;
    try {
        net::callOwed(passos(parceiro.baseUrl() + QStringLiteral("/envia")));
        ADD_FAILURE() << "no error";
    } catch (const net::OwedCallPending& e) {
        EXPECT_TRUE(e.accepted());
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! O documento 1 foi aceito, mas o retorno não pôde ser gravado.\r"
                                              "Fica pendente: a próxima tentativa consulta o que foi recebido, sem enviar "
                                              "de novo.\rORA-00054: resource busy"));
    }
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    EXPECT_TRUE(protocolo().isEmpty());   // the record's first write went with its failure
    EXPECT_EQ(recebidos, 1);

    falhaGravacao = false;
    EXPECT_EQ(net::callOwed(passos(parceiro.baseUrl() + QStringLiteral("/envia"))), net::OwedResult::Resolved);
    EXPECT_EQ(recebidos, 1);   // the partner holds one copy
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(protocolo(), QStringLiteral("consultado"));
}

TEST_F(ChamadaDevida, APendingMarkWithoutAWayToAskIsRefusedNotSentAgain) {
    db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'P'"));
    auto p = passos(parceiro.baseUrl() + QStringLiteral("/envia"));
    p.resolve = nullptr;
    try {
        net::callOwed(p);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! O documento 1 já está pendente de um envio anterior: resolva-o "
                                              "antes de enviar de novo."));
    }
    EXPECT_EQ(recebidos, 0);
}

TEST_F(ChamadaDevida, AFailedMarkIsUndoneAndNothingIsSent) {
    auto p = passos(parceiro.baseUrl() + QStringLiteral("/envia"));
    const auto marca = p.mark;
    p.mark = [marca] {
        marca();
        throw Exception(QStringLiteral("sem chave de acesso"));
    };
    EXPECT_THROW(net::callOwed(p), Exception);
    EXPECT_EQ(situacao(), QStringLiteral("D"));
    EXPECT_EQ(recebidos, 0);
}

// A partner without a query of what it holds: the mark keeps the request, the
// next run repeats that very request, and a repeat that never reached the
// partner leaves the earlier mark standing.
TEST_F(ChamadaDevida, AKeptRequestIsRepeatedAndOnlyItsOutcomeOrARefusalClearsTheMark) {
    const net::OwedMark marca(QStringLiteral("envia"), QStringLiteral("1"), banco.databaseName());
    QString enviado = QStringLiteral("doc 1 de 10:00");
    QString url = parceiro.baseUrl() + QStringLiteral("/lento");
    auto passosComMarca = [&] {
        net::OwedCall p;
        p.subject = QStringLiteral("O documento 1");
        p.databaseName = banco.databaseName();
        p.repeats = true;
        p.call = [&] { resposta = http.post(url, marca.pending().value_or(enviado).toUtf8(), "text/plain").text(); };
        p.record = [&] { db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET SITUACAO = 'A' WHERE ID = 1")); };
        marca.attach(p, [&] { return enviado; });
        return p;
    };
    try {
        net::callOwed(passosComMarca());
        ADD_FAILURE() << "no error";
    } catch (const net::OwedCallPending& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Fica pendente: a próxima tentativa repete o mesmo pedido")))
            << e.message().toStdString();
    }
    EXPECT_EQ(marca.pending(), std::optional<QString>(QStringLiteral("doc 1 de 10:00")));

    // The repeat finds nothing listening: the partner may still hold the first.
    enviado = QStringLiteral("doc 1 de 10:05");
    url = fechada.baseUrl() + QStringLiteral("/envia");
    EXPECT_THROW(net::callOwed(passosComMarca()), net::NetError);
    EXPECT_TRUE(marca.pending().has_value());

    url = parceiro.baseUrl() + QStringLiteral("/envia");
    EXPECT_EQ(net::callOwed(passosComMarca()), net::OwedResult::Resolved);
    EXPECT_EQ(parceiro.lastRequest().body, QByteArray("doc 1 de 10:00"));
    EXPECT_FALSE(marca.pending().has_value());
    EXPECT_EQ(situacao(), QStringLiteral("A"));
}

// A caller's open transaction would hold the mark back past the call.
TEST_F(ChamadaDevida, IsRefusedInsideAnOpenTransaction) {
    db::Transaction t(banco);
    db.exec(QStringLiteral("UPDATE ZELTA.DEVIDO_TESTE SET PROTOCOLO = 'do chamador' WHERE ID = 1"));
    try {
        net::callOwed(passos(parceiro.baseUrl() + QStringLiteral("/envia")));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! O documento 1 não pode ser enviado dentro de uma gravação em andamento."));
    }
    EXPECT_EQ(recebidos, 0);
    EXPECT_TRUE(banco.inTransaction());   // the caller's work is the caller's
}

} // namespace
