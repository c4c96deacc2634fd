/*
 * Drives the window that shares a billed order's products among customers, from the clerk's typing
 * to the rows it leaves in the database. Helpers type into fields, run the item dialog and render
 * both what is left and what is stored as one-line strings, so a test compares a whole state at
 * once. Expected messages and dialogs are registered before the click that raises them, because
 * the handlers run while that click is still in progress. The two-station tests add a second
 * session on the same database file and let it write between what the first clerk reads and what
 * he saves.
 */
#include "shipping/U_DistribuicaoMarchant.h"

#include "frame/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_DistribuicaoMarchantDetalhe.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <functional>

namespace zelta::test {
namespace {

const QString kSair = QStringLiteral("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ");
// Only the start of the message: each test appends the quantity that still fits, written with a
// decimal comma, as in "3,5". The trailing space belongs to the text compared.
const QString kMaior = QStringLiteral("Quantidade Informada maior que disponível ! Qtde a ser inserida: ");

// Merchant order 8130 of load 5130: picanha 10 + 3 in kits, ribs 8 + 6 in kits.
class DistribuicaoMarchant : public FaturamentoTest {
protected:
    using FaturamentoTest::FaturamentoTest;
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"12_notas_fiscais.sql", "14_romaneio.sql", "31_pedidos.sql", "75_distribuicao_manual.sql",
                         "79_distribuicao_marchant.sql"});
    }
    void TearDown() override {
        // Stays null when billing opens the window itself, as in the first test; only windows
        // opened by `abreJanela` are freed here, before the base fixture is taken down.
        if (janelaDistribuicao) janelaDistribuicao->free();
        FaturamentoTest::TearDown();
    }

    // Overwrites the pointer without freeing an earlier window, so a test that opens a second one
    // must first free the old one and reset the pointer, as the loop over two stations does.
    TF_DistribuicaoMarchant& abreJanela() {
        janelaDistribuicao = new TF_DistribuicaoMarchant(nullptr, 5130);
        showActive(*janelaDistribuicao);
        return *janelaDistribuicao;
    }

    // Leaves a field as the clerk does: its text, then its exit.
    static void digita(TF_DistribuicaoMarchant& j, QLineEdit* campo, const QString& texto) {
        // Setting the text does not run the exit logic, so the matching handler is called by hand.
        // Any field other than customer and condition is treated as the distribution number. The
        // handler's result is dropped; a test that needs it calls the handler directly.
        campo->setText(texto);
        if (campo == j.edtCliente) j.edtClienteExit();
        else if (campo == j.edtCondicao) j.edtCondicaoExit();
        else j.edtDistribuicaoExit();
    }

    // Runs the item dialog that `abre` opens: product and quantity typed, then saved.
    void item(const std::function<void()>& abre, const QString& produto, const QString& quantidade,
              const std::function<void(TF_DistribuicaoMarchantDetalhe&)>& depois = {}) {
        // The handler only runs inside `abre()`, which is why it can capture the arguments by
        // reference.
        runner.expectForm<TF_DistribuicaoMarchantDetalhe>([&](TF_DistribuicaoMarchantDetalhe& d) {
            // An empty product keeps the one already in the item and skips its exit check, which
            // is how a test modifies the quantity alone.
            if (!produto.isEmpty()) {
                d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(produto);
                d.edtProdutoExit();
            }
            // The parse result is used unchecked, so the quantity must be a valid decimal. Tests
            // write it with a dot ("5.5"), although the screen and the messages show a comma.
            d.MainTable->fieldByName("QUANTIDADE").setValue(core::Decimal::tryParse(quantidade)->toVariant());
            d.edtQuantidadeExit();
            if (depois) depois(d);
            // `depois` sees the item after both exit checks and before the save. If it closes the
            // dialog, nothing is saved.
            if (d.isVisible()) ui::performClick(d.B_Grava);
        });
        abre();
        runner.verify();
    }

    // Lists the products still to be distributed as "code=quantity", in the window's own order. It
    // moves the cursor of the window's query and leaves it at the end. A product with nothing left
    // drops out instead of showing zero.
    QString restante(TF_DistribuicaoMarchant& j) {
        QStringList r;
        for (j.Q_Produto.first(); !j.Q_Produto.eof(); j.Q_Produto.next())
            r << j.Q_Produto.fieldByName("CODIGO_PRODUTO").asString() + QLatin1Char('=') + j.Q_Produto.fieldByName("QUANTIDADE").asString();
        return r.join(QLatin1Char(' '));
    }
    // Reads the stored rows through a query of its own, not through the window's datasets. Each
    // item reads customer/condition:product=quantity@price>item's customer, so
    // "2001/:20031=4@189,93>2001" has no payment condition. The customer appears twice because
    // header and item each store it, and both are checked.
    QString distribuido() {
        QStringList r;
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT D.CODIGO_CLIENTE || '/' || D.SEQUENCIAL_CONDICAO_PAGAMENTO || ':' || P.CODIGO_PRODUTO || '=' || "
                              "       DI.QUANTIDADE || '@' || DI.VALOR_UNITARIO || '>' || DI.CODIGO_CLIENTE L "
                              "  FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT D, ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI, ZELTA_VEN.PRODUTO P "
                              " WHERE D.SEQUENCIAL_PEDIDO = 8130 AND DI.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT "
                              "   AND P.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO ORDER BY DI.ID_DISTRIBUICAO_MARCHANT_ITEM"));
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName("L").asString();
        return r.join(QLatin1Char(' '));
    }
    // Counts headers separately because the join in `distribuido` cannot show a header without
    // items.
    int cabecalhos() {
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130"), {}, 0)
            .toInt();
    }

    TF_DistribuicaoMarchant* janelaDistribuicao = nullptr;
};

