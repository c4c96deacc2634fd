// The price release worksheet: the criteria a customer fills in, the rows of
// the standard products and of the releases that cover the whole period,
// update or insert of a posted row, the network switch and the delete.
#include "tests/orders/LiberacaoPrecoFixture.h"

#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "tests/uisupport/Clerk.h"

#include <QDialog>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace zelta::test {

namespace {

using Planilha = TF_LiberacaoPrecoProduto;

} // namespace

class LiberacaoPrecoPlanilhaTest : public LiberacaoPrecoFixture {
protected:
    using LiberacaoPrecoFixture::LiberacaoPrecoFixture;
    LiberacaoPrecoPlanilhaTest() = default;
    // Opens the worksheet from the list and runs `acao` on it.
    void planilha(const std::function<void(Planilha&)>& acao) {
        lista = new TF_LiberacaoPreco(nullptr);
        showActive(*lista);
        runner.expectForm<Planilha>([&](Planilha& p) {
            acao(p);
            if (p.isVisible()) p.close();
        });
        ui::performClick(lista->SpeedButton1);
        runner.verify();
    }
    // Customer 2002 of agent 3101 on the retail table with 7/14, and a period.
    void criterios(Planilha& p, int de, int ate) {
        p.NumEdit2->setText(QStringLiteral("2002"));
        p.NumEdit2Exit();
        p.NumEdit4->setText(QStringLiteral("7/14"));
        p.NumEdit4Exit();
        periodo(p, de, ate);
    }
    void periodo(Planilha& p, int de, int ate) {
        p.ZozazoDateTimeEdit1->setDate(QDate::currentDate().addDays(de));
        p.ZozazoDateTimeEdit2->setDate(QDate::currentDate().addDays(ate));
        p.b_executeClick();
    }
    QStringList linhas(Planilha& p) {
        QStringList r;
        db::Query& q = p.Q_Produtos;
        for (int i = 0; i < q.rowCount(); ++i)
            r << q.atRow(i, [&q] {
                return q.fieldByName("CODIGO_PRODUTO").asString() + u'|' + q.fieldByName("PRECO_ANTERIOR").displayText() +
                       u'|' + q.fieldByName("PRECO_LIBERADO").displayText() + u'|' + q.fieldByName("PADRAO").asString();
            });
        return r;
    }
    void preco(Planilha& p, const char* codigo, const char* liberado) {
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QString::fromLatin1(codigo))) << codigo;
        p.Q_Produtos.edit();
        p.Q_Produtos.fieldByName("PRECO_LIBERADO").setValue(d(liberado).toVariant());
        p.Q_Produtos.post();
    }
    QString liberacao(const QString& onde) {
        return db.value(QStringLiteral("SELECT TO_CHAR(PRECO_LIBERADO)||'|'||TO_CHAR(DATA_VENCIMENTO - TRUNC(SYSDATE))||'|'||"
                                       "TO_CHAR(DATA_VENCIMENTO_FINAL - TRUNC(SYSDATE))||'|'||REDE||'|'||"
                                       "NVL(TO_CHAR(PESO_MINIMO_LIBERACAO), '-')||'|'||NVL(TO_CHAR(SEQUENCIAL_CONDICAO_PAGAMENTO), '-') "
                                       "FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ") +
                        onde)
            .toString();
    }
};

