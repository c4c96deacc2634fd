// The return-items form as a fiscal clerk opens it from the returned-material
// list's "Modifica" of return note 12455: the undue-debit box, the situations
// and what they switch, the highlighted ICMS, the injunction supplier's
// PIS/COFINS bases, the returned share, the CFOP and its DIFAL tab, and the
// save of the corrected row.
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "platform/core/Exception.h"
#include "frame/C_PesquisaGlobal5.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

using core::Decimal;
using Janela = TF_NotasFiscaisDevolucaoItensDetalhe;

// Fixture for the return-items form: every test edits one of the two returned items, 12321 or
// 12322, through item(). Tests change the demo rows with plain SQL before the window opens and
// read the form's dataset while it is up; the tests that save then read the table itself.
class ItensDevolucaoTest : public NotasFiscaisTest {
protected:
    // The base SetUp runs first, because the steps after it work on the db it provides. The detail
    // form is registered here since item() reaches the return form through it.
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraDetalheNotaFiscalNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        carregaDemo(db, QStringLiteral("73_notas_fiscais_itens_devolucao.sql"));
    }
    // Opens return note 12455 of company 10, moves to returned item `item` and runs the clerk's work on its form.
    void item(int item, const std::function<void(Janela&)>& acao) {
        // The second argument prepares the detail form: it needs the returned-items tab on show
        // and the query standing on the wanted row, because the modify button works from there.
        // The ASSERT leaves only that lambda when it fails, not the whole test.
        modificaItem<Janela>(
            12455,
            [item](TF_NotasFiscaisDetalhe& f) {
                ASSERT_TRUE(f.tbItensDevolucao->tabVisible());
                f.PageControl1->setActivePage(f.tbItensDevolucao);
                // A row that is not found is reported with its number but does not stop the run,
                // so later failures in the same test may come from the wrong item being open.
                EXPECT_TRUE(f.Q_Item_Devolucao.locate(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"), item)) << item;
            },
            "b_modifica_item_devolucao", acao);
    }
    // Reads the table rather than the form, so it proves what was really stored. Columns come back
    // joined by "|", and decimals without trailing zeros. fromLatin1 takes one character per byte,
    // so keep accented text out of the SQL passed here.
    QString linhas(const char* sql) { return render(db.rows(QString::fromLatin1(sql))); }
};

// The undue-debit box shows when either the order category or the item itself asks for the
// reversal; the three cases cover neither, category only and item only. Whether the highlighted
// ICMS can be typed depends on the situation alone: 12321 stays locked under both category
// settings.
TEST_F(ItensDevolucaoTest, Opening_UndueDebitBoxByCategoryOrItem_AndTheTaxedSituationLocksTheHighlightedIcms) {
    struct Caso {
        int item, categoria;
        // Expected results: whether the box is shown, and whether the highlighted ICMS is open to
        // typing.
        bool caixa, destacadoLivre;
    };
    // 12321: taxed (type 1), no reversal on the item; 12322: not taxed, the item already carries the reversal.
    const Caso casos[] = {{12321, 0, false, false}, {12321, 1, true, false}, {12322, 0, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.item << " categoria " << c.categoria);
        // The flag is written on each pass, zero included, so a case does not inherit the setting
        // of the one before it.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERA_ESTORNO_DEB_IND_DEVOLUCAO = %1 "
                                   "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7301")
                    .arg(c.categoria));
        item(c.item, [&c](Janela& w) {
            EXPECT_EQ(w.caption(), QStringLiteral("Detalhes Itens Devolução - Faturamento"));
            EXPECT_EQ(w.MainTable->state(), db::State::Edit);
            EXPECT_EQ(w.PageControl1->activePage(), w.TabICMS);
            EXPECT_EQ(w.chkEstornoDebito->isVisible(), c.caixa);
            // Enabled and read-only are checked as a pair, since the form must switch both
            // together: a field that is enabled but still read-only would look open and refuse
            // typing.
            EXPECT_EQ(w.edtIcmsDestacado->isEnabled(), c.destacadoLivre);
            EXPECT_EQ(w.edtIcmsDestacado->isReadOnly(), !c.destacadoLivre);
            // CFOP 6202 leaves the state: the DIFAL tab is offered; the other item keeps 5202.
            EXPECT_EQ(w.TabDIFAL->tabVisible(), c.item == 12321);
            if (c.item == 12322) {
                // Not taxed: no ICMS rate or reduction, and no PIS/COFINS rates.
                for (ui::DBEdit* e : {w.edtAliquotaIcms, w.edtReducaoIcms, w.edtAliquotaPis, w.edtAliquotaCofins})
                    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
                EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe_nao_tributada.png")));
            }
            // Leaving without saving keeps the stored row as it was, so the next case opens the
            // same data.
            saiSemGravar(w);
        });
    }
}

