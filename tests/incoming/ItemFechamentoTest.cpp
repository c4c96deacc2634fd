// The item window's own checks: the retention types asked on saving, the
// lots that must add up to the item when it is closed, the lot page, the
// warehouse an item may enter, and the material's NCM and IVA data.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

namespace zelta::test {
namespace {

// Drives the item window as a clerk would and compares what is then stored with what the window
// shows. Most tests change the demo rows by SQL, open note 110001's detail window and reach the
// item window from there, either to change the salt item or to add a new one. The test acts on the
// window's widgets or on the item query it shares with the detail window. Messages and inner
// windows must be announced to the dialog script or the form runner before the click that raises
// them. Stored values are read back through the test's own connection, so an edit that was never
// written does not show.
const char* const kRetencao =
    "Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de Entrada!";
const char* const kLoteDivergente = "Quantidade da Nota divergente da Quantidade do Lote!";

// Common ground for these tests: the salt item in a known unit, a way into its window, and readers
// that return stored rows as short text. Columns are joined by a bar and rows by a semicolon, as
// in 5001|100;5002|0.
class ItemChecagens : public ItemNotaEntrada {
protected:
    using ItemNotaEntrada::ItemNotaEntrada;
    // The base runs first so that these values are written over whatever it leaves. Purchase,
    // converted and stock quantities all become the same number in KG, so the lot sums below can
    // be compared with 175 without a conversion.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // The salt item is stocked by the kilo.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = QUANTIDADE, QUANTIDADE_CONVERSAO = QUANTIDADE, "
                               "UNIDADE_ENTRADA = 'KG', CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    }
    // Changes the demo salt item (1100011, 175 kg) in its window.
    void altera(std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)> acao) {
        // The action runs inside the click on b_modifica_item, while the detail window is still
        // open, so the references it captures and the two windows it receives are valid only
        // there. Each call opens the windows afresh, and they read the rows as SQL left them just
        // before.
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
        });
        // Checked after both windows have gone, so that messages expected during the closing are
        // counted too.
        dialogs.verify();
    }
    // The column list is pasted into the SELECT as text, which lets a caller pass an expression
    // such as NVL(PREV_POSSUI_CONTRIBUICAO, 0) as well as plain names. It cannot be a bind, since
    // binds stand for values and not for columns.
    QString itemGravado(const char* colunas) {
        return render(db.rows(QStringLiteral("SELECT %1 FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011")
                                  .arg(QString::fromLatin1(colunas))));
    }
    // Later checks rest on the values derived here: lote(5001, 100) stores lot L5001 with maker's
    // number F5001, valid for 180 days from today. Without a product the column stays null, and
    // the quantity is then taken to be in the item's own unit. The last argument places the lot on
    // another item.
    void lote(int id, double quantidade, const QVariant& produto = QVariant(), int item = 1100011) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE, "
                               "SEQUENCIAL_PRODUTO, DATA_VALIDADE, NUMERO_LOTE_FABRICA) VALUES (:I, :S, 'L' || :I, :Q, :P, "
                               "TRUNC(SYSDATE) + 180, 'F' || :I)"),
                params({{"I", id}, {"S", item}, {"Q", quantidade}, {"P", produto}}));
    }
    // Sorted by lot number so that the text compares the same on each run. An item without lots
    // gives an empty string.
    QString lotesGravados() {
        return render(db.rows(QStringLiteral("SELECT ID_LOTE_VALIDADE, QUANTIDADE FROM ZELTA_MAT.LOTE_VALIDADE "
                                             "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011 ORDER BY 1")));
    }
};

// Each case edits the item, presses save and looks at three things: whether the window stayed
// open, whether the item is still in edit, and what reached the table.
TEST_F(ItemChecagens, ARetainedItemIsSavedOnlyWithItsTaxAndServiceTypes) {
    // A missing type is tried both as zero and as null, because the window must refuse either one.
    // With no retention the types may be empty.
    const struct {
        const char* nome;
        QVariant retencao, imposto, servico;
        bool grava;
    } casos[] = {
        {"no retention, no types", 0, QVariant(), QVariant(), true},
        {"retention without a tax type", 1, 0, 17, false},
        {"retention without a service type", 1, 3, QVariant(), false},
        {"retention with neither", 1, QVariant(), QVariant(), false},
        {"retention with both", 1, 3, 17, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one row and some of them save, so the row is put back before each.
        // Freight starts at 0, which makes a stored 12.5 proof that the save went through.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 0, CODIGO_TIPO_IMPOSTO = NULL, "
                               "CODIGO_TIPO_SERVICO = NULL, VALOR_FRETE = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
        // The fields are set on the query and not through the widgets, so that a case can hold
        // null as well as 0.
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            it.fieldByName("PREV_POSSUI_CONTRIBUICAO").setValue(c.retencao);
            it.fieldByName("CODIGO_TIPO_IMPOSTO").setValue(c.imposto);
            it.fieldByName("CODIGO_TIPO_SERVICO").setValue(c.servico);
            it.fieldByName("VALOR_FRETE").setAsFloat(12.5);   // a change the refusal must not write
            if (!c.grava) dialogs.expect(QString::fromUtf8(kRetencao), ui::mrOk);
            f.B_Grava->click();
            EXPECT_EQ(f.isVisible(), !c.grava);
            // Asks the window itself and not c.grava, so that a window that stayed open against
            // expectation is closed as well and the case can end.
            if (f.isVisible()) {
                EXPECT_EQ(it.state(), db::State::Edit);
                // The refused item is still in edit, so leaving raises the question about unsaved
                // data. No drops the edit, and the stored freight must remain 0.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                f.B_SairClick(nullptr);
            }
        });
        // A saved case gives 12.5 with its retention flag, so 12.5|0 for the first case and 12.5|1
        // for the last. A refused case must read 0|0: neither the freight nor the flag was
        // written.
        EXPECT_EQ(itemGravado("VALOR_FRETE, NVL(PREV_POSSUI_CONTRIBUICAO, 0)"),
                  c.grava ? QStringLiteral("12.5|%1").arg(c.retencao.toInt()) : QStringLiteral("0|0"));
    }
}

