// The earlier item form's asset lookups (category, brand, model, place and
// the asset an item is added to), the item's asset data kept by its save,
// the tab's save of a new item, the reception's warehouse check shared by
// both item forms, and the demo notes of the item's lower tabs.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/AlmoxarifadoRecepcao.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;

constexpr int kTransferencia = 9107003;  // the demo forklift's note
constexpr int kEmpilhadeira = 9107031;

class BemItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, {"59_notas_entrada_antigas_categorias.sql", "95_notas_entrada_antigas_bens_importacao.sql"});
    }
    // The note's first item in the item form, as the items tab's change
    // button opens it; whatever `acao` leaves unsaved is discarded.
    void noItem(int nota, const std::function<void(Detalhe&, Item&)>& acao) {
        altera(nota, [&](Detalhe& d) {
            runner.expectForm<Item>([&](Item& item) {
                acao(d, item);
                if (!item.isVisible()) return;
                if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                item.Cancela();
                item.close();
            });
            d.DBGrid3->clearSelection();
            ui::performClick(d.b_modifica_item);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
    }
    // Answers the next search with the row whose `coluna` is `valor` (OK),
    // or cancels it when `valor` is null; `oferecidos` takes the `coluna` of every row offered.
    void responde(const QString& coluna, const QVariant& valor, QStringList* oferecidos = nullptr) {
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [=](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                if (oferecidos) *oferecidos << p.Query.fieldByName(coluna).asString();
            if (valor.isNull()) {
                click(dlg, QStringLiteral("B_Cancela"));
                return;
            }
            ASSERT_TRUE(p.Query.locate(coluna, valor)) << coluna.toStdString();
            click(dlg, QStringLiteral("B_OK"));
        });
    }
    static QStringList campos(db::Query& i, const QStringList& nomes) {
        QStringList v;
        for (const QString& n : nomes) v << i.fieldByName(n).asString();
        return v;
    }
};

// Each search of the asset tab: a cancelled one leaves the row as it was;
// the chosen row's code goes into the item and its exit fills the rest.
// The model search offers only the brand's models, the place search the
// places of the item's location rows' cost objects or of none, and the
// aggregate search no written-off asset.
TEST_F(BemItemNotaEntradaAntiga, EachAssetSearchWritesItsChoiceAndACancelledOneChangesNothing) {
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
          "VALUES (9107071, 'VEÍCULOS DE CARGA', 1, 25)",
          "INSERT INTO ZELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (9107073, 'OFICINA DA FROTA', 8581)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) "
          "VALUES (9107090, 3190, 11, 'EMPILHADEIRA ELÉTRICA BAIXADA', DATE '2025-11-28')"})
        db.exec(QString::fromUtf8(sql));
    struct Caso {
        const char* nome;
        ui::SpeedButton* Item::*botao;
        const char* coluna;  // of the search's rows
        QVariant escolha;
        QStringList campos;  // of the item row
        QStringList esperados;
        const char* oculto;  // a row the search must not offer
    };
    const Caso casos[] = {
        {"marca", &Item::B_Marca, "Código", QStringLiteral("TOY"),
         {QStringLiteral("CODIGO_MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"), QStringLiteral("DESC_MARCA_BEM")},
         {QStringLiteral("TOY"), QStringLiteral("9107002"), QStringLiteral("TOYOTA")}, nullptr},
        {"modelo", &Item::SpeedButton4, "Código", QStringLiteral("8FGU25"),
         {QStringLiteral("CODIGO_MODELO_BEM"), QStringLiteral("ID_MODELO_BEM"), QStringLiteral("DESC_MODELO_BEM")},
         {QStringLiteral("8FGU25"), QStringLiteral("9107003"), QStringLiteral("8FGU25 2,5 T GLP")}, "H50FT"},
        {"categoria", &Item::SpeedButton3, "Categoria", 9107071,
         {QStringLiteral("ID_CATEGORIA_BEM"), QStringLiteral("DESC_CATEGORIA"), QStringLiteral("VIDA_UTIL_BEM")},
         {QStringLiteral("9107071"), QStringLiteral("VEÍCULOS DE CARGA"), QStringLiteral("4")}, nullptr},
        {"local", &Item::SpeedButton5, "Código", 9107002,
         {QStringLiteral("ID_LOCAL_BEM"), QStringLiteral("DESC_LOCAL")},
         {QStringLiteral("9107002"), QStringLiteral("PÁTIO DE MANOBRAS")}, "9107073"},
        {"agregado", &Item::SpeedButton9, "Código", 3141,
         {QStringLiteral("CODIGO_AGREGADO"), QStringLiteral("ID_AGREGADO"), QStringLiteral("DESC_AGREGADO")},
         {QStringLiteral("3141"), QStringLiteral("9107041"), QStringLiteral("CAVALO MECÂNICO SCANIA R450 - BCV8H21")}, "3190"},
    };
    noItem(kTransferencia, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            const QStringList antes = campos(i, c.campos);
            responde(QString::fromUtf8(c.coluna), QVariant());
            ui::performClick(item.*c.botao);
            runner.verify();
            EXPECT_EQ(campos(i, c.campos), antes);
            QStringList oferecidos;
            responde(QString::fromUtf8(c.coluna), c.escolha, &oferecidos);
            ui::performClick(item.*c.botao);
            runner.verify();
            EXPECT_EQ(campos(i, c.campos), c.esperados);
            if (c.oculto) {
                EXPECT_FALSE(oferecidos.contains(QString::fromUtf8(c.oculto))) << oferecidos.join(QLatin1Char(' ')).toStdString();
            }
        }
        // The place of no cost object and the dock of the item's location row were both offered.
        QStringList locais;
        responde(QStringLiteral("Código"), QVariant(), &locais);
        ui::performClick(item.SpeedButton5);
        runner.verify();
        EXPECT_EQ(locais, (QStringList{QStringLiteral("9107001"), QStringLiteral("9107002")}));
        i.cancel();
    });
}

