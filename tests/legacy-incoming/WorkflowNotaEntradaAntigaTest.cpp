// The divergence workflow of an earlier incoming note: the request a write-off
// becomes when the company approves divergences, the lock a pending, endorsed
// or rejected request puts on the note, and the popup items that click the
// toolbar's buttons.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Menus.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// Note 300003 (closed with warnings) of company 11, which writes divergences
// off through the workflow; the server's validation keeps the rows each case
// writes and is counted.
class WorkflowNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA");
        r.kind = db::oracompat::Routine::Procedure;
        r.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In,
                     db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
        r.body = [this](db::oracompat::RoutineCall&) -> QVariant {
            ++validacoes;
            return QVariant();
        };
        db.routines().add(r);
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, FORMA_BAIXAR_DIVERGENCIA) VALUES (11, 1)"));
    }
    void divergencia(int id, const char* tipo, const char* descricao) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, DESCRICAO, SITUACAO) VALUES (%1, 300003, '%2', '%3', 'P')")
                    .arg(id)
                    .arg(QLatin1String(tipo), QString::fromUtf8(descricao)));
    }
    void pedido(int id, const char* situacao, const char* quando = "SYSDATE - 1") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
                               "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (%1, 300003, %2, 'ANA', '%3')")
                    .arg(id)
                    .arg(QLatin1String(quando), QLatin1String(situacao)));
    }
    QString pedidos() {
        return valor(QStringLiteral("SELECT COUNT(*) || '|' || NVL(MAX(SITUACAO), '-') || '|' || "
                                    "NVL(MAX(USUARIO), '-') FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"))
            .toString();
    }
    // The lock, as the clerk sees it: is the supplier edit usable, and the reopen button?
    struct Estado {
        bool fornecedor, observacao, reabrir, fechar, baixar, novo;
    };
    static Estado estado(Detalhe& d) {
        return {d.DBEdit7->isEnabled(), d.DBEditPlaca->isEnabled(), d.b_reabrir->isEnabled(),
                d.FecharNota1->isEnabled(),  d.BaixarDivergncias1->isEnabled(),
                d.findChild<QWidget*>(QStringLiteral("B_Novo"))->isEnabled()};
    }
    void naNota(const std::function<void(Detalhe&)>& acao) {
        altera(300003, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            acao(d);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        runner.verify();
        F_Nota_Entrada->free();
    }
    int validacoes = 0;
};

// The write-off in workflow mode validates the note first: obligatory rows
// stop it, warnings become one pending request with the clerk's justification
// (and the note locks), no rows at all ask for nothing.
TEST_F(WorkflowNotaEntradaAntiga, AWriteOffBecomesARequestOnlyForWarnings) {
    const QString justificativa = QStringLiteral("Frete pago a maior será abatido na próxima compra.");
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, const char*>> linhas;
        bool obrigatoria, pede;
        const char* pedidos;
    } casos[] = {
        {"an obligatory row", {{"O", "Total dos itens (2400.00) diferente do total (2437.19)."}, {"A", "Sem chave."}},
         true, false, "0|-|-"},
        {"only a warning", {{"A", "Preço unitário acima da ordem de compra"}}, false, true, "1|P|"},
        {"no rows", {}, false, false, "0|-|-"},
    };
    const QString usuario = valor(QStringLiteral("SELECT USER FROM DUAL")).toString();
    int id = 900;
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
        for (const auto& [tipo, descricao] : c.linhas) divergencia(++id, tipo, descricao);
        validacoes = 0;
        Estado depois{};
        naNota([&](Detalhe& d) {
            if (c.obrigatoria)
                dialogs
                    .expect(QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as "
                                           "divergências do tipo \"Obrigatório!\""))
                    .type(ui::mtInformation);
            if (c.pede)
                runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
                    j.Memo1->setPlainText(justificativa);
                    click(j, QStringLiteral("B_OK"));
                });
            ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
            depois = estado(d);
        });
        const QString esperado = QString::fromLatin1(c.pedidos) + (c.pede ? usuario : QString());
        EXPECT_EQ(pedidos(), esperado) << c.caso;
        EXPECT_EQ(validacoes, 1) << c.caso;
        EXPECT_EQ(depois.fornecedor, !c.pede) << c.caso << ": a pending request locks the note";
        EXPECT_EQ(depois.reabrir, c.pede) << c.caso;
        // The note keeps its situation: only the approval elsewhere closes it.
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO || '|' || NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') FROM "
                                       "ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"))
                      .toString(),
                  QStringLiteral("V|") + (c.pede ? justificativa : QStringLiteral("-")))
            << c.caso;
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET JUSTIFICATIVA_BAIXA_DIVERGEN = NULL "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
    }
}

