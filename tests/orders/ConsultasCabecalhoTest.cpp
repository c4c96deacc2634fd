// The order header's coded fields: the category, price-table, payment
// condition and collection-species exits (each refusal, and what a valid code
// copies into the order) and the category and condition searches, whose codes
// are bound.
#include "tests/orders/PedidosFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QDialog>

namespace zelta::test {

// The tests here share one pattern: detalheEmEdicao opens order 4101 for editing, campo writes a
// code into it, and the matching exit or search method is called directly on the form. The
// database rows then decide whether the code is refused or copied into the order.
class ConsultasCabecalhoTest : public PedidosTest {
protected:
    // Goes through detalhe at each call, so it reaches the order opened last. Call detalheEmEdicao
    // first, and again before campo whenever a test needs a fresh order.
    db::Field& campo(const char* nome) { return detalhe->MainTable->fieldByName(nome); }
};

// Table-driven: each row prepares the database, types one code and names the exit that must refuse
// it. A refusal has two parts, the exact message and an Abort thrown from the exit, and both are
// checked.
TEST_F(ConsultasCabecalhoTest, CadaRecusaDasSaidasDoCabecalho) {
    struct Caso {
        const char* nome;
        // SQL run after the common reset and before the order is opened; an empty string means the
        // fixture's data is enough.
        const char* preparo;
        const char* coluna;
        const char* valor;
        // A pointer to member lets each row choose its exit, so the loop needs no branch per
        // field.
        void (TF_DigitacaoPedidoDetalhe::*saida)();
        const char* mensagem;
    };
    // One text covers three different refusals: a category that does not exist, one that is
    // inactive, and one linked only to the customer while the order goes by the agent's list.
    const char* const kCategoria =
        "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está "
        "ativa!";
    const char* const kTabelaAlheia = "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!";
    // Neighbouring rows differ by one fact to pin the order of the checks. Both 21DD rows insert
    // the same condition 3103: linked to situation 2 it is refused for the customer, linked to
    // situation 1 it passes that check and is refused by the price table. Likewise, species 2 is
    // measured against the agent's list only once customer 2001 has no species left. The loop does
    // not restore deleted species links, so rows needing them must come before those deletions.
    const Caso casos[] = {
        {"categoria inexistente", "", "SEQUENCIAL_CATEGORIA_PEDIDO", "3199", &TF_DigitacaoPedidoDetalhe::DBEdit3Exit,
         kCategoria},
        {"categoria inativa",
         "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3102",
         "SEQUENCIAL_CATEGORIA_PEDIDO", "3102", &TF_DigitacaoPedidoDetalhe::DBEdit3Exit, kCategoria},
        {"categoria so do cliente com a lista do agente",
         "BEGIN INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
         "VALUES (3103, 'Bonificação', 1); INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE "
         "(SEQUENCIAL_CATEGORIA_PEDIDO, "
         "CODIGO_CLIENTE) VALUES (3103, 2001); END;",
         "SEQUENCIAL_CATEGORIA_PEDIDO", "3103", &TF_DigitacaoPedidoDetalhe::DBEdit3Exit, kCategoria},
        {"tabela bloqueada",
         "INSERT INTO ZELTA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
         "VALUES (3102, TRUNC(SYSDATE) - 1, 'B')",
         "NUMERO_TABELA", "102", &TF_DigitacaoPedidoDetalhe::DBEdit5Exit,
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"tabela de ninguem", "", "NUMERO_TABELA", "909", &TF_DigitacaoPedidoDetalhe::DBEdit5Exit, kTabelaAlheia},
        {"tabela do agente para cliente com tabela propria",
         "INSERT INTO ZELTA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (2001, "
         "3101, 1)",
         "NUMERO_TABELA", "102", &TF_DigitacaoPedidoDetalhe::DBEdit5Exit, kTabelaAlheia},
        {"condicao inexistente", "", "CODIGO_CONDICAO_PAGAMENTO", "90DD", &TF_DigitacaoPedidoDetalhe::DBEdit6Exit,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"condicao de outra situacao",
         "BEGIN INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
         "DESCRICAO) VALUES (3103, '21DD', '21 dias'); INSERT INTO ZELTA_VEN.PARCELA_CONDICAO "
         "(SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) VALUES (3103, 1, 21, 100); "
         "INSERT INTO ZELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) "
         "VALUES (3103, 2); END;",
         "CODIGO_CONDICAO_PAGAMENTO", "21DD", &TF_DigitacaoPedidoDetalhe::DBEdit6Exit,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"condicao fora da tabela",
         "BEGIN INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
         "DESCRICAO) VALUES (3103, '21DD', '21 dias'); INSERT INTO ZELTA_VEN.PARCELA_CONDICAO "
         "(SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL) VALUES (3103, 1, 21, 100); "
         "INSERT INTO ZELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) "
         "VALUES (3103, 1); END;",
         "CODIGO_CONDICAO_PAGAMENTO", "21DD", &TF_DigitacaoPedidoDetalhe::DBEdit6Exit,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"especie inexistente", "", "ID_ESPECIE_COBRANCA", "9", &TF_DigitacaoPedidoDetalhe::DBEdit11Exit,
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
        {"especie que nao e do cliente",
         "DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = 2 AND CODIGO_CLIENTE = 2001",
         "ID_ESPECIE_COBRANCA", "2", &TF_DigitacaoPedidoDetalhe::DBEdit11Exit,
         "Essa Espécie Cobrança não é autorizada para este Cliente!"},
        {"especie que nao e do agente",
         "BEGIN DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001; "
         "DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = 2; END;",
         "ID_ESPECIE_COBRANCA", "2", &TF_DigitacaoPedidoDetalhe::DBEdit11Exit,
         "Essa Espécie Cobrança não é deste Representante!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what earlier rows left behind. Without it, the 'B' occurrence on table 3102 would
        // still block number 102 when the later row expects the "não pertence" message, and
        // category 3102 would stay inactive.
        db.exec(
            QStringLiteral("BEGIN DELETE FROM ZELTA_VEN.OCORRENCIA_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 3102; "
                           "DELETE FROM ZELTA_FIN.CLIENTE_TABELA_PRECO; "
                           "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET ATIVA = 1; END;"));
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        // Opened after the setup SQL, so whatever the form reads while opening already reflects
        // the case.
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        campo(c.coluna).setValue(QString::fromLatin1(c.valor));
        // Queued before the exit runs, because the message appears during the call itself.
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_THROW((j.*c.saida)(), Abort);
        dialogs.verify();
        // Removes the rows keyed 3103, dependants before the condition or category they point to.
        // Two cases insert condition 3103, so the key must be free again by the next pass; for
        // rows that inserted nothing the deletes match nothing.
        db.exec(
            QStringLiteral("BEGIN DELETE FROM ZELTA_FIN.CONDICAO_SITUACAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 3103; "
                           "DELETE FROM ZELTA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 3103; "
                           "DELETE FROM ZELTA_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 3103; "
                           "DELETE FROM ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3103; "
                           "DELETE FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3103; END;"));
    }
}

// What a valid code copies into the order, and the category lists by the company's filter.
TEST_F(ConsultasCabecalhoTest, CodigosValidosPreenchemOPedido) {
    // Category 3103 is linked to customer 2001 and not to the agent, the same link the refusal
    // test sees rejected under the order's default list. The minimum instalment of 1234.56 is
    // chosen to show both separators once formatted.
    db.exec(QStringLiteral(
        "BEGIN INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        " FATURAMENTO_PRODUTO_FALTA) VALUES (3103, 'Reposição de falta', 1, 1); "
        "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) "
        " VALUES (3103, 2001); "
        "UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET VALIDA_MINIMO_PARCELAS = 1, VALOR_MINIMO_PARCELA = 1234.56 "
        " WHERE ID_ESPECIE_COBRANCA = 1; END;"));
    // Filters 1 and 3 both have to accept a category linked only to the customer.
    for (const int filtro : {1, 3}) {
        SCOPED_TRACE(filtro);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        // Set on the form after opening and before the exit, which picks the category list by it.
        j.vFiltroCategoriaVenda = filtro;
        campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(3103);
        j.DBEdit3Exit();
        EXPECT_TRUE(j.Categoria_OK);
        EXPECT_EQ(campo("DESCRICAO_CATEGORIA").asString(), QStringLiteral("Reposição de falta"));
        // A category billing missing goods asks for the return note again.
        EXPECT_FALSE(j.pnlNotaDevolucao->isHidden());
        EXPECT_FALSE(j.NotaDevolucao_Ok);
    }
    // A fresh order, filled in dependency order: the condition is checked against the price table,
    // and the species against the condition, so the table goes first and the species last.
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("NUMERO_TABELA").setValue(102);
    j.DBEdit5Exit();
    EXPECT_TRUE(j.TabelaPreco_OK);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO").asString(), QStringLiteral("Tabela Interior"));
    EXPECT_EQ(campo("TIPO_PRECO").asString(), QStringLiteral("UN"));
    campo("CODIGO_CONDICAO_PAGAMENTO").setValue(QStringLiteral("7/14"));
    j.DBEdit6Exit();
    EXPECT_TRUE(j.CondicaoPagamento_OK);
    // The user types the code, but the order also keeps the key: "7/14" resolves to 3102.
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 3102);
    EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO").asString(), QStringLiteral("7 e 14 dias"));
    campo("ID_ESPECIE_COBRANCA").setValue(1);
    j.DBEdit11Exit();
    EXPECT_TRUE(j.EspeciePagamento_OK);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").asString(), QStringLiteral("Boleto Bancário"));
    // The minimum reaches the order as display text, so 1234.56 is compared as "1.234,56".
    EXPECT_EQ(campo("DESCR_VALOR_MIN_PARCELA").asString(), QStringLiteral("1.234,56"));
    // A condition code "0" that does not exist is let through untouched.
    campo("CODIGO_CONDICAO_PAGAMENTO").setValue(QStringLiteral("0"));
    j.DBEdit6Exit();
    // Still the key left by "7/14": the exit neither raised a message nor cleared the earlier
    // condition.
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 3102);
}