// The customer brings its agent and the agent's table; a period inside the
// month-long release lists it; saving rewrites its validity and price.
TEST_F(LiberacaoPrecoPlanilhaTest, PeriodoDentroDaLiberacaoAtualizaEla) {
    planilha([&](Planilha& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Planilha de Liberação"));
        EXPECT_FALSE(p.B_Adiciona->isEnabled()); // no criteria yet
        criterios(p, 2, 12);
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("3101"));
        EXPECT_EQ(p.Label2->text(), QStringLiteral("Paulo Sérgio Repr."));
        EXPECT_EQ(p.NumEdit3->text(), QStringLiteral("101"));
        EXPECT_EQ(p.Label6->text(), QStringLiteral("Tabela Varejo Capital"));
        EXPECT_EQ(p.Label9->text(), QStringLiteral("7 e 14 dias"));
        EXPECT_TRUE(p.B_Adiciona->isEnabled());
        // The standard ribs priced by the table, and the hindquarter's release.
        EXPECT_EQ(linhas(p), (QStringList{"10010|19,87|18,94|0", "20045|28,43|0,00|1"}));
        EXPECT_TRUE(p.B_Exclui->isEnabled()); // on the released product
        EXPECT_TRUE(salvaArtefato(p, QStringLiteral("liberacao_preco_planilha.png")));
        preco(p, "10010", "19.1093"); // 3,83 % off: within the 0–5 % band
    });
    EXPECT_EQ(liberacao(QStringLiteral("ID_LIBERACAO_PRECO = 7302")), QStringLiteral("19,1093|2|12|0|0|3102"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE CODIGO_CLIENTE = 2002")).toInt(), 1);
}

// A period that no release covers lists only the standard products; a price
// typed there inserts a release valid for the period; with "Rede" it holds
// for the network and carries no quantity. A row left at 0 writes nothing.
TEST_F(LiberacaoPrecoPlanilhaTest, PeriodoForaInsereComRede) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        EXPECT_EQ(linhas(p), (QStringList{"20045|28,43|0,00|1"}));
        EXPECT_FALSE(p.B_Exclui->isEnabled()); // a standard product
        p.CheckBox1->setChecked(true);
        p.Q_Produtos.edit();
        p.Q_Produtos.fieldByName("PESO_MINIMO_LIBERACAO").setValue(150);
        p.Q_Produtos.post(); // price still 0: nothing written
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 7003"))
                      .toInt(),
                  0);
        preco(p, "20045", "27.6931");
        p.b_executeClick();
        EXPECT_EQ(linhas(p), (QStringList{"20045|28,43|27,69|1"}));
    });
    EXPECT_EQ(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")), QStringLiteral("27,6931|25|36|1|-|3102"));
    // The month-long release of the hindquarter is untouched.
    EXPECT_EQ(liberacao(QStringLiteral("ID_LIBERACAO_PRECO = 7302")), QStringLiteral("18,9363|-3|27|1|0|3102"));
}

// The worksheet's discounts go through the same bands as the list's: the
// percentage band covers 4 % (R$ 1,14) although the value band (from R$ 2)
// comes last; 5,73 % worth R$ 1,63 is beyond both, and the value wording
// refuses the row.
TEST_F(LiberacaoPrecoPlanilhaTest, AlcadaComoNaLista) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        dialogs.expect(QStringLiteral("Usuário não tem permissão de liberação de preço de R$ 26,8000")).type(ui::mtWarning);
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("20045")));
        p.Q_Produtos.edit();
        p.Q_Produtos.fieldByName("PRECO_LIBERADO").setValue(d("26.8").toVariant());
        EXPECT_THROW(p.Q_Produtos.post(), Abort);
        dialogs.verify();
        p.Q_Produtos.cancel();
        preco(p, "20045", "27.2928"); // 4,0 %: the percentage band
    });
    EXPECT_EQ(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")), QStringLiteral("27,2928|25|36|0|0|3102"));
}

// Deleting removes the product's releases that cover the period, after the question.
TEST_F(LiberacaoPrecoPlanilhaTest, ExcluiPorCriterios) {
    planilha([&](Planilha& p) {
        criterios(p, 0, 0);
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("10010")));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::performClick(p.B_Exclui);
        EXPECT_EQ(p.Q_Produtos.rowCount(), 2);
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("10010")));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(p.B_Exclui);
        dialogs.verify();
        EXPECT_EQ(linhas(p), (QStringList{"20045|28,43|0,00|1"}));
    });
    EXPECT_TRUE(liberacao(QStringLiteral("ID_LIBERACAO_PRECO = 7302")).isEmpty());
}

