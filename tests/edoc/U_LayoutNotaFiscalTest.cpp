// The invoice layouts' list and record editor, and the designer the editor
// opens: new, alter and delete through the editor, the description check,
// the template saved only on the clerk's word, and a preview on a real note.
#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/U_LayoutNotaFiscalDetalhe.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace zelta::test {
namespace {

// A file that cannot be opened reads as empty text with no failure reported here, so a wrong path
// would show only later, through data the script should have brought.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Fields name their source as data set, dot, column, the same form the designer inserts on a
// double click. Tests compare this text whole, so the line breaks count, the last one included.
const QString kLayout = QStringLiteral(
    "report \"NF SERIE 2\"\n"
    "data RBpp_ItemNota\n"
    "band title 40\n"
    "field numero 0 0 100 12 RBpp_NotaFiscal.NUMERO_DOCUMENTO\n"
    "band detail 14\n"
    "field descricao 0 0 300 12 RBpp_ItemNota.DESCRICAO\n");

// Starts with the list open on two layouts, one with a template and one without. The editor hangs
// off the list and the designer off the editor, so each test goes in through the list's buttons or
// straight to the editor's data sets.
class LayoutNotaFiscal : public EdocTest {
protected:
    // The order matters: the script runs before the inserts, and both rows exist before the list
    // is created, so it opens with them already loaded.
    void SetUp() override {
        EdocTest::SetUp();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/nfse_tx2.sql")), QString(),
                              QStringLiteral("nfse_tx2.sql"));
        // The template is bound as a parameter, so its quotes and line breaks need no escaping
        // inside the SQL.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)"
                               " VALUES (1, 'NF SERIE 2', :L)"),
                params({{QStringLiteral("L"), kLayout}}));
        // LAYOUT stays null here. The retention test names this row as the receipt's layout.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (2, 'SEM MODELO')"));
        lista = std::make_unique<TF_LayoutNotaFiscal>(nullptr);
        test::showActive(*lista);
    }
    void TearDown() override {
        // The list goes first, while the database its data sets work on is still up; the base
        // tear-down follows.
        lista.reset();
        EdocTest::TearDown();
    }
    // Reads the table directly and not MainTable, so it shows what was really stored, whatever
    // edit is pending on the form.
    QString layout(int id) {
        return db.value(QStringLiteral("SELECT LAYOUT FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = %1").arg(id))
            .toString();
    }
    // Valid only while lista exists. The editor can be used without being shown, as the retention
    // test does.
    TF_LayoutNotaFiscalDetalhe& editor() { return *lista->F_LayoutNotaFiscalDetalhe; }

    // Runs the registered handler when a dialog of that name opens modally. Handlers must be in
    // place before the click, so the designer's is registered inside the editor's, ahead of
    // B_AbrirArquivo.
    TestModalRunner runner;
    std::unique_ptr<TF_LayoutNotaFiscal> lista;
};

