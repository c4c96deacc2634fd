// The item window's asset page: what it shows by the category's asset
// operation, the depreciation rules, the CIAP instalments and their check,
// the assets' locations at closing and the assets made on saving; also the
// name a returned material takes and the import window's cost recomputation.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/U_Erro.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// Runs the item window's asset page against a database prepared beforehand. Most tests set the
// category's operation and the item's columns by SQL, open demo item 1100011 through altera, act
// on the window in a callback and read the tables back with consulta. Preparation comes before
// altera, because the window loads the item as it opens. Dialogs and nested forms are announced
// before the action that raises them, and altera then verifies that the announced dialogs came.
// The demo tests use modificaItem instead, and one fixture adds a second database session to test
// colliding saves.
const char* const kSemParcelas = "As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba Patrimônio!";
const char* const kQuantidadeParcelas =
    "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \rPor favor, verifique na aba CIAP dentro da aba "
    "Patrimônio!";
// Asked on leaving or saving while the units placed by cost object differ from the quantity
// bought. Tests expect it where that page shows and the sums differ, and its absence where they
// agree or the page is hidden.
const char* const kSomaLocalizacao =
    "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a quantidade Compra do Item da Nota! "
    "Deseja continuar?";
// The full text, for a test that requires the question; sai matches the same text by pattern and
// lets it be absent.
const char* const kDadosAlterados = "Dados alterados. Deseja gravar o registro?";

class ItemPatrimonio : public ItemNotaEntrada {
protected:
    using ItemNotaEntrada::ItemNotaEntrada;
    // The base set-up loads the demo notes first, since the UPDATE needs item 1100011 to exist.
    // The item starts as 3 units at 1500, goods worth 4500, with no CIAP. The three categories
    // cover a fixed rate (71), a rate left at zero for the clerk (72) and no depreciation (73).
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 3, QUANTIDADE_CONVERSAO = 3, QUANTIDADE = 3, UNIDADE_ENTRADA = 'KG', "
                 "CODIGO_UNIDADE_MEDIDA = 'KG', VALOR_UNITARIO_ITEM = 1500, VALOR_MERCADORIA = 4500, GERAR_CIAP_BEM = 0, "
                 "VALOR_BASE_CIAP_BEM = 0, NUMERO_PARCELA_CIAP_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
                 "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, VIDA_UTIL) "
                 "VALUES (71, 'MAQUINAS E EQUIPAMENTOS', 1, 10, 10)",
                 "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
                 "VALUES (72, 'FERRAMENTAS', 1, 0)",
                 "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO) VALUES (73, 'TERRENOS', 0)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (810, 'DESOSSA', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (820, 'EXPEDICAO', 1)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The demo note's category controls assets with `operacao`.
    void operacao(const char* op) {
        // Switches asset control on along with the operation. A test that wants no control resets
        // CONTROLE_PATRIMONIAL itself.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = :O "
                               "WHERE CODIGO_CATEGORIA = 1101"),
                params({{"O", QString::fromLatin1(op)}}));
    }
    // Changes the demo item 1100011 in its window.
    void altera(std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> acao) {
        // Two handlers are nested: the item window's is registered inside the detail window's,
        // because the click on b_modifica_item opens it from there. Both windows are closed again
        // when this call returns, so the tests read the final database state after it.
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
        });
        // Fails the test if a dialog announced inside the callback never appeared.
        dialogs.verify();
    }
    // Leaves without saving (asked only when the test changed the item since
    // it showed); `localizacao`: the page of locations by cost object shows
    // and no unit is placed, so the clerk is asked first.
    void sai(Item& f, bool localizacao = false) {
        // Announced before the exit, which raises it. Because altera verifies the dialogs, passing
        // true also asserts that the question is asked.
        if (localizacao) dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
        // A standing answer instead of an expectation, since whether the question comes depends on
        // what the test changed. Answering No discards the item's pending edit; the rows that
        // buttons wrote before stay.
        dialogs.answerAlways(QStringLiteral("^Dados alterados\\. Deseja gravar o registro\\?$"), ui::mrNo);
        f.B_SairClick(nullptr);
        EXPECT_FALSE(f.isVisible());
    }
    // Inserts instalments 1 to `quantas`, all with the same value. The ids start at 9001 on each
    // call, so a test that calls it again deletes the earlier rows first.
    void parcelas(int quantas, double valor) {
        for (int n = 1; n <= quantas; ++n)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, "
                                   "NUMERO_PARCELA, VALOR) VALUES (:I, 1100011, :N, :V)"),
                    params({{"I", 9000 + n}, {"N", n}, {"V", valor}}));
    }
    // Gives a result set as one text: columns are joined by "|", rows by ";", and a null reads
    // NULL, as in "7001|810;7002|NULL".
    QString consulta(const char* sql) { return render(db.rows(QString::fromUtf8(sql))); }
};

TEST_F(ItemPatrimonio, ThePageFollowsTheCategorysAssetOperation) {
    // Operations "A" and "T" describe new assets, with an initial code, registry, CIAP and cost
    // object pages. "R" points to an existing asset and has a single cost object instead. The two
    // "A" rows differ just in quantity: the aggregate page shows for 1 unit and not for 3, while
    // "T" with 1 unit does not show it.
    const struct {
        const char* operacao;
        bool pagina, codigoInicial, registro, ciap, objetoCusto, objetoCustoUnico, agregado;
        double quantidade;
    } casos[] = {
        {"", false, false, false, false, false, false, false, 3},
        {"A", true, true, true, true, true, false, false, 3},
        {"A", true, true, true, true, true, false, true, 1},
        {"T", true, true, true, true, true, false, false, 1},
        {"R", true, false, false, false, false, true, false, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operacao) + " " + std::to_string(c.quantidade));
        // The empty operation stands for a category without asset control, so it switches the
        // control off and leaves the operation column alone.
        if (*c.operacao)
            operacao(c.operacao);
        else
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 0 WHERE CODIGO_CATEGORIA = 1101"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = :Q WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                params({{"Q", c.quantidade}}));
        // The window is opened afresh for each case, since the pages are compared as they stand on
        // opening.
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            EXPECT_EQ(f.TabSheet1->tabVisible(), c.pagina);
            EXPECT_EQ(f.vOperacaoControlePatrimonial, QString::fromLatin1(c.operacao));
            // With the asset page hidden, the inner controls are not checked.
            if (c.pagina) {
                // isVisibleTo asks whether the edit would show if its page did; isVisible would be
                // false for an edit on a page that is not the current one.
                EXPECT_EQ(f.edtCodigoBemInicial->isVisibleTo(f.TabSheet1), c.codigoInicial);
                // The two code edits exclude each other: either an initial code for new assets or
                // the code of an existing one.
                EXPECT_EQ(f.edtCodigoBem->isVisibleTo(f.TabSheet1), !c.codigoInicial);
                // The description can be typed for new assets, while for operation "R" it comes
                // from the chosen asset.
                EXPECT_EQ(f.edtDescricaoBem->isReadOnly(), !c.codigoInicial);
                EXPECT_EQ(f.tsSeriePlaca->tabVisible(), c.registro);
                EXPECT_EQ(f.tsCIAP->tabVisible(), c.ciap);
                EXPECT_EQ(f.TabSheet9->tabVisible(), c.objetoCusto);
                EXPECT_TRUE(f.tsGeral->tabVisible());
                EXPECT_EQ(f.pnObjetoCustoBem->isVisibleTo(f.tsGeral), c.objetoCustoUnico);
                EXPECT_EQ(f.TabSheet7->tabVisible(), c.agregado);
                EXPECT_TRUE(f.tsLocalizacao->tabVisible());
                EXPECT_TRUE(f.tsComplemento->tabVisible());
            }
            // No location row exists, so 0 units are placed against 3 or 1 bought, and the
            // question comes exactly where the cost object page shows.
            sai(f, c.objetoCusto);
        });
    }
}

