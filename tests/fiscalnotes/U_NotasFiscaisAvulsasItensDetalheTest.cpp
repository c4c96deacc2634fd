// The stand-alone items form as a fiscal clerk opens it from the stand-alone
// list's "Modifica" of note 12491 (diesel resold from the firm's tank and a
// cold-storage service): what each kind of item shows, the ICMS base a
// transfer or complementary note opens, the ICMS group's defaults, the CFOP
// checks, the item total, the relieved ICMS and the save of the row.
#include "fiscalnotes/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

using Janela = TF_NotasFiscaisAvulsasItensDetalhe;
// Keys in ITEM_NOTA_SERVICO of the two items of note 12491. The SELECT that closes the save test
// writes 106112 as a literal, so it must change together with kServico.
constexpr int kDiesel = 106111, kServico = 106112;

// Tests here prepare rows by SQL and then call item(), which reaches the items form through the
// list and the detail form and runs a callback inside it. The callback closes the form itself, by
// saiSemGravar or by B_Grava. SQL changes stay in the database for the rest of the test, so a
// later case either overwrites them or builds on them.
class ItensAvulsosTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        // Registers the creator of the detail window. The items form is reached through that
        // window, so this has to happen before the first item() call.
        RegistraDetalheNotaFiscalNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        carregaDemo(db, QStringLiteral("74_notas_fiscais_itens_avulsos.sql"));
    }
    // Opens note 12491 of company 10, moves to stand-alone item `item` and runs the clerk's work on its form.
    void item(int item, const std::function<void(Janela&)>& acao) {
        // The work has two stages. The first callback runs on the detail form and puts
        // Q_Item_Servico on the wanted row; then the named button is pressed and acao runs on the
        // items form. The button works on the current row, so the locate must come first.
        modificaItem<Janela>(
            12491,
            [item](TF_NotasFiscaisDetalhe& f) {
                // A failing ASSERT returns from this lambda only, not from the test, so the lines
                // after item() still run.
                ASSERT_TRUE(f.tbItensAvulsa->tabVisible());
                f.PageControl1->setActivePage(f.tbItensAvulsa);
                EXPECT_TRUE(f.Q_Item_Servico.locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), item)) << item;
            },
            "b_modifica_item", acao);
    }
    // Takes the inside of a SET clause, such as "NOTA_COMPLEMENTO = 1", for the category whose
    // flags decide which ICMS edits open. The flag stays set until another call changes it; that
    // is why the complementary test writes 0 before its last check.
    void categoria(const char* colunas) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET %1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 106101")
                    .arg(QString::fromLatin1(colunas)));
    }
    // Changes the service row only; diesel rows are updated by their own SQL. The fragment goes
    // into the text before the key does, so it must hold no %1 or %2 of its own, or the second
    // arg() would fill that marker instead of the key.
    void servico(const char* colunas) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET %1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %2")
                    .arg(QString::fromLatin1(colunas))
                    .arg(kServico));
    }
    // Plays the clerk's visit to the ICMS situation by calling the handlers directly instead of
    // moving the focus. The order is enter, change, exit, and the exit works on the code just put
    // in the row.
    static void situacaoIcms(Janela& w, const char* codigo) {
        w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
        w.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QString::fromLatin1(codigo));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
    }
    // Turns a result into one string for comparison, with "|" between the columns, as in
    // "010|52.81|100.19|04|04|0|0".
    QString linhas(const QString& sql) { return render(db.rows(sql)); }
};