// A new layout: the description goes in upper case, "Abrir Arquivo" saves
// the record first, the designer lists the print's fields and puts a field
// into the text on a double click; Cancel keeps it open, Yes saves.
TEST_F(LayoutNotaFiscal, ANewLayoutIsSavedBeforeTheDesignerOpensAndItsTemplateOnlyOnYes) {
    ASSERT_EQ(lista->MainTable.recordCount(), 2);
    // Runs later, inside the click on B_Novo at the end: that click opens the editor,
    // B_AbrirArquivo opens the designer within it, and each click returns only once its dialog has
    // closed.
    runner.expect(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](QDialog& d) {
        QLineEdit* descricao = editor().DBEditDescricao;
        test::typeInto(editor(), QStringLiteral("DBEditDescricao"), QStringLiteral("fatura 18x18"));
        EXPECT_EQ(descricao->text(), QStringLiteral("FATURA 18X18"));
        runner.expect(QStringLiteral("RB_Designer"), [&](QDialog& designer) {
            // The cast is unchecked and relies on the name RB_Designer belonging to this type
            // alone.
            auto& r = static_cast<TF_DesignerLayoutNotaFiscal&>(designer);
            // Asked of the database from inside the designer, before anything is saved there, so
            // the row can only come from the editor. The upper-case filter also proves that the
            // converted description is what was stored.
            EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = 'FATURA 18X18'")).toInt(),
                      1) << "the new record is saved before the designer opens";
            EXPECT_TRUE(r.memoLayout->toPlainText().isEmpty());
            // One top-level entry per data set. The test relies on the positions: 0 is the note's,
            // 2 the retention receipt's.
            ASSERT_EQ(r.treeCampos->topLevelItemCount(), 3);
            EXPECT_EQ(r.treeCampos->topLevelItem(2)->text(0), QStringLiteral("RBpp_Imprime_Comprovante_Retencao"));
            QTreeWidgetItem* nota = r.treeCampos->topLevelItem(0);
            QTreeWidgetItem* numero = nullptr;
            // Looked up by name, so the test does not depend on the order of the columns.
            for (int i = 0; i < nota->childCount(); ++i)
                if (nota->child(i)->text(0) == u"NUMERO_DOCUMENTO") numero = nota->child(i);
            ASSERT_TRUE(numero);
            // The text ends in a blank on purpose: the inserted name must stand apart from the 12
            // before it.
            r.memoLayout->setPlainText(QStringLiteral("report \"FATURA 18X18\"\nband title 20\nfield numero 0 0 80 12 "));
            // setPlainText leaves the cursor at the start, and the name has to land at the end for
            // the field line to be complete.
            r.memoLayout->moveCursor(QTextCursor::End);
            // The signal is emitted directly, which spares the test from finding the item's place
            // on screen.
            emit r.treeCampos->itemDoubleClicked(numero, 0);
            EXPECT_TRUE(r.memoLayout->toPlainText().endsWith(QStringLiteral("RBpp_NotaFiscal.NUMERO_DOCUMENTO")));
            EXPECT_TRUE(salvaArtefato(r, QStringLiteral("layout_nota_fiscal_designer.png")));
            // The first close is refused by Cancel, so the second has to ask again; the two
            // answers are queued one at a time, each just before its own close.
            dialogs.expect(QStringLiteral("Deseja salvar as alterações?"), ui::mrCancel);
            r.close();
            EXPECT_TRUE(r.isVisible()) << "Cancel keeps the designer open";
            dialogs.expect(QStringLiteral("Deseja salvar as alterações?"), ui::mrYes);
            r.close();
        });
        ASSERT_TRUE(test::click(editor(), QStringLiteral("B_AbrirArquivo")));
        d.close();
    });
    ASSERT_TRUE(test::click(*lista, QStringLiteral("B_Novo")));
    // Read after both dialogs have closed. The id is found through the description because the
    // test cannot know it beforehand.
    const QVariant id =
        db.value(QStringLiteral("SELECT ID_LAYOUT_NOTA_FISCAL FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = 'FATURA 18X18'"));
    // Seeded ids are 1 and 2, so a value from 1000 up cannot have been derived from the highest
    // existing id.
    EXPECT_GE(id.toInt(), 1000) << "the id comes from the layouts' sequence";
    EXPECT_TRUE(layout(id.toInt()).endsWith(QStringLiteral("RBpp_NotaFiscal.NUMERO_DOCUMENTO")));
}

