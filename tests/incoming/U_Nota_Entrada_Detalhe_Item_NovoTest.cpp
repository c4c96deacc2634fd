// The item window of an incoming invoice, driven from the detail window's
// item buttons as the clerk does: adding an item (values, average cost,
// defaults), what the note's situation and the company allow, the automatic
// entry taxes, and the deletion of ticked items.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/item/U_MsgRegraNaoLocalizada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "frame/C_PesquisaGlobal2.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// The item is bought by the bag and stocked by the kilo, so one run covers the unit conversion and
// the value chain: 10 × 30.00 = 300.00 gross, less 10 % leaves 270.00 of goods, and 13.50 of IPI
// brings the total to 283.50.
TEST_F(ItemNotaEntrada, AddingAnItemComputesItsValuesAndAverageCostAndSavesIt) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Detalhes Item Entrada"));
            EXPECT_TRUE(f.B_Grava->isEnabled());
            EXPECT_TRUE(f.DBEdit1->isEnabled());
            EXPECT_TRUE(f.DBEdit11->isEnabled());   // a new item chooses its warehouse
            // The item window edits the current row of the detail window's dataset, so this query
            // shows each edit at once, before anything is posted. What reaches the database is
            // checked separately through itensGravados after the windows have closed.
            db::Query& it = d.Q_Item_Entrada;
            // Defaults of a new item.
            EXPECT_EQ(it.fieldByName("CREDITA_ICMS").asInteger(), 1);
            EXPECT_EQ(it.fieldByName("CREDITA_IPI").asInteger(), 0);
            EXPECT_EQ(it.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), QStringLiteral("72"));
            EXPECT_EQ(it.fieldByName("VALOR_MERCADORIA").asFloat(), 0.0);
            // The key is already there on the unsaved row, so it is drawn when the item is added
            // and not when it is posted.
            EXPECT_FALSE(it.fieldByName("SEQUENCIAL_ITEM_ENTRADA").isNull());

            digita(f, f.DBEdit1, 11001);
            EXPECT_EQ(it.fieldByName("NOME_MATERIAL").asString(), QStringLiteral("SAL GROSSO PARA CHARQUE (SACO 25 KG)"));
            EXPECT_EQ(it.fieldByName("UNIDADE_ENTRADA").asString(), QStringLiteral("KG"));
            // The bag unit has to be set after the material: leaving the material edit of a new
            // item proposes a unit, KG for this supplier, which would replace a unit chosen
            // earlier.
            it.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("SC"));
            digita(f, f.DBEdit13, 10);   // 10 bags of 25 kg
            digita(f, f.edtValorUnitarioItem, 30.0);
            digita(f, f.edtPercentualDesconto, 10.0);
            digita(f, f.edtValorIPI, 13.5);
            EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE_UND").asFloat(), 250.0);
            EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_MERCADORIA").asFloat(), 270.0);
            EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_TOTAL").asFloat(), 283.5);

            // mkpath creates the missing folders and succeeds when they exist; without the folder,
            // save would return false and fail the check. The picture is taken before B_Grava is
            // clicked because a successful save closes the window.
            const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
            QDir().mkpath(pasta);
            EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/TF_Nota_Entrada_Detalhe_Item_Novo.png")));
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
    });
    const QList<QVariantList> itens = itensGravados(110001);
    // ASSERT instead of EXPECT, since the next check indexes the list and must not run on an empty
    // one. The two rows are the item the note had before the test and the one just added, which
    // comes first.
    ASSERT_EQ(itens.size(), 2);
    // 270 + 13.50 IPI (not credited) = 283.50 over 250 kg; the note of 4375.00 has no discounts or expenses.
    EXPECT_EQ(render({itens[0]}), QStringLiteral("11001|10|250|270|283.5|1.134|1|0|72|250"));
}

// A discount above the gross warns once, as it is zeroed; leaving the other
// value edits afterwards, even with a negative quantity, does not warn again,
// and the save still refuses the negative quantity.
TEST_F(ItemNotaEntrada, DiscountAboveTheGrossWarnsOncePerEdit) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            digita(f, f.DBEdit1, 11001);
            // The values go in as decimals parsed from text because 2.5 × 10.37 is exactly 25.925,
            // a tie at the third decimal. 10.37 has no exact binary form, so a double could land
            // just below the tie and round to 25.92 instead of 25.93.
            digita(f, f.DBEdit13, core::Decimal::parse(QStringLiteral("2.5")).toVariant());
            digita(f, f.edtValorUnitarioItem,
                   core::Decimal::parse(QStringLiteral("10.37")).toVariant()); // gross 25,93 (25,925 half up)
            // The answer is queued before the edit that raises the dialog, because the dialog
            // opens and closes inside digita. 25.94 is one cent above the gross of 25.93, the
            // smallest discount that has to be refused.
            dialogs.expect(QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."),
                           ui::mrOk);
            digita(f, f.edtValorDesconto, core::Decimal::parse(QStringLiteral("25.94")).toVariant());
            dialogs.verify();
            // After the warning the discount is zero, not capped at the gross, so the goods value
            // returns to the full 25.93.
            EXPECT_EQ(it.fieldByName("VALOR_DESCONTO_ITEM").asDecimal(), core::Decimal());
            EXPECT_EQ(it.fieldByName("VALOR_MERCADORIA").asDecimal().toString(),
                      QStringLiteral("25.93"));
            // A discount equal to the gross is taken.
            digita(f, f.edtValorDesconto, core::Decimal::parse(QStringLiteral("25.93")).toVariant());
            // This discount passes because it is compared with the gross rounded to cents: 25.93 −
            // 25.93 = 0. Measured against the unrounded 25.925 the same discount would be too
            // large and would raise the warning again.
            EXPECT_EQ(it.fieldByName("VALOR_MERCADORIA").asDecimal(), core::Decimal());
            digita(f, f.edtValorDesconto, 0);
            // A negative quantity: every value edit is left without a word...
            digita(f, f.DBEdit13, -5);
            // With a quantity of -5 the gross is -51.85, and even a discount of 0 is greater than
            // that. A bare "discount above gross" comparison would therefore warn on leaving these
            // edits, although the clerk gave no discount; the quantity is judged by the save
            // alone.
            digita(f, f.edtValorUnitarioItem, core::Decimal::parse(QStringLiteral("10.37")).toVariant());
            digita(f, f.edtPercentualDesconto, 0);
            digita(f, f.edtValorDesconto, 0);
            dialogs.verify();
            // ...and the save refuses it.
            dialogs.expect(
                QStringLiteral(
                    "Atenção! O campo Quantidade não pode ser negativo. Valor informado: -5. Por favor verifique!"),
                ui::mrOk);
            f.B_Grava->click();
            dialogs.verify();
            EXPECT_TRUE(f.isVisible());
            // The refused save leaves the window open on a changed row. The lambda does not close
            // it, so adiciona does once the lambda returns, and the question raised then needs its
            // answer queued here. No discards the row, which is why the note still has one item
            // below.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
    EXPECT_EQ(itensGravados(110001).size(), 1);
}