// Goes through the page's own widgets, where the test above sets the fields directly, so it also
// shows that the box and both edits are tied to the right columns.
TEST_F(ItemChecagens, TheRetentionPageCarriesTheBoxAndBothTypes) {
    // The tax type and the service classification the clerk types are registered.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, "
                           "REINF_ALIQUOTA_PRINCIPAL) VALUES (3, 'INSS RETIDO', 1, 1, 11)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.REINF_CLASSIFICACAO_SERVICO (CODIGO, DESCRICAO) VALUES (17, 'LIMPEZA')"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        EXPECT_EQ(f.cbPossuiRetencao->text(), QStringLiteral("Possui Retenção da Contribuição Previdenciária"));
        f.cbPossuiRetencao->click();
        // Read from the query before saving: the click alone must already have put 1 in the item.
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("PREV_POSSUI_CONTRIBUICAO").asInteger(), 1);
        digita(f, f.edtTipoImposto, 3);
        digita(f, f.edtTipoServico, 17);
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(itemGravado("PREV_POSSUI_CONTRIBUICAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_SERVICO"), QStringLiteral("1|3|17"));
}

// The lot total counts each lot in the material's stock unit, leaves out a
// lot moved to another item and takes in a lot moved here.
TEST_F(ItemChecagens, TheLotTotalConvertsProductsAndFollowsMovedLots) {
    // The product is counted in SC while the item is kept in KG. The totals expected below take a
    // bag as 25 kg, so 2 bags add 50.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA) VALUES (91001, 91001, 'SAL GROSSO SACO 25 KG', 11001, 'SC')"));
    const QString banco = QStringLiteral("Data_Base");
    // The cases build on each other, since each prepara adds to the lots left by those before it.
    // The totals therefore run 0, 150, 200, 200 and 212.5, and changing the order or dropping a
    // case changes the later ones.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        double total;
    } casos[] = {
        {"no lots", [] {}, 0},
        {"lots without a product count as they are", [&] { lote(5001, 100); lote(5002, 50); }, 150},
        {"two bags of a 25 kg product", [&] { lote(5003, 2, 91001); }, 200},
        {"a lot moved to another item leaves",
         [&] {
             // The total stands at 200 before this lot. Counted, its 30 kg would make 230; with
             // the transfer row beside it the total must stay at 200.
             lote(5004, 30);
             db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                                    "QUANTIDADE) VALUES (5004, 1100011, 30)"));
         },
         200},
        {"a lot moved here counts with the quantity moved",
         [&] {
             // The lot of 80 kg belongs to item 1100051 and only 12.5 kg of it came here, so the
             // total goes from 200 to 212.5 and not to 280.
             lote(5005, 80, QVariant(), 1100051);
             db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                                    "QUANTIDADE) VALUES (5005, 1100011, 12.5)"));
         },
         212.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Compared as decimal text, so the total must match exactly, with no tolerance for
        // rounding.
        EXPECT_EQ(item::TotalLote(1100011, banco).toString(), core::Decimal::fromDouble(c.total).toString());
    }
}

