// Withdrawing the demo's load 5120 from the partner double: the reason
// dialog, the request with its codes, the state query and what the load's
// partner record keeps, the integration log and the reload.
#include "integration/partner-tms/window/U_MultiCTe.h"
#include "integration/partner-tms/window/U_MultiCTeMotivoCancelamento.h"

#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeMultiCTe;

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const kErroMotivo = "O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.";

class CancelamentoMultiCTe : public LibraryTest {
protected:
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "59_multicte.sql"});
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
                {{QStringLiteral("URL"), parceiro.baseUrl()}});
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        LibraryTest::SetUp();
    }
    void TearDown() override {
        delete janela_;
        LibraryTest::TearDown();
    }
    // The load sent to the partner (protocol 66120), in cancellation state `c`.
    void registro(const char* c, const char* rejeicao = "") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
                               "PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE, SITUACAO_CANCELAMENTO, "
                               "MOTIVO_REJEICAO_CANCELAMENTO) VALUES (1, 5120, 66120, 'AgNFe', :C, :R)"),
                {{QStringLiteral("C"), s(c)}, {QStringLiteral("R"), s(rejeicao)}});
    }
    TF_MultiCTe& abre() {
        janela_ = new TF_MultiCTe();
        janela_->FSequencialRomaneio = 5120;
        janela_->FormShow(nullptr);
        return *janela_;
    }
    QVariantList gravado() {
        return db
            .rows(QStringLiteral(
                "SELECT SITUACAO_CANCELAMENTO, DATA_CANCELAMENTO, USUARIO_CANCELAMENTO, MOTIVO_CANCELAMENTO, "
                "MOTIVO_REJEICAO_CANCELAMENTO FROM ZELTA_VEN.ROMANEIO_MULTICTE WHERE ID_ROMANEIO_MULTICTE = 1"))
            .value(0);
    }
    QString situacao() { return gravado().value(0).toString(); }
    // Resource, situation, pending flag and message of every log row.
    QStringList logs() {
        QStringList out;
        for (const QVariantList& r : db.rows(
                 QStringLiteral("SELECT R.NOME_RECURSO, L.SITUACAO, L.RESOLVE_INTEGRACAO, L.MENSAGEM_RETORNO, "
                                "L.IDENTIFICADOR FROM ZELTA_MAT.INTEGRACAO_LOG L JOIN ZELTA_MAT.INTEGRACAO_RECURSO R "
                                "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO ORDER BY L.ID_INTEGRACAO_LOG")))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString());
        return out;
    }
    // The clerk types `motivo` and confirms.
    void digita(TestModalRunner& modais, const QString& motivo) {
        modais.expectForm<TF_MultiCTeMotivoCancelamento>([motivo](TF_MultiCTeMotivoCancelamento& f) {
            EXPECT_TRUE(f.edtMotivo->toPlainText().isEmpty()) << "the design-time text never shows";
            f.edtMotivo->setPlainText(motivo);
            ui::performClick(f.B_Confirmar);
        });
    }
    FakeMultiCTe parceiro;
    TF_MultiCTe* janela_ = nullptr;
};

TEST(MotivoCancelamentoMultiCTe, TheReasonCountsItsLineBreaksAndNeedsTwentyCharacters) {
    struct Caso {
        const char* digitado;
        const char* enviado;
        bool aceito;
    };
    // 18 typed characters end with CR LF: 20 in all, the least that passes.
    const Caso casos[] = {{"Carga refeita hoje", "Carga refeita hoje\r\n", true},
                          {"Carga refeita hoj", "Carga refeita hoj\r\n", false},
                          {"Cliente\ndesistiu!", "Cliente\r\ndesistiu!\r\n", true},
                          {"Cliente\ndesistiu", "Cliente\r\ndesistiu\r\n", false},
                          {"", "", false}};
    for (const Caso& c : casos) {
        TF_MultiCTeMotivoCancelamento f;
        TestModalRunner modais;
        ScriptedDialogs dialogos;
        if (!c.aceito) dialogos.expect(s(kErroMotivo)).type(ui::mtError);
        modais.expect(QStringLiteral("F_MultiCTeMotivoCancelamento"), [&](QDialog&) {
            f.edtMotivo->setPlainText(s(c.digitado));
            ui::performClick(f.B_Confirmar);
            if (!c.aceito) {
                EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
                EXPECT_EQ(f.edtMotivo->toPlainText(), s(c.digitado)) << "with its text";
                ui::performClick(f.B_Sair);
            }
        });
        const int resultado = f.showModal();
        EXPECT_EQ(f.Motivo(), s(c.enviado)) << c.digitado;
        EXPECT_EQ(resultado, c.aceito ? ui::mrOk : ui::mrClose) << c.digitado;
    }
}

