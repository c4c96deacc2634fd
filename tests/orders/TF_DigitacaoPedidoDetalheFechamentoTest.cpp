// The order window's minimum prices, closing and saving, store-network
// distribution, cuts and card link, driven over the demo orders of files 31 and 32.
#include "tests/orders/PedidosFixture.h"

#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "frame/U_CheckoutPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "platform/ui/ToolBar.h"
#include "orders/U_DigitacaoPedido_Regras.h"
#include "platform/db/UpdateSQL.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QPushButton>

#include <QRegularExpression>

namespace zelta::test {

namespace {

// A checkout that answers what the test says and records its calls.
struct CheckoutFixo {
    // Any other text than "OK" is a refusal: the fake hands it back as the answer and leaves the
    // database alone, so a test picks success or failure by setting this string before the call.
    QString resultadoCriar = QStringLiteral("OK");
    QString resultadoExcluir = QStringLiteral("OK");
    // The calls in the order they came, each as the operation and the order's SEQUENCIAL_PEDIDO,
    // for example "criar 31101". Tests clear it between steps so that a comparison covers one
    // step.
    QStringList chamadas;
};

// Borrows the CheckoutFixo instead of owning it. The registered factory builds a new one of these
// whenever it is asked, while the answers and the recorded calls stay in the fixture, where the
// test can read them after the object is gone.
struct CheckoutEmprestado : ICheckoutPedido {
    explicit CheckoutEmprestado(CheckoutFixo& f) : f_(f) {}
    // As the checkout does: the link stored on the order and the customer's notice of it queued.
    QString CriarLinkPagamento(const QString& id, QString&) override {
        // Recorded before the answer is looked at, so a refused creation counts as a call as well.
        f_.chamadas << QStringLiteral("criar ") + id;
        if (f_.resultadoCriar == u"OK") {
            db::Query q(DataBaseName());
            // One PL/SQL block, so the link and the customer's notice are made by a single
            // execution. The parameter P stands in three places and is bound once by name.
            q.sql().setText(QStringLiteral("BEGIN UPDATE ZELTA_VEN.PEDIDO SET URL_LINK = 'https://pag.example/L' || :P "
                                           "WHERE SEQUENCIAL_PEDIDO = :P; ZELTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:P); "
                                           "END;"));
            // The id arrives as text. QString::toLongLong gives 0 for text that is no number, so
            // such an id would be bound as order 0.
            q.paramByName(QStringLiteral("P")).setValue(id.toLongLong());
            q.execSql();
        }
        return f_.resultadoCriar;
    }
    QString ExcluirLinkPagamento(const QString& id, QString&) override {
        f_.chamadas << QStringLiteral("excluir ") + id;
        if (f_.resultadoExcluir == u"OK") {
            db::Query q(DataBaseName());
            // Takes back the link alone. The notice queued by the creation is left as it is, so a
            // test that finds no notice after a removal is seeing the work of the code under test,
            // not of this fake.
            q.sql().setText(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET URL_LINK = NULL WHERE SEQUENCIAL_PEDIDO = :P"));
            q.paramByName(QStringLiteral("P")).setValue(id.toLongLong());
            q.execSql();
        }
        return f_.resultadoExcluir;
    }
    void MostraHistoricoTransacoes(QWidget*, double pedido) override {
        // The order number comes as a double; the cast makes the record read as a whole number, as
        // in "historico 32104".
        f_.chamadas << QStringLiteral("historico %1").arg(qint64(pedido));
    }
    CheckoutFixo& f_;
};

} // namespace

// Opens the order window over demo orders with the fake checkout in place of the registered one.
// The inherited constructors let the two-session fixture further down pass a connection of its
// own.
class FechamentoPedidoTest : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    // The base set-up comes first because the script and the insert below need its database. A
    // test that changes demo rows does so after this and, as a rule, before it opens the window.
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("32_pedidos_itens.sql"));
        // Customer 2001 may also pay by the card link.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (9, 2001, 0)"));
        // The factory captures this fixture, so it must not stay registered after the test. The
        // call returns the factory that was there before, which TearDown puts back.
        anterior_ = RegistraCheckoutPedido([this] { return std::make_unique<CheckoutEmprestado>(checkout); });
    }
    // The window goes first, since its MainTable points into the browser that the base class looks
    // after. The former checkout factory is back in place before the base tears down the rest.
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        RegistraCheckoutPedido(anterior_);
        PedidosTest::TearDown();
    }
    // The window over one listed order, shown as the browser's "alter" shows it.
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido, bool mix = false) {
        abreNavegador();
        // A period of the last seven days up to today is set around the search, so the order has
        // to fall inside it as well as match the number.
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        // EXPECT and not ASSERT, because the ASSERT macros can be used only in functions that
        // return void. With no row found the lines below still run, so this failure is the first
        // one to look at.
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        // The mix switch is a member of the browser, not of the window. It is set before the
        // window is created and shown so that the window opens with it.
        navegador->vExibirQtdeNegociadaMixProduto = mix;
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        // The window works on the browser's own dataset, not on a copy. Whatever a test types
        // through the window's MainTable is therefore an edit of the browser's row.
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        // The handler is called by hand and the window itself is not shown. A test that checks
        // that the window closes has to call show() first, or isVisible() would be false from the
        // start.
        janela->FormShow(janela);
        return *janela;
    }
    // The first value of the query as text. A NULL, like an empty result, reads as an empty string
    // here, which is why several queries wrap their columns in NVL.
    QString valor(const QString& sql) { return db.value(sql).toString(); }
    int fechado(int sequencial) {
        // A NULL flag or an order that is not there also gives 0, so "not closed" does not prove
        // that the order still exists; tests where that matters count the rows.
        return db.value(QStringLiteral("SELECT FECHADO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(sequencial)).toInt();
    }
    // The window mostra() opened last. A test that frees it to open another must set this back to
    // null, or TearDown would free it a second time.
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
    CheckoutFixo checkout;

private:
    // The factory found at SetUp, kept to be registered again in TearDown.
    CriaCheckoutPedido anterior_;
};

// RestanteMixProduto rounds the items' total to a whole number, a half going to the even
// neighbour, and subtracts it from the planned quantity; a result below zero becomes 0.
TEST(RegrasPrecoMinimo, RestanteDoMixArredondaOTotalDosItensAoParMaisProximo) {
    struct Caso {
        double prevista, total, restante;
    };
    // With 10 planned: 7.5 and 8.5 both round to 8 and leave 2, 6.5 rounds to 6 and leaves 4,
    // while 2.5000001 is past the half, rounds to 3 and leaves 7. A total of 12.4 is above the
    // plan and leaves 0, not -2.
    const Caso casos[] = {{10, 12.4, 0}, {10, 7.5, 2}, {10, 6.5, 4},      {10, 8.5, 2},
                          {10, 10, 0},   {0, 3, 0},    {10, 2.5000001, 7}};
    // Both sides are compared as Decimal, so the expectation holds exactly and needs no tolerance.
    const auto d = [](double v) { return core::Decimal::fromDouble(v); };
    for (const Caso& c : casos)
        EXPECT_EQ(pedidos::RestanteMixProduto(d(c.prevista), d(c.total)), d(c.restante))
            << c.prevista << " " << c.total;
}

// TotalDistribuido sums the fifty stored quantities, but takes the typed value in place of the
// stored one for the column being edited. This lets a cell be checked before its value reaches the
// dataset.
TEST(RegrasDistribuicao, TotalComOValorDigitadoNoLugarDaColuna) {
    QList<QVariant> q(50);
    // The stored quantities add up to 120 + 100 + 5 = 225. The other entries stay null and count
    // as nothing.
    q[0] = 120.0;
    q[3] = 100.0;
    q[49] = 5.0;   // a column not shown still counts
    struct Caso {
        QVariant novo;
        int coluna;
        const char* total;
    };
    // Columns count from 1, so column 4 is q[3]. Typing 80 in the empty column 9 gives 225 + 80 =
    // 305; an empty text in column 1 gives 225 - 120 = 105; "1,5" in column 4 gives 125 + 1.5 =
    // 126.5. Columns 0 and 51 lie outside 1 to 50, so the typed 70 is ignored and 225 stays.
    const Caso casos[] = {
        {QStringLiteral("80"), 9, "305"},       {QStringLiteral(""), 1, "105"},   {QVariant(), 4, "125"},
        {QStringLiteral("1,5"), 4, "126.5"},    {QStringLiteral("70"), 0, "225"}, {QStringLiteral("70"), 51, "225"},
        {QStringLiteral("0,001"), 4, "125.001"}};
    for (const Caso& c : casos)
        EXPECT_EQ(pedidos::TotalDistribuido(q, c.novo, c.coluna), core::Decimal::parse(QString::fromLatin1(c.total)))
            << c.novo.toString().toStdString() << c.coluna;
    // The store's name whole, not its first eleven letters ("Nobres Tira").
    EXPECT_EQ(pedidos::TituloColunaLoja(3202.0, QStringLiteral("Nobres Tiradentes")),
              QStringLiteral("3202\nNobres Tiradentes"));
}

// Leaving the planned quantity's edit recomputes what is still missing from the items. These are
// two of the totals tried on the rule above, now read through the window from the stored items.
TEST_F(FechamentoPedidoTest, SaidaDaQuantidadePrevistaCalculaORestante) {
    struct Caso {
        double quantidade, restante;
    };
    const Caso casos[] = {{12.4, 0}, {7.5, 2}};
    for (const Caso& c : casos) {
        // The quantity is changed in the database before the window opens, so the window reads it
        // with the order. The piece unit 'U' goes with it.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = :Q WHERE SEQUENCIAL_PEDIDO = 31101"),
                params({{QStringLiteral("Q"), c.quantidade}}));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101, true);
        // isHidden() and not isVisible(): the window has not been shown, so in Qt every child
        // would report itself as not visible, whatever its own setting.
        EXPECT_FALSE(j.gbQtdeNegociadaMixProduto->isHidden());
        j.MainTable->fieldByName("QUANTIDADE_PREVISTA").setValue(10);
        // The exit handler is called directly after the field is set. With 10 planned, 7.5 in the
        // items rounds to 8 and leaves 2; 12.4 leaves 0.
        j.edtQuantidadePrevistaExit();
        EXPECT_EQ(j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").asFloat(), c.restante) << c.quantidade;
        EXPECT_TRUE(j.QuantidadePrevista_OK);
        // Freed inside the loop because the next case changes the item in the database and needs a
        // window that reads it anew.
        janela->free();
        janela = nullptr;
    }
}