// Follows one item through a refused close and an accepted one, then shows two kinds of note for
// which the same mismatch does not matter.
TEST_F(ItemChecagens, ClosingAnItemKeptByLotNeedsItsLotsToMatchAndDropsEmptyLots) {
    // Without this flag on the material the lot page and the check on closing would not come into
    // play. The tests on lots below set it for the same reason.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    lote(5001, 100);
    lote(5002, 0);
    lote(5003, 40);
    // 140 kg of lots against 175 kg: the item does not leave, and nothing is written or deleted.
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        EXPECT_TRUE(f.TabLoteValidade->tabVisible());
        EXPECT_EQ(f.Q_LoteValidade.recordCount(), 3);
        dialogs.expect(QString::fromUtf8(kLoteDivergente), ui::mrOk);
        f.B_SairClick(nullptr);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(d.Q_Item_Entrada.state(), db::State::Edit);
        // The empty lot 5002 must still be there: the clearing of empty lots belongs to a close
        // that succeeds, not to one that is refused.
        EXPECT_EQ(lotesGravados(), QStringLiteral("5001|100;5002|0;5003|40"));
        // Matching the lots lets it go; the empty lot goes with the close.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 75 WHERE ID_LOTE_VALIDADE = 5003"));
        // Now 100 + 0 + 75 = 175, the item's quantity. The window sums the lots as they are stored
        // at this moment, since lot 5003 was changed behind its back by SQL.
        f.B_SairClick(nullptr);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(lotesGravados(), QStringLiteral("5001|100;5003|75"));

    // A cancelled note, or a transfer, is not held by its lots.
    for (const char* sql : {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
                            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', TRANSFERENCIA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"}) {
        SCOPED_TRACE(sql);
        // The second statement also sets SITUACAO back to A, so the transfer is tested on its own
        // and not under the cancellation left by the first pass.
        db.exec(QString::fromUtf8(sql));
        // The lots now add up to 101 against 175, a difference that would hold the item on an
        // ordinary note. Only the state of the note can let it go.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 1 WHERE ID_LOTE_VALIDADE = 5003"));
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            EXPECT_FALSE(f.TabLoteValidade->tabVisible());
            f.B_SairClick(nullptr);
            EXPECT_FALSE(f.isVisible());
        });
    }
}

// The page writes to the table as it is used: the proposed lot is stored when the page opens and
// removed when the deletion is confirmed, without waiting for the item to be saved.
TEST_F(ItemChecagens, TheLotPageProposesTheFirstLotAndDeletesOnConfirmation) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        ASSERT_TRUE(f.TabLoteValidade->tabVisible());
        EXPECT_TRUE(f.Q_LoteValidade.isEmpty());
        // Opening the page asks the server for the item's first lot: the whole quantity.
        const auto abrePagina = [&f] {
            // Both steps are taken each time: the page is made the active one, then its change
            // handler is called outright, as the handler is what proposes the lot.
            f.PageControl1->setActivePage(f.TabLoteValidade);
            f.PageControl1Change(f.PageControl1);
        };
        abrePagina();
        EXPECT_EQ(f.Q_LoteValidade.recordCount(), 1);
        EXPECT_EQ(f.lblTotalLote->text(), QStringLiteral("Total do Lote: 175,00 KG"));
        // Read from the table and not from the window's list, to show that the proposed lot has
        // been stored with the full 175.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*), SUM(QUANTIDADE) FROM ZELTA_MAT.LOTE_VALIDADE "
                                                "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
                  QStringLiteral("1|175"));
        // Exclui asks first; No keeps the lot.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        f.b_exclui_lote->click();
        EXPECT_EQ(f.Q_LoteValidade.recordCount(), 1);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        f.b_exclui_lote->click();
        EXPECT_TRUE(f.Q_LoteValidade.isEmpty());
        EXPECT_EQ(f.lblTotalLote->text(), QStringLiteral("Total do Lote: 0,00 KG"));
        // Coming back to the page with every lot deleted proposes one again.
        abrePagina();
        // A fresh lot is proposed because the list was empty, not because the page was opened for
        // the first time. It also brings the lots back to 175, without which the close below would
        // be refused.
        EXPECT_EQ(f.Q_LoteValidade.recordCount(), 1);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
    });
}