// Typed codes: an unknown brand clears its id and description, a cleared
// brand code keeps them; a model is found only within the item's brand and
// not at all without one; an aggregate typed by hand may be written off, a
// cleared one clears, an unknown one changes nothing; the place shows its name.
TEST_F(BemItemNotaEntradaAntiga, TypedCodesAreLookedUpOnExit) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) "
                           "VALUES (9107090, 3190, 11, 'EMPILHADEIRA ELÉTRICA BAIXADA', DATE '2025-11-28')"));
    noItem(kTransferencia, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        const QStringList marca{QStringLiteral("ID_MARCA_BEM"), QStringLiteral("DESC_MARCA_BEM")};
        const QStringList modelo{QStringLiteral("ID_MODELO_BEM"), QStringLiteral("DESC_MODELO_BEM")};
        const QStringList agregado{QStringLiteral("ID_AGREGADO"), QStringLiteral("DESC_AGREGADO")};
        EXPECT_EQ(campos(i, marca), (QStringList{QStringLiteral("9107001"), QStringLiteral("HYSTER")}));
        i.fieldByName("CODIGO_MARCA_BEM").clear();
        item.DBEdit25Exit(item.DBEdit25);
        EXPECT_EQ(campos(i, marca), (QStringList{QStringLiteral("9107001"), QStringLiteral("HYSTER")}));
        // Another brand's model is not this brand's.
        i.fieldByName("CODIGO_MODELO_BEM").setAsString(QStringLiteral("8FGU25"));
        item.DBEdit24Exit(item.DBEdit24);
        EXPECT_EQ(campos(i, modelo), (QStringList{QString(), QString()}));
        i.fieldByName("CODIGO_MODELO_BEM").setAsString(QStringLiteral("H70FT"));
        item.DBEdit24Exit(item.DBEdit24);
        EXPECT_EQ(campos(i, modelo), (QStringList{QStringLiteral("9107002"), QStringLiteral("H70FT 3,2 T GLP")}));
        i.fieldByName("CODIGO_MARCA_BEM").setAsString(QStringLiteral("XYZ"));
        item.DBEdit25Exit(item.DBEdit25);
        EXPECT_EQ(campos(i, marca), (QStringList{QString(), QString()}));
        // Without a brand no model is resolved, and the search says why.
        i.fieldByName("CODIGO_MODELO_BEM").setAsString(QStringLiteral("H50FT"));
        item.DBEdit24Exit(item.DBEdit24);
        EXPECT_EQ(campos(i, modelo), (QStringList{QStringLiteral("9107002"), QStringLiteral("H70FT 3,2 T GLP")}));
        dialogs.expect(QStringLiteral("Informe primeiro a Marca do bem.")).type(ui::mtInformation);
        ui::performClick(item.SpeedButton4);
        dialogs.verify();

        i.fieldByName("CODIGO_AGREGADO").setAsInteger(3190);
        item.DBEdit35Exit(item.DBEdit35);
        EXPECT_EQ(campos(i, agregado), (QStringList{QStringLiteral("9107090"), QStringLiteral("EMPILHADEIRA ELÉTRICA BAIXADA")}));
        i.fieldByName("CODIGO_AGREGADO").setAsInteger(9999);
        item.DBEdit35Exit(item.DBEdit35);
        EXPECT_EQ(campos(i, agregado), (QStringList{QStringLiteral("9107090"), QStringLiteral("EMPILHADEIRA ELÉTRICA BAIXADA")}));
        i.fieldByName("CODIGO_AGREGADO").clear();
        item.DBEdit35Exit(item.DBEdit35);
        EXPECT_EQ(campos(i, agregado), (QStringList{QString(), QString()}));

        i.fieldByName("ID_LOCAL_BEM").setAsInteger(9107002);
        item.DBEdit28Exit(item.DBEdit28);
        EXPECT_EQ(i.fieldByName("DESC_LOCAL").asString(), QStringLiteral("PÁTIO DE MANOBRAS"));
        i.cancel();
    });
}

