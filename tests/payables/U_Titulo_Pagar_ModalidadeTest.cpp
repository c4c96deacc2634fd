// The "Modalidade Pagamento" page: the modes with the supplier's registered
// bank data behind them, the amount still to cover and the add button.
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "frame/U_DataModule_Library.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/LibraryTest.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLabel>

namespace zelta::test {
namespace {

using core::Decimal;

// Opens a title's detail window through the list, as a clerk does, and hands it to the test once
// the payment-mode page is showing. A test does its work inside the callback, while the window is
// open, and reads the database after it if it wants to see what was stored. The list is kept
// between calls, and the window is left without saving.
class ModalidadePaginaTest : public TitulosPagarTest {
protected:
    void pagina(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        // The list is opened on the first call and reused afterwards, so a test may call this
        // several times, as the discount test does for its three amounts.
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        // The search is run again on each call, so a title that the test has just changed by SQL
        // is looked up anew before the window opens on it.
        lista->B_PesquisaClick();
        posiciona(chave);
        // The expectation has to be in place before the button is clicked below: the detail window
        // is modal, so the click does not return until this callback has run and closed it.
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            // As the clerk chooses the tab: the page's entry runs.
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
            // The test's own steps run here, after the page has been entered and its data loaded,
            // and before the window decides whether there is something to save.
            acao(d);
            // As the window itself decides whether to ask.
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            // Leaving is answered with No whenever the question is expected, so edits still
            // pending are dropped. A test that wants its rows stored must apply them inside its
            // callback.
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        // Without this, a window that never opened would leave the callback unrun and the test
        // would pass with nothing checked.
        runner.verify();
    }
    // Turns the modes into one comparable text, fields parted by a bar and rows by a semicolon, so
    // a change in row order fails as well. It uses the display text, so amounts appear as the
    // clerk sees them, 24.375,00 and not 24375.
    static QString linhas(db::Query& q) {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.atRow(r, [&q] {
                QStringList c;
                for (const char* f :
                     {"CODIGO_BANCO_MODALIDADE", "MODALIDADE_PAGAMENTO", "VALOR", "CODIGO_BANCO_FORNECEDOR",
                      "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                      "DIGITO_CONTA_FORNECEDOR", "BANCO_MODALIDADE"})
                    c << q.fieldByName(f).displayText();
                return c.join(u'|');
            });
        return out.join(u';');
    }
};

// The title has two modes of 24.375,00, together 48.750,00, which covers it completely. The row
// text also shows the supplier's bank, branch, account and their digits, the same on both rows
// because they come from the one registry entry.
TEST_F(ModalidadePaginaTest, ModesTakeTheSupplierBankDataAndCoverTheTitle) {
    pagina(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The modes store no bank data of their own: the supplier's registry fills them.
        EXPECT_EQ(linhas(d.Q_Titulo_Modalidade),
                  QStringLiteral("1|41|24.375,00|1|3411|7|28455|0|BANCO DO BRASIL S.A.;"
                                 "1|31|24.375,00|1|3411|7|28455|0|BANCO DO BRASIL S.A."));
        // The sum reaches the page in two ways, as a field of the modes query and from a separate
        // totals query; the two must agree, or the limit and the wallet would work from different
        // totals.
        EXPECT_EQ(d.Q_Titulo_Modalidade.fieldByName("VALOR_TOTAL_LANCADO").asDecimal(), Decimal(48750));
        EXPECT_EQ(d.Q_Total_Modalidade.fieldByName("VALOR_TOTAL").asDecimal(), Decimal(48750));
        // Covered by its modes: nothing more to add, nothing left in the wallet.
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        // What is left in the wallet is the net value less the modes, so a fully covered title
        // must show exactly zero here.
        EXPECT_EQ(d.MainTable->fieldByName("VALOR_CARTEIRA").asDecimal(), Decimal(0));
        EXPECT_EQ(d.DBGrid3->columnCount(), 9);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_modalidade.png")));
    });
}

// The opposite case: with no mode launched, the add button is open and the wallet holds the whole
// net value.
TEST_F(ModalidadePaginaTest, TitleWithoutModesKeepsItsWholeNetValueToCover) {
    pagina(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_Titulo_Modalidade.isEmpty());
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        // Both sides are rounded to the cent, so the comparison is about the amount and not about
        // how many decimals each one carries.
        EXPECT_EQ(d.MainTable->fieldByName("VALOR_CARTEIRA").asDecimal().rounded(2), d.ApuraValorLiquido().rounded(2));
        // Ad&iciona opens the payment-mode screen on a new mode.
        runner.expectForm<TF_Titulo_Pagar_Detalhe_Modalidade>([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            EXPECT_EQ(j.MainTable->state(), db::State::Insert);
            j.MainTable->updateRecord();
            if (j.MainTable->updatesPending() || RegistroAlterado(j.MainTable))
            click(j, QStringLiteral("B_Sair"));
        });
        // The payment-mode window opens inside this click, on top of the detail window, which is
        // why its expectation is registered first. Once it has closed, the mode must not have
        // reached the list.
        d.SpeedButton1->click();
        EXPECT_TRUE(d.Q_Titulo_Modalidade.isEmpty());
    });
}

// A percentage discount that falls between cents: the screen's net value and
// the wallet the bank is sent are one amount, the discount taken to the cent once.
TEST_F(ModalidadePaginaTest, APercentageDiscountGivesOneAmountOnScreenAndInTheWallet) {
    // In the first row 10% of 48750.05 is 4875.005, which becomes 4875.01 and leaves 43875.04.
    // Rounding the net value instead would turn 43875.045 into 43875.05, a cent more. The others:
    // 86.4185 becomes 86.42 and leaves 1148.13; 2.49875 becomes 2.50 and leaves 97.45.
    const struct {
        const char* valor;
        const char* taxa;
        const char* liquido;
    } casos[] = {{"48750.05", "10", "43875.04"}, {"1234.55", "7", "1148.13"}, {"99.95", "2.5", "97.45"}};
    for (const auto& c : casos) {
        // Names the amount in the failure output, since the assertions inside the callback do not
        // mention which row they belong to.
        SCOPED_TRACE(c.valor);
        // The discount date is set relative to the database's own day, five days ahead, so the
        // discount is still open whenever the test runs.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = %1, DESCONTO = %2, TIPO_DESCONTO = 'P', "
                               "DATA_DESCONTO = TRUNC(SYSDATE) + 5 WHERE SEQUENCIAL_TITULO_PAGAR = 13002")
                    .arg(QLatin1String(c.valor), QLatin1String(c.taxa)));
        pagina(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
            const Decimal liquido = Decimal::parse(QString::fromLatin1(c.liquido));
            // The same amount is read from the calculation, the net value field and the wallet
            // field, and after the window closes from the database function as well. If one of
            // them rounded at another step, it would differ by a cent.
            EXPECT_EQ(d.ApuraValorLiquido(), liquido);
            EXPECT_EQ(d.MainTable->fieldByName("VALOR_LIQUIDO").asDecimal(), liquido);
            EXPECT_EQ(d.MainTable->fieldByName("VALOR_CARTEIRA").asDecimal(), liquido);
        });
        // Asked after the window has closed without saving, so it is the database working from the
        // stored title, independent of the screen.
        EXPECT_EQ(Decimal::fromVariant(db.value(QStringLiteral("SELECT ZELTA_FIN.VALOR_LIQUIDO_PAGAR(13002) FROM DUAL"))),
                  Decimal::parse(QString::fromLatin1(c.liquido)));
    }
}

