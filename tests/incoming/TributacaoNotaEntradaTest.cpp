// The incoming note's taxation (generation, removal, the taxes tab), the
// helpers of its due dates and closing, a new payable title's defaults, the
// items' taxes spread from the header's values and the transport fields.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "platform/core/Exception.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

namespace zelta::test {
namespace {

// Holds the helpers shared by the tests of this suite. The tests seed rows straight into the
// database, open a note through altera, call the form's handlers and then check the tables, the
// grids or the messages. Because seeding bypasses the form, a grid that is already open has to be
// refreshed before it shows the new rows.
class TributacaoNotaEntrada : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    // The advances (origin 'A') as the delivered orders' list reads them, all of this year's order 731.
    static void abreAdiantamentosDaOrdem731(db::Query& adiantamentos) {
        // The year and the number are constants in the SELECT, not columns of the title. The year
        // has to be the current one, since the notice expected for a linked advance prints it.
        adiantamentos.sql().setText(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_BAIXA, %1 ANO_ORDEM_COMPRA, "
                                                   "731 NUMERO_ORDEM_COMPRA FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.ORIGEM = 'A'")
                                        .arg(QDate::currentDate().year()));
        // The query stays open on its first record with the values read at this moment. The test
        // with two sessions depends on that to hold an outdated settlement date.
        adiantamentos.open();
    }
    // Counts the note's tax rows by origin, 'A' or 'M'. NVL makes a row without an origin count as
    // 'A'.
    int linhas(int nota, const char* origem) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                       "AND NVL(ORIGEM, 'A') = '%2'")
                            .arg(nota)
                            .arg(QLatin1String(origem)))
            .toInt();
    }
    // Adds a row of origin 'M' for tax type 1: 12% of 500 gives the credited 60. The caller picks
    // the key, which must not be in use yet.
    void linhaDigitada(int nota, int id) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                               "IMPOSTO_CREDITADO, ORIGEM) VALUES (%1, %2, 1, 1, 1101, 500, 12, 60, 'M')")
                    .arg(id)
                    .arg(nota));
    }
};

// --- Taxation -------------------------------------------------------------------------

TEST_F(TributacaoNotaEntrada, Generate_TwiceKeepsOneGeneratedSetAndTheTypedRows) {
    // Gives the item known figures, 12% of 4375 being 525, so that the generated ICMS credit can
    // be checked exactly.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1101, BASE_ICMS = 4375, ALIQUOTA_ICMS = 12, "
                           "VALOR_ICMS = 525 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // Inserted before the first generation, so both runs have a typed row they must leave alone.
    linhaDigitada(110001, 900001);
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.b_gera_tributacaoClick(d.b_gera_tributacao);
        const int geradas = linhas(110001, "A");
        EXPECT_EQ(geradas, 2);  // ICMS and IPI of the one CFOP
        d.b_gera_tributacaoClick(d.b_gera_tributacao);
        // The second run must replace the first set. If it merely added rows, this count would be
        // 4.
        EXPECT_EQ(linhas(110001, "A"), geradas);
        EXPECT_EQ(linhas(110001, "M"), 1);
        // The origin is part of the filter because the typed row also has tax type 1, with a
        // credit of 60.
        EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT IMPOSTO_CREDITADO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                                 "SEQUENCIAL_NOTA_ENTRADA = 110001 AND CODIGO_TIPO_IMPOSTO = 1 AND ORIGEM = 'A'"))
                             .toDouble(),
                         525);
        // The grid shows both kinds.
        EXPECT_EQ(d.Q_Grid_Tributacao.rowCount(), 3);
    });
}

// While an import has set its own note key, generation must work on that key and leave the note
// open in the form untouched.
TEST_F(TributacaoNotaEntrada, Generate_DuringAnImportUsesTheImportedNote) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.SequenceNotaEntradaImportacao = 110003;
        d.b_gera_tributacaoClick(d.b_gera_tributacao);
        // A null value means no import is under way. It is cleared at once so the rest of the
        // form's life works on its own note again.
        d.SequenceNotaEntradaImportacao = QVariant();
        EXPECT_GT(linhas(110003, "A"), 0);
        EXPECT_EQ(linhas(110001, "A"), 0);
    });
}

