// An order item changed through the item window ("Alterar" on the order's
// "&Produtos" page): refused when its quantity or unit value make no sense or
// when it takes the order past the customer's limits; the order's total
// follows the item, so the order's own save holds the limits against the
// order as it stands. Also the stores' distribution lines, the server's close
// validation, grouped platform orders and the browser itself.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QPushButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zelta::test {

class ItensPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("32_pedidos_itens.sql"));
    }
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // The order window over one listed order, as the browser's "Altera" opens it.
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) {
        abreNavegador();
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
        janela->MainTable = &navegador->MainTable;
        navegador->MainTable.edit();
        janela->FormShow(janela);
        return *janela;
    }
    // Opens item `item` of the shown order, types quantity and unit value as a
    // clerk does and presses "Grava"; `mensagem` is the refusal expected, or
    // empty when the item must be written. A refused item is abandoned.
    void alteraItem(int item, const QString& quantidade, const QString& unitario, const QString& mensagem) {
        ASSERT_TRUE(janela->Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
        runner.expectForm<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& f) {
            showActive(f);
            if (!quantidade.isEmpty()) typeInto(f, QStringLiteral("edtQuantidade"), quantidade);
            if (!unitario.isEmpty()) typeInto(f, QStringLiteral("edtValorUnitario"), unitario);
            if (!mensagem.isEmpty()) dialogs.expect(mensagem);
            EXPECT_TRUE(click(f, QStringLiteral("B_Grava")));
            if (!mensagem.isEmpty()) {
                EXPECT_EQ(f.MainTable->state(), db::State::Edit) << "a refused item stays in the window";
                f.MainTable->cancel();
            }
            f.close();
        });
        if (!janela->isVisible()) showActive(*janela);
        EXPECT_TRUE(click(*janela, QStringLiteral("B_Altera")));
        runner.verify();
        dialogs.verify();
    }
    QString item(int sequencial) {
        return render(db.rows(QStringLiteral("SELECT QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO "
                                             "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                                  .arg(sequencial)));
    }
    QString totalDoPedido() {
        return janela->MainTable->fieldByName("VALOR_TOTAL").asDecimal().toString(2);
    }
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

// Order 4101 of customer 2001 (credit 80.000,00, 30.000,00 per order): 120 kg
// of picanha at 54,90, total 6.588,00.
TEST_F(ItensPedidoTest, ItemQueUltrapassaUmLimiteERecusadoNoItem) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* quantidade;
        const char* mensagem;
    };
    // Credit is held first; the other cases give the customer credit enough.
    const Caso casos[] = {
        {"credito", "UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 2001", "10000",
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        {"por pedido", "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000 WHERE CODIGO_CLIENTE = 2001", "10000",
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"por dia",
         "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000, TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = 2001",
         "10000", "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
        // 120,041 kg at 54,90 is 6.590,25: one cent over a limit of 6.590,24.
        {"um centavo acima",
         "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000, LIMITE_PEDIDO = 6590.24 WHERE CODIGO_CLIENTE = 2001",
         "120,041", "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        mostra(4101);
        alteraItem(3110101, QString::fromLatin1(c.quantidade), QString(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(item(3110101), QStringLiteral("120|54.9"));
        EXPECT_EQ(totalDoPedido(), QStringLiteral("6588.00"));
        janela->free();
        janela = nullptr;
        navegador->free();
        navegador = nullptr;
        db.exec(QStringLiteral(
            "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 80000, LIMITE_PEDIDO = 30000, TIPO_LIMITE_PEDIDO = NULL "
            "WHERE CODIGO_CLIENTE = 2001"));
    }
}

TEST_F(ItensPedidoTest, TotalDoPedidoSegueOItemEAGravacaoDoPedidoOUsa) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // 120,041 kg at 54,90 is 6.590,25: exactly at a limit of 6.590,25 it is accepted.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = 9000000, LIMITE_PEDIDO = 6590.25 WHERE CODIGO_CLIENTE = 2001"));
    alteraItem(3110101, QStringLiteral("120,041"), QString(), QString());
    EXPECT_EQ(item(3110101), QStringLiteral("120.041|54.9"));
    EXPECT_EQ(totalDoPedido(), QStringLiteral("6590.25"));
    // A raise under the limit at the item, with the limit lowered meanwhile: the
    // order's save holds it against the raised total, not the one it opened with.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 30000 WHERE CODIGO_CLIENTE = 2001"));
    alteraItem(3110101, QStringLiteral("500"), QString(), QString());
    EXPECT_EQ(totalDoPedido(), QStringLiteral("27450.00"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 20000 WHERE CODIGO_CLIENTE = 2001"));
    // "Grava" asks to close the order; the close's save holds the limit and the order stays open.
    dialogs.expect(QStringLiteral("Fechar o pedido?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"));
    EXPECT_TRUE(click(j, QStringLiteral("B_Grava")));
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT FECHADO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(),
              0);
}

TEST_F(ItensPedidoTest, ItemSemSentidoERecusadoENadaSeGrava) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* quantidade;
        const char* unitario;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"quantidade negativa", "", "-5", "", "Valor inválido para o campo quantidade.\nValor informado: -5"},
        {"quantidade zero", "", "0", "", "Valor inválido para o campo quantidade.\nValor informado: 0"},
        {"unitário zero", "", "", "0", "O item está com o valor unitário zerado. Verifique!"},
        {"unitário negativo", "", "", "-3,75", "Valor inválido para o campo valor unitário.\nValor informado: -3,75"},
        {"pedido faturado por outro", "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 31101",
         "130", "", "Alteração não permitida! O Pedido já foi faturado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(4101);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        alteraItem(3110101, QString::fromLatin1(c.quantidade), QString::fromLatin1(c.unitario),
                   QString::fromUtf8(c.mensagem));
        EXPECT_EQ(item(3110101), QStringLiteral("120|54.9"));
        janela->free();
        janela = nullptr;
        navegador->free();
        navegador = nullptr;
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 31101"));
    }
}

TEST_F(ItensPedidoTest, UnitarioGuardaQuatroCasasCortadas) {
    mostra(4101);
    alteraItem(3110101, QStringLiteral("120,5"), QStringLiteral("54,98769"), QString());
    EXPECT_EQ(item(3110101), QStringLiteral("120.5|54.9876"));
    // 120,5 × 54,9876 = 6.626,0058: the order's total in cents, half to even.
    EXPECT_EQ(totalDoPedido(), QStringLiteral("6626.01"));
}

TEST_F(ItensPedidoTest, ServidorRecusaFecharPedidoComItemSemQuantidade) {
    for (const char* quantidade : {"0", "-5"}) {
        SCOPED_TRACE(quantidade);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3110101")
                .arg(QString::fromLatin1(quantidade)));
        TF_DigitacaoPedidoDetalhe& j = mostra(4101);
        try {
            j.FechaPedido();
            ADD_FAILURE() << "the close went through";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("O produto 20031 está sem quantidade.")))
                << e.what();
        }
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT FECHADO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101")).toInt(),
            0);
        janela->free();
        janela = nullptr;
        navegador->free();
        navegador = nullptr;
    }
}

