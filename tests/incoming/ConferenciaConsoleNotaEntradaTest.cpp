// The conference tab's pages: without the purchasing console only the note's
// divergences; with it, those the console still handles and the occurrence
// items it resolved, each page reading its own rows.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

namespace zelta::test {
namespace {

// Opens a note's detail window through altera and checks what its conference tab offers, mostly on
// note 110002. The tests change the tables first, then switch tabs with clickTab, since changing
// the page is what sets or clears the filter on Q_Compra. coluna and visiveis turn a query's
// column and the visible tabs into lists, so both content and order are compared. The last tests
// cover the second level of the physical reception grid and the count of ticked items.
class ConferenciaConsoleNotaEntrada : public DetalheAberto {
protected:
    // The vacuum-bag and box delivery with its two open divergences.
    static constexpr int kNota = 110002;
    // Reads through atRow in the query's present order and under its present filter, so the same
    // column can give different lists before and after a page change.
    QStringList coluna(db::Query& q, const char* campo) {
        QStringList valores;
        for (int i = 0; i < q.rowCount(); ++i)
            valores << q.atRow(i, [&] { return q.fieldByName(campo).asString(); });
        return valores;
    }
    // pages() also holds the hidden pages, hence the test of tabVisible. The captions keep the
    // order of the pages.
    QStringList visiveis(const TF_Nota_Entrada_Detalhe_Novo& d) {
        QStringList abas;
        for (ui::TabSheet* p : d.pgcConferencia->pages())
            if (p->tabVisible()) abas << p->caption();
        return abas;
    }
};

TEST_F(ConferenciaConsoleNotaEntrada, WithoutTheConsoleOnlyTheNotesDivergencesAreOffered) {
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        EXPECT_EQ(visiveis(d), (QStringList{QStringLiteral("Divergências Nota"), QStringLiteral("Histórico")}));
        // The note's own page must be the active one as the tab opens, without a further click.
        EXPECT_EQ(d.pgcConferencia->activePage(), d.tbsDivergenciaNota);
        EXPECT_EQ(coluna(d.Q_Compra, "ID_NOTA_ENTRADA_DIVERGENCIA"),
                  (QStringList{QStringLiteral("1100201"), QStringLiteral("1100202")}));
        EXPECT_EQ(coluna(d.Q_Compra, "SITUACAO"), (QStringList{QStringLiteral("P"), QStringLiteral("P")}));
    });
}

// The note's history (what was decided about it on import, by whom and when)
// is on a page of its own, newest first, and only the note's rows.
TEST_F(ConferenciaConsoleNotaEntrada, TheHistoryPageShowsTheNotesOwnRowsNewestFirst) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_HISTORICO (ID_NOTA_ENTRADA_HISTORICO, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, "
        "DESCRICAO) VALUES (1, 110002, SYSDATE - 2, 'OPERADOR', 'NF-e 4899 importado sem assinatura digital do "
        "emitente, confirmado pelo usuário OPERADOR.')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_HISTORICO (ID_NOTA_ENTRADA_HISTORICO, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, "
        "DESCRICAO) VALUES (2, 110002, SYSDATE - 1, 'COMPRADOR', 'Segunda linha.')"));
    // A row of note 110001 dated today, later than the other two: if the filter by note were lost,
    // it would come first in the list.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_HISTORICO (ID_NOTA_ENTRADA_HISTORICO, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, "
        "DESCRICAO) VALUES (3, 110001, SYSDATE, 'OPERADOR', 'De outra nota.')"));
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        clickTab(*d.pgcConferencia, d.tbsHistoricoNota);
        // COMPRADOR wrote one day ago and OPERADOR two days ago. The keys run the other way, 1
        // being the older, so an ascending sort by key would fail here.
        EXPECT_EQ(coluna(*d.Q_HistoricoNota, "USUARIO"), (QStringList{QStringLiteral("COMPRADOR"), QStringLiteral("OPERADOR")}));
        EXPECT_EQ(coluna(*d.Q_HistoricoNota, "DESCRICAO").last(),
                  QStringLiteral("NF-e 4899 importado sem assinatura digital do emitente, confirmado pelo usuário "
                                 "OPERADOR."));
        EXPECT_EQ(d.grd_HistoricoNota->dataSource(), d.DS_HistoricoNota.get());
    });
}