// The demo's salt item, with the demo's automatic rules and item values.

TEST_F(ItemNotaEntradaDemo, ChangingTheDemoSaltItemKeepsItsPicture) {
    // The two demo scripts are loaded on top of the fixture's data, so the item is shown with
    // rules and values as the demo has them. The item is not altered here: the save itself must
    // work out the average cost checked at the end.
    modificaItem(110001, {"18_importacao_xml.sql", "24_itens_entrada.sql"},
                 [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
                     EXPECT_EQ(f.DBEdit1->text(), QStringLiteral("11001"));
                     // The text is compared, not the field value, so the check also covers the
                     // display format with a point for thousands and a comma for decimals.
                     EXPECT_EQ(f.edtValorMercadoria->text(), QStringLiteral("4.375,00"));
                     EXPECT_TRUE(f.vImpostoEntradaAutomatico); // category 1101 from the first of the month before last
                     EXPECT_FALSE(f.edtCFOP->isEnabled());
                     const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                     QDir().mkpath(pasta);
                     EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/TF_Nota_Entrada_Detalhe_Item_Novo_Demo.png")));
                     f.B_Grava->click();
                 });
    // Saved again with its average cost: 4375 less the 17 % ICMS credit, over 175 kg.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ROUND(VALOR_UNITARIO, 4) FROM ZELTA_MAT.ITEM_ENTRADA "
                                      "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")).toDouble(),
              20.75);
}

// Item discounts lock the note's discount edit, never its services value.
TEST_F(ItemNotaEntrada, ItemDiscountsAndTheNoteDiscountExcludeEachOther) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 4.37 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021"));
    // The second item needs a gross well above the discount typed into it, or the discount would
    // be zeroed as too large. 2000 × 2.22 gives 4440.00, so 6.18 is accepted.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = 2000, VALOR_UNITARIO_ITEM = 2.22 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022"));
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The form's script is registered first and runs later, inside the click on
        // b_modifica_item at the end of the outer lambda: the click does not return until the item
        // window has closed. Clicking before registering would open a window that no script
        // answers.
        runner.expectForm<Item>([&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The other item's 4.37 plus this one's 6.18 become the note's discounts and lock its edit;
            // the services value stays open to the clerk.
            digita(f, f.edtValorDesconto, core::Decimal::parse(QStringLiteral("6.18")).toVariant());
            EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.fieldByName("DESCONTOS").asDecimal().toString(),
                      QStringLiteral("10.55"));
            EXPECT_FALSE(d.DBEdit8->isEnabled());
            EXPECT_TRUE(d.DBEdit29->isEnabled());
            // Without any item discount the note's own discount is free again.
            digita(f, f.edtValorDesconto, 0.0);
            // Item 1100022 no longer has a discount, so this call shows that the other items of
            // the note are counted too, not just the one being edited.
            f.configurarCampoDesconto(1100022, 0, QStringLiteral("N"));
            EXPECT_FALSE(d.DBEdit8->isEnabled()); // the other item still has its 4.37
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021"));
            // The other item's discount was removed by plain SQL, behind the back of the open
            // dataset. That the edit is released now shows that the decision rests on the stored
            // items.
            f.configurarCampoDesconto(0, 0, QStringLiteral("N"));
            EXPECT_TRUE(d.DBEdit8->isEnabled());
            EXPECT_TRUE(d.DBEdit29->isEnabled());
            // Cancelling first drops the edits on this row, so leaving the window finds nothing
            // changed and asks nothing. Without it the question about unsaved data would appear
            // with no answer queued.
            it.cancel();
            f.B_SairClick(nullptr);
        });
        // b_modifica_item opens the current row. The cursor must be moved to the last one, item
        // 1100022, because the first row is the item that already has the 4.37 discount.
        d.Q_Item_Entrada.last();
        d.b_modifica_item->click();
    });
}