// The same two rows are priced twice: by the order's planned quantity with the mix on, and by each
// row's own quantity with it off. The higher quantity reaches the cheaper band, 53.40 against
// 55.90 for the first product.
TEST_F(FechamentoPedidoTest, MinimoDaGradePelaQuantidadeDoPedidoOuDoItem) {
    // Mix on: the planned 40 reaches the second band of both products.
    TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
    // The minimum is looked up by the item's SEQUENCIAL_ITEM_PEDIDO, not by its product, and comes
    // back as the text shown: four places and a decimal comma.
    EXPECT_EQ(j.PrecoMinimoItem(3210201), QStringLiteral("53,4000"));
    EXPECT_EQ(j.PrecoMinimoItem(3210202), QStringLiteral("26,5000"));
    // Mix off: each row's own quantity (20 pieces) stays in the first band.
    navegador->vExibirQtdeNegociadaMixProduto = false;
    // The switch was changed on the browser while the window is open, so the minimum prices have
    // to be worked out again before they are read.
    j.AtualizaPrecoMinimoGrid();
    EXPECT_EQ(j.PrecoMinimoItem(3210201), QStringLiteral("55,9000"));
    EXPECT_EQ(j.PrecoMinimoItem(3210202), QStringLiteral("27,9000"));
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_mix_4202.png")));
}

// "Calcular" writes the minimum as the item's price. An item without a table price has no minimum
// to take, and must come out with the price it had, not with zero.
TEST_F(FechamentoPedidoTest, CalcularGravaOMinimoEMantemOPrecoSemMinimo) {
    // Costela has no price in the table: its minimum is 0 and its price stays.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PRECO_FAIXA WHERE SEQUENCIAL_PRODUTO = 7003"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 7003"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
    EXPECT_TRUE(j.btnCalcular->isEnabled());
    ui::performClick(j.btnCalcular);
    // The first item moves from 56.9 to its minimum of 53.4. The second stays at 28.9, and its
    // missing minimum is stored as NULL, not as 0. render parts columns with a bar and rows with a
    // semicolon, so one comparison covers both items.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO, "
                                            "VALOR_UNITARIO_TABELA FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 32102 "
                                            "ORDER BY SEQUENCIAL_ITEM_PEDIDO"))),
              QStringLiteral("7002|53.4|53.4|11|56.9;7003|28.9|NULL|NULL|28.9"));
    EXPECT_EQ(j.Q_Item_Pedido.recordCount(), 2);
    // No dialog was announced in this test: with the planned quantity reached, the calculation
    // asks nothing.
    dialogs.verify();
}

// Goes through both answers to the question about a planned quantity not reached. "No" must leave
// prices as they are; "yes" lowers the plan to what the items hold and then prices by it.
TEST_F(FechamentoPedidoTest, CalcularComQuantidadeNaoAtingidaPerguntaENaoRecusadaNadaMuda) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
    // The remainder is set by hand instead of being computed. A value above zero is what makes
    // "Calcular" ask first.
    j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").setValue(5);
    dialogs.expectMatch(QStringLiteral("^ATENÇÃO! A Quantidade Prevista Negociada não foi atingida"), ui::mrNo);
    ui::performClick(j.btnCalcular);
    dialogs.verify();
    // 56.9 + 28.9 = 85.8, the two prices as they were before the click.
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR_UNITARIO) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 32102")),
              QStringLiteral("85.8"));
    // Yes: the planned quantity becomes the items' total and the prices follow it.
    j.MainTable->fieldByName("QUANTIDADE_PREVISTA").setValue(45);
    // Agrees with the plan set just above: 45 planned less the 40 in the items leaves 5.
    j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").setValue(5);
    dialogs.expectMatch(QStringLiteral("^ATENÇÃO! A Quantidade Prevista Negociada não foi atingida"), ui::mrYes);
    ui::performClick(j.btnCalcular);
    dialogs.verify();
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_PREVISTA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 32102")),
              QStringLiteral("40"));
    // 53.4 + 26.5 = 79.9: the plan is now 40, which still reaches the second band of both
    // products.
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR_UNITARIO) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 32102")),
              QStringLiteral("79.9"));
}

// A price release is priced for the planned quantity: none is started while the items have not reached it.
TEST_F(FechamentoPedidoTest, LiberacaoDePrecoRecusadaComQuantidadeRestante) {
    // A remainder of 0.125 is less than one unit and must still refuse, since the rule is "greater
    // than zero" and not "at least one". It is parsed from text to reach the field as an exact
    // decimal.
    TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
    j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").setValue(core::Decimal::parse(QStringLiteral("0.125")).toVariant());
    dialogs
        .expect(QStringLiteral(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"))
        .type(ui::mtError);
    j.btnLiberarPrecoVendaClick();
    dialogs.verify();
    j.MainTable->fieldByName("RESTANTE_MIX_PRODUTO").setValue(0);
    // With the quantity reached the release editor opens on the item (the
    // agent's and customers' entity codes come with the release rows).
    carregaDemo(db, QStringLiteral("73_liberacao_preco.sql"));
    // Announced before the click, because the form is opened and dealt with inside the click
    // handler. The callback stands in for the clerk and has to close the form itself, here with
    // B_Sair.
    runner.expectForm<TF_LiberacaoPrecoDetalhe>([this](TF_LiberacaoPrecoDetalhe& d) {
        // The release editor receives the one item it was opened on and starts on a new record,
        // ready to be filled in.
        EXPECT_EQ(d.vLiberacaoTelaPedido.size(), 1u);
        EXPECT_EQ(d.MainTable->state(), db::State::Insert);
        d.B_Sair->click();
    });
    j.btnLiberarPrecoVendaClick();
    runner.verify();
    dialogs.verify();
}

// The plain way through: the click closes the order on the server, the button turns from "&Fechar"
// to "&Reabrir" and the window goes away.
TEST_F(FechamentoPedidoTest, FecharPeloBotaoFechaOPedidoNoServidorEFechaAJanela) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // Shown for real, so that the later check that the window is no longer visible means that the
    // close hid it.
    j.show();
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
    ui::performClick(j.B_FecharPedido);
    dialogs.verify();
    // Closed, not marked for revalidation, and with its delivery two days from today. The three
    // values are joined into one text so that a single query reads them at the same moment.
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO || '|' || REVALIDAR_PEDIDO || '|' || TO_CHAR(DATA_ENTREGA, 'YYYYMMDD') "
                                   "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")),
              QStringLiteral("1|0|") + QDate::currentDate().addDays(2).toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    EXPECT_EQ(j.txtSituacaoPedido->text(), QStringLiteral("Pendente"));
    EXPECT_FALSE(j.isVisible());
    // The order's collection species is not an integrated card one, so closing it asks the
    // checkout for no link.
    EXPECT_TRUE(checkout.chamadas.isEmpty());
}

// A plan of 38 below the 40 in the items does not stop the close: the plan is raised to 40 and
// stored. The opposite case, 41 planned with 40 in the items, is refused in the next test.
TEST_F(FechamentoPedidoTest, FechamentoDoMixArredondaAPrevistaAoTotalDosItens) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 38 WHERE SEQUENCIAL_PEDIDO = 32102"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
    j.FechaPedido();
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO || '|' || QUANTIDADE_PREVISTA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 32102")),
              QStringLiteral("1|40"));
    // Once the order is closed its prices can no longer be recalculated from this window.
    EXPECT_FALSE(j.btnCalcular->isEnabled());
}

