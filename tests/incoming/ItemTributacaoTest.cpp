// The item window's CFOP and tax situations: which CFOPs a note accepts, the
// credit defaults a CFOP brings or the refusal when it has none, the DIFAL
// page, the PIS/COFINS situation in both columns with the company's rates,
// and the PIS/COFINS credit rate of a posted item.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/item/U_Nota_Entrada_Item_Desoneracao.h"
#include "tests/support/DemoRows.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QDir>

namespace zelta::test {
namespace {

// SetUp empties the CFOP, credit base and credit type of item 1100011, so what a test finds there
// was brought by the code it typed. altera() drives the window; codes go in through entraEDigita()
// when they are to pass and through recusado() when their exit is to refuse them.
class ItemTributacao : public ItemNotaEntrada {
protected:
    // The links between CFOP and credits are deleted before the credit codes they point to. 1102
    // gets base 2 first and base 1 second, so a test that finds 1 shows the lowest being taken and
    // not the first row entered. 1556 has a base and no type. Situation '50' carries two pairs of
    // rates, 1.65 with 7.6 and 0.65 with 3, so the pair chosen can be told apart.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        for (
            const char* sql : {
                "DELETE FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO IN (1102, 1556, 2102, 3102)",
                // The credits are this suite's own: the fixture's general ones make way.
                "DELETE FROM ZELTA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = 2102",
                "DELETE FROM ZELTA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = 2102",
                "DELETE FROM ZELTA_FIS.BASE_CREDITO_PIS_COFINS WHERE CODIGO_CREDITO = 2",
                "DELETE FROM ZELTA_FIS.TIPO_CREDITO_PIS_COFINS WHERE CODIGO_CREDITO = 101",
                "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
                "VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'DE', 'E')",
                "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
                "VALUES (1556, 'COMPRA DE MATERIAL DE USO E CONSUMO', 'DE', 'E')",
                "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) "
                "VALUES (2102, 'COMPRA PARA COMERCIALIZACAO - FORA DO ESTADO', 'FE', 'E')",
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE "
                "BENS PARA REVENDA')",
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (2, 'AQUISICAO DE "
                "BENS COMO INSUMO')",
                "INSERT INTO ZELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA "
                "BASICA MERCADO INTERNO')",
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, "
                "2)",
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, "
                "1)",
                "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, "
                "101)",
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (2102, "
                "1)",
                "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (2102, "
                "101)",
                // Material for use and consumption: a credit base, no credit type configured.
                "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1556, "
                "2)",
                "DELETE FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS IN ('50', '70')",
                "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                "OPERACAO, "
                "CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, "
                "ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'OPERACAO COM DIREITO A CREDITO', 'E', 1, "
                "1, 1.65, 7.6, "
                "0.65, 3)",
                "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                "OPERACAO, "
                "CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'OPERACAO DE AQUISICAO SEM DIREITO A "
                "CREDITO', 'E', 2, 0)",
                "UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = NULL, CODIGO_BASE_CREDITO = NULL, "
                "CODIGO_TIPO_CREDITO = NULL, VALOR_MERCADORIA = 4375, QUANTIDADE_CONVERSAO = 175, QUANTIDADE_UND = 175 "
                "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011",
            })
            db.exec(QString::fromUtf8(sql));
    }
    // Opens the item window of note 110001, runs acao in it and leaves without saving. The save
    // question is expected whenever the window is still open, so acao has to leave the item
    // changed. An acao that closes the window itself skips the question.
    void altera(std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> acao) {
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The handler has to be in place before the click below, which is what opens the
            // window.
            runner.expectForm<Item>([&](Item& f) {
                acao(d, f);
                if (!f.isVisible()) return;
                // Announced before B_SairClick() raises it. The answer No drops what acao changed,
                // so the stored item stays as it was.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
    // The edits sit on the pages of a tab control, and a widget on a hidden page cannot take the
    // keyboard focus at once. Tests therefore bring the page forward before they enter one of its
    // edits.
    static void pagina(Item& f, ui::TabSheet* p) { f.pcTributacao->setActivePage(p); }
    // Types into a code as the clerk does: entering the edit first, so its exit knows the code it had.
    static void entraEDigita(Item& f, ui::DBEdit* edit, const QVariant& valor) {
        // The focus is dropped first because setFocus() on an edit that already has it brings no
        // new entry. Without a fresh entry the exit would compare the typed code with one noted
        // earlier and could take a change for none, or the other way round.
        f.setActiveControl(nullptr);
        edit->setFocus();
        digita(f, edit, valor);
    }
    // A code its exit refuses: the exit stops there, the clerk stays in the edit.
    template <class Saida>
    static void recusado(Item& f, ui::DBEdit* edit, const QVariant& valor, Saida saida) {
        // Field and text are made to agree by hand, then the exit is called through the member
        // pointer instead of by moving the focus, so its Abort arrives here and can be checked.
        // The message of the refusal has to be announced by the caller beforehand.
        edit->setFocus();
        edit->field()->setValue(valor);
        edit->setText(edit->field()->asString());
        EXPECT_THROW((f.*saida)(edit), Abort);
    }
    // Keeps the window's picture beside the test program.
    static void guardaImagem(QWidget& janela, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        // mkpath() also succeeds when the folder is already there. A picture that cannot be saved
        // fails the test but lets it run on.
        QDir().mkpath(pasta);
        EXPECT_TRUE(janela.grab().save(pasta + QLatin1Char('/') + nome));
    }
};

// Works on plain values, without window or rows, hence TEST and not TEST_F. An empty answer
// accepts the CFOP; a text is the message of the refusal. The party's state against the company's
// 'MS' sets the nature wanted: 'DE' for the same state, 'FE' for another one, 'EI' for 'EX'.
TEST(ItemCfop, TheNatureOfTheCfopFollowsWhereThePartyIs) {
    const QString dentro = QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
    const QString fora = QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");
    const QString exterior = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    const struct {
        const char* nome;
        const char* tipo; // 1102 "DE", 2102 "FE", 3102 "EI"
        int frete;
        const char* uf;
        int pais;
        QString recusa;
    } casos[] = {
        {"1102 from inside the state", "DE", 0, "MS", 1058, {}},
        {"2102 from inside the state", "FE", 0, "MS", 1058, dentro},
        {"1102 from another state", "DE", 0, "SP", 1058, fora},
        {"2102 from another state", "FE", 0, "SP", 1058, {}},
        {"3102 from abroad", "EI", 0, "EX", 1058, {}},
        {"2102 from abroad", "FE", 0, "EX", 1058, exterior},
        {"a freight note takes any CFOP", "DE", 1, "SP", 1058, {}},
        {"the IVA country checks none", "DE", 0, "SP", 5860, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The order is freight flag, company's state, party's state, party's country. Freight 1
        // and country 5860 switch the comparison off, which is why 'DE' passes with 'SP' in those
        // two cases and is refused with the same state otherwise.
        const item::TNotaCfop nota{c.frete, QStringLiteral("MS"), QString::fromLatin1(c.uf), c.pais};
        EXPECT_EQ(item::RecusaNaturezaCfop(QString::fromLatin1(c.tipo), nota), c.recusa);
    }
    // The same facts used the other way round: instead of judging a nature, the function names the
    // one wanted, 'FE' for 'MS' against 'SP'. For a freight note it names none, in line with the
    // rule that such a note takes any CFOP.
    EXPECT_EQ(item::TipoNaturezaPesquisa({0, QStringLiteral("MS"), QStringLiteral("SP"), 1058}), QStringLiteral("FE"));
    EXPECT_EQ(item::TipoNaturezaPesquisa({1, QStringLiteral("MS"), QStringLiteral("SP"), 1058}), QString());
    const struct {
        const char* cfop;
        bool cte, aba;
    } abas[] = {
        {"1102", false, false}, {"2102", false, true}, {"3102", false, true}, {"1353", true, true}, {"", false, false}};
    // 2102 and 3102 show the page by themselves. 1102 and 1353 both begin with 1, and 1353 shows
    // it because of the CT-e flag; an empty CFOP without a CT-e does not.
    for (const auto& a : abas) EXPECT_EQ(item::AbaDifalVisivel(QString::fromLatin1(a.cfop), a.cte), a.aba) << a.cfop;
}

// Leaving the CFOP judges the code, brings its credit base and type and shows or hides the DIFAL
// page; leaving the base judges it against the CFOP. The steps share one window and build on each
// other: the base typed by hand replaces the one that 1102 brought.
TEST_F(ItemTributacao, ACfopBringsItsLowestCreditsAndTheDifalPageFollowsIt) {
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // The salt comes from inside the state: 2102 is refused, the DIFAL page shows for it all the same.
        pagina(f, f.tsICMS);
        dialogs.expect(QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!"))
            .type(ui::mtError);
        recusado(f, f.edtCFOP, 2102, &Item::DBEdit18Exit);
        dialogs.verify();
        // SetUp left the item without a CFOP, so the page is there because of the refused 2102.
        // The exit has to settle the page before it raises the refusal; aborting first would leave
        // the page as it was.
        EXPECT_TRUE(f.tsDIFAL->tabVisible());
        // Still in the CFOP, the clerk types another.
        digita(f, f.edtCFOP, 1102);
        // 1102 allows bases 1 and 2, and 1 is taken although 2 was entered first. For the credit
        // type 101 is the one row there is.
        EXPECT_EQ(it.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 1);
        EXPECT_EQ(it.fieldByName("CODIGO_TIPO_CREDITO").asInteger(), 101);
        EXPECT_EQ(f.lblDescricaoCfop->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        EXPECT_EQ(f.lblDescricaoBaseCredito->text(), QStringLiteral("AQUISICAO DE BENS PARA REVENDA"));
        // The page went up for the refused 2102 and comes down for 1102, so the exit has to work
        // out both directions and not merely show it.
        EXPECT_FALSE(f.tsDIFAL->tabVisible());
        guardaImagem(f, QStringLiteral("item_entrada_icms_cfop.png"));
        // A base chosen by hand stays while the CFOP does not change.
        pagina(f, f.tsPISCOFINS);
        // 2 is among the bases of 1102, so it passes here, while 13 further down does not.
        entraEDigita(f, f.DBEdit49, 2);
        EXPECT_EQ(f.lblDescricaoBaseCredito->text(), QStringLiteral("AQUISICAO DE BENS COMO INSUMO"));
        pagina(f, f.tsICMS);
        // The same CFOP is entered and left once more. The exit finds no change and does not bring
        // the defaults again; if it did, the base would fall back from 2 to 1.
        entraEDigita(f, f.edtCFOP, 1102);
        EXPECT_EQ(it.fieldByName("CODIGO_BASE_CREDITO").asInteger(), 2);
        // A base the CFOP does not allow is refused and its description emptied.
        pagina(f, f.tsPISCOFINS);
        dialogs.expect(QStringLiteral("Base de Crédito não permitido para o CFOP 1102! "));
        recusado(f, f.DBEdit49, 13, &Item::DBEdit49Exit);
        EXPECT_TRUE(f.lblDescricaoBaseCredito->text().isEmpty());
    });
}

TEST_F(ItemTributacao, ACfopWithoutACreditTypeIsRefusedAndBothCreditsCleared) {
    // The item opens with a valid CFOP and both credits. The nulls checked below are then the work
    // of the exit and not what SetUp left behind.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102, CODIGO_BASE_CREDITO = 1, "
                       "CODIGO_TIPO_CREDITO = 101 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        pagina(f, f.tsICMS);
        dialogs
            .expect(QStringLiteral(
                "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                "Operação, para o CFOP 1556! Por favor, verifique!"))
            .type(ui::mtError);
        // 1556 has base 2 but no credit type. One missing half is enough for the refusal, and the
        // half that exists is not kept either: the item gets both credits or none, and those of
        // the former CFOP do not stay.
        recusado(f, f.edtCFOP, 1556, &Item::DBEdit18Exit);
        EXPECT_TRUE(it.fieldByName("CODIGO_BASE_CREDITO").isNull());
        EXPECT_TRUE(it.fieldByName("CODIGO_TIPO_CREDITO").isNull());
        dialogs.expect(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "));
        // 1102 becomes an outgoing CFOP while the window is open. Its refusal just below shows
        // that the exit asks the database again and does not rely on what was known when the item
        // opened with this same code.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'S' WHERE CODIGO_NATUREZA_OPERACAO = 1102"));
        recusado(f, f.edtCFOP, 1102, &Item::DBEdit18Exit);
    });
}

TEST_F(ItemTributacao, ATypedPisCofinsSituationGoesIntoBothColumnsWithTheCompanysRates) {
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        pagina(f, f.tsPISCOFINS);
        // The code is typed into the PIS edit alone. Its exit writes the COFINS column as well, so
        // the two taxes do not end up with different situations.
        entraEDigita(f, f.edtSituacaoPIS, QStringLiteral("50"));
        EXPECT_EQ(it.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), QStringLiteral("50"));
        // '50' has two pairs of rates; the non-cumulative one, 1.65 and 7.6, is expected here, not
        // 0.65 and 3.
        EXPECT_EQ(it.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asDecimal().toString(), QStringLiteral("1.65"));
        EXPECT_EQ(it.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asDecimal().toString(), QStringLiteral("7.6"));
        // The situation ticks this box and the clerk cannot change it: it shows what the code
        // implies and is not a choice of its own.
        EXPECT_TRUE(f.cbPis->isChecked());
        EXPECT_FALSE(f.cbPis->isEnabled());
        EXPECT_EQ(f.lblDescricaoSituacaoPIS->text(), QStringLiteral("OPERACAO COM DIREITO A CREDITO"));
        // The same situation again keeps a rate the clerk typed.
        it.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setAsDecimal(core::Decimal::parse(QStringLiteral("0.8250")));
        entraEDigita(f, f.edtSituacaoPIS, QStringLiteral("50"));
        // 0.8250 reads back as 0.825 because toString() drops the zero at the end. The point is
        // that 1.65 did not return.
        EXPECT_EQ(it.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asDecimal().toString(), QStringLiteral("0.825"));
        // Without credit: rates and values closed and zeroed, the credit boxes unticked.
        entraEDigita(f, f.edtSituacaoPIS, QStringLiteral("70"));
        EXPECT_EQ(it.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), QStringLiteral("70"));
        // '70' was typed on the PIS side and the COFINS side is looked at here: the zeroing and
        // closing reach across to the other tax.
        EXPECT_TRUE(it.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asDecimal().isZero());
        EXPECT_FALSE(f.DBEdit54->isEnabled());
        EXPECT_FALSE(f.cbCofins->isChecked());
        guardaImagem(f, QStringLiteral("item_entrada_pis_cofins.png"));
    });
}

TEST_F(ItemTributacao, PisCofinsCreditRateFromTheObservationAndThePresumedCredit) {
    // The rate of tax type 3 is stored without a company, that of type 4 for company 11. The
    // classification with a presumed credit of 50 is there from the start but is not tied to the
    // material until later, so the first answers are not reduced by it.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
             "CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, ALIQUOTA) VALUES (97101, 1102, 3, 1, NULL, 1.65)",
             "INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, "
             "CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, ALIQUOTA) VALUES (97102, 1102, 4, 1, 11, 7.6)",
             "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
             "CREDITO_PRESUMIDO_PIS_COFINS) VALUES (9301, '0201.30.00', 'Carne bovina desossada', 50)",
         })
        db.exec(QString::fromUtf8(sql));
    const QString banco = QStringLiteral("Data_Base");
    // The arguments are material, CFOP, company and tax type. The rate is stored as a percentage
    // and comes back as a fraction, 1.65 as 0.0165. Company 10 is served by the row that names no
    // company.
    EXPECT_EQ(item::BuscaAliquotaPisCofins(11001, 1102, 10, 3, banco).toString(), QStringLiteral("0.0165"));
    EXPECT_TRUE(item::BuscaAliquotaPisCofins(11001, 1102, 10, 4, banco).isZero()); // another company's rate
    // The row that gave company 10 a zero is found for company 11, its own: 7.6 / 100 is 0.076. A
    // rate tied to another company counts as no rate and not as an error.
    EXPECT_EQ(item::BuscaAliquotaPisCofins(11001, 1102, 11, 4, banco).toString(), QStringLiteral("0.076"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 9301 WHERE CODIGO_MATERIAL = 11001"));
    // The material now has the classification with a presumed credit of 50 %, and the rate is
    // scaled by it, not replaced: 0.0165 x 0.5 is 0.00825.
    EXPECT_EQ(item::BuscaAliquotaPisCofins(11001, 1102, 10, 3, banco).toString(), QStringLiteral("0.00825"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's vacuum bags from São Paulo and the salt transferred between plants.
class ItemTributacaoDemo : public ItemNotaEntrada {
protected:
    // The demo rows go on top of what the base fixture sets up, so the order is fixed. Several
    // tests below then change single columns of these rows before they open the window, since some
    // states, such as the relief edit, are already checked as soon as it is open.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        carregaDemo(db, {"56_itens_entrada_tributacao.sql"});
    }
    // Like altera() of ItemTributacao, but for a note of choice and without demanding the save
    // question: it is answered when it comes, so an acao that just looks at the window works too.
    // The answer is No, so a second call in the same test starts again from the stored rows.
    void altera(int nota, std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> acao) {
        detalhe(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) {
                acao(d, f);
                // acao may have closed the window itself, and then there is nothing left to leave.
                if (!f.isVisible()) return;
                // Asked only when the test changed the item since it showed.
                dialogs.answerAlways(QStringLiteral("^Dados alterados\\. Deseja gravar o registro\\?$"), ui::mrNo);
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
    static void guardaImagem(QWidget& janela, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(janela.grab().save(pasta + QLatin1Char('/') + nome));
    }
};

TEST_F(ItemTributacaoDemo, TheBagsOpenWithTheirSituationsTheDifalPageAndTheirPictures) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        EXPECT_EQ(f.lblDescricaoSituacaoICMS->text(), QStringLiteral("COM REDUÇÃO DE BASE DE CÁLCULO"));
        EXPECT_EQ(f.lblDescricaoCfop->text(), QStringLiteral("COMPRA PARA COMERCIALIZAÇÃO - FORA DO ESTADO"));
        // The page shows as soon as the window opens, without any exit having run: the CFOP stored
        // in the item is enough.
        EXPECT_TRUE(f.tsDIFAL->tabVisible());
        // grab() draws the page that is in front, so a page is brought forward before its picture
        // is taken.
        f.pcTributacao->setActivePage(f.tsICMS);
        guardaImagem(f, QStringLiteral("item_entrada_icms.png"));
        f.pcTributacao->setActivePage(f.tsICMSST);
        guardaImagem(f, QStringLiteral("item_entrada_icms_st.png"));
        f.pcTributacao->setActivePage(f.tsPISCOFINS);
        EXPECT_EQ(f.lblDescricaoBaseCredito->text(), QStringLiteral("AQUISIÇÃO DE BENS UTILIZADOS COMO INSUMO"));
    });
}

TEST_F(ItemTributacaoDemo, AReliefRateUnderASpecialRegimeTakesItsShareOffTheIcmsAndAHundredIsRefused) {
    // The special regime of the category is what opens the relief edit. It is set before the
    // window opens; further down it is taken away again and the same item opens with the edit
    // closed.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE CODIGO_CATEGORIA = 1101"));
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMS);
        EXPECT_TRUE(f.Edt_AliquotaDesoneracao->isEnabled());
        f.setActiveControl(nullptr);
        f.Edt_AliquotaDesoneracao->setFocus();
        digita(f, f.Edt_AliquotaDesoneracao, 10);
        // 3416.51 at 12 %: 409.9812, of which 10 % is relieved.
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("368.98"));
        EXPECT_EQ(it.fieldByName("VALOR_DESONERACAO").asDecimal().toString(), QStringLiteral("41"));
        dialogs.expect(QString::fromUtf8(item::kMsgAliquotaDesoneracao)).type(ui::mtError);
        f.Edt_AliquotaDesoneracao->setFocus();
        it.fieldByName("ALIQUOTA_DESONERACAO").setAsInteger(100);
        // The 100 is written straight to the field and the exit called directly, so that its Abort
        // can be caught here.
        EXPECT_THROW(f.Edt_AliquotaDesoneracaoExit(f.Edt_AliquotaDesoneracao), Abort);
        // The refusal comes before anything is worked out, so the 41 that belong to the accepted
        // 10 % stay. The refused rate must not reach the amounts.
        EXPECT_EQ(it.fieldByName("VALOR_DESONERACAO").asDecimal().toString(), QStringLiteral("41"));
    });
    // Without the special regime nothing opens the relief.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 0 WHERE CODIGO_CATEGORIA = 1101"));
    altera(110061,
           [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) { EXPECT_FALSE(f.Edt_AliquotaDesoneracao->isEnabled()); });
}