// The delete button stays off on a standard product; the menu's "&Excluir"
// still deletes its releases for the criteria.
TEST_F(LiberacaoPrecoPlanilhaTest, MenuExcluiLiberacaoDeProdutoPadrao) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        preco(p, "20045", "27.6931");
        p.b_executeClick();
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("20045")));
        EXPECT_FALSE(p.B_Exclui->isEnabled());
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        p.Excluir1->click();
        dialogs.verify();
        EXPECT_EQ(linhas(p), (QStringList{"20045|28,43|0,00|1"}));
    });
    EXPECT_TRUE(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")).isEmpty());
}

// "<Todas>" shows no release and writes none.
TEST_F(LiberacaoPrecoPlanilhaTest, TodasAsEmpresasNaoGrava) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        p.dblEmpresa->setKeyValue(0);
        EXPECT_EQ(p.empresa(), 0);
        p.b_executeClick();
        dialogs.expect(QStringLiteral("Escolha a empresa das liberações: com <Todas> não é possível gravar."))
            .type(ui::mtWarning);
        ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("20045")));
        p.Q_Produtos.edit();
        p.Q_Produtos.fieldByName("PRECO_LIBERADO").setValue(d("27.9").toVariant());
        EXPECT_THROW(p.Q_Produtos.post(), Abort);
        dialogs.verify();
        p.Q_Produtos.cancel();
    });
    EXPECT_TRUE(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")).isEmpty());
}

// "Produtos Padrão" adds a product searched among the others and removes
// one after the question; the worksheet lists the standard products again.
TEST_F(LiberacaoPrecoPlanilhaTest, ProdutosPadrao) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        runner.expectForm<TF_LiberacaoPrecoProdutoPadrao>([&](TF_LiberacaoPrecoProdutoPadrao& f) {
            EXPECT_EQ(f.Q_ProdutosPadrao.rowCount(), 1);
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
                typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("Picanha"));
                click(d, QStringLiteral("B_Localiza"));
                if (d.isVisible()) click(d, QStringLiteral("B_OK"));
            });
            ui::performClick(f.B_Adiciona);
            EXPECT_EQ(f.Q_ProdutosPadrao.rowCount(), 2);
            ASSERT_TRUE(f.Q_ProdutosPadrao.locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("20045")));
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            ui::performClick(f.B_Exclui);
            EXPECT_EQ(f.Q_ProdutosPadrao.rowCount(), 1);
            f.close();
        });
        ui::performClick(p.b_produtos);
        EXPECT_EQ(linhas(p), (QStringList{"20031|56,37|0,00|1"}));
    });
}

// Typing a product: the code brings its name and table price; Tab in the
// commission saves the row and starts the next one; the forced-sale column
// shows its hint while focused. An unknown code is refused and the row dropped.
TEST_F(LiberacaoPrecoPlanilhaTest, DigitaProdutosEmSequencia) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        ui::performClick(p.B_Adiciona);
        db::Query& q = p.Q_Produtos;
        EXPECT_EQ(q.state(), db::State::Insert);
        q.fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("20031"));
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QStringLiteral("Picanha bovina resfriada"));
        EXPECT_EQ(q.fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("56,37"));
        q.fieldByName("PRECO_LIBERADO").setValue(d("54.6125").toVariant());
        p.DTVProduto->setSelectedColumn(p.DTVProduto->column(QStringLiteral("DTVProdutoVENDA_LIBERADA")));
        EXPECT_TRUE(p.Panel1->text().startsWith(QStringLiteral("* Forçar Venda Liberada")));
        p.DTVProduto->setSelectedColumn(p.DTVProduto->column(QStringLiteral("DTVProdutoCOMISSAO")));
        EXPECT_TRUE(p.Panel1->text().isEmpty());
        int tab = Qt::Key_Tab;
        p.DTVProdutoKeyDown(tab);
        EXPECT_EQ(q.state(), db::State::Insert);
        EXPECT_EQ(p.DTVProduto->selectedColumn()->objectName(), QStringLiteral("DTVProdutoCODIGO_PRODUTO"));
        dialogs.expect(QStringLiteral("Produto não encontrado!")).type(ui::mtError);
        q.fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("99999"));
        dialogs.verify();
        ui::performClick(p.b_execute); // the row without a product is dropped
        EXPECT_EQ(linhas(p), (QStringList{"20031|56,37|54,61|0", "20045|28,43|0,00|1"}));
    });
    EXPECT_EQ(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7002 AND CODIGO_CLIENTE = 2002")),
              QStringLiteral("54,6125|25|36|0|0|3102"));
}

