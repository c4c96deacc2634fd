/*
 * Drives the manual note browser and its detail form against a test database, checking widgets,
 * dialogs and the rows left behind. A test prepares rows, opens the browser, locates a note and
 * clicks B_Altera; the detail is then handled in a callback announced to `runner` beforehand, as
 * each message box is announced to `dialogs`. Whatever the callback does, the detail has to be
 * closed when it ends. The browser is reached through the global F_Nota_Avulsa, so tests that open
 * it several times free it between rounds. Stored results are read back with SQL after the form
 * has gone.
 */
#include "invoices/U_Nota_Avulsa_Detalhe.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Cancela.h"
#include "platform/db/Database.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/ui/DataControls.h"
#include "tests/support/DemoRows.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Company 71 sells by hand: an open note of 2.111,00 whose two items add up
// (7190), one whose products value is a cent above its items (7191), and a
// hide sale whose NF-e the tannery transmits (7192); a coupon category, a
// complement category and one without titles.
const char* const kFixture[] = {
    "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
    "UPDATE ZELTA.CONFIG_ZELTA SET MOEDA_NACIONAL = 1, CALCULO_FATURAMENTO = 'METODO_C'",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (71, 'FRIGORIFICO "
    "TOCANTINS', 'DIST', 'TO')",
    "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, "
    "CONTROLA_NUMERACAO_NOTA) "
    "VALUES (71, 0, 2, 'NF', '1', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO) "
    "VALUES (7101, 'VENDA AVULSA', 1, 1, 'V')",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO, "
    "NFE_TRANSMITIDA_FORA_SISTEMA) VALUES (7102, 'VENDA DE COURO (EMISSOR DO CURTUME)', 1, 1, 'V', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO, "
    "CUPOM_FISCAL_REFERENCIADO) VALUES (7103, 'NOTA SOBRE CUPOM', 1, 1, 'V', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO, "
    "NOTA_COMPLEMENTO) VALUES (7104, 'COMPLEMENTO DE PRECO', 1, 1, 'V', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO, "
    "OBRIGATORIO_TITULO_RECEBER) VALUES (7105, 'REMESSA SEM COBRANCA', 1, 1, 'R', 2)",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (7101, 'CASA DE CARNES PALMAS', 1)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF, ID_ENTIDADE, CNPJ) VALUES (7101, 'CASA DE "
    "CARNES PALMAS', "
    "'Casa de Carnes Palmas Ltda', 'TO', 7101, '26.413.507/0001-36')",
    "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (71, 'DUP', "
    "'Duplicata')",
    "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (71, 'VENDAS A PRAZO')",
    "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, SEQUENCIAL_ESPECIE_TITULO, "
    "CODIGO_EMPENHO) "
    "VALUES (71, 'BOLETO BANCARIO', 'CO', 71, 71)",
    "INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (71, '3060', '30/60 DIAS')",
    "INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) "
    "VALUES (71, 1, 30, 50)",
    "INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) "
    "VALUES (71, 2, 60, 50)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, "
    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL, "
    "FINALIDADE_EMISSAO, "
    "ID_ESPECIE_COBRANCA, TIPO_FRETE, FRETE) "
    "VALUES (7190, 71, 'NF', '1', 311, 'M', 1, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 7101, 7101, 2111.00, 2111.00, "
    "'1', 71, 'C', 0)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, "
    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL, "
    "FINALIDADE_EMISSAO, TIPO_FRETE, "
    "FRETE) VALUES (7191, 71, 'NF', '1', 312, 'M', 1, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 7101, 7101, 2111.01, "
    "2111.01, '1', 'C', 0)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, "
    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL, "
    "FINALIDADE_EMISSAO, TIPO_FRETE, "
    "FRETE, ID_NOTA_FISCAL) VALUES (7192, 71, 'NFe', '3', 88, 'M', 1, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 7101, "
    "7102, 2111.00, "
    "2111.00, '1', 'C', 0, 7192)",
    "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
    "TIPO_DOCUMENTO, SEQUENCIAL_NOTA, "
    "EMITENTE) VALUES (7192, 71, 'D', 88, '3', 1, 7192, 0)",
};

// Gives note `nota` two items worth 1234.57 + 876.43 = 2111.00, the sum that the divergence check
// compares with the note's products value. Keys are the note's number times ten plus 1 or 2, so
// 7190 gets 71901 and 71902 and the three notes never collide. Each total is quantity times unit
// price rounded to cents: 41.625 x 29.6593 = 1234.568, stored as 1234.57.
void itens(TestDatabase& db, int nota) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
                           "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, %2, '1201', "
                           "'CONTRAFILE RESFRIADO', "
                           "'KG', 41.625, 29.6593, 1234.57)")
                .arg(nota * 10 + 1)
                .arg(nota));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
                           "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, %2, '1305', 'ACEM "
                           "RESFRIADO', 'KG', "
                           "38.2, 22.9432, 876.43)")
                .arg(nota * 10 + 2)
                .arg(nota));
}