TEST_F(ItemTributacaoDemo, Icms090StaysOpenOnTheTransferCategory) {
    altera(110062, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMS);
        f.setActiveControl(nullptr);
        f.edtSituacaoICMS->setFocus();
        digita(f, f.edtSituacaoICMS, QStringLiteral("090"));
        // On an ordinary category 090 typed into its box closes the rate and zeroes it. On the
        // category of this note the edit has to stay open and the 12 has to survive the exit in
        // the record.
        EXPECT_TRUE(f.edtAliquotaICMS->isEnabled());
        EXPECT_EQ(it.fieldByName("ICMS").asDecimal().toString(), QStringLiteral("12"));
        EXPECT_EQ(f.lblDescricaoSituacaoICMS->text(), QStringLiteral("OUTRAS"));
    });
}

TEST_F(ItemTributacaoDemo, TheRecomputationBySituation) {
    // '040' may already exist, so it is inserted when missing and then set to kind 2 in either
    // case. '53' is entered as kind 3 for the case that compares it with kind 1.
    for (
        const char* sql : {
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "SELECT '040', 'ISENTA', 2 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
            "WHERE CODIGO_SITUACAO_TRIBUTARIA = '040')",
            "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_TRIBUTARIA = "
            "'040'",
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('00', 'ENTRADA COM RECUPERACAO DE CREDITO', 'E', 1)",
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('02', 'ENTRADA ISENTA', 'E', 2)",
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('53', 'CREDITO VINCULADO A RECEITAS TRIBUTADAS E NAO TRIBUTADAS', 'E', 3)",
        })
        db.exec(QString::fromUtf8(sql));
    using A = Item::TAtualizaImpostos;
    // A case holds three situation codes, the parts to work out, an optional step that fills
    // further fields, and the columns expected afterwards. The expected texts are exact, not
    // rounded to cents: 1.65 % of 5124.51 is 84.554415 and 7.6 % of it is 389.46276. Rounding
    // added to the calculation would show up here.
    const struct {
        const char* nome;
        const char *icms, *ipi, *pis;
        // Designated initialisers name the parts to work out, so a case can ask for a value
        // without its base, as the exempt ICMS and the PIS/COFINS without credit do.
        A atualiza;
        std::function<void(db::Query&)> prepara;
        std::vector<std::pair<const char*, const char*>> esperado; // column, value
    } casos[] = {
        {"ICMS exempt: rate, reduction and value go to 0",
         "040",
         "01",
         "50",
         A{.valorImposto = true},
         nullptr,
         {{"ICMS", "0"}, {"REDUCAO_ICMS", "0"}, {"VALOR_ICMS_NFE", "0"}}},
        {"IPI not taxed: its base carries the item's own IPI",
         "020",
         "02",
         "50",
         A{.baseIpi = true, .valorIpi = true},
         [](db::Query& it) {
             // The item's own IPI is added to the 5124.51 of goods: with 123.45 the base becomes
             // 5247.96. It does not appear as the IPI value of the note, because VALOR_IPI_NFE
             // goes to 0 for the untaxed situation.
             it.fieldByName("VALOR_IPI").setAsDecimal(core::Decimal::parse(QStringLiteral("123.45")));
         },
         {{"IPI", "0"}, {"BASE_CALCULO_IPI", "5247.96"}, {"VALOR_IPI_NFE", "0"}}},
        {"IPI taxed at 5 %",
         "020",
         "00",
         "50",
         A{.baseIpi = true, .valorIpi = true},
         [](db::Query& it) { it.fieldByName("IPI").setAsInteger(5); },
         {{"BASE_CALCULO_IPI", "5124.51"}, {"VALOR_IPI_NFE", "256.2255"}}},
        {"PIS/COFINS kind 3 computes as kind 1",
         "020",
         "01",
         "53",
         A{.basePisCofins = true, .valorPis = true, .valorCofins = true},
         nullptr,
         {{"BASE_CALCULO_PIS", "5124.51"}, {"VALOR_PIS_NFE", "84.554415"}, {"VALOR_COFINS_NFE", "389.46276"}}},
        {"PIS/COFINS without credit zeroes rates and values",
         "020",
         "01",
         "70",
         A{.valorPis = true, .valorCofins = true},
         nullptr,
         {{"ALIQUOTA_PERCENTUAL_PIS", "0"},
          {"VALOR_PIS_NFE", "0"},
          {"ALIQUOTA_PERCENTUAL_COFINS", "0"},
          {"VALOR_COFINS_NFE", "0"}}},
        {"ISS on goods and expenses",
         "020",
         "01",
         "50",
         A{.baseIss = true, .valorIss = true},
         [](db::Query& it) {
             // No situation code passed to the recomputation belongs to ISS, so the result rests
             // on the rate in the field: 2.5 % of 5124.51 is 128.11275.
             it.fieldByName("ALIQUOTA_ISS").setAsDecimal(core::Decimal::parse(QStringLiteral("2.5")));
         },
         {{"BASE_CALCULO_ISS", "5124.51"}, {"VALOR_ISS", "128.11275"}}},
    };
    // The window is opened anew for each case and left without saving, so codes and amounts of one
    // case do not carry over into the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The codes go into the columns as well as into the call below, so the record and the
            // arguments describe the same situations while the taxes are worked out.
            it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(QString::fromLatin1(c.icms));
            it.fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(QString::fromLatin1(c.ipi));
            it.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(QString::fromLatin1(c.pis));
            // Runs after the codes are set and before the recomputation: what it writes is input
            // to the calculation. A null function, as in the exempt ICMS case, means nothing
            // further to fill.
            if (c.prepara) c.prepara(it);
            f.verifica_situacao(QString::fromLatin1(c.icms), QString::fromLatin1(c.ipi), QString::fromLatin1(c.pis),
                                c.atualiza);
            for (const auto& [coluna, valor] : c.esperado)
                EXPECT_EQ(it.fieldByName(coluna).asDecimal().toString(),
                          QString::fromLatin1(valor))
                    << coluna;
        });
    }
}