// A table of single price takes no condition; saving the product again
// updates its release instead of adding another.
TEST_F(LiberacaoPrecoPlanilhaTest, TabelaUnitariaSemCondicao) {
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        p.NumEdit3->setText(QStringLiteral("102"));
        p.NumEdit3Exit();
        EXPECT_FALSE(p.NumEdit4->isEnabled());
        EXPECT_EQ(p.v_sequencial_condicao_pagamento, 0);
        preco(p, "20045", "27.9");
        preco(p, "20045", "27.85");
    });
    EXPECT_EQ(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")), QStringLiteral("27,85|25|36|0|0|-"));
}

// A number that is no table of the company gives way to the customer's own table.
TEST_F(LiberacaoPrecoPlanilhaTest, TabelaDoClienteQuandoONumeroNaoEDaEmpresa) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_TABELA_PRECO = 3103 WHERE CODIGO_CLIENTE = 2002"));
    planilha([&](Planilha& p) {
        criterios(p, 25, 36);
        p.NumEdit3->setText(QStringLiteral("987"));
        p.NumEdit3Exit();
        EXPECT_EQ(p.NumEdit3->text(), QStringLiteral("103"));
        EXPECT_EQ(p.Label6->text(), QStringLiteral("Tabela Atacado por Volume"));
        EXPECT_EQ(p.v_sequencial_tabela_preco, 3103);
    });
}

// A customer with two agents gets the one with the highest entity code, and
// that agent's table; a table priced by quantity opens the quantity column,
// and the quantity typed reads the price of its band.
TEST_F(LiberacaoPrecoPlanilhaTest, AgenteMaisAltoETabelaPorQuantidade) {
    db.exec(QStringLiteral("BEGIN "
                           "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE, FANTASIA) "
                           " VALUES (7320, 'Márcia Atacado Repr.', 1, 7320, 'Márcia Atacado'); "
                           "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) "
                           " VALUES (7320, 'Márcia Atacado', 7320); "
                           "INSERT INTO ZELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (2002, 7320); "
                           "INSERT INTO ZELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) "
                           " VALUES (3103, 7320); "
                           "END;"));
    planilha([&](Planilha& p) {
        p.NumEdit2->setText(QStringLiteral("2002"));
        p.NumEdit2Exit();
        EXPECT_EQ(p.NumEdit1->text(), QStringLiteral("7320"));
        EXPECT_EQ(p.NumEdit3->text(), QStringLiteral("103"));
        EXPECT_EQ(p.NumEdit4->text(), QStringLiteral("30DD"));
        EXPECT_EQ(p.v_variacao_unidade_vendida, 1);
        EXPECT_FALSE(p.DTVProdutoPESO_MINIMO->readOnly());
        EXPECT_EQ(p.DTVProdutoPESO_MINIMO->caption(), QStringLiteral("Qtde Prevista"));
        ui::performClick(p.B_Adiciona);
        db::Query& q = p.Q_Produtos;
        q.fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("20031"));
        q.fieldByName("PESO_MINIMO_LIBERACAO").setValue(d("300.5").toVariant());
        EXPECT_EQ(q.fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("55,19"));
        q.fieldByName("PESO_MINIMO_LIBERACAO").setValue(80);
        EXPECT_EQ(q.fieldByName("PRECO_ANTERIOR").displayText(), QStringLiteral("55,54"));
        q.cancel();
    });
}

} // namespace zelta::test

namespace zelta::test {

// Two clerks on one database: the second writes between the worksheet's read and its save.
class LiberacaoPrecoPlanilhaDuasEstacoes : private ArquivoCompartilhado, public LiberacaoPrecoPlanilhaTest {
protected:
    LiberacaoPrecoPlanilhaDuasEstacoes() : LiberacaoPrecoPlanilhaTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
    // The hindquarter's month-long release as the demo has it, and no release of the ribs.
    void comoNaDemo() {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7302 OR SEQUENCIAL_PRODUTO = 7003"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
            "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
            "DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, ALTERA_COMISSAO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, "
            "LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, USUARIO) VALUES (7302, 10, 2002, 3101, 3101, 3102, "
            "7001, 19.87, 18.9363, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27, 0, 0, NULL, 1, 0, 1, 'CRAMOS')"));
    }
};