// Covers the three outcomes of the delete button: no row at all, a typed row with the question
// answered No, and the same row with it answered Yes.
TEST_F(TributacaoNotaEntrada, Delete_WithoutRowsWarnsAndATypedRowIsDeletedOnConfirmation) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.AtualizaGridsTributacao();
        // Enabled by hand because the handler is called directly here and the list is still empty.
        d.b_exclui_tributacao->setEnabled(true);
        dialogs.expect(QStringLiteral("Não existe Tributação gerada para ser removida!"));
        d.b_exclui_tributacaoClick(d.b_exclui_tributacao);
        dialogs.verify();

        linhaDigitada(110001, 900002);
        // The row was inserted behind the form's back, so the grid has to be read again before the
        // button can act on it.
        d.AtualizaGridsTributacao();
        // Calls the tab change handler to work out the button's state again, now with a typed row
        // as the current one.
        d.PageControl1Change(&d);
        ASSERT_TRUE(d.b_exclui_tributacao->isEnabled());  // a typed row may go
        // Answering No must leave the row in place, which the next count confirms before the
        // question is answered Yes.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.b_exclui_tributacaoClick(d.b_exclui_tributacao);
        EXPECT_EQ(linhas(110001, "M"), 1);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.b_exclui_tributacaoClick(d.b_exclui_tributacao);
        EXPECT_EQ(linhas(110001, "M"), 0);
    });
}

// --- Tab change -------------------------------------------------------------------------

TEST_F(TributacaoNotaEntrada, Tabs_TheTaxesTabGeneratesOnceAndListsTheCfops) {
    // The demo's bags and boxes: ICMS at 12% on CFOP 1101.
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // With no generated row beforehand, the two found after the click must come from opening
        // the tab.
        ASSERT_EQ(linhas(110002, "A"), 0);
        clickTab(*d.PageControl1, d.tbsImpostos);
        EXPECT_EQ(linhas(110002, "A"), 2);
        // 12% of the note's 12840 is 1540.80.
        EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT IMPOSTO_CREDITADO FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                                 "SEQUENCIAL_NOTA_ENTRADA = 110002 AND CODIGO_TIPO_IMPOSTO = 1"))
                             .toDouble(),
                         1540.80);
        // The two generated rows share one CFOP, and the list shows it once.
        EXPECT_EQ(d.Edit1->count(), 1);
        EXPECT_EQ(d.Edit1->currentText(), QStringLiteral("1101"));
        guardaImagem(d, QStringLiteral("nota_entrada_impostos.png"));
        // A hand-made change of a generated row survives the next visit.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.TRIBUTACAO_ENTRADA SET BASE_CALCULO = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
        // Leaves the taxes tab and comes back. Generating again would overwrite the base of 1 set
        // above, so finding both rows with that base shows that the visit did not regenerate them.
        clickTab(*d.PageControl1, d.TabSheetItens);
        clickTab(*d.PageControl1, d.tbsImpostos);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002 "
                                       "AND BASE_CALCULO = 1")),
                  2);
        // Generated rows cannot be deleted by hand while the items tab is shown.
        EXPECT_FALSE(d.b_exclui_tributacao->isEnabled());
    });
}

TEST_F(TributacaoNotaEntrada, Tabs_ItemsAreGeneratedForANoteWithoutItemsOnlyOnce) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ITEM_ENTRADA = 1"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR) "
                           "VALUES (2026, 731, 10, 11102)"));
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002");
    int geracoes = 0;
    {
        // Registered under the procedure's full name so that the form's ordinary call reaches it.
        // It is variadic, so it accepts whatever number of arguments the form passes and uses just
        // the first, the note key.
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA");
        r.kind = db::oracompat::Routine::Procedure;
        r.variadic = true;
        // The counter is captured by reference and declared outside this block, because the
        // routine is called long after the block has ended.
        r.body = [&geracoes](db::oracompat::RoutineCall& call) -> QVariant {
            ++geracoes;
            db::Params p{db::Param{QStringLiteral("N"), call.args.value(0)}};
            // Runs on the caller's own connection, so the form's session sees the new item
            // straight away. The item has quantity 1 and total 1, enough to make the note
            // non-empty.
            call.connection.execute(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                                   "CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL) "
                                                   "SELECT ZELTA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :N, 11002, 1, 1 FROM DUAL"),
                                    p);
            return QVariant();
        };
        db.routines().add(r);
    }
    // The note's seeded items go first, since generation concerns a note without items.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsImpostos);
        clickTab(*d.PageControl1, d.TabSheetItens);
        // Both tabs were visited, the taxes tab first, and together they called the routine once.
        EXPECT_EQ(geracoes, 1);
        EXPECT_EQ(d.Q_Item_Entrada.rowCount(), 1);
        // Without the items tab the taxes tab does not generate them again.
        d.TabSheetItens->setTabVisible(false);
        clickTab(*d.PageControl1, d.tbsImpostos);
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        EXPECT_EQ(geracoes, 1);
        EXPECT_EQ(db.value(itens).toInt(), 1);
        // Made visible again before the form closes, so it ends in the state it was opened in.
        d.TabSheetItens->setTabVisible(true);
    });
}