// "% Diferido" is open only on a situation that defers: 50 typed on a fully
// taxed situation is cleared and the ICMS stays whole (12 % of 5.124,51);
// on a deferring one it stays and halves the ICMS.
TEST_F(ItemTributacaoDemo, ADeferredShareOnlyWhereTheSituationDefers) {
    // Neither code has a reduction, and the two differ in DIFERIMENTO, 0 for '000' and 1 for
    // '051'. A difference in the resulting ICMS therefore comes from the deferral.
    for (
        const char* sql : {
            "DELETE FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA IN ('000', '051')",
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0, 0)",
            "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('051', 'DIFERIMENTO', 1, 0, 1)",
        })
        db.exec(QString::fromUtf8(sql));
    const struct {
        const char* situacao;
        bool aberto;
        const char* diferido;
        const char* icms;
    } casos[] = {{"000", false, "0", "614.94"}, {"051", true, "50", "307.47"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(QString::fromLatin1(c.situacao));
            // Written to the field for both situations, past the edit. For '000' this shows that
            // the recomputation clears a share that does not belong there; closing the edit alone
            // would leave the 50 in the record and halve the tax.
            it.fieldByName("ICMS_DIFERIDO").setAsDecimal(core::Decimal::parse(QStringLiteral("50")));
            // The base is asked for together with the value: the demo item comes with a base of
            // 3416.51, while both situations here are to tax the whole 5124.51.
            f.verifica_situacao(QString::fromLatin1(c.situacao), QStringLiteral("01"), QStringLiteral("50"),
                                {.base = true, .valorImposto = true});
            EXPECT_EQ(f.edtIcmsDiferido->isEnabled(), c.aberto);
            EXPECT_EQ(it.fieldByName("ICMS_DIFERIDO").asDecimal().toString(), QString::fromLatin1(c.diferido));
            EXPECT_EQ(it.fieldByName("BASE_CALCULO_ICMS").asDecimal().toString(2), QStringLiteral("5124.51"));
            // 12 % of 5124.51 is 614.9412 and half of that is 307.4706. toString(2) brings both to
            // cents for the comparison.
            EXPECT_EQ(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(2), QString::fromLatin1(c.icms));
        });
    }
}

