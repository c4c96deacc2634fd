// The item window of an order ("Detalhe Itens"): what the order lets the clerk
// change of an item, the tabs and panels the user's rights show, the shipping
// mode's lock, a new item typed from the order's "Adicionar", and saving once.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Convert.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"
#include "platform/db/UpdateSQL.h"

#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>
#include <QTabWidget>

// GoogleTest looks for PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so this overload has to stand outside zelta::test. Without it a failed comparison
// would list the string's elements one by one instead of showing readable text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zelta::test {

// Drives the order window and the item window through their buttons against the demo data. mostra
// opens an order, abreItem and novoItem wrap it for scripts that leave the item unsaved, and tests
// that save an item repeat the same steps by hand. Windows and database changes last for the whole
// test, so a loop over cases must close the windows and put back whatever the next case depends
// on.
class ItemPedidoJanelaTest : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    // GoogleTest calls this before each test, so the two scripts are loaded again each time. They
    // come after the base's own SetUp, which also has to work on db first. The keys used
    // throughout, such as order 4101 with SEQUENCIAL_PEDIDO 31101 and its item 3110101, are
    // expected to exist once this has run.
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("32_pedidos_itens.sql"));
        carregaDemo(db, QStringLiteral("57_pedido_item_janela.sql"));
    }
    // The order window goes before the base's clean-up because its MainTable points into the
    // browser form. A test that already called fechaJanelas left janela null, so the window is not
    // freed twice.
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // Opens the browser, narrows it to one order and builds the order window over that row. The
    // argument is the order number the clerk sees (4101), not SEQUENCIAL_PEDIDO (31101). The
    // returned reference lives until fechaJanelas or TearDown; calling this again without
    // fechaJanelas would overwrite both pointers while their windows still exist.
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) {
        abreNavegador();
        // The period is set before the search, to the last seven days and today, so the result
        // does not depend on the period the browser happens to open with.
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        // An EXPECT and not an ASSERT, because ASSERT macros can only be used in functions that
        // return void. The edit below acts on the browser's current row, so exactly one row must
        // have been found for it to be the wanted order.
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        // The order window works on the browser's own row, not on a copy. The table must be
        // assigned and put in edit before FormShow runs, since that handler works with the current
        // order. It also means a test can set fields on j.MainTable to change what the item window
        // sees without writing to the database.
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        // The show handler is called directly, so the order window is prepared without entering a
        // modal loop and the test keeps control. Tests that depend on keyboard focus call
        // showActive afterwards.
        janela->FormShow(janela);
        return *janela;
    }
    // Opens the order's first item in the item window and hands it to `olha`, then leaves.
    void abreItem(int numeroPedido, const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& olha) {
        // The item opened is the one the order window stands on after loading. A test that needs a
        // particular item calls mostra and locate itself instead of using this helper.
        TF_DigitacaoPedidoDetalhe& j = mostra(numeroPedido);
        // The script is registered before the click because the item window is modal: performClick
        // returns only after the window has closed, so nothing after the click could act on it
        // while it is open.
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            olha(f);
            // Cancelling before leaving drops whatever `olha` changed in the row, so B_Sair has no
            // pending edit to save or ask about. Changes that the window itself wrote to the
            // database during the script remain.
            f.MainTable->cancel();
            ui::performClick(f.B_Sair);
        });
        ui::performClick(j.B_Altera);
        // Checks that the expected window really appeared and that the expected dialogs were
        // answered. Doing it inside the helper ties a failure to the case that caused it instead
        // of letting a leftover expectation disturb the next one.
        runner.verify();
        dialogs.verify();
        // Both windows go, so the next call reads the order, the user's rights and the company's
        // settings again. Tests that change those tables between two calls depend on this.
        fechaJanelas();
    }
    // A new item of order 4101 from "Adicionar", handed to `digita`, then left unsaved.
    void novoItem(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antes,
                  const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& digita) {
        // Works on order 4101 alone. The tests that need another order, or that save the new item
        // and then look at the order window, open the windows themselves.
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        // `antes` runs when the order window is ready but before the new item exists, which is the
        // moment to set flags the item window reads on opening. Callers pass {} or nullptr for
        // none; both make an empty std::function, and calling an empty one would throw.
        if (antes) antes(j);
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            // The window has to be active before `digita` runs: the scripts type into edits and
            // press Tab, and the exit handlers under test run on focus changes.
            showActive(f);
            digita(f);
            // Leaving is done on a cancelled insert, so the typed item is not written. Tests can
            // therefore call this helper many times in a loop without adding items to the order.
            f.MainTable->cancel();
            ui::performClick(f.B_Sair);
        });
        ui::performClick(j.B_Adiciona);
        runner.verify();
        dialogs.verify();
        fechaJanelas();
    }
    // Frees the order window and the browser of the last `mostra`.
    void fechaJanelas() {
        // The order window is freed first because it works on the browser's table. Both pointers
        // are then cleared, which tells TearDown there is nothing left to free and lets mostra
        // start over. It must be called with both windows open, as the pointers are not checked
        // here.
        janela->free();
        janela = nullptr;
        navegador->free();
        navegador = nullptr;
    }
    // Counts in the database, not in the window's list, so it sees what was really stored. It
    // takes the internal key SEQUENCIAL_PEDIDO: 31101 for the order whose number is 4101.
    int itens(int sequencialPedido) {
        return db
            .value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                       .arg(sequencialPedido))
            .toInt();
    }
    // The order window of the last mostra, owned by the fixture; null whenever none is open. The
    // browser it belongs to is kept in the base's navegador.
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

// Order 4101 is open; 4102 is closed. An order made from another, and one
// that bills a returned order again, keep their product.
TEST_F(ItemPedidoJanelaTest, DireitosDeEdicaoPeloEstadoDoPedido) {
    // The three flags are what the item window must allow or show: typing the quantity, typing the
    // price, and the panel for billing a returned order again.
    struct Caso {
        const char* nome;
        int pedido;
        // SQL run before the windows open, several statements separated by semicolons, empty for
        // none. It is not undone between cases.
        const char* preparo;
        bool quantidade, preco, refaturamento;
    };
    // The order of the cases matters. "refaturamento" first clears the origin that the case before
    // it set, and "refaturamento travado" depends on the return rows inserted by "refaturamento":
    // it only adds the item's own lock, which takes away the quantity but leaves the price.
    const Caso casos[] = {
        {"aberto", 4101, "", true, true, false},
        {"fechado", 4102, "", false, false, false},
        {"derivado de outro", 4101,
         "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 31102 WHERE SEQUENCIAL_PEDIDO = 31101", false, false,
         false},
        {"refaturamento", 4101,
         "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = NULL WHERE SEQUENCIAL_PEDIDO = 31101;"
         "INSERT INTO ZELTA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31103);"
         "INSERT INTO ZELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31101)",
         true, true, true},
        {"refaturamento travado", 4101,
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET TRAVA_QTDE_ITEM_REFATURADO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101",
         false, true, true},
    };
    const QString linha =
        db.value("SELECT SEQUENCIAL_LINHA FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7002").toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SkipEmptyParts makes an empty `preparo` run nothing. The text is cut at each semicolon
        // without looking at quotes, so no statement here may hold a semicolon inside a literal.
        for (const QString& sql : QString::fromLatin1(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.exec(sql);
        abreItem(c.pedido, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            EXPECT_FALSE(f.Codigo_Produto->isEnabled()) << "an existing item keeps its product";
            EXPECT_FALSE(f.rgTipoUnidade->isEnabled());
            EXPECT_FALSE(f.rgFormaExpedicao->isEnabled());
            // A field can be locked by disabling it or by making it read-only, and either one
            // stops the clerk. The check therefore asks for both conditions and does not depend on
            // which way the window uses.
            EXPECT_EQ(f.edtQuantidade->isEnabled() && !f.edtQuantidade->isReadOnly(), c.quantidade);
            EXPECT_EQ(f.edtValorUnitario->isEnabled() && !f.edtValorUnitario->isReadOnly(), c.preco);
            // isVisibleTo asks whether the panel would show if the window did. Plain isVisible
            // would be false here because abreItem does not call showActive before the script.
            EXPECT_EQ(f.pnlRefaturamento->isVisibleTo(&f), c.refaturamento);
        });
    }
}

TEST_F(ItemPedidoJanelaTest, AbasEPaineisPeloUsuarioEPelaEmpresa) {
    // Gives the titles of the visible tabs in page order, then the word "validacao" when the panel
    // that turns validation off is shown. Each call opens and closes the windows, so rights
    // changed between two calls take effect.
    const auto visiveis = [&] {
        QStringList r;
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // A hidden tab still counts and keeps its index, so the loop runs over the full count
            // and asks for each one whether it is visible.
            for (int i = 0; i < f.PageControl->count(); ++i)
                if (f.PageControl->isTabVisible(i)) r << f.PageControl->tabText(i);
            if (f.pnlDesativarValidacao->isVisibleTo(&f)) r << QStringLiteral("validacao");
        });
        return r.join(QLatin1Char('|'));
    };
    // The starting point: a user and a company without the extra rights see two tabs. Checking
    // this first shows that the tabs in the second comparison come from the updates and were not
    // there already.
    EXPECT_EQ(visiveis(), QStringLiteral("Geral|Observação"));
    db.exec(
        "UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1 "
        " WHERE USERNAME = 'OPERADOR'");
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 10");
    // The dispatch tab and the validation panel come from the two user rights, the billing tab
    // from the company's parameter. The new tabs take their fixed places between "Geral" and
    // "Observação", so the order of the text matters.
    EXPECT_EQ(visiveis(), QStringLiteral("Geral|Critério Expedição|Critério Faturamento|Observação|validacao"));
}

// The company's lock names the users who may still change the shipping mode;
// without it the order's own flag decides for everyone.
TEST_F(ItemPedidoJanelaTest, FormaDeExpedicaoTravadaPelaEmpresaOuPeloPedido) {
    // `empresa` switches the company's lock, `usuarioListado` puts the user on its list of
    // exceptions, `pedido` is the order's own flag, and `permite` is the answer expected from the
    // item window.
    struct Caso {
        const char* nome;
        int empresa;
        bool usuarioListado;
        int pedido;
        bool permite;
    };
    // The last case sets both locks and lists the user, and the change is still allowed. With the
    // company's lock on, the list alone decides; the order's flag counts only while that lock is
    // off.
    const Caso casos[] = {
        {"livre", 0, false, 0, true},
        {"pedido trava", 0, false, 1, false},
        {"empresa trava, usuario fora da lista", 1, false, 0, false},
        {"empresa trava, usuario listado", 1, true, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = %1 WHERE CODIGO_EMPRESA = 10")
                .arg(c.empresa));
        // The list is emptied for each case, so the row added for a listed user cannot leak into a
        // later case and the insert below cannot meet a row that is already there.
        db.exec("DELETE FROM ZELTA_VEN.USUARIO_FORMA_EXPEDICAO");
        // The name is written in lower case here while FUNCIONARIO is addressed as 'OPERADOR'
        // elsewhere in these tests. The listed case must still be recognised as the same user.
        if (c.usuarioListado)
            db.exec("INSERT INTO ZELTA_VEN.USUARIO_FORMA_EXPEDICAO (USUARIO, CODIGO_EMPRESA) VALUES ('operador', 10)");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        // Set on the order's row in memory, which mostra left in edit mode. The item window reads
        // the flag from that row, so nothing has to be written to PEDIDO and nothing has to be
        // undone.
        j.MainTable->fieldByName("BLOQUEIA_FORMA_EXPEDICAO").setValue(c.pedido);
        // The window is built but not shown, since only its decision is asked for. It is freed
        // before the order window, which it was created with.
        auto* f = new TF_DigitacaoPedidoDetalheProduto(&j);
        EXPECT_EQ(f->PermiteAlterarFormaExpedicao(), c.permite);
        f->free();
        fechaJanelas();
    }
}

// "Adicionar" opens a new item: a product code that names no product is
// refused; Enter in an empty product code leaves without a row; "Grava"
// without a product asks for it.
TEST_F(ItemPedidoJanelaTest, NovoItemPeloAdicionar) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // Taken before the item window opens, so the final comparison holds however many items the
    // demo order has.
    const int antes = itens(31101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // "Adicionar" hands over a row already in insert state and linked to the order by its
        // internal key. The product and the measure are open here, while an existing item has both
        // locked.
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        EXPECT_TRUE(f.Codigo_Produto->isEnabled());
        EXPECT_TRUE(f.rgTipoUnidade->isEnabled());
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 31101);
        dialogs.expect(QStringLiteral("Informe os dados antes de gravar !"));
        // Saving with nothing typed must ask for the data and keep the window open. The dialog is
        // expected before the click because it appears, and has to be answered, during the click.
        ui::performClick(f.B_Grava);
        EXPECT_TRUE(f.isVisible());
        // A code that belongs to no product gets the same message as a product the price table
        // lacks. Tab is what triggers the check, by leaving the code.
        dialogs.expect(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "));
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("99999"));
        pressKey(f, Qt::Key_Tab);
        // The refused code must not leave a product key in the row, otherwise a later save could
        // store an item for it.
        EXPECT_TRUE(f.MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull());
        f.Codigo_Produto->setFocus();
        // Enter in the empty code has to close the window by itself: this script neither cancels
        // the row nor presses B_Sair.
        pressKey(f, Qt::Key_Return);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // Neither the refused save nor leaving with Enter may have written a row.
    EXPECT_EQ(itens(31101), antes);
}

// A new item typed in full is written once, also when "Grava" is pressed twice.
TEST_F(ItemPedidoJanelaTest, GravaDuasVezesGravaUmaVez) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    const int antes = itens(31101);
    int gravacoes = 0;
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The order window has its own handler for a saved item. It is kept and called from the
        // counting wrapper, because replacing it outright would stop the order window from
        // reacting to the save. The copy is captured by value, so the wrapper does not depend on a
        // local of this script.
        const auto commit = f.OnCommit;
        f.OnCommit = [&, commit](bool exclusao) {
            ++gravacoes;
            if (commit) commit(exclusao);
        };
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        // The name arrives when the code is left, so finding it proves the product was accepted
        // before quantity and price are typed.
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), QStringLiteral("Costela bovina em tiras"));
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("37,45"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("23,87"));
        // Called directly instead of pressing Tab, since leaving the price of a complete item
        // saves it, as SairDoPrecoGravaOItem shows, and that would spoil the count of commits.
        f.AtualizaTotal();
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("893,93")); // 37,45 x 23,87 = 893,9315
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_novo.png")));
        ui::performClick(f.B_Grava);
        // The second press stands for a double click. It must find nothing left to save: one call
        // of OnCommit and one more row are expected afterwards.
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // The two checks cover different mistakes: the counter would catch a second commit of the same
    // row, the row count a second insert.
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(itens(31101), antes + 1);
    // render joins the columns of a row with | and separates rows with a semicolon, so this text
    // also proves that the order holds a single item of product 7003. Numbers come back with a
    // point, although they were typed with a comma.
    EXPECT_EQ(render(db.rows("SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA "
                             "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO P "
                             " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = 31101 "
                             "   AND I.SEQUENCIAL_PRODUTO = 7003")),
              QStringLiteral("20045|37.45|23.87|P"));
}

// "Novo" saves the item and starts the next one; a refused save keeps the
// clerk on the unsaved item.
TEST_F(ItemPedidoJanelaTest, NovoRecusadoFicaNoItemNaoGravado) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    const int antes = itens(31101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("12,5"));
        // The price was left empty, which the save treats as zero and refuses. "Novo" has to run
        // the same checks as "Grava" before it may move on.
        dialogs.expect(QStringLiteral("O item está com o valor unitário zerado. Verifique!"));
        ui::performClick(f.B_Novo);
        EXPECT_TRUE(f.isVisible());
        // Four signs that the clerk is still on the same item: the window is open, Gravou is
        // false, the row is still being inserted and it still holds the typed code. The state
        // alone would not tell, because the next item is in insert state as well.
        EXPECT_FALSE(f.Gravou);
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        EXPECT_EQ(f.MainTable->fieldByName("CODIGO_PRODUTO").asString(), QStringLiteral("20045"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("23,87"));
        // The quantity typed before the refusal is still in the row, so adding the price is enough
        // for the save to pass.
        ui::performClick(f.B_Novo);
        EXPECT_EQ(f.MainTable->state(), db::State::Insert) << "the next item";
        // An empty product is what tells the next item from the one just saved, as both are in
        // insert state.
        EXPECT_TRUE(f.MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull());
        // The untouched next item is left without a cancel first, and no dialog is expected: an
        // empty new row must not ask to be saved.
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // One row more, not two: the refused attempt and the empty next item leave nothing behind.
    EXPECT_EQ(itens(31101), antes + 1);
}

// Saving a changed item: the unit value keeps four places, cut (54,12345 is
// 54,1234, not 54,1235); a customer whose credit is held may still lower an
// item, since only a rising value is held against the limits.
TEST_F(ItemPedidoJanelaTest, ItemAlteradoTruncaOPrecoEBaixarNaoConsultaOCredito) {
    // With the customer's credit held, raising the item would be refused. Both values typed below
    // lower the item, from a quantity of 120, and since no dialog is expected an objection to the
    // credit would make the test fail.
    db.exec("UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 2001");
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // B_Altera opens the row the list stands on, so the item has to be located first. ASSERT stops
    // the test here, because going on would change some other item.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The focus starts on the quantity because the product of an existing item is locked and
        // cannot take it.
        EXPECT_TRUE(f.edtQuantidade->hasFocus()) << "an existing item opens on its quantity";
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("117,385"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("54,12345"));
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(
        render(db.rows(
            "SELECT QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
        QStringLiteral("117.385|54.1234"));
}

// Deleting an item takes its export row and its store-network row with it, in
// one transaction: when the database refuses the item, all three stay.
TEST_F(ItemPedidoJanelaTest, ExclusaoDoItemLevaExportacaoELojaOuNada) {
    // The refused pass has to come first: it creates the trigger that the accepted pass then
    // drops.
    for (const bool recusa : {true, false}) {
        SCOPED_TRACE(recusa ? "recusada" : "aceita");
        // The refused pass leaves its rows in both tables, so they are cleared before the same
        // keys are inserted again.
        db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO");
        db.exec("DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE");
        db.exec(
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
            "QUANTIDADE_EXPORTADA) VALUES (1, 3110101, 37.125)");
        db.exec(
            "INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
            "VALUES (1, 3110101)");
        // Three counts in one row: the item, its export row and its store-network row. It reads
        // "1|1|1" while everything stands and "0|0|0" once the deletion went through, so a
        // half-done deletion shows as a mixture.
        const auto estado = [&] {
            return render(db.rows(
                "SELECT (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101), "
                "(SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101), "
                "(SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101) FROM "
                "DUAL"));
        };
        // Proves the starting point. Without it a setup that inserted nothing could pass for a
        // successful deletion.
        ASSERT_EQ(estado(), QStringLiteral("1|1|1"));
        char* erro = nullptr;
        // The schema and the table form one quoted identifier because the embedded database is
        // SQLite and stores the name that way. RAISE(ABORT) makes the deletion fail with the text
        // of Oracle's "child record found" error, which the window has to turn into its own
        // message.
        const char* gatilho = recusa ? "CREATE TRIGGER RECUSA_3110101 BEFORE DELETE ON \"ZELTA_VEN.ITEM_PEDIDO\" "
                                       "WHEN OLD.SEQUENCIAL_ITEM_PEDIDO = 3110101 "
                                       "BEGIN SELECT RAISE(ABORT, 'ORA-02292: item em uso'); END"
                                     : "DROP TRIGGER RECUSA_3110101";
        // Run on the raw SQLite handle because this is SQLite's trigger syntax, while db.exec is
        // given the Oracle dialect used by the rest of the test. The error pointer stays null on
        // success, hence the check before it is streamed.
        ASSERT_EQ(sqlite3_exec(db.engine().handle(), gatilho, nullptr, nullptr, &erro), SQLITE_OK)
            << (erro ? erro : "");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        // Matched by a part of the text, so the test depends on the question being about deletion
        // and not on its exact wording.
        dialogs.expectMatch(QStringLiteral("excluir"), ui::mrYes);
        // The error window is registered for the refused pass alone. In the accepted pass an error
        // window would appear without a script for it.
        if (recusa)
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_TRUE(e.Memo1->toPlainText().contains(QStringLiteral("não pode ser excluído")));
                e.close();
            });
        // The refusal may also leave the click as an exception after it was shown to the clerk.
        // That is tolerated when the trigger is in place and counts as a failure when the deletion
        // should have worked.
        try {
            ui::performClick(j.B_Exclui);
        } catch (const std::exception&) {
            EXPECT_TRUE(recusa);
        }
        runner.verify();
        dialogs.verify();
        // After the refusal all three rows must be there again, whichever of the deletions had
        // already run, which holds only if they share one transaction.
        EXPECT_EQ(estado(), recusa ? QStringLiteral("1|1|1") : QStringLiteral("0|0|0"));
        fechaJanelas();
    }
}