// The kind of item decides the label, the field the product edit is bound to, and whether the fuel
// panel shows. The diesel binds CODIGO_PRODUTO and shows the panel; the service row binds
// CODIGO_MATERIAL, or ID_ESPECIE_GADO once a species is set.
TEST_F(ItensAvulsosTest, Opening_EachKindBindsItsCodeAndOnlyAFuelProductShowsThePanel) {
    struct Caso {
        int item;
        const char* especie; // ID_ESPECIE_GADO set on the row (raw material)
        const char* legenda;
        const char* campo;
        bool painel;
        // Expected width in pixels of the situation's description: 193 beside the fuel panel, 439
        // without it.
        int descricao;
        // File name of the picture kept as a test artifact; null takes no picture, as for the raw
        // material.
        const char* imagem;
    };
    // The order matters. The third case sets a species on the service row and nothing clears it,
    // so the plain service case has to run before it.
    const Caso casos[] = {
        {kDiesel, nullptr, "Produto", "CODIGO_PRODUTO", true, 193, "TF_NotasFiscaisAvulsasItensDetalhe.png"},
        {kServico, nullptr, "Serviço", "CODIGO_MATERIAL", false, 439, "TF_NotasFiscaisAvulsasItensDetalhe_servico.png"},
        {kServico, "3", "Matéria - Prima", "ID_ESPECIE_GADO", false, 439, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        if (c.especie) servico("ID_ESPECIE_GADO = 3");
        item(c.item, [&c](Janela& w) {
            EXPECT_EQ(w.caption(), QStringLiteral("Detalhes Item Saída - Serviços"));
            // The form opens with the row already in edit, which is why the tests set fields
            // without calling edit() first.
            EXPECT_EQ(w.MainTable->state(), db::State::Edit);
            EXPECT_FALSE(w.B_Novo->isVisible());
            EXPECT_EQ(w.lblProduto->text(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(w.edtProduto->dataField(), QString::fromLatin1(c.campo));
            EXPECT_EQ(w.Pn_TributacaoMonofasica->isVisible(), c.painel);
            // The window widens for the fuel panel, and the situation's description narrows.
            EXPECT_EQ(w.txtSituacaoIcms->width(), c.descricao);
            EXPECT_EQ(w.PageControl1->activePage(), w.TabICMS);
            // The header stays locked; the NCM is the one header edit the clerk may correct.
            for (QWidget* e : {static_cast<QWidget*>(w.edtQuantidade), static_cast<QWidget*>(w.edtValorUnitario),
                               static_cast<QWidget*>(w.memDescricao), static_cast<QWidget*>(w.edtProduto)})
                EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
            EXPECT_TRUE(w.edtNcm->isEnabled());
            // An in-state CFOP: no DIFAL page.
            EXPECT_FALSE(w.TabDIFAL->tabVisible());
            if (c.painel) {
                // 061: the retained ad rem amount is the open fuel edit, the relief closed.
                EXPECT_EQ(w.lblAliquotaIcms->text(), QStringLiteral("Valor ad rem"));
                EXPECT_TRUE(w.edtADREMICMSRET->isEnabled());
                EXPECT_FALSE(w.edtADREMICMSRETEN->isEnabled());
                EXPECT_FALSE(w.edtAliquotaDesoneracao->isEnabled());
            } else {
                EXPECT_EQ(w.lblAliquotaIcms->text(), QStringLiteral("Aliq."));
            }
            if (c.imagem) {
                EXPECT_TRUE(salvaArtefato(w, QString::fromLatin1(c.imagem)));
            }
            // Leaving without saving keeps the stored row as the SQL left it, so the next case
            // starts from known values.
            saiSemGravar(w);
        });
    }
}

// Compares an item opened under a transfer category with one opened under a normal category, and
// then a change of situation made inside the form. Opening with 041 on a transfer note keeps the
// stored rate and value; changing to 041 in the form clears them.
TEST_F(ItensAvulsosTest, TransferNote_090OpensBaseRateAndValue_AndAnUntaxedItemKeepsItsRate) {
    struct Caso {
        int transferencia;
        const char* situacao;
        bool abertos;        // base, rate and value edits
        const char* aliquota; // ALIQUOTA_ICMS_NFE once opened
        const char* valor;
        const char* reducao;
    };
    const Caso casos[] = {
        {1, "090", true, "5", "132.02", "10"},
        // Not taxed (type 2): a transfer note keeps rate and value, locked; a normal note zeroes them.
        {1, "041", false, "5", "132.02", "10"},
        {0, "041", false, "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.transferencia << " " << c.situacao);
        // The flag is written for both outcomes, because the value set by the previous case is
        // still in the table.
        categoria(c.transferencia ? "NOTA_TRANSFERENCIA_ICMS = 1" : "NOTA_TRANSFERENCIA_ICMS = 0");
        // The five columns are rewritten for each case. The amounts agree with each other: 5 % of
        // 2640.38 is 132.019, stored as 132.02, so a kept value is easy to tell from a zeroed one.
        // The temporary string behind qPrintable lives until servico() returns.
        servico(qPrintable(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA = '%1', BASE_CALCULO_ICMS = 2640.38, "
                                          "ALIQUOTA_ICMS_NFE = 5, VALOR_ICMS_NFE = 132.02, REDUCAO_BASE_ICMS = 10")
                                .arg(QString::fromLatin1(c.situacao))));
        item(kServico, [&c](Janela& w) {
            for (QWidget* e : {w.edtBaseIcms, w.edtAliquotaIcms, w.edtValorIcms})
                EXPECT_EQ(e->isEnabled(), c.abertos) << e->objectName().toStdString();
            EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QString::fromLatin1(c.aliquota));
            EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QString::fromLatin1(c.valor));
            EXPECT_EQ(valorItem(w, "REDUCAO_BASE_ICMS"), QString::fromLatin1(c.reducao));
            saiSemGravar(w);
        });
    }
    // Changing the situation of a transfer note's item clears rate and value before it applies.
    categoria("NOTA_TRANSFERENCIA_ICMS = 1");
    // Only the situation needs setting here. The cases above left without saving, so the row still
    // holds rate 5 and value 132.02, and the zeros checked below can only come from the change to
    // 041.
    servico("CODIGO_SITUACAO_TRIBUTARIA = '090'");
    item(kServico, [](Janela& w) {
        situacaoIcms(w, "041");
        EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QStringLiteral("0"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("0"));
        EXPECT_EQ(w.MainTable->fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("NAO TRIBUTADA"));
        EXPECT_FALSE(w.edtBaseIcms->isEnabled());
        saiSemGravar(w);
    });
}

// Under a complementary category the base and the base modality open for both situations, while
// the value opens for 000 and stays closed for 041.
TEST_F(ItensAvulsosTest, ComplementaryNote_OpensTheBase_AndTheValueOnlyForATaxedSituation) {
    categoria("NOTA_COMPLEMENTO = 1");
    const std::pair<const char*, bool> casos[] = {{"000", true}, {"041", false}};
    for (const auto& [situacao, valorAberto] : casos) {
        SCOPED_TRACE(situacao);
        servico(qPrintable(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA = '%1'").arg(QString::fromLatin1(situacao))));
        // The binding is copied into a capture of the same name because C++17 does not let a
        // lambda capture a structured binding directly.
        item(kServico, [valorAberto = valorAberto](Janela& w) {
            EXPECT_TRUE(w.edtBaseIcms->isEnabled());
            EXPECT_TRUE(w.rgModalidadeIcms->isEnabled());
            EXPECT_EQ(w.edtValorIcms->isEnabled(), valorAberto);
            saiSemGravar(w);
        });
    }
    // Any other category locks base and value.
    categoria("NOTA_COMPLEMENTO = 0");
    // 000 is the situation that opened the value above, so finding it closed now shows that the
    // category alone locks it.
    servico("CODIGO_SITUACAO_TRIBUTARIA = '000'");
    item(kServico, [](Janela& w) {
        EXPECT_FALSE(w.edtBaseIcms->isEnabled());
        EXPECT_FALSE(w.edtValorIcms->isEnabled());
        EXPECT_FALSE(w.rgModalidadeIcms->isEnabled());
        saiSemGravar(w);
    });
}

// One group row carries three sets of defaults: the ordinary one, one for Simples and one for the
// final consumer. The test changes the customer's two flags and the row's exception flag, runs the
// product exit and checks which set reaches the item.
TEST_F(ItensAvulsosTest, IcmsGroupDefaults_BySimplesFinalConsumerAndTheRowsException) {
    // The diesel's group row with its Simples and final-consumer variants.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA = 17, REDUCAO = NULL, "
        "ICMS_DIFERIDO = 10, CST_SIMPLES_NACIONAL = '020', ALIQUOTA_SIMPLES_NACIONAL = 7, "
        "REDUCAO_SIMPLES_NACIONAL = 41.67, ICMS_DIFERIDO_SIMPLES_NACIONAL = 33.33, CST_CONSUMIDOR_FINAL = '090', "
        "ALIQUOTA_CONSUMIDOR_FINAL = NULL, REDUCAO_CONSUMIDOR_FINAL = 12.5, ICMS_DIFERIDO_CONSUMIDOR_FINAL = NULL "
        "WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 106101"));
    struct Caso {
        int simples, consumidor, excecao;
        // Expected situation, rate, reduction and deferral, written as the form's decimals print
        // them, without trailing zeros.
        const char *situacao, *aliquota, *reducao, *diferido;
    };
    // The ordinary reduction is NULL in the group row and arrives as 0. Row three shows that, with
    // the exception on, the Simples set goes before the final consumer's. The last row shows that
    // without it a Simples firm that is also a final consumer gets the consumer's set.
    const Caso casos[] = {
        {0, 0, 0, "000", "17", "0", "10"},
        {1, 0, 1, "020", "7", "41.67", "33.33"},
        {1, 1, 1, "020", "7", "41.67", "33.33"},
        // Without the row's exception a Simples firm is an ordinary customer.
        {1, 0, 0, "000", "17", "0", "10"},
        // A final consumer: its own situation and reduction; the rate and deferral fall back.
        {0, 1, 0, "090", "17", "12.5", "10"},
        {1, 1, 0, "090", "17", "12.5", "10"},
    };
    // The three flags live in three tables, and the loop writes all of them on every turn, so no
    // case depends on the one before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.simples << c.consumidor << c.excecao);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET SIMPLES_NACIONAL = %1 WHERE ID_ENTIDADE = 106101")
                    .arg(c.simples));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CONSUMIDOR_FINAL = %1 WHERE CODIGO_CLIENTE = 106101")
                    .arg(c.consumidor));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCEC_SIMPLES_NACIONAL = %1 "
                               "WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 106101")
                    .arg(c.excecao));
        item(kDiesel, [&c](Janela& w) {
            // The exit is run on the product already stored in the item, with no new code typed;
            // it is this call that brings the group's values into the row.
            w.exitProduto(true);
            EXPECT_EQ(w.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QString::fromLatin1(c.situacao));
            EXPECT_EQ(valorItem(w, "ICMS"), QString::fromLatin1(c.aliquota));
            EXPECT_EQ(valorItem(w, "REDUCAO_BASE_ICMS"), QString::fromLatin1(c.reducao));
            // The deferral is read from the form's state, whereas the other three results are read
            // from fields of the row.
            EXPECT_EQ(w.estado().vicmsDiferidoGrupoICMS.toString(), QString::fromLatin1(c.diferido));
            saiSemGravar(w);
        });
    }
}