// A second clerk, on a session of his own, on the same lots.
class ItemChecagensDuasEstacoes : private ArquivoCompartilhado, public ItemChecagens {
protected:
    // The shared file has to exist before the fixture is given a connection to it. Bases are built
    // in the order they are listed, so ArquivoCompartilhado must stay ahead of ItemChecagens.
    ItemChecagensDuasEstacoes() : ItemChecagens(arquivo.open()) {}
    // A second connection to the same file under another user. As a member it is built after both
    // bases and destroyed before them, so it is gone before the file it was opened from.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Lots 5001 and 5002 are listed on the salt item. While clerk A's question
// to delete lot 5001 is up, clerk B corrects its quantity, moves it to
// another item, or deletes it: A is told and B's lot stays as B left it;
// lot 5002 goes as asked.
TEST_F(ItemChecagensDuasEstacoes, DeletingALotTheOtherClerkChangedMeanwhileIsTold) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    // A lot that B moved away is told to A with the same message as one B deleted, since in both
    // cases it is no longer among this item's lots. Only the corrected quantity gets the message
    // about a changed record.
    const struct {
        const char* caso;
        const char* outro; // what B writes while A's question is up
        const QString& mensagem;
        const char* depois;
    } casos[] = {
        {"quantity corrected by B", "UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 112.5 WHERE ID_LOTE_VALIDADE = 5001",
         db::UpdateSQL::kRegistroAlterado, "5001|112.5;5002|75"},
        {"moved by B to another item", "UPDATE ZELTA_MAT.LOTE_VALIDADE SET SEQUENCIAL_ITEM_ENTRADA = 1100021 WHERE ID_LOTE_VALIDADE = 5001",
         db::UpdateSQL::kRegistroExcluido, "5002|75"},
        {"deleted by B", "DELETE FROM ZELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 5001", db::UpdateSQL::kRegistroExcluido,
         "5002|75"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Deletes by lot number as well as by item: after the second case lot 5001 sits on item
        // 1100021, where a delete by item alone would miss it and the insert below would meet the
        // old row.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011 OR ID_LOTE_VALIDADE IN (5001, 5002)"));
        lote(5001, 100);
        lote(5002, 75);
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            f.PageControl1->setActivePage(f.TabLoteValidade);
            f.PageControl1Change(f.PageControl1);
            // The delete button acts on the current row of the list, so the cursor has to be on
            // lot 5001 first.
            ASSERT_TRUE(f.Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), 5001));
            // B's write runs while the question is on screen, after A's list was read and before
            // A's delete is sent. Written any earlier or later, it would not meet the delete
            // halfway.
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([this, &c] {
                outro->execute(QString::fromUtf8(c.outro));
            });
            // The error window opens during the click on b_exclui_lote, so its handler must be in
            // place before it. Closing it there lets the click return.
            runner.expectForm<TF_Erro>([&](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
                e.close();
            });
            f.b_exclui_lote->click();
            // Checked at once, while the item window is still open, so that a missing error window
            // is reported before the second deletion begins.
            runner.verify();
            EXPECT_EQ(lotesGravados(), QString::fromUtf8(c.depois));
            // The list reads the lots again, and the other lot is deleted as asked.
            ASSERT_TRUE(f.Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), 5002));
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            f.b_exclui_lote->click();
            // What remains depends on the case. After 5001|112.5;5002|75 the corrected lot is left
            // alone, as 5001|112.5; in the other two cases lot 5002 was the last one and nothing
            // remains.
            EXPECT_EQ(lotesGravados(), QString::fromUtf8(c.depois).section(u';', 0, 0).startsWith(u"5001")
                                           ? QStringLiteral("5001|112.5")
                                           : QString());
            // With every lot gone the page proposes the whole quantity again, and the item leaves.
            db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
            // The lots were deleted by SQL, so the handler has to run again to read the empty list
            // and propose 175. With the 112.5 kg of the first case still there, the item could not
            // be closed.
            f.PageControl1Change(f.PageControl1);
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_SairClick(nullptr);
        });
    }
}

// Covers the path from choosing a product to closing the window, both with the typed quantity
// posted by hand and with the edit left pending.
TEST_F(ItemChecagens, AddingALotChoosesAProductAndItsQuantityIsTypedUnchecked) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA) VALUES (91001, 91001, 'SAL GROSSO SACO 25 KG', 11001, 'SC')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                           "CODIGO_UNIDADE_MEDIDA) VALUES (91002, 91002, 'SAL GROSSO A GRANEL', 11001, 'KG')"));
    // The bulk product is in KG, the item's own unit. Once it is marked as sold one to a box it
    // drops out of the search, and only the bag 91001 is offered.
    const struct {
        const char* nome;
        QVariant caixa;           // the bulk product's QUANTIDADE_CAIXA
        QList<int> oferecidos;
        bool gravaAoFechar;       // the typed lot is left to the window's close to write
    } casos[] = {
        {"no product sold one to a box: every product of the material", QVariant(), {91001, 91002}, false},
        {"the bulk product sold one to a box: only the other units", 1, {91001}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before leaves a lot of seven bags on the item, which would spoil both the row
        // compared below and the total on closing.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.LOTE_VALIDADE"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET QUANTIDADE_CAIXA = :C WHERE SEQUENCIAL_PRODUTO = 91002"),
                params({{"C", c.caixa}}));
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            QList<int> oferecidos;
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                // The first column of the search is the product number. The loop leaves the cursor
                // past the last row, so it is moved back to the first one before OK takes the
                // current row.
                for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidos << p.Query.fields().value(0)->asInteger();
                p.Query.first();
                click(dlg, QStringLiteral("B_OK"));
            });
            f.b_adiciona_lote->click();
            // The order of the search is not compared, only its content. The choice of 91001 in
            // the first case does rest on that product being listed first.
            std::sort(oferecidos.begin(), oferecidos.end());
            EXPECT_EQ(oferecidos, c.oferecidos);
            EXPECT_TRUE(f.ClickAdiciona);
            EXPECT_FALSE(f.DBGridLote->readOnly());
            // The lot is written at once with nothing in it.
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE FROM ZELTA_MAT.LOTE_VALIDADE "
                                                    "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
                      QStringLiteral("91001|0"));
            // Seven bags typed, without validity yet: adding mode does not check it.
            db::Query& l = f.Q_LoteValidade;
            ASSERT_FALSE(l.isEmpty());
            EXPECT_EQ(l.fieldByName("CODIGO_PRODUTO").asInteger(), 91001);
            // Seven bags at 25 kg make 175, the item's quantity, so the close below is accepted.
            // The stored lot keeps 7, in the product's own unit.
            l.edit();
            l.fieldByName("QUANTIDADE").setAsFloat(7);
            // In one case the lot is posted here and the label can be checked at once. In the
            // other it stays in edit, and the close has to write it before comparing the totals.
            if (!c.gravaAoFechar) {
                l.post();
                EXPECT_EQ(f.lblTotalLote->text(), QStringLiteral("Total do Lote: 175,00 KG"));
            }
            f.B_SairClick(nullptr);
            EXPECT_FALSE(f.isVisible());
        });
        // Both ways must end with the same row. The null validity shows that closing did not ask
        // for one on a lot typed in adding mode.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE FROM ZELTA_MAT.LOTE_VALIDADE "
                                                "WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))),
                  QStringLiteral("91001|7|NULL"));
    }
}

