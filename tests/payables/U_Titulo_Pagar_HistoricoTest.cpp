// The payment history of a payable title: its sources, the netted reversal,
// the payments waiting for approval, the summary's currency lines, and the
// history's print.
#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QDialog>
#include <QCheckBox>
#include <QLabel>

namespace zelta::test {
namespace {

using core::Decimal;

// The demo's charged titles: the salt bill 13033 with a conciliated payment,
// a reversed one and a bill payment awaiting approval; the packaging bill
// 13032 with US$ 100,00 paid in dollars; the dollar import bill 13031 unpaid.
class HistoricoTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar_encargos.sql"));
    }
    // Opens a title from the list (overdue ones listed too) and runs `acao` on its history page.
    void historico(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet3);
            acao(d);
            if (d.MainTable->modified()) dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    static QString linhas(db::Query& q) {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.atRow(r, [&q] {
                QStringList c;
                for (const char* f : {"ESTORNO", "SITUACAO", "DOCUMENTO", "VALOR_LIQUIDO", "CONCILIADO"})
                    c << q.fieldByName(f).displayText();
                return c.join(u'|');
            });
        return out.join(u';');
    }
};

TEST_F(HistoricoTest, SettlementsReversalsAndPaymentsAwaitingApproval) {
    historico(13033, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d.Q_Baixa), QStringLiteral("0|Aprovado|(TED) 551201|1.000,01|*;"
                                                     "0|Aprovado|(TED) 551207|200,02|;"
                                                     "1|Aprovado|(EST) 551207|200,02|;"
                                                     "0|Aguardando Aprovação|(DUP) SAL-0912|500,05|"));
        // What was settled: the reversal netted, the payment awaiting approval left out.
        EXPECT_EQ(d.Q_Baixa.fieldByName("VALOR_LIQUIDADO").asDecimal(), Decimal::parse(QStringLiteral("1000.01")));
        EXPECT_TRUE(d.b_imprimir->isEnabled());
        // A national title paid in reais: one settled line, no foreign panels.
        EXPECT_FALSE(d.pMoedaEstrangeira->isVisible());
        EXPECT_TRUE(d.LbNacional->isVisible());
        EXPECT_FALSE(d.LbEstrangeira1->isVisible());
        EXPECT_FALSE(d.LbEstrangeira2->isVisible());
        EXPECT_TRUE(d.LbEmAberto->isVisible());
        EXPECT_EQ(d.ValorLiquidadoN->text(), QStringLiteral("1.000,01"));
        EXPECT_EQ(d.lbMoedaNacional->text(), QStringLiteral("Moeda Nacional (R$) "));
        // The payments outside a payment mode, the reversal netted out.
        EXPECT_EQ(d.SomaBaixasSemModalidade(),
                  Decimal::parse(QStringLiteral("1000.01")) + Decimal::parse(QStringLiteral("200.02")) -
                      Decimal::parse(QStringLiteral("200.02")) + Decimal::parse(QStringLiteral("500.05")));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_historico.png")));
    });
}

TEST_F(HistoricoTest, APaymentInDollarsShowsItsOwnSettledLine) {
    historico(13032, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.pMoedaEstrangeira->isVisible()) << "the panels follow the title's currency";
        EXPECT_TRUE(d.LbEstrangeira1->isVisible());
        EXPECT_EQ(d.LbEstrangeira1->text(), QStringLiteral("Liquidado (US$) "));
        EXPECT_EQ(d.ValorLiquidado1->text(), QStringLiteral("100,00"));
        EXPECT_FALSE(d.LbEstrangeira2->isVisible());
    });
    // Shown again: the symbols are not appended twice.
    historico(13032, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.LbEstrangeira1->text(), QStringLiteral("Liquidado (US$) "));
        EXPECT_EQ(d.lbMoedaNacional->text(), QStringLiteral("Moeda Nacional (R$) "));
    });
}

TEST_F(HistoricoTest, ADollarTitleShowsTheForeignPanels) {
    historico(13031, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.pMoedaEstrangeira->isVisible());
        EXPECT_TRUE(d.pCotacao->isVisible());
        EXPECT_EQ(d.lbMoedaEstrangeira->text(), QStringLiteral("US$"));
        EXPECT_TRUE(d.Q_Baixa.isEmpty());
        EXPECT_FALSE(d.b_imprimir->isEnabled());
        EXPECT_EQ(d.ValorTotalE->text(), QStringLiteral("3.517,43"));
        dialogs.expect(QStringLiteral("Não há Dados para Imprimir! "));
        d.b_imprimirClick();
    });
}

// A dollar title paid in part in dollars: what is open is the dollars still
// owed at today's quotation.
TEST_F(HistoricoTest, ADollarPaymentLeavesTheRestOpenAtTodaysQuotation) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                           "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_PAGO, USUARIO, DATA_CRIACAO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, "
                           "VALOR_BRUTO, VALOR_LIQUIDO, VALOR_COTACAO) VALUES (13613, 13031, 13601, TRUNC(SYSDATE) - 1, 1000.00, "
                           "'OPERADOR', TRUNC(SYSDATE) - 1, 'PAR', 2, 1000.00, 1000.00, 5.4302)"));
    historico(13031, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(d.Q_Baixa.rowCount(), 1);
        const Decimal aberto = (Decimal::parse(QStringLiteral("3517.43")) - Decimal(1000)) * Decimal::parse(QStringLiteral("5.4321"));
        EXPECT_EQ(d.Q_Baixa.fieldByName("VALOR_ABERTO").asDecimal().rounded(2), aberto.rounded(2));
        EXPECT_EQ(d.Q_Baixa.fieldByName("CIFRA").asString(), QStringLiteral("US$"));
        EXPECT_TRUE(d.LbEstrangeira1->isVisible());
        EXPECT_EQ(d.LbEstrangeira1->text(), QStringLiteral("Liquidado (US$) "));
    });
}

TEST_F(HistoricoTest, ThePrintListsThePaymentsAndTheSummary) {
    historico(13033, [&](TF_Titulo_Pagar_Detalhe& d) {
        print::DataSetPipeline dados(d.Q_Baixa);
        print::Report relatorio;
        d.MontaRelatorioHistorico(relatorio);
        relatorio.data = &dados;
        const print::Document doc = relatorio.prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList textos = doc.page(0).texts();
        for (const char* esperado : {"Histórico Pagamento", "SAL-0912", "(TED) 551201", "(EST) 551207", "1.000,01", "200,02", "500,05",
                                     "Original", "2.890,37", "Em Aberto", "ZELTA - Sistemas Corporativos (RB)"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.join(u'|').toStdString();
        runner.expect(QStringLiteral("F_Preview"), [](QDialog& p) {
            EXPECT_EQ(static_cast<print::PreviewWindow&>(p).pageCount(), 1);
            p.reject();
        });
        click(d, QStringLiteral("b_imprimir"));
    });
}

} // namespace
} // namespace zelta::test