TEST_F(ItemNotaEntrada, SupplierCodeFindsTheMaterialOfTheNotesSupplierOnly) {
    // Note 110001 belongs to supplier 11101. Giving each of two suppliers a code of its own lets
    // the test tell a search limited to the note's supplier from one over the whole table, which
    // would find VAC-3040 as well.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                           "VALUES (11001, 11101, 'SG-25')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                           "VALUES (11002, 11102, 'VAC-3040')"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // Another supplier's code is unknown here.
            dialogs.expect(QStringLiteral("Código Material Fornecedor não Cadastrado !"), ui::mrOk);
            // setText puts the code in the edit without moving the focus, so the exit handler that
            // does the search is called by hand.
            f.Edit1->setText(QStringLiteral("VAC-3040"));
            f.Edit1Exit(f.Edit1);
            EXPECT_TRUE(it.fieldByName("CODIGO_MATERIAL").isNull());
            f.Edit1->setText(QStringLiteral("SG-25"));
            f.Edit1Exit(f.Edit1);
            // A code that is found goes through the same look-up as a typed material: the unit is
            // filled in along with the material number.
            EXPECT_EQ(it.fieldByName("CODIGO_MATERIAL").asInteger(), 11001);
            EXPECT_EQ(it.fieldByName("UNIDADE_ENTRADA").asString(), QStringLiteral("KG"));
            dialogs.verify();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemNotaEntrada, MaterialExit_UnknownIsRefusedBlockedIsAcceptedServiceIsDirectApplication) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            dialogs.expect(QStringLiteral("Código Informado não é um material cadastrado!"), ui::mrOk);
            it.fieldByName("CODIGO_MATERIAL").setAsInteger(99999);
            // For an unknown material the handler shows its message and then throws Abort, which
            // keeps the clerk on the edit. The handler is called directly so that the exception
            // arrives here; the name stays null because the look-up stopped before filling
            // anything.
            EXPECT_THROW(f.DBEdit1Exit(f.DBEdit1), Abort);
            EXPECT_TRUE(it.fieldByName("NOME_MATERIAL").isNull());

            dialogs.expect(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"), ui::mrOk);
            it.fieldByName("CODIGO_MATERIAL").setAsInteger(11004);
            // A blocked material raises a message but no Abort, so the look-up runs on and fills
            // in the name. The two refusals differ in exactly this: here an exception would fail
            // the test.
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(it.fieldByName("NOME_MATERIAL").asString(), QStringLiteral("PALETE DE MADEIRA PBR"));

            it.fieldByName("CODIGO_MATERIAL").setAsInteger(11090);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            dialogs.verify();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemNotaEntrada, WhatTheNoteAndTheCompanyAllow) {
    // sql is the one change that sets a case apart, and "SELECT 1 FROM DUAL" serves as a statement
    // without effect. grava drives the save and new buttons, iva swaps the ICMS page for the IVA
    // page, and valoresLivres drives quantity and unit value. A closed note switches off the
    // buttons but leaves the value edits enabled.
    struct Caso {
        const char* nome;
        const char* sql;
        bool grava, iva, valoresLivres;
    } casos[] = {
        {"open note", "SELECT 1 FROM DUAL", true, false, true},
        {"closed note", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001", false, false, true},
        {"IVA company", "UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860", true, true, true},
        {"category without stock", "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0 WHERE CODIGO_CATEGORIA = 1101", true,
         false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The change is made before the detail window opens, so both windows read the altered
        // note, company or category as they load.
        db.exec(QString::fromUtf8(c.sql));
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                EXPECT_EQ(f.B_Grava->isEnabled(), c.grava);
                EXPECT_EQ(f.B_Novo->isEnabled(), c.grava);
                EXPECT_EQ(f.tsIVA->tabVisible(), c.iva);
                EXPECT_EQ(f.tsICMS->tabVisible(), !c.iva);
                EXPECT_EQ(f.cbIcms->isVisibleTo(&f), !c.iva);
                EXPECT_EQ(f.DBEdit13->isEnabled(), c.valoresLivres);
                EXPECT_EQ(f.edtValorUnitarioItem->isEnabled(), c.valoresLivres);
                EXPECT_FALSE(f.DBEdit11->isEnabled());   // an existing item keeps its warehouse
                // An existing item may not change its material. The lock sits on the field of the
                // shared dataset, not on the edit, so it also stops code that writes to the field.
                EXPECT_TRUE(d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").readOnly());
                if (!c.valoresLivres) {
                    // For a category without stock the window does more than disable the edits:
                    // the unit value of the item itself is brought to zero.
                    EXPECT_EQ(d.Q_Item_Entrada.fieldByName("VALOR_UNITARIO_ITEM").asFloat(), 0.0);
                }
                // Leaving an item untouched asks nothing, read-only or not (the usage "C" the window
                // gives an editable one is the window's, not the clerk's).
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
            // The dataset belongs to the detail window and outlives the item window, so the lock
            // has to be lifted on closing. Left in place, it would prevent the next new item from
            // receiving a material.
            EXPECT_FALSE(d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").readOnly());
        });
        dialogs.verify();
        // The three settings are put back after each case, whichever of them it changed. Otherwise
        // a closed note or a different country would carry over into the following cases and
        // decide their results.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 1058"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE CODIGO_CATEGORIA = 1101"));
    }
}

TEST_F(ItemNotaEntrada, AutomaticTaxes_AMissingIpiRuleAloneOpensTheDialogAndClearsTheTaxes) {
    // Automatic mode starts 30 days back, with an ICMS rule (41) and a PIS/COFINS rule (43) but
    // none for IPI. The ICMS rule takes its two states from the supplier and the company by a
    // cross join narrowed to one row on each side, so it fits this note whatever states the
    // fixture gives them.
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 30",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
             "UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, CREDITA_ICMS) "
             "SELECT 41, 1101, F.UF, E.UF, TRUNC(SYSDATE) - 30, '1102', '00', 17, 0, 1 FROM ZELTA_MAT.FORNECEDOR F, ZELTA_FIS.EMPRESA E "
             "WHERE F.CODIGO_FORNECEDOR = 11101 AND E.CODIGO_EMPRESA = 10",
             "INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS) "
             "VALUES (43, 1101, TRUNC(SYSDATE) - 30, '50', 1.65, 7.6, 1, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            EXPECT_TRUE(f.vImpostoEntradaAutomatico);
            EXPECT_TRUE(f.btnVisualizaRegrasImpostos->isVisibleTo(&f));
            EXPECT_FALSE(f.edtCFOP->isEnabled());   // locked in automatic mode
            // The flag proves that the dialog appeared. If it never opened, its lambda would not
            // run and the checks inside would be skipped without a failure.
            bool dialogo = false;
            runner.expectForm<TF_MsgRegraNaoLocalizada>([&](TF_MsgRegraNaoLocalizada& m) {
                dialogo = true;
                EXPECT_FALSE(m.gbICMS->isVisibleTo(&m));
                EXPECT_TRUE(m.gbIPI->isVisibleTo(&m));
                EXPECT_FALSE(m.gbPISCOFINS->isVisibleTo(&m));
                // The dialog must be closed from its own script: the exit handler below waits for
                // it and would not return otherwise.
                m.cxButton1->click();
            });
            db::Query& it = d.Q_Item_Entrada;
            it.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_TRUE(dialogo);
            // The ICMS and PIS rules were applied, then every tax field cleared.
            for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS", "SITUACAO_TRIBUTARIA_PIS"})
                EXPECT_TRUE(it.fieldByName(c).isNull()) << c;
            // The rule's id survives the clearing and is the trace that the ICMS rule was found
            // and applied first. Without this check, empty tax fields could equally mean that no
            // rule had been looked up.
            EXPECT_EQ(it.fieldByName("ID_PARAMETRO_IMP_ENT_ICMS").asInteger(), 41);
            EXPECT_EQ(it.fieldByName("CREDITA_PIS").asInteger(), 1);   // credit flags stay
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemNotaEntrada, AutomaticTaxes_AReturnNoteNeverUsesThem) {
    // Automatic mode is switched on for the company, so the flag found false below is due to the
    // note. With no start date it would say nothing about return notes.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 30"));
    detalhe(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            EXPECT_FALSE(f.vImpostoEntradaAutomatico);
            EXPECT_FALSE(f.btnVisualizaRegrasImpostos->isVisibleTo(&f));
            f.B_SairClick(nullptr);
        });
        d.b_modifica_item->click();
    });
}