// With several price tables per order, a new item starts on the order's table
// and may take another of the customer's or agent's; a table taken anew clears
// the product, and a blocked one is refused. An existing item keeps its table.
TEST_F(ItemPedidoJanelaTest, TabelaDePrecoDoItemPelaLista) {
    // Table 3102 gets an 'L' occurrence from 90 days ago. What blocks a table further down is that
    // its latest occurrence is a 'B', so having occurrences at all does not make it unavailable.
    db.exec(
        "INSERT INTO ZELTA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
        "VALUES (3102, TRUNC(SYSDATE) - 90, 'L')");
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The rest of the script works with the list of tables, so a hidden panel ends it here.
        ASSERT_TRUE(f.pnlTabelaPreco->isVisibleTo(&f));
        EXPECT_TRUE(f.cmbTabelaPreco->isEnabled());
        QStringList lista;
        for (int i = 0; i < f.cmbTabelaPreco->count(); ++i) lista << f.cmbTabelaPreco->itemText(i);
        // Table 201 negotiates the whole order's quantity, which this order does not.
        EXPECT_EQ(lista.join(QLatin1Char('|')), QStringLiteral("101 - Tabela Varejo Capital|102 - Tabela Interior"));
        // The new item starts on the order's own table, and the choice must agree in three places:
        // the list, the row's SEQUENCIAL_TABELA_PRECO and the window's vSequencialTabelaPreco.
        EXPECT_EQ(f.cmbTabelaPreco->currentText(), QStringLiteral("101 - Tabela Varejo Capital"));
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").asInteger(), 3101);
        EXPECT_EQ(f.vSequencialTabelaPreco, 3101);
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        ASSERT_EQ(f.MainTable->fieldByName("NOME").asString(), QStringLiteral("Costela bovina em tiras"));
        // Setting the index in code does not emit QComboBox::activated, which Qt sends for a
        // choice made by the user. The signal is emitted by hand so that the window's handler runs
        // as it would for the clerk.
        f.cmbTabelaPreco->setCurrentIndex(1);
        emit f.cmbTabelaPreco->activated(1);
        // The new key must reach both the window's variable and the row, or the product check and
        // the saved item could use different tables.
        EXPECT_EQ(f.vSequencialTabelaPreco, 3102);
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").asInteger(), 3102);
        EXPECT_TRUE(f.MainTable->fieldByName("CODIGO_PRODUTO").isNull()) << "typed again for the new table";
        EXPECT_TRUE(f.MainTable->fieldByName("NOME").isNull());
        // The latest occurrence of table 101 blocks it.
        db.exec(
            "INSERT INTO ZELTA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
            "VALUES (3101, TRUNC(SYSDATE) - 1, 'B')");
        dialogs.expect(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"))
            .type(ui::mtWarning);
        // Goes back to table 101, whose latest occurrence is now a 'B' from yesterday. The dialog
        // was registered above, and the choice itself triggers it, before any product is typed.
        f.cmbTabelaPreco->setCurrentIndex(0);
        emit f.cmbTabelaPreco->activated(0);
        dialogs.verify();
        f.MainTable->cancel();
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    // Lifts the block again, so that reopening the existing item below tests the locked list and
    // not a blocked table.
    db.exec("DELETE FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 3101 AND SITUACAO = 'B'");
    fechaJanelas();
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_TRUE(f.pnlTabelaPreco->isVisibleTo(&f));
        EXPECT_FALSE(f.cmbTabelaPreco->isEnabled()) << "an existing item keeps its table";
    });
    // With several tables per order switched off, the panel disappears, but the window still has
    // to know the order's table, because products and prices are looked up by it.
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET MULTI_TABELA_APP_PEDIDO = 0");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.pnlTabelaPreco->isVisibleTo(&f));
        EXPECT_EQ(f.vSequencialTabelaPreco, 3101) << "the order's table";
    });
}

// The average label of an item: units in the weight (to four places, then
// halves up, at least one) for kilos, the net weight for units of a product
// sold in kilos; what was shipped wins when the item has left.
TEST_F(ItemPedidoJanelaTest, MediasDoItem) {
    // One case is an item, a product and the state of the reserved stock, with the caption and the
    // figure the window must show. `item` and `produto` are pasted into the SET list of an UPDATE.
    struct Caso {
        const char* nome;
        const char* item;    // SET of ITEM_PEDIDO 3110101
        const char* produto; // SET of PRODUTO 7002
        // 0 leaves the company without reserved stock, 1 turns it on, and 2 turns it on after the
        // product's stock rows are deleted, so that the window has to fall back to the net weight.
        int reservado;
        const char* descricao;
        const char* media;
    };
    // In kilos, 30.875 / 12.35 = 2.5 goes up to 3, 117.385 / 12.35 = 9.505 gives 10 and 3.2 /
    // 12.35 = 0.26 is lifted to 1. Shipped units weigh 296.45 / 24 = 12.352 each. The shipped 24.5
    // units show as 24, since that figure goes to the even whole instead of up.
    const Caso casos[] = {
        {"quilos, meia unidade sobe", "QUANTIDADE = 30.875, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 12.35", 0,
         "Unidade Média :", "3"},
        {"quilos", "QUANTIDADE = 117.385, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 12.35", 0,
         "Unidade Média :", "10"},
        {"quilos, menos de uma unidade", "QUANTIDADE = 3.2, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 12.35", 0,
         "Unidade Média :", "1"},
        {"unidades de produto em quilos", "QUANTIDADE = 14, TIPO_UNIDADE_MEDIDA = 'U'", "PESO_LIQUIDO = 12.35", 0,
         "Peso Médio :", "12,350"},
        {"unidades de produto em caixas", "QUANTIDADE = 14, TIPO_UNIDADE_MEDIDA = 'U'",
         "PESO_LIQUIDO = 12.35, CODIGO_UNIDADE_MEDIDA = 'CX'", 0, "Peso Médio :", "0,000"},
        {"unidades expedidas",
         "QUANTIDADE = 24, TIPO_UNIDADE_MEDIDA = 'U', EXPEDIDO = 1, QUANTIDADE_PESO = 296.45, "
         "QUANTIDADE_EXPEDIDO = 24",
         "PESO_LIQUIDO = 12.35", 0, "Peso Médio :", "12,352"},
        {"quilos expedidos, meia unidade ao par",
         "QUANTIDADE = 300, TIPO_UNIDADE_MEDIDA = 'P', EXPEDIDO = 1, "
         "QUANTIDADE_PESO = 296.45, QUANTIDADE_EXPEDIDO = 24.5",
         "PESO_LIQUIDO = 12.35", 0, "Unidade Média :", "24"},
        // 145 units and 195.89 kg in the cold store: 1.351 kg each.
        {"estoque reservado", "QUANTIDADE = 14, TIPO_UNIDADE_MEDIDA = 'U'", "PESO_LIQUIDO = 12.35", 1,
         "Peso Médio :", "1,351"},
        {"estoque reservado sem saldo", "QUANTIDADE = 14, TIPO_UNIDADE_MEDIDA = 'U'", "PESO_LIQUIDO = 12.35", 2,
         "Peso Médio :", "12,350"},
        // A product of 2,5 kg each: 10 kg are 4 units, 11,25 kg 4,5 that go up to 5, 1 kg never less than one.
        {"2,5 kg, 10 kg", "QUANTIDADE = 10, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 2.5", 0, "Unidade Média :", "4"},
        {"2,5 kg, 11,25 kg", "QUANTIDADE = 11.25, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 2.5", 0,
         "Unidade Média :", "5"},
        {"2,5 kg, 1 kg", "QUANTIDADE = 1, TIPO_UNIDADE_MEDIDA = 'P'", "PESO_LIQUIDO = 2.5", 0, "Unidade Média :", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the shipped columns back first. Two of the cases set them, and what was shipped
        // takes precedence over the quantity, so a leftover would change the cases that follow.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_PESO = NULL, "
                           "QUANTIDADE_EXPEDIDO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                    .arg(QString::fromLatin1(c.item)));
        // 'KG' stands before the case's own assignments, so the case that names the unit again
        // replaces it: when a column appears twice in a SET list, SQLite keeps the rightmost
        // value.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', %1 "
                               " WHERE SEQUENCIAL_PRODUTO = 7002")
                    .arg(QString::fromLatin1(c.produto)));
        // Both 1 and 2 turn the parameter on; they differ only in whether the stock rows exist.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_ESTOQUE_RESERVADO = %1 WHERE CODIGO_EMPRESA = 10")
                .arg(c.reservado == 0 ? 0 : 1));
        // The deleted stock rows are not put back, so a case that needs them has to come before
        // the one with 2. The cases after it run with the parameter off.
        if (c.reservado == 2) db.exec("DELETE FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_PRODUTO = 7002");
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            EXPECT_EQ(f.lbDescMedia->text(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(f.lbMedia->text(), QString::fromUtf8(c.media));
        });
    }
}

// The commercial stock of the product in the company's default warehouse:
// an existing item shipped by reader shows it, by the stock routine the
// company runs; a new item shows it once its product is typed, and again
// after a refused save.
TEST_F(ItemPedidoJanelaTest, EstoqueComercialDoProduto) {
    // 'L' is an item shipped by reader, which is the one that shows the stock; 'B', set further
    // down, is shipped by hand and shows none.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    // The company can run either of two stock routines. Both must give the same figures for the
    // same stock, so the expectations are not split by version.
    for (const int versao : {1, 2}) {
        SCOPED_TRACE(versao);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VERSAO_ESTOQUE_COMERCIAL = %1").arg(versao));
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // The stock is read for the company's default warehouse, so the window has to have
            // found that warehouse before the figures can be right.
            EXPECT_EQ(f.Codigo_Almoxarifado, 5701);
            ASSERT_TRUE(f.gbEstoqueVirtual->isVisibleTo(&f));
            EXPECT_EQ(f.lblVolumesEstoque->text(), QStringLiteral("145,000"));
            EXPECT_EQ(f.lblQuantidadeEstoque->text(), QStringLiteral("195,890 KG"));
        });
    }
    // The same item and the same stock, changed only in how it ships, so the hidden panel below
    // can have no other cause.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.gbEstoqueVirtual->isVisibleTo(&f)) << "an item shipped by hand";
    });

    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        ASSERT_TRUE(f.gbEstoqueVirtual->isVisibleTo(&f));
        // The panel is visible from the start on a new item, but without a product there is
        // nothing to count, so the figure is empty and not zero.
        EXPECT_EQ(f.lblVolumesEstoque->text(), QString());
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        // Leaving the code fills the stock, before a quantity is typed. The figures are the
        // starting point for the subtraction after the refused save.
        EXPECT_EQ(f.lblVolumesEstoque->text(), QStringLiteral("64,000"));
        EXPECT_EQ(f.lblQuantidadeEstoque->text(), QStringLiteral("790,620 KG"));
        // Another clerk ships 7 boxes meanwhile; the refused save shows what is left.
        db.exec(
            "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, "
            "CODIGO_ALMOXARIFADO, OPERACAO, QUANTIDADE, PESO) VALUES (5700009, 7003, 5701, 'S', 7, 86.45)");
        // The price stays empty on purpose: the save is refused for it, and that refusal is what
        // has to read the stock again.
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("12,5"));
        dialogs.expect(QStringLiteral("O item está com o valor unitário zerado. Verifique!"));
        ui::performClick(f.B_Novo);
        // 64 - 7 = 57 boxes and 790,620 - 86,450 = 704,170 kg. Had the window kept the figures
        // from when the product was typed, it would still show 64.
        EXPECT_EQ(f.lblVolumesEstoque->text(), QStringLiteral("57,000"));
        EXPECT_EQ(f.lblQuantidadeEstoque->text(), QStringLiteral("704,170 KG"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_estoque.png")));
        // The refused item is still being inserted, so it is cancelled before leaving and does not
        // reach the database.
        f.MainTable->cancel();
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
}

// An export category shows the export tab; for indirect export the notes
// referenced must add up to the item's quantity before it is saved, and the
// item leaves by hand. A company that keeps export data elsewhere never sees it.
TEST_F(ItemPedidoJanelaTest, ExportacaoIndiretaSomaAQuantidade) {
    // Order 4101 belongs to this category. 'EXP' brings the export tab, and the indirect-export
    // flag adds the referenced notes and the rule about their sum.
    db.exec(
        "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101");
    // The item starts as shipped by reader, so the 'B' found in the row below can only come from
    // the window, which sends indirect export out by hand.
    db.exec(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 119.875, MODO_EMBARQUE = 'L' "
        " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    // The two notes hold 70.125 and 49.5, together 119.625: 0.25 short of the item's 119.875.
    db.exec(
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
        "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 3110101, 70.125, '240018862301')");
    db.exec(
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
        "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (2, 3110101, 49.5, '240018862302')");
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        ASSERT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabExportacao)));
        // Asked relative to the tab page and not to the window: the page of a tab that is not
        // current is hidden, so a check up to the window would say no even when the group is shown
        // on its page.
        EXPECT_TRUE(f.gbNotaReferenciada->isVisibleTo(f.TabExportacao));
        EXPECT_EQ(f.Q_ItemPedidoExportacao.recordCount(), 2);
        // The shipping mode is set to 'B' and locked as soon as the window opens, before anything
        // is saved.
        EXPECT_FALSE(f.rgFormaExpedicao->isEnabled());
        EXPECT_EQ(f.MainTable->fieldByName("MODO_EMBARQUE").asString(), QStringLiteral("B"));
        dialogs
            .expect(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está menor "
                                   "que a quantidade do item do Pedido! Quantidade exportada:119,625, Quantidade do "
                                   "pedido:119,875.  Por Favor verifique!"))
            .type(ui::mtError);
        // Both totals appear in the message, 119,625 against 119,875, so this also checks how the
        // sum is formed.
        ui::performClick(f.B_Grava);
        dialogs.verify();
        EXPECT_TRUE(f.isVisible()) << "the notes do not add up";
        // Changed in the database while the window stays open: 70.125 + 49.75 = 119.875. The
        // second save can only pass if the rule reads the notes again instead of using the rows
        // loaded when the window opened.
        db.exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 49.75 "
            " WHERE ID_ITEM_PEDIDO_EXPORTACAO = 2");
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    // The mode that the window forced has to be stored with the item, not just displayed.
    EXPECT_EQ(render(db.rows("SELECT MODO_EMBARQUE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
              QStringLiteral("B"));
    fechaJanelas();
    // The category is still one of indirect export, so it is this setting alone that hides the
    // tab.
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_EXPORTACAO = 1");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabExportacao)));
    });
}

// A typed product must be priced by the item's table (for the order's
// condition on tables priced by condition), belong to a line released to the
// agent and not be blocked by its material's latest record; an accepted one
// brings its name, unit, shipping mode and the agent's discount right.
TEST_F(ItemPedidoJanelaTest, ProdutoDigitadoPelasRegras) {
    // `codigo` is typed as the product code of a new item; the other fields say how the rules are
    // prepared and what must come of it.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* codigo;
        // Compared with the dialog that appears when the code is left. An accepted product must
        // bring no dialog at all.
        const char* mensagem;  // "" when accepted
        const char* resultado; // CODIGO_PRODUTO|NOME|UNIDADE|MODO_EMBARQUE|mode enabled|discount enabled
    };
    // The cases build on each other: table 3101 becomes priced by condition in the second, keeps
    // that in the third and changes to 'CA' in the fourth. A refused product leaves the values of
    // an empty new item, "||P|B|1|1". The blocked material is the exception: it is reported, but
    // its code and name stay in the row.
    const Caso casos[] = {
        {"fora da tabela", "", "99999", "Este produto não pertence à tabela de preço selecionada ! ", "||P|B|1|1"},
        {"tabela por condição sem a do pedido",
         "UPDATE ZELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO' WHERE SEQUENCIAL_TABELA_PRECO = 3101;"
         "UPDATE ZELTA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3101 WHERE SEQUENCIAL_TABELA_PRECO = 3101;"
         "UPDATE ZELTA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3102 "
         " WHERE SEQUENCIAL_TABELA_PRECO = 3101 AND SEQUENCIAL_PRODUTO = 7003",
         "20045", "Este produto não pertence à tabela de preço selecionada ! ", "||P|B|1|1"},
        {"tabela por condição com a do pedido",
         "UPDATE ZELTA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3101 WHERE SEQUENCIAL_TABELA_PRECO = 3101",
         "20045", "", "20045|Costela bovina em tiras|P|L|1|1"},
        {"linha fechada ao agente",
         "UPDATE ZELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 3101", "10010",
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
         "cadastro "
         "do agente.",
         "||P|B|1|1"},
        {"material bloqueado pelo último registro", "", "20090",
         "Não é possível realizar esta operação com um material bloqueado", "20090|Fraldinha bovina resfriada|P|L|1|1"},
        {"material bloqueado e liberado depois", "", "20078", "", "20078|Acém bovino em cubos|U|B|1|1"},
        {"serviço sai à mão", "UPDATE ZELTA_MAT.MATERIAL SET TIPO_MATERIAL = 'S' WHERE CODIGO_MATERIAL = 57003",
         "20045", "", "20045|Costela bovina em tiras|P|B|0|1"},
    };
    const QString linha =
        db.value("SELECT SEQUENCIAL_LINHA FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7002").toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty `preparo` gives no parts and runs nothing. As the text is cut at every
        // semicolon, the statements must not contain one inside a literal.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.exec(sql);
        novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // Registered before Tab, because the dialog opens while the focus is leaving the code.
            if (*c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
            typeInto(f, QStringLiteral("Codigo_Produto"), QString::fromLatin1(c.codigo));
            pressKey(f, Qt::Key_Tab);
            // Checked before the row is compared, so a wrong or absent message is reported by
            // itself and not as a strange set of values.
            dialogs.verify();
            db::Query& i = *f.MainTable;
            // Six values joined into one text let a single comparison cover the row and the two
            // controls. QString::number turns the enabled flags into 1 or 0: a service, for
            // instance, ends in "B|0|1", shipped by hand with the mode locked.
            EXPECT_EQ(QStringList({i.fieldByName("CODIGO_PRODUTO").asString(), i.fieldByName("NOME").asString(),
                                   i.fieldByName("UNIDADE").asString(), i.fieldByName("MODO_EMBARQUE").asString(),
                                   QString::number(f.rgFormaExpedicao->isEnabled()),
                                   QString::number(f.edtDesconto->isEnabled())})
                          .join(QLatin1Char('|')),
                      QString::fromUtf8(c.resultado));
        });
    }
}

// On an order that returns goods, the search offers (and the exit accepts)
// only the products of the return note; the search finds by the agent's lines
// and the item's table and fills the product it chose.
TEST_F(ItemPedidoJanelaTest, PesquisaDeProdutosPelaNotaDeDevolucao) {
    // Filled by the search script and read by the tests around it. It is cleared on each search,
    // so the second list does not carry products of the first.
    QStringList oferecidos;
    const auto pesquisa = [&](TF_DigitacaoPedidoDetalheProduto& f) {
        oferecidos.clear();
        // The search dialog is recognised by its object name, which is also what makes the cast
        // below valid: the dialog with this name is a TF_PesquisaGlobal5.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("bovin"));
            click(d, QStringLiteral("B_Localiza"));
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidos << p.Query.fieldByName("Código").asString();
            // Reading the list leaves the query past its last row. B_OK takes the current row, so
            // it goes back to the first, which decides the product the item receives.
            p.Query.first();
            // The button is pressed only while the dialog is still open, since it may already have
            // closed itself.
            if (d.isVisible()) click(d, QStringLiteral("B_OK"));
        });
        // The script above has to be registered by now, because the click returns only when the
        // search is over.
        ui::performClick(f.btnProduto);
    };
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        pesquisa(f);
        EXPECT_EQ(oferecidos.join(QLatin1Char('|')), QStringLiteral("20078|20045|20090|20031"))
            << "the bone-in cut's line is closed to the agent";
        // The first row offered was 20078, and its name in the item shows that the choice went
        // through the same filling as a typed code.
        EXPECT_EQ(f.MainTable->fieldByName("NOME").asString(), QStringLiteral("Acém bovino em cubos"));
    });
    db.exec(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE) "
        "VALUES (570001, 10, 88123, '1')");
    // The return note holds one material, 57002, which is that of product 20031. The order is tied
    // to the note just below, and the second search must then offer that product alone.
    db.exec(
        "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (5700011, 570001, 57002, 37.25)");
    db.exec("UPDATE ZELTA_VEN.PEDIDO SET NOTA_DEVOLUCAO = 570001 WHERE SEQUENCIAL_PEDIDO = 31101");
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        pesquisa(f);
        EXPECT_EQ(oferecidos.join(QLatin1Char('|')), QStringLiteral("20031"));
        dialogs.expect(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "));
        // The search window has been in front, so the item window is made active again before
        // typing. Otherwise the code would not get the focus, and leaving it would not run the
        // check.
        showActive(f);
        f.Codigo_Produto->setFocus();
        // 20045 is priced by the item's table and was offered by the first search. It is refused
        // here only because the return note does not contain it, although the message speaks of
        // the table.
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
    });
}

