/*
 * Exercises the item form of a stand-alone note, the dialogs around it and the calculation
 * functions behind them. Plain tests call the pure functions with literal decimals. The fixture
 * tests load rows into a test database, open the note browser, go from there to the note's detail
 * and often on to one of its dialogs, drive the handlers and then query the tables. Each form and
 * message has to be announced to `runner` or `dialogs` before the click that raises it, because
 * the click returns only after the form has been dealt with. Tests share the global F_Nota_Avulsa,
 * so the fixtures free it and restore the registered detail creator on the way out. Expected
 * numbers use a point when read through Decimal and a comma when read as database or field text.
 */
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"

#include "invoices/TotaisNotaAvulsa.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item_Exportacao.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_Erro.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Artefatos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QTabBar>
#include <gtest/gtest.h>
#include <vector>

namespace zelta::test {
namespace {

using core::Decimal;
// Decimals in these tests are built from text, so a value such as 1.2345 or 0.035 is held exactly.
// Passing them through a double would blur the halves that several rounding cases depend on.
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// Works through the page flags AbasDaCategoria derives from a category. Asset control opens the
// asset page, and the operation letter then decides its two parts: "B" gives the write-off alone,
// "T" gives write-off and new place, "X" gives the new place alone. A service note overrides all
// of this, and a complementary category swaps the tax page for the complement page.
TEST(ItemFormPages, TheCategoryDecidesWhichPagesShow) {
    // The first five columns are the inputs and the six booleans are the pages expected, in the
    // order they are compared below. The service flag is tried as 1 and as 2, so both values must
    // be treated as a service note and not just the value 1.
    const struct {
        double pais;
        int patrimonio, nfse, complemento;
        const char* operacao;
        bool temPatrimonio, baixa, localizacao, impostos, comp, iss;
    } casos[] = {
        {55, 0, 0, 0, "", false, false, false, true, false, false},
        {55, 1, 0, 0, "B", true, true, false, true, false, false},
        {55, 1, 0, 0, "T", true, true, true, true, false, false},
        {55, 1, 0, 0, "X", true, false, true, true, false, false},
        // An electronic service note shows only the ISS page, complementary or not, and no assets.
        {55, 1, 1, 1, "B", false, false, false, false, false, true},
        {55, 0, 2, 0, "", false, false, false, false, false, true},
        {55, 0, 0, 1, "", false, false, false, false, true, false},
    };
    for (const auto& c : casos) {
        const auto a = AbasDaCategoria(c.pais, c.patrimonio, c.nfse, c.complemento, QString::fromLatin1(c.operacao));
        // A fatal check, because the lines below dereference the optional. With a plain
        // expectation an empty result would be read through and the failing case would be lost in
        // undefined behaviour.
        ASSERT_TRUE(a.has_value());
        // Builds a label such as "1/0/0T" from the asset, service and complement flags and the
        // operation, so a failure in the loop names its row.
        const std::string caso = std::to_string(c.patrimonio) + "/" + std::to_string(c.nfse) + "/" +
                                 std::to_string(c.complemento) + c.operacao;
        EXPECT_EQ(a->patrimonio, c.temPatrimonio) << caso;
        EXPECT_EQ(a->baixa, c.baixa) << caso;
        EXPECT_EQ(a->localizacao, c.localizacao) << caso;
        EXPECT_EQ(a->impostos, c.impostos) << caso;
        EXPECT_EQ(a->complemento, c.comp) << caso;
        EXPECT_EQ(a->nfse, c.iss) << caso;
    }
    // For country 5860 the function returns no value at all, even with every flag set. Callers
    // must tell this apart from a value whose flags are all false, which would hide every page
    // instead of leaving them alone.
    EXPECT_FALSE(AbasDaCategoria(5860, 1, 1, 1, QStringLiteral("B")).has_value())
        << "the IVA layout keeps the designed pages";
}

namespace t = totais_nota_avulsa;

// Builds a note line whose total is quantity times unit price, left unrounded and without regard
// to weight. For the line of 2 at 7.9812 that gives 15.9624 although its products value is priced
// by weight, and the INSS expectation further down rests on exactly this total.
t::Linha linha(const char* un, const char* q, const char* u, const char* p = "0") {
    t::Linha l;
    l.unidade = QString::fromLatin1(un);
    l.quantidade = D(q);
    l.unitario = D(u);
    l.peso = D(p);
    l.total = l.quantidade * l.unitario;
    return l;
}

// Two limits of the totals calculation. Withheld income tax counts only when it is more than ten,
// and a line priced by weight is rounded to the cent before it enters the products total.
TEST(StandAloneNoteTotals, IrrfAboveTenIsDeductedAndWeightLinesRoundOnTheThirdDigit) {
    // On a line of 1000.00, a rate of 1 gives 10.00, which is not above ten, so the total stays
    // 1000. A rate of 1.001 gives 10.01, and all of it is deducted, not just the part above ten:
    // 1000 - 10.01 = 989.99.
    const struct {
        const char* irrf; // rate on a line of 1000.00
        const char* total;
    } casos[] = {{"1", "1000"}, {"1.001", "989.99"}};
    for (const auto& c : casos) {
        t::Entrada e;
        t::Linha l = linha("UN", "4", "250");
        l.irrf = D(c.irrf);
        e.linhas << l;
        EXPECT_EQ(t::calcula(e).valorTotal.toString(), QString::fromLatin1(c.total)) << c.irrf;
    }
    // At 10.00 per kilo, 1.2345 kg gives 12.345 and must become 12.35, while 1.2344 kg gives
    // 12.344 and becomes 12.34. Halves therefore go up here, unlike in the manual taxation test
    // below, where they go to the even digit; the two roundings can't be swapped.
    const struct {
        const char* peso;
        const char* produtos;
    } pesos[] = {{"1.2345", "12.35"}, {"1.2344", "12.34"}};
    for (const auto& c : pesos) {
        t::Entrada e;
        // The unit is written in lower case here and in upper case in the next test, and both
        // lines are priced by weight. The quantity of 1 would give 10.00 if the weight were
        // ignored.
        e.linhas << linha("kg", "1", "10.00", c.peso);
        EXPECT_EQ(t::calcula(e).totalProdutos.toString(), QString::fromLatin1(c.produtos)) << c.peso;
    }
}

// Combines the parts of a note total in one calculation: a line with a percentage IPI, a line with
// a fixed IPI value and INSS, a discount on the note and one on a line, ST and expenses. Two small
// cases follow for a negative result and a note without lines.
TEST(StandAloneNoteTotals, DiscountsIpiStExpensesAndANegativeTotal) {
    // The note carries its own discount of 3.33 and expenses of 12.50. Line discounts are added to
    // the first, so the result must show 3.33 + 2.22 = 5.55.
    t::Entrada e;
    e.descontoNota = D("3.33");
    e.despesas = D("12.50");
    t::Linha a = linha("UN", "3", "41.17"); // 123.51
    a.descontoValor = D("2.22");
    a.ipi = D("10");
    a.icmsSt = D("4.44");
    t::Linha b = linha("KG", "2", "7.9812", "10.125"); // 80.81
    b.ipiValor = D("1.11");
    b.inss = D("11");
    e.linhas << a << b;
    const t::Saida s = t::calcula(e);
    // Line a gives 3 x 41.17 = 123.51. Line b is priced by weight, 10.125 x 7.9812 = 80.80965,
    // rounded to 80.81 before the sum, which makes 204.32.
    EXPECT_EQ(s.totalProdutos.toString(), "204.32");
    // IPI is 10 % of the undiscounted 123.51, that is 12.351, plus the fixed 1.11 of the second
    // line. It stays at three decimals: the calculation does not round it to the cent. Taking the
    // rate after the 2.22 discount would give 13.239 instead.
    EXPECT_EQ(s.valorIpi.toString(), "13.461");
    ASSERT_TRUE(s.desconto.has_value());
    EXPECT_EQ(s.desconto->toString(), "5.55");
    // The weight adds only what the lines state, so the piece line contributes nothing. The
    // quantity adds both lines whatever their unit: 3 + 2 = 5.
    EXPECT_EQ(s.peso.toString(), "10.125");
    EXPECT_EQ(s.quantidade.toString(), "5");
    // 13.461 + 204.32 - INSS (11 % of the line's total 15.9624 = 1.755864) - 5.55 + 4.44 + 12.50
    EXPECT_EQ(s.valorTotal.toString(), "227.415136");

    // The discount is larger than the line: 5.55 - 9.99 = -4.44. A note total must not go below
    // zero, so the result is 0.
    t::Entrada n;
    t::Linha c = linha("UN", "1", "5.55");
    c.descontoValor = D("9.99");
    n.linhas << c;
    EXPECT_EQ(t::calcula(n).valorTotal.toString(), "0");

    // With an empty list of lines there is nothing to add up, and the products value typed on the
    // note has to survive. Without this rule, opening a note that has no items would wipe the
    // typed value.
    t::Entrada vazia;
    vazia.totalProdutosDigitado = D("777.77");
    EXPECT_EQ(t::calcula(vazia).totalProdutos.toString(), "777.77") << "no items keeps the typed products value";
}

// Company 72 sells by hand in Tocantins: an open note with one line of
// chilled beef priced by the kilo, its ICMS, IPI and PIS/COFINS situations.
const char* const kFixture[] = {
    "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
    "UPDATE ZELTA.CONFIG_ZELTA SET MOEDA_NACIONAL = 1, CODIGO_PAIS_EMPRESA = 55",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (72, 'FRIGORIFICO "
    "ARAGUAIA', 'FRIG', 'TO')",
    "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, "
    "CONTROLA_NUMERACAO_NOTA) VALUES (72, 0, 2, 'NF', '1', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO) VALUES (7201, 'VENDA AVULSA', 1, 1, 'V')",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (7201, 'ACOUGUE GURUPI', 1)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF, ID_ENTIDADE, CNPJ) VALUES (7201, "
    "'ACOUGUE GURUPI', 'Acougue Gurupi Ltda', 'TO', 7201, '26.413.507/0001-36')",
    "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) SELECT 'TO', 'TOCANTINS', '1' FROM DUAL WHERE NOT "
    "EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'TO')",
    "UPDATE ZELTA_MAT.ESTADO SET CODIGO_REGIAO_UF = '1' WHERE UF = 'TO'",
    "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (7201, '72', "
    "'CARNES BOVINAS')",
    "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
    "CODIGO_SITUACAO_IPI) VALUES (7201, '02013000', 'CARNES DESOSSADAS', '53')",
    "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME) VALUES (7211, 'CONTRAFILE', 'CONTRAFILE')",
    "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
    "SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, QUANTIDADE_CAIXA, ID_CLASSIFICACAO_FISCAL) VALUES (7211, '1201', "
    "'CONTRAFILE RESFRIADO', 'KG', 7201, 7211, 1, 7201)",
    "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
    "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, "
    "ICMS_DIFERIDO) VALUES (7201, 7201, 7201, 1, 12, 0, '000', 5101, 0)",
    "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'KG', 'QUILOGRAMA' FROM DUAL "
    "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG')",
    "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
    "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1)",
    "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
    "VALUES ('53', 'SAIDA NAO TRIBUTADA', 'S', 3)",
    "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
    "CODIGO_TIPO_TRIBUTACAO) VALUES ('01', 'OPERACAO TRIBUTAVEL', 'S', 1)",
    "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (5101, "
    "'Venda de producao do estabelecimento', 'DE', 'S')",
    "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (6101, "
    "'Venda de producao para fora do estado', 'FE', 'S')",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, "
    "VALOR_TOTAL, FINALIDADE_EMISSAO, TIPO_FRETE, FRETE, UF) VALUES (7290, 72, 'NF', '1', 411, 'M', 1, TRUNC(SYSDATE) "
    "- 1, TRUNC(SYSDATE) - 1, 7201, 7201, 1234.57, 1234.57, '1', 'C', 0, 'TO')",
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
    "CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
    "VALOR_TOTAL, DESCONTO_PERCENTUAL, DESCONTO_VALOR, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, "
    "SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, IPI, REDUCAO_BASE_ICMS, "
    "ICMS_DIFERIDO, BASE_ICMS_MANUAL, BASE_PIS_MANUAL, BASE_COFINS_MANUAL) VALUES (72901, 7290, 'P', '1201', 7211, "
    "'CONTRAFILE RESFRIADO', 'KG', 3, 41.625, 29.6593, 1234.57, 0, 0, 5101, '000', 12, '53', '01', '01', 0, 0, 0, 0, "
    "0, 0)",
};

class ItemNotaAvulsa : public LibraryTest {
protected:
    // The default constructor is spelled out because declaring the session constructor below would
    // otherwise suppress it, and the TEST_F classes need it.
    ItemNotaAvulsa() = default;
    // On the first clerk's session of a shared database file.
    explicit ItemNotaAvulsa(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}
    // The previous creator is kept before the standard one is registered so that TearDown can put
    // it back. The fixture rows go in before the company is selected, so company 72 and its
    // parameters already exist when the session switches to it.
    void SetUp() override {
        LibraryTest::SetUp();
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        for (const char* sql : kFixture) db.exec(QString::fromUtf8(sql));
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(72); END;"));
    }
    // The browser is freed while the database of the base class is still there, since its datasets
    // use it. The pointer is tested first because several tests free the browser themselves, in
    // which case there is nothing left to release.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

    // Opens the note in the detail and, from it, the item form with `botao`.
    void noItem(const char* botao, std::function<void(TF_Nota_Avulsa_Detalhe&, TF_Nota_Avulsa_Detalhe_Item&)> acao,
                std::function<void(TF_Nota_Avulsa_Detalhe&)> depois = {}) {
        // Reaches the item form the way a clerk would: browser, search, detail, button. `botao` is
        // the object name of the detail's button, so the same helper serves for adding and for
        // modifying a line.
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        // Every situation box is ticked so that the note is listed whatever its situation. Tests
        // that set the situation to 'D' or 'P' would not find note 7290 with a narrower search.
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        // The browser must stand on the note before the modify button is clicked, as the detail
        // opens on the current row. A failed assertion here leaves only the helper, not the
        // calling test, so checks made after the call still run.
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 7290));
        // Records that the item form really opened. The checks inside `acao` would be skipped
        // without a word if the button did nothing, so the flag is tested at the end.
        bool mostrou = false;
        // The two expectations are nested because the item form is opened from inside the detail.
        // The inner one is announced only when the detail is up and just before the button that
        // raises it.
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            runner.expectForm<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
                mostrou = true;
                acao(d, f);
                // `acao` may have saved or closed the form already. One that is still visible has
                // to be closed here, otherwise the button click would not return.
                if (f.isVisible()) f.close();
            });
            // The button is looked up by name, which must match a SpeedButton of the detail
            // exactly. The click comes back once the item form has closed.
            ui::performClick(d.findChild<ui::SpeedButton*>(QString::fromLatin1(botao)));
            // Runs between the closing of the item form and the closing of the detail, the one
            // moment when the effect of a saved line on the note's own row can be read.
            if (depois) depois(d);
            if (d.isVisible()) {
                // Whatever the test left changed on the note is dropped before the detail closes,
                // so closing raises no question about it. Lines already stored by the item form
                // are not undone by this, which the tests that count rows afterwards rely on.
                d.nota.cancel();
                d.nota.cancelUpdates();
                d.close();
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        EXPECT_TRUE(mostrou);
    }

    // Returns the first value of the query as text. Tests join several columns into one string in
    // SQL, so numbers arrive in the session's format with a decimal comma, for example "4,2", and
    // a null column leaves just its separators.
    QString valor(const char* sql) { return db.value(QString::fromUtf8(sql)).toString(); }

    // Opens the note in the detail and runs `acao` on it.
    void naNota(std::function<void(TF_Nota_Avulsa_Detalhe&)> acao) {
        // Same route as noItem but stopping at the detail, for dialogs that open from there
        // instead of from a line. There is no flag for the form having opened; runner.verify() is
        // what checks the announced detail.
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 7290));
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            acao(d);
            if (d.isVisible()) {
                // Pending changes of the note are discarded before closing. Dialog rows such as a
                // container or a referenced document must already be stored at this point, since
                // the tests look for them after the helper returns.
                d.nota.cancel();
                d.nota.cancelUpdates();
                d.close();
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
    }

private:
    // The creator that was registered before this test, kept from SetUp to TearDown. Losing it
    // would leave the later tests in the process with another detail form than they started with.
    TCriadorDetalheNotaAvulsa anterior_;
};

// Opens the stored line and checks what a plain sale category gives: the tax page and none of the
// asset, complement or service pages.
TEST_F(ItemNotaAvulsa, ModifyOpensTheLineOnItsTaxPagesAndKeepsTheIcmsPicture) {
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Detalhes Serviços"));
        EXPECT_TRUE(f.tsImpostos->tabVisible());
        EXPECT_FALSE(f.TabSheetComplemento->tabVisible());
        EXPECT_FALSE(f.TabSheetNFSE->tabVisible());
        EXPECT_FALSE(f.tsPatrimonio->tabVisible());
        // The unit price edit is open and DBEdit16 is locked. A line is typed from its unit price,
        // and its values are worked out from there.
        EXPECT_TRUE(f.DBEdit3->isEnabled()) << "lines are typed by their unit price";
        EXPECT_FALSE(f.DBEdit16->isEnabled());
        EXPECT_EQ(f.lblProduto->text(), QStringLiteral("Produto"));
        // The row stores only the code '000'. The description comes from the situation table when
        // the line is opened, so an empty text here would mean the lookup did not run.
        EXPECT_EQ(d.Q_Item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(),
                  QStringLiteral("TRIBUTADA INTEGRALMENTE"));
        f.PageControlImpostos->setActivePage(f.Tab_ICMS);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_icms_alterado.png")));
        d.Q_Item.cancel();
    });
}