TEST_F(ItemNotaEntrada, MaterialExit_TheWarehouseANewItemStartsIn) {
    // A case has one of three outcomes. With esperado null the material is refused for lack of a
    // warehouse; with recusa set, the warehouse is proposed and then rejected by its own check;
    // otherwise the proposal stands.
    struct Caso {
        const char* nome;
        // An initializer_list refers to an array and owns nothing. The arrays live as long as
        // casos because the cases are brace-initialised in place; a Caso copied out of this scope
        // would be left pointing at arrays that are gone.
        std::initializer_list<const char*> sql;
        QVariant esperado;   // null: refused
        const char* recusa = nullptr;   // the warehouse check's error for the warehouse proposed
    } casos[] = {
        {"own warehouse of the note's company",
         {"INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1190, '1')"}, 1190},
        {"own warehouse elsewhere: the lowest active stock of the company",
         {"UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1193 WHERE CODIGO_MATERIAL = 11001",
          "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1190, '0')",
          "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1192, '1')",
          "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1191, '1')",
          "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1193, '1')"},
         1191},
        {"own warehouse elsewhere and no stock in the company: the own one, which the warehouse check refuses",
         {"UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1193 WHERE CODIGO_MATERIAL = 11001",
          "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1193, '1')"},
         1193, "ATENÇÃO: O almoxarifado 1193 não pertence a empresa 10, ou não pertence ao material 11001! Por favor, verifique! "},
        {"no warehouse at all", {"UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = NULL WHERE CODIGO_MATERIAL = 11001"}, QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The stock table is emptied and the material's own warehouse set back to 1190 before each
        // case. The first case leaves 1190 active, which would break the second one's insert or
        // change its outcome.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ESTOQUE"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1190 WHERE CODIGO_MATERIAL = 11001"));
        // In the second case 1190 is inactive, 1193 lies outside company 10, and 1192 is inserted
        // ahead of 1191. Taking the first row, the lowest number or the material's own warehouse
        // would each give a different answer; the lowest active one of the company is 1191.
        for (const char* sql : c.sql) db.exec(QString::fromUtf8(sql));
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            adiciona(d, [&](Item& f) {
                db::Query& it = d.Q_Item_Entrada;
                it.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
                // With no warehouse to propose, the exit ends in Abort and the field stays null,
                // so the item cannot go on without one.
                if (c.esperado.isNull()) {
                    dialogs.expect(QStringLiteral("Este material não possui almoxarifado !"), ui::mrOk);
                    EXPECT_THROW(f.DBEdit1Exit(f.DBEdit1), Abort);
                    EXPECT_TRUE(it.fieldByName("CODIGO_ALMOXARIFADO").isNull());
                } else if (c.recusa) {
                    // Leaving the material as the clerk does, so the focus can move to the warehouse.
                    dialogs.expect(QString::fromUtf8(c.recusa), ui::mrOk);
                    digita(f, f.DBEdit1, 11001);
                    dialogs.verify();
                    EXPECT_EQ(it.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), c.esperado.toInt());
                    // The focus stays on the refused warehouse; the clerk empties it and gives the material up.
                    EXPECT_TRUE(f.DBEdit11->hasFocus());
                    // The order matters: the refused warehouse holds the focus until it is
                    // emptied, and only then can the material edit be reached and cleared.
                    digita(f, f.DBEdit11, QVariant());
                    digita(f, f.DBEdit1, QVariant());
                } else {
                    f.DBEdit1Exit(f.DBEdit1);
                    EXPECT_EQ(it.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), c.esperado.toInt());
                    // The name is filled together with the code, so the clerk sees which warehouse
                    // was proposed.
                    EXPECT_FALSE(it.fieldByName("NOME_ALMOXARIFADO").asString().isEmpty());
                }
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            });
        });
        dialogs.verify();
    }
    // An existing item keeps its warehouse whatever the material's.
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The last case left material 11001 without a warehouse, so proposing one here would
            // end in the refusal seen above. Writing 1192 also marks the row as changed, which the
            // exit handler needs: on an unchanged existing item it skips the look-up.
            it.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1192);
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(it.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 1192);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_SairClick(nullptr);
        });
        d.b_modifica_item->click();
    });
}

TEST_F(ItemNotaEntrada, MaterialExit_ANewItemIsBoughtInTheUnitTheSupplierLastSoldIn) {
    // Each call opens both windows anew, because the unit is proposed once, when the material of a
    // new item is left. The item is then discarded with No; if it were saved, it would itself
    // become the supplier's latest purchase and alter the next result.
    const auto unidade = [&] {
        QString u;
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            adiciona(d, [&](Item& f) {
                d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
                f.DBEdit1Exit(f.DBEdit1);
                u = d.Q_Item_Entrada.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            });
        });
        // The text is assigned inside the nested scripts, which have finished by the time detalhe
        // returns. Had they not run, it would still be empty and match neither KG nor SC.
        return u;
    };
    EXPECT_EQ(unidade(), QStringLiteral("KG"));   // never bought by unit before: the stock unit
    // Another supplier's bags do not count; the same supplier's do.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_UNIDADE_MEDIDA = 'SC' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100051"));
    // Between the two calls that follow, nothing but the supplier of note 110005 changes. The item
    // bought in SC stays as it is, so the switch from KG to SC can come only from whose note it is
    // on.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11102 WHERE SEQUENCIAL_NOTA_ENTRADA = 110005"));
    EXPECT_EQ(unidade(), QStringLiteral("KG"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 11101 WHERE SEQUENCIAL_NOTA_ENTRADA = 110005"));
    EXPECT_EQ(unidade(), QStringLiteral("SC"));
}

TEST_F(ItemNotaEntrada, MaterialExit_TheCompanysAutomaticCostDiscount) {
    // The material is linked to a product because the PIS/COFINS substitution flag used by the
    // last case is kept on the product, not on the material.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA) VALUES (41001, '9001', 'SAL GROSSO KG', 11001, 'KG')"));
    // The cases build on one another and must stay in this order: the second inserts the company's
    // parameters, the third switches the discount off in that row, and the fourth switches it on
    // again and flags the product.
    struct Caso {
        const char* nome;
        const char* sql;
        QVariant esperado;
    } casos[] = {
        {"no parameters of the company", "SELECT 1 FROM DUAL", QVariant()},
        {"automatic discount", "INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DESCONTO_AUTOMATICO_CUSTO, "
                               "PERCENTUAL_DESCONTO_CUSTO) VALUES (10, 1, 3.5)", 3.5},
        {"switched off", "UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET DESCONTO_AUTOMATICO_CUSTO = 0 WHERE CODIGO_EMPRESA = 10", QVariant()},
        {"PIS/COFINS by substitution",
         "UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET DESCONTO_AUTOMATICO_CUSTO = 1, PERCENTUAL_DESCONTO_CUSTO = 3.5 WHERE CODIGO_EMPRESA = 10; "
         "UPDATE ZELTA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = 1 WHERE SEQUENCIAL_PRODUTO = 41001",
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A case may hold several statements, separated by a semicolon and a space, since each is
        // executed on its own. A literal containing that pair of characters would be cut in two.
        for (const QString& sql : QString::fromUtf8(c.sql).split(QStringLiteral("; "))) db.exec(sql);
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            adiciona(d, [&](Item& f) {
                db::Query& it = d.Q_Item_Entrada;
                it.fieldByName("CODIGO_MATERIAL").setAsInteger(11001);
                f.DBEdit1Exit(f.DBEdit1);
                // Null and zero are different results, and the comparison of doubles below cannot
                // tell them apart, as an empty QVariant also converts to 0. Null means that no
                // discount was proposed; the substitution case expects a real 0 written to the
                // field.
                EXPECT_EQ(it.fieldByName("PERCENTUAL_DESCONTO").value().isNull(), c.esperado.isNull());
                EXPECT_DOUBLE_EQ(it.fieldByName("PERCENTUAL_DESCONTO").asFloat(), c.esperado.toDouble());
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            });
        });
    }
}