TEST_F(ItemTributacaoDemo, ImportsKeepATypedBaseAndRetainedStOfAnotherFormatIsClosed) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        it.fieldByName("FORMATO_ICMS_ST_RETIDO").setAsInteger(3);
        // Although the base is asked for, an import keeps the 3416.51 that the record holds.
        // Format 3 was set before the call because the same call settles which edits of the
        // retained ST are open.
        f.verifica_situacao(QStringLiteral("020"), QStringLiteral("01"), QStringLiteral("50"), {.base = true});
        EXPECT_EQ(it.fieldByName("BASE_CALCULO_ICMS").asDecimal().toString(), QStringLiteral("3416.51"));
        // The cast gives the list one element type, whatever the classes of the two edits are.
        for (QWidget* w : {static_cast<QWidget*>(f.edtBaseICMSSTRetido), static_cast<QWidget*>(f.edtValorICMSSTRetido)})
            EXPECT_FALSE(w->isEnabled());
        it.fieldByName("FORMATO_ICMS_ST_RETIDO").setAsInteger(2);
        // No part is asked for here, and the edit opens all the same: opening and closing the
        // retained ST follows the format and does not depend on the flags.
        f.verifica_situacao(QStringLiteral("020"), QStringLiteral("01"), QStringLiteral("50"), {});
        EXPECT_TRUE(f.edtValorICMSSTRetido->isEnabled());
    });
}

