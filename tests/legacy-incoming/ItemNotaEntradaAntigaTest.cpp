// The item form of the earlier incoming invoice as the items tab opens it:
// what its show allows by the invoice's situation, category and country, the
// lower tabs and the window's size, the lots it generates and checks, and a
// new item saved before its lower tabs.
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_NotaEntradaDetalheItemAdicao.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Despesa.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Item = TF_Nota_Entrada_Detalhe_Item;

// The packaging commitment the demo's allocation table books to (a split row
// is listed with its commitment only).
void empenhoEmbalagens(TestDatabase& db) {
    // Group 1301 goes in first because commitment 4103 below names it in CODIGO_GRUPO_EMPENHO.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1301, "
                           "'Despesas Operacionais', 'D')"));
    // Commitment 4103 is stored active, and the distribution tests type this number into
    // CODIGO_EMPENHO of the rows they add. A change of the number here has to be made in those
    // tests as well.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
                           "CODIGO_GRUPO_EMPENHO) VALUES (4103, 'MATERIAL DE EMBALAGEM', 1, 1, 1301)"));
}

// The cold room (5761) the clerk may charge with the packaging commitment
// in the salt supplier's company, and an old room no longer active (5769).
void camaraFria(TestDatabase& db) {
    // This brings in commitment 4103, which the two EMPENHO_CONTA rows below name. A test
    // therefore calls either this helper or empenhoEmbalagens, not both, as the second call would
    // insert the same group and commitment again.
    empenhoEmbalagens(db);
    // The statements run in this order because the last one selects the two cost objects that the
    // first two insert; run earlier it would find nothing and grant nothing. It links them to the
    // employee whose USERNAME is the session's own user. Both rooms get the same commitment,
    // company and permission and differ in ATIVO alone, so a refusal of 5769 can come only from
    // its being inactive.
    for (const char* sql :
         {"INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5761, 'CÂMARA FRIA', 1)",
          "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5769, 'ANTIGA SALA', 0)",
          "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4103, 11, 5761)",
          "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4103, 11, 5769)",
          "INSERT INTO ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) SELECT O.CODIGO_OBJETO_CUSTO, "
          "F.CODIGO_FUNCIONARIO FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_RH.FUNCIONARIO F WHERE F.USERNAME = USER "
          "AND O.CODIGO_OBJETO_CUSTO IN (5761, 5769)"})
        db.exec(QString::fromUtf8(sql));
}

// Base fixture of the item tests and of the lots, import and assets fixtures further down. A test
// prepares its rows with SQL, opens the item through noItem, checks the form inside the callback,
// and looks at what the tables hold after noItem has returned.
class ItemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // Opens the first item of note `nota`. `cabecalho` receives the note's header query and can
    // change its fields before the item form is up; tests that take the note as stored pass {}.
    // `acao` then runs with both forms open. Dialogs that the opening or closing of the forms
    // brings up must be expected before this call, since they appear while it runs.
    void noItem(int nota, const std::function<void(db::Query&)>& cabecalho, const std::function<void(Detalhe&, Item&)>& acao) {
        noPrimeiroItem(nota, cabecalho, acao);
    }
    // An edit takes typing only if it is enabled and also not read-only. The form may close an
    // edit by either property, so a check of isEnabled() alone would count a read-only edit as
    // open.
    static bool editavel(ui::DBEdit* e) { return e->isEnabled() && !e->isReadOnly(); }
};

// Each case sets the situation and the import flag on the header and then reads which edits are
// open. An open note that was imported sits between the other two: its material, quantity and
// price are closed, while the unit, DBEdit19, DBEdit15 and the save buttons stay open. A closed
// note closes them all.
TEST_F(ItemNotaEntradaAntiga, WhatTheClerkMayTypeFollowsTheInvoicesSituationAndImport) {
    const struct {
        const char* caso;
        const char* situacao;
        int importada;
        bool codigoEValores;  // material, quantity, price
        bool unidadeCaixasIpi;
        bool gravar;
    } casos[] = {
        {"open", "A", 0, true, true, true},
        {"open and imported", "A", 1, false, true, true},
        {"closed", "F", 0, false, false, false},
    };
    for (const auto& c : casos) {
        // The category has to work with box quantities before the form opens, since the cases
        // describe the edits of such a category. The update is the same in each round, so
        // repeating it changes nothing.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1 WHERE CODIGO_CATEGORIA = 1101"));
        noItem(
            300001,
            [&](db::Query& cab) {
                // The two values are set on the open header query, not by an UPDATE, so the stored
                // note keeps its own situation from one case to the next.
                cab.fieldByName("SITUACAO").setAsString(QString::fromLatin1(c.situacao));
                cab.fieldByName("IMPORTADA").setAsInteger(c.importada);
            },
            [&](Detalhe&, Item& item) {
                EXPECT_EQ(editavel(item.DBEdit13), c.codigoEValores) << c.caso;
                EXPECT_EQ(editavel(item.DBEdit3), c.codigoEValores) << c.caso;
                EXPECT_EQ(editavel(item.DBEdit18), c.codigoEValores) << c.caso;
                // The unit is a combo box, which editavel() does not accept, so its enabled state
                // is compared directly.
                EXPECT_EQ(item.DBLookupComboBox1->isEnabled(), c.unidadeCaixasIpi) << c.caso;
                for (ui::DBEdit* e : {item.DBEdit19, item.DBEdit15})
                    EXPECT_EQ(editavel(e), c.unidadeCaixasIpi) << c.caso << " " << e->objectName().toStdString();
                EXPECT_EQ(item.B_Grava->isEnabled(), c.gravar) << c.caso;
                EXPECT_EQ(item.B_Novo->isEnabled(), c.gravar) << c.caso;
            });
    }
}

// The company's country code decides the whole tax part of the form. With 1058 `iva` is false: the
// five Brazilian tax pages show, the IVA page is hidden and ICMS is the page in front. With 5860
// `iva` is true and each of these answers turns round, so one flag drives every comparison.
TEST_F(ItemNotaEntradaAntiga, AParaguayanCompanyTaxesItsItemsByIvaOnly) {
    for (const int pais : {1058, 5860}) {
        // The code is stored before the form opens, because the pages are arranged while it opens.
        // The second round overwrites the first one's value in the same row.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = %1").arg(pais));
        const bool iva = pais == 5860;
        // A domestic note (the demo's notes carry the central bank's country codes).
        noItem(300001, [](db::Query& cab) { cab.fieldByName("CODIGO_PAIS").setAsInteger(55); }, [&](Detalhe&, Item& item) {
            EXPECT_EQ(item.tsIVA->tabVisible(), iva) << pais;
            for (ui::TabSheet* t : {item.tsICMS, item.tsICMSST, item.tsIPI, item.tsPISCOFINS, item.tsISS})
                EXPECT_EQ(t->tabVisible(), !iva) << pais << " " << t->objectName().toStdString();
            EXPECT_EQ(item.PageControl4->activePage(), iva ? item.tsIVA : item.tsICMS) << pais;
            // The credit boxes and DBEdit9 belong to the taxes that IVA replaces, so they go with
            // those pages. isVisibleTo(&item) asks whether the box would show when the form shows,
            // which makes the answer independent of the form being on screen.
            for (ui::DBCheckBox* c : item.CaixasCredito) EXPECT_EQ(c->isVisibleTo(&item), !iva) << pais;
            EXPECT_EQ(item.DBEdit9->isVisibleTo(&item), !iva) << pais;
            // GroupBox1 is expected in both countries. This guards against hiding the group as a
            // whole when only some of its contents should go.
            EXPECT_TRUE(item.GroupBox1->isVisibleTo(&item)) << pais;
        });
    }
}

// A category without stock has no quantities to keep, so the quantity, price and discount edits
// close and the item's total value is the one thing left to type.
TEST_F(ItemNotaEntradaAntiga, ACategoryWithoutStockLeavesOnlyTheValueToType) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0 WHERE CODIGO_CATEGORIA = 1101"));
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        // Closing the edits is not enough: values already stored in the item would still count.
        // The record's own fields are therefore checked too, and the five quantity, price and
        // discount fields have to read 0 once the form is open.
        for (ui::DBEdit* e : {item.DBEdit19, item.DBEdit13, item.DBEdit3, item.DBEdit12, item.DBEdit17})
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        for (const char* campo : {"QUANTIDADE_CONVERSAO", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM",
                                  "QUANTIDADE_UND"})
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName(campo).asFloat(), 0) << campo;
        // DBEdit14 must stay fully typeable, enabled and not read-only; otherwise no value could
        // be given to the item at all.
        EXPECT_TRUE(editavel(item.DBEdit14));
    });
    // The same category with a purchase order delivered keeps the quantities.
    dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
    // The question about differences is expected before this call because it comes up inside it.
    // ESTOQUE is still 0 here, so the open quantity edit is owed to the purchase order of note
    // 300002 and not to the category.
    noItem(300002, {}, [&](Detalhe&, Item& item) { EXPECT_TRUE(item.DBEdit13->isEnabled()); });
}

// Each lower tab hangs on its own switch of the category. The window is 510 high while no lower
// tab shows and 742 as soon as one does, whichever it is, so the height tells whether the lower
// part was opened.
TEST_F(ItemNotaEntradaAntiga, TheLowerTabsFollowTheCategoryAndTheWindowGrowsForThem) {
    // `ajuste` is the SET part of the case's UPDATE. `operacao` is the letter the form should
    // hold, and an empty QChar stands for no asset operation.
    const struct {
        const char* caso;
        const char* ajuste;
        bool distribuicao, patrimonio, importacao;
        QChar operacao;
        int altura;
    } casos[] = {
        {"plain category", "OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0", false, false, false, QChar(), 510},
        {"distribution per item", "OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1", true, false, false, QChar(), 742},
        {"asset control", "CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'", false, true, false, QChar(u'A'), 742},
        {"import", "IMPORTACAO = 1", false, false, true, QChar(), 742},
    };
    // All three switches are turned off before the case turns on its own; without that the asset
    // case would still show the distribution tab of the case before it.
    // OPERACAO_CONTROLE_PATRIMONIAL is not reset and still holds 'A' in the import case, where an
    // empty operation is expected: the letter counts only while asset control is on.
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0, CONTROLE_PATRIMONIAL = 0, "
                               "IMPORTACAO = 0 WHERE CODIGO_CATEGORIA = 1101"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET %1 WHERE CODIGO_CATEGORIA = 1101")
                    .arg(QString::fromLatin1(c.ajuste)));
        // Acquired assets are located at cost objects: the item's 205 have no location yet.
        if (c.operacao == QChar(u'A'))
            dialogs.expect(
                QStringLiteral(
                    "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                    "igual a quantidade Compra do Item da Nota! Deseja continuar?"),
                ui::mrYes);
        noItem(300001, {}, [&](Detalhe&, Item& item) {
            EXPECT_EQ(item.TabSheet2->tabVisible(), c.distribuicao) << c.caso;
            EXPECT_EQ(item.TabSheet1->tabVisible(), c.patrimonio) << c.caso;
            EXPECT_EQ(item.TS_Importacao->tabVisible(), c.importacao) << c.caso;
            // No case puts the material under lot control, so the lots tab stays hidden even where
            // the import tab, its neighbour in the same page control, is shown.
            EXPECT_FALSE(item.TabLoteValidade->tabVisible()) << c.caso;
            EXPECT_EQ(item.vOperacaoControlePatrimonial, c.operacao) << c.caso;
            EXPECT_EQ(item.height(), c.altura) << c.caso;
            // Where the distribution tab shows it must also be the page in front, so the clerk
            // lands on it without choosing it.
            if (c.distribuicao) { EXPECT_EQ(item.PageControl1->activePage(), item.TabSheet2) << c.caso; }
        });
    }
}

// A material under lot control: choosing the lots tab proposes one lot of the
// whole stock quantity; lots that do not add up keep the form open, and the
// empty ones go away once they do.
TEST_F(ItemNotaEntradaAntiga, LotsAreProposedOnTheirTabAndMustAddUpToTheStockQuantity) {
    // Three things must hold for this scene: the material is kept by lot, the import tab exists as
    // a second page to switch to and from, and the stock quantity is a known 205 that the lots
    // have to add up to.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 205 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    // Each lot is written as name:quantity in the order of its id, so one comparison shows how
    // many lots exist, what they are called and what they hold.
    const QString lotes = QStringLiteral("SELECT LOTE || ':' || QUANTIDADE FROM ZELTA_MAT.LOTE_VALIDADE "
                                         "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011 ORDER BY ID_LOTE_VALIDADE");
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.TabLoteValidade->tabVisible());
        // The import page is chosen first so that choosing the lots page is a real change of page.
        // Qt's tab widget reports no change when the page asked for is already the current one,
        // and the proposal hangs on that change.
        item.PageControl1->setCurrentWidget(item.TS_Importacao);
        item.PageControl1->setCurrentWidget(item.TabLoteValidade);
        // The proposed lot is named after note and item, 300001-3000011, and holds the whole 205.
        // It is read from the table, which shows that the proposal is stored at once and does not
        // wait for the item's save.
        EXPECT_EQ(render(db.rows(lotes)), QStringLiteral("300001-3000011:205"));
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 1);
        // Choosing the tab again proposes nothing more.
        item.PageControl1->setCurrentWidget(item.TS_Importacao);
        item.PageControl1->setCurrentWidget(item.TabLoteValidade);
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 1);

        // The lots are changed behind the form. The proposed lot drops to 200 and an empty lot of
        // 0 is added, which makes 200 against the item's 205 and has to block the close.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 200 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
                               "VALUES (1, 3000011, 'VAZIO', 0)"));
        dialogs.expect(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!")).type(ui::mtError);
        item.close();
        dialogs.verify();
        // The error alone would not do: the form must still be there, so the clerk can correct the
        // lots.
        EXPECT_TRUE(item.isVisible());

        // Back to 205 + 0, which matches the item. The condition on LOTE spares the empty lot, so
        // a row with quantity 0 is still there for the close to remove.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 205 WHERE LOTE <> 'VAZIO'"));
        item.Cancela();
        item.close();
        EXPECT_FALSE(item.isVisible());
    });
    // VAZIO had the id 1 and would be part of this text if it were still stored. The lot with a
    // quantity survives unchanged.
    EXPECT_EQ(render(db.rows(lotes)), QStringLiteral("300001-3000011:205"));
}

