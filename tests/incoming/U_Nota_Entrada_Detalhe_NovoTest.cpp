// The incoming-invoice detail window: what it decides when shown, what each
// situation lets the clerk do, the category exit, saving and the analysis.
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/Artefatos.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace zelta::test {
namespace {

// Fixture whose two helpers reach the detail window through the list window: each registers a
// callback with runner.expectForm, then clicks the list button that opens the detail window.
// Assertions inside the callback see the live window, while those after the helper returns see
// what was stored. Both windows work on the same row, F_Nota_Entrada_Novo->Q_Nota_Entrada, so a
// test can read or change the note through either.
class DetalheNotaEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        // GoogleTest runs SetUp before each test, so the demo notes are loaded before a body
        // refers to them by number (110001, 110002, 110006).
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
    }
    // Opens the note with "Altera", as the clerk does, and runs `acao` on the window.
    void altera(int nota, std::function<void(TF_Nota_Entrada_Detalhe_Novo&)> acao) {
        // An open list is reused, so a test can call altera twice on the same list. A test that
        // needs a new list frees the old one first, which relies on the global pointer being null
        // afterwards.
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        // The list filters by situation, and the note must be in it for vaiPara to find it.
        // Situations outside these two boxes need others ticked beforehand, as the States test
        // does.
        j.CkbFechadas->setChecked(true);
        j.CkbCanceladas->setChecked(true);
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        // A failed ASSERT returns from this helper but not from the calling test, whose next lines
        // still run.
        ASSERT_TRUE(vaiPara(j, nota)) << nota;
        // The checks in `acao` count for nothing if the window does not open, so this flag turns
        // that case into a failure. It is captured by reference, which holds because the callback
        // runs before the click below returns.
        bool mostrou = false;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            mostrou = true;
            acao(d);
            fecha(d);
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        EXPECT_TRUE(mostrou);
        runner.verify();
    }
    // Leaves the window without saving, as the clerk does with "Sair".
    void fecha(TF_Nota_Entrada_Detalhe_Novo& d) {
        // A save in the action may have closed the window already. Going on would queue a question
        // that nobody asks.
        if (!d.isVisible()) return;
        db::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        // Pending typing, or the new row of an Insert, is dropped before the situation is read.
        // Leaving therefore stores nothing, and the test below sees the row without the unsaved
        // change.
        if (q.state() == db::State::Edit || q.state() == db::State::Insert) q.cancel();
        // Leaving a note in situation D raises this question. The answer has to be queued before
        // close(), because the dialog opens during that call.
        if (q.fieldByName("SITUACAO").asString() == QLatin1String("D"))
            dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
        d.close();
    }
    // A new note of company 10 with the category typed in and its field left.
    void novaComCategoria(int categoria, std::function<void(TF_Nota_Entrada_Novo&, TF_Nota_Entrada_Detalhe_Novo&)> acao) {
        TF_Nota_Entrada_Novo& j = abreLista();
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Setting the field from code does not move the focus, so the exit handler is called
            // by hand. It fills in what depends on the category (series, model, number, labels),
            // and `acao` starts with all of that applied.
            j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsInteger(categoria);
            d.DBEdit28Exit(d.DBEdit28);
            acao(j, d);
            fecha(d);
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        runner.verify();
    }
    QString situacaoGravada(int nota) {
        // Reads the table instead of the window's query, so the result proves what was saved and
        // not what is on screen.
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                        {db::Param{QStringLiteral("N"), nota}})
            .toString();
    }
};

// --- Opening -----------------------------------------------------------------------

