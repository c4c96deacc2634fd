// An incoming note keeps its sums and refuses what makes no sense: "&Grava"
// validates it, "Adiciona" never offers more than what is left of its total,
// items with negative values are refused, and deleting a note or its items
// leaves nothing behind.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Consulta_Divergencia.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"

#include <sqlite3.h>

namespace zelta::test {
namespace {

// Drives the incoming-note list and detail windows against a demo database and then reads the
// tables back with SQL. A typical test bends a few rows with db.exec, opens a note through altera
// or the list, and queues the dialogs and forms it expects before the click that raises them. Once
// the click returns, verify() checks that the queue was met, while valor, conta and titulos read
// what was really stored. The window's own state, such as its dataset and Tipo_Operacao, is
// checked inside the callback, where the window is at hand.
class NotaEntradaConsistencia : public DetalheAberto {
protected:
    // The base SetUp runs first because the two steps after it need its database: the script adds
    // the payable titles, and the update then changes a category row.
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar.sql"));
        // Gives category 1101 the title species 1105. The approval test relies on the same number:
        // it marks species 1105 as needing approval and stores its title with it.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105 WHERE "
                           "CODIGO_CATEGORIA = 1101"));
    }
    // Everything is compared as text. A sum of 4000 and 375 is therefore expected as "4375", and
    // several columns can be joined with '|' in the SQL and checked in one comparison.
    QString valor(const QString& sql) { return db.value(sql).toString(); }
    // Brings the cost tab to the front, enables the button by hand and calls its handler directly.
    // The enabled state the window would have given the button thus plays no part, and a refusal
    // seen by a test comes from the handler itself.
    void adiciona(TF_Nota_Entrada_Detalhe_Novo& d) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        d.b_add_vencimentoClick(d.b_add_vencimento);
    }
    // Counts the titles stored in the database for a note, not those shown by the window, so it
    // tells whether a click really wrote a title or wrote a second one.
    int titulos(int nota) {
        return conta(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota));
    }
};

// --- Saving validates -------------------------------------------------------------------

TEST_F(NotaEntradaConsistencia, GravaValidaANotaESuaSituacaoSegueAsDivergencias) {
    validacaoMantemDivergencias();
    // A clean note (110001, open) is closed by its save.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) { click(d, QStringLiteral("B_Grava")); });
    // SITUACAO is read once altera has returned, so this is the stored value. The codes used in
    // these tests are 'A' for an open note, 'F' for a closed one and 'D' for one stored with
    // divergences.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
        QStringLiteral("F"));

    // With an open mandatory divergence the clerk sees it and the note is stored divergent.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "DESCRICAO, SITUACAO) VALUES (701, 110006, 'O', 'Quantidade acima da ordem de compra', 'P')"));
    // Starts at -1, a number no row count gives, so a divergence form that never opened cannot be
    // mistaken for one that opened with an empty list.
    int listadas = -1;
    altera(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The callback copies the row count out while the form exists and then closes the form
        // itself. The check on listadas comes after altera, when the form is gone.
        runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>([&](TF_Consulta_Divergencia_Detalhe_Novo& f) {
            listadas = f.Q_Compra.rowCount();
            f.close();
        });
        // The save closes the window, which asks before leaving divergences behind; the clerk stays.
        dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                       ui::mrNo);
        click(d, QStringLiteral("B_Grava"));
        runner.verify();
        dialogs.verify();
    });
    EXPECT_EQ(listadas, 1);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110006")),
        QStringLiteral("D"));
}

