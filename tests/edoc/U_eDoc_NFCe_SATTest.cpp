#include "edoc/U_eDoc_NFCe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "invoices/sat/U_SAT.h"
#include "platform/db/Database.h"
#include "platform/core/Exception.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/NFCeFixture.h"
#include "tests/netdoubles/FakeService.h"
#include "tests/uisupport/Artefatos.h"

#include <atomic>
#include <QTemporaryDir>

#include <iterator>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::FakeService;
using netdoubles::RecordedRequest;

const QString kChaveCFe = QStringLiteral("CFe35261211222333000181590001234560000123451");
constexpr double kCupomCFe = 9002;

// Coupon 9002 of PDV 11 as a CF-e in typing, with a CST 900 item and a card
// payment; the PDV's SAT answers on its own port of 127.0.0.1.
class CFeSAT : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = :PORTA, SAT_SERIE = '900012345',"
                               " SAT_SIGN_AC = 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT' WHERE SEQUENCIAL_PDV = 11"),
                params({{QStringLiteral("PORTA"), QString::number(sat.port())}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, NUMERO_CUPOM, SITUACAO, SEQUENCIAL_PDV,"
                               " CRIACAO_DATA, CRIACAO_USER, DATA_EMISSAO, VALOR_TOTAL, CPF)"
                               " VALUES (9002, 1, 1235, 'D', 11, SYSDATE, 'CAIXA', SYSDATE, 64.90, '00000000000')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST) VALUES (1, 9002, 1, 'Linguiça toscana', 1.5, 25.00, 37.50, '900')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST) VALUES (2, 9002, 2, 'Carvão 5kg', 1, 27.40, 27.40, '060')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO,"
                               " VALOR, RECEBIMENTO_ENVIADO) VALUES (3, 9002, 1, 64.90, 0)"));
        nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);

        sat.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [this](const RecordedRequest& r) {
            const QString op = r.path.mid(QStringLiteral("/ManagerAPIWeb/nfce/").size());
            if (op == u"envia") {
                // The SAT knows the coupon once it accepted it.
                if (respostaEnvio.contains(QStringLiteral("|06000|")))
                    respostaConsulta = QStringLiteral("%1|123456|06000|0000|2026-12-20|09:41:07|123456|900012345|CFe-SAT|Autorizado|0|0").arg(kChaveCFe);
                return FakeReply::text(respostaEnvio);
            }
            if (op == u"consultaoffline") return FakeReply::text(respostaConsulta);
            if (op == u"cancela") {
                cancelouComTransacao = cancelouComTransacao || db::Database::anyInTransaction();
                return FakeReply::text(respostaCancelamento);
            }
            if (op == u"imprime") return FakeReply::text(QStringLiteral("OK"));
            return FakeReply::text(QStringLiteral("Not found"), 404);
        });
    }

    QStringList operacoes() const {
        QStringList ops;
        for (const RecordedRequest& r : sat.requests()) ops << r.path.section(u'/', -1);
        return ops;
    }

    FakeService sat;
    QString respostaEnvio = QStringLiteral("135260000123456|%1|06000|Emitido com sucesso").arg(kChaveCFe);
    QString respostaConsulta = QStringLiteral("%1|123456|06000|0000|2026-12-20|09:41:07|123456|900012345|CFe-SAT|Autorizado|0|0").arg(kChaveCFe);
    QString respostaCancelamento = QStringLiteral("135260000123457|07000|Cupom cancelado com sucesso");
    // Whether a cancellation reached the SAT while a write transaction held every workstation.
    std::atomic<bool> cancelouComTransacao{false};
    TFormaEmissao normal{1, QStringLiteral("Normal"), QString()};
};