// A card species shows the payment panel and the link's first situation.
TEST_F(ConsultasCabecalhoTest, EspecieDeCartaoMostraOPainelDePagamento) {
    // Species 2 also needs the link to customer 2001, since a customer with a list of its own is
    // refused any species outside it.
    db.exec(
        QStringLiteral("BEGIN UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT' WHERE ID_ESPECIE_COBRANCA = 2; "
                       "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) "
                       " VALUES (2, 2001, 0); END;"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // Emptied first, so the text checked at the end can only have been written by the exit.
    campo("DESCRICAO_CARTAO_SITUACAO").clear();
    campo("ID_ESPECIE_COBRANCA").setValue(2);
    j.DBEdit11Exit();
    EXPECT_EQ(campo("TIPO_ESPECIE_COBRANCA").asString(), QStringLiteral("CT"));
    // isHidden looks at the panel's own state; isVisible would also be false while the window
    // around it is not shown.
    EXPECT_FALSE(j.pnlSituacaoPagamento->isHidden());
    EXPECT_EQ(campo("DESCRICAO_CARTAO_SITUACAO").asString(), QStringLiteral("Aguardando geração do link."));
}

// The searches list what the order's codes allow, the codes bound; a choice runs the exit.
TEST_F(ConsultasCabecalhoTest, PesquisasDeCategoriaECondicao) {
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // A customer code that would end the statement if it were spliced in stays a value.
    campo("CODIGO_CLIENTE").setValue(QStringLiteral("2001"));
    QStringList categorias;
    // The handler is registered before the click because the search dialog opens inside
    // B_CategoriaClick and has to be driven from there.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("Venda"));
        click(d, QStringLiteral("B_Localiza"));
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            categorias << f.Query.fieldByName("Código").asString();
        // Reading the list left the query at its end. Going back to the first row and one further
        // puts it on 3102, the row B_OK takes.
        f.Query.first();
        f.Query.next();
        click(d, QStringLiteral("B_OK"));
    });
    j.B_CategoriaClick();
    runner.verify();
    // Compared unsorted, as the choice by position above relies on 3101 coming before 3102.
    EXPECT_EQ(categorias, (QStringList{QStringLiteral("3101"), QStringLiteral("3102")}));
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), 3102);
    EXPECT_EQ(campo("DESCRICAO_CATEGORIA").asString(), QStringLiteral("Venda para entrega futura"));

    QStringList condicoes;
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("dias"));
        click(d, QStringLiteral("B_Localiza"));
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            condicoes << f.Query.fieldByName("Código").asString();
        // Here the row is sought by its code, so the choice does not depend on the order of the
        // list.
        f.Query.first();
        while (!f.Query.eof() && f.Query.fieldByName("Código").asString() != u"7/14") f.Query.next();
        click(d, QStringLiteral("B_OK"));
    });
    j.B_CondicaoPagamentoClick();
    runner.verify();
    // Sorted as text, which puts "30DD" before "7/14".
    condicoes.sort();
    EXPECT_EQ(condicoes, (QStringList{QStringLiteral("30DD"), QStringLiteral("7/14")}));
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 3102);
}

