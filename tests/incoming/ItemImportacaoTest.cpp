// The item's import page: the declaration as stored, the exporter and the
// clearance state looked up on leaving their codes, the additions edited in
// their dialog (both refusals), and the item's import checks showing the
// page and the field that need attention.
#include "tests/incoming/ItemNotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/item/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace zelta::test {
namespace {

// Opens one stored import item through the list, detail and item windows and checks its import
// page. The tests hand a callback to naImportacao, which loads the demo scripts, opens note and
// item, and runs the callback while the item window is up. A callback ends by cancelling the
// item's edit and closing the window, so the detail window's handler can cancel the header and
// close in turn. Additions are written by their own dialog, so they are read back from the
// database afterwards and outlive the cancelled item.
constexpr int kNota = 117801;
using Adicao = TF_NotaEntradaDetalheItemAdicao_Novo;

class ItemImportacao : public ItemNotaEntradaDemo {
protected:
    // The scripts load in the order listed, after the base demo notes that modificaItem loads
    // itself.
    void naImportacao(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, Item&)>& acao) {
        modificaItem(kNota, {"24_itens_entrada.sql", "78_nota_entrada_importacao.sql"}, acao);
    }
    // Types a code and leaves the edit, as the clerk does.
    static void digita(Item& f, ui::DBEdit* edit, const QString& texto) {
        // Focus has to be on the edit first: taking it away in the last line is what runs the
        // edit's exit, where the lookups happen.
        edit->setFocus();
        // An empty text goes in as a null value, not as an empty string, so the "" cases below
        // test a field without a value.
        edit->field()->setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
        edit->setText(texto);
        f.setActiveControl(nullptr);
    }
    // Counts the rows in the database rather than in Q_Adicao, so a row dropped from the grid
    // alone would still be counted.
    int adicoes() {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 1178011"))
            .toInt();
    }
};

TEST_F(ItemImportacao, ThePageShowsTheDeclarationItsValuesAndAdditions) {
    naImportacao([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        ASSERT_TRUE(f.TS_Importacao->tabVisible());
        EXPECT_EQ(f.edtNumeroDI->text(), QStringLiteral("2604187352"));
        EXPECT_EQ(f.lblUFDesembaraco->text(), QStringLiteral("Paraná"));
        EXPECT_EQ(f.lblExportador->text(), QStringLiteral("Tripas del Plata S.A."));
        EXPECT_EQ(f.rgTipoDI->itemIndex(), 0);
        // Asserted, because the reads below step through both rows and mean nothing on a shorter
        // set.
        ASSERT_EQ(f.Q_Adicao.recordCount(), 2);
        f.Q_Adicao.first();
        EXPECT_EQ(f.Q_Adicao.fieldByName("RAZAO_SOCIAL_FABRICANTE").asString(), QStringLiteral("Envolturas Rioplatenses S.A."));
        EXPECT_EQ(f.Q_Adicao.fieldByName("CODIGO_FORNECEDOR").asInteger(), 17802);
        f.Q_Adicao.next();
        EXPECT_EQ(f.Q_Adicao.fieldByName("DESCONTO").displayText(), QStringLiteral("412,85"));
        // The page must be the active one before the grab, or the picture would show another tab.
        f.PageControl1->setActivePage(f.TS_Importacao);
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        // The folder has to exist before the save, which does not create it; an existing folder is
        // no failure here.
        QDir().mkpath(pasta);
        EXPECT_TRUE(f.grab().save(pasta + QStringLiteral("/incoming-item-import-tab.png")));
        // The item's edit is dropped before the window closes, so nothing is left pending when it
        // goes.
        f.MainTable->cancel();
        f.close();
    });
}

