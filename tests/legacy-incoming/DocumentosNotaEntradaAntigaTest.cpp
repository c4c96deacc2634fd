// The "Documentos Relacionados" tab of an earlier incoming invoice and its
// dialog, on company 11's demo: Rio Pardo's freight CT-e 4418 (9105601) over
// load 9105501 and its transhipped part 9105502, and rancher Figueiredo's
// cattle note 3327 (9105602) with the farm's NF-e 5127 typed by hand.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_entrada_Detalhe_Documento_Referenciados.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/PageControl.h"
#include "frame/C_PesquisaGlobal2.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAction>
#include <QCoreApplication>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados;

// Tests prepare their rows with db.exec before altera opens the note, work the form inside the
// callback, and in most cases read the table again after altera has returned. The runner and
// dialogs members queue the answers to modal windows, so an answer has to be queued before the
// click that raises its window.
class DocumentosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // The demo notes come with exact row counts that the tests rely on: two references on 9105601
    // and one on 9105602. Adding a reference to either note in the demo data changes those counts
    // and breaks the tests that do not delete the references first.
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, {"92_notas_entrada_documentos.sql", "93_notas_entrada_antigas_documentos.sql"});
    }
    // The tab as the clerk reaches it (the category shows it).
    static void abreAba(Detalhe& d) {
        // Visibility is forced here, so the tests do not depend on the category of the note they
        // open. The events are processed after the tab is chosen, so that work posted by the page
        // change has run before the first expectation looks at a control.
        d.tsDocumentosRelacionados->setTabVisible(true);
        escolhe(d, d.tsDocumentosRelacionados);
        QCoreApplication::processEvents();
    }
    // Cells are read by position, in the order of the SELECT: 0 is the kind letter, 1 the outgoing
    // note, 2 the load. Oracle sorts nulls last in ascending order, so the NVL to 0 is what brings
    // a reference without an outgoing note to the top; the id then settles ties.
    QList<QVariantList> referencias(int nota) {
        return db.rows(QStringLiteral("SELECT TIPO, NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, NOTA_ENTRADA_RELACIONADA, VALOR_RATEIO "
                                      "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                      "ORDER BY NVL(NOTA_SAIDA_RELACIONADA, 0), ID_NOTA_ENTRADA_DOCUMENTOS")
                           .arg(nota));
    }
    // The column's name is the view's name with the field's name joined to it without a separator:
    // "VALOR_FRETE" looks up "cxGridDocRelacionadosDBTableView1VALOR_FRETE". Renaming the view or
    // a field therefore has to be followed here.
    static bool colunaVisivel(Detalhe& d, const char* campo) {
        return d.cxGridDocRelacionados->column(QStringLiteral("cxGridDocRelacionadosDBTableView1") + QString::fromLatin1(campo))
            ->visible();
    }
    // Cancelling drops whatever the header holds unsaved, and a header already in Browse is left
    // alone. Tests call it last, so that the note can be left without a pending edit, and several
    // also call it before the dialog is opened, so that the dialog starts from a header at rest.
    static void saiDaLinha(Detalhe& d) {
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
    }
};

