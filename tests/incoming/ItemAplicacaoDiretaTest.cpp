// The item's direct application: products never, services always, a
// material by its own setting unless bought on an order; distributions hold
// the box, and switching it off deletes them only with the item's save.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// Exercises the direct-application box of the item window and the cost shares that depend on it.
// Tests put shares straight into the table, open the window on a new item or through modifica on
// the salt, and compare the box, the item's field and the stored shares. Data the window must load
// is written before it opens; data that a check reads afresh is changed between two calls. A
// lambda given to modifica has to leave the window closed, either by saving or by cancelling the
// item's edit and closing. The last test works on the demo's data instead.
constexpr int kNota = 110001;
// The salt's row in note 110001, material 11001. Shares are matched to it by material, not by this
// key.
constexpr int kItem = 1100011;

class ItemAplicacaoDireta : public ItemNotaEntrada {
protected:
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // The materials go in first because the closing UPDATE needs their rows to exist. The two
        // differ in what the box depends on: 11095 is of type P with no setting of its own, 11096
        // is of type M with APLICACAO_DIRETA = 1. The texts contain accents, hence fromUtf8 below.
        for (const char* sql : {
                 // A product the plant resells, and gloves applied directly by default.
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA, SITUACAO) "
                 "VALUES (11095, 'CHARQUE TRASEIRO 5 KG', 'P', 'KG', 'D')",
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA, SITUACAO, "
                 "APLICACAO_DIRETA) VALUES (11096, 'LUVA NITRÍLICA', 'M', 'KG', 'D', 1)",
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11095, 1190, '1')",
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11096, 1190, '1')",
                 "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1190 WHERE CODIGO_MATERIAL IN (11095, 11096)",
                 // The commitment and cost object the shares are charged to.
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
                 "VALUES (4101, 'INSUMOS DA SALGA', 1, 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (320, 'CHARQUEADA', 1)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Stores one share of 1458.37, charged to the commitment and cost object that SetUp inserts.
    // The row names its item by note, material and warehouse 1190, so the material passed in
    // decides whose share it is. The id must be new for each call within a test.
    void distribuicao(int id, int material) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, %2, %3, 1190, "
                               "4101, 320, 1458.37)")
                    .arg(id)
                    .arg(kNota)
                    .arg(material));
    }
    // Counts the shares of the whole note, whatever their material, so another item's share is
    // included. That lets a test see that deleting one item's shares leaves the other's in place.
    int distribuicoes() {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(kNota))
            .toInt();
    }
    // "Modifica" on the salt item, `acao` on its window.
    void modifica(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        // The order matters: locate makes the salt the current row that the button will open, and
        // the form handler must be queued before the click that shows the window.
        detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), kItem));
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
        });
    }
};