TEST(ReplaceCaracteres, AccentedLettersAndOrdinals) {
    const std::pair<const char*, const char*> casos[] = {
        {"Linguiça defumada", "Linguica defumada"},
        {"Pão de açúcar", "Pao de acucar"},
        {"AÇOUGUE SÃO JOÃO", "ACOUGUE SAO JOAO"},
        {"Rua 1º de Maio, 2ª sala", "Rua 1. de Maio, 2. sala"},
        {"ËÜ ë ü ñ", "EU e u ñ"},   // letters outside the table stay
        {"", ""},
    };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(TF_SAT::ReplaceCaracteres(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

TEST_F(CFeSAT, TSAT_MissingSettingFailsWithItsMessage) {
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"UPDATE ZELTA_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 11",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE ZELTA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "zelta_pdv.parametros campo sat_delimitador."},
        {"UPDATE ZELTA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL", "O CNPJ da Software House não está parametrizado."},
        {"UPDATE ZELTA_PDV.PARAMETROS SET SAT_VERSAO = NULL", "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE ZELTA_PDV.PARAMETROS SET SAT_ID_MODELO_DOCUMENTO = NULL",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE ZELTA_PDV.PDV SET SAT_SIGN_AC = NULL WHERE SEQUENCIAL_PDV = 11",
         "A assinatura do SAT não está parametrizada."},
        {"UPDATE ZELTA_PDV.CUPOM SET CPF = NULL, CLI_UF = NULL WHERE ID_CUPOM = 9002",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
    };
    // From the last to the first: the later settings are missing too.
    for (auto it = std::rbegin(casos); it != std::rend(casos); ++it) {
        db.exec(QString::fromLatin1(it->sql));
        try {
            TSAT s(1, kCupomCFe, DataBaseName());
            ADD_FAILURE() << it->sql;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(it->mensagem));
        }
    }
}

TEST_F(CFeSAT, RegistroCFe_ItemsPaymentsAndPlainLetters) {
    TSAT s(1, kCupomCFe, DataBaseName());
    const QStringList tx2 = s.RegistroCFe(true);
    EXPECT_EQ(tx2.mid(0, 3), (QStringList{QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=9002"),
                                          QStringLiteral("INCLUIR")}));
    EXPECT_EQ(tx2.last(), QStringLiteral("SALVAR"));
    EXPECT_TRUE(tx2.contains(QStringLiteral("numeroCaixa_B14=011")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("xProd_I04=Linguica toscana")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("CSOSN_N10=900")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("CST_N07=60")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("cMP_WA03=03")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("vMP_WA04=64.90")));
    EXPECT_EQ(tx2.count(QStringLiteral("INCLUIRITEM")), 2);
    // The flag does not change the record: the item's code decides its group.
    EXPECT_EQ(s.RegistroCFe(false), tx2);
}

TEST_F(CFeSAT, Enviar_AuthorisedCouponTakesTheSatsKeyNumberAndSeries) {
    TRetornoManager result;
    nfce->EnviarCFeSAT(pane, normal, result, TeCFE, kCupomCFe);
    EXPECT_EQ(result.situacao, QStringLiteral("A"));
    EXPECT_EQ(operacoes(), (QStringList{QStringLiteral("envia"), QStringLiteral("consultaoffline"), QStringLiteral("imprime")}));
    const RecordedRequest envio = sat.requests().first();
    EXPECT_TRUE(net::percentDecode(envio.body).contains(QStringLiteral("CSOSN_N10=900")));
    const auto l = db.rows(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_DOCUMENTO, SERIE_NFE, DATA_AUTORIZACAO, TXT2"
                                          "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).value(0);
    EXPECT_EQ(l[0].toString(), QStringLiteral("A"));
    EXPECT_EQ(l[1].toString(), kChaveCFe);
    EXPECT_EQ(l[2].toInt(), 123456);
    EXPECT_EQ(l[3].toString(), QStringLiteral("900"));
    EXPECT_FALSE(l[4].isNull());
    EXPECT_EQ(l[5].toString(), net::percentDecode(envio.body));
    const QStringList linhas = pane->lines();
    const qsizetype autorizado = linhas.indexOf(QStringLiteral("      Autorizado o uso da CFe"));
    ASSERT_GE(autorizado, 0);
    EXPECT_EQ(pane->lineColor(int(autorizado)), ui::colors::clGreen);
    EXPECT_TRUE(linhas.contains(QStringLiteral("   Início do Envio da CFe ao SAT")));
    EXPECT_EQ(linhas.last(), QStringLiteral("   ----------------------------------------"));
}

TEST_F(CFeSAT, Enviar_RefusalIsReportedNotRaisedAndTheCouponWaitsInProcessing) {
    const struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"", "Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"},
        {"135260000123458||06010|Erro de validação do conteúdo", "Problema ao Enviar CFe ao SAT: 135260000123458||06010|Erro de validação do conteúdo"},
    };
    for (const auto& c : casos) {
        respostaEnvio = QString::fromUtf8(c.resposta);
        TRetornoManager result;
        for (ui::LogPane* p : {pane, static_cast<ui::LogPane*>(nullptr)}) {
            nfce->EnviarCFeSAT(p, normal, result, TeCFE, kCupomCFe);
            EXPECT_EQ(result.descricaoRetorno,
                      QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r\n") +
                          QString::fromUtf8(c.mensagem));
            EXPECT_EQ(situacao(kCupomCFe), QStringLiteral("P"));
        }
    }
    EXPECT_FALSE(operacoes().contains(QStringLiteral("consultaoffline")));
}