TEST_F(ItemImportacao, TheExporterAndTheClearanceStateAreLookedUpOnLeaving) {
    naImportacao([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        // The lookups write into the item's dataset, so their results are read from its fields and
        // not from the labels.
        db::Query& it = d.Q_Item_Entrada;
        // The order matters: 17803 fills name and entity first, so the inactive 17804 after it
        // must really empty them. Had the exit left the fields alone, the first maker's values
        // would still be there.
        const struct {
            const char* codigo;
            QVariant razao, entidade;
        } exportadores[] = {
            {"17803", QStringLiteral("Colágenos Canelones S.R.L."), 17803},
            {"17804", QVariant(), QVariant()}, // inactive
            {"99999", QVariant(), QVariant()}, // unknown
            {"", QVariant(), QVariant()},
        };
        for (const auto& e : exportadores) {
            SCOPED_TRACE(e.codigo);
            digita(f, f.edtExportador, QString::fromLatin1(e.codigo));
            // Both sides are compared as text: a null value gives "", and the entity matches
            // "17803" whatever numeric type the field returns.
            EXPECT_EQ(it.fieldByName("RAZAO_FORNECEDOR_EXPORTADOR").value().toString(), e.razao.toString());
            EXPECT_EQ(it.fieldByName("ID_ENTIDADE_EXPORTADOR").value().toString(), e.entidade.toString());
        }
        // MS leaves a name behind that EX has to clear, and PR after the empty code shows that the
        // lookup fills the name again.
        const struct {
            const char* uf;
            const char* nome;
        } estados[] = {{"MS", "Mato Grosso do Sul"}, {"EX", ""}, {"", ""}, {"PR", "Paraná"}};
        for (const auto& e : estados) {
            SCOPED_TRACE(e.uf);
            digita(f, f.edtUFDesembaraco, QString::fromLatin1(e.uf));
            EXPECT_EQ(it.fieldByName("UF_DESEMBARACO_DESCRICAO").asString(), QString::fromUtf8(e.nome));
        }
        it.cancel();
        f.close();
    });
}

TEST_F(ItemImportacao, AnAdditionNeedsItsNumberAndAnActiveMaker) {
    naImportacao([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        // Only registers the handler; it runs later, inside the click on b_adiciona_adicao, while
        // the addition's dialog is open.
        runner.expectForm<Adicao>([&](Adicao& a) {
            EXPECT_EQ(a.caption(), QStringLiteral("Adição"));
            // The number takes three characters at most.
            a.edtNumeroAdicao->setFocus();
            QTest::keyClicks(a.edtNumeroAdicao, QStringLiteral("1234"));
            EXPECT_EQ(a.edtNumeroAdicao->text(), QStringLiteral("123"));
            // Edit and field are both emptied, so the save below meets an addition without a
            // number.
            a.edtNumeroAdicao->clear();
            a.MainTable->fieldByName("NUMERO_ADICAO").clear();
            dialogs.expect(QStringLiteral("O campo número adição deve ser informado!"), ui::mrOk).type(ui::mtWarning);
            // The handler is called directly so that its Abort reaches EXPECT_THROW. The message
            // has to be expected beforehand, as it is shown during this call.
            EXPECT_THROW(a.B_GravaClick(nullptr), Abort);
            dialogs.verify();
            a.MainTable->fieldByName("NUMERO_ADICAO").setAsInteger(3);
            // An inactive maker clears the name and the entity, without a message.
            a.edtCodigoFabricante->setFocus();
            // The typed code lives in CODIGO_FORNECEDOR, while CODIGO_FABRICANTE is what the exit
            // looks up and what the table stores. An inactive maker therefore shows as a null
            // CODIGO_FABRICANTE.
            a.MainTable->fieldByName("CODIGO_FORNECEDOR").setAsInteger(17804);
            a.edtCodigoFabricante->setText(QStringLiteral("17804"));
            a.edtCodigoFabricanteExit(nullptr);
            EXPECT_TRUE(a.MainTable->fieldByName("CODIGO_FABRICANTE").isNull());
            EXPECT_TRUE(a.MainTable->fieldByName("RAZAO_SOCIAL_FABRICANTE").isNull());
            dialogs.expect(QStringLiteral("Código do Fabricante inválido ou não informado!"), ui::mrOk).type(ui::mtWarning);
            // With number 3 in place the save gets past the first refusal and stops at the missing
            // maker.
            EXPECT_THROW(a.B_GravaClick(nullptr), Abort);
            dialogs.verify();
            a.MainTable->fieldByName("CODIGO_FORNECEDOR").setAsInteger(17803);
            a.edtCodigoFabricante->setText(QStringLiteral("17803"));
            a.edtCodigoFabricanteExit(nullptr);
            EXPECT_EQ(a.lblRazaoFabricante->text(), QStringLiteral("Colágenos Canelones S.R.L."));
            a.MainTable->fieldByName("DESCONTO").setValue(core::Decimal::parse(QStringLiteral("87.19")).toVariant());
            a.B_GravaClick(nullptr);
            EXPECT_FALSE(a.isVisible());
        });
        f.b_adiciona_adicao->click();
        runner.verify();
        EXPECT_EQ(f.Q_Adicao.recordCount(), 3);
        // Cancelling the item does not take the new addition back, as the stored rows below show.
        f.MainTable->cancel();
        f.close();
    });
    dialogs.verify();
    QStringList gravadas;
    for (const QVariantList& r : db.rows(QStringLiteral("SELECT NUMERO_ADICAO || '/' || CODIGO_FABRICANTE || '/' || TO_CHAR(DESCONTO) "
                                                        "FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 1178011 "
                                                        "ORDER BY NUMERO_ADICAO")))
        gravadas << r.value(0).toString(); // the session's decimal comma
    // Each text is number, maker and discount; the third row is the one typed above, with 87.19
    // written as 87,19.
    EXPECT_EQ(gravadas, (QStringList{QStringLiteral("1/17802/0"), QStringLiteral("2/17803/412,85"), QStringLiteral("3/17803/87,19")}));
}