TEST_F(ItemPatrimonio, TheAssetCategoryAndRateGiveTheUsefulLife) {
    operacao("T");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // Reads the dataset at the moment of the call, so the same lambda serves before and after
        // each typed value.
        const auto campo = [&it](const char* c) { return it.fieldByName(c).asFloat(); };
        // A category with its own rate fixes the rate and the life.
        digita(f, f.edtCategoriaBem, 71);
        EXPECT_TRUE(f.tsDepreciacao->tabVisible());
        EXPECT_DOUBLE_EQ(campo("TAXA_DEPRECIACAO_BEM"), 10);
        EXPECT_DOUBLE_EQ(campo("VIDA_UTIL_BEM"), 10);
        // Category 71 brings its own rate of 10, which the clerk may not change.
        EXPECT_FALSE(f.edtTaxaDepreciacao->isEnabled());
        EXPECT_EQ(it.fieldByName("DESC_CATEGORIA").asString(), QStringLiteral("MAQUINAS E EQUIPAMENTOS"));
        // Without one the clerk types the rate: 20 % a year lasts 5 years, 0 % none.
        digita(f, f.edtCategoriaBem, 72);
        EXPECT_TRUE(f.edtTaxaDepreciacao->isEnabled());
        // The life is 100 divided by the yearly rate: 100 / 20 = 5 and 100 / 12.5 = 8. A rate of 0
        // gives a life of 0 and no division; it stands between the other two so that a life left
        // over from the rate before would be noticed.
        for (const auto& [taxa, vida] : {std::pair{20.0, 5.0}, std::pair{0.0, 0.0}, std::pair{12.5, 8.0}}) {
            digita(f, f.edtTaxaDepreciacao, taxa);
            EXPECT_DOUBLE_EQ(campo("VIDA_UTIL_BEM"), vida) << taxa;
        }
        // A category that does not depreciate hides the page.
        digita(f, f.edtCategoriaBem, 73);
        EXPECT_FALSE(f.tsDepreciacao->tabVisible());
        EXPECT_EQ(it.fieldByName("CALCULAR_DEPRECIACAO").asInteger(), 0);
        // Operation "T" shows the cost object page and no unit was placed, so the location
        // question is due.
        sai(f, true);
    });
}

TEST_F(ItemPatrimonio, TheDepreciationBaseIsTheCostLessTheCiapCredit) {
    operacao("A");
    // 999 is chosen to disagree with the formula: 1500 less the credit of 120 would be 1380. If
    // the base were worked out again without cause, the first check would see 1380. Credits,
    // freight and the other charges are zeroed to keep them out of the cost.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_BASE_DEPRECIACAO_BEM = 999, VALOR_BASE_CIAP_BEM = 120, "
                           "VALOR_UNITARIO = 1500, CREDITA_ICMS = 0, CREDITA_IPI = 0, CREDITA_PIS = 0, CREDITA_COFINS = 0, "
                           "VALOR_IPI = 0, VALOR_FRETE = 0, VALOR_ICMS_ST = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // Nothing it comes from changed: a base already there stays.
        f.Base_Depreciacao_Bem();
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_BASE_DEPRECIACAO_BEM").asFloat(), 999);
        // A new price moves the cost, and the base follows it less the CIAP credit.
        digita(f, f.edtValorUnitarioItem, 1600);
        // The new cost is read back instead of being fixed here. The next check proves that it
        // moved from 1500, and the last one that the base is that cost less 120; a cost of 1600
        // would give 1480.
        const double custo = it.fieldByName("VALOR_UNITARIO").asFloat();
        EXPECT_GT(custo, 1500);
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_BASE_DEPRECIACAO_BEM").asFloat(), custo - 120);
        sai(f, true);
    });
}

TEST_F(ItemPatrimonio, TheCiapCheckComparesTheInstalmentsWithTheItem) {
    operacao("A");
    // The credit of 480 in 48 instalments makes 10.00 the one equal value that adds up.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1, VALOR_BASE_CIAP_BEM = 480, NUMERO_PARCELA_CIAP_BEM = 48 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // The cases follow the order of the checks. 47 rows of 10 also miss the sum (470), yet the
    // message is the one about the number, so the count is compared before the sum. 48 rows of
    // 10.01 pass the count and fail at 480.48 against 480.00.
    const struct {
        const char* nome;
        int quantas;
        double valor;
        QString mensagem;
    } casos[] = {
        {"no instalments", 0, 0, QString::fromUtf8(kSemParcelas)},
        {"one short", 47, 10, QString::fromUtf8(kQuantidadeParcelas)},
        {"a sum that differs", 48, 10.01,
         QStringLiteral("A Soma das parcelas do CIAP (R$ 480,48) não confere com o valor do Crédito (R$ 480,00). \rPor favor, verifique "
                        "os valores na aba CIAP dentro da aba Patrimônio!")},
        {"all there", 48, 10, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the rows of the case before, whose ids parcelas is about to use again.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        parcelas(c.quantas, c.valor);
        // The instalments are in the table before the window opens, so this test checks stored
        // rows and not rows the window generated.
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            EXPECT_EQ(f.cbNumeroParcelaCiap->currentText(), QStringLiteral("48"));
            if (!c.mensagem.isEmpty()) {
                // The window does not close on instalments that disagree.
                dialogs.expect(c.mensagem, ui::mrOk);
                // Called directly and not through sai, since here the window must refuse to close.
                f.B_SairClick(nullptr);
                EXPECT_TRUE(f.isVisible());
                dialogs.expect(c.mensagem, ui::mrOk);
                // The same check is called on its own: it shows the message again and reports the
                // refusal by returning false.
                EXPECT_FALSE(f.validaSomaParcelaCIAPBem());
                // Unticked, the credit is not checked.
                f.MainTable->fieldByName("GERAR_CIAP_BEM").setAsInteger(0);
            }
            // In the failing cases this passes because the credit was unticked just above,
            // although the rows still disagree; in the last case the tick is on and the 48 rows
            // really match.
            EXPECT_TRUE(f.validaSomaParcelaCIAPBem());
            sai(f, true);
        });
    }
}