// Each case prepares one reason for refusal and expects its message, the order left open and the
// button still offering to close. The preparations add up within the test, as the database is not
// reset between cases.
TEST_F(FechamentoPedidoTest, FechamentoRecusadoNaoEscreveNada) {
    struct Caso {
        const char* nome;
        int numero, sequencial;
        const char* preparo;
        const char* mensagem;
    };
    // The last case uses order 31101 again, whose items the first case deleted. That it gets the
    // consignment message and not the one about missing items shows that the consignment's
    // customer is checked first.
    const Caso casos[] = {
        {"sem itens", 4101, 31101, "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101",
         "Atenção! É Necessário informar os itens do pedido."},
        {"prevista acima dos itens", 4202, 32102, "UPDATE ZELTA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 41 WHERE SEQUENCIAL_PEDIDO = 32102",
         "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para realizar o "
         "Fechamento do Pedido!"},
        {"remessa sem cliente",  4101, 31101,
         "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101",
         "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        // The mix is switched on for order 4202 alone, as the planned quantity plays its part in
        // the close there.
        TF_DigitacaoPedidoDetalhe& j = mostra(c.numero, c.numero == 4202);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        ui::performClick(j.B_FecharPedido);
        dialogs.verify();
        EXPECT_EQ(fechado(c.sequencial), 0);
        EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
        janela->free();
        janela = nullptr;
    }
}

// A validation raised in the database has to come out of FechaPedido as an exception and leave
// neither the closed flag nor the revalidation mark behind.
TEST_F(FechamentoPedidoTest, ErroDaValidacaoDoServidorChegaAoUsuarioEDeixaOPedidoAberto) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 31101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    try {
        // Called directly and not through the button, so that the exception reaches this test.
        // With a click the error ends up in the TF_Erro window, as the two-session tests further
        // down show.
        j.FechaPedido();
        ADD_FAILURE() << "the close went through";
    } catch (const db::DatabaseError& e) {
        // Searched for inside the text and not compared whole, because the database adds its own
        // error text around the message.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("O produto 20031 está sem valor unitário.")));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO || '|' || NVL(REVALIDAR_PEDIDO, 0) FROM ZELTA_VEN.PEDIDO "
                                   "WHERE SEQUENCIAL_PEDIDO = 31101")),
              QStringLiteral("0|0"));
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
}

// Saving an open order offers to close it. "No" ends the save with the order open and
// GravandoPedido lowered again, so the window does not go on as if a save were running.
TEST_F(FechamentoPedidoTest, GravaPerguntaSeFechaENaoDeixaAberto) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
    j.B_GravaClick(j.B_Grava);
    dialogs.verify();
    EXPECT_EQ(fechado(31101), 0);
    EXPECT_FALSE(j.GravandoPedido);
}

TEST_F(FechamentoPedidoTest, PedidoJaEmCargaFechaSemPerguntar) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // Another clerk puts the order on a load while the window is open.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 777 WHERE SEQUENCIAL_PEDIDO = 31101"));
    // No question is announced: with the order on a load the save goes straight on to close it.
    // The load was written to the database after the window opened, so the decision rests on the
    // stored order and not on the row the window holds.
    j.B_GravaClick(j.B_Grava);
    dialogs.verify();
    EXPECT_EQ(fechado(31101), 1);
}

// 'S/N' counts as no customer order number. Where the number is required, both the save and the
// closing of the window stop with the same message.
TEST_F(FechamentoPedidoTest, PedidoDoClienteExigidoRecusaSNNaGravacaoENoFechamentoDaJanela) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N' WHERE SEQUENCIAL_PEDIDO = 31101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    j.vExigeInfPedidoCompraXML = true;
    const QString mensagem =
        QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!");
    dialogs.expect(mensagem);
    // The message has already been shown when Abort is thrown; the exception serves to end the
    // operation, and the caller has no second text to show.
    EXPECT_THROW(j.B_GravaClick(j.B_Grava), Abort);
    dialogs.expect(mensagem);
    // Starts as true so that the false below can come only from FormCloseQuery. It must be set
    // before the Abort leaves the method, or the caller would go on closing.
    bool pode = true;
    EXPECT_THROW(j.FormCloseQuery(&j, pode), Abort);
    EXPECT_FALSE(pode);
    dialogs.verify();
    // Typed: the window may close.
    j.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-90001"));
    // The number is typed in the row and not yet saved; the check reads the field, so that is
    // enough to let the window close.
    j.FormCloseQuery(&j, pode);
    EXPECT_TRUE(pode);
    EXPECT_TRUE(j.permiteFechar);
}

// The link has to exist before the order closes, and two systems cannot share one transaction. So
// a refused link stops the close, and a refused close takes the link back.
TEST_F(FechamentoPedidoTest, LinkDoCartaoAntesDoFechamentoEDesfeitoQuandoOFechamentoFalha) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9 WHERE SEQUENCIAL_PEDIDO = 31101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // The checkout refuses: nothing closes.
    checkout.resultadoCriar = QStringLiteral("Loja não habilitada");
    try {
        j.GeraSuperLinkCartao();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The checkout's own answer is passed on after the fixed text, parted from it by a
        // carriage return.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Erro ao comunicar com a Cielo \rLoja não habilitada"));
    }
    EXPECT_EQ(fechado(31101), 0);
    // The link is made, then the server refuses the close: the link goes again.
    checkout.resultadoCriar = QStringLiteral("OK");
    checkout.chamadas.clear();
    // A unit price of zero makes the server refuse the close after the link has been made.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 31101"));
    dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrYes);
    // The database's error still reaches the caller after the link is withdrawn. The removal must
    // not swallow it or replace it with an error of its own.
    EXPECT_THROW(j.B_GravaClick(j.B_Grava), db::DatabaseError);
    EXPECT_EQ(checkout.chamadas, QStringList({QStringLiteral("criar 31101"), QStringLiteral("excluir 31101")}));
    EXPECT_EQ(fechado(31101), 0);
    // No e-mail with the dead link stays queued for the customer.
    const auto avisos = [this] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO WHERE TABELA = 'PEDIDO' AND CHAVE = '31101'"))
            .toInt();
    };
    // The fake's removal clears the link and nothing else, so this zero shows that the notice was
    // removed by the order's own code.
    EXPECT_EQ(avisos(), 0);
    // A good close keeps its link.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 54.9 WHERE SEQUENCIAL_PEDIDO = 31101"));
    checkout.chamadas.clear();
    // The refused save may leave the dataset out of edit, and the close works on a row being
    // edited, so the edit is started again.
    j.MainTable->edit();
    ui::performClick(j.B_FecharPedido);
    // One creation and no removal: the link is withdrawn on a failed close and kept on a good one,
    // together with the single notice.
    EXPECT_EQ(checkout.chamadas, QStringList({QStringLiteral("criar 31101")}));
    EXPECT_EQ(fechado(31101), 1);
    EXPECT_EQ(avisos(), 1);
    dialogs.verify();
}

// The checkout is asked only when the species is of type "CT" and its integration is 1; either
// condition alone is not enough. The method's result tells whether it asked.
TEST_F(FechamentoPedidoTest, SoEspecieDeCartaoIntegradaChamaOCheckout) {
    struct Caso {
        const char* tipo;
        int integracao;
        bool chama;
    };
    const Caso casos[] = {{"CT", 1, true}, {"CT", 0, false}, {"CO", 1, false}};
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9 WHERE SEQUENCIAL_PEDIDO = 31101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    for (const Caso& c : casos) {
        // The species changes while the same window stays open, so each call has to look it up
        // again and not rely on what was read when the order was opened.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = :T, TIPO_INTEGRACAO_API = :I WHERE ID_ESPECIE_COBRANCA = 9"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.tipo)}, {QStringLiteral("I"), c.integracao}}));
        checkout.chamadas.clear();
        EXPECT_EQ(j.GeraSuperLinkCartao(), c.chama) << c.tipo << c.integracao;
        EXPECT_EQ(checkout.chamadas.size(), c.chama ? 1 : 0);
    }
}

// The demo order 4204 carries an ORDER_NUMBER_LINK. While it is there, removing the link ends in
// an exception and the checkout is not even called.
TEST_F(FechamentoPedidoTest, RemocaoDoLinkRecusadaComPreAutorizacaoEnviada) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = 1 WHERE ID_ESPECIE_COBRANCA = 9"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4204);
    EXPECT_THROW(j.ExcluiSuperLinkCartao(), Exception);
    EXPECT_TRUE(checkout.chamadas.isEmpty());
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NULL WHERE SEQUENCIAL_PEDIDO = 32104"));
    // The result is false although the checkout was called and answered "OK", so the recorded
    // call, not the result, is the proof that the removal took place.
    EXPECT_FALSE(j.ExcluiSuperLinkCartao());
    EXPECT_EQ(checkout.chamadas, QStringList({QStringLiteral("excluir 32104")}));
    ui::performClick(j.btnSituacaoPagamento);
    EXPECT_EQ(checkout.chamadas.last(), QStringLiteral("historico 32104"));
}