// The table search offers the customer's own tables when it has any, else the agent's.
TEST_F(ConsultasCabecalhoTest, PesquisaDeTabelasDoClienteOuDoAgente) {
    struct Caso {
        const char* preparo;
        QStringList numeros;
    };
    // The rows build on each other without a reset: the first needs a customer with no tables of
    // its own, and the second then adds one, 3102, which cuts the list from 101 and 102 to 102
    // alone.
    const Caso casos[] = {
        {"", {QStringLiteral("101"), QStringLiteral("102")}},
        {"INSERT INTO ZELTA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (2001, "
         "3102, 1)",
         {QStringLiteral("102")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preparo);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        QStringList numeros;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
            auto& f = static_cast<TF_PesquisaGlobal5&>(d);
            typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("Tabela"));
            click(d, QStringLiteral("B_Localiza"));
            for (f.Query.first(); !f.Query.eof(); f.Query.next())
                numeros << f.Query.fieldByName("Número").asString();
            // Closed without a choice, since only the listing is under test.
            d.reject();
        });
        j.B_TabelaPrecoClick();
        runner.verify();
        numeros.sort();
        EXPECT_EQ(numeros, c.numeros);
    }
}

// The species search: the customer's species the condition permits, or a warning when there are none.
TEST_F(ConsultasCabecalhoTest, PesquisaDeEspecies) {
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // The rest of the test is about the customer's own list, so it stops here if the form is not
    // using it.
    ASSERT_TRUE(j.especie_pagamento_cliente);
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("Boleto"));
        click(d, QStringLiteral("B_Localiza"));
        // B_OK is clicked only if the dialog is still open after the search.
        if (d.isVisible()) click(d, QStringLiteral("B_OK"));
        (void)f;
    });
    // Cleared so that the 1 found afterwards must come from the search.
    campo("ID_ESPECIE_COBRANCA").clear();
    j.B_EspeciePagamentoClick();
    runner.verify();
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").asInteger(), 1);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").asString(), QStringLiteral("Boleto Bancário"));
    // Deleted while the same form stays open, so the next click has to notice the change. No
    // search dialog is expected this time, only the warning and the Abort.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 2001"));
    dialogs.expect(QStringLiteral(
        "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"));
    EXPECT_THROW(j.B_EspeciePagamentoClick(), Abort);
    dialogs.verify();
}

