// The return details of a receivable title: the title's instructions, the
// returned items of its order, the agent's account and its totals, and the
// title opened read-only.
#include "invoices/U_AprovacaoTituloPagarDetalhe.h"
#include "invoices/U_DevolucaoDigitacaoPedido.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

// The earlier return of order 978106 behind its title 978161, and the open
// title 978111 of order 978101, nothing of which was returned yet
// (demo/78_devolucao_mercadoria.sql, instructions of demo/66_instrucao_titulo.sql).
class DetalhesDevolucaoTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"01_empresas.sql", "66_instrucao_titulo.sql", "76_motivos_devolucao.sql",
                         "78_devolucao_mercadoria.sql"});
    }
    void TearDown() override {
        if (janela) janela->free();
        LibraryTest::TearDown();
    }
    void abre(double titulo, bool historico = false, double pedido = 0) {
        janela = new TF_AprovacaoTituloPagarDetalhe(nullptr);
        janela->titulo_historico = historico;
        janela->sequencial_titulo_receber = titulo;
        janela->sequencial_pedido = pedido;
        showActive(*janela);
    }
    QStringList coluna(db::Query& q, const char* campo) {
        QStringList v;
        for (q.first(); !q.eof(); q.next()) v << q.fieldByName(campo).displayText();
        return v;
    }
    TF_AprovacaoTituloPagarDetalhe* janela = nullptr;
};

} // namespace

TEST_F(DetalhesDevolucaoTest, TheTitleShowsItsInstructionsReturnedItemsAndTheAgentsAccount) {
    abre(978161);
    EXPECT_EQ(janela->L_Pedido->text(), QStringLiteral("978106"));
    EXPECT_EQ(janela->L_NotaFiscal->text(), QStringLiteral("19706"));
    EXPECT_EQ(janela->L_Titulo->text(), QStringLiteral("19706-1"));
    EXPECT_EQ(janela->L_Agente->text(), QStringLiteral("00009781 - MARCOS TEIXEIRA REPRESENTAÇÕES LTDA"));
    EXPECT_EQ(janela->PageControl1->activePage(), janela->TS_Instrucoes);
    EXPECT_TRUE(janela->B_Pedido->isEnabled());
    EXPECT_EQ(coluna(janela->Q_Instrucao, "DESCRICAO"),
              (QStringList{QStringLiteral("Abatimento devolução parcial"), QStringLiteral("Prorrogar vencimento")}));
    janela->Q_Instrucao.first();
    EXPECT_EQ(janela->Q_Instrucao.fieldByName("NUMERO_REMESSA").asInteger(), 4127);
    EXPECT_EQ(janela->Q_Instrucao.fieldByName("USERNAME").asString(), QStringLiteral("OPERADOR"));
    // The return's rebate is an amount, and reads as one.
    EXPECT_EQ(janela->Q_Instrucao.fieldByName("COMPLEMENTO").displayText(), QStringLiteral("1.805,42"));
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_AprovacaoTituloPagarDetalhe.png")));

    db::Query& itens = janela->Q_Comissao;
    // A quantity keeps its third place: 41,385 kg returned.
    EXPECT_EQ(coluna(itens, "Qtd Devolvida"), (QStringList{QStringLiteral("41,385"), QStringLiteral("6,84")}));
    EXPECT_EQ(coluna(itens, "Desconto"), (QStringList{QStringLiteral("1.592,08"), QStringLiteral("213,34")}));
    EXPECT_EQ(coluna(itens, "Motivo"),
              (QStringList{QStringLiteral("Produto fora da temperatura"), QStringLiteral("Quebra de peso no transporte")}));
    EXPECT_EQ(coluna(itens, "TIPO_DEVOLUCAO"), (QStringList{QStringLiteral("Devolução"), QStringLiteral("Quebra de Peso")}));
    itens.first();
    EXPECT_EQ(itens.fieldByName("DESCONTO_TOTAL").asDecimal(), core::Decimal::parse(QStringLiteral("1805.42")));
    // Only the reversal counts as commission taken back.
    EXPECT_EQ(itens.fieldByName("Desc. Comissão").displayText(), QStringLiteral("45,14"));

    EXPECT_EQ(coluna(janela->Q_ContaCorrente, "TIPO"), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(janela->L_TotalValorBase->text(), QStringLiteral("24.711,31"));
    EXPECT_EQ(janela->L_Comissao->text(), QStringLiteral("617,78"));
    EXPECT_EQ(janela->L_ExtornoComissao->text(), QStringLiteral("45,14"));
    janela->PageControl1->setActivePage(janela->TS_ItensDevolvidos);
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_AprovacaoTituloPagarDetalhe_Itens.png")));
}

// A complement is free text; it reads as money only when its instruction's kind takes a number and
// changes the title's amount.
TEST_F(DetalhesDevolucaoTest, AComplementReadsAsMoneyOnlyWhenItsKindIsAnAmount) {
    const struct {
        const char* tipo;
        const char* campo;
        const char* visto;
    } casos[] = {
        {"'N'", "'A'", "1.805,42"},  // a rebate
        {"'N'", "'V'", "1.805,42"},  // a new value
        {"'N'", "NULL", "1805,42"},  // a number that changes nothing: days, a count
        {"'C'", "'A'", "1805,42"},   // a text
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.visto);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.INSTRUCAO_COBRANCA SET TIPO_COMPLEMENTO = %1, CAMPO_MODIFICACAO = %2 "
                               " WHERE CODIGO_INSTRUCAO_COBRANCA = 25")
                    .arg(QString::fromLatin1(c.tipo), QString::fromLatin1(c.campo)));
        abre(978161);
        db::Query& q = janela->Q_Instrucao;
        ASSERT_TRUE(q.locate(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 25));
        EXPECT_EQ(q.fieldByName("COMPLEMENTO").displayText(), QString::fromUtf8(c.visto));
        // The new due date beside it is shown as typed.
        ASSERT_TRUE(q.locate(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), 22));
        EXPECT_EQ(q.fieldByName("COMPLEMENTO").displayText(), q.fieldByName("COMPLEMENTO").asString());
        janela->free();
        janela = nullptr;
    }
}