TEST_F(CFeSAT, Reenviar_OutcomesOfTheSatsRecord) {
    const struct {
        const char* consulta;      // what the SAT holds first
        const char* situacaoAntes;
        bool enviado;
        bool resultado;
    } casos[] = {
        {"%1|123456|06000|0000|2026-12-20|09:41:07|123456|900012345|CFe-SAT|Autorizado|0|0", "P", false, true},
        {"%1|123456|07000|0000|2026-12-20|09:41:07|123456|900012345|CFe-SAT|Cancelado|0|0", "A", false, true},
        {"Nenhum registro foi encontrado", "P", true, true},
        {"NENHUM REGISTRO FOI ENCONTRADO", "D", true, true},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacaoAntes)}}));
        sat.clearRequests();
        respostaConsulta = QString::fromLatin1(c.consulta).replace(QStringLiteral("%1"), kChaveCFe);
        EXPECT_EQ(nfce->ReenviarCFe(pane, normal, TeCFE, QStringLiteral("CAIXA"), kCupomCFe), c.resultado) << c.consulta;
        EXPECT_EQ(operacoes().contains(QStringLiteral("envia")), c.enviado) << c.consulta;
    }
    EXPECT_EQ(situacao(kCupomCFe), QStringLiteral("A"));
}

// The local window offers the same coupon operations over its own
// connection kind: a send through the SAT, a resend of a coupon the device
// already authorised, which only brings the database along, and a
// cancellation refused for a cancelled coupon without asking the device.
TEST_F(CFeSAT, TheLocalWindowOffersTheSatCouponOperations) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TF_eDoc_Nativo local(nullptr, pasta.path(), pasta.path());
    TEDocNFCe& cupons = local.cupons();
    EXPECT_EQ(&cupons, &local.cupons());
    cupons.setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);

    TRetornoManager envio;
    cupons.EnviarCFeSAT(pane, normal, envio, TeCFE, kCupomCFe);
    EXPECT_EQ(envio.situacao, QStringLiteral("A"));
    EXPECT_EQ(situacao(kCupomCFe), QStringLiteral("A"));
    EXPECT_TRUE(operacoes().contains(QStringLiteral("envia")));
    base->resize(640, 360);
    pane->resize(640, 360);
    salvaArtefato(*base, QStringLiteral("edoc_nativo_cfe_sat_fita.png"));

    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9002"));
    sat.clearRequests();
    pane->clear();
    EXPECT_TRUE(cupons.ReenviarCFe(pane, normal, TeCFE, QStringLiteral("CAIXA"), kCupomCFe));
    EXPECT_EQ(operacoes(), QStringList{QStringLiteral("consultaoffline")});
    EXPECT_EQ(situacao(kCupomCFe), QStringLiteral("A"));
    EXPECT_TRUE(pane->lines().join(u'\n').contains(QStringLiteral("Atualização realizada!")));

    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'C' WHERE ID_CUPOM = 9002"));
    sat.clearRequests();
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
    cupons.CancelarCFe(kChaveCFe, QStringLiteral("Cliente desistiu da compra"), TeCFE, QStringLiteral("CAIXA"), *pane,
                       kCupomCFe);
    dialogs.verify();
    EXPECT_TRUE(operacoes().isEmpty());
    EXPECT_EQ(situacao(kCupomCFe), QStringLiteral("C"));
}

TEST_F(CFeSAT, Reenviar_OtherQueryFailuresAreRaised) {
    respostaConsulta = QString();
    try {
        nfce->ReenviarCFe(pane, normal, TeCFE, QStringLiteral("CAIXA"), kCupomCFe);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    }
    EXPECT_FALSE(operacoes().contains(QStringLiteral("envia")));
}

TEST_F(CFeSAT, Cancelar_OutcomesKeepTheCouponAndTheSatInStep) {
    const struct {
        const char* nome;
        const char* situacaoAntes;
        bool caixaFechado;
        const char* respostaSat;
        const char* situacaoDepois;
        bool aborta;
    } casos[] = {
        {"accepted", "A", false, "135260000123459|07000|Cupom cancelado", "C", false},
        {"refused", "A", false, "135260000123460|07001|Código de ativação inválido", "A", false},
        {"not authorised", "D", false, "135260000123461|07000|x", "D", false},
        {"cash closed", "A", true, "135260000123462|07000|x", "A", true},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S, CHAVE_ACESSO = :K, CANCELAMENTO_MOTIVO = NULL"
                               " WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacaoAntes)}, {QStringLiteral("K"), kChaveCFe}}));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.FECHAMENTO"));
        if (c.caixaFechado)
            db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO)"
                                   " VALUES (1, 11, SYSDATE + 1)"));
        respostaCancelamento = QString::fromUtf8(c.respostaSat);
        sat.clearRequests();
        pane->clear();
        if (QLatin1String(c.situacaoAntes) != u"A")
            dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
        if (c.caixaFechado)
            dialogs.expect(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
        bool abortou = false;
        try {
            nfce->CancelarCFe(kChaveCFe, QStringLiteral("Cliente desistiu da compra"), TeCFE, QStringLiteral("CAIXA"),
                              *pane, kCupomCFe);
        } catch (const Abort&) {
            abortou = true;
        }
        dialogs.verify();
        EXPECT_EQ(abortou, c.aborta) << c.nome;
        EXPECT_EQ(situacao(kCupomCFe), QLatin1String(c.situacaoDepois)) << c.nome;
        const bool perguntouSat = operacoes().contains(QStringLiteral("cancela"));
        EXPECT_EQ(perguntouSat, QLatin1String(c.situacaoAntes) == u"A" && !c.caixaFechado) << c.nome;
        EXPECT_EQ(pane->lines().last(), QStringLiteral("   ----------------------------------------")) << c.nome;
    }
}