// "Fechar Nota" on note 110001 (open, 4.375,00): what cannot be closed is
// refused with its message and stays open; a clean note is stored closed, due
// to be told to the partner.
TEST_F(NotaEntradaConsistencia, FecharNotaFechaANotaLimpaERecusaOQueNaoSeFecha) {
    validacaoMantemDivergencias();
    // A filled preparo must be an UPDATE of NOTA_ENTRADA without a WHERE clause, because the loop
    // appends the filter for note 110001. A text with its own WHERE would end up with two and
    // fail.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem; // empty: the note closes
        const char* situacao;
    };
    const Caso casos[] = {
        {"importada pela API contábil", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = 1",
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
         "de "
         "Manutenção Nota Entrada! ",
         "A"},
        {"sem data de emissão", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = NULL",
         "Data de Emissão deve ser preenchida! ", "A"},
        {"gerada pelo sistema", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'A'",
         "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique.",
         "A"},
        {"limpa", "", "", "F"},
    };
    const QString situacao =
        QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001");
    // The same note serves all four cases, so they can be reordered or extended as long as the
    // reset below covers every column a case changes.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back what an earlier case changed. Without it DATA_EMISSAO would still be NULL
        // after the second case, and the third could be refused for the missing date instead of
        // for ORIGEM = 'A'. SITUACAO returns to 'A' so that the button offers closing again.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = NULL, DATA_EMISSAO = TRUNC(SYSDATE) - 3, "
            "ORIGEM = 'M', SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        // The clean case has an empty preparo; adding the WHERE clause to it would give the
        // database a statement with no verb.
        if (*c.preparo)
            db.exec(QString::fromUtf8(c.preparo) + QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            // A failed ASSERT inside the lambda leaves the lambda and not the test: the stored
            // status is still checked below and the loop goes on to the next case.
            ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Fechar Nota"));
            if (*c.mensagem) {
                // The automatically generated note is refused with a warning, the other two with
                // an error. The QByteArray makes this a comparison of text; comparing two const
                // char* with == would compare addresses.
                dialogs.expect(QString::fromUtf8(c.mensagem))
                    .type(QByteArray(c.nome) == "gerada pelo sistema" ? ui::mtWarning : ui::mtError);
                // The handler is called directly, so the Abort that follows the message reaches
                // this check.
                EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
                // Tipo_Operacao shows how the handler ended: "N" after a refusal, "I" after a
                // close and, in the reopening tests, "D" after a reopening.
                EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("N"));
            } else {
                d.b_conferir_notaClick(d.b_conferir_nota);
                EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("I"));
                EXPECT_EQ(d.EnviaWebHooks, QStringLiteral("S"));
            }
            dialogs.verify();
        });
        EXPECT_EQ(valor(situacao), QString::fromLatin1(c.situacao));
    }
}