// A customer who references his own product codes gets, for a product he
// bought before, the code of his latest other order.
TEST_F(ItemPedidoJanelaTest, CodigoDoProdutoNoClienteVemDoPedidoAnterior) {
    // The code is stored on an item of another order. The lookup must find it there, since nothing
    // in order 4101 carries it.
    db.exec(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET CODIGO_PRODUTO_CLIENTE = 'CST-7731' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110402");
    // The flag is set on the order window before "Adicionar", because the item window reads it on
    // opening to decide whether the customer's panel is shown.
    novoItem([](TF_DigitacaoPedidoDetalhe& j) { j.vExigeInfPedidoCompraXML = true; },
             [&](TF_DigitacaoPedidoDetalheProduto& f) {
                 EXPECT_TRUE(f.pnlItemCliente->isVisibleTo(&f));
                 typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
                 pressKey(f, Qt::Key_Tab);
                 EXPECT_EQ(f.MainTable->fieldByName("CODIGO_PRODUTO_CLIENTE").asString(), QStringLiteral("CST-7731"));
                 typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20031"));
                 // The first product left its customer code in the row. It is cleared after typing
                 // the new product and before Tab, so a value found afterwards could come only
                 // from a lookup for 20031.
                 f.MainTable->fieldByName("CODIGO_PRODUTO_CLIENTE").clear();
                 pressKey(f, Qt::Key_Tab);
                 EXPECT_TRUE(f.MainTable->fieldByName("CODIGO_PRODUTO_CLIENTE").isNull()) << "never bought";
             });
}

// The unit price a typed product gets on a table that does not let the clerk
// type it: released before agreement, agreement before promotion, promotion
// before the band's minimum, the minimum before the table's price; each at
// four places, with where it came from.
TEST_F(ItemPedidoJanelaTest, PrecoDoProdutoPelaPrecedencia) {
    // A table type that does not let the price be changed. It makes the window fill the price
    // itself, which is what this test needs to see.
    db.exec(
        "INSERT INTO ZELTA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) "
        "VALUES (1, 'Fechada', 0)");
    db.exec("UPDATE ZELTA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 3101");
    // `preco` uses a decimal point and is parsed as a Decimal; `origem` is the text beside the
    // price, empty when the price is simply that of the table or of the band.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* preco;
        const char* origem;
    };
    // Each case adds a source that outranks those before it, and the rows stay. The band's 27.9876
    // therefore remains the "Valor Tabela" named beside the promotion, the agreement and the
    // release. Ending the promotion brings the price back to 27.9876, not to the table's 28.43.
    const Caso casos[] = {
        {"tabela", "", "28.43", ""},
        {"mínimo da faixa",
         "INSERT INTO ZELTA_VEN.ITEM_PRECO_FAIXA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, QUANTIDADE_INICIAL, "
         "PRECO_MINIMO) VALUES (3101, 7003, 0, 27.9876)",
         "27.9876", ""},
        {"promoção", "UPDATE ZELTA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 26.9 WHERE SEQUENCIAL_TABELA_PRECO = 3101",
         "26.9", "(*Preço Promocional*) - Valor Tabela: 27,9876"},
        {"promoção vencida",
         "UPDATE ZELTA_VEN.ITEM_PRECO SET DATA_FINAL_PROMOCAO = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_TABELA_PRECO = "
         "3101",
         "27.9876", ""},
        {"acordo comercial",
         "INSERT INTO ZELTA_VEN.ACORDO_COMERCIAL_PRECO (ID_ACORDO_COMERCIAL_PRECO, CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, "
         "PRECO, DATA_INICIAL) VALUES (1, 2001, 7003, 26.55, TRUNC(SYSDATE) - 10)",
         "26.55", "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 27,9876"},
        {"preço liberado",
         "INSERT INTO ZELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
         "DATA_VENCIMENTO) VALUES (1, 10, 2001, 3101, 3101, 7003, 28.43, 25.1234, TRUNC(SYSDATE))",
         "25.1234", "(*Preço Liberado*) - Valor Tabela: 27,9876"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // Checks that the table type reached the window. If the clerk could type the price,
            // the field would stay empty and the comparison below would fail for another reason.
            EXPECT_FALSE(f.AlteraPreco);
            typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
            pressKey(f, Qt::Key_Tab);
            // Compared as decimals and not as text, so 26.9 equals a value held with four places.
            EXPECT_EQ(f.MainTable->fieldByName("VALOR_UNITARIO").asDecimal(),
                      core::Decimal::parse(QString::fromLatin1(c.preco)));
            EXPECT_EQ(f.lb_descricao_preco->text(), QString::fromUtf8(c.origem));
        });
    }
    // A table that lets the clerk type the price leaves it to him.
    db.exec("UPDATE ZELTA_VEN.TIPO_TABELA SET PERMITIR_ALTERAR_PRECO = 1");
    // The released price, the agreement and the band are still stored from the cases above. The
    // empty price shows that none of them is filled in once the clerk may type it.
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_TRUE(f.AlteraPreco);
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        EXPECT_TRUE(f.MainTable->fieldByName("VALOR_UNITARIO").isNull());
    });
}

// The item's total in cents, ties to the even cent; less the discount; a
// per-kilo price of a product sold in units goes by its average weight.
TEST_F(ItemPedidoJanelaTest, TotalDoItemAoCentavoPar) {
    // The quantity, price and discount are written with a comma, as the clerk would, while `total`
    // uses a point.
    struct Caso {
        const char* nome;
        const char* unidade;
        const char* quantidade;
        const char* unitario;
        const char* desconto;
        const char* total;
    };
    // 2.5 x 4.05 = 10.125 falls to the even cent 10.12, and 2.5 x 4.15 = 10.375 rises to 10.38;
    // rounding halves up would give 10.13 for the first. The discount is a percentage: 10 taken
    // from 300 leaves 270, not 290.
    const Caso casos[] = {
        {"meio centavo desce ao par", "P", "2,5", "4,05", "0", "10.12"},
        {"meio centavo sobe ao par", "P", "2,5", "4,15", "0", "10.38"},
        {"desconto", "P", "300", "1", "10", "270"},
        {"preço por quilo vendido em unidades", "U", "3", "7,29", "0", "270.09"}, // 3 x 7.29 x 12.35 = 270.0945
    };
    // The net weight of product 7003 turns units into kilos in the last case. The other cases are
    // already in kilos and are not touched by it.
    db.exec("UPDATE ZELTA_VEN.PRODUTO SET PESO_LIQUIDO = 12.35 WHERE SEQUENCIAL_PRODUTO = 7003");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
            pressKey(f, Qt::Key_Tab);
            // The values go straight into the row after the product has been accepted, and
            // Valor_Total is called by hand. Leaving the price edit would save the item and go on
            // to the next one.
            f.MainTable->fieldByName("UNIDADE").setAsString(QString::fromLatin1(c.unidade));
            f.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::strToDecimal(QString::fromLatin1(c.quantidade)));
            f.MainTable->fieldByName("VALOR_UNITARIO")
                .setAsDecimal(core::strToDecimal(QString::fromLatin1(c.unitario)));
            f.MainTable->fieldByName("DESCONTO").setAsDecimal(core::strToDecimal(QString::fromLatin1(c.desconto)));
            // Works on the current row and writes the result into its VALOR_TOTAL, so the four
            // fields must be set before the call.
            f.Valor_Total();
            EXPECT_EQ(f.MainTable->fieldByName("VALOR_TOTAL").asDecimal(),
                      core::Decimal::parse(QString::fromLatin1(c.total)));
        });
    }
}

// With commissions open to change, a typed product brings its standard
// commission; changing an existing item's commission is held against that
// standard one, by the user's mode: 0 may not lower it, 1 may not raise it.
TEST_F(ItemPedidoJanelaTest, ComissaoPeloModoDoUsuario) {
    // The company has to open commissions to change and the user has to be allowed to see them.
    // The right is granted only further down, so that the first new item shows the panel hidden.
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1 WHERE CODIGO_EMPRESA = 10");
    db.exec("UPDATE ZELTA_VEN.ITEM_PRECO SET COMISSAO = 2.75 WHERE SEQUENCIAL_TABELA_PRECO = 3101");
    // The item's own 3.1 differs from the table's 2.75 on purpose. The rules compare with the
    // standard 2.75, and with equal values a comparison with the wrong one would go unnoticed.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET COMISSAO = 3.1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.pnlComissao->isVisibleTo(&f)) << "the user may not see commissions yet";
    });
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1 WHERE USERNAME = 'OPERADOR'");
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20031"));
        pressKey(f, Qt::Key_Tab);
        EXPECT_TRUE(f.pnlComissao->isVisibleTo(&f));
        // A new item gets the commission of its price row as soon as the product is accepted.
        EXPECT_EQ(f.MainTable->fieldByName("COMISSAO").asDecimal(), core::Decimal::parse(QStringLiteral("2.75")));
    });
    struct Caso {
        int modo;
        const char* comissao;
        const char* recusa; // "" when stored
    };
    // Against 2.75, mode 0 refuses 2,5 but takes 2,9, even though that is below the item's present
    // 3.1. Mode 1 refuses 3,05, which is above 2.75 although it lowers 3.1, and takes 2,6. Mode 2
    // has no bound, so 0,5 is stored.
    const Caso casos[] = {
        {0, "2,5", "Usuário não possui permissão para reduzir o percentual de comissão!"},
        {0, "2,9", ""},
        {1, "3,05", "Usuário não possui permissão para aumentar o percentual de comissão!"},
        {1, "2,6", ""},
        {2, "0,5", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.comissao) + " modo " + std::to_string(c.modo));
        // The mode is written before the windows open, because the item window reads the user's
        // rights on opening.
        db.exec(
            QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = %1 WHERE USERNAME = 'OPERADOR'")
                .arg(c.modo));
        // The accepted cases store a new commission, so each case starts from 3.1 again.
        db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET COMISSAO = 3.1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            // The value the change is measured against is the standard commission of the product,
            // not the 3.1 the item holds.
            EXPECT_EQ(f.OldComissao, core::Decimal::parse(QStringLiteral("2.75"))) << "read when the item opens";
            typeInto(f, QStringLiteral("edtComissao"), QString::fromLatin1(c.comissao));
            if (*c.recusa) {
                // Nothing is stored after a refusal, but the row is still in edit. It has to be
                // cancelled before the window can be left without saving.
                dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtInformation);
                ui::performClick(f.B_Grava);
                dialogs.verify();
                f.MainTable->cancel();
                ui::performClick(f.B_Sair);
            } else {
                ui::performClick(f.B_Grava);
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        // The refused cases keep 3.1 and the others hold what was typed. Both sides are decimals,
        // so the comma typed and the point stored do not matter.
        EXPECT_EQ(core::Decimal::fromVariant(
                      db.value("SELECT COMISSAO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
                  *c.recusa ? core::Decimal::parse(QStringLiteral("3.1"))
                            : core::strToDecimal(QString::fromLatin1(c.comissao)));
        fechaJanelas();
    }
}

// A new item typed in full (product, quantity, price) and saved from the window.
static void digitaItem(TF_DigitacaoPedidoDetalheProduto& f, const char* quantidade, const char* preco) {
    // The product is fixed at 20045, whose key is 7003. It stops with the price still focused and
    // saves nothing by itself: the caller decides between "Grava" and leaving the price. The
    // window must be active and on an empty new item.
    typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
    pressKey(f, Qt::Key_Tab);
    typeInto(f, QStringLiteral("edtQuantidade"), QString::fromLatin1(quantidade));
    typeInto(f, QStringLiteral("edtValorUnitario"), QString::fromLatin1(preco));
}

// An item stores its own price table only when it differs from the order's.
TEST_F(ItemPedidoJanelaTest, ItemGuardaTabelaPropriaSoQuandoDiferente) {
    // 0 keeps the order's table and 1 takes the second one in the list.
    for (const int escolha : {0, 1}) {
        SCOPED_TRACE(escolha);
        // Removes the item saved by the pass before, so the query at the end of each pass returns
        // one row.
        db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 7003 AND SEQUENCIAL_PEDIDO = 31101");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            if (escolha == 1) {
                // The table is chosen before the product because taking another table clears the
                // product. The signal is emitted by hand since setting the index alone does not
                // count as a choice by the user; the focus then returns to the code for typing.
                f.cmbTabelaPreco->setCurrentIndex(1);
                emit f.cmbTabelaPreco->activated(1);
                f.Codigo_Produto->setFocus();
            }
            digitaItem(f, "41,375", "27,61");
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Adiciona);
        runner.verify();
        dialogs.verify();
        // NVL shows a null table as 0. The item saved on the order's own table must store null,
        // while the other one stores 3102.
        EXPECT_EQ(render(db.rows("SELECT NVL(SEQUENCIAL_TABELA_PRECO, 0), QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO "
                                 " WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7003")),
                  escolha == 0 ? QStringLiteral("0|41.375") : QStringLiteral("3102|41.375"));
        fechaJanelas();
    }
}

// With a limit of 10 items per order the eleventh is refused; changing one of
// the ten is not. A company of country 5860 printing 20 items per invoice
// refuses the 21st item, and counts an item being changed once.
TEST_F(ItemPedidoJanelaTest, LimitesDeItensDoPedido) {
    // `itens` is the number of items that reaches the limit exactly, so the next one is refused.
    struct Caso {
        const char* nome;
        const char* configuracao;
        int itens;
        const char* recusa;
    };
    // The second case turns the first limit off by setting it to 0, since both settings are on the
    // same configuration row and the earlier value would otherwise still apply.
    const Caso casos[] = {
        {"limite do pedido", "LIMITE_ITENS_PEDIDO = 10, TOTAL_ITENS_NOTA = NULL", 10,
         "Quantidade de itens maior que a quantidade permitida."},
        {"itens por nota de 5860", "LIMITE_ITENS_PEDIDO = 0, TOTAL_ITENS_NOTA = 20, CODIGO_PAIS_EMPRESA = 5860", 20,
         "Este pedido excedeu o total de 20 itens! Por favor, gere um novo pedido! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET %1").arg(QString::fromLatin1(c.configuracao)));
        // The order is brought down to one known item and then filled up, so the count does not
        // depend on the demo data or on the case before.
        db.exec(
            "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_ITEM_PEDIDO <> 3110101");
        // Starts at 2 because item 3110101 is the first. The keys continue from it, 3110102 and so
        // on, up to the limit.
        for (int i = 2; i <= c.itens; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                   "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
                                   "VALUES (%1, 31101, 7002, 3.125, 56.37, 'P', 0)")
                        .arg(3110100 + i));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            digitaItem(f, "12,5", "27,61");
            dialogs.expect(QString::fromUtf8(c.recusa));
            ui::performClick(f.B_Grava);
            dialogs.verify();
            // The refusal must keep the clerk on the typed item, still being inserted, instead of
            // discarding it.
            EXPECT_EQ(f.MainTable->state(), db::State::Insert) << "the refused item stays on screen";
            f.MainTable->cancel();
            ui::performClick(f.B_Sair);
        });
        ui::performClick(j.B_Adiciona);
        runner.verify();
        // The same order window is used again, now standing at the limit. The list is put on the
        // existing item, since B_Altera opens the current row.
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("121,875"));
            // Changing an item of a full order must pass without a dialog. It would be refused if
            // the item were counted both as stored and as being saved.
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(
            render(db.rows("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
            QStringLiteral("121.875"));
        // The number of items is unchanged: the refused one was not written and the change did not
        // add a row.
        EXPECT_EQ(itens(31101), c.itens);
        fechaJanelas();
    }
}

