// The expense-contract group of the incoming-invoice detail: shown by the
// category, the contract of the note's own supplier only, its instalment by
// number (the earliest due date when the number repeats) and the due date
// against the entry date.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "incoming/detail/ContratoDespesaNota.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

class ContratoDespesaNota : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"82_notas_entrada_contrato.sql"});
    }
    static void poe(db::Query& n, const char* campo, const QVariant& valor) {
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName(campo).setValue(valor);
    }
};

TEST_F(ContratoDespesaNota, TheCategoryShowsTheGroupWithTheLinkedInstalment) {
    altera(110081, [&](Detalhe& d, db::Query& n) {
        ASSERT_TRUE(d.grbContratoDespesas);
        EXPECT_FALSE(d.grbContratoDespesas->isHidden());
        EXPECT_EQ(d.contrato_despesa, 1);
        EXPECT_EQ(n.fieldByName("DESCRICAO_CONTRATO").asString(), QStringLiteral("MANUTENÇÃO DAS CÂMARAS FRIAS 2026"));
        EXPECT_EQ(n.fieldByName("VALOR_TITULO").asDecimal(), core::Decimal::parse(QStringLiteral("2417.37")));
        // The group shown by the category takes its place before the picture.
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_contrato_despesa.png"));
    });
    // A purchase of supplies has no contract group.
    altera(110001, [&](Detalhe& d, db::Query&) { EXPECT_TRUE(d.grbContratoDespesas->isHidden()); });
}

TEST_F(ContratoDespesaNota, OnlyTheSuppliersOwnContractIsPaid) {
    altera(110081, [&](Detalhe& d, db::Query& n) {
        // The contract whose only open title is this note's own is still pending for it.
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM (%1)")
                               .arg(detalhe_entrada::SqlPesquisaContratos())
                               .replace(QStringLiteral(":CODIGO_FORNECEDOR"), QStringLiteral("11101"))
                               .replace(QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("110081")))
                      .toInt(),
                  1);
        poe(n, "ID_CONTRATO", 8102);
        dialogs.expect(QStringLiteral("O contrato 8102 pertence a outro fornecedor e não pode ser pago por esta nota!"));
        EXPECT_THROW(d.edtContratoExit(d.edtContrato), Abort);
        dialogs.verify();
        for (const char* c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR"})
            EXPECT_TRUE(n.fieldByName(c).isNull()) << c;
        // Typed back, the own contract is named; with no supplier it is refused.
        poe(n, "ID_CONTRATO", 8101);
        d.edtContratoExit(d.edtContrato);
        EXPECT_EQ(n.fieldByName("DESCRICAO_CONTRATO").asString(), QStringLiteral("MANUTENÇÃO DAS CÂMARAS FRIAS 2026"));
        poe(n, "CODIGO_FORNECEDOR", QVariant());
        dialogs.expect(QStringLiteral("É necessário informar o fornecedor!"));
        EXPECT_THROW(d.btnContratoClick(d.btnContrato), Abort);
        dialogs.verify();
        EXPECT_TRUE(n.fieldByName("ID_CONTRATO").isNull());
    });
}

TEST_F(ContratoDespesaNota, TheInstalmentAndItsDueDate) {
    altera(110081, [&](Detalhe& d, db::Query& n) {
        // CT8101/2 twice in the contract: the one due first.
        poe(n, "SEQUENCIAL_TITULO_PAGAR", QVariant());
        poe(n, "NUMERO_TITULO", QStringLiteral("CT8101/2"));
        d.edtParcelaExit(d.edtParcela);
        EXPECT_EQ(n.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 8101002);
        EXPECT_EQ(n.fieldByName("VALOR_TITULO").asDecimal(), core::Decimal::parse(QStringLiteral("2417.38")));
        EXPECT_EQ(n.fieldByName("VENCIMENTO_PARCELA").asDateTime().date(), QDate::currentDate().addDays(35));
        d.edtDataVencimentoExit(d.edtDataVencimento);

        // Due before the entry date, or no due date at all, is refused.
        const QString msg = QString::fromUtf8(detalhe_entrada::kMensagemVencimentoContrato);
        for (const QVariant& vencimento : {QVariant(QDate::currentDate().addDays(-5)), QVariant()}) {
            poe(n, "VENCIMENTO_PARCELA", vencimento);
            dialogs.expect(msg).type(ui::mtError);
            EXPECT_THROW(d.edtDataVencimentoExit(d.edtDataVencimento), Abort) << vencimento.toString().toStdString();
            dialogs.verify();
        }
        // Emptied number clears the instalment; without a contract none is looked for.
        poe(n, "NUMERO_TITULO", QVariant());
        d.edtParcelaExit(d.edtParcela);
        for (const char* c : {"SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"}) EXPECT_TRUE(n.fieldByName(c).isNull()) << c;
        poe(n, "ID_CONTRATO", QVariant());
        d.edtContratoExit(d.edtContrato);
        poe(n, "NUMERO_TITULO", QStringLiteral("CT8101/1"));
        dialogs.expect(QStringLiteral("É necessário informar o contrato!"));
        EXPECT_THROW(d.edtParcelaExit(d.edtParcela), Abort);
        dialogs.verify();
        dialogs.expect(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
        EXPECT_THROW(d.btnParcelaClick(d.btnParcela), Abort);
        dialogs.verify();
    });
}

} // namespace
} // namespace zelta::test