TEST_F(ItemTributacaoDemo, AReleasedIcmsValueStaysTypedUntilWhatItComesFromChanges) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMS);
        EXPECT_TRUE(f.DBEdit44->isReadOnly());
        f.chkLiberadoICMS->setFocus();
        // Clicking the box does three things that have to go together: it writes 1 to the release
        // column, lets the value be typed, and paints it in the colour of a released edit.
        f.chkLiberadoICMS->click();
        EXPECT_EQ(it.fieldByName("LIBERADO_VALOR_ICMS_NFE").asInteger(), 1);
        EXPECT_FALSE(f.DBEdit44->isReadOnly());
        EXPECT_EQ(f.DBEdit44->palette().color(QPalette::Base), QColor(255, 255, 174));
        // 397.13 differs from the 12 % of 3416.51 that a calculation would give, so a
        // recomputation that overrides the clerk would be noticed.
        it.fieldByName("VALOR_ICMS_NFE").setAsDecimal(core::Decimal::parse(QStringLiteral("397.13")));
        guardaImagem(f, QStringLiteral("item_entrada_icms_liberado.png"));
        // Leaving the rate unchanged keeps the typed value.
        f.setActiveControl(nullptr);
        f.edtAliquotaICMS->setFocus();
        // 12 is the rate the item already has. Its exit finds no change and leaves the released
        // value alone, so merely passing through the rate costs the clerk nothing.
        digita(f, f.edtAliquotaICMS, 12);
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("397.13"));
        // A new goods value unticks the release and works the ICMS out again.
        f.edtValorMercadoria->setFocus();
        // The goods value feeds the ICMS, so a new one makes the typed amount out of date. The
        // release has to be withdrawn for the calculation to replace the amount, since a released
        // value is otherwise kept.
        digita(f, f.edtValorMercadoria, QVariant(5287.43));
        EXPECT_FALSE(f.chkLiberadoICMS->isChecked());
        EXPECT_EQ(it.fieldByName("LIBERADO_VALOR_ICMS_NFE").asInteger(), 0);
        // The new amount is not pinned down; what counts is that 397.13 is gone and the value is
        // closed to typing again.
        EXPECT_NE(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("397.13"));
        EXPECT_TRUE(f.DBEdit44->isReadOnly());
    });
}