// The proposal and the limit start from different amounts: a new mode proposes what the updated
// value leaves uncovered, while posting is limited by the net value.
TEST_F(ModalidadePaginaTest, NewModeProposesTheUncoveredAmountAndRefusesMore) {
    // The freight bill 13003 has one TED of 3.420,00; the supplier keeps a savings account.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET TIPO_CONTA = '2' WHERE CODIGO_FORNECEDOR = "
                       "(SELECT CODIGO_FORNECEDOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13003)"));
    pagina(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& m = d.Q_Titulo_Modalidade;
        const Decimal atualizado = d.MainTable->fieldByName("VALOR_ATUALIZADO").asDecimal();
        m.append();
        // Appending alone fills the row: the amount is the updated value less the TED of 3.420,00,
        // the mode starts as 01 with its description, and the account type comes from the supplier
        // changed above.
        EXPECT_EQ(m.fieldByName("VALOR").asDecimal(), atualizado - Decimal(3420));
        EXPECT_EQ(m.fieldByName("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("01"));
        EXPECT_EQ(m.fieldByName("DESCRICAO_MODALIDADE").asString(), QStringLiteral("Crédito Conta Corrente"));
        EXPECT_EQ(m.fieldByName("TIPO_CONTA").asString(), QStringLiteral("2"));
        EXPECT_EQ(m.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 13003);
        // A paying bank is required, as a bank of zero is refused before the row can be stored,
        // and 104 brings no party checks that could refuse it for another reason.
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(104);
        // One cent over the net value is refused and the row stays in insert.
        const Decimal liquido = d.MainTable->fieldByName("VALOR_LIQUIDO").asDecimal().rounded(2);
        // The modes now add up to 3420 + (net - 3420 + 0.01), one cent over the limit. Without
        // that cent the same sum is exactly the net value, which is accepted further down.
        m.fieldByName("VALOR").setAsDecimal(liquido - Decimal(3420) + Decimal::parse(QStringLiteral("0.01")));
        dialogs.expect(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), ui::mrOk);
        // The refusal shows its message and then raises Abort, which stops the post without a
        // second message. The row stays open with what was typed, so the clerk can correct the
        // amount and post again, as the next steps do.
        EXPECT_THROW(m.post(), Abort);
        EXPECT_EQ(m.state(), db::State::Insert);
        m.fieldByName("VALOR").setAsDecimal(liquido - Decimal(3420));
        m.post();
        EXPECT_EQ(m.state(), db::State::Browse);
        // The accepted row is still held in the cache; dropping it leaves the demo title with its
        // single TED.
        m.cancelUpdates();
    });
}