// A new line priced by the kilo is stored with its recalculated values; the
// note's totals follow its two lines.
TEST_F(ItemNotaAvulsa, AddingALineStoresItAndTheNoteTotalsFollow) {
    noItem(
        "b_add_item",
        [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            // The form edits the detail's own dataset; there is no copy in the item form. What a
            // test sets through this reference is what the handlers read and what the save writes.
            db::DataSet& i = d.Q_Item;
            // The add button has already started the insert and filled the defaults. The counter
            // is 2 because the note has one line already.
            EXPECT_EQ(i.state(), db::State::Insert);
            EXPECT_EQ(i.fieldByName("TIPO").asString(), QStringLiteral("P"));
            EXPECT_EQ(i.fieldByName("MODALIDADE_ICMS").asInteger(), 3);
            EXPECT_EQ(i.fieldByName("CONTADOR").asInteger(), 2);
            // The product fills the line from its master data and its ICMS group.
            f.DBEdit9->setText(QStringLiteral("1201"));
            // The code is written to the edit and to the field, and the exit handler is then
            // called directly in place of a change of focus. The handler is what brings in the
            // master data, so nothing below would be filled without it.
            i.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1201"));
            f.DBEdit9Exit();
            EXPECT_EQ(i.fieldByName("DESCRICAO").asString(), QStringLiteral("CONTRAFILE RESFRIADO"));
            EXPECT_EQ(i.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), QStringLiteral("KG"));
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("000"));
            // The rate, situation '000' and the other ICMS values come from the group row for
            // category 7201 and destination 1. That row applies because the company and the client
            // are both in TO.
            EXPECT_EQ(i.fieldByName("ICMS").asInteger(), 12);
            EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), QStringLiteral("53"));
            EXPECT_EQ(i.fieldByName("CODIGO_NCM").asString(), QStringLiteral("02013000"));
            EXPECT_EQ(i.fieldByName("CODIGO_MATERIAL").asInteger(), 7211);
            EXPECT_EQ(i.fieldByName("SEQUENCIAL_PRODUTO").asInteger(), 7211);
            EXPECT_EQ(i.fieldByName("VALOR_UNITARIO_PAUTA").asInteger(), 0) << "no reference price";
            // The unit is KG, so the price applies to the weight and the quantity of 2 plays no
            // part: 10.5 x 3.333 = 34.9965, which becomes 35.00. Pricing by quantity would give
            // 6.67.
            i.fieldByName("QUANTIDADE").setAsInteger(2);
            i.fieldByName("PESO").setAsDecimal(D("10.5"));
            i.fieldByName("VALOR_UNITARIO").setAsDecimal(D("3.333"));
            i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5101);
            // Only the PIS situation is typed. The query after the save finds '01' for COFINS as
            // well, so the save has carried it over.
            i.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("01"));
            // No taxation yet and no NF-e: the taxation is generated after asking.
            dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                           ui::mrYes);
            ui::performClick(f.B_Grava);
            // Checks that the question was really put. Answering yes generates the taxation, and
            // the form then closes by itself because the line was accepted.
            dialogs.verify();
            EXPECT_FALSE(f.isVisible());
        },
        [&](TF_Nota_Avulsa_Detalhe& d) {
            // 1234.57 (41.625 kg at 29.6593) + 35.00 (10.5 kg at 3.333), on the note's row.
            EXPECT_EQ(d.Q_Item.rowCount(), 2);
            EXPECT_EQ(d.nota.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(), "1269.57");
            EXPECT_EQ(d.nota.fieldByName("VALOR_TOTAL").asDecimal().toString(), "1269.57");
            // The gross weight of the note is the sum of its lines, 41.625 + 10.5 = 52.125. It is
            // read from the note's row in memory, which the helper discards afterwards.
            EXPECT_EQ(d.nota.fieldByName("PESO_BRUTO").asDecimal().toString(), "52.125");
            EXPECT_TRUE(d.b_exclui_item->isEnabled());
        });
    // Asked after the helper has cancelled the note, so a count of 2 proves that the save button
    // itself stored the line and did not leave it pending on the detail.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 7290"), "2");
    // The new line is found by excluding 72901, since its key is given out on saving. Its ICMS is
    // 12 % of 35, that is 4.20, which the database text shows as "4,2".
    EXPECT_EQ(valor("SELECT VALOR_TOTAL || ' ' || BASE_CALCULO_ICMS || ' ' || VALOR_ICMS_NFE || ' ' || "
                    "SITUACAO_TRIBUTARIA_COFINS || ' ' || ALIQUOTA_ICMS_NFE FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 7290 AND SEQUENCIAL_ITEM_NOTA_SERVICO <> 72901"),
              "35 35 4,2 01 12");
}

TEST_F(ItemNotaAvulsa, ALineIsRefusedWithoutAValidSituationOrWithAnOutOfStateNature) {
    // Each row spoils a single field of a line that is otherwise valid, so just one check can stop
    // it. Code 6101 exists but is meant for other states, 5999 does not exist at all, and 100,01
    // is the smallest two-place deferral above the limit. Texts are set with a decimal comma, as a
    // clerk types them.
    const struct {
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"CODIGO_SITUACAO_TRIBUTARIA", "999", "Situação tributária do ICMS não informada ou inválida!"},
        {"SITUACAO_TRIBUTARIA_IPI", "77", "Situação tributária do IPI não informada ou inválida!"},
        {"CODIGO_NATUREZA_OPERACAO", "6101",
         "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"CODIGO_NATUREZA_OPERACAO", "5999", "Natureza de Operação inexistente !"},
        {"SITUACAO_TRIBUTARIA_PIS", "88", "Situação Tributária do PIS/COFINS não cadastrada!"},
        {"ICMS_DIFERIDO", "100,01",
         "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
    };
    for (const auto& c : casos) {
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            d.Q_Item.fieldByName(c.campo).setAsString(QString::fromLatin1(c.valor));
            dialogs.expect(QString::fromUtf8(c.mensagem));
            // The handler is called directly and not through the button, so that the Abort it
            // throws reaches the expectation. Abort is the signal that the save was given up after
            // the message was shown.
            EXPECT_THROW(f.B_GravaClick(nullptr), Abort) << c.mensagem;
            dialogs.verify();
            EXPECT_TRUE(f.isVisible()) << "the form stays on the line: " << c.mensagem;
            // The refused edit is still open on the dataset. It has to be cancelled here because
            // the helper closes the form next.
            d.Q_Item.cancel();
        });
        // Joins situation, IPI situation and nature of the stored line: '000', '53' and '5101'
        // make "000535101". Any part of the refused edit that had been written would change this
        // text.
        EXPECT_EQ(valor("SELECT CODIGO_SITUACAO_TRIBUTARIA || SITUACAO_TRIBUTARIA_IPI || CODIGO_NATUREZA_OPERACAO FROM "
                        "ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
                  "000535101")
            << c.mensagem;
        // Frees the browser so that the next case goes through a newly created browser and detail,
        // with none of this case's state left in them.
        F_Nota_Avulsa->free();
    }
}

// A discount typed on one line does not carry over to the next opening: the
// stored discount of the line opened next stays through its recalculation.
TEST_F(ItemNotaAvulsa, EachOpeningStartsCleanAndKeepsTheStoredDiscount) {
    // The discount is put straight into the table, so it is a stored value that nobody typed
    // during this test. The form must treat it differently from one being typed.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET DESCONTO_VALOR = 12.34 WHERE "
                       "SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // Imitates a percentage discount typed during this opening. The value lives in the form's
        // calculation state, not in the row, so cancelling the row alone would not remove it.
        f.calculo.campoDesconto = QStringLiteral("PERC");
        d.Q_Item.cancel();
    });
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The second opening must begin with no discount field marked. If "PERC" had survived, the
        // recalculation would derive the discount from the percentage, which is 0 on this line,
        // and the stored 12.34 would be lost.
        EXPECT_TRUE(f.calculo.campoDesconto.isEmpty());
        f.Valor_Total();
        EXPECT_EQ(d.Q_Item.fieldByName("DESCONTO_VALOR").asDecimal().toString(), "12.34");
        // The recalculated total takes the stored discount off once: 1234.57 - 12.34 = 1222.23.
        EXPECT_EQ(d.Q_Item.fieldByName("VALOR_TOTAL").asDecimal().toString(), "1222.23");
        d.Q_Item.cancel();
    });
}


TEST_F(ItemNotaAvulsa, TheNatureOfOperationMustSuitTheTwoStatesUnderTheNotesCheck) {
    // Adds a nature of type 'EI' next to the fixture's 'DE' (5101) and 'FE' (6101), so there is
    // one code for each of the three kinds of destination.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, "
                       "OPERACAO) VALUES (7101, 'Venda de producao para o exterior', 'EI', 'S')"));
    // The check compares the type of the nature with the client's state against the company's TO:
    // same state needs 'DE', another state 'FE', and "EX" needs 'EI'. With the check switched off,
    // 6101 passes for a client in TO, but a code that does not exist is still refused.
    const struct {
        int valida;
        const char* uf;
        const char* cfop;
        const char* recusa; // empty: accepted
    } casos[] = {
        {1, "TO", "5101", ""},
        {1, "TO", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {1, "GO", "5101", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {1, "GO", "6101", ""},
        {1, "EX", "6101", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {1, "EX", "7101", ""},
        {0, "TO", "6101", ""},
        {0, "TO", "5999", "Natureza de Operação inexistente !"},
    };
    // All cases run in one opening. The exit handler reads the flag, the client's state and the
    // nature each time it is called, so changing them on the open form is enough.
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        for (const auto& c : casos) {
            d.valida_cfop = c.valida;
            d.nota.fieldByName("ESTADO_CLIENTE").setAsString(QString::fromLatin1(c.uf));
            d.Q_Item.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsString(QString::fromLatin1(c.cfop));
            // An empty text marks an accepted case, so the first character decides the branch. In
            // a refused case the message has to be announced before the handler runs.
            if (*c.recusa) {
                dialogs.expect(QString::fromUtf8(c.recusa));
                EXPECT_THROW(f.DBEdit15Exit(), Abort) << c.uf << c.cfop;
            } else {
                f.DBEdit15Exit();
                // The description must be filled and equal to its own upper-case form. The table
                // holds mixed case such as "Venda de producao do estabelecimento", so an
                // unconverted copy would fail.
                EXPECT_FALSE(d.Q_Item.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString().isEmpty());
                EXPECT_EQ(d.Q_Item.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString(),
                          d.Q_Item.fieldByName("DESCRICAO_NATUREZA_OPERACAO").asString().toUpper());
            }
            dialogs.verify();
        }
        d.Q_Item.cancel();
    });
}

// What each situation opens and forces to zero on a line with every tax typed.
TEST_F(ItemNotaAvulsa, TheSituationsOpenTheirEditsAndZeroWhatTheyDoNotTax) {
    // Adds one situation for each behaviour tested: one that reduces the base, one exempt, one
    // with substitution, a taxed IPI and an untaxed PIS/COFINS. Setting the parameter method to
    // 'METODO_A' keeps the lookup by fiscal classification out of these cases.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
          "CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO DE BASE', 1, 1)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
          "VALUES ('040', 'ISENTA', 2)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
          "SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'COM SUBSTITUICAO', 1, 1)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'SAIDA TRIBUTADA', 'S', 1)",
          "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
          "CODIGO_TIPO_TRIBUTACAO) VALUES ('04', 'MONOFASICA', 'S', 2)",
          "UPDATE ZELTA.CONFIG_ZELTA SET METODO_PIS_COFINS = 'METODO_A'"})
        db.exec(QString::fromUtf8(sql));
    // Each expected text lists ten fields separated by blanks, in the order given beside it. The
    // ST modality comes last and without a blank after it, so where it stays empty the text ends
    // in the blank of the field before it.
    const struct {
        // '020' alone keeps the 33,33 reduction; the others force it to 0. '040' also zeroes the
        // rate. '99' is not in the table, and it clears the PIS and COFINS rates and bases
        // completely, whereas '04' is known and gets its bases recalculated. '010' sets the ST
        // modality to 3.
        const char *icms, *ipi, *pis;
        const char* esperado; // ICMS REDUCAO ALIQ_ST RED_ST IPI ALIQ_PIS BASE_PIS ALIQ_COFINS BASE_COFINS MOD_ST
        bool reducaoAberta;
    } casos[] = {
        {"000", "50", "01", "12 0 0 0 5 1,65 100 7,6 100 ", false},
        {"020", "50", "01", "12 33,33 0 0 5 1,65 100 7,6 100 ", true},
        // An untaxed IPI runs the rate's exit: the line is recalculated, its PIS/COFINS bases the net value.
        {"040", "53", "04", "0 0 0 0 0 0 1234,57 0 1234,57 ", false},
        {"010", "50", "99", "12 0 0 0 5 0 0 0 0 3", false},
    };
    for (const auto& c : casos) {
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            db::DataSet& i = d.Q_Item;
            // Every tax field is filled before the situations are applied, so each zero in the
            // result was put there by verifica_situacao and was not there to begin with.
            for (auto [campo, v] : {std::pair{"ICMS", "12"},
                                    {"REDUCAO_BASE_ICMS", "33,33"},
                                    {"IPI", "5"},
                                    {"ALIQUOTA_PERCENTUAL_PIS", "1,65"},
                                    {"BASE_CALCULO_PIS", "100"},
                                    {"ALIQUOTA_PERCENTUAL_COFINS", "7,6"},
                                    {"BASE_CALCULO_COFINS", "100"},
                                    {"ALIQUOTA_ICMS_ST", "0"},
                                    {"REDUCAO_BASE_ICMS_ST", "0"}})
                i.fieldByName(campo).setAsString(QString::fromLatin1(v));
            i.fieldByName("MODALIDADE_ICMS").setAsInteger(3);
            // The ST modality must start empty. Only then does the 3 expected for situation '010'
            // show that the method supplied it, and the blank endings of the other rows that it
            // did not.
            i.fieldByName("MODALIDADE_ICMS_ST").clear();
            // The four arguments are the ICMS, IPI, PIS and COFINS situations. The same code goes
            // in for the last two because the table holds just one column for both.
            f.verifica_situacao(QString::fromLatin1(c.icms), QString::fromLatin1(c.ipi), QString::fromLatin1(c.pis),
                                QString::fromLatin1(c.pis));
            QString linha;
            // Collects the fields in the order of the expected text. qstrcmp returns 0 for the
            // last name only, so it is the one field that gets no separator.
            for (const char* campo : {"ICMS", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "IPI",
                                      "ALIQUOTA_PERCENTUAL_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                                      "BASE_CALCULO_COFINS", "MODALIDADE_ICMS_ST"})
                linha += i.fieldByName(campo).asString() + (qstrcmp(campo, "MODALIDADE_ICMS_ST") ? " " : "");
            EXPECT_EQ(linha, QString::fromLatin1(c.esperado)) << c.icms << "/" << c.ipi << "/" << c.pis;
            // The reduction edit opens only for the situation that reduces the base, and the rate
            // edit closes only for the exempt one. A zeroed field whose edit stayed open could be
            // filled again by hand.
            EXPECT_EQ(f.DBEdit10->isEnabled(), c.reducaoAberta) << c.icms;
            EXPECT_EQ(f.DBEdit6->isEnabled(), QString::fromLatin1(c.icms) != u"040") << c.icms;
            i.cancel();
        });
        F_Nota_Avulsa->free();
    }
}

// A line whose ST was withheld earlier (CST 60) records the format of the
// withheld value and its base, rate, reduction and value on the "ICMS ST"
// page, and the line keeps them.
TEST_F(ItemNotaAvulsa, ACst60LineRecordsTheStWithheldEarlierWithItsFormat) {
    // Situation '060' is registered with substitution, and two formats are added for the combo
    // box. The formats are read when the form opens, so they have to exist before noItem is
    // called.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
          "SUBSTITUICAO_TRIBUTARIA) VALUES ('060', 'ICMS COBRADO ANTERIORMENTE POR ST', 3, 1)",
          "INSERT INTO ZELTA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (1, 'Valor retido informado pelo "
          "fornecedor')",
          "INSERT INTO ZELTA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (2, 'Valor retido calculado pela "
          "média de entradas')"})
        db.exec(QString::fromUtf8(sql));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("060"));
        // The situation was set on the field without leaving an edit, so the method that opens and
        // closes the edits is called by hand. It must open all five controls for the ST withheld
        // earlier.
        f.verifica_situacao(QStringLiteral("060"), QStringLiteral("53"), QStringLiteral("01"), QStringLiteral("01"));
        for (const char* nome : {"cbFormatoStRetido", "edtBaseStRetido", "edtAliquotaStRetido", "edtReducaoStRetido",
                                 "edtValorStRetido"}) {
            QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(nome));
            // Fatal, because the pointer is used on the next line and a renamed control would make
            // it null.
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_TRUE(w->isEnabled()) << nome;
        }
        // The empty choice first, then the formats of the view.
        ASSERT_EQ(f.cbFormatoStRetido->count(), 3);
        // Position 0 is the empty choice, so the first format stands at index 1, and index 2
        // corresponds to code 2 in the table. The stored row is checked for that code.
        EXPECT_EQ(f.cbFormatoStRetido->itemText(1), QStringLiteral("Valor retido informado pelo fornecedor"));
        f.cbFormatoStRetido->setCurrentIndex(2);
        // Qt sends `activated` only when a user picks an entry, not when setCurrentIndex is
        // called. The signal is emitted by hand so that the form writes the chosen format to the
        // line.
        emit f.cbFormatoStRetido->activated(2); // as the clerk's choice
        // The four values are typed and do not follow from each other: 17 % of 1387,64 would be
        // 235,90, not 87,43. Finding 87,43 in the table shows that saving keeps what the supplier
        // stated and calculates nothing.
        for (auto [campo, v] : {std::pair{"BASE_CALCULO_ICMS_ST_RETIDO", "1387,64"},
                                {"ALIQUOTA_ICMS_ST_RETIDO", "17"},
                                {"ALIQUOTA_RED_ICMS_ST_RETIDO", "0"},
                                {"VALOR_ICMS_ST_RETIDO", "87,43"}})
            i.fieldByName(campo).setAsString(QString::fromLatin1(v));
        f.PageControlImpostos->setActivePage(f.tbICMSST);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_icms_st_retido.png")));
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        // The question about the taxation is answered with no. The line is stored all the same;
        // the answer decides only whether the outgoing taxation is generated again.
        ui::performClick(f.B_Grava);
        dialogs.verify();
    });
    EXPECT_EQ(valor("SELECT CODIGO_SITUACAO_TRIBUTARIA || ' ' || FORMATO_ICMS_ST_RETIDO || ' ' || "
                    "BASE_CALCULO_ICMS_ST_RETIDO || ' ' || ALIQUOTA_ICMS_ST_RETIDO || ' ' || VALOR_ICMS_ST_RETIDO "
                    "FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
              "060 2 1387,64 17 87,43");
}

// Pins the rounding of ImpostoDebitado, which works on a percentage and a base and may return
// nothing.
TEST(ManualTaxation, TheTaxIsTheRateOnTheBaseToTheCentHalvesToEven) {
    // 12.5 % of 1234.57 is 154.32125, so 154.32. The halves go to the even cent: 7 % of 0.5 is
    // 0.035 and becomes 0.04, while 7 % of 1.5 is 0.105 and becomes 0.10, printed as 0.1. A base
    // of 0 gives no value at all, not a tax of zero.
    const struct {
        const char *aliquota, *base, *imposto;
    } casos[] = {{"12", "1000.00", "120"},
                 {"12.5", "1234.57", "154.32"},
                 {"7", "0.5", "0.04"},
                 {"7", "1.5", "0.1"},
                 {"17", "0", ""}};
    for (const auto& c : casos) {
        const auto i = ImpostoDebitado(D(c.aliquota), D(c.base));
        // A missing result is compared as an empty string. Qt treats a null and an empty QString
        // as equal, so the last row of the table matches.
        EXPECT_EQ(i ? i->toString() : QString(), QString::fromLatin1(c.imposto)) << c.aliquota << " x " << c.base;
    }
}

// Adds the tax types needed for typing taxation by hand. A type is acceptable when it is an
// outgoing tax, is linked to the company's country and is not one of those the system computes;
// the fixture holds types that fail on exactly one of these points.
class TributacaoManual : public ItemNotaAvulsa {
protected:
    // 7211 is linked to the country but is not outgoing, 7230 is outgoing but not linked, and 7220
    // is both and so the one that may be typed. The company is tied to the country first, since
    // the link is looked up through it.
    void SetUp() override {
        ItemNotaAvulsa::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (7201, 55, 'BRASIL')",
                 "UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 7201 WHERE CODIGO_EMPRESA = 72",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (7211, 'ISS "
                 "RETIDO', 0)",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (7220, "
                 "'FUNRURAL', 1)",
                 "INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) VALUES (7230, 'TAXA "
                 "PARAGUAIA', 1)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (7201, 7220)",
                 "INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (7201, 7211)",
             })
            db.exec(QString::fromUtf8(sql));
        // Types 1, 2, 3, 4 and 11 are made outgoing and linked to the country as well. They would
        // pass the general check, so their refusal in the test can only come from the rule about
        // computed types.
        for (int t : {1, 2, 3, 4, 11}) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, SAIDA) SELECT "
                                   "%1, 'IMPOSTO %1', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                                   "ZELTA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = %1)")
                        .arg(t));
            // The insert above does nothing when the type is already there. This update then makes
            // sure that an existing row is outgoing too.
            db.exec(
                QStringLiteral("UPDATE ZELTA_FIS.TIPO_IMPOSTO SET SAIDA = 1 WHERE CODIGO_TIPO_IMPOSTO = %1").arg(t));
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (7201, "
                               "%1)")
                    .arg(t));
        }
    }
};

