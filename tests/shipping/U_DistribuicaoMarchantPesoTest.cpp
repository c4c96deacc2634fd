#include "shipping/U_DistribuicaoMarchantPeso.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_DistribuicaoMarchantDetalhePeso.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <thread>

namespace zelta::test {
namespace {

// Merchant order 8130 of load 5130 with its boxes weighed: ribs 98.83 kg in eight boxes.
// Numbers read back as text follow the session's Brazilian format (",5" for a half).
class DistribuicaoPeso : public FaturamentoTest {
protected:
    using FaturamentoTest::FaturamentoTest;
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"12_notas_fiscais.sql", "14_romaneio.sql", "31_pedidos.sql", "75_distribuicao_manual.sql",
                         "79_distribuicao_marchant.sql", "80_distribuicao_marchant_peso.sql"});
    }
    void TearDown() override {
        if (janelaPeso) janelaPeso->free();
        FaturamentoTest::TearDown();
    }

    TF_DistribuicaoMarchantPeso& abreJanela() {
        janelaPeso = new TF_DistribuicaoMarchantPeso(nullptr, 5130);
        showActive(*janelaPeso);
        return *janelaPeso;
    }

    // Adds an item: product, quantity and (when given) the weight typed before the quantity is left.
    void adiciona(TF_DistribuicaoMarchantPeso& j, const char* produto, const char* quantidade, const char* pesoDigitado,
                  const std::function<void(TF_DistribuicaoMarchantDetalhePeso&)>& depois = {}) {
        runner.expectForm<TF_DistribuicaoMarchantDetalhePeso>([&](TF_DistribuicaoMarchantDetalhePeso& d) {
            d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QString::fromLatin1(produto));
            d.edtProdutoExit();
            if (pesoDigitado) d.MainTable->fieldByName("PESO_MARCHANT").setValue(core::Decimal::tryParse(QString::fromLatin1(pesoDigitado))->toVariant());
            d.MainTable->fieldByName("QUANTIDADE").setValue(core::Decimal::tryParse(QString::fromLatin1(quantidade))->toVariant());
            d.edtQuantidadeExit();
            if (depois) depois(d);
            if (d.isVisible()) ui::performClick(d.B_Grava);
        });
        click(j, QStringLiteral("b_adiciona"));
        runner.verify();
    }

    QString pesos() {
        QStringList r;
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT DI.QUANTIDADE || 'x' || DI.PESO_MARCHANT L FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, "
                              "       ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI WHERE D.SEQUENCIAL_PEDIDO = 8130 "
                              "   AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT ORDER BY DI.ID_DISTRIBUICAO_MARCHANT_ITEM"));
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName("L").asString();
        return r.join(QLatin1Char(' '));
    }

    TF_DistribuicaoMarchantPeso* janelaPeso = nullptr;
};

TEST_F(DistribuicaoPeso, BillingOpensItOnTheOrdersWeighedProducts) {
    parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QStringLiteral("M")}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5130);
    runner.expectForm<TF_DistribuicaoMarchantPeso>([&](TF_DistribuicaoMarchantPeso& j) {
        showActive(j);
        QStringList linhas;
        for (j.Q_Produto.first(); !j.Q_Produto.eof(); j.Q_Produto.next())
            linhas << j.Q_Produto.fieldByName("CODIGO_PRODUTO").asString() + QLatin1Char('=') +
                          j.Q_Produto.fieldByName("QUANTIDADE").asString() + QLatin1Char('/') +
                          j.Q_Produto.fieldByName("PESO_DISTRIBUICAO").asString();
        // Kits stay kits, weighed by their components' boxes.
        EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("20031=10/126,47 20045=8/98,83 20090=3/110,94"));
        EXPECT_FALSE(j.edtDistribuicao->isVisibleTo(&j));
        // Customers sharing the order customer's agent.
        j.edtCliente->setText(QStringLiteral("2002"));
        EXPECT_TRUE(j.edtClienteExit());
        EXPECT_EQ(j.lblCliente->text(), QStringLiteral("Açougue Central de Dourados"));
        j.Edit_Especie->setText(QStringLiteral("79"));
        j.Edit_EspecieExit();
        EXPECT_EQ(j.lblEspecie->text(), QStringLiteral("Depósito em conta do marchante"));
        adiciona(j, "20045", "2", "25.3");
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_DistribuicaoMarchantPeso.png")));
        j.close();
    });
    click(f, QStringLiteral("b_distribuir"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130"))
                  .toInt(),
              79);
}

// The first item of a product keeps its typed weight; the next ones follow
// the chosen average of the product typed (the list stands on the picanha).
struct CasoMedia {
    int criterio;
    const char* quantidade;
    const char* peso;
};

class MediasPeso : public DistribuicaoPeso, public ::testing::WithParamInterface<CasoMedia> {};

TEST_P(MediasPeso, TheNextItemTakesTheChosenAverage) {
    const CasoMedia& c = GetParam();
    TF_DistribuicaoMarchantPeso& j = abreJanela();
    j.edtCliente->setText(QStringLiteral("2002"));
    ASSERT_TRUE(j.edtClienteExit());
    adiciona(j, "20045", "2", "25.3");
    j.cxRadioGroup1->button(c.criterio)->setChecked(true);
    ASSERT_EQ(j.Q_Produto.fieldByName("CODIGO_PRODUTO").asString(), QStringLiteral("20031"));
    adiciona(j, "20045", c.quantidade, nullptr);
    EXPECT_EQ(pesos(), QStringLiteral("2x25,3 ") + QString::fromLatin1(c.peso));
}