// The handlers are called by hand because writing to the dataset field does not move the focus,
// and so runs no enter or exit event.
TEST_F(ItensDevolucaoTest, IcmsSituation_ChangeZeroesAnUntaxedItem_RefusesAnUnknownCode_AndTheHighlightedFollows) {
    item(12321, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
        t.fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("999"));
        // The message has to be announced before the call that shows it. The same holds for the
        // other dialogs and search windows in these tests.
        dialogs.expect(QStringLiteral("É necessário informar a situação tributária do ICMS!"));
        EXPECT_THROW(w.edtSituacaoIcmsExit(w.edtSituacaoIcms), Abort);
        // The refusal comes before any recalculation: the rate is still the 12 the item had,
        // although the code in the field is already the unknown one.
        EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QStringLiteral("12"));
        // Not taxed: rate and value zeroed, and the highlighted ICMS takes the recomputed value.
        t.fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("041"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QStringLiteral("0"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("0"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_DESTACADO_NFE"), QStringLiteral("0"));
        // The exit also brings the taxation type of the new code, 2 here against 1 for the taxed
        // situation. That type is what frees the highlighted ICMS on the following check.
        EXPECT_EQ(t.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").asInteger(), 2);
        EXPECT_TRUE(w.edtIcmsDestacado->isEnabled());
        saiSemGravar(w);
    });
}

TEST_F(ItensDevolucaoTest, Injunction_PisCofinsBasesLeaveTheHighlightedIcmsAndFundOut) {
    // The values are put in while the window is open and dropped on leaving, so the second half of
    // the test starts again from the stored row.
    item(12321, [](Janela& w) {
        // Base 1000.00, highlighted 120.00, fund 20.00; the company takes ICMS out of both, the fund out of PIS only.
        poeItem(w, "BASE_CALCULO_ICMS", "1000.00");
        poeItem(w, "DIFAL_VALOR_COMBATE_POBREZA", "20.00");
        w.edtIcmsDestacadoEnter(w.edtIcmsDestacado);
        poeItem(w, "VALOR_ICMS_DESTACADO_NFE", "120.00");
        w.edtIcmsDestacadoExit(w.edtIcmsDestacado);
        // PIS: 1000.00 - 120.00 - 20.00 = 860, and COFINS, which keeps the fund in, 1000.00 -
        // 120.00 = 880. The values then follow from the item's rates: 860 x 1.65 % = 14.19 and 880
        // x 7.6 % = 66.88.
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_PIS"), QStringLiteral("860"));
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_COFINS"), QStringLiteral("880"));
        EXPECT_EQ(valorItem(w, "VALOR_PIS_NFE"), QStringLiteral("14.19"));
        EXPECT_EQ(valorItem(w, "VALOR_COFINS_NFE"), QStringLiteral("66.88"));
        saiSemGravar(w);
    });
    // Without the injunction the bases stay as the clerk had them.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = NULL WHERE CODIGO_FORNECEDOR = 12101"));
    item(12321, [](Janela& w) {
        w.edtIcmsDestacadoEnter(w.edtIcmsDestacado);
        poeItem(w, "VALOR_ICMS_DESTACADO_NFE", "120.00");
        w.edtIcmsDestacadoExit(w.edtIcmsDestacado);
        // 2112 is the base the row was stored with. The highlighted value changes to 120.00
        // exactly as before, so an unchanged base shows that the exit recalculates it only under
        // the injunction.
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_PIS"), QStringLiteral("2112"));
        saiSemGravar(w);
    });
}

// The share is filled on the exit of the returned IPI only while it is still empty; after that a
// new quantity does not move it, and only a zero IPI takes it back to zero.
TEST_F(ItensDevolucaoTest, ReturnedIpi_SetsTheReturnedShareOnceAndClearingItZeroesIt) {
    item(12321, [](Janela& w) {
        poeItem(w, "QUANTIDADE_DIGITADA", "30");
        poeItem(w, "VALOR_IPI_DEVOLVIDO", "15.00");
        w.edtIpiDevolvidoExit(w.edtIpiDevolvido);
        EXPECT_EQ(valorItem(w, "PERC_MERCADORIA_DEVOLVIDA"), QStringLiteral("25"));
        poeItem(w, "QUANTIDADE_DIGITADA", "40");
        w.edtIpiDevolvidoExit(w.edtIpiDevolvido);
        // If 30 is 25 %, then 40 would be 33.33 %, so the 25 still standing shows that the first
        // share was kept.
        EXPECT_EQ(valorItem(w, "PERC_MERCADORIA_DEVOLVIDA"), QStringLiteral("25"));
        poeItem(w, "VALOR_IPI_DEVOLVIDO", "-1");
        w.edtIpiDevolvidoExit(w.edtIpiDevolvido);
        // A negative IPI does not count as cleared: the share is left alone, unlike with the zero
        // below.
        EXPECT_EQ(valorItem(w, "PERC_MERCADORIA_DEVOLVIDA"), QStringLiteral("25"));
        poeItem(w, "VALOR_IPI_DEVOLVIDO", "0");
        w.edtIpiDevolvidoExit(w.edtIpiDevolvido);
        EXPECT_EQ(valorItem(w, "PERC_MERCADORIA_DEVOLVIDA"), QStringLiteral("0"));
        saiSemGravar(w);
    });
}

TEST_F(ItensDevolucaoTest, Header_TotalUnrounded_UnitDescribed_AndAWarehouseOfAnotherCompanyRefused) {
    // Two warehouses that differ in company: 731 belongs to company 10, as the note does, and 732
    // to company 20. Only the first may be accepted.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (731, 'COUROS SALGADOS', 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (732, 'DEPOSITO FILIAL', 20)"));
    item(12322, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        poeItem(w, "QUANTIDADE", "26.5");
        poeItem(w, "VALOR_UNITARIO", "60.1234");
        w.edtValoresExit(w.edtQuantidade);
        // 26.5 x 60.1234 = 1593.2701 exactly. Rounding to cents would give 1593.27, so all four
        // decimals must survive.
        EXPECT_EQ(valorItem(w, "VALOR_TOTAL"), QStringLiteral("1593.2701"));
        t.fieldByName("CODIGO_UNIDADE_DIGITADA").setAsString(QStringLiteral("KG"));
        w.edtUnidadeExit(w.edtUnidade);
        EXPECT_EQ(t.fieldByName("UNIDADE_MEDIDA").asString(), QStringLiteral("Quilograma"));
        t.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(731);
        w.edtAlmoxarifadoExit(w.edtAlmoxarifado);
        EXPECT_EQ(t.fieldByName("NOME_ALMOXARIFADO").asString(), QStringLiteral("COUROS SALGADOS"));
        t.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(732);
        dialogs.expect(QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        EXPECT_THROW(w.edtAlmoxarifadoExit(w.edtAlmoxarifado), Abort);
        // The refusal empties the code and the name together; otherwise the name of warehouse 731,
        // accepted just before, would stay beside a code that was turned down.
        EXPECT_TRUE(t.fieldByName("CODIGO_ALMOXARIFADO").isNull());
        EXPECT_TRUE(t.fieldByName("NOME_ALMOXARIFADO").isNull());
        saiSemGravar(w);
    });
}

TEST_F(ItensDevolucaoTest, HeaderSearches_MaterialBringsItsWarehouse_AndTheWarehouseListIsTheCompanys) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (731, 'COUROS SALGADOS', 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) "
                           "VALUES (732, 'DEPOSITO FILIAL', 20)"));
    // The material is tied to warehouse 731 so that choosing it in the search has a warehouse to
    // bring along.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET NOME = 'Couro bovino salgado', CODIGO_ALMOXARIFADO = 731 "
                           "WHERE CODIGO_MATERIAL = 5301"));
    item(12322, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        // The header is kept disabled, its search buttons with it.
        for (ui::SpeedButton* b : {w.btnMaterial, w.btnUnidade, w.btnAlmoxarifado}) EXPECT_FALSE(b->isEnabled());
        // Emptied first, so the 731 found after the search can only have come from the chosen
        // material.
        t.fieldByName("CODIGO_ALMOXARIFADO").clear();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 5301));
            click(d, QStringLiteral("B_OK"));
        });
        // The click handler is called directly because the button is disabled and could not be
        // pressed.
        w.btnMaterialClick(w.btnMaterial);
        EXPECT_EQ(t.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 731);
        EXPECT_EQ(t.fieldByName("NOME_ALMOXARIFADO").asString(), QStringLiteral("COUROS SALGADOS"));
        // The warehouse list holds the note's company's only.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            // The cast is not checked at run time: it relies on the announced form name belonging
            // to this class.
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 732));
            d.reject();
        });
        w.btnAlmoxarifadoClick(w.btnAlmoxarifado);
        // A cancelled search leaves the warehouse as it was.
        EXPECT_EQ(t.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 731);
        saiSemGravar(w);
    });
}

