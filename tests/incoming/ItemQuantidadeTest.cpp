// The item's purchase quantity and unit: the stock quantity through the
// unit's purchase factor, the unit combo of the material's conversion units,
// and a stock quantity the clerk typed himself.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

namespace zelta::test {
namespace {

class ItemQuantidade : public ItemNotaEntrada {
protected:
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // The salt comes in bags of 25 kg (the fixture's), boxes of 2 kg, or loose by the kilo
        // (its stock unit); bales have no factor set up.
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('FD', 'FARDO')",
                 "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
                 "VALUES (11001, 'CX', 2)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Chooses the unit in the combo as the clerk does.
    static void escolheUnidade(Item& f, const char* unidade) {
        ui::DBLookupComboBox& c = *f.DBLookupComboBox1;
        for (int i = 0; i < c.count(); ++i)
            if (f.Q_Unidade.atRow(i, [&] { return f.Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(); }) ==
                QLatin1String(unidade)) {
                c.setFocus();
                emit c.activated(i);
                return;
            }
        ADD_FAILURE() << "unit not offered: " << unidade;
    }
};

TEST_F(ItemQuantidade, TheStockQuantityIsThePurchaseQuantityTimesTheUnitsFactor) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            digita(f, f.DBEdit1, 11001);
            // The combo offers the material's conversion units, by code.
            QStringList unidades;
            for (int i = 0; i < f.Q_Unidade.rowCount(); ++i)
                unidades << f.Q_Unidade.atRow(i, [&] { return f.Q_Unidade.fieldByName("DESCRICAO").asString(); });
            EXPECT_EQ(unidades, (QStringList{QStringLiteral("CAIXA"), QStringLiteral("SACO")}));
            EXPECT_EQ(f.DBLookupComboBox1->count(), 2);
            const struct {
                const char* unidade;
                bool combo; // chosen in the combo, else the unit is the row's and the quantity is left
                const char* quantidade;
                const char* estoque;
            } casos[] = {
                {"CX", false, "10", "20"},    // 10 boxes of 2 kg
                {"SC", true, "10", "250"},    // choosing the unit works it out at once
                {"SC", false, "2.5", "62.5"}, // not rounded
                {"KG", false, "7.125", "7.125"}, // the stock unit itself
                {"FD", false, "10", "10"},    // a unit without a factor counts one for one
                {"CX", true, "10", "20"},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.unidade) + " " + c.quantidade);
                if (c.combo) {
                    escolheUnidade(f, c.unidade);
                } else {
                    it.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QString::fromLatin1(c.unidade));
                    f.DBEdit13->setFocus();
                    digita(f, f.DBEdit13, core::Decimal::parse(QString::fromLatin1(c.quantidade)).toVariant());
                }
                EXPECT_EQ(it.fieldByName("QUANTIDADE_UND").asDecimal().toString(), QString::fromLatin1(c.estoque));
            }
            digita(f, f.edtValorUnitarioItem, core::Decimal::parse(QStringLiteral("7.37")).toVariant());
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
    });
    const QList<QVariantList> itens = itensGravados(110001);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(render({itens[0]}).section(QLatin1Char('|'), 0, 3), QStringLiteral("11001|10|20|73.7"));
}

TEST_F(ItemQuantidade, AStockQuantityTypedByTheClerkIsLeftAsTyped) {
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            digita(f, f.DBEdit1, 11001);
            it.fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("SC"));
            f.vCalculaQtdeEstoque = false;
            it.fieldByName("QUANTIDADE_UND").setAsDecimal(core::Decimal::parse(QStringLiteral("243.8")));
            f.DBEdit13->setFocus();
            digita(f, f.DBEdit13, 10);
            EXPECT_EQ(it.fieldByName("QUANTIDADE_UND").asDecimal().toString(), QStringLiteral("243.8"));
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
    });
    EXPECT_EQ(render({itensGravados(110001)[0]}).section(QLatin1Char('|'), 0, 2), QStringLiteral("11001|10|243.8"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// A note that asks for occurrence reports locks the quantity and prices once a
// report is linked to it; a removed report does not count.
TEST_F(ItemQuantidade, ALinkedOccurrenceReportLocksTheQuantityAndPrices) {
    const struct {
        const char* caso;
        double solicita;
        const char* operacao; // of the note's report; nullptr for none
        bool trava;
    } casos[] = {
        {"no report", 1, nullptr, false},
        {"removed report", 1, "R", false},
        {"linked report", 1, "D", true},
        {"the note asks for none", 0, "D", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 9101"));
        if (c.operacao)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, "
                                   "SEQUENCIAL_NOTA_ENTRADA, OPERACAO) VALUES (9101, 'A', 110001, '%1')")
                        .arg(QString::fromLatin1(c.operacao)));
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.FsolicitarBoletimOcorrencia = c.solicita;
            // The window opens on the purchase quantity, whose entering runs the lock.
            if (c.trava)
                dialogs.expect(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
                                              "Ocorrencia vinculado na Nota de Entrada "))
                    .type(ui::mtWarning);
            runner.expectForm<Item>([&](Item& f) {
                dialogs.verify();
                for (QWidget* e : {static_cast<QWidget*>(f.DBEdit13), static_cast<QWidget*>(f.edtValorUnitarioItem),
                                   static_cast<QWidget*>(f.edtValorMercadoria)})
                    EXPECT_EQ(e->isEnabled(), !c.trava) << e->objectName().toStdString();
                d.Q_Item_Entrada.cancel();
                f.close();
            });
            d.b_modifica_item->click();
            runner.verify();
        });
    }
}

} // namespace
} // namespace zelta::test