TEST_F(DetalheNotaEntrada, Opening_LoadsTheNoteItsItemsAndOrdersAndKeepsThePicture) {
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Detalhes Nota Entrada"));
        EXPECT_EQ(d.Q_Item_Entrada.rowCount(), 2);
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.rowCount(), 1);
        EXPECT_EQ(d.DBEdit4->text(), QStringLiteral("9930"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Fornecedor"));
        EXPECT_FALSE(d.DBEdit5->isEnabled());       // company locked on change
        EXPECT_FALSE(d.DBEdit28->isEnabled());      // and the category
        EXPECT_EQ(d.PageControl1->activePage(), d.TabSheetItens);
        // auxT is 1 for a stored note opened for change. It goes to 0 once B_Novo starts a new
        // note, as the New test checks.
        EXPECT_EQ(d.auxT, 1);
        // Holds the note's number as it stood at opening, the same value DBEdit4 shows above.
        EXPECT_EQ(d.numero_antigo, 9930);
        EXPECT_FALSE(d.tbsEnergia->tabVisible());   // not an energy bill
        // The tick column has no title (not the field's name).
        ASSERT_NE(d.grd_ItensEntrada->columnByField(QStringLiteral("SELECIONADO")), nullptr);
        // A missing column has already ended this callback at the ASSERT above, so the pointer can
        // be used here.
        EXPECT_EQ(d.grd_ItensEntrada->columnByField(QStringLiteral("SELECIONADO"))->caption(), QString());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo_demo.png")));
    });
}

TEST_F(DetalheNotaEntrada, Opening_ReturnNoteShowsTheCustomer) {
    altera(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // DBEdit1 serves both kinds of party: on a return it holds the customer's code, and the
        // label beside it changes from "Fornecedor" to "Cliente".
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cliente"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("11201"));
        EXPECT_EQ(d.lblRazaoEmitente->text(), QStringLiteral("Casa de Carnes Bonito Ltda"));
    });
}

TEST_F(DetalheNotaEntrada, Opening_CategoryWithoutTheOrderFlagRequiresAPurchaseOrder) {
    altera(110001, [](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_EQ(d.obriga_ordem_compra, 0); });
    // A NULL flag counts as "order required": the same note gives 0 with the category's demo value
    // and 1 once the flag is NULL.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = NULL WHERE CODIGO_CATEGORIA = 1101"));
    altera(110001, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.obriga_ordem_compra, 1);
        // In Qt, isHidden() reports that the widget itself was hidden, whereas isVisible() is also
        // false when a parent is not shown.
        EXPECT_TRUE(d.panel_Solicitante->isHidden());
    });
}

TEST_F(DetalheNotaEntrada, Opening_Country5860ReadsIVA) {
    altera(110001, [](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_EQ(d.tbsImpostos->caption(), QStringLiteral("ICMS/IPI/PIS/COFINS/ISS")); });
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    // Without this, altera would reuse the list opened under the previous country. Freeing it
    // makes the second opening start from a new list window.
    F_Nota_Entrada_Novo->free();
    altera(110001, [](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_EQ(d.tbsImpostos->caption(), QStringLiteral("IVA")); });
}

TEST_F(DetalheNotaEntrada, Opening_OriginRTakesNoItemsOrOrdersWhateverItsSituation) {
    // Nothing but the origin changes. The States test has b_add_item enabled in situations A, D, V
    // and L, and origin R takes that away while leaving b_modifica_item available.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.b_add_item->isEnabled());
        EXPECT_FALSE(d.b_exclui_item->isEnabled());
        EXPECT_FALSE(d.GroupBox1->isEnabled());
        EXPECT_TRUE(d.b_modifica_item->isEnabled());
    });
}

// --- States ------------------------------------------------------------------------

struct Estado {
    // Plain one-letter code, read with fromLatin1. The two caption fields are read with fromUtf8,
    // since `envio` has accents.
    const char* situacao;
    const char* fechar;
    // The caption and the enabled state of the close button are separate: C and R show "&Reabrir
    // Nota" on a disabled button. `cabecalho` is checked against both the header panel and
    // b_add_item, which open and lock together.
    bool fecharHabilitado, baixar, protocolo, cabecalho;
    const char* envio;
};