// A PDV without its SAT's address: the cancellation of an authorised coupon
// fails as a cancellation does (error, rollback, abort); a coupon that may
// not be cancelled only gets the situation warning.
TEST_F(CFeSAT, Cancelar_MissingSatSettingsFailInsideTheCancellation) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 11"));
    const struct {
        const char* situacao;
        const char* dialogo;
        bool aborta;
    } casos[] = {
        {"A",
         "Ocorreu um erro durante o cancelamento do Cupom! Os parâmetros de comunicação do SAT não estão informados "
         "na Tela Parametros de PDV, aba SAT.",
         true},
        {"C", "Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S, CHAVE_ACESSO = :K WHERE ID_CUPOM = 9002"),
                params({{QStringLiteral("S"), QLatin1String(c.situacao)}, {QStringLiteral("K"), kChaveCFe}}));
        sat.clearRequests();
        pane->clear();
        dialogs.expect(QString::fromUtf8(c.dialogo));
        bool abortou = false;
        try {
            nfce->CancelarCFe(kChaveCFe, QStringLiteral("Cliente desistiu"), TeCFE, QStringLiteral("CAIXA"), *pane,
                              kCupomCFe);
        } catch (const Abort&) {
            abortou = true;
        }
        dialogs.verify();
        EXPECT_EQ(abortou, c.aborta) << c.situacao;
        EXPECT_EQ(situacao(kCupomCFe), QLatin1String(c.situacao));
        EXPECT_TRUE(sat.requests().isEmpty());
        EXPECT_EQ(pane->lines().first(), QStringLiteral("   ----------------------------------------"));
        EXPECT_EQ(pane->lines().last(), QStringLiteral("   ----------------------------------------"));
    }
}

TEST_F(CFeSAT, Cancelar_AcceptedRecordsMotiveAndUserAndLogsInGreen) {
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'A', CHAVE_ACESSO = :K WHERE ID_CUPOM = 9002"),
            params({{QStringLiteral("K"), kChaveCFe}}));
    nfce->CancelarCFe(kChaveCFe, QStringLiteral("Cliente desistiu"), TeCFE, QStringLiteral("GERENTE"), *pane, kCupomCFe);
    const auto l = db.rows(QStringLiteral("SELECT SITUACAO, CANCELAMENTO_MOTIVO, CANCELAMENTO_USER, CANCELAMENTO_DATA"
                                          "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9002")).value(0);
    EXPECT_EQ(l[0].toString(), QStringLiteral("C"));
    EXPECT_EQ(l[1].toString(), QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(l[2].toString(), QStringLiteral("GERENTE"));
    EXPECT_FALSE(l[3].isNull());
    EXPECT_EQ(sat.lastRequest().formValue(QStringLiteral("chavenota")), kChaveCFe);
    EXPECT_FALSE(cancelouComTransacao) << "the SAT was asked with the locks held";
    const qsizetype i = pane->lines().indexOf(QStringLiteral("      Evento Registrado e Vinculado a CFe!"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(pane->lineColor(int(i)), ui::colors::clGreen);
}

TEST_F(CFeSAT, CancelarCFESAT_RefusalCarriesStatusAndText) {
    respostaCancelamento = QStringLiteral("135260000123463|07007|Cupom fora do prazo de cancelamento");
    TSAT s(1, kCupomCFe, DataBaseName());
    TRetornoManager r;
    r.situacao = QStringLiteral("A");
    s.CancelarCFESAT(kChaveCFe, QStringLiteral("x"), r);
    EXPECT_EQ(r.situacao, QString());
    EXPECT_EQ(r.descricaoRetorno,
              QStringLiteral("\r\n Problema ao Cancelar CFe pelo SAT. \r\n07007: |Cupom fora do prazo de cancelamento"));
}

} // namespace
} // namespace zelta::test