TEST_F(ItemNotaEntrada, MaterialExit_AnUnchangedItemIsNotLookedUpAgain) {
    // The window fills in usage "C" on an editable item that lacks it. Storing it beforehand means
    // that opening the window changes nothing, which the first exit below depends on.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET UTILIZACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Blocking the material turns its message into a probe: it appears if the look-up runs and
    // stays away if it does not.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 11001"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            f.DBEdit1Exit(f.DBEdit1);   // nothing changed: no material check
            dialogs.verify();
            // The field has nothing to do with the material. Any change to the row is enough to
            // make the exit look the material up again, and the blocked message then shows that it
            // did.
            d.Q_Item_Entrada.fieldByName("DETALHES").setAsString(QStringLiteral("LOTE DE DEZEMBRO"));
            dialogs.expect(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"), ui::mrOk);
            f.DBEdit1Exit(f.DBEdit1);
            dialogs.verify();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_SairClick(nullptr);
        });
        d.b_modifica_item->click();
    });
}

TEST_F(ItemNotaEntrada, MaterialSearch_BlockedRowsAreRedAndTheChoiceIsLookedUp) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            // Set when the search window really opens, so that the checks inside its script cannot
            // be missed unnoticed.
            bool pesquisou = false;
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                pesquisou = true;
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                ASSERT_TRUE(p.DBGrid1->onDrawCell);
                // The draw handler colours by the record the query stands on, so the helper first
                // moves there and then draws a single cell by hand. A material missing from the
                // result is reported by number.
                const auto corDe = [&](int material) {
                    p.Query.first();
                    while (!p.Query.eof() && p.Query.fieldByName("Código").asInteger() != material) p.Query.next();
                    EXPECT_FALSE(p.Query.eof()) << material;
                    ui::GridCell cell;
                    // The cell starts black, so a row the handler leaves alone reads back as black
                    // and a blocked one as red.
                    cell.textColor = Qt::black;
                    p.DBGrid1->onDrawCell(cell);
                    return cell.textColor;
                };
                EXPECT_EQ(corDe(11004), QColor(Qt::red));     // the blocked pallet
                EXPECT_EQ(corDe(11001), QColor(Qt::black));
                // Called for its side effect, not its colour: it leaves the search on the service,
                // and B_OK takes the current row. Another corDe call placed after it would change
                // what is chosen.
                corDe(11090);                                  // the service
                click(dlg, QStringLiteral("B_OK"));
            });
            f.b_fornecedor->click();
            EXPECT_TRUE(pesquisou);
            // The search form is a shared object that outlives this search. A handler left on it
            // would go on colouring the searches of other windows by fields they may not have.
            EXPECT_FALSE(F_PesquisaGlobal2->DBGrid1->onDrawCell);   // the colours stay with this search
            db::Query& it = d.Q_Item_Entrada;
            EXPECT_EQ(it.fieldByName("CODIGO_MATERIAL").asInteger(), 11090);
            EXPECT_EQ(it.fieldByName("NOME_MATERIAL").asString(), QStringLiteral("FRETE DE AMOSTRAS"));
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            EXPECT_FALSE(f.cbAplicacaoDireta->isEnabled());   // a service is always a direct application
            EXPECT_EQ(it.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 1190);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

