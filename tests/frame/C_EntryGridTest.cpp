/*
 * Tests two list windows over the table of states: how rights and rows switch the buttons, how
 * filters rewrite the query, and how refresh, print and find behave. The filter and report dialogs
 * are replaced by queues and records in the demo windows. A test pushes an answer into
 * respostasFiltro or filtros, clicks the button, and then reads pedidosFiltro, criteriosRecebidos
 * or listagens to see what the window handed over. The answer has to be queued before the click
 * that uses it. Rights and rows are likewise set up before a window is shown.
 */
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Translation.h"
#include "tests/frame/BaseFormsDemo.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

class ListWindow : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        insereEstados(db);
    }
};

// --- Rights and buttons --------------------------------------------------------------

struct Direitos {
    // A 1 takes the right away and a 0 leaves it.
    int noInsert, noUpdate, noDelete;
    bool comLinhas;
    // Expected enabled states.
    bool novo, altera, exclui, imprime;
    const char* legendaAltera;   // TF_EntryGrid2
};

// A missing update right does not switch Altera off; the older list changes its caption to
// "&Visualiza" instead, as in the {0, 1, 0} case. In the two cases without rows only Novo stays
// on, because the other commands need a row to work on.
const Direitos casosDireitos[] = {
    {0, 0, 0, true, true, true, true, true, "&Altera"},
    {1, 0, 0, true, false, true, true, true, "&Altera"},
    {0, 1, 0, true, true, true, true, true, "&Visualiza"},
    {0, 0, 1, true, true, true, false, true, "&Altera"},
    {1, 1, 1, true, false, true, false, true, "&Visualiza"},
    {0, 0, 0, false, true, false, false, false, "&Altera"},
    {0, 0, 1, false, true, false, false, false, "&Altera"},
};

TEST_F(ListWindow, RightsEnableTheButtonsOfTheNewerList) {
    for (const Direitos& d : casosDireitos) {
        SCOPED_TRACE(testing::Message() << d.noInsert << d.noUpdate << d.noDelete << " rows " << d.comLinhas);
        // Set before the window is built, so that it finds these rights and rows when it opens.
        defineDireitos(db, d.noInsert, d.noUpdate, d.noDelete);
        if (!d.comLinhas) db.exec("DELETE ZELTA_MAT.ESTADO");
        ListaEstados5 lista;
        lista.show();
        EXPECT_EQ(lista.B_Novo->isEnabled(), d.novo);
        EXPECT_EQ(lista.B_Altera->isEnabled(), d.altera);
        EXPECT_EQ(lista.B_Exclui->isEnabled(), d.exclui);
        EXPECT_EQ(lista.B_Print->isEnabled(), d.imprime);
        EXPECT_EQ(lista.Novo1->isEnabled(), d.novo);
        EXPECT_EQ(lista.Altera1->isEnabled(), d.altera);
        EXPECT_EQ(lista.Exclui1->isEnabled(), d.exclui);
        EXPECT_EQ(lista.Imprime1->isEnabled(), d.imprime);
        // Without this a later case would begin with an empty table.
        if (!d.comLinhas) insereEstados(db);
    }
}

TEST_F(ListWindow, RightsEnableTheButtonsOfTheOlderList) {
    for (const Direitos& d : casosDireitos) {
        if (!d.comLinhas) continue;   // the older list does not look at its rows
        SCOPED_TRACE(testing::Message() << d.noInsert << d.noUpdate << d.noDelete);
        defineDireitos(db, d.noInsert, d.noUpdate, d.noDelete);
        ListaEstados2 lista;
        lista.show();
        EXPECT_EQ(lista.B_Novo->isEnabled(), d.novo);
        EXPECT_TRUE(lista.B_Altera->isEnabled());
        EXPECT_EQ(lista.B_Altera->text(), QString::fromUtf8(d.legendaAltera));
        EXPECT_EQ(lista.B_Exclui->isEnabled(), d.exclui);
        EXPECT_FALSE(lista.B_Print->isEnabled()) << "derived windows enable it";
        EXPECT_EQ(lista.Novo1->isEnabled(), d.novo);
        EXPECT_EQ(lista.Exclui1->isEnabled(), d.exclui);
        EXPECT_TRUE(lista.Q_Estado.active());
    }
}