// Bank data given on the mode itself must end up in the mode's own columns. The mode code 01 and
// the index 1 in the result are not set by the test: they come from the defaults of a new row.
TEST_F(ModalidadePaginaTest, AStoredModeKeepsTheRegistryBankDataInItsOwnColumns) {
    pagina(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& m = d.Q_Titulo_Modalidade;
        m.append();
        m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(237);
        m.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
        m.fieldByName("CODIGO_AGENCIA_FORNECEDOR").setAsString(QStringLiteral("3411"));
        m.fieldByName("CONTA_CORRENTE_FORNECEDOR").setAsString(QStringLiteral("28455"));
        m.fieldByName("TIPO_CHAVE").setAsString(QStringLiteral("03"));
        m.fieldByName("CHAVE_PIX").setAsString(QStringLiteral("13472591000141"));
        m.fieldByName("VALOR").setAsDecimal(Decimal::parse(QStringLiteral("17318.47")));
        // The order matters: post runs the checks and keeps the row in the cache, applyUpdates
        // writes it to the database, and commitUpdates then marks the cache as written. Without
        // the last two, leaving the window would drop the row.
        m.post();
        m.applyUpdates();
        m.commitUpdates();
    });
    // Read by plain SQL after the window has closed, so it shows what the table holds and not what
    // the dataset remembers.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, "
                  "CODIGO_BANCO_FORNECEDOR, "
                  "CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, TIPO_CHAVE, CHAVE_PIX, CODIGO_INDICE "
                  "FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 13002"))),
              QStringLiteral("13002|17318.47|01|237|1|3411|28455|03|13472591000141|1"));
}

// The freight bill 13003 pays Embalagens Pantaneiras (13103) through the account
// the carrier's entity registered for it.
TEST_F(ModalidadePaginaTest, FavouredPartyShowsItsAccountAndRefusesAnUnregisteredOne) {
    // The masks are set before the window opens, so that the page finds them when it formats the
    // favoured party's document.
    db.exec(QStringLiteral(
        "UPDATE ZELTA.CONFIG_ZELTA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_', MASCARA_CPF = '999.999.999-99;0;_'"));
    pagina(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.tbFavorecido));
        db::DataSet& t = *d.MainTable;
        auto texto = [&t](const char* c) { return t.fieldByName(c).asString(); };
        EXPECT_EQ(texto("RAZAO_FAVORECIDO"), QStringLiteral("Embalagens Pantaneiras Ltda"));
        EXPECT_EQ(texto("BANCO_FAV").left(4), QStringLiteral("237-"));
        // Branch and account are shown together with their check digits, joined by a hyphen.
        EXPECT_EQ(texto("CODIGO_AGENCIA_FAV"), QStringLiteral("0412-3"));
        EXPECT_EQ(texto("CONTA_CORRENTE_FAV"), QStringLiteral("77120-4"));
        // The account has no person type of its own: the supplier's "J" stands.
        EXPECT_EQ(d.lblCNPJ->text(), QStringLiteral("CNPJ"));
        // The mask must change together with the caption: a CNPJ label over a CPF mask would cut
        // the number short.
        EXPECT_EQ(t.fieldByName("CGC_FAVORECIDO").editMask(), QStringLiteral("99.999.999/9999-99;0;_"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_favorecido.png")));

        // The exit reads the account itself: registered without a person type, so the caption turns to CPF.
        d.edtFavorecidoExit();
        EXPECT_EQ(texto("RAZAO_FAVORECIDO"), QStringLiteral("Embalagens Pantaneiras Ltda"));
        EXPECT_EQ(texto("CODIGO_BANCO_FAVORECIDO_CCE"), QStringLiteral("237"));
        EXPECT_EQ(d.lblCNPJ->text(), QStringLiteral("CPF"));

        // A supplier without an account registered by the carrier is refused and its data cleared.
        t.fieldByName("CODIGO_FAVORECIDO").setAsInteger(13101);
        dialogs.expect(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::mrOk);
        // As with a refused mode, the message is followed by Abort, so leaving the field is
        // stopped.
        EXPECT_THROW(d.edtFavorecidoExit(), Abort);
        // The refused code must not keep the previous party's name and bank beside it, or the
        // payment would appear to go to an account that does not belong to the code.
        EXPECT_TRUE(t.fieldByName("RAZAO_FAVORECIDO").isNull());
        EXPECT_TRUE(t.fieldByName("BANCO_FAV").isNull());

        // Clearing the code keeps what is shown.
        t.fieldByName("RAZAO_FAVORECIDO").setAsString(QStringLiteral("Embalagens Pantaneiras Ltda"));
        // The refusal above cleared the name, so it is put back by hand first. A code of zero
        // makes the exit return without a lookup, a message or an Abort.
        t.fieldByName("CODIGO_FAVORECIDO").setAsInteger(0);
        d.edtFavorecidoExit();
        EXPECT_EQ(texto("RAZAO_FAVORECIDO"), QStringLiteral("Embalagens Pantaneiras Ltda"));

        // With a payment mode stored the favoured party is locked.
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
        EXPECT_FALSE(d.edtFavorecido->isEnabled());
        // Field and lookup button are locked together, as either one would let the clerk change
        // the party.
        EXPECT_FALSE(d.btnFavorecido->isEnabled());
    });
}