// A new item has no stored row that the rows of its lower tabs could belong to, so choosing a
// lower tab saves it first. This test goes through the note's add button because noItem opens an
// item that already exists.
TEST_F(ItemNotaEntradaAntiga, ANewItemIsSavedBeforeItsLowerTabsAndStaysInEdit) {
    // The company in the supplier's state, as the demo note's CFOP 1101 is an in-state one.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
    // The category asks for both an import declaration and a distribution, so the new item has
    // lower tabs to move to.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1, OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 "
                           "WHERE CODIGO_CATEGORIA = 1101"));
    // The forms open one inside the other, so their handlers are set up from the outside in: the
    // one for the note before B_Altera is clicked, the one for the item before b_add_item is
    // clicked. Each handler runs while its form is open.
    TF_Nota_Entrada& j = abreNa(300001);
    runner.expectForm<Detalhe>([&](Detalhe& d) {
        runner.expectForm<Item>([&](Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            // ASSERT stops here if the add button did not start a new row; otherwise the values
            // below would be typed over a stored item.
            ASSERT_EQ(i.state(), db::State::Insert);
            EXPECT_TRUE(editavel(item.DBEdit1));
            EXPECT_TRUE(editavel(item.DBEdit11));
            // From here to the IOF field the test types what the item needs to pass its own save,
            // because the change of tab saves for real. A value left out would show as a refusal
            // and not as the change of state that is checked below.
            i.fieldByName("CODIGO_MATERIAL").setAsInteger(11003);
            i.fieldByName("CODIGO_ALMOXARIFADO").setAsInteger(1102);
            i.fieldByName("VALOR_TOTAL").setAsFloat(180);
            i.fieldByName("QUANTIDADE_CONVERSAO").setAsInteger(10);
            i.fieldByName("QUANTIDADE_UND").setAsInteger(10);
            i.fieldByName("CODIGO_BASE_CREDITO").setAsInteger(2);
            i.fieldByName("CODIGO_TIPO_CREDITO").setAsInteger(101);
            i.fieldByName("SITUACAO_TRIBUTARIA_IPI").setAsString(QStringLiteral("03"));
            // An import note's item carries its import declaration.
            i.fieldByName("TIPO_DI").setAsInteger(1);
            i.fieldByName("NUMERO_DI").setAsString(QStringLiteral("26/0418273-5"));
            // QDateTime with an empty QTime takes midnight, so the field holds today's date
            // without a time of day.
            i.fieldByName("DATA_REGISTRO_DI").setValue(QDateTime(QDate::currentDate(), QTime()));
            i.fieldByName("ID_ENTIDADE_EXPORTADOR").setAsInteger(11301);
            i.fieldByName("UF_DESEMBARACO").setAsString(QStringLiteral("PR"));
            i.fieldByName("LOCAL_DESEMBARACO").setAsString(QStringLiteral("Paranaguá"));
            i.fieldByName("DATA_DESEMBARACO").setValue(QDateTime(QDate::currentDate(), QTime()));
            i.fieldByName("BASE_CALCULO_IMPORTACAO").setAsFloat(180);
            i.fieldByName("DESPESAS_ADUANEIRAS").setAsInteger(0);
            i.fieldByName("IOF").setAsInteger(0);
            // This change of page is the step under test. The item goes from Insert to Edit: the
            // row is in the table, and the clerk can go on typing in it without reopening the
            // item.
            item.PageControl1->setCurrentWidget(item.TS_Importacao);
            EXPECT_EQ(i.state(), db::State::Edit);
            // The count is read from the table while the item is still open. It shows that the
            // save took place at the change of tab, and that it wrote the material once.
            EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                              "AND CODIGO_MATERIAL = 11003"))
                          .toInt(),
                      1);
            // The row is already stored, so this gives up only the edit that followed the save.
            // With nothing left unsaved, the close has nothing to ask about.
            i.cancel();
            item.close();
        });
        ui::performClick(d.b_add_item);
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    // Fails the test if either form never came up; without it, handlers that did not run would let
    // all their checks pass unseen.
    runner.verify();
}

// Closing with unsaved changes and answering No: a distribution that differs
// from the item's value only warns and the changes go; a service-order
// quantity that differs from the item's, where the category demands it,
// keeps the form open in edit.
TEST_F(ItemNotaEntradaAntiga, DiscardingChangesChecksTheItemsDistributionFirst) {
    // The first switch makes the item carry a distribution, the second makes the service-order
    // quantity of its rows binding. Both are needed, since the cases break one rule at a time.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1, "
                           "EXIGE_OS_MNT_APLICACAO_DIRETA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The item's value is fixed at 5125 so that the cases can match it or miss it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 5125 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    // `mensagem` is the text expected after the clerk's No, nullptr where nothing should be said.
    // `fecha` tells whether the form may go. A row of 5000 against 5125 warns and closes; an order
    // quantity of 100 against 205 warns and stays; 5125 with 205 closes in silence.
    const struct {
        const char* caso;
        double valor, quantidadeOs;
        const char* mensagem;
        bool fecha;
    } casos[] = {
        {"value differs", 5000, 205, "O total do rateio custo ( 5.000,00 ) não confere com o\nvalor da nota ( 5.125,00 ) !", true},
        {"order quantity differs", 5125, 100,
         "A quantidade ( 100 ) da ordem de serviço na distribuição não confere com a\nquantidade do item ( 205 ) ! Por Favor verifique!",
         false},
        {"all agree", 5125, 205, nullptr, true},
    };
    for (const auto& c : casos) {
        // The row of the case before is removed, because each case inserts its own under the same
        // id 1.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR, QUANTIDADE_OS_MANUTENCAO) "
                               "VALUES (1, 300001, 11001, 1101, 4103, %1, %2)")
                    .arg(c.valor)
                    .arg(c.quantidadeOs));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            ASSERT_EQ(i.state(), db::State::Edit);
            // Any change would do: it gives the form something unsaved, so that the close asks its
            // question.
            i.fieldByName("DETALHES").setAsString(QStringLiteral("Conferido na doca 3"));
            // The order of the two expectations is the order the clerk sees: first the question
            // about saving, and after the No the message on the distribution.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
            item.close();
            dialogs.verify();
            EXPECT_EQ(item.isVisible(), !c.fecha) << c.caso;
            // The form that stays open must still be in edit, so the typed text is not lost while
            // the clerk puts the distribution right.
            if (!c.fecha) { EXPECT_EQ(i.state(), db::State::Edit) << c.caso; }
        });
        // DETALHES must be empty in the table in all three cases. The one that stays open has not
        // saved either, since the answer was No.
        EXPECT_TRUE(db.value(QStringLiteral("SELECT DETALHES FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))
                        .toString()
                        .isEmpty())
            << c.caso;
    }
}

// While the XML import dialog is on screen, a distribution that differs from
// the item's value refuses the close without a word: the mapping form answers
// for it.
TEST_F(ItemNotaEntradaAntiga, WhileTheXmlImportShowsADifferingDistributionRefusesQuietly) {
    // Only the distribution is switched on here. The service-order rule stays off, so the
    // differing value is the one possible reason to refuse the close.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                       "CODIGO_CATEGORIA = 1101"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 5125 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    // 5000.37 is distributed of the item's 5125. Without the import on screen, the same kind of
    // difference would warn and let the form close, as in the first case of the test before.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR, QUANTIDADE_OS_MANUTENCAO) "
        "VALUES (1, 300001, 11001, 1101, 4103, 5000.37, 205)"));
    // The dialog is declared outside the callback so that it outlives the item form, which looks
    // at it when it closes.
    TF_Dados_XML importacao;
    importacao.show();
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        // The list made its own dialog: this one stands for it, on screen.
        F_Dados_XML = &importacao;
        d.Q_Item_Entrada.fieldByName("DETALHES").setAsString(QStringLiteral("Conferido na doca 3"));
        // Only the question about saving is expected. The warning on the distribution is left out
        // on purpose, as its appearance would be an error here.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        item.close();
        dialogs.verify();
        // This is the visible difference from the plain close: there the value difference lets the
        // form go, here it keeps the form open with the item in edit.
        EXPECT_TRUE(item.isVisible());
        EXPECT_EQ(d.Q_Item_Entrada.state(), db::State::Edit);
        // Hidden before the callback ends, so the quiet refusal no longer applies to whatever
        // closes the item form afterwards.
        importacao.hide();
    });
}

// DentroDaTela is a static function over rectangles, so the test needs neither fixture, database
// nor window.
TEST(ItemNotaEntradaAntigaPosicao, TheWindowIsKeptOnTheScreen) {
    // On a screen of 1280 x 800 a window of 760 x 510 at x = 700 would end at 1460 and moves to
    // 1280 - 760 = 520. At y = 300 it ends at 810: with margin 30 it moves to 800 - 30 - 510 =
    // 260, with margin 0 to 290. The margin is kept at the bottom only, as the 520 shows. Negative
    // corners move to 0, and a window that fits stays where it is.
    const QRect tela(0, 0, 1280, 800);
    const struct {
        QRect janela;
        int margem;
        QPoint esperado;
    } casos[] = {
        {QRect(-20, -5, 760, 510), 30, QPoint(0, 0)},
        {QRect(700, 100, 760, 510), 30, QPoint(520, 100)},
        {QRect(100, 300, 760, 510), 30, QPoint(100, 260)},
        {QRect(100, 300, 760, 510), 0, QPoint(100, 290)},
        {QRect(100, 100, 760, 510), 30, QPoint(100, 100)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_Nota_Entrada_Detalhe_Item::DentroDaTela(c.janela, tela, c.margem).topLeft(), c.esperado)
            << c.janela.x() << "," << c.janela.y() << " margin " << c.margem;
}

// The demo note's item with its distribution spread by the packaging table;
// the unified chart titles the commitment column as an account; the salt was
// bought by the kilo.
TEST_F(ItemNotaEntradaAntiga, TheItemFormOfTheDemoNote) {
    // The demo materials are loaded before the form opens, since the unit's name checked below is
    // read when the item is shown.
    carregaDemo(db, QStringLiteral("73_notas_entrada_antigas_materiais.sql"));
    empenhoEmbalagens(db);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // With the unified chart of accounts the grid column has to be titled "Conta Contábil",
    // although it shows the row's commitment.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    // The distribution is made by the database routine and not typed, and the block commits so
    // that the rows are settled before the form reads them. Three rows are expected from it.
    db.exec(QStringLiteral("BEGIN ZELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(301, 1101, 11001, 300001); COMMIT; END;"));
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        EXPECT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 3);
        EXPECT_EQ(item.colEmpenho->caption(), QStringLiteral("Conta Contábil"));
        EXPECT_EQ(item.DBLookupComboBox1->currentText(), QStringLiteral("QUILOGRAMA"));
        // A distributed item keeps its material.
        EXPECT_FALSE(item.DBEdit1->isEnabled());
        // The picture goes to an "artifacts" folder beside the test program. mkpath creates it
        // when missing and succeeds when it is there already; save returns false if the file
        // cannot be written, which then fails the test.
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(item.grab().save(pasta + QStringLiteral("/nota_entrada_antiga_item.png")));
    });
}

// The demo's purchase of two scales on a category that buys new assets
// ("A"): the asset tab with the initial code still to type, the asset's
// category fixing its depreciation, and the two located at the expedition.
TEST_F(ItemNotaEntradaAntiga, TheItemFormOfAnAssetPurchase) {
    // The demo file brings note 305901 with its category, so unlike most tests here this one
    // changes no category itself.
    carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
    noItem(305901, {}, [&](Detalhe&, Item& item) {
        // The two values are read together: the switch says that assets are controlled at all, the
        // letter says how.
        EXPECT_EQ(item.controle_patrimonial, 1);
        EXPECT_EQ(item.vOperacaoControlePatrimonial, QLatin1Char('A'));
        ASSERT_TRUE(item.TabSheet1->tabVisible());
        // The edits are asked for their visibility relative to this page. Qt hides a tab page that
        // is not the current one, so asking relative to the whole form would report them hidden
        // just because another page is in front.
        QWidget* aba = item.TabSheet1;
        // A purchase numbers its new assets: the initial code is typed, no existing asset is named.
        EXPECT_TRUE(item.DBEdit34->isVisibleTo(aba));
        EXPECT_TRUE(item.DBEdit34->isEnabled());
        EXPECT_FALSE(item.DBEdit29->isVisibleTo(aba));
        EXPECT_FALSE(item.DBEdit32->isVisibleTo(aba));
        // The category's 10 % a year decides the life and rate.
        EXPECT_TRUE(item.tsDepreciacao->tabVisible());
        EXPECT_FALSE(item.DBEditVidaUtil->isEnabled());
        // The located quantity is the two scales of the demo, which equals what was bought. That
        // is why this test expects no question about the sum of the locations.
        EXPECT_EQ(item.qtde_objeto().toInt(), 2);
        item.PageControl1->setCurrentWidget(item.TabSheet1);
        salvaImagem(item, QStringLiteral("nota_entrada_antiga_item_patrimonio.png"));
    });
}

// Closing the item writes the assets' cost objects and drops its empty lots
// only when the form does close: a close the clerk cancels leaves both.
TEST_F(ItemNotaEntradaAntiga, TheCloseWritesNothingUnlessTheFormCloses) {
    // The setup gives the close two things it could write: an empty lot to drop and assets still
    // without a cost object. It also plants a question that can stop the close, as 2 + 1 = 3 units
    // are located while 205 were bought.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 11001"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1, CONTROLE_PATRIMONIAL = 1, "
                       "OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE CODIGO_CATEGORIA = 1101"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 205 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
             "VALUES (1, 3000011, 'L1', 205)",
             "INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE) "
             "VALUES (2, 3000011, 'VAZIO', 0)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5761, 'CÂMARA FRIA', "
             "1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5762, 'EXPEDIÇÃO', 1)",
             "INSERT INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, "
             "CODIGO_OBJETO_CUSTO) "
             "VALUES (1, 3000011, 2, 5761)",
             "INSERT INTO ZELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, "
             "CODIGO_OBJETO_CUSTO) "
             "VALUES (2, 3000011, 1, 5762)",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO) VALUES (57601, 3000011, 'BALANÇA "
             "1')",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO) VALUES (57602, 3000011, 'BALANÇA "
             "2')",
             "INSERT INTO ZELTA_FIS.BEM (ID_BEM, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO) VALUES (57603, 3000011, 'BALANÇA "
             "3')",
         })
        db.exec(QString::fromUtf8(sql));
    // Each asset is shown as id:cost object, and 0 stands for an asset that has none yet.
    const QString bens = QStringLiteral(
        "SELECT ID_BEM || ':' || NVL(CODIGO_OBJETO_CUSTO, 0) FROM ZELTA_FIS.BEM "
        "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011 ORDER BY ID_BEM");
    const QString lotes = QStringLiteral(
        "SELECT LOTE FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011 "
        "ORDER BY ID_LOTE_VALIDADE");
    const QString soma = QStringLiteral(
        "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá "
        "ser igual a quantidade Compra do Item da Nota! Deseja continuar?");
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        ASSERT_TRUE(item.tsObjetoCusto->tabVisible());
        EXPECT_EQ(item.qtde_objeto().toInt(), 3);
        d.Q_Item_Entrada.edit();
        // An unsaved change is needed, or the close would not ask about saving and there would be
        // nothing for the clerk to cancel.
        d.Q_Item_Entrada.fieldByName("VALOR_ACRESCIMO").setAsDecimal(core::Decimal::parse(QStringLiteral("12.37")));
        // 3 located of 205 bought: asked; the clerk goes on, then cancels the close.
        dialogs.expect(soma, ui::mrYes);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrCancel);
        // The close asks twice, first about the sum and then about saving. Cancel at the second
        // question must leave everything as it was, although the clerk had already said Yes to the
        // first.
        item.close();
        dialogs.verify();
        EXPECT_TRUE(item.isVisible());
        // Neither write may have happened: all three assets still lack a cost object and the empty
        // lot is still stored. Writing before the last question was answered would show up here.
        EXPECT_EQ(render(db.rows(bens)), QStringLiteral("57601:0;57602:0;57603:0"));
        EXPECT_EQ(render(db.rows(lotes)), QStringLiteral("L1;VAZIO"));
        // No to the question keeps the close from going on.
        dialogs.expect(soma, ui::mrNo);
        // FormClose is called directly so that the Abort raised by the No can be caught here. It
        // takes the CloseAction as something it can change; the temporary unique_ptr only provides
        // one and lives until the end of the statement.
        EXPECT_THROW(item.FormClose(&item, *std::make_unique<ui::CloseAction>(ui::CloseAction::Hide)), Abort);
        dialogs.verify();
        // Discarding the change closes: the locations reach the assets in order, the empty lot goes.
        dialogs.expect(soma, ui::mrYes);
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        // Now the clerk discards the change, which does close the form. The locations and lots are
        // tables of their own, so they are still brought up to date although the item itself is
        // not saved.
        item.close();
        dialogs.verify();
        EXPECT_FALSE(item.isVisible());
    });
    // The locations are used up in order: 5761 holds two units and goes to assets 57601 and 57602,
    // then 5762 holds one and goes to 57603.
    EXPECT_EQ(render(db.rows(bens)), QStringLiteral("57601:5761;57602:5761;57603:5762"));
    EXPECT_EQ(render(db.rows(lotes)), QStringLiteral("L1"));
}