// Every list reads its rows once when it opens: the statements reaching the
// engine are counted as they arrive.
TEST_F(ListWindow, OpeningAListRunsItsQueryOnce) {
    int leituras = 0;
    db.engine().setStatementHook([&](const QString& sql, bool nested) {
        // Nested statements are left out and the list's query is known by its leading columns, so
        // other statements run while the window opens do not disturb the count. Leading blanks are
        // trimmed so that the layout of the SQL does not matter.
        if (!nested && sql.trimmed().startsWith(QLatin1String("SELECT UF, NOME, FUSO_HORARIO"))) ++leituras;
    });
    {
        ListaEstados2 lista;
        lista.show();
        EXPECT_TRUE(lista.Q_Estado.active());
        EXPECT_GT(lista.Q_Estado.recordCount(), 0);
        EXPECT_EQ(leituras, 1) << "older list";
    }
    leituras = 0;
    {
        ListaEstados5 lista;
        lista.show();
        EXPECT_EQ(leituras, 1) << "newer list";
    }
    // The hook holds a reference to leituras, so it has to be removed before the test returns.
    db.engine().setStatementHook({});
}

TEST_F(ListWindow, TheFirstPostedRowEnablesTheButtonsOfAnEmptyListAndHiddenButtonsKeepTheirState) {
    db.exec("DELETE ZELTA_MAT.ESTADO");
    ListaEstados5 lista;
    lista.B_Print->hide();
    // The first row would normally switch B_Print on. Hiding and disabling it before the show
    // gives the window a button that its update has to pass over.
    lista.B_Print->setEnabled(false);
    lista.show();
    EXPECT_FALSE(lista.B_Altera->isEnabled());
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    lista.MainTable.append();
    lista.MainTable.fieldByName("UF").setAsString("GO");
    lista.MainTable.fieldByName("NOME").setAsString("Goiás");
    // Posting is enough to switch the buttons on; the query is not reopened and no update is
    // applied.
    lista.MainTable.post();
    EXPECT_TRUE(lista.B_Altera->isEnabled());
    EXPECT_TRUE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.B_Print->isEnabled()) << "hidden: left alone";
    // Removes the only row, which makes the list empty again and has to switch the button off at
    // once.
    lista.MainTable.del();
    EXPECT_FALSE(lista.B_Altera->isEnabled());
}

TEST_F(ListWindow, CreatingAListSwitchesTheAuditLogOn) {
    // The flag is shared by the whole program, so it is cleared before each window; otherwise the
    // second check would pass on what the first window did.
    AuditoriaLigada = false;
    ListaEstados2 lista;
    EXPECT_TRUE(AuditoriaLigada);
    AuditoriaLigada = false;
    ListaEstados5 lista5;
    EXPECT_TRUE(AuditoriaLigada);
}

