// The editor of one price release: what each typed code fills in (agent and
// customer, default table and condition, table price, the customer's or its
// head office's agreement), the locks of a saved release and of one asked for
// by the order window, and the warning of a price beyond the user's bands.
#include "tests/orders/LiberacaoPrecoFixture.h"

#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace zelta::test {

namespace {

using Detalhe = TF_LiberacaoPrecoDetalhe;

} // namespace

class LiberacaoPrecoDetalheTest : public LiberacaoPrecoFixture {
protected:
    db::Query& linha() {
        if (!lista && detalhe && detalhe->F_LiberacaoPreco) return detalhe->F_LiberacaoPreco->MainTable;
        return lista->MainTable;
    }
    QString campo(const char* nome) { return linha().fieldByName(nome).asString(); }
    // Types into a field of the editor and leaves it with Tab, as the clerk does.
    void digita(Detalhe& j, const char* controle, const QString& texto) {
        typeInto(j, QString::fromLatin1(controle), texto);
        pressKey(j, Qt::Key_Tab);
    }
    void vaiPara(int id) {
        ASSERT_TRUE(linha().locate(QStringLiteral("ID_LIBERACAO_PRECO"), id)) << id;
    }
    // Opens a new release in the editor and runs `acao` on it.
    void nova(const std::function<void(Detalhe&)>& acao) {
        runner.expectForm<Detalhe>([&](Detalhe& j) {
            acao(j);
            if (!j.isVisible()) return;
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            j.close();
        });
        ui::performClick(lista->B_Novo);
        runner.verify();
    }
};

// A new release typed from the list: the store's default table, the
// condition marked principal for its credit situation, the table price, and
// its head office's agreement applied to it; the save writes the row.
TEST_F(LiberacaoPrecoDetalheTest, NovaLiberacaoComSugestoesEAcordoDaMatriz) {
    abreLista();
    nova([&](Detalhe& j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Detalhes da Liberação de Preço"));
        EXPECT_FALSE(j.gbAcordoComercial->isVisible());
        digita(j, "DBEdit3", QStringLiteral("3101"));
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE"), QStringLiteral("3101"));
        EXPECT_EQ(campo("REPRESENTANTE"), QStringLiteral("Paulo Sérgio Repr."));
        digita(j, "DBEdit1", QStringLiteral("7311"));
        EXPECT_EQ(campo("CODIGO_CLIENTE"), QStringLiteral("7311"));
        EXPECT_EQ(campo("CLIENTE"), QStringLiteral("Santa Rita Norte"));
        // Two tables: the one marked as the customer's default; two
        // conditions allowed: the principal one of situation 1.
        EXPECT_EQ(campo("NUMERO_TABELA"), QStringLiteral("101"));
        EXPECT_EQ(campo("TABELA_PRECO"), QStringLiteral("Tabela Varejo Capital"));
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("30DD"));
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("3101"));
        // The store has no agreement of its own; the head office's includes the network.
        EXPECT_TRUE(j.gbAcordoComercial->isVisible());
        EXPECT_EQ(j.dblblDescontoFixo->text(), QStringLiteral("10,00"));
        EXPECT_TRUE(j.chkDescontoAcrescido->isChecked());
        EXPECT_FALSE(j.chkDescontoAcrescido->isEnabled());
        digita(j, "DBEdit5", QStringLiteral("101"));
        EXPECT_TRUE(j.condicaoAtiva());
        EXPECT_TRUE(j.Panel2->isHidden());
        digita(j, "DBEdit2", QStringLiteral("20031"));
        EXPECT_EQ(campo("SEQUENCIAL_PRODUTO"), QStringLiteral("7002"));
        EXPECT_EQ(campo("PRODUTO"), QStringLiteral("Picanha bovina resfriada"));
        EXPECT_EQ(linha().fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("56,3700"));
        // 56,37 less 10 % is 50,733, shown rounded to the cent.
        EXPECT_EQ(j.lblVlrValorTabela->text(), QStringLiteral("50,7300"));
        digita(j, "DBEdit4", QStringLiteral("54,6125")); // 3,12 %: within 0–5 %
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("liberacao_preco_detalhe_nova.png")));
        ui::performClick(j.B_Grava);
        EXPECT_FALSE(j.isVisible());
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_CLIENTE||'|'||CODIGO_REPRESENTANTE||'|'||SEQUENCIAL_TABELA_PRECO||'|'||"
                                      "SEQUENCIAL_CONDICAO_PAGAMENTO||'|'||SEQUENCIAL_PRODUTO||'|'||PRECO_ANTERIOR||'|'||"
                                      "PRECO_LIBERADO||'|'||CODIGO_EMPRESA FROM ZELTA_VEN.LIBERACAO_PRECO "
                                      "WHERE CODIGO_CLIENTE = 7311"))
                  .toString(),
              QStringLiteral("7311|3101|3101|3101|7002|56,37|54,6125|10"));
}