// The freight note lists its load's two notes, both under the master load;
// the kind is locked while they are there, "Valor Frete" shows for a freight
// note of a company that closes freight at billing, and deleting the last row
// frees the kind again.
TEST_F(DocumentosNotaEntradaAntiga, TheTabListsTheLoadAndLocksTheKind) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 11"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        // An ASSERT inside a callback returns from that lambda only; altera and the lines after it
        // still run. A wrong count here therefore skips the row checks below, but not the read of
        // the table at the end of the test.
        ASSERT_EQ(q.recordCount(), 2);
        q.first();
        // The tab's query gives the kind as a word ("Saída", "Inconsistência", "CT-e"), while the
        // table and a row being typed in the dialog hold one letter. Expectations on TIPO have to
        // use the form that belongs to where they read.
        EXPECT_EQ(q.fieldByName("TIPO").asString(), QStringLiteral("Saída"));
        EXPECT_EQ(q.fieldByName("NUMERO_DOCUMENTO").asString(), QStringLiteral("61407"));
        EXPECT_EQ(q.fieldByName("CLIENTE_FORNECEDOR").asString(), QStringLiteral("Supermercados Bom Preço Ltda"));
        // Amounts are compared as decimals parsed from text, so 1284.35 is matched exactly and not
        // through a binary floating-point value.
        EXPECT_EQ(db::values::toDecimal(q.fieldByName("VALOR_FRETE").value()), core::Decimal::parse(QStringLiteral("1284.35")));
        q.next();
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 9105501);
        EXPECT_FALSE(d.dbcomboTipo->isEnabled());
        EXPECT_FALSE(d.checkRateioManual->isVisible());
        EXPECT_TRUE(colunaVisivel(d, "VALOR_FRETE"));
        EXPECT_FALSE(colunaVisivel(d, "VALOR_RATEIO"));
        EXPECT_TRUE(colunaVisivel(d, "DATA_ENTRADA"));
        EXPECT_FALSE(colunaVisivel(d, "DATA_EMISSAO"));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Documentos.png"));
        // Each deletion asks for its own confirmation, so one answer is queued per click. Two
        // passes empty the two rows counted above, and the verify after the loop fails if a
        // question did not come.
        for (int i = 0; i < 2; ++i) {
            dialogs.expect(QStringLiteral("Confirma exclusão do registro?"), ui::mrYes);
            ui::performClick(d.b_delDocumentosRelacionados);
        }
        dialogs.verify();
        EXPECT_TRUE(q.isEmpty());
        EXPECT_TRUE(d.dbcomboTipo->isEnabled());
        saiDaLinha(d);
    });
    // The references are gone from the table although the note's own save button was not clicked
    // and the header was left by cancelling, so a deletion on this tab does not wait for the
    // header to be saved.
    EXPECT_TRUE(referencias(9105601).isEmpty());
}

// Only an invoice of incoming notes apportions: switching the kind to "NS"
// sets RATEIO_MANUAL to 0 and hides the switch and the "Rateio" column.
TEST_F(DocumentosNotaEntradaAntiga, AKindChangeResetsTheManualApportionment) {
    // The references have to go first: while the note holds one, the kind is locked and the combo
    // expected to be enabled below would not be.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NE', RATEIO_MANUAL = 1 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        EXPECT_TRUE(d.dbcomboTipo->isEnabled());
        EXPECT_TRUE(d.checkRateioManual->isVisible());
        EXPECT_TRUE(d.checkRateioManual->isChecked());
        EXPECT_TRUE(colunaVisivel(d, "VALOR_RATEIO"));
        // The first click turns the apportionment off and the second turns it on again. Ending on
        // "on" matters, because the reset further down would prove nothing if RATEIO_MANUAL were
        // already 0.
        d.checkRateioManual->click();
        EXPECT_FALSE(colunaVisivel(d, "VALOR_RATEIO"));
        d.checkRateioManual->click();
        EXPECT_TRUE(colunaVisivel(d, "VALOR_RATEIO"));
        db::DataSet& n = d.Cabecalho();
        // The clicks on the switch may already have put the header in edit, so edit is asked for
        // only from Browse.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("TIPO_DOCUMENTOS_RELACIONADOS").setAsString(QStringLiteral("NS"));
        // Writing the field from code does not open or close the combo, so its close-up handler is
        // called by hand. The reset to 0 and the hidden controls are expected after this call, not
        // after the assignment.
        d.dbcomboTipoCloseUp(d.dbcomboTipo);
        EXPECT_EQ(n.fieldByName("RATEIO_MANUAL").asInteger(), 0);
        EXPECT_FALSE(d.checkRateioManual->isVisible());
        EXPECT_FALSE(colunaVisivel(d, "VALOR_RATEIO"));
        saiDaLinha(d);
    });
}