// Base for the tests on company 71. It seeds the notes and offers `altera`, which wraps the whole
// trip from the browser to the detail and back, so that a test body holds just the steps done on
// the detail itself.
class DetalheNotaAvulsa : public LibraryTest {
protected:
    DetalheNotaAvulsa() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit DetalheNotaAvulsa(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao)) {}

    // The order matters: the base prepares `db`, then the form creator is registered, then the
    // rows go in with notes before their items, and the session's company is chosen last. Tests
    // change these rows with their own UPDATEs before opening the browser.
    void SetUp() override {
        LibraryTest::SetUp();
        // Registering an empty creator hands back the one in force before, which TearDown puts
        // back, so the registration made on the next line does not leak into other tests of the
        // same process.
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        // The statements run in array order, so a row that others refer to, such as category 7101
        // or customer 7101, has to stand before the notes that use it.
        for (const char* sql : kFixture) db.exec(QString::fromUtf8(sql));
        for (int n : {7190, 7191, 7192}) itens(db, n);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(71); END;"));
    }
    // The browser is freed while the database is still there, because its queries work on that
    // connection. The null check covers tests whose last round has already freed it, which relies
    // on free() leaving F_Nota_Avulsa null.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

    // Shows the browser with all six situation boxes ticked and runs the search, so a note is
    // listed whether it is open, ready, issued or cancelled. With a box left out, the locate in
    // `altera` could fail for a note whose situation a test has changed.
    TF_Nota_Avulsa& abre() {
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        return j;
    }

    // Opens note `chave` in the detail and runs `acao` on it while it is shown.
    void altera(int chave, std::function<void(TF_Nota_Avulsa_Detalhe&)> acao) {
        // The window is opened anew for this call, so it reads whatever the test has just written
        // to the database. A failed ASSERT below leaves `altera` alone, not the test that called
        // it: the SQL checks that follow the call still run.
        TF_Nota_Avulsa& j = abre();
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave));
        bool mostrou = false;
        // The expectation is set before the click because the detail is met while the click is
        // still being handled. `acao` runs inside that callback, and `mostrou` proves it was
        // reached.
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            mostrou = true;
            acao(d);
            // `acao` may have closed the form itself, as closing a note without divergences does.
            // Otherwise the edit in progress is cancelled first and the cached changes after it,
            // so that closing finds nothing pending to save. A test that needs its changes stored
            // must therefore store them within `acao`.
            if (d.isVisible()) {
                d.nota.cancel();
                d.nota.cancelUpdates();
                d.close();
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        EXPECT_TRUE(mostrou);
    }

    // Turns a result into one line of text: columns parted by `|`, rows by `;`, a null shown as
    // NULL and numbers without trailing zeros. Two titles thus read as
    // `311-1|1055.51|71|F;311-2|1055.5|71|F`.
    QString linha(const QString& sql) { return render(db.rows(sql)); }

private:
    TCriadorDetalheNotaAvulsa anterior_;
};

TEST_F(DetalheNotaAvulsa, ShowsTheNoteWithThePanelsOfItsCategoryAndKeepsItsPicture) {
    // Note 7190 has category 7101, which sets neither the coupon nor the complement flag and is
    // not transmitted outside the system. The hidden panels and the disabled button follow from
    // that, while the disabled number comes from CONTROLA_NUMERACAO_NOTA = 1 in the company's
    // parameters.
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Detalhes da Nota Fiscal de Saída Manual"));
        EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("Fec&har"));
        EXPECT_FALSE(d.b_conferir_nota->isEnabled()) << "closing is the menu's unless the NF-e is transmitted outside";
        EXPECT_TRUE(d.pnlCupom->isHidden());
        EXPECT_TRUE(d.pnlNotaReferenciada->isHidden());
        EXPECT_FALSE(d.edNota->isEnabled()) << "the company controls its numbering";
        EXPECT_FALSE(d.B_Cancela->isVisible());
        EXPECT_EQ(d.Q_Item.rowCount(), 2);
        // displayText() gives the value as the clerk sees it, with a decimal comma and thousands
        // point; asString(), used for the divergences further down, gives 2111.01 with a plain
        // point.
        EXPECT_EQ(d.nota.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("2.111,00"));
    });
}

TEST_F(DetalheNotaAvulsa, ACategoryShowsTheCouponOrTheReferencedNotePanel) {
    // Each case is a category, whether the coupon panel shows and whether the referenced note
    // panel shows. The plain category 7101 comes last, after both panels have been seen, so
    // neither may linger.
    const std::tuple<int, bool, bool> casos[] = {{7103, true, false}, {7104, false, true}, {7101, false, false}};
    for (const auto& [categoria, cupom, referenciada] : casos) {
        // The category is changed in the table before the detail opens, since the panels checked
        // are those the form sets up from the stored note.
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 7191")
                .arg(categoria));
        altera(7191, [&, cupom = cupom, referenciada = referenciada](TF_Nota_Avulsa_Detalhe& d) {
            // isHidden() tells the panel's own hidden flag, so the result does not depend on
            // whether the tab page or another parent around it is on screen at that moment.
            EXPECT_EQ(!d.pnlCupom->isHidden(), cupom) << categoria;
            EXPECT_EQ(!d.pnlNotaReferenciada->isHidden(), referenciada) << categoria;
        });
        // Without this the next round would meet the browser of the previous one, still holding
        // the rows it had read before the UPDATE.
        F_Nota_Avulsa->free();
    }
}

