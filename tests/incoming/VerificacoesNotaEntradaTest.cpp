// Invoice-level checks of the detail: closed tax periods refuse a reopening,
// the due-date buttons of expense contracts, the new financial return start.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

// Each test opens the note detail through altera() and keeps that one window open while a table of
// cases changes the data under it. The period cases replace both assessment tables through
// apuracoes(), queue the error dialog they expect and only then call the window, because the
// dialog comes up during the call. The button and financial return cases set form members or the
// configuration instead and ask again. A case must therefore set everything its answer depends on,
// or it inherits the state of the case before it.
class VerificacoesNotaEntrada : public DetalheAberto {
protected:
    // Note 110004 is closed; its entry date is 20 days ago.
    void apuracoes(bool icmsFechada, bool pisFechada, int inicioDias = -30, int fimDias = 0) {
        // Both tables are emptied first, so the single row inserted for each tax decides the
        // answer and no earlier case or demo row can.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.APURACAO_ICMS"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.APURACAO_PIS_COFINS"));
        // One string fills two columns of the inserts below. With the defaults it reads
        // TRUNC(SYSDATE) + -30, TRUNC(SYSDATE) + 0, a period that contains the entry date 20 days
        // ago.
        const QString periodo = QStringLiteral("TRUNC(SYSDATE) + %1, TRUNC(SYSDATE) + %2").arg(inicioDias).arg(fimDias);
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.APURACAO_ICMS VALUES (1, 10, %1, %2)")
                    .arg(periodo, icmsFechada ? QStringLiteral("TRUNC(SYSDATE)") : QStringLiteral("NULL")));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.APURACAO_PIS_COFINS VALUES (1, 10, %1, %2)")
                    .arg(periodo, pisFechada ? QStringLiteral("TRUNC(SYSDATE)") : QStringLiteral("NULL")));
    }
};

// The adjacent literals join without a line break, so the expected dialog text is one line. The
// accents are UTF-8, hence fromUtf8 where these are used.
const char* const kAmbas =
    "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
    "favor, "
    "reabra as apurações para prosseguir com a reabertura da Nota!";
const char* const kIcms =
    "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a "
    "apuração "
    "para prosseguir com a reabertura da Nota!";
const char* const kPis =
    "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a "
    "apuração "
    "para prosseguir com a reabertura da Nota!";

TEST_F(VerificacoesNotaEntrada, ClosedPeriods_OneMessageForWhatIsClosedAndNoneOutsideThePeriod) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_PERCENTUAL_PIS = 1.65, ALIQUOTA_PERCENTUAL_COFINS = 7.6 "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    // The entry day is -20. A period of -30 to -21 misses it by one day and gives no message; one
    // of -20 to 0 includes it as its first day. A null mensagem means no dialog and a false
    // result.
    const struct {
        const char* caso;
        bool icms, pis;
        int inicio, fim;
        const char* mensagem;
    } casos[] = {
        {"both closed", true, true, -30, 0, kAmbas},
        {"ICMS closed", true, false, -30, 0, kIcms},
        {"PIS/COFINS closed", false, true, -30, 0, kPis},
        {"both open", false, false, -30, 0, nullptr},
        {"closed period ends the day before entry", true, true, -30, -21, nullptr},
        {"closed period starts on the entry day", true, true, -20, 0, kAmbas},
    };
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        for (const auto& c : casos) {
            apuracoes(c.icms, c.pis, c.inicio, c.fim);
            if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
            // The window was opened before these rows existed, so the result has to come from the
            // tables as they are at each call.
            EXPECT_EQ(d.ApuracaoFechada(110004), c.mensagem != nullptr) << c.caso;
            dialogs.verify();
        }
        // The reopening button stops at the periods.
        apuracoes(true, false);
        // The caption proves that a click would reopen the note; otherwise the missing reopening
        // would say nothing about the periods.
        ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
        dialogs.expect(QString::fromUtf8(kIcms)).type(ui::mtError);
        ASSERT_TRUE(click(d, QStringLiteral("b_conferir_nota")));
        dialogs.verify();
    });
}