// Goods already picked by batch fix how the item ships until the picking is reversed.
TEST_F(ItemPedidoJanelaTest, FormaDeExpedicaoPresaAoLote) {
    // The pass with a batch comes first and the other clears the batch rows, so the same change is
    // refused once and accepted once.
    for (const bool lote : {true, false}) {
        SCOPED_TRACE(lote ? "com lote" : "sem lote");
        // The accepted pass stores 'L' and the refused one must leave 'B'; starting both from 'B'
        // makes the two results distinguishable.
        db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE");
        if (lote)
            db.exec(
                "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO) "
                "VALUES (1, 3110101, 'L2231', 18.735)");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            // Written to the field because the radio group is disabled on an existing item. The
            // rule under test belongs to the save, which looks at the row.
            f.MainTable->fieldByName("MODO_EMBARQUE").setAsString(QStringLiteral("L"));
            if (lote) {
                // A second window inside the first one's script. It is registered just before the
                // save that opens it and closed by its own script, after which the save attempt
                // ends.
                runner.expectForm<TF_Erro>([](TF_Erro& e) {
                    EXPECT_TRUE(e.Memo1->toPlainText().contains(QStringLiteral(
                        "Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a \"Forma de "
                        "Expedição\"!")));
                    e.close();
                });
                // The refusal may leave the click as an exception. It is swallowed, because the
                // error window's text and the stored mode checked below decide the test.
                try {
                    ui::performClick(f.B_Grava);
                } catch (const std::exception&) {
                }
                f.MainTable->cancel();
                ui::performClick(f.B_Sair);
            } else {
                ui::performClick(f.B_Grava);
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        // Read from the database, where 'B' means the refused change left no trace and 'L' that
        // the change went through once no batch was left.
        EXPECT_EQ(
            render(db.rows("SELECT MODO_EMBARQUE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
            lote ? QStringLiteral("B") : QStringLiteral("L"));
        fechaJanelas();
    }
}

// The price rules of a changed item, by the company's mode: below the table
// allowed (A), the released or agreed price as the minimum on orders that add
// the condition's discount (B, compared after cutting to four places), the
// table's minimum (C); a product the table does not sell is refused.
TEST_F(ItemPedidoJanelaTest, RegrasDePrecoPorModo) {
    // `acrescer` marks an order that adds the condition's discount, which is what makes the
    // released price the minimum. `gravado` is the stored price together with its reference value.
    struct Caso {
        const char* nome;
        const char* preparo;
        int acrescer;
        const char* preco;
        const char* recusa;  // "" when stored
        const char* gravado; // VALOR_UNITARIO|VALOR_UNITARIO_TABELA
    };
    // In B, 10,00004 is cut to 10,0000 and falls below 10,0001, while 10,00019 is cut to 10,0001
    // and is just enough. In C, 56,3699 is one ten-thousandth too low. Settings and rows stay for
    // the later cases, so the table check turned on for C is still on when A allows 41,2875.
    const Caso casos[] = {
        {"B: liberado 10,0001 recusa 10,00004",
         "INSERT INTO ZELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_TABELA_PRECO, "
         "SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (9, 10, 2001, 3101, 7002, 10.0001, "
         "TRUNC(SYSDATE))",
         1, "10,00004", "Valor unitário não pode ser menor que 10,0001 !", "54.9|54.9"},
        {"B: liberado 10,0001 aceita 10,00019", "", 1, "10,00019", "", "10.0001|54.9"},
        {"C: mínimo da tabela recusa", "UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = 1", 0, "56,3699",
         "Valor unitário não pode ser menor que 56,3700 !", "54.9|54.9"},
        {"C: mínimo da tabela aceita e guarda a referência", "", 0, "56,37", "", "56.37|56.37"},
        {"A: abaixo da tabela permitido",
         "UPDATE ZELTA_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 1 WHERE CODIGO_EMPRESA = 10", 0, "41,2875", "",
         "41.2875|56.37"},
        {"produto não liberado na tabela",
         "UPDATE ZELTA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0 WHERE SEQUENCIAL_TABELA_PRECO = 3101 AND "
         "SEQUENCIAL_PRODUTO = 7002",
         0, "57,1", "Este produto não está liberado na tabela de preço ! ", "54.9|54.9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Takes this release out, so that it cannot decide the minimum. The first case brings its
        // own with the price 10.0001.
        db.exec("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 5701");
        // The accepted cases change both values, so the item goes back to 54.9 for each case. A
        // refused case must then still read "54.9|54.9".
        db.exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 54.9, VALOR_UNITARIO_TABELA = 54.9 "
            " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        // Set on the order's row in memory, which the item window reads. It has to be done after
        // mostra, which loads the row, and before the item opens.
        j.MainTable->fieldByName("CONDICAO_DESCONTO_ACRESCER").setValue(c.acrescer);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            typeInto(f, QStringLiteral("edtValorUnitario"), QString::fromLatin1(c.preco));
            if (*c.recusa) {
                // All refusals of this group are warnings that leave the window open, so each one
                // is followed by a cancel before leaving.
                dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtWarning);
                ui::performClick(f.B_Grava);
                dialogs.verify();
                EXPECT_TRUE(f.isVisible());
                f.MainTable->cancel();
                ui::performClick(f.B_Sair);
            } else {
                ui::performClick(f.B_Grava);
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        // The second column is the reference. B leaves it at 54.9, whereas C and A write the
        // table's 56.37 even when the price itself is lower.
        EXPECT_EQ(render(db.rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA FROM ZELTA_VEN.ITEM_PEDIDO "
                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
                  QString::fromLatin1(c.gravado));
        fechaJanelas();
    }
}

// The price row's maximum, on a changed item of a company that checks its
// tables: above it the item is refused, or only warned of when the order's
// category sends it for approval; at it the item keeps the table's minimum and
// the band's negotiated minimum weight. An agent paid on the composition of
// the price keeps the table's value as the reference: its own unit value for
// the order's condition when the company asks for it, else the table's
// minimum; the others keep what the mode wrote (nothing on orders that add
// the condition's discount).
TEST_F(ItemPedidoJanelaTest, PrecoMaximoEValoresDeReferencia) {
    // Turns the price table check on for the whole test, and below it one release is taken out so
    // that no released price interferes.
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = 1");
    db.exec("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 5701");
    // The agent starts with a commission type that is not paid on the composition of the price.
    // One of the later cases changes COMPOSICAO on this same type, so the agent's own row does not
    // have to change.
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
        "VALUES (5701, 'Composição do preço', 'R')");
    db.exec(
        "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_TIPO_COMISSAO) "
        "VALUES (3101, 'Paulo Sérgio', 5701)");
    // `aviso` and `recusa` are separate because a price above the maximum brings a warning in
    // either outcome; only `recusa` says whether the item is kept out.
    struct Caso {
        const char* nome;
        const char* preparo;
        int acrescer;
        const char* aprovacao; // the order category's NECESSITA_APROVACAO
        const char* preco;
        const char* aviso; // "" without one
        bool recusa;
        const char* gravado; // VALOR_UNITARIO|VALOR_UNITARIO_TABELA|VALOR_UNITARIO_MINIMO|PESO_MINIMO_NEGOCIADO
    };
    // The maximum is 61,4375, so 61,4376 is the smallest price above it. The category's approval
    // flag is not enough: it turns the refusal into a warning only after the third case changes
    // CALCULO_FATURAMENTO. The last three cases are in the mode that leaves the minimum and the
    // negotiated weight NULL.
    const Caso casos[] = {
        {"acima do máximo recusa", "", 0, "N", "61,4376", "O valor máximo permitido é de R$ 61,4375", true,
         "54.9|54.9|NULL|NULL"},
        {"categoria sem aprovação pelo método O também recusa", "", 0, "S", "61,4376",
         "O valor máximo permitido é de R$ 61,4375", true, "54.9|54.9|NULL|NULL"},
        {"acima do máximo vai para aprovação", "UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_O'", 0, "S",
         "61,4376", "O valor máximo permitido é de R$ 61,4375. O Pedido será enviado para Aprovação!", false,
         "61.4376|56.37|56.37|12.375"},
        {"no máximo guarda as referências", "", 0, "N", "61,4375", "", false, "61.4375|56.37|56.37|12.375"},
        {"acrescer: sem composição nada de tabela", "", 1, "N", "58,1937", "", false, "58.1937|54.9|NULL|NULL"},
        {"acrescer: composição guarda o mínimo da tabela",
         "UPDATE ZELTA_FIN.TIPO_COMISSAO SET COMPOSICAO = 'O' WHERE ID_TIPO_COMISSAO = 5701", 1, "N", "58,1937", "",
         false, "58.1937|56.37|NULL|NULL"},
        {"acrescer: composição pelo valor da tabela na condição do pedido",
         "UPDATE ZELTA.CONFIG_ZELTA SET VALOR_UNITARIO_TABELA_PRECO = 'T'", 1, "N", "58,1937", "", false,
         "58.1937|56.37|NULL|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases that store write up to four columns. They are all put back, otherwise a case
        // expecting NULL would find the values of an earlier one.
        db.exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 54.9, VALOR_UNITARIO_TABELA = 54.9, "
            " VALOR_UNITARIO_MINIMO = NULL, PESO_MINIMO_NEGOCIADO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        // Both flags belong to the order's row that the window already loaded. They are set in
        // memory for this case and vanish when the windows are closed.
        j.MainTable->fieldByName("CONDICAO_DESCONTO_ACRESCER").setValue(c.acrescer);
        j.MainTable->fieldByName("CATG_NECESSITA_APROVACAO").setValue(QString::fromLatin1(c.aprovacao));
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            typeInto(f, QStringLiteral("edtValorUnitario"), QString::fromLatin1(c.preco));
            // Expected whether or not the item is refused. When the order goes for approval, the
            // same click shows the warning and then saves.
            if (*c.aviso) dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
            ui::performClick(f.B_Grava);
            dialogs.verify();
            // A saved item closes the window by itself, so cancelling and leaving apply to the
            // refused case alone.
            if (c.recusa) {
                EXPECT_TRUE(f.isVisible());
                f.MainTable->cancel();
                ui::performClick(f.B_Sair);
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        // Read from the table, so a refused case proves that neither the price nor the references
        // were written.
        EXPECT_EQ(render(db.rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, "
                                 " PESO_MINIMO_NEGOCIADO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
                                 "3110101")),
                  QString::fromLatin1(c.gravado));
        fechaJanelas();
    }
}

// A new item of the store network's order 4201 takes the stores of the
// order's other items, without their quantities; saving it again adds no
// second row. The order's first item gets no store at all.
TEST_F(ItemPedidoJanelaTest, ItemNovoDaRedeLevaAsLojasDoPedido) {
    // `semLojas` empties the order of stores before the new item is added. `lojas` starts with the
    // number of rows found for that item.
    struct Caso {
        const char* nome;
        bool semLojas;
        const char* lojas; // CODIGO_CLIENTE_1..3 and QUANTIDADE_1 of the new item's row
    };
    // The stores 3201 to 3203 are copied, but QUANTIDADE_1 stays NULL, since the quantities belong
    // to the item they were copied from. Without other items there is still one row, with no store
    // in it.
    const Caso casos[] = {
        {"lojas do primeiro item", false, "1|3201|3202|3203|NULL"},
        {"primeiro item da rede", true, "1|NULL|NULL|NULL|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Also removes the item that the first case saved, leaving the two demo items. The query
        // below identifies the new item as the one that is neither of these.
        if (c.semLojas) {
            db.exec("DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE");
            db.exec(
                "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 32101 "
                " AND SEQUENCIAL_ITEM_PEDIDO NOT IN (3210101, 3210102)");
        }
        TF_DigitacaoPedidoDetalhe& j = mostra(4201);
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            digitaItem(f, "37,125", "28,43");
            ui::performClick(f.B_Grava);
            // The second press must not add another distribution row; the COUNT below would then
            // be 2.
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Adiciona);
        runner.verify();
        dialogs.verify();
        // MAX serves only to combine with COUNT in one row. As the count has to be 1, each MAX is
        // simply that row's value.
        EXPECT_EQ(render(db.rows("SELECT COUNT(*), MAX(D.CODIGO_CLIENTE_1), MAX(D.CODIGO_CLIENTE_2), "
                                 " MAX(D.CODIGO_CLIENTE_3), MAX(D.QUANTIDADE_1) "
                                 " FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D, ZELTA_VEN.ITEM_PEDIDO I "
                                 " WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                                 "   AND I.SEQUENCIAL_PEDIDO = 32101 "
                                 "   AND I.SEQUENCIAL_ITEM_PEDIDO NOT IN (3210101, 3210102)")),
                  QString::fromLatin1(c.lojas));
        fechaJanelas();
    }
}

// A weighed item is priced by its units: 121,5 kg of picanha are the units
// the window's average shows, below the 100-unit band of 59,83, so 57,41 is
// above the minimum that applies; priced by its kilos it would be refused.
TEST_F(ItemPedidoJanelaTest, ItemPesadoPrecificadoPelasUnidades) {
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = 1");
    db.exec("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 5701");
    // A band that starts at 100, with a minimum of 59.83. Measured by its 121,5 kilos the item
    // would fall into it and 57,41 would be refused; measured by its units it stays under 100.
    db.exec(
        "INSERT INTO ZELTA_VEN.ITEM_PRECO_FAIXA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, QUANTIDADE_INICIAL, "
        " PRECO_MINIMO, PESO_MINIMO_NEGOCIADO) VALUES (3101, 7002, 100, 59.83, 14.5)");
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    QString media;
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("121,5"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("57,41"));
        // Read before the save, while the window and its label still exist, and kept for the
        // comparison after the window has closed.
        media = f.lbMedia->text();
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    // Ties the two halves together: the average shown to the clerk is the number of units that
    // must be below the band for the price to be accepted.
    EXPECT_LT(core::strToDecimal(media), core::Decimal(100)) << media.toStdString();
    // The stored minimum is 56.37, from the band below, and not 59.83. This proves which band was
    // used even if both would have let the item pass.
    EXPECT_EQ(render(db.rows("SELECT QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_MINIMO FROM ZELTA_VEN.ITEM_PEDIDO "
                             " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
              QStringLiteral("121.5|57.41|56.37"));
    fechaJanelas();
}

// A product without a net weight is refused when its item is saved, unless
// its material is a service.
TEST_F(ItemPedidoJanelaTest, ProdutoSemPesoLiquido) {
    // Zero stands for a product without a net weight. It holds for both passes; only the type of
    // the material changes.
    db.exec("UPDATE ZELTA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 7002");
    // 'P' is refused and 'S', a service, is saved. The refused pass runs first, so the quantity it
    // must leave is still the demo's 120.
    for (const char* tipo : {"P", "S"}) {
        SCOPED_TRACE(tipo);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET TIPO_MATERIAL = '%1' WHERE CODIGO_MATERIAL = 57002")
                    .arg(QString::fromLatin1(tipo)));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        const bool servico = *tipo == 'S';
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("118,375"));
            // For a service no dialog is expected, so a warning there would fail the test just as
            // its absence does for the other type.
            if (!servico) dialogs.expect(QStringLiteral("Produto sem Peso Líquido Cadastrado!")).type(ui::mtWarning);
            ui::performClick(f.B_Grava);
            dialogs.verify();
            if (!servico) {
                f.MainTable->cancel();
                ui::performClick(f.B_Sair);
            }
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        // 118.375 is stored for the service alone; the refused item keeps 120.
        EXPECT_EQ(
            db.value("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101").toString(),
            servico ? QStringLiteral("118.375") : QStringLiteral("120"));
        fechaJanelas();
    }
}

// A company that cuts orders automatically tells the clerk when an item
// shipped by reader asks more than the warehouse has; the item is saved.
TEST_F(ItemPedidoJanelaTest, AvisoDeEstoqueInsuficiente) {
    // The notice belongs to companies that cut orders automatically, so the parameter has to be on
    // before the windows open.
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 10");
    struct Caso {
        const char* quantidade;
        bool aviso;
    };
    // 790,62 kg of ribs in the cold store.
    for (const Caso& c : {Caso{"790,625", true}, Caso{"790,62", false}}) {
        SCOPED_TRACE(c.quantidade);
        // Deletes the ribs of the pass before, so that neither the order's own quantity nor the
        // query at the end counts them twice.
        db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7003");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            digitaItem(f, c.quantidade, "27,61");
            // The notice concerns items shipped by reader. If the product came with another mode,
            // the pass without a notice would succeed for the wrong reason.
            ASSERT_EQ(f.MainTable->fieldByName("MODO_EMBARQUE").asString(), QStringLiteral("L"));
            if (c.aviso)
                dialogs.expect(QStringLiteral(
                    "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"));
            // The notice does not stop the save: the script neither cancels nor leaves afterwards,
            // and the window has to close on its own. 790,625 is 0,005 kg more than the stock,
            // while 790,62 equals it and brings no notice.
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Adiciona);
        runner.verify();
        dialogs.verify();
        // The quantity was typed with a comma and comes back with a point, so the expected text is
        // converted before comparing.
        EXPECT_EQ(render(db.rows("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 "
                                 "   AND SEQUENCIAL_PRODUTO = 7003")),
                  QString(QString::fromLatin1(c.quantidade)).replace(QLatin1Char(','), QLatin1Char('.')));
        fechaJanelas();
    }
}

// An order priced by its whole negotiated quantity asks for that quantity
// before its first item; after an item is saved the order shows what the
// planned quantity still lacks.
TEST_F(ItemPedidoJanelaTest, QuantidadePrevistaAntesDoPrimeiroItem) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // Set on the browser after mostra, because the order window consults the browser that opened
    // it when "Adicionar" is pressed.
    navegador->vExibirQtdeNegociadaMixProduto = true;
    j.edtQuantidadePrevista->setText(QStringLiteral("0"));
    dialogs.expect(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"));
    // No item window is registered for this click. The question about the planned quantity has to
    // come first and keep the item from opening.
    ui::performClick(j.B_Adiciona);
    dialogs.verify();
    // 500 units planned; the open item (120 kg at 12,5 kg) counts 10 units and the new one (41,375 kg) 3.
    j.MainTable->fieldByName("QUANTIDADE_PREVISTA").setValue(500);
    // The planned quantity is put in the row and in the edit alike, so the check that reads the
    // edit and the calculation after the save work with the same 500.
    j.edtQuantidadePrevista->setText(QStringLiteral("500"));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        digitaItem(f, "41,375", "27,61");
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // 500 - 10 - 3 = 487, counted in units and not in kilos. The value is read from the order's
    // row in memory, which the save of the item must have updated while the order window stayed
    // open.
    EXPECT_EQ(j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").asDecimal(), core::Decimal(487));
}

// FIFO campaigns: the ribs sell in campaign 6101 on the state table until ten
// days from now; 6102 ended last month; 6199 does not exist. A product whose
// campaign runs on another table offers none.
TEST_F(ItemPedidoJanelaTest, CampanhaFifoDoProdutoPrecificaOItem) {
    // Loaded here and not in SetUp, since with campaigns present the window behaves differently
    // for the ribs: it offers the campaign next and can take its price.
    carregaDemo(db, QStringLiteral("61_pedido_campanha_fifo.sql"));
    // `aviso` decides the path of each case: empty means the campaign is taken, otherwise it is
    // the warning shown when the campaign is left.
    struct Caso {
        const char* campanha;
        const char* aviso; // "" when the campaign is taken
        const char* descricao;
        const char* preco; // the unit value after the campaign's exit
    };
    // One campaign that runs, one whose period does not cover the order's date and one that does
    // not exist. The last two leave description and price empty and differ only in the message.
    const Caso casos[] = {
        {"6101", "", "Costela lote câmara 3 - giro FIFO", "22,9375"},
        {"6102", "Data de vigência da campanha 6102 está fora da data de emissão deste pedido!", "", ""},
        {"6199", "Não foi localizado Campanha. Por favor verifique.", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campanha);
        novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
            pressKey(f, Qt::Key_Tab);
            EXPECT_TRUE(f.pnlCampanha->isVisible());
            // The focus goes to the campaign instead of the quantity, so the clerk meets the offer
            // before typing the rest.
            EXPECT_TRUE(f.edtI_CamanhaFIFO->hasFocus()) << "the campaign is offered next";
            EXPECT_TRUE(f.MainTable->fieldByName("VALOR_UNITARIO").isNull())
                << "the clerk types the price on this table";
            typeInto(f, QStringLiteral("edtI_CamanhaFIFO"), QString::fromLatin1(c.campanha));
            if (*c.aviso) dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
            // Moving the focus to the quantity is what leaves the campaign edit and runs its
            // check. The warning, when there is one, was registered just before.
            f.edtQuantidade->setFocus();
            dialogs.verify();
            EXPECT_EQ(f.MainTable->fieldByName("DESCRICAO_CAMPANHA").asString(), QString::fromUtf8(c.descricao));
            // The campaign brings its price even though this table leaves the price to the clerk,
            // as the empty value before it showed. asString uses the decimal comma.
            EXPECT_EQ(f.MainTable->fieldByName("VALOR_UNITARIO").asString(), QString::fromLatin1(c.preco));
            if (*c.aviso) {
                // After a warning the focus must have come back from the quantity to the campaign,
                // which is how the clerk gets to correct it.
                EXPECT_TRUE(f.edtI_CamanhaFIFO->hasFocus()) << "back to the campaign to correct";
            } else {
                EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_campanha_fifo.png")));
            }
        });
    }
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20031"));
        pressKey(f, Qt::Key_Tab);
        EXPECT_FALSE(f.pnlCampanha->isVisible()) << "picanha's campaign runs on the interior table";
        // The campaign panel stays hidden and the row has no campaign, so the item would be priced
        // and saved as an ordinary one.
        EXPECT_TRUE(f.MainTable->fieldByName("ID_CAMPANHA_FIFO").isNull());
    });
}

// An item saved in a campaign may not go below the campaign's price; saved,
// it keeps its campaign, and reopened it is locked to it, its price following
// every change of quantity.
TEST_F(ItemPedidoJanelaTest, ItemDaCampanhaFifoPisoETrava) {
    carregaDemo(db, QStringLiteral("61_pedido_campanha_fifo.sql"));
    // Types a complete item in campaign 6101 at the given price. The campaign comes before the
    // price because accepting it fills the price, which would overwrite one typed earlier.
    const auto digita = [&](TF_DigitacaoPedidoDetalheProduto& f, const char* preco) {
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        typeInto(f, QStringLiteral("edtI_CamanhaFIFO"), QStringLiteral("6101"));
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("40,375"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QString::fromLatin1(preco));
    };
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // One ten-thousandth below the campaign's 22,9375, the closest value that must be refused.
        digita(f, "22,9374");
        dialogs
            .expect(QStringLiteral(
                "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 22,9375 ) !"))
            .type(ui::mtWarning);
        ui::performClick(f.B_Grava);
        dialogs.verify();
        EXPECT_TRUE(f.isVisible());
        // Unlike the other refusals, this one empties quantity and price. Product and campaign
        // stay, so retyping the two values is enough to save.
        EXPECT_TRUE(f.MainTable->fieldByName("QUANTIDADE").isNull()) << "the refusal clears quantity and price";
        EXPECT_TRUE(f.MainTable->fieldByName("VALOR_UNITARIO").isNull());
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("40,375"));
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("23,1185"));
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // The key of the new item is generated by the save, so it is looked up by order and product,
    // and then used to find the item again after reopening.
    const QString chave = QStringLiteral(
        "SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
        " WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7003");
    const qint64 item = db.value(chave).toLongLong();
    // 23.1185 is above the campaign's price and is kept as typed: the campaign sets a floor, not a
    // fixed price, as long as the item is new.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_CAMPANHA_FIFO, QUANTIDADE, VALOR_UNITARIO FROM "
                                            "ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                                 .arg(item))),
              QStringLiteral("6101|40.375|23.1185"));
    // The windows are closed before the order is opened again, so the locks checked below come
    // from what was stored and not from the first window's state.
    fechaJanelas();

    // Reopened: campaign, its search and the price are locked; a new quantity takes the campaign's price again.
    TF_DigitacaoPedidoDetalhe& k = mostra(4101);
    ASSERT_TRUE(k.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        EXPECT_TRUE(f.pnlCampanha->isVisible());
        EXPECT_FALSE(f.edtI_CamanhaFIFO->isEnabled());
        EXPECT_FALSE(f.B_Campanha->isEnabled());
        EXPECT_FALSE(f.edtValorUnitario->isEnabled());
        EXPECT_TRUE(f.edtQuantidade->isEnabled()) << "the order is not closed";
        EXPECT_EQ(f.MainTable->fieldByName("DESCRICAO_CAMPANHA").asString(),
                  QStringLiteral("Costela lote câmara 3 - giro FIFO"));
        // Leaving the changed quantity resets the price to the campaign's 22,9375, replacing the
        // 23,1185 the item was saved with.
        typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("41,625"));
        pressKey(f, Qt::Key_Tab);
        EXPECT_EQ(f.MainTable->fieldByName("VALOR_UNITARIO").asString(), QStringLiteral("22,9375"));
        EXPECT_EQ(f.MainTable->fieldByName("VALOR_TOTAL").asString(), QStringLiteral("954,77"))
            << "41,625 x 22,9375 = 954,7734";
        // The new quantity and price are dropped again. The test looks at what the window does on
        // the change, not at a second save.
        f.MainTable->cancel();
        ui::performClick(f.B_Sair);
    });
    ui::performClick(k.B_Altera);
    runner.verify();
    dialogs.verify();
}