TEST_F(ItemAplicacaoDireta, TheMaterialsTypeDecidesTheBox) {
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // A product: refused and unticked.
            digita(f, f.DBEdit1, 11095);
            // The box is not locked for a product. The refusal comes on the click, which puts both
            // the box and the field back to off.
            EXPECT_TRUE(f.cbAplicacaoDireta->isEnabled());
            dialogs.expect(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e "
                                          "Aplicação Direta somente é permitido para Material e Serviço. Por favor verifique."),
                           ui::mrOk)
                .type(ui::mtError);
            f.cbAplicacaoDireta->click();
            dialogs.verify();
            EXPECT_FALSE(f.cbAplicacaoDireta->isChecked());
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
            // A service is always applied directly.
            digita(f, f.DBEdit1, 11090);
            // Typing the material is enough to set the field; the box is locked as well, so the
            // clerk cannot take it back.
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            EXPECT_FALSE(f.cbAplicacaoDireta->isEnabled());
            // Gloves set up for direct application, bought without an order: fixed on.
            it.fieldByName("APLICACAO_DIRETA").setAsInteger(0);
            digita(f, f.DBEdit1, 11096);
            // The field was cleared just before, so this 1 comes from the gloves' own setting and
            // is not left over from the service.
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            EXPECT_FALSE(f.cbAplicacaoDireta->isEnabled());
            // The salt is not: the clerk may choose.
            it.fieldByName("APLICACAO_DIRETA").setAsInteger(0);
            digita(f, f.DBEdit1, 11001);
            EXPECT_TRUE(f.cbAplicacaoDireta->isEnabled());
            // Cleared beforehand here too: the 0 shows that typing the salt does not switch the
            // field on.
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
            // Queued last because closing the window raises it. Answering No discards the new
            // item, which was never saved.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemAplicacaoDireta, GlovesBoughtOnAnApprovedOrderAreLeftToTheClerk) {
    // Two links lead from the note to the gloves: ORDEM_COMPRA_ENTREGUE ties note 110001 to order
    // 88 of 2026, and ITEM_COMPRA puts material 11096 on that order. The order item starts out
    // unapproved.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
             "VALUES (110001, 2026, 88)",
             "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, APROVADO) "
             "VALUES (8801, 2026, 88, 11096, 0)",
         })
        db.exec(QString::fromUtf8(sql));
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            // An order item not yet approved does not count.
            EXPECT_FALSE(f.ExisteOrdemCompraMaterial(11096, kNota));
            // Approved while the window is open: the next call already answers true, so the check
            // reads the table each time it is asked.
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_COMPRA SET APROVADO = 1 WHERE ID_ITEM_COMPRA = 8801"));
            EXPECT_TRUE(f.ExisteOrdemCompraMaterial(11096, kNota));
            // Same material and same approved order, but note 110002 is not tied to that order.
            EXPECT_FALSE(f.ExisteOrdemCompraMaterial(11096, 110002));
            digita(f, f.DBEdit1, 11096);
            // Without the order the gloves would force this to 1 and lock the box, as
            // TheMaterialsTypeDecidesTheBox shows. The approved order item overrides the
            // material's setting.
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
            EXPECT_TRUE(f.cbAplicacaoDireta->isEnabled());
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemAplicacaoDireta, DistributionsHoldTheBox) {
    // Set before the window opens, so that the box comes up ticked and the click below is an
    // attempt to untick it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(kItem));
    distribuicao(9001, 11001);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        dialogs.expect(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                                      "relacionadas !"),
                       ui::mrOk)
            .type(ui::mtError);
        // The item is an existing one with a share of its own material, so the click is refused
        // and both box and field stay on.
        f.cbAplicacaoDireta->click();
        dialogs.verify();
        EXPECT_TRUE(f.cbAplicacaoDireta->isChecked());
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
        // Cancelling the item's edit before closing leaves no pending change for the window to ask
        // about.
        d.Q_Item_Entrada.cancel();
        f.close();
    });
    EXPECT_EQ(distribuicoes(), 1);
}