TEST_F(DistribuicaoMarchant, BillingOpensItAndAnExactQuantityIsDistributed) {
    parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QStringLiteral("A")}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5130);
    runner.expectForm<TF_DistribuicaoMarchant>([&](TF_DistribuicaoMarchant& j) {
        showActive(j);
        EXPECT_EQ(j.lblPedido->text(), QStringLiteral("31030"));
        EXPECT_EQ(j.lblAgente->text(), QStringLiteral("3101 - Paulo Sérgio Representações"));
        // Kits count by their components; what billing bills, not what was ordered.
        EXPECT_EQ(restante(j), QStringLiteral("20031=13 20045=14"));
        digita(j, j.edtCliente, QStringLiteral("2001"));
        EXPECT_EQ(j.lblCliente->text(), QStringLiteral("Bom Preço"));
        // The condition typed as 30DD is stored by its key, the 3101 after the slash in the final
        // check. The agent's label happens to carry the same number.
        digita(j, j.edtCondicao, QStringLiteral("30DD"));
        EXPECT_EQ(j.lblCondicao->text(), QStringLiteral("30 dias da emissão"));
        item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20031"), QStringLiteral("13"));
        EXPECT_EQ(restante(j), QStringLiteral("20045=14"));
        EXPECT_EQ(j.Q_ItemDistribuicao.recordCount(), 1);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_DistribuicaoMarchant.png")));
        // The 14 of product 20045 are still undistributed, so leaving has to ask first.
        dialogs.expect(kSair, ui::mrYes);
        click(j, QStringLiteral("B_Sair"));
    });
    // The whole handler above runs within this click; the stored rows are checked once the window
    // has been left.
    click(f, QStringLiteral("b_distribuir"));
    // The highest price among the lines of picanha: the kit's.
    EXPECT_EQ(distribuido(), QStringLiteral("2001/3101:20031=13@189,93>2001"));
}

TEST_F(DistribuicaoMarchant, AQuantityAboveWhatBillingBillsIsCutBack) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    dialogs.expect(kMaior + QStringLiteral("13"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20031"), QStringLiteral("14"),
         [](TF_DistribuicaoMarchantDetalhe& d) {
             // The quantity exit has already replaced the typed 14 in the dataset, so the save
             // that follows writes 13.
             EXPECT_EQ(d.MainTable->fieldByName("QUANTIDADE").asString(), QStringLiteral("13"));
             showActive(d);
             EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_DistribuicaoMarchantDetalhe.png")));
         });
    EXPECT_EQ(distribuido(), QStringLiteral("2001/:20031=13@189,93>2001"));
}

// Modifying keeps the item's own quantity available; another product drops it.
TEST_F(DistribuicaoMarchant, ModifyKeepsTheItemsAllowanceUntilTheProductChanges) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2003"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20045"), QStringLiteral("5.5"));
    // 14 - 5.5 = 8.5 left for others, while the item itself may still grow to 14.
    EXPECT_EQ(restante(j), QStringLiteral("20031=13 20045=8,5"));
    // 8.5 left + 5.5 of its own.
    item([&] { click(j, QStringLiteral("b_modifica")); }, QString(), QStringLiteral("14"));
    EXPECT_EQ(restante(j), QStringLiteral("20031=13"));
    // Checked as the product is left (the quantity typed is above what remains) and again as the quantity is.
    dialogs.expect(kMaior + QStringLiteral("13"));
    dialogs.expect(kMaior + QStringLiteral("13"));
    // The item still holds 14 of product 20045 when the product changes. Its old allowance no
    // longer counts, so 14 is checked against the 13 of 20031 and cut; typing 14 again repeats the
    // check.
    item([&] { click(j, QStringLiteral("b_modifica")); }, QStringLiteral("20031"), QStringLiteral("14"));
    EXPECT_EQ(distribuido(), QStringLiteral("2003/:20031=13@189,93>2003"));
}

