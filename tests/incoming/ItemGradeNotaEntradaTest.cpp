// The items grid of the detail window: the chain after an item's post (the
// row saved, the note's totals, the automatic taxation rebuilt, the clerk's
// rows kept), the questions before items are deleted, the item search and
// the purchase-order history button.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/ExclusaoNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "platform/db/Transaction.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

namespace zelta::test {
namespace {

// The SQL literals below spell this number out again, and item 1100011 belongs to this note, so
// changing it here alone would leave the inserted rows and the checks pointing at another note.
constexpr int kNota = 110001;

// Fixture for the grid tests: it completes the items of notes 110001 and 110002 so that a post has
// what it needs, and drives a post by calling the window's handlers by hand. The tests then
// compare two views, the datasets held by the open window and the rows on file read by SQL,
// because an edit can be in the first without having reached the second.
class ItemGradeNotaEntrada : public ItemNotaEntrada {
protected:
    // Reads the value from the database, not from the window's dataset, so it shows what has
    // really been saved. A NULL result comes back as 0.
    int conta(const QString& sql) { return db.value(sql).toInt(); }
    // The company's country makes the note's: abroad, the Brazilian entry-tax
    // checks (their own suite's) stay out of the way.
    static void deFora() {
        // A note already being edited or inserted is left in that state; only one in Browse has to
        // be put in edit before a field can be written. The change is not posted here.
        db::Query& n = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName(QStringLiteral("CODIGO_PAIS")).setAsInteger(249);
    }
    // The base SetUp has to come first, because the UPDATE at the end only reaches item rows that
    // already exist. Items a test inserts later do not get these values.
    void SetUp() override {
        ItemNotaEntrada::SetUp();
        // The NOT EXISTS guard makes the insert do nothing when code '000' is already there, so it
        // neither duplicates the row nor depends on what the base loaded.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT '000', "
                               "'TRIBUTADA INTEGRALMENTE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
                               "CODIGO_SITUACAO_TRIBUTARIA = '000')"));
        // Conversion is one to one: converted and unit quantities equal the item's quantity, and
        // the item values repeat those already on the row. A filled VALOR_UNITARIO_ITEM matters
        // most, since a post with zero there is not saved.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = QUANTIDADE, QUANTIDADE_UND = QUANTIDADE, "
                               "VALOR_UNITARIO_ITEM = VALOR_UNITARIO, VALOR_MERCADORIA = VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO = 1101, "
                               "CODIGO_SITUACAO_TRIBUTARIA = '000', SITUACAO_TRIBUTARIA_PIS = '50', UTILIZACAO = 'C', "
                               "CODIGO_ALMOXARIFADO = 1190 WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 110001 AND 110002"));
    }
    // Writes the picture to an artifacts folder beside the test executable. mkpath also succeeds
    // when the folder already exists. Nothing compares the image; it is there to be looked at.
    static void guardaImagem(QWidget& janela, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        janela.grab().save(pasta + QLatin1Char('/') + nome);
    }
    // Runs one item through the whole post: find it, edit it, let the caller change fields, then
    // post between the two handlers. The ASSERT needs a void function and, when it fails, leaves
    // only this helper, not the test that called it.
    static void posta(TF_Nota_Entrada_Detalhe_Novo& d, int item, const std::function<void(db::Query&)>& muda) {
        db::Query& it = d.Q_Item_Entrada;
        deFora();
        ASSERT_TRUE(it.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item));
        it.edit();
        muda(it);
        // Called after the caller's changes and before post(), so the handler sees the new values
        // while the row is still being edited. The AfterPost handler below carries the chain the
        // tests check: saving, totals and taxation.
        d.Q_Item_EntradaBeforePost();
        it.post();
        d.Q_Item_EntradaAfterPost();
    }
};