TEST_F(DetalheNotaEntrada, States_WhatEachSituationLetsTheClerkDo) {
    // One row per situation. For F, the button reads "&Reabrir Nota" and is enabled, the protocol
    // button is on, and the header and b_add_item are locked. V is the one row that enables
    // b_baixar, and O the one whose send button offers the undo.
    const Estado estados[] = {
        {"A", "&Fechar Nota", true, false, false, true, "Enviar para Análise"},
        {"D", "&Fechar Nota", true, false, false, true, "Enviar para Análise"},
        {"V", "&Fechar Nota", true, true, false, true, "Enviar para Análise"},
        {"L", "&Fechar Nota", true, false, false, true, "Enviar para Análise"},
        {"F", "&Reabrir Nota", true, false, true, false, "Enviar para Análise"},
        {"C", "&Reabrir Nota", false, false, false, false, "Enviar para Análise"},
        {"R", "&Reabrir Nota", false, false, false, false, "Enviar para Análise"},
        {"O", "&Fechar Nota", false, false, false, false, "Desfazer Envio"},
    };
    for (const Estado& e : estados) {
        // The situation is written straight to the table, so each pass starts from the wanted
        // state without running the window's own closing or sending rules.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"),
                {db::Param{QStringLiteral("S"), QString::fromLatin1(e.situacao)}});
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1"));
        // Each pass needs a list built after the update. On the first pass there may be no list
        // yet, hence the null check.
        if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->free();
        // These three boxes add to the two that altera ticks. Together they keep the note in the
        // list in each of the eight situations, and without them vaiPara would fail for some rows.
        // They survive into altera because it reuses this open list.
        abreLista().ChkAgAnalise->setChecked(true);
        F_Nota_Entrada_Novo->ChkAnalisado->setChecked(true);
        F_Nota_Entrada_Novo->CkbDenegadas->setChecked(true);
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // All eight passes share these lines, so the situation code is appended to tell which
            // table row failed.
            EXPECT_EQ(d.b_conferir_nota->text(), QString::fromUtf8(e.fechar)) << e.situacao;
            EXPECT_EQ(d.b_conferir_nota->isEnabled(), e.fecharHabilitado) << e.situacao;
            EXPECT_EQ(d.b_baixar->isEnabled(), e.baixar) << e.situacao;
            EXPECT_EQ(d.btnProtocolo->isEnabled(), e.protocolo) << e.situacao;
            EXPECT_EQ(d.pnTopoEsquerdo->isEnabled(), e.cabecalho) << e.situacao;
            EXPECT_EQ(d.b_add_item->isEnabled(), e.cabecalho) << e.situacao;
            EXPECT_EQ(d.b_EnviarAnalise->text(), QString::fromUtf8(e.envio)) << e.situacao;
            EXPECT_TRUE(d.b_EnviarAnalise->isEnabled()) << e.situacao;
            EXPECT_TRUE(d.b_modifica_item->isEnabled()) << e.situacao;   // rows can still be viewed
        });
    }
}

TEST_F(DetalheNotaEntrada, Analysis_SendAndUndoKeepThePreviousSituation) {
    // 110002 starts in situation D. The undo at the end has to bring back D and not A, which shows
    // that the earlier situation is remembered.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.expect(QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?"), ui::mrYes);
        ui::performClick(d.b_EnviarAnalise);
        EXPECT_EQ(situacaoGravada(110002), QStringLiteral("O"));
        EXPECT_EQ(d.b_EnviarAnalise->text(), QStringLiteral("Desfazer Envio"));
        // The window locks as soon as the note is sent, without being reopened.
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.pnTopoEsquerdo->isEnabled());
        // A resolved divergence must be undone in the console first.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (1, 110002, 'R')"));
        const QString desfazer = QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?");
        // Two dialogs are expected in this order: the clerk confirms, then the resolved divergence
        // refuses the undo. The "yes" therefore changes nothing and the note stays in O.
        dialogs.expect(desfazer, ui::mrYes);
        dialogs.expect(QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos "
                                      "antes de Desfazer o Envio!"))
            .type(ui::mtError);
        ui::performClick(d.b_EnviarAnalise);
        EXPECT_EQ(situacaoGravada(110002), QStringLiteral("O"));
        // Moving the divergence from R to P lifts the refusal, so the same click now asks its
        // question and goes through.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P'"));
        dialogs.expect(desfazer, ui::mrYes);
        ui::performClick(d.b_EnviarAnalise);
        // Fails if a queued dialog did not appear, so the refusal above is proved to have been
        // shown.
        dialogs.verify();
        EXPECT_EQ(situacaoGravada(110002), QStringLiteral("D"));
        EXPECT_EQ(d.b_EnviarAnalise->text(), QStringLiteral("Enviar para Análise"));
        EXPECT_TRUE(d.B_Grava->isEnabled());
    });
}