TEST_F(ItemPatrimonio, GeneratingInstalmentsSplitsTheCreditByMonth) {
    operacao("A");
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // The entry date is read from the note, so the expected months follow the demo data and no
    // date is fixed in the test.
    const QDate entrada = db.rows(QStringLiteral("SELECT DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
                              .value(0)
                              .value(0)
                              .toDate();
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // No number, no credit, or a credit not below the unit price, makes no instalments.
        dialogs.expect(QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"), ui::mrOk);
        // The set-up left the number of instalments null and the credit at 0. The number is asked
        // for first, so one mistake is mended at a time and the next refusal is reached.
        f.b_gerar_parcelas->click();
        it.fieldByName("NUMERO_PARCELA_CIAP_BEM").setAsInteger(48);
        dialogs.expect(QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"), ui::mrOk);
        f.b_gerar_parcelas->click();
        // Equal to the unit price on purpose: 1500 against 1500 is refused, so the credit must be
        // strictly below it.
        digita(f, f.edtValorBaseCiap, 1500);
        dialogs.expect(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP 1.500,00 (Aba Patrimônio) deve ser menor que o valor "
                                      "unitário do item 1.500,00"),
                       ui::mrOk);
        f.b_gerar_parcelas->click();
        // None of the three refusals may leave rows behind.
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"), QStringLiteral("0"));
        // 480.00 over the 48 months of operation "A".
        digita(f, f.edtValorBaseCiap, 480);
        EXPECT_EQ(it.fieldByName("NUMERO_PARCELA_CIAP_BEM").asInteger(), 48);
        // Typing the credit also sets the original value to the same 480.
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asFloat(), 480);
        f.b_gerar_parcelas->click();
        // 480 / 48 = 10.00 for each instalment.
        EXPECT_EQ(f.edtValorParcela->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f.Q_CiapBem.recordCount(), 48);
        f.Q_CiapBem.first();
        // The first instalment falls in the entry month itself, not in the month after.
        EXPECT_EQ(f.Q_CiapBem.fieldByName("ANO").asString(), entrada.toString(QStringLiteral("yyyy")));
        EXPECT_EQ(f.Q_CiapBem.fieldByName("MES").asString(), entrada.toString(QStringLiteral("MM")));
        f.Q_CiapBem.last();
        // The 48th instalment is 47 months after the first: with an entry in March, the last one
        // falls in February. Just the month is compared, so the day that addMonths may shorten
        // does not matter.
        EXPECT_EQ(f.Q_CiapBem.fieldByName("MES").asString(), entrada.addMonths(47).toString(QStringLiteral("MM")));
        // Smallest and largest value are read along with the sum, because uneven instalments could
        // add up to 480 as well.
        EXPECT_EQ(consulta("SELECT COUNT(*), SUM(VALOR), MIN(VALOR), MAX(VALOR) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                  QStringLiteral("48|480|10|10"));
        // The item was written with its credit on the way.
        EXPECT_EQ(consulta("SELECT VALOR_BASE_CIAP_BEM, NUMERO_PARCELA_CIAP_BEM FROM ZELTA_MAT.ITEM_ENTRADA WHERE "
                           "SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                  QStringLiteral("480|48"));
        EXPECT_TRUE(f.validaSomaParcelaCIAPBem());
        // Unticking the box drops the instalments and the credit.
        f.cbGerarCiap->click();
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"), QStringLiteral("0"));
        // Read from the table while the window is still open: the cleared credit is written at
        // once and does not wait for a save, so leaving with No afterwards would not bring it
        // back.
        EXPECT_EQ(consulta("SELECT GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, NUMERO_PARCELA_CIAP_BEM FROM "
                           "ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                  QStringLiteral("0|0|0|0"));
        // Without the tick there is nothing to generate, so the button is hidden as well.
        EXPECT_FALSE(f.b_gerar_parcelas->isVisibleTo(f.tsCIAP));
        sai(f, true);
    });
}

TEST_F(ItemPatrimonio, TheTemporaryOperationChoosesTheInstalmentsAndNeedsTheOriginalValue) {
    operacao("T");
    // Ten instalments are fewer than 48, which makes the original value compulsory; it is left at
    // 0 to provoke the first refusal.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1, VALOR_BASE_CIAP_BEM = 300, NUMERO_PARCELA_CIAP_BEM = 10, "
                           "VALOR_ORIGINAL_CIAP_BEM = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // 10 × 30 = 300 agrees with the credit, so the instalment check does not get in the way of the
    // checks on the original value.
    parcelas(10, 30);
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // The stored number stands, although the box's set-up emptied it.
        EXPECT_EQ(it.fieldByName("NUMERO_PARCELA_CIAP_BEM").asInteger(), 10);
        EXPECT_TRUE(f.cbNumeroParcelaCiap->isVisibleTo(f.tsCIAP));
        f.cbNumeroParcelaCiap->setCurrentText(QStringLiteral("10"));
        // The change and exit handlers are called directly after the text is set, to run the steps
        // of a clerk's choice: the change shows 300 / 10 = 30,00 and the exit opens the original
        // value.
        f.cbNumeroParcelaCiapChange();
        EXPECT_EQ(f.edtValorParcela->text(), QStringLiteral("30,00"));
        f.cbNumeroParcelaCiapExit(nullptr);
        EXPECT_TRUE(f.edtValorOriginalCiap->isEnabled());
        // Saving asks for an original value above the credit while there are fewer than 48 instalments.
        dialogs.expect(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"), ui::mrOk);
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        // Equal to the credit: 300 against 300 is refused, since the original value has to be
        // greater.
        it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").setAsFloat(300);
        dialogs.expect(QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas "
                                      "é menor que 48. Por Favor Verifique!"),
                       ui::mrOk);
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        // The refusal also resets the field to 0, so the clerk has to enter the value again.
        EXPECT_DOUBLE_EQ(it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asFloat(), 0);
        it.fieldByName("VALOR_ORIGINAL_CIAP_BEM").setAsFloat(3600);
        // Once the CIAP data is accepted, the save goes on to the location question; Yes lets it
        // finish and close the window.
        dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(consulta("SELECT VALOR_BASE_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, NUMERO_PARCELA_CIAP_BEM FROM ZELTA_MAT.ITEM_ENTRADA "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
              QStringLiteral("300|3600|10"));
}

TEST_F(ItemPatrimonio, ClosingHandsTheLocationsCostObjectsToTheAssets) {
    operacao("A");
    // Three assets for the three units bought, ids 7001 to 7003, all tied to the item.
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO) "
                               "VALUES (:I, :C, 10, 1100011, 'SERRA FITA')"),
                params({{"I", 7001 + i}, {"C", 501 + i}}));
    // An asset that belongs to no item, there to show that the handing out leaves it alone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (7100, 400, 10, 'OUTRO')"));
    const auto localizacao = [&](int id, int objeto, double quantidade) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, "
                               "QUANTIDADE) VALUES (:I, 1100011, :O, :Q)"),
                params({{"I", id}, {"O", objeto}, {"Q", quantidade}}));
    };
    // One unit is placed on 810 while three were bought, so the sums differ and the question
    // comes.
    localizacao(1, 810, 1);
    // Two of three units placed: the clerk is asked, and No keeps the window open with nothing handed out.
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        EXPECT_EQ(f.Q_Localizacao_Bem.recordCount(), 1);
        dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrNo);
        // Called directly and not through sai, because after No the window has to stay open.
        f.B_SairClick(nullptr);
        EXPECT_TRUE(f.isVisible());
        // COUNT over the column skips nulls, so 0 means that no asset has a cost object yet.
        EXPECT_EQ(consulta("SELECT COUNT(CODIGO_OBJETO_CUSTO) FROM ZELTA_FIS.BEM"), QStringLiteral("0"));
        dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
        sai(f);
    });
    // Each location row serves as many assets as its quantity, in id order: the single unit on 810
    // goes to 7001, and the two assets beyond the placed units stay null.
    EXPECT_EQ(consulta("SELECT ID_BEM, CODIGO_OBJETO_CUSTO FROM ZELTA_FIS.BEM ORDER BY ID_BEM"),
              QStringLiteral("7001|810;7002|NULL;7003|NULL;7100|NULL"));
    // All three placed: no question, the assets take the rows in order.
    localizacao(2, 820, 2);
    // sai is told to expect no question, so this also checks that matching sums close without one.
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) { sai(f); });
    EXPECT_EQ(consulta("SELECT ID_BEM, CODIGO_OBJETO_CUSTO FROM ZELTA_FIS.BEM ORDER BY ID_BEM"),
              QStringLiteral("7001|810;7002|820;7003|820;7100|NULL"));
}