// Two tax rows of the same note and tax type differ in ORIGEM, 'M' for the typed one and 'A' for
// the automatic one, so the checks show that the rebuild goes by origin alone.
TEST_F(ItemGradeNotaEntrada, APostSavesTheItemRebuildsTheAutomaticTaxationAndKeepsTypedRows) {
    // The amounts are consistent with their rates: 7% of 111.11 is 7.78 here, and 12% of 222.22 is
    // 26.67 in the next row.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM, OBSERVACOES) VALUES "
                           "(990001, 110001, 1, 111.11, 7, 7.78, 'M', 'DIGITADA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM, OBSERVACOES) VALUES "
                           "(990002, 110001, 1, 222.22, 12, 26.67, 'A', 'ANTIGA')"));
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        posta(d, 1100011, [](db::Query& it) {
            it.fieldByName(QStringLiteral("VALOR_FRETE")).setAsDecimal(core::Decimal::parse(QStringLiteral("37.43")));
        });
        dialogs.verify();
        // The row is on file at once, and the note's totals follow the items.
        EXPECT_EQ(db.value(QStringLiteral("SELECT VALOR_FRETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"))
                      .toString(),
                  QStringLiteral("37.43"));
        // Read from the note's open dataset, not from the table. The total equals the 37.43 given
        // to this one item, so the other items of the note must add no freight.
        EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.fieldByName(QStringLiteral("FRETE")).asDecimal(), core::Decimal::fromVariant(QStringLiteral("37.43")));
        EXPECT_EQ(F_Nota_Entrada_Novo->Q_Nota_Entrada.fieldByName(QStringLiteral("SUBSTITUICAO_ICMS")).asDecimal(),
                  core::Decimal());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 990001")),
                  1);
        // The old row is looked up by its key. Its absence, together with some 'A' row being found
        // below, proves the automatic rows were deleted and made anew rather than left alone.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 990002")),
                  0);
        // Only the presence of new rows is checked, not how many, so the test does not depend on
        // which taxes the item generates.
        EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001 AND "
                                       "ORIGEM = 'A'")),
                  0);
    });
}

// The reverse of the test above: with a zero unit value the chain after the post has to stop
// before both the save and the rebuild.
TEST_F(ItemGradeNotaEntrada, AnItemWithoutUnitValueIsNeitherSavedNorTaxed) {
    // This automatic row is a marker. A rebuild would delete it, as the previous test shows, so
    // finding it afterwards means no rebuild ran.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ORIGEM) VALUES (990002, 110001, 1, 222.22, 'A')"));
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        posta(d, 1100011, [](db::Query& it) {
            it.fieldByName(QStringLiteral("VALOR_UNITARIO_ITEM")).setAsDecimal(0);
            // The freight is the probe for the save: had the row been written, 37.43 would be on
            // file.
            it.fieldByName(QStringLiteral("VALOR_FRETE")).setAsDecimal(core::Decimal::parse(QStringLiteral("37.43")));
        });
        // NVL makes a freight that was never filled in count as 0, so the check holds for NULL and
        // for zero alike.
        EXPECT_EQ(db.value(QStringLiteral("SELECT NVL(VALOR_FRETE, 0) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = "
                                          "1100011"))
                      .toInt(),
                  0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 990002")),
                  1);
        // The post left the change pending in the dataset. It is dropped here so that the window
        // does not close with an unsaved item.
        d.Q_Item_Entrada.cancelUpdates();
        dialogs.verify();
    });
}

// The same item is tried with three sets of answers. A No to either question must leave the item,
// its lot and the adjustment all on file; only Yes to both removes the three.
TEST_F(ItemGradeNotaEntrada, DeletingAnItemWithPrintedLabelsOrAReceptionAdjustmentAsksFirst) {
    // The lot hangs on the item's own key, while the adjustment below is tied to the note and the
    // material, so the two questions are reached by different routes.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE, "
                           "ETIQUETA_IMPRESSA) VALUES (880001, 1100011, 'L2611-07', 175, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
                           "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (870001, 11001, 110001, -2.375)"));
    // The texts are matched as written, including the missing spaces after the exclamation marks
    // here and the one present in the adjustment's text. A change of wording in the window has to
    // be repeated here.
    const QString etiquetas = QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as "
                                             "etiquetas deverão ser substituídas!Deseja continuar?");
    const QString ajuste = QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será "
                                          "excluído também. Deseja Continuar?");
    const QString confirma = QStringLiteral("Deseja excluir todos os registros selecionados?");
    const auto itemNoArquivo = [&] {
        return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1100011"));
    };
    // The case that deletes must stay last, because the two refusals need the rows it removes.
    // Zero can mean "not asked" because it differs from both mrYes and mrNo.
    const struct {
        const char* nome;
        int respostaEtiquetas, respostaAjuste; // 0: not asked
        bool exclui;
    } casos[] = {{"No to the labels", ui::mrNo, 0, false},
                 {"No to the adjustment", ui::mrYes, ui::mrNo, false},
                 {"Yes to both", ui::mrYes, ui::mrYes, true}};
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            db::Query& it = d.Q_Item_Entrada;
            ASSERT_TRUE(it.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 1100011));
            it.edit();
            // Ticking is an ordinary edit of the SELECIONADO field, and posting it is what turns
            // vSelecao on, as checked next.
            it.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
            it.post();
            EXPECT_TRUE(d.vSelecao);
            // Answers are queued before the click because the questions come up during it, in this
            // order: the general confirmation, the labels, then the adjustment. A No to the labels
            // ends the chain, so the adjustment's answer is then not queued.
            dialogs.expect(confirma, ui::mrYes);
            dialogs.expect(etiquetas, c.respostaEtiquetas);
            if (c.respostaAjuste) dialogs.expect(ajuste, c.respostaAjuste);
            d.b_exclui_item->click();
            dialogs.verify();
            // The selection flag is cleared whatever was answered, even when nothing was deleted.
            EXPECT_FALSE(d.vSelecao);
            EXPECT_EQ(itemNoArquivo(), c.exclui ? 0 : 1);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE "
                                           "ID_CONTA_CORRENTE_ESTOQUE_AJUSTE = 870001")),
                      c.exclui ? 0 : 1);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 880001")),
                      c.exclui ? 0 : 1);
            // After a refusal the item still exists, so pending changes are dropped and the rows
            // read again; the next case then starts from what is on file.
            if (!c.exclui) {
                it.cancelUpdates();
                it.close();
                it.open();
            }
        }
    });
}