// A second clerk, on a session of his own, distributes the same order.
class DistribuicaoMarchantDuasEstacoes : private ArquivoCompartilhado, public DistribuicaoMarchant {
protected:
    // The shared file must stay the first base: bases are built in the order declared, and
    // `arquivo.open()` is called while building the second one. With the order swapped, `arquivo`
    // would be used before it exists.
    DistribuicaoMarchantDuasEstacoes() : DistribuicaoMarchant(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Both clerks read 13 of picanha left; the one who saves second is refused
// at the write, whatever his dialog read, and the order keeps 13 distributed.
TEST_F(DistribuicaoMarchantDuasEstacoes, TheSecondClerkCannotDistributeWhatTheFirstAlreadyDid) {
    // In the second case the dialog read 13, so 4.25 passes there; by the time of the save 13 -
    // 9.5 = 3.5 is left, and 4.25 no longer fits. In both cases only the other clerk's row may
    // remain.
    struct Caso {
        const char* nome;
        const char* outraQuantidade; // what the other clerk distributed meanwhile
        const char* quantidade;      // what this clerk typed, within what his dialog read
        const char* cabe;            // what the refusal says still fits
        const char* final;
    } casos[] = {
        {"tudo distribuído por outro", "13", "13", "0", "2003/:20031=13@189,93>2003"},
        {"parte distribuída por outro", "9.5", "4.25", "3,5", "2003/:20031=9,5@189,93>2003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case left, including this clerk's empty header. Items go first
        // because they are found through their headers; with the headers gone the subquery would
        // match nothing.
        db.exec(QStringLiteral(
            "DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT IN "
            "(SELECT ID_DISTRIBUICAO_MARCHANT FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130)"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE SEQUENCIAL_PEDIDO = 8130"));
        TF_DistribuicaoMarchant& j = abreJanela();
        digita(j, j.edtCliente, QStringLiteral("2001"));
        // Does not use `item`, since the other clerk has to write after this dialog's checks and
        // before its save, and the save itself is run step by step to catch the refusal.
        runner.expectForm<TF_DistribuicaoMarchantDetalhe>([&](TF_DistribuicaoMarchantDetalhe& d) {
            d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("20031"));
            d.edtProdutoExit();
            d.MainTable->fieldByName("QUANTIDADE")
                .setValue(core::Decimal::tryParse(QString::fromLatin1(c.quantidade))->toVariant());
            d.edtQuantidadeExit();
            outro->execute(QStringLiteral(
                "INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PEDIDO, "
                "CODIGO_CLIENTE) VALUES (9178001, 8130, 2003)"));
            // The quantity goes into the SQL as text, so it needs a decimal dot. The price is the
            // one the window would assign, which keeps the expected strings alike.
            outro->execute(
                QStringLiteral(
                    "INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, "
                    "ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, CODIGO_CLIENTE, "
                    "PESO_MARCHANT) SELECT 9178002, 9178001, SEQUENCIAL_PRODUTO, %1, 189.93, 2003, 0 "
                    "FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = '20031'")
                    .arg(QString::fromLatin1(c.outraQuantidade)));
            // The item's save, as the dialog's Grava runs it: the check at the
            // write refuses, whatever the dialog read, and the unit is undone.
            {
                // Nothing commits this transaction, so leaving the block undoes the item that
                // `applyUpdates` has already sent.
                db::Transaction t(d.MainTable->database());
                d.MainTable->post();
                d.MainTable->applyUpdates();
                try {
                    d.OnCommit(false);
                    ADD_FAILURE() << "the distribution was written";
                } catch (const std::exception& e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), kMaior + QString::fromUtf8(c.cabe));
                }
            }
            // The rollback only covers the database; this discards what the dialog's own table
            // holds before it closes.
            d.MainTable->cancelUpdates();
            if (d.isVisible()) d.close();
        });
        // This clerk's distribution is left without items, as the window says.
        dialogs.expectMatch(QStringLiteral("não possue itens"));
        click(j, QStringLiteral("b_adiciona"));
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(distribuido(), QString::fromUtf8(c.final));
        janelaDistribuicao->free();
        // Reset at once, or TearDown would free the same window a second time.
        janelaDistribuicao = nullptr;
        // The other clerk's rows have fixed keys, so they must be gone before the next case
        // inserts them again.
        outro->execute(QStringLiteral(
            "DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = 9178001"));
        outro->execute(
            QStringLiteral("DELETE FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = 9178001"));
    }
}

TEST_F(DistribuicaoMarchant, BlockedCustomersAndOthersAgentsAreRefused) {
    TF_DistribuicaoMarchant& j = abreJanela();
    struct Caso {
        const char* cliente;
        const char* nome;  // nullptr: refused
    };
    for (const Caso& c : {Caso{"2004", nullptr}, Caso{"2002", "Açougue Central"}, Caso{"2010", nullptr}}) {
        if (!c.nome) dialogs.expect(QStringLiteral("Cliente bloqueado ou não pertence a este Agente!")).type(ui::mtError);
        // Calls the exit handler directly, not through `digita`, because its result tells whether
        // the customer was accepted.
        j.edtCliente->setText(QString::fromLatin1(c.cliente));
        EXPECT_EQ(j.edtClienteExit(), c.nome != nullptr) << c.cliente;
        if (c.nome) {
            EXPECT_EQ(j.lblCliente->text(), QString::fromUtf8(c.nome));
        }
        // Verified in each round, so a missing message is reported against the customer that
        // should have raised it.
        dialogs.verify();
    }
}

TEST_F(DistribuicaoMarchant, AConditionOutsideTheCustomersSituationIsRefused) {
    // Moves the customer to a situation that admits 30DD but not 7/14, so one customer shows both
    // outcomes. The refusal must leave the condition's label empty and the field ready for another
    // try.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 2002"));
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2002"));
    dialogs.expect(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
    digita(j, j.edtCondicao, QStringLiteral("7/14"));
    EXPECT_EQ(j.lblCondicao->text(), QString());
    digita(j, j.edtCondicao, QStringLiteral("30DD"));
    EXPECT_EQ(j.lblCondicao->text(), QStringLiteral("30 dias da emissão"));
}

// A customer's distribution for the order comes back, typed again or found by a save.
TEST_F(DistribuicaoMarchant, TheCustomersDistributionIsReusedNotDuplicated) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20031"), QStringLiteral("4"));
    const QString id = j.edtDistribuicao->text();
    digita(j, j.edtCliente, QStringLiteral("2002"));
    // Customer 2002 has no distribution for this order, which the window shows as 0, and merely
    // typing him creates none.
    EXPECT_EQ(j.edtDistribuicao->text(), QStringLiteral("0"));
    digita(j, j.edtCliente, QStringLiteral("2001"));
    EXPECT_EQ(j.edtDistribuicao->text(), id);
    EXPECT_EQ(j.Q_ItemDistribuicao.recordCount(), 1);
    // The number is overwritten without running its exit, so the window no longer knows the
    // header. The save must find the customer's existing one by itself; otherwise a second header
    // would appear below.
    j.edtDistribuicao->setText(QStringLiteral("0"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20045"), QStringLiteral("2"));
    EXPECT_EQ(cabecalhos(), 1);
    EXPECT_EQ(distribuido(), QStringLiteral("2001/:20031=4@189,93>2001 2001/:20045=2@189,93>2001"));
}

// An item cancelled leaves an empty header: the window says so at once, and
// leaving deletes it; a zero quantity never posts.
TEST_F(DistribuicaoMarchant, EmptyDistributionsAreReportedAndDeletedOnLeaving) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2003"));
    runner.expectForm<TF_DistribuicaoMarchantDetalhe>([&](TF_DistribuicaoMarchantDetalhe& d) {
        d.MainTable->fieldByName("CODIGO_PRODUTO").setValue(QStringLiteral("20031"));
        d.edtProdutoExit();
        // The quantity's exit is skipped on purpose: the save button has to refuse zero by itself
        // and keep the dialog open.
        d.MainTable->fieldByName("QUANTIDADE").setValue(0);
        ui::performClick(d.B_Grava);
        EXPECT_TRUE(d.isVisible());
        d.MainTable->cancel();
        d.close();
    });
    dialogs.expect(QStringLiteral("Quantidade Informada deve ser maior que zero!"));
    dialogs.expectMatch(QStringLiteral("^A distribuição de código \\d+ não possue itens\\. Verifique\\.$")).type(ui::mtInformation);
    click(j, QStringLiteral("b_adiciona"));
    runner.verify();
    // The header is written before the item dialog opens, so it outlives the cancelled item.
    EXPECT_EQ(cabecalhos(), 1);
    // Answering no keeps both the window and the empty header; only the later yes brings the
    // second message and the deletion.
    dialogs.expect(kSair, ui::mrNo);
    click(j, QStringLiteral("B_Sair"));
    EXPECT_TRUE(j.isVisible());
    dialogs.expect(kSair, ui::mrYes);
    dialogs.expect(QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."));
    click(j, QStringLiteral("B_Sair"));
    EXPECT_EQ(cabecalhos(), 0);
}

TEST_F(DistribuicaoMarchant, UndoDeletesTheDistributionWithItsItems) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20045"), QStringLiteral("3"));
    ASSERT_TRUE(j.b_desfaz->isEnabled());
    dialogs.expect(QStringLiteral("Deseja desfazer a Distribuição ") + j.edtDistribuicao->text() + QStringLiteral(" ?"), ui::mrYes);
    click(j, QStringLiteral("b_desfaz"));
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_EQ(distribuido(), QString());
    // The 3 undone are available again: 11 + 3 = 14.
    EXPECT_EQ(restante(j), QStringLiteral("20031=13 20045=14"));
}

// The other clerk adds a line to the distribution the first one sees, then
// the first undoes it. Nothing is deleted.
TEST_F(DistribuicaoMarchantDuasEstacoes, UndoLeavesADistributionALineWasAddedToMeanwhile) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20045"), QStringLiteral("3"));
    // The insert below selects from this distribution's items with a fixed key, so it needs
    // exactly one row to copy; with two it would produce the same key twice.
    ASSERT_EQ(j.Q_ItemDistribuicao.recordCount(), 1);
    const QString antes = distribuido();
    const QString linha = QStringLiteral(
        "INSERT INTO ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        "CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, QUANTIDADE) SELECT 99001, ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE, "
        "SEQUENCIAL_PRODUTO, 2.5 FROM ZELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE ID_DISTRIBUICAO_MARCHANT = %1")
                              .arg(j.edtDistribuicao->text());
    // The other clerk's insert runs while the question is on screen, after the window has read one
    // item and before the deletion starts.
    dialogs.expect(QStringLiteral("Deseja desfazer a Distribuição ") + j.edtDistribuicao->text() + QStringLiteral(" ?"), ui::mrYes)
        .meanwhile([&] { outro->execute(linha); });
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), db::UpdateSQL::kRegistroAlterado);
        e.close();
    });
    click(j, QStringLiteral("b_desfaz"));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(cabecalhos(), 1);
    // The rows come in key order, so the original line must come first and unchanged, with the
    // added one, key 99001, after it.
    EXPECT_TRUE(distribuido().startsWith(antes + QLatin1Char(' '))) << "both lines stay";
    // Each rendered item holds exactly one equals sign, so the count is the number of items.
    EXPECT_EQ(distribuido().count(u'='), 2);
    EXPECT_FALSE(db.connection().inTransaction());
}

