// The storage remittance an item returns goods from: only the supplier's
// remittances on a storage category with an item of the material qualify;
// and the internal ICMS rate works the difference out only when it changes.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

// Each test that goes through modifica opens this note and edits this row of it, and the last
// checks of the first test read the same row back from the table.
constexpr int kNota = 110001;
constexpr int kItem = 1100011;

// SetUp lays out five outgoing notes of which one qualifies, and modifica opens the item with the
// remittance turned on. The tests end the edit themselves, by saving or by cancelling and closing.
class ItemRemessa : public ItemNotaEntrada {
protected:
    // Customer 7101 is tied to the supplier by the entity 11301, while 7102 has another entity.
    // Product 7190 is of the item's material 11001 and product 7191 of another, 11002. The notes
    // below combine these, so all of them have to be in place first.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
                 "VALUES (71, 'REMESSA PARA ARMAZÉM GERAL', 1)",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
                 "VALUES (72, 'VENDA', 0)",
                 // The salt works as a customer (its entity), and another customer.
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (7101, 'SALINAS PANTANAL', 11301)",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (7102, 'ARMAZÉNS DOURADOS', 71999)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
                 "VALUES (7190, 'SAL-25', 'SAL GROSSO 25 KG', 11001)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
                 "VALUES (7191, 'BAND-01', 'BANDEJA', 11002)",
             })
            db.exec(QString::fromUtf8(sql));
        // Issued notes: the qualifying one, another customer's, one without the salt, one of a sale.
        const struct {
            // Notes 5002 to 5005 each differ from 5001 in just one respect beyond their numbers:
            // the customer, the product, the category and the situation, in that order. A refusal
            // can thus be put down to a single condition, which a new note here should keep to.
            int id, numero, categoria, cliente, produto;
            const char* situacao;
        } notas[] = {{5001, 3107, 71, 7101, 7190, "I"},
                     {5002, 3108, 71, 7102, 7190, "I"},
                     {5003, 3109, 71, 7101, 7191, "I"},
                     {5004, 3110, 72, 7101, 7190, "I"},
                     {5005, 3111, 71, 7101, 7190, "C"}};
        for (const auto& n : notas) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                                   "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (%1, 10, %2, '%3', %4, %5, "
                                   "TRUNC(SYSDATE) - 20)")
                        .arg(n.id)
                        .arg(n.numero)
                        .arg(QString::fromLatin1(n.situacao))
                        .arg(n.categoria)
                        .arg(n.cliente));
            // The line takes the note's id as its own too: arg replaces both places of %1 at once,
            // and the product then goes to %2. This works as long as each note has a single line.
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                                   "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (%1, %1, %2, 175)")
                        .arg(n.id)
                        .arg(n.produto));
        }
    }
    // Unlike a helper that cleans up, this one leaves the form as acao leaves it, so acao has to
    // save, or cancel and close, before it returns.
    void modifica(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Set before the click, so that the item's form already opens with it, and put back to
            // 0 once the form is done.
            d.vRealizaApontamentoRetornoNotaRemessa = 1;
            ASSERT_TRUE(d.Q_Item_Entrada.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), kItem));
            runner.expectForm<Item>([&](Item& f) { acao(d, f); });
            d.b_modifica_item->click();
            d.vRealizaApontamentoRetornoNotaRemessa = 0;
        });
    }
};

TEST_F(ItemRemessa, OnlyTheSuppliersStorageRemittancesOfTheMaterialQualify) {
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        EXPECT_TRUE(f.edtNotaRemessa->isVisible());
        // Types a number as the clerk would: focus in, text and field set, focus out. The focus
        // has to be in the edit first, since leaving it is what sets off the lookup. An empty text
        // is stored as null and not as an empty string.
        const auto digitaRemessa = [&](const QString& texto) {
            f.edtNotaRemessa->setFocus();
            f.edtNotaRemessa->setText(texto);
            it.fieldByName("NOTA_REMESSA").setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
            f.setActiveControl(nullptr);
        };
        // In turn: another customer's note, one without the material, one of a sale, one in
        // situation C, and a number that no note has.
        for (const char* recusada : {"3108", "3109", "3110", "3111", "99999"}) {
            SCOPED_TRACE(recusada);
            // The valid note is put back on each turn, so the null checked below shows that the
            // refusal cleared it and not that it was already empty.
            it.fieldByName("SEQUENCIAL_NOTA_SAIDA").setAsInteger(5001);
            dialogs.expect(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."), ui::mrOk)
                .type(ui::mtInformation);
            digitaRemessa(QString::fromLatin1(recusada));
            dialogs.verify();
            EXPECT_TRUE(it.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull());
        }
        // Clearing the number clears the note, unasked.
        it.fieldByName("SEQUENCIAL_NOTA_SAIDA").setAsInteger(5001);
        // No dialog is expected here, so a message on clearing the number would be an unexpected
        // one.
        digitaRemessa(QString());
        EXPECT_TRUE(it.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull());
        // The note is null at this point, so the 5001 below was found from the number 3107 and
        // isn't left over from the lines above.
        digitaRemessa(QStringLiteral("3107"));
        EXPECT_EQ(it.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 5001);
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        // Taken before the save, while the form is still on screen with the accepted number.
        EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/incoming-item-remittance.png")));
        // The category asks for the remittance: with it the item is saved.
        f.B_Grava->click();
        EXPECT_FALSE(f.isVisible());
    });
    dialogs.verify();
    // Confirms that the key of the note, found from its number, reached the stored item and not
    // just the dataset.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                           .arg(kItem))
                  .toInt(),
              5001);
}

