// The pension contribution an earlier incoming item retains, on company 11's
// demo cleaning note 300010 (goods 1000.00, expenses 50.00, discount 30.00,
// tax type 1170 at 11 %, 4/3/2 % for the special bases): the switch and its
// proposed base, the tax and service types, both retentions from the
// server's routine, their totals, and the processes that keep part back.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/C_PesquisaGlobal5.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QScrollArea>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;
using core::Decimal;

Decimal dec(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

class PrevidenciaItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("76_notas_entrada_antigas_previdencia.sql"));
    }
    // Opens note 300010's cleaning item as the items tab's change button does.
    void noItem(const std::function<void(Detalhe&, Item&, db::Query&)>& acao) {
        TF_Nota_Entrada& j = abreNa(300010);
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            runner.expectForm<Item>([&](Item& item) {
                acao(d, item, d.Q_Item_Entrada);
                if (item.isVisible()) {
                    if (d.Q_Item_Entrada.state() != db::State::Browse) d.Q_Item_Entrada.cancel();
                    item.Cancela();
                    item.close();
                }
            });
            ui::performClick(d.b_modifica_item);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
            if (d.isVisible()) d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
        dialogs.verify();
    }
    static Decimal v(db::Query& i, const char* campo) {
        const db::Field& f = i.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? Decimal() : f.asDecimal();
    }
    static void poe(db::Query& i, const char* campo, const char* valor) {
        if (i.state() == db::State::Browse) i.edit();
        i.fieldByName(QString::fromLatin1(campo)).setAsDecimal(dec(valor));
    }
};

// Switching the retention on proposes the goods with the expenses, less the
// discount unless the discount is left out of the taxes; a base already
// there stays; switching off keeps every value.
TEST_F(PrevidenciaItemNotaEntradaAntiga, TheSwitchProposesTheBase) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 0, PREV_BASE_CALCULO = 0 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000101"));
    for (const auto& [semDesconto, base] : {std::pair{false, "1020"}, std::pair{true, "1050"}}) {
        noItem([&](Detalhe&, Item& item, db::Query& i) {
            EXPECT_FALSE(item.edtPrevBaseCalculo->isEnabled());
            EXPECT_FALSE(item.btnTipoImposto->isEnabled());
            if (i.state() == db::State::Browse) i.edit();
            item.cbNaoConsideraDesconto->setChecked(semDesconto);
            item.chkPossuiContribuicao->click();
            EXPECT_EQ(v(i, "PREV_BASE_CALCULO"), dec(base)) << semDesconto;
            EXPECT_TRUE(item.edtPrevBaseCalculo->isEnabled());
            EXPECT_FALSE(item.edtPrevBaseCalculo->isReadOnly());
            EXPECT_TRUE(item.chkLiberaRetencaoPrincipal->isEnabled());
            poe(i, "PREV_BASE_CALCULO", "987.65");
            item.chkPossuiContribuicao->click();  // off: the values stay
            EXPECT_FALSE(item.edtTipoServico->isEnabled());
            item.chkPossuiContribuicao->click();  // on again: the typed base stays
            EXPECT_EQ(v(i, "PREV_BASE_CALCULO"), dec("987.65"));
        });
        F_Nota_Entrada->free();
    }
}