// A load typed alone on the freight note: after "&Grava" one row per note of
// the load, the transhipped one under the master load, and no row for the
// load itself; the imported reference the system did not find stays.
TEST_F(DocumentosNotaEntradaAntiga, AWholeLoadIsStoredAndTheImportedRowsStay) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    // Kind "I" with a number but no related note and no key stands for an imported reference
    // without a match. It is inserted before the form opens so that the save of the load has a row
    // it must leave alone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                           "MODELO, SERIE, NUMERO_DOCUMENTO, CHAVE_ACESSO) VALUES (9105911, 9105601, 'I', 'NFe', '2', 61399, NULL)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA) "
                           "VALUES (9105503, 11, TRUNC(SYSDATE) - 2, 9104302)"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("TIPO").asString(), QStringLiteral("Inconsistência"));
        // Model "NFe" comes out in lower case here, while "NFP" keeps its capitals in
        // AnImportedReferenceIsNotChanged. Both texts are pinned as they are, so a change to how
        // the description is built shows up in one of the two tests.
        EXPECT_EQ(q.fieldByName("DESCRICAO_FORNECEDOR").asString(), QStringLiteral("nfe não encontrada"));
        saiDaLinha(d);
        // The callback is only registered here. It runs during the click on
        // b_addDocumentosRelacionados further down, which does not return until the modal dialog
        // has closed; registering it after that click would be too late.
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            EXPECT_TRUE(g.ts_nota_saida->tabVisible());
            EXPECT_FALSE(g.ts_nota_entrada->tabVisible());
            // Load 9105503 was carried by another carrier and holds no note for this one.
            q.fieldByName("SEQUENCIAL_ROMANEIO").setAsInteger(9105503);
            dialogs.expect(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota \rou "
                                          "não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!"))
                .type(ui::mtError);
            // Setting the field moves no focus, so the exit handler is called directly. On a
            // refused load it shows the message, empties the field and throws Abort, which would
            // keep the focus in the box when a clerk leaves it.
            EXPECT_THROW(g.edt_romaneio_nsExit(g.edt_romaneio_ns), Abort);
            EXPECT_TRUE(q.fieldByName("SEQUENCIAL_ROMANEIO").isNull());
            q.fieldByName("SEQUENCIAL_ROMANEIO").setAsInteger(9105501);
            g.edt_romaneio_nsExit(g.edt_romaneio_ns);
            ui::performClick(g.B_Grava);
            EXPECT_FALSE(g.isVisible());
            // A save that works has already closed the dialog. The extra close keeps a failed
            // expectation from leaving the modal window open and the test run waiting on it.
            if (g.isVisible()) g.close();
        });
        ui::performClick(d.b_addDocumentosRelacionados);
        runner.verify();
        dialogs.verify();
        // One imported row plus the two notes of load 9105501 make three; a fourth would mean that
        // the row typed with the load alone had been stored as well.
        EXPECT_EQ(q.recordCount(), 3);
        EXPECT_FALSE(d.dbcomboTipo->isEnabled());
        saiDaLinha(d);
    });
    const QList<QVariantList> r = referencias(9105601);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("I"));   // imported: kept
    EXPECT_EQ(r[1][1].toInt(), 9105511);
    EXPECT_EQ(r[1][2].toInt(), 9105501);
    EXPECT_EQ(r[2][1].toInt(), 9105512);
    EXPECT_EQ(r[2][2].toInt(), 9105501);   // transhipped: under the master load
}

// With "Rateio Manual" on, a note of 1.000,00 that apportions 600,37 proposes
// 399,63; 500,00 is refused as 1100,37, 399,63 is stored against note 7745.
TEST_F(DocumentosNotaEntradaAntiga, ANewReferenceProposesWhatIsLeftToApportion) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NE', RATEIO_MANUAL = 1, "
                           "VALOR_SERVICO = 1000, VALOR_TOTAL = 1000 WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    // This row is the part already apportioned: 1000 - 600.37 = 399.63 is what the dialog has to
    // propose. Without it the proposal would say nothing about the subtraction.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
                           "NOTA_ENTRADA_RELACIONADA, TIPO, VALOR_RATEIO) VALUES (9105912, 9105601, 9104602, 'E', 600.37)"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        saiDaLinha(d);
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            EXPECT_TRUE(g.ts_nota_entrada->tabVisible());
            // isVisibleTo asks whether the box would show whenever the dialog does, so the answer
            // does not depend on the windows above the dialog being on screen.
            EXPECT_TRUE(g.DBEditValorRateio->isVisibleTo(&g));
            EXPECT_EQ(db::values::toDecimal(q.fieldByName("VALOR_RATEIO").value()), core::Decimal::parse(QStringLiteral("399.63")));
            q.fieldByName("CODIGO_FORNECEDOR").setAsString(QStringLiteral("48.291.736/0001-92"));
            g.edt_fornecedor_cliente_neExit(g.edt_fornecedor_cliente_ne);
            EXPECT_EQ(q.fieldByName("CLIENTE_FORNECEDOR").asString(), QStringLiteral("Transportes Rio Pardo Ltda"));
            // Enter, the typed value and exit are played in the order a real focus change gives
            // them. The exit turns the supplier and number 7745 into the related note 9104603, so
            // the supplier has to be resolved before the number is left.
            g.edt_numero_nota_neEnter(g.edt_numero_nota_ne);
            q.fieldByName("NUMERO_DOCUMENTO").setAsString(QStringLiteral("7745"));
            g.edt_numero_nota_neExit(g.edt_numero_nota_ne);
            EXPECT_EQ(g.nota_entrada_relacionada().toInt(), 9104603);
            EXPECT_EQ(q.fieldByName("ESPECIE").asString(), QStringLiteral("NFe"));
            q.fieldByName("VALOR_RATEIO").setAsDecimal(core::Decimal::parse(QStringLiteral("500")));
            dialogs.expect(QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1100,37 "
                                          "ultrapassou o valor da nota Fiscal R$ 1000! Por Favor Verifique!"))
                .type(ui::mtError);
            ui::performClick(g.B_Grava);
            dialogs.verify();
            // The refused save must leave the dialog and its row open, because the correction
            // below is typed into that same row. If the dialog had closed, the ASSERT leaves the
            // callback instead of working on a finished record.
            ASSERT_TRUE(g.isVisible());
            // 600.37 + 399.63 is exactly 1000, so this save also shows that a sum equal to the
            // note's value is accepted and only a larger one is refused.
            q.fieldByName("VALOR_RATEIO").setAsDecimal(core::Decimal::parse(QStringLiteral("399.63")));
            ui::performClick(g.B_Grava);
            if (g.isVisible()) g.close();
        });
        ui::performClick(d.b_addDocumentosRelacionados);
        runner.verify();
        dialogs.verify();
        saiDaLinha(d);
    });
    EXPECT_EQ(referencias(9105601).size(), 2);
    const QList<QVariantList> r = db.rows(QStringLiteral("SELECT TIPO, VALOR_RATEIO FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601 AND NOTA_ENTRADA_RELACIONADA = 9104603"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("E"));
    EXPECT_EQ(db::values::toDecimal(r[0][1]), core::Decimal::parse(QStringLiteral("399.63")));
}

