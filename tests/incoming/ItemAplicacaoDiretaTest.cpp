// The item's direct application: products never, services always, a
// material by its own setting unless bought on an order; distributions hold
// the box, and switching it off deletes them only with the item's save.
#include "tests/incoming/ItemNotaEntradaFixture.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

constexpr int kNota = 110001;
constexpr int kItem = 1100011;

class ItemAplicacaoDireta : public ItemNotaEntrada {
protected:
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        for (const char* sql : {
                 // A product the plant resells, and gloves applied directly by default.
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA, SITUACAO) "
                 "VALUES (11095, 'CHARQUE TRASEIRO 5 KG', 'P', 'KG', 'D')",
                 "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA, SITUACAO, "
                 "APLICACAO_DIRETA) VALUES (11096, 'LUVA NITRÍLICA', 'M', 'KG', 'D', 1)",
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11095, 1190, '1')",
                 "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11096, 1190, '1')",
                 "UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1190 WHERE CODIGO_MATERIAL IN (11095, 11096)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    void distribuicao(int id, int material) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, %2, %3, 1190, 320, "
                               "1458.37)")
                    .arg(id)
                    .arg(kNota)
                    .arg(material));
    }
    int distribuicoes() {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(kNota))
            .toInt();
    }
    // "Modifica" on the salt item, `acao` on its window.
    void modifica(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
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
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            EXPECT_FALSE(f.cbAplicacaoDireta->isEnabled());
            // Gloves set up for direct application, bought without an order: fixed on.
            it.fieldByName("APLICACAO_DIRETA").setAsInteger(0);
            digita(f, f.DBEdit1, 11096);
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
            EXPECT_FALSE(f.cbAplicacaoDireta->isEnabled());
            // The salt is not: the clerk may choose.
            it.fieldByName("APLICACAO_DIRETA").setAsInteger(0);
            digita(f, f.DBEdit1, 11001);
            EXPECT_TRUE(f.cbAplicacaoDireta->isEnabled());
            EXPECT_EQ(it.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemAplicacaoDireta, GlovesBoughtOnAnApprovedOrderAreLeftToTheClerk) {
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
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_COMPRA SET APROVADO = 1 WHERE ID_ITEM_COMPRA = 8801"));
            EXPECT_TRUE(f.ExisteOrdemCompraMaterial(11096, kNota));
            EXPECT_FALSE(f.ExisteOrdemCompraMaterial(11096, 110002));
            digita(f, f.DBEdit1, 11096);
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("APLICACAO_DIRETA").asInteger(), 0);
            EXPECT_TRUE(f.cbAplicacaoDireta->isEnabled());
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemAplicacaoDireta, DistributionsHoldTheBox) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(kItem));
    distribuicao(9001, 11001);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        dialogs.expect(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                                      "relacionadas !"),
                       ui::mrOk)
            .type(ui::mtError);
        f.cbAplicacaoDireta->click();
        dialogs.verify();
        EXPECT_TRUE(f.cbAplicacaoDireta->isChecked());
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("APLICACAO_DIRETA").asInteger(), 1);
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
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "discarded");
        modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            f.Novo = true;
            f.cbAplicacaoDireta->click();
            f.Novo = false;
            EXPECT_FALSE(f.cbAplicacaoDireta->isChecked());
            EXPECT_FALSE(f.TabSheet2->tabVisible());
            EXPECT_FALSE(f.DBMemo1->isEnabled());
            EXPECT_EQ(distribuicoes(), 2);
            if (grava) {
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible());
            } else {
                d.Q_Item_Entrada.cancel();
                f.close();
            }
        });
        EXPECT_EQ(distribuicoes(), grava ? 1 : 2);
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT APLICACAO_DIRETA FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1").arg(kItem))
                  .toInt(),
              0);
}

// The item's warehouse against the goods reception's: the note holds the salt
// twice, received into the packaging store, and this item says the supplies'.
TEST_F(ItemAplicacaoDireta, TheReceptionsWarehouseMustBeTheItems) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
             "CODIGO_ALMOXARIFADO) VALUES (1100012, 110001, 11001, 20, 1191)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, QUANTIDADE, "
             "CODIGO_ALMOXARIFADO) VALUES (77, 7, 195, 1191)",
         })
        db.exec(QString::fromUtf8(sql));
    const QVariantList nota = db.rows(QStringLiteral("SELECT NUMERO_NOTA, SERIE FROM ZELTA_MAT.NOTA_ENTRADA "
                                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).value(0);
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        dialogs
            .expectMatch(QStringLiteral("^O Almoxarifado: 1190 - INSUMOS está Divergente do Almoxarifado 1191 - EMBALAGENS Informado "
                                        "nos Itens da Nota: %1 Série: %2 Emitida Dia: .+ Por Favor, Verifique o Almoxarifado!$")
                             .arg(nota.value(0).toString(), nota.value(1).toString()),
                         ui::mrOk)
            .type(ui::mtError);
        EXPECT_THROW(f.ValidaNotaAlmoxarifado(), Abort);
        dialogs.verify();
        // Received where the item says: nothing to tell.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_RECEPCAO_PRODUTO SET CODIGO_ALMOXARIFADO = 1190"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 1190 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100012"));
        EXPECT_TRUE(f.ValidaNotaAlmoxarifado());
        d.Q_Item_Entrada.cancel();
        f.close();
    });
}

} // namespace
} // namespace zelta::test