TEST_F(VerificacoesNotaEntrada, ClosedPeriods_TheDemoCTeOfTheClosedAssessmentsCannotBeReopened) {
    // The closed assessments come from the demo script here, not from apuracoes(), and are loaded
    // before the window opens.
    carregaDemo(db, QStringLiteral("53_nota_entrada_edoc_apuracao.sql"));
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QString::fromUtf8(kAmbas)).type(ui::mtError);
        ASSERT_TRUE(click(d, QStringLiteral("b_conferir_nota")));
        dialogs.verify();
        guardaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_apuracao_fechada.png"));
    });
}

TEST_F(VerificacoesNotaEntrada, DueDateButtons_ByCategoryRuleContractAndTitles) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "NUMERO_TITULO, VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, SEQUENCIAL_NOTA_ENTRADA) "
        "VALUES (1101901, 10, 11101, '48215/1', 4375.00, 'N', TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27, 1, 110001)"));
    // The last three flags are the expected enabled states. A contract with titles leaves only the
    // modify button on, and a CIAP credit of 1 turns that off too.
    const struct {
        const char* caso;
        int obrigatorio, contrato, ciap;
        bool titulos;
        bool adiciona, modifica, exclui;
    } casos[] = {
        {"titles forbidden", 2, 1, 0, true, false, false, false},
        {"titles forbidden, no contract", 2, 0, 0, true, false, false, false},
        {"contract with titles", 0, 1, 0, true, false, true, false},
        {"contract with titles, CIAP credit", 0, 1, 1, true, false, false, false},
        {"contract without titles", 0, 1, 0, false, false, false, false},
        {"no contract: left as they are", 0, 0, 0, true, true, true, true},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        for (const auto& c : casos) {
            d.vObrigatorioTituloPagar = c.obrigatorio;
            d.contrato_despesa = c.contrato;
            d.v_credito_icms_ativo_permanente = c.ciap;
            // The dataset is reopened under another note's key to switch cases: 110001 has the
            // title inserted above, 110003 serves as the note without titles.
            d.Q_Titulo_Pagar.close();
            d.Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), c.titulos ? 110001 : 110003}});
            // All three start enabled, so a button found disabled was disabled by this call, and
            // the no-contract case can show that nothing was touched.
            for (ui::SpeedButton* b : {d.b_add_vencimento, d.b_modifica_vencimento, d.b_exclui_vencimento})
                b->setEnabled(true);
            d.controlaBotoesTitulosPagar();
            EXPECT_EQ(d.b_add_vencimento->isEnabled(), c.adiciona) << c.caso;
            EXPECT_EQ(d.b_modifica_vencimento->isEnabled(), c.modifica) << c.caso;
            EXPECT_EQ(d.b_exclui_vencimento->isEnabled(), c.exclui) << c.caso;
        }
    });
}

TEST_F(VerificacoesNotaEntrada, NewFinancialReturn_FromTheConfiguredDayOnward) {
    const struct {
        const char* caso;
        const char* inicio; // SQL for the configured start
        bool vale;
    } casos[] = {
        {"not configured", "NULL", false},
        {"starts on the entry day", "TRUNC(SYSDATE) - 2", true},
        {"started before", "TRUNC(SYSDATE) - 40", true},
        {"starts the day after", "TRUNC(SYSDATE) - 1", false},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        for (const auto& c : casos) {
            // The start is spliced in as SQL text because TRUNC(SYSDATE) - 2 must be evaluated by
            // the database. Note 110001 was entered two days ago, so a start of -2 already counts
            // and one of -1 does not.
            db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_NOVA_DEV_FINANCEIRA = %1")
                        .arg(QString::fromLatin1(c.inicio)));
            EXPECT_EQ(d.VerificaNovaDevolucaoFinanceira(), c.vale) << c.caso;
        }
    });
}

} // namespace
} // namespace zelta::test