// Two conditions shape the DIEF list. The CFOP decides whether it is enabled: 6202 is interstate,
// 5411 is within the state. The ST value decides which operations it offers.
TEST_F(ItensDevolucaoTest, DiefList_OnlyForAnInStateCfop_AndTheChosenOperationIsSaved) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.OPERACAO_ST_DIEF (CODIGO, OPERACAO, DESCRICAO) "
                           "VALUES (1, 'S', 'Saída com ST retida')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.OPERACAO_ST_DIEF (CODIGO, OPERACAO, DESCRICAO) "
                           "VALUES (2, 'S', 'Saída com ST já recolhida')"));
    // The interstate return: no DIEF operation.
    item(12321, [](Janela& w) {
        EXPECT_FALSE(w.lkpcb_Dief->isEnabled());
        saiSemGravar(w);
    });
    // In the state, without ST value: the empty choice and the operations of an ST already paid.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO, "
                           "TIPO_NATUREZA) VALUES (5411, 'Devolução de compra em operação com ST', "
                           "'Devolução de compra em operação com ST', 'S', 'DE')"));
    // The zero ST value matters as much as the CFOP: it is what leaves operation 1, the one with
    // ST withheld, out of the list.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_DEVOLUCAO SET CODIGO_NATUREZA_OPERACAO = 5411, VALOR_ICMS_ST = 0 "
                           "WHERE ID_ITEM_NOTA_DEVOLUCAO = 12321"));
    item(12321, [](Janela& w) {
        EXPECT_TRUE(w.lkpcb_Dief->isEnabled());
        db::Query& dief = w.tributacao().qryDief;
        // Two records for one real operation: the empty choice counts as a row, next to operation
        // 2.
        EXPECT_EQ(dief.recordCount(), 2);
        EXPECT_TRUE(dief.locate(QStringLiteral("CODIGO"), 2));
        EXPECT_FALSE(dief.locate(QStringLiteral("CODIGO"), 1));
        w.MainTable->fieldByName("OPERACAO_ST_DIEF").setAsString(QStringLiteral("2"));
        click(w, QStringLiteral("B_Grava"));
        // The window closes only once the row is saved, so still being visible would mean the save
        // was refused.
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(linhas("SELECT OPERACAO_ST_DIEF FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 12321"),
              QStringLiteral("2"));
}

TEST_F(ItensDevolucaoTest, DifalForm_AnExceptionOfTheMaterialsClassificationDecidesWhenTheRowHasNone) {
    // The classification carries both the exception flag and the form 'D'; the material is then
    // linked to it, as the item reaches the classification through its material.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
                           "POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (7301, '41015000', "
                           "'Couros e peles inteiros de bovinos', 1, 'D')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 7301 WHERE CODIGO_MATERIAL = 5301"));
    item(12321, [](Janela& w) {
        // The row's own form is emptied, since the classification is consulted only when the row
        // has none.
        w.MainTable->fieldByName("FORMA_CALCULO_DIFAL").clear();
        w.PageControl1->setActivePage(w.TabDIFAL);
        // No question is announced here: the DIFAL values are still empty, so the button
        // calculates at once. There is no fund percentage either, which is why the divisor is 1 -
        // 0.17 and not the 0.81 of the next test.
        click(w, QStringLiteral("btnCalculoDifal"));
        // The classification's exception decides the form, ahead of the supplier's rule.
        EXPECT_EQ(w.MainTable->fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("D"));
        // Double base: 2400.00 less 288.00 grossed up at 17 %: 2112 / 0.83 = 2544.58.
        EXPECT_EQ(valorItem(w, "DIFAL_BASE_ICMS_DESTINO"), QStringLiteral("2544.58"));
        saiSemGravar(w);
    });
}