// The item checks run when the clerk saves: ICMS ST on the ICMS ST page.
TEST_F(ItemNotaEntrada, SavingRefusesIncompleteIcmsStOnItsPage) {
    // Situation 010 is marked as substitution and 000 is not, which selects between the two groups
    // of checks. The second insert is conditional because 000 may already be on file, and a
    // duplicate would fail.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, SUBSTITUICAO_TRIBUTARIA) "
             "VALUES ('010', 'TRIBUTADA COM ST', 1)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, SUBSTITUICAO_TRIBUTARIA) "
             "SELECT '000', 'TRIBUTADA', 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
             "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000')",
         })
        db.exec(QString::fromUtf8(sql));
    const QString semFormato = QStringLiteral(
        "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o Formato!");
    const QString formato2 = QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da "
                                            "Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!");
    const QString semValor = QStringLiteral(
        "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS ST!");
    // The fields base, aliquota and valor are the ICMS ST of the entry itself; the ones ending in
    // Retido describe an ST withheld earlier. {} stands for null, and a required field counts as
    // missing whether it is null or zero: the base is refused at 0 and the rate at null. gravado
    // is compared when mensagem is empty.
    struct Caso {
        const char* nome;
        const char* situacao;
        QVariant base, aliquota, valor, formato, baseRetido, aliquotaRetido, valorRetido;
        QString mensagem;   // empty: saved
        int ressarcimento = 0;
        const char* gravado = "";   // the stored ST columns when saved
    } casos[] = {
        {"substitution without base", "010", 0, 12, 30, {}, {}, {}, {}, QStringLiteral("Informe Base Calculo ICMS ST ")},
        {"substitution without rate", "010", 250, QVariant(), 30, {}, {}, {}, {}, QStringLiteral("Informe Aliquota ICMS ST ")},
        {"substitution without value", "010", 250, 12, 0, {}, {}, {}, {}, QStringLiteral("Informe Valor ICMS ST ")},
        {"ST value without a format", "000", {}, {}, 30, {}, {}, {}, {}, semFormato},
        {"format 2 without retained base", "000", {}, {}, 30, 2, 0, 12, 30, formato2},
        {"format 1 without retained value", "000", {}, {}, 30, 1, {}, {}, 0, semValor},
        // A substitution paid on entry clears what was typed of a retained ST.
        {"complete substitution", "010", 250, 12, 30, 1, 100, 12, 5, QString(), 0, "010|250|12|30|NULL|0|5"},
        // Without substitution the entry's own ST base and rate go to 0.
        {"complete retained ST", "000", 250, 12, 30, 1, {}, {}, 5, QString(), 0, "000|0|0|30|1|NULL|5"},
        {"refunded category skips the checks", "010", 0, 0, 0, {}, {}, {}, {}, QString(), 1, "010|0|0|0|NULL|NULL|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written for every case, 0 included, and before the window opens, so the waiver of the
        // last case cannot reach the others if they are reordered.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = %1 WHERE CODIGO_CATEGORIA = 1101")
                    .arg(c.ressarcimento));
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                db::Query& it = d.Q_Item_Entrada;
                // The eight fields are set in each case, nulls too, because the saved cases leave
                // their values in item 1100011 and the next one would otherwise inherit them.
                const std::pair<const char*, QVariant> campos[] = {
                    {"CODIGO_SITUACAO_TRIBUTARIA", QString::fromLatin1(c.situacao)},
                    {"BASE_CALCULO_ICMS_ST", c.base},
                    {"ALIQUOTA_ICMS_ST", c.aliquota},
                    {"VALOR_ICMS_ST", c.valor},
                    {"FORMATO_ICMS_ST_RETIDO", c.formato},
                    {"BASE_CALCULO_ICMS_ST_RETIDO", c.baseRetido},
                    {"ALIQUOTA_ICMS_ST_RETIDO", c.aliquotaRetido},
                    {"VALOR_ICMS_ST_RETIDO", c.valorRetido}};
                // The values go straight into the fields, past the exit handlers of the edits, so
                // what is refused or rewritten afterwards is the work of the save.
                for (const auto& [campo, v] : campos) it.fieldByName(campo).setValue(v);
                if (!c.mensagem.isEmpty()) {
                    dialogs.expect(c.mensagem, ui::mrOk);
                    f.B_Grava->click();
                    EXPECT_TRUE(f.isVisible());   // refused: the clerk fixes it on the ST page
                    EXPECT_EQ(f.pcTributacao->activePage(), f.tsICMSST);
                    // A refused save posts nothing, so the row is still in edit with the clerk's
                    // values. Answering No below then discards them, and the stored item is
                    // unchanged for the next case.
                    EXPECT_EQ(it.state(), db::State::Edit);
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                    f.B_SairClick(nullptr);
                } else {
                    f.B_Grava->click();
                    EXPECT_FALSE(f.isVisible());
                }
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
        if (c.mensagem.isEmpty()) {
            // For the complete substitution the typed format 1 and retained base 100 come back as
            // NULL and 0, while the retained value 5 stays. For the complete retained ST it is the
            // entry's base 250 and rate 12 that become 0, while its value 30 and format 1 stay.
            EXPECT_EQ(render(db.rows(QStringLiteral(
                          "SELECT CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, "
                          "FORMATO_ICMS_ST_RETIDO, BASE_CALCULO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO FROM "
                          "ZELTA_MAT.ITEM_ENTRADA "
                          "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
                      QString::fromLatin1(c.gravado));
        }
    }
}

TEST_F(ItemNotaEntrada, SavingAnItemKeptByLotNeedsItsLotsToMatch) {
    // The material is now kept by lot, and the two lots inserted next add up to 100 + 50 = 150.
    // The item is set to 150 as well, so it starts out matching and a discarded change must bring
    // it back to that figure.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
                           "VALUES (41001, 1100011, 'L-0412', 100)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
                           "VALUES (41002, 1100011, 'L-0413', 50)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = 150, QUANTIDADE_UND = 150 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    const QString quantidade =
        QStringLiteral("SELECT QUANTIDADE_UND FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011");
    // Opens item 1100011, sets its quantities and hands both windows to grava, which decides how
    // to leave. grava has to close the item window itself, or the click on b_modifica_item would
    // not return.
    const auto altera = [&](double estoque, std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> grava) {
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                // Bought by the kilo: the stock quantity follows the purchase quantity.
                d.Q_Item_Entrada.fieldByName("QUANTIDADE_CONVERSAO").setAsFloat(estoque);
                // Both quantities are written by hand because setting fields directly does not
                // pass through the edits that would convert one into the other.
                d.Q_Item_Entrada.fieldByName("QUANTIDADE_UND").setAsFloat(estoque);
                grava(d, f);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    };
    // 175 kg against 150 kg of lots: refused, the item stays in edit.
    altera(175, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        dialogs.expect(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mrOk);
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(d.Q_Item_Entrada.state(), db::State::Edit);
        // Nor does it leave so: the lots must match what the item holds.
        dialogs.expect(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mrOk);
        f.B_SairClick(nullptr);
        EXPECT_TRUE(f.isVisible());
        // Correcting this one field is enough to be let out, while QUANTIDADE_CONVERSAO still
        // holds 175. The lots are thus compared with the stock quantity, not with the purchase
        // quantity.
        d.Q_Item_Entrada.fieldByName("QUANTIDADE_UND").setAsFloat(150);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(db.value(quantidade).toDouble(), 150.0);
    // An unattended Multi CT-e import saves it and logs the difference.
    QStringList registro;
    altera(160, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // Setting this callback is what makes the save unattended: the difference goes to the
        // callback as text and no dialog is raised, so none is queued.
        d.RegistraInconsistenciaMultiCte = [&registro](const QString& m) { registro << m; };
        f.B_Grava->click();
        // The callback holds a reference to registro. It is taken off the window as soon as the
        // save is done, so later checks speak to the clerk through dialogs again.
        d.RegistraInconsistenciaMultiCte = nullptr;
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(registro, QStringList{QStringLiteral("Multi CTe importado com inconsistências.")});
    // The quantity is stored although the lots still add up to 150. The save that follows starts
    // from this 160, so finding 150 again proves that it was really written.
    EXPECT_EQ(db.value(quantidade).toDouble(), 160.0);
    // Matching lots: saved.
    altera(150, [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(db.value(quantidade).toDouble(), 150.0);
}

TEST_F(ItemNotaEntrada, SavingFillsTheAssetIdsAndThePisCofinsRates) {
    // Asset control is turned on for the note's category. Model BR-3000 exists under both brands,
    // and the one of the other brand (71) is inserted first, so a search by model code alone could
    // well return the wrong id.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1 WHERE CODIGO_CATEGORIA = 1101",
             "INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (7, 'TOLEDO', 'TOLEDO DO BRASIL')",
             "INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (8, 'FILIZOLA', 'FILIZOLA')",
             // The same model code under two brands: the item's brand decides.
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (71, 8, 'BR-3000', 'BALANCA')",
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (70, 7, 'BR-3000', 'BALANCA')",
             "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO) VALUES (5, 'BALANCAS', 0)",
         })
        db.exec(QString::fromUtf8(sql));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The two credits agree with base and rates: 4375 × 1.65 % = 72.1875, rounded to
            // 72.19, and 4375 × 7.6 % = 332.50. Several other values are wrong on purpose, so that
            // the save has something to correct.
            const std::pair<const char*, QVariant> campos[] = {
                {"CODIGO_MARCA_BEM", QStringLiteral("TOLEDO")}, {"CODIGO_MODELO_BEM", QStringLiteral("BR-3000")},
                {"ID_CATEGORIA_BEM", 5},                         {"CALCULAR_DEPRECIACAO", 1},
                {"GERAR_CIAP_BEM", 0},                           {"VALOR_BASE_CIAP_BEM", 812.5},
                {"SITUACAO_TRIBUTARIA_PIS", QStringLiteral("50")}, {"SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("70")},
                {"ALIQUOTA_PERCENTUAL_PIS", 1.65},               {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
                {"BASE_CALCULO_PIS", 4375.0},                    {"BASE_CALCULO_COFINS", 0},
                // The credits the supplier's note shows, which a credited situation asks for.
                {"VALOR_PIS_NFE", 72.19},                        {"VALOR_COFINS_NFE", 332.5}};
            for (const auto& [campo, v] : campos) it.fieldByName(campo).setValue(v);
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        d.b_modifica_item->click();
    });
    // Compared with what was typed, brand and model codes have become ids 7 and 70, depreciation
    // follows category 5 from 1 to 0, and the CIAP base of 812.5 is 0 because no CIAP is
    // generated. COFINS takes over the PIS situation 50 and its base of 4375 in place of 70 and 0.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT ID_MARCA_BEM, ID_MODELO_BEM, CALCULAR_DEPRECIACAO, VALOR_BASE_CIAP_BEM, SITUACAO_TRIBUTARIA_COFINS, "
                  "ALIQUOTA_PIS, ALIQUOTA_COFINS, BASE_CALCULO_COFINS FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
              QStringLiteral("7|70|0|0|50|1.65|7.6|4375"));
}

TEST_F(ItemNotaEntrada, DeletingTheLastItemTakesTheNotesDifalTitlesWhenTheCompanyGeneratesThem) {
    // Two taxes with a title each are set up on the note. The first carries a rate differential
    // and the second does not, which is what separates the title to be deleted from the one that
    // must survive.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, DIFERENCIAL_ALIQUOTA, ORIGEM) VALUES (410001, 110002, 1, 4, 5, 'M')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ORIGEM) VALUES (410002, 110002, 1, 1, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                           "SEQUENCIAL_TRIBUTACAO_ENTRADA, NUMERO_TITULO, VALOR) VALUES (941001, 110002, 410001, 'DIFAL', 61.2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
                           "SEQUENCIAL_TRIBUTACAO_ENTRADA, NUMERO_TITULO, VALOR) VALUES (941002, 110002, 410002, 'ICMS', 12.0)"));
    const QString titulos = QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM ZELTA_FIN.TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR IN (941001, 941002) ORDER BY 1");
    // Rows are ticked by zero-based position in the item list. SELECIONADO is a field of the row,
    // so each tick needs its own edit and post before the delete button can see it.
    const auto exclui = [&](QList<int> linhas) {
        detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::Query& it = d.Q_Item_Entrada;
            it.first();
            for (int i = 0; !it.eof(); ++i, it.next())
                if (linhas.contains(i)) {
                    it.edit();
                    it.fieldByName("SELECIONADO").setAsInteger(1);
                    it.post();
                }
            dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
            d.b_exclui_item->click();
        });
        dialogs.verify();
    };
    // Without this parameter the company does not generate DIFAL titles, and removing them along
    // with the items is tied to it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (10, 1)"));
    exclui({0});   // one item remains: the titles stay
    EXPECT_EQ(render(db.rows(titulos)), QStringLiteral("941001;941002"));
    // Position 0 is now the other item, as the first call deleted the one that stood there. With
    // no items left, title 941001 goes, while 941002 stays because its tax has no differential.
    exclui({0});   // the last one: only the DIFAL title goes
    EXPECT_EQ(render(db.rows(titulos)), QStringLiteral("941002"));
}