// "Reabrir Nota" on the closed note 110001: approved titles refuse it, a save
// the database refuses leaves the note and its titles as they were, and a
// clean reopening stores it open, without its release, the titles'
// material names taken off, due to be told to the partner as reopened.
TEST_F(NotaEntradaConsistencia, ReabrirNotaReabreOuRecusaSemDeixarMeioFeito) {
    // Closes the note by SQL and fills in the user and reason of a divergence release, so that the
    // final pass has something to clear. ORIGEM 'M' and a date of issue keep out two of the
    // refusals the closing test provokes.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', ORIGEM = 'M', "
        "DATA_EMISSAO = TRUNC(SYSDATE) - 3, USUARIO_BAIXA_DIVERGENCIA = 'MARTA', "
        "JUSTIFICATIVA_BAIXA_DIVERGEN = 'Preço conferido com o comprador' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // The title carries both things this test needs: an approval status, 'V', for the first
    // refusal, and a text in OBSERVACAO that a reopening must take off.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "NUMERO_TITULO, VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, SEQUENCIAL_NOTA_ENTRADA, "
        "SITUACAO_APROVACAO, OBSERVACAO) "
        "VALUES (1101902, 10, 11101, '48215/1', 4374.99, 'M', TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27, 1, 110001, "
        "'V', 'Tempero para linguiça')"));
    // Joins the note and its title in one string: status, user of the release, text of the title.
    // NVL turns an emptied column into '-'. If the title were deleted the join would give no row,
    // so a lost title fails the comparison as well.
    const QString estado = QStringLiteral(
        "SELECT N.SITUACAO || '|' || NVL(N.USUARIO_BAIXA_DIVERGENCIA, '-') || '|' || NVL(T.OBSERVACAO, '-') "
        "FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.TITULO_PAGAR T WHERE N.SEQUENCIAL_NOTA_ENTRADA = 110001 "
        "AND T.SEQUENCIAL_TITULO_PAGAR = 1101902");
    const QString fechada = QStringLiteral("F|MARTA|Tempero para linguiça");
    // Note 110001 has just been set to 'F', so closed notes are switched on in the list before
    // altera goes looking for it.
    abreLista().CkbFechadas->setChecked(true);

    // Approved titles, and the company neither approves at closing nor lets creators approve.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
        dialogs.expect(QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor "
                                      "efetue o cancelamento da aprovação para depois reabrir a nota!"))
            .type(ui::mtError);
        EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
        dialogs.verify();
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("N"));
        // The window's own dataset must still say 'F' after the refusal; the query after altera
        // checks the same for the stored row.
        EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QStringLiteral("F"));
    });
    EXPECT_EQ(valor(estado), fechada);
    // Payment approval is switched off before the next pass. Left on, the approved title would
    // stop the reopening before any save, and the refusal by the database would never be reached.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 0"));

    // The note's save is refused after the titles were already cleared: nothing stays.
    recusaAtualizacaoNota("RECUSA_110001", "OLD.SEQUENCIAL_NOTA_ENTRADA = 110001");
    // Here the failure comes in the middle of the work, so two places have to return to their old
    // state: the window's dataset, checked in the callback, and the tables, checked after it.
    // EnviaWebHooks must stay "N", as nothing was reopened that a partner should hear of.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        EXPECT_ANY_THROW(d.b_conferir_notaClick(d.b_conferir_nota));
        EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QStringLiteral("F"));
        EXPECT_EQ(n.fieldByName("USUARIO_BAIXA_DIVERGENCIA").asString(), QStringLiteral("MARTA"));
        EXPECT_EQ(d.EnviaWebHooks, QStringLiteral("N"));
        // The refused save leaves nothing of its own pending: nothing was typed, and leaving asks nothing.
        EXPECT_FALSE(n.updatesPending());
    });
    // The third part of the string matters most here: the title's text is back, so the clearing of
    // the titles was undone together with the refused save of the note.
    EXPECT_EQ(valor(estado), fechada);
    // The refusal has to be lifted before the last pass, which saves the same note and would
    // otherwise fail in the same way.
    recusaAtualizacaoNotaFim("RECUSA_110001");

    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.b_conferir_notaClick(d.b_conferir_nota);
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("D"));
        // The caption changes in the open window: the button that has just reopened the note now
        // offers to close it.
        EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Fechar Nota"));
        dialogs.verify();
    });
    // Traced through the query, "F|MARTA|Tempero para linguiça" has become "A|-|-": the note is
    // open, the user of the release is gone and so is the title's text.
    EXPECT_EQ(valor(estado), QStringLiteral("A|-|-"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(TO_CHAR(DATA_BAIXA_DIVERGENCIA), '-') || '|' || NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') "
                                   "FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
              QStringLiteral("-|-"));
}