// --- Helpers of the due dates and the closing -------------------------------------------

TEST_F(TributacaoNotaEntrada, Helpers_TextsObservationAndTransferValue) {
    // Ties code 50 to MS, so the lookup has one known code to find and 99 can stand for an unknown
    // one.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50 WHERE UF = 'MS'"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                       "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1, 1101, 1, "
                       "2, NULL, 'Isento conforme RICMS/MS')"));
    // The same operation, tax and treatment as the general observation above, but for company 10.
    // Which of the two is returned depends on the company alone.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
                       "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (2, 1101, 1, "
                       "2, 10, 'Isenção da planta de Campo Grande')"));
    // The first of four credits on note 110003. Treatments 1 and 3 of tax type 1 count, 120.50 +
    // 30 = 150.50, while the exempt 99 and the 77 of tax type 2 must stay out of the sum.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES "
                           "(910001, 110003, 1, 1, 120.50)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES "
                           "(910002, 110003, 1, 3, 30)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES "
                           "(910003, 110003, 1, 2, 99)"));  // exempt: no credit
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES "
                           "(910004, 110003, 2, 1, 77)"));  // IPI
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The first element is spelled out as a std::pair so the compiler can deduce the type of
        // the other braced ones. An unknown letter and an empty text both end in DENEGADA.
        for (const auto& [letra, texto] : {std::pair{"A", "AUTORIZADA"}, {"C", "CANCELADA"}, {"X", "DENEGADA"}, {"", "DENEGADA"}})
            EXPECT_EQ(TF_Nota_Entrada_Detalhe_Novo::DescricaoSituacaoSefaz(QString::fromLatin1(letra)), QString::fromLatin1(texto));
        EXPECT_EQ(d.UFPorOrgaoSefaz(50), QStringLiteral("MS"));
        // An unknown code yields an empty text, not an error.
        EXPECT_EQ(d.UFPorOrgaoSefaz(99), QString());
        // The arguments are company, treatment, tax type and operation. Company 10 gets its own
        // text, company 20 falls back to the general one, and treatment 1 has no observation at
        // all, which gives an empty text.
        EXPECT_EQ(d.Observacao_Imposto(10, 2, 1, 1101), QStringLiteral("Isenção da planta de Campo Grande"));
        EXPECT_EQ(d.Observacao_Imposto(20, 2, 1, 1101), QStringLiteral("Isento conforme RICMS/MS"));
        EXPECT_EQ(d.Observacao_Imposto(10, 1, 1, 1101), QString());
        // Compared as a decimal, so the cents must match exactly.
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(110003), core::Decimal::parse(QStringLiteral("150.50")));
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(110001), 0);
        // A key of 0, like a note without tax rows, gives zero.
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(0), 0);
    });
}