// The tax type brings the principal rate, or the CPRB rate for a supplier
// on gross revenue, and the special rates; the routine works out both
// retentions to the cent; one the clerk released stays as typed.
TEST_F(PrevidenciaItemNotaEntradaAntiga, TheTaxTypeBringsItsRatesAndTheRetentionsFollow) {
    for (const auto& [receitaBruta, aliquota, principal] :
         {std::tuple{"NULL", "11", "112.20"}, std::tuple{"0", "11", "112.20"}, std::tuple{"1", "3.5", "35.70"}}) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = %1 "
                               "WHERE CODIGO_FORNECEDOR = 11101")
                    .arg(QLatin1String(receitaBruta)));
        noItem([&](Detalhe&, Item& item, db::Query& i) {
            poe(i, "PREV_ALIQUOTA", "0");
            poe(i, "PREV_BASE_20_ANOS", "133.37");
            item.edtTipoImpostoExit(item.edtTipoImposto);
            EXPECT_EQ(i.fieldByName("DESCRICAO_TIPO_IMPOSTO").asString(),
                      QStringLiteral("INSS RETIDO - CESSÃO DE MÃO DE OBRA"));
            EXPECT_EQ(v(i, "PREV_ALIQUOTA"), dec(aliquota)) << receitaBruta;
            EXPECT_EQ(v(i, "PREV_RETENCAO_PRINCIPAL"), dec(principal)) << receitaBruta;
            // 250.00 × 4 % + 133.37 × 3 % (4.0011) = 14.00
            EXPECT_EQ(v(i, "PREV_RETENCAO_ADICIONAL"), dec("14.00")) << receitaBruta;
            // The demo's rates are fixed: the rate edits are read only.
            for (ui::DBEdit* e : item.EditsAliquotasPrevidencia) EXPECT_TRUE(e->isReadOnly());
            // Released, the typed retention survives a new base.
            item.chkLiberaRetencaoPrincipal->setChecked(true);
            item.chkLiberaRetencaoPrincipalClick(item.chkLiberaRetencaoPrincipal);
            EXPECT_FALSE(item.edtPrincipalRetApurada->isReadOnly());
            poe(i, "PREV_RETENCAO_PRINCIPAL", "99.99");
            poe(i, "PREV_BASE_CALCULO", "2000");
            item.calcularPrevidencia();
            EXPECT_EQ(v(i, "PREV_RETENCAO_PRINCIPAL"), dec("99.99"));
            EXPECT_EQ(v(i, "PREV_TOTAL_PRINCIPAL"), dec("64.99"));  // 99.99 - 20.00 - 15.00
            item.chkLiberaRetencaoPrincipal->setChecked(false);
            item.chkLiberaRetencaoPrincipalClick(item.chkLiberaRetencaoPrincipal);
            EXPECT_EQ(v(i, "PREV_RETENCAO_PRINCIPAL"), aliquota == std::string("11") ? dec("220.00") : dec("70.00"));
        });
        F_Nota_Entrada->free();
    }
}

// A tax type the category may not use, or one unknown, is not found: the
// code stays for the clerk to mend and the rates do not change; an unknown
// service type is reported the same way.
TEST_F(PrevidenciaItemNotaEntradaAntiga, TypesTheCategoryMayNotUseAreNotFound) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.TIPO_IMPOSTO SET PERMITIR_TODAS_CATEGORIAS = 0 WHERE CODIGO_TIPO_IMPOSTO = 1170"));
    noItem([&](Detalhe&, Item& item, db::Query& i) {
        poe(i, "PREV_ALIQUOTA", "7.77");
        dialogs
            .expect(QStringLiteral("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo Imposto!"))
            .type(ui::mtWarning);
        item.edtTipoImpostoExit(item.edtTipoImposto);
        EXPECT_TRUE(i.fieldByName("DESCRICAO_TIPO_IMPOSTO").isNull());
        EXPECT_EQ(i.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger(), 1170);
        EXPECT_EQ(v(i, "PREV_ALIQUOTA"), dec("7.77"));
        // Linked to the note's category it is found again.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (CODIGO_TIPO_IMPOSTO, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (1170, 1101)"));
        item.edtTipoImpostoExit(item.edtTipoImposto);
        EXPECT_EQ(v(i, "PREV_ALIQUOTA"), dec("11"));
        i.fieldByName("CODIGO_TIPO_SERVICO").setAsInteger(199999);
        dialogs.expect(QStringLiteral("Código tipo serviço informado não foi encontrado.")).type(ui::mtWarning);
        item.edtTipoServicoExit(item.edtTipoServico);
        EXPECT_TRUE(i.fieldByName("DESCRICAO_TIPO_SERVICO").isNull());
        i.fieldByName("CODIGO_TIPO_SERVICO").setAsInteger(100002);
        item.edtTipoServicoExit(item.edtTipoServico);
        EXPECT_EQ(i.fieldByName("DESCRICAO_TIPO_SERVICO").asString(), QStringLiteral("Vigilância ou segurança"));
    });
}