// Walks one open form through an in-state nature, an unknown one, a valid one, a choice from the
// search and the group's own CFOP. The steps share the same row, so each begins with what the
// previous one left.
TEST_F(ItensAvulsosTest, Cfop_RefusalsByTheNotesState_TheGroupsCfop_AndTheDifalPageFollows) {
    // The refusals need the CFOP check switched on for model 55. Moving the note to SP on the next
    // line makes it an out-of-state note, which is why 5102 is refused and 6102 accepted.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET VALIDA_CFOP = 1 WHERE ID_MODELO_DOCUMENTO_EFD = 55"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET UF = 'SP' WHERE SEQUENCIAL_NOTA_SAIDA = 106101"));
    item(kServico, [this](Janela& w) {
        db::DataSet& t = *w.MainTable;
        // The field and the edit's text are both set before an exit, so the handler finds the same
        // code in the row and on the screen.
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5102);
        w.edtNatureza->setText(QStringLiteral("5102"));
        dialogs.expect(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
        // A refusal is a message followed by Abort, so whatever called the exit stops there too.
        EXPECT_THROW(w.edtNaturezaExit(w.edtNatureza), Abort);
        EXPECT_FALSE(w.TabDIFAL->tabVisible());
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(9999);
        w.edtNatureza->setText(QStringLiteral("9999"));
        dialogs.expect(QStringLiteral("Natureza de Operação inexistente !"));
        EXPECT_THROW(w.edtNaturezaExit(w.edtNatureza), Abort);
        // An interstate nature is taken with its name, and opens the DIFAL page.
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(6102);
        w.edtNatureza->setText(QStringLiteral("6102"));
        w.edtNaturezaExit(w.edtNatureza);
        EXPECT_EQ(t.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(),
                  QStringLiteral("Venda de mercadoria adquirida de terceiros"));
        EXPECT_TRUE(w.TabDIFAL->tabVisible());
        // The search lists the out-of-state natures (the note goes to SP); the chosen one is checked and taken.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            // This work runs while the search window is open. It had to be registered before the
            // click below, since the click comes back only after the window has closed.
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 5102));
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 6102));
            click(d, QStringLiteral("B_OK"));
        });
        // The row already holds 6102 from the step before. Putting 5933 in first makes sure that
        // the 6102 checked after the click came from the search.
        t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5933);
        click(w, QStringLiteral("btnNatureza"));
        EXPECT_EQ(t.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 6102);
        // The group's CFOP for the note's region and category, with or without the note's products.
        EXPECT_EQ(w.buscarCFOPGrupoICMS(true, 106101), 0);
        // The call above found no group row for the note and gave 0. After DESTINO becomes 3 the
        // same call gives 5656 with the form still open, so the method looks the group up again
        // instead of keeping its first answer.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 3 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 106101"));
        EXPECT_EQ(w.buscarCFOPGrupoICMS(true, 106101), 5656);
        EXPECT_EQ(w.buscarCFOPGrupoICMS(false, 106101), 5656);
        saiSemGravar(w);
    });
}