// The cattle note's producer NF-e opens on the producer page with its key
// free; model 7 makes it a transit guide without a key. A new row takes the
// note's rancher and farm, model 4 and species "NFP"; a code that is no
// rancher is refused.
TEST_F(DocumentosNotaEntradaAntiga, TheProducerPageOfACattleNote) {
    altera(9105602, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("TIPO").asString(), QStringLiteral("Nota Fiscal Produtor"));
        EXPECT_EQ(q.fieldByName("CLIENTE_FORNECEDOR").asString(), QStringLiteral("João Batista Figueiredo"));
        // Two dialogs follow one another in this test: this one opens the existing row through
        // B_modificaRef, the second a new row. Each is verified or queued in turn, so the first
        // callback cannot be taken for the second.
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            EXPECT_TRUE(g.TabNP->tabVisible());
            EXPECT_FALSE(g.TabNFP->tabVisible());
            EXPECT_TRUE(g.DBEdit10ChaveAcesso->isEnabled());
            EXPECT_EQ(q.fieldByName("NP_MODELO_DOCUMENTO_FISCAL").asInteger(), 5);
            EXPECT_EQ(q.fieldByName("DESC_PROPRIEDADE_RURAL").asString(), QStringLiteral("Fazenda Boa Vista - Camapuã"));
            QCoreApplication::processEvents();
            salvaImagem(g, QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Produtor.png"));
            // As with the other combos, the handler is called by hand after the field is set. It
            // swaps the species, empties the key that model 5 allowed and disables the key box, so
            // a key typed under model 5 does not survive the change to 7.
            q.fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setAsInteger(7);
            g.DBLookupComboBox1CloseUp(g.DBLookupComboBox1);
            EXPECT_EQ(q.fieldByName("ESPECIE").asString(), QStringLiteral("GTA"));
            EXPECT_TRUE(q.fieldByName("CHAVE_ACESSO").isNull());
            EXPECT_FALSE(g.DBEdit10ChaveAcesso->isEnabled());
            // The change to model 7 is discarded before closing, so the demo row keeps model 5 and
            // the dialog closes without an unsaved record.
            q.cancel();
            g.close();
        });
        ui::performClick(d.B_modificaRef);
        runner.verify();
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            // These values are read before anything is typed, so they are the defaults a new row
            // receives from the header and not the result of a handler called by the test.
            EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE").asInteger(), 9104701);
            EXPECT_EQ(q.fieldByName("NP_ID_PROPRIEDADE_RURAL").asInteger(), 9104711);
            EXPECT_EQ(q.fieldByName("NP_MODELO_DOCUMENTO_FISCAL").asInteger(), 4);
            EXPECT_EQ(q.fieldByName("ESPECIE").asString(), QStringLiteral("NFP"));
            EXPECT_EQ(q.fieldByName("TIPO").asString(), QStringLiteral("P"));
            EXPECT_FALSE(g.DBEdit10ChaveAcesso->isEnabled());
            g.DBEdit2Enter(g.DBEdit2);
            q.fieldByName("CODIGO_ENTIDADE").setAsInteger(9104702);
            dialogs.expect(QStringLiteral("O Código selecionado não é um pecuarista válido! ")).type(ui::mtInformation);
            // Unlike the load's exit handler, this one returns normally after its message instead
            // of throwing Abort. The refusal shows in the name, which is expected to be null
            // afterwards.
            g.DBEdit2Exit(g.DBEdit2);
            EXPECT_TRUE(q.fieldByName("CLIENTE_FORNECEDOR").isNull());
            q.cancel();
            g.close();
        });
        ui::performClick(d.b_addDocumentosRelacionados);
        runner.verify();
        dialogs.verify();
        saiDaLinha(d);
    });
}