TEST_F(CancelamentoMultiCTe, CancelSendsTheReasonStoresTheOutcomeAndReloadsTheLoadAsNeverSent) {
    registro("");
    TF_MultiCTe& j = abre();
    ASSERT_TRUE(j.btnCancelaNFe->isEnabled());
    TestModalRunner modais;
    digita(modais, QStringLiteral("Cliente refez o pedido\ncom outra data"));
    ui::performClick(j.btnCancelaNFe);
    EXPECT_EQ(modais.pending(), 0);

    const netdoubles::SoapCall pedido = parceiro.ultimaChamada(QStringLiteral("SolicitarCancelamentoDaCarga"));
    EXPECT_EQ(netdoubles::childText(pedido.operation, QStringLiteral("protocoloIntegracaoCarga")), s("66120"));
    const QByteArray corpo = parceiro.corpos(QStringLiteral("SolicitarCancelamentoDaCarga")).value(0);
    // The partner's parser reads the Windows line breaks back: each CR travels as a reference.
    EXPECT_EQ(netdoubles::childText(pedido.operation, QStringLiteral("motivoDoCancelamento")),
              s("Cliente refez o pedido\r\ncom outra data\r\n"))
        << "the line breaks reach the partner: " << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<motivoDoCancelamento>Cliente refez o pedido&#13;\ncom outra data&#13;\n</"));
    EXPECT_EQ(netdoubles::childText(pedido.operation, QStringLiteral("usuarioERPSolicitouCancelamento")),
              db.value(QStringLiteral("SELECT USER FROM DUAL")).toString());
    EXPECT_EQ(
        netdoubles::childText(parceiro.ultimaChamada(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).operation,
                              QStringLiteral("protocoloIntegracaoCarga")),
        s("66120"));

    const QVariantList r = gravado();
    EXPECT_EQ(r[0].toString(), s("C"));
    EXPECT_EQ(r[1].toDateTime(), QDateTime(QDate(2026, 3, 7), QTime(16, 42, 9))) << "read day/month/year";
    EXPECT_EQ(r[2].toString(), s("FATURISTA2"));
    EXPECT_EQ(r[3].toString(), s("Pedido refeito pelo cliente"));
    EXPECT_EQ(r[4].toString(), QString());
    EXPECT_EQ(logs(),
              (QStringList{s("SolicitarCancelamentoDaCarga|Integração Concluída|0|200 - Solicitação de cancelamento "
                             "recebida|SolicitarCancelamentoDaCarga: Romaneio(5120) Protocolo Integracao (66120)"),
                           s("ConsultarDetalhesCancelamentoDaCarga|Integração Concluída|0|200 - Sucesso|"
                             "ConsultarDetalhesCancelamentoDaCarga: Romaneio(5120) Protocolo Integracao (66120)")}));
    const QStringList linhas = j.RichProgresso->lines();
    EXPECT_TRUE(linhas.contains(s("Cancelamento de Carga realizada com sucesso!")));
    EXPECT_TRUE(linhas.contains(s("Consulta do Cancelamento de Carga realizada com sucesso!")));
    // The cancelled record is inactive: the window shows the load as never sent.
    EXPECT_EQ(j.btnEnviarNFe->text(), s("Envia"));
    EXPECT_FALSE(j.btnCancelaNFe->isEnabled());
    EXPECT_EQ(j.Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asString(), QString());
    EXPECT_FALSE(parceiro.chamadas(QStringLiteral("BuscarSituacaoCarga")).isEmpty()) << "the refresh ran";
}