// The exit recalculates the total from the weight for an item in KG, from the quantity in an AGRI
// company, and leaves the stored 2640.38 when the clerk may not change values.
TEST_F(ItensAvulsosTest, ItemTotal_ByWeightForKg_ByQuantityForAgri_AndOnlyForAClerkAllowedToChangeValues) {
    // Weight 10.005 and quantity 4 differ widely, so the total shows which of the two was used.
    // Percentage discount and IPI are zero, leaving 1.37 as the only other amount.
    servico("CODIGO_UNIDADE_MEDIDA = 'KG', PESO = 10.005, QUANTIDADE = 4, VALOR_UNITARIO = 3.00, "
            "DESCONTO_PERCENTUAL = 0, DESCONTO_VALOR = 1.37, IPI = 0, IPI_VALOR = 0");
    struct Caso {
        const char* ramo;
        int direito;
        const char* total;
    };
    // 10.005 x 3.00 = 30.015 rounds up to 30.02; less the discount 1.37. AGRI: 4 x 3.00 - 1.37.
    const Caso casos[] = {{"FRIGORIFICO", 1, "28.65"}, {"AGRI", 1, "10.63"}, {"FRIGORIFICO", 0, "2640.38"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = '%1' WHERE CODIGO_EMPRESA = 10")
                    .arg(QString::fromLatin1(c.ramo)));
        // There is no WHERE, so the right changes for every employee and the result does not
        // depend on who is logged in.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = %1").arg(c.direito));
        item(kServico, [&c](Janela& w) {
            // The handler receives the weight edit as its sender, as if the clerk had just left
            // that field.
            w.edtValoresExit(w.edtPeso);
            EXPECT_EQ(valorItem(w, "VALOR_TOTAL"), QString::fromLatin1(c.total));
            saiSemGravar(w);
        });
    }
}