// The store columns are spread out on purpose, with gaps between them, so the grid has to go by
// which columns hold a store and not by how many there are.
TEST_F(FechamentoPedidoTest, GradeDaRedeMostraAsColunasDasLojasComAFaixaDeOitentaPorLoja) {
    // The stores in columns 1, 4 and 9.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_4 = CODIGO_CLIENTE_2, QUANTIDADE_4 = QUANTIDADE_2, "
                           "CODIGO_CLIENTE_9 = CODIGO_CLIENTE_3, QUANTIDADE_9 = QUANTIDADE_3, CODIGO_CLIENTE_2 = NULL, "
                           "QUANTIDADE_2 = NULL, CODIGO_CLIENTE_3 = NULL, QUANTIDADE_3 = NULL"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    EXPECT_TRUE(j.PageControl1->isTabVisible(j.PageControl1->indexOf(j.tabDistribuicaoRede)));
    EXPECT_TRUE(j.ckbDistribuicaoRede->isChecked());
    EXPECT_TRUE(j.ckbDistribuicaoRede->isEnabled());
    j.PageControl1->setCurrentWidget(j.tabDistribuicaoRede);
    QStringList mostradas;
    // All fifty columns exist in the grid from the start; the window shows or hides them. Column
    // numbers in field names run from 1 to 50.
    for (int n = 1; n <= 50; ++n)
        if (j.cxGridDistribuicaoRede->columnByField(QStringLiteral("QUANTIDADE_%1").arg(n))->visible()) mostradas << QString::number(n);
    EXPECT_EQ(mostradas, QStringList({QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("9")}));
    // Three stores at 80 each give 240.
    EXPECT_EQ(j.larguraBandaDistribuicao, 240);
    // The store's header names it whole, and its column is as wide as its name.
    EXPECT_EQ(j.cxGridDistribuicaoRede->columnByField(QStringLiteral("QUANTIDADE_4"))->caption(),
              QStringLiteral("3202\nNobres Tiradentes"));
    EXPECT_TRUE(j.cxGridDistribuicaoRede->columnByField(QStringLiteral("QUANTIDADE_4"))->captionFits());
    // The item's quantity reads as a quantity (two places) beside its weight (three).
    ui::DataGrid& g = *j.cxGridDistribuicaoRede;
    const QString qtde = g.displayText(0, g.columnByField(QStringLiteral("QUANTIDADE_ITEM")));
    const QString peso = g.displayText(0, g.columnByField(QStringLiteral("PESO_ITEM")));
    // Digits with points for thousands, a decimal comma and two or three places; the weight below
    // must have exactly three.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9.]+,[0-9]{2,3}$")).match(qtde).hasMatch()) << qtde.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9.]+,[0-9]{3}$")).match(peso).hasMatch()) << peso.toStdString();
    // What was distributed and each store's share are quantities too.
    for (const char* campo : {"TOTAL_DISTRIBUIDO", "QUANTIDADE_1"}) {
        const QString texto = g.displayText(0, g.columnByField(QString::fromLatin1(campo)));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9.]+,[0-9]{2,3}$")).match(texto).hasMatch()) << campo << " " << texto.toStdString();
    }
    // Every band is named: no blank strip above the item's columns.
    EXPECT_EQ(g.bands(), (QStringList{QStringLiteral("Item"), QStringLiteral("Distribuição")}));
    j.show();
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_distribuicao_rede_4201.png")));
    // An order without stores shows only the product band.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_1 = NULL, CODIGO_CLIENTE_4 = NULL, "
                           "CODIGO_CLIENTE_9 = NULL"));
    // The quantities stay in the rows and only the store codes are cleared, so the width of 0
    // below shows that a column is shown for its store and not for its quantity.
    j.montaGradeDistribuicao();
    EXPECT_EQ(j.larguraBandaDistribuicao, 0);
}

// The limit is checked twice, in the cell while it is typed and in the row when it is posted. The
// second check also covers values that reach the fields without going through the grid.
TEST_F(FechamentoPedidoTest, DistribuicaoAteAQuantidadeDoItemAceitaUmaUnidadeAMaisRecusa) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    j.montaGradeDistribuicao();
    db::Query& q = j.Q_ItemDistribuicaoRede;
    // ASSERT, because every step below works on the current row and would test another item if
    // this one were not found.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3210101));   // 300 kg: 120 + 100 + 80
    const QString recusa = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                                          "quantidade do pedido. Por favor verifique.");
    struct Caso {
        const char* texto;
        int coluna;
        bool aceito;
    };
    // The other two stores hold 180 beside column 1, so 120 makes 300 and passes while 121 makes
    // 301 and is refused. Column 3 has 220 beside it: 80 passes, 81 does not, and an empty text
    // counts as zero.
    const Caso casos[] = {{"120", 1, true}, {"121", 1, false}, {"", 3, true}, {"80", 3, true}, {"81", 3, false}};
    for (const Caso& c : casos) {
        QString erro;
        // The grid's handler is called as the editor would call it, with the typed text. It
        // refuses by filling erro; an empty erro means the value is accepted.
        j.cxGridDistribuicaoRede->onValidateCell(
            j.cxGridDistribuicaoRede->columnByField(QStringLiteral("QUANTIDADE_%1").arg(c.coluna)), QString::fromLatin1(c.texto), erro);
        EXPECT_EQ(erro, c.aceito ? QString() : recusa) << c.texto << " " << c.coluna;
    }
    // The row: one unit more is refused and nothing is written; the exact total is written at once.
    q.edit();
    q.fieldByName("QUANTIDADE_3").setValue(81);
    dialogs.expect(recusa);
    EXPECT_THROW(q.post(), Abort);
    dialogs.verify();
    // The refused post leaves the row in edit with the 81 still in it. It is dropped here so that
    // the next edit starts from the stored 80.
    q.cancel();
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_3 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 3210101")),
              QStringLiteral("80"));
    q.edit();
    // 120 + 100 + 60 + 20 = 300. Column 50 holds no store and is not shown, yet its quantity has
    // to count towards the limit and be saved.
    q.fieldByName("QUANTIDADE_3").setValue(60);
    q.fieldByName("QUANTIDADE_50").setValue(20);
    q.post();
    EXPECT_EQ(q.fieldByName("TOTAL_DISTRIBUIDO").asFloat(), 300);
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_3 || '|' || QUANTIDADE_50 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 3210101")),
              QStringLiteral("60|20"));
    // The post has written the row itself, so nothing is left waiting in the dataset for a later
    // save of the order.
    EXPECT_FALSE(q.updatesPending());
}

// Changing the stores in the list changes the columns of every item of the order, not just of the
// item the clerk stands on.
TEST_F(FechamentoPedidoTest, DestinosTrocaAsLojasDasColunasDeTodosOsItens) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        EXPECT_EQ(f.Q_RedesLojas.recordCount(), 4);   // the head office and its three stores
        EXPECT_TRUE(f.marcaLoja(3203, false));
        EXPECT_TRUE(f.marcaLoja(2003, true));
        // marcaLoja tells whether the store is in the list. Customer 2001 is not part of this
        // network, so the answer is false and nothing is ticked.
        EXPECT_FALSE(f.marcaLoja(2001, true));
        ui::performClick(f.B_Adicionar);
    });
    ui::performClick(j.btnDestinos);
    runner.verify();
    // The head office, 2003, takes column 3, which 3203 left free. The quantity of that column is
    // emptied, so the new store does not inherit what was meant for the old one.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_2, CODIGO_CLIENTE_3, "
                                            "QUANTIDADE_3, CODIGO_CLIENTE_4 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                            "ORDER BY SEQUENCIAL_ITEM_PEDIDO"))),
              QStringLiteral("3210101|3201|3202|2003|NULL|NULL;3210102|3201|3202|2003|NULL|NULL"));
    EXPECT_EQ(j.larguraBandaDistribuicao, 240);
}

// The stores of the order's distribution, column by column, as "column:store" of its first item.
QString lojasPorColuna(TestDatabase& db) {
    QStringList r;
    for (int n = 1; n <= 50; ++n) {
        // A column's name cannot be a bound parameter, so its number is put into the text and each
        // column is read by a query of its own. Columns without a store are left out of the
        // result.
        const QVariant loja = db.value(QStringLiteral("SELECT CODIGO_CLIENTE_%1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                                      "WHERE SEQUENCIAL_ITEM_PEDIDO = 3210101").arg(n));
        if (!loja.isNull() && !loja.toString().isEmpty()) r << QStringLiteral("%1:%2").arg(n).arg(loja.toString());
    }
    return r.join(QLatin1Char(' '));
}

// A blocked store cannot be ticked (nor shown but in red); with 48 more stores
// in the network the 51st tick is refused whatever the order; the stores kept
// keep their columns and the new ones take the free columns.
TEST_F(FechamentoPedidoTest, LojasBloqueadasEAQuinquagesimaPrimeiraRecusadas) {
    carregaDemo(db, QStringLiteral("72_pedido_rede_lojas.sql"));
    // Stores 7301 to 7348. What places them in the network is CGC_MATRIZ, the same value for all
    // of them; the other columns only fill the row.
    for (int i = 1; i <= 48; ++i)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, "
                               "CGC_MATRIZ, UF) VALUES (%1, 'Rede Carnes Nobres S.A.', 'Rede Carnes Nobres S.A.', "
                               "'Nobres %2', 'LOJA-%1', '71.239.845/0001-82', 'MS')")
                    .arg(7300 + i)
                    .arg(i));
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        // The head office and its three stores, one more from the script loaded above and the 48
        // made here: 4 + 1 + 48 = 53.
        ASSERT_EQ(f.Q_RedesLojas.recordCount(), 53);
        const QList<QWidget*> botoes = f.ToolBar1->widgets();
        EXPECT_LT(botoes.indexOf(f.B_Adicionar), botoes.indexOf(f.B_Sair)) << "\"&Confirmar\" before the exit";
        EXPECT_EQ(f.qtdeAdicionada, 3);
        // Stores in use come first, by their column.
        EXPECT_EQ(f.Q_RedesLojas.atRow(0, [&] { return f.Q_RedesLojas.fieldByName("CODIGO_CLIENTE").asInteger(); }), 3201);
        ASSERT_TRUE(f.Q_RedesLojas.locate(QStringLiteral("CODIGO_CLIENTE"), 3202));
        EXPECT_EQ(f.Q_RedesLojas.fieldByName("DESCRICAO_SIT_CLIENTE").asString(), QStringLiteral("Desbloqueado"))
            << "released on the day it was blocked";
        ASSERT_TRUE(f.Q_RedesLojas.locate(QStringLiteral("CODIGO_CLIENTE"), 3204));
        EXPECT_EQ(f.Q_RedesLojas.fieldByName("DESCRICAO_SIT_CLIENTE").asString(), QStringLiteral("Bloqueado"));
        dialogs.expect(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.")).type(ui::mtError);
        // The result is true because the store is in the list; the refusal shows in the message,
        // in SELECIONADO staying 0 and in the count staying at 3.
        EXPECT_TRUE(f.marcaLoja(3204, true));
        dialogs.verify();
        EXPECT_EQ(f.Q_RedesLojas.fieldByName("SELECIONADO").asInteger(), 0);
        EXPECT_EQ(f.qtdeAdicionada, 3);
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_rede_lojas.png")));
        // The head office and 46 of the new stores make 50.
        EXPECT_TRUE(f.marcaLoja(2003, true));
        // 7348 down to 7303 are 46 stores, and with the three in use and the head office that
        // makes 50. They are ticked from last to first so that the columns checked later can be
        // told to follow the list and not the order of the clicks.
        for (int i = 48; i >= 3; --i) EXPECT_TRUE(f.marcaLoja(7300 + i, true));
        EXPECT_EQ(f.qtdeAdicionada, 50);
        const QString limite =
            QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
        // These two were left out of the loop above. Each is refused with its own message and
        // stays unticked.
        for (double loja : {7301.0, 7302.0}) {
            dialogs.expect(limite).type(ui::mtError);
            EXPECT_TRUE(f.marcaLoja(loja, true));
            dialogs.verify();
            EXPECT_EQ(f.Q_RedesLojas.fieldByName("SELECIONADO").asInteger(), 0);
        }
        // Dropping one makes room for another.
        EXPECT_TRUE(f.marcaLoja(3202, false));
        EXPECT_TRUE(f.marcaLoja(7301, true));
        ui::performClick(f.B_Adicionar);
    });
    ui::performClick(j.btnDestinos);
    runner.verify();
    const QString colunas = lojasPorColuna(db);
    // 3201 and 3203 keep theirs, 3202's column goes to the head office, the new stores follow in the list's order.
    EXPECT_TRUE(colunas.startsWith(QStringLiteral("1:3201 2:2003 3:3203 4:7301 5:7303 6:7304"))) << colunas.toStdString();
    EXPECT_EQ(colunas.count(QLatin1Char(':')), 50);
    EXPECT_FALSE(colunas.contains(QStringLiteral(":3202")));
    EXPECT_TRUE(colunas.endsWith(QStringLiteral("49:7347 50:7348"))) << colunas.toStdString();
}