// The latest request decides: pending, endorsed and rejected lock the open
// note (only New, Save, Exit and the divergences' reopening stay); approved
// leaves the screen as the situation set it; none unlocks it. A closed note
// is never locked.
TEST_F(WorkflowNotaEntradaAntiga, TheLatestRequestLocksOrUnlocksTheNote) {
    const struct {
        const char* caso;
        const char* situacaoNota;
        std::vector<const char*> pedidos; // oldest first
        Estado esperado;
    } casos[] = {
        {"pending", "V", {"P"}, {false, false, true, false, false, true}},
        {"endorsed", "V", {"V"}, {false, false, true, false, false, true}},
        {"rejected after an approval", "V", {"A", "R"}, {false, false, true, false, false, true}},
        {"approved", "V", {"R", "A"}, {true, true, false, true, true, true}},
        {"none", "V", {}, {true, true, false, true, true, true}},
        {"closed note with a pending request", "F", {"P"}, {false, false, false, true, false, true}},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 300003")
                    .arg(QLatin1String(c.situacaoNota)));
        int id = 0;
        for (const char* s : c.pedidos) {
            ++id;
            pedido(id, s, id == 1 ? "SYSDATE - 2" : "SYSDATE - 1");
        }
        Estado e{};
        bool workflow = false, baixa = true, reabrirMenu = true;
        naNota([&](Detalhe& d) {
            e = estado(d);
            reabrirMenu = d.ReabrirDivergncias1->isEnabled();
            workflow = d.pnlWorkflow->isVisibleTo(d.TabSheetConferencia) && d.b_reabrir->isVisibleTo(&d);
            baixa = d.Panel14->isVisibleTo(d.TabSheetConferencia);
        });
        EXPECT_EQ(e.reabrir, c.esperado.reabrir) << c.caso;
        EXPECT_EQ(e.novo, c.esperado.novo) << c.caso;
        EXPECT_EQ(e.fechar, c.esperado.fechar) << c.caso;
        // A closed note's edits are the situation's business, not the workflow's.
        if (QByteArray(c.situacaoNota) == "V") {
            EXPECT_EQ(e.fornecedor, c.esperado.fornecedor) << c.caso;
            EXPECT_EQ(e.observacao, c.esperado.observacao) << c.caso;
            EXPECT_EQ(e.baixar, c.esperado.baixar) << c.caso;
        } else {
            EXPECT_FALSE(reabrirMenu) << c.caso;
        }
        EXPECT_TRUE(workflow) << c.caso;
        EXPECT_FALSE(baixa) << c.caso;
    }
}

// "Reabrir Divergências" asks the server to validate the note again and reads
// the request anew; its popup item clicks it. In direct mode neither shows.
TEST_F(WorkflowNotaEntradaAntiga, ReopeningTheDivergencesValidatesAndRereadsTheRequest) {
    pedido(1, "R");
    naNota([&](Detalhe& d) {
        ASSERT_TRUE(d.ReabrirDivergncias1->isEnabled());
        validacoes = 0;
        d.ReabrirDivergncias1->click();
        EXPECT_EQ(validacoes, 1);
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        // The approver answered meanwhile.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"));
        ASSERT_TRUE(click(d, QStringLiteral("b_reabrir")));
        EXPECT_EQ(validacoes, 2);
        EXPECT_TRUE(d.DBEdit7->isEnabled());
        EXPECT_FALSE(d.b_reabrir->isEnabled());
    });
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0"));
    naNota([&](Detalhe& d) {
        EXPECT_FALSE(d.b_reabrir->isVisibleTo(&d));
        EXPECT_FALSE(d.ReabrirDivergncias1->isEnabled());
        EXPECT_TRUE(d.Panel14->isVisibleTo(d.TabSheetConferencia));
        EXPECT_FALSE(d.pnlWorkflow->isVisibleTo(d.TabSheetConferencia));
    });
}

// The window's popup items follow the situation and click their buttons:
// "Fechar Nota" closes an open note, "Protocolo" only for a closed one.
TEST_F(WorkflowNotaEntradaAntiga, PopupItemsFollowTheSituationAndClickTheirButtons) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0"));
    naNota([&](Detalhe& d) {
        EXPECT_EQ(d.FecharNota1->text(), QStringLiteral("Fechar Nota"));
        EXPECT_FALSE(d.Protocolo1->isEnabled());
        // Nothing left to check: the closing ends in "F".
        d.FecharNota1->click();
        EXPECT_EQ(d.Cabecalho().fieldByName("SITUACAO").asString(), QStringLiteral("F"));
        EXPECT_EQ(d.FecharNota1->text(), QStringLiteral("Reabrir Nota"));
        ASSERT_TRUE(d.Protocolo1->isEnabled());
        // The note has no payable title.
        dialogs.expect(QStringLiteral("Não existe Protocolo a ser impresso!")).type(ui::mtWarning);
        d.Protocolo1->click();
    });
}

} // namespace
} // namespace zelta::test