// Types the system computes itself, and taxes that are not outgoing taxes of
// the company's country, cannot be typed by hand.
TEST_F(TributacaoManual, TypesTheServerComputesAndForeignTaxesAreRefused) {
    // Two messages keep the reasons apart. The long one is for types the system computes, and the
    // short one for a type that is not an outgoing tax of the country.
    const struct {
        const char* imposto;
        const char* mensagem;
    } casos[] = {
        {"1", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"2", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"3", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"4", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"11", "Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"},
        {"7211", "Tipo imposto inválido !"},
        {"7230", "Tipo imposto inválido !"},
    };
    naNota([&](TF_Nota_Avulsa_Detalhe& d) {
        for (const auto& c : casos) {
            // The form is announced again in each round because an expectation serves for one
            // opening. The new row starts with taxation kind 1.
            runner.expectForm<TF_Nota_Avulsa_Detalhe_Tributacao>([&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
                db::DataSet& t = d.Q_Tributacao;
                EXPECT_EQ(t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
                // The nature and the base are valid, so the tax type is the only thing that can
                // stop the save.
                t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5101);
                t.fieldByName("CODIGO_TIPO_IMPOSTO").setAsString(QString::fromLatin1(c.imposto));
                t.fieldByName("BASE_CALCULO").setAsDecimal(D("1234.57"));
                dialogs.expect(QString::fromUtf8(c.mensagem));
                EXPECT_THROW(f.B_GravaClick(nullptr), Abort) << c.imposto;
                dialogs.verify();
                // The refused row is still being inserted. It is cancelled before the form closes,
                // or the next round would begin with it pending.
                t.cancel();
                f.close();
            });
            ui::performClick(d.B_Adiciona_Trib);
        }
    });
    // None of the seven attempts may have left a row, not even one stored before its check ran.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7290"), "0");
}

// Follows one typed tax from its first field to the stored row: lookups on leaving the fields, the
// effect of the taxation kind on rate and tax, and the tax recalculated from the rate.
TEST_F(TributacaoManual, KindsLockTheRateAndTheTaxFollowsTheRateAndKeepsItsPicture) {
    naNota([&](TF_Nota_Avulsa_Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.tsTributacao);
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Tributacao>([&](TF_Nota_Avulsa_Detalhe_Tributacao& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Tributação Nota Avulsa"));
            db::DataSet& t = d.Q_Tributacao;
            t.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(5101);
            f.DBEdit1Exit();
            // While editing, the name of the nature appears in upper case. After saving, the grid
            // column shows it as the table has it, behind its code, which the check further down
            // expects.
            EXPECT_EQ(t.fieldByName("NOME_NATUREZA_OPERACAO").asString(),
                      QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"));
            t.fieldByName("CODIGO_TIPO_IMPOSTO").setAsInteger(7220);
            f.DBEdit3Exit();
            EXPECT_EQ(t.fieldByName("DESCRICAO_TIPO_IMPOSTO").asString(), QStringLiteral("FUNRURAL"));
            t.fieldByName("BASE_CALCULO").setAsDecimal(D("1234.57"));
            // A rate and a matching tax are entered first (2.3 % of 1234.57 is 28.40), so that the
            // zeros expected after the change of kind are a visible effect.
            t.fieldByName("ALIQUOTA").setAsDecimal(D("2.3"));
            t.fieldByName("IMPOSTO_DEBITADO").setAsDecimal(D("28.4"));
            t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setAsString(QStringLiteral("2"));
            // Setting the field does not trigger the handler, so it is called by hand. Kind 2
            // renames the base to the exempt value, zeroes rate and tax and locks both edits,
            // since an exempt amount has no tax.
            f.HabilitaDesabilita();
            EXPECT_EQ(f.lblBase->text(), QStringLiteral("Valor Isentas"));
            EXPECT_EQ(t.fieldByName("ALIQUOTA").asDecimal().toString(), "0");
            EXPECT_EQ(t.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(), "0");
            EXPECT_FALSE(f.DBEdit5->isEnabled());
            EXPECT_FALSE(f.DBEdit2->isEnabled());
            t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setAsString(QStringLiteral("5"));
            f.HabilitaDesabilita();
            // Kind 5 is turned back into kind 1 because the tax is 7220. The label and the rate
            // edit must return with it, or the form would show one kind and store another.
            EXPECT_EQ(t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asString(), QStringLiteral("1"))
                << "only ICMS takes the substitution kind";
            EXPECT_EQ(f.lblBase->text(), QStringLiteral("Base Cálculo"));
            EXPECT_TRUE(f.DBEdit5->isEnabled());
            t.fieldByName("ALIQUOTA").setAsDecimal(D("12.5"));
            // Leaving the rate recalculates the tax from the rate and the base: 12.5 % of 1234.57
            // gives 154.32. The 0 left by the exempt kind has to be replaced.
            f.DBEdit5Exit();
            EXPECT_EQ(t.fieldByName("IMPOSTO_DEBITADO").asDecimal().toString(), "154.32");
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_tributacao.png")));
            ui::performClick(f.B_Grava);
            EXPECT_FALSE(f.isVisible());
        });
        ui::performClick(d.B_Adiciona_Trib);
        // Fatal, because the checks after it read the current row of the list.
        ASSERT_EQ(d.Q_Tributacao.rowCount(), 1);
        EXPECT_EQ(d.Q_Tributacao.fieldByName("CODIGO_NOME_NATUREZA_OPERACAO").asString(),
                  QStringLiteral("5101 - Venda de producao do estabelecimento"));
        EXPECT_TRUE(d.B_Modifica_Trib->isEnabled()) << "a typed row can be changed";
    });
    // The nature's kind, base, rate and tax are read back from the table after the detail was
    // cancelled, so the tax form must have stored its row by itself.
    EXPECT_EQ(valor("SELECT CODIGO_TIPO_IMPOSTO || ' ' || CODIGO_TIPO_TRIBUTACAO || ' ' || BASE_CALCULO || ' ' || "
                    "ALIQUOTA || ' ' || IMPOSTO_DEBITADO FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA "
                    "= 7290"),
              "7220 1 1234,57 12,5 154,32");
}


// Same registration and cleanup as the company 72 fixture, but on the demo scripts and company 11.
// It serves the tests whose pictures should show realistic notes.
class ItemNotaAvulsaDemo : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        // The scripts are loaded in the order of the list. The companies come first and the items
        // after the notes they belong to, and the company is selected only when all of them are
        // in.
        carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "65_notas_avulsas_detalhe.sql",
                         "66_notas_avulsas_itens.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    }
    void TearDown() override {
        // As in the other fixtures, the browser goes before the base class closes the database it
        // reads from.
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

    // Finds company 11's note in the browser and runs `acao` on its detail.
    void naNota(qint64 nota, std::function<void(TF_Nota_Avulsa_Detalhe&)> acao) {
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        // The browser is set to company 11 explicitly before the search, so that the demo notes
        // are the ones listed.
        j.combo_empresas->setKeyValue(11);
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        // `acao` must leave its own dialogs closed. The helper then drops the edit of the note and
        // closes the detail, which lets the click on the modify button return.
        runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
            acao(d);
            d.nota.cancel();
            d.close();
        });
        ui::performClick(j.B_Altera);
        runner.verify();
    }

private:
    // Creator to restore in TearDown, handled exactly as in the company 72 fixture.
    TCriadorDetalheNotaAvulsa anterior_;
};

// The rump sold by the kilo opens on its ICMS page with its reduced base, and
// the note's taxation tab lists the generated ISS and the typed FUNRURAL.
TEST_F(ItemNotaAvulsaDemo, TheBeefLineAndTheNotesTaxationShowAndKeepTheirPictures) {
    // Takes three pictures in one opening: the list of items, the ICMS page of the first line and
    // the taxation tab.
    naNota(96601, [&](TF_Nota_Avulsa_Detalhe& d) {
        ASSERT_EQ(d.Q_Item.rowCount(), 2);
        d.PageControl1->setCurrentWidget(d.tsItens);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nota_avulsa_itens.png")));
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            db::DataSet& i = d.Q_Item;
            EXPECT_EQ(i.fieldByName("VALOR_TOTAL").asDecimal().toString(), "10801.41");
            // The base is 6300.82 of the 10801.41 total, about 58.33 %, so it is a reduced one. 12
            // % of it is 756.0984, which is stored as 756.10 and printed without the last zero.
            EXPECT_EQ(i.fieldByName("BASE_CALCULO_ICMS").asDecimal().toString(), "6300.82");
            EXPECT_EQ(i.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), "756.1");
            EXPECT_TRUE(f.DBEdit10->isEnabled()) << "the situation reduces the base";
            f.PageControlImpostos->setActivePage(f.Tab_ICMS);
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_icms.png")));
            // The line is only looked at. Cancelling it and closing the form lets the detail go on
            // to its taxation tab.
            i.cancel();
            f.close();
        });
        ui::performClick(d.b_modifica_item);
        d.PageControl1->setCurrentWidget(d.tsTributacao);
        // One generated and one typed tax. The count guards the picture against being taken of an
        // incomplete list.
        ASSERT_EQ(d.Q_Tributacao.rowCount(), 2);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nota_avulsa_aba_tributacao.png")));
    });
}


// The wet-blue export of the demo opens on its export page with its two ties,
// which add up to the line's weight.
TEST_F(ItemNotaAvulsaDemo, TheHideExportShowsItsTiesAndKeepsItsPicture) {
    // The export note lives in a script of its own, loaded on top of those from SetUp because only
    // this test needs it.
    carregaDemo(db, {"73_notas_avulsas_exportacao.sql"});
    naNota(97301, [&](TF_Nota_Avulsa_Detalhe& d) {
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            ASSERT_TRUE(f.TabSheetExport->tabVisible());
            // One tie to a purchase and one to a remittance, each in its own list. Both lists must
            // be loaded when the form opens, as the check of the quantity adds the two together.
            ASSERT_EQ(f.Q_ItemExportacao.rowCount(), 1);
            EXPECT_EQ(f.Q_ItemExportacao.fieldByName("FORNECEDOR").asString(),
                      QStringLiteral("97301-Curtume Vale do Ivaí Ltda"));
            ASSERT_EQ(f.Q_ItemExportacaoSaida.rowCount(), 1);
            EXPECT_EQ(f.Q_ItemExportacaoSaida.fieldByName("QUANTIDADE_LOTE").asDecimal(), D("900"));
            // Returns true without a message when the ties match the line. It is called before the
            // picture so that the page shown is known to be consistent.
            EXPECT_TRUE(f.ValidaQuantidadeExportada());
            f.PageControl1->setActivePage(f.TabSheetExport);
            f.pgExportacao->setActivePage(f.tbNotaEntrada);
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_exportacao_indireta.png")));
            d.Q_Item.cancel();
            f.close();
        });
        ui::performClick(d.b_modifica_item);
    });
}

// A container added through its dialog is stored with the note; one without
// its type is refused with the detail's own check.
TEST_F(ItemNotaAvulsa, AContainerIsAddedThroughItsDialog) {
    // The combo box of the dialog is filled from this table, and the fixture has no container
    // types. Without the row there would be nothing to choose.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_CONTAINER (CODIGO, DESCRICAO) VALUES ('40RF', 'REEFER 40 PES')"));
    naNota([&](TF_Nota_Avulsa_Detalhe& d) {
        // The dialog writes to the detail's Q_Container, and its save handler uses the detail's
        // check for the type. The refusal comes first and the same open row is then completed and
        // saved.
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Container>([&](TF_Nota_Avulsa_Detalhe_Container& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Detalhes Container"));
            db::DataSet& c = d.Q_Container;
            c.fieldByName("NUMERO_OS").setAsString(QStringLiteral("OS-2291"));
            c.fieldByName("NUMERO_CONTAINER").setAsString(QStringLiteral("MSKU 480123-7"));
            dialogs.expect(QStringLiteral("O Tipo Container deve ser informado!"));
            // Order and container numbers are present, so the missing type is the only reason to
            // stop. The row stays in edit, which is why it can be completed below without typing
            // the rest again.
            EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
            dialogs.verify();
            EXPECT_EQ(f.cbTipoContainer->count(), 1);
            c.fieldByName("TIPO_CONTAINER").setAsString(QStringLiteral("40RF"));
            ui::performClick(f.B_Grava);
            EXPECT_FALSE(f.isVisible());
        });
        ui::performClick(d.b_AddContainer);
        // Read after the dialog has closed: the list has the new row, and the modify button, which
        // needs a current row, is enabled.
        EXPECT_EQ(d.Q_Container.rowCount(), 1);
        EXPECT_TRUE(d.b_ModificaContainer->isEnabled());
    });
    // The container is in the table although the helper cancelled the note, so saving the dialog
    // stores it on its own.
    EXPECT_EQ(valor("SELECT NUMERO_OS || ' ' || NUMERO_CONTAINER || ' ' || TIPO_CONTAINER FROM "
                    "ZELTA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 7290"),
              "OS-2291 MSKU 480123-7 40RF");
}


// The function returns the text of the refusal, and an empty string means the key is accepted.
TEST(ReferencedDocuments, AThirdPartysKeyMustHave44Characters) {
    const QString k44 = QStringLiteral("41251127415863000267550010000184311000184312");
    // Guards the sample itself. With a key of another length the cases with one character less and
    // one more would no longer sit on either side of the limit.
    ASSERT_EQ(k44.size(), 44);
    EXPECT_EQ(RecusaChaveAcessoTerceiro(k44), QString());
    // One character short and one too many get the same message. Blanks alone count as no key at
    // all and get the request to enter one, so the test for emptiness has to come before the test
    // for length.
    EXPECT_EQ(RecusaChaveAcessoTerceiro(k44.left(43)), QStringLiteral("Chave de Acesso deve possuir 44 dígitos"));
    EXPECT_EQ(RecusaChaveAcessoTerceiro(k44 + u'1'), QStringLiteral("Chave de Acesso deve possuir 44 dígitos"));
    EXPECT_EQ(RecusaChaveAcessoTerceiro(QStringLiteral("  ")),
              QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados"));
}

// Under "Terceiro" a 43-character key is refused and nothing is written; a
// 44-character one is stored as the note's reference, without a record id.
TEST_F(ItemNotaAvulsa, AThirdPartysKeyIsReferencedThroughTheDialog) {
    const QString k44 = QStringLiteral("41251127415863000267550010000184311000184312");
    naNota([&](TF_Nota_Avulsa_Detalhe& d) {
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(
            [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& f) {
                // The dialog opens with the note's key and with the client's entity already filled
                // in, so its list starts with the documents of that client.
                EXPECT_EQ(f.vSeqeuncialNotaSaida, 7290);
                EXPECT_EQ(f.EdtEntidade->text(), QStringLiteral("7201"));
                // The panel for the key stays hidden until the third-party option is chosen. The
                // option's toggle is what reveals it, so setChecked is enough here and no click is
                // needed.
                EXPECT_TRUE(f.pnlChave->isHidden());
                f.rdbTerceiro->setChecked(true);
                EXPECT_FALSE(f.pnlChave->isHidden());
                f.edtChaveAcesso->setText(k44.left(43));
                dialogs.expect(QStringLiteral("Chave de Acesso deve possuir 44 dígitos"));
                // A refused key shows its message and returns without throwing, so the handler is
                // called plainly. The dialog has to stay open for the key to be corrected.
                f.bConfirmarClick();
                dialogs.verify();
                EXPECT_TRUE(f.isVisible());
                // Asked while the dialog is still up, to show that the refused key was not written
                // even for a moment. The table is empty in this fixture, so no filter on the note
                // is needed.
                EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS"), "0");
                f.edtChaveAcesso->setText(k44);
                f.bConfirmarClick();
                EXPECT_FALSE(f.isVisible());
            });
        ui::performClick(d.bAdicionaDocumentosReferenciados);
        EXPECT_EQ(d.Q_NotaSaidaDocumentos.rowCount(), 1);
    });
    // A third party's document has no record in the system, so the reference id stays null. NVL
    // turns it into a dash, which makes the null visible in the joined text.
    EXPECT_EQ(valor("SELECT SEQUENCIAL_NOTA_SAIDA || ' ' || NVL(TO_CHAR(ID_NOTA_FISCAL_REFERENCIADA), '-') || ' ' || "
                    "CHAVE_ACESSO FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS"),
              QStringLiteral("7290 - ") + k44);
}


// Tests the choice between three sets of columns of one ICMS group row, plus the small formula for
// the fuel rate.
TEST(IcmsGroupDefaults, SimplesNacionalAndFinalConsumerColumnsAndTheFuelRate) {
    // The reduction for Simples and the consumer's rate and deferral are left unset on purpose of
    // the table below: an unset Simples column reads as 0, whereas a consumer without a column of
    // its own takes the plain value.
    LinhaGrupoIcms g;
    g.cst = QStringLiteral("000");
    g.cstSimples = QStringLiteral("020");
    g.cstConsumidor = QStringLiteral("051");
    g.aliquota = D("12");
    g.aliquotaSimples = D("7");
    g.reducao = D("10");
    g.reducaoConsumidor = D("33.33");
    g.diferido = D("20");
    g.diferidoSimples = D("5");
    // The Simples columns need both the exception on the row and a Simples client, and then they
    // win even over a final consumer. Otherwise a consumer gets situation '051' and reduction
    // 33.33 but keeps the plain rate 12 and deferral 20. The exception alone, for a client that is
    // not Simples, changes nothing.
    const struct {
        bool excecao, simples, consumidor;
        const char *cst, *aliquota, *reducao, *diferido;
    } casos[] = {
        {true, true, true, "020", "7", "0", "5"}, // the Simples columns, a null one read as 0
        {true, true, false, "020", "7", "0", "5"},
        {false, true, true, "051", "12", "33.33", "20"}, // no exception: the consumer's, else the plain ones
        {false, true, false, "000", "12", "10", "20"},
        {false, false, true, "051", "12", "33.33", "20"},
        {true, false, false, "000", "12", "10", "20"},
    };
    for (const auto& c : casos) {
        g.excecaoSimples = c.excecao;
        const DefaultsGrupoIcms d = EscolheGrupoIcms(g, c.simples, c.consumidor);
        const std::string caso = std::to_string(c.excecao) + std::to_string(c.simples) + std::to_string(c.consumidor);
        EXPECT_EQ(d.situacao, QString::fromLatin1(c.cst)) << caso;
        EXPECT_EQ(d.aliquota.toString(), QString::fromLatin1(c.aliquota)) << caso;
        EXPECT_EQ(d.reducao.toString(), QString::fromLatin1(c.reducao)) << caso;
        EXPECT_EQ(d.diferido.toString(), QString::fromLatin1(c.diferido)) << caso;
    }
    // The second argument is a percentage taken off the first: 12 x (1 - 0.25) = 9 and 17.5 x (1 -
    // 0.125) = 15.3125. The result is not rounded.
    EXPECT_EQ(AliquotaMonofasica015(D("12"), D("25")).toString(), "9");
    EXPECT_EQ(AliquotaMonofasica015(D("17.5"), D("12.5")).toString(), "15.3125");
}

// Re-typing the product of a stored line refreshes its master data but keeps
// its situation, rate and nature of operation; a region without a group row stops.
TEST_F(ItemNotaAvulsa, TheGroupsDefaultsApplyOnlyToANewLine) {
    // First half: the product of an existing line is typed again. The text must follow the master
    // data while the taxes stay as they were.
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        // 7 is used because the group row says 12. If the defaults were applied to an existing
        // line, the rate would change and the test would notice.
        i.fieldByName("ICMS").setAsInteger(7);
        i.fieldByName("DESCRICAO").setAsString(QStringLiteral("TEXTO ANTIGO"));
        // The exit handler compares the code with the last one it saw. Clearing that makes the
        // same code 1201 count as new; otherwise the handler would do nothing and the old text
        // would stay.
        f.old_produto.clear();
        f.DBEdit9->setText(QStringLiteral("1201"));
        f.DBEdit9Exit();
        EXPECT_EQ(i.fieldByName("DESCRICAO").asString(), QStringLiteral("CONTRAFILE RESFRIADO"));
        EXPECT_EQ(i.fieldByName("ICMS").asInteger(), 7);
        EXPECT_EQ(i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5101);
        i.cancel();
    });
    F_Nota_Avulsa->free();
    // Moves the only group row to destination 2. A sale within TO looks for destination 1, so the
    // lookup for the new line finds nothing.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 2"));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        d.Q_Item.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1201"));
        f.DBEdit9->setText(QStringLiteral("1201"));
        dialogs.expect(
            QStringLiteral("Verifique o Grupo de ICMS: 72. Não localizado Item para o Destino: 1 e Categoria: 7201"));
        // For a new line a missing group row is an error and the exit stops, naming the group,
        // destination and category to fill in. Going on would leave the line without a situation
        // and a rate.
        EXPECT_THROW(f.DBEdit9Exit(), Abort);
        dialogs.verify();
        d.Q_Item.cancel();
    });
}