// Approved titles of a species that needs approval: when creators may
// approve, an approving level of the species' hierarchy lets its holder
// reopen; any other level refuses; a company that approves at closing never refuses.
TEST_F(NotaEntradaConsistencia, ReabrirComTitulosAprovadosSegueAAlcadaDoUsuario) {
    // The name of the database session is stored below as the USERNAME of employee 7101. This
    // makes the hierarchy rows written for 7101 count as those of the user running the test.
    const QString usuario = valor(QStringLiteral("SELECT USER FROM DUAL"));
    // Builds the chain the approval check has to follow: title 1101903 has species 1105, the
    // species points to hierarchy type 71, and level 711 belongs to that type. The last link, from
    // 711 to employee 7101, is written case by case in the loop.
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1",
             "UPDATE ZELTA_FIN.ESPECIE_TITULO SET NECESSITA_APROVACAO = 1, ID_TIPO_ALCADA = 71 WHERE SEQUENCIAL_ESPECIE_TITULO = 1105",
             "INSERT INTO ZELTA_GER.TIPO_ALCADA (ID_TIPO_ALCADA, DESCRICAO) VALUES (71, 'Pagamentos a fornecedores')",
             "INSERT INTO ZELTA_GER.ALCADA (ID_ALCADA, ID_TIPO_ALCADA, DESCRICAO) VALUES (711, 71, 'Insumos de produção')",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
             "VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, SEQUENCIAL_NOTA_ENTRADA, SITUACAO_APROVACAO, "
             "SEQUENCIAL_ESPECIE_TITULO) VALUES (1101903, 10, 11101, '48215/1', 4374.99, 'M', TRUNC(SYSDATE) - 3, "
             "TRUNC(SYSDATE) + 27, 1, 110001, 'A', 1105)",
         })
        db.exec(QString::fromUtf8(sql));
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME) VALUES (7101, '%1')").arg(usuario));
    // Levels "A" and "V" let the user reopen, while "S" and no level at all refuse. The last case
    // also has no level, yet it reopens: it differs from the one before it only in
    // aprovaNoFechamento, so that setting alone decides it.
    const struct {
        const char* caso;
        int aprovaNoFechamento, aprovaCriador;
        const char* nivel; // the user's level in the hierarchy; empty: none
        bool reabre;
    } casos[] = {
        {"an approver of the species' hierarchy", 0, 1, "A", true},
        {"a viewer of the hierarchy", 0, 1, "V", true},
        {"another level of the hierarchy", 0, 1, "S", false},
        {"outside the hierarchy", 0, 1, "", false},
        {"the company approves at closing", 1, 1, "", true},
    };
    const QString recusa = QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor "
                                          "efetue o cancelamento da aprovação para depois reabrir a nota!");
    abreLista().CkbFechadas->setChecked(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A case that reopens leaves the note at 'A'. Unless it is closed again, the next case
        // would find "&Fechar Nota" on the button and stop at the ASSERT.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', ORIGEM = 'M', DATA_EMISSAO = TRUNC(SYSDATE) - 3 "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = %1, PERMITE_APROVACAO_CRIADOR = %2 "
                               "WHERE CODIGO_EMPRESA = 10")
                    .arg(c.aprovaNoFechamento)
                    .arg(c.aprovaCriador));
        // Emptying the hierarchy lets the fixed key 7111 be inserted again in the next case, and
        // makes sure that a case with an empty nivel really has no row left from the one before.
        db.exec(QStringLiteral("DELETE FROM ZELTA_GER.ALCADA_HIERARQUIA"));
        if (*c.nivel)
            db.exec(QStringLiteral("INSERT INTO ZELTA_GER.ALCADA_HIERARQUIA (ID_ALCADA_HIERARQUIA, ID_ALCADA, CODIGO_FUNCIONARIO, "
                                   "TIPO) VALUES (7111, 711, 7101, '%1')")
                        .arg(QLatin1String(c.nivel)));
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
            if (c.reabre) {
                d.b_conferir_notaClick(d.b_conferir_nota);
            } else {
                dialogs.expect(recusa).type(ui::mtError);
                EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
            }
            dialogs.verify();
        });
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
                  c.reabre ? QStringLiteral("A") : QStringLiteral("F"));
    }
}