// The asset data typed on the tab is stored with the item, and read back
// with its descriptions when the item is opened again.
TEST_F(BemItemNotaEntradaAntiga, TheItemsAssetDataIsStoredWithTheItem) {
    noItem(kTransferencia, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        i.fieldByName("CODIGO_MARCA_BEM").setAsString(QStringLiteral("TOY"));
        item.DBEdit25Exit(item.DBEdit25);
        i.fieldByName("CODIGO_MODELO_BEM").setAsString(QStringLiteral("8FGU25"));
        item.DBEdit24Exit(item.DBEdit24);
        i.fieldByName("ID_LOCAL_BEM").setAsInteger(9107002);
        i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("EMPILHADEIRA A GÁS TOYOTA 8FGU25 2,5 T"));
        i.fieldByName("RESPONSAVEL_BEM").setAsString(QStringLiteral("Líder do pátio"));
        item.GravaItemPatrimonio();
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_MARCA_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, ID_MODELO_BEM, ID_LOCAL_BEM, "
                                            "DESCRICAO_BEM, RESPONSAVEL_BEM, CODIGO_BEM_INICIAL, ID_CATEGORIA_BEM, "
                                            "NUMERO_PARCELA_CIAP_BEM FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                                 .arg(kEmpilhadeira))),
              QStringLiteral("TOY|9107002|8FGU25|9107003|9107002|EMPILHADEIRA A GÁS TOYOTA 8FGU25 2,5 T|Líder do pátio|3131|9107001|12"));
    noItem(kTransferencia, [&](Detalhe& d, Item&) {
        db::Query& i = d.Q_Item_Entrada;
        EXPECT_EQ(campos(i, {QStringLiteral("DESC_MARCA_BEM"), QStringLiteral("DESC_MODELO_BEM"), QStringLiteral("DESC_LOCAL")}),
                  (QStringList{QStringLiteral("TOYOTA"), QStringLiteral("8FGU25 2,5 T GLP"), QStringLiteral("PÁTIO DE MANOBRAS")}));
    });
}