// A retention of the pension contribution needs the item's tax and service types.
TEST_F(ItemNotaEntradaAntiga, APensionRetentionNeedsTheTaxAndServiceTypes) {
    // NVL turns a missing type into 0, so "0|0" means that neither type is stored.
    const QString tipos = QStringLiteral(
        "SELECT NVL(CODIGO_TIPO_IMPOSTO, 0) || '|' || NVL(CODIGO_TIPO_SERVICO, 0) FROM "
        "ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011");
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        // The retention is switched on with only the tax type given. One of the two types is not
        // enough, and the message names both.
        i.fieldByName("PREV_POSSUI_CONTRIBUICAO").setAsInteger(1);
        i.fieldByName("CODIGO_TIPO_IMPOSTO").setAsInteger(1162);
        ASSERT_TRUE(item.chkPossuiContribuicao->isChecked());
        dialogs
            .expect(
                QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da "
                               "Nota de Entrada!"))
            .type(ui::mtWarning);
        ui::performClick(item.B_Grava);
        dialogs.verify();
        EXPECT_TRUE(item.isVisible());
        // The tax type 1162 was typed but the save was refused as a whole, so the table has
        // neither value.
        EXPECT_EQ(db.value(tipos).toString(), QStringLiteral("0|0"));
        // With both types present the same button saves and closes the form, without a further
        // message.
        i.fieldByName("CODIGO_TIPO_SERVICO").setAsInteger(7);
        ui::performClick(item.B_Grava);
        EXPECT_FALSE(item.isVisible());
    });
    EXPECT_EQ(db.value(tipos).toString(), QStringLiteral("1162|7"));
}

// What the show takes from the item, its material and the category: the
// origin state's rate, the ICMS taxation type, a service's details and the
// remittance-note panel.
TEST_F(ItemNotaEntradaAntiga, ShowTakesTheOriginRateTheTaxationTypeDetailsAndTheRemittancePanel) {
    // `situacao` holds either a code or the word NULL, which is put into the UPDATE as an SQL
    // null. `tipoTributacao` is then the expected type, with -1 for an item that has no tax
    // situation. Only a material of type 'S' opens the details memo.
    const struct {
        const char *tipoMaterial, *situacao;
        int remessa;
        bool detalhes;
        int tipoTributacao;
    } casos[] = {{"S", "000", 1, true, 1}, {"M", "NULL", 0, false, -1}};
    // The taxation type is an attribute of the tax situation, so '000' has to carry the 1 that the
    // first case expects to find.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE "
                       "CODIGO_SITUACAO_TRIBUTARIA = '000'"));
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET TIPO_MATERIAL = '%1' WHERE CODIGO_MATERIAL = 11001")
                    .arg(QLatin1String(c.tipoMaterial)));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = %1 WHERE "
                               "CODIGO_CATEGORIA = 1101")
                    .arg(c.remessa));
        // ALIQUOTA_ESTADO_ORIGEM is emptied so that the form has to work it out from the other two
        // rates: 17.75 internal less the 5.5 difference gives the 12.25 checked below.
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_ESTADO_ORIGEM = NULL, DIFERENCIAL_ALIQUOTA = 5.5, "
                    "ALIQUOTA_ICMS_INTERNO = 17.75, CODIGO_SITUACAO_TRIBUTARIA = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = "
                    "3000011")
                    .arg(QString::fromLatin1(c.situacao) == QLatin1String("NULL") ? QStringLiteral("NULL")
                                                                                  : QStringLiteral("'000'")));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            EXPECT_EQ(d.Q_Item_Entrada.fieldByName("ALIQUOTA_ESTADO_ORIGEM").asDecimal().toString(),
                      QStringLiteral("12.25"));
            EXPECT_EQ(item.V_CodigoTipoTributacao, c.tipoTributacao) << c.situacao;
            EXPECT_EQ(item.DBMemo1->isEnabled(), c.detalhes) << c.tipoMaterial;
            EXPECT_EQ(item.pnlNotaSaida->isVisibleTo(&item), c.remessa == 1) << c.remessa;
        });
        // The list window is freed so that the next round opens it anew and does not go on in the
        // one left by this round.
        F_Nota_Entrada->free();
    }
}

// The asset tab as the category's operation arranges it: a purchase ("A")
// numbers new assets from an initial code, a take-over ("T") brings their
// accumulated depreciation, a revaluation ("R") names the existing asset and
// its place; the aggregate page is for a purchase of one unit.
TEST_F(ItemNotaEntradaAntiga, TheAssetTabFollowsTheCategorysOperation) {
    // One row per operation and state of the item. `geral`, `localGeral` and `ciap` each stand for
    // more than one control, as the checks below show. `pagina` is the object name of the page in
    // front, and `livre` is about whichever code edit the operation shows.
    const struct {
        const char* caso;
        char operacao;
        int quantidade;
        bool comBem; // the item already names its asset
        bool inicial, codigoBem, descricaoDigitavel, geral, acumulada, agregado, objetoCusto, localGeral, ciap;
        const char* pagina;
        bool livre; // the code edit of the operation may be typed
    } casos[] = {
        {"purchase", 'A', 205, false, true, false, true, true, false, false, true, false, true, "tsBemGeral", true},
        {"purchase of one", 'A', 1, false, true, false, true, true, false, true, true, false, true, "tsBemGeral", true},
        {"purchase numbered", 'A', 205, true, true, false, true, true, false, false, true, false, true, "tsBemGeral",
         false},
        {"take-over", 'T', 1, false, true, false, true, true, true, false, true, false, true, "tsBemGeral", true},
        {"revaluation", 'R', 1, false, false, true, false, false, true, false, false, true, false, "tsLocalizacao",
         true},
        {"revaluation named", 'R', 1, true, false, true, false, false, true, false, false, true, false, "tsLocalizacao",
         false},
    };
    const QString soma = QStringLiteral(
        "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a quantidade "
        "Compra do Item da Nota! Deseja continuar?");
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                               "OPERACAO_CONTROLE_PATRIMONIAL = '%1' WHERE CODIGO_CATEGORIA = 1101")
                    .arg(QLatin1Char(c.operacao)));
        // QString::arg replaces each occurrence of a marker, so %2 sets the initial code and the
        // asset's code to the same value, 4471 or NULL. Depreciation is switched off for all
        // cases, which is why its page is expected to be hidden in each.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = %1, CALCULAR_DEPRECIACAO = 0, "
                               "CODIGO_BEM_INICIAL = %2, CODIGO_BEM = %2 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(c.quantidade)
                    .arg(c.comBem ? QStringLiteral("4471") : QStringLiteral("NULL")));
        // The question about the located sum belongs to the operations that locate their assets at
        // cost objects. For a revaluation none is expected, so one that appeared would be caught.
        if (c.objetoCusto) dialogs.expect(soma, ui::mrYes);
        noItem(300001, {}, [&](Detalhe&, Item& item) {
            QWidget* aba = item.TabSheet1;
            EXPECT_EQ(item.DBEdit34->isVisibleTo(aba), c.inicial) << c.caso;
            EXPECT_EQ(item.DBEdit29->isVisibleTo(aba), c.codigoBem) << c.caso;
            EXPECT_EQ(item.SpeedButton8->isVisibleTo(aba), c.codigoBem) << c.caso;
            // The description can be typed where the asset is new. For a revaluation it belongs to
            // the existing asset, so the edit is read-only.
            EXPECT_EQ(item.DBEdit21->isReadOnly(), !c.descricaoDigitavel) << c.caso;
            EXPECT_EQ(item.pnlBemGeral->isVisibleTo(aba), c.geral) << c.caso;
            EXPECT_EQ(item.tsBemGeral->tabVisible(), c.geral) << c.caso;
            EXPECT_EQ(item.DBEdit32->isVisibleTo(aba), c.acumulada) << c.caso;
            // The page shows for operation "A" with quantity 1. The same operation with 205 does
            // not show it, and neither does a take-over of 1, so the quantity and the operation
            // both count.
            EXPECT_EQ(item.tsAgregado->tabVisible(), c.agregado) << c.caso;
            EXPECT_EQ(item.tsObjetoCusto->tabVisible(), c.objetoCusto) << c.caso;
            // The general place and the page of cost objects exclude each other: wherever one
            // shows, the other is hidden.
            EXPECT_EQ(item.pnlLocalGeral->isVisibleTo(aba), c.localGeral) << c.caso;
            EXPECT_EQ(item.DBEdit23->isEnabled(), c.localGeral) << c.caso;
            EXPECT_EQ(item.tsCIAP->tabVisible(), c.ciap) << c.caso;
            EXPECT_EQ(item.tsSeriePlaca->tabVisible(), c.ciap) << c.caso;
            EXPECT_EQ(item.pcPatrimonio->activePage()->objectName(), QString::fromLatin1(c.pagina)) << c.caso;
            // The operation decides which of the two code edits is on show, DBEdit34 for the
            // initial code or DBEdit29 for an existing asset, and the next check applies to that
            // one. It is locked once the item carries a code, so an item already numbered cannot
            // be given another number here.
            ui::DBEdit* codigo = c.inicial ? item.DBEdit34 : item.DBEdit29;
            EXPECT_EQ(codigo->isEnabled(), c.livre) << c.caso;
            // Without depreciation the page and its panel go.
            EXPECT_FALSE(item.tsDepreciacao->tabVisible()) << c.caso;
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
}

// A depreciated purchase: the asset category's own rate fixes life and rate;
// a category without a rate leaves them to the clerk.
TEST_F(ItemNotaEntradaAntiga, TheAssetCategorysRateLocksTheUsefulLifeAndRate) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                       "OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE CODIGO_CATEGORIA = 1101"));
    // The two asset categories both depreciate and differ in having a rate or none. That separates
    // "has a rate" from "is depreciated", which alone must not lock the edits.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, "
        "VIDA_UTIL) VALUES (1127, 'BALANÇAS', 1, 6.6667, 180)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, "
        "VIDA_UTIL) VALUES (1128, 'DIVERSOS', 1, 0, 0)"));
    for (const auto& [categoria_, livres_] : {std::pair{1127, false}, std::pair{1128, true}}) {
        // Plain copies: a lambda below reads them.
        const auto categoria = categoria_;
        const auto livres = livres_;
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET CALCULAR_DEPRECIACAO = 1, ID_CATEGORIA_BEM = %1 "
                               "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(categoria));
        // Each round needs its own expectation, as the question comes up once per opening.
        dialogs.expect(
            QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá "
                           "ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
            ui::mrYes);
        noItem(300001, {}, [&](Detalhe&, Item& item) {
            // The page and the panel must show for both categories, because the item is
            // depreciated either way. Only the two edits on them change with the rate.
            EXPECT_TRUE(item.tsDepreciacao->tabVisible()) << categoria;
            EXPECT_TRUE(item.pnlDepreciacao->isVisibleTo(item.TabSheet1)) << categoria;
            EXPECT_EQ(item.DBEditVidaUtil->isEnabled(), livres) << categoria;
            EXPECT_EQ(item.DBEditTaxaDepreciacao->isEnabled(), livres) << categoria;
        });
        F_Nota_Entrada->free();
    }
}

// What each override box lets the clerk type: the value (or the ICMS base)
// while ticked and while the tax has its situation; ISS while it has a base and a rate.
TEST_F(ItemNotaEntradaAntiga, TheOverrideBoxesOpenTheirValuesOnlyWithTheTaxsSituation) {
    // `edit` is a pointer to a member of the form, so a case can name its edit before any form
    // exists; (item.*c.edit) picks that edit out of the form at hand.
    const struct {
        const char* caso;
        const char* ajuste;
        ui::DBEdit* Item::*edit;
        bool digitavel;
    } casos[] = {
        {"base ticked", "TRIBUTACAO_ALTERADA_MANUAL = 1", &Item::DBEditBaseIcms, true},
        {"base not ticked", "TRIBUTACAO_ALTERADA_MANUAL = 0", &Item::DBEditBaseIcms, false},
        {"ICMS ticked", "LIBERADO_VALOR_ICMS_NFE = 1", &Item::DBEditIcms, true},
        {"ICMS without situation", "LIBERADO_VALOR_ICMS_NFE = 1, CODIGO_SITUACAO_TRIBUTARIA = NULL", &Item::DBEditIcms,
         false},
        {"IPI ticked", "LIBERADO_VALOR_IPI_NFE = 1, SITUACAO_TRIBUTARIA_IPI = '50'", &Item::DBEditValorIpi, true},
        {"IPI not ticked", "LIBERADO_VALOR_IPI_NFE = 0, SITUACAO_TRIBUTARIA_IPI = '50'", &Item::DBEditValorIpi, false},
        {"PIS ticked", "LIBERADO_VALOR_PIS_NFE = 1", &Item::DBEditValorPis, true},
        {"COFINS not ticked", "LIBERADO_VALOR_COFINS_NFE = 0", &Item::DBEditValorCofins, false},
        {"ISS ticked", "LIBERADO_VALOR_ISS = 1, BASE_CALCULO_ISS = 1234.57, ALIQUOTA_ISS = 2.5", &Item::DBEditValorIss,
         true},
        {"ISS ticked without a rate", "LIBERADO_VALOR_ISS = 1, BASE_CALCULO_ISS = 1234.57, ALIQUOTA_ISS = 0",
         &Item::DBEditValorIss, false},
    };
    for (const auto& c : casos) {
        // Every box is unticked and the situations are put back before the case applies its own
        // `ajuste`, so no tick carries over. The ISS base and rate are not part of this reset, and
        // both ISS cases therefore set the two of them.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 0, LIBERADO_VALOR_ICMS_NFE = 0, "
            "LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0, LIBERADO_VALOR_COFINS_NFE = 0, "
            "LIBERADO_VALOR_ISS = 0, CODIGO_SITUACAO_TRIBUTARIA = '000', SITUACAO_TRIBUTARIA_IPI = '03' "
            "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(QString::fromLatin1(c.ajuste)));
        // The edits are locked by being read-only, so this is what is compared, not the enabled
        // state. A ticked box is not enough by itself: ICMS without a situation and ISS with a
        // rate of 0 stay locked although their boxes are ticked.
        noItem(300001, {},
               [&](Detalhe&, Item& item) { EXPECT_EQ(!(item.*c.edit)->isReadOnly(), c.digitavel) << c.caso; });
        F_Nota_Entrada->free();
    }
}

// The books' observation group follows its box when a stored item opens: an
// item that prints nothing there has the group's values cleared; a new item
// started from the open form prints nothing and cannot tick it.
TEST_F(ItemNotaEntradaAntiga, TheBooksObservationFollowsItsBox) {
    // The company is put in the supplier's state because the last part of this test starts a new
    // item on a note whose CFOP is an in-state one.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 11"));
    for (const int imprime : {1, 0}) {
        // The same values are stored in both rounds, so what the form leaves of them depends on
        // the box alone.
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_MAT.ITEM_ENTRADA SET IMPRIME_OBS_LIVROS = %1, IMPRIME_OBS_CST_ICMS_NOTA = '090', "
                    "IMPRIME_OBS_ALIQUOTA_ICMS = 7.37, IMPRIME_OBS_BASE_CALCULO_ICMS = 1234.56 "
                    "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(imprime));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            for (ui::DBEdit* e : item.EditsObsLivros)
                EXPECT_EQ(e->isEnabled(), imprime == 1) << e->objectName().toStdString();
            // Clearing differs by kind of value: the rate becomes 0 while the situation code
            // becomes null. With the box ticked the 7.37 must come through unchanged.
            EXPECT_EQ(i.fieldByName("IMPRIME_OBS_ALIQUOTA_ICMS").asDecimal().toString(),
                      imprime == 1 ? QStringLiteral("7.37") : QStringLiteral("0"));
            EXPECT_EQ(i.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").isNull(), imprime == 0);
        });
        F_Nota_Entrada->free();
    }
    // The box is ticked again because the loop left it unticked. The open form must start with an
    // active group, so that the change made by B_Novo can be seen.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET IMPRIME_OBS_LIVROS = 1, IMPRIME_OBS_ALIQUOTA_REDUCAO = 0, "
                       "IMPRIME_OBS_VALOR_ICMS = 90.99 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        EXPECT_TRUE(item.dbCheckImprimeObsLivros->isEnabled());
        ui::performClick(item.B_Novo);
        ASSERT_EQ(d.Q_Item_Entrada.state(), db::State::Insert);
        // The new item may not keep the state of the stored one shown just before: the box itself
        // is closed as well, so the group cannot be opened from here.
        EXPECT_FALSE(item.dbCheckImprimeObsLivros->isEnabled());
        for (ui::DBEdit* e : item.EditsObsLivros) EXPECT_FALSE(e->isEnabled());
    });
}