TEST_F(ListWindow, ShortcutsClickTheButtonsTheWindowBound) {
    ListaEstados5 lista;
    QStringList clicados;
    // The button pointer is captured by value, because the loop variable is gone by the time a
    // shortcut runs the handler.
    for (ui::SpeedButton* b : {lista.B_Novo, lista.B_Altera, lista.B_Exclui})
        ui::bindClick(b, &lista, [&clicados, b] { clicados << b->objectName(); });
    lista.filtros.push_back([](db::Query&, db::DataSet&) { return false; });
    showActive(lista);
    lista.DBGrid1->view()->setFocus();
    pressKey(lista, Qt::Key_Insert);
    pressKey(lista, Qt::Key_Return, Qt::AltModifier);
    pressKey(lista, Qt::Key_Delete, Qt::ControlModifier);
    pressKey(lista, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(clicados, QStringList({"B_Novo", "B_Altera", "B_Exclui"}));
    EXPECT_TRUE(lista.filtros.empty()) << "Ctrl+F opened the filter";
    pressKey(lista, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(lista.isVisible());
}

TEST_F(ListWindow, EnterInTheOlderListsGridMovesToTheNextControl) {
    ListaEstados2 lista;
    // Created after the list's own controls, so that it follows the grid in the tab chain.
    auto* depois = new QLineEdit(&lista);
    depois->setObjectName("E_Depois");
    lista.ClientLayout()->addWidget(depois);
    showActive(lista);
    lista.DBGrid1->view()->setFocus();
    // In the base windows Enter moves to another column of the grid; here it leaves the grid.
    pressKey(lista, Qt::Key_Return);
    EXPECT_EQ(focusedName(), "E_Depois");
}

// --- Filters ----------------------------------------------------------------------------

TEST_F(ListWindow, FiltersRebuildFromTheInitialSqlAndClearingRestoresItExactly) {
    ListaEstados2 lista;
    lista.show();
    const QString original = lista.Q_Estado.sql().text();
    EXPECT_EQ(lista.GetSQLPrincipal(), original);
    const auto filtroPorNome = [](const QString& padrao) {
        // Wraps the base text in a subquery, so that the condition is applied to its result. The
        // parameter goes back with the text because the base query is still inside it.
        return [padrao](db::Query&, const PedidoFiltroGlobal& p) {
            RespostaFiltroGlobal r;
            r.SQL = "SELECT * FROM ( " + p.SQL_MAINTABLE + ") X where (NOME LIKE '" + padrao + "')";
            r.Parametros = {db::Param{"FUSO_EXCLUIDO", QString("-05:00"), db::FieldType::String}};
            r.Criterio = "NOME LIKE '" + padrao + "'";
            r.Ordem = "NOME";
            return r;
        };
    };
    lista.respostasFiltro.push_back(filtroPorNome("R%"));
    click(lista, "B_Filtro");
    EXPECT_EQ(linhas(lista.Q_Estado, {"UF"}), "RS");
    EXPECT_EQ(lista.GetCriterioFiltro(), "NOME LIKE 'R%'");
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, "NOME");

    // Were the second filter put on top of the first, S% would find nothing among the names that
    // match R%. It finds SP, because each request starts again from the initial SQL.
    lista.respostasFiltro.push_back(filtroPorNome("S%"));
    click(lista, "B_Filtro");
    EXPECT_EQ(linhas(lista.Q_Estado, {"UF"}), "SP") << "the new filter replaced the old one";

    // A cleared filter: the dialog hands the base text back.
    lista.respostasFiltro.push_back([](db::Query&, const PedidoFiltroGlobal& p) {
        return RespostaFiltroGlobal{p.SQL_MAINTABLE, {db::Param{"FUSO_EXCLUIDO", QString("-05:00"), db::FieldType::String}},
                                    QString(), QString(), QString()};
    });
    click(lista, "B_Filtro");
    EXPECT_EQ(lista.Q_Estado.sql().text(), original);
    EXPECT_EQ(linhas(lista.Q_Estado, {"UF"}), "SP;RS;AM");

    ASSERT_EQ(lista.pedidosFiltro.size(), 3);
    for (const PedidoFiltroGlobal& p : lista.pedidosFiltro) {
        EXPECT_EQ(p.SQL_MAINTABLE, original);
        EXPECT_FALSE(p.Oculto);
    }
    EXPECT_EQ(lista.pedidosFiltro[1].Criterio, "NOME LIKE 'R%'") << "the dialog starts from the last criterion";
    EXPECT_EQ(lista.pedidosFiltro[1].Ordem, "NOME");
}

TEST_F(ListWindow, ACancelledFilterChangesNothingAndReopensNothing) {
    ListaEstados2 lista;
    lista.show();
    int aberturas = 0;
    // Set after show(), so the first opening is not counted.
    lista.Q_Estado.afterOpen = [&](db::DataSet&) { ++aberturas; };
    lista.respostasFiltro.push_back([](db::Query& tabela, const PedidoFiltroGlobal&) {
        // The same statement, different only in letter case. The window takes that as no change:
        // it does not reopen the query, and "X" does not become the last criterion.
        return RespostaFiltroGlobal{tabela.sql().text().toLower(), {}, "X", "Y", QString()};
    });
    click(lista, "B_Filtro");
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(lista.ULTIMO_CRITERIO_Filtro, QString());
}

TEST_F(ListWindow, AplicaFiltroNarrowsWithoutTheDialogAndKeepsTheUsersCriterion) {
    ListaEstados2 lista;
    lista.show();
    lista.ULTIMO_CRITERIO_Filtro = "NOME LIKE '%a%'";
    lista.respostasFiltro.push_back([](db::Query&, const PedidoFiltroGlobal& p) {
        return RespostaFiltroGlobal{"SELECT * FROM ( " + p.SQL_MAINTABLE + ") X where (" + p.Criterio + ") AND (" +
                                        p.CONDICAO_EXTRA + ")",
                                    {db::Param{"FUSO_EXCLUIDO", QString("-05:00"), db::FieldType::String}},
                                    p.Criterio, p.Ordem, p.CONDICAO_EXTRA};
    });
    // The condition travels apart from the user's criterion and comes back in its own field, so
    // the criterion stays ready for the next dialog. Both are joined with AND here, which leaves
    // SP and RS and drops AM.
    lista.AplicaFiltro("FUSO_HORARIO = '-03:00'");
    ASSERT_EQ(lista.pedidosFiltro.size(), 1);
    EXPECT_TRUE(lista.pedidosFiltro[0].Oculto);
    EXPECT_EQ(lista.pedidosFiltro[0].CONDICAO_EXTRA, "FUSO_HORARIO = '-03:00'");
    EXPECT_EQ(lista.ULTIMA_CONDICAO_EXTRA, "FUSO_HORARIO = '-03:00'");
    EXPECT_EQ(lista.ULTIMO_CRITERIO_Filtro, "NOME LIKE '%a%'");
    EXPECT_EQ(linhas(lista.Q_Estado, {"UF"}), "SP;RS");
}

TEST_F(ListWindow, AFilterThatDoesNotOpenLeavesTheListOnItsFormerText) {
    ListaEstados2 lista;
    lista.show();
    const QString original = lista.Q_Estado.sql().text();
    lista.respostasFiltro.push_back([](db::Query&, const PedidoFiltroGlobal& p) {
        // The column does not exist, so the error appears only when the query opens with the new
        // text in place. The window then has to put the former text back and open it again.
        return RespostaFiltroGlobal{"SELECT * FROM ( " + p.SQL_MAINTABLE + ") X where (NAO_EXISTE = 1)",
                                    {db::Param{"FUSO_EXCLUIDO", QString("-05:00"), db::FieldType::String}},
                                    "NAO_EXISTE = 1", QString(), QString()};
    });
    QString erro;
    esperaErro(runner, &erro);
    click(lista, "B_Filtro");
    EXPECT_TRUE(erro.startsWith("ORA-00904")) << erro.toStdString();
    EXPECT_EQ(lista.Q_Estado.sql().text(), original);
    EXPECT_EQ(linhas(lista.Q_Estado, {"UF"}), "SP;RS;AM");
}

TEST_F(ListWindow, TheNewerListKeepsTheLastCriteriaForTheNextFilter) {
    ListaEstados5 lista;
    lista.show();
    const QStringList original = lista.MainTable.sql().lines();
    // The criteria dialog adds a row and narrows the query.
    lista.filtros.push_back([](db::Query& tabela, db::DataSet& criterios) {
        // The callback plays the dialog: it changes the criteria and the query, opens the query
        // itself and returns true to accept.
        adicionaCriterio(criterios, "E", "FUSO_HORARIO", "IGUAL", "-03:00");
        QStringList sql = tabela.sql().lines();
        // Begins with AND, so it relies on the base text ending inside a WHERE clause.
        sql << "/* Clausula WHERE */" << "AND FUSO_HORARIO = '-03:00'";
        tabela.sql().setLines(sql);
        tabela.open();
        return true;
    });
    click(lista, "B_Filtro");
    EXPECT_EQ(linhas(lista.MainTable, {"UF"}), "SP;RS");
    EXPECT_EQ(linhasCriterio(lista.Q_Criterio_Filtro2), QStringList({"E|FUSO_HORARIO|IGUAL|-03:00"}));

    // Cancelled: the kept criteria stay.
    lista.filtros.push_back([](db::Query&, db::DataSet& criterios) {
        criterios.first();
        // Because the callback returns false, this deletion must not show in Q_Criterio_Filtro2
        // afterwards.
        criterios.del();
        return false;
    });
    click(lista, "B_Filtro");
    EXPECT_EQ(lista.criteriosRecebidos, QStringList({"E|FUSO_HORARIO|IGUAL|-03:00"}));
    EXPECT_EQ(linhasCriterio(lista.Q_Criterio_Filtro2), QStringList({"E|FUSO_HORARIO|IGUAL|-03:00"}));

    // Cleared: no criteria, the original text back.
    lista.filtros.push_back([original](db::Query& tabela, db::DataSet& criterios) {
        criterios.first();
        criterios.del();
        tabela.sql().setLines(original);
        tabela.open();
        return true;
    });
    click(lista, "B_Filtro");
    EXPECT_EQ(lista.MainTable.sql().lines(), original);
    EXPECT_TRUE(linhasCriterio(lista.Q_Criterio_Filtro2).isEmpty());
    EXPECT_EQ(linhas(lista.MainTable, {"UF"}), "SP;RS;AM");
}

// --- Row refresh, print, find ------------------------------------------------------------

TEST_F(ListWindow, AtualizaValueFieldsShowsTheDatabaseRowWithoutWritingIt) {
    ListaEstados2 lista;
    lista.show();
    lista.Q_Estado.locate("UF", "RS");
    db.exec("UPDATE ZELTA_MAT.ESTADO SET NOME = 'RIO GRANDE DO SUL' WHERE UF = 'RS'");
    const QStringList modificacao = lista.UPD_Estado.modifySQL().lines();
    lista.AtualizaValueFields("UF");
    EXPECT_EQ(lista.Q_Estado.fieldByName("NOME").asString(), "RIO GRANDE DO SUL");
    // The old value has to move along with the current one. If it kept the former name, the row
    // would look edited and a later apply would write it.
    EXPECT_EQ(lista.Q_Estado.fieldByName("NOME").oldValue().toString(), "RIO GRANDE DO SUL");
    EXPECT_FALSE(lista.Q_Estado.updatesPending());
    EXPECT_EQ(lista.UPD_Estado.modifySQL().lines(), modificacao);

    // A key whose row is gone leaves the list row alone.
    db.exec("DELETE ZELTA_MAT.ESTADO WHERE UF = 'RS'");
    // The query finds nothing for RS now, so the row stays as it was, and modifySQL must still
    // hold its own text.
    lista.AtualizaValueFields("UF");
    EXPECT_EQ(lista.Q_Estado.fieldByName("UF").asString(), "RS");
    EXPECT_EQ(lista.UPD_Estado.modifySQL().lines(), modificacao);
}

TEST_F(ListWindow, AtualizaValueFieldsTakesOnlyAPlainFieldOfTheListAndKeepsPendingChanges) {
    ListaEstados2 lista;
    lista.show();
    // The key has to be exactly the name of a field of the list; an expression is refused just
    // like an unknown name, with the same message.
    for (const char* chave : {"UF = UF OR 1", "NAO_EXISTE"}) {
        try {
            lista.AtualizaValueFields(chave);
            ADD_FAILURE() << chave;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString("Campo chave inválido: ") + chave);
        }
    }
    lista.Q_Estado.edit();
    lista.Q_Estado.fieldByName("NOME").setAsString("Alterado");
    lista.Q_Estado.post();
    // The change is posted but not applied, so a refresh would overwrite it; the call refuses and
    // the update stays pending.
    EXPECT_THROW(lista.AtualizaValueFields("UF"), Exception);
    EXPECT_TRUE(lista.Q_Estado.updatesPending());
}