// Walks through the sources of a suggested due date, adding them one at a time. With true the
// purchase side is used: the order's payment plan, or the company's minimum term when there is
// none. With false the sales orders listed in CLAUSULA_IN are used.
TEST_F(TributacaoNotaEntrada, Helpers_SuggestedDueDate) {
    // Note 110002 was issued 6 days ago on order 731.
    const QDate emissao = QDate::currentDate().addDays(-6);
    // The order and its payment plan are keyed by the year, so both are inserted with the same
    // value.
    const int ano = QDate::currentDate().year();
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (%1, 731, 10)").arg(ano));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORMA_PAGAMENTO VALUES (1, 'Boleto')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (10, 7)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3060, '30/60')"));
    // The 60-day instalment is inserted before the 30-day one, so a result of 30 days cannot come
    // from insertion order.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO VALUES (3060, 2, 60, 50)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO VALUES (3060, 1, 30, 50)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (77001, 10, 3060)"));
    const QString f = QStringLiteral("dd/MM/yyyy");
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // No plan: the company's minimum term.
        EXPECT_EQ(d.SugereVencimento(true), emissao.addDays(7).toString(f));
        // The plan's instalments in day order: 28 then 56 days.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PAGAMENTO_COMPRA VALUES (%1, 731, 2, 1, 56)").arg(ano));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PAGAMENTO_COMPRA VALUES (%1, 731, 1, 1, 28)").arg(ano));
        EXPECT_EQ(d.SugereVencimento(true), emissao.addDays(28).toString(f));
        // Sales orders under key 70: their condition's first instalment.
        EXPECT_EQ(d.SugereVencimento(false), QString());
        // Leads from order 77001 to condition 3060 and its first instalment, 30 days after the
        // issue date.
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (70, 77001)"));
        EXPECT_EQ(d.SugereVencimento(false), emissao.addDays(30).toString(f));
    });
}

// Varies one inventory over a table of dates and checks for each case whether closing and
// reopening the note are blocked, along with the message shown. The comparison is stricter for
// reopening: an inventory on the entry day itself can block it while closing is still allowed.
TEST_F(TributacaoNotaEntrada, Helpers_FinishedInventoryAfterTheEntryBlocksClosingAndReopening) {
    // Note 110003 entered 8 days ago; its pallets are counted by inventory 501 of warehouse 7.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE CODIGO_CATEGORIA = 1101"));
    // Creation is set to noon of the entry day, TRUNC minus 8 plus 0.5, so a count ending later
    // that same day can be told from one ending before it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_CRIACAO = TRUNC(SYSDATE) - 8 + 0.5 WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (7, 'Almoxarifado Central', 10)"));
    // Links the inventory to the note: inventory 501 lists product 99004, which stands for
    // material 11004.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
                           "VALUES (99004, 'PAL-PBR', 'PALETE PBR', 11004)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (501, 99004)"));
    const struct {
        const char* caso;
        // State 2 is a finished inventory. The rule chooses the date to compare: 0 takes the count
        // end, 1 the stock base date.
        int situacao, dataBase;        // inventory state; the stock-base-date rule
        // The entry day is -8. With rule 1, a base date of -3 and a count end of -20 block both
        // operations, which shows that the count end is ignored there.
        int baseDias, fimDias;         // days from today of its base date and count end (fractions: hours)
        // With -8 and 0.75 the count ends at 18:00 on the entry day, six hours after the note was
        // created, which blocks reopening but not closing.
        double fimHora;                // extra part of a day on the count end
        // The expected answers, true meaning that the operation is blocked.
        bool fechar, reabrir;
    } casos[] = {
        {"count ended after the entry", 2, 0, -1, -1, 0, true, true},
        {"count ended before the entry", 2, 0, -20, -20, 0, false, false},
        {"inventory not finished", 1, 0, -1, -1, 0, false, false},
        {"base date on the entry day: reopening only", 2, 1, -8, -1, 0, false, true},
        {"base date after the entry", 2, 1, -3, -20, 0, true, true},
        {"count ended on the entry day after the note was created: reopening only", 2, 0, -20, -8, 0.75, false, true},
    };
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        for (const auto& c : casos) {
            // The inventory and the parameters are replaced in each case, so no earlier case can
            // still block the note.
            db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.INVENTARIO"));
            db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.PARAMETROS"));
            db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.PARAMETROS VALUES (10, %1)").arg(c.dataBase));
            // The day and the part of a day are added to midnight, so -8 and 0.75 become 18:00
            // eight days ago.
            db.exec(QStringLiteral("INSERT INTO ZELTA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_BASE_ESTOQUE, "
                                   "DATA_FIM_CONTAGEM) VALUES (501, 7, %1, TRUNC(SYSDATE) + %2, TRUNC(SYSDATE) + %3 + %4)")
                        .arg(c.situacao)
                        .arg(c.baseDias)
                        .arg(c.fimDias)
                        .arg(c.fimHora));
            // The word passed in selects the rule to apply and also appears in the message, so it
            // has to match exactly.
            for (const auto& [operacao, esperado] : {std::pair{"Fechar", c.fechar}, {"Reabrir", c.reabrir}}) {
                // A message is announced only for a blocked operation, and it must be shown as an
                // error.
                if (esperado)
                    dialogs.expect(QStringLiteral("Atenção! Não é possível %1 a Nota pois existe o Inventário 501 finalizado com data "
                                                  "posterior a data de Entrada da Nota.")
                                       .arg(QLatin1String(operacao)))
                        .type(ui::mtError);
                EXPECT_EQ(d.ExisteInventarioPosterior(QString::fromLatin1(operacao)), esperado) << c.caso << " / " << operacao;
                dialogs.verify();
            }
        }
        // The last case of the table still blocks reopening, so this false comes from the unknown
        // word and not from a lack of inventories.
        EXPECT_FALSE(d.ExisteInventarioPosterior(QStringLiteral("Outro")));
        // A category that updates stock on entry is never blocked.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'S' WHERE CODIGO_CATEGORIA = 1101"));
        // The same inventory blocked this operation a moment ago. The category change alone lifts
        // the block.
        EXPECT_FALSE(d.ExisteInventarioPosterior(QStringLiteral("Reabrir")));
    });
}