// A fuel nature of operation refuses a product without the fuel agency's
// code; with one, the line carries the code, its name and the note's state.
TEST_F(ItemNotaAvulsa, AFuelNatureNeedsAProductWithItsAgencyCode) {
    // Marks the nature the line already has as a fuel nature, so the stored line becomes
    // incomplete without being touched.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NATUREZA_OPERACAO SET CFOP_COMBUSTIVEL = 1 WHERE "
                       "CODIGO_NATUREZA_OPERACAO = 5101"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        dialogs.expect(
            QStringLiteral("A natureza de operação informada é de notas fiscais de combustível e o "
                           "produto informado não possui um código ANP cadastrado. Por favor verifique!"));
        // The beef has no agency code on its material, so the save is refused before anything is
        // written or asked about the taxation.
        EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        d.Q_Item.cancel();
    });
    F_Nota_Avulsa->free();
    // The code and its name are put on material 7211, to which product 7211 is linked. The line
    // itself gets nothing here; the save has to bring both over.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_PRODUTO_ANP = 820101034, DESCRICAO_PRODUTO_ANP = "
                       "'OLEO DIESEL B S10' WHERE CODIGO_MATERIAL = 7211"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        ui::performClick(f.B_Grava);
        dialogs.verify();
        EXPECT_FALSE(f.isVisible());
        (void)d;
    });
    // All three columns are written during the save. The state of consumption is TO, taken from
    // the note, and the agency's name comes from the material.
    EXPECT_EQ(valor("SELECT CODIGO_PRODUTO_ANP || ' ' || DESCRICAO_PRODUTO_ANP || ' ' || UF_CONSUMO FROM "
                    "ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
              "820101034 OLEO DIESEL B S10 TO");
}


// The four parameters are checked in a fixed order and the first one missing is named, so a user
// corrects them one after the other. An empty string is returned when nothing is missing.
TEST(PresumedCredit, TheFirstMissingLedgerParameterIsNamed) {
    const QString inicio =
        QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de TO");
    const QString fim = QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!");
    // A text of blanks counts as missing, as the first and the third row show. Each row fills in
    // one parameter more than the row before, which moves the message on to the next one; the last
    // row is complete and expects no text.
    const struct {
        const char *ajuste, *apuracao, *historico, *observacao, *falta;
    } casos[] = {
        {"  ", "", "", "", ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
        {"TO020007", "", "", "", ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
        {"TO020007", "TO020011", " ", "x", ", porém não foi informado o Histórico da Apuração e EFD"},
        {"TO020007", "TO020011", "412", "", ", porém não foi informado a Observação da Apuração e EFD"},
        {"TO020007", "TO020011", "412", "Credito presumido de 2,4375%", nullptr},
    };
    for (const auto& c : casos) {
        const QString r =
            PendenciaCreditoPresumido(QStringLiteral("TO"), QString::fromUtf8(c.ajuste), QString::fromUtf8(c.apuracao),
                                      QString::fromUtf8(c.historico), QString::fromUtf8(c.observacao));
        // The expected message is the opening with the state, the part naming the parameter and
        // the closing, joined exactly as they are, so spaces inside the parts matter.
        EXPECT_EQ(r, c.falta ? inicio + QString::fromUtf8(c.falta) + fim : QString()) << c.falta;
    }
}

// A new line takes the relief and presumed-credit benefits of its group row
// and the poverty-fund rate of the client's state for its classification,
// or the row's own when it says so; an incomplete presumed credit stops.
TEST_F(ItemNotaAvulsa, ANewLineTakesTheGroupsBenefitsAndThePovertyFund) {
    // Gives the group row two benefits. 'ID' is the relief with its own rate and reduction, and
    // 'CP' is the presumed credit, valid for one company and state. The poverty-fund rate is kept
    // in a separate table by state and classification.
    for (const char* sql : {
             "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET SEQUENCIAL_ITEM_GRUPO_ICMS = 7201, REDUCAO = 41.17, "
             "ALIQUOTA_INTERNA_DEST_DIFAL = 17.5, ALIQ_INT_REDUCAO_DEST_DIFAL = 12.35, IVA_INCISO = 'II' "
             "WHERE SEQUENCIAL_GRUPO_ICMS = 7201",
             "INSERT INTO ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, "
             "POSSUI_RESOLUCAO_SEFAZ_33, ALIQUOTA_BENEFICIO_FISCAL, REDUCAO_BENEFICIO_FISCAL, CODIGO_AJUSTE, "
             "ALIQUOTA_DESONERACAO) VALUES (7201, 'ID', 1, 33.3333, 5.125, 'TO800002', 7.65)",
             "INSERT INTO ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, "
             "CODIGO_EMPRESA, UF, ALIQUOTA_CREDITO_PRESUMIDO, ALIQUOTA_RETENCAO, GERAR_TITULO_PAGAR_RETENCAO, "
             "CODIGO_AJUSTE, CODIGO_AJUSTE_APURACAO, ID_HISTORICO_ICMS, OBSERVACAO, ALIQUOTA_CUSTO_ICMS) VALUES "
             "(7201, 'CP', 72, 'TO', 2.4375, 1.15, 1, 'TO020007', 'TO020011', 412, 'Credito presumido', 0.875)",
             "INSERT INTO ZELTA_VEN.ALIQUOTA_FUNDO_POBREZA (UF, ID_CLASSIFICACAO_FISCAL, PERCENTUAL_FUNDO_POBREZA) "
             "VALUES ('TO', 7201, 1.75)",
         })
        db.exec(QString::fromUtf8(sql));
    // Types the product into a new line the same way in all three openings. The last opening needs
    // it as a callable, since there the whole entry is expected to throw.
    const auto entra = [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        d.Q_Item.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1201"));
        f.DBEdit9->setText(QStringLiteral("1201"));
        f.DBEdit9Exit();
    };
    // The values below differ from one another on purpose of telling their sources apart: each
    // number appears in just one column of the rows inserted above.
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        entra(d, f);
        db::DataSet& i = d.Q_Item;
        const auto texto = [&](const char* campo) { return i.fieldByName(campo).asDecimal().toString(); };
        // The row's plain reduction is 41.17 and the relief rate 33.3333. With the authority's
        // resolution set, the relief rate is the one that goes into the line's reduction.
        EXPECT_EQ(texto("REDUCAO_BASE_ICMS"), "33.3333") << "the relief rate, not the row's reduction";
        EXPECT_EQ(texto("ALIQUOTA_DESONERACAO"), "7.65");
        EXPECT_EQ(i.fieldByName("POSSUI_RESOLUCAO_ICMS_SEFAZ").asInteger(), 1);
        EXPECT_EQ(texto("ALIQUOTA_CREDITO_PRESUMIDO"), "2.4375");
        // Comes from the benefit's ALIQUOTA_CUSTO_ICMS, not from the rate of the presumed credit,
        // which goes into the field checked just before.
        EXPECT_EQ(texto("ALIQUOTA_CREDITO_PRESUMIDO_MT"), "0.875");
        EXPECT_EQ(texto("ALIQUOTA_RETENCAO"), "1.15");
        EXPECT_EQ(i.fieldByName("COD_AJUSTE_CREDITO_PRESUMIDO").asString(), QStringLiteral("TO020007"));
        EXPECT_EQ(i.fieldByName("COD_AJUSTE_PRESUMIDO_APURACAO").asString(), QStringLiteral("TO020011"));
        EXPECT_EQ(i.fieldByName("ID_HISTORICO_CRED_PRESUMIDO").asInteger(), 412);
        // The row names no source of its own for the fund, so the rate is looked up by the
        // client's state TO and classification 7201.
        EXPECT_EQ(texto("PERCENTUAL_COMBATE_POBREZA"), "1.75") << "the state's rate for the classification";
        EXPECT_EQ(texto("ALIQ_ICMS_INTERNA_UF_DESTINO"), "17.5");
        EXPECT_EQ(texto("ALIQ_INT_REDUCAO_DEST_DIFAL"), "12.35");
        // The share of 100 is set together with the destination's internal rate of 17.5. In the
        // second opening that rate is 0, and the share must then not be 100.
        EXPECT_EQ(i.fieldByName("PERCENTUAL_ICMS_INTER_PART").asInteger(), 100);
        EXPECT_EQ(i.fieldByName("IVA_INCISO").asString(), QStringLiteral("II"));
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_IPI").asString(), QStringLiteral("SAIDA NAO TRIBUTADA"));
        // The form keeps the relief's rate, reduction and adjustment code in members of its own,
        // because the relief is worked out later, when the situation or its rate is left.
        EXPECT_EQ(f.V_AliquotaBeneficioFiscal.toString(), "33.3333");
        EXPECT_EQ(f.V_ReducaoBeneficioFiscal.toString(), "5.125");
        EXPECT_EQ(f.V_CodigoAjusteIcmsDesonerado, QStringLiteral("TO800002"));
        i.cancel();
    });
    F_Nota_Avulsa->free();
    // The row's own poverty-fund rate; no withholding bill keeps the line's withholding rate empty;
    // another company's presumed credit is not this note's.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET TIPO_FUNDO_POBREZA_DIFAL = 'G', "
                       "ALIQUOTA_FUNDO_POBREZA_DIFAL = 2.15, ALIQUOTA_INTERNA_DEST_DIFAL = 0"));
    // The credit now belongs to company 73. The lookup filters by the note's company, so company
    // 72 must find none.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL SET CODIGO_EMPRESA = 73 WHERE "
                       "BENEFICIO_FISCAL = 'CP'"));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        entra(d, f);
        db::DataSet& i = d.Q_Item;
        // With type 'G' the row's own 2.15 is used, although the table still offers 1.75 for the
        // same state and classification.
        EXPECT_EQ(i.fieldByName("PERCENTUAL_COMBATE_POBREZA").asDecimal().toString(), "2.15");
        // Another company's credit leaves the rate at 0 and its adjustment code null. A leftover
        // code on a line without credit would be carried into the fiscal books.
        EXPECT_EQ(i.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").asDecimal().toString(), "0");
        EXPECT_TRUE(i.fieldByName("COD_AJUSTE_CREDITO_PRESUMIDO").isNull());
        EXPECT_NE(i.fieldByName("PERCENTUAL_ICMS_INTER_PART").asInteger(), 100);
        i.cancel();
    });
    F_Nota_Avulsa->free();
    // Gives the credit back to company 72 but takes out its history code. The other three
    // parameters are still there, so the message must name the history.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL SET CODIGO_EMPRESA = 72, "
                       "ID_HISTORICO_ICMS = NULL WHERE BENEFICIO_FISCAL = 'CP'"));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        dialogs.expect(
            QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o "
                           "estado de TO, porém não foi informado o Histórico da Apuração e EFDPor favor, "
                           "corrija a parametrização ou contacte o Suporte!"));
        // The exception leaves the whole entry of the product. A presumed credit is never taken
        // over in part, so the user has to complete the parameters and type the product again.
        EXPECT_THROW(entra(d, f), Abort);
        dialogs.verify();
        d.Q_Item.cancel();
    });
}


// Demo fixture with the script of the ICMS groups on top of notes and items. Registration, company
// and cleanup follow the pattern of the other demo fixture.
class GrupoIcmsDemo : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        // The group script comes last, after the scripts with the notes and the items.
        carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "65_notas_avulsas_detalhe.sql",
                         "66_notas_avulsas_itens.sql", "67_notas_avulsas_grupo_icms.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    }
    void TearDown() override {
        // Frees the browser while its database is still open, then restores the creator.
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

private:
    // Creator in force before the test, put back when it ends.
    TCriadorDetalheNotaAvulsa anterior_;
};

// The rump added for a Simples Nacional butcher buying as a final consumer
// takes the group's Simples columns, the plain deferral and the plant's
// presumed credit.
TEST_F(GrupoIcmsDemo, ASimplesNacionalConsumersLineTakesTheSimplesColumnsAndThePresumedCredit) {
    // The steps through the browser are written out because this fixture has no helper for them.
    // They are the usual ones: choose the company, tick all situations, search, locate, modify.
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    j.combo_empresas->setKeyValue(11);
    for (QCheckBox* c :
         {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
        c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 96701));
    // Set inside the item form and tested at the very end. It shows that the add button opened the
    // form and that the checks in it were run.
    bool mostrou = false;
    runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            mostrou = true;
            db::DataSet& i = d.Q_Item;
            i.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1208"));
            f.DBEdit9->setText(QStringLiteral("1208"));
            f.DBEdit9Exit();
            EXPECT_EQ(i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("000"));
            // The rate of 7 and reduction of 0 are the Simples columns of the group, chosen
            // although the client is a final consumer as well.
            EXPECT_EQ(i.fieldByName("ICMS").asDecimal().toString(), "7");
            EXPECT_EQ(i.fieldByName("REDUCAO_BASE_ICMS").asDecimal().toString(), "0");
            EXPECT_EQ(i.fieldByName("ICMS_DIFERIDO").asDecimal().toString(), "0") << "the row's plain deferral";
            // The deferral of the group row is kept in a member of the form, while the field of
            // the line holds 0. The two are read separately so that one can't be mistaken for the
            // other.
            EXPECT_EQ(f.vicmsDiferidoGrupoICMS.toString(), "33.3333");
            EXPECT_EQ(i.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").asDecimal().toString(), "2.4375");
            EXPECT_EQ(i.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO_MT").asDecimal().toString(), "0.8125");
            EXPECT_EQ(i.fieldByName("COD_AJUSTE_CREDITO_PRESUMIDO").asString(), QStringLiteral("PR020011"));
            // Either a null or a zero will do, since the point is only that no withholding is
            // charged.
            EXPECT_TRUE(i.fieldByName("ALIQUOTA_RETENCAO").isNull() ||
                        i.fieldByName("ALIQUOTA_RETENCAO").asDecimal() == Decimal(0))
                << "no withholding bill";
            EXPECT_EQ(i.fieldByName("CODIGO_NATUREZA_OPERACAO").asInteger(), 5101);
            f.PageControlImpostos->setActivePage(f.Tab_ICMS);
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_simples_credito_presumido.png")));
            i.cancel();
            f.close();
        });
        ui::performClick(d.b_add_item);
        // The detail is closed by the test itself. Cancelling the note first keeps the close from
        // meeting an open edit.
        d.nota.cancel();
        d.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    EXPECT_TRUE(mostrou);
}


// Saving a line: a new nature of operation brings its DIEF operation (the
// one without tax when the line has no ST) unless the clerk chose one; the
// table's reference price fills only an empty one, and without a price the
// line's reference price is 0.
TEST_F(ItemNotaAvulsa, SavingBringsTheNaturesDiefOperationAndTheReferencePrice) {
    // The new nature has two operations: '14' for lines with ST and '3' for lines without. The
    // beef line has none, so '3' is the one to expect.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, "
                       "OPERACAO, OPERACAO_ST_DIEF, OPERACAO_ST_DIEF_SEM) VALUES (5102, 'Venda de mercadoria "
                       "adquirida', 'DE', 'S', '14', '3')"));
    // The reference price is read from the price table named in the configuration. The table has
    // one price, for the beef.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET TABELA_PAUTA = 7280"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                       "VALUES (7280, 7211, 29.8813)"));
    // A null pointer means that the clerk typed nothing. In the expected text the operation comes
    // before the blank, so " 31,4571" stands for an empty operation.
    const struct {
        const char *cfop, *diefDigitado, *pauta;
        const char* esperado;
    } casos[] = {
        {"5102", nullptr, nullptr, "3 29,8813"},  // a new nature, no ST: its operation without tax; the table's price
        {"5102", "7", "31.4571", "7 31,4571"},    // the clerk's operation and reference price stay
        {"5101", nullptr, "31.4571", " 31,4571"}, // the same nature: nothing looked up
    };
    for (const auto& c : casos) {
        // Puts the line back to nature 5101 without operation and reference price. Each case saves
        // the line, so the next one would otherwise start from its result and the nature would no
        // longer count as changed.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET OPERACAO_ST_DIEF = NULL, CODIGO_NATUREZA_OPERACAO "
                           "= 5101, VALOR_UNITARIO_PAUTA = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"));
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            db::DataSet& i = d.Q_Item;
            // The nature is set after the form has opened, so the form can compare it with the
            // stored 5101 when saving. Setting 5101 again counts as no change, and no operation is
            // looked up.
            i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsString(QString::fromLatin1(c.cfop));
            if (c.diefDigitado) i.fieldByName("OPERACAO_ST_DIEF").setAsString(QString::fromLatin1(c.diefDigitado));
            if (c.pauta) i.fieldByName("VALOR_UNITARIO_PAUTA").setAsDecimal(D(c.pauta));
            dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                           ui::mrNo);
            ui::performClick(f.B_Grava);
            dialogs.verify();
            EXPECT_FALSE(f.isVisible()) << c.cfop;
        });
        F_Nota_Avulsa->free();
        // Decides by the stored row. The table's 29,8813 appears only where nothing was typed; a
        // typed 31,4571 is kept as long as the table has a price.
        EXPECT_EQ(valor("SELECT OPERACAO_ST_DIEF || ' ' || VALOR_UNITARIO_PAUTA FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                        "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
                  QString::fromLatin1(c.esperado))
            << c.cfop << " " << (c.diefDigitado ? c.diefDigitado : "-");
    }
    // Without a price in the table a typed reference price gives way to 0.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 7280"));
    // The same typed price as before, but now the table has none for the product. The save then
    // writes 0, so a typed reference price lasts only where the table has one to set against it.
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        d.Q_Item.fieldByName("VALOR_UNITARIO_PAUTA").setAsDecimal(D("31.4571"));
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        ui::performClick(f.B_Grava);
        dialogs.verify();
    });
    EXPECT_EQ(valor("SELECT VALOR_UNITARIO_PAUTA FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE "
                    "SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
              "0");
}

// A line of three pieces with four assets listed is refused.
TEST_F(ItemNotaAvulsa, MoreAssetsThanTheLinesQuantityAreRefused) {
    for (int n = 1; n <= 4; ++n) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES "
                               "(%1, %2, 72, 'CAMARA FRIA MODULAR %2')")
                    .arg(7290 + n)
                    .arg(4410 + n));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, "
                               "SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (%1, 72901, %1)")
                    .arg(7290 + n));
    }
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The list has to be loaded when the form opens, because the save compares its row count
        // with the quantity.
        EXPECT_EQ(f.Q_Bens.rowCount(), 4);
        dialogs.expect(QStringLiteral("A quantidade de bens não pode ser menor que a quantidade total de itens!"));
        EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        // Raising the quantity to 4 on the same open line makes the two equal, and the save goes
        // through. The refusal above left the edit usable.
        d.Q_Item.fieldByName("QUANTIDADE").setAsInteger(4);
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        ui::performClick(f.B_Grava);
        dialogs.verify();
        EXPECT_FALSE(f.isVisible()) << "four assets for four pieces";
    });
}


