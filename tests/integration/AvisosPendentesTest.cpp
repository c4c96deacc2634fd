// The outbox of notices owed to partners, on a database file shared by two
// sessions: an entry exists only with the transaction that wrote it, goes out
// once the partner takes it, stays owed while it does not, is never sent by
// two senders, and an entry whose sender died after the call goes out again
// under the same identity.
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/AvisosPendentes.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "tests/integration/IntegracaoFixture.h"

#include <QDateTime>
#include <QSet>

using namespace zelta;
using namespace zelta::test;

namespace {

const QString kApi = QStringLiteral("QuorvaneWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

class AvisosPendentes : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        outraConexao = file.open();
        outra.setDatabaseName(QStringLiteral("Segunda_Sessao"));
        outra.adopt(outraConexao.get());
    }
    void TearDown() override {
        outra.close();
        IntegracaoTest::TearDown();
    }
    qlonglong registra(const QString& chave) {
        TAvisoPendente a;
        a.api = kApi;
        a.recurso = kRecurso;
        a.chave = chave;
        a.operacao = QStringLiteral("I");
        a.servico = QStringLiteral("webhooks/reclassificacao");
        a.documento = QStringLiteral("{\"documento\":\"NE%1\"}").arg(chave);
        return TAvisosPendentes().Registra(a);
    }
    QString situacoes() {
        return render(
            rows(QStringLiteral("SELECT CHAVE, SITUACAO, TENTATIVAS FROM ZELTA_MAT.AVISO_INTEGRACAO "
                                "ORDER BY ID_AVISO_INTEGRACAO")));
    }
    static TRespostaAviso enviado() {
        TRespostaAviso r;
        r.desfecho = DesfechoAviso::Enviado;
        return r;
    }

    std::unique_ptr<db::oracompat::EmbeddedConnection> outraConexao;
    db::Database outra;
};

TEST_F(AvisosPendentes, AnEntryLivesAndDiesWithTheTransactionThatWroteIt) {
    {
        db::Transaction desfeita(DataModule_Library->Database1);
        registra(QStringLiteral("110001"));
        // Inside a write transaction nothing is sent, not even what it wrote.
        int envios = 0;
        TAvisosPendentes().EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente&) {
            ++envios;
            return enviado();
        });
        EXPECT_EQ(envios, 0);
    }
    EXPECT_EQ(situacoes(), QString());
    {
        db::Transaction gravada(DataModule_Library->Database1);
        registra(QStringLiteral("110002"));
        gravada.commit();
    }
    EXPECT_EQ(situacoes(), QStringLiteral("110002|P|0"));
}

TEST_F(AvisosPendentes, AFailedPostStaysOwedAndTheNextRunSendsItOnce) {
    const qlonglong id = registra(QStringLiteral("110001"));
    QList<QByteArray> chaves;
    bool parceiroFora = true;
    const auto envia = [&](const TAvisoPendente& a) {
        chaves << a.chaveIdempotencia();
        TRespostaAviso r;
        if (parceiroFora) {
            r.mensagem = QStringLiteral("Conexão recusada");
            r.parar = true;
            return r;
        }
        return enviado();
    };
    auto resultado = TAvisosPendentes().EnviaDevidos(kApi, kRecurso, envia);
    EXPECT_EQ(resultado.pendentes, 1);
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|1"));
    EXPECT_EQ(value(QStringLiteral("SELECT MENSAGEM FROM ZELTA_MAT.AVISO_INTEGRACAO")).toString(),
              QStringLiteral("Conexão recusada"));

    parceiroFora = false;
    resultado = TAvisosPendentes().EnviaDevidos(kApi, kRecurso, envia);
    EXPECT_EQ(resultado.enviadosIds, QList<qlonglong>{id});
    EXPECT_EQ(situacoes(), QStringLiteral("110001|S|2"));
    // Sent is sent: a third run has nothing to do.
    TAvisosPendentes().EnviaDevidos(kApi, kRecurso, envia);
    ASSERT_EQ(chaves.size(), 2);
    EXPECT_EQ(chaves[0], chaves[1]) << "a resend keeps the entry's identity";
    EXPECT_EQ(chaves[0], QByteArray("zelta-reclassificacao-110001-") + QByteArray::number(id));
}