// Covers three outcomes for the same 12 % typed by the clerk: a rounded share of the total, a
// grossed-up amount with its reason, and no amount for a public body.
TEST_F(ItensAvulsosTest, Desoneration_WithoutResolutionTakesTheTotal_WithItGrossesUpAndAPublicBodyIsLeftAlone) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, "
                           "CODIGO_BENEFICIO) VALUES (10, '020', 'MS800001')"));
    // The form without the resolution does not need this type, but the second part does: its
    // gross-up is checked for reduction type 1.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_REDUCAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '020'"));
    // Without the resolution: 12 % of the total 2640.38, rounded, the reason untouched.
    servico("CODIGO_SITUACAO_TRIBUTARIA = '020', ALIQUOTA_DESONERACAO = 0, REDUCAO_BASE_ICMS = 20");
    item(kServico, [](Janela& w) {
        w.edtAliquotaDesoneracaoEnter(w.edtAliquotaDesoneracao);
        // The rate goes in between enter and exit, and the exit calculates from it: 2640.38 x 0.12
        // = 316.8456, stored as 316.85.
        poeItem(w, "ALIQUOTA_DESONERACAO", "12");
        w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao);
        EXPECT_EQ(valorItem(w, "VALOR_DESONERACAO"), QStringLiteral("316.85"));
        EXPECT_TRUE(w.MainTable->fieldByName("MOTIVO_DESONERACAO_ICMS").isNull());
        saiSemGravar(w);
    });
    // With it, reduction type 1 and no deferral: the base 112.5 x 23.47 = 2640.375 grossed up, not rounded.
    servico("POSSUI_RESOLUCAO_ICMS_SEFAZ = 1");
    // The factor 0.8 in the formula is what the 20 % base reduction set earlier leaves over. The
    // result is 63.369 / 0.88, whose decimals repeat without end, so only the leading digits are
    // compared. The reason 9 is filled by the exit, not typed.
    item(kServico, [](Janela& w) {
        w.edtAliquotaDesoneracaoEnter(w.edtAliquotaDesoneracao);
        poeItem(w, "ALIQUOTA_DESONERACAO", "12");
        w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao);
        // 2640.375 x (1 - 0.12 x 0.8) / 0.88 - 2640.375 = 72.0102272727...
        EXPECT_TRUE(valorItem(w, "VALOR_DESONERACAO").startsWith(QStringLiteral("72.01022727"))) << qPrintable(valorItem(w, "VALOR_DESONERACAO"));
        EXPECT_EQ(w.MainTable->fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 9);
        saiSemGravar(w);
    });
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ORGAO_PUBLICO = 1 WHERE CODIGO_CLIENTE = 106101"));
    // The resolution flag is still 1 from the part before, so only the customer has changed.
    // valorItem writes an empty field as "NULL", which tells an amount left alone from a
    // calculated zero.
    item(kServico, [](Janela& w) {
        w.edtAliquotaDesoneracaoEnter(w.edtAliquotaDesoneracao);
        poeItem(w, "ALIQUOTA_DESONERACAO", "12");
        w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao);
        EXPECT_EQ(valorItem(w, "VALOR_DESONERACAO"), QStringLiteral("NULL"));
        saiSemGravar(w);
    });
}