// The code search lists products by description (or services by name) and
// the chosen one fills the line as typing it would; a cancelled search leaves it.
TEST_F(ItemNotaAvulsa, TheCodeSearchFillsTheLineWithTheChosenProductOrService) {
    // A service is a material of type 'S' and not a product. It gets its own unit so that the
    // line's unit can be checked after it is chosen.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, "
                       "CODIGO_UNIDADE_MEDIDA) VALUES (7212, 'DESOSSA', 'DESOSSA POR ENCOMENDA', 'S', 'KG')"));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        // The first search is rejected. The runner knows the dialog by its object name and runs
        // the function when it opens.
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& dlg) { dlg.reject(); });
        ui::performClick(f.b_produto);
        runner.verify();
        EXPECT_TRUE(i.fieldByName("CODIGO_PRODUTO").asString().isEmpty());
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& dlg) {
            // The cast is to a reference, so a dialog of another class with this name would throw
            // and not give a null pointer.
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
            // The OK button takes the row the query stands on, so the locate is what makes the
            // choice. Product codes are text and are located as text.
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), QStringLiteral("1201")));
            EXPECT_EQ(p.Query.fieldByName("Descrição").asString(), QStringLiteral("CONTRAFILE RESFRIADO"));
            p.B_OK->click();
        });
        ui::performClick(f.b_produto);
        runner.verify();
        EXPECT_EQ(i.fieldByName("CODIGO_PRODUTO").asString(), QStringLiteral("1201"));
        // The search has to pass the code through the same path as typing it, which fills in the
        // description and, because the line is new, the defaults of the ICMS group.
        EXPECT_EQ(i.fieldByName("DESCRICAO").asString(), QStringLiteral("CONTRAFILE RESFRIADO"));
        EXPECT_EQ(i.fieldByName("ICMS").asInteger(), 12) << "the group's defaults of a new line";
        // A service line searches the service materials.
        i.fieldByName("TIPO").setAsString(QStringLiteral("S"));
        // Changing the field alone does not tell the form; the click handler switches the search
        // from products to services.
        f.TipoClick();
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
            EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 7211)) << "a product's material is no service";
            // Services are located by the number of the material. Product material 7211 has no
            // service type, so it must not be listed.
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 7212));
            p.B_OK->click();
        });
        ui::performClick(f.b_produto);
        runner.verify();
        // For a service the material's code goes on the line, the name and not the description
        // becomes the text, and the unit comes from the material.
        EXPECT_EQ(i.fieldByName("CODIGO_MATERIAL").asInteger(), 7212);
        EXPECT_EQ(i.fieldByName("DESCRICAO").asString(), QStringLiteral("DESOSSA POR ENCOMENDA"));
        EXPECT_EQ(i.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), QStringLiteral("KG"));
        i.cancel();
    });
}


// The highlighted ICMS (148.15 on the 1234.57 line) and the poverty fund
// (23.45) leave the PIS and COFINS bases by the company's flags, or by the
// product's ICMS group row when it has its own exception.
TEST_F(ItemNotaAvulsa, TheDeductionsFromThePisAndCofinsBasesFollowTheCompanyOrTheGroup) {
    // Gives the line the two rates and the fund value used in all cases. The ICMS of 148.15 is 12
    // % of 1234.57, which is 148.1484 rounded to the cent.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET ALIQUOTA_PERCENTUAL_PIS = 1.65, "
                           "ALIQUOTA_PERCENTUAL_COFINS = 7.6, VALOR_COMBATE_POBREZA = 23.45 WHERE "
                           "SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"));
    // Without deduction PIS is 1.65 % of 1234.57 = 20.370405. Less the ICMS the base is 1086.42,
    // less the fund alone 1211.12, and less both 1062.97. The tax values keep all their decimals.
    const struct {
        // The company's flags apply only while the group's exception is 0, so the group's four
        // ones in the first rows must have no effect. Null company flags count as no deduction.
        const char* empresa; // DEDUZ_ICMS_PIS, DEDUZ_ICMS_COFINS, DEDUZ_FECP_BASE_PIS, DEDUZ_FECP_BASE_COFINS
        const char* grupo;   // POSSUI_EXCECAO_BASE_PIS_COFINS and the group's four, in the same order
        const char *basePis, *valorPis, *baseCofins, *valorCofins;
    } casos[] = {
        {"0, 0, 0, 0", "0, 1, 1, 1, 1", "1234.57", "20.370405", "1234.57", "93.82732"},
        {"1, 0, 0, 1", "0, 1, 1, 1, 1", "1086.42", "17.92593", "1211.12", "92.04512"},
        {"NULL, NULL, NULL, NULL", "0, 0, 0, 0, 0", "1234.57", "20.370405", "1234.57", "93.82732"},
        // The group's exception rules alone: only the fund leaves the PIS base, the ICMS the COFINS base.
        {"1, 1, 1, 1", "1, 0, 1, 1, 0", "1211.12", "19.98348", "1086.42", "82.56792"},
        {"0, 0, 0, 0", "1, 1, 1, 1, 1", "1062.97", "17.539005", "1062.97", "80.78572"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " / " + c.grupo);
        // The lists are split so that each flag can be put into its own column. The group's list
        // has five entries, led by the exception itself.
        const QStringList e = QString::fromLatin1(c.empresa).split(QStringLiteral(", "));
        const QStringList g = QString::fromLatin1(c.grupo).split(QStringLiteral(", "));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = %1, DEDUZ_ICMS_COFINS = %2, "
                               "DEDUZ_FECP_BASE_PIS = %3, DEDUZ_FECP_BASE_COFINS = %4 WHERE CODIGO_EMPRESA = 72")
                    .arg(e[0], e[1], e[2], e[3]));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCECAO_BASE_PIS_COFINS = %1, "
                               "DEDUZ_ICMS_BASE_PIS = %2, DEDUZ_ICMS_BASE_COFINS = %3, DEDUZ_FECP_BASE_PIS = %4, "
                               "DEDUZ_FECP_BASE_COFINS = %5 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 7201")
                    .arg(g[0], g[1], g[2], g[3], g[4]));
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            // The flags were read when the form opened, so both updates have to be made before
            // noItem. This call then works out the line with them.
            f.Valor_Total();
            const db::DataSet& i = d.Q_Item;
            EXPECT_EQ(i.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), "148.15");
            // Bases and taxes are compared as text, which also fixes their number of decimals:
            // bases at the cent, taxes unrounded.
            EXPECT_EQ(i.fieldByName("BASE_CALCULO_PIS").asDecimal().toString(), QString::fromLatin1(c.basePis));
            EXPECT_EQ(i.fieldByName("VALOR_PIS_NFE").asDecimal().toString(), QString::fromLatin1(c.valorPis));
            EXPECT_EQ(i.fieldByName("BASE_CALCULO_COFINS").asDecimal().toString(), QString::fromLatin1(c.baseCofins));
            EXPECT_EQ(i.fieldByName("VALOR_COFINS_NFE").asDecimal().toString(), QString::fromLatin1(c.valorCofins));
            d.Q_Item.cancel();
        });
        F_Nota_Avulsa->free();
    }
}

// A new line takes its group row's flags when its product is typed; an
// existing line whose product is typed again keeps those it opened with.
TEST_F(ItemNotaAvulsa, ANewLineKeepsItsGroupRowsDeductionFlags) {
    // Turns on the exception and two of the four deductions, one for PIS and one for COFINS, so
    // that mixed-up columns would show.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCECAO_BASE_PIS_COFINS = 1, "
                           "DEDUZ_ICMS_BASE_PIS = 1, DEDUZ_FECP_BASE_COFINS = 1 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 7201"));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        EXPECT_EQ(f.v_grupo_icms_possui_excecao_base_pis_cofins, 0) << "no product yet";
        d.Q_Item.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1201"));
        // With the product typed, the five members must repeat the row: exception 1, then 1, 0, 0,
        // 1 for the deductions. Before that they are 0 because there is no group to read.
        f.DBEdit9->setText(QStringLiteral("1201"));
        f.DBEdit9Exit();
        EXPECT_EQ(f.v_grupo_icms_possui_excecao_base_pis_cofins, 1);
        EXPECT_EQ(f.v_grupo_icms_deduz_icms_base_pis, 1);
        EXPECT_EQ(f.v_grupo_icms_deduz_icms_base_cofins, 0);
        EXPECT_EQ(f.v_grupo_icms_deduz_fecp_base_pis, 0);
        EXPECT_EQ(f.v_grupo_icms_deduz_fecp_base_cofins, 1);
        d.Q_Item.cancel();
    });
    // Only the exception is switched off; the deduction flags of the row stay. The next opening
    // must show both, which proves that it reads each flag by itself.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCECAO_BASE_PIS_COFINS = 0"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        EXPECT_EQ(f.v_grupo_icms_possui_excecao_base_pis_cofins, 0);
        EXPECT_EQ(f.v_grupo_icms_deduz_icms_base_pis, 1) << "the row's flags, loaded on opening";
        // The table changes while the form is open. An existing line must go on with the flags it
        // was opened with, so its taxes don't shift because a product was typed again.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET POSSUI_EXCECAO_BASE_PIS_COFINS = 1"));
        d.Q_Item.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("1201"));
        // "0" stands for no product seen, so the exit treats 1201 as a change and runs in full.
        // Without it the flag would be unchanged simply because nothing had been done.
        f.old_produto = QStringLiteral("0");
        f.DBEdit9Exit();
        EXPECT_EQ(f.v_grupo_icms_possui_excecao_base_pis_cofins, 0) << "an existing line keeps its flags";
        d.Q_Item.cancel();
    });
}


// The referenced-documents dialog's filters: the category search lists the
// incoming categories for "Entrada" and the order categories otherwise, the
// entity search the suppliers and customers; a choice filters the list.
TEST_F(ItemNotaAvulsa, TheReferencedDocumentsFiltersSearchCategoriesAndEntities) {
    // Entity 7201 is a customer, 7202 a supplier and 7203 neither. Three incoming documents
    // follow: two for the customer under different categories, and one for the supplier. Their
    // counts tell which filter was in force.
    for (const char* sql : {
             "UPDATE ZELTA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 7201 WHERE ID_ENTIDADE = 7201",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE) VALUES (7202, 'INVERNADA "
             "SAO BENTO', 1, 7202)",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE) VALUES (7203, 'SEM "
             "VINCULO', 1, 7203)",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (7202, "
             "'Invernada Sao Bento', 7202)",
             "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO) VALUES (7231, 'DEVOLUCAO "
             "DE VENDA')",
             "INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO) VALUES (7232, 'COMPRA DE "
             "GADO')",
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
             "CATEGORIA, DATA_EMISSAO, ID_ENTIDADE_DEST, VALOR_TOTAL) VALUES (72911, 0, 'NFE', 1, 3301, 7231, "
             "TRUNC(SYSDATE) - 3, 7201, 412.37)",
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
             "CATEGORIA, DATA_EMISSAO, ID_ENTIDADE_DEST, VALOR_TOTAL) VALUES (72912, 0, 'NFE', 1, 3302, 7232, "
             "TRUNC(SYSDATE) - 2, 7201, 9871.05)",
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, ESPECIE, SERIE, NUMERO_DOCUMENTO, "
             "CATEGORIA, DATA_EMISSAO, ID_ENTIDADE_DEST, VALOR_TOTAL) VALUES (72913, 0, 'NFE', 1, 88, 7232, "
             "TRUNC(SYSDATE) - 2, 7202, 15302.99)",
         })
        db.exec(QString::fromUtf8(sql));
    // The search lists `codigo` with its name in `coluna`, and none of `ausentes`; the clerk picks `codigo`.
    const auto escolhe = [&](qint64 codigo, const char* coluna, std::vector<qint64> ausentes) {
        // The function runs when the search opens, long after `escolhe` has returned, so it takes
        // copies of its arguments. References would point to parameters that no longer exist.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [=](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal2&>(dlg);
            // The unwanted codes are looked for first. The wanted one must be located last,
            // because OK takes the row the query stands on.
            for (qint64 a : ausentes) EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), a)) << a;
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), codigo));
            EXPECT_FALSE(p.Query.fieldByName(coluna).asString().isEmpty());
            p.B_OK->click();
        });
    };
    naNota([&](TF_Nota_Avulsa_Detalhe& d) {
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(
            [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& f) {
                EXPECT_EQ(f.lblEntidade->text(), QStringLiteral("ACOUGUE GURUPI"));
                f.RBNotaEntrada->setChecked(true);
                // Choosing the incoming kind lists documents at once, without the search button,
                // and with the customer already set as filter: 3301 and 3302, but not 88.
                EXPECT_EQ(f.Q_Documentos.rowCount(), 2) << "the customer's two entry documents";
                // For incoming documents the search must show incoming categories. 7201 is an
                // order category and may not appear.
                escolhe(7231, "Descrição", {7201});
                ui::performClick(f.btnCategoria);
                runner.verify();
                EXPECT_EQ(f.EdtCategora->text(), QStringLiteral("7231"));
                EXPECT_EQ(f.lblCategoria->text(), QStringLiteral("DEVOLUCAO DE VENDA"));
                // The choice only fills the filter. The list is read again by the search button,
                // which now leaves just the one document of category 7231.
                f.B_LocalizaClick(nullptr);
                ASSERT_EQ(f.Q_Documentos.rowCount(), 1);
                EXPECT_EQ(f.Q_Documentos.fieldByName("NUMERO_DOCUMENTO").asInteger(), 3301);

                // Text that is no code reads as every category.
                f.EdtCategora->setText(QStringLiteral("7231' OR 1=1 --"));
                // Leaving the edit turns the text into a code. Text that is not a number becomes
                // 0, which stands for all categories, and the label says so.
                f.EdtCategoraExit();
                EXPECT_EQ(f.EdtCategora->text(), QStringLiteral("0"));
                EXPECT_EQ(f.lblCategoria->text(), QStringLiteral("<Todas>"));

                // The supplier's documents, through the entity search; an entity that is neither is not offered.
                escolhe(7202, "Razão Social", {7203});
                ui::performClick(f.btnEntidade);
                runner.verify();
                EXPECT_EQ(f.lblEntidade->text(), QStringLiteral("INVERNADA SAO BENTO"));
                f.B_LocalizaClick(nullptr);
                // The entity is now the supplier and the category is back to all, so its single
                // document 88 remains. A category still at 7231 would have left none.
                ASSERT_EQ(f.Q_Documentos.rowCount(), 1);
                EXPECT_EQ(f.Q_Documentos.fieldByName("NUMERO_DOCUMENTO").asInteger(), 88);

                // Exit documents search the order categories; the kind's change resets the filter.
                f.RBNotaSaida->setChecked(true);
                // The two kinds have separate category tables, and a code from one would mean
                // nothing in the other. The filter therefore goes back to 0 when the kind changes.
                EXPECT_EQ(f.EdtCategora->text(), QStringLiteral("0"));
                // The order categories are searched now, so 7201 is offered and the two incoming
                // categories are not. This is the reverse of the first search.
                escolhe(7201, "Descrição", {7231, 7232});
                ui::performClick(f.btnCategoria);
                runner.verify();
                EXPECT_EQ(f.lblCategoria->text(), QStringLiteral("VENDA AVULSA"));
                EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_documentos_referenciados.png")));
                f.close();
            });
        ui::performClick(d.bAdicionaDocumentosReferenciados);
    });
}


// Leaving the browser of a Brazilian company reopens the detail's taxation
// list on the current note, then generates the taxation of a note that has none.
TEST_F(ItemNotaAvulsa, ClosingTheBrowserReopensTheDetailsTaxationBeforeGeneratingIt) {
    // The country has to be known for the company to count as Brazilian, which is the condition
    // for generating the taxation when the browser closes.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME, CODIGO_BACEN) VALUES (7202, 55, "
                           "'BRASIL', 1058)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 7202 WHERE CODIGO_EMPRESA = 72"));
    // Counts the taxation rows of the note in the table itself. The list of the detail is read at
    // another moment, and the test compares the two.
    const auto linhas = [&] { return valor("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7290"); };
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
        c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 7290));
    // The detail exists as a member of the browser before it is shown, so its taxation list can be
    // read without opening the form.
    auto& d = dynamic_cast<TF_Nota_Avulsa_Detalhe&>(*j.F_Nota_Avulsa_Detalhe);
    ASSERT_EQ(linhas(), "0");
    ui::CloseAction acao = ui::CloseAction::Hide;
    // The close handler is called directly and the browser stays alive, so the state it leaves
    // behind can be inspected and the handler called a second time.
    j.FormClose(nullptr, acao);
    EXPECT_TRUE(d.Q_Tributacao.active());
    // The list is opened first and the rows are generated after that, so the list is active but
    // still empty while the table already has rows.
    EXPECT_TRUE(d.Q_Tributacao.isEmpty()) << "the list was read before the generation";
    const QString geradas = linhas();
    EXPECT_NE(geradas, "0");
    // The second close reads the list again and now finds the generated rows. As the note has
    // taxation, nothing is added and the count in the table stays the same.
    j.FormClose(nullptr, acao);
    EXPECT_EQ(QString::number(d.Q_Tributacao.rowCount()), geradas);
    EXPECT_EQ(linhas(), geradas) << "a note with taxation is left as it is";
}


// Company 72 requires the ICMS benefit and holds one for situation "020"; the
// beef group's row carries the relief benefit with the tax authority's
// resolution, a 40 % reduction and its adjustment code.
class DesoneracaoItem : public ItemNotaAvulsa {
protected:
    // The line gets a relief rate of 12 and the resolution flag, but keeps situation '000'. Relief
    // applies once a test changes the situation to "020", the one situation the company holds a
    // benefit for.
    void SetUp() override {
        ItemNotaAvulsa::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 72",
                 "INSERT INTO ZELTA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, "
                 "CODIGO_BENEFICIO) VALUES (72, '020', 'TO800001')",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('020', 'COM REDUCAO DE BASE', 1, "
                 "1, 0)",
                 "INSERT INTO ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, "
                 "POSSUI_RESOLUCAO_SEFAZ_33, REDUCAO_BENEFICIO_FISCAL, CODIGO_AJUSTE) VALUES (7201, 'ID', 1, 40, "
                 "'TO20000001')",
                 "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET ALIQUOTA_DESONERACAO = 12, POSSUI_RESOLUCAO_ICMS_SEFAZ = 1 "
                 "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The line's situation typed as "020" and left.
    void reduzida(TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // Enter and exit are called as a pair, as a focus change would do. The situation is
        // changed between them, so the exit sees a new value and starts the recalculation.
        f.DBEdit25Enter();
        d.Q_Item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("020"));
        f.DBEdit25->setText(QStringLiteral("020"));
        f.DBEdit25Exit();
    }
    QString desoneracao(TF_Nota_Avulsa_Detalhe& d) {
        // The relief comes out of a division, so it is rounded to six places before it is compared
        // as text.
        return d.Q_Item.fieldByName("VALOR_DESONERACAO").asDecimal().rounded(6).toString();
    }
};

// 1234.5683625 gross (41.625 kg at 29.6593): 1234.5683625 x (1 - 0.12 x 0.6) / 0.88 - 1234.5683625.
TEST_F(DesoneracaoItem, AReducedSituationTakesTheBenefitsReductionAndItsRelief) {
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The benefit of the group row is read on opening, for a line that already exists. Its
        // reduction stays in the form until a situation asks for it.
        EXPECT_EQ(f.V_PossuiResolucaoSefaz_33, 1);
        EXPECT_EQ(f.V_ReducaoBeneficioFiscal.toString(), "40");
        reduzida(d, f);
        const db::DataSet& i = d.Q_Item;
        EXPECT_EQ(i.fieldByName("REDUCAO_BASE_ICMS").asDecimal().toString(), "40");
        // In the formula above, 0.6 is what the 40 % reduction leaves of the base and 0.88 is 1
        // less the 12 % relief rate. The exact result is 67.3400925. It starts from the unrounded
        // gross value; the line's rounded 1234.57 would give a different sixth place.
        EXPECT_EQ(desoneracao(d), "67.340093");
        EXPECT_EQ(i.fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 9);
        // Reason and adjustment code go with a relief value. They are filled together here and
        // have to be cleared together below.
        EXPECT_EQ(i.fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString(), QStringLiteral("TO20000001"));

        // A relief rate of 100 % is refused, the relief stays.
        d.Q_Item.fieldByName("ALIQUOTA_DESONERACAO").setAsInteger(100);
        // The relief is divided by 1 less the rate, so 100 % would divide by zero. The exit shows
        // its message and returns without an exception, leaving the earlier relief in place.
        dialogs.expect(QStringLiteral("Atenção! A alíquota de desoneração deve ser menor que 100%. Por favor verifique!"));
        f.DBEditaliqdesonExit();
        dialogs.verify();
        EXPECT_EQ(desoneracao(d), "67.340093");

        // Without the company's benefit for the situation the relief is cleared.
        d.Q_Item.fieldByName("ALIQUOTA_DESONERACAO").setAsInteger(12);
        // Takes away the company's benefit while the line is open. The next exit has to look it up
        // again and not rely on what it found before.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.EMPRESA_BENEFICIO_ICMS"));
        f.DBEditaliqdesonExit();
        EXPECT_EQ(desoneracao(d), "0");
        EXPECT_TRUE(i.fieldByName("MOTIVO_DESONERACAO_ICMS").isNull());
        EXPECT_TRUE(i.fieldByName("COD_AJUSTE_ICMS_DESONERADO").isNull());
        d.Q_Item.cancel();
    });
}