TEST_F(CancelamentoMultiCTe, TheStateQueryStoresEachOutcomeOfThePartner) {
    struct Caso {
        const char* situacao;
        const char* letra;
        const char* rejeicao;
    };
    const Caso casos[] = {{"Cancelada", "C", ""},
                          {"EmCancelamento", "E", ""},
                          {"AguardandoAprovacao", "E", ""},
                          {"CancelamentoRejeitado", "R", "CT-e já autorizado pela SEFAZ"}};
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        registro("E", "rejeição de um pedido anterior");
        parceiro.caso(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).objeto = FakeMultiCTe::cancelamento(
            QStringLiteral("28/02/2026 09:05:31"), s(c.situacao), QStringLiteral("CT-e já autorizado pela SEFAZ"));
        TF_MultiCTe& j = abre();
        j.ConsultarCancelamentoMultiCTe(66120);
        const QVariantList r = gravado();
        EXPECT_EQ(r[0].toString(), s(c.letra)) << c.situacao;
        EXPECT_EQ(r[1].toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(9, 5, 31))) << c.situacao;
        EXPECT_EQ(r[4].toString(), s(c.rejeicao)) << c.situacao << ": the rejection reason only for a rejection";
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(CancelamentoMultiCTe, RequestCodesOutsideTheAcceptedRangeRaiseAreLoggedPendingAndChangeNothing) {
    struct Caso {
        int codigo;
        bool aceito;
    };
    for (const Caso& c : {Caso{200, true}, Caso{299, true}, Caso{199, false}, Caso{300, false}, Caso{500, false}}) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        registro("R", "rejeitado antes");
        FakeMultiCTe::Caso resposta;
        resposta.codigo = c.codigo;
        resposta.mensagem = QStringLiteral("Carga em viagem");
        resposta.objeto = QStringLiteral("EmCancelamento");
        parceiro.define(QStringLiteral("SolicitarCancelamentoDaCarga"), resposta);
        parceiro.caso(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).objeto =
            FakeMultiCTe::cancelamento(QStringLiteral("28/02/2026 09:05:31"), QStringLiteral("EmCancelamento"));
        TF_MultiCTe& j = abre();
        const qsizetype consultas = parceiro.chamadas(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).size();
        const QString mensagem = QStringLiteral("%1 - Carga em viagem").arg(c.codigo);
        if (c.aceito) {
            j.SolicitarCancelamentoMultiCTe(66120, QStringLiteral("Motivo com vinte e poucas letras\r\n"),
                                            QStringLiteral("FATURISTA1"));
            EXPECT_EQ(situacao(), s("E")) << c.codigo;
            EXPECT_EQ(gravado()[4].toString(), QString()) << "the old rejection goes";
            ASSERT_EQ(logs().size(), 2);
            EXPECT_TRUE(logs()[0].startsWith(s("SolicitarCancelamentoDaCarga|Integração Concluída|0|") + mensagem));
        } else {
            try {
                j.SolicitarCancelamentoMultiCTe(66120, QStringLiteral("Motivo com vinte e poucas letras\r\n"),
                                                QStringLiteral("FATURISTA1"));
                ADD_FAILURE() << c.codigo << " accepted";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Código Retorno: %1 Mensagem: Carga em viagem").arg(c.codigo));
            }
            EXPECT_EQ(situacao(), s("R")) << c.codigo << ": unchanged";
            EXPECT_EQ(gravado()[4].toString(), s("rejeitado antes"));
            EXPECT_EQ(parceiro.chamadas(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).size(), consultas);
            ASSERT_EQ(logs().size(), 1);
            EXPECT_TRUE(logs()[0].startsWith(s("SolicitarCancelamentoDaCarga|Integração Pendente|1|") + mensagem))
                << "a refused request is still to be resolved";
        }
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(CancelamentoMultiCTe, AnAcceptedReplyWithoutMessageIsLoggedAsASuccess) {
    registro("");
    FakeMultiCTe::Caso resposta;
    resposta.codigo = 201;
    resposta.mensagem.clear();
    resposta.objeto = QStringLiteral("EmCancelamento");
    parceiro.define(QStringLiteral("SolicitarCancelamentoDaCarga"), resposta);
    TF_MultiCTe& j = abre();
    j.SolicitarCancelamentoMultiCTe(66120, QStringLiteral("Motivo com vinte e poucas letras\r\n"), QStringLiteral("X"));
    ASSERT_FALSE(logs().isEmpty());
    EXPECT_TRUE(
        logs()[0].startsWith(s("SolicitarCancelamentoDaCarga|Integração Concluída|0|201 - Integração "
                               "realizada com sucesso!|")));
}

TEST_F(CancelamentoMultiCTe, AFailedStateQueryKeepsTheRecordInCancellationAndTheWindowSaysWhy) {
    struct Caso {
        const char* nome;
        int codigo;
        const char* data;
        const char* erro;
        const char* log;
    };
    const Caso casos[] = {
        {"refused", 404, "28/02/2026 09:05:31", "Código Retorno: 404 Mensagem: Carga não localizada",
         "ConsultarDetalhesCancelamentoDaCarga|Integração Pendente|1|404 - Carga não localizada"},
        {"month first", 200, "02/28/2026 09:05:31", "'02/28/2026 09:05:31' não é uma data e hora válida.",
         "ConsultarDetalhesCancelamentoDaCarga|Integração Concluída|0|200 - Carga não localizada"}};
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        registro("");
        FakeMultiCTe::Caso resposta;
        resposta.codigo = c.codigo;
        resposta.mensagem = s("Carga não localizada");
        resposta.objeto = FakeMultiCTe::cancelamento(s(c.data), QStringLiteral("Cancelada"));
        parceiro.define(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), resposta);
        TF_MultiCTe& j = abre();
        TestModalRunner modais;
        digita(modais, QStringLiteral("Carga duplicada por engano"));
        ui::performClick(j.btnCancelaNFe);
        const QVariantList r = gravado();
        EXPECT_EQ(r[0].toString(), s("E")) << c.nome << ": the next Resolve asks again";
        EXPECT_TRUE(r[1].isNull() || r[1].toString().isEmpty()) << c.nome << ": nothing of the reply is stored";
        EXPECT_EQ(r[2].toString(), QString()) << c.nome;
        const QStringList linhas = j.RichProgresso->lines();
        EXPECT_TRUE(linhas.join(u'\n').endsWith(s("Erro no cancelamento da Carga. (\n") + s(c.erro) + s("\n)")))
            << c.nome << ": " << linhas.join(u'\n').toStdString();
        EXPECT_EQ(j.RichProgresso->lineColor(int(linhas.size()) - 1), QColor(255, 0, 0));
        ASSERT_EQ(logs().size(), 2) << c.nome;
        EXPECT_TRUE(logs()[1].startsWith(s(c.log))) << logs()[1].toStdString();
        EXPECT_EQ(j.btnEnviarNFe->text(), s("Reenvia")) << "reloaded, still sent";
        delete janela_;
        janela_ = nullptr;
    }
}