TEST_F(ItemPatrimonio, LocationRowsAreAddedWithTheirCostObjectAndDeletedOnConfirmation) {
    operacao("A");
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        f.b_adiciona_localizacao->click();
        db::Query& l = f.Q_Localizacao_Bem;
        // Asserted, since setting fields below needs the new row that the button should have
        // opened.
        ASSERT_EQ(l.state(), db::State::Insert);
        l.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(999);
        l.fieldByName("QUANTIDADE").setAsFloat(3);
        dialogs.expect(QStringLiteral("Objeto de Custo não existe!"), ui::mrOk);
        // The cost object is checked when the row is posted. The Abort leaves the row in insert
        // state, so the code can be corrected and the same row posted again.
        EXPECT_THROW(l.post(), Abort);
        l.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(820);
        l.post();
        // The description is looked up from the code; the test never sets it.
        EXPECT_EQ(l.fieldByName("DESCRICAO").asString(), QStringLiteral("EXPEDICAO"));
        EXPECT_EQ(consulta("SELECT SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, QUANTIDADE FROM ZELTA_FIS.LOCALIZACAO_BEM"),
                  QStringLiteral("1100011|820|3"));
        // After No the row is still there, or the second click would have nothing to ask about;
        // after Yes the table is empty.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        f.b_exclui_localizacao->click();
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        f.b_exclui_localizacao->click();
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_FIS.LOCALIZACAO_BEM"), QStringLiteral("0"));
        // Both changes saved the item on the way: only the units left unplaced are asked about.
        dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
        // sai is avoided here on purpose: it would answer the question about changed data if that
        // came, and this test requires that it does not.
        f.B_SairClick(nullptr);
        EXPECT_FALSE(f.isVisible());
    });
}

TEST_F(ItemPatrimonio, SavingAnAssetItemMakesItsRegistryRowsAndMovesATakenCodeOn) {
    operacao("A");
    // Code 400 belongs to another company at first; the test later moves this asset to company 10
    // to turn the same code into a real conflict.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (7100, 400, 11, 'OUTRO')"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // No asset data: nothing is made.
        EXPECT_TRUE(f.GerarBem());
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM"), QStringLiteral("0"));
        // The first free code is proposed on entering the code.
        f.CodigoBemInicialEnter(nullptr);
        // One above the 400 in use, although that asset is another company's: the proposal looks
        // at the codes of both.
        EXPECT_EQ(it.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 401);
        it.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("SERRA FITA"));
        // A code of another company's asset passes the exit, but counts as taken when the assets are made.
        it.fieldByName("CODIGO_BEM_INICIAL").setAsInteger(400);
        f.CodigoBemInicialExit(nullptr);
        f.codBemNew = QStringLiteral("400");
        // 400 is taken, so the item's code moves to 401 and one asset is made per unit bought:
        // 401, 402 and 403, all for company 10.
        EXPECT_TRUE(f.GerarBem());
        EXPECT_EQ(it.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 401);
        EXPECT_EQ(consulta("SELECT CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO FROM ZELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011 "
                           "ORDER BY CODIGO_BEM"),
                  QStringLiteral("401|10|SERRA FITA;402|10|SERRA FITA;403|10|SERRA FITA"));
        EXPECT_EQ(f.Q_SeriePlaca.recordCount(), 3);
        // Counting ID_BEM and not rows shows that each of the three registry rows is tied to an
        // asset.
        EXPECT_EQ(consulta("SELECT COUNT(ID_BEM) FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                  QStringLiteral("3"));
        // A code the company already uses on another asset is refused at once.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.BEM SET CODIGO_EMPRESA = 10 WHERE ID_BEM = 7100"));
        it.fieldByName("CODIGO_BEM_INICIAL").setAsInteger(400);
        dialogs.expect(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"), ui::mrOk);
        // With the other asset now in company 10, the exit itself refuses the code by message and
        // Abort, where before it let the same code pass.
        EXPECT_THROW(f.CodigoBemInicialExit(nullptr), Abort);
        // Put back to the item's own first asset, so the save below finds the asset it has to
        // update.
        it.fieldByName("CODIGO_BEM_INICIAL").setAsInteger(401);
        // Saving the changed item carries its data to the asset with its initial code.
        it.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("SERRA FITA INOX"));
        dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    // The new description reaches just the asset with the initial code: 401 changes, while 402 and
    // 403 keep the name they were made with. The unit price of 1500 stands on all three.
    EXPECT_EQ(consulta("SELECT CODIGO_BEM, DESCRICAO, VALOR_AQUISICAO FROM ZELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011 "
                       "ORDER BY CODIGO_BEM"),
              QStringLiteral("401|SERRA FITA INOX|1500;402|SERRA FITA|1500;403|SERRA FITA|1500"));
}

TEST_F(ItemPatrimonio, ANewItemWithoutAssetDataIsWrittenOnEnteringThePage) {
    operacao("A");
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The new item has its key while still being inserted, so the test can look for the
            // row before and after it is written.
            const QVariant sequencial = it.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
            // Asks the database whether the row exists, as the dataset alone could not tell a
            // written item from a pending one.
            const auto gravado = [&] {
                return render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :S"),
                                      params({{"S", sequencial}})));
            };
            digita(f, f.DBEdit1, 11001);
            digita(f, f.DBEdit13, 2);
            digita(f, f.edtValorUnitarioItem, 800.0);
            // Goes through another page first, so that entering the asset page is a real change on
            // the second call too; the change handler is then called directly.
            const auto entraNaPagina = [&] {
                f.PageControl1->setActivePage(f.TabSheet2);
                f.PageControl1->setActivePage(f.TabSheet1);
                f.PageControl1Change(f.PageControl1);
            };
            // Asset data already typed: the item stays as it is.
            it.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("DESCARNADEIRA"));
            entraNaPagina();
            // Still in insert state and without a row: with asset data present, entering the page
            // must not write the item.
            EXPECT_EQ(it.state(), db::State::Insert);
            EXPECT_EQ(gravado(), QStringLiteral("0"));
            // None yet: the item is written, so its registry, locations and instalments have a row to hang on.
            it.fieldByName("DESCRICAO_BEM").clear();
            entraNaPagina();
            // The item was posted and is being edited again, so the clerk's further changes are
            // updates of a row that exists.
            EXPECT_EQ(it.state(), db::State::Edit);
            EXPECT_EQ(gravado(), QStringLiteral("1"));
            dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
            // Two units were bought and none placed, hence the question. The window is closed
            // here, so adiciona finds it hidden and does not close it a second time.
            f.B_SairClick(nullptr);
            EXPECT_FALSE(f.isVisible());
        });
    });
}