// A SUFRAMA registration valid on the exit date takes the simple rule: the
// typed rate on the line's total; an expired one, the benefit.
TEST_F(DesoneracaoItem, AValidSuframaRegistrationTakesTheSimpleRule) {
    // The note leaves on TRUNC(SYSDATE) - 1. A registration that ends on that same day still
    // counts, and one that ended the day before does not, so the limit is inclusive.
    const struct {
        const char* validade;
        // The simple rule is 12 % of the line's 1234.57, which is 148.1484 and stored as 148.15.
        // The expired registration falls back to the benefit formula with its 67.340093.
        const char* valor;
    } casos[] = {{"TRUNC(SYSDATE) - 1", "148.15"}, {"TRUNC(SYSDATE) - 2", "67.340093"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.validade);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200113401', DATA_VALIDADE_SUFRAMA = %1 WHERE "
                               "CODIGO_CLIENTE = 7201")
                    .arg(QString::fromLatin1(c.validade)));
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            reduzida(d, f);
            // Passing through the quantity without changing it must leave the line's total and the
            // relief alone. A relief that was applied again on each pass would show here.
            f.QuantidadeEnter();
            f.QuantidadeExit();
            EXPECT_EQ(d.Q_Item.fieldByName("VALOR_TOTAL").asDecimal().toString(), "1234.57");
            EXPECT_EQ(desoneracao(d), QString::fromLatin1(c.valor));
            d.Q_Item.cancel();
        });
        F_Nota_Avulsa->free();
    }
}

// The manual ICMS base is freed by its check box only while the note is open or divergent.
TEST_F(DesoneracaoItem, TheManualBaseBoxesFollowTheNotesSituation) {
    // Null is an open note, 'D' a divergent one, and 'P' stands for a situation in which the base
    // may no longer be changed. The values are SQL literals, so the quotes are part of the text.
    for (const char* situacao : {"NULL", "'D'", "'P'"}) {
        SCOPED_TRACE(situacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 7290")
                    .arg(QString::fromLatin1(situacao)));
        // Reads the expectation off the literal: no quote at the start means NULL, otherwise the
        // letter after the quote decides. NULL and 'D' are free, 'P' is not.
        const bool livre = situacao[0] != '\'' || situacao[1] == 'D';
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            EXPECT_EQ(f.chkLiberadaBaseICMS->isEnabled(), livre);
            EXPECT_EQ(f.chkLiberadaBaseICMS2->isEnabled(), livre);
            EXPECT_FALSE(f.DBEdit51->isEnabled()) << "not typed by hand";
            if (livre) {
                // Qt ignores click() on a disabled box, so this is tried only in the free
                // situations. The first click opens the edit of the base and marks the line as
                // manual; the second closes the edit again.
                f.chkLiberadaBaseICMS->click();
                EXPECT_EQ(d.Q_Item.fieldByName("BASE_ICMS_MANUAL").asInteger(), 1);
                EXPECT_TRUE(f.DBEdit51->isEnabled());
                f.chkLiberadaBaseICMS->click();
                EXPECT_FALSE(f.DBEdit51->isEnabled());
            }
            d.Q_Item.cancel();
        });
        F_Nota_Avulsa->free();
    }
}


// The demo's rump line states its relief under the plant's benefit, and its
// group row takes the highlighted ICMS out of the PIS and COFINS bases; the
// butcher's return is offered among the documents the note may reference.
class DesoneracaoDemo : public LibraryTest {
protected:
    // Loads the incoming documents as well, since one test looks for a return among them, and the
    // relief script after the groups and items.
    void SetUp() override {
        LibraryTest::SetUp();
        anterior_ = RegistraDetalheNotaAvulsa({});
        RegistraDetalheNotaAvulsaPadrao();
        carregaDemo(db, {"01_empresas.sql", "07_componente_local.sql", "11_notas_entrada.sql",
                         "65_notas_avulsas_detalhe.sql", "66_notas_avulsas_itens.sql", "67_notas_avulsas_grupo_icms.sql",
                         "68_notas_avulsas_desoneracao.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    }
    void TearDown() override {
        // The browser is released first, then the creator restored, then the database closed by
        // the base class.
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(anterior_);
        LibraryTest::TearDown();
    }

private:
    // Creator found in SetUp and put back in TearDown.
    TCriadorDetalheNotaAvulsa anterior_;
};

// Looks at both parts of the demo note in one opening of the detail: first its line with relief
// and deductions, then the dialog for referenced documents.
TEST_F(DesoneracaoDemo, TheRumpLinesReliefAndTheReturnToReference) {
    ExecutaNotaAvulsa(false);
    TF_Nota_Avulsa& j = *F_Nota_Avulsa;
    j.combo_empresas->setKeyValue(11);
    for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
        c->setChecked(true);
    j.B_LocalizaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 96601));
    runner.expectForm<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& d) {
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            db::DataSet& i = d.Q_Item;
            EXPECT_EQ(f.V_PossuiResolucaoSefaz_33, 1);
            // The control is looked up by name and tested by its own hidden flag. isVisible()
            // would also depend on which page of the form is in front.
            EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("DBEditvldeson"))->isHidden());
            EXPECT_EQ(i.fieldByName("VALOR_DESONERACAO").asDecimal().toString(), "613.72");
            f.PageControlImpostos->setActivePage(f.Tab_ICMS);
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_desoneracao.png")));
            f.Valor_Total();
            EXPECT_EQ(i.fieldByName("VALOR_ICMS_NFE").asDecimal().toString(), "756.1");
            // The highlighted ICMS leaves both bases: 10801.41 - 756.10 = 10045.31. Stored values
            // are not enough for this check, so the line is recalculated first.
            EXPECT_EQ(i.fieldByName("BASE_CALCULO_PIS").asDecimal().toString(), "10045.31");
            EXPECT_EQ(i.fieldByName("BASE_CALCULO_COFINS").asDecimal().toString(), "10045.31");
            // Works the relief out again from the line. Rounded to the cent it must give the
            // 613.72 that the script stored, so opening and leaving the edit does not shift the
            // value.
            f.DBEditaliqdesonExit();
            EXPECT_EQ(i.fieldByName("VALOR_DESONERACAO").asDecimal().rounded(2).toString(), "613.72");
            i.cancel();
            f.close();
        });
        ui::performClick(d.b_modifica_item);
        // The second dialog is announced only after the item form has closed, as both are raised
        // from the same detail.
        runner.expectForm<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(
            [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& r) {
                r.RBNotaEntrada->setChecked(true);
                ASSERT_EQ(r.Q_Documentos.rowCount(), 1);
                EXPECT_EQ(r.Q_Documentos.fieldByName("NUMERO_DOCUMENTO").asInteger(), 5512);
                r.EdtCategora->setText(QStringLiteral("1103"));
                // A typed category gets its name when the edit is left, the same as one chosen
                // through the search.
                r.EdtCategoraExit();
                EXPECT_EQ(r.lblCategoria->text(), QStringLiteral("Devolução de venda de carne bovina"));
                EXPECT_TRUE(salvaArtefato(r, QStringLiteral("nota_avulsa_documentos_referenciados_demo.png")));
                r.close();
            });
        ui::performClick(d.bAdicionaDocumentosReferenciados);
        d.nota.cancel();
        d.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
}


// The parameter method "METODO_B": the beef's classification 7201 carries a
// situation for the butcher (rule 1), for CFOP 5101 (rules 2 and 3) and its
// own (rule 4); the lowest rule that matches alone decides.
class MetodoB : public ItemNotaAvulsa {
protected:
    // The classification gets two sets of values: its own with '01', 1.65 and 7.6, and the
    // consumer set with '06', zero rates and revenue nature 105. The tests add rows for clients
    // and natures where they need them.
    void SetUp() override {
        ItemNotaAvulsa::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA.CONFIG_ZELTA SET METODO_PIS_COFINS = 'METODO_B'",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('06', 'OPERACAO TRIBUTAVEL A ALIQUOTA ZERO', 'S', 3)",
                 "UPDATE ZELTA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = '01', ALIQUOTA_PIS = 1.65, "
                 "ALIQUOTA_COFINS = 7.6, CODIGO_SITUACAO_PC_FISICA = '06', ALIQUOTA_PIS_FISICA = 0, "
                 "ALIQUOTA_COFINS_FISICA = 0, ID_NATUREZA_RECEITA_PC_FISICA = 105 WHERE ID_CLASSIFICACAO_FISCAL = 7201",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Joins both situations, both rates and the revenue nature, for example "01/01 0,65/3 7".
    // Without a nature the text ends in a blank, and a line with everything cleared reads "/ / ".
    QString pisCofins(TF_Nota_Avulsa_Detalhe& d) {
        const db::DataSet& i = d.Q_Item;
        return i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString() + u'/' +
               i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString() + u' ' +
               i.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asString() + u'/' +
               i.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asString() + u' ' +
               i.fieldByName("ID_NATUREZA_RECEITA_PIS_COFINS").asString();
    }
};

// Goes through the rules from the most general to the most specific. Each case adds the rows that
// make one more rule match.
TEST_F(MetodoB, TheLowestMatchingRuleGivesTheSituationAndRates) {
    const struct {
        const char* caso;
        // Statements run before the case; an empty list leaves the classification with only its
        // own values.
        std::vector<const char*> sql;
        // A client row beats the row for the nature, which beats the classification. Final
        // consumers and natural persons have a separate path: the ordinary row for the nature,
        // with its 9 and 9, is passed over for them, and only the consumer's row for the nature or
        // the consumer columns count.
        const char* esperado;
    } casos[] = {
        {"the classification's own", {}, "01/01 1,65/7,6 "},
        {"the CFOP's for a client that is neither",
         {"INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
          "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (7201, 5101, '06', 0, 0)"},
         "06/06 0/0 "},
        {"the client's before the CFOP's",
         {"INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
          "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (7201, 5101, '06', 0, 0)",
          "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (ID_CLASSIFICACAO_FISCAL, CODIGO_CLIENTE, "
          "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ID_NATUREZA_RECEITA_PIS_COFINS) VALUES (7201, "
          "7201, '01', 0.65, 3, 7)"},
         "01/01 0,65/3 7"},
        {"a final consumer takes the classification's consumer columns",
         {"UPDATE ZELTA_FIN.CLIENTE SET CONSUMIDOR_FINAL = 1 WHERE CODIGO_CLIENTE = 7201",
          "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
          "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (7201, 5101, '01', 9, 9)"},
         "06/06 0/0 105"},
        {"a natural person takes the CFOP's consumer row",
         {"UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 7201",
          "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
          "CODIGO_SITUACAO_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (7201, 5101, '01', 1.65, 7.6)"},
         "01/01 1,65/7,6 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char* sql : c.sql) db.exec(QString::fromUtf8(sql));
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            // The line from the fixture already has '01'. Its situation is cleared so that the
            // method has to fill it in.
            d.Q_Item.fieldByName("SITUACAO_TRIBUTARIA_PIS").clear();
            f.parametros_pis_cofins_metodo_b();
            EXPECT_EQ(pisCofins(d), QString::fromUtf8(c.esperado));
            d.Q_Item.cancel();
        });
        F_Nota_Avulsa->free();
        // The tables of the three rules are emptied and the client's two marks reset, so that a
        // row added by one case can't match in the next.
        for (const char* sql : {"DELETE FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_PC", "DELETE FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA",
                                "DELETE FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_CLIENTE",
                                "UPDATE ZELTA_FIN.CLIENTE SET CONSUMIDOR_FINAL = 0",
                                "UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = NULL"})
            db.exec(QString::fromLatin1(sql));
    }
}

// A matching rule without situation clears the line's PIS/COFINS and stops,
// naming what to fill in; only the lowest rule is looked at.
TEST_F(MetodoB, AMatchingRuleWithoutSituationStopsWithItsMessage) {
    // In the first two cases the classification still has its own '01'. The method stops anyway,
    // so an incomplete rule is reported and does not give way to the next one.
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_CLIENTE (ID_CLASSIFICACAO_FISCAL, CODIGO_CLIENTE) VALUES (7201, 7201)",
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: "
         "7201na Aba \"Clientes\" para o cliente: 7201"},
        {"INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL_PC (ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO) VALUES (7201, "
         "5101)",
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: "
         "7201 para variação por cfop: 5101"},
        {"UPDATE ZELTA_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = NULL",
         "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: 7201"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // Removes the rows of the previous case first. A client row left over would win over the
        // row for the nature and give the wrong message.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_CLIENTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CLASSIFICACAO_FISCAL_PC"));
        db.exec(QString::fromUtf8(c.sql));
        noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(f.parametros_pis_cofins_metodo_b(), Abort);
            dialogs.verify();
            // Situations, rates and revenue nature are all empty after the stop, including the
            // '01' the line was opened with. No half-filled line is left that could be saved.
            EXPECT_EQ(pisCofins(d), QStringLiteral("/ / "));
            // The remembered product goes back to "0", so that typing the same product after
            // correcting the classification counts as a change and runs the lookup again.
            EXPECT_EQ(f.old_produto, QStringLiteral("0"));
            d.Q_Item.cancel();
        });
        F_Nota_Avulsa->free();
    }
}

// Saving a line without PIS/COFINS situation fills it by the method; under
// another method the line is refused.
TEST_F(MetodoB, SavingALineWithoutSituationFillsItByTheMethod) {
    // With 'METODO_B' in force, the save itself calls for the situation when the line has none,
    // and goes on with what it found.
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        d.Q_Item.fieldByName("SITUACAO_TRIBUTARIA_PIS").clear();
        d.Q_Item.fieldByName("SITUACAO_TRIBUTARIA_COFINS").clear();
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        ui::performClick(f.B_Grava);
        dialogs.verify();
    });
    // Both situations and rates come from the classification's own values, as no other rule
    // matches in this fixture.
    EXPECT_EQ(valor("SELECT SITUACAO_TRIBUTARIA_PIS || '/' || SITUACAO_TRIBUTARIA_COFINS || ' ' || "
                    "ALIQUOTA_PERCENTUAL_PIS || '/' || ALIQUOTA_PERCENTUAL_COFINS FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                    "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
              QStringLiteral("01/01 1,65/7,6"));
    // Under the other method nothing can supply the situation. The same empty field is now an
    // error and the line is refused.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET METODO_PIS_COFINS = 'METODO_A'"));
    // The browser is freed so that the forms are created again after the configuration has
    // changed.
    F_Nota_Avulsa->free();
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        d.Q_Item.fieldByName("SITUACAO_TRIBUTARIA_PIS").clear();
        dialogs.expect(QStringLiteral("É necessário informar a situação tributária de PIS/COFINS!"));
        EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        d.Q_Item.cancel();
    });
}

// The main page's situation stands for COFINS too; an unknown one stops the exit.
TEST_F(MetodoB, TheMainPagesSituationIsCheckedAndServesCofins) {
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        // '77' is not in the table. The exit of the edit refuses it at once, before any save.
        i.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("77"));
        dialogs.expect(QStringLiteral("Situação Tributária não cadastrada!"));
        EXPECT_THROW(f.DBEdit43Exit(), Abort);
        dialogs.verify();
        i.fieldByName("SITUACAO_TRIBUTARIA_PIS").setAsString(QStringLiteral("06"));
        f.DBEdit43Exit();
        // COFINS has no typing of its own on this page, so the exit copies the situation over and
        // brings the description for the page to show.
        EXPECT_EQ(i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), QStringLiteral("06"));
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_PIS").asString(), QStringLiteral("OPERACAO TRIBUTAVEL A ALIQUOTA ZERO"));
        f.PageControlImpostos->setActivePage(f.TabSheet2);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_pis_cofins.png")));
        i.cancel();
    });
}


// Diesel S10 with a 12 % biodiesel blend, a monophasic fuel whose group row
// for situation "015" carries an ad rem of 1.2 per litre and a 60 % share of
// the destination state.
TEST_F(ItemNotaAvulsa, AFuelLineTakesItsAdRemValuesAndShowsTheMonophasicPanel) {
    // The product is linked to everything the fuel path needs: a group row for '015', a blend of
    // 12, an agency code and an origin row marked monophasic. The line's rate is an amount per
    // litre here, not a percentage.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('L', 'LITRO')",
             "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (7202, "
             "'73', 'COMBUSTIVEIS')",
             "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, "
             "CODIGO_SITUACAO_IPI, UNIDADE_TRIBUTAVEL) VALUES (7202, '27101921', 'OLEO DIESEL', '53', 'L')",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME) VALUES (7221, 'DIESEL S10', 'DIESEL "
             "S10')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, QUANTIDADE_CAIXA, ID_CLASSIFICACAO_FISCAL, INDICE_MISTURA, "
             "CODIGO_PRODUTO_ANP) VALUES (7212, '3301', 'OLEO DIESEL B S10', 'L', 7202, 7221, 1, 7202, 12, "
             "'420102004')",
             "INSERT INTO ZELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO_ANP, "
             "TRIBUTACAO_MONOFASICA) VALUES (7212, '420102004', 1)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTACAO_MONOFASICA) VALUES ('015', 'MONOFASICO SUJEITO A RETENCAO', 1, 1)",
             "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA, "
             "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_DESTINO, MOTREDADREM) VALUES (7202, 7202, 7201, 1, 1.2, 0, '015', "
             "5101, 60, 9)",
         })
        db.exec(QString::fromUtf8(sql));
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        // The panel is tied to the product, not to the category, so it may only appear once the
        // fuel has been typed.
        EXPECT_TRUE(f.Pn_TributacaoMonofasica->isHidden()) << "no product yet";
        i.fieldByName("CODIGO_PRODUTO").setAsString(QStringLiteral("3301"));
        f.DBEdit9->setText(QStringLiteral("3301"));
        f.DBEdit9Exit();
        EXPECT_FALSE(f.Pn_TributacaoMonofasica->isHidden());
        i.fieldByName("QUANTIDADE").setAsInteger(1000);
        i.fieldByName("VALOR_UNITARIO").setAsDecimal(D("6.2345"));
        // The values were set on the fields directly. Entering and leaving the quantity makes the
        // form recalculate the line with them.
        f.QuantidadeEnter();
        f.QuantidadeExit();
        const auto v = [&](const char* campo) { return i.fieldByName(campo).asDecimal().toString(); };
        EXPECT_EQ(v("ICMS"), "1.2");
        // The retained ad rem is the destination's share of the full one: 60 % of 1.2 = 0.72.
        EXPECT_EQ(v("ADREMICMSRETEN"), "0.72") << "60 % of the ad rem";
        // The 1000 litres are split by the blend of 12 %. 880 litres are the base of the line's
        // own ICMS, 880 x 1.2 = 1056, and the 120 litres of biodiesel are the retained base.
        EXPECT_EQ(v("BASE_CALCULO_ICMS"), "880");
        EXPECT_EQ(v("VALOR_ICMS_NFE"), "1056");
        EXPECT_EQ(v("QBCMONORETEN"), "120");
        // 120 litres at 0.72 give 86.40, and 60 % of that is 51.84.
        EXPECT_EQ(v("VICMSMONORETEN"), "51.84") << "86.40 on the blend, 60 % of it for the agency's diesel code";
        // Situation '015' opens the edit for the amount to retain and keeps the one for the amount
        // retained earlier closed. The names differ only at the end.
        EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("BEdt_adRemICMSReten"))->isEnabled());
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Edt_adRemICMSRet"))->isEnabled());
        // A typed ad rem recomputes the retained value; leaving it unchanged recomputes nothing.
        f.BEdt_adRemICMSRetenEnter();
        // Zero is put in as a marker. The exit finds the same ad rem as on entering and must leave
        // it, whereas a recalculation would overwrite it.
        i.fieldByName("VICMSMONORETEN").setAsInteger(0);
        f.BEdt_adRemICMSRetenExit();
        EXPECT_EQ(v("VICMSMONORETEN"), "0");
        i.fieldByName("ADREMICMSRETEN").setAsDecimal(D("0.8"));
        f.BEdt_adRemICMSRetenExit();
        // The typed amount applies to the whole blend: 120 x 0.8 = 96. The 60 % that brought the
        // first value down to 51.84 is not taken here.
        EXPECT_EQ(v("VICMSMONORETEN"), "96");
        f.PageControlImpostos->setActivePage(f.Tab_ICMS);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_monofasico.png")));
        i.cancel();
    });
}