// Closing without divergences makes the note ready for emission, or issued
// with its NF-e authorised when the NF-e is transmitted outside the system.
TEST_F(DetalheNotaAvulsa, ClosingWithoutDivergencesReadiesOrIssuesTheNote) {
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        // The handler is called directly because the button is disabled for category 7101. The
        // products value of 2111.00 equals the items' sum, so no divergence stops the closing.
        d.b_conferir_notaClick();
        EXPECT_FALSE(d.isVisible()) << "the form closes";
    });
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7190")),
              QStringLiteral("G"));
    F_Nota_Avulsa->free();

    // Category 7102 has NFE_TRANSMITIDA_FORA_SISTEMA = 1, which enables the button, so here the
    // click itself can be tested.
    altera(7192, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.b_conferir_nota->isEnabled());
        ui::performClick(d.b_conferir_nota);
        EXPECT_FALSE(d.isVisible());
    });
    // Both records have to move together: the note goes from no situation to I, and the NF-e
    // linked by ID_NOTA_FISCAL from D to A. For 7190 above, closing stopped at G.
    EXPECT_EQ(linha(QStringLiteral("SELECT N.SITUACAO, F.SITUACAO FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_NFE.NOTA_FISCAL F "
                                   "WHERE N.SEQUENCIAL_NOTA_SAIDA = 7192 AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              QStringLiteral("I|A"));
}

TEST_F(DetalheNotaAvulsa, ClosingWithDivergencesKeepsTheNoteOpenAndShowsThem) {
    // Note 7191 states 2111.01 for its products while its items add up to 1234.57 + 876.43 =
    // 2111.00. A difference of one cent is enough to stop the closing, and the form stays on
    // screen on the divergences tab.
    altera(7191, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.b_conferir_notaClick();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.PageControl1->activePage(), d.tsDivergencias);
        ASSERT_EQ(d.Q_Divergencia.rowCount(), 1);
        EXPECT_EQ(d.Q_Divergencia.fieldByName("DESCRICAO").asString(),
                  QStringLiteral("Valor dos produtos difere da soma dos itens."));
        // VALOR_A holds the note's own figure and VALOR_B the sum of its items. Swapping them
        // would show the clerk the wrong side as the one to correct.
        EXPECT_EQ(d.Q_Divergencia.fieldByName("VALOR_A").asString(), QStringLiteral("2111.01"));
        EXPECT_EQ(d.Q_Divergencia.fieldByName("VALOR_B").asString(), QStringLiteral("2111.00"));
        // D appears in the query's SITUACAO_NOTA field, while the stored SITUACAO column stays
        // null, as read back after the form closes. Code that looks for divergent notes must not
        // expect to find D in that column from this path.
        EXPECT_EQ(d.nota.fieldByName("SITUACAO_NOTA").asString(), QStringLiteral("D"));
    });
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7191")),
              QStringLiteral("NULL"));
}

TEST_F(DetalheNotaAvulsa, ReopeningAClosedNoteMakesItOpenAgain) {
    // The situation is written straight to the table, so this test does not depend on the closing
    // path working.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 7190"));
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir"));
        // The same handler closes and reopens, choosing by the note's situation: at G it clears it
        // and turns the caption back to Fec&har. Unlike a successful closing, reopening leaves the
        // form on screen, which is why the caption can still be read.
        d.b_conferir_notaClick();
        EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("Fec&har"));
    });
    EXPECT_EQ(linha(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7190")),
              QStringLiteral("NULL"));
}

TEST_F(DetalheNotaAvulsa, ChangingTabBeforeTheCustomerIsRefused) {
    // Note 7191 is left without a customer so that the guard on changing tabs has a reason to act.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 7191"));
    altera(7191, [&](TF_Nota_Avulsa_Detalhe& d) {
        dialogs
            .expect(QStringLiteral("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"))
            .type(ui::mtInformation);
        // The page is changed through the control, as a click on the tab would do, and the refusal
        // has to bring the body page back. Checking the message alone would miss a control that
        // warns and still moves on.
        d.PageControl1->setCurrentWidget(d.tsTitulos);
        dialogs.verify();
        EXPECT_EQ(d.PageControl1->activePage(), d.tsCorpo);
    });
}

// The titles tab generates the titles of the note's payment condition, in
// cents with the last taking the rest, and locks the customer.
TEST_F(DetalheNotaAvulsa, TheTitlesTabGeneratesTheInstalmentsAndLocksTheCustomer) {
    // The total is raised to an odd number of cents so that the halves cannot be equal. Condition
    // 71 asks for 50% in 30 days and 50% in 60: half of 2111.01 is 1055.505, so the first title
    // takes 1055.51 and the last the remaining 1055.50.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2111.01, VALOR_TOTAL = 2111.01, "
                       "SEQUENCIAL_CONDICAO_PAGAMENTO = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 7190"));
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.edCliente->isEnabled());
        // Showing the page is what creates the titles; no button is pressed. The customer's edit
        // is checked before and after, because the lock comes from the titles now existing and not
        // from the note itself.
        d.PageControl1->setCurrentWidget(d.tsTitulos);
        ASSERT_EQ(d.Q_Titulo_Receber.rowCount(), 2);
        EXPECT_FALSE(d.edCliente->isEnabled());
        EXPECT_TRUE(d.b_modifica_titulo->isEnabled());
    });
    // Read after the form has been closed with its pending changes cancelled, so the titles were
    // already stored by then. Each number is the note's, 311, with the instalment after it, and 71
    // is the CODIGO_EMPENHO of the note's collection species.
    EXPECT_EQ(linha(QStringLiteral(
                  "SELECT T.NUMERO_TITULO, T.VALOR, T.CODIGO_EMPENHO, T.ORIGEM FROM ZELTA_FIN.TITULO_RECEBER T "
                  "WHERE T.SEQUENCIAL_NOTA_SAIDA = 7190 ORDER BY T.NUMERO_TITULO")),
              QStringLiteral("311-1|1055.51|71|F;311-2|1055.5|71|F"));
}