// The reception adjustment belongs to the note and a material: with the
// material on two items, deleting one keeps it for the other; it goes with
// the last, whether deleted one click after the other, both at once or with
// the whole note, and its question is asked only then, once for the material.
// The adjustment of the note's other material stays.
TEST_F(ItemGradeNotaEntrada, TheReceptionAdjustmentGoesWithTheLastItemOfItsMaterial) {
    const QString confirma = QStringLiteral("Deseja excluir todos os registros selecionados?");
    const QString ajuste = QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será "
                                          "excluído também. Deseja Continuar?");
    // Adjustment 870001 is for material 11001 and 870002 for material 11002, the one placed on two
    // items.
    const auto ajusteDe = [&](int id) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE "
                                    "ID_CONTA_CORRENTE_ESTOQUE_AJUSTE = %1")
                         .arg(id));
    };
    // Deletes before inserting so it can run ahead of each case, whatever the one before left
    // behind: after "one of the two", for instance, 1100013 is still there. Quantities of 7.375
    // and 12.625 at 13.47 give the totals 99.34 and 170.06.
    const auto prepara = [&] {
        for (const char* sql : {
                 "DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA IN (1100012, 1100013)",
                 "DELETE FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
                 "VALOR_UNITARIO, VALOR_TOTAL) VALUES (1100012, 110001, 11002, 7.375, 13.47, 99.34)",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
                 "VALOR_UNITARIO, VALOR_TOTAL) VALUES (1100013, 110001, 11002, 12.625, 13.47, 170.06)",
                 "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
                 "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, OPERACAO) VALUES (870001, 11001, 110001, -2.375, 'S')",
                 "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUSTE, CODIGO_MATERIAL, "
                 "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, OPERACAO) VALUES (870002, 11002, 110001, 1.875, 'E')",
             })
            db.exec(QString::fromUtf8(sql));
    };
    // One press of the delete button, with the items ticked for it and what is expected
    // afterwards.
    struct Clique {
        QList<int> itens;
        bool pergunta;    // the adjustment question asked, once for the material
        int ajusteDepois; // rows of 870002 after the click
    };
    // In "one, then the other", deleting 1100013 leaves 1100012 holding material 11002, so there
    // is no question and the row stays at 1. Deleting 1100012 then removes the last holder: the
    // question appears and the count drops to 0.
    const struct {
        const char* nome;
        QList<Clique> cliques;
    } casos[] = {
        {"one of the two", {{{1100012}, false, 1}}},
        {"one, then the other", {{{1100013}, false, 1}, {{1100012}, true, 0}}},
        {"both at once", {{{1100012, 1100013}, true, 0}}},
    };
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& it = d.Q_Item_Entrada;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            prepara();
            // prepara() changed the table behind the dataset's back, so it must be reopened before
            // the new items can be located.
            it.close();
            it.open();
            for (const Clique& clique : c.cliques) {
                // All the click's items are ticked before the button is pressed once, which is
                // what makes "both at once" a single deletion.
                for (int item : clique.itens) {
                    ASSERT_TRUE(it.locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item)) << item;
                    it.edit();
                    it.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                    it.post();
                }
                dialogs.expect(confirma, ui::mrYes);
                if (clique.pergunta) dialogs.expect(ajuste, ui::mrYes);
                // The same text may have been shown by earlier clicks. Taking the count beforehand
                // leaves only this click's questions in the difference, so one question for two
                // items gives 1, not 2.
                const qsizetype antes = dialogs.shownTexts().count(ajuste);
                d.b_exclui_item->click();
                dialogs.verify();
                EXPECT_EQ(dialogs.shownTexts().count(ajuste) - antes, clique.pergunta ? 1 : 0);
                for (int item : clique.itens)
                    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = %1")
                                        .arg(item)),
                              0)
                        << item;
                EXPECT_EQ(ajusteDe(870002), clique.ajusteDepois);
                // No case ticks an item of material 11001, so its adjustment must survive every
                // click.
                EXPECT_EQ(ajusteDe(870001), 1);
            }
        }
        // The whole note's deletion takes every adjustment, the material on two items or one.
        prepara();
        // The deletion runs inside a transaction on the dataset's own database, and the count
        // below goes through the same database name while that transaction is still open, so it
        // can see the rows gone.
        db::Transaction transacao(it.database());
        entrada::ExcluiDependentesNota(it.databaseName(), kNota);
        // Counted by note rather than by key, so both 870001 and 870002 have to be gone.
        EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE "
                                                   "SEQUENCIAL_NOTA_ENTRADA = 110001"),
                                    {}, 0, it.databaseName())
                      .toInt(),
                  0);
    });
}