// Retention 110, subcontractors 20 and processes 15 give 75; additional 40
// less processes 10 give 30; the retention in all is 105.
TEST_F(PrevidenciaItemNotaEntradaAntiga, TheTotals) {
    noItem([&](Detalhe&, Item& item, db::Query& i) {
        poe(i, "PREV_RETENCAO_PRINCIPAL", "110");
        poe(i, "PREV_RETENCAO_SUBCONTRATADO", "20");
        poe(i, "PREV_VALOR_PROCESSO_PRINCIPAL", "15");
        poe(i, "PREV_RETENCAO_ADICIONAL", "40");
        poe(i, "PREV_VALOR_PROCESSO_ADICIONAL", "10");
        item.totalizarPrevidencia();
        EXPECT_EQ(v(i, "PREV_TOTAL_PRINCIPAL"), dec("75"));
        EXPECT_EQ(v(i, "PREV_TOTAL_ADICIONAL"), dec("30"));
        EXPECT_EQ(v(i, "PREV_TOTAL_GERAL"), dec("105"));
    });
}

// With the retention off, F3 in the codes and the "Detalhes" links do nothing.
TEST_F(PrevidenciaItemNotaEntradaAntiga, WithTheRetentionOffTheSearchesAndLinksAreInert) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000101"));
    noItem([&](Detalhe&, Item& item, db::Query&) {
        EXPECT_FALSE(item.lblDetalhesProcessoPrincipal->isEnabled());
        EXPECT_FALSE(item.lblDetalhesProcessoAdicional->isEnabled());
        emit item.lblDetalhesProcessoPrincipal->clicked(false);  // no dialog opens
        item.btnTipoImpostoClick(item.btnTipoImposto);          // no search opens
        item.btnTipoServicoClick(item.btnTipoServico);
    });
}

// "Detalhes" saves the item and opens its principal processes: a process
// without an amount is refused, one with an amount is stored at once and
// the total comes back into the retention; the page's picture is kept.
TEST_F(PrevidenciaItemNotaEntradaAntiga, TheProcessesKeepPartOfTheRetentionBack) {
    noItem([&](Detalhe&, Item& item, db::Query& i) {
        EXPECT_EQ(v(i, "PREV_VALOR_PROCESSO_PRINCIPAL"), dec("15"));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Processos>([&](TF_Nota_Entrada_Detalhe_Item_Processos& dlg) {
            EXPECT_EQ(dlg.Q_Processos.recordCount(), 1);
            runner.expectForm<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& pesquisa) {
                pesquisa.Query.first();
                click(pesquisa, QStringLiteral("B_OK"));
            });
            ui::performClick(dlg.btnAdiciona);
            EXPECT_EQ(dlg.Q_Processos.fieldByName("NUMERO_PROCESSO").asString(), QStringLiteral("50012345620234036000"));
            dialogs.expect(QStringLiteral("O valor retido não foi informado")).type(ui::mtError);
            EXPECT_THROW(dlg.Q_Processos.post(), Abort);
            dlg.Q_Processos.fieldByName("VALOR").setAsDecimal(dec("7.37"));
            dlg.Q_Processos.post();
            EXPECT_EQ(dlg.valorTotalDosProcessos(), dec("22.37"));
            dlg.close();
        });
        item.PageControl4->setActivePage(item.TabPrevidencia);
        ui::performClick(item.lblDetalhesProcessoPrincipal);
        EXPECT_EQ(v(i, "PREV_VALOR_PROCESSO_PRINCIPAL"), dec("22.37"));
        // 1020.00 × 11 % less 20.00 and 22.37
        EXPECT_EQ(v(i, "PREV_TOTAL_PRINCIPAL"), dec("69.83"));
        EXPECT_EQ(v(i, "PREV_TOTAL_GERAL"), dec("79.83"));
        // The page as a whole: the tax area shows only its top and scrolls.
        auto* area = item.TabPrevidencia->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        area->setWidgetResizable(false);
        area->widget()->resize(area->widget()->sizeHint().expandedTo(QSize(640, 0)));
        salvaImagem(*area->widget(), QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Previdencia.png"));
        area->setWidgetResizable(true);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR) FROM ZELTA_MAT.ITEM_ENTRADA_PROCESSO WHERE "
                                   "SEQUENCIAL_ITEM_ENTRADA = 3000101 AND TIPO = 'P'"))
                  .toString(),
              QStringLiteral("22.37"));
}

} // namespace
} // namespace zelta::test