// Leaving the unit price with product, quantity and price typed saves the
// item: a new one goes on to the next item, a changed one closes the window.
// With the commission shown, leaving the price waits for the commission.
TEST_F(ItemPedidoJanelaTest, SairDoPrecoGravaOItem) {
    // The count is compared inside the script as well, while the window is still open, because the
    // save is supposed to happen before anyone presses a button.
    const int antes = itens(31101);
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        digitaItem(f, "37,45", "27,63");
        // digitaItem leaves the focus on the price, so this Tab is the exit that completes the
        // item and saves it.
        pressKey(f, Qt::Key_Tab);
        EXPECT_EQ(itens(31101), antes + 1) << "saved on leaving the price";
        EXPECT_EQ(f.MainTable->state(), db::State::Insert) << "the next item";
        // The row is in insert state but empty, so this is the next item and not the one just
        // written.
        EXPECT_TRUE(f.MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull());
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.B_Adiciona);
    runner.verify();
    dialogs.verify();
    fechaJanelas();

    TF_DigitacaoPedidoDetalhe& k = mostra(4101);
    ASSERT_TRUE(k.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    // Noted inside the script and judged after it, when the window's state can no longer be asked.
    bool fechou = false;
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("55,0625"));
        pressKey(f, Qt::Key_Tab);
        fechou = !f.isVisible();
        // If leaving the price did not close the window, it is closed here. The modal loop then
        // ends and the test reports the failure below instead of waiting.
        if (!fechou) ui::performClick(f.B_Sair);
    });
    ui::performClick(k.B_Altera);
    runner.verify();
    dialogs.verify();
    EXPECT_TRUE(fechou) << "a changed item is saved and the window closes";
    EXPECT_EQ(
        db.value("SELECT VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101").toString(),
        QStringLiteral("55.0625"));
    fechaJanelas();

    // The commission shown: the price's exit saves nothing; leaving the commission saves the new item.
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1 WHERE CODIGO_EMPRESA = 10");
    // The commission edit needs both the company's parameter and this right. Mode 2 sets no bound
    // on the commission, so 3,15 is not refused for its value.
    db.exec(
        "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 2 "
        " WHERE USERNAME = 'OPERADOR'");
    // The ribs saved by the first part would appear as a second row in the final query, so they
    // are removed before counting again.
    db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7003");
    const int semCostela = itens(31101);
    TF_DigitacaoPedidoDetalhe& m = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        digitaItem(f, "12,125", "27,63");
        // Without the commission on screen, leaving the price would save at once and the next
        // steps would type into the following item.
        ASSERT_TRUE(f.edtComissao->isVisible());
        typeInto(f, QStringLiteral("edtComissao"), QStringLiteral("3,15"));
        // Typing into the commission has already taken the focus from the price, so the price's
        // exit has run by this point and must not have saved.
        EXPECT_EQ(itens(31101), semCostela) << "leaving the price waits for the commission";
        pressKey(f, Qt::Key_Tab);
        EXPECT_EQ(itens(31101), semCostela + 1) << "saved on leaving the commission";
        EXPECT_EQ(f.MainTable->state(), db::State::Insert);
        ui::performClick(f.B_Sair);
    });
    ui::performClick(m.B_Adiciona);
    runner.verify();
    dialogs.verify();
    // The single row holds the commission typed last, which proves that the save waited for it.
    EXPECT_EQ(render(db.rows("SELECT QUANTIDADE, VALOR_UNITARIO, COMISSAO FROM ZELTA_VEN.ITEM_PEDIDO "
                             " WHERE SEQUENCIAL_PEDIDO = 31101 AND SEQUENCIAL_PRODUTO = 7003")),
              QStringLiteral("12.125|27.63|3.15"));
}

// The item rules refuse, each with its own text and in this order, a changed
// item whose product's line was closed to the agent, that its table no
// longer prices, whose billing unit is not a conversion of the product or is
// the item's own unit, of an order the grouping program made, and one
// without the customer's purchase-order references. Nothing is written.
TEST_F(ItemPedidoJanelaTest, RecusasDaGravacaoDoItem) {
    // `tipo` is checked together with the text, since some of these refusals are warnings and
    // others errors.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
        ui::MsgDlgType tipo;
    };
    // Each case must get past the rules tested before it, so the last but one fills
    // CODIGO_ITEM_PEDIDO_CLIENTE in order to reach the check of the customer's product. "fora da
    // tabela" comes last because the price rows it deletes are not restored.
    const Caso casos[] = {
        {"linha fechada ao agente",
         "UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5702 WHERE SEQUENCIAL_PRODUTO = 7002",
         "Este produto pertence a uma linha que não está liberada para o agente.\n"
         "Verifique as preferências do cadastro do agente.",
         ui::mtWarning},
        {"unidade de faturamento sem conversão",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET UNIDADE_MEDIDA_FATURAMENTO = 'CX' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101",
         "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
         "cadastro de produto.",
         ui::mtWarning},
        {"unidade de faturamento igual à do item",
         "UPDATE ZELTA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 10;"
         "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'KG', 'QUILOGRAMA' FROM DUAL "
         " WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG');"
         "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
         " VALUES (57002, 'KG', 1);"
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET UNIDADE_MEDIDA_FATURAMENTO = 'KG' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101",
         "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no "
         "folder geral opção \"Tipo de Medida\".",
         ui::mtError},
        {"gerado pelo agrupamento",
         "UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_PEDIDO_PLATAFORMA = '1';"
         "INSERT INTO ZELTA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (5701, 31101)",
         "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o "
         "Agrupamento para efetuar a alteração!",
         ui::mtError},
        {"sem o item do pedido do cliente",
         "UPDATE ZELTA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1 WHERE CODIGO_CLIENTE = 2001",
         "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", ui::mtWarning},
        {"sem o produto do cliente",
         "UPDATE ZELTA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1 WHERE CODIGO_CLIENTE = 2001;"
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET CODIGO_ITEM_PEDIDO_CLIENTE = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101",
         "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!", ui::mtWarning},
        {"fora da tabela",
         "DELETE FROM ZELTA_VEN.ITEM_PRECO_FAIXA WHERE SEQUENCIAL_PRODUTO = 7002;"
         "DELETE FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 3101 AND SEQUENCIAL_PRODUTO = 7002",
         "Este produto não pertence à esta tabela! ", ui::mtWarning},
    };
    const QString linha =
        db.value("SELECT SEQUENCIAL_LINHA FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7002").toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Statements separated by semicolons, which must therefore not appear inside a literal.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.exec(sql);
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            // Changes the quantity so that there is something to save, and so that a write that
            // slipped through would show as 118.375 instead of 120.
            typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("118,375"));
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
            ui::performClick(f.B_Grava);
            dialogs.verify();
            EXPECT_TRUE(f.isVisible()) << "a refused item stays in the window";
            // The refused item is still in edit; it is cancelled so that leaving does not try to
            // save it and meet the same refusal again.
            f.MainTable->cancel();
            ui::performClick(f.B_Sair);
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(
            db.value("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101").toString(),
            QStringLiteral("120"));
        fechaJanelas();
        // Each case starts from the demo rows again.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = %1 WHERE SEQUENCIAL_PRODUTO = 7002")
                    .arg(linha));
        // Undoes the settings that the cases made on the item and, below, on the company, the
        // configuration and the customer. A leftover would trigger its own refusal in the next
        // case, before the rule meant to be tested.
        db.exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET UNIDADE_MEDIDA_FATURAMENTO = NULL, CODIGO_ITEM_PEDIDO_CLIENTE = NULL "
            " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        db.exec("UPDATE ZELTA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 0 WHERE CODIGO_EMPRESA = 10");
        // The row in DISTRIBUICAO_PEDIDO stays, but it has no effect once this setting is off
        // again.
        db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_PEDIDO_PLATAFORMA = NULL");
        db.exec("UPDATE ZELTA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 0 WHERE CODIGO_CLIENTE = 2001");
    }
}

// The shipped flag an item is saved with: by hand it leaves as shipped; by
// reader with nothing picked it is not shipped, whatever it said before.
TEST_F(ItemPedidoJanelaTest, ExpedidoPelaFormaDeExpedicao) {
    // `antes` is what EXPEDIDO holds before the save and `depois` what it must hold after it.
    struct Caso {
        const char* modo;
        int antes, depois;
    };
    // Each case starts from the opposite of the expected flag, so a save that left the column
    // alone would fail in both.
    for (const Caso& c : {Caso{"B", 0, 1}, Caso{"L", 1, 0}}) {
        SCOPED_TRACE(c.modo);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = '%1', EXPEDIDO = %2 "
                               " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                    .arg(QString::fromLatin1(c.modo))
                    .arg(c.antes));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            // A change unrelated to shipping. The flag must be worked out on each save, not just
            // when the mode is changed.
            typeInto(f, QStringLiteral("edtQuantidade"), QStringLiteral("118,375"));
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(render(db.rows("SELECT QUANTIDADE, EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
                  QStringLiteral("118.375|%1").arg(c.depois));
        fechaJanelas();
    }
}

// The reservations of the picanha item (120 kg): pallet 9001 holds three
// boxes of it moved by batch (18,25 + 17,5 + 19,125 kg) and covers 45,5 kg;
// two single boxes are reserved too. 47,5 reserved is 48 whole, so 72 are
// missing. Taking the pallet off writes at once and leaves 118 missing.
TEST_F(ItemPedidoJanelaTest, ReservasDoItem) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    // The reservations are on the dispatch tab, which this user right makes visible.
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    // Keeps the rows in the order the query returns them, so that order is checked too. The helper
    // linhasDe further down sorts its lines instead.
    const auto linhas = [](db::Query& q, std::initializer_list<const char*> colunas) {
        QStringList r;
        for (int i = 0; i < q.rowCount(); ++i)
            r << q.atRow(i, [&] {
                QStringList v;
                for (const char* c : colunas) v << q.fieldByName(QString::fromLatin1(c)).value().toString();
                return v.join(QLatin1Char('|'));
            });
        return r.join(QLatin1Char('\n'));
    };
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The quantity 54.875 is the sum of the pallet's three boxes. The reserved 45.5 is less,
        // as a reservation need not cover the whole pallet.
        EXPECT_EQ(linhas(f.Q_ReservaPallet, {"ID_PALLET", "CAMARA", "ENDERECO", "QUANTIDADE", "QUANTIDADE_RESERVADA"}),
                  QStringLiteral("9001|CÂMARA 3|RUA B - 04 - 2|54.875|45.5"));
        EXPECT_EQ(linhas(f.Q_ReservaCaixa, {"ID_LOTE_ENTRADA", "ID_PALLET", "ENDERECO"}),
                  QStringLiteral("90021||RUA C - 01 - 1\n90022||RUA C - 01 - 1"));
        EXPECT_EQ(f.lblTotalItem->text(), QStringLiteral("120"));
        // The pallet counts its 45,5 kg and each single box counts one, which makes 47,5. Taken as
        // 48 it leaves 120 - 48 = 72.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("72"));
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_reservas.png")));
        // "Incluir" opens the pallet picker; a clerk who says no to its question reserves nothing.
        runner.expectForm<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet& p) {
            // All pallets are ticked, so the refusal to reserve comes from the answer "no" and not
            // from an empty selection.
            p.MarcaTodos(1);
            dialogs.expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrNo)
                .type(ui::mtConfirmation);
            ui::performClick(p.btnReservar);
            EXPECT_TRUE(p.isVisible()) << "no does nothing";
            // The picker stays open after "no" and has to be left by its own button; otherwise the
            // click on "Incluir" would not return.
            ui::performClick(p.B_Sair);
        });
        // click returns whether the button was found, hence the EXPECT_TRUE: a renamed button
        // would otherwise leave the script unused without a clear message.
        EXPECT_TRUE(click(f, QStringLiteral("btnIncluiPallet")));
        runner.verify();
        dialogs.expect(QStringLiteral("Deseja excluir o Pallet da reserva?"), ui::mrNo).type(ui::mtConfirmation);
        EXPECT_TRUE(click(f, QStringLiteral("btnExcluiPallet")));
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("72")) << "kept when the clerk says no";
        dialogs.expect(QStringLiteral("Deseja excluir o Pallet da reserva?"), ui::mrYes).type(ui::mtConfirmation);
        EXPECT_TRUE(click(f, QStringLiteral("btnExcluiPallet")));
        // Without the pallet only the two boxes count: 120 - 2 = 118.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("118"));
    });
    // abreItem cancels the item before leaving, and still the pallet's reservation is gone. The
    // deletion therefore does not wait for the item to be saved.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_RESERVA_PALLET").toInt(), 0)
        << "written at once, apart from the item's save";
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_RESERVA_CAIXA").toInt(), 2);
}

namespace {

// The rows of a query, some columns each, joined as "a|b" lines in the query's own order.
QString linhasDe(db::Query& q, std::initializer_list<const char*> colunas) {
    // atRow runs the given function on row i, and the values it returns are joined here. A null
    // field shows as an empty text between the bars.
    QStringList r;
    for (int i = 0; i < q.rowCount(); ++i)
        r << q.atRow(i, [&] {
            QStringList v;
            for (const char* c : colunas) v << q.fieldByName(QString::fromLatin1(c)).value().toString();
            return v.join(QLatin1Char('|'));
        });
    // The lines are sorted as text before they are joined. Expected lists are therefore written in
    // ascending order and say nothing about the order in which the query returned the rows.
    r.sort();
    return r.join(QLatin1Char('\n'));
}

// Ticks the rows of these keys.
void marca(db::Query& q, const char* chave, std::initializer_list<int> valores) {
    // An empty list ticks nothing, which the "nada marcado" case uses.
    for (int v : valores) {
        // The ASSERT ends this helper, not the test that called it: a key that is not offered is
        // reported and the rows after it stay unticked.
        ASSERT_TRUE(q.locate(QString::fromLatin1(chave), v)) << v;
        // The tick is posted to the picker's list, where Reservar reads it. It is not a
        // reservation yet; nothing is stored until the clerk confirms.
        q.edit();
        q.fieldByName("SELECIONADO").setAsInteger(1);
        q.post();
    }
}

} // namespace

// What the pickers offer of the picanha's stock (the demo: pallet 9002 with
// 54,875 kg in chamber 3, 9003 with 30,125 kg in chamber 4, 9004 packed twelve
// hours ago), and what takes a pallet or a box out of them.
TEST_F(ItemPedidoJanelaTest, EstoqueOferecidoParaReserva) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    // `preparo` changes one condition of the stock and `desfaz` takes the change back, so each
    // case can be read alone and in any order.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        const char* pallets; // ID_PALLET|DISPONIVEL
        const char* caixas;  // ID_LOTE_ENTRADA
    };
    // The five free boxes: 90031 to 90033 lie on pallet 9002, 90041 and 90042 on pallet 9003.
    // Cases that take out a pallet lose its boxes from this list too.
    const char* todas = "90031\n90032\n90033\n90041\n90042";
    // A pallet goes on being offered with what is left: without box 90041 pallet 9003 has 14.875
    // instead of 30.125, without 90042 it has 15.25. A box printed six hours ago (0.25 of a day)
    // is younger than the 24 hours of incubation, so 9002 drops to 36.25. Moved by box, the same
    // pallets count 3 and 2.
    const Caso casos[] = {
        {"o estoque livre", "", "", "9002|54.875\n9003|30.125", todas},
        {"pallet já reservado",
         "INSERT INTO ZELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET) "
         "VALUES (7, 3110402, 9002)",
         "DELETE FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = 7", "9003|30.125", "90041\n90042"},
        {"caixa já reservada",
         "INSERT INTO ZELTA_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) "
         "VALUES (7, 3110402, 90041)",
         "DELETE FROM ZELTA_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = 7", "9002|54.875\n9003|14.875",
         "90031\n90032\n90033\n90042"},
        {"câmara de separação da empresa",
         "UPDATE ZELTA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 92 WHERE CODIGO_EMPRESA = 10",
         "UPDATE ZELTA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = NULL", "9002|54.875", "90031\n90032\n90033"},
        {"câmara fora de venda", "UPDATE ZELTA_MAT.CAMARA SET NAO_DISPONIVEL_VENDA = 1 WHERE ID_CAMARA = 91",
         "UPDATE ZELTA_MAT.CAMARA SET NAO_DISPONIVEL_VENDA = 0", "9003|30.125", "90041\n90042"},
        {"incubação de 60 horas", "UPDATE ZELTA_VEN.PRODUTO SET TEMPO_INCUBACAO = 60 WHERE SEQUENCIAL_PRODUTO = 7002",
         "UPDATE ZELTA_VEN.PRODUTO SET TEMPO_INCUBACAO = 24 WHERE SEQUENCIAL_PRODUTO = 7002", "9002|54.875",
         "90031\n90032\n90033"},
        {"incubação pela data impressa",
         "UPDATE ZELTA_PCP.LOTE_ENTRADA SET DATA_IMPRESSA = SYSDATE - 0.25 WHERE ID_LOTE_ENTRADA = 90033",
         "UPDATE ZELTA_PCP.LOTE_ENTRADA SET DATA_IMPRESSA = NULL", "9002|36.25\n9003|30.125",
         "90031\n90032\n90041\n90042"},
        {"caixa expedida", "UPDATE ZELTA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 90031",
         "UPDATE ZELTA_PCP.LOTE_ENTRADA SET EXPEDIDO = 0", "9002|36.5\n9003|30.125", "90032\n90033\n90041\n90042"},
        {"caixa cancelada", "UPDATE ZELTA_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE ID_LOTE_ENTRADA = 90042",
         "UPDATE ZELTA_PCP.LOTE_ENTRADA SET CANCELADO = 0", "9002|54.875\n9003|15.25", "90031\n90032\n90033\n90041"},
        {"pallet em outra situação", "UPDATE ZELTA_PCP.PALLET SET SITUACAO = 'E' WHERE ID_PALLET = 9003",
         "UPDATE ZELTA_PCP.PALLET SET SITUACAO = 'I' WHERE ID_PALLET = 9003", "9002|54.875", "90031\n90032\n90033"},
        {"separação em andamento",
         "INSERT INTO ZELTA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET) VALUES (1, 9002)",
         "DELETE FROM ZELTA_VEN.LOTE_SEPARACAO_OCORRENCIA", "9003|30.125", "90041\n90042"},
        {"separação estornada",
         "INSERT INTO ZELTA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET, DATA_ESTORNO) "
         "VALUES (1, 9002, SYSDATE)",
         "DELETE FROM ZELTA_VEN.LOTE_SEPARACAO_OCORRENCIA", "9002|54.875\n9003|30.125", todas},
        {"produto que não é principal", "UPDATE ZELTA_VEN.PRODUTO SET PRINCIPAL = 0 WHERE SEQUENCIAL_PRODUTO = 7002",
         "UPDATE ZELTA_VEN.PRODUTO SET PRINCIPAL = 1 WHERE SEQUENCIAL_PRODUTO = 7002", "", ""},
        {"produto movido por caixa conta as caixas",
         "UPDATE ZELTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'C' WHERE SEQUENCIAL_PRODUTO = 7002",
         "UPDATE ZELTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = 7002", "9002|3\n9003|2",
         todas},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // The pickers are built on the stack inside the script, so they are gone before the
            // item window they belong to. Abre loads the list for the product without showing a
            // window, which is enough to read what would be offered.
            TF_DigitacaoPedidoDetalheReservaPallet pallets(&f);
            pallets.Abre(7002);
            EXPECT_EQ(linhasDe(pallets.Q_Lista, {"ID_PALLET", "DISPONIVEL"}), QString::fromLatin1(c.pallets));
            TF_DigitacaoPedidoDetalheReservaCaixa caixas(&f);
            caixas.Abre(7002);
            EXPECT_EQ(linhasDe(caixas.Q_Lista, {"ID_LOTE_ENTRADA"}), QString::fromLatin1(c.caixas));
        });
        // Undone after the windows are closed, so the next case opens on the plain demo stock.
        if (*c.desfaz) db.exec(QString::fromUtf8(c.desfaz));
    }
}

// Reserving pallets for the 120 kg picanha item, 47,5 kg (48 whole) reserved
// already: the pallets go in the list's order, each up to what is still
// missing, the missing amount falling by the pallet's whole kilos. 9002 gives
// its 54,875 kg and leaves 17 missing (72 - 55); 9003 (30,125 kg) covers those
// 17 only. An item already covered takes no pallet.
TEST_F(ItemPedidoJanelaTest, ReservaDePalletsAteOQueFalta) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    // `marcados` are the pallets ticked, `reservas` the rows that must come of it and `faltam` the
    // figure the item window shows afterwards.
    struct Caso {
        const char* nome;
        const char* quantidade; // the item's
        std::initializer_list<int> marcados;
        const char* reservas; // ID_PALLET|QUANTIDADE_RESERVADA of the new rows
        const char* faltam;
    };
    // 9002 gives 54.875, which counts as 55 and leaves 72 - 55 = 17 for 9003. The window then adds
    // up 47.5 + 54.875 + 17 = 119.375, takes it as 119 and shows 01. With 9003 alone it is 77.625,
    // taken as 78, which leaves 42. At 47 kg the item is already covered, so the ticks give no
    // row.
    const Caso casos[] = {
        {"os dois pallets", "120", {9002, 9003}, "9002|54.875\n9003|17", "01"},
        {"só o segundo", "120", {9003}, "9003|30.125", "42"},
        {"nada marcado", "120", {}, "", "72"},
        {"item já coberto", "47", {9002, 9003}, "", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                .arg(QString::fromLatin1(c.quantidade)));
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            TF_DigitacaoPedidoDetalheReservaPallet p(&f);
            p.Abre(7002);
            marca(p.Q_Lista, "ID_PALLET", c.marcados);
            // The question comes in each of the cases, even with nothing ticked or nothing
            // missing. What differs is whether rows are written after the "yes".
            dialogs.expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes)
                .type(ui::mtConfirmation);
            p.Reservar();
            dialogs.verify();
            // Read from the item window, not from the picker: reserving must make the window below
            // recompute what is missing.
            EXPECT_EQ(f.lblFaltam->text(), QString::fromLatin1(c.faltam));
        });
        // New reservations get keys from 1000 on, which tells them from those of the demo. The
        // semicolons that render puts between rows become line breaks, to match the expected text.
        EXPECT_EQ(render(db.rows("SELECT ID_PALLET, QUANTIDADE_RESERVADA FROM ZELTA_VEN.ITEM_RESERVA_PALLET "
                                 " WHERE ID_ITEM_RESERVA_PALLET >= 1000 ORDER BY ID_PALLET"))
                      .replace(QLatin1Char(';'), QLatin1Char('\n')),
                  QString::fromLatin1(c.reservas));
        // Counts the new rows that are wrong in any of three ways, so 0 is the good result. It
        // also holds for the cases that write no row.
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET >= 1000 "
                           " AND (SEQUENCIAL_ITEM_PEDIDO <> 3110101 OR USUARIO_RESERVA <> 'OPERADOR' "
                           "      OR DATA_RESERVA IS NULL)")
                      .toInt(),
                  0)
            << "the item, the user and the moment of each reservation";
        // Removes what this case reserved, so the next one starts again with 47,5 kg reserved and
        // both pallets free.
        db.exec("DELETE FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET >= 1000");
    }
}