// Two clerks on one database file: while the first is asked about deleting the
// note's first title, the other records part of it received (or nothing).
// A received title stays, with the receivables window's refusal; otherwise it
// goes with its link.
class DetalheNotaAvulsaDuasEstacoes : private ArquivoCompartilhado, public DetalheNotaAvulsa {
protected:
    // Bases are built in the order they are listed, so ArquivoCompartilhado comes first and
    // `arquivo` exists when the test base is given a session opened on it. Listing
    // DetalheNotaAvulsa first would use `arquivo` before its construction.
    DetalheNotaAvulsaDuasEstacoes() : DetalheNotaAvulsa(arquivo.open()) {}
    // The second clerk's session on the same file. As a member it is opened after both bases are
    // built and closed before either is destroyed, so it never outlives the shared file.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(DetalheNotaAvulsaDuasEstacoes, DeletingATitleReceivedDuringTheQuestionIsRefused) {
    // The same uneven total as in the instalments test, so the two titles are worth 1055.51 and
    // 1055.50 and the amount left after a deletion tells which of them went.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2111.01, VALOR_TOTAL = 2111.01, "
                       "SEQUENCIAL_CONDICAO_PAGAMENTO = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 7190"));
    const struct {
        const char* nome;
        const char* outro; // what the other clerk commits during the question ("" nothing)
        const char* recusa;
        int restam; // the note's titles afterwards
    } casos[] = {
        {"recebido", "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                     "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :T, 412.37, "
                     "412.37, SYSDATE)",
         "Exclusão não permitida! O título possui recebimento lançado.", 2},
        {"nada", "", "", 1},
    };
    // The order of the cases counts. The refused deletion leaves both titles in place, which the
    // second round needs for its own check of two rows; that round then leaves one. Putting the
    // deletion first would take away a title the refusal starts from.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.tsTitulos);
            ASSERT_EQ(d.Q_Titulo_Receber.rowCount(), 2);
            // The handler deletes the current row, so the cursor is set on the first title, 311-1
            // of 1055.51. That is why the warning below quotes 1.055,50 as what remains.
            d.Q_Titulo_Receber.first();
            // The key is taken before the question, because the other session's INSERT needs it as
            // :T while the handler is in the middle of the deletion.
            const QVariant titulo = d.Q_Titulo_Receber.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
            // The block given to `meanwhile` runs while the question is on screen, before Yes is
            // returned. A receipt recorded there is unknown to any check made before asking, so
            // the handler passes just when it looks at the stored receipts again after the answer.
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([&] {
                if (*c.outro) {
                    db::Params p = params({{QStringLiteral("T"), titulo}});
                    outro->execute(QString::fromUtf8(c.outro), p);
                }
            });
            if (*c.recusa) {
                // The refusal arrives as an exception and not as a dialog. It is caught by hand
                // because its text is compared too, and a normal return is reported as a failure.
                try {
                    d.b_exclui_tituloClick();
                    ADD_FAILURE() << "the title went";
                } catch (const Exception& e) {
                    EXPECT_EQ(e.message(), QString::fromUtf8(c.recusa));
                }
            } else {
                // What is left no longer makes the note's total.
                dialogs.expect(QStringLiteral("AVISO: O valor total das duplicatas ( 1.055,50 ) não confere com o "
                                              "total da nota ( 2.111,01 ) !"));
                d.b_exclui_tituloClick();
            }
            dialogs.verify();
            // The transaction has to be ended on both ways out, after the refusal as well as after
            // the deletion. One left open would carry over into the statements that follow on this
            // connection.
            EXPECT_FALSE(db.connection().inTransaction());
        });
        // Counted from the table and not from the form's query, which could still show rows as
        // they stood before the deletion.
        EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 7190")),
                  QString::number(c.restam));
        // Counts the note's titles that have no link row. If a refusal came after the link had
        // been deleted and did not undo it, the title would remain without its link and the count
        // would be 1.
        EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T WHERE NOT EXISTS (SELECT 1 FROM "
                                       "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                                       "T.SEQUENCIAL_TITULO_RECEBER) AND T.SEQUENCIAL_NOTA_SAIDA = 7190")),
                  QStringLiteral("0"));
        // The receipt of the first round is removed, otherwise it would make the second round's
        // deletion be refused too.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_FATURA"));
        F_Nota_Avulsa->free();
    }
}

TEST_F(DetalheNotaAvulsa, LeavingANoteWithoutTitlesOffersToGenerateThem) {
    // Condition 71 gives the generator its two instalments, which is why answering Yes yields two
    // titles and not one.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 7190"));
    // No comes first: it leaves the note without titles, so the second round asks the same
    // question again. After a Yes the titles would exist and the offer would have no ground.
    for (const int resposta : {ui::mrNo, ui::mrYes}) {
        // The callback does nothing but announce the question. It is the close() made by `altera`
        // afterwards that brings it up, so `dialogs` can be verified once `altera` has returned
        // and not inside the callback.
        altera(7190, [&](TF_Nota_Avulsa_Detalhe&) {
            dialogs
                .expect(
                    QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                    resposta)
                .type(ui::mtConfirmation);
        });
        dialogs.verify();
        EXPECT_EQ(
            linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 7190")),
            resposta == ui::mrYes ? QStringLiteral("2") : QStringLiteral("0"));
        F_Nota_Avulsa->free();
    }
}

TEST_F(DetalheNotaAvulsa, ACategoryWithoutTitlesNeverGeneratesThem) {
    // Category 7105 carries OBRIGATORIO_TITULO_RECEBER = 2, the value under which titles are
    // refused for the note.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7105 WHERE SEQUENCIAL_NOTA_SAIDA = 7190"));
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        // The same page change that creates titles for other categories has to leave the list
        // empty here, without any message.
        d.PageControl1->setCurrentWidget(d.tsTitulos);
        EXPECT_EQ(d.Q_Titulo_Receber.rowCount(), 0);
        dialogs
            .expect(QStringLiteral(
                "Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de Título a "
                "Receber! Verifique!"))
            .type(ui::mtWarning);
        // Adding by hand meets the same rule, but with a warning. No title window is announced to
        // `runner`, since the handler has to stop before opening one.
        d.b_add_tituloClick();
        dialogs.verify();
    });
    // The whole table is counted, not just this note's titles; that works because the rows seeded
    // for company 71 include no title.
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER")), QStringLiteral("0"));
}