// Unlike a lot being added, a lot being changed is checked field by field when it is posted. The
// test then goes on to the close, to a note from another unit and to a closed note.
TEST_F(ItemChecagens, ChangingALotChecksItAndWritesIt) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    lote(5001, 100);
    lote(5003, 75);
    // The validity is read as days from today, so the expected text does not depend on the date of
    // the run. Lot 5001 starts as 100|180|F5001, the values given by lote.
    const QString gravado = QStringLiteral("SELECT QUANTIDADE, DATA_VALIDADE - TRUNC(SYSDATE), NUMERO_LOTE_FABRICA "
                                           "FROM ZELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 5001");
    // The cases run in one window on the same lot, so order counts: the first four must leave it
    // as it was, the fifth writes 200 days and NC-9, and the sixth starts from there. The sixth
    // types 120, which is under 175 by itself; with the 75 of lot 5003 it makes 195, and the sum
    // is what is refused.
    const struct {
        const char* nome;
        double quantidade;
        QVariant validade;   // days from today
        const char* numero;
        const char* erro;    // nullptr: written
        const char* depois;  // the stored lot afterwards
    } casos[] = {
        {"quantity 0", 0, 200, "NC-9", "Quantidade do Lote não pode ser zero! ", "100|180|F5001"},
        {"no validity", 100, QVariant(), "NC-9", "Data de Validade não pode ser nula! ", "100|180|F5001"},
        {"no maker's number", 100, 200, "", "Número do Lote não pode ser nulo! ", "100|180|F5001"},
        {"valid until today only", 100, 0, "NC-9", "Data de Validade tem que ser maior que a Data Atual !", "100|180|F5001"},
        {"a good lot", 100, 200, "NC-9", nullptr, "100|200|NC-9"},
        {"more than the item holds: written, then told", 120, 200, "NC-9",
         "Quantidade do Lote não pode ser maior que a Quantidade da Nota !", "120|200|NC-9"},
    };
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            ASSERT_TRUE(f.Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), 5001));
            f.b_modifica_lote->click();
            EXPECT_FALSE(f.DBGridLote->readOnly());
            db::Query& l = f.Q_LoteValidade;
            l.fieldByName("QUANTIDADE").setAsFloat(c.quantidade);
            // Null stays null, and a number becomes that day at midnight. Zero days gives today,
            // which is refused because the validity has to be later than the current date.
            l.fieldByName("DATA_VALIDADE")
                .setValue(c.validade.isNull() ? QVariant() : QVariant(QDateTime(QDate::currentDate().addDays(c.validade.toInt()), QTime())));
            l.fieldByName("NUMERO_LOTE_FABRICA").setAsString(QString::fromUtf8(c.numero));
            if (c.erro) {
                dialogs.expect(QString::fromUtf8(c.erro), ui::mrOk);
                // The message is shown first and Abort then leaves post. In the sixth case it
                // comes after the row was written, so an exception here does not mean that nothing
                // was stored.
                EXPECT_THROW(l.post(), Abort);
            } else {
                l.post();
            }
            dialogs.verify();
            // A refused lot stays in edit and has to be cancelled, or its values would be carried
            // into the next case. A lot that was written is no longer in edit, hence the test of
            // the state.
            if (l.state() == db::State::Edit) l.cancel();
            EXPECT_EQ(render(db.rows(gravado)), QString::fromLatin1(c.depois));
        }
        // Back to what the item holds, so it may leave.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 100 WHERE ID_LOTE_VALIDADE = 5001"));
        // The quantity was put back by SQL, so the window's list still holds 120 until the lots
        // are read again.
        f.AbreLotes(false);
        // A lot left half-typed is checked when the window closes, and keeps it open.
        ASSERT_TRUE(f.Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), 5001));
        f.b_modifica_lote->click();
        f.Q_LoteValidade.fieldByName("QUANTIDADE").setAsFloat(0);
        dialogs.expect(QStringLiteral("Quantidade do Lote não pode ser zero! "), ui::mrOk);
        // The close first posts the pending lot, and the zero quantity stops it there, before the
        // totals are compared or the item is asked about.
        f.B_SairClick(nullptr);
        EXPECT_TRUE(f.isVisible());
        dialogs.verify();
        // Without the cancel, the next close would meet the same zero and be stopped again. Once
        // it is dropped the stored lots count, 100 + 75 = 175, and the item may leave.
        f.Q_LoteValidade.cancel();
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
    });
    // A note received from another unit changes the validity alone.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Adding and deleting are closed off on such a note and the quantity is locked, while the
    // change button still works so that the validity can be corrected.
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        EXPECT_FALSE(f.b_adiciona_lote->isEnabled());
        EXPECT_FALSE(f.b_exclui_lote->isEnabled());
        ASSERT_TRUE(f.Q_LoteValidade.locate(QStringLiteral("ID_LOTE_VALIDADE"), 5001));
        f.b_modifica_lote->click();
        db::Query& l = f.Q_LoteValidade;
        EXPECT_TRUE(l.fieldByName("QUANTIDADE").readOnly());
        EXPECT_FALSE(l.fieldByName("DATA_VALIDADE").readOnly());
        l.fieldByName("DATA_VALIDADE").setValue(QDateTime(QDate::currentDate().addDays(300), QTime()));
        l.post();
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        f.B_SairClick(nullptr);
    });
    // Only the days moved, from 200 to 300. The quantity and the maker's number are those saved in
    // the first window.
    EXPECT_EQ(render(db.rows(gravado)), QStringLiteral("100|300|NC-9"));
    // A closed note shows its lots and changes none.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'M', SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // ORIGEM is set back to M, so the disabled buttons come from the closed state alone. The page
    // stays visible here, unlike on the cancelled note or the transfer above.
    altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        EXPECT_TRUE(f.TabLoteValidade->tabVisible());
        for (QWidget* b : {f.b_adiciona_lote, f.b_modifica_lote, f.b_exclui_lote})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        f.B_SairClick(nullptr);
    });
}