// Expected rows and texts are taken from the grid itself, so the test follows the fixture's data.
// It relies on the last item's code and first four letters not matching an earlier row, where the
// search would stop first.
TEST_F(ItemGradeNotaEntrada, SearchByCodeOrByTheNamesFirstLetters) {
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& it = d.Q_Item_Entrada;
        // With a single item the first and last rows would be the same, and a search that never
        // moved the cursor would pass.
        ASSERT_GE(it.recordCount(), 2);
        it.first();
        const QVariant primeiro = it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value();
        it.last();
        const QString codigoUltimo = it.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asString();
        const QString nomeUltimo = it.fieldByName(QStringLiteral("NOME_MATERIAL")).asString();
        const QVariant ultimo = it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value();
        // Field 0 searches by code and field 1 by name. Text that cannot be a code is wiped from
        // the edit, while a name without a match stays there; in both cases the cursor remains on
        // the first row.
        const struct {
            const char* nome;
            int campo;
            QString texto;
            QVariant esperado; // the row the cursor lands on
            QString restante;  // what stays in the search edit
        } casos[] = {
            {"code", 0, codigoUltimo, ultimo, codigoUltimo},
            {"code not a number clears the text", 0, QStringLiteral("SAL"), primeiro, QString()},
            {"name's first letters, any case", 1, nomeUltimo.left(4).toLower(), ultimo, nomeUltimo.left(4).toLower()},
            {"no match stays", 1, QStringLiteral("zzz"), primeiro, QStringLiteral("zzz")},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            // Starting each case from the first row means that ending on the last one can only
            // come from the search.
            it.first();
            d.cbCampoPesq->setCurrentIndex(c.campo);
            // The handler is called by hand after the index is set, and has to empty the edit, so
            // text from the previous case does not carry over.
            d.cbCampoPesqClick();
            EXPECT_TRUE(d.edtPesq->text().isEmpty());
            // The search has to react to the text alone, with no key or button. QLineEdit::setText
            // emits textChanged but not textEdited.
            d.edtPesq->setText(c.texto);
            EXPECT_EQ(it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).value().toLongLong(), c.esperado.toLongLong());
            EXPECT_EQ(d.edtPesq->text(), c.restante);
        }
        // Leaves a name search that finds the last item on screen, so the picture shows the grid
        // with a search in use.
        d.cbCampoPesq->setCurrentIndex(1);
        d.edtPesq->setText(nomeUltimo.left(3));
        guardaImagem(d, QStringLiteral("incoming-items-grid-search.png"));
    });
}

// Items are ticked only while no item row is being edited.
TEST_F(ItemGradeNotaEntrada, TheTickColumnIsClosedWhileAnItemIsEdited) {
    // The column's read-only flag has to follow the dataset's state both ways: closed by edit(),
    // open again after cancel(). It governs the grid column; the deletion tests above write
    // SELECIONADO straight to the dataset instead.
    detalhe(110002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::GridColumn* tique = d.grd_ItensEntrada->columnByField(QStringLiteral("SELECIONADO"));
        // Stops here if the grid has no such column, since the lines below use the pointer.
        ASSERT_TRUE(tique);
        EXPECT_FALSE(tique->readOnly());
        d.Q_Item_Entrada.edit();
        EXPECT_TRUE(tique->readOnly());
        d.Q_Item_Entrada.cancel();
        EXPECT_FALSE(tique->readOnly());
    });
}

TEST_F(ItemGradeNotaEntrada, WithoutDeliveredOrdersThereIsNoOrderHistoryButton) {
    detalhe(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.ControlaBotaoHistoricoOC();
        // isVisibleTo tells whether the button would show if the window did. Plain isVisible is
        // also false while the window itself is hidden, which would let the check pass without the
        // button having been hidden.
        EXPECT_FALSE(d.b_Historico_OC->isVisibleTo(&d));
    });
}

} // namespace
} // namespace zelta::test