TEST_F(ItemPatrimonio, AnExistingAssetIsCopiedIntoTheItem) {
    operacao("R");
    // The asset holds ids for category, brand, model and place. The rows behind them must exist
    // for the copy to show their descriptions.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (31, 'MUL', 'MULTIVAC')",
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (41, 31, 'R5', 'R535')",
             "INSERT INTO ZELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (51, 'SALA DE MAQUINAS', 810)",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, "
             "NUMERO_SERIE, VIDA_UTIL, TAXA_DEPRECIACAO, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL) VALUES (7200, 612, 10, "
             "'EMBALADORA A VACUO', 71, 31, 41, 'SN-9981', 10, 10, 810, 51, 'JOSE DA SILVA')",
         })
        db.exec(QString::fromUtf8(sql));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        EXPECT_TRUE(f.edtCodigoBem->isEnabled());
        // The exit of the code edit does the copying: 612 is the asset's code, while the item
        // keeps its id, 7200.
        digita(f, f.edtCodigoBem, 612);
        // Joined into one text, so a single comparison shows which of the ten copied fields
        // differs.
        QStringList copiados;
        for (const char* c : {"ID_BEM", "DESCRICAO_BEM", "ID_MODELO_BEM", "DESC_MARCA_BEM", "DESC_MODELO_BEM", "NUMERO_SERIE_BEM",
                              "DESC_CATEGORIA", "DESC_OBJETO_CUSTO", "DESC_LOCAL", "RESPONSAVEL_BEM"})
            copiados << it.fieldByName(c).asString();
        EXPECT_EQ(copiados.join(QLatin1Char('|')),
                  QStringLiteral("7200|EMBALADORA A VACUO|41|MULTIVAC|R535|SN-9981|MAQUINAS E EQUIPAMENTOS|DESOSSA|SALA DE MAQUINAS|"
                                 "JOSE DA SILVA"));
        // Operation "R" has no page of cost object rows, so no location question is expected.
        sai(f);
    });
}

// The searches of the asset page: what each offers (its result column,
// sorted), and what the chosen row brings through the edit's exit.
TEST_F(ItemPatrimonio, EachAssetSearchOffersItsRowsAndTheChoiceRunsTheExit) {
    // Most searches have a row they must leave out: cost object 830 is inactive, asset 613 is
    // written off, model SF4 belongs to another brand, and the three places differ in their cost
    // object. A filter that was lost would show up as an extra entry in the offered list.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (31, 'MUL', "
             "'MULTIVAC')",
             "INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (32, 'GUA', "
             "'GUARANI')",
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (41, "
             "31, 'R5', 'R535')",
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (42, "
             "31, 'R7', 'R735')",
             "INSERT INTO ZELTA_FIS.MODELO_BEM (ID_MODELO_BEM, ID_MARCA_BEM, CODIGO_MODELO_BEM, DESCRICAO) VALUES (43, "
             "32, 'SF4', 'SF-400')",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (830, 'GRAXARIA', 0)",
             "INSERT INTO ZELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (51, 'SALA DE MAQUINAS', "
             "810)",
             "INSERT INTO ZELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (52, 'DOCA 2', 820)",
             "INSERT INTO ZELTA_FIS.LOCAL (ID_LOCAL, DESCRICAO) VALUES (53, 'OFICINA')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (61, 'JOSE DA SILVA')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (62, 'ANA PEREIRA')",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, ID_MARCA_BEM, ID_MODELO_BEM) "
             "VALUES (7200, 612, 10, 'EMBALADORA A VACUO', 31, 41)",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) VALUES (7201, 613, "
             "10, 'SUCATA', SYSDATE)",
             "INSERT INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, "
             "QUANTIDADE) "
             "VALUES (1, 1100011, 810, 3)",
         })
        db.exec(QString::fromUtf8(sql));
    // One row per search: the operation that shows the button, the item's state, the codes
    // offered, the one chosen, and the item's columns afterwards. A null choice means the search
    // is cancelled, as for the models when the item has no brand.
    const struct {
        const char* nome;
        const char* operacao;
        const char* itemAntes; // item columns set before the window opens
        // A pointer to member, because the window that owns the button is created anew for each
        // case and does not exist yet when the table is built.
        ui::SpeedButton* Item::*botao;
        const char* oferecidos;
        const char* escolhido;
        const char* depois; // item columns after the choice
        const char* valores;
    } casos[] = {
        {"category", "T", "", &Item::btnCategoriaBem, "71;72;73", "71",
         "ID_CATEGORIA_BEM, DESC_CATEGORIA, TAXA_DEPRECIACAO_BEM", "71|MAQUINAS E EQUIPAMENTOS|10"},
        {"brand", "T", "", &Item::btnMarcaBem, "GUA;MUL", "MUL", "ID_MARCA_BEM, DESC_MARCA_BEM", "31|MULTIVAC"},
        {"models of the item's brand only", "T", "ID_MARCA_BEM = 31", &Item::btnModeloBem, "R5;R7", "R7",
         "ID_MODELO_BEM, DESC_MODELO_BEM", "42|R735"},
        {"no brand, no models", "T", "", &Item::btnModeloBem, "", nullptr, "ID_MODELO_BEM", "NULL"},
        {"assets not written off", "R", "", &Item::btnCodigoBem, "612", "612", "ID_BEM, DESCRICAO_BEM, DESC_MARCA_BEM",
         "7200|EMBALADORA A VACUO|MULTIVAC"},
        {"active cost objects", "R", "", &Item::btnObjetoCustoBem, "810;820", "820",
         "CODIGO_OBJETO_CUSTO_BEM, DESC_OBJETO_CUSTO", "820|EXPEDICAO"},
        {"places of the single cost object or of none", "R", "CODIGO_OBJETO_CUSTO_BEM = 820", &Item::btnLocalBem,
         "52;53", "52", "ID_LOCAL_BEM, DESC_LOCAL", "52|DOCA 2"},
        {"places of the item's location rows or of none", "A", "", &Item::btnLocalBem, "51;53", "51",
         "ID_LOCAL_BEM, DESC_LOCAL", "51|SALA DE MAQUINAS"},
        {"the person answering for it, by name", "R", "", &Item::btnResponsavelBem, "ANA PEREIRA;JOSE DA SILVA",
         "ANA PEREIRA", "RESPONSAVEL_BEM", "ANA PEREIRA"},
        {"the asset it is added to", "A", "QUANTIDADE_CONVERSAO = 1", &Item::btnCodigoAgregado, "612", "612",
         "ID_AGREGADO, DESC_AGREGADO", "7200|EMBALADORA A VACUO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        operacao(c.operacao);
        // The cases share one item, so what an earlier case set is taken back. If brand 31 stayed,
        // for example, the case without a brand would be offered R5 and R7.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ID_MARCA_BEM = NULL, CODIGO_OBJETO_CUSTO_BEM = NULL, "
                           "QUANTIDADE_CONVERSAO = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        if (*c.itemAntes)
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")
                        .arg(QString::fromUtf8(c.itemAntes)));
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            ui::SpeedButton* botao = f.*c.botao;
            // Asserted, because clicking a hidden or disabled button would test nothing that a
            // clerk can do.
            ASSERT_FALSE(botao->isHidden());
            ASSERT_TRUE(botao->isEnabled());
            // Set by the handler, so a click that opens no search fails the test instead of
            // passing unnoticed.
            bool pesquisou = false;
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                pesquisou = true;
                // The cast relies on the form name given to expect, which is what ties this dialog
                // to the search class.
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                EXPECT_EQ(p.ComboBox2->currentText(), QStringLiteral("Iniciado"));
                QStringList oferecidos;
                // The seed's unnamed staff logins are no rows of these fixtures.
                for (p.Query.first(); !p.Query.eof(); p.Query.next())
                    if (const QString v = p.Query.fields().value(p.ResultField - 1)->asString(); !v.isEmpty())
                        oferecidos << v;
                // Sorted, so the comparison does not depend on the order in which the search lists
                // its rows.
                oferecidos.sort();
                EXPECT_EQ(oferecidos.join(u';'), QString::fromUtf8(c.oferecidos));
                if (!c.escolhido) {
                    click(dlg, QStringLiteral("B_Cancela"));
                    return;
                }
                // OK takes the row under the cursor, so the cursor is first moved to the chosen
                // value in the result column. ResultField counts from 1, the field list from 0.
                ASSERT_TRUE(p.Query.locate(p.Query.fields().value(p.ResultField - 1)->fieldName(),
                                           QString::fromUtf8(c.escolhido)));
                click(dlg, QStringLiteral("B_OK"));
            });
            botao->click();
            EXPECT_TRUE(pesquisou);
            QStringList valores;
            for (const QString& campo : QString::fromUtf8(c.depois).split(QStringLiteral(", ")))
                valores << (d.Q_Item_Entrada.fieldByName(campo).isNull()
                                ? QStringLiteral("NULL")
                                : d.Q_Item_Entrada.fieldByName(campo).asString());
            // The columns are read from the item's dataset before leaving: the choice is still
            // unsaved there, and sai discards it.
            EXPECT_EQ(valores.join(u'|'), QString::fromUtf8(c.valores));
            // The question is worked out per case. The location row places 3 units: against 3
            // bought nothing is asked, against 1 in the aggregate case it is, and under operation
            // "R" the page is hidden and there is no question.
            sai(f,
                f.TabSheet9->tabVisible() &&
                    f.qtde_objeto != d.Q_Item_Entrada.fieldByName("QUANTIDADE_CONVERSAO").asDecimal());
        });
    }
}