TEST_F(CancelamentoMultiCTe, LeavingTheDialogSendsNothingButStillRefreshesAndReloads) {
    registro("");
    TF_MultiCTe& j = abre();
    TestModalRunner modais;
    modais.expectForm<TF_MultiCTeMotivoCancelamento>([](TF_MultiCTeMotivoCancelamento& f) {
        f.edtMotivo->setPlainText(QStringLiteral("Pensando melhor, a carga segue viagem"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_MultiCTeMotivoCancelamento.png")));
        ui::performClick(f.B_Sair);
    });
    const qsizetype antes = parceiro.chamadas(QStringLiteral("BuscarSituacaoCarga")).size();
    ui::performClick(j.btnCancelaNFe);
    EXPECT_TRUE(parceiro.chamadas(QStringLiteral("SolicitarCancelamentoDaCarga")).isEmpty());
    EXPECT_GT(parceiro.chamadas(QStringLiteral("BuscarSituacaoCarga")).size(), antes);
    EXPECT_EQ(situacao(), QString());
}

TEST_F(CancelamentoMultiCTe, ResolveWhileInCancellationAsksForTheStateInsteadOfHandingOver) {
    registro("E");
    TF_MultiCTe& j = abre();
    ui::performClick(j.btnResolveNFe);
    EXPECT_EQ(parceiro.chamadas(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga")).size(), 1);
    EXPECT_TRUE(parceiro.chamadas(QStringLiteral("EnviarArquivoXMLNFe")).isEmpty());
    EXPECT_EQ(situacao(), s("C"));
    EXPECT_EQ(j.btnEnviarNFe->text(), s("Envia"));
}

} // namespace
} // namespace zelta::test