// The titles' sum and the note's total compared as the clerk reads them: a
// thousandth does not warn, a cent does.
TEST_F(DetalheNotaAvulsa, TitlesThatDifferFromTheTotalByACentWarn) {
    // The note's total is 2111.00. A title of 2111.004 reads as 2.111,00 once rounded to cents and
    // so agrees, while 2111.01 reads as 2.111,01 and does not. Comparing unrounded values would
    // warn in the first case, with two equal amounts in the message.
    const std::pair<const char*, const char*> casos[] = {
        {"2111.004", nullptr},
        {"2111.01",
         "AVISO: O valor total das duplicatas ( 2.111,01 ) não confere "
         "com o total da nota ( 2.111,00 ) !"}};
    for (const auto& [valor, aviso] : casos) {
        // The link goes before the title it points to. Both are removed because each round inserts
        // them again under the same key, 7199.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, VALOR, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (7199, 71, "
                               "'311-1', %1, 7190, 71, 71)")
                    .arg(QString::fromLatin1(valor)));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (7199, 7190)"));
        // `aviso` is copied into a variable of the lambda's own, since before C++20 a structured
        // binding cannot be captured by its name alone. A null `aviso` means that no dialog is
        // announced for the round.
        altera(7190, [&, aviso = aviso](TF_Nota_Avulsa_Detalhe& d) {
            if (aviso) dialogs.expect(QString::fromUtf8(aviso)).type(ui::mtInformation);
            // Total_Titulo is called on its own, without adding or deleting a title, so the
            // comparison is tested apart from the handlers that end with it.
            d.Total_Titulo();
            dialogs.verify();
        });
        F_Nota_Avulsa->free();
    }
}

// Point of sale 01 of company 71 issued coupon 5521 and two coupons numbered
// 5530 (on two days), each become an outgoing note.
void cupons(TestDatabase& db) {
    // The point of sale and the document model come first, because the coupons inserted below
    // refer to both.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME, CODIGO_EMPRESA) VALUES (7101, "
                       "'01', 'CAIXA 01', 71)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES "
                       "(65, '65', 'NFC-e')"));
    // Each row holds the note's key, the coupon's key, the coupon number, its age in days and its
    // value. The two coupons numbered 5530 differ in day and value, so a test can tell which one
    // was chosen.
    const std::tuple<int, int, int, int, const char*> linhas[] = {
        {7180, 7181, 5521, 4, "187.35"}, {7182, 7183, 5530, 3, "92.41"}, {7184, 7185, 5530, 2, "310.08"}};
    for (const auto& [nota, cupom, numero, dias, valor] : linhas) {
        // arg() replaces every occurrence of the lowest marker still present. One arg(numero)
        // therefore fills both %2 places, the coupon and the document number, and the calls have
        // to follow the order of the markers.
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_EFD, "
                               "NUMERO_CUPOM, NUMERO_DOCUMENTO, "
                               "SITUACAO, SEQUENCIAL_PDV, DATA_EMISSAO, VALOR_TOTAL) VALUES (%1, 71, 65, %2, %2, 'A', "
                               "7101, TRUNC(SYSDATE) - %3, %4)")
                    .arg(cupom)
                    .arg(numero)
                    .arg(dias)
                    .arg(QString::fromLatin1(valor)));
        // The series is the note's key minus 7179, giving 1, 3 and 5, so the two notes numbered
        // 5530 are told apart by series. The note's key also serves as its ID_NOTA_FISCAL.
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, "
                    "NOTA_SAIDA, ORIGEM, "
                    "CODIGO_INDICE, DATA_EMISSAO, ID_CUPOM, ID_NOTA_FISCAL) VALUES (%1, 71, 'NFCe', '%2', %3, 'P', 1, "
                    "TRUNC(SYSDATE) - %4, %5, %1)")
                    .arg(nota)
                    .arg(nota - 7179)
                    .arg(numero)
                    .arg(dias)
                    .arg(cupom));
    }
    // Turns note 7191 into one that refers to a coupon of this point of sale. Its coupon date lies
    // five days back, before the coupons' own dates of four, three and two days ago.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7103, SEQUENCIAL_PDV = 7101, "
                       "DATA_EMISSAO_CUPOM_FISCAL = TRUNC(SYSDATE) - 5 WHERE SEQUENCIAL_NOTA_SAIDA = 7191"));
}

// A typed coupon number: none found clears it, one fills the reference, two
// say so and open the list of the point of sale's coupons.
TEST_F(DetalheNotaAvulsa, ACouponNumberFindsNoneOneOrSeveralCoupons) {
    // Has to run before the detail opens: it gives the note category 7103, without which the
    // coupon panel would stay hidden.
    cupons(db);
    altera(7191, [&](TF_Nota_Avulsa_Detalhe& d) {
        ASSERT_FALSE(d.pnlCupom->isHidden());
        db::Query& n = d.nota;
        // Field values can be set while the note is in edit state, which lasts through all the
        // steps below. Nothing is stored: `altera` cancels the edit at the end.
        n.edit();
        n.fieldByName("NUMERO_CUPOM_FISCAL").setAsInteger(9999);
        dialogs.expect(
            QStringLiteral("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"));
        d.CupomExit();
        dialogs.verify();
        EXPECT_TRUE(n.fieldByName("NUMERO_CUPOM_FISCAL").isNull());

        // Coupon 5521 belongs to one note, 7180, so the reference is filled without a question and
        // the typed number stays.
        n.fieldByName("NUMERO_CUPOM_FISCAL").setAsInteger(5521);
        d.CupomExit();
        EXPECT_EQ(n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 7180);
        EXPECT_EQ(n.fieldByName("ESPECIE_REFERENCIADA").asString(), QStringLiteral("NFCe"));
        EXPECT_EQ(n.fieldByName("NUMERO_CUPOM_FISCAL").asInteger(), 5521);
        QChar digito(u'3');
        // The reference is dropped at the keystroke, before the edit is left, so the note never
        // keeps pointing to coupon 5521 while another number is being typed.
        d.CupomKeyPress(digito);
        EXPECT_TRUE(n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").isNull()) << "a digit typed forgets the note chosen";

        n.fieldByName("NUMERO_CUPOM_FISCAL").setAsInteger(5530);
        dialogs.expect(QStringLiteral("Foram encontrados 2 Cupons Fiscais com o número informado!"));
        QStringList listados;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            db::Query& q = static_cast<TF_PesquisaGlobal2&>(dlg).Query;
            // The whole list is read first, number and value as displayed. It also holds 5521, so
            // it is not narrowed to the number typed. The loop leaves the cursor at the end, and
            // the locate on the next line then sets the row that B_OK takes.
            for (q.first(); !q.eof(); q.next()) listados << q.field(1).asString() + u'|' + q.field(4).asString();
            ASSERT_TRUE(q.locate(QStringLiteral("Id Nota"), 7184));
            click(dlg, QStringLiteral("B_OK"));
        });
        d.CupomExit();
        dialogs.verify();
        EXPECT_EQ(listados, QStringList({QStringLiteral("5521|187,35"), QStringLiteral("5530|92,41"),
                                         QStringLiteral("5530|310,08")}));
        // 7184 is the second of the two notes numbered 5530. Taking the first match instead of the
        // chosen row would give 7182.
        EXPECT_EQ(n.fieldByName("ID_NOTA_FISCAL_REFERENCIA").asInteger(), 7184);
        EXPECT_EQ(n.fieldByName("NUMERO_CUPOM_FISCAL").asInteger(), 5530);
    });
}