// "Reabrir Nota" on the closed pallet note 110003, entered 8 days ago, whose
// pallets an inventory of warehouse 7 counted yesterday: the count refuses the
// reopening and the note stays closed; once the count is undone it reopens.
TEST_F(NotaEntradaConsistencia, ReabrirSobInventarioPosteriorRecusaEMantemANotaFechada) {
    // Note 110003 is dated noon eight days ago, as adding 0.5 to an Oracle date adds half a day,
    // and inventory 501 ends yesterday, hence later. Product 99004 ties the inventory to material
    // 11004. Older inventories are deleted first, so the 501 in the message can come from no other
    // count. The insert into PARAMETROS names no columns and thus depends on the table having
    // exactly two.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE CODIGO_CATEGORIA = 1101",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', DATA_CRIACAO = TRUNC(SYSDATE) - 8 + 0.5 "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = 110003",
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (7, 'Almoxarifado Central', 10)",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (99004, 'PAL-PBR', 'PALETE PBR', 11004)",
             "INSERT INTO ZELTA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (501, 99004)",
             "DELETE FROM ZELTA_PCP.INVENTARIO",
             "DELETE FROM ZELTA_PCP.PARAMETROS",
             "INSERT INTO ZELTA_PCP.PARAMETROS VALUES (10, 0)",
             "INSERT INTO ZELTA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_BASE_ESTOQUE, "
             "DATA_FIM_CONTAGEM) VALUES (501, 7, 2, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1)",
         })
        db.exec(QString::fromUtf8(sql));
    const QString situacao =
        QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003");
    abreLista().CkbFechadas->setChecked(true);
    // The refusal must leave no trace in the window either: the operation stays "N", the dataset
    // stays at 'F' and the button still offers the reopening.
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
        dialogs.expect(QStringLiteral("Atenção! Não é possível Reabrir a Nota pois existe o Inventário 501 finalizado com "
                                      "data posterior a data de Entrada da Nota."))
            .type(ui::mtError);
        EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
        dialogs.verify();
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("N"));
        EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QStringLiteral("F"));
        EXPECT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
    });
    EXPECT_EQ(valor(situacao), QStringLiteral("F"));

    // The count is reopened: nothing blocks the note any more.
    db.exec(QStringLiteral("UPDATE ZELTA_PCP.INVENTARIO SET SITUACAO = 1 WHERE ID_INVENTARIO = 501"));
    // The same click now succeeds, although the dates of the inventory are unchanged. Only its
    // SITUACAO went from 2 to 1, so a later date does not block a note by itself; the inventory
    // must also be finished.
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.b_conferir_notaClick(d.b_conferir_nota);
        EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("D"));
        dialogs.verify();
    });
    EXPECT_EQ(valor(situacao), QStringLiteral("A"));
}

// With UTILIZA_INVOICE = 1, closing the detail window compares the sum of the invoices with the
// total of the note, 4375.00. An invoice of 4374.99 raises the question, and one of 4375 does not.
TEST_F(NotaEntradaConsistencia, FecharComInvoicesQueNaoSomamANotaPergunta) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 1 WHERE CODIGO_CATEGORIA = 1101"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, "
                       "ID_INVOICE, VALOR) "
                       "VALUES (1, 110001, 13611, 4374.99)"));
    const QString pergunta =
        QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(j, 110001));
    // The callback is registered before B_Altera is clicked, because that click opens the detail
    // window. The attempts to close it have to be made from inside the callback.
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The visible invoice tab shows that the category setting reached this window. Without it,
        // the missing question at the second close would prove little.
        ASSERT_TRUE(d.TabInvoice->tabVisible());
        // One cent short: "No" keeps the window open.
        dialogs.expect(pergunta, ui::mrNo);
        // The answer "No" is queued before close(), so the window must refuse to go and still be
        // visible on the next line.
        d.close();
        EXPECT_TRUE(d.isVisible());
        // Summing to the cent, the window closes without asking.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_INVOICE SET VALOR = 4375 WHERE ID_NOTA_ENTRADA_INVOICE = 1"));
        // The amount was changed by SQL behind the open window, so the comparison has to see the
        // stored value at the moment of closing. No dialog is queued for this second close.
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    runner.verify();
    dialogs.verify();
}

// --- Titles never exceed the note ---------------------------------------------------------