// Leaving the purchase quantity works the taxes out again: unchanged, a value the
// clerk released stays his; a new quantity unticks every release first.
TEST_F(ItemTributacaoDemo, ANewPurchaseQuantityWithdrawsTheReleasedValues) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMS);
        f.chkLiberadoICMS->setFocus();
        f.chkLiberadoICMS->click();
        it.fieldByName("VALOR_ICMS_NFE").setAsDecimal(core::Decimal::parse(QStringLiteral("397.13")));
        f.setActiveControl(nullptr);
        f.DBEdit13->setFocus();
        // Typing the quantity that is already there goes through the exit like a new one but
        // counts as no change, so both the tick and the 397.13 survive.
        digita(f, f.DBEdit13, 5870);
        EXPECT_TRUE(f.chkLiberadoICMS->isChecked());
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("397.13"));
        f.DBEdit13->setFocus();
        // Going from 5870 to 5912 is a real change. The tick, the release column and the typed
        // amount all have to give way, because a box left ticked over a newly calculated value
        // would misstate where that value came from.
        digita(f, f.DBEdit13, 5912);
        EXPECT_FALSE(f.chkLiberadoICMS->isChecked());
        EXPECT_EQ(it.fieldByName("LIBERADO_VALOR_ICMS_NFE").asInteger(), 0);
        EXPECT_NE(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("397.13"));
        // The unit quantity follows the purchase quantity, one to one for this item.
        EXPECT_EQ(it.fieldByName("QUANTIDADE_UND").asDecimal().toString(), QStringLiteral("5912"));
    });
}