// Species or series changed back to the note's own gives its recorded number again.
TEST_F(DetalheNotaAvulsa, SpeciesAndSeriesBackToTheirValuesRestoreTheNumber) {
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.nota.edit();
        // Setting the field does not number the note by itself; RenumeraNota is called after each
        // change, and it looks at the species and series the note holds at that moment.
        d.nota.fieldByName("SERIE").setAsString(QStringLiteral("2"));
        d.RenumeraNota();
        EXPECT_EQ(d.nota.fieldByName("NOTA_SAIDA").asInteger(), 1) << "series 2 has no notes yet";
        // Series 1 already has notes 311 and 312, so counting on would give 313. Getting 311 shows
        // that the recorded number is given back when species and series are again those stored,
        // and that no number is used up by trying another series.
        d.nota.fieldByName("SERIE").setAsString(QStringLiteral("1"));
        d.RenumeraNota();
        EXPECT_EQ(d.nota.fieldByName("NOTA_SAIDA").asInteger(), 311);
    });
}

TEST_F(DetalheNotaAvulsa, LeavingTheCategoryOfAStoredNoteUnchangedKeepsItsNumber) {
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.nota.edit();
        // Leaving the edit without a change has to be harmless, since a clerk passes through it
        // with the Tab key; renumbering here would move a stored note from 311 to 313.
        d.CategoriaExit();
        EXPECT_EQ(d.nota.fieldByName("NOTA_SAIDA").asInteger(), 311);
        // A real change of category takes the next number, 313, even though 311 is the note's own:
        // 311 and 312 are the numbers in use for species NF, series 1. Note 7192, number 88, is of
        // another species and series and does not count.
        d.nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(7104);
        d.CategoriaExit();
        EXPECT_EQ(d.nota.fieldByName("NOTA_SAIDA").asInteger(), 313) << "another category numbers the note again";
    });
}

// A weighing brings its weights and plate once; typed again it reloads
// nothing; a cancelled one is cleared, an unknown one refused.
TEST_F(DetalheNotaAvulsa, AWeighingBringsItsWeightsOnceAndACancelledOneIsCleared) {
    // The net weight is not stored in the weighing; it is gross less tare: 18430.5 - 5210.25 =
    // 13220.25. Weighing 7302 differs in having CANCELADO = 1.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, CANCELADO, PLACA, UF_PLACA) "
        "VALUES (7301, 71, 18430.5, 5210.25, 0, 'QAB1C23', 'TO')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, CANCELADO, PLACA, UF_PLACA) "
        "VALUES (7302, 71, 9120.75, 4980.5, 1, 'RTX4D56', 'TO')"));
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        db::Query& n = d.nota;
        n.edit();
        // Enter and exit are called as a pair, as when the edit gains and loses focus. The exit
        // needs the enter before it to tell whether the weighing has changed since.
        d.PesagemEnter();
        n.fieldByName("ID_PESAGEM").setAsInteger(7301);
        d.PesagemExit();
        EXPECT_EQ(n.fieldByName("PESO_LIQUIDO").asDecimal(), core::Decimal::parse(QStringLiteral("13220.25")));
        EXPECT_EQ(n.fieldByName("PESO_BRUTO").asDecimal(), core::Decimal::parse(QStringLiteral("18430.5")));
        EXPECT_EQ(n.fieldByName("PLACA_VEICULO").asString() + n.fieldByName("UF_PLACA").asString(),
                  QStringLiteral("QAB1C23TO"));

        // The gross weight is overwritten by hand with a value unlike the weighing's. If leaving
        // the edit with the same number loaded it again, 18430.5 would come back and the clerk's
        // correction would be lost.
        n.fieldByName("PESO_BRUTO").setAsDecimal(core::Decimal::parse(QStringLiteral("18500.125")));
        d.PesagemEnter();
        d.PesagemExit();
        EXPECT_EQ(n.fieldByName("PESO_BRUTO").asDecimal(), core::Decimal::parse(QStringLiteral("18500.125")))
            << "the same weighing again";

        n.fieldByName("ID_PESAGEM").setAsInteger(7302);
        dialogs.expect(QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada.")).type(ui::mtError);
        // Abort ends the exit after the message has been shown. The clearing has to happen before
        // it is thrown, which the two null checks show: both the weighing and the plate brought by
        // the earlier one are gone.
        EXPECT_THROW(d.PesagemExit(), Abort);
        dialogs.verify();
        EXPECT_TRUE(n.fieldByName("ID_PESAGEM").isNull());
        EXPECT_TRUE(n.fieldByName("PLACA_VEICULO").isNull());

        // No weighing 7399 exists. This case has its own message and also ends in Abort.
        n.fieldByName("ID_PESAGEM").setAsInteger(7399);
        dialogs.expect(QStringLiteral("Pesagem inválida ou não cadastrada no sistema!")).type(ui::mtError);
        EXPECT_THROW(d.PesagemExit(), Abort);
        dialogs.verify();
    });
}