// Boxes are reserved with no limit against the item: all five free boxes on a
// 50 kg item (47,5 reserved) leave nothing missing. The ticks are the
// picker's only: marking all, then none, writes nothing.
TEST_F(ItemPedidoJanelaTest, ReservaDeCaixasSemLimite) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 50 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // 47,5 reserved is taken as 48, and 50 - 48 = 2 is shown with two digits.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("02"));
        TF_DigitacaoPedidoDetalheReservaCaixa p(&f);
        p.Abre(7002);
        p.MarcaTodos(1);
        // Five lines, one for each free box, so the text also checks that all of them were ticked.
        EXPECT_EQ(linhasDe(p.Q_Lista, {"SELECIONADO"}), QStringLiteral("1\n1\n1\n1\n1"));
        p.MarcaTodos(0);
        EXPECT_EQ(linhasDe(p.Q_Lista, {"SELECIONADO"}), QStringLiteral("0\n0\n0\n0\n0"));
        p.MarcaTodos(1);
        dialogs.expect(QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), ui::mrYes)
            .type(ui::mtConfirmation);
        p.Reservar();
        dialogs.verify();
        // The five boxes take the reservation past the item's 50 kg. The figure stops at 0 and
        // does not turn negative.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("0"));
        EXPECT_EQ(linhasDe(f.Q_ReservaCaixa, {"ID_LOTE_ENTRADA"}),
                  QStringLiteral("90021\n90022\n90031\n90032\n90033\n90041\n90042"));
    });
    // Two boxes from the demo and five new ones, all with user and moment filled in.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101 "
                       " AND USUARIO_RESERVA = 'OPERADOR' AND DATA_RESERVA IS NOT NULL")
                  .toInt(),
              7);
}

// The search narrows the list by the pallet or box number; its text is bound,
// so a quote is part of what is searched, never of the statement.
TEST_F(ItemPedidoJanelaTest, PesquisaNosSeletoresDeReserva) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // Both pickers are opened once and searched several times, so each search must replace the
        // filter of the one before instead of adding to it.
        TF_DigitacaoPedidoDetalheReservaPallet pallets(&f);
        TF_DigitacaoPedidoDetalheReservaCaixa caixas(&f);
        pallets.Abre(7002);
        caixas.Abre(7002);
        struct Caso {
            // A pointer to the base class of both pickers, so the same steps can run on pallets
            // and on boxes.
            TF_DigitacaoPedidoDetalheReserva* seletor;
            const char* texto;
            const char* coluna;
            const char* linhas;
        };
        // Blanks around the number are ignored and an empty search brings the full list back. A
        // text with a quote in it is compared as it stands, matches no number and gives an empty
        // list.
        for (const Caso& c :
             {Caso{&pallets, " 9003 ", "ID_PALLET", "9003"}, Caso{&pallets, "", "ID_PALLET", "9002\n9003"},
              Caso{&pallets, "9' OR '1'='1", "ID_PALLET", ""},
              Caso{&caixas, "CX-90003", "ID_LOTE_ENTRADA", "90031\n90032\n90033"},
              Caso{&caixas, "x' OR 1=1 --", "ID_LOTE_ENTRADA", ""}}) {
            SCOPED_TRACE(c.texto);
            c.seletor->edtPesquisa->setText(QString::fromLatin1(c.texto));
            ui::performClick(c.seletor->btnPesquisar);
            // The box search goes by the box number typed ("CX-90003"), while the lines compared
            // are the lot keys of the boxes it finds.
            EXPECT_EQ(linhasDe(c.seletor->Q_Lista, {c.coluna}), QString::fromLatin1(c.linhas));
        }
        // Enter in the search edit searches, too.
        caixas.edtPesquisa->setText(QStringLiteral("900042"));
        // The signal QLineEdit sends on Enter is emitted directly, which runs the search without
        // giving the picker the focus.
        emit caixas.edtPesquisa->returnPressed();
        EXPECT_EQ(linhasDe(caixas.Q_Lista, {"ID_LOTE_ENTRADA"}), QStringLiteral("90042"));
    });
}

// From the item window's reservation tab: "Incluir" under the pallets opens
// the pallet picker over the item's product, the oldest stock first; what is
// reserved there shows on the tab when it closes.
TEST_F(ItemPedidoJanelaTest, IncluirAbreOSeletorDePallets) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        runner.expectForm<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet& p) {
            EXPECT_EQ(p.caption(), QStringLiteral("Detalhe - Seleção de Pallet"));
            // Read from the grid in the order displayed, not from the query through linhasDe,
            // because the sorted helper could not show that the oldest pallet comes first.
            QStringList mostrados;
            for (int linha : p.grdLista->displayRows())
                mostrados << p.grdLista->displayText(linha, p.grdLista->columnByField(QStringLiteral("ID_PALLET")));
            EXPECT_EQ(mostrados, QStringList({QStringLiteral("9002"), QStringLiteral("9003")}));
            marca(p.Q_Lista, "ID_PALLET", {9003});
            EXPECT_TRUE(salvaArtefato(p, QStringLiteral("pedido_item_reserva_pallet.png")));
            dialogs.expect(QStringLiteral("Deseja incluir os Pallet's selecionados na reserva?"), ui::mrYes)
                .type(ui::mtConfirmation);
            // Reserving closes the picker: this script does not press B_Sair, unlike the one in
            // which the clerk answers "no".
            ui::performClick(p.btnReservar);
        });
        EXPECT_TRUE(click(f, QStringLiteral("btnIncluiPallet")));
        runner.verify();
        // 47,5 + 30,125 = 77,625 is taken as 78, and 120 - 78 = 42. The tab shows it without the
        // item window being reopened.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("42"));
        EXPECT_EQ(linhasDe(f.Q_ReservaPallet, {"ID_PALLET", "QUANTIDADE_RESERVADA"}),
                  QStringLiteral("9001|45.5\n9003|30.125"));
        runner.expectForm<TF_DigitacaoPedidoDetalheReservaCaixa>([&](TF_DigitacaoPedidoDetalheReservaCaixa& p) {
            // Boxes 90041 and 90042 lie on pallet 9003, which has just been reserved as a whole,
            // so offering them would reserve the same goods twice.
            EXPECT_EQ(linhasDe(p.Q_Lista, {"ID_LOTE_ENTRADA"}), QStringLiteral("90031\n90032\n90033"))
                << "the boxes of a reserved pallet are no longer offered";
            EXPECT_TRUE(salvaArtefato(p, QStringLiteral("pedido_item_reserva_caixa.png")));
            ui::performClick(p.B_Sair);
        });
        EXPECT_TRUE(click(f, QStringLiteral("btnIncluiCaixa")));
        runner.verify();
    });
}

// Entering the quantity before any product sends the clerk back to the
// product code; with a product typed the quantity keeps the focus.
TEST_F(ItemPedidoJanelaTest, QuantidadeSemProdutoVoltaAoCodigo) {
    novoItem(nullptr, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // The quantity can get the focus, but with no product typed its enter handler sends it
        // back to the code.
        f.edtQuantidade->setFocus();
        // Pending events are handled before the focus is read, so a focus change that the handler
        // queued has taken place by then.
        ui::Application::processMessages();
        EXPECT_TRUE(f.Codigo_Produto->hasFocus());
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        // The same step with a product typed. The focus staying here shows that the jump back
        // depends on the product and not on the quantity being empty.
        f.edtQuantidade->setFocus();
        ui::Application::processMessages();
        EXPECT_TRUE(f.edtQuantidade->hasFocus());
    });
}

// Each item save reads the order's agent again, by the window's agent field:
// a commission type changed to the composition of the price while the order
// was open makes this save keep the table's minimum (56,37) as the item's
// reference value.
TEST_F(ItemPedidoJanelaTest, GravacaoReleOAgenteDoPedido) {
    db.exec("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_TABELA_PRECO = 1");
    db.exec("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 5701");
    // Two commission types: the agent starts with the first and is moved to the second, the one
    // paid on the composition of the price, while the item window is open.
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
        "VALUES (5701, 'Sobre faturamento', 'R')");
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
        "VALUES (5702, 'Composição do preço', 'O')");
    db.exec(
        "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, ID_TIPO_COMISSAO, "
        " PERCENTUAL_LIMITE_PEDIDO) VALUES (3101, 'Paulo Sérgio', 'Paulo Sérgio Representações Ltda', 5701, 12.5)");
    db.exec(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 54.9, VALOR_UNITARIO_TABELA = 54.9, "
        " VALOR_UNITARIO_MINIMO = NULL, PESO_MINIMO_NEGOCIADO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // On an order that adds the condition's discount an ordinary agent's item keeps its old
    // reference. The stored 56.37 can thus only come from the commission type that was changed
    // later.
    j.MainTable->fieldByName("CONDICAO_DESCONTO_ACRESCER").setValue(1);
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        typeInto(f, QStringLiteral("edtValorUnitario"), QStringLiteral("58,1937"));
        // Changed after the windows have read the agent and just before the save. If the save used
        // what was loaded earlier, the reference would stay at 54.9.
        db.exec("UPDATE ZELTA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 5702 WHERE CODIGO_REPRESENTANTE = 3101");
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    // 58.1937 is the typed price and 56.37 the table's minimum, written as the reference in place
    // of the 54.9 set above.
    EXPECT_EQ(render(db.rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA FROM ZELTA_VEN.ITEM_PEDIDO "
                             " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
              QStringLiteral("58.1937|56.37"));
    // The save leaves this query of the order window open on the agent it read, so its row shows
    // directly that the new type was fetched.
    ASSERT_TRUE(j.Q_PercentualAgente.active());
    EXPECT_EQ(render({{j.Q_PercentualAgente.fieldByName("CODIGO_REPRESENTANTE").value(),
                       j.Q_PercentualAgente.fieldByName("RAZAO_SOCIAL").value(),
                       j.Q_PercentualAgente.fieldByName("PERCENTUAL_LIMITE_PEDIDO").value(),
                       j.Q_PercentualAgente.fieldByName("ID_TIPO_COMISSAO").value()}}),
              QStringLiteral("3101|Paulo Sérgio Representações Ltda|12.5|5702"));
}

// Leaving the item window puts the clerk back on the order's header.
TEST_F(ItemPedidoJanelaTest, FecharOItemVoltaAoCabecalhoDoPedido) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // The order window has to be active, since the test ends by asking which of its controls has
    // the focus.
    showActive(j);
    ASSERT_FALSE(j.inseriu);
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The item is left without saving, so what follows happens on leaving the window and does
        // not depend on a saved item.
        f.MainTable->cancel();
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    // inseriu was false before the item opened and becomes true although nothing was written.
    EXPECT_TRUE(j.inseriu);
    // The header's first control that can take the focus, in this order: DBEdit1, the sales team
    // when enabled and visible, else the page control. The test works it out the same way, so it
    // does not depend on which of them the order has locked.
    QWidget* alvo = j.DBEdit1->isEnabled() ? static_cast<QWidget*>(j.DBEdit1)
                    : j.dbEquipeVenda->isEnabled() && j.dbEquipeVenda->isVisible()
                        ? static_cast<QWidget*>(j.dbEquipeVenda)
                        : static_cast<QWidget*>(j.PageControl1);
    EXPECT_EQ(j.focusWidget(), alvo);
}

// A category that sells from the region's quota shows the quota instead of
// the commercial stock: 250 units of diced chuck this fortnight for region 1,
// less what the region's orders already took (37,5 on another order); in
// kilos by the product's net weight of 1,05.
TEST_F(ItemPedidoJanelaTest, CotaDeVendasDoProduto) {
    // The category of order 4101 now sells from the quota, which replaces the stock panel by the
    // quota panel on its items.
    db.exec("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101");
    db.exec("UPDATE ZELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL SET TIPO = 'D' WHERE CODIGO_MATERIAL = 57004");
    // The period runs from a week ago to a week ahead, so today falls inside it whenever the test
    // is run. The quota is tied to the region given to the order below.
    db.exec(
        "INSERT INTO ZELTA_VEN.COTA_VENDA_PRODUTO (ID_COTA_VENDA_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_REGIAO_VENDA, DATA_INICIAL, DATA_FINAL, QUANTIDADE) "
        "VALUES (1, 10, 5704, 1, TRUNC(SYSDATE) - 7, TRUNC(SYSDATE) + 7, 250)");
    db.exec("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 31101");
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.gbEstoqueVirtual->isVisible());
        EXPECT_TRUE(f.gbEstoqueDisponibilidade->isVisible());
        EXPECT_EQ(f.lblVolumesCota->text(), QString()) << "no product yet";
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20078"));
        pressKey(f, Qt::Key_Tab);
        // 250 units at 1,05 kg are 262,5 kg. The order's own item is being typed and has no
        // quantity yet, so nothing is taken off.
        EXPECT_EQ(f.lblVolumesCota->text(), QStringLiteral("250,000"));
        EXPECT_EQ(f.lblQuantidadeCota->text(), QStringLiteral("262,500 KG"));
    });
    // The 37,5 units are put on another order. The update below gives that order the same region,
    // the status 'A' and today's date, so that it counts against the quota.
    db.exec(
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
        "SELECT 3110499, SEQUENCIAL_PEDIDO, 5704, 37.5, 37.5, 24.19, 'U', 0 FROM ZELTA_VEN.PEDIDO "
        " WHERE SEQUENCIAL_PEDIDO = 31104");
    db.exec(
        "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 1, SITUACAO = 'A', DATA_EMISSAO = TRUNC(SYSDATE) "
        " WHERE SEQUENCIAL_PEDIDO = 31104");
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20078"));
        pressKey(f, Qt::Key_Tab);
        // 250 - 37,5 = 212,5 units, and 212,5 x 1,05 = 223,125 kg.
        EXPECT_EQ(f.lblVolumesCota->text(), QStringLiteral("212,500"));
        EXPECT_EQ(f.lblQuantidadeCota->text(), QStringLiteral("223,125 KG"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_cota_vendas.png")));
    });
}

// 12,5 kg of the picanha item were already shipped: leaving the quantity at
// 12 is refused with the shipped quantity, at 12,5 it is accepted.
TEST_F(ItemPedidoJanelaTest, QuantidadeAbaixoDaExpedidaRecusada) {
    // QUANTIDADE_PESO is the shipped quantity the new one is held against. It is set in the
    // database before the window opens and reads it.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 12.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal(12));
        try {
            // The exit handler is called directly, so the exception reaches this test with its
            // text instead of being taken up by the event loop.
            f.DBEdit2Exit();
            ADD_FAILURE() << "12 kg is below what was shipped";
        } catch (const std::exception& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral(
                    "Este Item está Expedido. Somente quantidades maiores do que a expedida (12,500) serão aceitas."));
        }
        f.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse("12.5"));
        // The limit itself passes: the rule refuses what is below the shipped quantity, although
        // its message speaks of larger quantities.
        EXPECT_NO_THROW(f.DBEdit2Exit()) << "the shipped quantity itself is accepted";
        // Typed from an occurrence bulletin, any quantity goes.
        navegador->origem = QStringLiteral("BO");
        f.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal(3));
        // 3 is well below the shipped 12,5 and passes, because an order typed from a bulletin is
        // not held to what was shipped.
        EXPECT_NO_THROW(f.VerificaExpedicao());
        // Sets the browser's origin to 'CA' again, so that leaving the item runs as for an
        // ordinary order.
        navegador->origem = QStringLiteral("CA");
    });
}

// An order typed from an occurrence bulletin ships a weighed item by its
// kilos and its boxes of gross weight: 118,375 kg in boxes of 1,4 kg are 85
// boxes (84,55 to the even whole). A product without gross weight keeps the
// boxes it had rather than dividing by zero.
TEST_F(ItemPedidoJanelaTest, RefaturamentoPesoEVolumesDoItem) {
    struct Caso {
        const char* pesoBruto;
        const char* gravado; // QUANTIDADE|QUANTIDADE_PESO|QUANTIDADE_EXPEDIDO
    };
    // 118.375 / 1.4 = 84.55, which becomes 85 boxes. With a gross weight of 0 there is nothing to
    // divide by and the 9 boxes set below must remain; the weight follows the new quantity in both
    // cases.
    for (const Caso& c : {Caso{"1.4", "118.375|118.375|85"}, Caso{"0", "118.375|118.375|9"}}) {
        SCOPED_TRACE(c.pesoBruto);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET PESO_BRUTO = %1 WHERE SEQUENCIAL_PRODUTO = 7002")
                    .arg(QString::fromLatin1(c.pesoBruto)));
        // Weight and boxes start with values that differ from the expected ones, so the first case
        // shows that both are written again by the save.
        db.exec(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 120, QUANTIDADE_PESO = 120, QUANTIDADE_EXPEDIDO = 9 "
            " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        // Set after mostra has opened the browser and before the item opens, because the item
        // window asks the browser where the order came from.
        navegador->origem = QStringLiteral("BO");
        ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            f.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse("118.375"));
            ui::performClick(f.B_Grava);
        });
        ui::performClick(j.B_Altera);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(render(db.rows("SELECT QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                 " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
                  QString::fromLatin1(c.gravado));
        // Cleared before the windows are closed, so the order is not left marked as typed from a
        // bulletin.
        navegador->origem.clear();
        fechaJanelas();
    }
}

} // namespace zelta::test

namespace zelta::test {

// "Critério Faturamento": the item of order 4101 (product 7002) billed in
// another unit, or as product 7003; a unit must be among the conversions of
// the billing product's material, else of the item's own.
TEST_F(ItemPedidoJanelaTest, BillingCriterionUnitMustBeAmongTheProductsConversions) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 10"));
    // The two products get materials of their own, 97002 and 97003. The conversions inserted below
    // are then the ones that matter: boxes for the first and pieces for the second.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 97002 WHERE SEQUENCIAL_PRODUTO = 7002"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 97003 WHERE SEQUENCIAL_PRODUTO = 7003"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX12', 'CAIXA 12 KG')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', 'PEÇA')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
        "VALUES (97002, 'CX12', 12)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
        "VALUES (97003, 'PC', 1)"));
    // Code and name are read from the table and not written out, so the test holds if the demo
    // renames the product.
    const QString outro =
        db.value(QStringLiteral("SELECT CODIGO_PRODUTO FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7003"))
            .toString();
    const QString nomeOutro =
        db.value(QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 7003")).toString();
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        ASSERT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabCriterioFaturamento)));
        db::Query& item = *f.MainTable;
        // Fields can be assigned only on a row in edit or insert state. The window may already
        // have put the row there, so it is asked first.
        if (item.state() == db::State::Browse) item.edit();
        // Sets the unit and then calls the handler that runs on leaving it, which is what checks
        // the conversion and fills the description.
        const auto unidade = [&](const QString& u) {
            item.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").setValue(u);
            f.DBEdit6Exit();
        };
        const QString recusa = QStringLiteral(
            "Unidade de Medida não permitida! É preciso cadastrar esta unidade de "
            "medida nas conversões de unidade do cadastro de produto.");
        // The item's own product converts to boxes only.
        unidade(QStringLiteral("CX12"));
        EXPECT_EQ(item.fieldByName("DESC_UNIDADE_MEDIDA_FAT").asString(), QStringLiteral("CAIXA 12 KG"));
        dialogs.expect(recusa).type(ui::mtWarning);
        // The refusal ends with an Abort after its warning, which stops whatever the clerk was
        // about to do next.
        EXPECT_THROW(unidade(QStringLiteral("PC")), Abort);
        dialogs.verify();
        EXPECT_TRUE(item.fieldByName("DESC_UNIDADE_MEDIDA_FAT").isNull());
        // The refused unit stays in the field so the clerk can correct it, while its description
        // is emptied so that no name is shown for a unit not accepted.
        EXPECT_EQ(item.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").asString(), QStringLiteral("PC"));
        // Billed as product 7003, pieces are its unit and boxes are not.
        item.fieldByName("CODIGO_PRODUTO_FATURAMENTO").setValue(outro);
        // Leaving the billing product looks up its name. From here on the units are checked
        // against that product's material instead of the item's own.
        f.DBEdit4Exit();
        EXPECT_EQ(item.fieldByName("NOME_PRODUTO_FATURAMENTO").asString(), nomeOutro);
        unidade(QStringLiteral("PC"));
        EXPECT_EQ(item.fieldByName("DESC_UNIDADE_MEDIDA_FAT").asString(), QStringLiteral("PEÇA"));
        dialogs.expect(recusa).type(ui::mtWarning);
        // Boxes were accepted at the start, when the item's own product decided. The same unit is
        // refused now, which shows that the billing product's conversions replace the item's and
        // are not added to them.
        EXPECT_THROW(unidade(QStringLiteral("CX12")), Abort);
        dialogs.verify();
        // A typed code is a value, never part of the statement.
        item.fieldByName("CODIGO_PRODUTO_FATURAMENTO").setValue(QStringLiteral("X' OR '1' = '1"));
        dialogs.expect(recusa).type(ui::mtWarning);
        // The quote is part of the code searched for, which matches no product. Pieces are then
        // not accepted, since the item's own material converts to boxes alone.
        EXPECT_THROW(unidade(QStringLiteral("PC")), Abort);
        dialogs.verify();
        // An empty unit clears its description without asking.
        unidade(QString());
        EXPECT_TRUE(item.fieldByName("DESC_UNIDADE_MEDIDA_FAT").isNull());
        // The billing total is exact: 12,6875 × 37,415.
        item.fieldByName("QUANTIDADE_FATURAMENTO").setAsDecimal(core::Decimal::parse(QStringLiteral("12.6875")));
        // Quantity and price have four and three decimal places, so their exact product needs
        // seven.
        item.fieldByName("VALOR_UNITARIO_FATURAMENTO").setAsDecimal(core::Decimal::parse(QStringLiteral("37.415")));
        f.CalculaValorFaturamento();
        // 474.7028125 with all its places. Unlike the item's total, this one is not rounded to
        // cents.
        EXPECT_EQ(item.fieldByName("VALOR_TOTAL_FATURAMENTO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("474.7028125")));
        // Puts back a valid product and unit after the refusals, for the picture of the tab that
        // follows.
        item.fieldByName("CODIGO_PRODUTO_FATURAMENTO").setValue(outro);
        f.DBEdit4Exit();
        unidade(QStringLiteral("PC"));
        f.PageControl->setCurrentWidget(f.TabCriterioFaturamento);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_criterio_faturamento.png")));
    });
}

} // namespace zelta::test