TEST_F(NotaEntradaConsistencia, AdicionaContaOsTitulosDaPropriaNota) {
    // Titles are stored as soon as they are offered.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INSERE_TITULO_AUTOMATICO_NF = 1"));
    const QString jaSomam = QStringLiteral(
        "Atenção! Não é possível adicionar título, pois os títulos da nota já somam o valor total da nota!");
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            // The note has no title yet, so the whole total of 4375 is offered.
            EXPECT_EQ(f.MainTable->fieldByName("VALOR").asDecimal(),
                      core::Decimal::parse(QStringLiteral("4375")));
            // Cancelling the form does not take the title away: it was stored before the form
            // opened. This is why the count after adiciona is one and not zero.
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
        ASSERT_EQ(titulos(110001), 1);
        // A second click is refused: the note's own title already pays it all.
        dialogs.expect(jaSomam);
        adiciona(d);
        dialogs.verify();
        // The refused click must not have stored anything either, so the count is still one.
        EXPECT_EQ(titulos(110001), 1);
    });
    // A window opened later is offered only what the stored titles leave (4.375,00 − 4.000,00); two
    // sessions on one database file are in DuasSessoesNotaEntradaTest.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = 4000 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            EXPECT_EQ(f.MainTable->fieldByName("VALOR").asDecimal(), core::Decimal(375));
            f.MainTable->cancel();
            f.close();
        });
        adiciona(d);
        runner.verify();
    });
    // The title of 375 was stored although its form was cancelled. Together with the 4000 it gives
    // 4375, exactly the note's total.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SUM(VALOR) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
        QStringLiteral("4375"));
}

// --- Items with negative values ------------------------------------------------------------

TEST_F(NotaEntradaConsistencia, ItemComValorNegativoERecusado) {
    // valor is written with a decimal point, as the parser takes it, while the message shows the
    // same number with a comma: "-25.5" is reported as "-25,5".
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    };
    // Several values sit right at a limit: -0.01 is one cent below zero, and 100.01 is just above
    // the highest discount allowed. The discount field appears twice because it is bounded on both
    // sides.
    const Caso casos[] = {
        {"QUANTIDADE_UND", "-5",
         "Atenção! O campo Quantidade não pode ser negativo. Valor informado: -5. Por favor verifique!"},
        {"VALOR_UNITARIO_ITEM", "-25.5",
         "Atenção! O campo Valor Unitário não pode ser negativo. Valor informado: -25,5. Por favor verifique!"},
        {"PERCENTUAL_DESCONTO_ITEM", "-2.75",
         "Atenção! O campo Percentual de Desconto não pode ser negativo. Valor informado: -2,75. Por favor verifique!"},
        {"PERCENTUAL_DESCONTO_ITEM", "100.01",
         "Atenção! O Percentual de Desconto não pode ser maior que 100%. Por favor verifique!"},
        {"IPI", "-1",
         "Atenção! O campo Alíquota de IPI não pode ser negativo. Valor informado: -1. Por favor verifique!"},
        {"VALOR_IPI", "-0.01",
         "Atenção! O campo Valor do IPI não pode ser negativo. Valor informado: -0,01. Por favor verifique!"},
    };
    // Takes all columns of the note's items as text before any attempt, so the comparison at the
    // end also catches a change in a column that no case touches.
    const QString itemAntes =
        render(db.rows(QStringLiteral("SELECT * FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        db::Query& it = d.Q_Item_Entrada;
        // The loop edits the current row, so it needs a note that has at least one item.
        ASSERT_FALSE(it.isEmpty());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            it.edit();
            it.fieldByName(c.campo).setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.valor)));
            dialogs.expect(QString::fromUtf8(c.mensagem));
            // Setting the field is accepted; the refusal comes from post(), which shows the
            // message and aborts.
            EXPECT_THROW(it.post(), Abort);
            dialogs.verify();
            // Drops the refused value before the next case. If the quantity stayed at -5, the case
            // for the unit price could be stopped by the message about the quantity.
            it.cancel();
        }
    });
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT * FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))),
        itemAntes);
}

// --- Deletes leave nothing behind --------------------------------------------------------