TEST_F(ItemPatrimonio, AssetSearchesAreClosedWithTheirEditsAndOnAClosedNote) {
    operacao("R");
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (7200, 612, 10, 'PRENSA')"));
    // An item already referring to an asset keeps it: the code and its search are closed.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_BEM = 612 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    // The item was stored with code 612, so the window must open with that code and its search
    // already closed.
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        EXPECT_FALSE(f.btnCodigoBem->isEnabled());
        // Just the asset's code is locked; the cost object can still be chosen.
        EXPECT_TRUE(f.btnObjetoCustoBem->isEnabled());
        // Operation "R" shows neither the category panel nor the aggregate asset.
        EXPECT_FALSE(f.btnCategoriaBem->isVisibleTo(f.TabSheet1));
        // F3 in an open code clicks its search.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"),
                      [&](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
        // The key is sent straight to the edit, so the test does not depend on which widget has
        // the focus.
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(f.edtObjetoCustoBem, &f3);
        // Confirms that the key really opened the search; without it, an F3 that did nothing would
        // pass.
        runner.verify();
        sai(f);
    });
    // The item's checks close the code once an asset is chosen.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        EXPECT_TRUE(f.btnCodigoBem->isEnabled());
        digita(f, f.edtCodigoBem, 612);
        // Runs the item's checks without saving: before them the code is open, after them both the
        // edit and its button are closed.
        d.BeforePostItemEntrada();
        EXPECT_FALSE(f.btnCodigoBem->isEnabled());
        EXPECT_FALSE(f.edtCodigoBem->isEnabled());
        sai(f);
    });
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // detalhe ticks the closed notes in the list, so the note is still found after its state
    // becomes "F". altera is not used, because here the item window is left without any question
    // expected.
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        runner.expectForm<Item>([&](Item& f) {
            // These are buttons that operation "R" shows, so it is the closed note and not the
            // operation that disables them.
            for (ui::SpeedButton* b : {f.btnCodigoBem, f.btnObjetoCustoBem, f.btnLocalBem, f.btnResponsavelBem})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            f.B_SairClick(nullptr);
        });
        d.b_modifica_item->click();
    });
}

TEST_F(ItemPatrimonio, AReturnedMaterialTakesTheNameOfItsReturnReport) {
    // The product carries two names, one for export and one for invoicing, so the result tells
    // which of them was taken.
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
             "DESCRICAO_EXPORTACAO, DESCRICAO_FATURAMENTO) VALUES (91001, 91001, 'SAL GROSSO', 11001, 'KG', 'COARSE SALT', "
             "'SAL GROSSO REFINADO')",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (61, 7301, 'MSKU1234565')",
         })
        db.exec(QString::fromUtf8(sql));
    // The cases build on one another, since each `prepara` adds to the rows of those before. The
    // second adds the report, the third ships the product in the order's container, and the last
    // excludes the report while the container row stays, so the empty name comes from the
    // exclusion alone.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        const char* esperado;
    } casos[] = {
        {"no report", [] {}, ""},
        {"a report of this note, the product not in a container",
         [&] {
             db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                                    "SEQUENCIAL_PEDIDO, OPERACAO) VALUES (81, 110001, 7301, 'I')"));
             db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                                    "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) VALUES (82, 81, 91001)"));
         },
         "SAL GROSSO REFINADO"},
        {"the product shipped in the order's container",
         [&] {
             db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) "
                                    "VALUES (62, 61, 91001)"));
         },
         "COARSE SALT"},
        {"an excluded report counts for nothing",
         [&] { db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET OPERACAO = 'R'")); }, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The detail window already holds its item window, so the method is called without
            // opening it.
            Item* f = d.F_Item;
            ASSERT_TRUE(f);
            EXPECT_EQ(f->DescricaoBoletim(11001), QString::fromUtf8(c.esperado));
        });
    }
}

TEST_F(ItemPatrimonio, TheImportWindowRecomputesTheSavedInvoicesCostsOnlyAfterACredit) {
    // The numbers make the cost easy to check: 4375 / 175 = 25, with no tax, freight or credit to
    // change it. The cost itself starts at 0, so an item that was worked out again can be told
    // from one that was not.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 0, QUANTIDADE_UND = 175, VALOR_MERCADORIA = 4375, "
                           "VALOR_IPI = 0, VALOR_FRETE = 0, VALOR_ICMS_ST = 0, CREDITA_ICMS = 0, CREDITA_IPI = 0, CREDITA_PIS = 0, "
                           "CREDITA_COFINS = 0, CREDITA_ICMS_ST = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Counted before any run, as the number that must remain when no credit was made.
    const QString antes = consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 "
                                   "AND VALOR_UNITARIO = 0");
    TF_Nota_Entrada_Novo& lista = abreLista();
    lista.CkbFechadas->setChecked(true);
    ASSERT_TRUE(click(lista, QStringLiteral("btnLocaliza")));
    // The list is placed on the same note that the import window is asked to recompute.
    ASSERT_TRUE(vaiPara(lista, 110001));
    // Built directly and never shown; the test needs just its flag and the method.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo importacao(nullptr);
    // The run without a credit has to come first, since the other one fills in the zero costs that
    // it is compared with.
    for (const bool credito : {false, true}) {
        SCOPED_TRACE(credito);
        importacao.geraCustoMedio = credito;
        importacao.atualizaDadosCustoMedioUnitario(110001);
        const QString zerados = consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 "
                                         "AND VALOR_UNITARIO = 0");
        EXPECT_EQ(zerados, credito ? QStringLiteral("0") : antes);
    }
    // 4375 / 175, rounded to four places because a unit cost may carry more decimals.
    EXPECT_EQ(consulta("SELECT ROUND(VALOR_UNITARIO, 4) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
              QStringLiteral("25"));
}