namespace zelta::test {

// Switching the measure empties the quantity typed in the other one.
TEST_F(ItemPedidoJanelaTest, SwitchingTheUnitTypeEmptiesTheQuantity) {
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        db::Query& item = *f.MainTable;
        ASSERT_TRUE(f.rgTipoUnidade->isEnabled());
        // Written to the row directly, because the quantity edit sends the focus back to the code
        // while no product is typed.
        item.fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(QStringLiteral("10.375")));
        auto* tipos = f.rgTipoUnidade->findChild<QButtonGroup*>();
        ASSERT_TRUE(tipos);
        const QString atual = item.fieldByName("UNIDADE").asString();
        // Button 0 is units and button 1 kilos. The one not in use is picked, since clicking the
        // checked button would change nothing and the quantity would stay.
        QAbstractButton* outro = tipos->buttons().at(atual == u"U" ? 1 : 0);
        outro->click();
        // A number typed as kilos would mean something quite different as units, so it is emptied
        // and not converted.
        EXPECT_TRUE(item.fieldByName("QUANTIDADE").isNull());
    });
}

// "Tipo de Medida" offers units or kilos; leaving it names the quantity's
// unit and recomputes the averages.
TEST_F(ItemPedidoJanelaTest, LeavingTheUnitTypeNamesTheQuantitysUnit) {
    novoItem({}, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_EQ(f.rgTipoUnidade->title(), QStringLiteral("Tipo de Medida"));
        EXPECT_EQ(f.rgFormaExpedicao->title(), QStringLiteral("Forma de Expedição"));
        auto* tipos = f.rgTipoUnidade->findChild<QButtonGroup*>();
        ASSERT_TRUE(tipos);
        QStringList textos;
        // The buttons are read in the order of the group, on which the indices used further down
        // depend.
        for (QAbstractButton* b : tipos->buttons()) textos << b->text();
        EXPECT_EQ(textos, (QStringList{QStringLiteral("Unidade"), QStringLiteral("Quilos")}));
        db::Query& item = *f.MainTable;
        typeInto(f, QStringLiteral("Codigo_Produto"), QStringLiteral("20045"));
        pressKey(f, Qt::Key_Tab);
        // Kilos first and units second. The two captions differ because an item in kilos shows how
        // many units it makes and one in units shows what each weighs.
        for (const auto& [indice, unidade, media] :
             {std::tuple{1, "QUILOS", "Unidade Média :"}, std::tuple{0, "UNIDADE", "Peso Médio :"}}) {
            tipos->buttons().at(indice)->click();
            // The exit handler is called by hand, as clicking a button of the group does not mean
            // that the focus leaves it.
            f.dbRgTipoUnidadeMedidaExit();
            EXPECT_EQ(item.fieldByName("DESC_UNIDADE").asString(), QString::fromLatin1(unidade));
            EXPECT_EQ(f.lbDescMedia->text(), QString::fromUtf8(media));
        }
        // The handler fills in the unit's description; the product's own name must come through
        // unchanged.
        EXPECT_EQ(item.fieldByName("NOME").asString(),
                  db.value("SELECT DESCRICAO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = '20045'").toString());
    });
}

} // namespace zelta::test

namespace zelta::test {

namespace {

using Criterio = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

// Stores one criterion of `quantidade` through the editor; `recusa`, when
// given, is the warning that keeps the editor open (then left without saving).
void criterio(ScriptedDialogs& dialogs, TestModalRunner& runner, QPushButton* botao,
              const char* quantidade, const QString& recusa = {}) {
    // Works for both "Incluir" and "Altera", as they open the same editor. The caller must have
    // the criterion to be changed as the current row when it passes the second button.
    runner.expectForm<Criterio>([&](Criterio& e) {
        e.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(QString::fromLatin1(quantidade)));
        if (!recusa.isEmpty()) dialogs.expect(recusa).type(ui::mtWarning);
        ui::performClick(e.B_Grava);
        // Without a refusal the save closes the editor, so the script has nothing more to do.
        if (recusa.isEmpty()) return;
        dialogs.verify();
        EXPECT_TRUE(e.isVisible()) << "the editor stays open on its refusal";
        // Leaving with the refused criterion still typed brings a question, whose wording does not
        // matter here. "No" discards it, so the refused quantity is not stored.
        dialogs.expectMatch(QStringLiteral(".*"), ui::mrNo);
        ui::performClick(e.B_Sair);
    });
    ui::performClick(botao);
    runner.verify();
}

// The text of the refusal for a total over the limit. `total` is the sum of the stored criteria
// and the new one, and `pedido` the item's quantity after its product's composition was applied.
QString limite(int total, int pedido) {
    return QStringLiteral("Quantidade do critério(%1) deve ser menor ou igual a quantidade do Pedido(%2)!!\r\rObs: Aqui é "
                          "considerado a quantidade da composição do produto.")
        .arg(total)
        .arg(pedido);
}

} // namespace

// Criteria of an item sold in units may not pick more than the item holds,
// its product's composition counted; a changed criterion is counted once.
// Items sold in kilos have no such limit.
TEST_F(ItemPedidoJanelaTest, CriteriosDeExpedicaoAteAQuantidadeDoItem) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    // `alterado` is null where no refusal is tested, and then the steps that change the first
    // criterion are skipped.
    struct Caso {
        const char* nome;
        const char* item;
        bool composto;
        const char* primeiro;
        const char* segundo;
        QString recusa;
        const char* alterado; // the first one changed to this, then the second again
        const char* gravados;
    };
    // 10 + 5 = 15 exceeds 12. With the first changed to 7, 7 + 5 = 12 just fits; counting the
    // changed one twice would refuse it. Three kits of four pieces allow 12, so 12 + 1 is refused
    // and 11 + 1 fits. In kilos 100 + 500.375 on an item of 120 is accepted.
    const Caso casos[] = {
        {"unidades", "TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 12", false, "10", "5", limite(15, 12), "7", "7|5"},
        // Three kits of four pieces are twelve units.
        {"composicao", "TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 3", true, "12", "1", limite(13, 12), "11", "11|1"},
        {"quilos", "TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 120", false, "100", "500.375", {}, nullptr,
         "100|500.375"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Criteria and composition of the case before are removed, since both enter the sum that
        // is compared with the item.
        db.exec("DELETE FROM ZELTA_VEN.CRITERIO_EXPEDICAO");
        db.exec("DELETE FROM ZELTA_VEN.COMPOSICAO");
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                    .arg(QString::fromLatin1(c.item)));
        if (c.composto)
            db.exec("INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE) VALUES (1, 7002, 7003, 4)");
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
            // The kind chosen by default is the production date. The criteria stored below are
            // expected to carry it as 'P'.
            ASSERT_TRUE(f.rbDataProducao->isChecked());
            EXPECT_TRUE(f.rbDataProducao->isEnabled());
            criterio(dialogs, runner, f.btnIncluiCriterio, c.primeiro);
            EXPECT_EQ(f.criterio, 1);
            // Once a criterion is stored the choice of kind is locked, so an item cannot mix
            // criteria of different kinds.
            EXPECT_FALSE(f.rbDataProducao->isEnabled()) << "the stored criteria decide the kind";
            EXPECT_TRUE(f.rbDataProducao->isChecked());
            criterio(dialogs, runner, f.btnIncluiCriterio, c.segundo, c.recusa);
            if (c.alterado) {
                // The criterion is found by its quantity, which is unique among the rows stored so
                // far.
                ASSERT_TRUE(f.Q_CriterioExpedicao.locate(QStringLiteral("QUANTIDADE"), QString::fromLatin1(c.primeiro)));
                criterio(dialogs, runner, f.btnAlteraCriterio, c.alterado);
                // The same quantity that was refused before is accepted now that the first
                // criterion is smaller.
                criterio(dialogs, runner, f.btnIncluiCriterio, c.segundo);
            }
        });
        // Ordered by key, so the changed criterion stays first, which shows that it was updated in
        // place and not written as a new one.
        EXPECT_EQ(render(db.rows("SELECT QUANTIDADE FROM ZELTA_VEN.CRITERIO_EXPEDICAO ORDER BY ID_CRITERIO_EXPEDICAO"))
                      .replace(QLatin1Char(';'), QLatin1Char('|')),
                  QString::fromLatin1(c.gravados));
        // DISTINCT gives one line only if the criteria agree in all these columns: the kind, the
        // user who made them, no batch and both dates on today.
        EXPECT_EQ(render(db.rows("SELECT DISTINCT CRITERIO, USUARIO_CRIACAO, NVL(NUMERO_LOTE, '-'), "
                                 "TRUNC(DATA_INICIAL) - TRUNC(SYSDATE), TRUNC(DATA_FINAL) - TRUNC(SYSDATE) "
                                 "FROM ZELTA_VEN.CRITERIO_EXPEDICAO")),
                  QStringLiteral("P|OPERADOR|-|0|0"));
    }
}

// A batch criterion (neither date kind chosen) stores its batch and no dates;
// a date criterion its range and no batch; the editor refuses a missing batch
// and a range that ends before it starts.
TEST_F(ItemPedidoJanelaTest, CriterioPorLoteOuPorDatas) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        // A radio button that excludes others automatically cannot be unchecked while it is the
        // checked one. The exclusivity is switched off for a moment to reach the state in which
        // neither date is chosen.
        f.rbDataProducao->setAutoExclusive(false);
        f.rbDataProducao->setChecked(false);
        f.rbDataProducao->setAutoExclusive(true);
        // The columns are adjusted by hand, because unchecking the button in code is not a click
        // by the clerk.
        f.AjustaColunasCriterio();
        EXPECT_FALSE(f.grdCriterioExpedicao->columnByField(QStringLiteral("DATA_INICIAL"))->visible());
        EXPECT_TRUE(f.grdCriterioExpedicao->columnByField(QStringLiteral("QUANTIDADE"))->visible());
        runner.expectForm<Criterio>([&](Criterio& e) {
            // Without a date kind the editor hides the dates, so the batch is what the clerk has
            // to give.
            EXPECT_FALSE(e.pnlData->isVisibleTo(&e));
            e.MainTable->fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(QStringLiteral("48.625")));
            dialogs.expect(QStringLiteral("Número do Lote dev ser Preenchido.")).type(ui::mtInformation);
            ui::performClick(e.B_Grava);
            dialogs.verify();
            e.MainTable->fieldByName("NUMERO_LOTE").setAsString(QStringLiteral("L240611-03"));
            // The editor was kept open by the refusal, with the quantity still typed, so adding
            // the batch is enough.
            ui::performClick(e.B_Grava);
        });
        ui::performClick(f.btnIncluiCriterio);
        runner.verify();
        EXPECT_FALSE(f.rbDataProducao->isChecked() || f.rbDataValidade->isChecked()) << "a batch checks neither";
    });
    EXPECT_EQ(render(db.rows("SELECT CRITERIO, NUMERO_LOTE, NVL(TO_CHAR(DATA_INICIAL, 'DD/MM/YYYY'), '-'), QUANTIDADE "
                             "FROM ZELTA_VEN.CRITERIO_EXPEDICAO")),
              QStringLiteral("L|L240611-03|-|48.625"));
    // A stored batch criterion would lock the choice of kind, so it is removed before the second
    // half chooses the expiry date.
    db.exec("DELETE FROM ZELTA_VEN.CRITERIO_EXPEDICAO");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        f.rbDataValidade->setChecked(true);
        runner.expectForm<Criterio>([&](Criterio& e) {
            ASSERT_TRUE(e.pnlData->isVisibleTo(&e));
            db::DataSet& q = *e.MainTable;
            // The start is today by default, so an end two days ago makes the range run backwards.
            q.fieldByName("DATA_FINAL").setValue(QDateTime(QDate::currentDate().addDays(-2), QTime()));
            // A batch number is given as well, to show that a criterion by date drops it: the
            // query below finds none.
            q.fieldByName("NUMERO_LOTE").setAsString(QStringLiteral("L240611-03"));
            q.fieldByName("QUANTIDADE").setAsDecimal(core::Decimal(30));
            dialogs.expect(QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final")).type(ui::mtInformation);
            ui::performClick(e.B_Grava);
            dialogs.verify();
            // The editor is still open after the first refusal, so the second rule, an empty end
            // date, can be tested in the same visit.
            q.fieldByName("DATA_FINAL").clear();
            dialogs.expect(QStringLiteral("Data Final Deve Ser Preenchida.")).type(ui::mtInformation);
            ui::performClick(e.B_Grava);
            dialogs.verify();
            q.fieldByName("DATA_FINAL").setValue(QDateTime(QDate::currentDate().addDays(20), QTime()));
            ui::performClick(e.B_Grava);
        });
        ui::performClick(f.btnIncluiCriterio);
        runner.verify();
        EXPECT_TRUE(f.rbDataValidade->isChecked());
        EXPECT_FALSE(f.rbDataValidade->isEnabled());
    });
    // 'V' is the kind by expiry date. The end lies twenty days after the start, and the batch
    // typed in the editor was not stored.
    EXPECT_EQ(render(db.rows("SELECT CRITERIO, NVL(NUMERO_LOTE, '-'), TRUNC(DATA_FINAL) - TRUNC(DATA_INICIAL) "
                             "FROM ZELTA_VEN.CRITERIO_EXPEDICAO")),
              QStringLiteral("V|-|20"));
    // A criterion typed by hand goes once the clerk confirms; the date kind is free again.
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        // The first answer is "no" and the count must stay at 1. The second answer is "yes", so
        // the same button is shown to depend on the reply.
        dialogs.expectMatch(QStringLiteral(".*"), ui::mrNo).type(ui::mtConfirmation);
        ui::performClick(f.btnExcluiCriterio);
        EXPECT_EQ(f.Q_CriterioExpedicao.recordCount(), 1);
        dialogs.expectMatch(QStringLiteral(".*"), ui::mrYes).type(ui::mtConfirmation);
        ui::performClick(f.btnExcluiCriterio);
        dialogs.verify();
        EXPECT_EQ(f.Q_CriterioExpedicao.recordCount(), 0);
        // With the last criterion gone nothing decides the kind any more, so the choice is open
        // again.
        EXPECT_TRUE(f.rbDataProducao->isEnabled());
    });
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.CRITERIO_EXPEDICAO").toInt(), 0);
}

// A FIFO campaign's item gets its criteria from the server, which nobody
// changes or deletes here; a shipped item's dispatch tab is read-only.
TEST_F(ItemPedidoJanelaTest, CriteriosAutomaticosEDaCampanhaFifo) {
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    // AUTOMATICO = 1 marks a criterion that did not come from a clerk. It is what refuses the
    // change and the deletion below.
    db.exec("INSERT INTO ZELTA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, "
            "DATA_FINAL, QUANTIDADE, AUTOMATICO, CRITERIO) VALUES (81, 3110101, TRUNC(SYSDATE) - 4, TRUNC(SYSDATE), "
            "40, 1, 'V')");
    // The campaign on the item is what refuses a new criterion by hand. The change and the
    // deletion are refused by the criterion's own mark.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 901 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        EXPECT_TRUE(f.rbDataValidade->isChecked());
        dialogs.expect(QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"))
            .type(ui::mtWarning);
        // The three buttons answer with a warning each and open no editor: none is registered, so
        // an editor appearing here would fail the test.
        ui::performClick(f.btnIncluiCriterio);
        dialogs.expect(
                   QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"))
            .type(ui::mtWarning);
        ui::performClick(f.btnAlteraCriterio);
        dialogs.expect(
                   QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"))
            .type(ui::mtWarning);
        ui::performClick(f.btnExcluiCriterio);
        dialogs.verify();
    });
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.CRITERIO_EXPEDICAO").toInt(), 1);
    // A batch row on the item means that goods were already picked for it, and the tab then
    // becomes read-only.
    db.exec("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (81, 3110101)");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.btnIncluiCriterio->isEnabled()) << "shipped";
        EXPECT_FALSE(f.edtOrdemVenda->isEnabled());
    });
}