TEST_F(ModalidadePaginaTest, FavouredLookupNeedsASupplier) {
    pagina(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.tbFavorecido));
        EXPECT_TRUE(d.edtFavorecido->isEnabled()); // no mode yet
        // The supplier is removed from the open record only; the lookup looks for accounts under
        // that supplier and has nothing to search by without it.
        d.MainTable->fieldByName("CODIGO_FORNECEDOR").clear();
        dialogs.expect(QStringLiteral("Informe o Fornecedor!"), ui::mrOk);
        // The handler is called directly and returns normally after its message, without an Abort.
        // No lookup window is expected here, because the message takes its place.
        d.btnFavorecidoClick();
    });
}

// Two clerks on one database file: a mode changed by the other clerk after it
// was read is never overwritten.
TEST(ModalidadeDuasEstacoes, AChangeOverAModeChangedMeanwhileIsRefusedAndKeepsTheOtherClerksValue) {
    TestDatabaseFile arquivo;
    // Two connections to one file play the two clerks: the application works through the first,
    // and the second is used for bare SQL behind its back.
    auto a = arquivo.open();
    auto b = arquivo.open();
    // The first connection is handed over to the test database here, so from now on it is reached
    // through base and no longer through its own variable.
    TestDatabase base(std::move(a));
    startLibrary(base.connection());
    carregaDemo(base, {"01_empresas.sql", "13_titulos_pagar.sql"});
    base.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    {
        // The inner block ends the dialogs and the runner before the library is stopped at the end
        // of the test.
        ScriptedDialogs dialogs;
        TestModalRunner runner;
        auto* lista = new TF_Titulo_Pagar(nullptr);
        // This test does not use the page fixture, so it sets the global list itself and frees the
        // list by hand once the window has closed.
        F_Titulo_Pagar = lista;
        showActive(*lista);
        ASSERT_TRUE(lista->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 13001));
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
            db::Query& m = d.Q_Titulo_Modalidade;
            ASSERT_TRUE(m.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 13401));
            // The other clerk writes after the page has read the mode and before it is edited
            // here. Done earlier, the page would read the new amount and there would be no
            // conflict to detect.
            b->execute(
                QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 24000.13 WHERE "
                               "ID_TITULO_PAGAR_MODALIDADE = 13401"));
            m.edit();
            m.fieldByName("VALOR").setAsDecimal(Decimal::parse(QStringLiteral("24100.37")));
            // Posting succeeds, because it goes no further than the cache; the conflict can show
            // up only when the change is applied to the database.
            m.post();
            try {
                m.applyUpdates();
                ADD_FAILURE() << "the mode was written over the other clerk's change";
            } catch (const Exception& e) {
                // The text is compared as well, so a failure of another kind, such as an SQL
                // error, does not pass for the refusal.
                EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
            }
            // The refused change is still pending; it is dropped so that leaving the window does
            // not carry it along.
            m.cancelUpdates();
            if (d.MainTable->modified())
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
        lista->free();
    }
    // Read through the second connection, so the result is what the other clerk sees: 24000.13 as
    // written there, and not the 24100.37 typed on the page.
    const db::Result r = b->execute(
        QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 13401"));
    EXPECT_EQ(Decimal::fromVariant(r.rows.value(0).value(0)), Decimal::parse(QStringLiteral("24000.13")));
    stopLibrary();
}

} // namespace
} // namespace zelta::test