TEST_F(ItensDevolucaoTest, CfopAndDifal_TabFollowsTheCfop_TheButtonComputesAndTheRowIsSaved) {
    item(12321, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        // An unknown CFOP is refused; the tab is re-evaluated all the same.
        t.fieldByName("CODIGO_NATUREZA_DEVOLUCAO").setAsInteger(5999);
        // The field and the text of the editor are set together, so both hold the same code when
        // the exit runs.
        w.edtCfop->setText(QStringLiteral("5999"));
        dialogs.expect(QStringLiteral("Natureza de Operação inexistente !"));
        EXPECT_THROW(w.edtCfopExit(w.edtCfop), Abort);
        EXPECT_FALSE(w.TabDIFAL->tabVisible());
        t.fieldByName("CODIGO_NATUREZA_DEVOLUCAO").setAsInteger(6202);
        w.edtCfop->setText(QStringLiteral("6202"));
        // Going back to 6202 shows the tab again, which the rest of the test needs in order to
        // press the button on it.
        w.edtCfopExit(w.edtCfop);
        EXPECT_TRUE(w.TabDIFAL->tabVisible());
        // Double base of 2400.00 at 12 % into 17 % with a 2 % fund and a 60 % share.
        t.fieldByName("FORMA_CALCULO_DIFAL").setAsString(QStringLiteral("D"));
        poeItem(w, "DIFAL_PERCENTUAL_POBREZA", "2");
        poeItem(w, "DIFAL_PERCENTUAL_PARTILHA", "60");
        w.PageControl1->setActivePage(w.TabDIFAL);
        click(w, QStringLiteral("btnCalculoDifal"));
        // r = 2400 - 288 = 2112; L = 0.19; base 2607.41; Q = 495.41 - 288 = 207.41; fund 48.00;
        // destination (207.41 - 48) x 0.6 = 95.65; origin 63.76.
        EXPECT_EQ(valorItem(w, "DIFAL_BASE_ICMS_DESTINO"), QStringLiteral("2607.41"));
        // The fund is 2 % of the item's 2400.00, not of the grossed-up 2607.41, which would give
        // 52.15.
        EXPECT_EQ(valorItem(w, "DIFAL_VALOR_COMBATE_POBREZA"), QStringLiteral("48"));
        EXPECT_EQ(valorItem(w, "DIFAL_VALOR_ICMS_DESTINO"), QStringLiteral("95.65"));
        // Origin and destination together make up the whole difference after the fund: 95.65 +
        // 63.76 = 159.41.
        EXPECT_EQ(valorItem(w, "DIFAL_VALOR_ICMS_INICIO"), QStringLiteral("63.76"));
        // With values in place the clerk is asked; No keeps them.
        poeItem(w, "DIFAL_PERCENTUAL_PARTILHA", "100");
        dialogs.expect(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                       ui::mrNo);
        click(w, QStringLiteral("btnCalculoDifal"));
        // At 100 % the destination would have taken the full 159.41, so 95.65 shows that answering
        // No left the values untouched.
        EXPECT_EQ(valorItem(w, "DIFAL_VALOR_ICMS_DESTINO"), QStringLiteral("95.65"));
        // The percentage is put back before saving, so the stored share agrees with the 95.65 that
        // was kept.
        poeItem(w, "DIFAL_PERCENTUAL_PARTILHA", "60");
        EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe.png")));
        click(w, QStringLiteral("B_Grava"));
        EXPECT_FALSE(w.isVisible());
    });
    // The form's CODIGO_NATUREZA_DEVOLUCAO is stored in the table's CODIGO_NATUREZA_OPERACAO,
    // hence the different name in this query.
    EXPECT_EQ(linhas("SELECT CODIGO_NATUREZA_OPERACAO, FORMA_CALCULO_DIFAL, DIFAL_BASE_ICMS_DESTINO, "
                     "DIFAL_VALOR_ICMS_DESTINO, DIFAL_VALOR_ICMS_INICIO, DIFAL_VALOR_COMBATE_POBREZA "
                     "FROM ZELTA_MAT.ITEM_NOTA_DEVOLUCAO WHERE ID_ITEM_NOTA_DEVOLUCAO = 12321"),
              QStringLiteral("6202|D|2607.41|95.65|63.76|48"));
}