// A partner that cannot be reached stops the run; the rest wait, in order.
TEST_F(AvisosPendentes, AnUnreachablePartnerStopsTheRunAndTheRestKeepTheirOrder) {
    for (const char* chave : {"1", "2", "3"}) registra(QString::fromLatin1(chave));
    QStringList vistos;
    TAvisosPendentes().EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        vistos << a.chave;
        TRespostaAviso r;
        r.parar = a.chave == QLatin1String("2");
        if (a.chave == QLatin1String("1")) r.desfecho = DesfechoAviso::Recusado;
        return r;
    });
    EXPECT_EQ(vistos, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(situacoes(), QStringLiteral("1|R|1;2|P|1;3|P|0"));
    vistos.clear();
    TAvisosPendentes().EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        vistos << a.chave;
        return enviado();
    });
    EXPECT_EQ(vistos, QStringList({QStringLiteral("2"), QStringLiteral("3")})) << "a refusal is not owed";
}

// Two sessions on one file drain one outbox: while the first is on the
// phone with the partner about entry 1, the second drains too. It leaves
// entry 1 alone and sends entry 2, which the first then finds taken.
TEST_F(AvisosPendentes, TwoSessionsDrainingOneOutboxNeverSendAnEntryTwice) {
    registra(QStringLiteral("1"));
    registra(QStringLiteral("2"));
    QStringList primeira, segunda;
    TAvisosPendentes().EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        primeira << a.chave;
        if (segunda.isEmpty())
            TAvisosPendentes(outra.databaseName()).EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& b) {
                segunda << b.chave;
                return enviado();
            });
        return enviado();
    });
    EXPECT_EQ(primeira, QStringList{QStringLiteral("1")});
    EXPECT_EQ(segunda, QStringList{QStringLiteral("2")});
    EXPECT_EQ(situacoes(), QStringLiteral("1|S|1;2|S|1"));
}

// The sender died after the call and before the mark (the claim is left
// standing): a fresh claim is another sender at work and is left alone; once
// it is older than the longest call the entry is owed again and goes out,
// once, with the identity the first call carried.
TEST_F(AvisosPendentes, AClaimLeftByADeadSenderIsResentUnderTheSameIdentity) {
    registra(QStringLiteral("110001"));
    TAvisosPendentes morto;
    const std::optional<TAvisoPendente> reivindicado = morto.Reivindica(morto.Devidos(kApi, kRecurso).value(0));
    ASSERT_TRUE(reivindicado);
    EXPECT_FALSE(TAvisosPendentes(outra.databaseName()).Reivindica(reivindicado->id)) << "claimed twice";

    QList<QByteArray> chaves;
    const auto envia = [&](const TAvisoPendente& a) {
        chaves << a.chaveIdempotencia();
        return enviado();
    };
    TAvisosPendentes(outra.databaseName()).EnviaDevidos(kApi, kRecurso, envia);
    EXPECT_TRUE(chaves.isEmpty());
    EXPECT_EQ(situacoes(), QStringLiteral("110001|E|1"));

    exec(QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET DATA_TENTATIVA = :D"),
         params({{QStringLiteral("D"),
                  QDateTime::currentDateTime().addSecs(-60 * (TAvisosPendentes::kMinutosReivindicacao + 1))}}));
    TAvisosPendentes(outra.databaseName()).EnviaDevidos(kApi, kRecurso, envia);
    TAvisosPendentes(outra.databaseName()).EnviaDevidos(kApi, kRecurso, envia);
    EXPECT_EQ(chaves, QList<QByteArray>{reivindicado->chaveIdempotencia()});
    EXPECT_EQ(situacoes(), QStringLiteral("110001|S|2"));
    // The dead sender's late mark changes nothing: the claim is no longer its own.
    EXPECT_FALSE(morto.Marca(*reivindicado, DesfechoAviso::Pendente, QStringLiteral("tarde")));
    EXPECT_EQ(situacoes(), QStringLiteral("110001|S|2"));
}