// A title whose order had nothing returned: no items, totals of the account alone (none here).
TEST_F(DetalhesDevolucaoTest, AnOrderWithoutDiscountedItemsShowsAnEmptyItemsPage) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, VALOR_BASE, VALOR, TIPO_LIBERACAO) "
                           "VALUES (978191, 10, 9781, 978101, 30338.66, 758.47, 'C')"));
    abre(978111);
    EXPECT_EQ(janela->L_NotaFiscal->text(), QStringLiteral("19781"));
    EXPECT_TRUE(janela->Q_Comissao.isEmpty());
    EXPECT_TRUE(janela->Q_Instrucao.isEmpty());
    EXPECT_EQ(janela->L_TotalValorBase->text(), QStringLiteral("30.338,66"));
    EXPECT_EQ(janela->L_Comissao->text(), QStringLiteral("758,47"));
    EXPECT_EQ(janela->L_ExtornoComissao->text(), QStringLiteral("0,00"));
}

// In history mode the order is the entry's, "&Pedido" is off, and the title opens read-only.
TEST_F(DetalhesDevolucaoTest, HistoryModeTakesTheEntrysOrderAndOpensTheTitleReadOnly) {
    abre(978161, true, 978106);
    EXPECT_FALSE(janela->B_Pedido->isEnabled());
    EXPECT_EQ(janela->Q_Comissao.recordCount(), 2);
    runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(), 978161);
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_FALSE(f.B_Grava->isVisibleTo(&f));
        EXPECT_FALSE(f.b_parcela->isVisibleTo(&f));
        click(f, QStringLiteral("B_Sair"));
    });
    janela->B_TituloReceber->click();
    runner.verify();
}

// "&Pedido" shows the title's order in the return order entry with only "&Sair" left.
TEST_F(DetalhesDevolucaoTest, TheOrderOpensReadOnlyInTheReturnOrderEntry) {
    abre(978161);
    runner.expectForm<TF_DevolucaoDigitacaoPedido>([](TF_DevolucaoDigitacaoPedido& e) {
        EXPECT_EQ(e.Q_Item_Pedido.recordCount(), 3);
        EXPECT_EQ(e.L_Cliente->text(), QStringLiteral("AÇOUGUE BOI GORDO"));
        EXPECT_TRUE(e.DBEdit_Cliente->isReadOnly() || !e.DBEdit_Cliente->isEnabled());
        EXPECT_FALSE(e.B_AdicionaItens->isEnabled());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        EXPECT_TRUE(salvaArtefato(e, QStringLiteral("TF_DevolucaoDigitacaoPedido_Consulta.png")));
        click(e, QStringLiteral("B_Sair"));
    });
    janela->B_Pedido->click();
    runner.verify();
    // Nothing of the order was touched.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 978106")).toInt(),
              3);
}

} // namespace zelta::test