// A sale out of the state to a butcher that pays no ICMS: the DIFAL page
// shows for CFOP 6101 and computes the single base; recomputing asks first.
TEST_F(ItemNotaAvulsa, TheDifalPageOfAnInterstateLineComputesAndAsksBeforeRecomputing) {
    // The page is meant for clients that pay no ICMS. With the client marked so, only the nature
    // keeps it hidden when the form opens.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET NAO_CONTRIBUINTE_ICMS = 1 WHERE ID_ENTIDADE = 7201"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        db::DataSet& i = d.Q_Item;
        EXPECT_FALSE(f.TabDIFAL->tabVisible()) << "an in-state CFOP";
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(6101);
        // Setting the field does not refresh the pages, so the method is called by hand once the
        // nature is an interstate one.
        f.HabilitaAbaDifal();
        EXPECT_TRUE(f.TabDIFAL->tabVisible());
        // The line's own ICMS has to be there first, because the difference is worked out against
        // it. The line was only opened so far.
        f.Valor_Total();
        i.fieldByName("ALIQ_ICMS_INTERNA_UF_DESTINO").setAsInteger(18);
        i.fieldByName("PERCENTUAL_COMBATE_POBREZA").setAsInteger(2);
        // The first calculation runs without a question, as there are no values to lose yet. The
        // button is found by its name.
        ui::performClick(f.findChild<ui::SpeedButton*>(QStringLiteral("btnCalculoDifal1")));
        const auto v = [&](const char* campo) { return i.fieldByName(campo).asDecimal().toString(); };
        EXPECT_EQ(v("BASE_CALCULO_ICMS_UF_DESTINO"), "1234.57");
        // 18 % of 1234.57 is 222.2226, rounded to 222.22; less the 148.15 of the line leaves
        // 74.07. The fund is 2 % of the same base, 24.69.
        EXPECT_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), "74.07") << "222.22 less the line's 148.15";
        EXPECT_EQ(v("VALOR_COMBATE_POBREZA"), "24.69");
        EXPECT_EQ(i.fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("U"));
        // With a rate of 0 a second calculation would bring the fund to 0. The 24.69 left after
        // answering no therefore shows that nothing was recalculated.
        i.fieldByName("PERCENTUAL_COMBATE_POBREZA").setAsInteger(0);
        dialogs.expect(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."), ui::mrNo);
        ui::performClick(f.findChild<ui::SpeedButton*>(QStringLiteral("btnCalculoDifal1")));
        dialogs.verify();
        EXPECT_EQ(v("VALOR_COMBATE_POBREZA"), "24.69") << "left as it was";
        f.PageControlImpostos->setActivePage(f.TabDIFAL);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_difal.png")));
        i.cancel();
    });
}


// Note 7290 complements NF-e 72950, whose second item is the chilled beef
// with a reduced base and whose first is another product sold out of the state.
TEST_F(ItemNotaAvulsa, ANewLineOfAComplementaryNoteCopiesTheComplementedItemsTaxes) {
    // The two items differ in every value that is copied, so the result shows which one was used.
    // The situations are stored short there, as '0', '20' and '1', and must arrive on the line as
    // '000', '020' and '01'.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO DE BASE', 1, 1)",
             "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
             "TIPO_DOCUMENTO) VALUES (72950, 72, 'A', 398, 1, 1)",
             "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, CST_ICMS, "
             "ALIQUOTA_ICMS, CST_IPI, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS) VALUES (729501, 72950, 1, "
             "'4242', 6101, '0', 7, '53', '1', 0.65, '1', 3)",
             "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, CST_ICMS, "
             "ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BC, CST_IPI, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS) VALUES "
             "(729502, 72950, 2, '1201', 5101, '20', 12, 41.6667, '53', '1', 1.65, '1', 7.6)",
             "UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = 72950 WHERE SEQUENCIAL_NOTA_SAIDA = 7290",
         })
        db.exec(QString::fromUtf8(sql));
    // Joins nature, situation, rate, reduction, both PIS/COFINS situations and the COFINS rate
    // into one text, so a copy can be compared in a single step.
    const auto linha = [](TF_Nota_Avulsa_Detalhe& d) {
        const db::DataSet& i = d.Q_Item;
        return i.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() + u' ' +
               i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString() + u' ' + i.fieldByName("ICMS").asString() +
               u' ' + i.fieldByName("REDUCAO_BASE_ICMS").asString() + u' ' +
               i.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString() + u'/' +
               i.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString() + u' ' +
               i.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asString();
    };
    noItem("b_add_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The item is found by product code: 1201 is the second item of the NF-e, with 12 %, the
        // reduction of 41,6667 and its COFINS rate of 7,6.
        f.CopiaImpostosNotaReferenciada(QStringLiteral("1201"));
        EXPECT_EQ(linha(d), QStringLiteral("5101 020 12 41,6667 01/01 7,6"));
        EXPECT_EQ(d.Q_Item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("COM REDUCAO DE BASE"));
        // A product the NF-e does not carry takes its first item's taxes.
        f.CopiaImpostosNotaReferenciada(QStringLiteral("5555"));
        // Without a matching product the first item is used. Its reduction is empty in the table,
        // and the 0 here shows that the 41,6667 from the copy before was replaced.
        EXPECT_EQ(linha(d), QStringLiteral("6101 000 7 0 01/01 3"));
        d.Q_Item.cancel();
    });
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // Keeps the line as it was opened. The call that follows would bring in the first item's
        // 6101 and 7 % if it acted on existing lines as well.
        const QString antes = linha(d);
        f.CopiaImpostosNotaReferenciada(QStringLiteral("5555"));
        EXPECT_EQ(linha(d), antes) << "an altered line is left alone";
        d.Q_Item.cancel();
    });
}

// A company of country 5860 works on the IVA page alone, without tabs; its
// "Rubro" must exist, and an empty one only clears the description.
TEST_F(ItemNotaAvulsa, TheIvaLayoutShowsItsPageAloneAndChecksTheRubro) {
    // The country decides the layout when the form opens, so it is changed before noItem.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The ordinary tax, asset and service pages are gone, and the IVA page is the complement
        // page. Its inner tab bar is hidden too, so no other inner page can be reached.
        EXPECT_FALSE(f.tsImpostos->tabVisible());
        EXPECT_FALSE(f.tsPatrimonio->tabVisible());
        EXPECT_FALSE(f.TabSheetNFSE->tabVisible());
        EXPECT_TRUE(f.TabSheetComplemento->tabVisible());
        EXPECT_FALSE(f.pcImpostosComplemento->tabBar()->isVisible());
        db::DataSet& i = d.Q_Item;
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("999"));
        dialogs.expect(QStringLiteral("Rubro inválido ou não cadastrado!"));
        // In this layout the field for the situation holds the "Rubro". An unknown one stops the
        // exit and also clears the description, so no text of an earlier code remains beside it.
        EXPECT_THROW(f.edtRubroExit(), Abort);
        dialogs.verify();
        EXPECT_TRUE(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(QStringLiteral("000"));
        f.edtRubroExit();
        EXPECT_EQ(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(), QStringLiteral("TRIBUTADA INTEGRALMENTE"));
        f.PageControl1->setActivePage(f.TabSheetComplemento);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_iva.png")));
        i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").clear();
        // An empty code is allowed at this point: no message and no exception, just the
        // description removed.
        f.edtRubroExit();
        EXPECT_TRUE(i.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull());
        i.cancel();
    });
}

// A category that controls assets by transfer: the line lists the assets it
// carries (never more than its quantity, an exact equality), the search offers
// neither a written-off asset nor one already listed, and the write-off type of
// a transfer must be a transfer type.
TEST_F(ItemNotaAvulsa, TheAssetsPageListsTheLinesAssetsAndItsNewPlace) {
    // Sets up a transfer category and a quantity of 2, three assets of which one is written off, a
    // transfer and a sale type, and an active and an inactive cost object. Each refusal below has
    // its own row here.
    for (const char* sql : {
             "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'T' WHERE "
             "SEQUENCIAL_CATEGORIA_PEDIDO = 7201",
             "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 2 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901",
             // An NF-e company: saving the line before the search regenerates the taxation without asking.
             "UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 72",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (7291, 4411, 72, "
             "'CAMARA FRIA MODULAR 1')",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (7292, 4412, 72, "
             "'CAMARA FRIA MODULAR 2')",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) VALUES (7293, 4413, "
             "72, 'CAMARA FRIA BAIXADA', SYSDATE - 30)",
             "INSERT INTO ZELTA_FIS.TIPO_BAIXA_BEM (ID_TIPO_BAIXA_BEM, DESCRICAO, CLASSIFICACAO) VALUES (1, "
             "'TRANSFERENCIA ENTRE FILIAIS', 'T')",
             "INSERT INTO ZELTA_FIS.TIPO_BAIXA_BEM (ID_TIPO_BAIXA_BEM, DESCRICAO, CLASSIFICACAO) VALUES (2, 'VENDA', "
             "'V')",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (720, 'CAMARAS "
             "FRIAS GURUPI', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (721, 'DEPOSITO "
             "DESATIVADO', 0)",
         })
        db.exec(QString::fromUtf8(sql));
    const auto escolhe = [&](qint64 id, std::vector<qint64> ausentes) {
        // The arguments are copied into the function, since it runs when the search opens and
        // `escolhe` has returned by then.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [=](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (qint64 a : ausentes) EXPECT_FALSE(p.Query.locate(QStringLiteral("ID"), a)) << a;
            ASSERT_TRUE(p.Query.locate(QStringLiteral("ID"), id));
            p.B_OK->click();
        });
    };
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        EXPECT_TRUE(f.tsPatrimonio->tabVisible());
        escolhe(7291, {7293});
        // The button saves the open line before it offers the search, because a listed asset
        // refers to the stored line. As an NF-e company is configured, no question comes up.
        ui::performClick(f.B_AdicionaAdiantamento);
        runner.verify();
        escolhe(7292, {7291, 7293});
        ui::performClick(f.B_AdicionaAdiantamento);
        runner.verify();
        // Two assets for a quantity of 2. The count now equals the quantity, so the next click
        // shows the message and does not open a search, which is why none is announced.
        EXPECT_EQ(f.Q_Bens.rowCount(), 2);
        dialogs.expect(QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"));
        ui::performClick(f.B_AdicionaAdiantamento);
        dialogs.verify();
        // One removed after the question, the other kept on No.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        // Answering no must leave both assets. The same click follows with yes, and the count of 1
        // after it shows that just the second answer removed one.
        ui::performClick(f.B_ExcluiAdiantamento);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(f.B_ExcluiAdiantamento);
        dialogs.verify();
        EXPECT_EQ(f.Q_Bens.rowCount(), 1);
        db::DataSet& i = d.Q_Item;
        i.fieldByName("ID_TIPO_BAIXA_BEM").setAsInteger(2);
        // The exit only leaves the description empty for a type of class 'V'; there is no message
        // yet. The save is what refuses it.
        f.DBEdit26Exit();
        EXPECT_TRUE(i.fieldByName("DESC_TIPO_BAIXA").isNull()) << "a sale is no transfer type";
        i.fieldByName("CODIGO_OBJETO_CUSTO_BEM").setAsInteger(721);
        f.DBEdit27Exit();
        EXPECT_TRUE(i.fieldByName("DESC_OBJETO_CUSTO").isNull()) << "an inactive cost object";
        // At this moment both the cost object and the write-off type are wrong. The save reports
        // the cost object first, so the type's message can only be seen once an active object is
        // entered.
        dialogs.expect(QStringLiteral("Objeto de Custo não está ativo! "));
        EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        i.fieldByName("CODIGO_OBJETO_CUSTO_BEM").setAsInteger(720);
        f.DBEdit27Exit();
        EXPECT_EQ(i.fieldByName("DESC_OBJETO_CUSTO").asString(), QStringLiteral("CAMARAS FRIAS GURUPI"));
        dialogs.expect(QStringLiteral("É necessário informar um Tipo de Baixa de Transferência! "));
        EXPECT_THROW(f.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        // Type 1 has class 'T', which suits a transfer, so its description appears.
        i.fieldByName("ID_TIPO_BAIXA_BEM").setAsInteger(1);
        f.DBEdit26Exit();
        EXPECT_EQ(i.fieldByName("DESC_TIPO_BAIXA").asString(), QStringLiteral("TRANSFERENCIA ENTRE FILIAIS"));
        f.PageControl1->setActivePage(f.tsPatrimonio);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_patrimonio.png")));
        i.cancel();
    });
    // The edit of the line was cancelled, yet one asset is in the table: adding and removing
    // assets is stored at once and does not wait for the line.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
              "1");
}

// A quantity of 2.5 takes a third asset: the count must equal the quantity to stop.
TEST_F(ItemNotaAvulsa, AFractionalQuantityTakesOneMoreAsset) {
    // The category controls assets by write-off only here. The limit on the number of assets has
    // nothing to do with the transfer used in the test before.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONTROLE_PATRIMONIAL = 1, "
                           "OPERACAO_CONTROLE_PATRIMONIAL = 'B' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7201"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 2.5 WHERE "
                           "SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 72"));
    // Three assets exist and two are listed already. 2 is not equal to 2.5, so a third may still
    // be added.
    for (int n = 1; n <= 3; ++n)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (%1, "
                               "%2, 72, 'BALANCA %2')")
                    .arg(7290 + n)
                    .arg(4410 + n));
    for (int n = 1; n <= 2; ++n)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, "
                               "SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (%1, 72901, %1)")
                    .arg(7290 + n));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe&, TF_Nota_Avulsa_Detalhe_Item& f) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("ID"), 7293));
            p.B_OK->click();
        });
        ui::performClick(f.B_AdicionaAdiantamento);
        runner.verify();
        // After the third the list holds more than the quantity. The test fixes this as the
        // behaviour of the button, which compares for equality and not for size.
        EXPECT_EQ(f.Q_Bens.rowCount(), 3);
        f.Q_Bens.close();
    });
}


// Another clerk removes the asset of the item, or the note's referenced
// document, while the question to remove it is up: the clerk is told it is
// gone, and nothing else is touched.
class ItemNotaAvulsaDuasSessoes : private ArquivoCompartilhado, public ItemNotaAvulsa {
protected:
    // `arquivo` belongs to the base class ArquivoCompartilhado, which is named first and so is
    // constructed first. It has to exist before the other base asks it for a session; changing the
    // order of the bases would use the file before it was set up.
    ItemNotaAvulsaDuasSessoes() : ItemNotaAvulsa(arquivo.open()) {}
    // A second session on the same file, under another user. As a member it is opened after both
    // bases are ready and closed before them.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(ItemNotaAvulsaDuasSessoes, ARowRemovedMeanwhileIsToldNotPassedOver) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONTROLE_PATRIMONIAL = 1, "
                           "OPERACAO_CONTROLE_PATRIMONIAL = 'B' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7201"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 2 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 72"));
    // The cases come in pairs, with and without the other clerk. In both the same rows are left;
    // what differs is whether the clerk is told that the row had already gone.
    const struct {
        const char* caso;
        bool bem;          // the item's asset, else the note's referenced document
        // The statement deletes exactly the row the clerk is about to delete, so the clerk's own
        // delete finds nothing.
        const char* outro; // what the other clerk commits while the question is up ("" nothing)
        bool excluido;
        const char* depois; // the rows left
    } casos[] = {
        {"bem", true, "", false, "7292"},
        {"bem removido por outro", true, "DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = 7291",
         true, "7292"},
        {"documento", false, "", false, "7296"},
        {"documento removido por outro", false,
         "DELETE FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_SAIDA_DOCUMENTOS = 7295", true, "7296"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts with the same two assets and two documents. The listings are deleted
        // before the assets they name.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.BEM WHERE ID_BEM IN (7291, 7292)"));
        for (int n = 1; n <= 2; ++n) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (%1, "
                                   "%2, 72, 'BALANCA %2')")
                        .arg(7290 + n)
                        .arg(4410 + n));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, "
                                   "SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) VALUES (%1, 72901, %1)")
                        .arg(7290 + n));
        }
        // Two documents with keys that differ in the last digit only, 1 for 7295 and 2 for 7296.
        for (int id : {7295, 7296})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
                                   "CHAVE_ACESSO) VALUES (%1, 7290, '4125112741586300026755001000018431100018431%2')")
                        .arg(id)
                        .arg(id - 7294));
        const QString outroSql = QString::fromLatin1(c.outro);
        // Announces the question and, where a case has one, the other clerk's action and the error
        // form. It is called right before the click, after the list has been loaded with both
        // rows.
        const auto pergunta = [&] {
            auto& e = dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            // The other session deletes after the question is shown and before the yes is
            // returned. This is the only gap in which the list still shows a row that is already
            // gone from the table.
            if (!outroSql.isEmpty()) e.meanwhile([&] { outro->execute(outroSql); });
            if (c.excluido)
                runner.expectForm<TF_Erro>([](TF_Erro& e) {
                    // The message is the common one of the update component for a row that has
                    // been deleted. Spaces and line ends around it in the memo are ignored.
                    EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroExcluido);
                    e.close();
                });
        };
        if (c.bem) {
            noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe&, TF_Nota_Avulsa_Detalhe_Item& f) {
                ASSERT_EQ(f.Q_Bens.rowCount(), 2);
                // The button removes the current row, so the list has to stand on 7291, the row
                // the other clerk deletes too.
                ASSERT_TRUE(f.Q_Bens.locate(QStringLiteral("ID_ITEM_NOTA_SERVICO_BEM"), 7291));
                pergunta();
                ui::performClick(f.B_ExcluiAdiantamento);
                dialogs.verify();
                f.Q_Bens.close();
            });
            // Read from the table after the form has closed. 7292 must still be there; a delete
            // that moved on to the next row after missing its own would have taken it.
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_ITEM_NOTA_SERVICO_BEM FROM ZELTA_MAT.ITEM_NOTA_SERVICO_BEM "
                                                    "ORDER BY 1"))),
                      QString::fromLatin1(c.depois));
        } else {
            naNota([&](TF_Nota_Avulsa_Detalhe& d) {
                // The documents are loaded on demand, so the list is opened before it is counted
                // and located.
                d.AbreDocumentos();
                ASSERT_EQ(d.Q_NotaSaidaDocumentos.rowCount(), 2);
                ASSERT_TRUE(d.Q_NotaSaidaDocumentos.locate(QStringLiteral("ID_NOTA_SAIDA_DOCUMENTOS"), 7295));
                pergunta();
                ui::performClick(d.bExcluiDocumentosReferenciados);
                dialogs.verify();
            });
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_NOTA_SAIDA_DOCUMENTOS FROM ZELTA_MAT.NOTA_SAIDA_DOCUMENTOS "
                                                    "ORDER BY 1"))),
                      QString::fromLatin1(c.depois));
        }
    }
}