// A save or a delete of a worksheet row writes only over the releases the row
// was read with; one the other clerk changed, removed or added meanwhile is
// refused and kept as that clerk left it. The worksheet's own save, changed
// again, is not taken for another clerk's.
TEST_F(LiberacaoPrecoPlanilhaDuasEstacoes, NaoSobrepoeLiberacaoMudadaPorOutro) {
    const struct {
        const char* nome;
        const char* produto;
        const char* outro; // what the other clerk writes after the worksheet read the row
        bool exclui;       // the worksheet deletes the row instead of pricing it
        const QString& mensagem;
        const char* onde;  // the release afterwards
        const char* final;
    } casos[] = {
        {"preço mudado por outro", "10010",
         "UPDATE ZELTA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = 18.8817 WHERE ID_LIBERACAO_PRECO = 7302", false,
         db::UpdateSQL::kRegistroAlterado, "ID_LIBERACAO_PRECO = 7302", "18,8817|-3|27|1|0|3102"},
        {"excluída por outro", "10010", "DELETE FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7302", false,
         db::UpdateSQL::kRegistroExcluido, "ID_LIBERACAO_PRECO = 7302", ""},
        {"liberada por outro", "20045",
         "INSERT INTO ZELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
         "DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, REDE) SELECT 7399, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, 7003, 28.43, 27.9113, DATA_VENCIMENTO, "
         "DATA_VENCIMENTO_FINAL, 0 FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7302",
         false, db::UpdateSQL::kRegistroAlterado, "SEQUENCIAL_PRODUTO = 7003", "27,9113|-3|27|0|-|3102"},
        {"excluir o que outro mudou", "10010",
         "UPDATE ZELTA_VEN.LIBERACAO_PRECO SET COMISSAO = 2.75 WHERE ID_LIBERACAO_PRECO = 7302", true,
         db::UpdateSQL::kRegistroAlterado, "ID_LIBERACAO_PRECO = 7302", "18,9363|-3|27|1|0|3102"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        comoNaDemo();
        planilha([&](Planilha& p) {
            criterios(p, 2, 12);
            ASSERT_TRUE(p.Q_Produtos.locate(QStringLiteral("CODIGO_PRODUTO"), QString::fromLatin1(c.produto)));
            outro->execute(QString::fromUtf8(c.outro));
            try {
                if (c.exclui) {
                    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
                    p.B_ExcluiClick();
                } else {
                    p.Q_Produtos.edit();
                    p.Q_Produtos.fieldByName("PRECO_LIBERADO").setValue(d("19.1093").toVariant());
                    p.Q_Produtos.post();
                }
                ADD_FAILURE() << "the other clerk's release was overwritten";
            } catch (const std::exception& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), c.mensagem);
            }
            dialogs.verify();
            if (p.Q_Produtos.state() != db::State::Browse) p.Q_Produtos.cancel();
        });
        lista->free();
        lista = nullptr;
        EXPECT_EQ(liberacao(QString::fromLatin1(c.onde)), QString::fromUtf8(c.final));
    }

    // Unchanged by anyone else: the row saves, and saves again over its own write.
    comoNaDemo();
    planilha([&](Planilha& p) {
        criterios(p, 2, 12);
        preco(p, "10010", "19.1093");
        preco(p, "10010", "19.2207");
        preco(p, "20045", "27.6931");
        preco(p, "20045", "27.7019");
    });
    EXPECT_EQ(liberacao(QStringLiteral("ID_LIBERACAO_PRECO = 7302")), QStringLiteral("19,2207|2|12|0|0|3102"));
    EXPECT_EQ(liberacao(QStringLiteral("SEQUENCIAL_PRODUTO = 7003")), QStringLiteral("27,7019|2|12|0|0|3102"));
}

} // namespace zelta::test