TEST_F(ConferenciaConsoleNotaEntrada, TheConsolesPagesListWhatItHandlesAndWhatItResolved) {
    // Loaded before the window opens. With this data, divergence 1100202 moves to the purchase
    // page and 1100201 stays on the note's page.
    carregaDemo(db, QStringLiteral("83_conferencia_console.sql"));
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        EXPECT_EQ(visiveis(d), (QStringList{QStringLiteral("Divergências Nota"), QStringLiteral("Divergências Compra"),
                                            QStringLiteral("Divergências Resolvidas"), QStringLiteral("Histórico")}));
        // The note's page keeps what the console has not taken.
        EXPECT_EQ(coluna(d.Q_Compra, "ID_NOTA_ENTRADA_DIVERGENCIA"), QStringList{QStringLiteral("1100201")});

        clickTab(*d.pgcConferencia, d.tbsDivergenciaCompra);
        EXPECT_EQ(coluna(*d.Q_DivergenciaCompra, "ID_NOTA_ENTRADA_DIVERGENCIA"), QStringList{QStringLiteral("1100202")});
        EXPECT_EQ(coluna(*d.Q_DivergenciaCompra, "SITUACAO_OCORRENCIA"),
                  QStringList{QStringLiteral("Aguardando Aprovação")});
        EXPECT_TRUE(d.b_EnviarAnalise->isEnabled());
        EXPECT_EQ(d.b_EnviarAnalise->text(), QStringLiteral("Enviar para Análise"));
        // Opening the purchase page has also filtered Q_Compra, the query behind the note's page;
        // the last check of this test shows that going back removes the filter.
        EXPECT_TRUE(d.Q_Compra.filtered());
        guardaImagem(d, QStringLiteral("incoming-conference-purchasing.png"));

        clickTab(*d.pgcConferencia, d.tbsDivergenciaResolvida);
        // An assertion, as the columns below are each compared with a list of one value.
        ASSERT_EQ(d.Q_ItensOcorencias->rowCount(), 1);
        EXPECT_EQ(coluna(*d.Q_ItensOcorencias, "TIPO_DIVERGENCIA"), QStringList{QStringLiteral("Nota Entrada x Ordem Compra")});
        EXPECT_EQ(coluna(*d.Q_ItensOcorencias, "SITUACAO_ITEM"), QStringList{QStringLiteral("Aprovada")});
        EXPECT_EQ(coluna(*d.Q_ItensOcorencias, "OCORRENCIA_COMPRA"),
                  QStringList{QStringLiteral("Preço acima da ordem: desconto na próxima entrega")});
        EXPECT_EQ(coluna(*d.Q_ItensOcorencias, "SITUACAO_OCORRENCIA"), QStringList{QStringLiteral("Resolvida")});
        guardaImagem(d, QStringLiteral("incoming-conference-resolved.png"));

        clickTab(*d.pgcConferencia, d.tbsDivergenciaNota);
        // If the filter stayed on, the note's page would go on hiding rows after a visit to the
        // purchase page.
        EXPECT_FALSE(d.Q_Compra.filtered());
    });
}

// On a closed note every divergence reads resolved: the purchase page's
// filter hides them, and the note's page lists them again.
TEST_F(ConferenciaConsoleNotaEntrada, TheNotesPageListsAgainWhatThePurchasePageFilteredOut) {
    // Turns the console on by its parameter alone, without the demo script, so both divergences
    // are still on the note's page at the start.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
    // Closed notes are listed only with this box ticked, and altera has to find the note in the
    // list.
    abreLista().CkbFechadas->setChecked(true);
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        // Two rows here, none on the purchase page and two again on return: the first count proves
        // that the filter, not missing data, emptied the list.
        ASSERT_EQ(d.Q_Compra.rowCount(), 2);
        clickTab(*d.pgcConferencia, d.tbsDivergenciaCompra);
        EXPECT_EQ(d.Q_Compra.rowCount(), 0);
        EXPECT_FALSE(d.b_EnviarAnalise->isEnabled());
        clickTab(*d.pgcConferencia, d.tbsDivergenciaNota);
        // Both rows read P while the note was open; they read R now that it is closed, though the
        // divergences themselves were not updated.
        EXPECT_EQ(coluna(d.Q_Compra, "SITUACAO"), (QStringList{QStringLiteral("R"), QStringLiteral("R")}));
    });
}