// Confirming the stores as they are gives items added since their rows and
// changes no column; a store unticked and ticked again writes nothing; no
// store left deletes the order's distribution.
TEST_F(FechamentoPedidoTest, DestinosSemMudancaENenhumaLoja) {
    // A quantity with three decimals that no default would produce, so the test can tell a row
    // left alone from one written again.
    db.exec("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_2 = 37.125 WHERE SEQUENCIAL_ITEM_PEDIDO = 3210101");
    // An item without a row in PEDIDO_DISTRIBUICAO_REDE, as when it is added after the stores were
    // chosen.
    db.exec("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
            "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
            "VALUES (3210103, 32101, 7001, 40, 40, 19.8, 19.8, 'P', 0)");
    const auto estado = [&] {
        return render(db.rows("SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_2, CODIGO_CLIENTE_3, "
                              "NVL(QUANTIDADE_2, 0) FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
    };
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        // Taking 3202 out and back in before confirming must end as if nothing had happened: the
        // same column 2 and its 37.125 still there. The list therefore has to compare the final
        // choice with the stored one and not write at each tick.
        EXPECT_TRUE(f.marcaLoja(3202, false));
        EXPECT_TRUE(f.marcaLoja(3202, true));
        ui::performClick(f.B_Adicionar);
    });
    ui::performClick(j.btnDestinos);
    runner.verify();
    // The two older items are as they were; the new one has received the same three stores with no
    // quantity, which NVL shows as 0.
    EXPECT_EQ(estado().toStdString(), "3210101|3201|3202|3203|37.125;3210102|3201|3202|3203|40;"
                                      "3210103|3201|3202|3203|0");
    runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        for (double loja : {3201.0, 3202.0, 3203.0}) EXPECT_TRUE(f.marcaLoja(loja, false));
        EXPECT_EQ(f.qtdeAdicionada, 0);
        ui::performClick(f.B_Adicionar);
        // Counted while the list is still open, because the order window creates empty rows again
        // as soon as it gets control back.
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(), 0);
    });
    ui::performClick(j.btnDestinos);
    runner.verify();
    // The order window gives its items empty rows again, with no store and no quantity.
    const QString vazias = estado();
    // Leaving without confirming writes nothing.
    runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        EXPECT_TRUE(f.marcaLoja(3201, true));
        ui::performClick(f.B_Sair);
    });
    ui::performClick(j.btnDestinos);
    runner.verify();
    EXPECT_EQ(estado().toStdString(), vazias.toStdString());
    EXPECT_EQ(vazias.toStdString(), "3210101|NULL|NULL|NULL|0;3210102|NULL|NULL|NULL|0;3210103|NULL|NULL|NULL|0");
}

// Another clerk, on a session of his own, places or frees a store of the
// network order while the stores' list is open.
class FechamentoPedidoDuasEstacoes : private ArquivoCompartilhado, public FechamentoPedidoTest {
protected:
    // ArquivoCompartilhado is the first base class, so its arquivo is already built when the
    // fixture's constructor opens a connection on it. With the bases the other way round the
    // connection would be opened from an object that does not exist yet.
    FechamentoPedidoDuasEstacoes() : FechamentoPedidoTest(arquivo.open()) {}
    // The other clerk's session on the same shared file. As a member it is destroyed before both
    // bases, so it is closed while the file is still there.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// The clerk's confirmation is refused as a whole if the stores have changed since the list was
// read. The other's change stays for both items and none of the clerk's ticks is written.
TEST_F(FechamentoPedidoDuasEstacoes, DestinosNaoDesfazemAsLojasQueOutroMudou) {
    struct Caso {
        const char* nome;
        const char* outro;
        double loja; // the store the clerk ticks (or unticks)
        bool marca;
        double mostrada; // a store the list shows as the other clerk left it after the refusal
        bool mostradaMarcada;
        const char* colunas;
    } casos[] = {
        {"loja posta por outro", "UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_4 = 2003", 3203, false,
         2003, true, "3210101|3201|3202|3203|2003;3210102|3201|3202|3203|2003"},
        {"loja tirada por outro",
         "UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = NULL, QUANTIDADE_3 = NULL", 2003, true, 3203,
         false, "3210101|3201|3202|NULL|NULL;3210102|3201|3202|NULL|NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Brings columns 3 and 4 back to the starting stores, since the case before has changed
        // them.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 3203, CODIGO_CLIENTE_4 = NULL"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4201);
        runner.expectForm<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
            // Run inside the callback, when the list has already read the stores. Before it
            // opened, the list would simply have read the new state and there would be no
            // conflict.
            outro->execute(QString::fromLatin1(c.outro));
            EXPECT_TRUE(f.marcaLoja(c.loja, c.marca));
            // Announced from within the list's own callback, because the error window opens on top
            // of the list while that is still open. The tick above raises nothing; the conflict is
            // found when the choice is confirmed.
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
            ui::performClick(f.B_Adicionar);
            // -1 remains if the store is not in the list at all, so a missing store is not
            // mistaken for an unticked one.
            int marcada = -1;
            if (f.Q_RedesLojas.locate(QStringLiteral("CODIGO_CLIENTE"), c.mostrada))
                marcada = int(f.Q_RedesLojas.fieldByName("SELECIONADO").asInteger());
            EXPECT_EQ(marcada, c.mostradaMarcada ? 1 : 0) << "the list shows the columns as they are now";
            f.close();
        });
        ui::performClick(j.btnDestinos);
        runner.verify();
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_2, "
                                          "CODIGO_CLIENTE_3, CODIGO_CLIENTE_4 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                          "ORDER BY SEQUENCIAL_ITEM_PEDIDO"))),
            QString::fromLatin1(c.colunas));
        janela->free();
        janela = nullptr;
    }
}