// --- Payable titles ----------------------------------------------------------------------

TEST_F(TributacaoNotaEntrada, Titles_ANewTitleTakesTheNoteDefaults) {
    const int ano = QDate::currentDate().year();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, DESCRICAO) VALUES (4, 'Duplicata')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (%1, 731, 10)").arg(ano));
    // The fallback commitment, used by the two cases in which the order has none.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CODIGO_EMPENHO = 3101 WHERE CODIGO_FORNECEDOR = 11102"));
    const struct {
        const char* caso;
        // These texts are spliced into the SQL unquoted, so "NULL" becomes a database null and "4"
        // a number.
        const char* categoria;   // SQL of the category's species
        const char* padrao;      // SQL of the company's default species
        const char* empenhoOrdem;
        const char* complemento;
        double especie, empenho;
        // With a complement of 9940 the title number becomes a range, 9930 a 9940. Without one it
        // is the note number alone.
        const char* numero;
    } casos[] = {
        {"category species, order commitment", "4", "NULL", "4402", "9940", 4, 4402, "9930 a 9940"},
        {"company default, supplier commitment", "NULL", "6", "NULL", "NULL", 6, 3101, "9930"},
        {"neither: species 1", "NULL", "NULL", "NULL", "NULL", 1, 3101, "9930"},
    };
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        for (const auto& c : casos) {
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = %1 WHERE CODIGO_CATEGORIA = 1101")
                        .arg(QLatin1String(c.categoria)));
            // Deleted and inserted again so company 10 has a single parameter row holding this
            // case's default.
            db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.PARAMETRO_MATERIAIS"));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (10, %1)")
                        .arg(QLatin1String(c.padrao)));
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_EMPENHO = %1").arg(QLatin1String(c.empenhoOrdem)));
            // A field can be set only while the record is being edited, and from the second case
            // on the note may still be in that state.
            if (n.state() != db::State::Edit) n.edit();
            // Here "NULL" is turned into an empty value by hand, since this goes through a field
            // and not through SQL text. Passing it on would store the word itself.
            n.fieldByName("NUMERO_COMPLEMENTO").setValue(QString::fromLatin1(c.complemento) == QLatin1String("NULL")
                                                                             ? QVariant()
                                                                             : QVariant(QString::fromLatin1(c.complemento)));
            d.Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110002}});
            // The defaults are set by the append, so the category, company, order and note values
            // have to be in place before it.
            d.Q_Titulo_Pagar.append();
            db::Query& t = d.Q_Titulo_Pagar;
            auto v = [&t](const char* campo) { return t.fieldByName(campo).value(); };
            EXPECT_EQ(v("NUMERO_TITULO").toString(), QString::fromLatin1(c.numero)) << c.caso;
            // The bank's number stays at the plain note number even when the title number is a
            // range.
            EXPECT_EQ(v("NUMERO_TITULO_BANCO").toString(), QStringLiteral("9930")) << c.caso;
            EXPECT_DOUBLE_EQ(v("SEQUENCIAL_ESPECIE_TITULO").toDouble(), c.especie) << c.caso;
            EXPECT_DOUBLE_EQ(v("CODIGO_EMPENHO").toDouble(), c.empenho) << c.caso;
            EXPECT_EQ(v("SEQUENCIAL_NOTA_ENTRADA").toInt(), 110002);
            EXPECT_EQ(v("CODIGO_FORNECEDOR").toInt(), 11102);
            EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 10);
            EXPECT_EQ(v("ORIGEM").toString(), QStringLiteral("M"));
            EXPECT_EQ(v("CODIGO_INDICE").toInt(), 1);
            EXPECT_DOUBLE_EQ(v("VALOR").toDouble(), 12840);
            EXPECT_EQ(v("DATA_EMISSAO").toDateTime().date(), QDate::currentDate().addDays(-5));
            // The key is given on append, before anything is saved.
            EXPECT_FALSE(v("SEQUENCIAL_TITULO_PAGAR").isNull());
            // Discards the title, so the next case can open the query again with no pending
            // record.
            t.cancel();
        }
    });
}