TEST_F(ItemNotaEntrada, CostSpreadOfAnItem) {
    // Freight, expenses and ST are zeroed so that the amount to be spread is exactly the 4375.00
    // of goods. The warehouse is fixed at 1190 because the cost lines refer to the item by
    // material and warehouse, not by its key.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 4375, VALOR_TOTAL = 4375, VALOR_FRETE = 0, "
                           "DESPESAS_ACESSORIAS = 0, VALOR_ICMS_ST = 0, VALOR_ICMS_ST_RETIDO = 0, QUANTIDADE_CONVERSAO = 175, "
                           "CODIGO_ALMOXARIFADO = 1190 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // Adds a cost line matching the item's note, material and warehouse. Lines are not removed
    // between cases, so their values and quantities add up.
    const auto linha = [&](int id, double valor, double quantidade) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR, QUANTIDADE_OS_MANUTENCAO) "
                               "VALUES (:I, 110001, 11001, 1190, 31, :V, :Q)"),
                params({{"I", id}, {"V", valor}, {"Q", quantidade}}));
    };
    const QString difere = QStringLiteral("O total do rateio custo ( 4.000,00 ) não confere com o \nvalor da nota ( 4.375,00 ) !");
    // The preparations are functions so that each change is made just before its own case and not
    // while the table is being built. resultado shows which problems stop the clerk: a difference
    // in value is reported but returns true, and only the demanded order quantity returns false.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        bool resultado;
    } casos[] = {
        {"no lines", [] {}, QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o \nvalor da nota ( 4.375,00 ) !"), true},
        {"lines short of the value: shown, let through", [&] { linha(1, 4000, 175); }, difere, true},
        {"lines off past the cents only", [&] { linha(2, 375.004, 0); }, QString(), true},
        {"quantities of maintenance orders not demanded", [&] { db.exec(QStringLiteral("UPDATE ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_OS_MANUTENCAO = 100")); },
         QString(), true},
        {"demanded orders short of the quantity",
         [&] { db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1 WHERE CODIGO_CATEGORIA = 1101")); },
         QStringLiteral("A quantidade ( 200 ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( 175 ) ! "
                        "Por Favor verifique!"),
         false},
        {"no goods value: nothing to spread", [&] { db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")); },
         QStringLiteral("O total do rateio custo ( 4.375,00 ) não confere com o \nvalor da nota ( 0,00 ) !"), true},
    };
    // The cases accumulate and must keep their order. After the third the lines total 4000 +
    // 375.004 = 4375.004, which equals 4375.00 in cents; the fourth gives both lines a quantity of
    // 100, and the fifth demands orders and finds 200 against 175. In the last case the demand is
    // still on, yet only the value is reported.
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (!c.mensagem.isEmpty()) dialogs.expect(c.mensagem, ui::mrOk);
            EXPECT_EQ(d.Verifica_RateioItem(), c.resultado);
        });
        dialogs.verify();
    }
    // Discarding changes of an item whose spread fails keeps the window open on the row.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 4375 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // This category setting brings the spread check into the closing of the item window. The
    // demand for orders and the two lines of 100 remain from the cases above, so the check is
    // bound to fail.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            d.Q_Item_Entrada.fieldByName("DETALHES").setAsString(QStringLiteral("SAL PARA SALGA"));
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            // Choosing No does not end the matter: the spread is checked after the question, and
            // its failure keeps the window open. The value message does not appear, since the
            // goods value is 4375 again and agrees with the lines.
            dialogs.expect(QStringLiteral("A quantidade ( 200 ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( 175 ) ! "
                                          "Por Favor verifique!"),
                           ui::mrOk);
            f.close();
            EXPECT_TRUE(f.isVisible());
            // The row is still in edit, so the refused closing has not thrown away the text the
            // clerk typed.
            EXPECT_EQ(d.Q_Item_Entrada.state(), db::State::Edit);
            // Once the orders match, No discards the change.
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_OS_MANUTENCAO = 87.5"));
            // Two lines of 87.5 now make the 175 of the item. The question comes again because the
            // change is still pending, and this time No takes effect.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.close();
            EXPECT_FALSE(f.isVisible());
        });
        d.b_modifica_item->click();
    });
    EXPECT_TRUE(db.value(QStringLiteral("SELECT DETALHES FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")).isNull());
}