// Order 4201's item 3210101 of 300 kg is distributed 120 + 100 + 80.
TEST_F(ItensPedidoTest, DistribuicaoDaRedeRecusaQuantidadeNegativa) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4201);
    j.montaGradeDistribuicao();
    db::Query& q = j.Q_ItemDistribuicaoRede;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3210101));
    q.edit();
    q.fieldByName("QUANTIDADE_1").setValue(-500);
    q.fieldByName("QUANTIDADE_3").setValue(700);
    dialogs.expect(
        QStringLiteral("Operação não permitida! A quantidade distribuída não pode ser negativa. Valor informado: -500. "
                       "Por favor verifique."));
    EXPECT_THROW(q.post(), Abort);
    dialogs.verify();
    q.cancel();
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT QUANTIDADE_1 || '|' || QUANTIDADE_3 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                "WHERE SEQUENCIAL_ITEM_PEDIDO = 3210101"))
            .toString(),
        QStringLiteral("120|80"));
    // Fractions of a kilo add up exactly: 120,125 + 100 + 79,875 is the item's 300.
    q.edit();
    q.fieldByName("QUANTIDADE_1").setAsDecimal(core::Decimal::parse(QStringLiteral("120.125")));
    q.fieldByName("QUANTIDADE_3").setAsDecimal(core::Decimal::parse(QStringLiteral("79.875")));
    q.post();
    EXPECT_EQ(q.fieldByName("TOTAL_DISTRIBUIDO").asDecimal(), core::Decimal(300));
}