// The show's last steps on an interstate purchase: the DIFAL page, the
// difference of the two rates and "DIF (+)" ticked where the company asks;
// the DIFAL value is never typed.
TEST_F(ItemNotaEntradaAntiga, AnInterstateItemShowsItsRateDifference) {
    // The company's parameter asks for the credit box to be ticked by itself. The items are stored
    // with it at 0, so a 1 in the open form comes from the show.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (11, 1)"));
    // The difference is 17.9 - 7.13 = 10.77 in all three cases, also for CFOP 1101. What the CFOP
    // decides is the page: 2101 and 3101 show it, 1101 does not, although the rate and the tick
    // are filled in there too.
    const struct {
        int cfop;
        bool difal;
        const char* diferencial;
        int credita;
    } casos[] = {{2101, true, "10.77", 1}, {3101, true, "10.77", 1}, {1101, false, "10.77", 1}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = %1, ALIQUOTA_ESTADO_ORIGEM = 7.13, "
                    "ALIQUOTA_ICMS_INTERNO = 17.9, DIFERENCIAL_ALIQUOTA = 0, CREDITA_DIFERENCIAL_ALIQUOTA = 0 "
                    "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                    .arg(c.cfop));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            EXPECT_EQ(item.tsDIFAL->tabVisible(), c.difal) << c.cfop;
            EXPECT_EQ(i.fieldByName("DIFERENCIAL_ALIQUOTA").asDecimal().toString(), QString::fromLatin1(c.diferencial));
            EXPECT_EQ(i.fieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").asInteger(), c.credita);
            // The amount stays closed even where its page shows, because it follows from the rates
            // and the base.
            EXPECT_FALSE(item.Edt_ValorDiferencialAliquota->isEnabled());
        });
        F_Nota_Entrada->free();
    }
}

// The pension retention: the totals of the retentions less their court
// processes, the base proposed from the goods and expenses (less the
// note's discount unless the item leaves it out), the release boxes by the
// box; a closed note still opens the item to its end.
TEST_F(ItemNotaEntradaAntiga, ThePensionRetentionTotalsAndItsProposedBase) {
    // One process of type 'P' over 3.33 and one of type 'A' over 1.11. The amounts differ so that
    // a process taken off the wrong retention would show in the totals.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
        "NUMERO_PROCESSO, VALOR) VALUES (1, 3000011, 'P', '5001234-56.2024.4.04.7004', 3.33)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, "
        "NUMERO_PROCESSO, VALOR) VALUES (2, 3000011, 'A', '5001234-56.2024.4.04.7004', 1.11)"));
    // The base is 5125 of goods + 12.37 of expenses - 1.11 of discount = 5136.26. With the
    // discount left out it is 5137.37. The closed note has no expected base, as the check for it
    // is skipped.
    const struct {
        const char* caso;
        const char* situacao;
        int naoConsideraDesconto;
        const char* base;
    } casos[] = {
        {"open note", "A", 0, "5136.26"}, {"discount left out", "A", 1, "5137.37"}, {"closed note", "F", 0, ""}};
    for (const auto& c : casos) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1', DESPESAS_ACESSORIAS = 12.37, DESCONTOS = 1.11 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                .arg(QLatin1String(c.situacao)));
        // PREV_BASE_CALCULO is emptied so that the form has something to propose. The item gets
        // the same expenses and discount as the note above it.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 1, PREV_BASE_CALCULO = NULL, "
                           "PREV_RETENCAO_PRINCIPAL = 123.45, PREV_RETENCAO_SUBCONTRATADO = 20.02, "
                           "PREV_RETENCAO_ADICIONAL = 45.67, DESPESAS_ACESSORIAS = 12.37, DESCONTO_NOTA = 1.11, "
                           "NAO_CONSIDERA_DESCONTO = %1, CODIGO_NATUREZA_OPERACAO = 2101 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")
                .arg(c.naoConsideraDesconto));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            // The main total is 123.45 less 20.02 of the subcontractor and 3.33 of its process =
            // 100.10. The additional one is 45.67 - 1.11 = 44.56, and together they make 144.66. A
            // closed note shows the same totals.
            EXPECT_EQ(i.fieldByName("PREV_TOTAL_PRINCIPAL").asDecimal().toString(), QStringLiteral("100.1")) << c.caso;
            EXPECT_EQ(i.fieldByName("PREV_TOTAL_ADICIONAL").asDecimal().toString(), QStringLiteral("44.56")) << c.caso;
            EXPECT_EQ(i.fieldByName("PREV_TOTAL_GERAL").asDecimal().toString(), QStringLiteral("144.66")) << c.caso;
            // The show reached its end (the DIFAL page of a 2101 item).
            EXPECT_TRUE(item.tsDIFAL->tabVisible()) << c.caso;
            // On a closed note only the totals and the complete show matter. The base and the
            // release boxes belong to a note that can still be changed.
            if (QLatin1String(c.situacao) == QLatin1String("F")) return;
            EXPECT_EQ(i.fieldByName("PREV_BASE_CALCULO").asDecimal().toString(), QString::fromLatin1(c.base)) << c.caso;
            EXPECT_TRUE(item.chkLiberaRetencaoPrincipal->isEnabled()) << c.caso;
            EXPECT_TRUE(item.chkLiberaRetencaoAdicional->isEnabled()) << c.caso;
            // Typing a new retention totals again.
            i.fieldByName("PREV_RETENCAO_SUBCONTRATADO").setAsDecimal(core::Decimal::parse(QStringLiteral("0.07")));
            // With the subcontractor's part at 0.07 the main total is 123.45 - 0.07 - 3.33 =
            // 120.05, and with the additional 44.56 the general one is 164.61.
            item.totalizarPrevidencia();
            EXPECT_EQ(i.fieldByName("PREV_TOTAL_GERAL").asDecimal().toString(), QStringLiteral("164.61")) << c.caso;
        });
        F_Nota_Entrada->free();
    }
}

// The distribution tab's rows through their dialog: a row typed there is
// stored for the note's item at once; the balance shows what is left; an
// inactive cost object is refused; with nothing left no row starts. The
// expense button follows the delete button.
TEST_F(ItemNotaEntradaAntiga, DistributionRowsAreEditedInTheirDialog) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                       "CODIGO_CATEGORIA = 1101"));
    // Brings the active room 5761, the inactive 5769 and commitment 4103, which the rows below
    // use.
    camaraFria(db);
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;
    // The value is written in cents, so 1234.56 reads 123456 and the text does not depend on the
    // session's decimal sign.
    const QString linhas = QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_ENTRADA || '|' || CODIGO_MATERIAL || '|' || CODIGO_ALMOXARIFADO || '|' || "
        "CODIGO_OBJETO_CUSTO "
        "|| '|' || TO_CHAR(VALOR * 100) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
        "300001");
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        // The dialog object must already exist when the item is open, since the buttons below show
        // that one.
        ASSERT_TRUE(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe);
        // Without a row there is nothing to delete, so only the add button is open. b_despesa
        // shares the delete button's state and is closed as well.
        EXPECT_TRUE(item.b_adiciona_custo->isEnabled());
        EXPECT_FALSE(item.b_exclui_custo->isEnabled());
        EXPECT_FALSE(item.b_despesa->isEnabled());
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Detalhes da Distribuição Financeira"));
            db::Query& o = item.Q_Objeto_Custo_Empenho;
            // The values go into the item's own query, because the dialog edits the current row of
            // that query and keeps no copy of its own.
            o.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1234.56")));
            o.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
            o.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5769);
            dialogs
                .expect(
                    QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"))
                .type(ui::mtWarning);
            // Leaving the edit with room 5769 warns and raises Abort, which keeps the clerk on the
            // edit. Its commitment and permission are in order, so the refusal is about its being
            // inactive.
            EXPECT_THROW(dlg.DBEdit1Exit(dlg.DBEdit1), Abort);
            dialogs.verify();
            // The same edit with the active room passes without a message, and the label takes
            // that room's name.
            o.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5761);
            dlg.DBEdit1Exit(dlg.DBEdit1);
            EXPECT_EQ(dlg.lblDescricaoObjetoCusto->text(), QStringLiteral("CÂMARA FRIA"));
            salvaImagem(dlg, QStringLiteral("nota_entrada_antiga_item_distribuicao.png"));
            ui::performClick(dlg.B_Grava);
        });
        ui::performClick(item.b_adiciona_custo);
        runner.verify();
        // The clerk typed no note, material or warehouse. The row has them from the item, and it
        // is in the table before the item itself is saved.
        EXPECT_EQ(render(db.rows(linhas)), QStringLiteral("300001|11001|1101|5761|123456"));
        EXPECT_TRUE(item.b_exclui_custo->isEnabled());
        EXPECT_TRUE(item.b_despesa->isEnabled());
        // The supplier has no trip expenses: the list is empty and nothing is added.
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Despesa>([&](TF_Nota_Entrada_Detalhe_Item_Despesa& dlg) {
            // Saving with an empty list must neither fail nor write, as the unchanged rows below
            // confirm.
            EXPECT_TRUE(dlg.Q_ViagemDespesa.isEmpty());
            dlg.Grava();
        });
        ui::performClick(item.b_despesa);
        runner.verify();
        EXPECT_EQ(render(db.rows(linhas)), QStringLiteral("300001|11001|1101|5761|123456"));
        // The rest of the 5125.00 in a second row leaves nothing to distribute.
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_EQ(dlg.ADistribuir().toString(), QStringLiteral("3890.44"));
            EXPECT_EQ(dlg.lblADistribuir->text(), QStringLiteral("3.890,44"));
            item.Q_Objeto_Custo_Empenho.fieldByName("VALOR").setAsDecimal(dlg.ADistribuir());
            item.Q_Objeto_Custo_Empenho.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
            item.Q_Objeto_Custo_Empenho.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5761);
            ui::performClick(dlg.B_Grava);
        });
        // The second row is filled from ADistribuir() inside its dialog: 5125.00 - 1234.56 =
        // 3890.44. Taking the balance itself as the value leaves exactly 0 for the next dialog.
        ui::performClick(item.b_adiciona_custo);
        runner.verify();
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_TRUE(dlg.ADistribuir().isZero());
            dialogs.expect(QStringLiteral("Não há mais Saldo a ser Distribuído!!!")).type(ui::mtWarning);
            dlg.B_NovoClick(dlg.B_Novo);
            dialogs.verify();
            dlg.close();
        });
        // An existing row is opened this time, because the check is about starting another one
        // from within the dialog. With a balance of 0, B_Novo answers with a warning and no row
        // begins.
        ui::performClick(item.b_modifica_custo);
        runner.verify();
    });
    EXPECT_EQ(
        db
            .value(QStringLiteral(
                "SELECT SUM(VALOR) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
            .toString(),
        QStringLiteral("5125"));
}

// The import declaration's additions of an imported item, one per number.
// The declaration fields an import item needs before it is saved, for the
// demo import item 3000011; `tudo` also fills the ones a test may type itself.
void declaracaoImportacao(TestDatabase& db, bool tudo) {
    // The registration date lies three days back and the clearance date below two days back, both
    // counted from the server's today. They thus keep their order and never lie in the future,
    // whenever the test runs.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET TIPO_DI = 1, DATA_REGISTRO_DI = TRUNC(SYSDATE) - 3,"
                           " BASE_CALCULO_IMPORTACAO = 4187.63, IOF = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    // With `tudo` false the number, exporter, state, place, clearance date and customs expenses
    // stay as stored, for a test that types them in the form.
    if (tudo)
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET NUMERO_DI = '2604187352', ID_FORNECEDOR_EXPORTADOR = 71001,"
                               " ID_ENTIDADE_EXPORTADOR = 771001, UF_DESEMBARACO = 'PR', LOCAL_DESEMBARACO = 'Porto de Paranaguá',"
                               " DATA_DESEMBARACO = TRUNC(SYSDATE) - 2, DESPESAS_ADUANEIRAS = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
}

TEST_F(ItemNotaEntradaAntiga, ImportAdditionsAreNumberedOncePerItem) {
    // Additions belong to the import declaration, whose tab shows only for a category marked as
    // import.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The supplier and its entity 771001 are the ones the full declaration names as exporter, so
    // the declaration refers to a supplier that exists.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, SITUACAO) "
                           "VALUES (71001, 'Frigorífico del Plata S.A.', 771001, 'A')"));
    declaracaoImportacao(db, true);
    using Dialogo = TF_NotaEntradaDetalheItemAdicao;
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.TS_Importacao->tabVisible());
        EXPECT_FALSE(item.b_exclui_adicao->isEnabled());
        // 0 and 10000 lie just outside the allowed range of 1 to 9999. The order of the last two
        // cases matters: the second 3 is refused because the first one has been stored by then.
        const struct {
            const char* numero;
            const char* recusa;
        } casos[] = {{"0", "Informe o número da adição (de 1 a 9999)!"},
                     {"10000", "Informe o número da adição (de 1 a 9999)!"},
                     {"3", nullptr},
                     {"3", "Esta adição já foi informada para o item!"}};
        for (const auto& c : casos) {
            runner.expectForm<Dialogo>([&](Dialogo& dlg) {
                item.Q_Adicao.fieldByName("NUMERO_ADICAO")
                    .setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.numero)));
                // After a refusal the dialog stays open with the row still being typed. The row is
                // cancelled before the dialog closes, so nothing unsaved is left and the next case
                // starts with a new row.
                if (c.recusa) {
                    dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtWarning);
                    ui::performClick(dlg.B_Grava);
                    dialogs.verify();
                    EXPECT_TRUE(dlg.isVisible()) << c.numero;
                    item.Q_Adicao.cancel();
                    dlg.close();
                } else {
                    // A manufacturer of an active supplier.
                    item.Q_Adicao.fieldByName("CODIGO_FORNECEDOR").setAsInteger(71001);
                    // Leaving the edit turns the supplier code into the manufacturer the row
                    // needs. Setting the field by code does not leave any edit, so the handler is
                    // called here.
                    dlg.edtCodigoFabricanteExit(dlg.edtCodigoFabricante);
                    salvaImagem(dlg, QStringLiteral("nota_entrada_antiga_item_adicao.png"));
                    ui::performClick(dlg.B_Grava);
                    EXPECT_FALSE(dlg.isVisible());
                }
            });
            ui::performClick(item.b_adiciona_adicao);
            runner.verify();
        }
        // This button was closed before the loop; the single stored addition is what opens it.
        EXPECT_TRUE(item.b_exclui_adicao->isEnabled());
    });
    // Of the four attempts one row remains, so no refused number reached the table.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT NUMERO_ADICAO FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))),
              QStringLiteral("3"));
}

// A discount typed on the note (in the clerk's format, "12,34") leaves the
// item's own discount edits closed; without one they are open.
TEST_F(ItemNotaEntradaAntiga, ANotesDiscountClosesTheItemsDiscountEdits) {
    for (const auto& [desconto_, abertos_] : {std::pair{"12.34", false}, std::pair{"0", true}}) {
        // Plain copies: a lambda below reads them.
        const auto desconto = desconto_;
        const auto abertos = abertos_;
        // The value goes into the SQL as a number with a point, while the open note shows it with
        // a comma. The item form has to understand that shown form to see that there is a
        // discount.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DESCONTOS = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                .arg(QLatin1String(desconto)));
        noItem(300001, {}, [&](Detalhe& d, Item& item) {
            // The note's own discount edit must be open. If the whole note were locked, the item's
            // edits would be closed for that reason and the test would prove nothing.
            ASSERT_TRUE(d.DBEdit8->isEnabled());
            EXPECT_EQ(item.DBEdit12->isEnabled(), abertos) << desconto;
            EXPECT_EQ(item.DBEdit17->isEnabled(), abertos) << desconto;
        });
        F_Nota_Entrada->free();
    }
}