TEST_F(ItemChecagens, BoxesAreCountedOnlyWhereTheCategoryCountsThemAndStayOpenOnAnImportedNote) {
    // Two settings are crossed: the category decides whether the box count is shown, and the
    // imported note decides whether the quantity can be typed. The box count must never be
    // read-only, in either kind of note.
    const struct {
        const char* nome;
        int caixas, importada;
        bool visivel, quantidadeLivre;
    } casos[] = {
        {"category without boxes", 0, 0, false, true},
        {"category counting boxes", 1, 0, true, true},
        {"imported note: the boxes stay editable, the quantity does not", 1, 1, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = :C WHERE CODIGO_CATEGORIA = 1101"),
                params({{"C", c.caixas}}));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = :I WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"),
                params({{"I", c.importada}}));
        altera([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
            // isVisibleTo asks whether the field would show once its window does, so the answer
            // does not depend on the window being on screen at that moment.
            EXPECT_EQ(f.edtQuantidadeCaixa->isVisibleTo(&f), c.visivel);
            EXPECT_EQ(f.lblQuantidadeCaixa->isVisibleTo(&f), c.visivel);
            EXPECT_FALSE(f.edtQuantidadeCaixa->isReadOnly());
            EXPECT_EQ(f.DBEdit13->isReadOnly(), !c.quantidadeLivre);
            // Where the boxes show, a count is typed and saved with the item. Where they do not,
            // nothing has been changed and the window must leave without a question.
            if (c.visivel) {
                digita(f, f.edtQuantidadeCaixa, 7);
                f.B_Grava->click();
            } else {
                f.B_SairClick(nullptr);
            }
            EXPECT_FALSE(f.isVisible());
        });
        if (c.visivel) {
            EXPECT_EQ(itemGravado("QUANTIDADE_CAIXA"), QStringLiteral("7"));
        }
    }
}