TEST_F(ItemTributacaoDemo, ReleasesThatCannotHoldStayUnticked) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // ISS at rate 0.
        f.pcTributacao->setActivePage(f.tsISS);
        // The base is filled in, so the missing rate alone is what rejects the release.
        // HabilitarCampoLiberado() has the same rule: base and rate both have to be above zero.
        it.fieldByName("BASE_CALCULO_ISS").setAsDecimal(core::Decimal::parse(QStringLiteral("5124.51")));
        // The click ticks the box and the tick is taken away again before click() returns; the
        // value stays read-only.
        f.chkLiberadoISS->click();
        EXPECT_FALSE(f.chkLiberadoISS->isChecked());
        EXPECT_TRUE(f.DBEdit60->isReadOnly());
        // The ICMS value of an item without ICMS situation.
        f.pcTributacao->setActivePage(f.tsICMS);
        // Without a situation the ICMS release has nothing to rest on. The column is checked as
        // well as the box, because a 1 left in the record would come back as a release the next
        // time the item is opened.
        it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").clear();
        f.chkLiberadoICMS->click();
        EXPECT_FALSE(f.chkLiberadoICMS->isChecked());
        EXPECT_EQ(it.fieldByName("LIBERADO_VALOR_ICMS_NFE").asInteger(), 0);
    });
}

TEST_F(ItemTributacaoDemo, ANewUnitPriceUnticksTheReliefReleaseADiscountPercentageDoesNot) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The release is stored with the item, together with 10 % and 41, so the window opens with the
    // box already ticked and no click is needed.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_DESONERACAO = 10, VALOR_DESONERACAO = 41, "
                       "LIBERA_VALOR_DESONERACAO = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100611"));
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        EXPECT_TRUE(f.chkLiberadaValorDesoneracao->isChecked());
        f.setActiveControl(nullptr);
        f.edtPercentualDesconto->setFocus();
        // The discount is tried before the price. In the other order the price would already have
        // withdrawn the release, and there would be nothing left to show that the discount keeps
        // it.
        digita(f, f.edtPercentualDesconto, QVariant(1.5));
        EXPECT_TRUE(f.chkLiberadaValorDesoneracao->isChecked());
        f.edtValorUnitarioItem->setFocus();
        // A new unit price withdraws the release, in the box and in the column, although the
        // relief rate itself was not touched.
        digita(f, f.edtValorUnitarioItem, QVariant(0.8912));
        EXPECT_FALSE(f.chkLiberadaValorDesoneracao->isChecked());
        EXPECT_EQ(it.fieldByName("LIBERA_VALOR_DESONERACAO").asInteger(), 0);
    });
}

TEST_F(ItemTributacaoDemo, RetainedStOfFormatTwoIsTheItemsStAndEntersItsTotal) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMSST);
        it.fieldByName("FORMATO_ICMS_ST_RETIDO").setAsInteger(2);
        // The format is written to the field first and the handler of the list called afterwards,
        // since the format decides which edits the handler opens.
        f.DBLCBFormatoICMSSTCloseUp();
        EXPECT_TRUE(f.edtValorICMSSTRetido->isEnabled());
        it.fieldByName("VALOR_ICMS_ST_RETIDO").setAsDecimal(core::Decimal::parse(QStringLiteral("187.39")));
        // Leaving the retained value copies it into the ST of the item and works out the total
        // again: 5124.51 + 187.39 gives 5311.90, which prints as 5311.9.
        f.DbEdtValorSAproveitamentoICMSSTExit(f.edtValorICMSSTRetido);
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_ST").asDecimal().toString(), QStringLiteral("187.39"));
        // 5124.51 of bags and no IPI: the total takes the ST.
        EXPECT_EQ(it.fieldByName("VALOR_TOTAL").asDecimal().toString(), QStringLiteral("5311.9"));
        // The empty format closes the retained edits and leaves the ST as it was.
        it.fieldByName("FORMATO_ICMS_ST_RETIDO").clear();
        f.DBLCBFormatoICMSSTCloseUp();
        EXPECT_FALSE(f.edtValorICMSSTRetido->isEnabled());
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_ST").asDecimal().toString(), QStringLiteral("187.39"));
    });
}

TEST_F(ItemTributacaoDemo, UntickingTheBooksObservationEmptiesIt) {
    // A complete observation is stored beforehand, with every column the unticking is to empty
    // filled in, so a column that is forgotten shows up by name in the loop below.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET IMPRIME_OBS_LIVROS = 1, IMPRIME_OBS_CST_ICMS_NOTA = '020', "
        "IMPRIME_OBS_BASE_CALCULO_ICMS = 3416.51, IMPRIME_OBS_VALOR_ICMS = 409.98, IMPRIME_OBS_ALIQUOTA_ICMS = 12, "
        "IMPRIME_OBS_ALIQUOTA_REDUCAO = 33.33 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100611"));
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsICMS);
        EXPECT_TRUE(f.DBEditObsBase->isEnabled());
        EXPECT_EQ(f.DBText20ObsCst->text(), QStringLiteral("COM REDUÇÃO DE BASE DE CÁLCULO"));
        // The box is ticked when the window opens, so this click unticks it. Its handler sets the
        // amounts and rates to zero, clears the situation to null and closes the edits.
        f.dbCheckImprimeObsLivros->click();
        // IMPRIME_OBS_LIVROS is in the list too, because the flag itself has to fall to 0 along
        // with the amounts.
        for (const char* c : {"IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_ALIQUOTA_ICMS",
                              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
            EXPECT_TRUE(it.fieldByName(c).asDecimal().isZero()) << c;
        EXPECT_TRUE(it.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").isNull());
        EXPECT_FALSE(f.DBEditObsBase->isEnabled());
        // Ticking it again restores nothing.
        f.dbCheckImprimeObsLivros->click();
        EXPECT_TRUE(it.fieldByName("IMPRIME_OBS_VALOR_ICMS").asDecimal().isZero());
    });
}