// A carrier whose entity is inactive is refused on leaving its edit; code 0 passes.
TEST_F(DetalheNotaAvulsa, AnInactiveCarrierIsRefusedAndCodeZeroPasses) {
    // The inactive flag is on the entity and not on the carrier, so the check has to follow
    // ID_ENTIDADE from one to the other. The entity is inserted first, as the carrier refers to
    // it.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (7102, 'TRANSPORTES PARADOS', 0)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, ID_ENTIDADE) VALUES (7102, "
                       "'TRANSPORTES PARADOS', 7102)"));
    altera(7190, [&](TF_Nota_Avulsa_Detalhe& d) {
        d.nota.edit();
        // There is no carrier with code 0 in the seeded rows, so it passes as meaning no carrier,
        // not as one that was found.
        d.nota.fieldByName("SEQUENCIAL_TRANSPORTADORA").setAsInteger(0);
        EXPECT_NO_THROW(d.TransportadoraExit());
        d.nota.fieldByName("SEQUENCIAL_TRANSPORTADORA").setAsInteger(7102);
        dialogs
            .expect(QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "))
            .type(ui::mtError);
        EXPECT_THROW(d.TransportadoraExit(), Abort);
        dialogs.verify();
        // The carrier's name is filled in although the exit was refused: the lookup writes it
        // before the entity's flag is judged.
        EXPECT_EQ(d.nota.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").asString(), QStringLiteral("TRANSPORTES PARADOS"));
    });
}

// A rural producer's NF-e takes a series from 920 to 969.
TEST_F(DetalheNotaAvulsa, ARuralProducersSeriesOutsideItsRangeIsRefused) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET NFE_PRODUTOR_RURAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7101"));
    // Both ends of the range belong to it. 919 and 970 are the nearest values outside, so a
    // comparison that is off by one at either end fails one of the four cases.
    const std::pair<const char*, bool> casos[] = {{"919", false}, {"920", true}, {"969", true}, {"970", false}};
    for (const auto& [serie, aceita] : casos) {
        // The series comes from the sales parameters when the category is applied.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ESPECIE_NFE_SAI_PRODUTOR_RURAL = 'NFe', "
                               "SERIE_NFE_SAI_PRODUTOR_RURAL = '%1' "
                               "WHERE CODIGO_EMPRESA = 71")
                    .arg(QString::fromLatin1(serie)));
        altera(7190, [&, serie = serie, aceita = aceita](TF_Nota_Avulsa_Detalhe& d) {
            // vCategoria is 1 because of the NFE_PRODUTOR_RURAL flag set above. Without that the
            // series check would not be under test.
            EXPECT_EQ(d.vCategoria, 1);
            d.nota.edit();
            d.nota.fieldByName("SERIE").setAsString(QString::fromLatin1(serie));
            if (!aceita)
                dialogs
                    .expect(QStringLiteral(
                        "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                        "configuração nos Parametros Comerciais, aba Faturamento!"))
                    .type(ui::mtError);
            // The refusal comes out of Grava itself, as a message followed by Abort, so a series
            // outside the range stops the saving. The accepted values must pass without throwing.
            if (aceita)
                EXPECT_NO_THROW(d.Grava()) << serie;
            else
                EXPECT_THROW(d.Grava(), Abort) << serie;
            dialogs.verify();
        });
        F_Nota_Avulsa->free();
    }
}

// The demo rows of the Umuarama plant, as the clerk opens them from the browser.
class DetalheNotaAvulsaDemo : public LibraryTest {
protected:
    // Follows the same order as the seeding for company 71, but the rows come from the demo
    // scripts, companies before the notes. The session works for company 11.
    void SetUp() override {
        LibraryTest::SetUp();
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "65_notas_avulsas_detalhe.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    }
    // As before, the browser goes while the database still stands, and the earlier creator is put
    // back.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }
    // Unlike the other `abre`, this one sets the company in the browser before searching, because
    // the tests open notes of companies 10 and 11 while the session stays on 11.
    TF_Nota_Avulsa& abre(int empresa) {
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        j.combo_empresas->setKeyValue(empresa);
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        return j;
    }

private:
    TCriadorDetalheNotaAvulsa anterior_;
};

TEST_F(DetalheNotaAvulsaDemo, TheOffalSaleShowsItsBodyAndItsTwoInstalments) {
    TF_Nota_Avulsa& j = abre(11);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 93001));
    // The form is announced directly here, without `altera`, so the callback has to close it
    // itself.
    runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_EQ(d.nota.fieldByName("RAZAO_SOCIAL_CLIENTE").asString(), QStringLiteral("Supermercado Noroeste Ltda"));
        EXPECT_EQ(d.nota.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("3.147,83"));
        // The customer is locked as soon as the form opens, before the titles page is shown, since
        // the demo note already has its titles.
        EXPECT_FALSE(d.edCliente->isEnabled()) << "the note has titles";
        // Each picture shows the page on screen at the time, so the body has to be saved before
        // the change to the titles page.
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nota_avulsa_corpo_da_nota.png")));
        d.PageControl1->setCurrentWidget(d.tsTitulos);
        ASSERT_EQ(d.Q_Titulo_Receber.rowCount(), 2);
        // Half of 3147.83 is 1573.915, so the first title shows 1.573,92, which leaves 1.573,91
        // for the other.
        EXPECT_EQ(d.Q_Titulo_Receber.fieldByName("VALOR").displayText(), QStringLiteral("1.573,92"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nota_avulsa_titulos.png")));
        d.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
}

TEST_F(DetalheNotaAvulsaDemo, EachDemoNoteOpensWithThePanelsOfItsCategory) {
    // One expected picture of the form: which of the three panels show, whether the button reads
    // Fec&har, and whether B_Cancela shows.
    struct Caso {
        int nota;
        bool cupom, referenciada, porto, ligada, cancela;
    };
    // 93003 is the one note with pnlPorto and 93006 the one with B_Cancela; these two are also the
    // ones whose button does not read Fec&har. 93002 shows no panel, so a panel that is always
    // visible would be noticed.
    const Caso casos[] = {
        {93002, false, false, false, true, false}, {93003, false, false, true, false, false},
        {93004, false, true, false, true, false},  {93005, true, false, false, true, false},
        {93006, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        TF_Nota_Avulsa& j = abre(11);
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), c.nota)) << c.nota;
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(!d.pnlCupom->isHidden(), c.cupom) << c.nota;
            EXPECT_EQ(!d.pnlNotaReferenciada->isHidden(), c.referenciada) << c.nota;
            EXPECT_EQ(!d.pnlPorto->isHidden(), c.porto) << c.nota;
            // `ligada` stands for the caption Fec&har, that is, a note that can still be closed.
            // It says nothing about the button being enabled.
            EXPECT_EQ(d.b_conferir_nota->text() == QStringLiteral("Fec&har"), c.ligada) << c.nota;
            EXPECT_EQ(!d.B_Cancela->isHidden(), c.cancela) << c.nota;
            d.nota.cancel();
            d.close();
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        // The next round searches in a new browser, so no selection or form state is carried from
        // one note to the next.
        j.free();
    }
}