// --- Saving -------------------------------------------------------------------------

TEST_F(DetalheNotaEntrada, Save_WritesTheHeaderAuditsANumberChangeOnceAndLocksTheCategory) {
    // Model 55 as a paper model here, so that the key check stays out of the way.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0"));
    // The pattern fixes both the old and the new number, and the closing % accepts whatever
    // follows them. Counting rows, instead of testing for one, lets the second save show that it
    // adds none.
    const QString auditoria = QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE FORM = 'F_Nota_Entrada_Detalhe' "
                                             "AND OBSERVACAO LIKE '(Alteração) Numero Antigo da Nota: 48215 - Numero Novo da Nota: 48216 - %'");
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A saved note's number is no longer typed here (its field is locked): it changes as the numbering does.
        EXPECT_FALSE(d.DBEdit4->isEnabled());
        // MainTable is the note's row. Its field NOTA_ENTRADA is stored in the column NUMERO_NOTA,
        // which the query after the save reads.
        db::Query& n = *d.MainTable;
        // The row may already be in edit when the window opens, and edit() is called just when it
        // is not.
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("NOTA_ENTRADA").setAsInteger(48216);
        ui::performClick(d.B_Grava);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toInt(), 48216);
    EXPECT_EQ(db.value(auditoria).toInt(), 1);
    // The save validated the note, which has no divergence: it is closed. Opened again for the next change.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
            .toString(),
        QStringLiteral("F"));
    // A closed note has its header locked (row F of the States table), so it goes back to A before
    // the discount is typed.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("10"));
        ui::performClick(d.B_Grava);
    });
    // Still 1: the second save changed the discount and left the number alone, so it wrote no
    // further audit row.
    EXPECT_EQ(db.value(auditoria).toInt(), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT DESCONTOS FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toDouble(), 10);
}

TEST_F(DetalheNotaEntrada, Save_TheListShowsTheNoteAsStoredAfterTheWindowCloses) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0"));
    // The note's NF-e was cancelled: saving it cancels the note, and the list's computed columns say so.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (99001, 10, 'C')"));
    // The link runs through ID_NOTA_FISCAL: the entry note now points to the NF-e row in situation
    // C inserted above.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 99001 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Opened before altera, which then reuses it, so `j` is still the live list after the detail
    // window closes and its row can be read.
    TF_Nota_Entrada_Novo& j = abreLista();
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("1"));
        ui::performClick(d.B_Grava);
    });
    EXPECT_EQ(situacaoGravada(110001), QStringLiteral("C"));
    // The save must leave the list's query open and on the same note, or the field reads below
    // would have no row to show.
    ASSERT_TRUE(j.Q_Nota_Entrada.active());
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 110001);
    // Two computed columns describe the same situation with different capitals, and both must
    // follow the stored C.
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DESC_SITUACAO").asString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("CANCELADA"));
}

TEST_F(DetalheNotaEntrada, Save_ARefusedRuleKeepsTheWindowOpenWithTheRowInEdit) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Queued before the field is emptied, so the message is expected whether leaving the field
        // or saving raises it.
        dialogs.expect(QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"));
        typeInto(d, QStringLiteral("DBEdit1"), QString());
        ui::performClick(d.B_Grava);
        dialogs.verify();
        EXPECT_TRUE(d.isVisible() || d.result() == 0);
        // The row stays in edit so the clerk can correct it. Here fecha cancels it instead, and
        // the supplier read afterwards is still 11101.
        EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.state(), db::State::Edit);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toInt(), 11101);
}

