// The "Invoices" tab of the earlier incoming-invoice detail window, on
// company 11's demo note 7791 (300185, 3,187.46 of port handling charged
// 1,874.29 to invoice EXP-2026/0388 and 1,313.17 to EXP-2026/0391); and the
// import-declaration check of an import note's items.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class InvoicesNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("85_notas_entrada_antigas_invoices.sql"));
    }
    void escolheInvoice(int invoice) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [invoice](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            if (p.Query.locate(QStringLiteral("Código"), invoice)) p.B_OK->click();
            else dlg.reject();
        });
    }
    QStringList guardadas() {
        QStringList r;
        for (const QVariantList& l : db.rows(QStringLiteral("SELECT ID_INVOICE, VALOR FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE "
                                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = 300185 ORDER BY 1")))
            r << l.value(0).toString() + QLatin1Char('=') + db::values::toDecimal(l.value(1)).toString();
        return r;
    }
};

// The tab lists the note's invoices with their sum; a new row takes an
// invoice from the search and is stored at once; an invoice already on the
// note is refused and its row removed; Exclui asks; a sum above the note's
// total is warned in the footer, and closing with a sum that differs asks.
TEST_F(InvoicesNotaEntradaAntiga, TheNotesInvoicesAndTheirAmounts) {
    altera(300185, [&](Detalhe& d) {
        ASSERT_TRUE(d.TabInvoice->tabVisible());
        escolhe(d, d.TabInvoice);
        ASSERT_EQ(d.Q_NotaEntradaInvoice.recordCount(), 2);
        EXPECT_EQ(d.Q_NotaEntradaInvoice.fieldByName("NUMERO_INVOICE").asString(), QStringLiteral("EXP-2026/0388"));
        EXPECT_EQ(d.SomaInvoices(), core::Decimal::parse(QStringLiteral("3187.46")));
        QString rodape;
        d.RodapeInvoices(rodape);
        EXPECT_EQ(rodape, QStringLiteral("3187,46"));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Invoices.png"));
        // A third invoice, then its amount.
        escolheInvoice(7513);
        ui::performClick(d.SpeedButton4);
        ui::performClick(d.b_invoice);
        EXPECT_EQ(d.Q_NotaEntradaInvoice.fieldByName("DESCRICAO").asString(), QStringLiteral("Carne bovina resfriada - Chile"));
        d.Q_NotaEntradaInvoice.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("0.01")));
        d.Q_NotaEntradaInvoice.post();
        EXPECT_EQ(guardadas(), (QStringList{QStringLiteral("7511=1874.29"), QStringLiteral("7512=1313.17"),
                                            QStringLiteral("7513=0.01")}));
        dialogs.expect(QStringLiteral("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! "))
            .type(ui::mtError);
        d.RodapeInvoices(rodape);
        dialogs.verify();
        EXPECT_EQ(rodape, QStringLiteral("3187,47"));
        // The same invoice again: refused, its row gone.
        escolheInvoice(7511);
        ui::performClick(d.SpeedButton4);
        ui::performClick(d.b_invoice);
        dialogs.expect(QStringLiteral("OPeração não permitida ! Selecione uma invoice que não esteja relacionada para esta "
                                      "Nota de Entrada !"))
            .type(ui::mtWarning);
        EXPECT_THROW(d.Q_NotaEntradaInvoice.post(), Abort);
        dialogs.verify();
        EXPECT_EQ(d.Q_NotaEntradaInvoice.recordCount(), 3);
        ASSERT_TRUE(d.Q_NotaEntradaInvoice.locate(QStringLiteral("ID_INVOICE"), 7513));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::performClick(d.SpeedButton6);
        EXPECT_EQ(guardadas().size(), 3);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.SpeedButton6);
        dialogs.verify();
        EXPECT_EQ(guardadas().size(), 2);
        // Closing with the sums apart asks; No keeps the window.
        d.valor_total_invoice = core::Decimal::parse(QStringLiteral("3000"));
        dialogs.expect(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! "
                                      "Deseja continuar?"),
                       ui::mrNo);
        d.close();
        dialogs.verify();
        EXPECT_TRUE(d.isVisible());
        d.RodapeInvoices(rodape);
    });
}

// The import checks in their order, each with its field's message; customs
// expenses and IOF may be 0, the import tax base may not.
TEST_F(InvoicesNotaEntradaAntiga, TheImportDeclarationChecks) {
    struct Caso {
        const char* falta;
        const char* aviso;
    };
    const Caso casos[] = {
        {"TIPO_DI", "Para nota de importação é necessário informar o Tipo DI!"},
        {"NUMERO_DI", "Para nota de importação é necessário informar o Número DI!"},
        {"DATA_REGISTRO_DI", "Para nota de importação é necessário informar a Data Registro DI!"},
        {"ID_ENTIDADE_EXPORTADOR", "Código do exportador incorreto ou não informado!"},
        {"UF_DESEMBARACO", "Para nota de importação é necessário informar a UF Desembaraço!"},
        {"LOCAL_DESEMBARACO", "Para nota de importação é necessário informar o Local Desembaraço!"},
        {"DATA_DESEMBARACO", "Para nota de importação é necessário informar a Data Desembaraco!"},
        {"BASE_CALCULO_IMPORTACAO", "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!"},
        {"DESPESAS_ADUANEIRAS", "Para nota de importação é necessário informar o valor de despesas aduaneiras!"},
        {"IOF", "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!"},
    };
    altera(300001, [&](Detalhe& d) {
        db::Query& it = d.Q_Item_Entrada;
        ASSERT_FALSE(it.isEmpty());
        it.edit();
        const auto preenche = [&] {
            it.fieldByName("TIPO_DI").setValue(1);
            it.fieldByName("NUMERO_DI").setValue(QStringLiteral("26/1234567-8"));
            it.fieldByName("DATA_REGISTRO_DI").setValue(QDateTime(QDate::currentDate(), QTime()));
            it.fieldByName("ID_ENTIDADE_EXPORTADOR").setValue(11301);
            it.fieldByName("UF_DESEMBARACO").setValue(QStringLiteral("PR"));
            it.fieldByName("LOCAL_DESEMBARACO").setValue(QStringLiteral("Paranaguá"));
            it.fieldByName("DATA_DESEMBARACO").setValue(QDateTime(QDate::currentDate(), QTime()));
            it.fieldByName("BASE_CALCULO_IMPORTACAO").setAsDecimal(core::Decimal::parse(QStringLiteral("4812.37")));
            it.fieldByName("DESPESAS_ADUANEIRAS").setAsDecimal(core::Decimal());
            it.fieldByName("IOF").setAsDecimal(core::Decimal());
        };
        preenche();
        EXPECT_NO_THROW(d.validaDadosImportacao());  // 0 customs expenses and IOF pass
        for (const Caso& c : casos) {
            preenche();
            it.fieldByName(c.falta).clear();
            dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
            EXPECT_THROW(d.validaDadosImportacao(), Abort) << c.falta;
            dialogs.verify();
        }
        preenche();
        it.fieldByName("BASE_CALCULO_IMPORTACAO").setAsDecimal(core::Decimal());
        dialogs.expect(QString::fromUtf8(casos[7].aviso)).type(ui::mtWarning);
        EXPECT_THROW(d.validaDadosImportacao(), Abort);
        dialogs.verify();
        it.cancel();
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