// The pension process links (of an item with the retention), the location
// menu and the withheld ST format follow the invoice's situation like the
// rest of the form; a link opens the item's processes of its retention.
TEST_F(ItemNotaEntradaAntiga, ProcessLinksLocationMenuAndStFormatFollowTheSituation) {
    // `detalhes` covers the two process links, `localizacao` the location menu and its grid,
    // `formato` the withheld ST format. An imported open note is the case that separates them: the
    // links stay open while the other two close.
    const struct {
        const char* caso;
        const char* situacao;
        int importada;
        bool detalhes, localizacao, formato;
    } casos[] = {
        {"open", "A", 0, true, true, true},
        {"open and imported", "A", 1, true, false, false},
        {"closed", "F", 0, false, false, false},
    };
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                       "OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE CODIGO_CATEGORIA = 1101"));
    for (const auto& c : casos) {
        // The item has no purchase quantity here, and no question about the located sum is
        // expected when its form closes. The pension flag is what makes the process links
        // available at all.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = NULL, PREV_POSSUI_CONTRIBUICAO = 1 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
        noItem(
            300001,
            [&](db::Query& cab) {
                cab.fieldByName("SITUACAO").setAsString(QString::fromLatin1(c.situacao));
                cab.fieldByName("IMPORTADA").setAsInteger(c.importada);
            },
            [&](Detalhe&, Item& item) {
                EXPECT_EQ(item.lblDetalhesProcessoPrincipal->isEnabled(), c.detalhes) << c.caso;
                EXPECT_EQ(item.lblDetalhesProcessoAdicional->isEnabled(), c.detalhes) << c.caso;
                EXPECT_EQ(item.AdicionaLocalizacao->isEnabled(), c.localizacao) << c.caso;
                EXPECT_EQ(item.ExcluiLocalizacao->isEnabled(), c.localizacao) << c.caso;
                EXPECT_EQ(item.DBGridLocalizacao->readOnly(), !c.localizacao) << c.caso;
                EXPECT_EQ(item.DBLCBFormatoICMSST->isEnabled(), c.formato) << c.caso;
                // Only an enabled link is clicked. The dialog must come up under its own title,
                // also for the imported note.
                if (c.detalhes) {
                    runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Processos>(
                        [&](TF_Nota_Entrada_Detalhe_Item_Processos& dlg) {
                            EXPECT_EQ(dlg.windowTitle(),
                                      QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
                            dlg.close();
                        });
                    ui::performClick(item.lblDetalhesProcessoPrincipal);
                    dialogs.verify();
                }
            });
    }
}

// "Adiciona" and "Exclui" of the location menu write each row at once, the
// typed cost object shows its name only when it is active.
TEST_F(ItemNotaEntradaAntiga, LocationRowsAreWrittenAsSoonAsTheyArePostedOrDeleted) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                       "OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE CODIGO_CATEGORIA = 1101"));
    // Without a purchase quantity there is no limit for the locations to reach, so 2.375 can be
    // located and the form closed without a question.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = NULL "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    db.exec(
        QString::fromUtf8("INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) "
                          "VALUES (5771, 'CÂMARA FRIA 2', 1)"));
    db.exec(
        QString::fromUtf8("INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) "
                          "VALUES (5772, 'DESATIVADO', 0)"));
    // Each location is shown as item:cost object:quantity. The quantity is turned into text by the
    // database while joining, which gives a decimal comma, 2,375, where a number selected in a
    // column of its own is shown with a point.
    const QString linhas = QStringLiteral(
        "SELECT SEQUENCIAL_ITEM_ENTRADA || ':' || CODIGO_OBJETO_CUSTO || ':' || QUANTIDADE FROM "
        "ZELTA_FIS.LOCALIZACAO_BEM "
        "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011 ORDER BY ID_LOCALIZACAO_BEM");
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        ASSERT_TRUE(item.AdicionaLocalizacao->isEnabled());
        db::Query& local = item.Q_Localizacao_Bem;
        // The menu entry only starts the row. Its id is already set at this moment, but nothing is
        // in the table until the row is posted.
        item.AdicionaLocalizacao->click();
        ASSERT_EQ(local.state(), db::State::Insert);
        EXPECT_FALSE(local.fieldByName("ID_LOCALIZACAO_BEM").isNull());
        // The inactive object comes first and must leave the name empty; the active one then fills
        // it. The name follows the code as it is set, with no edit to leave.
        local.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5772);
        EXPECT_TRUE(local.fieldByName("DESCRICAO").isNull());
        local.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5771);
        EXPECT_EQ(local.fieldByName("DESCRICAO").asString(), QString::fromUtf8("CÂMARA FRIA 2"));
        local.fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(QStringLiteral("2.375")));
        // Posting the row writes it to the table straight away, before the item is saved.
        local.post();
        EXPECT_EQ(render(db.rows(linhas)), QStringLiteral("3000011:5771:2,375"));
        item.PageControl1->setCurrentWidget(item.TabSheet1);
        item.pcPatrimonio->setActivePage(item.tsLocalizacao);
        salvaImagem(item, QStringLiteral("nota_entrada_antiga_item_localizacao.png"));
        // No keeps the row; Yes removes it from the table.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        // The row is read again after each answer: a No leaves it, and the Yes below deletes it
        // from the table at once, with no save of the item.
        item.ExcluiLocalizacao->click();
        dialogs.verify();
        EXPECT_EQ(render(db.rows(linhas)), QStringLiteral("3000011:5771:2,375"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        item.ExcluiLocalizacao->click();
        dialogs.verify();
        EXPECT_EQ(render(db.rows(linhas)), QString());
    });
}

// The lots tab of a material kept by lot and validity (stock unit KG, a sack
// of 25 KG and loose KG as its packings), on item 3000011 of 205 KG.
class LotesItemNotaEntradaAntiga : public ItemNotaEntradaAntiga {
protected:
    // The base SetUp comes first, because the demo rows and the statements below need its database
    // open. The rest makes material 11001 one that is kept by lot in KG, gives it two packings,
    // and stores lot 501.
    void SetUp() override {
        ItemNotaEntradaAntiga::SetUp();
        carregaDemo(db, QStringLiteral("73_notas_entrada_antigas_materiais.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S', CODIGO_UNIDADE_MEDIDA = 'KG' "
                 "WHERE CODIGO_MATERIAL = 11001",
                 "UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 205 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                 "CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) VALUES (91101, 91101, 'SAL GROSSO SACO 25 KG', 11001, 'SC', 1)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
                 "CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA) VALUES (91102, 91102, 'SAL GROSSO A GRANEL', 11001, 'KG', 1)",
                 // A stored lot of 5 sacks (125 KG) that the tab shows.
                 "INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA) VALUES (501, 3000011, 91101, 5, DATE '2030-03-31', 'SG-0331')"})
            db.exec(QString::fromUtf8(sql));
    }
    // The lots appear as id:packing:quantity:factory number. A dash stands for a factory number
    // that is not there yet, which marks a lot just added and not filled in.
    static QString lotes() {
        return QStringLiteral("SELECT ID_LOTE_VALIDADE || ':' || SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || "
                              "NVL(NUMERO_LOTE_FABRICA, '-') FROM ZELTA_MAT.LOTE_VALIDADE "
                              "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011 ORDER BY ID_LOTE_VALIDADE");
    }
    // The tab chosen as the clerk does (no lot is proposed: one is stored).
    static void abreAba(Item& item) {
        // The form is shown first, then another page is chosen before the lots page, so that
        // choosing the lots page is a change and runs what the form does on it.
        showActive(item);
        item.PageControl1->setCurrentWidget(item.TS_Importacao);
        item.PageControl1->setCurrentWidget(item.TabLoteValidade);
    }
    // "Adiciona", the search answered with the packing `codigo`; `oferecidos` takes the packings offered.
    void adiciona(Item& item, const QString& codigo, QStringList* oferecidos = nullptr) {
        // The answer to the search has to be in place before the button is clicked, since the
        // search opens during the click. `codigo` and `oferecidos` are captured by value; the list
        // that `oferecidos` points to belongs to the caller and must live until the click is over.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&, codigo, oferecidos](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            // The walk over the results leaves the search at its end, so locate() is needed to set
            // it on the wanted packing before OK takes the current row. The first column holds the
            // code.
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) {
                const QString c = p.Query.field(0).asString();
                if (oferecidos) *oferecidos << c;
            }
            ASSERT_TRUE(p.Query.locate(p.Query.field(0).fieldName(), codigo));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(item.b_adiciona_lote);
    }
    // The lots go before the form closes, so its close check lets it go.
    void descarta() { db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011")); }
    // The quantity is passed as text with a point and parsed as a decimal, so values such as 8.21
    // arrive exactly and carry no binary rounding into the comparison with the limit.
    static void qtde(Item& item, const QString& valor) {
        item.Q_LoteValidade.fieldByName("QUANTIDADE").setAsDecimal(core::Decimal::parse(valor));
    }
    // Fills the three values a lot needs. A quantity given as text is parsed as an exact decimal,
    // and any other is set as it comes. An empty QVariant clears the field, which the case without
    // a validity uses.
    static void poe(Item& item, const QVariant& quantidade, const QVariant& validade, const QVariant& lote) {
        db::Query& l = item.Q_LoteValidade;
        if (quantidade.typeId() == QMetaType::QString)
            qtde(item, quantidade.toString());
        else
            l.fieldByName("QUANTIDADE").setValue(quantidade);
        l.fieldByName("DATA_VALIDADE").setValue(validade);
        l.fieldByName("NUMERO_LOTE_FABRICA").setValue(lote);
    }
};

// "Adiciona" offers the packings in another unit than the material's, and
// stores the chosen one at once with quantity 0, past the lot checks.
// "Modifica" then holds the typed lot to every check: a validity of today
// is refused, tomorrow taken; the total follows in the stock unit.
TEST_F(LotesItemNotaEntradaAntiga, AddedByPackingCheckedOnModifyAndTotalledInTheStockUnit) {
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        // The guard deletes the lots whenever the callback is left, also when an ASSERT returns
        // early. Lots that do not match the item would otherwise hold the form open when it
        // closes.
        const auto fim = qScopeGuard([this] { descarta(); });
        abreAba(item);
        ASSERT_EQ(item.Q_LoteValidade.recordCount(), 1);
        // The 5 sacks of lot 501 count as 5 x 25 = 125 KG: the total is kept in the stock unit,
        // not in the unit of the packing.
        EXPECT_EQ(item.lblTotalLote->text(), QStringLiteral("Total do Lote: 125,00 KG"));
        QStringList oferecidos;
        adiciona(item, QStringLiteral("91101"), &oferecidos);
        runner.verify();
        // Of the two packings only the sack is offered, because the loose one is in KG, the
        // material's own unit.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("91101")});
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 2);
        // The id is given when the row is made and is not known in advance, so it is read from the
        // row and put into the expected texts.
        const int novo = item.Q_LoteValidade.fieldByName("ID_LOTE_VALIDADE").asInteger();
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:5:SG-0331;%1:91101:0:-").arg(novo));
        // The grid moves to the quantity, the first thing to fill in on a lot stored with 0.
        EXPECT_EQ(item.DBGridLote->selectedColumn()->fieldName(), QStringLiteral("QUANTIDADE"));

        // Today is taken from the server. Near midnight, or with a clock that differs, the test
        // computer's own date could make "today" and "tomorrow" mean something else than in the
        // check.
        const QDate hoje = DataHoraServidor().date();
        // Each case breaks one rule and keeps the other values valid, so the message can only come
        // from that rule. A lot number of a single blank counts as missing.
        const struct {
            const char* caso;
            QVariant quantidade, validade, lote;
            const char* mensagem;
            const char* coluna;
        } recusas[] = {
            {"no quantity", 0, hoje.addDays(30), QStringLiteral("L1"), "Quantidade do Lote não pode ser zero! ", "QUANTIDADE"},
            {"no validity", QStringLiteral("3.2"), QVariant(), QStringLiteral("L1"), "Data de Validade não pode ser nula! ", "DATA_VALIDADE"},
            {"no lot number", QStringLiteral("3.2"), hoje.addDays(30), QStringLiteral(" "), "Número do Lote não pode ser nulo! ",
             "NUMERO_LOTE_FABRICA"},
            {"valid until today", QStringLiteral("3.2"), hoje, QStringLiteral("L1"), "Data de Validade tem que ser maior que a Data Atual !",
             "DATA_VALIDADE"},
        };
        for (const auto& r : recusas) {
            SCOPED_TRACE(r.caso);
            ui::performClick(item.b_modifica_lote);
            poe(item, r.quantidade, r.validade, r.lote);
            dialogs.expect(QString::fromUtf8(r.mensagem)).type(ui::mtError);
            // The refused post raises Abort and leaves the row in edit with the grid on the column
            // at fault, so the clerk can type on right there. The test then cancels to start the
            // next case from the stored values.
            EXPECT_THROW(item.Q_LoteValidade.post(), Abort);
            dialogs.verify();
            EXPECT_EQ(item.DBGridLote->selectedColumn()->fieldName(), QString::fromLatin1(r.coluna));
            EXPECT_EQ(item.Q_LoteValidade.state(), db::State::Edit);
            item.Q_LoteValidade.cancel();
        }
        // After four refusals the new lot is still exactly as "Adiciona" stored it, with 0 and
        // without a number.
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:5:SG-0331;%1:91101:0:-").arg(novo));
        ui::performClick(item.b_modifica_lote);
        // A validity of tomorrow is the first one accepted, one day past the refused case above.
        poe(item, QStringLiteral("3.2"), hoje.addDays(1), QStringLiteral("SG-0401"));
        item.Q_LoteValidade.post();
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:5:SG-0331;%1:91101:3,2:SG-0401").arg(novo));
        // 5 + 3.2 sacks of 25 KG.
        EXPECT_EQ(item.lblTotalLote->text(), QStringLiteral("Total do Lote: 205,00 KG"));
    });
    dialogs.verify();
}

// The lots never go above the item's quantity: a post that would is refused
// before anything is written (one hundredth of a sack over 205 KG), while a
// post that lowers an excess left by the server is taken.
TEST_F(LotesItemNotaEntradaAntiga, APostAboveTheItemsQuantityIsRefusedBeforeItIsStored) {
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        const auto fim = qScopeGuard([this] { descarta(); });
        abreAba(item);
        ui::performClick(item.b_modifica_lote);
        // 8.21 sacks are 205.25 KG, above the item's 205. 8.2 sacks are exactly 205 KG, which is
        // allowed: the limit itself may be reached.
        qtde(item, QStringLiteral("8.21"));
        dialogs.expect(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !")).type(ui::mtError);
        EXPECT_THROW(item.Q_LoteValidade.post(), Abort);
        dialogs.verify();
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:5:SG-0331"));
        // The row is still in edit after the refusal, so the new quantity is typed without another
        // click on "Modifica".
        qtde(item, QStringLiteral("8.2"));
        item.Q_LoteValidade.post();
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:8,2:SG-0331"));

        // The server raises the lot to 9 sacks, 225 KG, which the form would not have let through.
        // AbreLotes() then reads the lots again, so the form knows the excess.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 9 WHERE ID_LOTE_VALIDADE = 501"));
        item.AbreLotes();
        ui::performClick(item.b_modifica_lote);
        // 8.6 sacks are 215 KG, still above 205 but below the stored 225. Lowering an excess has
        // to be possible, or a lot in this state could not be put right step by step.
        qtde(item, QStringLiteral("8.6"));
        item.Q_LoteValidade.post();
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:8,6:SG-0331"));
    });
    dialogs.verify();
}