TEST_F(DetalheNotaEntrada, New_SavesAndStartsAnotherNoteButStopsOnANoteWithDivergences) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("5"));
        // B_Novo does two things in the same window: it saves the note on screen, then puts the
        // same query into Insert. fecha later cancels that new row, while the discount of 5 on
        // 110001 stays stored.
        ui::performClick(d.B_Novo);
        db::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        EXPECT_EQ(q.state(), db::State::Insert);
        EXPECT_EQ(q.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
        EXPECT_EQ(d.auxT, 0);
        EXPECT_TRUE(d.DBEdit28->isEnabled());   // a new note takes its category
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT DESCONTOS FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toDouble(), 5);
    // 110002's items come to 37 cents more than its products: the closing the
    // save runs stores what was typed, finds the divergence and stays on the note.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 4440.37 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("7"));
        // The divergence window opens during the click below, so it is registered first. Its
        // callback closes it at once to let the click return.
        runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>(
            [](TF_Consulta_Divergencia_Detalhe_Novo& f) { f.close(); });
        ui::performClick(d.B_Novo);
        // Edit on 110002, and not Insert, shows that no new note was started once the divergence
        // was found.
        EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.state(), db::State::Edit);
        EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 110002);
    });
    // Situation and discount are joined in one value: "D|7" proves that the typed 7 was stored
    // although the closing was held back.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO || '|' || TO_CHAR(DESCONTOS) FROM ZELTA_MAT.NOTA_ENTRADA "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"))
                  .toString(),
              QStringLiteral("D|7"));
}

// --- Category ------------------------------------------------------------------------

TEST_F(DetalheNotaEntrada, Category_ReturnTakesTheNextNumberOverOutgoingAndOwnReturns) {
    // With NF-e off and number control on, the window proposes the next number but leaves it open
    // to typing. The next test, without this update, gets origin D and a locked number.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0, CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) "
                           "VALUES (1, 10, 41, 'NFe', '1')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE) "
                           "VALUES (110201, 10, 11201, 1103, 45, '1', 'NFe', 'D', 'F', 1)"));
    // A higher number in another series: if the series were ignored, the proposal would be 100
    // instead of 46.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE) "
                           "VALUES (110202, 10, 11201, 1103, 99, '3', 'NFe', 'D', 'F', 1)"));
    novaComCategoria(1103, [](TF_Nota_Entrada_Novo& j, TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cliente"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SERIE").asString(), QStringLiteral("1"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("ESPECIE").asString(), QStringLiteral("NFe"));
        // Series 1 holds outgoing note 41 and own return 45. The higher of the two is 45, so the
        // next number is 46.
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").asInteger(), 46);
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
        EXPECT_TRUE(d.DBEdit4->isEnabled());
    });
}

TEST_F(DetalheNotaEntrada, Category_OwnNFeNumberingOfAReturn) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) "
                           "VALUES (1, 10, 41, 'NFe', '2')"));
    // The next own number is one above the company's outgoing notes and own-issued entries.
    const int proximo = db.value(QStringLiteral("SELECT GREATEST(NVL(MAX(NOTA_SAIDA), 0), 7) + 1 FROM ZELTA_MAT.NOTA_SAIDA "
                                                "WHERE CODIGO_EMPRESA = 10")).toInt();
    // With 41 as the company's highest outgoing number, `proximo` is GREATEST(41, 7) + 1 = 42. The
    // 7 takes effect when the highest outgoing number is below it. The value is captured by copy.
    novaComCategoria(1103, [proximo](TF_Nota_Entrada_Novo& j, TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA").asInteger(), proximo);
        // Series 2 matches the outgoing note inserted above, where the previous test got series 1.
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SERIE").asString(), QStringLiteral("2"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("ORIGEM").asString(), QStringLiteral("D"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("IMPRIME_NOTA").asInteger(), 1);
        EXPECT_FALSE(d.DBEdit4->isEnabled());
        EXPECT_FALSE(d.DBEdit3->isEnabled());
    });
}