// The note's physical reception against the item's warehouse, for the demo
// scales (material 59001 in warehouse 1101 of note 50987, series 1): only a
// reception of this note, of the supplier and of the item's material, that
// took it only into another warehouse, stops the clerk.
TEST_F(BemItemNotaEntradaAntiga, TheReceptionMustHaveTakenTheMaterialIntoTheItemsWarehouse) {
    const QString entidade = valor(QStringLiteral("SELECT ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101")).toString();
    for (const char* sql :
         {"INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
          "VALUES (9107091, '9107091', 'BALANÇA DE PLATAFORMA 300 KG', 59001)",
          "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
          "VALUES (9107092, '9107092', 'SAL GROSSO SACO 25 KG', 11001)"})
        db.exec(QString::fromUtf8(sql));
    struct Recebido {
        int numero;
        bool doFornecedor;
        int produto;
        int almoxarifado;
    };
    struct Caso {
        const char* nome;
        QList<Recebido> recebidos;
        bool recusa;
    };
    const Caso casos[] = {
        {"sem recepção", {}, false},
        {"no almoxarifado do item", {{50987, true, 9107091, 1101}}, false},
        {"em outro almoxarifado", {{50987, true, 9107091, 1102}}, true},
        {"outro material em outro almoxarifado", {{50987, true, 9107092, 1102}}, false},
        {"recepção de outra nota", {{50988, true, 9107091, 1102}}, false},
        {"recepção de outro fornecedor", {{50987, false, 9107091, 1102}}, false},
        {"parte no almoxarifado do item", {{50987, true, 9107091, 1102}, {50987, true, 9107091, 1101}}, false},
    };
    noItem(305901, [&](Detalhe& d, Item& item) {
        db::Query& cab = d.Cabecalho();
        db::Query& it = d.Q_Item_Entrada;
        const item::ItemRecepcao recepcao{cab.fieldByName("CODIGO_EMPRESA").value(), cab.fieldByName("NOTA_ENTRADA").value(),
                                          cab.fieldByName("SERIE").value(), cab.fieldByName("CODIGO_FORNECEDOR").value(),
                                          it.fieldByName("CODIGO_MATERIAL").value(), it.fieldByName("CODIGO_ALMOXARIFADO").value()};
        // The item's warehouse as the form shows it.
        const auto valida = [&] {
            item::ValidaAlmoxarifadoRecepcao(DataBaseName(), recepcao, item.DBEdit11->text(),
                                             it.fieldByName("NOME_ALMOXARIFADO").asString());
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO WHERE ID_ITEM_RECEPCAO_PRODUTO BETWEEN 9107080 AND 9107089"));
            db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO BETWEEN 9107080 AND 9107089"));
            int id = 9107080;
            for (const Recebido& r : c.recebidos) {
                db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, "
                                       "NUMERO_NOTA_ENTRADA, SERIE, DATA_RECEPCAO) VALUES (%1, 11, %2, %3, '1', TRUNC(SYSDATE) - 2)")
                            .arg(id)
                            .arg(r.doFornecedor ? entidade : QStringLiteral("18301"))
                            .arg(r.numero));
                db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                                       "SEQUENCIAL_PRODUTO, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (%1, %1, %2, 2, %3)")
                            .arg(id)
                            .arg(r.produto)
                            .arg(r.almoxarifado));
                ++id;
            }
            if (c.recusa) {
                dialogs
                    .expectMatch(QStringLiteral("^O Almoxarifado: 1101 - ALMOXARIFADO CENTRAL UMUARAMA está Divergente do "
                                                "Almoxarifado 1102 - EMBALAGENS UMUARAMA Informado nos Itens da Nota: 50987 "
                                                "Série: 1 Emitida Dia: .+ Por Favor, Verifique o Almoxarifado!$"))
                    .type(ui::mtError);
                EXPECT_THROW(valida(), Abort);
            } else {
                EXPECT_NO_THROW(valida());
            }
            dialogs.verify();
        }
    });
}

// Entering the asset tab stores a new item that has no asset data yet, and
// leaves it in edit; one with a description typed is left unsaved.
TEST_F(BemItemNotaEntradaAntiga, EnteringTheAssetTabStoresANewItemWithoutAssetData) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
    const QString novos = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                         "AND CODIGO_MATERIAL = 11003");
    for (const bool comDescricao : {true, false}) {
        SCOPED_TRACE(comDescricao);
        altera(300001, [&](Detalhe& d) {
            runner.expectForm<Item>([&](Item& item) {
                db::Query& i = d.Q_Item_Entrada;
                ASSERT_EQ(i.state(), db::State::Insert);
                i.fieldByName("CODIGO_MATERIAL").setAsInteger(11003);
                i.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1102);
                i.fieldByName("VALOR_TOTAL").setAsFloat(180);
                i.fieldByName("QUANTIDADE_CONVERSAO").setAsInteger(10);
                i.fieldByName("QUANTIDADE_UND").setAsInteger(10);
                i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(2);
                i.fieldByName("CODIGO_TIPO_CREDITO").setAsInteger(101);
                i.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("03"));
                if (comDescricao) i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("CAIXAS PARA O ARQUIVO"));
                item.TabSheet1Enter(item.TabSheet1);
                EXPECT_EQ(i.state(), comDescricao ? db::State::Insert : db::State::Edit);
                EXPECT_EQ(valor(novos).toInt(), comDescricao ? 0 : 1);
                i.cancel();
                item.close();
            });
            ui::performClick(d.b_add_item);
        });
    }
}