// A network order that is not yet approved does close, but no store orders come out of it: the
// clerk is told that this happens at the approval.
TEST_F(FechamentoPedidoTest, FechamentoDeRedePendenteAvisaQueADistribuicaoSaiNaAprovacao) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    j.show();
    dialogs.expect(QStringLiteral("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                                  "momento da aprovação a distribuição será gerada automativamente!"));
    ui::performClick(j.B_FecharPedido);
    dialogs.verify();
    EXPECT_EQ(fechado(32101), 1);
    EXPECT_FALSE(j.isVisible());
    // The store orders would carry this order as their origin, and there is none.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 32101")).toInt(), 0);
}

// With the order already approved the close itself creates one order per store and cancels the
// network order, whose quantities would otherwise exist twice.
TEST_F(FechamentoPedidoTest, RedeAprovadaGeraOsPedidosDasLojasEECancelada) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 32101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    dialogs.expect(QStringLiteral("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
    ui::performClick(j.B_FecharPedido);
    dialogs.verify();
    // The first item gives 120, 100 and 80 to the stores. The second adds 60 and 40 to the first
    // two, which makes 180, 140 and 80. The sum is taken over the items of each new order.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT P.CODIGO_CLIENTE, SUM(I.QUANTIDADE) FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I "
                                            "WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 32101 AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                            "GROUP BY P.CODIGO_CLIENTE ORDER BY P.CODIGO_CLIENTE"))),
              QStringLiteral("3201|180;3202|140;3203|80"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 32101")), QStringLiteral("C"));
}

// An item may be cut until a lot has been shipped for it. One row in ITEM_PEDIDO_LOTE is enough to
// refuse, and since the window was already open when it was inserted, the check has to look in the
// database.
TEST_F(FechamentoPedidoTest, ItemComLoteExpedidoNaoPodeSerCortado) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_TRUE(j.ItemPermiteCorte(QString(), 3110101));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (1, 3110101, 12.4)"));
    dialogs.expect(QStringLiteral("ATENÇÃO: O produto 20031 - Picanha bovina resfriada encontra-se em expedição! Não será "
                                  "possível realizar o corte de produtos."));
    EXPECT_FALSE(j.ItemPermiteCorte(QString(), 3110101));
    dialogs.verify();
}

// Two settings that depend on the order's customer: the network box can be used only where there
// is a head office, and the collection species is locked when the customer has a single one to
// choose from.
TEST_F(FechamentoPedidoTest, CaixaDaRedeSoParaClienteComMatrizEEspecieUnicaFicaFixa) {
    struct Caso {
        int numero;
        bool rede;
    };
    for (const Caso& c : {Caso{4201, true}, Caso{4101, false}}) {
        TF_DigitacaoPedidoDetalhe& j = mostra(c.numero);
        EXPECT_EQ(j.ckbDistribuicaoRede->isEnabled(), c.rede) << c.numero;
        if (c.numero == 4101) {
            EXPECT_FALSE(j.DBEdit11->isReadOnly()); // three species for 2001
        }
        janela->free();
        janela = nullptr;
        // The browser is freed as well as the window, and both pointers are cleared, so the next
        // mostra() starts from a new browser.
        navegador->free();
        navegador = nullptr;
    }
    // Leaves species 1 alone for the customer, removing among others the card species that SetUp
    // added.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001 AND ID_ESPECIE_COBRANCA <> 1"));
    EXPECT_TRUE(mostra(4101).DBEdit11->isReadOnly());
}


// The item is edited in a window of its own that saves straight to the database; afterwards the
// order window has to show the new values without being opened again.
TEST_F(FechamentoPedidoTest, AlterarItemAbreOItemEGravaQuantidadeEPreco) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_EQ(f.MainTable->state(), db::State::Edit);
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        f.MainTable->fieldByName("QUANTIDADE").setValue(130);
        f.MainTable->fieldByName("VALOR_UNITARIO").setValue(53.5);
        ui::performClick(f.B_Grava);
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"))),
              QStringLiteral("130|53.5"));
    // 130 at 53.5 makes 6955, read from the order window's own list to show that it was refreshed
    // after the item was saved.
    EXPECT_EQ(j.Q_Item_Pedido.fieldByName("VALOR_TOTAL").asFloat(), 6955);
    // Changing an item does not ask the browser for a new search; starting another order does, as
    // the test of B_Novo expects 1 here.
    EXPECT_EQ(j.realiza_consulta, 0);
}

// The items' list wraps its rows in a subquery; the item's save still
// compares what it writes with the item as read.
// Order 4202 negotiates its quantity (a mix): "Calcular" prices every item at
// the minimum for the quantities the window read. Another clerk changes the
// quantity of one item, or deletes it, before the click: the click is told,
// and no item's price is written.
TEST_F(FechamentoPedidoDuasEstacoes, CalcularNaoPrecificaPelasQuantidadesQueOutroMudou) {
    // The cases build on each other without a reset: the first leaves the item at 7.5 and the
    // second deletes it. A case added after them would find the order without that item.
    const struct {
        const char* caso;
        const char* outro;
        const QString& mensagem;
        const char* itens; // SEQUENCIAL_PRODUTO|QUANTIDADE|VALOR_UNITARIO afterwards
    } casos[] = {
        {"quantidade mudada por outro", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 7.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 3210201",
         db::UpdateSQL::kRegistroAlterado, "7002|7.5|56.9;7003|250|28.9"},
        {"item excluido por outro", "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3210201",
         db::UpdateSQL::kRegistroExcluido, "7003|250|28.9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TF_DigitacaoPedidoDetalhe& j = mostra(4202, true);
        ASSERT_TRUE(j.btnCalcular->isEnabled());
        outro->execute(QString::fromUtf8(c.outro));
        runner.expectForm<TF_Erro>([&](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
            e.close();
        });
        ui::performClick(j.btnCalcular);
        runner.verify();
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO "
                                                "WHERE SEQUENCIAL_PEDIDO = 32102 ORDER BY SEQUENCIAL_ITEM_PEDIDO"))),
                  QString::fromUtf8(c.itens));
        janela->free();
        janela = nullptr;
    }
}

TEST_F(FechamentoPedidoDuasEstacoes, AlterarItemNaoEscreveSobreOItemMudadoPorOutro) {
    // Read before anything happens, so the expected result at the end does not repeat a number
    // from the demo data.
    const QString quantidade =
        valor(QStringLiteral("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // The other clerk changes the price and this one the quantity. Though they touch different
    // columns the save is refused: the two changes are not merged.
    outro->execute(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 51.37 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([this](TF_DigitacaoPedidoDetalheProduto& f) {
        f.MainTable->fieldByName("QUANTIDADE").setValue(130);
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        ui::performClick(f.B_Grava);
        // Leaving, the clerk drops his change (the form asks, as for any unsaved change).
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        // The refused save leaves the form open with the change still in it. The check lets the
        // callback end properly even if the form has closed by itself.
        if (f.isVisible()) f.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(
        render(db.rows(QStringLiteral(
            "SELECT QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"))),
        quantidade + QStringLiteral("|51.37"));
}

// The item's list reads its quantity rounded and its unit and shipping flag
// under other names; another clerk's change of any of them is still found,
// on an edit of the price alone as on a deletion.
TEST_F(FechamentoPedidoDuasEstacoes, ItemMudadoPorOutroSoNaQuantidadeNaoEPerdido) {
    // Each case changes one column the list shows in another form, and then tries either a price
    // change or a deletion. The last field is the row expected at the end, which carries the other
    // clerk's value and the old price of 54.9.
    struct Caso {
        const char* nome;
        const char* outro;
        bool exclui;
        const char* final; // QUANTIDADE|VALOR_UNITARIO|TIPO_UNIDADE_MEDIDA|EXPEDIDO
    } casos[] = {
        {"quantidade, preço alterado",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 130.125 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101", false,
         "130.125|54.9|P|0"},
        {"quantidade, item excluído",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 130 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101", true,
         "130|54.9|P|0"},
        {"unidade, preço alterado",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'S' WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101", false,
         "120|54.9|S|0"},
        {"expedido, item excluído",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101", true, "120|54.9|P|1"},
    };
    const char* linha =
        "SELECT QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, NVL(EXPEDIDO, 0) FROM ZELTA_VEN.ITEM_PEDIDO "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same row, as each leaves the other clerk's change behind.
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 120, VALOR_UNITARIO = 54.9, "
                           "TIPO_UNIDADE_MEDIDA = 'P', EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        outro->execute(QString::fromUtf8(c.outro));
        // Announces the refusal. It is a function because the moment differs: for a deletion
        // before the click in the order window, for an edit from inside the item's form, just
        // before that form saves.
        const auto recusado = [this] {
            runner.expectForm<TF_Erro>([](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
                e.close();
            });
        };
        if (c.exclui) {
            recusado();
            // The question comes first and is answered with yes; the conflict is found when the
            // deletion is carried out, and the row stays.
            dialogs.expectMatch(QStringLiteral("excluir"), ui::mrYes);
            ui::performClick(j.B_Exclui);
        } else {
            runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
                f.MainTable->fieldByName("VALOR_UNITARIO").setValue(56.1);
                recusado();
                ui::performClick(f.B_Grava);
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                if (f.isVisible()) f.close();
            });
            ui::performClick(j.B_Altera);
        }
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(render(db.rows(QString::fromLatin1(linha))), QString::fromLatin1(c.final));
        janela->free();
        janela = nullptr;
    }
}

// The order list is a union; a clerk who opened the order before another
// changed its freight, discount and customer order number, or cancelled it,
// is refused and the other's values stay.
TEST_F(FechamentoPedidoDuasEstacoes, CabecalhoMudadoPorOutroNaoEVoltadoAoGravar) {
    // The clerk changes only the delivery date, yet the save must notice any of the other's
    // changes to the header, or it would put back the old values it had read.
    struct Caso {
        const char* nome;
        const char* outro;
        const char* final; // VALOR_FRETE|DESCONTO_ESPECIAL|PEDIDO_CLIENTE|SITUACAO|DATA_CANCELAMENTO
    } casos[] = {
        {"frete, desconto e pedido do cliente",
         "UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = 123.45, DESCONTO_ESPECIAL = 2.5, PEDIDO_CLIENTE = 'OC-88412' "
         "WHERE SEQUENCIAL_PEDIDO = 31101",
         "123.45|2.5|OC-88412|E|NULL"},
        {"cancelado",
         "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = DATE '2026-12-18' "
         "WHERE SEQUENCIAL_PEDIDO = 31101",
         "0|0|S/N|C|2026-12-18 00:00:00"},
    };
    const char* linha =
        "SELECT NVL(VALOR_FRETE, 0), NVL(DESCONTO_ESPECIAL, 0), NVL(PEDIDO_CLIENTE, 'S/N'), SITUACAO, "
        "DATA_CANCELAMENTO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = 0, DESCONTO_ESPECIAL = 0, PEDIDO_CLIENTE = "
                           "'S/N', SITUACAO = 'E', DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 31101"));
        // Kept to show at the end that the clerk's own change was not written either: the refusal
        // covers the whole row.
        const QString entrega = valor(QStringLiteral(
            "SELECT TO_CHAR(DATA_ENTREGA, 'YYYY-MM-DD') FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        outro->execute(QString::fromUtf8(c.outro));
        // Only the delivery date: the clerk touches nothing the other changed.
        j.MainTable->fieldByName("DATA_ENTREGA").setValue(QDateTime(QDate::currentDate().addDays(5), QTime(0, 0)));
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        // The clerk answers that the order is not to be closed, so the refusal below comes from
        // the save of the header and not from a close.
        dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrNo);
        ui::performClick(j.B_Grava);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(render(db.rows(QString::fromLatin1(linha))), QString::fromLatin1(c.final));
        EXPECT_EQ(
            valor(QStringLiteral(
                "SELECT TO_CHAR(DATA_ENTREGA, 'YYYY-MM-DD') FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")),
            entrega);
        janela->free();
        janela = nullptr;
    }
}

// The limit per order holds against what is stored when the order closes:
// another clerk's item, added after this window summed the order, counts.
TEST_F(FechamentoPedidoDuasEstacoes, LimitePorPedidoValeSobreOsItensGravadosNoFechamento) {
    // The credit limit is set far above the order's value, so the limit per order is the one that
    // can refuse.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'P', LIMITE_PEDIDO = 30000, "
                       "LIMITE_CREDITO = 900000 WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    j.show();
    // 400 kg at 50,00: 20.000,00 more on the order.
    outro->execute(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
        "VALUES (3110199, 31101, 7002, 400, 400, 50, 50, 'P', 0)"));
    // 300 kg at 54,90: the clerk's line becomes 16.470,00, under the limit as his window sums it.
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([](TF_DigitacaoPedidoDetalheProduto& f) {
        f.MainTable->fieldByName("QUANTIDADE").setValue(300);
        ui::performClick(f.B_Grava);
    });
    // B_Altera opens the item the list stands on, so the list has to be on the clerk's own item
    // first.
    ASSERT_TRUE(j.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    ui::performClick(j.B_Altera);
    runner.verify();
    // Makes sure that the item was saved with the new quantity, so that the refusal below can come
    // only from the close.
    ASSERT_EQ(
        valor(QStringLiteral("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")),
        QStringLiteral("300"));
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(),
                  QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        e.close();
    });
    ui::performClick(j.B_FecharPedido);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(fechado(31101), 0);
    EXPECT_EQ(j.B_FecharPedido->text(), QStringLiteral("&Fechar"));
    // Within the limit the same close goes through.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 36470 WHERE CODIGO_CLIENTE = 2001"));
    j.Q_Credito_Cliente.close(); // read again, as the close reads it when the window holds none
    // The refused close may have left the row in browse, and the next close needs it in edit.
    if (j.MainTable->state() == db::State::Browse) j.MainTable->edit();
    ui::performClick(j.B_FecharPedido);
    dialogs.verify();
    EXPECT_EQ(fechado(31101), 1);
}