TEST_F(ItemImportacao, DeletingAnAdditionAsksFirst) {
    naImportacao([&](TF_Nota_Entrada_Detalhe_Novo&, Item& f) {
        // The button deletes the row under the cursor, so the cursor is set on the second addition
        // before both tries.
        f.Q_Adicao.last();
        dialogs.expectMatch(QStringLiteral("excluir"), ui::mrNo);
        f.b_exclui_adicao->click();
        dialogs.verify();
        EXPECT_EQ(adicoes(), 2);
        f.Q_Adicao.last();
        dialogs.expectMatch(QStringLiteral("excluir"), ui::mrYes);
        f.b_exclui_adicao->click();
        dialogs.verify();
        EXPECT_EQ(f.Q_Adicao.recordCount(), 1);
        f.MainTable->cancel();
        f.close();
    });
    // Addition 1 is left although the item's edit was cancelled: the delete had already been
    // written.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_ADICAO FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 1178011"))
                  .toInt(),
              1);
}

// Each refusal of the item's import data shows the page and the field to mend.
TEST_F(ItemImportacao, ARefusedImportItemShowsThePageAndTheField) {
    naImportacao([&](TF_Nota_Entrada_Detalhe_Novo& d, Item& f) {
        db::Query& it = d.Q_Item_Entrada;
        // Each case breaks one field and names the inner page and the edit that must be shown for
        // it; a null IOF, for instance, leads to tsValoresImportacao and edtIOF.
        const struct {
            const char* campo;
            QVariant valor;
            const char* mensagem;
            ui::TabSheet* pagina;
            QWidget* edit;
        } casos[] = {
            {"IOF", QVariant(), "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!",
             f.tsValoresImportacao, f.edtIOF},
            {"ID_ENTIDADE_EXPORTADOR", QVariant(), "Código do exportador incorreto ou não informado!", f.tsDeclaracaoImportacao,
             f.edtExportador},
            {"UF_DESEMBARACO", QStringLiteral("EX"), "UF do desembaraço deve ser diferente de EX!", f.tsDeclaracaoImportacao,
             f.edtUFDesembaraco},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.campo);
            // Kept so the field can be put back at the end of the round; otherwise the next case
            // would start with two wrong fields and could be refused for the earlier one.
            const QVariant antes = it.fieldByName(QString::fromLatin1(c.campo)).value();
            it.fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
            // Leaves the import page first, so finding it active afterwards proves that the
            // refusal brought it up.
            f.PageControl1->setCurrentIndex(0);
            dialogs.expect(QString::fromUtf8(c.mensagem), ui::mrOk).type(ui::mtWarning);
            // An Abort may end the save but is not required; what counts is the message, the open
            // window, the page and the focus checked below.
            try {
                f.B_GravaClick(nullptr);
            } catch (const Abort&) {
            }
            dialogs.verify();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.PageControl1->activePage(), f.TS_Importacao);
            EXPECT_EQ(f.pcImportacao->activePage(), c.pagina);
            EXPECT_EQ(f.focusWidget(), c.edit);
            it.fieldByName(QString::fromLatin1(c.campo)).setValue(antes);
        }
        it.cancel();
        f.close();
    });
}

} // namespace
} // namespace zelta::test