// The demo's two band saws: an asset item whose page shows the assets'
// data, registry rows, place and CIAP instalments, kept as a picture; saved
// as found, the instalments agree and the assets stay where they are.
using ItemPatrimonioDemo = ItemNotaEntradaDemo;

TEST_F(ItemPatrimonioDemo, TheDemoBandSawsShowTheirAssetsAndCiap) {
    // The scripts load in this order on top of the base notes, the asset items last.
    modificaItem(
        410001,
        {"13_titulos_pagar_distribuicao.sql", "18_importacao_xml.sql", "24_itens_entrada.sql",
         "41_itens_patrimonio.sql"},
        [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            ASSERT_TRUE(f.TabSheet1->tabVisible());
            EXPECT_EQ(f.edtDescricaoBem->text(), QStringLiteral("SERRA FITA PARA DESOSSA SF-400"));
            EXPECT_EQ(f.lblDescMarca->text(), QStringLiteral("GUARANI"));
            EXPECT_EQ(f.Q_CiapBem.recordCount(), 48);
            EXPECT_EQ(f.cbNumeroParcelaCiap->currentText(), QStringLiteral("48"));
            EXPECT_EQ(f.Q_Localizacao_Bem.recordCount(), 1);
            // The stored 48 instalments must already agree with the credit, because the save below
            // announces no dialog.
            EXPECT_TRUE(f.validaSomaParcelaCIAPBem());
            f.PageControl1->setActivePage(f.TabSheet1);
            // The CIAP page sits inside the asset page, so both levels are switched before the
            // picture is taken.
            f.pcBem->setActivePage(f.tsCIAP);
            const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
            QDir().mkpath(pasta);
            EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/TF_Nota_Entrada_Detalhe_Item_Novo_Patrimonio.png")));
            // Nothing was changed, and the window still has to save and close without a question:
            // the location row covers the units bought.
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
    // Read after the window has closed: the two assets must keep the cost object they had before
    // the save.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_BEM, CODIGO_OBJETO_CUSTO, DESCRICAO FROM ZELTA_FIS.BEM "
                                            "WHERE SEQUENCIAL_ITEM_ENTRADA = 4100011 ORDER BY CODIGO_BEM"))),
              QStringLiteral("1001|320|SERRA FITA PARA DESOSSA SF-400;1002|320|SERRA FITA PARA DESOSSA SF-400"));
}

// The band saws' place is searched among the places of the boning room, where
// their location rows stand, and those of no cost object; the search is kept as a picture.
TEST_F(ItemPatrimonioDemo, TheDemoBandSawsFindTheirPlaceInTheBoningRoom) {
    modificaItem(
        410001,
        {"13_titulos_pagar_distribuicao.sql", "18_importacao_xml.sql", "24_itens_entrada.sql",
         "41_itens_patrimonio.sql"},
        [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            EXPECT_EQ(f.lblDescLocal->text(), QStringLiteral("SALA DE DESOSSA - LINHA 1"));
            EXPECT_EQ(f.edtResponsavelBem->text(), QStringLiteral("João Batista de Souza"));
            // Three levels of pages lead to the place; they are opened as the clerk would do
            // before the button is clicked.
            f.PageControl1->setActivePage(f.TabSheet1);
            f.pcBem->setActivePage(f.tsLocalizacao);
            f.pcLocalizacao->setActivePage(f.tsGeral);
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                QStringList locais;
                for (p.Query.first(); !p.Query.eof(); p.Query.next())
                    locais << p.Query.fieldByName("Local").asString();
                // Sorted by name, so the expected text does not depend on the order of the search.
                locais.sort();
                EXPECT_EQ(
                    locais.join(u';'),
                    QStringLiteral("ALMOXARIFADO DE MANUTENÇÃO;SALA DE DESOSSA - LINHA 1;SALA DE DESOSSA - LINHA 2"));
                const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                QDir().mkpath(pasta);
                EXPECT_TRUE(dlg.grab().save(pasta + QStringLiteral("/TF_PesquisaGlobal2_Patrimonio_Local.png")));
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 42));
                click(dlg, QStringLiteral("B_OK"));
            });
            f.btnLocalBem->click();
            runner.verify();
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("ID_LOCAL_BEM").asInteger(), 42);
            EXPECT_EQ(f.lblDescLocal->text(), QStringLiteral("SALA DE DESOSSA - LINHA 2"));
            // Required here and not merely tolerated as in sai: the chosen place changed the item,
            // so the question has to come, and No leaves the demo item as it was stored.
            dialogs.expect(QString::fromUtf8(kDadosAlterados), ui::mrNo);
            f.B_SairClick(nullptr);
            EXPECT_FALSE(f.isVisible());
        });
    // modificaItem verifies the forms but not the dialogs, so that is done here.
    dialogs.verify();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The location rows' quantity footer: more units than were bought is told at once.
TEST_F(ItemPatrimonio, LocationQuantitiesBeyondThePurchaseAreTold) {
    operacao("A");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // The quantity bought, 3 from the set-up, is kept as a decimal so that the comparisons
        // below are exact.
        const core::Decimal compra = d.Q_Item_Entrada.fieldByName("QUANTIDADE_CONVERSAO").asDecimal();
        f.b_adiciona_localizacao->click();
        db::Query& l = f.Q_Localizacao_Bem;
        l.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(820);
        // The description arrives as soon as the code is set, before the row is posted.
        EXPECT_EQ(l.fieldByName("DESCRICAO").asString(), QStringLiteral("EXPEDICAO"));
        // One unit too many: 4 against 3.
        l.fieldByName("QUANTIDADE").setValue((compra + 1).toVariant());
        dialogs.expect(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "))
            .type(ui::mtError);
        // The post goes through despite the message: the sum below is already 4, so the clerk is
        // told but not stopped.
        l.post();
        dialogs.verify();
        EXPECT_EQ(f.qtde_objeto, compra + 1);
        l.edit();
        l.fieldByName("QUANTIDADE").setValue(compra.toVariant());
        l.post();
        // qtde_objeto follows the edited row back from 4 to 3.
        EXPECT_EQ(f.qtde_objeto, compra);
        // With 3 placed and 3 bought the window closes without the location question.
        f.B_SairClick(nullptr);
        EXPECT_FALSE(f.isVisible());
    });
}