// No description, no designer; closing with No leaves the stored template as it was.
TEST_F(LayoutNotaFiscal, AnEmptyDescriptionOpensNothingAndNoKeepsTheStoredTemplate) {
    // B_Altera works on the current row, so the layout that has a template is made current first.
    ASSERT_TRUE(lista->MainTable.locate(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), 1));
    runner.expect(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](QDialog& d) {
        runner.expect(QStringLiteral("RB_Designer"), [&](QDialog& designer) {
            auto& r = static_cast<TF_DesignerLayoutNotaFiscal&>(designer);
            EXPECT_EQ(r.memoLayout->toPlainText(), kLayout);
            // Without a change to the text there would be nothing to save and no question on
            // closing.
            r.memoLayout->appendPlainText(QStringLiteral("label x 0 0 10 10 \"rascunho\""));
            dialogs.expect(QStringLiteral("Deseja salvar as alterações?"), ui::mrNo);
            r.close();
        });
        ASSERT_TRUE(test::click(editor(), QStringLiteral("B_AbrirArquivo")));
        // Checked right after No, before the description part starts, so a wrongly saved draft is
        // caught at its source.
        EXPECT_EQ(layout(1), kLayout);

        editor().DBEditDescricao->clear();
        // Both the shown text and the field are emptied, so the check meets no description
        // whichever of the two it reads.
        lista->MainTable.fieldByName("DESCRICAO").setValue(QVariant());
        dialogs.expect(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!")).type(ui::mtError);
        // The designer's handler was used up by the first opening and none is registered now: this
        // click must end at the message.
        ASSERT_TRUE(test::click(editor(), QStringLiteral("B_AbrirArquivo")));
        // Drops the emptied description, so no pending edit is left when the editor closes.
        lista->MainTable.cancel();
        d.close();
    });
    ASSERT_TRUE(test::click(*lista, QStringLiteral("B_Altera")));
    EXPECT_EQ(layout(1), kLayout);
}

// The preview runs the template on the chosen note with the print's data;
// a template another clerk saved meanwhile is not overwritten.
TEST_F(LayoutNotaFiscal, PreviewShowsTheChosenNoteAndASaveNeverOverwritesAnotherClerksTemplate) {
    ASSERT_TRUE(lista->MainTable.locate(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), 1));
    runner.expect(QStringLiteral("F_LayoutNotaFiscalDetalhe"), [&](QDialog& d) {
        runner.expect(QStringLiteral("RB_Designer"), [&](QDialog& designer) {
            auto& r = static_cast<TF_DesignerLayoutNotaFiscal&>(designer);
            // The note's number is still blank, so the first click on B_Visualizar must warn and
            // open no preview.
            dialogs.expect(QStringLiteral("Informe o ID da nota fiscal para visualizar o layout!")).type(ui::mtWarning);
            ASSERT_TRUE(test::click(r, QStringLiteral("B_Visualizar")));
            // Note 3001 has to exist in the fixture's data for the preview to open.
            r.edNotaVisualizacao->setText(QStringLiteral("3001"));
            runner.expect(QStringLiteral("TF_Preview"), [](QDialog& p) {
                EXPECT_EQ(p.windowTitle(), QStringLiteral("Visualização - NF SERIE 2"));
                p.close();
            });
            ASSERT_TRUE(test::click(r, QStringLiteral("B_Visualizar")));

            // Goes past the form straight to the table, as another session would. The designer
            // still holds the template it read on opening, which no longer matches the stored one.
            db.exec(QStringLiteral("UPDATE ZELTA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = 'report \"OUTRO\"' WHERE ID_LAYOUT_NOTA_FISCAL = 1"));
            r.memoLayout->appendPlainText(QStringLiteral("# meu ajuste"));
            // Matched by form type and not by name; it has to be registered before B_Salvar, whose
            // click raises the error.
            runner.expectForm<TF_Erro>([](TF_Erro& erro) {
                EXPECT_EQ(erro.Memo1->toPlainText().trimmed(),
                          QStringLiteral("O layout NF SERIE 2 foi alterado por outro usuário depois de aberto! Feche o "
                                         "gerador e abra-o novamente."));
                erro.close();
            });
            ASSERT_TRUE(test::click(r, QStringLiteral("B_Salvar")));
            // The other clerk's text stands: the refused save wrote nothing.
            EXPECT_EQ(layout(1), QStringLiteral("report \"OUTRO\""));
            // The adjustment is still unsaved after the refusal, so closing asks about it; No lets
            // the designer go.
            dialogs.expect(QStringLiteral("Deseja salvar as alterações?"), ui::mrNo);
            r.close();
        });
        ASSERT_TRUE(test::click(editor(), QStringLiteral("B_AbrirArquivo")));
        d.close();
    });
    ASSERT_TRUE(test::click(*lista, QStringLiteral("B_Altera")));
}