TEST_F(NotaEntradaConsistencia, ExclusaoDaNotaLevaOQueDelaDepende) {
    // Each case works on a note of its own, so nothing is reset between them. A new case should
    // take another note, since a successful one deletes its note for good.
    struct Caso {
        const char* nome;
        int nota;
        const char* preparo;
        const char* recusa; // empty: the note goes
    };
    // The three cases are a note whose items are removed so that only a title hangs on it, a note
    // with a lot, a taxation row and a cost, and a note with a paid title, which must stay. BEGIN
    // and END let one exec run several statements.
    const Caso casos[] = {
        {"títulos sem itens", 110006,
         "BEGIN DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110006; "
         "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
         "NUMERO_TITULO, VALOR, ORIGEM, "
         "SEQUENCIAL_NOTA_ENTRADA) VALUES (990601, 10, 11201, '7/1', 2964, 'M', 110006); END;",
         ""},
        {"com itens", 110001,
         "BEGIN INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
         "VALUES (1, 1100011, 'L-2611', 175); "
         "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_TIPO_IMPOSTO) "
         "VALUES (990001, 110001, 1); "
         "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM) "
         "VALUES (990001, 110001, 4375, 'A'); END;",
         ""},
        {"título já pago", 110003,
         "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
         "NUMERO_TITULO, VALOR, ORIGEM, "
         "SEQUENCIAL_NOTA_ENTRADA, DATA_BAIXA, VALOR_PAGO) VALUES (990602, 10, 11103, '1277/1', 3600, 'M', 110003, "
         "SYSDATE, 3600)",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR BAIXADO. ESTORNE A BAIXA DO TÍTULO ANTES DE "
         "EXCLUIR A NOTA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        // The list opened in the first round is used again in later ones; abreLista is called only
        // when no list window exists.
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, c.nota));
        // The confirmation is queued ahead of the refusal because the user is asked first and the
        // check on the titles answers after the "Yes".
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        if (*c.recusa) dialogs.expect(QString::fromUtf8(c.recusa));
        click(j, QStringLiteral("B_Exclui"));
        dialogs.verify();
        const QString chave = QString::number(c.nota);
        const int resta = conta(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") + chave);
        EXPECT_EQ(resta, *c.recusa ? 1 : 0);
        // A refused note keeps its title, so the checks for empty tables below apply only to notes
        // that were deleted.
        if (*c.recusa) continue;
        // One check serves five tables, so the table's name is added to the failure text; the line
        // number alone would not tell which one still had rows.
        for (const char* tabela : {"ZELTA_MAT.ITEM_ENTRADA", "ZELTA_FIN.TITULO_PAGAR", "ZELTA_MAT.TRIBUTACAO_ENTRADA",
                                   "ZELTA_MAT.NOTA_ENTRADA_CUSTO", "ZELTA_MAT.VENCIMENTOS_NOTA"})
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                                .arg(QLatin1String(tabela), chave)),
                      0)
                << tabela;
        // Lots hang on an item and not on the note, so a leftover is found as a lot whose item no
        // longer exists, such as lot 1 of item 1100011. The query looks at the whole table, so an
        // orphan from any other source would fail it too.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.LOTE_VALIDADE L WHERE NOT EXISTS (SELECT 1 FROM "
                                       "ZELTA_MAT.ITEM_ENTRADA I "
                                       "WHERE I.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)")),
                  0);
    }
}