// The grid menu's "Modifica" opens the current row (it once opened a new
// one); a reference to an outgoing note is only read.
TEST_F(DocumentosNotaEntradaAntiga, AnOutgoingReferenceOpensReadOnly) {
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        // The row is chosen by its id, so the dialog's later check for outgoing note 9105512
        // proves that the menu opened the current row and not just the first one.
        ASSERT_TRUE(q.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9105902));
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            // State Edit, and not an insert, is what tells an opened row from a new one; the count
            // of two after the dialog confirms that none was added.
            EXPECT_EQ(q.state(), db::State::Edit);
            EXPECT_EQ(q.fieldByName("NOTA_SAIDA_RELACIONADA").asInteger(), 9105512);
            EXPECT_TRUE(g.ts_nota_saida->tabVisible());
            EXPECT_FALSE(g.TabNFP->tabVisible());
            // The controls are of different classes, so the list is typed on their common base
            // QWidget. The object name is streamed to tell which control was still enabled when
            // the check fails.
            for (QWidget* w : std::initializer_list<QWidget*>{g.B_Grava, g.B_Novo, g.edt_romaneio_ns, g.edt_numero_nota_ns,
                                                              g.b_romaneio_ns, g.b_nota_ns})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            q.cancel();
            g.close();
        });
        // The menu entry is found by object name, so "Modifica3" has to stay its name in the form.
        // trigger then runs the action without the menu being opened.
        QAction* modifica = d.findChild<QAction*>(QStringLiteral("Modifica3"));
        ASSERT_TRUE(modifica);
        modifica->trigger();
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(q.recordCount(), 2);
        saiDaLinha(d);
    });
}

// An imported reference the system did not find is not changed while the
// note is being edited.
TEST_F(DocumentosNotaEntradaAntiga, AnImportedReferenceIsNotChanged) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                           "MODELO, SERIE, NUMERO_DOCUMENTO) VALUES (9105913, 9105601, 'I', 'NFP', '1', 8812)"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        db::Query& q = d.q_DocumentosRelacionados;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9105913));
        EXPECT_EQ(q.fieldByName("DESCRICAO_FORNECEDOR").asString(), QStringLiteral("NFP não encontrada"));
        // The refusal is tied to a header under edit, so the state is forced before the click. No
        // form is queued with the runner: a message is the sole window expected.
        if (d.Cabecalho().state() == db::State::Browse) d.Cabecalho().edit();
        dialogs.expect(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no "
                                      "sistema após a importação!Por favor, exclua e lance-o novamente!"))
            .type(ui::mtWarning);
        ui::performClick(d.B_modificaRef);
        dialogs.verify();
        saiDaLinha(d);
    });
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The choice in the next search: the row whose `coluna` holds `valor`, after
// keeping what the search offered in that column.
void pesquisaEscolhe(TestModalRunner& runner, const char* coluna, const QVariant& valor, QStringList* oferecidos) {
    // The callback runs after this function has returned, so it copies its captures, pointers
    // included. The list behind `oferecidos` must therefore outlive the search; the tests declare
    // it outside the dialog's callback.
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [=](QDialog& dlg) {
        auto& p = dynamic_cast<TF_PesquisaGlobal2&>(dlg);
        const QString c = QString::fromUtf8(coluna);
        // The walk ends past the last row, so locate has to follow it to put the query on the
        // chosen one. A value the search did not offer rejects the dialog, and the caller's
        // expectations then fail.
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName(c).asString();
        if (p.Query.locate(c, valor)) p.B_OK->click();
        else dlg.reject();
    });
}