// A platform order whose items went into a grouping that was billed.
TEST_F(ItensPedidoTest, PedidoDePlataformaAgrupadoEFaturadoENaoSeAltera) {
    db.exec(QStringLiteral(
        "BEGIN UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_PLATAFORMA = 1 WHERE SEQUENCIAL_PEDIDO = 31101; "
        "INSERT INTO ZELTA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 31199); "
        "INSERT INTO ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (1, 3110101); END;"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_EQ(navegador->MainTable.fieldByName("CONDICAO_PEDIDO").asString(),
              QStringLiteral("FATURADO"));
    EXPECT_FALSE(j.alterarPedido());
    // A platform order with distribution rows of the stores' network only is not grouped.
    janela->free();
    janela = nullptr;
    navegador->free();
    navegador = nullptr;
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                       "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1) "
                       "VALUES (99001, 3110101, 2003, 20)"));
    TF_DigitacaoPedidoDetalhe& aberto = mostra(4101);
    EXPECT_EQ(navegador->MainTable.fieldByName("CONDICAO_PEDIDO").asString(), QStringLiteral("ABERTO"));
    EXPECT_TRUE(aberto.alterarPedido());
}

TEST_F(ItensPedidoTest, PrecoMinimoSoNasTabelasQueVariamPelaQuantidade) {
    struct Caso {
        int numero;
        bool mostra;
    };
    for (const Caso& c : {Caso{4202, true}, Caso{4101, false}}) {
        SCOPED_TRACE(c.numero);
        TF_DigitacaoPedidoDetalhe& j = mostra(c.numero);
        ui::GridColumn* coluna = j.cxGridItens->columnByField(QStringLiteral("PRECO_MINIMO"));
        ASSERT_TRUE(coluna);
        EXPECT_EQ(coluna->caption(), QStringLiteral("Preço Mínimo"));
        EXPECT_EQ(coluna->visible(), c.mostra);
        EXPECT_EQ(j.cxGridItens->columnByField(QStringLiteral("QUANTIDADE_ITEM_FATOR"))->visible(), c.mostra);
        if (c.mostra) {
            j.show();
            EXPECT_TRUE(salvaArtefato(j, QStringLiteral("pedido_preco_minimo_4202.png")));
        }
        janela->free();
        janela = nullptr;
        navegador->free();
        navegador = nullptr;
    }
}

// The browser as its demo entry opens it: the day's orders of the company.
TEST_F(ItensPedidoTest, NavegadorListaOsPedidosDoDiaEGuardaSuaImagem) {
    TF_DigitacaoPedido& n = abreNavegador();
    EXPECT_EQ(n.windowTitle(), QStringLiteral("Digitação Pedido Venda"));
    ASSERT_TRUE(click(n, QStringLiteral("B_Localiza")));
    const QStringList listados = pedidosListados();
    EXPECT_TRUE(listados.contains(QStringLiteral("4101")));
    EXPECT_TRUE(listados.contains(QStringLiteral("4201")));
    EXPECT_TRUE(salvaArtefato(n, QStringLiteral("pedido_navegador.png")));
}

} // namespace zelta::test