// On a closed order the same button still opens the item, but only to be looked at: no saving and
// a quantity that cannot be typed over.
TEST_F(FechamentoPedidoTest, ItemDePedidoFechadoSoSeVe) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4102);
    runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.edtQuantidade->isReadOnly());
        // The total is worked out for display even though nothing can be edited: 480 at 19,80
        // makes 9.504,00.
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("9.504,00"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pedido_item_4102.png")));
        f.close();
    });
    ui::performClick(j.B_Altera);
    runner.verify();
    EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3110201")),
              QStringLiteral("480"));
}


// "Novo" on an order being edited first goes through the whole save, with its question about
// closing, and only then starts the next order in the same window.
TEST_F(FechamentoPedidoTest, NovoGravaFechaSePedidoEComecaOutro) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrYes);
    j.B_NovoClick(j.B_Novo);
    dialogs.verify();
    EXPECT_EQ(fechado(31101), 1);
    EXPECT_EQ(j.MainTable->state(), db::State::Insert);
    // The flags tell the browser that the row is now a new one, and realiza_consulta set to 1 asks
    // it to search again, since the order just closed has changed.
    EXPECT_TRUE(navegador->novo);
    EXPECT_FALSE(navegador->altera);
    EXPECT_EQ(j.realiza_consulta, 1);
    EXPECT_FALSE(j.GravandoPedido);
}


// A re-billed order whose items have no price cannot be left behind: leaving the window deletes
// it, after a question. "No" keeps both the window and the order.
TEST_F(FechamentoPedidoTest, RefaturamentoComPrecoZeradoPerguntaEExcluiOPedidoAoSair) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 31101"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (55, 31101)"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // Marks the window as opened for a re-billing; together with the zero prices set above this
    // brings up the question.
    navegador->origem = QStringLiteral("BO");
    const QString pergunta = QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                                            "Deseja continuar?");
    bool pode = true;
    dialogs.expect(pergunta, ui::mrNo);
    j.FormCloseQuery(&j, pode);
    EXPECT_FALSE(pode);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(), 1);
    dialogs.expect(pergunta, ui::mrYes);
    // pode is false here from the call before, so the true below was set by this call.
    j.FormCloseQuery(&j, pode);
    EXPECT_TRUE(pode);
    dialogs.verify();
    // The items and the link to the occurrence have to go with the order, or they would point to
    // an order that is gone. Three counts in one text check it in one step.
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101) || '|' || "
                                   "(SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101) || '|' || "
                                   "(SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 31101) FROM DUAL")),
              QStringLiteral("0|0|0"));
}


// While the first clerk is asked whether to leave (and so delete) the re-billed
// order with items priced at zero, the other prices them or closes the order:
// nothing is deleted and the first clerk is told; the window stays open.
TEST_F(FechamentoPedidoDuasEstacoes, RefaturamentoComPrecoZeradoNaoExcluiOPedidoMudadoPorOutro) {
    const struct {
        const char* nome;
        const char* outro;
        const char* fechado; // FECHADO afterwards
    } casos[] = {
        {"precificado", "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 17.43 WHERE SEQUENCIAL_PEDIDO = 31101", "0"},
        {"fechado", "UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 31101", "1"},
    };
    const int itens =
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt();
    ASSERT_GT(itens, 0);
    // Inserted once for both cases: nothing is deleted in either, so the row has to outlast the
    // whole loop, and its count is checked each time.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (55, 31101)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 31101"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 31101"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        navegador->origem = QStringLiteral("BO");
        bool pode = true;
        // meanwhile() runs the other clerk's update while the question is open. The order was in
        // the right state when the question was asked, so the window must look at it again after
        // the "yes" and before it deletes.
        dialogs
            .expect(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                                   "Deseja continuar?"),
                    ui::mrYes)
            .meanwhile([&] { outro->execute(QString::fromUtf8(c.outro)); });
        dialogs.expect(QStringLiteral("O pedido 4101 foi alterado por outro usuário enquanto a pergunta estava aberta "
                                      "(preço informado, fechado ou excluído). Nada foi excluído."));
        j.FormCloseQuery(&j, pode);
        dialogs.verify();
        EXPECT_FALSE(pode);
        EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")),
                  QString::fromUtf8(c.fechado));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(),
                  itens);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 31101"))
                      .toInt(),
                  1);
        // A refusal after the check must also end the transaction it was made in; left open, it
        // could keep rows locked for the other session.
        EXPECT_FALSE(db.connection().inTransaction());
        // Drops the row's pending edit before the window is freed, so the next case begins without
        // it.
        if (j.MainTable->state() != db::State::Browse) j.MainTable->cancel();
        janela->free();
        janela = nullptr;
    }
}

// While the first clerk is asked "Fechar o pedido?", the other closes the order
// (and marks it for revalidation) or cancels it: the first clerk's close writes
// nothing and says so.
TEST_F(FechamentoPedidoDuasEstacoes, FecharNaoFechaDeNovoOPedidoFechadoOuCanceladoPorOutro) {
    // The two cases are stopped at different points. A cancellation is noticed when the order's
    // row is saved; a close by another passes that save and is caught by the close's own check.
    const struct {
        const char* nome;
        const char* outro;
        // In the first case REVALIDAR_PEDIDO must stay 1. A second close would have set it back to
        // 0, and the mark the other clerk left would be lost.
        const char* depois; // FECHADO|REVALIDAR_PEDIDO|cancelled
        QString mensagem;   // the close's own refusal, or the order's save before it
    } casos[] = {
        {"fechado", "UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 31101",
         "1|1|0", QStringLiteral("O pedido foi fechado, cancelado ou excluído por outro usuário. Nada foi fechado.")},
        {"cancelado", "UPDATE ZELTA_VEN.PEDIDO SET DATA_CANCELAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 31101",
         "0|0|1", db::UpdateSQL::kRegistroAlterado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 0, DATA_CANCELAMENTO = NULL "
                               "WHERE SEQUENCIAL_PEDIDO = 31101"));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrYes).meanwhile([&] {
            outro->execute(QString::fromUtf8(c.outro));
        });
        // The two refusals may be of different types, so they are caught as std::exception and
        // told apart by their text.
        try {
            j.B_GravaClick(j.B_Grava);
            ADD_FAILURE() << "the close went through";
        } catch (const std::exception& e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.contains(c.mensagem)) << texto.toStdString();
        }
        dialogs.verify();
        EXPECT_EQ(valor(QStringLiteral("SELECT FECHADO || '|' || NVL(REVALIDAR_PEDIDO, 0) || '|' || "
                                       "NVL2(DATA_CANCELAMENTO, 1, 0) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")),
                  QString::fromUtf8(c.depois));
        EXPECT_FALSE(db.connection().inTransaction());
        if (j.MainTable->state() != db::State::Browse) j.MainTable->cancel();
        janela->free();
        janela = nullptr;
    }
}