// A title added from the note opens the receivables' title window on a new
// title of the note: its company, customer, origin, species and currency.
TEST_F(DetalheNotaAvulsaDemo, AnAddedTitleStartsAsATitleOfTheNote) {
    TF_Nota_Avulsa& j = abre(11);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 93002));
    QString titulo;
    runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
        // Announced from within the detail's callback, since the title window opens on top of the
        // detail while b_add_tituloClick is running.
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            db::DataSet& q = *t.MainTable;
            // The note hands itself over through these two members, and the new title's values
            // below depend on them.
            EXPECT_EQ(d.F_Titulo_Receber_Novo->avulsa, 1);
            EXPECT_EQ(d.F_Titulo_Receber_Novo->vSeqNotaSaida, 93002);
            // Collected in one string and compared at the end: company 11, customer 7002, origin
            // F, note 93002, species DUP, currency 1. A failure then shows all six values
            // together.
            titulo = q.fieldByName("CODIGO_EMPRESA").asString() + u'|' + q.fieldByName("CODIGO_CLIENTE").asString() +
                     u'|' + q.fieldByName("ORIGEM").asString() + u'|' +
                     q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asString() + u'|' +
                     q.fieldByName("CODIGO_ESPECIE").asString() + u'|' + q.fieldByName("CODIGO_INDICE").asString();
            // The new title is dropped before its window closes, so nothing is stored. The note's
            // titles therefore still do not add up to its total, and the warning announced below
            // comes up; its pattern leaves the amounts open.
            q.cancel();
            t.close();
        });
        dialogs.expectMatch(QStringLiteral("AVISO: O valor total das duplicatas.*"));
        d.b_add_tituloClick();
        d.nota.cancel();
        d.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    EXPECT_EQ(titulo, QStringLiteral("11|7002|F|93002|DUP|1"));
}

TEST_F(DetalheNotaAvulsaDemo, TheSlipButtonOpensTheSlipDialogOnTheNotesCollectionTitles) {
    TF_Nota_Avulsa& j = abre(11);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 93001));
    // This dialog is opened from the browser on the located note, without passing through the
    // detail.
    runner.expectForm<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao& d) {
        EXPECT_EQ(d.Empresa, 11);
        ASSERT_EQ(d.Q_Nota.rowCount(), 1);
        // 18402 is the note's number, whereas 93001, used to locate it, is its key.
        EXPECT_EQ(d.Q_Nota.fieldByName("NOTA_SAIDA").asInteger(), 18402);
        EXPECT_FALSE(d.ZozazoDateTimeEdit1->isEnabled()) << "no value of the note is index-linked";
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_imprime_boleto")));
    runner.verify();
}

// The plant entered the head office's pallets: over the link to the plant's
// database (here the same one) the transfer cannot be cancelled.
TEST_F(DetalheNotaAvulsaDemo, TheTransferThePlantEnteredCannotBeCancelled) {
    // The link belongs to company 11, the plant that received the goods; the note to be cancelled
    // is one of company 10.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DBLINK = 'UMUARAMA' WHERE CODIGO_EMPRESA = 11"));
    // The database is found by name, DBLINK_ followed by the company's DBLINK value, so the two
    // texts have to match. Being a local, it lasts to the end of the test and is still there when
    // the cancellation looks through it.
    db::Database planta(QStringLiteral("DBLINK_UMUARAMA"));
    planta.adopt(&db.connection());
    // The plant's table as its database keeps it: the entry's number under NOTA_ENTRADA.
    db.exec(QStringLiteral("ALTER TABLE ZELTA_MAT.NOTA_ENTRADA ADD (NOTA_ENTRADA NUMBER(10))"));
    // The entry's number is copied into the added column so that the search by number on the
    // plant's side finds entry 93071.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = NUMERO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 93071"));
    TF_Nota_Avulsa& j = abre(10);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 93007));
    // The cancellation window, its question and the error window all come up in the course of one
    // click, so all three are announced before it.
    runner.expectForm<TF_Nota_Avulsa_Cancela>([&](TF_Nota_Avulsa_Cancela& d) {
        d.Edit1->setText(QStringLiteral("Paletes retornados"));
        dialogs.expect(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mrYes);
        ui::performClick(d.B_OK);
    });
    // The refusal is shown in the error window and not in a message box, and the callback has to
    // press its button to let the click return.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText(), QStringLiteral("Não é possível cancelar a Nota de Saída porque já existe uma "
                                                         "Nota de Entrada de mesmo número ligada à ela! "));
        click(e, QStringLiteral("SpeedButton1"));
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_cancela")));
    runner.verify();
    // The clerk had confirmed, so the note still being at G shows that the entry was found before
    // anything was changed.
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 93007"))),
              QStringLiteral("G"));
}

} // namespace
} // namespace zelta::test