// The product exit fills the description and the unit, takes the IPI rate of the fiscal
// classification except under METODO_C, and applies the ICMS group.
TEST_F(ItensAvulsosTest, ProductExit_DescriptionAndUnitWhenEmpty_IpiOfTheClassificationUnlessMethodC) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET TRIBUTA_IPI = 1 WHERE SEQUENCIAL_PRODUTO = 106101"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CLASSIFICACAO_FISCAL SET ALIQUOTA_IPI = 3.25 WHERE ID_CLASSIFICACAO_FISCAL = 106101"));
    // Description and unit are emptied so that the exit has something to fill. IPI starts at 0,
    // the value expected to remain under METODO_C.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = NULL, CODIGO_UNIDADE_MEDIDA = NULL, IPI = 0 "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %1").arg(kDiesel));
    for (const char* metodo : {"METODO_A", "METODO_C"}) {
        SCOPED_TRACE(metodo);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(metodo)));
        item(kDiesel, [metodo](Janela& w) {
            w.edtProdutoExit(w.edtProduto);
            EXPECT_EQ(w.MainTable->fieldByName("DESCRICAO").asString(), QStringLiteral("OLEO DIESEL B S10"));
            EXPECT_EQ(w.MainTable->fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), QStringLiteral("L"));
            // Wrapping the name in QByteArray compares its text; comparing two const char pointers
            // would compare addresses.
            EXPECT_EQ(valorItem(w, "IPI"), QString::fromLatin1(QByteArray(metodo) == "METODO_C" ? "0" : "3.25"));
            // The group's situation comes last, in every method.
            EXPECT_EQ(w.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("061"));
            saiSemGravar(w);
        });
    }
}