// Clerk B on a session of his own on the same database file.
class ItemPatrimonioDuasSessoes : private ArquivoCompartilhado, public ItemPatrimonio {
protected:
    // ArquivoCompartilhado is listed as the first base, so `arquivo` already exists when it is
    // opened here for ItemPatrimonio. Swapping the two bases would use it before it is built.
    ItemPatrimonioDuasSessoes() : ItemPatrimonio(arquivo.open()) {}
    // The second session, initialised after both bases. What it writes reaches the tests' own
    // session through the shared file.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
    // Item 1100011 made asset 7300 (code 401) with its data, depreciated by 137.45 since.
    void bemDoItem() {
        // Leaves item and asset agreeing in the columns that the save compares, so a later refusal
        // can come only from the other clerk's write. The accumulated depreciation differs on
        // purpose: 0 on the item, 137.45 on the asset.
        operacao("A");
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = 401, DESCRICAO_BEM = 'SERRA FITA', ID_CATEGORIA_BEM = 71, "
                 "VALOR_DEPRECIACAO_ACUMULADA = 0, RESPONSAVEL_BEM = 'JOSE DA SILVA' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
                 "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO, ID_CATEGORIA, "
                 "VALOR_AQUISICAO, VALOR_DEPRECIACAO_ACUMULADA, RESPONSAVEL, CREDITA_PIS, CREDITA_COFINS) "
                 "SELECT 7300, 401, 10, 1100011, DESCRICAO_BEM, ID_CATEGORIA_BEM, VALOR_UNITARIO_ITEM, 137.45, RESPONSAVEL_BEM, "
                 "CREDITA_PIS, CREDITA_COFINS FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
             })
            db.exec(QString::fromUtf8(sql));
        // Every asset column the save sets as the item has it, but the depreciation run's.
        for (const char* par : {"COMPLEMENTO = I.COMPLEMENTO_BEM", "ID_MARCA_BEM = I.ID_MARCA_BEM", "ID_MODELO_BEM = I.ID_MODELO_BEM",
                                "VALOR_BASE_DEPRECIACAO = I.VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL = I.VIDA_UTIL_BEM",
                                "TAXA_DEPRECIACAO = I.TAXA_DEPRECIACAO_BEM", "CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM",
                                "ID_LOCAL = I.ID_LOCAL_BEM", "OBSERVACAO_LOCAL = I.OBSERVACAO_LOCAL_BEM",
                                "VALOR_BASE_CIAP = I.VALOR_BASE_CIAP_BEM", "ALIQUOTA_PIS = I.ALIQUOTA_PIS",
                                "ALIQUOTA_COFINS = I.ALIQUOTA_COFINS", "NUMERO_PARCELA_CIAP = I.NUMERO_PARCELA_CIAP_BEM",
                                "VALOR_ORIGINAL_CIAP = I.VALOR_ORIGINAL_CIAP_BEM"}) {
            // The text is split at its blanks: "VIDA_UTIL = I.VIDA_UTIL_BEM" gives the asset's
            // column from part 0 and the item's from part 2, while part 1 is the equals sign. The
            // item's name keeps its "I." because the subquery uses that alias.
            const QString texto = QString::fromLatin1(par);
            const QString coluna = texto.section(QLatin1Char(' '), 0, 0), campo = texto.section(QLatin1Char(' '), 2, 2);
            db.exec(QStringLiteral("UPDATE ZELTA_FIS.BEM SET %1 = (SELECT %2 FROM ZELTA_MAT.ITEM_ENTRADA I WHERE "
                                   "I.SEQUENCIAL_ITEM_ENTRADA = 1100011) WHERE ID_BEM = 7300")
                        .arg(coluna, campo));
        }
    }
};

// Clerk A edits the asset item while clerk B changes the asset: a change to
// what A's save rewrites refuses it, with nothing written; the depreciation
// run's own column does not stop it and is kept.
TEST_F(ItemPatrimonioDuasSessoes, TheItemsSaveRewritesItsAssetOnlyOverWhatItRead) {
    // Two writes touch columns that the save rewrites and must stop it. The third touches the
    // accumulated depreciation, which the save neither checks nor overwrites, so 274.9 has to be
    // there afterwards next to the new description.
    const struct {
        const char* caso;
        const char* outro; // B's write while A's window is open
        bool recusa;
        const char* bem;   // asset 7300 afterwards: description, responsible, depreciation
        const char* item;  // the item's description afterwards
    } casos[] = {
        {"B renamed the asset", "UPDATE ZELTA_FIS.BEM SET DESCRICAO = 'SERRA FITA CARBONO' WHERE ID_BEM = 7300", true,
         "SERRA FITA CARBONO|JOSE DA SILVA|137.45", "SERRA FITA"},
        {"B moved the asset to another person", "UPDATE ZELTA_FIS.BEM SET RESPONSAVEL = 'ANA PAULA' WHERE ID_BEM = 7300", true,
         "SERRA FITA|ANA PAULA|137.45", "SERRA FITA"},
        {"the depreciation run", "UPDATE ZELTA_FIS.BEM SET VALOR_DEPRECIACAO_ACUMULADA = 274.9 WHERE ID_BEM = 7300", false,
         "SERRA FITA INOX|JOSE DA SILVA|274.9", "SERRA FITA INOX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The asset is rebuilt under the same id in each round, so the old one goes first;
        // bemDoItem also resets the item's description.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.BEM WHERE ID_BEM = 7300"));
        bemDoItem();
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            d.Q_Item_Entrada.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("SERRA FITA INOX"));
            // The order is the point of the test: the window has already read the item and its
            // asset, and the other session changes the asset before the save.
            outro->execute(QString::fromUtf8(c.outro));
            if (c.recusa)
                runner.expectForm<TF_Erro>([](TF_Erro& e) {
                    EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                    e.close();
                });
            else
                dialogs.expect(QString::fromUtf8(kSomaLocalizacao), ui::mrYes);
            // A refusal opens the error form with the text for a changed record; otherwise the
            // save gets as far as the location question. Either is registered before this click.
            f.B_Grava->click();
            runner.verify();
            dialogs.verify();
            // The window stays open exactly when the save was refused, so the clerk does not lose
            // what was typed.
            EXPECT_EQ(f.isVisible(), c.recusa);
            if (f.isVisible()) sai(f, true);
        });
        EXPECT_EQ(consulta("SELECT DESCRICAO, RESPONSAVEL, VALOR_DEPRECIACAO_ACUMULADA FROM ZELTA_FIS.BEM WHERE ID_BEM = 7300"),
                  QString::fromUtf8(c.bem));
        // After a refusal the item must also keep its old description: the item and its asset are
        // written together or not at all.
        EXPECT_EQ(consulta("SELECT DESCRICAO_BEM FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"),
                  QString::fromUtf8(c.item));
    }
}

// Unticking the CIAP inside a transaction the caller undoes leaves the instalments.
TEST_F(ItemPatrimonio, DroppingTheCiapInstalmentsIsPartOfTheCallersTransaction) {
    operacao("A");
    // 4 × 120.37 = 481.48, the sum looked for after the rollback.
    parcelas(4, 120.37);
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        {
            // Nothing commits this transaction, so leaving the block undoes what was done inside
            // it.
            db::Transaction t(d.Q_Item_Entrada.database());
            f.excluirCiapItem(1100011);
            // Inside the transaction the rows are gone, which shows that the delete really ran
            // before it was undone.
            EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"), QStringLiteral("0"));
        }
        // All four rows are back with their values. Had excluirCiapItem committed by itself, they
        // would be lost to a caller that later fails.
        EXPECT_EQ(consulta("SELECT COUNT(*), SUM(VALOR) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"), QStringLiteral("4|481.48"));
        // Alone it is its own unit of work.
        f.excluirCiapItem(1100011);
        // Without a transaction around it, the same call deletes the rows for good.
        EXPECT_EQ(consulta("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"), QStringLiteral("0"));
        // Operation "A" with no unit placed, so the location question is expected on leaving.
        sai(f, true);
    });
}

} // namespace
} // namespace zelta::test