// The demo's suspended table is refused when typed; its reposition category asks for the return note.
TEST_F(ConsultasCabecalhoTest, LinhasDeDemonstracaoDoCabecalho) {
    carregaDemo(db, QStringLiteral("38_pedidos_cabecalho.sql"));
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    campo("NUMERO_TABELA").setValue(103);
    dialogs.expect(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    EXPECT_THROW(j.DBEdit5Exit(), Abort);
    dialogs.verify();
    // The same form goes on after the refused table: that Abort must not keep the category exit
    // from accepting a valid code.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(3801);
    j.DBEdit3Exit();
    EXPECT_TRUE(j.Categoria_OK);
    EXPECT_FALSE(j.pnlNotaDevolucao->isHidden());
    showActive(j);
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_categoria_reposicao.png")));
}

// F3 on a coded header field opens its search.
TEST_F(ConsultasCabecalhoTest, F3AbreAPesquisaDoCampo) {
    for (const char* campoNome : {"DBEdit3", "DBEdit5", "DBEdit6", "DBEdit11"}) {
        SCOPED_TRACE(campoNome);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101, {}, true);
        auto* edit = j.findChild<QWidget*>(QString::fromLatin1(campoNome));
        // ASSERT rather than EXPECT, because the next line dereferences the pointer; a missing
        // field ends the whole test, not just this pass.
        ASSERT_TRUE(edit);
        // The key is sent to the form, so the focused field is what tells it which search to open.
        edit->setFocus();
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { d.reject(); });
        pressKey(j, Qt::Key_F3);
        runner.verify();
    }
}

} // namespace zelta::test

namespace zelta::test {

// The header is as high as its rows: every field of the category panel shows
// whole above the pages, with or without the return-note row, and the window
// fits a 1366×768 screen.
TEST_F(ConsultasCabecalhoTest, OCabecalhoMostraTodasAsLinhasECabeNaTela) {
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101, {}, true);
    QApplication::processEvents();
    // Maps the widget's rectangle into the header's coordinates and requires all of it inside. In
    // a header 100 pixels high, a 24-pixel field at y 76 covers rows 76 to 99 and passes; at y 80
    // it would reach 103 and fail.
    const auto inteiroNoCabecalho = [&j](QWidget* w) {
        const QRect r(w->mapTo(j.pnlCabecalho, QPoint(0, 0)), w->size());
        return j.pnlCabecalho->rect().contains(r);
    };
    for (bool devolucao : {false, true}) {
        SCOPED_TRACE(devolucao ? "with the return note" : "without it");
        j.pnlNotaDevolucao->setVisible(devolucao);
        // Showing or hiding the note row changes the height needed, so the panels are adjusted
        // after it, and pending events are processed before anything is measured.
        j.ajustaAlturaPaineis();
        QApplication::processEvents();
        for (QWidget* w : j.pnlCategoriaTabela->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A hidden field takes no room in the layout, so its rectangle says nothing about the
            // header's height.
            if (w->isHidden()) continue;
            EXPECT_TRUE(inteiroNoCabecalho(w)) << w->objectName().toStdString();
        }
        EXPECT_TRUE(inteiroNoCabecalho(j.CheckBox1));
        EXPECT_LE(j.pnlCabecalho->geometry().bottom(), j.PageControl1->geometry().top());
        // The size hint leaves out the window frame, so its height is added. With a 30-pixel frame
        // the form's minimum may be at most 738.
        const int moldura = j.frameGeometry().height() - j.height();
        EXPECT_LE(j.minimumSizeHint().height() + moldura, 768);
    }
}

} // namespace zelta::test