// Switching direct application off while a new item is being prepared: the
// item's distributions go with its save, and stay when it is discarded.
TEST_F(ItemAplicacaoDireta, SwitchingItOffDeletesTheDistributionsOnlyWithTheSave) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(kItem));
    distribuicao(9001, 11001);
    distribuicao(9002, 11002); // another item's: never touched
    // The discarded round has to come first. It leaves both shares and the stored flag as they
    // were, so the saved round starts from the same data; the other way round, share 9001 would
    // already be gone.
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "discarded");
        modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            // With Novo false this click is refused, as DistributionsHoldTheBox shows. The flag is
            // raised just for the click, to take the path of a new item on a row that already has
            // a share, and lowered again before saving or discarding.
            f.Novo = true;
            f.cbAplicacaoDireta->click();
            f.Novo = false;
            EXPECT_FALSE(f.cbAplicacaoDireta->isChecked());
            // The window reacts at once, hiding the distribution page and disabling the memo,
            // while the table still has both shares.
            EXPECT_FALSE(f.TabSheet2->tabVisible());
            EXPECT_FALSE(f.DBMemo1->isEnabled());
            EXPECT_EQ(distribuicoes(), 2);
            if (grava) {
                f.B_Grava->click();
                // Saving closes the window by itself, so only the other branch calls close.
                EXPECT_FALSE(f.isVisible());
            } else {
                d.Q_Item_Entrada.cancel();
                f.close();
            }
        });
        // Discarded: 9001 and 9002 both remain, 2. Saved: 9001 goes with the item and 9002, on
        // material 11002, stays, 1.
        EXPECT_EQ(distribuicoes(), grava ? 1 : 2);
    }
    // Read after the saved round, so the item's flag has been stored as 0 along with the deletion.
    EXPECT_EQ(db.value(QStringLiteral("SELECT APLICACAO_DIRETA FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(kItem))
                  .toInt(),
              0);
}

// The item's warehouse against the goods reception's: the note holds the salt
// twice, received into the packaging store, and this item says the supplies'.
TEST_F(ItemAplicacaoDireta, TheReceptionsWarehouseMustBeTheItems) {
    // Builds the path from the note to its reception. The reception carries the note's company,
    // number, series and the supplier's entity, copied by the SELECT so that they match. Product
    // 7701 leads from the reception's row back to material 11001, and that row says warehouse
    // 1191, while the salt item being edited says 1190.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
             "CODIGO_ALMOXARIFADO) VALUES (1100012, 110001, 11001, 20, 1191)",
             "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, NUMERO_NOTA_ENTRADA, SERIE) "
             "SELECT 7, N.CODIGO_EMPRESA, F.ID_ENTIDADE, N.NUMERO_NOTA, N.SERIE FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F "
             "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 110001 AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (7701, '7701', 'SAL GROSSO SACO 25 KG', 11001)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (77, 7, 7701, 195, 1191)",
         })
        db.exec(QString::fromUtf8(sql));
    // Number and series are read from the note because the expected message quotes them.
    const QVariantList nota = db.rows(QStringLiteral("SELECT NUMERO_NOTA, SERIE FROM ZELTA_MAT.NOTA_ENTRADA "
                                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).value(0);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        dialogs
            .expectMatch(QStringLiteral("^O Almoxarifado: 1190 - INSUMOS está Divergente do Almoxarifado 1191 - EMBALAGENS Informado "
                                        "nos Itens da Nota: %1 Série: %2 Emitida Dia: .+ Por Favor, Verifique o Almoxarifado!$")
                             .arg(nota.value(0).toString(), nota.value(1).toString()),
                         ui::mrOk)
            .type(ui::mtError);
        // Called directly, without going through a save. The error is shown first and Abort thrown
        // after it, so the dialog is queued beforehand.
        EXPECT_THROW(f.ValidaNotaAlmoxarifado(), Abort);
        dialogs.verify();
        // Received where the item says: nothing to tell.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 1190"));
        // The note's second salt row moves too, so the reception and both salt rows agree on 1190.
        // The same window then passes the check without being reopened.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 1190 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100012"));
        EXPECT_TRUE(f.ValidaNotaAlmoxarifado());
        d.Q_Item_Entrada.cancel();
        f.close();
    });
}