// A transfer's chosen number of CIAP instalments survives the form's show
// (its 12 instalments then pass the check); only the clerk's own tick of
// "Gerar CIAP" clears it for a new choice.
TEST_F(BemItemNotaEntradaAntiga, ATransfersInstalmentCountSurvivesTheShow) {
    noItem(kTransferencia, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        EXPECT_EQ(i.fieldByName("NUMERO_PARCELA_CIAP_BEM").asInteger(), 12);
        EXPECT_TRUE(item.validaSomaParcelaCIAPBem());
        if (i.state() == db::State::Browse) i.edit();
        ASSERT_TRUE(item.cbGerarCIAP->isChecked());
        item.cbGerarCIAPClick(item.cbGerarCIAP);
        EXPECT_TRUE(i.fieldByName("NUMERO_PARCELA_CIAP_BEM").isNull());
        i.cancel();
    });
}

// The demo notes of the item's lower tabs open in the item form with their
// rows: the import with its declaration and addition, the seasoning's lots,
// the forklift's asset data with its 12 CIAP instalments (the pictures keep
// the asset tab's pages), and the diesel shared over two trucks with litres
// and odometer.
TEST_F(BemItemNotaEntradaAntiga, TheDemoNotesOfTheLowerTabsOpenInTheItemForm) {
    noItem(9107001, [&](Detalhe& d, Item& item) {
        EXPECT_TRUE(item.TS_Importacao->tabVisible());
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("UF_DESEMBARACO_DESCRICAO").asString(), QStringLiteral("Paraná"));
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("RAZAO_FORNECEDOR_EXPORTADOR").asString(), QStringLiteral("Tripería Oriental S.A."));
        item.PageControl1->setCurrentWidget(item.TS_Importacao);
        EXPECT_EQ(item.Q_Adicao.recordCount(), 1);
    });
    noItem(9107002, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.TabLoteValidade->tabVisible());
        showActive(item);
        item.PageControl1->setCurrentWidget(item.TabLoteValidade);
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 2);
    });
    noItem(kTransferencia, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        EXPECT_EQ(item.vOperacaoControlePatrimonial, QLatin1Char('T'));
        ASSERT_TRUE(item.TabSheet1->tabVisible());
        EXPECT_EQ(campos(i, {QStringLiteral("DESC_CATEGORIA"), QStringLiteral("DESC_MARCA_BEM"), QStringLiteral("DESC_MODELO_BEM"),
                             QStringLiteral("DESC_LOCAL")}),
                  (QStringList{QStringLiteral("EMPILHADEIRAS E VEÍCULOS INDUSTRIAIS"), QStringLiteral("HYSTER"),
                               QStringLiteral("H50FT 2,5 T GLP"), QStringLiteral("DOCA DE EXPEDIÇÃO 2")}));
        EXPECT_TRUE(item.validaSomaParcelaCIAPBem());
        item.PageControl1->setCurrentWidget(item.TabSheet1);
        item.pcPatrimonio->setCurrentWidget(item.tsBemGeral);
        salvaImagem(item, QStringLiteral("nota_entrada_antiga_item_patrimonio_transferencia.png"));
        item.pcPatrimonio->setCurrentWidget(item.tsLocalizacao);
        salvaImagem(item, QStringLiteral("nota_entrada_antiga_item_patrimonio_localizacao.png"));
    });
    noItem(9107004, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.TabSheet2->tabVisible());
        item.PageControl1->setCurrentWidget(item.TabSheet2);
        item.TabSheet2Show(item.TabSheet2);
        EXPECT_TRUE(item.MaterialFamiliaCombustivel());
        EXPECT_TRUE(item.DBGridCusto->column(QStringLiteral("colQtdeCombustivel"))->visible());
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 2);
    });
}

} // namespace
} // namespace zelta::test
