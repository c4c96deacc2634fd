// The read-only pages of a payable title about what is linked to it: the
// cancelled electronic payments, the advance titles that paid it, the
// cancelled settlements and the approval history, with their page rules.
#include "frame/U_ZELTA.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace zelta::test {
namespace {

class RelacionadosTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"59_modalidades_pagamento.sql", "69_historicos_titulos_pagar.sql"});
    }
    void titulo(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            acao(d);
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    static QString linhas(db::Query& q, std::initializer_list<const char*> colunas) {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList c;
            for (const char* f : colunas) c << q.fieldByName(f).displayText();
            out << c.join(u'|');
        }
        return out.join(u';');
    }
};

TEST_F(RelacionadosTest, CancelledPaymentsAdvancesAndSettlementCancellations) {
    titulo(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.TabSheet7->tabVisible());
        EXPECT_EQ(linhas(d.Q_HistoricoCancelamentoPagFor, {"SEQUENCIAL_PAGAMENTO", "NUMERO_PAGAMENTO",
                                                           "MODALIDADE_PAGAMENTO", "RETORNO", "USUARIO_CANCELAMENTO"}),
                  QStringLiteral("13681|552|41|Enviado|SUPERVISOR;13681|552|41|Rejeitado|OPERADOR"));
        EXPECT_TRUE(d.tabTitulosAdiantamento->tabVisible());
        EXPECT_EQ(linhas(d.Q_TitulosAdiantamento, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR", "VALOR_PAGO"}),
                  QStringLiteral("13016|ADT-0091|12.318,47|12.318,47;13017|ADT-0094|7.500,00|5.000,03"));
        EXPECT_EQ(d.lbTotalPago->text(), QStringLiteral("17.318,50"));
        // Only the payable side's cancellations, newest first.
        EXPECT_EQ(linhas(d.Q_HistoricoCancelamento, {"USUARIO", "VALOR"}),
                  QStringLiteral("SUPERVISOR|24.375,01;OPERADOR|1.234,56"));
        EXPECT_TRUE(d.tbHistoricoCancelamentoBaixa->tabVisible());
        EXPECT_FALSE(d.tbsHistoricoAprovacao->tabVisible()) << "company 10 asks one approval";
        d.PageControl1->setActivePage(d.tabTitulosAdiantamento);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_titulos_adiantamento.png")));
    });
    titulo(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.TabSheet7->tabVisible());
        EXPECT_FALSE(d.tabTitulosAdiantamento->tabVisible());
        EXPECT_TRUE(d.tbHistoricoCancelamentoBaixa->tabVisible());
    });
}

// A company that asks two approvals shows the history: the creation first,
// then the steps in their order.
TEST_F(RelacionadosTest, TheApprovalHistoryShowsWhereTwoApprovalsAreAsked) {
    titulo(13006, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.tbsHistoricoAprovacao->tabVisible());
        EXPECT_EQ(linhas(d.Q_HistoricoAprovacao, {"DESCRICAO", "USUARIO"}),
                  QStringLiteral("Criação|OPERADOR;Visto|OPERADOR;Aprovação|SUPERVISOR"));
        d.PageControl1->setActivePage(d.tbsHistoricoAprovacao);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_historico_aprovacao.png")));
    });
}

// An advance's compensation: two invoice due dates and the received part of
// its refund; once the refund is wholly received nothing is left.
TEST_F(RelacionadosTest, AnAdvancesCompensationCountsDueDatesAndTheReceivedRefund) {
    titulo(13018, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6->caption(), QStringLiteral("Compensação"));
        EXPECT_FALSE(d.p_Total->isHidden());
        EXPECT_FALSE(d.gbTipoBaixa->isHidden());
        EXPECT_EQ(
            QStringList({d.lbValorTitulo->text(), d.lbCompensado->text(), d.lbRessarcido->text(), d.lbSaldo->text()}),
            QStringList({QStringLiteral("10.000,00"), QStringLiteral("7.500,00"), QStringLiteral("1.181,53"),
                         QStringLiteral("1.318,47")}));
        d.PageControl1->setActivePage(d.TabSheet6);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_compensacao.png")));
    });
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.RECEBIMENTO_TITULO SET VALOR_LIQUIDO = 2500 WHERE SEQUENCIAL_TITULO_RECEBER = 13741"));
    titulo(13018, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.lbRessarcido->text(), QStringLiteral("2.500,00"));
        EXPECT_EQ(d.lbSaldo->text(), QStringLiteral("0,00"));
    });
    // A title it settled counts as compensated, and is listed.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, "
                       "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, CODIGO_FORNECEDOR, VALOR_PAGO) "
                       "VALUES (13703, 13002, 13018, 13101, 500.00)"));
    titulo(13018, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.lbCompensado->text(), QStringLiteral("8.000,00"));
        EXPECT_EQ(d.lbSaldo->text(), QStringLiteral("-500,00"));
        EXPECT_EQ(linhas(d.Q_TipoBaixa, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_PAGO"}),
                  QStringLiteral("13002|4521/2|500,00"));
    });
    // Other titles show neither.
    titulo(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.p_Total->isHidden());
        EXPECT_TRUE(d.gbTipoBaixa->isHidden());
    });
}

} // namespace
} // namespace zelta::test