// Saving the header inside work the caller has open commits none of it.
TEST_F(DistribuicaoMarchant, SavingTheHeaderInsideAnOpenTransactionCommitsNothingElse) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    // Takes the database object of the window's own header query, so that `Grava` runs inside the
    // transaction opened here.
    db::Database& base = j.Q_DistribuicaoMarchant.database();
    base.startTransaction();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET OBSERVACOES = 'em curso' WHERE SEQUENCIAL_ROMANEIO = 5130"));
    ASSERT_TRUE(j.Grava());
    // Had `Grava` committed, the transaction would be closed by now. The rollback then has to
    // remove both the header and the change to the load's remarks.
    EXPECT_TRUE(base.inTransaction());
    base.rollback();
    EXPECT_EQ(cabecalhos(), 0);
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5130")).isNull());
}

// Billing's invoice per customer values what was distributed by quantity at its price.
TEST_F(DistribuicaoMarchant, TheCustomersInvoiceTakesTheDistributedQuantityAtItsPrice) {
    TF_DistribuicaoMarchant& j = abreJanela();
    digita(j, j.edtCliente, QStringLiteral("2001"));
    item([&] { click(j, QStringLiteral("b_adiciona")); }, QStringLiteral("20045"), QStringLiteral("7.5"));
    db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT(5130, TRUNC(SYSDATE)); END;"));
    // 7.5 x 189.93 = 1424.475, to the cent.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5130 "
                                               "   AND CODIGO_CLIENTE = 2001"))
                  .toString(),
              QStringLiteral("1424.48"));
}

} // namespace
} // namespace zelta::test