TEST_F(DetalheNotaEntrada, Category_SearchOffersTheActiveCategoriesOpenToTheUserAndAppliesTheChoice) {
    // Two categories the search must leave out: this one is inactive, and the next is active but
    // restricted by user permission, with none granted in this test.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, ATIVA) VALUES (1190, 'Inativa', 0)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO) "
                           "VALUES (1191, 'De outro usuário', 1, 1)"));
    TF_Nota_Entrada_Novo& j = abreLista();
    // novaComCategoria is not used here because it sets the category itself, and this test needs
    // the choice to come from the search button.
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& f) {
            // The form is matched by name and arrives as a QDialog. static_cast checks nothing at
            // run time, so the name must belong to a TF_PesquisaGlobal.
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            // Neither 1190 nor 1191 adds to this count. Another active, unrestricted category in
            // the demo data would change it.
            EXPECT_EQ(p.Query.recordCount(), 4);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 1102));
            click(f, QStringLiteral("B_OK"));
        });
        ui::performClick(d.b_categoria);
        // The choice must fill the name and the freight flag as well as the code, with no call to
        // the exit handler from the test.
        db::Query& q = j.Q_Nota_Entrada;
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asInteger(), 1102);
        EXPECT_EQ(q.fieldByName("NOME_CATEGORIA").asString(), QStringLiteral("Frete sobre compras"));
        EXPECT_EQ(q.fieldByName("EH_FRETE").asInteger(), 1);
        // expectForm is used directly here, so the window has to be closed by hand, which the
        // helpers otherwise do.
        fecha(d);
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
    runner.verify();
}

TEST_F(DetalheNotaEntrada, Category_CIAPCreditZeroesTheValuesAndLocksThem) {
    novaComCategoria(1101, [](TF_Nota_Entrada_Novo& j, TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("CODIGO_MODELO_DOCUMENTO").asString(), QStringLiteral("55"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("ESPECIE").asString(), QStringLiteral("NFe"));
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SERIE").asString(), QStringLiteral("1"));
        EXPECT_TRUE(d.edtChaveAcesso->isEnabled());
        // Checked as enabled first, so the disabled state at the end is shown to come from the
        // change of category.
        for (ui::DBEdit* e : d.camposValores) EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        // Non-zero amounts are set so that the zeros below can be put down to the category change
        // and not to a blank new note.
        j.Q_Nota_Entrada.fieldByName("TOTAL_PRODUTOS").setAsFloat(1500);
        j.Q_Nota_Entrada.fieldByName("VALOR_TOTAL").setAsFloat(1500);
        // The category is switched on the same unsaved note, from 1101 to 1104, so the handler
        // must undo values already entered.
        j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsInteger(1104);
        d.DBEdit28Exit(d.DBEdit28);
        EXPECT_EQ(d.v_credito_icms_ativo_permanente, 1);
        // The loop also covers three fields the test did not fill, since all five must read zero.
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
            EXPECT_EQ(j.Q_Nota_Entrada.fieldByName(c).asFloat(), 0) << c;
        for (ui::DBEdit* e : d.camposValores) EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    });
}

TEST_F(DetalheNotaEntrada, Category_FreightShowsTheDestinationStateAndTransport) {
    novaComCategoria(1102, [](TF_Nota_Entrada_Novo& j, TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("EH_FRETE").asInteger(), 1);
        // The tab and the state field appear for freight category 1102, and the model becomes 57
        // where 1101 gives 55.
        EXPECT_FALSE(d.edtUfDestino->isHidden());
        EXPECT_TRUE(d.tbsTransporte->tabVisible());
        EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("CODIGO_MODELO_DOCUMENTO").asString(), QStringLiteral("57"));
    });
    // The second half starts from a new list, so nothing shown for the freight note carries over
    // into the check that 1101 hides both.
    F_Nota_Entrada_Novo->free();
    novaComCategoria(1101, [](TF_Nota_Entrada_Novo&, TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.edtUfDestino->isHidden());
        EXPECT_FALSE(d.tbsTransporte->tabVisible());
    });
}

} // namespace
} // namespace zelta::test