// The ties are summed exactly and rounded to three places before they are
// compared with the line's quantity.
TEST(ExportedQuantity, TheTiesSumIsRoundedToThreePlacesAgainstTheLine) {
    // 100.0005 becomes 100.001, so halves go up. A positive difference means more was tied than
    // the line has, a negative one less. 41.6254 against 41.625 gives 0, which lets ties with a
    // fourth decimal add up to a line.
    const struct {
        const char *soma, *quantidade, *total, *excesso;
    } casos[] = {
        {"100.0004", "100", "100.000", "0"},   {"100.0005", "100", "100.001", "0.001"},
        {"99.9994", "100", "99.999", "-0.001"}, {"41.6254", "41.625", "41.625", "0"},
        {"0", "3", "0", "-3"},
    };
    for (const auto& c : casos) {
        const SaldoExportacao s = ComparaQuantidadeExportada(D(c.soma), D(c.quantidade));
        EXPECT_EQ(s.totalItem, D(c.total)) << c.soma;
        EXPECT_EQ(s.totalExportado, D(c.excesso)) << c.soma;
    }
}

// An export sale of the company-72 fixture: the line of 41.625 kg, an export
// purchase of 30 kg, one not bought for export, one another issued note took
// whole, and a remittance of 50 kg for a batch.
const char* const kExportacao[] = {
    "UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_EXPORTACAO = 0",
    "INSERT INTO ZELTA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (7301, 'PORTO DE ITAQUI', 'MA')",
    "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PORTO = 7301 WHERE SEQUENCIAL_NOTA_SAIDA = 7290",
    "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1, "
    "VENDA_EXPORTACAO_LOTE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7201",
    "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, UF) VALUES (7301, 'AGROPECUARIA JAVAES', 'TO')",
    "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, ESPECIE, "
    "DATA_ENTRADA, DATA_EMISSAO, CODIGO_FORNECEDOR) VALUES (7301, 72, 88001, '1', 'NF', TRUNC(SYSDATE) - 9, "
    "TRUNC(SYSDATE) - 10, 7301)",
    "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
    "QUANTIDADE, CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA) VALUES (73011, 7301, 7211, 30, 1501, 'KG')",
    "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, ESPECIE, "
    "DATA_ENTRADA, CODIGO_FORNECEDOR) VALUES (7302, 72, 88002, '1', 'NF', TRUNC(SYSDATE) - 5, 7301)",
    "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
    "QUANTIDADE, CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA) VALUES (73021, 7302, 7211, 30, 1102, 'KG')",
    "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, ESPECIE, "
    "DATA_ENTRADA, CODIGO_FORNECEDOR) VALUES (7303, 72, 88003, '1', 'NF', TRUNC(SYSDATE) - 4, 7301)",
    "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
    "QUANTIDADE, CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA) VALUES (73031, 7303, 7211, 10.5, 2501, 'KG')",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) VALUES "
    "(7299, 72, 399, 'I')",
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (72991, 7299)",
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
    "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES "
    "(900, 72991, 72991, 7303, 7211, 10.5, '240018860001')",
    "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO, "
    "REMESSA_FORMACAO_LOTE) VALUES (5501, 'Remessa para formacao de lote de exportacao', 'DE', 'S', 1)",
    "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
    "DATA_EMISSAO, DEST_NOME) VALUES (7390, 72, 'A', 5120, 1, 'NF', TRUNC(SYSDATE) - 3, 'TRADING EXPORTADORA "
    "TOCANTINS')",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, "
    "DATA_EMISSAO, CODIGO_CLIENTE, ID_NOTA_FISCAL, SITUACAO) VALUES (7390, 72, 5120, 'NF', '1', TRUNC(SYSDATE) - 3, "
    "7201, 7390, 'I')",
    "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, "
    "UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL) VALUES (73901, 7390, 1, '1201', 5501, 'KG', 50)",
};

class ExportacaoItemNotaAvulsa : public ItemNotaAvulsa {
protected:
    // The export rows go in after the base fixture because some of them update its configuration,
    // its note 7290 and its category 7201.
    void SetUp() override {
        ItemNotaAvulsa::SetUp();
        for (const char* sql : kExportacao) db.exec(QString::fromUtf8(sql));
    }
};

// The page shows only for an export category while the setting is 0, with
// the lists its category asks for.
TEST_F(ExportacaoItemNotaAvulsa, ThePageFollowsTheSettingAndTheCategory) {
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        // The inputs are the setting, the category's sub-operation and its two export flags; the
        // outputs are the page, the inner pages as a whole and each of them. A category without
        // both flags still shows the page, but empty. The last row repeats that case, which leaves
        // the form without lists for the check after the loop.
        const struct {
            int utiliza;
            const char* subOperacao;
            int indireta, lote;
            bool aba, paginas, entrada, saida;
        } casos[] = {
            {0, "EXP", 1, 1, true, true, true, true},  {1, "EXP", 1, 1, false, false, false, false},
            {0, "VEN", 1, 1, false, false, false, false}, {0, "EXP", 0, 0, true, false, false, false},
            {0, "EXP", 0, 1, true, true, false, true}, {0, "EXP", 1, 0, true, true, true, false},
            {0, "EXP", 0, 0, true, false, false, false},
        };
        for (const auto& c : casos) {
            // Setting and category are changed while the form is open. ConfiguraAbaExportacao
            // reads both again each time, so one opening serves all the rows.
            db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_EXPORTACAO = %1").arg(c.utiliza));
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '%1', "
                                   "VENDA_EXPORTACAO_INDIRETA = %2, VENDA_EXPORTACAO_LOTE = %3 "
                                   "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7201")
                        .arg(QString::fromLatin1(c.subOperacao))
                        .arg(c.indireta)
                        .arg(c.lote));
            f.ConfiguraAbaExportacao();
            const QString caso = QStringLiteral("%1 %2 %3 %4").arg(c.utiliza).arg(QString::fromLatin1(c.subOperacao))
                                     .arg(c.indireta).arg(c.lote);
            EXPECT_EQ(f.TabSheetExport->tabVisible(), c.aba) << caso.toStdString();
            // With the page hidden, the state of what is inside it doesn't matter and is not
            // compared.
            if (!c.aba) continue;
            // The page's own hidden flag is read, since isVisible() would be false whenever
            // another page is in front.
            EXPECT_EQ(!f.pgExportacao->isHidden(), c.paginas) << caso.toStdString();
            EXPECT_EQ(f.tbNotaEntrada->tabVisible(), c.entrada) << caso.toStdString();
            EXPECT_EQ(f.tbNotaSaidaRef->tabVisible(), c.saida) << caso.toStdString();
            // A list is opened only for the kind of tie the category allows. A closed list also
            // takes no part in the check of the quantity.
            EXPECT_EQ(f.Q_ItemExportacao.active(), c.entrada) << caso.toStdString();
            EXPECT_EQ(f.Q_ItemExportacaoSaida.active(), c.saida) << caso.toStdString();
        }
        // Without the lists there is nothing to match: the line leaves freely.
        EXPECT_TRUE(f.ValidaQuantidadeExportada());
        d.Q_Item.cancel();
    });
}

// Both kinds of tie made through their editors, each refused until it has its
// R.E., a positive quantity and (for a remittance) no more than the batch
// holds; the line then leaves only when the ties add up to its weight.
TEST_F(ExportacaoItemNotaAvulsa, TiesAreMadeThroughTheEditorsAndMustAddUpToTheLine) {
    // Each button saves the open line first.
    const auto gravaLinha = [&] {
        // The question comes up each time a tie button saves the line, so it is announced again
        // before each of those clicks.
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
    };
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        ASSERT_TRUE(f.TabSheetExport->tabVisible());
        gravaLinha();
        runner.expectForm<TF_Nota_Avulsa_Detalhe_item_exportacao>([&](TF_Nota_Avulsa_Detalhe_item_exportacao& e) {
            EXPECT_EQ(e.caption(), QStringLiteral("Detalhes Serviços Exportação"));
            // Three levels are open here: the item form, the editor of the tie and the search.
            // Each is announced by the one that raises it.
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
                auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
                // Purchase 7302 came in under 1102, while 7301 has 1501 and 7303 has 2501. The
                // 10.5 kg of 7303 are all tied to note 7299, which is issued, so no balance is
                // left to offer.
                EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 7302)) << "not bought for export";
                EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 7303)) << "another note exported it all";
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 7301));
                EXPECT_EQ(p.Query.fieldByName("Saldo").asDecimal(), D("30"));
                p.B_OK->click();
            });
            ui::performClick(e.btnNE);
            runner.verify();
            db::DataSet& v = f.Q_ItemExportacao;
            // The choice fills in the number, supplier and key of the purchase. The supplier is
            // shown as code and name in one text.
            EXPECT_EQ(v.fieldByName("NOTA_ENTRADA").asInteger(), 88001);
            EXPECT_EQ(v.fieldByName("FORNECEDOR").asString(), QStringLiteral("7301-AGROPECUARIA JAVAES"));
            dialogs.expect(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! "
                                          "Por favor verifique!"));
            // The editor checks the registration number first and the quantity after it. Refusals
            // here end inside the click, without an exception for the test to catch.
            ui::performClick(e.B_Grava);
            dialogs.verify();
            v.fieldByName("NUMERO_RE").setAsString(QStringLiteral("240031550001"));
            v.fieldByName("QUANTIDADE_EXPORTADA").setAsInteger(0);
            dialogs.expect(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor "
                                          "verifique!"));
            ui::performClick(e.B_Grava);
            dialogs.verify();
            EXPECT_TRUE(e.isVisible()) << "the refused tie stays in its editor";
            // Four decimals on purpose of the later sum: neither this tie nor the next is a whole
            // number of grams, and only their total rounds to the line.
            v.fieldByName("QUANTIDADE_EXPORTADA").setAsDecimal(D("20.6252"));
            ui::performClick(e.B_Grava);
        });
        ui::performClick(f.btnincluiNEEXP);
        runner.verify();
        EXPECT_EQ(f.Q_ItemExportacao.rowCount(), 1);
        // The tie points to the line, the purchase and the material. The material comes from the
        // purchase's item and is not typed.
        EXPECT_EQ(valor("SELECT ID_ITEM_NOTA_SERVICO || '/' || SEQUENCIAL_NOTA_ENTRADA || '/' || CODIGO_MATERIAL "
                        "FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 72901"),
                  QStringLiteral("72901/7301/7211"));

        // A second search no longer offers the purchase the line is tied to.
        runner.expectForm<TF_Nota_Avulsa_Detalhe_item_exportacao>([&](TF_Nota_Avulsa_Detalhe_item_exportacao& e) {
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
                auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
                // 7301 still has 30 - 20.6252 = 9.3748 kg, but the line is already tied to it. One
                // purchase can be tied to a line once, so further weight has to go into the
                // existing tie.
                EXPECT_FALSE(p.Query.locate(QStringLiteral("Código"), 7301));
                p.reject();
            });
            ui::performClick(e.btnNE);
            runner.verify();
            // The editor began a new tie when it opened. It is cancelled before closing, so no
            // empty row enters the sum.
            f.Q_ItemExportacao.cancel();
            e.close();
        });
        gravaLinha();
        ui::performClick(f.btnincluiNEEXP);
        runner.verify();

        // The sum is shown rounded to three places with a decimal comma: 20.6252 appears as 20,625
        // against the line's 41,625.
        dialogs.expect(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está "
                                      "menor que a quantidade do item da Nota! Quantidade exportada:20,625, "
                                      "Quantidade do item:41,625.  Por Favor verifique!"));
        EXPECT_FALSE(f.ValidaQuantidadeExportada());
        dialogs.verify();

        f.pgExportacao->setActivePage(f.tbNotaSaidaRef);
        gravaLinha();
        runner.expectForm<TF_NotaAvulsaDetalheItemExportacaoRemessa>(
            [&](TF_NotaAvulsaDetalheItemExportacaoRemessa& e) {
                // The remittances are searched by nature. The editor collects the codes marked for
                // forming a batch, and 5501 is the one such code here.
                EXPECT_EQ(e.CfopsRemessaFormacaoLote(), QStringLiteral("5501"));
                runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
                    auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
                    ASSERT_TRUE(p.Query.locate(QStringLiteral("Chave"), 7390));
                    // The whole 50 kg are available, as no tie uses the remittance yet.
                    EXPECT_EQ(p.Query.fieldByName("Qtde Lote").asDecimal(), D("50"));
                    p.B_OK->click();
                });
                ui::performClick(e.btnNE);
                runner.verify();
                db::DataSet& v = f.Q_ItemExportacaoSaida;
                EXPECT_EQ(v.fieldByName("CLIENTE").asString(), QStringLiteral("TRADING EXPORTADORA TOCANTINS"));
                EXPECT_EQ(v.fieldByName("QUANTIDADE_LOTE").asDecimal(), D("50"));
                v.fieldByName("NUMERO_RE").setAsString(QStringLiteral("240031550002"));
                // The excess is a tenth of a gram, and it is refused. The comparison with the
                // batch is exact, unlike the one with the line, which rounds to three places
                // first.
                v.fieldByName("QUANTIDADE_EXPORTADA").setAsDecimal(D("50.0001"));
                dialogs.expect(QStringLiteral("Atenção! A quantidade exportada não poderá ser maior que a quantidade "
                                              "disponível no lote! Por favor verifique!"));
                ui::performClick(e.B_Grava);
                dialogs.verify();
                // 20.6252 + 21.0002 = 41.6254, which rounds to 41.625. Rounding each tie first
                // would give the same here, but the rule is to add exactly and round once.
                v.fieldByName("QUANTIDADE_EXPORTADA").setAsDecimal(D("21.0002"));
                ui::performClick(e.B_Grava);
            });
        ui::performClick(f.btnAddNFRemessaLote);
        runner.verify();
        ASSERT_EQ(f.Q_ItemExportacaoSaida.rowCount(), 1);
        // Read back after saving. Counting this tie as used would show 28.9998, and the editor
        // would then refuse its own quantity when opened again.
        EXPECT_EQ(f.Q_ItemExportacaoSaida.fieldByName("QUANTIDADE_LOTE").asDecimal(), D("50"))
            << "the batch balance leaves the tie itself out";
        EXPECT_TRUE(f.ValidaQuantidadeExportada()) << "20.6252 + 21.0002 rounds to the line's 41.625";
        f.PageControl1->setActivePage(f.TabSheetExport);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("nota_avulsa_item_exportacao.png")));
        d.Q_Item.cancel();
    });
}

// Clearing the remittance key clears its display columns; an unchanged key is
// not looked up again, even when its note has nothing left.
TEST_F(ExportacaoItemNotaAvulsa, TheRemittanceKeyIsLookedUpOnlyWhenItChanges) {
    // The tie exists before the form opens and covers the whole line, 41.625 of the 50 kg in the
    // batch, so the check of the quantity passes without a message.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, "
                           "NUMERO_RE) VALUES (901, 72901, 72901, 7390, 7211, 41.625, '240031550003')"));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        EXPECT_TRUE(f.ValidaQuantidadeExportada());
        f.pgExportacao->setActivePage(f.tbNotaSaidaRef);
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        runner.expectForm<TF_NotaAvulsaDetalheItemExportacaoRemessa>(
            [&](TF_NotaAvulsaDetalheItemExportacaoRemessa& e) {
                // The editor remembers the key the tie had when it was opened, and the exit
                // compares against it.
                EXPECT_EQ(e.vOldSequencialNotaSaida, 7390);
                e.DBEditnotaExit();  // no warning: the note is the one the tie had
                db::DataSet& v = f.Q_ItemExportacaoSaida;
                dialogs.expect(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o "
                                              "saldo deste item! Por favor verifique!"));
                v.fieldByName("SEQUENCIAL_NOTA_SAIDA").setAsInteger(7299);
                // Note 7299 exists but is no remittance for a batch, so the changed key is looked
                // up and refused.
                EXPECT_THROW(e.DBEditnotaExit(), Abort);
                dialogs.verify();
                v.fieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
                e.DBEditnotaExit();
                // The four columns are only for display and come from the note. They must not go
                // on describing a remittance the tie no longer has.
                for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"})
                    EXPECT_TRUE(v.fieldByName(QString::fromLatin1(c)).isNull()) << c;
                v.cancel();
                e.close();
            });
        ui::performClick(f.btnAlterarSaidaRef);
        runner.verify();
        d.Q_Item.cancel();
    });
}
// A remittance note with two NF-e items of one material holds their sum once:
// 812,437 + 687,563 kg is a batch of 1.500 kg, not twice that.
TEST_F(ExportacaoItemNotaAvulsa, TheRemittanceSearchCountsEachNotesMaterialOnce) {
    // Adds a second remittance of two items with the same product, 812.437 and 687.563 kg. Joining
    // items to notes without grouping would give two rows, or twice the weight.
    for (const char* sql :
         {"INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
          "ESPECIE, "
          "DATA_EMISSAO, DEST_NOME) VALUES (7391, 72, 'A', 5121, 1, 'NF', TRUNC(SYSDATE) - 2, 'TRADING EXPORTADORA "
          "TOCANTINS')",
          "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, "
          "DATA_EMISSAO, CODIGO_CLIENTE, ID_NOTA_FISCAL, SITUACAO) VALUES (7391, 72, 5121, 'NF', '1', TRUNC(SYSDATE) - "
          "2, "
          "7201, 7391, 'I')",
          "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, "
          "UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL) VALUES (73911, 7391, 1, '1201', 5501, 'KG', 812.437)",
          "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, CFOP, "
          "UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL) VALUES (73912, 7391, 2, '1201', 5501, 'KG', 687.563)",
          // the line's quantity already tied to a purchase, so the form closes without a warning
          "INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
          "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) "
          "VALUES (902, 72901, 72901, 7301, 7211, 41.625, '240031550004')"})
        db.exec(QString::fromUtf8(sql));
    noItem("b_modifica_item", [&](TF_Nota_Avulsa_Detalhe& d, TF_Nota_Avulsa_Detalhe_Item& f) {
        f.pgExportacao->setActivePage(f.tbNotaSaidaRef);
        dialogs.expect(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                       ui::mrNo);
        runner.expectForm<TF_NotaAvulsaDetalheItemExportacaoRemessa>([&](TF_NotaAvulsaDetalheItemExportacaoRemessa& e) {
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
                auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
                // Walks through the whole result, because locate finds the first row only and
                // would not notice a second row for the same note.
                int linhas = 0;
                for (p.Query.first(); !p.Query.eof(); p.Query.next())
                    if (p.Query.fieldByName("Chave").asInteger() == 7391) ++linhas;
                EXPECT_EQ(linhas, 1) << "one row per note";
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Chave"), 7391));
                // 812.437 + 687.563 = 1500. The other remittance must still show its own 50, so
                // the sums are kept per note.
                EXPECT_EQ(p.Query.fieldByName("Qtde Lote").asDecimal(), D("1500"));
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Chave"), 7390));
                EXPECT_EQ(p.Query.fieldByName("Qtde Lote").asDecimal(), D("50"));
                p.B_OK->click();
            });
            ui::performClick(e.btnNE);
            runner.verify();
            // The query was last placed on 7390, so the editor receives that note's batch of 50 kg
            // and not the larger one located before it.
            EXPECT_EQ(f.Q_ItemExportacaoSaida.fieldByName("QUANTIDADE_LOTE").asDecimal(), D("50"));
            // The tie was only begun to reach the search. It is cancelled so that the purchase tie
            // alone covers the line when the form closes.
            f.Q_ItemExportacaoSaida.cancel();
            e.close();
        });
        ui::performClick(f.btnAddNFRemessaLote);
        runner.verify();
        d.Q_Item.cancel();
    });
}
} // namespace
} // namespace zelta::test