// Rows come only from "Adiciona": the grid's own insert is refused quietly.
// A row left without its packing goes when its lot-number column is left;
// "Exclui" asks and deletes the stored lot.
TEST_F(LotesItemNotaEntradaAntiga, InsertGuardColumnExitAndDelete) {
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        const auto fim = qScopeGuard([this] { descarta(); });
        abreAba(item);
        // The append comes straight from the query, as the grid's insert would make it. It is
        // refused without a message, and the query is back in browse with its one lot.
        EXPECT_THROW(item.Q_LoteValidade.append(), Abort);
        EXPECT_EQ(item.Q_LoteValidade.state(), db::State::Browse);
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 1);

        // A packing that was not read (no product) is dropped on leaving "N° Lote Fábrica".
        item.tagLoteValidade = 1;
        // With tagLoteValidade at 1 the append passes the guard that has just refused one, which
        // is how a row without its packing can come about here.
        item.Q_LoteValidade.append();
        item.Q_LoteValidade.fieldByName("ID_LOTE_VALIDADE").setAsInteger(777);
        // Column 6 is the one with the factory lot number. Leaving it with no product in the row
        // cancels the row and raises Abort; the lot stored before is untouched.
        EXPECT_THROW(item.DBGrid2ColExit(6), Abort);
        EXPECT_EQ(item.Q_LoteValidade.state(), db::State::Browse);
        EXPECT_EQ(item.Q_LoteValidade.recordCount(), 1);
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:5:SG-0331"));

        // Leaving "Qtde" of a filled row in edit posts it.
        ui::performClick(item.b_modifica_lote);
        // Column 4 is the quantity. Here the row is complete, so leaving the column posts it and
        // the table has the 4.5 without any button being clicked.
        qtde(item, QStringLiteral("4.5"));
        item.DBGrid2ColExit(4);
        EXPECT_EQ(item.Q_LoteValidade.state(), db::State::Browse);
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:4,5:SG-0331"));

        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo).type(ui::mtConfirmation);
        // The No must leave the lot as just posted. After the Yes below the table holds no lot and
        // the total falls to 0,00, still with its unit.
        ui::performClick(item.b_exclui_lote);
        EXPECT_EQ(render(db.rows(lotes())), QStringLiteral("501:91101:4,5:SG-0331"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).type(ui::mtConfirmation);
        ui::performClick(item.b_exclui_lote);
        dialogs.verify();
        EXPECT_EQ(render(db.rows(lotes())), QString());
        EXPECT_EQ(item.lblTotalLote->text(), QStringLiteral("Total do Lote: 0,00 KG"));
    });
    dialogs.verify();
}

// A material with one packing in its own unit offers every packing; a note
// received from another unit changes only the validity.
TEST_F(LotesItemNotaEntradaAntiga, OnePackingOffersAllAndAReceivedNoteTheValidityOnly) {
    // Only the loose packing, in the material's own unit: it is offered although its unit is the material's.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 91101"));
    // Lot 501 used the sack deleted above, so it is moved to the loose packing, whose quantity is
    // in KG already.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = 91102, QUANTIDADE = 120.5 "
                           "WHERE ID_LOTE_VALIDADE = 501"));
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        const auto fim = qScopeGuard([this] { descarta(); });
        abreAba(item);
        QStringList oferecidos;
        adiciona(item, QStringLiteral("91102"), &oferecidos);
        runner.verify();
        // The filter by unit would leave this material without any choice, so with a single
        // packing it does not apply.
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("91102")});
        salvaImagem(*item.TabLoteValidade, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Lotes.png"));
    });
    // The origin 'R' on the header marks the received note. It is set on the query before the item
    // opens, like the situation in the tests above.
    noItem(300001, [](db::Query& c) { c.fieldByName("ORIGEM").setAsString(QStringLiteral("R")); }, [&](Detalhe&, Item& item) {
        const auto fim = qScopeGuard([this] { descarta(); });
        showActive(item);
        QStringList livres;
        // Collecting the open columns and comparing the whole list also catches a column that
        // should have been closed, not just the one that should be open.
        for (ui::GridColumn* c : item.DBGridLote->columns())
            if (!c->readOnly()) livres << c->fieldName();
        EXPECT_EQ(livres, QStringList{QStringLiteral("DATA_VALIDADE")});
        EXPECT_FALSE(item.b_adiciona_lote->isEnabled());
        EXPECT_FALSE(item.b_exclui_lote->isEnabled());
        // The statement that stores a lot is narrowed as well: it sets the validity alone, so a
        // change of another column could not reach the table even if it got into the row.
        EXPECT_TRUE(item.Upd_LoteValidade.modifySQL().text().contains(QStringLiteral("SET DATA_VALIDADE = :DATA_VALIDADE WHERE")));
    });
    dialogs.verify();
}

// The import declaration of an imported item: the state of clearance (never
// "EX"), the exporter by its supplier code (an inactive one is treated as
// unknown: its name and entity go, the code stays), and the whole
// declaration written with the item.
class ImportacaoItemNotaEntradaAntiga : public ItemNotaEntradaAntiga {
protected:
    // The two states are inserted only if the database lacks them, since its reference rows may
    // have them already. "EX" has to exist so that its absence from the search shows the filter at
    // work and not a missing row. The two suppliers differ in being active and inactive.
    void SetUp() override {
        ItemNotaEntradaAntiga::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE CODIGO_CATEGORIA = 1101",
                 "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) SELECT 'EX', 'Exterior' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'EX')",
                 "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) SELECT 'PR', 'Paraná' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'PR')",
                 "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, SITUACAO) "
                 "VALUES (71001, 'Frigorífico del Plata S.A.', 771001, 'A')",
                 "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, SITUACAO) "
                 "VALUES (71002, 'Exportadora Inativa Ltda', 771002, 'I')"})
            db.exec(QString::fromUtf8(sql));
    }
};

// The test types the part of the declaration that the helper leaves out, goes through the state
// and exporter edits with wrong and right values, and saves. The values in the table at the end
// are therefore the last ones typed.
TEST_F(ImportacaoItemNotaEntradaAntiga, TheDeclarationsStateExporterAndValuesAreWrittenWithTheItem) {
    declaracaoImportacao(db, false);
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        ASSERT_TRUE(item.TS_Importacao->tabVisible());
        // The codes offered are gathered while the search is open and checked after it has closed,
        // as its rows are gone by then.
        QStringList ufs;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) ufs << p.Query.field(0).asString();
            ASSERT_TRUE(p.Query.locate(p.Query.field(0).fieldName(), QStringLiteral("PR")));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(item.B_UF_Desembaracao);
        runner.verify();
        EXPECT_FALSE(ufs.contains(QStringLiteral("EX")));
        EXPECT_TRUE(ufs.contains(QStringLiteral("PR")));
        EXPECT_EQ(i.fieldByName("UF_DESEMBARACO").asString(), QStringLiteral("PR"));
        // The search returns the code, and the form shows the state's name beside it. The name is
        // for display, while the save further down is checked for the code.
        EXPECT_EQ(i.fieldByName("UF_DESEMBARACO_DESCRICAO").asString(), QStringLiteral("Paraná"));
        // Typed "EX" has no name; emptied, the name goes too.
        i.fieldByName("UF_DESEMBARACO").setAsString(QStringLiteral("EX"));
        item.DBEdit66Exit(item.DBEdit66);
        EXPECT_TRUE(i.fieldByName("UF_DESEMBARACO_DESCRICAO").isNull());
        // The valid state is typed again because the item is saved below with whatever stands here
        // last.
        i.fieldByName("UF_DESEMBARACO").setAsString(QStringLiteral("PR"));
        item.DBEdit66Exit(item.DBEdit66);

        // The inactive supplier and the unknown code come first and the valid one last, so that
        // the item ends up with an exporter it can be saved with. Both refused codes have to give
        // the same result: no name and no entity.
        const struct {
            int codigo;
            const char* razao;
            QVariant entidade;
        } exportadores[] = {{71002, nullptr, QVariant()}, {99999, nullptr, QVariant()},
                            {71001, "Frigorífico del Plata S.A.", 771001}};
        for (const auto& e : exportadores) {
            SCOPED_TRACE(e.codigo);
            i.fieldByName("ID_FORNECEDOR_EXPORTADOR").setAsInteger(e.codigo);
            item.DBEdtExportadorExit(item.DBEdtExportador);
            // The code stays as typed even when no active supplier has it, so the clerk sees what
            // was entered and can correct it.
            EXPECT_EQ(i.fieldByName("ID_FORNECEDOR_EXPORTADOR").asInteger(), e.codigo);
            EXPECT_EQ(i.fieldByName("RAZAO_FORNECEDOR_EXPORTADOR").value().toString(),
                      e.razao ? QString::fromUtf8(e.razao) : QString());
            // An empty entity reads as 0 through toInt(), on both sides of the comparison.
            EXPECT_EQ(i.fieldByName("ID_ENTIDADE_EXPORTADOR").value().toInt(), e.entidade.toInt());
        }
        i.fieldByName("NUMERO_DI").setAsString(QStringLiteral("2604187352"));
        i.fieldByName("LOCAL_DESEMBARACO").setAsString(QStringLiteral("Porto de Paranaguá"));
        i.fieldByName("DATA_DESEMBARACO").setValue(QDate(2026, 12, 11));
        i.fieldByName("DESPESAS_ADUANEIRAS").setAsDecimal(core::Decimal::parse(QStringLiteral("1284.37")));
        salvaImagem(*item.TS_Importacao, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Importacao.png"));
        // Saves the item together with its declaration. The close that would otherwise end the
        // test does not write these values.
        item.Grava();
    });
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT UF_DESEMBARACO, ID_FORNECEDOR_EXPORTADOR, ID_ENTIDADE_EXPORTADOR, NUMERO_DI, "
                  "LOCAL_DESEMBARACO, TO_CHAR(DATA_DESEMBARACO, 'DD/MM/YYYY'), DESPESAS_ADUANEIRAS "
                  "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))),
              QStringLiteral("PR|71001|771001|2604187352|Porto de Paranaguá|11/12/2026|1284.37"));
}

// An addition needs its number and an active manufacturer: the dialog takes
// the supplier code, the row keeps the supplier's entity, which the grid shows.
TEST_F(ImportacaoItemNotaEntradaAntiga, AnAdditionNeedsItsNumberAndAnActiveManufacturer) {
    // The complete declaration is stored beforehand, so nothing but the addition itself can be
    // refused here.
    declaracaoImportacao(db, true);
    using Dialogo = TF_NotaEntradaDetalheItemAdicao;
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Adição"));
            db::Query& a = item.Q_Adicao;
            // Both the number and the manufacturer are missing at the first click, and only the
            // message on the number is expected: the number is checked first, and one refusal is
            // reported at a time.
            dialogs.expect(QStringLiteral("O campo número adição deve ser informado!")).type(ui::mtWarning);
            ui::performClick(dlg.B_Grava);
            dialogs.verify();
            // With the number given, the next click gets as far as the check of the manufacturer.
            a.fieldByName("NUMERO_ADICAO").setAsInteger(12);
            // An inactive supplier is no manufacturer: its name and entity go.
            a.fieldByName("CODIGO_FORNECEDOR").setAsInteger(71002);
            dlg.edtCodigoFabricanteExit(dlg.edtCodigoFabricante);
            EXPECT_TRUE(a.fieldByName("CODIGO_FABRICANTE").isNull());
            EXPECT_TRUE(a.fieldByName("RAZAO_SOCIAL_FABRICANTE").isNull());
            dialogs.expect(QStringLiteral("Código do Fabricante inválido ou não informado!")).type(ui::mtWarning);
            ui::performClick(dlg.B_Grava);
            dialogs.verify();
            EXPECT_TRUE(dlg.isVisible());
            // The correction is made in the same dialog, which stayed open after both refusals
            // with its row still being typed.
            a.fieldByName("CODIGO_FORNECEDOR").setAsInteger(71001);
            dlg.edtCodigoFabricanteExit(dlg.edtCodigoFabricante);
            a.fieldByName("DESCONTO").setAsDecimal(core::Decimal::parse(QStringLiteral("123.45")));
            ui::performClick(dlg.B_Grava);
            EXPECT_FALSE(dlg.isVisible());
        });
        ui::performClick(item.b_adiciona_adicao);
        runner.verify();
        ASSERT_EQ(item.Q_Adicao.recordCount(), 1);
        // The grid shows the entity 771001 and not the supplier code 71001 that was typed, because
        // the row stores the entity.
        EXPECT_EQ(item.DBGridAdicao->displayText(0, item.DBGridAdicao->column(QStringLiteral("colCodigoFabricante"))),
                  QStringLiteral("771001"));
        EXPECT_EQ(item.DBGridAdicao->displayText(0, item.DBGridAdicao->column(QStringLiteral("colDesconto"))),
                  QStringLiteral("123,45"));
        // "Modifica" shows the supplier's code and name again.
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            // The dialog finds its way back from the stored entity to the supplier's code and
            // name, although the table holds neither of them for the addition.
            EXPECT_EQ(dlg.edtCodigoFabricante->text(), QStringLiteral("71001"));
            EXPECT_EQ(dlg.lblRazaoFabricante->text(), QStringLiteral("Frigorífico del Plata S.A."));
            // Nothing was changed in this dialog, and the row is cancelled first so that the
            // dialog can close without a question.
            item.Q_Adicao.cancel();
            dlg.close();
        });
        ui::performClick(item.b_modifica_adicao);
        runner.verify();
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO FROM "
                                            "ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))),
              QStringLiteral("12|771001|123.45"));
}

// The assets of the demo's purchase of two scales (item 3059011, category
// "A"), and a revaluation of an existing asset.
class BensItemNotaEntradaAntiga : public ItemNotaEntradaAntiga {
protected:
    // The base SetUp opens the database the demo file is loaded into. The tests of this fixture
    // change their item through the open form and mostly cancel the edit at the end, so what they
    // find in the tables was written by the routine under test.
    void SetUp() override {
        ItemNotaEntradaAntiga::SetUp();
        carregaDemo(db, QStringLiteral("59_notas_entrada_antigas_categorias.sql"));
    }
    // All assets in the order of their codes, as code|item|description with ; between rows.
    // Listing the assets of other items too shows when a routine touches one that is not its own.
    QString bens() {
        return render(db.rows(QStringLiteral("SELECT CODIGO_BEM, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO FROM ZELTA_FIS.BEM "
                                             "ORDER BY CODIGO_BEM")));
    }
    // Sets a field from a plain value. Text meant for a field that is not text is parsed as a
    // decimal, so amounts such as "1028.80005" keep every digit; text for a text field, and
    // numbers, are set as they are.
    static void poe(db::Query& i, const char* campo, const QVariant& valor) {
        db::Field& f = i.fieldByName(campo);
        if (valor.typeId() == QMetaType::QString && f.dataType() != db::FieldType::String)
            f.setAsDecimal(core::Decimal::parse(valor.toString()));
        else
            f.setValue(valor);
    }
};

// A free initial code numbers the two assets from it; one another item's
// asset holds moves the item to the next free code, written back to the
// item; an item without asset data calls no server routine.
TEST_F(BensItemNotaEntradaAntiga, GerarBemNumbersFromTheInitialCodeAndMovesATakenOne) {
    // Asset 801 belongs to item 999999. It stands in the way of the second number when a purchase
    // of two starts at 800.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO) "
                           "VALUES (9001, 801, 11, 999999, 'PRENSA HIDRÁULICA')"));
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        ASSERT_TRUE(item.CriaBens());
        // Nothing typed on the asset tab: nothing is made.
        for (const char* c : {"DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"}) i.fieldByName(c).clear();
        poe(i, "GERAR_CIAP_BEM", 0);
        // Having nothing to make counts as success, not as an error, so the item can go on to be
        // saved. The count below shows that no asset row was made.
        EXPECT_TRUE(item.GerarBem());
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE "
                                                "SEQUENCIAL_ITEM_ENTRADA = 3059011"))),
                  QStringLiteral("0"));

        i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("BALANÇA RODOVIÁRIA 80 T"));
        poe(i, "CODIGO_BEM_INICIAL", 700);
        // Two units were bought, so the free code 700 gives assets 700 and 701, and the item's
        // initial code stays as typed.
        EXPECT_TRUE(item.GerarBem());
        EXPECT_EQ(bens(), QStringLiteral("700|3059011|BALANÇA RODOVIÁRIA 80 T;701|3059011|BALANÇA RODOVIÁRIA 80 T;"
                                         "801|999999|PRENSA HIDRÁULICA"));
        EXPECT_EQ(i.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 700);

        // 800 and 801: the second is another item's, so both move past the greatest code.
        poe(i, "CODIGO_BEM_INICIAL", 800);
        EXPECT_TRUE(item.GerarBem());
        // The greatest code in use is 801, so the item moves to 802 and gets 802 and 803. The
        // assets 700 and 701 made before are gone from the list: a second run numbers the item's
        // assets anew and does not add to them.
        EXPECT_EQ(i.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 802);
        EXPECT_EQ(bens(), QStringLiteral("801|999999|PRENSA HIDRÁULICA;802|3059011|BALANÇA RODOVIÁRIA 80 T;"
                                         "803|3059011|BALANÇA RODOVIÁRIA 80 T"));
        // The item's later save rewrites its first asset.
        i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("BALANÇA RODOVIÁRIA 100 T"));
        // Only the first asset, 802, takes the new description; 803 keeps the old one.
        item.atualizaDadosBemPatrimonio();
        EXPECT_EQ(bens(), QStringLiteral("801|999999|PRENSA HIDRÁULICA;802|3059011|BALANÇA RODOVIÁRIA 100 T;"
                                         "803|3059011|BALANÇA RODOVIÁRIA 80 T"));
        i.cancel();
    });
}