// The situations' buttons: a cancelled search keeps the code, a chosen one is
// the item's and its exit names it.
TEST_F(ItensDevolucaoTest, SituationButtons_TheCodeChosenInTheSearchIsTheItemsAndItsExitNamesIt) {
    situacoesIsentas();
    item(12321, [this](Janela& w) {
        // Each entry gives the button, the search form it opens, the code to pick, the item's
        // fields for code and description, and the table and key where the description is found.
        // The two buttons open different search forms.
        const BotaoSituacao botoes[] = {
            {"btnSituacaoIcms", "F_PesquisaGlobal5", "Situação Tributária", "041", "SITUACAO_TRIBUTARIA_ICMS",
             "DESCRICAO_SITUACAO_TRIBUTARIA", "ZELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"btnSituacaoPis", "F_PesquisaGlobal", "Situação Tributária", "07", "SITUACAO_TRIBUTARIA_PIS",
             "DESCRICAO_SITUACAO_PIS", "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS"},
        };
        // Both searches run in the same open window, so the PIS choice is made on an item whose
        // ICMS situation has already been changed to 041.
        for (const BotaoSituacao& b : botoes) escolheSituacao(w, *w.MainTable, b);
        saiSemGravar(w);
    });
}

} // namespace
} // namespace zelta::test