INSTANTIATE_TEST_SUITE_P(
    Criterios, MediasPeso,
    ::testing::Values(CasoMedia{0, "3", "3x37,23"},          // 3 x the registered 12.41
                      CasoMedia{1, "3", "3x37,061"},         // 3 x 98.83 / 8 boxes shipped = 37.06125, kept to the gram
                      CasoMedia{2, "3", "3x36,765"},         // 3 x (98.83 - 25.3) / 6 left
                      CasoMedia{2, "0.5", ",5x12,255"}));   // half a box takes a whole box's average

// With less than one unit left, the average still to distribute is the whole weight left.
TEST_F(DistribuicaoPeso, AFractionLeftDividesTheWeightByOne) {
    TF_DistribuicaoMarchantPeso& j = abreJanela();
    j.edtCliente->setText(QStringLiteral("2002"));
    ASSERT_TRUE(j.edtClienteExit());
    adiciona(j, "20045", "7.5", "92.1");
    j.cxRadioGroup1->button(2)->setChecked(true);
    adiciona(j, "20045", "0.5", nullptr);
    // 98.83 - 92.1 = 6.73 over 0.5 left, counted as 1.
    EXPECT_EQ(pesos(), QStringLiteral("7,5x92,1 ,5x6,73"));
}

TEST_F(DistribuicaoPeso, ASpeciesOfAccountWithoutAccountAndAZeroQuantityAreRefused) {
    TF_DistribuicaoMarchantPeso& j = abreJanela();
    j.edtCliente->setText(QStringLiteral("2002"));
    ASSERT_TRUE(j.edtClienteExit());
    j.Edit_Especie->setText(QStringLiteral("1"));
    dialogs.expect(QStringLiteral("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "));
    EXPECT_FALSE(j.Grava());
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130")).toInt(), 0);
    j.Edit_Especie->setText(QStringLiteral("78"));
    dialogs.expect(QStringLiteral("Quantidade Informada deve ser maior que zero!"));
    runner.expectForm<TF_DistribuicaoMarchantDetalhePeso>([&](TF_DistribuicaoMarchantDetalhePeso& d) {
        d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("20031"));
        d.edtProdutoExit();
        d.MainTable->fieldByName("QUANTIDADE").setValue(0);
        ui::performClick(d.B_Grava);
        EXPECT_TRUE(d.isVisible());
        d.MainTable->cancel();
        d.close();
    });
    dialogs.expectMatch(QStringLiteral("^A distribuição de código \\d+ não possue itens\\. Verifique\\.$"));
    click(j, QStringLiteral("b_adiciona"));
    runner.verify();
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130"))
                  .toInt(),
              78);
}

TEST_F(DistribuicaoPeso, OnlyCustomersSharingTheAgentMayReceive) {
    TF_DistribuicaoMarchantPeso& j = abreJanela();
    for (const char* cliente : {"2004", "11201"}) {
        dialogs.expect(QStringLiteral("Cliente bloqueado!"));
        j.edtCliente->setText(QString::fromLatin1(cliente));
        EXPECT_FALSE(j.edtClienteExit()) << cliente;
        dialogs.verify();
    }
}

// Two clerks on one file: the other holds a transaction that changes the
// weight of the item this clerk is modifying, across his save. The save waits
// for it and, once it commits, is refused: the other's weight stands.
class DistribuicaoPesoDuasEstacoes : private ArquivoCompartilhado, public DistribuicaoPeso {
protected:
    DistribuicaoPesoDuasEstacoes() : DistribuicaoPeso(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(DistribuicaoPesoDuasEstacoes, AWeightChangedInATransactionHeldAcrossTheSaveIsNotOverwritten) {
    TF_DistribuicaoMarchantPeso& j = abreJanela();
    j.edtCliente->setText(QStringLiteral("2002"));
    ASSERT_TRUE(j.edtClienteExit());
    j.Edit_Especie->setText(QStringLiteral("78"));
    adiciona(j, "20031", "2", "24.5");
    ASSERT_EQ(pesos(), QStringLiteral("2x24,5"));
    runner.expectForm<TF_DistribuicaoMarchantDetalhePeso>([&](TF_DistribuicaoMarchantDetalhePeso& d) {
        ASSERT_EQ(d.MainTable->state(), db::State::Edit);
        d.MainTable->fieldByName("PESO_MARCHANT").setValue(core::Decimal::tryParse(QStringLiteral("30"))->toVariant());
        outro->startTransaction();
        db::Params nada;
        outro->execute(QStringLiteral("UPDATE ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET PESO_MARCHANT = 26.75 "
                                      " WHERE ID_DISTRIBUICAO_MARCHANT IN (SELECT ID_DISTRIBUICAO_MARCHANT FROM "
                                      " ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130)"),
                       nada);
        std::thread conclui([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            outro->commit();
        });
        // The item's save, as the dialog's Grava runs it.
        QString erro;
        {
            db::Transaction t(d.MainTable->database());
            d.MainTable->post();
            try {
                d.MainTable->applyUpdates();
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
        }
        conclui.join();
        // Refused as a row another clerk changed (the statement's own check of
        // the values read names it gone: the row is no longer as it was read).
        EXPECT_TRUE(erro == db::UpdateSQL::kRegistroAlterado || erro == db::UpdateSQL::kRegistroExcluido)
            << erro.toStdString();
        d.MainTable->cancelUpdates();
        if (d.isVisible()) d.close();
    });
    // The clerk comes back to the customer: his distribution is shown to modify.
    j.edtCliente->setText(QStringLiteral("2002"));
    j.edtClienteExit();
    ASSERT_EQ(j.Q_ItemDistribuicao.recordCount(), 1);
    click(j, QStringLiteral("b_modifica"));
    runner.verify();
    EXPECT_EQ(pesos(), QStringLiteral("2x26,75"));
}

} // namespace
} // namespace zelta::test
