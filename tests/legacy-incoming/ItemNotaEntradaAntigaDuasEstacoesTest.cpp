// The earlier family's item window with a second clerk, on a session of his
// own, on the same database file: what the item writes by hand over rows it
// read is refused when the other clerk changed them meanwhile.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"

#include "frame/U_Erro.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Despesa.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;

class ItemNotaEntradaAntigaDuasEstacoes : private ArquivoCompartilhado, public NotaEntradaAntigaTest {
protected:
    ItemNotaEntradaAntigaDuasEstacoes() : NotaEntradaAntigaTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// The salt supplier's trip expense 9901 is offered to note 300001's item.
// While clerk A has the list open, clerk B's item takes the expense, or its
// expense is deleted: A's choice is refused, no split row is made, and B's
// link stays.
TEST_F(ItemNotaEntradaAntigaDuasEstacoes, ATripExpenseAnotherItemTookMeanwhileIsNotTakenAgain) {
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = 1101",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5781, 'FROTA PESADA', 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_CONTA_CONTABIL) VALUES (8801, 'COMBUSTÍVEIS', 33101)"})
        db.exec(QString::fromUtf8(sql));
    const struct {
        const char* caso;
        const char* outro; // what B writes while A's list is open
        const QString& mensagem;
        const char* ligada; // the expense's split row afterwards (none: the expense is gone)
    } casos[] = {
        {"taken by B's item",
         "UPDATE ZELTA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = 770001 WHERE ID_CTE_VIAGEM_DESPESA = 9901",
         db::UpdateSQL::kRegistroAlterado, "770001"},
        {"deleted by B", "DELETE FROM ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 9901",
         db::UpdateSQL::kRegistroExcluido, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 9901"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_EMPRESA, "
                               "CODIGO_FORNECEDOR, DATA_DESPESA, DESCRICAO, DESPESA_VALOR, QUANTIDADE, CODIGO_CONTA_CONTABIL, "
                               "CODIGO_OBJETO_CUSTO) VALUES (9901, 77, 11, 11101, DATE '2026-12-14', "
                               "'DIESEL S10 - POSTO TRÊS LAGOAS', 1287.43, 214.57, 33101, 5781)"));
        noPrimeiroItem(300001, {}, [&](Detalhe&, Item& item) {
            runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Despesa>([&](TF_Nota_Entrada_Detalhe_Item_Despesa& dlg) {
                ASSERT_EQ(dlg.Q_ViagemDespesa.recordCount(), 1);
                dlg.grdDespesas->selectRow(0);
                outro->execute(QString::fromUtf8(c.outro));
                runner.expectForm<TF_Erro>([&](TF_Erro& e) {
                    EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
                    e.close();
                });
                ui::performClick(dlg.btnGrava);
                dlg.close();
            });
            item.btnDespesaClick(item.b_despesa);
            runner.verify();
            EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 0);
        });
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                          "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toInt(),
                  0);
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM ZELTA_FIS.CTE_VIAGEM_DESPESA "
                                                "WHERE ID_CTE_VIAGEM_DESPESA = 9901"))),
                  QString::fromUtf8(c.ligada));
    }
}

// The demo forklift's item (note 9107003) carries asset 3131 of its own. While
// clerk A has the item open, clerk B renames the asset, or the depreciation
// run adds to it: the rename refuses A's save with nothing written; the run's
// column is not A's to write, so A's save goes through and keeps it.
TEST_F(ItemNotaEntradaAntigaDuasEstacoes, TheItemsSaveRewritesItsAssetOnlyOverWhatItRead) {
    carregaDemo(db, {"59_notas_entrada_antigas_categorias.sql", "95_notas_entrada_antigas_bens_importacao.sql"});
    const QString bem = QStringLiteral("SELECT DESCRICAO, VALOR_DEPRECIACAO_ACUMULADA FROM ZELTA_FIS.BEM WHERE ID_BEM = 9107031");
    const QString item = QStringLiteral("SELECT DESCRICAO_BEM FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 9107031");
    const QString lido = render(db.rows(item));
    const struct {
        const char* caso;
        const char* outro;
        bool recusa;
        const char* bem; // the asset afterwards
    } casos[] = {
        {"B renamed the asset", "UPDATE ZELTA_FIS.BEM SET DESCRICAO = 'EMPILHADEIRA HYSTER (REFORMADA)' WHERE ID_BEM = 9107031", true,
         "EMPILHADEIRA HYSTER (REFORMADA)|"},
        {"the depreciation run", "UPDATE ZELTA_FIS.BEM SET VALOR_DEPRECIACAO_ACUMULADA = 2860.6 WHERE ID_BEM = 9107031", false,
         "EMPILHADEIRA A GÁS HYSTER H50FT 2,5 T REVISADA|2860.6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        noPrimeiroItem(9107003, {}, [&](Detalhe& d, Item& it) {
            db::Query& i = d.Q_Item_Entrada;
            i.edit();
            i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("EMPILHADEIRA A GÁS HYSTER H50FT 2,5 T REVISADA"));
            outro->execute(QString::fromUtf8(c.outro));
            if (c.recusa)
                runner.expectForm<TF_Erro>([](TF_Erro& e) {
                    EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                    e.close();
                });
            ui::performClick(it.B_Grava);
            runner.verify();
            dialogs.verify();
        });
        QString esperado = QString::fromUtf8(c.bem);
        if (esperado.endsWith(u'|')) esperado += render(db.rows(bem)).section(u'|', 1);
        EXPECT_EQ(render(db.rows(bem)), esperado);
        EXPECT_EQ(render(db.rows(item)),
                  c.recusa ? lido : QStringLiteral("EMPILHADEIRA A GÁS HYSTER H50FT 2,5 T REVISADA"));
    }
}

} // namespace
} // namespace zelta::test