// The sales order and the destination market of the item: a destination must
// exist and be served; switching the contract check off frees the item.
TEST_F(ItemPedidoJanelaTest, OrdemDeVendaEMercadoDestino) {
    carregaDemo(db, QStringLiteral("71_pedido_item_criterios.sql"));
    // With this classification of the product the panel for the destination market has to be
    // shown, which the ASSERT below requires before its fields are used.
    db.exec("UPDATE ZELTA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 7002");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        ASSERT_TRUE(f.pnlDestinoAbate->isVisibleTo(&f));
        db::Query& item = *f.MainTable;
        item.fieldByName("ID_ORDEM_VENDA").setValue(7101);
        // The handlers for leaving the edits are called directly after the row is set, so their
        // Abort can be caught by EXPECT_THROW.
        f.edtOrdemVendaExit();
        EXPECT_EQ(item.fieldByName("DESC_ORDEM_VENDA").asString(),
                  QStringLiteral("OV 118/2026 - Picanha resfriada Hong Kong"));
        item.fieldByName("ID_DESTINO_ABATE").setValue(74);
        dialogs.expect(QStringLiteral("Destino Abate não cadastrado ou inativo!")).type(ui::mtWarning);
        EXPECT_THROW(f.edtDestinoAbateExit(), Abort);
        dialogs.verify();
        // The refused destination is removed from the row, unlike the refused billing unit, which
        // stays in its field.
        EXPECT_TRUE(item.fieldByName("ID_DESTINO_ABATE").isNull());
        item.fieldByName("ID_DESTINO_ABATE").setValue(72);
        f.edtDestinoAbateExit();
        EXPECT_EQ(item.fieldByName("DESCRICAO_DESTINO_ABATE").asString(),
                  QStringLiteral("União Europeia - Cota Hilton"));
        // Switching the contract check off locks the sales order and empties it, so an item freed
        // from the contract does not keep one. Clicking again opens the field but leaves it empty.
        f.chkDesativarContrato->click();
        EXPECT_FALSE(f.edtOrdemVenda->isEnabled());
        EXPECT_TRUE(item.fieldByName("ID_ORDEM_VENDA").isNull());
        EXPECT_EQ(item.fieldByName("DESATIVAR_CONTRATO").asString(), QStringLiteral("1"));
        f.chkDesativarContrato->click();
        EXPECT_TRUE(f.edtOrdemVenda->isEnabled());
        // The sales orders offered are those holding the item's product.
        QStringList ordens;
        // Registered before btnOrdemVenda is clicked, as the search is modal. Its rows are
        // collected before OK, which may close the query.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(d);
            typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("OV"));
            click(d, QStringLiteral("B_Localiza"));
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) ordens << p.Query.fieldByName("Código").asString();
            if (d.isVisible()) click(d, QStringLiteral("B_OK"));
        });
        ui::performClick(f.btnOrdemVenda);
        runner.verify();
        EXPECT_EQ(ordens, QStringList{QStringLiteral("7101")});
        // The choice made in the search fills the emptied field again, and this is the value saved
        // below.
        EXPECT_EQ(item.fieldByName("ID_ORDEM_VENDA").asString(), QStringLiteral("7101"));
        ui::performClick(f.B_Grava);
    });
    // DESATIVAR_CONTRATO is stored as 0 because the box was clicked twice, and the destination is
    // the one accepted, 72.
    EXPECT_EQ(render(db.rows("SELECT ID_ORDEM_VENDA, ID_DESTINO_ABATE, DESATIVAR_CONTRATO FROM ZELTA_VEN.ITEM_PEDIDO "
                             "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
              QStringLiteral("7101|72|0"));
}

// The demo's order 4104: its picanha item picked by production date from two ranges.
TEST_F(ItemPedidoJanelaTest, AbaCriterioExpedicaoDoDemo) {
    carregaDemo(db, QStringLiteral("71_pedido_item_criterios.sql"));
    abreItem(4104, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
        // Both ranges of the item must be listed, and the check box and the description of the
        // sales order must be filled from the stored item without the clerk touching them.
        EXPECT_EQ(f.Q_CriterioExpedicao.recordCount(), 2);
        EXPECT_TRUE(f.chkPermiteCarregarProducaoDia->isChecked());
        EXPECT_EQ(f.lblDescOrdemVenda->text(), QStringLiteral("OV 118/2026 - Picanha resfriada Hong Kong"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_criterio_expedicao.png")));
    });
}

// The notes of an indirect export must add up to the item's kilos: 600 and
// 400 on 1000 kg pass, a thousandth less or more is refused.
TEST_F(ItemPedidoJanelaTest, NotasDeExportacaoSomamAQuantidade) {
    db.exec("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101");
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1000, TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 2.35 "
            " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    // %1 appears twice in the statement and QString::arg replaces both, so the id is the row's key
    // and also the end of its NUMERO_RE. Each note thus gets a number of its own.
    const auto nota = [&](int id, const char* quantidade) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                               "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (%1, 3110101, %2, "
                               "'2400188623%1')")
                    .arg(id)
                    .arg(QString::fromLatin1(quantidade)));
    };
    // `recusa` is null when the sum fits, otherwise the word that says whether too much or too
    // little is exported. `exportada` is the sum as the message writes it.
    struct Caso {
        const char* segunda;
        const char* recusa; // "maior", "menor" or none
        const char* exportada;
    };
    // 600 + 400 equals the item's 1000. 600 + 401 = 1001 is too much, and 600 + 399.999 = 999.999
    // falls one thousandth short and is refused as well, so no tolerance is allowed.
    for (const Caso& c : {Caso{"400", nullptr, ""}, Caso{"401", "maior", "1001"}, Caso{"399.999", "menor", "999,999"}}) {
        SCOPED_TRACE(c.segunda);
        db.exec("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO");
        nota(11, "600");
        nota(12, c.segunda);
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            if (!c.recusa) {
                EXPECT_NO_THROW(f.validaQuantidadeExpIndireta());
                // Leaves the script alone; abreItem then cancels and closes the window, which must
                // pass without a dialog because the notes add up.
                return;
            }
            dialogs
                .expect(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 "
                                       "que a quantidade do item do Pedido! Quantidade exportada:%2, Quantidade do "
                                       "pedido:1000.  Por Favor verifique!")
                            .arg(QString::fromLatin1(c.recusa), QString::fromLatin1(c.exportada)))
                .type(ui::mtError);
            // The rule is called directly, so that its message and the Abort that follows can be
            // checked without a save.
            EXPECT_THROW(f.validaQuantidadeExpIndireta(), Abort);
            dialogs.verify();
            // Leaving is refused the same way, until the notes are mended.
            db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 400 "
                    " WHERE ID_ITEM_PEDIDO_EXPORTACAO = 12");
        });
    }
}

// A referenced note is typed in its editor: it needs an R.E. and a quantity,
// and must be an export-purpose purchase of the product, whose data it brings;
// the search offers the purchases with a balance left.
TEST_F(ItemPedidoJanelaTest, NotaReferenciadaPeloEditorDeExportacao) {
    carregaDemo(db, QStringLiteral("71_pedido_item_criterios.sql"));
    db.exec("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101");
    // The item's quantity equals the single note that will be typed, so the rule about the sum is
    // met at the end.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 600.125, TIPO_UNIDADE_MEDIDA = 'P', VALOR_UNITARIO = 2.35, "
            "NUMERO_DRAWNBACK = "
            "'20260004518' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    // Another order took 150 kg of the second purchase; an issued invoice exported the rest.
    db.exec("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) "
            "VALUES (91, 3110401, 710002, 57002, 150, '240018860001')");
    // An issued invoice with 262.75 kg of the second purchase, next to the 150 kg taken by another
    // order. Together they use up 412.75 kg, and a purchase with nothing left may not be offered.
    db.exec("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) "
            "VALUES (719001, 10, 88123, 'I')");
    db.exec("INSERT INTO ZELTA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA_SERVICO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) "
            "VALUES (1, 0, 719001, 710002, 57002, 262.75)");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        f.PageControl->setCurrentWidget(f.TabExportacao);
        runner.expectForm<TF_DigitacaoPedidoDetalheProdutoExportacao>([&](TF_DigitacaoPedidoDetalheProdutoExportacao& e) {
            db::DataSet& q = *e.MainTable;
            dialogs.expect(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por "
                                          "favor verifique!"))
                .type(ui::mtError);
            // Nothing was typed, and the first thing asked for is the export registration. The
            // quantity is checked after it, which is why the steps below fill the fields one at a
            // time.
            ui::performClick(e.B_Grava);
            dialogs.verify();
            q.fieldByName("NUMERO_RE").setAsString(QStringLiteral("240018862301"));
            // A default Decimal is zero, the boundary that the rule refuses.
            q.fieldByName("QUANTIDADE_EXPORTADA").setAsDecimal(core::Decimal());
            dialogs.expect(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"))
                .type(ui::mtError);
            ui::performClick(e.B_Grava);
            dialogs.verify();
            q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(110001);
            dialogs.expect(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo "
                                          "deste item! Por favor verifique!"))
                .type(ui::mtWarning);
            // The note is checked when its field is left, before any save, and the refusal ends in
            // an Abort.
            EXPECT_THROW(e.DBEditnotaExit(), Abort);
            dialogs.verify();
            QStringList oferecidas;
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
                auto& p = static_cast<TF_PesquisaGlobal5&>(d);
                // The search may open with its list already loaded, and then it must not be
                // started a second time.
                if (!p.Query.active()) click(d, QStringLiteral("B_Localiza"));
                for (p.Query.first(); !p.Query.eof(); p.Query.next())
                    oferecidas << p.Query.fieldByName("Código").asString() + QLatin1Char('|') +
                                      p.Query.fieldByName("Saldo").asString();
                p.Query.first();
                if (d.isVisible()) click(d, QStringLiteral("B_OK"));
            });
            ui::performClick(e.btnNE);
            runner.verify();
            EXPECT_EQ(oferecidas, QStringList{QStringLiteral("710001|650,125")}) << "the second has no balance left";
            // Choosing the purchase fills in its invoice number and its supplier, so the clerk
            // does not type them.
            EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asString(), QStringLiteral("48213"));
            EXPECT_EQ(q.fieldByName("FORNECEDOR").asString(), QStringLiteral("71101-Frigorífico Vale do Taquari Ltda"));
            // The full quantity of the item, within the 650,125 kg that the purchase still has.
            q.fieldByName("QUANTIDADE_EXPORTADA").setAsDecimal(core::Decimal::parse(QStringLiteral("600.125")));
            ui::performClick(e.B_Grava);
        });
        // The button is found by its object name, as btnIncluiNota is not used here as a member of
        // the window.
        ui::performClick(f.findChild<QPushButton*>(QStringLiteral("btnIncluiNota")));
        runner.verify();
        EXPECT_EQ(f.Q_ItemPedidoExportacao.recordCount(), 1);
        // Reloading the notes after the editor closes must not send the clerk back to the first
        // tab.
        EXPECT_EQ(f.PageControl->currentWidget(), f.TabExportacao) << "the clerk stays on the export tab";
        EXPECT_EQ(f.lblQuantidadeExportacao->text(), QStringLiteral("600,125 Quilos"));
        EXPECT_NO_THROW(f.validaQuantidadeExpIndireta());
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_exportacao.png")));
    });
    // abreItem cancels the item itself, so this row shows that the editor stores its note on its
    // own. The material comes from the chosen purchase, as the script did not type it.
    EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE "
                             "FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
              QStringLiteral("710001|57002|600.125|240018862301"));
}

} // namespace zelta::test

namespace zelta::test {

// The commercial stock is read for the order's shipping date, else its
// delivery date, else the server's day.
TEST_F(ItemPedidoJanelaTest, EstoqueComercialPelaDataDeEmbarque) {
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    // `dias` is the day the stock must be read for, counted from today, so the cases do not depend
    // on the calendar.
    struct Caso {
        const char* nome;
        const char* datas;
        int dias; // from today
    };
    // The first case sets both dates, to show that the shipping date wins. The second leaves only
    // the delivery date, and the third has neither.
    const Caso casos[] = {
        {"embarque", "DATA_EMBARQUE = TRUNC(SYSDATE) + 3, DATA_ENTREGA = TRUNC(SYSDATE) + 5", 3},
        {"entrega", "DATA_EMBARQUE = NULL, DATA_ENTREGA = TRUNC(SYSDATE) + 5", 5},
        {"hoje", "DATA_EMBARQUE = NULL, DATA_ENTREGA = NULL", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET %1 WHERE SEQUENCIAL_PEDIDO = 31101").arg(QString::fromLatin1(c.datas)));
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            ASSERT_TRUE(f.Q_Estoque_venda.active());
            // The bound parameter is checked, because the stock is the same on the three days and
            // the figure shown could not tell them apart. The expected value is midnight of that
            // day.
            EXPECT_EQ(f.Q_Estoque_venda.paramByName(QStringLiteral("DATA_EMBARQUE")).value().toDateTime(),
                      QDateTime(QDate::currentDate().addDays(c.dias), QTime()));
            EXPECT_EQ(f.lblVolumesEstoque->text(), QStringLiteral("145,000"));
        });
    }
}

// Another clerk, on a session of his own, reserves a pallet or a box of the
// pick while the picker is open: nothing of the pick is written, and the
// clerk is told which one went.
class ItemPedidoDuasEstacoes : private ArquivoCompartilhado, public ItemPedidoJanelaTest {
protected:
    // The shared file is the first base class, so it is built before this constructor opens the
    // first session from it, and it is destroyed after both sessions.
    ItemPedidoDuasEstacoes() : ItemPedidoJanelaTest(arquivo.open()) {}
    // A second session on the same database under another user. Being a member, it is opened after
    // the bases and closed before the file goes.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// The picker has loaded its list when the other clerk reserves something, so its rows are out of
// date and the check has to be made again at the moment of writing.
TEST_F(ItemPedidoDuasEstacoes, ReservaRecusaOQueOutroReservouNoMeioTempo) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    // Pallets carry a P and boxes a C, so one text covers the item's reservations of both kinds
    // and can be compared before and after.
    const auto reservasDoItem = [&] {
        return render(db.rows("SELECT 'P' || ID_PALLET FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = "
                              "3110101 UNION ALL SELECT 'C' || ID_LOTE_ENTRADA FROM ZELTA_VEN.ITEM_RESERVA_CAIXA "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101 ORDER BY 1"));
    };
    const QString antes = reservasDoItem();
    // The clerk ticks `marcados`, the other clerk runs `outroReserva`, the pick is confirmed and refused.
    const auto recusada = [&](auto& picker, const char* chave, std::initializer_list<int> marcados,
                              const char* outroReserva, const char* pergunta, const char* recusa) {
        picker.Abre(7002);
        marca(picker.Q_Lista, chave, marcados);
        // Runs on the other session after the ticks and before the confirmation, which is the gap
        // the test is about: the picker still shows the pallet or box as free.
        outro->execute(QString::fromLatin1(outroReserva));
        dialogs.expect(QString::fromUtf8(pergunta), ui::mrYes).type(ui::mtConfirmation);
        // A pattern is used because the box message names the box by its own number, which this
        // test does not fix.
        dialogs.expectMatch(QString::fromUtf8(recusa)).type(ui::mtWarning);
        picker.Reservar();
        dialogs.verify();
    };
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        TF_DigitacaoPedidoDetalheReservaPallet pallets(&f);
        // Pallet 9002 is still free, yet it must not be reserved either: the pick is taken as a
        // whole, and 9003 is gone.
        recusada(pallets, "ID_PALLET", {9002, 9003},
                 "INSERT INTO ZELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, "
                 "DATA_RESERVA, USUARIO_RESERVA, QUANTIDADE_RESERVADA) VALUES (801, 3110401, 9003, SYSDATE, 'HCAMPOS', 30)",
                 "Deseja incluir os Pallet's selecionados na reserva?",
                 "^O Pallet 9003 foi reservado por outro usuário\\. Nenhum Pallet foi reservado; selecione novamente\\.$");
        TF_DigitacaoPedidoDetalheReservaCaixa caixas(&f);
        recusada(caixas, "ID_LOTE_ENTRADA", {90031, 90032},
                 "INSERT INTO ZELTA_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, "
                 "DATA_RESERVA, USUARIO_RESERVA) VALUES (802, 3110401, 90032, SYSDATE, 'HCAMPOS')",
                 "Deseja incluir as Caixas selecionados na reserva?",
                 "^A Caixa .* foi reservada por outro usuário\\. Nenhuma Caixa foi reservada; selecione novamente\\.$");
        // The figure is the same as before the two attempts, so the item window did not count a
        // reservation that failed.
        EXPECT_EQ(f.lblFaltam->text(), QStringLiteral("72")) << "the item window shows what stands";
    });
    EXPECT_EQ(reservasDoItem().toStdString(), antes.toStdString()) << "a pick is written whole or not at all";
    // The other clerk's two reservations must survive, so the refused pick did not overwrite or
    // remove them.
    EXPECT_EQ(render(db.rows("SELECT 'P' || ID_PALLET FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE USUARIO_RESERVA = "
                             "'HCAMPOS' UNION ALL SELECT 'C' || ID_LOTE_ENTRADA FROM ZELTA_VEN.ITEM_RESERVA_CAIXA "
                             "WHERE USUARIO_RESERVA = 'HCAMPOS' ORDER BY 1"))
                  .toStdString(),
              "C90032;P9003");
}

// Clerk A has the picanha item's reservations on screen (pallet 9001 with
// 45,5 kg, boxes of lots 90021 and 90022) and is asked to confirm taking one
// off; meanwhile clerk B changes that reservation or takes it off himself.
// A is told, and B's reservation stays as B left it.
TEST_F(ItemPedidoDuasEstacoes, TakingOffAReservationTheOtherClerkChangedIsRefused) {
    carregaDemo(db, QStringLiteral("62_pedido_item_reservas.sql"));
    db.exec("UPDATE ZELTA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = 'OPERADOR'");
    // `outraSessao` is what the other clerk runs while the question is open, and `erro` the text
    // the first clerk must then be shown.
    struct Caso {
        const char* nome;
        const char* botao;
        const char* pergunta;
        const char* outraSessao;
        // A reference to the constant of UpdateSQL, so the test compares with the same text the
        // program shows and needs no copy of its wording.
        const QString& erro;
    };
    // A changed row and a deleted row give different messages. In the box case the key of the
    // reservation is the same but its lot is another one, so a check by key alone would delete the
    // wrong thing.
    const Caso casos[] = {
        {"pallet com outra quantidade", "btnExcluiPallet", "Deseja excluir o Pallet da reserva?",
         "UPDATE ZELTA_VEN.ITEM_RESERVA_PALLET SET QUANTIDADE_RESERVADA = 30.25 WHERE ID_ITEM_RESERVA_PALLET = 1",
         db::UpdateSQL::kRegistroAlterado},
        {"pallet já retirado", "btnExcluiPallet", "Deseja excluir o Pallet da reserva?",
         "DELETE FROM ZELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = 1", db::UpdateSQL::kRegistroExcluido},
        {"caixa de outro lote", "btnExcluiCaixa", "Deseja excluir a Caixa da reserva?",
         "UPDATE ZELTA_VEN.ITEM_RESERVA_CAIXA SET ID_LOTE_ENTRADA = 90023 WHERE ID_ITEM_RESERVA_CAIXA = 1",
         db::UpdateSQL::kRegistroAlterado},
    };
    // Joins pallets with their quantities, a bar, and the lots of the boxes into one text. Any
    // change to these values or to the number of rows alters it.
    const QString reservas = QStringLiteral(
        "SELECT (SELECT LISTAGG(ID_PALLET || ':' || QUANTIDADE_RESERVADA, ',') WITHIN GROUP (ORDER BY ID_ITEM_RESERVA_PALLET) "
        "FROM ZELTA_VEN.ITEM_RESERVA_PALLET) || '|' || (SELECT LISTAGG(ID_LOTE_ENTRADA, ',') WITHIN GROUP "
        "(ORDER BY ID_ITEM_RESERVA_CAIXA) FROM ZELTA_VEN.ITEM_RESERVA_CAIXA) FROM DUAL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases change or delete these same rows, so the pallet's reservation is written anew
        // and the box gets its lot back before each one.
        db.exec("DELETE FROM ZELTA_VEN.ITEM_RESERVA_PALLET");
        db.exec("INSERT INTO ZELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, "
                "DATA_RESERVA, USUARIO_RESERVA, QUANTIDADE_RESERVADA) VALUES (1, 3110101, 9001, SYSDATE, 'OPERADOR', 45.5)");
        db.exec("UPDATE ZELTA_VEN.ITEM_RESERVA_CAIXA SET ID_LOTE_ENTRADA = 90021 WHERE ID_ITEM_RESERVA_CAIXA = 1");
        QString depois, erro;
        abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            f.PageControl->setCurrentWidget(f.TabCriterioExpedicao);
            // The change runs while the question is on screen: after the first clerk's rows were
            // read and before the "yes" takes effect. The state it leaves is kept in `depois` for
            // the comparison at the end.
            dialogs.expect(QString::fromUtf8(c.pergunta), ui::mrYes).meanwhile([this, &c, &reservas, &depois] {
                db::Params p;
                outro->execute(QString::fromUtf8(c.outraSessao), p);
                depois = db.value(reservas).toString();
            });
            // The text is kept and compared after the windows have closed. The error window must
            // be closed here, or the click would not return.
            runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                erro = e.Memo1->toPlainText().trimmed();
                e.close();
            });
            click(f, QString::fromLatin1(c.botao));
            runner.verify();
        });
        EXPECT_EQ(erro, c.erro);
        // Compared with what the other clerk left, not with the starting data: the refused
        // deletion must neither remove his row nor put the old values back.
        EXPECT_EQ(db.value(reservas).toString(), depois);
    }
}

} // namespace zelta::test

namespace zelta::test {

// An export category without indirect export shows the drawback but no notes,
// and the sum rule does not apply. An item in units without an average weight
// of its own is saved before its kilos are shown, so that the stock's weight
// (else the product's) is read from it.
TEST_F(ItemPedidoJanelaTest, AbaExportacaoSemExportacaoIndireta) {
    db.exec("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 0 "
            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101");
    // The item has no average weight of its own and below the product's is removed too, so the
    // window has to get the weight from the stock.
    db.exec("UPDATE ZELTA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 10, PESO_MEDIO_ESTOQUE = NULL "
            " WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101");
    db.exec("UPDATE ZELTA_VEN.PRODUTO SET PESO_MEDIO = NULL WHERE SEQUENCIAL_PRODUTO = 7002");
    abreItem(4101, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        showActive(f);
        ASSERT_TRUE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabExportacao)));
        EXPECT_FALSE(f.gbNotaReferenciada->isVisibleTo(f.TabExportacao));
        // The category is an export one but not indirect, so the rule must return at once and not
        // treat the absence of notes as a sum of zero.
        EXPECT_NO_THROW(f.validaQuantidadeExpIndireta()) << "no notes to add up";
        f.MainTable->fieldByName("NUMERO_DRAWNBACK").setAsString(QStringLiteral("20260004519"));
        // Changing to the export tab is what saves the item. The drawback number typed just before
        // is still pending in the row at this point, which lets the query at the end prove the
        // save.
        f.PageControl->setCurrentWidget(f.TabExportacao);
        EXPECT_EQ(f.lblQuantidadeExportacao->text(), QStringLiteral("13,500 Unidade")) << "10 units of 1,35 kg";
        // After saving, the window goes back into edit so the clerk can continue, and abreItem's
        // cancel then drops only what came after that save.
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    });
    EXPECT_EQ(db.value("SELECT NUMERO_DRAWNBACK FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                  .toString(),
              QStringLiteral("20260004519"))
        << "saved before the weight was read";
}

} // namespace zelta::test