// The table value after an agreement: the fixed discount comes off only when
// it is added to the discount, and the result keeps two places of the cent.
TEST_F(LiberacaoPrecoDetalheTest, ValorTabelaDoAcordo) {
    abreLista();
    Detalhe& j = *lista->F_LiberacaoPrecoDetalhe;
    struct Caso {
        int acrescido;
        const char* fixo;
        const char* preco;
        const char* mostrado;
    } casos[] = {
        {1, "10", "25.00", "22,5000"},
        {0, "10", "25.00", "25,0000"},
        {1, "3.5", "56.37", "54,4000"},   // 56,37 − 1,97295 = 54,39705
        {1, "0", "19.8731", "19,8700"},
        {0, "0", "19.8731", "19,8731"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        j.ExibeValorTabela(c.acrescido, d(c.fixo), d(c.preco));
        EXPECT_EQ(j.lblVlrValorTabela->text(), QString::fromLatin1(c.mostrado));
    }
}

// A customer without tables gets the agent's table only when the agent has
// exactly one; a table allowing one condition suggests it at once.
TEST_F(LiberacaoPrecoDetalheTest, TabelaUnicaDoAgenteECondicaoUnica) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE, FANTASIA) "
        "VALUES (7320, 'Márcia Atacado Repr.', 1, 7320, 'Márcia Atacado')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) "
                           "VALUES (7320, 'Márcia Atacado', 7320)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
                           "CODIGO_REPRESENTANTE) VALUES (3103, 7320)"));
    abreLista();
    nova([&](Detalhe& j) {
        // Agent 3101 has several tables: nothing is suggested for customer 2002.
        digita(j, "DBEdit3", QStringLiteral("3101"));
        digita(j, "DBEdit1", QStringLiteral("2002"));
        EXPECT_TRUE(campo("NUMERO_TABELA").isEmpty());
        // Agent 7320 has one: the volume table, whose only condition is 30DD.
        digita(j, "DBEdit3", QStringLiteral("7320"));
        EXPECT_EQ(campo("NUMERO_TABELA"), QStringLiteral("103"));
        EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO"), QStringLiteral("3103"));
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("30DD"));
        // A suggestion does not run the table exit: the quantity panel follows on leaving the table.
        EXPECT_TRUE(j.Panel2->isHidden());
        digita(j, "DBEdit5", QStringLiteral("103"));
        EXPECT_FALSE(j.Panel2->isHidden());
        EXPECT_EQ(linha().fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger(), 1);
    });
}

// The table decides the condition and the quantity: 'UN' clears and locks
// the condition; a table priced by quantity shows the quantity, and leaving
// it reads the price of the band that holds it; another table hides and
// clears it.
TEST_F(LiberacaoPrecoDetalheTest, TabelaUnitariaEPorQuantidade) {
    abreLista();
    nova([&](Detalhe& j) {
        digita(j, "DBEdit3", QStringLiteral("3101"));
        digita(j, "DBEdit1", QStringLiteral("2001"));
        digita(j, "DBEdit5", QStringLiteral("101"));
        digita(j, "DBEdit6", QStringLiteral("30DD"));
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("3101"));
        EXPECT_EQ(campo("CONDICAO_PAGAMENTO"), QStringLiteral("30 dias da emissão"));
        digita(j, "DBEdit5", QStringLiteral("102"));
        EXPECT_FALSE(j.condicaoAtiva());
        EXPECT_TRUE(j.DBEdit6->isReadOnly());
        EXPECT_FALSE(j.SpeedButton4->isEnabled());
        EXPECT_TRUE(linha().fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO").isEmpty());

        digita(j, "DBEdit5", QStringLiteral("103"));
        EXPECT_TRUE(j.condicaoAtiva());
        EXPECT_FALSE(j.DBEdit6->isReadOnly());
        EXPECT_TRUE(j.SpeedButton4->isEnabled());
        digita(j, "DBEdit6", QStringLiteral("30DD"));
        digita(j, "DBEdit2", QStringLiteral("20031"));
        EXPECT_FALSE(j.Panel2->isHidden());
        struct Banda {
            const char* quantidade;
            const char* anterior;
        } bandas[] = {{"80", "55,5375"}, {"100", "55,5375"}, {"300,5", "55,1875"}, {"800", "54,7875"}};
        for (const Banda& b : bandas) {
            SCOPED_TRACE(b.quantidade);
            digita(j, "DBEdit9", QString::fromLatin1(b.quantidade));
            EXPECT_EQ(linha().fieldByName("PRECO_ANTERIOR").displayText(), QString::fromLatin1(b.anterior));
        }
        EXPECT_EQ(linha().fieldByName("PRECO_CUSTO_ANTERIOR").displayText(), QStringLiteral("41,3317"));
        digita(j, "DBEdit5", QStringLiteral("101"));
        EXPECT_TRUE(j.Panel2->isHidden());
        EXPECT_TRUE(linha().fieldByName("PESO_MINIMO_LIBERACAO").isNull());
        EXPECT_EQ(linha().fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger(), 0);
    });
}