// The vacuum bag is a kit of two films the plant receives as films: under the
// bag the reception shows each film's pieces and kilograms; a note without
// composite materials has no second level.
TEST_F(ConferenciaConsoleNotaEntrada, ACompositeMaterialShowsItsComponentsBeneath) {
    // The links run from material 11002 through product 1101002 and its two composition rows to
    // products 1101021 and 1101022, and so to materials 11021 and 11022. Reception 11002 then
    // holds a weight for each film and none for the bag itself, so the films can be reached only
    // through the composition.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (11021, 'FILME INFERIOR 30X40')",
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (11022, 'FILME SUPERIOR 30X40')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) "
             "VALUES (1101002, 'EMB-VAC', 11002, 'EMBALAGEM A VÁCUO 30X40')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) "
             "VALUES (1101021, 'FIL-INF', 11021, 'FILME INFERIOR 30X40')",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) "
             "VALUES (1101022, 'FIL-SUP', 11022, 'FILME SUPERIOR 30X40')",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (11021, 1101002, 1101021, 1)",
             "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
             "VALUES (11022, 1101002, 1101022, 1)",
             "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE, "
             "DATA_RECEPCAO) VALUES (11002, 10, 9930, '2', TRUNC(SYSDATE) - 5)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL, ID_RECEPCAO_PRODUTO, CODIGO_MATERIAL, "
             "QUANTIDADE, PESO) VALUES (110021, 11002, 11021, 12, 291.375)",
             "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL, ID_RECEPCAO_PRODUTO, CODIGO_MATERIAL, "
             "QUANTIDADE, PESO) VALUES (110022, 11002, 11022, 12, 288.625)",
         })
        db.exec(QString::fromUtf8(sql));
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        ui::DataGrid& g = *d.view_RecepcaoFisica;
        ASSERT_TRUE(g.hasDetailLevel());
        db::Query& q = d.Q_DivergenciaRecepcaoFisica;
        // Stays at -1 when the bag is not found; the assertion after the loop stops the test
        // before that value is used as a row index.
        int bolsa = -1;
        for (int i = 0; i < q.rowCount(); ++i)
            if (q.atRow(i, [&q] { return q.fieldByName("CODIGO_MATERIAL").asInteger(); }) == 11002) bolsa = i;
        ASSERT_GE(bolsa, 0);
        EXPECT_TRUE(g.isExpanded(bolsa));
        QStringList componentes;
        db::Query& det = *d.Q_DivergenciaRecepcaoFisicaDet;
        // detailRows takes a row of the main query and gives row indexes in the detail query,
        // which is why they are read through det and not q.
        for (int linha : g.detailRows(bolsa))
            componentes << det.atRow(linha, [&det] {
                // Code and weight are joined so that a weight under the wrong film fails too. The
                // decimal form keeps the three places, as in 291.375.
                return det.fieldByName("CODIGO_MATERIAL").asString() + u'|' + det.fieldByName("PESO_RECEPCAO").asDecimal().toString();
            });
        EXPECT_EQ(componentes, (QStringList{QStringLiteral("11021|291.375"), QStringLiteral("11022|288.625")}));
        guardaImagem(d, QStringLiteral("incoming-reception-bands.png"));
    });
    // The seasoning note has no composite material.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetConferencia);
        // The films, the composition and the reception are still in the database, so the missing
        // level depends on this note's materials and not on an empty table.
        EXPECT_FALSE(d.view_RecepcaoFisica->hasDetailLevel());
    });
}

// The item deletion asks how many rows are ticked: the count walks every row
// and leaves the clerk on the row he was on.
TEST_F(ConferenciaConsoleNotaEntrada, TickedItemsAreCountedWithoutMovingTheClerksRow) {
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        db::Query& it = d.Q_Item_Entrada;
        ASSERT_EQ(it.recordCount(), 2);
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 0);
        // The tick goes on the last row and the clerk returns to the first, so a count that looked
        // at the current row alone would give 0.
        it.last();
        it.edit();
        it.fieldByName("SELECIONADO").setAsInteger(1);
        it.post();
        it.first();
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 1);
        EXPECT_EQ(it.recNo(), 1);
        it.edit();
        it.fieldByName("SELECIONADO").setAsInteger(1);
        it.post();
        it.last();
        // Repeated from row 2 with both rows ticked, so a count that always went back to the first
        // row would be caught by the recNo check.
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 2);
        EXPECT_EQ(it.recNo(), 2);
        // Discards the ticks, which were posted to the query just for this test, before altera's
        // window is done.
        it.cancelUpdates();
    });
}

} // namespace
} // namespace zelta::test