// What the delivery writes fails: the entry is owed again (the partner has
// it, and will know the resend), and the failure reaches the caller; a
// raising sender likewise gives its entry back.
TEST_F(AvisosPendentes, AFailureAfterTheCallGivesTheEntryBackAndPropagates) {
    registra(QStringLiteral("110001"));
    const auto envia = [](const TAvisoPendente&) { return enviado(); };
    EXPECT_THROW(TAvisosPendentes().EnviaDevidos(
                     kApi, kRecurso, envia,
                     [](const TAvisoPendente&, const QString&) { throw Exception(QStringLiteral("disco cheio")); }),
                 Exception);
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|1"));
    EXPECT_EQ(value(QStringLiteral("SELECT MENSAGEM FROM ZELTA_MAT.AVISO_INTEGRACAO")).toString(),
              QStringLiteral("disco cheio"));
    EXPECT_THROW(TAvisosPendentes().EnviaDevidos(kApi, kRecurso,
                                                 [](const TAvisoPendente&) -> TRespostaAviso {
                                                     throw Exception(QStringLiteral("resposta ilegível"));
                                                 }),
                 Exception);
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|2"));
    TAvisosPendentes().EnviaDevidos(kApi, kRecurso, envia);
    EXPECT_EQ(situacoes(), QStringLiteral("110001|S|3"));
}

// An entry the partner never takes stops being resent once it has spent the
// API's attempts (INTEGRACAO_API.LIMITE_TENTATIVAS, 10 when empty): it is
// kept as failed, told by the run that found it out of attempts and by every
// later run's list, never dropped; the entries after it still go out. A
// sender that died on the last attempt leaves it failed, not sent again.
struct CasoLimite {
    const char* nome;
    QVariant limite;    // the API's setting
    int falhasAteFalho; // failed runs until the entry is kept as failed
};

class AvisosPendentesLimite : public AvisosPendentes, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(AvisosPendentesLimite, AnEntryOutOfAttemptsIsKeptAsFailedAndToldNotResent) {
    const CasoLimite& c = GetParam();
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET LIMITE_TENTATIVAS = :L WHERE NOME = :API"),
         params({{QStringLiteral("L"), c.limite}, {QStringLiteral("API"), kApi}}));
    registra(QStringLiteral("110001"));
    int chamadas = 0;
    const auto recusa = [&](const TAvisoPendente&) {
        ++chamadas;
        TRespostaAviso r;
        r.mensagem = QStringLiteral("Lote L0601 sem saldo no parceiro");
        return r;
    };
    for (int run = 1; run < c.falhasAteFalho; ++run) {
        const auto resultado = TAvisosPendentes().EnviaDevidos(kApi, kRecurso, recusa);
        EXPECT_TRUE(resultado.falhos.isEmpty()) << "run " << run;
    }
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|%1").arg(c.falhasAteFalho - 1));
    auto resultado = TAvisosPendentes().EnviaDevidos(kApi, kRecurso, recusa);
    EXPECT_EQ(chamadas, c.falhasAteFalho);
    ASSERT_EQ(resultado.falhosAgora.size(), 1);
    EXPECT_EQ(resultado.falhosAgora.first().chave, QStringLiteral("110001"));
    EXPECT_EQ(resultado.falhosAgora.first().mensagem, QStringLiteral("Lote L0601 sem saldo no parceiro"));
    EXPECT_EQ(situacoes(), QStringLiteral("110001|F|%1").arg(c.falhasAteFalho));

    // Later runs leave it alone but still list it; a newer entry goes out.
    registra(QStringLiteral("110002"));
    QStringList enviados;
    resultado = TAvisosPendentes(outra.databaseName()).EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        enviados << a.chave;
        return enviado();
    });
    EXPECT_EQ(enviados, QStringList{QStringLiteral("110002")});
    EXPECT_TRUE(resultado.falhosAgora.isEmpty());
    ASSERT_EQ(resultado.falhos.size(), 1);
    EXPECT_EQ(resultado.falhos.first().chave, QStringLiteral("110001"));
    EXPECT_EQ(situacoes(), QStringLiteral("110001|F|%1;110002|S|1").arg(c.falhasAteFalho));
}