// Calls the link twice with different amounts: first with the note already covered by its due
// dates, then with a part still open. Only the second call may tie the advance to the note.
TEST_F(TributacaoNotaEntrada, Titles_PaidAdvancesOfTheOrdersAreLinked) {
    const int ano = QDate::currentDate().year();
    // The demo's settled advance AD-731 of order 731 already counts among the note's due dates.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA VALUES (110002, 1101101, 11102, 3000)"));
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        db::Query adiantamentos(QStringLiteral("Data_Base"));
        abreAdiantamentosDaOrdem731(adiantamentos);
        // Already covered: nothing is linked.
        d.VinculaAdiantamentosOrdemCompra(d.Q_Ordem_Compra_Entregue, adiantamentos, 3000, 110002);
        // The due dates of 3000 meet the amount of 3000, so the title must still belong to no
        // note.
        EXPECT_TRUE(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).isNull());
        // The second call asks for 12840, of which 3000 is covered, so 9840 is open and the
        // advance is linked. The notice is registered before the call because it appears during
        // it.
        dialogs.expect(QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra %1/731 incluído automaticamente.\r"
                                      "Título: AD-731 Valor Compensado: 3000.00")
                           .arg(ano));
        d.VinculaAdiantamentosOrdemCompra(d.Q_Ordem_Compra_Entregue, adiantamentos, 12840, 110002);
        dialogs.verify();
        EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).toInt(),
                  110002);
        // The caller's query must come back without a filter, or later readers would see just part
        // of the advances.
        EXPECT_FALSE(adiantamentos.filtered());
    });
}

// A second clerk, on a session of his own, on the same advances.
class TributacaoNotaEntradaDuasEstacoes : private ArquivoCompartilhado, public TributacaoNotaEntrada {
protected:
    // ArquivoCompartilhado comes first in the list of bases, so arquivo is already constructed
    // when its connection is handed to the fixture. Swapping the bases would use it before it
    // exists.
    TributacaoNotaEntradaDuasEstacoes() : TributacaoNotaEntrada(arquivo.open()) {}
    // Opened after both bases are ready and, being a member, destroyed before them, so this
    // session ends while the shared file still exists.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// The list read AD-731 settled; clerk B reverses its settlement before the
// link: the advance is left out, with no notice and nothing counted as paid.
TEST_F(TributacaoNotaEntradaDuasEstacoes, Titles_AnAdvanceWhoseSettlementTheOtherClerkReversedIsNotLinked) {
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        db::Query adiantamentos(QStringLiteral("Data_Base"));
        abreAdiantamentosDaOrdem731(adiantamentos);
        // Confirms that the list was read with the settlement in place. Without that the test
        // would not show that the link checks the current data.
        ASSERT_FALSE(adiantamentos.fieldByName("DATA_BAIXA").isNull());
        // Changes the title from the other session. The open list keeps its old settlement date,
        // so the link has to look at the stored title to notice the change.
        outro->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 1101101"));
        d.VinculaAdiantamentosOrdemCompra(d.Q_Ordem_Compra_Entregue, adiantamentos, 12840, 110002);
        // No notice was registered for this call, in contrast to the same amount in the test
        // above.
        dialogs.verify();
    });
    EXPECT_TRUE(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1101101")).isNull());
    // The link also must not have added the advance to the note's due dates, where it would count
    // towards the amount covered.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002 "
                                      "AND SEQUENCIAL_TITULO_PAGAR = 1101101")).toInt(),
              0);
}