TEST_F(ItemTributacaoDemo, HighlightedIcmsIsTypedOnlyForAnIcmsThatIsNotTaxedAndATypedIvaValueCountsAsChangedByHand) {
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        EXPECT_FALSE(f.Edt_ValorIcmsDestacadoNfe->isEnabled()); // 020 is taxed: the value is copied
        // The argument decides by itself here, whatever situation the item has: 3 opens the edit
        // although the item's own 020 is taxed, and -1 closes it again.
        f.HabilitaIcmsDestacado(3);
        EXPECT_TRUE(f.Edt_ValorIcmsDestacadoNfe->isEnabled());
        f.HabilitaIcmsDestacado(-1);
        EXPECT_FALSE(f.Edt_ValorIcmsDestacadoNfe->isEnabled());
        f.pcTributacao->setActivePage(f.tsIVA);
        // The test puts the IVA page on view itself, so that the edit on it can be entered like
        // the others.
        f.tsIVA->setTabVisible(true);
        f.setActiveControl(nullptr);
        f.DBEditImpostoIVA->setFocus();
        digita(f, f.DBEditImpostoIVA, QVariant(401.27));
        // The exit of the IVA value marks the item as changed by hand. The amount itself lands in
        // VALOR_ICMS_NFE, the column that ICMS uses on other notes, so both taxes share one field.
        EXPECT_EQ(it.fieldByName("TRIBUTACAO_ALTERADA_MANUAL").asInteger(), 1);
        EXPECT_EQ(it.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), QStringLiteral("401.27"));
    });
}

TEST_F(ItemTributacaoDemo, ACteFromAnotherStateShowsTheDifalPageWhateverItsCfop) {
    for (const char* uf : {"SP", "MS"}) {
        SCOPED_TRACE(uf);
        // Model 57 is the CT-e, the electronic transport document.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 57 WHERE SEQUENCIAL_NOTA_ENTRADA = 110061"));
        // 1102 does not show the DIFAL page by itself, so a page that appears below is owed to the
        // CT-e and not to the CFOP.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102 WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = 110061"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET UF = :UF WHERE CODIGO_FORNECEDOR = 11161"),
                params({{"UF", QString::fromLatin1(uf)}}));
        // QByteArray compares the characters; comparing the two pointers would compare addresses.
        const bool outroEstado = QByteArray(uf) == "SP";
        altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            // Being a CT-e is not enough: with the supplier in 'MS' the flag stays false and the
            // page hidden, with 'SP' both are true. The flag is settled when the window opens, as
            // no exit runs here.
            EXPECT_EQ(f.V_CteDifal, outroEstado);
            EXPECT_EQ(f.tsDIFAL->tabVisible(), outroEstado);
        });
    }
}

TEST_F(ItemTributacaoDemo, TheImportIntermediaryForgetsWhatNoLongerApplies) {
    // The item starts with a transport, a surcharge, an intermediary type and an intermediary, so
    // whatever the choices below clear was really there before.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET TPVIA_TRANSPORTE_INTERMEDIARIO = 1, IMPORT_VALOR_ADICIONAL_RENOV = 318.62, "
        "IMPORT_TIPO_INTERMEDIADOR = 2, IMPORT_ID_ENTIDADE_INTER = 11361 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100611"));
    altera(110061, [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        f.pcTributacao->setActivePage(f.tsIntermediador);
        // Clicks the button itself instead of setting the field, so the handler of the group runs
        // as it does for the clerk. value(i) gives a null pointer when there is no such button, so
        // the index has to exist.
        const auto escolhe = [](ui::DBRadioGroup* rg, int i) { rg->findChildren<QRadioButton*>().value(i)->click(); };
        escolhe(f.rgViaTransporteIntermediador, 0);
        EXPECT_TRUE(f.DBEValorAdicionalRenovacao->isVisible());
        guardaImagem(f, QStringLiteral("item_entrada_intermediador.png"));
        // By air there is no merchant-marine surcharge.
        escolhe(f.rgViaTransporteIntermediador, 3);
        // The index of a button and the stored code differ by one: button 3 stores 4.
        EXPECT_EQ(it.fieldByName("TPVIA_TRANSPORTE_INTERMEDIARIO").asInteger(), 4);
        EXPECT_TRUE(it.fieldByName("IMPORT_VALOR_ADICIONAL_RENOV").asDecimal().isZero());
        EXPECT_FALSE(f.DBEValorAdicionalRenovacao->isVisible());
        // The intermediary by its id; an unknown one is cleared without a word.
        f.setActiveControl(nullptr);
        f.DBIntermediador->setFocus();
        // Leaving the edit looks the id up and shows the name of the entity beside it. The unknown
        // id further down takes the same path and ends with both the id and the name empty.
        digita(f, f.DBIntermediador, 11361);
        EXPECT_EQ(f.DBTxtIntermediador->text(), QStringLiteral("Vacuplast Embalagens Ltda"));
        f.DBIntermediador->setFocus();
        digita(f, f.DBIntermediador, 99999991);
        EXPECT_TRUE(it.fieldByName("IMPORT_ID_ENTIDADE_INTER").isNull());
        EXPECT_TRUE(f.DBTxtIntermediador->text().isEmpty());
        // On its own account there is no intermediary.
        it.fieldByName("IMPORT_ID_ENTIDADE_INTER").setValue(11361);
        // The id was put back just above, so the null found next comes from the change of type and
        // not from the unknown id cleared earlier. The edit is hidden as well, so a leftover id
        // could no longer be seen or removed by the clerk.
        escolhe(f.rgTipoIntermediador, 0);
        EXPECT_TRUE(it.fieldByName("IMPORT_ID_ENTIDADE_INTER").isNull());
        EXPECT_FALSE(f.DBIntermediador->isVisible());
    });
}
} // namespace
} // namespace zelta::test