// Two items given the same initial code never share it: the second one's
// assets start after the first one's.
TEST_F(BensItemNotaEntradaAntiga, TwoItemsWithOneInitialCodeNeverShareIt) {
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("BALANÇA DE PLATAFORMA"));
        poe(i, "CODIGO_BEM_INICIAL", 700);
        // The first item takes 700 and 701, for its two units.
        item.GerarBem();
        // The next item of one unit, typed with the same code.
        poe(i, "SEQUENCIAL_ITEM_ENTRADA", 3059012);
        // The same record is given another item number and a quantity of one, which stands in for
        // the next item without going through the add button.
        poe(i, "QUANTIDADE_UND", 1);
        i.fieldByName("DESCRICAO_BEM").setAsString(QStringLiteral("BALANÇA DE PISO"));
        poe(i, "CODIGO_BEM_INICIAL", 700);
        item.GerarBem();
        // 700 is held by the first item's asset, so the code moves past the greatest one, 701, to
        // 702. The new code is also written into the item, so the form shows the number really
        // used.
        EXPECT_EQ(i.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 702);
        i.cancel();
    });
    EXPECT_EQ(bens(), QStringLiteral("700|3059011|BALANÇA DE PLATAFORMA;701|3059011|BALANÇA DE PLATAFORMA;"
                                     "702|3059012|BALANÇA DE PISO"));
}

// The CIAP instalments of an item that generates them, by case; a category
// that names an existing asset reads none.
TEST_F(BensItemNotaEntradaAntiga, TheCiapInstalmentsMustMatchTheCountAndTheCredit) {
    const QString nenhuma = QStringLiteral("As parcelas do CIAP não foram geradas. \nPor favor, verifique na aba CIAP dentro "
                                           "da aba Patrimônio!");
    const QString contagem = QStringLiteral("A quantidade de parcelas do CIAP não confere com o número de parcelas informado. "
                                            "\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
    // Ten instalments of 102.88 make 1028.80. Twelve of 85.73 make 1028.76, the very credit of
    // that case, so only their count is wrong. The last digits place the limit for the sum: a
    // credit of 1028.80005 is refused while 1028.80004 passes. The messages show two decimals and
    // so print both amounts alike.
    const struct {
        const char* caso;
        int parcelas, informadas;
        const char* valor;   // each instalment
        const char* credito; // the item's credit
        QString mensagem;
    } casos[] = {
        {"none", 0, 10, "102.88", "1028.80", nenhuma},
        {"12 for 10", 12, 10, "85.73", "1028.76", contagem},
        {"sum off by a ten-thousandth", 10, 10, "102.88", "1028.8001",
         QStringLiteral("A Soma das parcelas do CIAP (R$ 1.028,80) não confere com o valor do Crédito (R$ 1.028,80). "
                        "\nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!")},
        {"sum off by 0.00005", 10, 10, "102.88", "1028.80005",
         QStringLiteral("A Soma das parcelas do CIAP (R$ 1.028,80) não confere com o valor do Crédito (R$ 1.028,80). "
                        "\nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!")},
        {"off by less than rounds away", 10, 10, "102.88", "1028.80004", QString()},
        {"matching", 10, 10, "102.88", "1028.80", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The demo's instalments and those of the case before are cleared, so that the table holds
        // just the `parcelas` rows inserted next.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        for (int p = 1; p <= c.parcelas; ++p)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, "
                                   "SEQUENCIAL_ITEM_ENTRADA, PARCELA, VALOR) VALUES (%1, 3059011, %1, %2)")
                        .arg(p)
                        .arg(QString::fromLatin1(c.valor)));
        noItem(305901, {}, [&](Detalhe& d, Item& item) {
            db::Query& i = d.Q_Item_Entrada;
            i.edit();
            poe(i, "GERAR_CIAP_BEM", 1);
            poe(i, "NUMERO_PARCELA_CIAP_BEM", c.informadas);
            poe(i, "VALOR_BASE_CIAP_BEM", QString::fromLatin1(c.credito));
            // An empty message stands for a case that passes: no dialog is expected then, and the
            // check has to return true.
            if (!c.mensagem.isEmpty()) dialogs.expect(c.mensagem).type(ui::mtInformation);
            EXPECT_EQ(item.validaSomaParcelaCIAPBem(), c.mensagem.isEmpty());
            dialogs.verify();
            // Named assets ("R") are not created here, so their instalments are not read.
            item.vOperacaoControlePatrimonial = QLatin1Char('R');
            // The faulty instalments are still there and the item still generates them, yet the
            // check returns true under "R". In the refused cases this shows that the operation
            // alone decides.
            EXPECT_TRUE(item.validaSomaParcelaCIAPBem());
            i.cancel();
        });
    }
}

// A CIAP unit value equal to the item's unit value stops the asset tab's save.
TEST_F(BensItemNotaEntradaAntiga, ACiapUnitValueNotBelowTheItemsIsRefused) {
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        // Equal values are the edge of the rule, which asks for a CIAP value strictly below the
        // item's own.
        poe(i, "VALOR_UNITARIO_ITEM", QStringLiteral("3921.18"));
        poe(i, "VALOR_BASE_CIAP_BEM", QStringLiteral("3921.18"));
        dialogs.expect(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP 3.921,18 (Aba Patrimônio) deve ser menor que "
                                      "o valor unitário do item 3.921,18"))
            .type(ui::mtError);
        // The refusal comes before anything is saved, and the item stays in edit so the value can
        // be corrected.
        EXPECT_THROW(item.GravaItemPatrimonio(), Abort);
        dialogs.verify();
        EXPECT_EQ(i.state(), db::State::Edit);
        i.cancel();
    });
}

// A revaluation names an asset not written off, and the item takes its data.
TEST_F(BensItemNotaEntradaAntiga, ARevaluationTakesTheNamedAssetsData) {
    // Asset 9102 carries a write-off date and 9101 does not, so only 9101, with code 4410, may be
    // offered. Brand 77 is stored to let the form look up its name.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (77, 'TOL', 'TOLEDO')",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, ID_MARCA_BEM, ID_MODELO_BEM, "
          "VALOR_BASE_DEPRECIACAO, VIDA_UTIL) VALUES (9101, 4410, 11, 'BALANÇA DE FLUXO', 77, 12, 18432.55, 120)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) "
          "VALUES (9102, 4411, 11, 'BALANÇA BAIXADA', DATE '2025-06-30')"})
        db.exec(QString::fromUtf8(sql));
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        QStringList oferecidos;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidos << p.Query.fieldByName("Código").asString();
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 4410));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(item.SpeedButton8);
        runner.verify();
        // Asset 4411 exists in the same company and is left out because of its write-off date.
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("4411")));
        // The search works with the asset's code 4410, but the item stores its id 9101 and copies
        // model, brand and depreciation base from the asset. The brand's name is found through its
        // id.
        EXPECT_EQ(i.fieldByName("ID_BEM").asInteger(), 9101);
        EXPECT_EQ(i.fieldByName("DESCRICAO_BEM").asString(), QStringLiteral("BALANÇA DE FLUXO"));
        EXPECT_EQ(i.fieldByName("ID_MODELO_BEM").asInteger(), 12);
        EXPECT_EQ(i.fieldByName("DESC_MARCA_BEM").asString(), QStringLiteral("TOLEDO"));
        EXPECT_EQ(i.fieldByName("VALOR_BASE_DEPRECIACAO_BEM").asDecimal(), core::Decimal::parse(QStringLiteral("18432.55")));
        // The responsible person is an employee's name chosen by search.
        db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (4401, 'JOÃO PEREIRA DA SILVA')"));
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 4401));
            click(dlg, QStringLiteral("B_OK"));
        });
        // The employee is searched for by code, and what the item stores is the name as text.
        ui::performClick(item.SpeedButton6);
        runner.verify();
        EXPECT_EQ(i.fieldByName("RESPONSAVEL_BEM").asString(), QStringLiteral("JOÃO PEREIRA DA SILVA"));
        i.cancel();
    });
}

// Switching the CIAP off lets the instalments go only with the item's save:
// leaving without saving keeps all 48 of the demo scales.
TEST_F(BensItemNotaEntradaAntiga, SwitchingTheCiapOffDeletesTheInstalmentsWithTheItemsSaveOnly) {
    const QString parcelas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 3059011");
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        d.Q_Item_Entrada.edit();
        // The click unticks the box and hides the credit edit at once, but the 48 instalments stay
        // in the table. Deleting them here already would lose them for a clerk who leaves without
        // saving.
        item.cbGerarCIAP->click();
        EXPECT_FALSE(item.cbGerarCIAP->isChecked());
        EXPECT_TRUE(item.DBValorCredito->isHidden());
        EXPECT_EQ(render(db.rows(parcelas)), QStringLiteral("48"));
        d.Q_Item_Entrada.cancel();
    });
    EXPECT_EQ(render(db.rows(parcelas)), QStringLiteral("48"));
    // The same steps once more, now ended by a save. Before it all 48 are still there, so their
    // removal is the work of the save.
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        d.Q_Item_Entrada.edit();
        item.cbGerarCIAP->click();
        item.Grava();
    });
    EXPECT_EQ(render(db.rows(parcelas)), QStringLiteral("0"));
    // The item's own flag and credit go to 0 together with the instalments, so no credit stays
    // behind without them.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM FROM ZELTA_MAT.ITEM_ENTRADA "
                                            "WHERE SEQUENCIAL_ITEM_ENTRADA = 3059011"))),
              QStringLiteral("0|0"));
}

// A transfer chooses its instalments: 12 of a credit of 120 are 10 each,
// generated by the server and checked; 48 make the original value the credit.
TEST_F(BensItemNotaEntradaAntiga, ATransferChoosesItsInstalments) {
    // The note's category is looked up through the note and turned into operation 'T'. The two
    // statements after it take away the demo's CIAP values and instalments, so the clerk's choices
    // start from nothing.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OPERACAO_CONTROLE_PATRIMONIAL = 'T' "
                           "WHERE CODIGO_CATEGORIA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 305901)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 0, NUMERO_PARCELA_CIAP_BEM = NULL, "
                           "VALOR_BASE_CIAP_BEM = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 3059011"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP"));
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        showActive(item);
        ASSERT_EQ(item.vOperacaoControlePatrimonial, QLatin1Char('T'));
        i.edit();
        item.cbGerarCIAP->click();
        ASSERT_TRUE(item.cbGerarCIAP->isChecked());
        EXPECT_FALSE(item.cbNumeroParcela->isHidden());
        // For this operation ticking the box brings no number of instalments with it: the combo
        // box appears and the clerk has to choose.
        EXPECT_TRUE(i.fieldByName("NUMERO_PARCELA_CIAP_BEM").isNull());
        dialogs.expect(QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!")).type(ui::mtError);
        // Without a number there is nothing to divide the credit by, so generating is refused
        // before the server is called.
        EXPECT_THROW(item.bGerarParcelasClick(item.bGerarParcelas), Abort);
        dialogs.verify();

        // The credit the form remembers is set to zero, so that the 120 typed next differs from it
        // when the edit is left.
        item.valorBaseCiapOld = core::Decimal();
        poe(i, "VALOR_BASE_CIAP_BEM", QStringLiteral("120"));
        item.DBValorCreditoExit(item.DBValorCredito);
        // A credit alone brings 48, and with it the original value.
        EXPECT_EQ(i.fieldByName("NUMERO_PARCELA_CIAP_BEM").asInteger(), 48);
        EXPECT_EQ(i.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asDecimal(), core::Decimal(120));
        // At 48 instalments the original value is the credit itself, 120, and its edit is
        // therefore closed.
        item.cbNumeroParcelaExit(item.cbNumeroParcela);
        EXPECT_FALSE(item.DBValorOriginalCiap->isEnabled());

        poe(i, "NUMERO_PARCELA_CIAP_BEM", 12);
        // The parcel shown is the credit divided by the number chosen: 120 / 12 = 10,00.
        item.cbNumeroParcela->setCurrentIndex(12);
        EXPECT_EQ(item.edtValorParcela->text(), QStringLiteral("10,00"));
        item.cbNumeroParcelaExit(item.cbNumeroParcela);
        // With a number other than 48 the original value can no longer be taken from the credit.
        // It is emptied and opened, and the clerk types it, here 1440.
        EXPECT_TRUE(item.DBValorOriginalCiap->isEnabled());
        EXPECT_TRUE(i.fieldByName("VALOR_ORIGINAL_CIAP_BEM").asDecimal().isZero());
        poe(i, "VALOR_ORIGINAL_CIAP_BEM", QStringLiteral("1440"));
        // The instalments are now made and read back: 12 rows with a sum of 120, which the check
        // of count and sum accepts.
        item.bGerarParcelasClick(item.bGerarParcelas);
        EXPECT_EQ(item.Q_CiapBem.recordCount(), 12);
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP "
                                                "WHERE SEQUENCIAL_ITEM_ENTRADA = 3059011"))),
                  QStringLiteral("12|120"));
        EXPECT_TRUE(item.validaSomaParcelaCIAPBem());
        item.PageControl1->setCurrentWidget(item.TabSheet1);
        item.pcPatrimonio->setCurrentWidget(item.tsCIAP);
        salvaImagem(*item.TabSheet1, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Patrimonio_CIAP.png"));
        i.cancel();
    });
}

// The asset category's rate sets the life (20 % a year: 5 years) and locks
// both edits; a category without a rate leaves them free; a typed rate sets
// the life. The initial code is proposed after every company's greatest
// one, and a code another item's asset holds in the company is refused.
TEST_F(BensItemNotaEntradaAntiga, CategoryRateLifeAndTheInitialCode) {
    // Category 71 has a rate and 72 has none. Asset 1500 belongs to this item's company 11 and
    // 1700 to company 10, so the proposal and the check for duplicates can be told apart.
    for (const char* sql :
         {"INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
          "VALUES (71, 'VEÍCULOS', 1, 20)",
          "INSERT INTO ZELTA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
          "VALUES (72, 'FERRAMENTAS', 1, 0)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) VALUES (9201, 1500, 11, 999999)",
          "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) VALUES (9202, 1700, 10, 999998)"})
        db.exec(QString::fromUtf8(sql));
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        poe(i, "ID_CATEGORIA_BEM", 71);
        item.DBEdit22Exit(item.DBEdit22);
        EXPECT_EQ(i.fieldByName("DESC_CATEGORIA").asString(), QStringLiteral("VEÍCULOS"));
        // The life in years is 100 / 20 = 5. It follows from the rate, so both edits are closed.
        EXPECT_EQ(i.fieldByName("VIDA_UTIL_BEM").asDecimal(), core::Decimal(5));
        EXPECT_FALSE(item.DBEditVidaUtil->isEnabled());
        EXPECT_FALSE(item.DBEditTaxaDepreciacao->isEnabled());
        poe(i, "ID_CATEGORIA_BEM", 72);
        item.DBEdit22Exit(item.DBEdit22);
        EXPECT_TRUE(item.DBEditTaxaDepreciacao->isEnabled());
        // Moving to a category without a rate opens the edits but does not clear the life, which
        // keeps the 5 of the category before.
        EXPECT_EQ(i.fieldByName("VIDA_UTIL_BEM").asDecimal(), core::Decimal(5));
        // A typed rate works like a category's: 100 / 12.5 = 8 years.
        poe(i, "TAXA_DEPRECIACAO_BEM", QStringLiteral("12.5"));
        item.DBEdit31Exit(item.DBEditTaxaDepreciacao);
        EXPECT_EQ(i.fieldByName("VIDA_UTIL_BEM").asDecimal(), core::Decimal(8));

        i.fieldByName("CODIGO_BEM_INICIAL").clear();
        // Entering the empty edit proposes a code. The greatest is 1700, in the other company, so
        // the proposal is 1701 and not 1501.
        item.DBEdit34Enter(item.DBEdit34);
        EXPECT_EQ(i.fieldByName("CODIGO_BEM_INICIAL").asInteger(), 1701);
        // Another company's code is free here; this company's is not.
        poe(i, "CODIGO_BEM_INICIAL", 1700);
        item.codBemOld = QStringLiteral("1700");
        item.DBEdit34Exit(item.DBEdit34);
        // Code 1500 is held in this company by another item's asset, so leaving the edit is
        // refused. The exit with 1700 above passed, because that asset is in company 10.
        poe(i, "CODIGO_BEM_INICIAL", 1500);
        dialogs.expect(QStringLiteral("O Código do Bem informado já existe! Por favor verifique")).type(ui::mtInformation);
        EXPECT_THROW(item.DBEdit34Exit(item.DBEdit34), Abort);
        dialogs.verify();
        i.cancel();
    });
}