// The distribution page lists the item's shares with what is distributed and
// what remains of the item's value less its share of the note's discount.
TEST_F(ItemAplicacaoDireta, TheDistributionListsTheSharesAndWhatRemains) {
    // A value of 4375 makes the remainders easy to follow; the flag is needed for the distribution
    // page to be visible.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1, VALOR_MERCADORIA = 4375 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                .arg(kItem));
    distribuicao(9001, 11001);
    distribuicao(9002, 11002); // another item's
    // descontoNota is put into the SQL as it stands and so takes a decimal point; aDistribuir is
    // compared with the label and takes the display format. 4375 - 1458.37 = 2916.63 without a
    // discount, and 2916.63 - 87.50 = 2829.13 with it: the whole discount falls on this item.
    const struct {
        const char* caso;
        const char* descontoNota;
        const char* aDistribuir;
    } casos[] = {{"no note discount", "0", "2.916,63"}, {"the note's discount", "87.50", "2.829,13"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(QString::fromLatin1(c.descontoNota))
                    .arg(kNota));
        modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            ASSERT_TRUE(f.TabSheet2->tabVisible());
            // The note has two shares, but 9002 belongs to material 11002 and is not listed.
            ASSERT_EQ(f.Q_Objeto_Custo_Empenho.recordCount(), 1);
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("CHARQUEADA"));
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("INSUMOS DA SALGA"));
            EXPECT_EQ(f.lblValorDistribuido->text(), QStringLiteral("1.458,37"));
            EXPECT_EQ(f.lblADistribuir->text(), QString::fromLatin1(c.aDistribuir));
            // No fuel, no service orders: their columns stay hidden.
            for (ui::GridColumn* col : f.grdObjetoCusto->columns())
                if (col->fieldName() == u"KM_ATUAL" || col->fieldName() == u"NUM_OS_SERVICO") {
                    EXPECT_FALSE(col->visible());
                }
            // "Adiciona" opens the share editor on a new share worth what remains.
            runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(
                [&](TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& p) {
                    // The new share is a row in the item window's own query, so the state and the
                    // proposed value are checked on f and not on the editor p.
                    EXPECT_EQ(f.Q_Objeto_Custo_Empenho.state(), db::State::Insert);
                    // Formatted the way the label shows it, so one expected text serves for both
                    // the label and the proposed value.
                    EXPECT_EQ(core::formatFloat(QStringLiteral(",0.00"), f.Q_Objeto_Custo_Empenho.fieldByName("VALOR").asDecimal()),
                              QString::fromLatin1(c.aDistribuir));
                    // Drops the proposed share before the editor closes. The next round, and the
                    // deletion below, then find just the share 9001 on the page.
                    f.Q_Objeto_Custo_Empenho.cancel();
                    p.close();
                });
            f.b_add_obj_custo_empenho->click();
            runner.verify();
            d.Q_Item_Entrada.cancel();
            f.close();
        });
    }
    // Deleting asks first; with no share left the material may change again.
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // Brings the distribution page to the front, so that it is the one in the saved picture.
        f.PageControl1->setActivePage(f.TabSheet2);
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/incoming-item-distribution.png")));
        dialogs.expectMatch(QStringLiteral("excluir"), ui::mrNo);
        f.b_exc_obj_custo_empenho->click();
        dialogs.verify();
        // Answering No leaves 9001 in the table, next to the other item's 9002.
        EXPECT_EQ(distribuicoes(), 2);
        dialogs.expectMatch(QStringLiteral("excluir"), ui::mrYes);
        f.b_exc_obj_custo_empenho->click();
        dialogs.verify();
        EXPECT_TRUE(f.Q_Objeto_Custo_Empenho.isEmpty());
        // The material can be changed again because no share is tied to it any more.
        EXPECT_TRUE(f.DBEdit1->isEnabled());
        d.Q_Item_Entrada.cancel();
        f.close();
    });
    // The deletion outlives the cancelled item edit, unlike the one caused by switching the box
    // off, which waits for the save. The share left is 9002.
    EXPECT_EQ(distribuicoes(), 1);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's port handling: a direct-application service whose value is shared
// whole between its two shares.
TEST_F(ItemNotaEntradaDemo, ThePortHandlingServiceIsAppliedDirectlyAndFullyShared) {
    // Uses the demo's note 117501 with the scripts listed here, and none of the materials or
    // shares that ItemAplicacaoDireta sets up.
    modificaItem(117501, {"13_titulos_pagar_distribuicao.sql", "24_itens_entrada.sql", "75_notas_entrada_invoices.sql"},
                 [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
                     EXPECT_TRUE(f.cbAplicacaoDireta->isChecked());
                     EXPECT_TRUE(f.TabSheet2->tabVisible());
                     EXPECT_EQ(f.Q_Objeto_Custo_Empenho.recordCount(), 2);
                     // The two shares add up to 3187.46, the item's whole value, so nothing is
                     // left to distribute and the other label reads 0,00.
                     EXPECT_EQ(f.lblValorDistribuido->text(), QStringLiteral("3.187,46"));
                     EXPECT_EQ(f.lblADistribuir->text(), QStringLiteral("0,00"));
                     d.Q_Item_Entrada.cancel();
                     f.close();
                 });
}

} // namespace
} // namespace zelta::test