// A note's own title goes with its cost lines and attachments; a title the
// bank is paying or an approver has passed keeps the note, and all with it.
TEST_F(NotaEntradaConsistencia, ExclusaoDaNotaLevaOsDependentesDosTitulosOuRecusa) {
    // Two different states lead to the same refusal text: the title's own SITUACAO_APROVACAO set
    // to 'A', and a row of type 'V' in TITULO_PAGAR_APROVACAO while the title itself is not
    // marked.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* recusa; // empty: the note goes
    };
    // The refusals first: the last case deletes the note.
    const Caso casos[] = {
        {"título em pagamento eletrônico",
         "INSERT INTO ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) "
         "VALUES (918001, 918001)",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR EM PAGAMENTO ELETRÔNICO. RETIRE O TÍTULO DO "
         "PAGAMENTO ELETRÔNICO ANTES DE EXCLUIR A NOTA"},
        {"título aprovado",
         "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 918001",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR APROVADO. CANCELE A APROVAÇÃO DO TÍTULO ANTES "
         "DE EXCLUIR A NOTA"},
        {"título vistado",
         "INSERT INTO ZELTA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (918001, 'V')",
         "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI TÍTULO A PAGAR APROVADO. CANCELE A APROVAÇÃO DO TÍTULO ANTES "
         "DE EXCLUIR A NOTA"},
        {"custo e anexo do título", "", ""},
    };
    // Gives four counts in a fixed order: note, title, cost line, attachment. "1|1|1|1" means
    // everything was kept and "0|0|0|0" that everything went. A result such as "0|0|1|0" would
    // point straight to a cost line left behind.
    const auto dependentes = [this] {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(conta(
                QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110006")))
            .arg(conta(
                QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001")))
            .arg(conta(QStringLiteral(
                "SELECT COUNT(*) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001")))
            .arg(conta(QStringLiteral(
                "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 918001")));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Builds title 918001 anew in every round, removing its dependent rows before the title
        // itself. This also clears the obstacle of the previous case: a leftover row in
        // ITEM_PAGAMENTO_ELETRONICO would refuse the approved title for the wrong reason, and a
        // status of 'A' would keep the last case from deleting the note.
        db.exec(QStringLiteral(
            "BEGIN DELETE FROM ZELTA_FIN.ITEM_PAGAMENTO_ELETRONICO; DELETE FROM ZELTA_FIN.TITULO_PAGAR_APROVACAO; "
            "DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001; "
            "DELETE FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 918001; "
            "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 918001; "
            "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "NUMERO_TITULO, "
            "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (918001, 10, 11201, '7/1', 2964.37, 'M', 110006); "
            "INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
            "VALOR) "
            "VALUES (918001, 918001, 4101, 2964.37); "
            "INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
            "NOME_ARQUIVO) VALUES (918001, 918001, 'Boleto', 'boleto-7-1.pdf'); END;"));
        // Runs after the rebuild because the filled statements refer to title 918001, which has to
        // exist and be fresh by then.
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_Nota_Entrada_Novo& j = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(vaiPara(j, 110006));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        if (*c.recusa) dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtError);
        click(j, QStringLiteral("B_Exclui"));
        dialogs.verify();
        EXPECT_EQ(dependentes(), *c.recusa ? QStringLiteral("1|1|1|1") : QStringLiteral("0|0|0|0"));
    }
}

TEST_F(NotaEntradaConsistencia, ExcluirTodosOsItensDeNotaImportadaLevaLotesCustosETributacao) {
    // The taxation rows differ in ORIGEM: 990001 and 990002 have 'A' and must go with the items,
    // while 990003 has 'M' and must stay. The last check therefore expects "1|990003", one row
    // left and its key, which a bare count could not tell from a wrong survivor.
    db.exec(QStringLiteral(
        "BEGIN UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001; "
        "INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
        "VALUES (1, 1100011, 'L-2611', 175); "
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, ORIGEM) VALUES (990001, 110001, 1, 'A'); "
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, ORIGEM) VALUES (990002, 110001, 2, 'A'); "
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, ORIGEM) VALUES (990003, 110001, 3, 'M'); "
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM) "
        "VALUES (990001, 110001, 4375, 'A'); END;"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        db::Query& it = d.Q_Item_Entrada;
        it.first();
        it.edit();
        // The deletion works on rows marked with SELECIONADO, and the mark is posted before the
        // click so that it does not sit in an unfinished edit.
        it.fieldByName("SELECIONADO").setAsInteger(1);
        it.post();
        dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
        click(d, QStringLiteral("b_exclui_item"));
        dialogs.verify();
    });
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")), 0);
    // Counts the whole table without a filter, which works as long as the lot inserted above is
    // the only one; lots added to the demo data would make it fail.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.LOTE_VALIDADE")), 0);
    EXPECT_EQ(conta(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
              0);
    // The clerk's own taxation row stays.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT COUNT(*) || '|' || MAX(SEQUENCIAL_TRIBUTACAO_ENTRADA) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA "
                  "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")),
              QStringLiteral("1|990003"));
}

} // namespace
} // namespace zelta::test