// Kind "CT": the search offers the authorised CT-e in which the carrier takes
// part and that no other invoice refers to; the chosen one is stored as "C"
// and listed with its issue date.
TEST_F(DocumentosNotaEntradaAntiga, ACteReferenceOfTheCarrier) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'CT' WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601"));
    altera(9105601, [&](Detalhe& d) {
        abreAba(d);
        saiDaLinha(d);
        QStringList oferecidos;
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            EXPECT_TRUE(g.TabCTe->tabVisible());
            // This expectation is nested: it is queued from inside the dialog's callback, just
            // before the click that opens the search on top of the dialog.
            pesquisaEscolhe(runner, "CTE", 9104802, &oferecidos);
            ui::performClick(g.b_cte);
            EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("TIPO").asString(), QStringLiteral("C"));
            EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("NUMERO_DOCUMENTO").asString(), QStringLiteral("8802"));
            ui::performClick(g.B_Grava);
            if (g.isVisible()) g.close();
        });
        ui::performClick(d.b_addDocumentosRelacionados);
        runner.verify();
        dialogs.verify();
        // The list must hold exactly this one id, so a CT-e wrongly let in by the search fails the
        // test even though the right one was chosen.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("9104802")});
        db::Query& q = d.q_DocumentosRelacionados;
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("TIPO").asString(), QStringLiteral("CT-e"));
        // The date columns are swapped compared with a note of outgoing references: there
        // DATA_ENTRADA shows and DATA_EMISSAO is hidden.
        EXPECT_TRUE(colunaVisivel(d, "DATA_EMISSAO"));
        EXPECT_FALSE(colunaVisivel(d, "DATA_ENTRADA"));
        saiDaLinha(d);
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT ID_CTE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105601 "
                                      "AND TIPO = 'C'"))
                  .toInt(),
              9104802);
}

// Kind "RG": the earlier family offers every producer note whose cattle order
// had a reception, FOB ones too; the chosen note brings its series, the
// reception and its freight, and is stored as "R".
TEST_F(DocumentosNotaEntradaAntiga, ACattleReceptionsProducerNote) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105602"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'RG' WHERE SEQUENCIAL_NOTA_ENTRADA = 9105602"));
    altera(9105602, [&](Detalhe& d) {
        abreAba(d);
        saiDaLinha(d);
        QStringList oferecidos;
        runner.expectForm<Dialogo>([&](Dialogo& g) {
            db::Query& q = d.q_DocumentosRelacionados;
            EXPECT_TRUE(g.TabNFP->tabVisible());
            g.edtfornExit(g.edtforn);
            EXPECT_EQ(q.fieldByName("DESCRICAO_FORNECEDOR").asString(), QStringLiteral("<Todos>"));
            pesquisaEscolhe(runner, "Código", 9104742, &oferecidos);
            ui::performClick(g.b_nfp);
            EXPECT_EQ(q.fieldByName("ID_RECEBIMENTO_GADO").asInteger(), 9104732);
            EXPECT_EQ(db::values::toDecimal(q.fieldByName("VALOR_FRETE").value()), core::Decimal::parse(QStringLiteral("911.40")));
            // "004829 - " is nine characters, six digits and the separator; the comparison stops
            // there and leaves the rest of the description unpinned.
            EXPECT_EQ(q.fieldByName("DESCRICAO_NOTA").asString().left(9), QStringLiteral("004829 - "));
            EXPECT_FALSE(g.b_recebimento->isEnabled());
            ui::performClick(g.B_Grava);
            if (g.isVisible()) g.close();
        });
        ui::performClick(d.b_addDocumentosRelacionados);
        runner.verify();
        dialogs.verify();
        // The ids are sorted first, so the test checks which notes are offered and not the order
        // in which the search lists them.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("9104741"), QStringLiteral("9104742")}));
        saiDaLinha(d);
    });
    // Kind, producer note and reception are joined in one text, so a reception lost in the save
    // shows as "R/9104742/" instead of passing unnoticed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT TIPO || '/' || ID_NOTA_FISCAL_PRODUTOR || '/' || ID_RECEBIMENTO_GADO FROM "
                                      "ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9105602"))
                  .toString(),
              QStringLiteral("R/9104742/9104732"));
}

} // namespace
} // namespace zelta::test