// --- Issuer and transport -----------------------------------------------------------------------

TEST_F(TributacaoNotaEntrada, Issuer_ANewIssuerThatIsACarrierMayBecomeTheCarrier) {
    // The row holds an entity id and no supplier code, so code 11104 by itself does not lead to
    // carrier 7104.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, NOME) "
                           "VALUES (7104, 11304, 'Transportes Rota do Pantanal Ltda')"));
    // The note is opened anew for each answer, so the second round starts from a fresh form.
    for (const int resposta : {ui::mrNo, ui::mrYes}) {
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
            if (n.state() != db::State::Edit) n.edit();
            // The same supplier again asks nothing.
            d.DBEdit1Exit(d.DBEdit1);
            // Setting the field does not ask anything by itself. The question comes from the exit
            // handler called below, so the dialog is registered in between.
            n.fieldByName("CODIGO_FORNECEDOR").setAsFloat(11104);
            dialogs.expect(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), resposta);
            d.DBEdit1Exit(d.DBEdit1);
            dialogs.verify();
            // After No the carrier stays empty, which reads as 0 here and as an empty text for the
            // name.
            EXPECT_EQ(n.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger(), resposta == ui::mrYes ? 7104 : 0);
            EXPECT_EQ(n.fieldByName("RAZAO_SOCIAL").asString(),
                      resposta == ui::mrYes ? QStringLiteral("Transportes Rota do Pantanal Ltda") : QString());
            // A supplier that carries nothing asks nothing.
            n.fieldByName("CODIGO_FORNECEDOR").setAsFloat(11103);
            d.DBEdit1Exit(d.DBEdit1);
        });
    }
}

// Calls the same configuration method before and after the document model changes. For a transport
// document it copies the freight type and transport mode from the category and locks the freight
// type.
TEST_F(TributacaoNotaEntrada, Transport_ATransportDocumentTakesTheCategoryDefaultsAndLocksThem) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
                           "DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (1, 'ROD', 'Rodoviário', 1)"));
    // These are the defaults of category 1102. Freight type F and mode 1 are what the note must
    // show once it belongs to that category.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_FRETE = 'F', ID_MODALIDADE_TRANSPORTE = 1 WHERE CODIGO_CATEGORIA = 1102"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // An NF-e: everything open.
        if (n.state() != db::State::Edit) n.edit();
        d.tbsTransporte->setTabVisible(true);
        // The method reads the model from the note's record, so it has to be called again after a
        // field changes.
        d.ConfiguraTransportePorModelo();
        EXPECT_TRUE(d.cbTipoFrete->isEnabled());
        EXPECT_TRUE(d.DBEdit17->isEnabled());
        // The note becomes a CT-e of the freight category: its defaults are taken and the freight mode locked.
        n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setAsFloat(1102);
        n.fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QStringLiteral("57"));
        d.ConfiguraTransportePorModelo();
        EXPECT_EQ(n.fieldByName("TIPO_FRETE").asString(), QStringLiteral("F"));
        // The category stores just the id of the mode. Its code and description come from the
        // mode's own row and are filled in together with the id.
        EXPECT_EQ(n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE").asString(), QStringLiteral("ROD"));
        EXPECT_EQ(n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").asString(), QStringLiteral("Rodoviário"));
        EXPECT_EQ(n.fieldByName("ID_MODALIDADE_TRANSPORTE").asInteger(), 1);
        EXPECT_FALSE(d.cbTipoFrete->isEnabled());
        // An unknown transport mode is refused.
        n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE").setAsString(QStringLiteral("XYZ"));
        dialogs.expect(QStringLiteral("Modalidade de Transporte não encontrada!"));
        // After the message the handler throws Abort, which stops whatever would follow the exit,
        // so focus does not move on with an unknown mode.
        EXPECT_THROW(d.DBEdit17Exit(d.DBEdit17), Abort);
    });
}

} // namespace
} // namespace zelta::test