INSTANTIATE_TEST_SUITE_P(Limite, AvisosPendentesLimite,
                         ::testing::Values(CasoLimite{"Padrao", QVariant(), TAvisosPendentes::kLimiteTentativasPadrao},
                                           CasoLimite{"Tres", 3, 3}, CasoLimite{"Um", 1, 1},
                                           // Nonsense in the setting still allows one attempt.
                                           CasoLimite{"Zero", 0, 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AvisosPendentes, ASenderThatDiedOnTheLastAttemptLeavesTheEntryFailedNotResent) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET LIMITE_TENTATIVAS = 2 WHERE NOME = :API"),
         params({{QStringLiteral("API"), kApi}}));
    registra(QStringLiteral("110001"));
    exec(QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = 'E', DONO = 'morto', TENTATIVAS = 2, "
                        "DATA_TENTATIVA = :D"),
         params({{QStringLiteral("D"),
                  QDateTime::currentDateTime().addSecs(-60 * (TAvisosPendentes::kMinutosReivindicacao + 1))}}));
    int chamadas = 0;
    const auto resultado = TAvisosPendentes().EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente&) {
        ++chamadas;
        return enviado();
    });
    EXPECT_EQ(chamadas, 0);
    ASSERT_EQ(resultado.falhosAgora.size(), 1);
    EXPECT_EQ(resultado.falhosAgora.first().mensagem, QStringLiteral("Sem resposta do parceiro na última tentativa."));
    EXPECT_EQ(situacoes(), QStringLiteral("110001|F|2"));
}

// With one attempt allowed, the partner takes the entry but its mark fails to
// write: the entry is not given up as failed (the partner has it), stays
// owed through a later attempt the partner does not answer, and the other
// session's next run sends it under the same identity and marks it.
TEST_F(AvisosPendentes, AnEntryDeliveredWhoseMarkFailedOnTheLastAttemptStaysOwedUntilMarked) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET LIMITE_TENTATIVAS = 1 WHERE NOME = :API"),
         params({{QStringLiteral("API"), kApi}}));
    registra(QStringLiteral("110001"));
    QList<QByteArray> chaves;
    EXPECT_THROW(TAvisosPendentes().EnviaDevidos(
                     kApi, kRecurso,
                     [&](const TAvisoPendente& a) {
                         chaves << a.chaveIdempotencia();
                         return enviado();
                     },
                     [](const TAvisoPendente&, const QString&) { throw Exception(QStringLiteral("disco cheio")); }),
                 Exception);
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|1"));

    TAvisosPendentes segunda(outra.databaseName());
    auto resultado = segunda.EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        chaves << a.chaveIdempotencia();
        TRespostaAviso r;
        r.mensagem = QStringLiteral("Tempo esgotado");
        return r;
    });
    EXPECT_TRUE(resultado.falhos.isEmpty()) << "given up although the partner has it";
    EXPECT_EQ(situacoes(), QStringLiteral("110001|P|2"));

    resultado = segunda.EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        chaves << a.chaveIdempotencia();
        return enviado();
    });
    EXPECT_EQ(resultado.enviados, 1);
    EXPECT_TRUE(resultado.falhos.isEmpty());
    EXPECT_EQ(situacoes(), QStringLiteral("110001|S|3"));
    ASSERT_EQ(chaves.size(), 3);
    EXPECT_EQ(chaves[1], chaves[0]);
    EXPECT_EQ(chaves[2], chaves[0]);
    segunda.EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& a) {
        chaves << a.chaveIdempotencia();
        return enviado();
    });
    EXPECT_EQ(chaves.size(), 3) << "sent again once marked";
}

} // namespace