// The printer's paper form of the print: a form of the same name is replaced.
TEST_F(LayoutNotaFiscal, SetCustomFormReplacesTheFormOfThatName) {
    // Sizes go in as centimetres and come out as millimetres, so 18 by 18 reads back as 180 by
    // 180. The lookup ignores case ("custom" finds "Custom"), an unknown name gives an empty size,
    // and a blank name is refused with an exception.
    TF_LayoutNotaFiscal::SetCustomForm(QStringLiteral("Custom"), 21, 29.7);
    TF_LayoutNotaFiscal::SetCustomForm(QStringLiteral("Custom"), 18, 18);
    EXPECT_EQ(TF_LayoutNotaFiscal::formulario(QStringLiteral("custom")), QSizeF(180, 180));
    EXPECT_TRUE(TF_LayoutNotaFiscal::formulario(QStringLiteral("Outro")).isEmpty());
    EXPECT_THROW(TF_LayoutNotaFiscal::SetCustomForm(QString(), 18, 18), Exception);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The VAT-retention receipt the designer offers: the supplier, the titles it
// covers and the total retained in Spanish words.
TEST_F(LayoutNotaFiscal, TheRetentionReceiptBringsItsTitlesAndTheTotalInWords) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC)"
                           " VALUES (880, 'Transportes del Este S.A.', '80012345-6')"));
    // Points the receipt at layout 2 and sets both rates to 30; the rate is read back through the
    // query at the end, though the receipt insert below gives none.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, ID_LAYOUT_COMPROVANTE_RETENCAO,"
                           " RETENCAO_ALIQUOTA_5, RETENCAO_ALIQUOTA_10) VALUES (1, 2, 30, 30)"));
    // The amounts agree with each other: 21.76 + 45.71 = 67.47, the total that is later spelled
    // out.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA,"
                           " NUMERO_COMPROVANTE_RETENCAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_CRIACAO, VALOR_TRANSACAO,"
                           " VALOR_RETENCAO5, VALOR_RETENCAO10, VALOR_TOTAL_RETENCAO)"
                           " VALUES (77, '001-001-0000123', 1, 880, SYSDATE, 1523.47, 21.76, 45.71, 67.47)"));
    // Inserted against the order of their numbers, 102 first, so the expected "101, 102" shows a
    // sort by number and not by sequence. Relationship 77 ties both titles to the receipt.
    for (const auto& [seq, numero] : {std::pair{9101, "102"}, std::pair{9102, "101"}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, NUMERO_TITULO,"
                               " ID_RELACIONAMENTO_RETENCAO_IVA) VALUES (%1, 880, '%2', 77)")
                    .arg(seq)
                    .arg(QString::fromLatin1(numero)));
    db::Query& q = editor().Q_Imprime_Comprovante_Retencao;
    // Closed first so that the open below runs afresh with relationship 77.
    q.close();
    q.open({{QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"), 77}});
    // Two titles still give one row: their numbers are gathered into a single text and do not
    // repeat the receipt.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NUMERO_TITULOS").asString(), QStringLiteral("101, 102"));
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Transportes del Este S.A."));
    // Money prints with four decimals, hence 67.4700. In words the whole part becomes SESENTA Y
    // SIETE and the cents stay as figures, 47/100.
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL_RETENCAO").asMoney().toString(), QStringLiteral("67.4700"));
    EXPECT_EQ(q.fieldByName("VALOR_TOTAL_EXTENSO").asString(), QStringLiteral("SESENTA Y SIETE CON 47/100"));
    EXPECT_EQ(q.fieldByName("RETENCAO_ALIQUOTA_10").asInteger(), 30);
}

} // namespace
} // namespace zelta::test