TEST_F(ListWindow, PrintListsTheListViewUnderTheWindowsCaption) {
    ListaEstados2 lista2;
    lista2.show();
    lista2.B_Print->setEnabled(true);
    click(lista2, "B_Print");
    ASSERT_EQ(lista2.listagens.size(), 1);
    EXPECT_EQ(lista2.listagens[0].grade, lista2.DBGrid1);
    EXPECT_FALSE(lista2.listagens[0].listagem5);
    EXPECT_EQ(lista2.listagens[0].titulo, "Listagem Estados");
    // Without a Grid the window falls back to cxGridTV, and the request becomes one of the other
    // kind, with listagem5 set.
    lista2.Grid = nullptr;
    lista2.cxGridTV = lista2.DBGrid1;
    click(lista2, "B_Print");
    EXPECT_TRUE(lista2.listagens[1].listagem5);
    EXPECT_EQ(lista2.listagens[1].origem, PedidoListagem::Origem::cxGridTV);

    ListaEstados5 lista5;
    lista5.show();
    click(lista5, "B_Print");
    EXPECT_TRUE(lista5.listagens.isEmpty()) << "no list view set: nothing";
    lista5.Grid = lista5.DBGrid1;
    // Changed after show(), so the title must be put together at the click and not when the window
    // opens.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    click(lista5, "B_Print");
    ASSERT_EQ(lista5.listagens.size(), 1);
    EXPECT_TRUE(lista5.listagens[0].listagem5);
    EXPECT_EQ(lista5.listagens[0].titulo, "ListadoEstados");
}

TEST_F(ListWindow, LocalizaCommitsThePendingEdit) {
    ListaEstados5 lista;
    auto* nome = new ui::DBEdit("E_Nome", &lista);
    nome->setDataSource(&lista.DS_MainTable);
    nome->setDataField("NOME");
    lista.ClientLayout()->addWidget(nome);
    showActive(lista);
    typeInto(lista, "E_Nome", "Novo nome");
    // The edit still has the focus, so "Novo nome" has not been committed by leaving it. The click
    // has to move the focus away, which writes the text to the field before any search.
    click(lista, "B_Localiza");
    EXPECT_EQ(lista.MainTable.fieldByName("NOME").asString(), "Novo nome");
    EXPECT_NE(focusedName(), "E_Nome");
    EXPECT_FALSE(lista.B_Pesquisa_Principal->isVisibleTo(&lista));
}

} // namespace
} // namespace zelta::test
