// What adding payable titles checks first and leaves behind: items whose
// cost-object lines miss their value hold the titles back, and the note's
// document, issuer and dates lock while the note has items or titles.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

namespace zelta::test {
namespace {

// The vacuum-bags note (110002): bags 11002 for 8.400,00 and boxes 11003 for
// 4.440,00, both in the packaging warehouse.
class RateioTitulos : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        restaura();
    }
    void restaura() {
        for (const char* sql : {
                 "DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                 "UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_ALMOXARIFADO = 1111, APLICACAO_DIRETA = 0, VALOR_FRETE = 0, "
                 "DESPESAS_ACESSORIAS = 0, DESCONTO_NOTA = 0, VALOR_TOTAL = QUANTIDADE * VALOR_UNITARIO WHERE "
                 "SEQUENCIAL_NOTA_ENTRADA = 110002",
             })
            db.exec(QString::fromUtf8(sql));
    }
    void linha(int material, double valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR) "
                               "VALUES (ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL, 110002, %1, 1111, 1, %2)")
                    .arg(material)
                    .arg(valor, 0, 'f', 3));
    }
};

TEST_F(RateioTitulos, ItemsWhoseCostLinesMissTheirValueAreNamed) {
    const char* const kPrefixo = "Existem os itens (";
    const char* const kSufixo =
        ") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!";
    const struct {
        const char* caso;
        int categoria;      // the category's cost-object flag
        const char* ajuste; // further item or note changes, or null
        QList<QPair<int, double>> linhas;
        const char* divergentes; // null: accepted
    } casos[] = {
        {"no spread asked, no lines", 0, nullptr, {}, nullptr},
        {"both spread to the cent", 1, nullptr, {{11002, 5000}, {11002, 3400}, {11003, 4440}}, nullptr},
        {"one cent short on the bags", 1, nullptr, {{11002, 8399.99}, {11003, 4440}}, "11002"},
        {"nothing spread yet", 1, nullptr, {}, "11002,11003"},
        {"boxes bought for direct use",
         0,
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022",
         {{11002, 1}},
         "11003"},
        {"less than half a cent off is the same to the cent",
         1,
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 8400.004 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021",
         {{11002, 8400}, {11003, 4440}},
         nullptr},
        {"an item without value never matches",
         1,
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100022",
         {{11002, 8400}},
         "11003"},
        {"net of the note's discount, with freight and expenses",
         1,
         "BEGIN UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = 110002; "
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 65.42, VALOR_FRETE = 30, DESPESAS_ACESSORIAS = 4.58 "
         "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100021; END;",
         {{11002, 8369.16}, {11003, 4440}},
         nullptr},
    };
    for (const auto& c : casos) {
        restaura();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = %1 WHERE "
                               "CODIGO_CATEGORIA = 1101")
                    .arg(c.categoria));
        if (c.ajuste) db.exec(QString::fromUtf8(c.ajuste));
        for (const auto& [material, valor] : c.linhas) linha(material, valor);
        altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            d.Q_Item_Entrada.last();
            if (c.divergentes) {
                dialogs.expect(QString::fromUtf8(kPrefixo) + QString::fromUtf8(c.divergentes) +
                               QString::fromUtf8(kSufixo));
                EXPECT_THROW(d.verificaDivergenciaRateioItem(), Abort) << c.caso;
            } else {
                EXPECT_NO_THROW(d.verificaDivergenciaRateioItem()) << c.caso;
            }
            dialogs.verify();
            EXPECT_EQ(d.Q_Item_Entrada.recNo(), 1) << c.caso << ": the items go back to the first";
        });
    }
}

TEST_F(RateioTitulos, ADivergentItemHoldsTheTitlesBackBeforeAnythingIsSaved) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                       "CODIGO_CATEGORIA = 1101"));
    linha(11002, 8400);
    altera(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("OBSERVACOES").setAsString(QStringLiteral("não gravar"));
        dialogs.expect(QString::fromUtf8(
            "Existem os itens (11003) com divergência de rateio de custo. Necessário ajustar antes de "
            "adicionar os títulos a pagar!"));
        EXPECT_THROW(d.b_add_vencimentoClick(d.b_add_vencimento), Abort);
        dialogs.verify();
        runner.verify();
        EXPECT_TRUE(d.flag.isEmpty()) << "the add stopped at its first step";
    });
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110002")), 0);
    EXPECT_NE(
        db.value(QStringLiteral(
                     "SELECT NVL(OBSERVACOES, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"))
            .toString(),
        QStringLiteral("não gravar"));
}

// The salt note (110001) and its payables setup, for the header lock.
class CabecalhoTravado : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar.sql"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 1105 WHERE "
                           "CODIGO_CATEGORIA = 1101"));
    }
    // Which of the header's document and issuer fields the clerk may still change.
    static QStringList livres(TF_Nota_Entrada_Detalhe_Novo& d) {
        QStringList l;
        for (QWidget* w :
             {static_cast<QWidget*>(d.DBEdit4), static_cast<QWidget*>(d.DBEdit25), static_cast<QWidget*>(d.DBEdit30),
              static_cast<QWidget*>(d.DBEdit1), static_cast<QWidget*>(d.DBEdtCNPJPessoa),
              static_cast<QWidget*>(d.DBEdit2), static_cast<QWidget*>(d.DBEdit3)})
            if (w->isEnabled()) l << w->objectName();
        for (ui::DBDateEdit* data : {d.DBDateEdit1, d.dbDataEmissao})
            if (data->isEnabled() && !data->isReadOnly()) l << data->objectName();
        return l;
    }
};

TEST_F(CabecalhoTravado, ItemsOrTitlesLockTheDocumentAndIssuer) {
    // With its item the note shows its document fixed (the dates stay shown, read-only).
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_EQ(livres(d), QStringList()) << "locked when shown";
        EXPECT_TRUE(d.DBDateEdit1->isReadOnly());
        EXPECT_TRUE(d.dbDataEmissao->isReadOnly());
    });

    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    const QStringList semNumero{QStringLiteral("DBEdit25"), QStringLiteral("DBEdit30"),
                                QStringLiteral("DBEdit1"),  QStringLiteral("DBEdtCNPJPessoa"),
                                QStringLiteral("DBEdit2"),  QStringLiteral("DBEdit3")};
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The number follows the category, which a saved note no longer changes.
        EXPECT_FALSE(d.DBEdit28->isEnabled());
        EXPECT_EQ(livres(d).mid(0, semNumero.size()), semNumero) << "free without items or titles";

        // The first title locks them...
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& f) {
            f.MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL")
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
            f.DBDateEdit2Exit();
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_add_vencimentoClick(d.b_add_vencimento);
        runner.verify();
        ASSERT_EQ(d.Q_Titulo_Pagar.rowCount(), 1);
        EXPECT_EQ(livres(d), QStringList()) << "locked by the title";
        EXPECT_FALSE(d.DBDateEdit1->isEnabled());
        guardaImagem(d, QStringLiteral("nota_entrada_cabecalho_travado.png"));

        // ...and removing it frees them again.
        d.b_exclui_vencimento->setEnabled(true);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_TRUE(d.Q_Titulo_Pagar.isEmpty());
        QStringList esperados = semNumero;
        esperados << QStringLiteral("DBDateEdit1") << QStringLiteral("dbDataEmissao");
        EXPECT_EQ(livres(d), esperados) << "free once the last title went";
    });
}

} // namespace
} // namespace zelta::test