// Checks the fuel amounts the ICMS group gives to situation 015, then the conversion of the item's
// quantity to the unit in which the product is taxed.
TEST_F(ItensAvulsosTest, Fuel_AdRemAmountsToFourDecimals_AndNoQuantityConvertsToZero) {
    // This UPDATE and the INSERT after it work as a pair. If 015 exists, the first adjusts it and
    // the second adds nothing; if not, the first touches no row and the second creates it with the
    // same type and flag.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET TRIBUTACAO_MONOFASICA = 1, CODIGO_TIPO_TRIBUTACAO = 1 "
                           "WHERE CODIGO_SITUACAO_TRIBUTARIA = '015'"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                           "CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) SELECT '015', 'MONOFASICA PROPRIA E COM "
                           "RESPONSABILIDADE PELA RETENCAO', 1, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                           "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '015')"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '015', ALIQUOTA = 1.23, "
                           "REDUCAO = 10.55, ALIQUOTA_DESTINO = 0.9877 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 106101"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '015' "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %1").arg(kDiesel));
    // The taxable unit belongs to the fiscal classification, while the quantity's own unit is in
    // the item. The conversion below joins the two.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'TON' "
                           "WHERE ID_CLASSIFICACAO_FISCAL = 106101"));
    item(kDiesel, [](Janela& w) {
        w.tributacao().carregarParametrosMonofasica();
        // 1.23 less 10.55 % = 1.100235; 0.9877 x 1.23 = 1.214871; both kept to four decimals.
        EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QStringLiteral("1.1002"));
        EXPECT_EQ(valorItem(w, "ADREMICMSRETEN"), QStringLiteral("1.2149"));
        EXPECT_EQ(valorItem(w, "REDUCAO_BASE_ICMS"), QStringLiteral("10.55"));
        // Kilograms taxed by the tonne: 2500 kg are 2.5 t; a quantity below 0 has nothing taxable.
        w.MainTable->fieldByName("CODIGO_UNIDADE_MEDIDA").setAsString(QStringLiteral("KG"));
        poeItem(w, "QUANTIDADE", "2500");
        EXPECT_EQ(w.tributacao().quantidadeTributavel(106101).toString(), QStringLiteral("2.5"));
        // The quantity is read from the row at each call, so changing the field is enough to ask
        // again.
        poeItem(w, "QUANTIDADE", "-5");
        EXPECT_EQ(w.tributacao().quantidadeTributavel(106101).toString(), QStringLiteral("0"));
        saiSemGravar(w);
    });
}