// The detail window's vInformarQtdeAuxMovEstoque decides whether the stock quantity is typed or
// worked out, and with it what becomes of the box count.
TEST_F(ItemChecagens, TheStockQuantityIsTypedWhereTheCategorySaysSo) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CAIXA = 7 WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    for (const int digitada : {0, 1}) {
        SCOPED_TRACE(digitada);
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Set before the click that opens the item window, which takes its mode from it. That
            // is why the test calls detalhe itself: altera hands over the detail window only once
            // the item window is already open.
            d.vInformarQtdeAuxMovEstoque = digitada;
            runner.expectForm<Item>([&](Item& f) {
                db::Query& it = d.Q_Item_Entrada;
                EXPECT_EQ(f.edtQuantidadeEstoque->isReadOnly(), digitada == 0);
                EXPECT_EQ(f.vCalculaQtdeEstoque, digitada == 0);
                EXPECT_EQ(f.edtQuantidadeCaixa->isVisibleTo(&f), digitada == 0);
                // The row holds 7 boxes in both passes. When the stock quantity is typed, the box
                // field is hidden and its value emptied in the edited item; the answer No below
                // keeps that from being stored.
                EXPECT_EQ(it.fieldByName("QUANTIDADE_CAIXA").isNull(), digitada == 1);
                // A purchase quantity of 180 kg: the stock quantity follows it only when not typed.
                digita(f, f.edtQuantidadeEstoque, 160);
                // The purchase quantity comes second on purpose, so that it has the chance to
                // overwrite the 160. In calculated mode the stock quantity becomes 180, in typed
                // mode it stays at 160.
                digita(f, f.DBEdit13, 180);
                EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE_UND").asFloat(), digitada == 1 ? 160.0 : 180.0);
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                f.B_SairClick(nullptr);
            });
            d.b_modifica_item->click();
        });
        dialogs.verify();
    }
}

TEST_F(ItemChecagens, TheWarehouseMustBeTheCompanysAndStockTheMaterial) {
    // Warehouse 1191 gets an inactive stock record and 1193 an active one, so 1193 can be refused
    // only for belonging to another company. Warehouse 1192 is left without a record.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1191, '0')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1193, '1')"));
    const struct {
        const char* nome;
        QVariant almoxarifado;
        const char* erro;   // nullptr: accepted, with the name shown
        const char* nomeAlmoxarifado;
    } casos[] = {
        {"stocked in the company", 1190, nullptr, "INSUMOS"},
        {"stock record deactivated",
         1191,
         "Operação não permitida! Almoxarifado 1191 desativado para o Material 11001! Verifique o cadastro de Materiais!", ""},
        {"no stock record", 1192,
         "ATENÇÃO: O almoxarifado 1192 não pertence a empresa 10, ou não pertence ao material 11001! Por favor, verifique! ", ""},
        {"another company's", 1193,
         "ATENÇÃO: O almoxarifado 1193 não pertence a empresa 10, ou não pertence ao material 11001! Por favor, verifique! ", ""},
        {"emptied", QVariant(), nullptr, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            adiciona(d, [&](Item& f) {
                db::Query& it = d.Q_Item_Entrada;
                digita(f, f.DBEdit1, 11001);
                // Typing the material already brings warehouse 1190. Each case then replaces a
                // value known to be good, so the result comes from the replacement alone.
                ASSERT_EQ(it.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 1190);
                it.fieldByName("CODIGO_ALMOXARIFADO").setValue(c.almoxarifado);
                if (c.erro) {
                    dialogs.expect(QString::fromUtf8(c.erro), ui::mrOk);
                    // The exit handler shows the message and then throws Abort, which in use keeps
                    // the clerk in the field. It is called directly here, so the test has to catch
                    // the exception.
                    EXPECT_THROW(f.DBEdit11Exit(f.DBEdit11), Abort);
                    // A valid warehouse is put back and checked again, so that the window can be
                    // left without a second refusal.
                    it.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1190);
                    f.DBEdit11Exit(f.DBEdit11);
                } else {
                    // An emptied warehouse is accepted as well, and its name must be cleared with
                    // it, so that the name of 1190 does not stay beside an empty code.
                    f.DBEdit11Exit(f.DBEdit11);
                    EXPECT_EQ(it.fieldByName("NOME_ALMOXARIFADO").asString(), QString::fromUtf8(c.nomeAlmoxarifado));
                }
                dialogs.verify();
                // Queued after verify, because the question comes only when the window is closed,
                // once this action has returned. Queued earlier, it would count as a message that
                // never came.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            });
        });
        dialogs.verify();
    }
}

// Here 1192 has an active stock record, unlike in the test above. Of the four warehouses, 1191
// falls out as inactive and 1193 as another company's, which leaves 1190 and 1192.
TEST_F(ItemChecagens, TheWarehouseSearchListsOnlyTheCompanysWarehousesStockingTheMaterial) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1191, '0')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1192, '1')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (11001, 1193, '1')"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            digita(f, f.DBEdit1, 11001);
            QList<int> listados;
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                for (p.Query.first(); !p.Query.eof(); p.Query.next())
                    listados << p.Query.fieldByName("Código").asInteger();
                // The listing loop ends past the last row, so the cursor goes back to the start
                // and walks to 1192. Picking 1192 and not 1190 matters, since 1190 is what the
                // material had already filled in.
                p.Query.first();
                while (p.Query.fieldByName("Código").asInteger() != 1192) p.Query.next();
                click(dlg, QStringLiteral("B_OK"));
            });
            f.b_almoxarifado->click();
            std::sort(listados.begin(), listados.end());
            EXPECT_EQ(listados, (QList<int>{1190, 1192}));
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("CODIGO_ALMOXARIFADO").asInteger(), 1192);
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("NOME_ALMOXARIFADO").asString(), QStringLiteral("EXPEDICAO"));
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