TEST_F(ItemNotaEntrada, EditingAnItemOfAForeignNoteWithoutIpiSituationMakesItUntaxed) {
    // The note's company is placed in country 5860. Whether the note counts as foreign then
    // depends on the configured country alone: 1058 differs from it and 5860 is the same.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (5860, 5860, 'Paraguai')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 5860 WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_IPI = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // The company's own country 5860 keeps its items as they are.
    for (const auto& [paisEmpresa, esperado] : {std::pair{1058, "003"}, std::pair{5860, ""}}) {
        SCOPED_TRACE(paisEmpresa);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = %1").arg(paisEmpresa));
        // esperado is copied under its own name because C++17 does not allow a lambda to capture a
        // structured binding by reference. The inner lambda then captures that copy like an
        // ordinary variable.
        detalhe(110001, [&, esperado = esperado](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                EXPECT_EQ(d.Q_Item_Entrada.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                          QString::fromLatin1(esperado));
                // The situation filled in by the window is not saved on leaving. The second pass
                // relies on that, as it must find the stored field still empty.
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
}

TEST_F(ItemNotaEntrada, OnlyAServiceItemIsDescribedInWords) {
    for (const auto& [material, livre] : {std::pair{11001, false}, std::pair{11090, true}}) {
        SCOPED_TRACE(material);
        // The material is swapped in the database before the window opens, since the field is
        // read-only on an existing item. The same item is thus seen once as goods and once as a
        // service.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011").arg(material));
        detalhe(110001, [&, livre = livre](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                EXPECT_EQ(f.DBMemo1->isEnabled(), livre);
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
}

TEST_F(ItemNotaEntrada, AverageCostsAreRecomputedWhenTheNotesTaxesGiveCredit) {
    // PIS situation 73 has tribution type 1, like IPI situation 50, and is told apart by its
    // zero-rate flag. Code 99 is left out of the tables on purpose. With the credit flags at 0
    // nothing is deducted, so a recomputed cost is 4375 / 175 = 25.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('50', 'SAIDA TRIBUTADA', 1)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('03', 'ENTRADA NAO TRIBUTADA', 2)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('041', 'NAO TRIBUTADA', 2)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 'ALIQUOTA ZERO', 1, 1)",
             "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 4375, VALOR_IPI = 0, VALOR_FRETE = 0, VALOR_ICMS_ST = 0, "
             "QUANTIDADE_UND = 175, QUANTIDADE_CONVERSAO = 175, CREDITA_ICMS = 0, CREDITA_IPI = 0, CREDITA_PIS = 0, "
             "CREDITA_COFINS = 0, CREDITA_ICMS_ST = 0, VALOR_UNITARIO = 0, CODIGO_SITUACAO_TRIBUTARIA = '041', "
             "SITUACAO_TRIBUTARIA_PIS = '73' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
         })
        db.exec(QString::fromUtf8(sql));
    // Untaxed IPI and ICMS, PIS at zero rate: nothing is credited, nothing recomputed;
    // an IPI that is credited, or a situation not on file, recomputes.
    for (const auto& [situacaoIpi, custo] : {std::pair{"03", 0.0}, std::pair{"50", 25.0}, std::pair{"99", 25.0}}) {
        SCOPED_TRACE(situacaoIpi);
        // The cost is put back to 0 in each pass, because 0 is the sign that nothing was
        // recomputed. A 25 left by another pass would look like a result.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 0, SITUACAO_TRIBUTARIA_IPI = '%1' "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011").arg(QString::fromLatin1(situacaoIpi)));
        detalhe(110001, [&, custo = custo](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The items are posted again: on a note from abroad the Brazilian entry-tax checks
            // (their own suite's) leave the situations under test alone.
            db::Query& n = F_Nota_Entrada_Novo->Q_Nota_Entrada;
            // The note may be in edit already when the window has loaded, so it is put there only
            // from browse. The country must be set before the call below, which reads the note
            // while posting the items.
            if (n.state() == db::State::Browse) n.edit();
            n.fieldByName(QStringLiteral("CODIGO_PAIS")).setAsInteger(249);
            d.atualizaDadosCustoMedioUnitario();
            db::Query& it = d.Q_Item_Entrada;
            it.first();
            EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_UNITARIO").asFloat(), custo);
            // Drops the pending item changes so that they are not written later and do not affect
            // the next pass.
            it.cancelUpdates();
        });
    }
}

TEST_F(ItemNotaEntrada, DeletingTickedItems) {
    // Ticks rows by zero-based position and leaves the cursor past the last one, so the deletion
    // has to go by the ticks and not by the current row.
    const auto marca = [](TF_Nota_Entrada_Detalhe_Novo& d, QList<int> linhas) {
        db::Query& it = d.Q_Item_Entrada;
        it.first();
        for (int i = 0; !it.eof(); ++i, it.next())
            if (linhas.contains(i)) {
                it.edit();
                it.fieldByName("SELECIONADO").setAsInteger(1);
                it.post();
            }
    };
    // Nothing ticked.
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        dialogs.expect(QStringLiteral("Não há ítens selecionados!"), ui::mrOk);
        d.b_exclui_item->click();
    });
    // An imported note: all or none.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // One row of two is an incomplete selection. The refusal comes in place of the
        // confirmation, so no second answer is queued.
        marca(d, {0});
        dialogs.expect(QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\n"
                                      "Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML"),
                       ui::mrOk);
        d.b_exclui_item->click();
    });
    EXPECT_EQ(itensGravados(110002).size(), 2);
    // Both ticked; No keeps them, Yes deletes them together.
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        marca(d, {0, 1});
        // The ticks outlive a No: the second click asks the same question again without the rows
        // being ticked anew.
        dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrNo);
        d.b_exclui_item->click();
        EXPECT_EQ(itensGravados(110002).size(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
        d.b_exclui_item->click();
        // The deletion shows in the window's own list as well as in the database, which is read
        // again after the window has closed.
        EXPECT_TRUE(d.Q_Item_Entrada.isEmpty());
    });
    EXPECT_TRUE(itensGravados(110002).isEmpty());
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