// The storage remittance the item returns: only the supplier's issued
// remittances with the item's material are offered and taken.
TEST_F(ItemNotaEntradaAntiga, TheRemittanceNoteIsOneOfTheSuppliersWithTheMaterial) {
    // The customer is made from the note's own supplier and shares its entity, which is the link
    // between a supplier and the remittances issued to it as a customer. The two remittances are
    // alike in customer, category and situation and differ in the material of their product, so
    // only that can keep 3109 out.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1 WHERE CODIGO_CATEGORIA = 1101",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
             "VALUES (71, 'REMESSA PARA ARMAZÉM GERAL', 1)",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) SELECT 7101, RAZAO_SOCIAL, ID_ENTIDADE "
             "FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = (SELECT CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001)",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (7190, 'SAL-25', 'SAL GROSSO 25 KG', 11001)",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (7191, 'BAND-01', 'BANDEJA', 11002)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (5001, 11, 3107, 'I', 71, 7101, TRUNC(SYSDATE) - 20)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (5003, 11, 3109, 'I', 71, 7101, TRUNC(SYSDATE) - 20)",
             "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE) VALUES (5001, 5001, 7190, 175)",
             "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE) VALUES (5003, 5003, 7191, 175)"})
        db.exec(QString::fromUtf8(sql));
    noItem(300001, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        ASSERT_FALSE(item.pnlNotaSaida->isHidden());
        QStringList oferecidas;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidas << p.Query.field(0).asString();
            p.Query.first();
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(item.btnNotaRemessa);
        runner.verify();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("3107")});
        // The item stores the internal number 5001 of the remittance, not the 3107 the clerk sees.
        EXPECT_EQ(i.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger(), 5001);
        // A remittance without the item's material is refused and the link goes.
        i.fieldByName("NOTA_REMESSA").setAsInteger(3109);
        dialogs.expect(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique.")).type(ui::mtInformation);
        // A number typed by hand is held to the same rule as the search. The link to 5001 from
        // before is removed with the refusal, so the item is not left pointing to a remittance
        // other than the one typed.
        EXPECT_THROW(item.edtNotaRemessaExit(item.edtNotaRemessa), Abort);
        dialogs.verify();
        EXPECT_TRUE(i.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull());
        i.fieldByName("NOTA_REMESSA").clear();
        // An emptied number is accepted without a message, as an item may return no remittance.
        item.edtNotaRemessaExit(item.edtNotaRemessa);
        EXPECT_TRUE(i.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull());
        i.cancel();
    });
}

// The fuel family is the company's; a closed note's form leaves without asking.
TEST_F(ItemNotaEntradaAntiga, TheFuelFamilyAndAReadOnlyFormsExit) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, "
                           "CODIGO_FAMILIA_COMBUSTIVEL) VALUES (11, 40, 401)"));
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        // The material is not yet in the company's fuel group and family. It is moved there with
        // the form open and the answer changes at once, so the material is read from the table at
        // each call.
        EXPECT_FALSE(item.MaterialFamiliaCombustivel());
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_GRUPO = 40, CODIGO_FAMILIA = 401 WHERE CODIGO_MATERIAL = 11001"));
        EXPECT_TRUE(item.MaterialFamiliaCombustivel());
        EXPECT_EQ(item.buscaSituacaoMaterial(QStringLiteral("11001")),
                  render(db.rows(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 11001"))));
        // An unknown material gives an empty text and no error.
        EXPECT_TRUE(item.buscaSituacaoMaterial(QStringLiteral("999999")).isEmpty());
        // The fuel columns need the category to record the equipment too; the work orders follow the category.
        const auto visivel = [&](const char* nome) { return item.DBGridCusto->column(QString::fromLatin1(nome))->visible(); };
        // The material is a fuel by now, yet the columns stay hidden because the category does not
        // ask for the equipment. Running the tab's show again after the category changes brings
        // them up, so both conditions are read each time the tab is shown.
        item.TabSheet2Show(item.TabSheet2);
        EXPECT_FALSE(visivel("colQtdeCombustivel"));
        EXPECT_FALSE(visivel("colOrdemServico"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1, "
                               "EXIGE_OS_MNT_APLICACAO_DIRETA = 1 WHERE CODIGO_CATEGORIA = 1101"));
        item.TabSheet2Show(item.TabSheet2);
        EXPECT_TRUE(visivel("colQtdeCombustivel"));
        EXPECT_TRUE(visivel("colKmAtual"));
        EXPECT_TRUE(visivel("colOrdemServico"));
        EXPECT_TRUE(visivel("colQtdeOrdemServico"));
    });
    noItem(300001, [](db::Query& c) { c.fieldByName("SITUACAO").setAsString(QStringLiteral("F")); }, [&](Detalhe& d, Item& item) {
        ASSERT_FALSE(item.B_Grava->isEnabled());
        d.Q_Item_Entrada.edit();
        // The change is made through the query, past the closed edits, to give the form something
        // unsaved. No question may follow, as a closed note cannot be saved, and the change is
        // dropped: the query is back in browse.
        d.Q_Item_Entrada.fieldByName("VALOR_ACRESCIMO").setAsInteger(3);
        item.B_SairClick(item.B_Sair);
        EXPECT_FALSE(item.isVisible());
        EXPECT_EQ(d.Q_Item_Entrada.state(), db::State::Browse);
    });
    dialogs.verify();
}

// The serial and plate rows are those the assets were generated with: they
// are edited and written at once, never added or deleted; the locations may
// not add up to more than the purchase quantity.
TEST_F(BensItemNotaEntradaAntiga, SerialRowsAreEditedOnlyAndLocationsStayWithinTheQuantity) {
    noItem(305901, {}, [&](Detalhe& d, Item& item) {
        db::Query& i = d.Q_Item_Entrada;
        i.edit();
        // The assets must be generated first, since the serial rows come from them and cannot be
        // typed in.
        poe(i, "CODIGO_BEM_INICIAL", 700);
        item.GerarBem();
        showActive(item);
        item.PageControl1->setCurrentWidget(item.TabSheet1);
        item.pcPatrimonio->setCurrentWidget(item.tsSeriePlaca);
        // The page's change handler is called here so that the serial rows are read for the assets
        // just made.
        item.pcPatrimonioChange(item.pcPatrimonio);
        db::Query& s = item.Q_SeriePlaca;
        ASSERT_EQ(s.recordCount(), 2);
        EXPECT_FALSE(item.DBGridSeriePlaca->readOnly());
        EXPECT_EQ(s.fieldByName("CODIGO_BEM").asInteger(), 700);
        // Both directions are refused, so the number of rows stays equal to the number of assets.
        // Editing a row, just below, is allowed.
        EXPECT_THROW(s.append(), Abort);
        EXPECT_THROW(s.del(), Abort);
        EXPECT_EQ(s.recordCount(), 2);
        s.edit();
        s.fieldByName("NUMERO_SERIE").setAsString(QStringLiteral("TOL-2216-A"));
        s.fieldByName("NUMERO_PLACA_REGISTRO").setAsString(QStringLiteral("PAT-0700"));
        s.post();
        // The values are in the table right after the post, while the item is still in edit. The
        // second asset's row has neither value and reads NULL|NULL.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_SERIE, NUMERO_PLACA_REGISTRO FROM ZELTA_MAT.ITEM_ENTRADA_BEM "
                                                "WHERE SEQUENCIAL_ITEM_ENTRADA = 3059011 ORDER BY ID_ITEM_ENTRADA_BEM"))),
                  QStringLiteral("TOL-2216-A|PAT-0700;NULL|NULL"));
        // The demo's location holds both scales; one more is one too many.
        db::Query& local = item.Q_Localizacao_Bem;
        local.first();
        local.edit();
        // Two scales were bought, so 3 located units exceed the purchase. Unlike the lots, this
        // post reports the error without raising Abort, and the row can be edited again and set
        // back to 2.
        local.fieldByName("QUANTIDADE").setAsInteger(3);
        dialogs.expect(QStringLiteral("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "))
            .type(ui::mtError);
        local.post();
        dialogs.verify();
        local.edit();
        local.fieldByName("QUANTIDADE").setAsInteger(2);
        local.post();
        i.cancel();
    });
}

// The supplier's trip expenses become the item's split rows with the
// commitment of their account and the fuel quantity; a linked expense is
// not offered again until its row is deleted.
TEST_F(ItemNotaEntradaAntiga, TripExpensesBecomeSplitRowsAndComeBackWhenTheRowGoes) {
    // Expense 9901 belongs to supplier 11101 of the note and 9902 to another one. Both name
    // account 33101, which leads to commitment 8801.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE CODIGO_CATEGORIA = 1101",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5781, 'FROTA PESADA', 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_CONTA_CONTABIL) VALUES (8801, 'COMBUSTÍVEIS', 33101)",
             "INSERT INTO ZELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "DATA_DESPESA, DESCRICAO, DESPESA_VALOR, QUANTIDADE, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9901, 77, 11, "
             "11101, DATE '2026-12-14', 'DIESEL S10 - POSTO TRÊS LAGOAS', 1287.43, 214.57, 33101, 5781)",
             "INSERT INTO ZELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "DATA_DESPESA, DESCRICAO, DESPESA_VALOR, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9902, 77, 11, 99999, "
             "DATE '2026-12-14', 'OUTRO FORNECEDOR', 50, 33101, 5781)"})
        db.exec(QString::fromUtf8(sql));
    const QString linhas = QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, QUANTIDADE_COMBUSTIVEL FROM "
                                          "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001");
    // The expense keeps the id of the split row made from it; 0 stands for an expense not linked
    // to any.
    const QString ligada = QStringLiteral("SELECT NVL(ID_OBJETO_CUSTO_ITEM_ENTRADA, 0) FROM ZELTA_FIS.CTE_VIAGEM_DESPESA "
                                          "WHERE ID_CTE_VIAGEM_DESPESA = 9901");
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Despesa;
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Distribuição Financiera de Despesa"));
            ASSERT_EQ(dlg.Q_ViagemDespesa.recordCount(), 1);
            dlg.grdDespesas->selectRow(0);
            salvaImagem(dlg, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa.png"));
            ui::performClick(dlg.btnGrava);
        });
        // The handler is called directly because b_despesa is closed while the item has no split
        // row, which is the state of this item here.
        item.btnDespesaClick(item.b_despesa);
        runner.verify();
        // The row takes its cost object, value and quantity from the expense. The commitment 8801
        // is not in the expense: it is found through the account 33101.
        EXPECT_EQ(render(db.rows(linhas)), QStringLiteral("5781|8801|1287.43|214.57"));
        EXPECT_NE(render(db.rows(ligada)), QStringLiteral("0"));
        ASSERT_EQ(item.Q_Objeto_Custo_Empenho.recordCount(), 1);
        // Linked, it is not offered again.
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            EXPECT_TRUE(dlg.Q_ViagemDespesa.isEmpty());
            dlg.close();
        });
        item.btnDespesaClick(item.b_despesa);
        runner.verify();
        // Deleting the split row frees the expense in the same step, so it can be offered again. A
        // link left behind would point to a row that no longer exists and keep the expense out of
        // the list for good.
        item.Q_Objeto_Custo_Empenho.del();
        EXPECT_EQ(render(db.rows(ligada)), QStringLiteral("0"));
        // A deletion still waiting in the query is written now, so that no change is pending when
        // the item form closes.
        if (item.Q_Objeto_Custo_Empenho.updatesPending()) item.Q_Objeto_Custo_Empenho.applyUpdates();
    });
}

// The demo's trip expenses of the salt supplier wait on note 300001's item.
TEST_F(ItemNotaEntradaAntiga, TheDemoTripExpensesAreOfferedToTheSuppliersItem) {
    // The expenses come from the demo file, and the test adds only the category's switch that
    // makes the item take a distribution.
    carregaDemo(db, QStringLiteral("85_notas_entrada_antigas_despesas_viagem.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                           "CODIGO_CATEGORIA = 1101"));
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        QStringList despesas;
        runner.expectForm<TF_Nota_Entrada_Detalhe_Item_Despesa>([&](TF_Nota_Entrada_Detalhe_Item_Despesa& dlg) {
            // The list is walked in the order the dialog shows it, so the comparison below fixes
            // the order of the two expenses as well as their number.
            for (dlg.Q_ViagemDespesa.first(); !dlg.Q_ViagemDespesa.eof(); dlg.Q_ViagemDespesa.next())
                despesas << dlg.Q_ViagemDespesa.fieldByName("DESCRICAO").asString();
            dlg.close();
        });
        item.btnDespesaClick(item.b_despesa);
        runner.verify();
        EXPECT_EQ(despesas, (QStringList{QStringLiteral("DIESEL S10 - POSTO TRÊS LAGOAS"),
                                         QStringLiteral("PEDÁGIO BR-262 - ÁGUA CLARA")}));
    });
}

// A split row takes at most what is left of the item's 5125.00: one cent
// more is refused and nothing is written; the exact rest is taken.
TEST_F(ItemNotaEntradaAntiga, ASplitRowOneCentAboveTheBalanceIsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE "
                           "CODIGO_CATEGORIA = 1101"));
    // Provides the active room and the commitment, so that the value is the only thing about a row
    // that can be refused.
    camaraFria(db);
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;
    const QString soma = QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                                        "SEQUENCIAL_NOTA_ENTRADA = 300001");
    noItem(300001, {}, [&](Detalhe&, Item& item) {
        // The values build on each other and their order matters. 1234.56 leaves 5125.00 - 1234.56
        // = 3890.44; 3890.45 is one cent above that and is refused; 3890.44 takes the rest
        // exactly.
        for (const char* valor : {"1234.56", "3890.45", "3890.44"}) {
            SCOPED_TRACE(valor);
            runner.expectForm<Dialogo>([&](Dialogo& dlg) {
                db::Query& o = item.Q_Objeto_Custo_Empenho;
                o.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
                o.fieldByName("CODIGO_EMPENHO").setAsInteger(4103);
                o.fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(5761);
                // QByteArray compares the characters. Two const char* compared with == would
                // compare addresses.
                if (QByteArray(valor) == "3890.45") {
                    dialogs.expect(QStringLiteral("Valor maior que saldo a ser Distribuído!!!")).type(ui::mtWarning);
                    ui::performClick(dlg.B_Grava);
                    dialogs.verify();
                    EXPECT_TRUE(dlg.isVisible());
                    // The refused row is cancelled before the dialog closes, so it is neither
                    // stored nor counted in the balance of the next round.
                    o.cancel();
                    dlg.close();
                } else {
                    ui::performClick(dlg.B_Grava);
                }
            });
            ui::performClick(item.b_adiciona_custo);
            runner.verify();
            if (QByteArray(valor) == "3890.45") {
                // The refusal wrote nothing: the table still holds the first row's value alone.
                EXPECT_EQ(render(db.rows(soma)), QStringLiteral("1234.56"));
            }
        }
    });
    // The accepted rows add up to the item's value to the cent.
    EXPECT_EQ(render(db.rows(soma)), QStringLiteral("5125"));
}

} // namespace
} // namespace zelta::test