// An order generated from another cannot be closed here, but its delivery date may still be
// changed. The change goes to the database at once, without waiting for a save.
TEST_F(FechamentoPedidoTest, PedidoGeradoGravaANovaDataDeEntregaNaHora) {
    // Having an origin in SEQUENCIAL_PEDIDO_ORIGEM is what makes order 31107 a generated one.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 31106, DATA_ENTREGA = TRUNC(SYSDATE) + 1 "
                           "WHERE SEQUENCIAL_PEDIDO = 31107"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4107);
    EXPECT_FALSE(j.B_FecharPedido->isEnabled());
    EXPECT_TRUE(j.CheckBox1->isChecked());
    EXPECT_TRUE(j.ZozazoDBDateTimeEdit1->isEnabled());
    const QDate nova = QDate::currentDate().addDays(4);
    j.MainTable->fieldByName("DATA_ENTREGA").setValue(QDateTime(nova, QTime()));
    // Setting the field does not run the editor's handler, so it is called here as the date
    // control would.
    j.ZozazoDBDateTimeEdit1PropertiesChange();
    EXPECT_EQ(valor(QStringLiteral("SELECT TO_CHAR(DATA_ENTREGA, 'YYYYMMDD') FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31107")),
              nova.toString(QStringLiteral("yyyyMMdd")));
    // After the immediate write the row is in edit again, so the clerk can go on working in the
    // window.
    EXPECT_EQ(j.MainTable->state(), db::State::Edit);
    dialogs.verify();
}

} // namespace zelta::test

namespace zelta::test {

// The agent's minimum order value for the order's collection species, checked
// before a save and when the window is left. Customer 2001 is made to pay by
// the agent's species (no species of its own) so that the check applies.
enum class AcaoMinimo { Grava, SaiContinuando, SaiDesistindo, SaiAcimaDoMinimo, EspecieDoCliente, SemMinimoDoRepresentante };
// One run of the test below: the name it is reported under and the way the order is left.
struct CasoMinimo {
    const char* nome;
    AcaoMinimo acao;
};
// GoogleTest finds this by the argument's namespace and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const CasoMinimo& c, std::ostream* os) { *os << c.nome; }

// The order fixture joined with GoogleTest's parameter interface, which gives the test its
// GetParam().
class ValorMinimoPedidoTest : public FechamentoPedidoTest, public ::testing::WithParamInterface<CasoMinimo> {};

TEST_P(ValorMinimoPedidoTest, DaEspecieDoRepresentante) {
    using Acao = AcaoMinimo;
    const Acao acao = GetParam().acao;
    const QString abaixo = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( 99.999,00 ) para a Espécie "
                                          "Pagamento ( 1 )!");
    const QString contaItens = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101");
    const int itens = db.value(contaItens).toInt();
    ASSERT_GT(itens, 0);
    // A species of the customer's own takes precedence and switches the agent's minimum off, so it
    // is kept in the one case that tests just that.
    if (acao != Acao::EspecieDoCliente)
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001"));
    // Either the agent has no row for the species at all, or its minimum is set to 1, which the
    // order passes, or to 99999, which it does not reach.
    if (acao == Acao::SemMinimoDoRepresentante)
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 1"));
    else
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA_REPRES SET VALOR_PEDIDO_MINIMO = %1 "
                               "WHERE ID_ESPECIE_COBRANCA = 1 AND CODIGO_REPRESENTANTE = 3101")
                    .arg(acao == Acao::SaiAcimaDoMinimo ? 1 : 99999));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // An unsaved change in the row, so that the case that tries to save can tell whether anything
    // was written.
    j.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-77001"));
    const QString pedidoCliente = QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101");
    bool pode = false;
    switch (acao) {
    case Acao::Grava:
        dialogs.expect(abaixo);
        EXPECT_THROW(j.B_GravaClick(j.B_Grava), Abort);
        EXPECT_FALSE(j.GravandoPedido);
        EXPECT_FALSE(j.permiteFechar);
        // The number from the demo data is still stored: the minimum is checked before the save
        // writes anything.
        EXPECT_EQ(valor(pedidoCliente), QStringLiteral("OC-88412"));
        break;
    case Acao::SaiContinuando:
        // "Ok" means to go on typing, so the window must not close; Abort ends the attempt and the
        // items stay.
        dialogs.expect(abaixo + QStringLiteral("\nDeseja continuar digitando o pedido?"), ui::mrOk);
        EXPECT_THROW(j.FormCloseQuery(&j, pode), Abort);
        EXPECT_FALSE(pode);
        EXPECT_FALSE(j.sair);
        EXPECT_EQ(db.value(contaItens).toInt(), itens);
        break;
    case Acao::SaiDesistindo:
        // "Cancel" means to give the order up: the window may close, and the items are deleted
        // both in the database and in the window's list.
        dialogs.expect(abaixo + QStringLiteral("\nDeseja continuar digitando o pedido?"), ui::mrCancel);
        j.FormCloseQuery(&j, pode);
        EXPECT_TRUE(pode);
        EXPECT_TRUE(j.permiteFechar);
        EXPECT_EQ(db.value(contaItens).toInt(), 0);
        EXPECT_TRUE(j.Q_Item_Pedido.isEmpty());
        break;
    case Acao::SaiAcimaDoMinimo:
    case Acao::EspecieDoCliente:
    case Acao::SemMinimoDoRepresentante:
        // In these three cases the window closes without a question and with the items kept: the
        // value is above the minimum or there is no minimum to apply.
        j.FormCloseQuery(&j, pode);
        EXPECT_TRUE(pode);
        EXPECT_EQ(db.value(contaItens).toInt(), itens);
        break;
    }
    dialogs.verify();
    // Only a check that dealt with the order's value skips the editor's own close question.
    EXPECT_EQ(j.exibeMensagem, acao == Acao::EspecieDoCliente || acao == Acao::SemMinimoDoRepresentante);
}

// While the first clerk is asked whether to go on typing an order below the
// minimum, the other closes it: leaving keeps the closed order's items.
TEST_F(FechamentoPedidoDuasEstacoes, SairAbaixoDoMinimoNaoApagaOsItensDoPedidoFechadoPorOutro) {
    const QString contaItens = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101");
    const int itens = db.value(contaItens).toInt();
    ASSERT_GT(itens, 0);
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA_REPRES SET VALOR_PEDIDO_MINIMO = 99999 "
                           "WHERE ID_ESPECIE_COBRANCA = 1 AND CODIGO_REPRESENTANTE = 3101"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    j.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-77001"));
    dialogs
        .expect(QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( 99.999,00 ) para a Espécie Pagamento "
                               "( 1 )!\nDeseja continuar digitando o pedido?"),
                ui::mrCancel)
        .meanwhile([&] {
            // The order is closed after the check found it open and below the minimum, but before
            // the answer is acted on. Deleting the items now would empty a closed order.
            outro->execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 31101"));
        });
    dialogs.expect(QStringLiteral("O pedido 4101 foi fechado, cancelado ou excluído por outro usuário enquanto a "
                                  "pergunta estava aberta. Seus itens foram mantidos."));
    bool pode = false;
    j.FormCloseQuery(&j, pode);
    dialogs.verify();
    // Unlike in the re-billing case the window does close here: the clerk wanted to leave, and
    // only the deletion is left out.
    EXPECT_TRUE(pode);
    EXPECT_EQ(db.value(contaItens).toInt(), itens);
    EXPECT_EQ(fechado(31101), 1);
    EXPECT_FALSE(db.connection().inTransaction());
}

// Each name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores; hence no spaces here, unlike in the tables used with SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Casos, ValorMinimoPedidoTest,
                         ::testing::Values(CasoMinimo{"GravaAbaixoDoMinimo", AcaoMinimo::Grava},
                                           CasoMinimo{"SaiEContinuaDigitando", AcaoMinimo::SaiContinuando},
                                           CasoMinimo{"SaiDesistindoDoPedido", AcaoMinimo::SaiDesistindo},
                                           CasoMinimo{"SaiAcimaDoMinimo", AcaoMinimo::SaiAcimaDoMinimo},
                                           CasoMinimo{"ClienteComEspeciePropria", AcaoMinimo::EspecieDoCliente},
                                           CasoMinimo{"RepresentanteSemMinimo", AcaoMinimo::SemMinimoDoRepresentante}),
                         [](const ::testing::TestParamInfo<CasoMinimo>& i) { return std::string(i.param.nome); });

} // namespace zelta::test