TEST_F(ItemRemessa, TheInternalRateWorksTheDifferenceOutOnlyWhenItChanges) {
    // Stored before the form opens, so that 17 is the rate the item comes with. The origin state's
    // rate of 12 is what gets subtracted from the internal one.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 2102, ALIQUOTA_ESTADO_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 17 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                .arg(kItem));
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // A difference the clerk typed stays while the internal rate does not change.
        it.fieldByName("DIFERENCIAL_ALIQUOTA").setAsInteger(3);
        f.edtAliquotaICMSInterno->setFocus();
        // The same 17 again. Were the difference worked out on every exit, the typed 3 would
        // become 17 less 12, that is 5.
        digita(f, f.edtAliquotaICMSInterno, 17);
        EXPECT_EQ(it.fieldByName("DIFERENCIAL_ALIQUOTA").asDecimal().toString(), QStringLiteral("3"));
        f.edtAliquotaICMSInterno->setFocus();
        digita(f, f.edtAliquotaICMSInterno, core::Decimal::parse(QStringLiteral("17.5")).toVariant());
        // 17.5 less 12. The changed rate replaces the 3 typed before.
        EXPECT_EQ(it.fieldByName("DIFERENCIAL_ALIQUOTA").asDecimal().toString(), QStringLiteral("5.5"));
        // modifica doesn't drop the edit, so it is cancelled here before the form closes.
        it.cancel();
        f.close();
    });
}

// The pages are changed through the page control itself, as a click on a tab would do, and the
// focus is read right after each change.
TEST_F(ItemRemessa, EachTaxPagePutsTheCursorOnItsFirstCode) {
    modifica([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // Pairs each page with the field that should get the cursor. The ICMS page comes last, so
        // it is the one the IVA check below starts from.
        const struct {
            ui::TabSheet* pagina;
            QWidget* campo;
        } casos[] = {{f.tsIPI, f.edtSituacaoIPI}, {f.tsPISCOFINS, f.edtSituacaoPIS}, {f.tsICMSST, f.edtAliquotaICMSST},
                     {f.tsISS, f.DBEdit58}, {f.tsICMS, f.edtSituacaoICMS}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.pagina->objectName().toStdString());
            f.pcTributacao->setCurrentIndex(f.pcTributacao->indexOf(c.pagina));
            // A disabled widget can't take the focus in Qt, so for such a field there is nothing
            // to check.
            if (c.campo->isEnabled()) {
                EXPECT_EQ(f.focusWidget(), c.campo);
            }
        }
        // The IVA page leaves the cursor where it was.
        QWidget* antes = f.focusWidget();
        // The tab may be hidden for this item, and then the page isn't visited. Where it is shown,
        // the widget remembered before the change must still have the focus after it.
        if (f.tsIVA->tabVisible()) {
            f.pcTributacao->setCurrentIndex(f.pcTributacao->indexOf(f.tsIVA));
            EXPECT_EQ(f.focusWidget(), antes);
        }
        // Nothing of this test is to be saved, so the edit is dropped before the form closes.
        d.Q_Item_Entrada.cancel();
        f.close();
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's return from the general warehouse opens on the remittance it answers.
TEST_F(ItemNotaEntradaDemo, TheWarehouseReturnShowsTheRemittanceItAnswers) {
    // Uses the demo's own data from the two scripts and not the notes seeded above, and edits item
    // 118001 of it.
    modificaItem(118001, {"24_itens_entrada.sql", "80_retorno_armazem_geral.sql"},
                 [&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
                     EXPECT_TRUE(f.edtNotaRemessa->isVisible());
                     // Nothing is typed in this test: the number has to be there as the form
                     // opens. 16002 is the note's number as the clerk sees it, while 18001 below
                     // is the key the item stores.
                     EXPECT_EQ(f.edtNotaRemessa->text(), QStringLiteral("16002"));
                     EXPECT_EQ(d.Q_Item_Entrada.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 18001);
                     d.Q_Item_Entrada.cancel();
                     f.close();
                 });
}

} // namespace
} // namespace zelta::test