// Goes through the ICMS, ST, IPI and PIS fields of one open form and saves at the end, then reads
// the stored row. The typed values build on each other: the ST calculation subtracts the ICMS
// value put in just before it.
TEST_F(ItensAvulsosTest, Save_SituationsAndStValueAreStored_TheCofinsSituationFollowsThePis) {
    item(kServico, [this](Janela& w) {
        // An unknown ICMS code is told but the exit goes on.
        dialogs.expect(QStringLiteral("É necessário informar a situação tributária do ICMS!"));
        // 777 is not a registered situation. The message appears but no exception follows, and the
        // rate edits close until a valid code is given.
        situacaoIcms(w, "777");
        EXPECT_FALSE(w.edtAliquotaIcms->isEnabled());
        EXPECT_FALSE(w.edtAliquotaSt->isEnabled());
        situacaoIcms(w, "010");
        EXPECT_TRUE(w.edtAliquotaIcms->isEnabled());
        EXPECT_TRUE(w.edtAliquotaSt->isEnabled());
        EXPECT_FALSE(w.MainTable->fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString().isEmpty());
        // ST: (1000.00 - 10 % x 1000.00) x 17 % - 52.81 = 100.19
        poeItem(w, "VALOR_ICMS_NFE", "52.81");
        poeItem(w, "BASE_CALCULO_ICMS_ST", "1000.00");
        poeItem(w, "REDUCAO_BASE_ICMS_ST", "10");
        poeItem(w, "ALIQUOTA_ICMS_ST", "17");
        // The base less its reduction is 900.00; 17 % of that is 153.00, and taking off the item's
        // own 52.81 leaves 100.19.
        w.edtStExit(w.edtAliquotaSt);
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_ST"), QStringLiteral("100.19"));
        // An unknown IPI code is told, the exit goes on.
        w.edtSituacaoIpiEnter(w.edtSituacaoIpi);
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("98"));
        dialogs.expect(QStringLiteral("É necessário informar a situação tributária do IPI!"));
        w.edtSituacaoIpiExit(w.edtSituacaoIpi);
        EXPECT_TRUE(w.MainTable->fieldByName("DESCRICAO_SITUACAO_IPI").isNull());
        // The unknown code is removed again so that it is not part of the row saved below.
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_IPI").clear();
        w.edtSituacaoPisEnter(w.edtSituacaoPis);
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("04"));
        w.edtSituacaoPisExit(w.edtSituacaoPis);
        EXPECT_FALSE(w.edtAliquotaPis->isEnabled());
        EXPECT_EQ(valorItem(w, "ALIQUOTA_PERCENTUAL_PIS"), QStringLiteral("0"));
        // Saving closes the form, which the next line checks, and only then is the row read from
        // the table.
        click(w, QStringLiteral("B_Grava"));
        EXPECT_FALSE(w.isVisible());
    });
    // COFINS was not typed anywhere in this test, so its 04 comes from the PIS situation. The last
    // two columns show that PIS rate and value were stored as zero.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_SITUACAO_TRIBUTARIA, VALOR_ICMS_NFE, VALOR_ICMS_ST, "
                                    "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS, "
                                    "VALOR_PIS_NFE FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                                    "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 106112")),
              QStringLiteral("010|52.81|100.19|04|04|0|0"));
}

// The situations' buttons: a cancelled search keeps the code, a chosen one is
// the item's and its exit names it.
TEST_F(ItensAvulsosTest, SituationButtons_TheCodeChosenInTheSearchIsTheItemsAndItsExitNamesIt) {
    situacoesIsentas();
    item(kServico, [this](Janela& w) {
        // A row gives the button, the search window it opens, the code to choose, the item's code
        // and name fields, and the table and key where the name is looked up. The ICMS and PIS
        // buttons use different search windows.
        const BotaoSituacao botoes[] = {
            {"btnSituacaoIcms", "F_PesquisaGlobal5", "Situação Tributária", "010", "CODIGO_SITUACAO_TRIBUTARIA",
             "DESCRICAO_SITUACAO_TRIBUTARIA", "ZELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"btnSituacaoPis", "F_PesquisaGlobal", "Situação Tributária", "07", "SITUACAO_TRIBUTARIA_PIS",
             "DESCRICAO_SITUACAO_PIS", "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS"},
        };
        for (const BotaoSituacao& b : botoes) escolheSituacao(w, *w.MainTable, b);
        saiSemGravar(w);
    });
}

} // namespace
} // namespace zelta::test