// Codes that lead nowhere are refused where they were typed.
TEST_F(LiberacaoPrecoDetalheTest, CodigosRecusados) {
    abreLista();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2003"));
    nova([&](Detalhe& j) {
        dialogs.expect(QStringLiteral("Representante não cadastrado!")).type(ui::mtWarning);
        digita(j, "DBEdit3", QStringLiteral("2001"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit3"));
        digita(j, "DBEdit3", QStringLiteral("3101"));
        dialogs.expect(QStringLiteral("Cliente não cadastrado!")).type(ui::mtWarning);
        digita(j, "DBEdit1", QStringLiteral("987654"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit1"));
        dialogs.expect(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                      "Entidades! "))
            .type(ui::mtError);
        digita(j, "DBEdit1", QStringLiteral("2003"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit1"));
        digita(j, "DBEdit1", QStringLiteral("2001"));
        dialogs.expect(QStringLiteral("Tabela de preço não cadastrada!")).type(ui::mtWarning);
        digita(j, "DBEdit5", QStringLiteral("999"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit5"));
        digita(j, "DBEdit5", QStringLiteral("103"));
        // The volume table allows 30DD only.
        dialogs.expect(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"))
            .type(ui::mtWarning);
        digita(j, "DBEdit6", QStringLiteral("7/14"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit6"));
        EXPECT_TRUE(linha().fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO").isEmpty());
        dialogs.expect(QStringLiteral("Produto não cadastrado!")).type(ui::mtWarning);
        digita(j, "DBEdit2", QStringLiteral("99999"));
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdit2"));
        dialogs.verify();
        digita(j, "DBEdit2", QString());
    });
}

// A price beyond the bands is only warned of on leaving it (the save refuses
// it later); a covered one says nothing.
TEST_F(LiberacaoPrecoDetalheTest, AvisoDeAlcada) {
    abreLista();
    nova([&](Detalhe& j) {
        digita(j, "DBEdit3", QStringLiteral("3101"));
        digita(j, "DBEdit1", QStringLiteral("2001"));
        digita(j, "DBEdit5", QStringLiteral("101"));
        digita(j, "DBEdit2", QStringLiteral("20031"));
        // R$ 51,37 off 56,37: beyond 5 % and beyond R$ 50,00.
        dialogs.expect(QStringLiteral("Usuário não tem permissão de liberação de preço de R$ 5,0000")).type(ui::mtWarning);
        digita(j, "DBEdit4", QStringLiteral("5"));
        dialogs.verify();
        EXPECT_EQ(linha().fieldByName("PRECO_LIBERADO").displayText(), QStringLiteral("5,0000"));
        digita(j, "DBEdit4", QStringLiteral("53,5515")); // 5 %, the band's top
        EXPECT_TRUE(dialogs.shown().size() == 1);
    });
}

// The override switches open their field, or close it and zero its value.
TEST_F(LiberacaoPrecoDetalheTest, ChavesDeComissaoECusto) {
    abreLista();
    nova([&](Detalhe& j) {
        EXPECT_FALSE(j.DBEdit7->isEnabled());
        EXPECT_FALSE(j.DBEdit8->isEnabled());
        ui::performClick(j.ZozazoDBCheckBox1);
        EXPECT_TRUE(j.DBEdit7->isEnabled());
        EXPECT_EQ(campo("ALTERA_COMISSAO"), QStringLiteral("1"));
        typeInto(j, QStringLiteral("DBEdit7"), QStringLiteral("2,75"));
        j.DBEdit7->clearFocus();
        ui::performClick(j.ZozazoDBCheckBox1);
        EXPECT_FALSE(j.DBEdit7->isEnabled());
        EXPECT_EQ(campo("COMISSAO"), QStringLiteral("0"));
        ui::performClick(j.cxDBCheckBox1);
        EXPECT_TRUE(j.DBEdit8->isEnabled());
    });
}

// A saved release keeps its codes; one made for an order item cannot be
// changed from the browsed list at all.
TEST_F(LiberacaoPrecoDetalheTest, LiberacaoGravadaEDoPedido) {
    abreLista();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PRECO SET PRECO = 21.35 WHERE SEQUENCIAL_TABELA_PRECO = 3101 "
                           "AND SEQUENCIAL_PRODUTO = 7001"));
    vaiPara(7302);
    runner.expectForm<Detalhe>([&](Detalhe& j) {
        for (ui::DBEdit* e : {j.DBEdit3, j.DBEdit1, j.DBEdit5, j.DBEdit6, j.DBEdit2})
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        EXPECT_FALSE(j.SpeedButton1->isEnabled());
        EXPECT_TRUE(j.Panel3->isEnabled());
        // Leaving the date of a saved release reads nothing.
        j.ZozazoDBDateTimeEdit1Exit();
        EXPECT_EQ(linha().fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("19,8700"));
        j.close();
    });
    ui::performClick(lista->B_Altera);
    runner.verify();
    vaiPara(7301);
    runner.expectForm<Detalhe>([&](Detalhe& j) {
        EXPECT_FALSE(j.Panel1->isEnabled());
        EXPECT_FALSE(j.Panel3->isEnabled());
        j.close();
    });
    ui::performClick(lista->B_Altera);
    runner.verify();
}

// The order window's record for a table of single price: the release takes
// the order's codes and prices but no condition, and only the price and the
// forced sale stay open.
TEST_F(LiberacaoPrecoDetalheTest, RegistroDoPedidoTabelaUnitaria) {
    TF_LiberacaoPreco& l = *new TF_LiberacaoPreco(nullptr);
    lista = &l;
    l.DBLookupComboBox1->setKeyValue(10);
    l.B_LocalizaClick(l.B_Localiza);
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = 2001;
    r.CODIGO_EMPRESA = 10;
    r.CODIGO_REPRESENTANTE = 3101;
    r.SEQUENCIAL_TABELA_PRECO = 3102;
    r.NUMERO_TABELA = QStringLiteral("102");
    r.CODIGO_PRODUTO = QStringLiteral("20031");
    r.PRECO_LIBERADO = d("54.9");
    r.DATA = QDate::currentDate().addDays(-2);
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = 3101;
    r.CODIGO_CONDICAO_PAGAMENTO = QStringLiteral("30DD");
    r.SEQUENCIAL_ITEM_PEDIDO = 3110101;
    l.F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {r};
    runner.expectForm<Detalhe>([&](Detalhe& j) {
        EXPECT_EQ(campo("CODIGO_CLIENTE"), QStringLiteral("2001"));
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE"), QStringLiteral("3101"));
        EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO"), QStringLiteral("3102"));
        EXPECT_EQ(campo("SEQUENCIAL_PRODUTO"), QStringLiteral("7002"));
        EXPECT_EQ(campo("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("3110101"));
        EXPECT_TRUE(linha().fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO").isEmpty());
        EXPECT_EQ(linha().fieldByName("DATA_VENCIMENTO").asDateTime().date(), r.DATA);
        EXPECT_EQ(linha().fieldByName("PRECO_LIBERADO").displayText(), QStringLiteral("54,9000"));
        for (QWidget* w : std::initializer_list<QWidget*>{j.DBEdit3, j.DBEdit1, j.DBEdit5, j.DBEdit6, j.DBEdit2,
                                                          j.ZozazoDBDateTimeEdit1, j.SpeedButton2, j.SpeedButton1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(j.DBEdit4->isEnabled());
        EXPECT_TRUE(j.DBChk_VendaLiberada->isEnabled());
        EXPECT_TRUE(j.Panel1->isEnabled()); // the list is not on screen on this road
        EXPECT_FALSE(j.B_Novo->isEnabled());
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("liberacao_preco_detalhe_tabela_unitaria.png")));
        ui::performClick(j.B_Grava);
    });
    l.B_NovoClick(l.B_Novo);
    runner.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = "
                                      "3110101 AND SEQUENCIAL_TABELA_PRECO = 3102 AND SEQUENCIAL_CONDICAO_PAGAMENTO IS "
                                      "NULL AND PRECO_LIBERADO = 54.9"))
                  .toInt(),
              1);
}

// "Liberar Preço de Venda" on an item with its own release: the release
// opens for change with the item's price, and the save writes that price.
TEST_F(LiberacaoPrecoDetalheTest, PedidoAbreALiberacaoDoItem) {
    TF_DigitacaoPedidoDetalhe& p = detalheEmEdicao(4101);
    ASSERT_TRUE(p.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<Detalhe>([&](Detalhe& j) {
        db::Query& m = *j.MainTable;
        EXPECT_EQ(m.state(), db::State::Edit);
        EXPECT_EQ(m.fieldByName("ID_LIBERACAO_PRECO").asInteger(), 7301);
        EXPECT_EQ(m.fieldByName("PRECO_LIBERADO").displayText(), QStringLiteral("54,9000"));
        EXPECT_EQ(m.fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("56,3700"));
        EXPECT_FALSE(j.DBEdit2->isEnabled());
        EXPECT_TRUE(j.DBEdit4->isEnabled());
        EXPECT_TRUE(j.Panel3->isEnabled());
        ui::performClick(j.B_Grava);
    });
    p.btnLiberarPrecoVendaClick();
    runner.verify();
    EXPECT_TRUE(p.F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
    EXPECT_EQ(core::Decimal::fromVariant(db.value(
                  QStringLiteral("SELECT PRECO_LIBERADO FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7301"))),
              d("54.9"));
}

// Without a release the editor opens a new one filled from the order: its
// customer, agent, table, condition, day and the item's product and price;
// the table price comes from the table.
TEST_F(LiberacaoPrecoDetalheTest, PedidoAbreNovaLiberacaoDoItem) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7301"));
    TF_DigitacaoPedidoDetalhe& p = detalheEmEdicao(4101);
    ASSERT_TRUE(p.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 3110101));
    runner.expectForm<Detalhe>([&](Detalhe& j) {
        EXPECT_EQ(j.MainTable->state(), db::State::Insert);
        EXPECT_EQ(campo("CODIGO_CLIENTE"), QStringLiteral("2001"));
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE"), QStringLiteral("2001"));
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE"), QStringLiteral("3101"));
        EXPECT_EQ(campo("NUMERO_TABELA"), QStringLiteral("101"));
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("30DD"));
        EXPECT_EQ(campo("SEQUENCIAL_PRODUTO"), QStringLiteral("7002"));
        EXPECT_EQ(campo("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("3110101"));
        EXPECT_EQ(linha().fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(linha().fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("56,3700"));
        EXPECT_EQ(linha().fieldByName("PRECO_LIBERADO").displayText(), QStringLiteral("54,9000"));
        EXPECT_FALSE(j.B_Novo->isEnabled());
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("liberacao_preco_detalhe_pedido.png")));
        ui::performClick(j.B_Grava);
    });
    p.btnLiberarPrecoVendaClick();
    runner.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = "
                                      "3110101 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 3101 AND PRECO_LIBERADO = 54.9 AND "
                                      "PRECO_ANTERIOR = 56.37 AND CODIGO_EMPRESA = 10"))
                  .toInt(),
              1);
}

// Deleting from the list asks first.
TEST_F(LiberacaoPrecoDetalheTest, ExclusaoPelaLista) {
    abreLista();
    auto existe = [this] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7303"))
            .toInt();
    };
    vaiPara(7303);
    dialogs.expectMatch(QStringLiteral(".+"), ui::mrNo);
    ui::performClick(lista->B_Exclui);
    dialogs.verify();
    EXPECT_EQ(existe(), 1);
    vaiPara(7303);
    dialogs.expectMatch(QStringLiteral(".+"), ui::mrYes);
    ui::performClick(lista->B_Exclui);
    dialogs.verify();
    EXPECT_EQ(existe(), 0);
}

} // namespace zelta::test