// Typing the material copies its tax data into the new item; the test reads the fields from the
// query and leaves without saving.
TEST_F(ItemChecagens, TheMaterialBringsItsNcmDigitsAndIpiInTheIcmsBase) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) "
                           "VALUES (9101, '2501.00.19', 'Sal grosso')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 9101, DESTACA_IPI_BASE_CALCULO_ICMS = 1 "
                           "WHERE CODIGO_MATERIAL = 11001"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            digita(f, f.DBEdit1, 11001);
            db::Query& it = d.Q_Item_Entrada;
            EXPECT_EQ(it.fieldByName("CODIGO_NCM").asString(), QStringLiteral("2501.00.19"));
            // The same code is held in two forms: CODIGO_NCM keeps the dots of 2501.00.19, while
            // NCM holds only the digits, 25010019.
            EXPECT_EQ(it.fieldByName("NCM").asString(), QStringLiteral("25010019"));
            EXPECT_EQ(it.fieldByName("ID_CLASSIFICACAO_FISCAL").asInteger(), 9101);
            EXPECT_EQ(it.fieldByName("DESTACA_IPI_BASE_CALCULO_ICMS").asInteger(), 1);
            // The IVA layout is not this company's: the CFOP stays free.
            EXPECT_TRUE(it.fieldByName("IVA_INCISO").isNull());
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

TEST_F(ItemChecagens, AnIvaCompanyTakesTheMaterialsIvaParametersOrIsToldTheyAreMissing) {
    // The country code in the general settings is what turns the IVA page on. The test above
    // leaves it as it was and finds IVA_INCISO null.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '10', IVA_INCISO = 'A', IVA_CAIXA = '22', "
                           "IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 11001"));
    // Material 11002 lacks IVA_CAIXA alone. One missing parameter is enough for the whole set to
    // be left out of the item.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '10', IVA_INCISO = 'A', "
                           "IVA_CAIXA = NULL, IVA_ALIQUOTA = 5 WHERE CODIGO_MATERIAL = 11002"));
    detalhe(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            EXPECT_TRUE(f.tsIVA->tabVisible());
            digita(f, f.DBEdit1, 11001);
            // Some parameters land in fields with other names: IVA_CODIGO_CFOP goes to
            // CODIGO_NATUREZA_OPERACAO, IVA_RUBRO to CODIGO_SITUACAO_TRIBUTARIA and IVA_ALIQUOTA
            // to ICMS. The text 1102|10|A|22|10 follows that order, with the rate last.
            EXPECT_EQ(render({{it.fieldByName("CODIGO_NATUREZA_OPERACAO").value(),
                               it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value(),
                               it.fieldByName("IVA_INCISO").value(), it.fieldByName("IVA_CAIXA").value(),
                               it.fieldByName("ICMS").value()}}),
                      QStringLiteral("1102|10|A|22|10"));
            // The values come from the material, so the clerk may not change them on the item. The
            // casts give the list a single type, as the widgets are of different classes.
            for (QWidget* w : {static_cast<QWidget*>(f.edtCFOP), static_cast<QWidget*>(f.b_cfop), static_cast<QWidget*>(f.edtRubro),
                               static_cast<QWidget*>(f.edtInciso), static_cast<QWidget*>(f.edtCasilla),
                               static_cast<QWidget*>(f.edtAliquotaIVA)})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
        // A material with a parameter missing: told so, and the item goes on without IVA values.
        adiciona(d, [&](Item& f) {
            db::Query& it = d.Q_Item_Entrada;
            // The message names the material by NOME, or by DESCRICAO where NOME is null. The same
            // rule is applied here so that the expected text does not rest on the demo data.
            const QString nome = db.value(QStringLiteral("SELECT NVL(NOME, DESCRICAO) FROM ZELTA_MAT.MATERIAL "
                                                         "WHERE CODIGO_MATERIAL = 11002"))
                                     .toString();
            dialogs.expect(QStringLiteral("ATENÇÃO! \rO Produto informado 11002 - ") + nome +
                               QStringLiteral("\r não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!"),
                           ui::mrOk);
            // The code is set and the exit handler called directly, so the message comes up inside
            // that one call and can be verified right after it.
            it.fieldByName("CODIGO_MATERIAL").setAsInteger(11002);
            f.DBEdit1Exit(f.DBEdit1);
            dialogs.verify();
            EXPECT_EQ(it.fieldByName("CODIGO_MATERIAL").asInteger(), 11002);
            // The missing parameter is only told, not refused: no Abort is thrown, the material
            // stays, the IVA fields remain null and the rest of the lookup still fills in the
            // warehouse.
            EXPECT_TRUE(it.fieldByName("IVA_INCISO").isNull());
            EXPECT_FALSE(it.fieldByName("CODIGO_ALMOXARIFADO").isNull());   // the lookup went on
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        });
    });
}

} // namespace
} // namespace zelta::test
